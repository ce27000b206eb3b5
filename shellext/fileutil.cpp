/*
 * Small helpers for error texts and "/" separated paths, each working on its arguments alone.
 */
#include "shellext/fileutil.h"

#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

CStringA GetSystemErrorText(DWORD error)
{
    const int number = ErrnoFromWin32Error(error);
    if (number < 0)
        return "";
    char buffer[256];
    // The GNU strerror_r, which gives the text it chose (possibly a static one).
    CStringA text = ::strerror_r(number, buffer, sizeof buffer);
    const std::size_t lineBreak = text.find_first_of("\r\n");
    if (lineBreak != CStringA::npos)
        text.resize(lineBreak);
    return text;
}

void RemoveTrailingSlash(CStringA& path)
{
    // Only one slash goes: "a//" becomes "a/", and "/" becomes empty.
    if (!path.empty() && path.back() == '/')
        path.pop_back();
}

void AddTrailingBackslash(CStringA& path)
{
    RemoveTrailingSlash(path);
    path += '/';
}

bool CreateDirectoryPath(const CStringA& path, bool endsInFileName)
{
    MakeParentFolders(path, 0777);
    // The result of mkdir is ignored because it also fails for a folder that exists; access alone
    // decides.
    if (!endsInFileName) {
        ::mkdir(path.c_str(), 0777);
        return ::access(path.c_str(), F_OK) == 0;
    }
    const CStringA folder = FolderOfPath(path);
    return !folder.empty() && ::access(folder.c_str(), F_OK) == 0;
}
