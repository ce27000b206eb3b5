// The file operations of a safe rewrite: the file a path names through its links, a temporary
// file beside it, its owner and permission bits, flushing it to disk, and the rename that puts it
// in the target's place in one step.
// Each returns S_OK or the errno as an HRESULT (HResultFromErrno); those that make or change a
// file have a fault seam (platform/faults.h).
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
// result replaces the file and leaves the links as they are.
HRESULT ResolveFileLinks(const CStringA& path, CStringA* target);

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
HRESULT GetFileStatus(const CStringA& path, FileStatus* status);

// The prefix of the system's temporary files, so that a left-over one is known as such.
inline constexpr const char* kTempFilePrefix = "IMI";

// Creates an empty file "<folder>/<prefix>XXXXXX.tmp" with a unique name (mode 0600) and gives
// its path. An empty folder is the current folder.
HRESULT CreateTemporaryFile(const CStringA& folder, const CStringA& prefix, CStringA* path);
// The same, but the file is created as open(2) creates a new file with mode: the umask and a
// default ACL of the folder apply, so a file that takes another's place can look as if it had been
// created there directly. Shares the CreateTemporary fault seam.
HRESULT CreateTemporaryFileWithMode(const CStringA& folder, const CStringA& prefix, unsigned mode, CStringA* path);
// The permission bits (mode & 07777) of the file a path names, following links.
HRESULT GetFileMode(const CStringA& path, unsigned* mode);
HRESULT SetFileMode(const CStringA& path, unsigned mode);
// Gives the file (not a link) that owner and group. Changing the owner may clear the set-user
// and set-group bits: set the mode after it.
HRESULT SetFileOwner(const CStringA& path, unsigned owner, unsigned group);
// Writes the file's data through to the disk.
HRESULT FlushFile(const CStringA& path);
// Renames source over target (same file system), then flushes the folder so the new name lasts.
HRESULT ReplaceFileWith(const CStringA& source, const CStringA& target);
// Renames source over target (same file system) and nothing more: for files that are deliberately
// not flushed, where flushing the folder would buy nothing, and for a batch that flushes each
// folder once at its end (CPendingFolderFlushes). Shares the Replace fault seam.
HRESULT RenameFileOver(const CStringA& source, const CStringA& target);
// Writes the folder's names through to the disk, so that a rename in it lasts.
HRESULT FlushFolder(const CStringA& folder);
// The folder a file lies in: its path up to the last "/" ("/" for a file in the root, "." for a
// bare name).
CStringA FolderOfFile(const CStringA& path);

// The folders in which a batch renamed flushed files over others (RenameFileOver) without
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
// Whether a rewrite may put a new file in the place of the one at path (links followed): S_OK for
// a regular file that has a write permission bit and that this user may write;
// HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED) for a read-only one (root included, who could write it
// anyway), HRESULT_FROM_WIN32(ERROR_FILE_INVALID) for anything but a regular file, else the code
// of the error that stat gives.
HRESULT CheckReplaceableFile(const CStringA& path);
// Deletes the file; S_OK when it is already gone.
HRESULT RemoveFile(const CStringA& path);
