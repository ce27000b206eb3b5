#include "platform/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

CStringA FolderOfPath(const CStringA& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == CStringA::npos)
        return CStringA();
    return slash == 0 ? CStringA("/") : path.substr(0, slash);
}

void MakeParentFolders(const CStringA& path, unsigned mode)
{
    for (std::size_t slash = path.find('/', 1); slash != CStringA::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), static_cast<mode_t>(mode));
}

HRESULT ReadWholeFile(const CStringA& path, CStringA& out)
{
    // Non-blocking, so that opening a FIFO returns at once and the type test below refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return HResultFromErrno(errno);
    HRESULT hr = S_OK;
    CStringA bytes;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        hr = HResultFromErrno(errno);
    else if (!S_ISREG(info.st_mode))
        hr = HRESULT_FROM_WIN32(ERROR_FILE_INVALID);
    else
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[8192];
    while (SUCCEEDED(hr)) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            hr = HResultFromErrno(errno);
        else if (got == 0)
            break;
        else
            bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (SUCCEEDED(hr))
        out = std::move(bytes);
    return hr;
}
