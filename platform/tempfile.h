// The file operations under a safe rewrite (platform/replacefile.h): the file a path names
// through its links, its status, flushing files and folders to disk.
// Each returns S_OK or the errno as an HRESULT (HResultFromErrno).
#pragma once

#include "platform/oledate.h"
#include "platform/result.h"
#include "platform/strings.h"

#include <cstdint>
#include <mutex>
#include <vector>

// The path of the file that path names once the symbolic links of its last part are followed,
// one after the other (a relative link from the link's own folder); path itself when it names no
// link. The file need not exist: a dangling link gives the path it points at. A rename onto the
// result replaces the file and leaves the links as they are. A link is followed only as the
// kernel's protected-symlinks rule allows, whatever the machine's setting: one in a sticky folder
// that everyone may write must be owned by this user or by the folder's owner, else
// HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), as another user's link planted there gives.
[[nodiscard]] HRESULT ResolveFileLinks(const CStringA& path, CStringA* target);

// What a rewrite keeps of the file it replaces, and what tells whether the file changed.
struct FileStatus
{
    unsigned mode = 0;  // permission bits, mode & 07777
    unsigned owner = 0;
    unsigned group = 0;
    std::uint64_t size = 0;
    FILETIME lastWriteTime = {};  // UTC
};
// The status of the file a path names, following links.
[[nodiscard]] HRESULT GetFileStatus(const CStringA& path, FileStatus* status);

// The prefix of the system's temporary files, so that a left-over one is known as such.
inline constexpr const char* kTempFilePrefix = "IMI";

// The permission bits (mode & 07777) of the file a path names, following links.
[[nodiscard]] HRESULT GetFileMode(const CStringA& path, unsigned* mode);
// Writes the file's data through to the disk; a file system that cannot flush it fails too.
[[nodiscard]] HRESULT FlushFile(const CStringA& path);
// The same for the file open at fd (a file being written is flushed through its own descriptor).
[[nodiscard]] HRESULT FlushOpenFile(int fd);
// Writes the folder's names through to the disk, so that a rename in it lasts ("" is the current
// folder).
[[nodiscard]] HRESULT FlushFolder(const CStringA& folder);

// The folders in which a batch renamed flushed files over others (CFileReplacement) without
// flushing the folder yet. Until a folder is flushed, a crash may bring back the old file under
// its name, but never a part of the new one. Note may be called from several threads at once.
class CPendingFolderFlushes
{
public:
    CPendingFolderFlushes() = default;
    CPendingFolderFlushes(const CPendingFolderFlushes&) = delete;
    CPendingFolderFlushes& operator=(const CPendingFolderFlushes&) = delete;
    // Flushes what is still pending: a batch left by an exception keeps its renames too.
    ~CPendingFolderFlushes();

    // The folder of target, which a file was just renamed over.
    void Note(const CStringA& target);
    // Flushes each noted folder once, in the order first noted, and forgets them. S_OK, or the
    // first failure's code (the renames have happened all the same).
    [[nodiscard]] HRESULT FlushAll();
    std::size_t GetPendingCount() const;

private:
    mutable std::mutex m_mutex;
    std::vector<CStringA> m_folders;
};

// Deletes the file; S_OK when it is already gone.
[[nodiscard]] HRESULT RemoveFile(const CStringA& path);
