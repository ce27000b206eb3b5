/*
 * Runs WriteBackImage on real files to check how an image on disk is replaced by a newly saved one
 * through a temporary file and a rename. The fixture writes the old image, and a test passes the
 * size and write time it was loaded with, together with a fake save function that records its
 * target and can fail or disturb the image midway. Afterwards the bytes, mode, owner, links and
 * trash are compared with the reported result. XDG_DATA_HOME leads the trash into a temporary
 * folder, and injected faults outlive a call, so they are cleared around each test.
 */
#include "shellext/writeback.h"

#include "platform/faults.h"
#include "platform/tempfile.h"

#include "support/environment.h"
#include "support/filestate.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <regex>

using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

using TestSupport::IsLink;
using TestSupport::ModeOf;
using TestSupport::MoveWriteTime;
using TestSupport::FilesIn;

// The two images differ in length, 10 and 13 bytes, and in content, so a file left half written or
// mixed equals neither.
const std::vector<std::uint8_t> kOldImage = {0xFF, 0xD8, 'o', 'l', 'd', 0, 1, 2, 0xFF, 0xD9};
const std::vector<std::uint8_t> kNewImage = {0xFF, 0xD8, 'n', 'e', 'w', ' ', 'i', 'm', 'a', 'g', 'e', 0xFF, 0xD9};
// Differs from the code that an injected EIO gives, so a test can tell that the save's own result
// was passed on.
constexpr HRESULT kCannotWriteThisType = MakeHResult(0x80040261);

// The file at path as a loaded image's file object reports it.
ImageFileState LoadedStateOf(const std::string& path)
{
    FileStatus status;
    // An ASSERT would not compile here, as it returns without a value.
    EXPECT_EQ(GetFileStatus(path, &status), S_OK) << path;
    return {status.size, status.lastWriteTime};
}

// The order of the members matters: trashHere and trashFiles are built from data, and image from
// images, so both folders must be declared first. They are also destroyed last, after the
// environment setting that points into them.
struct WriteBackTest : ::testing::Test
{
    TestSupport::TempDir images;
    TestSupport::TempDir data;
    TestSupport::ScopedEnv trashHere{"XDG_DATA_HOME", data.Path().c_str()};
    std::string image = images.FilePath("a.jpg");
    // The freedesktop trash layout keeps the trashed files in Trash/files and one record for each
    // in Trash/info.
    std::string trashFiles = data.Path() + "/Trash/files";

    // What the fake save saw and did.
    std::vector<CStringA> savedInto;
    // True if, when the save began, the image still held its old bytes and the temporary file was
    // empty. The fake save checks this before it writes.
    bool oldImageDuringSave = false;
    // What the fake save returns. A failure code also makes it write 3 bytes in place of 13.
    HRESULT saveResult = S_OK;

    WriteBackTest()
    {
        ClearFileFaults();
        // The mode 0640 is neither the 0600 that mkstemp gives a file nor the 0644 that a usual
        // umask leaves, so a mode that was not carried over shows.
        WriteFileBytes(image, kOldImage);
        ::chmod(image.c_str(), 0640);
    }
    ~WriteBackTest() override { ClearFileFaults(); }

    // Stands for CImiImage::Save: writes the new image (a failing save writes part of it), with
    // duringSave standing for another program that acts meanwhile.
    ImageSaveFunction Save(std::function<void()> duringSave = {})
    {
        // duringSave is copied into the function, which outlives this call; the fixture is held by
        // pointer and must outlive the function.
        return [this, duringSave](IMILib::CImiStreamFileIo& file) {
            const CStringA& tempPath = file.GetPath();
            savedInto.push_back(tempPath);
            oldImageDuringSave = ReadFileBytes(image) == kOldImage && ReadFileBytes(tempPath).empty();
            std::vector<std::uint8_t> bytes = kNewImage;
            if (FAILED(saveResult))
                bytes.resize(3);
            EXPECT_EQ(file.WriteBytes(bytes.data(), bytes.size()), S_OK);
            // Runs when the new bytes are written but the save has not returned, so what it does
            // to the image falls before the steps that follow the save.
            if (duringSave)
                duringSave();
            return saveResult;
        };
    }

    // The image as it is now, loaded.
    ImageFileState Loaded() const { return LoadedStateOf(image); }
};

TEST_F(WriteBackTest, TheNewImageTakesTheOldOnesNameAndPermissions)
{
    const WriteBackResult result = WriteBackImage(image, Loaded(), Save(), false);
    EXPECT_EQ(result.result, S_OK);
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(ReadFileBytes(image), kNewImage);
    EXPECT_EQ(ModeOf(image), 0640u);
    EXPECT_EQ(FilesIn(images.Path()), std::vector<std::string>{"a.jpg"});
    EXPECT_TRUE(FilesIn(trashFiles).empty());

    ASSERT_EQ(savedInto.size(), 1u);
    // The temporary file lies in the image's own folder, because a rename cannot cross file
    // systems.
    EXPECT_TRUE(std::regex_match(savedInto[0], std::regex(images.Path() + "/IMI[A-Za-z0-9]{6}\\.tmp"))) << savedInto[0];
    EXPECT_TRUE(oldImageDuringSave);
}

TEST_F(WriteBackTest, WithUndoTheOldBytesGoToTheTrashFirst)
{
    const WriteBackResult result = WriteBackImage(image, Loaded(), Save(), true);
    EXPECT_EQ(result.result, S_OK);
    EXPECT_EQ(ReadFileBytes(image), kNewImage);
    ASSERT_EQ(FilesIn(trashFiles), std::vector<std::string>{"a.jpg"});
    EXPECT_EQ(ReadFileBytes(trashFiles + "/a.jpg"), kOldImage);
    // The trashed copy has the old mode as well as the old bytes, so putting it back would give
    // the same image.
    EXPECT_EQ(ModeOf(trashFiles + "/a.jpg"), 0640u);
}

// Makes one step fail at a time, roughly in the order in which the steps run: make the temporary
// file, save, set owner and mode, flush, move to the trash, rename. Whichever fails, the old bytes
// must still be under the image's name and the folder must hold nothing else.
TEST_F(WriteBackTest, EveryFailureLeavesTheOldImageAndNoTemporaryFile)
{
    struct Case
    {
        const char* what;
        std::optional<FileFault> fault;
        HRESULT saveResult;
        bool undo;
        bool replaced;
        // Tells whether the save function succeeded, not whether the image was replaced: a failed
        // rename gives saved together with an error.
        bool saved;
    };
    const Case cases[] = {
        {"the temporary file cannot be made", FileFault::CreateTemporary, S_OK, false, false, false},
        {"the save fails", std::nullopt, kCannotWriteThisType, false, false, false},
        {"the owner cannot be given", FileFault::SetOwner, S_OK, false, false, true},
        {"the owner cannot be given, with undo", FileFault::SetOwner, S_OK, true, false, true},
        {"the permissions cannot be set", FileFault::SetMode, S_OK, false, false, true},
        {"the new file cannot be flushed", FileFault::Flush, S_OK, false, false, true},
        {"the old file cannot go to the trash", FileFault::Trash, S_OK, true, false, true},
        {"the rename fails", FileFault::Replace, S_OK, false, false, true},
        {"the rename fails after the trash took a copy", FileFault::Replace, S_OK, true, false, true},
        {"a trash that would fail is not asked without undo", FileFault::Trash, S_OK, false, true, true},
    };
    for (const Case& c : cases) {
        // A fault that a row never reaches stays armed, as in the row without undo, and would fire
        // in a later one.
        ClearFileFaults();
        WriteFileBytes(image, kOldImage);
        savedInto.clear();
        saveResult = c.saveResult;
        if (c.fault)
            InjectFileFault(*c.fault, EIO);

        const WriteBackResult result = WriteBackImage(image, Loaded(), Save(), c.undo);
        EXPECT_EQ(ReadFileBytes(image), c.replaced ? kNewImage : kOldImage) << c.what;
        EXPECT_EQ(FAILED(result.result), !c.replaced) << c.what;
        EXPECT_EQ(result.saved, c.saved) << c.what;
        EXPECT_EQ(FilesIn(images.Path()), std::vector<std::string>{"a.jpg"}) << c.what;
        // Without a temporary file the save has nowhere to write and is not called. Rows without a
        // fault compare unequal here, as an empty optional equals no value.
        EXPECT_EQ(savedInto.size(), c.fault == FileFault::CreateTemporary ? 0u : 1u) << c.what;
        // S_OK is 0, so this branch takes the rows whose save succeeds. Their result is S_OK, or
        // the injected EIO in its Win32 form, ERROR_IO_DEVICE. A failed save must return its own
        // code unchanged.
        if (!c.saveResult)
            EXPECT_EQ(result.result, c.replaced ? S_OK : HRESULT_FROM_WIN32(ERROR_IO_DEVICE)) << c.what;
        else
            EXPECT_EQ(result.result, c.saveResult) << c.what;
    }
    // No failure left a copy in the trash.
    EXPECT_TRUE(FilesIn(trashFiles).empty());
    // The record has to go with the copy, or the trash would list a file that it does not hold.
    EXPECT_TRUE(FilesIn(data.Path() + "/Trash/info").empty());
}

TEST_F(WriteBackTest, AnImageThatIsGoneIsNotSavedAtAll)
{
    // Taken before the unlink, since a missing file has no status to read. The image's absence
    // must be noticed before the save; a rename at the end would bring the deleted file back.
    const ImageFileState loaded = Loaded();
    ::unlink(image.c_str());
    const WriteBackResult result = WriteBackImage(image, loaded, Save(), false);
    EXPECT_EQ(result.result, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(result.saved);
    EXPECT_TRUE(savedInto.empty());
    EXPECT_TRUE(FilesIn(images.Path()).empty());
}

// "a.jpg" has no folder part from which to take the place of the temporary file, so the current
// folder has to serve.
TEST_F(WriteBackTest, AnImageNamedWithoutAFolderIsWrittenInTheCurrentOne)
{
    // With a null buffer glibc allocates the result itself, so it is released with free.
    char* previous = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(images.Path().c_str()), 0);
    const WriteBackResult result = WriteBackImage("a.jpg", Loaded(), Save(), false);
    // The current folder belongs to the whole process, so it is set back before the checks and
    // whatever their outcome.
    EXPECT_EQ(::chdir(previous), 0);
    std::free(previous);
    EXPECT_EQ(result.result, S_OK);
    EXPECT_EQ(ReadFileBytes(image), kNewImage);
    EXPECT_EQ(FilesIn(images.Path()), std::vector<std::string>{"a.jpg"});
}

TEST_F(WriteBackTest, TheNewImageKeepsTheOldOnesOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    struct Case
    {
        unsigned mode;
        unsigned owner;
        unsigned group;
    };
    const Case cases[] = {
        {0640, 4321, 5432},   // another user's file that its group may read
        {0660, 0, 5432},      // shared with a group
        {06755, 4321, 5432},  // set-user and set-group bits, which a change of owner clears
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        WriteFileBytes(image, kOldImage);
        // The owner is set before the mode: the other way round, chown would clear the set-user
        // and set-group bits and 06755 would already be 0755 before the write-back.
        ASSERT_EQ(::chown(image.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(image.c_str(), c.mode), 0);

        const WriteBackResult result = WriteBackImage(image, Loaded(), Save(), false);
        EXPECT_EQ(result.result, S_OK);
        EXPECT_EQ(ReadFileBytes(image), kNewImage);
        struct stat info;
        ASSERT_EQ(::stat(image.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, c.owner);
        EXPECT_EQ(info.st_gid, c.group);
        // The mask 07777 keeps the set-user, set-group and sticky bits and drops the file type.
        EXPECT_EQ(info.st_mode & 07777, c.mode);
    }
}

// Another user's file in a folder that its group may write, edited by a member of the group. One
// that the editor may not write is not replaced, although the folder would allow the rename; one
// that the editor may write still cannot be given to its owner, and a new file that the owner could
// no longer read would be worse than no change.
TEST_F(WriteBackTest, AGroupMemberReplacesNoFileOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make another user's file and become a group member";
    // Plain numbers are enough: chown and setuid do not need an account with that id.
    constexpr uid_t kOwner = 4321;
    constexpr uid_t kEditor = 4322;
    constexpr gid_t kGroup = 5432;
    // The group may create and rename files in this folder, so the folder's permissions are not
    // what refuses the change.
    ASSERT_EQ(::chown(images.Path().c_str(), 0, kGroup), 0);
    ASSERT_EQ(::chmod(images.Path().c_str(), 0770), 0);
    struct Case
    {
        const char* what;
        unsigned mode;
        bool saved;  // the save was reached
    };
    const Case cases[] = {
        {"the group may write it", 0660, true},
        {"the group may only read it", 0640, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(image, kOldImage);
        ASSERT_EQ(::chown(image.c_str(), kOwner, kGroup), 0);
        ASSERT_EQ(::chmod(image.c_str(), c.mode), 0);
        const ImageFileState loaded = Loaded();

        // The editor's part runs in a child process because a process that gives up root through
        // setuid cannot take it back.
        const pid_t child = ::fork();
        if (child == 0) {
            const gid_t groups[] = {kGroup};
            // The groups are set while the process is still root; after setuid it would no longer
            // be allowed to change them.
            if (::setgroups(1, groups) != 0 || ::setgid(kGroup) != 0 || ::setuid(kEditor) != 0)
                ::_exit(2);
            // Only the exit status reaches the parent: 0 for the expected result, 1 for another, 2
            // if the identity could not be changed. The child leaves through _exit so that it
            // never returns into the test framework and runs the fixture's destructors on folders
            // that the parent still checks.
            const WriteBackResult result = WriteBackImage(image, loaded, Save(), false);
            ::_exit(result.result == HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED) && result.saved == c.saved ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        EXPECT_EQ(ReadFileBytes(image), kOldImage);
        EXPECT_EQ(FilesIn(images.Path()), std::vector<std::string>{"a.jpg"});
        struct stat info;
        ASSERT_EQ(::stat(image.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, kOwner);
        EXPECT_EQ(info.st_mode & 07777, c.mode);
    }
}

TEST_F(WriteBackTest, ThroughLinksTheFileTheyLeadToIsReplacedAndTheLinksStay)
{
    TestSupport::TempDir elsewhere;
    const std::string far = elsewhere.FilePath("b.jpg");
    // Goes up from the images folder and down into the other, as in "../other/b.jpg". This relies
    // on both temporary folders having the same parent.
    const std::string farFromHere = "../" + elsewhere.Path().substr(elsewhere.Path().rfind('/') + 1) + "/b.jpg";
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name and text; the first is the one given
        std::string target;
        bool undo;
    };
    const Case cases[] = {
        {"a relative link in the same folder", {{"link.jpg", "a.jpg"}}, image, false},
        {"an absolute link into another folder", {{"link.jpg", far}}, far, false},
        {"a relative link into another folder", {{"link.jpg", farFromHere}}, far, false},
        {"a chain of links", {{"link.jpg", "second.jpg"}, {"second.jpg", far}}, far, false},
        {"a chain of links, with undo", {{"link.jpg", "second.jpg"}, {"second.jpg", far}}, far, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(image, kOldImage);
        // The far file gets the mode 0604 and the near one has 0640, so the mode check below shows
        // from which file it was taken.
        WriteFileBytes(far, kOldImage);
        ::chmod(far.c_str(), 0604);
        for (const auto& [name, text] : c.links)
            ASSERT_EQ(::symlink(text.c_str(), images.FilePath(name).c_str()), 0);
        // Listed after the links are made, so the comparison at the end finds a leftover temporary
        // file in either folder as well as a lost link.
        const std::vector<std::string> here = FilesIn(images.Path());
        const std::vector<std::string> there = FilesIn(elsewhere.Path());
        savedInto.clear();
        const std::string given = images.FilePath(c.links.front().first);

        // The loaded state is the target's, since loading through a link reads the file at its
        // end.
        const WriteBackResult result = WriteBackImage(given, LoadedStateOf(c.target), Save(), c.undo);
        EXPECT_EQ(result.result, S_OK);
        EXPECT_EQ(ReadFileBytes(c.target), kNewImage);
        EXPECT_EQ(ModeOf(c.target), c.target == image ? 0640u : 0604u);
        for (const auto& [name, text] : c.links) {
            EXPECT_TRUE(IsLink(images.FilePath(name))) << name;
            EXPECT_EQ(std::filesystem::read_symlink(images.FilePath(name)).string(), text) << name;
        }
        ASSERT_EQ(savedInto.size(), 1u);
        // The temporary file belongs beside the final target, not beside the link. equivalent
        // compares the folders themselves, as one folder can be spelled in several ways, for
        // instance through "..".
        EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(savedInto[0]).parent_path(),
                                                std::filesystem::path(c.target).parent_path()))
            << savedInto[0];
        EXPECT_EQ(FilesIn(images.Path()), here);
        EXPECT_EQ(FilesIn(elsewhere.Path()), there);
        if (c.undo) {
            // The copy is named after the target, b.jpg, not after link.jpg. Only the last row
            // uses undo, so it is the only file in the trash.
            ASSERT_EQ(FilesIn(trashFiles), std::vector<std::string>{"b.jpg"});
            EXPECT_EQ(ReadFileBytes(trashFiles + "/b.jpg"), kOldImage);
        }
        // The next row makes link.jpg again, and symlink fails if the name exists.
        for (const auto& link : c.links)
            ::unlink(images.FilePath(link.first).c_str());
    }
}

TEST_F(WriteBackTest, ALinkThatLeadsNowhereIsNotSaved)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;
        HRESULT expected;
    };
    const Case cases[] = {
        {"a dangling link", {{"link.jpg", "missing.jpg"}}, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {"a loop", {{"link.jpg", "loop.jpg"}, {"loop.jpg", "link.jpg"}}, HResultFromErrno(ELOOP)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, text] : c.links)
            ASSERT_EQ(::symlink(text.c_str(), images.FilePath(name).c_str()), 0);
        const std::vector<std::string> before = FilesIn(images.Path());
        savedInto.clear();
        // No file lies behind link.jpg to take a state from, so a.jpg's is passed; the link must
        // be refused before the state matters.
        const WriteBackResult result = WriteBackImage(images.FilePath("link.jpg"), Loaded(), Save(), false);
        EXPECT_EQ(result.result, c.expected);
        EXPECT_FALSE(result.saved);
        EXPECT_TRUE(savedInto.empty());
        // The folder is unchanged, so the dangling link did not bring missing.jpg into being.
        EXPECT_EQ(FilesIn(images.Path()), before);
        for (const auto& [name, text] : c.links) {
            EXPECT_TRUE(IsLink(images.FilePath(name)));
            ::unlink(images.FilePath(name).c_str());
        }
    }
}

// The rename puts a new file under one name only. The old file lives on under other.jpg with its
// bytes, whereas writing in place would have changed both names.
TEST_F(WriteBackTest, AHardLinkedImageBecomesAFileOfItsOwn)
{
    const std::string other = images.FilePath("other.jpg");
    ASSERT_EQ(::link(image.c_str(), other.c_str()), 0);
    EXPECT_EQ(WriteBackImage(image, Loaded(), Save(), false).result, S_OK);
    EXPECT_EQ(ReadFileBytes(image), kNewImage);
    EXPECT_EQ(ReadFileBytes(other), kOldImage);
}

TEST_F(WriteBackTest, OnlyAWritableRegularFileIsReplaced)
{
    const std::string fifo = images.FilePath("fifo.jpg");
    const std::string folder = images.FilePath("folder.jpg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    struct Case
    {
        const char* what;
        std::string path;
        unsigned mode;  // given to the path first
        HRESULT expected;
    };
    // Root passes the kernel's permission checks, so for root the refusal must come from the mode
    // bits themselves. The FIFO must be recognised without a plain open for reading, which would
    // wait for a writer.
    const Case cases[] = {
        {"a read-only image (root too)", image, 0444, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
        {"an image nobody may write or read", image, 0, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
        {"a FIFO", fifo, 0666, HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
        {"a folder", folder, 0777, HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(c.path.c_str(), c.mode), 0);
        const std::vector<std::string> before = FilesIn(images.Path());
        savedInto.clear();
        const WriteBackResult result = WriteBackImage(c.path, LoadedStateOf(c.path), Save(), true);
        EXPECT_EQ(result.result, c.expected);
        EXPECT_FALSE(result.saved);
        EXPECT_TRUE(savedInto.empty());
        EXPECT_EQ(FilesIn(images.Path()), before);
        EXPECT_EQ(ModeOf(c.path), c.mode);
        EXPECT_TRUE(FilesIn(trashFiles).empty());
    }
    ::chmod(image.c_str(), 0640);
    // The last image row left the mode at 0, which only root could read, so it is set back before
    // this check.
    EXPECT_EQ(ReadFileBytes(image), kOldImage);
    struct stat info;
    EXPECT_TRUE(::lstat(fifo.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
    EXPECT_TRUE(::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

// The image counts as changed when its size or its write time differs from the loaded state. It is
// compared before the save and again after it, and either mismatch gives ERROR_SHARING_VIOLATION
// and keeps what the other program left.
TEST_F(WriteBackTest, AnImageChangedSinceItWasLoadedIsLeftAsTheOtherProgramWroteIt)
{
    const std::vector<std::uint8_t> kOther = {0xFF, 0xD8, 'a', 'n', 'o', 't', 'h', 'e', 'r', ' ', 'p', 'r', 'o', 'g',
                                              'r', 'a', 'm', 0xFF, 0xD9};
    // Ten bytes like the old image, so its size gives nothing away and only the write time can.
    // The row moves that time explicitly, as two quick writes may get the same time stamp.
    const std::vector<std::uint8_t> kSameSize = {0xFF, 0xD8, 'O', 'L', 'D', 9, 9, 9, 0xFF, 0xD9};
    ASSERT_EQ(kSameSize.size(), kOldImage.size());
    const std::vector<std::uint8_t> kHalf(kOldImage.begin(), kOldImage.begin() + 5);
    const std::string elsewhere = images.FilePath("elsewhere.bin");
    struct Case
    {
        const char* what;
        std::function<void()> change;  // what the other program does
        std::vector<std::uint8_t> left;
        bool beforeWriteBack;  // it did so before the write-back began, else during the save
        bool undo;
    };
    // In the row that is only touched, the time moves backwards and the bytes stay the same: a
    // different time is enough, it need not be later.
    const Case cases[] = {
        {"truncated and rewritten", [&] { WriteFileBytes(image, kOther); }, kOther, false, false},
        {"truncated and rewritten, with undo", [&] { WriteFileBytes(image, kOther); }, kOther, false, true},
        {"truncated, half written", [&] { WriteFileBytes(image, kHalf); }, kHalf, false, false},
        {"rewritten in place with the same size",
         [&] {
             WriteFileBytes(image, kSameSize);
             MoveWriteTime(image, 2);
         },
         kSameSize, false, false},
        {"only touched", [&] { MoveWriteTime(image, -2); }, kOldImage, false, false},
        {"replaced through a rename",
         [&] {
             WriteFileBytes(elsewhere, kOther);
             ASSERT_EQ(::rename(elsewhere.c_str(), image.c_str()), 0);
         },
         kOther, false, false},
        {"rewritten before the write-back began", [&] { WriteFileBytes(image, kOther); }, kOther, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(image, kOldImage);
        const ImageFileState loaded = Loaded();
        savedInto.clear();
        // The change falls between loading and the write-back, so the first comparison catches it
        // and the save is not called. In the other rows it happens inside the save, where only the
        // second comparison can see it.
        if (c.beforeWriteBack)
            c.change();

        const WriteBackResult result = WriteBackImage(image, loaded, Save(c.beforeWriteBack ? nullptr : c.change), c.undo);
        EXPECT_EQ(result.result, HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(result.saved, !c.beforeWriteBack);
        EXPECT_EQ(savedInto.size(), c.beforeWriteBack ? 0u : 1u);
        EXPECT_EQ(ReadFileBytes(image), c.left);
        EXPECT_EQ(FilesIn(images.Path()), std::vector<std::string>{"a.jpg"});
        // Holds for the rows with undo too: the other program's image is not taken for the old one
        // and put in the trash.
        EXPECT_TRUE(FilesIn(trashFiles).empty());
        EXPECT_TRUE(FilesIn(data.Path() + "/Trash/info").empty());
    }
}

}  // namespace
