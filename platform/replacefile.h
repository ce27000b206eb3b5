// Replacing a file whole: the one way the system puts new bytes in a file's place (an image's
// write-back, the exchange files, the workbook). The rules, in the order they apply:
//
// 1. Links. The path may name the file through symbolic links of its last part: the file they
//    lead to is the one replaced, and the links stay links (ResolveFileLinks). A link is followed
//    only as the kernel's protected-symlinks rule allows, whatever the machine's setting: in a
//    sticky folder that everyone may write, only a link owned by this user or by the folder's
//    owner (else ERROR_ACCESS_DENIED). A link that leads to no file fails with
//    ERROR_FILE_NOT_FOUND: it never makes a new file.
// 2. The target. One that exists must be a regular file (else ERROR_FILE_INVALID, and nothing is
//    ever opened there) with a write bit that this user may write (else ERROR_ACCESS_DENIED, root
//    included). One that does not exist is made new, unless the rules want an existing file.
// 3. The temporary file, beside the target, made by this process alone (O_EXCL). While it is
//    written it is private (0600) when it replaces a file, whose mode may be narrower than a new
//    file's; a new file is made as creating the target would make it (newFileMode less the umask,
//    a default ACL of the folder). From then on everything goes through the descriptor that
//    made it: writing, owner, mode, flush. Nothing reopens it by name.
// 4. Owner, then mode. A file that replaces another gets that one's owner and group first (a new
//    file in another's name might lock its owner out; changing the owner may clear set-user and
//    set-group bits), then its permission bits. When the system refuses either, nothing is
//    replaced.
// 5. Flush when asked: the data, owner and mode reach the device before the rename can, and the
//    folder's names after it, or, in a batch, once per folder when the batch ends.
// 6. The rename. Just before it, what the rename would replace is checked again: the same
//    writable regular file that was checked in step 2 (else the code of step 2), or, for a new
//    file, nothing at all: a new file replaces no file that appeared meanwhile. The temporary
//    file's name must still name the file made in step 3. Whatever another party changed there
//    meanwhile fails with ERROR_SHARING_VIOLATION. A program that does not go through this class
//    can still act between that check and the rename.
// 7. On every failure, and whenever the object goes before its rename, the temporary file is
//    removed (when its name still names it) and the target stays as it was.
//
// Every step returns S_OK or the errno as an HRESULT (HResultFromErrno). Fault seams
// (platform/faults.h): CreateTemporary, SetOwner, SetMode, Flush, Close, Replace.
#pragma once

#include "platform/result.h"
#include "platform/strings.h"
#include "platform/tempfile.h"

#include <sys/types.h>

#include <cstddef>

// Step 2 alone, for the file at path (links followed): S_OK for a regular file that has a write
// permission bit and that this user may write; HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED) for a
// read-only one (root included, who could write it anyway), HRESULT_FROM_WIN32(ERROR_FILE_INVALID)
// for anything but a regular file, else the code of the error that stat gives.
[[nodiscard]] HRESULT CheckReplaceableFile(const CStringA& path);

struct FileReplacementRules
{
    bool mustExist = false;       // only an existing file is replaced (an image)
    unsigned newFileMode = 0666;  // a new file's mode before the umask
    bool flushData = false;       // step 5 before the rename
    bool flushFolder = false;     // step 5 after the rename
    // With flushFolder: the folder is noted there instead of flushed at once.
    CPendingFolderFlushes* folders = nullptr;
};

class CFileReplacement
{
public:
    explicit CFileReplacement(const FileReplacementRules& rules) : m_rules(rules) {}
    ~CFileReplacement();
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;

    // Steps 1 and 2 for the file at path.
    [[nodiscard]] HRESULT Open(const CStringA& path);
    // Step 3: "<folder>/<prefix>XXXXXX.tmp" beside the target.
    [[nodiscard]] HRESULT CreateTemporary(const CStringA& prefix);
    // Step 3 for a file that the caller made beside the target itself (with O_EXCL, under a
    // name of its choice) and keeps open: fd stays the caller's, and is not closed here.
    [[nodiscard]] HRESULT AdoptTemporary(const CStringA& path, int fd);
    // Writes all of it through the temporary file's descriptor, again after a partial write.
    [[nodiscard]] HRESULT Write(const void* data, std::size_t size);
    // Steps 4 and the first half of 5, then closes a descriptor made by CreateTemporary: a close
    // that fails is a write that failed.
    [[nodiscard]] HRESULT Finish();
    // Step 6 and the second half of 5, after Finish.
    [[nodiscard]] HRESULT PutInPlace();

    // The file that is replaced, links followed.
    const CStringA& GetTargetPath() const { return m_target; }
    const CStringA& GetTemporaryPath() const { return m_temporary; }
    // Open from CreateTemporary or AdoptTemporary until Finish.
    int GetDescriptor() const { return m_fd; }
    // Whether a file exists in the target's place, and its status then.
    bool ReplacesFile() const { return m_replaces; }
    const FileStatus& GetReplacedStatus() const { return m_replaced; }

private:
    [[nodiscard]] HRESULT NoteTemporary();
    bool NamesTemporary() const;
    [[nodiscard]] HRESULT Fail(HRESULT failure);
    void RemoveTemporary();
    [[nodiscard]] HRESULT CheckWhatTheRenameReplaces() const;

    FileReplacementRules m_rules;
    CStringA m_target;
    CStringA m_temporary;
    int m_fd = -1;
    bool m_ownsFd = false;
    bool m_replaces = false;
    bool m_finished = false;
    FileStatus m_replaced;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_temporaryKnown = false;
    dev_t m_temporaryDevice = 0;
    ino_t m_temporaryInode = 0;
};
