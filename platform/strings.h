// 8-bit ANSI text and UTF-16 text as the system's code holds them.
#pragma once

#include <string>

// Holds embedded NUL bytes; the system's texts are Windows-1252.
using CStringA = std::string;
// UTF-16 where a wide platform call needs it (std::wstring is 32-bit here).
using CStringW = std::u16string;
