// Paths and whole files, POSIX style: "/" is the one separator.
#pragma once

#include "platform/result.h"
#include "platform/strings.h"

// The folder a file lies in: its path up to the last "/", "/" for a file in the root, and ""
// for a bare name, which lies in the current folder (every operation of the platform that takes
// a folder takes "" as the current one).
CStringA FolderOfPath(const CStringA& path);
// Makes each folder level of path before its last "/" that is missing, with mode (less the
// umask). Failures, such as a level that exists, pass: the caller's next step meets those that
// matter.
void MakeParentFolders(const CStringA& path, unsigned mode);
// Replaces out with every byte of the file at path. Only an existing regular file is read (a FIFO
// would block, a device never ends): anything else gives HRESULT_FROM_WIN32(ERROR_FILE_INVALID),
// a file that cannot be opened or read the code of its error, and out is then left as it was.
[[nodiscard]] HRESULT ReadWholeFile(const CStringA& path, CStringA& out);
