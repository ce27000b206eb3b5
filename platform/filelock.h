// An exclusive advisory lock (flock) on the file that a path names through its links, held by one
// of the system's processes from before it reads a file until after it has replaced it, so that
// two of them take turns on one file instead of one losing the other's change. The lock belongs to
// the file, not to its name: when the name was given to another file while this one waited (the
// other process's rename), the file now under the name is locked instead. A program that takes no
// lock is not held up and can still act between a rewrite's last check and its rename.
#pragma once

#include "platform/result.h"
#include "platform/strings.h"

class CFileLock
{
public:
    CFileLock() = default;
    ~CFileLock() { Unlock(); }
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    // Waits until the file is this process's alone. S_OK, also without a lock when path names no
    // regular file (nothing there is replaced, and whoever reads it meets that); the code of a
    // link that may not be followed (ResolveFileLinks) or of a failed open or lock.
    [[nodiscard]] HRESULT Lock(const CStringA& path);
    void Unlock();
    bool IsLocked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
