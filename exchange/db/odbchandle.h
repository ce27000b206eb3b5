// ODBC handles held opaquely: <sql.h> defines Windows names of its own (HWND, BOOL, ULONG),
// so only the ODBC sources include it; they check that its handles are these pointers.
#pragma once

using OdbcHandle = void*;
