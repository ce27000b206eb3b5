// File utilities that the system carries though no operation calls them, in their POSIX form:
// "/" is the one separator.
#pragma once

#include "platform/result.h"
#include "platform/strings.h"

// The platform's text for the errno value that the Windows error maps from, cut at its first line
// break; "" for a code that no errno value maps to.
CStringA GetSystemErrorText(DWORD error);
// Removes one trailing "/" from a path that is not empty.
void RemoveTrailingSlash(CStringA& path);
// RemoveTrailingSlash, then appends "/".
void AddTrailingBackslash(CStringA& path);
// Makes every folder level of the path (failures, such as a level that exists, pass); without
// endsInFileName the whole path too. Result: whether the whole path exists, or with
// endsInFileName whether its folder (the text before the last "/") exists.
bool CreateDirectoryPath(const CStringA& path, bool endsInFileName);
