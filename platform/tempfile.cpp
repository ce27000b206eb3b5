/*
 * Carries out the file steps around a rename-over rewrite: finding the file behind symbolic links,
 * reading its status, and flushing data and folder names with fsync. FlushFile opens the path and
 * passes the descriptor to FlushOpenFile, while CPendingFolderFlushes collects folders under a
 * mutex and later hands them to FlushFolder. A failed system call is turned into an HRESULT from
 * errno at once, before another call can change it.
 */
#include "platform/tempfile.h"

#include "platform/faults.h"
#include "platform/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// Opens path with flags just to flush it.
template <typename Flush>
HRESULT FlushOpened(const char* path, int flags, Flush flush)
{
    const int fd = ::open(path, flags | O_CLOEXEC);
    if (fd < 0)
        return HResultFromErrno(errno);
    const HRESULT hr = flush(fd);
    ::close(fd);
    return hr;
}

// As many links as Linux follows before it gives ELOOP.
constexpr int kMaxLinks = 40;

// The kernel's protected-symlinks rule: a link in a sticky folder that everyone may write is
// followed only by its owner, or when the folder's owner owns it too.
HRESULT CheckLinkMayBeFollowed(const CStringA& link, const struct stat& linkInfo)
{
    const CStringA folder = FolderOfPath(link);
    struct stat folderInfo;
    if (::stat(folder.empty() ? "." : folder.c_str(), &folderInfo) != 0)
        return HResultFromErrno(errno);
    // For example, a folder of mode 1777 owned by root is shared: a link there is followed when
    // this user or root owns it, and refused when a third user does.
    const bool shared = (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH);
    if (!shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folderInfo.st_uid)
        return S_OK;
    return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
}

}  // namespace

HRESULT ResolveFileLinks(const CStringA& path, CStringA* target)
{
    if (!target)
        return E_POINTER;
    CStringA current = path;
    for (int links = 0;; ++links) {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0) {
            // A missing name ends the walk with success, which is how a dangling link gives the
            // path it points at.
            if (errno != ENOENT)
                return HResultFromErrno(errno);
            break;
        }
        if (!S_ISLNK(info.st_mode))
            break;
        // links counts the links already followed, so 40 are followed and meeting a 41st fails;
        // this also ends a loop of links.
        if (links == kMaxLinks)
            return HResultFromErrno(ELOOP);
        if (const HRESULT hr = CheckLinkMayBeFollowed(current, info); FAILED(hr))
            return hr;
        // One byte more than the reported size, because readlink cuts silently: a completely
        // filled buffer may be a cut text and is read again at twice the size.
        std::vector<char> text(std::max<std::size_t>(static_cast<std::size_t>(info.st_size) + 1, 256));
        ssize_t length;
        // The size that lstat gives may be 0 on some file systems, or the link may grow meanwhile.
        while ((length = ::readlink(current.c_str(), text.data(), text.size())) >= 0
               && static_cast<std::size_t>(length) == text.size())
            text.resize(text.size() * 2);
        if (length < 0)
            return HResultFromErrno(errno);
        const CStringA linked(text.data(), static_cast<std::size_t>(length));
        const std::size_t slash = current.rfind('/');
        // A relative text replaces the link's last part: /a/b/link holding "../c" becomes
        // /a/b/../c, with the ".." left for the system to resolve.
        current = linked[0] == '/' || slash == CStringA::npos ? linked : current.substr(0, slash + 1) + linked;
    }
    *target = std::move(current);
    return S_OK;
}

HRESULT GetFileStatus(const CStringA& path, FileStatus* status)
{
    struct stat info;
    if (!status)
        return E_POINTER;
    if (::stat(path.c_str(), &info) != 0)
        return HResultFromErrno(errno);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    status->mode = info.st_mode & 07777;
    status->owner = info.st_uid;
    status->group = info.st_gid;
    status->size = static_cast<std::uint64_t>(info.st_size);
    status->lastWriteTime = FileTimeFromUnixTime(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    return S_OK;
}

HRESULT GetFileMode(const CStringA& path, unsigned* mode)
{
    if (!mode)
        return E_POINTER;
    FileStatus status;
    if (const HRESULT hr = GetFileStatus(path, &status); FAILED(hr))
        return hr;
    *mode = status.mode;
    return S_OK;
}

HRESULT FlushFile(const CStringA& path)
{
    return FlushOpened(path.c_str(), O_RDONLY, FlushOpenFile);
}

HRESULT FlushOpenFile(int fd)
{
    // A fault taken here is returned as the error, with no flush counted and no fsync made.
    if (const int error = TakeFileFault(FileFault::Flush))
        return HResultFromErrno(error);
    CountFlush(FlushKind::File);
    return ::fsync(fd) == 0 ? S_OK : HResultFromErrno(errno);
}

HRESULT FlushFolder(const CStringA& folder)
{
    return FlushOpened(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY, [](int fd) {
        CountFlush(FlushKind::Folder);
        return ::fsync(fd) == 0 ? S_OK : HResultFromErrno(errno);
    });
}

CPendingFolderFlushes::~CPendingFolderFlushes()
{
    // A destructor has no one to tell; callers that care flush before.
    (void)FlushAll();
}

void CPendingFolderFlushes::Note(const CStringA& target)
{
    CStringA folder = FolderOfPath(target);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Renaming 100 files in one folder leaves one entry, so that folder is flushed once for all of
    // them.
    if (std::find(m_folders.begin(), m_folders.end(), folder) == m_folders.end())
        m_folders.push_back(std::move(folder));
}

HRESULT CPendingFolderFlushes::FlushAll()
{
    std::vector<CStringA> folders;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The list is taken out under the lock and flushed outside it, so that Note does not wait
        // for the disk. A folder noted meanwhile lands in the emptied list and stays pending for
        // the next call.
        folders.swap(m_folders);
    }
    HRESULT first = S_OK;
    for (const CStringA& folder : folders) {
        // A failure does not stop the loop, so the remaining folders still get their flush.
        const HRESULT hr = FlushFolder(folder);
        if (SUCCEEDED(first) && FAILED(hr))
            first = hr;
    }
    return first;
}

std::size_t CPendingFolderFlushes::GetPendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_folders.size();
}

HRESULT RemoveFile(const CStringA& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return S_OK;
    return HResultFromErrno(errno);
}
