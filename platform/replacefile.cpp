/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. The
 * calls run Open, then CreateTemporary or AdoptTemporary, Write, Finish and PutInPlace. Each
 * leaves state that the next one tests: m_target opens the way to the temporary file, m_fd to
 * Write and Finish, m_finished to PutInPlace. Files are recognised by device and inode rather than
 * by name, both for the target and for the temporary file. A system call that fails once the
 * temporary file is noted ends in Fail, which drops that file and leaves the target alone.
 */
#include "platform/replacefile.h"

#include "platform/faults.h"
#include "platform/paths.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Step 2 on what lstat found at the target's name.
HRESULT CheckReplaceable(const CStringA& path, const struct stat& info)
{
    if (!S_ISREG(info.st_mode))
        return HRESULT_FROM_WIN32(ERROR_FILE_INVALID);
    // The mode test comes first because access alone grants root a file without write bits: 0444 &
    // 0222 is 0, so such a file is refused for root too.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
        return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    return S_OK;
}

// Makes "<folder>/<prefix>XXXXXX.tmp" with open(2)'s O_EXCL and mode, and gives its descriptor.
HRESULT CreateUniqueFile(const CStringA& folder, const CStringA& prefix, unsigned mode, CStringA* path, int* fd)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    CStringA name = folder;
    if (!name.empty() && name.back() != '/')
        name += '/';
    name += prefix;
    // Offset of the first X; each attempt overwrites the six letters there and leaves prefix and
    // ".tmp" as they are.
    const std::size_t unique = name.size();
    name += "XXXXXX.tmp";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        // A short count sets no errno, and HResultFromErrno(0) would be S_OK, so a zero errno is
        // reported as EIO.
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return HResultFromErrno(errno == 0 ? EIO : errno);
        // The array holds 62 letters and a terminator that must not be picked, hence the minus
        // one. A byte of 100 gives 100 % 62 = 38, the letter 'm'.
        for (std::size_t i = 0; i < sizeof random; ++i)
            name[unique + i] = kLetters[random[i] % (sizeof kLetters - 1)];
        const int made = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                static_cast<mode_t>(mode & 07777));
        if (made >= 0) {
            *fd = made;
            *path = std::move(name);
            return S_OK;
        }
        // Only a name already taken is worth another draw; any other error would come back with
        // the next name as well.
        if (errno != EEXIST)
            return HResultFromErrno(errno);
    }
    // After 100 taken names the caller gets ERROR_FILE_EXISTS; path and fd are still unset.
    return HResultFromErrno(EEXIST);
}

}  // namespace

HRESULT CheckReplaceableFile(const CStringA& path)
{
    struct stat info;
    // stat follows links by itself, so this check needs no ResolveFileLinks; Open resolves first
    // because it must know the name to rename over.
    if (::stat(path.c_str(), &info) != 0)
        return HResultFromErrno(errno);
    return CheckReplaceable(path, info);
}

CFileReplacement::~CFileReplacement()
{
    RemoveTemporary();
}

HRESULT CFileReplacement::Open(const CStringA& path)
{
    if (path.empty())
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    CStringA target;
    if (const HRESULT hr = ResolveFileLinks(path, &target); FAILED(hr))
        return hr;
    // The status taken here serves twice: Finish copies owner and mode from it, and
    // CheckWhatTheRenameReplaces compares device and inode with it just before the rename.
    struct stat info;
    if (::lstat(target.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return HResultFromErrno(errno);
        // A dangling link, or an image that is gone.
        if (target != path || m_rules.mustExist)
            return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        m_replaces = false;
    } else {
        // A link made at the resolved name meanwhile is refused as anything but a file is.
        if (const HRESULT hr = CheckReplaceable(target, info); FAILED(hr))
            return hr;
        m_replaces = true;
        m_device = info.st_dev;
        m_inode = info.st_ino;
        m_replaced.mode = info.st_mode & 07777;
        m_replaced.owner = info.st_uid;
        m_replaced.group = info.st_gid;
        m_replaced.size = static_cast<std::uint64_t>(info.st_size);
        m_replaced.lastWriteTime = FileTimeFromUnixTime(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    }
    // Set last, so a first Open that fails leaves m_target empty and CreateTemporary then answers
    // E_UNEXPECTED.
    m_target = std::move(target);
    return S_OK;
}

HRESULT CFileReplacement::CreateTemporary(const CStringA& prefix)
{
    // One temporary file at a time: a second would overwrite the name and descriptor by which the
    // first is removed and closed.
    if (m_target.empty() || !m_temporary.empty())
        return E_UNEXPECTED;
    // A nonzero result is an errno value to fail with, handled as if the system call had returned
    // it.
    if (const int error = TakeFileFault(FileFault::CreateTemporary))
        return HResultFromErrno(error);
    const unsigned mode = m_replaces ? 0600 : m_rules.newFileMode;
    if (const HRESULT hr = CreateUniqueFile(FolderOfPath(m_target), prefix, mode, &m_temporary, &m_fd); FAILED(hr))
        return hr;
    // Set only after the file is made; it tells Finish and RemoveTemporary that closing the
    // descriptor is their task.
    m_ownsFd = true;
    return NoteTemporary();
}

// Records which file the descriptor refers to. It asks fstat rather than the name, so the identity
// is right even if the name has been given to another file by now.
HRESULT CFileReplacement::NoteTemporary()
{
    struct stat info;
    if (::fstat(m_fd, &info) != 0)
        return Fail(HResultFromErrno(errno));
    m_temporaryDevice = info.st_dev;
    m_temporaryInode = info.st_ino;
    m_temporaryKnown = true;
    return S_OK;
}

// Uses lstat, so a symbolic link put at the name does not pass, even one that leads to the
// temporary file. False until NoteTemporary has succeeded.
bool CFileReplacement::NamesTemporary() const
{
    struct stat info;
    return m_temporaryKnown && ::lstat(m_temporary.c_str(), &info) == 0 && info.st_dev == m_temporaryDevice
           && info.st_ino == m_temporaryInode;
}

// The descriptor stays the caller's, but the name does not: on failure, or when the object goes
// before its rename, RemoveTemporary deletes the adopted file.
HRESULT CFileReplacement::AdoptTemporary(const CStringA& path, int fd)
{
    if (m_target.empty() || !m_temporary.empty() || fd < 0)
        return E_UNEXPECTED;
    m_temporary = path;
    m_fd = fd;
    m_ownsFd = false;
    return NoteTemporary();
}

HRESULT CFileReplacement::Write(const void* data, std::size_t size)
{
    if (m_fd < 0 || m_finished)
        return HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE);
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        // May take fewer bytes than asked: of 10 bytes, a write of 6 moves p on by 6 and leaves 4
        // for the next pass. A size of 0 never gets here and gives S_OK.
        const ssize_t written = ::write(m_fd, p, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return Fail(HResultFromErrno(errno));
        // Without progress the loop would never end, so zero bytes written counts as a failure.
        if (written == 0)
            return Fail(HRESULT_FROM_WIN32(ERROR_WRITE_FAULT));
        p += written;
        size -= static_cast<std::size_t>(written);
    }
    return S_OK;
}

HRESULT CFileReplacement::Finish()
{
    if (m_fd < 0 || m_finished)
        return E_UNEXPECTED;
    if (m_replaces) {
        if (const int error = TakeFileFault(FileFault::SetOwner))
            return Fail(HResultFromErrno(error));
        if (::fchown(m_fd, static_cast<uid_t>(m_replaced.owner), static_cast<gid_t>(m_replaced.group)) != 0)
            return Fail(HResultFromErrno(errno));
        if (const int error = TakeFileFault(FileFault::SetMode))
            return Fail(HResultFromErrno(error));
        if (::fchmod(m_fd, static_cast<mode_t>(m_replaced.mode)) != 0)
            return Fail(HResultFromErrno(errno));
    }
    if (m_rules.flushData) {
        if (const HRESULT hr = FlushOpenFile(m_fd); FAILED(hr))
            return Fail(hr);
    }
    if (m_ownsFd) {
        const int fd = m_fd;
        // Forgotten before the close, so that Fail below cannot close the same number again, which
        // might by then belong to another open file.
        m_fd = -1;
        m_ownsFd = false;
        int error = TakeFileFault(FileFault::Close);
        // close is called first whatever the fault seam said, so an injected error leaks no
        // descriptor and takes precedence over the real one.
        if (::close(fd) != 0 && !error)
            error = errno;
        if (error)
            return Fail(HResultFromErrno(error));
    }
    // Never reset, so one object carries out one replacement: Write and Finish refuse from here
    // on.
    m_finished = true;
    return S_OK;
}

// Compares what Open found with what is there now. Absent both times, or the same file both times,
// is S_OK; a file that appeared, vanished or was exchanged is a sharing violation.
HRESULT CFileReplacement::CheckWhatTheRenameReplaces() const
{
    struct stat info;
    if (::lstat(m_target.c_str(), &info) != 0) {
        if (errno == ENOENT && !m_replaces)
            return S_OK;
        return errno == ENOENT ? HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION) : HResultFromErrno(errno);
    }
    if (!m_replaces)
        return HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION);
    if (const HRESULT hr = CheckReplaceable(m_target, info); FAILED(hr))
        return hr;
    // The owner and mode given are that file's: another one in its place is not ours to replace.
    return info.st_dev == m_device && info.st_ino == m_inode ? S_OK : HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION);
}

HRESULT CFileReplacement::PutInPlace()
{
    if (!m_finished || m_temporary.empty())
        return E_UNEXPECTED;
    if (const int error = TakeFileFault(FileFault::Replace))
        return Fail(HResultFromErrno(error));
    // The name may have been given to another file since: the rename would move that one.
    if (!NamesTemporary())
        return Fail(HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION));
    if (const HRESULT hr = CheckWhatTheRenameReplaces(); FAILED(hr))
        return Fail(hr);
    // For a new file the kernel itself refuses an existing target with EEXIST, which closes the
    // gap after the check; it is reported below as a sharing violation like the check's own
    // finding.
    int renamed = ::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_target.c_str(),
                              m_replaces ? 0u : static_cast<unsigned>(RENAME_NOREPLACE));
    // A file system without RENAME_NOREPLACE: the check above is the last word.
    if (renamed != 0 && !m_replaces && errno == EINVAL)
        renamed = ::rename(m_temporary.c_str(), m_target.c_str());
    if (renamed != 0)
        return Fail(errno == EEXIST ? HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION) : HResultFromErrno(errno));
    // The temporary name is gone after the rename; clearing it leaves the destructor nothing to
    // remove.
    m_temporary.clear();
    m_temporaryKnown = false;
    if (!m_rules.flushFolder)
        return S_OK;
    if (m_rules.folders) {
        m_rules.folders->Note(m_target);
        return S_OK;
    }
    // The rename has happened; a folder that cannot be flushed does not undo it.
    (void)FlushFolder(FolderOfPath(m_target));
    return S_OK;
}

// The argument is worked out before the call, so the errno of the failed step is already turned
// into a code when the cleanup's own system calls change errno.
HRESULT CFileReplacement::Fail(HRESULT failure)
{
    RemoveTemporary();
    return failure;
}

void CFileReplacement::RemoveTemporary()
{
    // Only while the name still names the file made for this replacement.
    if (!m_temporary.empty() && NamesTemporary())
        (void)RemoveFile(m_temporary);
    // With the fields reset a second run does nothing, as when the destructor follows a Fail. An
    // adopted descriptor is forgotten without being closed.
    m_temporary.clear();
    m_temporaryKnown = false;
    if (m_ownsFd && m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_ownsFd = false;
}
