#include "platform/filelock.h"

#include "platform/tempfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The file that path leads to now, or a failure; regular is false for anything else (or nothing).
HRESULT IdentifyTarget(const CStringA& path, CStringA* target, struct stat* info, bool* regular)
{
    if (const HRESULT hr = ResolveFileLinks(path, target); FAILED(hr))
        return hr;
    if (::lstat(target->c_str(), info) != 0) {
        if (errno != ENOENT)
            return HResultFromErrno(errno);
        *regular = false;
        return S_OK;
    }
    *regular = S_ISREG(info->st_mode);
    return S_OK;
}

}  // namespace

HRESULT CFileLock::Lock(const CStringA& path)
{
    Unlock();
    // Each round follows one rename of another holder; as many as that can take.
    for (int round = 0; round < 1000; ++round) {
        CStringA target;
        struct stat named;
        bool regular = false;
        if (const HRESULT hr = IdentifyTarget(path, &target, &named, &regular); FAILED(hr) || !regular)
            return hr;
        const int fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            // Replaced by a link, or removed, since it was looked at.
            if (errno == ELOOP || errno == ENOENT)
                continue;
            return HResultFromErrno(errno);
        }
        int locked;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            const int error = errno;
            ::close(fd);
            return HResultFromErrno(error);
        }
        struct stat held;
        const bool same = ::fstat(fd, &held) == 0 && SUCCEEDED(IdentifyTarget(path, &target, &named, &regular))
                          && regular && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
        if (same) {
            m_fd = fd;
            return S_OK;
        }
        ::close(fd);
    }
    return HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION);
}

void CFileLock::Unlock()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
