/*
 * Drives CFileReplacement through its order of calls, Open, CreateTemporary, Write, Finish and
 * PutInPlace, and checks what the folder holds after success and after failure. ReplaceWith runs
 * the whole chain and stops at the first failing step; tests that look at the temporary file or
 * change things midway call the steps themselves. Faults and actions are armed beforehand and fire
 * inside those steps. They outlive a single replacement, so the fixture clears them before and
 * after each test. Tests that need other owners run only as root.
 */
#include "platform/faults.h"
#include "platform/replacefile.h"

#include "support/childprocess.h"
#include "support/filestate.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

using TestSupport::FilesIn;

namespace {

using TestSupport::ModeOf;
using TestSupport::IsLink;

// A file that cannot be opened reads as "", just like an empty one, so a test that cares about the
// difference also looks at the folder's names.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the text is flushed and the file closed before the function
// returns. Truncating keeps the mode and owner of a file that exists, and a link is followed.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// lstat does not follow links, so a link that leads nowhere still counts as existing.
bool Exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Puts text in path's place by the rules; the code of the first step that failed.
HRESULT ReplaceWith(const std::string& path, const std::string& text, const FileReplacementRules& rules = {})
{
    // The object goes out of scope on every return, whichever step failed, so the folder listings
    // that callers take afterwards also cover its cleaning up.
    CFileReplacement replacement(rules);
    HRESULT hr = replacement.Open(path);
    if (SUCCEEDED(hr))
        hr = replacement.CreateTemporary("IMI");
    if (SUCCEEDED(hr))
        hr = replacement.Write(text.data(), text.size());
    if (SUCCEEDED(hr))
        hr = replacement.Finish();
    if (SUCCEEDED(hr))
        hr = replacement.PutInPlace();
    return hr;
}

struct ReplaceFileTest : ::testing::Test
{
    TestSupport::TempDir folder;
    std::string target = folder.FilePath("a.jpg");
    ReplaceFileTest() { ClearFileFaults(); }
    ~ReplaceFileTest() override { ClearFileFaults(); }
};

TEST_F(ReplaceFileTest, TheTemporaryFileIsNewBesideTheTargetAndPrivateWhileItReplacesOne)
{
    TestSupport::TempDir elsewhere;
    // The mask is fixed so that the mode of a new file is known: 0666 without the bits of 022 is
    // 0644. It is put back after the cases, since it belongs to the whole process.
    const mode_t previousMask = ::umask(022);
    struct Case
    {
        const char* what;
        std::string given;
        std::string replaced;  // "" for a new file
        std::string folderOfTemporary;
        unsigned modeWhileWritten;
        unsigned modeAfter;
    };
    // In the link case the temporary file is expected beside b.jpg, not beside the link. A rename
    // works only within one file system, and it is the linked file that has to be replaced. A new
    // file has no older mode to protect, so it has its final 0644 from the start.
    const Case cases[] = {
        {"a 0640 file", target, target, folder.Path(), 0600, 0640},
        {"a 0604 file through a link", folder.FilePath("link.jpg"), elsewhere.FilePath("b.jpg"), elsewhere.Path(), 0600, 0604},
        {"a new file", folder.FilePath("new.txt"), "", folder.Path(), 0644, 0644},
    };
    WriteText(target, "old");
    ::chmod(target.c_str(), 0640);
    WriteText(elsewhere.FilePath("b.jpg"), "old");
    ::chmod(elsewhere.FilePath("b.jpg").c_str(), 0604);
    ASSERT_EQ(::symlink(elsewhere.FilePath("b.jpg").c_str(), folder.FilePath("link.jpg").c_str()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFileReplacement replacement({});
        ASSERT_EQ(replacement.Open(c.given), S_OK);
        EXPECT_EQ(replacement.ReplacesFile(), !c.replaced.empty());
        ASSERT_EQ(replacement.CreateTemporary("IMI"), S_OK);
        const std::string temporary = replacement.GetTemporaryPath();
        EXPECT_TRUE(std::regex_match(temporary, std::regex(c.folderOfTemporary + "/IMI[A-Za-z0-9]{6}\\.tmp"))) << temporary;
        EXPECT_EQ(ReadText(temporary), "");
        // The mode is checked while the file is still empty, so no data is ever written to a file
        // that others could read when the replaced one is narrower.
        EXPECT_EQ(ModeOf(temporary), c.modeWhileWritten);
        ASSERT_EQ(replacement.Write("new", 3), S_OK);
        ASSERT_EQ(replacement.Finish(), S_OK);
        ASSERT_EQ(replacement.PutInPlace(), S_OK);
        // For the link case this is b.jpg, so the text and the mode are checked on the file
        // itself. That the link is still a link is checked after the loop.
        const std::string written = c.replaced.empty() ? c.given : c.replaced;
        EXPECT_EQ(ReadText(written), "new");
        EXPECT_EQ(ModeOf(written), c.modeAfter);
        EXPECT_FALSE(Exists(temporary));
    }
    ::umask(previousMask);
    EXPECT_TRUE(IsLink(folder.FilePath("link.jpg")));
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"a.jpg", "link.jpg", "new.txt"}));
    EXPECT_EQ(FilesIn(elsewhere.Path()), std::vector<std::string>{"b.jpg"});

    // Open accepts a path in a folder that does not exist, because a missing target counts as a
    // new file. The error comes only when the temporary file has to be made there.
    CFileReplacement nowhere({});
    ASSERT_EQ(nowhere.Open(folder.FilePath("missing/a.jpg")), S_OK);
    EXPECT_EQ(nowhere.CreateTemporary("IMI"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

TEST_F(ReplaceFileTest, OnlyAWritableRegularFileOrANewOneIsReplaced)
{
    const std::string fifo = folder.FilePath("fifo");
    const std::string readOnly = folder.FilePath("readonly.jpg");
    WriteText(readOnly, "old");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    ASSERT_EQ(::symlink("gone.jpg", folder.FilePath("dangling.jpg").c_str()), 0);
    // This link names itself, so following it never ends and the system gives ELOOP.
    ASSERT_EQ(::symlink("loop.jpg", folder.FilePath("loop.jpg").c_str()), 0);
    FileReplacementRules existing;
    // Without this rule a missing path is a new file and would succeed; with it the same path is
    // an error.
    existing.mustExist = true;
    struct Case
    {
        std::string path;
        FileReplacementRules rules;
        HRESULT expected;
    };
    const Case cases[] = {
        {readOnly, {}, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
        {fifo, {}, HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
        {folder.Path(), {}, HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
        // A link that leads nowhere never makes a file where it points.
        {folder.FilePath("dangling.jpg"), {}, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {folder.FilePath("loop.jpg"), {}, HResultFromErrno(ELOOP)},
        {folder.FilePath("missing.jpg"), existing, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {"", {}, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
    };
    // Taken once, before the cases: a temporary file left behind, or gone.jpg made through the
    // dangling link, would change the list.
    const std::vector<std::string> before = FilesIn(folder.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ReplaceWith(c.path, "new", c.rules), c.expected);
        EXPECT_EQ(FilesIn(folder.Path()), before);
    }
    EXPECT_EQ(ReadText(readOnly), "old");
}

TEST_F(ReplaceFileTest, EveryFailureLeavesTheTargetAndNoTemporaryFile)
{
    // Both flushes are asked for so that the Flush point is reached; without them the fault set
    // there would have nothing to fail.
    FileReplacementRules rules;
    rules.flushData = true;
    rules.flushFolder = true;
    for (const FileFault point : {FileFault::CreateTemporary, FileFault::SetOwner, FileFault::SetMode, FileFault::Flush,
                                  FileFault::Close, FileFault::Replace}) {
        SCOPED_TRACE(static_cast<int>(point));
        // The previous pass ended with a successful replacement, so the old text is put back to
        // tell an untouched target from a replaced one.
        WriteText(target, "old");
        // ENOSPC must come back as ERROR_DISK_FULL from every point, so the cause is kept
        // whichever step fails.
        InjectFileFault(point, ENOSPC);
        EXPECT_EQ(ReplaceWith(target, "new", rules), HRESULT_FROM_WIN32(ERROR_DISK_FULL));
        EXPECT_EQ(ReadText(target), "old");
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"a.jpg"});
        // One call only.
        EXPECT_EQ(ReplaceWith(target, "new", rules), S_OK);
        EXPECT_EQ(ReadText(target), "new");
    }
}

TEST_F(ReplaceFileTest, FlushesAreMadeWhenAsked)
{
    struct Case
    {
        bool data;
        bool folder;
        bool batch;
        std::size_t files;
        std::size_t folders;
    };
    // In the last case the folder flush is asked for but a batch is given: the data is flushed at
    // once, 1 file, while the folder is only noted, giving 0 folder flushes and 1 pending.
    const Case cases[] = {
        {false, false, false, 0, 0},
        {true, true, false, 1, 1},
        {false, true, false, 0, 1},
        {true, true, true, 1, 0},
    };
    for (const Case& c : cases) {
        WriteText(target, "old");
        // Made anew for each case, so its pending count starts from nothing. It has to outlive the
        // replacement, which reaches it through the pointer in the rules.
        CPendingFolderFlushes pending;
        FileReplacementRules rules;
        rules.flushData = c.data;
        rules.flushFolder = c.folder;
        rules.folders = c.batch ? &pending : nullptr;
        // The counts add up across replacements, so they are reset right before the one that is
        // measured.
        ResetFlushCounts();
        ASSERT_EQ(ReplaceWith(target, "new", rules), S_OK);
        EXPECT_EQ(GetFlushCount(FlushKind::File), c.files);
        EXPECT_EQ(GetFlushCount(FlushKind::Folder), c.folders);
        EXPECT_EQ(pending.GetPendingCount(), c.batch ? 1u : 0u);
    }
}

// What the rename would replace, and what it would move, are looked at once more just before it:
// another program's file, a link or a file made meanwhile is not replaced, and a temporary name
// given to another file moves nothing.
TEST_F(ReplaceFileTest, WhatTheRenameWouldReplaceIsCheckedAgain)
{
    const std::string victim = folder.FilePath("victim");
    const std::string other = folder.FilePath("other");
    // Declared before the cases because their actions hold it by reference. It is filled after
    // CreateTemporary, so an action that fires later sees the name of the current pass.
    CStringA temporary;
    struct Case
    {
        const char* what;
        bool replaces;
        FileFault point;
        std::function<void()> meanwhile;
        HRESULT expected;
        std::string left;  // at the target
    };
    // Each action plays the other program. In the first case the target keeps its name but is a
    // different file, which is refused as a sharing violation. In the link case the text left is
    // "victim" because reading the target follows the new link.
    const Case cases[] = {
        {"another file renamed over the target", true, FileFault::Replace,
         [&] {
             WriteText(other, "other");
             ::rename(other.c_str(), target.c_str());
         },
         HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION), "other"},
        {"the target made read-only", true, FileFault::Replace, [&] { ::chmod(target.c_str(), 0444); },
         HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), "old"},
        {"a link put in the target's place", true, FileFault::Replace,
         [&] {
             ::unlink(target.c_str());
             ::symlink(victim.c_str(), target.c_str());
         },
         HRESULT_FROM_WIN32(ERROR_FILE_INVALID), "victim"},
        {"a file made where a new one goes", false, FileFault::Replace, [&] { WriteText(target, "other"); },
         HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION), "other"},
        {"the temporary name given to a link", true, FileFault::SetOwner,
         [&] {
             ::unlink(temporary.c_str());
             ::symlink(victim.c_str(), temporary.c_str());
         },
         HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION), "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(target.c_str());
        // For the case of a new file the target stays absent, so Open sees nothing to replace and
        // the file made later comes as a surprise.
        if (c.replaces) {
            WriteText(target, "old");
            ::chmod(target.c_str(), 0644);
        }
        // The victim gets a mode and a text of its own, so a write or a chmod that followed a
        // planted link would show.
        WriteText(victim, "victim");
        ::chmod(victim.c_str(), 0600);
        InjectFileAction(c.point, c.meanwhile);
        CFileReplacement replacement({});
        ASSERT_EQ(replacement.Open(target), S_OK);
        ASSERT_EQ(replacement.CreateTemporary("IMI"), S_OK);
        temporary = replacement.GetTemporaryPath();
        ASSERT_EQ(replacement.Write("new", 3), S_OK);
        // Either step may be the one that notices the change, depending on the point, so Finish is
        // not required to succeed and the first failure is compared.
        HRESULT hr = replacement.Finish();
        if (SUCCEEDED(hr))
            hr = replacement.PutInPlace();
        EXPECT_EQ(hr, c.expected);
        EXPECT_EQ(ReadText(target), c.left);
        // Owner, mode and data went through the descriptor: the file a name came to lead to is
        // untouched.
        EXPECT_EQ(ReadText(victim), "victim");
        EXPECT_EQ(ModeOf(victim), 0600u);
        // An action that never fired must not reach the next case. The temporary name may by now
        // be the planted link, and unlink then removes the link and not the victim.
        ClearFileFaults();
        ::unlink(temporary.c_str());
        ::unlink(target.c_str());
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"victim"});
    }
}

TEST_F(ReplaceFileTest, TheReplacedFileKeepsItsOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    WriteText(target, "old");
    // Owner and group have different numbers, so mixing the two up would fail the test.
    ASSERT_EQ(::chown(target.c_str(), 4321, 5432), 0);
    // Set-user and set-group bits, which a change of owner clears.
    ASSERT_EQ(::chmod(target.c_str(), 06750), 0);
    ASSERT_EQ(ReplaceWith(target, "new"), S_OK);
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 5432u);
    // 06750 is 04000 and 02000 on top of 0750. It comes out whole only if the mode is set after
    // the owner.
    EXPECT_EQ(info.st_mode & 07777, 06750u);
    EXPECT_EQ(ReadText(target), "new");
}

// Another user's links in a sticky folder that everyone may write are followed only as the
// kernel's protected-symlinks rule allows, whatever this machine's setting; two users that exist
// only as numbers, in children of the test.
TEST_F(ReplaceFileTest, LinksOfAnotherUserInASharedFolderAreNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can act as two other users";
    constexpr uid_t kVictim = 4321;
    constexpr uid_t kOther = 4322;
    // The other users must be able to pass through this folder to reach the ones below it.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    const std::string shared = folder.FilePath("shared");
    const std::string home = folder.FilePath("home");
    const std::string others = folder.FilePath("others");
    ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
    // The mode given to mkdir is cut by the umask, so chmod sets the sticky bit and the write
    // permission for everyone exactly.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    // Only kVictim and root can enter this folder, so a link here is the way another user could
    // aim at the notes.
    ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
    ASSERT_EQ(::chown(home.c_str(), kVictim, kVictim), 0);
    ASSERT_EQ(::mkdir(others.c_str(), 0755), 0);
    ASSERT_EQ(::chown(others.c_str(), kOther, kOther), 0);
    struct Case
    {
        const char* what;
        std::string link;
        uid_t linkOwner;
        std::string linkedFile;  // in home; "" leads nowhere
        uid_t runner;
        HRESULT expected;
    };
    // In a sticky folder that everyone may write, a link is followed only if its owner is the user
    // who runs or the owner of the folder. Root made the shared folder, so d.jpg.txt, owned by 0,
    // passes, while b.jpg.txt, owned by 4322, is refused even to root. The last link may be
    // followed but leads nowhere, hence not found instead of access denied.
    const Case cases[] = {
        {"another user's link to private notes", shared + "/a.jpg.txt", kOther, "notes", kVictim,
         HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
        {"another user's link to a file not yet made", shared + "/a.jpg.xml", kOther, "", kVictim,
         HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
        {"another user's link, run by root", shared + "/b.jpg.txt", kOther, "notes", 0,
         HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
        {"the user's own link", shared + "/c.jpg.txt", kVictim, "notes", kVictim, S_OK},
        {"the folder owner's link", shared + "/d.jpg.txt", 0, "notes", kVictim, S_OK},
        {"another user's link in a folder not everyone may write", others + "/e.jpg.txt", kOther, "notes", kVictim,
         S_OK},
        {"the user's own link to a file not yet made", shared + "/f.jpg.xml", kVictim, "", kVictim,
         HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string notes = home + "/notes";
        // A case without a linked file points to home/new, which is not made, so it must be absent
        // from the final listing too.
        const std::string linked = c.linkedFile.empty() ? home + "/new" : home + "/" + c.linkedFile;
        WriteText(notes, "private");
        ASSERT_EQ(::chown(notes.c_str(), kVictim, kVictim), 0);
        ASSERT_EQ(::chmod(notes.c_str(), 0600), 0);
        ASSERT_EQ(::symlink(linked.c_str(), c.link.c_str()), 0);
        // lchown changes the link itself; chown would follow it and give the notes away.
        ASSERT_EQ(::lchown(c.link.c_str(), c.linkOwner, c.linkOwner), 0);

        const TestSupport::ChildEnd end = TestSupport::RunInChild([&] {
            // Groups are dropped before the user, while the process still has the right to.
            // Setting the real, effective and saved ids together leaves no way back to root. A
            // case run by root skips this.
            if (c.runner != 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(c.runner, c.runner, c.runner) != 0
                                  || ::setresuid(c.runner, c.runner, c.runner) != 0))
                return 2;
            // Exit code 1 means a wrong result and 2 means that the change of user failed.
            return ReplaceWith(c.link, "export") == c.expected ? 0 : 1;
        });
        EXPECT_EQ(end.status, 0);
        EXPECT_TRUE(IsLink(c.link));
        // The text follows from the expected code: a success must have written through the link to
        // the notes, and a failure must have left them as they were.
        EXPECT_EQ(ReadText(notes), SUCCEEDED(c.expected) ? "export" : "private");
        EXPECT_EQ(ModeOf(notes), 0600u);
        EXPECT_EQ(FilesIn(home), std::vector<std::string>{"notes"});
        ::unlink(c.link.c_str());
    }
}

}  // namespace
