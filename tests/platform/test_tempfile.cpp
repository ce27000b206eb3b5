#include "platform/faults.h"
#include "platform/replacefile.h"
#include "platform/tempfile.h"
#include "platform/trash.h"

#include "support/environment.h"
#include "support/filestate.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>

using TestSupport::ScopedEnv;

namespace {

using TestSupport::ModeOf;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct FileOpsTest : ::testing::Test
{
    TestSupport::TempDir folder;
    FileOpsTest() { ClearFileFaults(); }
    ~FileOpsTest() override { ClearFileFaults(); }
};

TEST_F(FileOpsTest, ModesFlushesAndRemovals)
{
    const std::string file = folder.FilePath("image.jpg");
    std::ofstream(file) << "x";
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    unsigned mode = 0;
    ASSERT_EQ(GetFileMode(file, &mode), S_OK);
    EXPECT_EQ(mode, 0640u);
    EXPECT_EQ(FlushFile(file), S_OK);
    EXPECT_EQ(FlushFolder(folder.Path()), S_OK);
    EXPECT_EQ(RemoveFile(file), S_OK);
    EXPECT_EQ(RemoveFile(file), S_OK);
    EXPECT_EQ(GetFileMode(file, &mode), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(TestSupport::FilesIn(folder.Path()).empty());
}

// A flush that the file system refuses is a failure, never a file on the device.
TEST_F(FileOpsTest, AFlushThatFailsIsReported)
{
    // Opening them for reading is harmless; their file system cannot flush them.
    EXPECT_EQ(FlushFile("/proc/self/status"), HResultFromErrno(EINVAL));
    EXPECT_EQ(FlushFolder("/proc/self"), HResultFromErrno(EINVAL));
    EXPECT_EQ(FlushFile(folder.FilePath("missing")), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FlushFolder(folder.FilePath("missing")), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileOpsTest, OnlyAWritableRegularFileMayBeReplaced)
{
    const std::string writable = folder.FilePath("writable.jpg");
    const std::string readOnly = folder.FilePath("readonly.jpg");
    const std::string fifo = folder.FilePath("fifo.jpg");
    const std::string link = folder.FilePath("link.jpg");
    std::ofstream(writable) << "x";
    std::ofstream(readOnly) << "x";
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(::symlink("writable.jpg", link.c_str()), 0);
    struct Case
    {
        std::string path;
        HRESULT expected;
    };
    const Case cases[] = {
        {writable, S_OK},
        {link, S_OK},
        {readOnly, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
        {fifo, HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
        {folder.Path(), HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
        {folder.FilePath("missing.jpg"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckReplaceableFile(c.path), c.expected) << c.path;
}

TEST_F(FileOpsTest, AnInjectedFaultFailsTheNextCallOnlyWithItsError)
{
    const std::string file = folder.FilePath("file");
    std::ofstream(file) << "x";
    struct Case
    {
        FileFault point;
        std::function<HRESULT()> call;
    };
    const Case cases[] = {
        {FileFault::Flush, [&] { return FlushFile(file); }},
        {FileFault::Trash, [&] { return CopyFileToTrash(file); }},
    };
    ScopedEnv trash("XDG_DATA_HOME", folder.FilePath("data").c_str());
    for (const Case& c : cases) {
        InjectFileFault(c.point, ENOSPC);
        EXPECT_EQ(c.call(), HRESULT_FROM_WIN32(ERROR_DISK_FULL)) << static_cast<int>(c.point);
        EXPECT_EQ(c.call(), S_OK) << static_cast<int>(c.point);
    }
}

TEST_F(FileOpsTest, AnInjectedActionRunsOnceAtItsPointBeforeTheOperation)
{
    const std::string file = folder.FilePath("file");
    std::ofstream(file) << "x";
    std::vector<std::string> seen;
    InjectFileAction(FileFault::Flush, [&] { seen.push_back(ReadText(file)); });
    InjectFileFault(FileFault::Flush, EACCES);
    // The action runs first, then the injected failure applies.
    EXPECT_EQ(FlushFile(file), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    EXPECT_EQ(seen, std::vector<std::string>{"x"});
    EXPECT_EQ(FlushFile(file), S_OK);
    EXPECT_EQ(seen.size(), 1u);

    // An action waits for its own point, and clearing drops it.
    bool trashed = false;
    InjectFileAction(FileFault::Trash, [&] { trashed = true; });
    EXPECT_EQ(FlushFile(file), S_OK);
    EXPECT_FALSE(trashed);
    ClearFileFaults();
    ScopedEnv trash("XDG_DATA_HOME", folder.FilePath("data").c_str());
    EXPECT_EQ(CopyFileToTrash(file), S_OK);
    EXPECT_FALSE(trashed);
}

TEST_F(FileOpsTest, LinksAreFollowedToTheFileTheyLeadTo)
{
    const std::string here = folder.Path();
    ASSERT_EQ(::mkdir(folder.FilePath("sub").c_str(), 0755), 0);
    std::ofstream(folder.FilePath("file.jpg")) << "x";
    std::ofstream(folder.FilePath("sub/deep.jpg")) << "x";
    const std::pair<const char*, std::string> links[] = {
        {"same.jpg", "file.jpg"},
        {"absolute.jpg", here + "/sub/deep.jpg"},
        {"sub/up.jpg", "../file.jpg"},
        {"chain.jpg", "sub/up.jpg"},
        {"dangling.jpg", "sub/none.jpg"},
        {"loop1.jpg", "loop2.jpg"},
        {"loop2.jpg", "loop1.jpg"},
    };
    for (const auto& [name, text] : links)
        ASSERT_EQ(::symlink(text.c_str(), folder.FilePath(name).c_str()), 0) << name;
    struct Case
    {
        std::string path;
        HRESULT result;
        std::string target;
    };
    const Case cases[] = {
        {here + "/file.jpg", S_OK, here + "/file.jpg"},
        {here + "/same.jpg", S_OK, here + "/file.jpg"},
        {here + "/absolute.jpg", S_OK, here + "/sub/deep.jpg"},
        {here + "/sub/up.jpg", S_OK, here + "/sub/../file.jpg"},
        {here + "/chain.jpg", S_OK, here + "/sub/../file.jpg"},
        {here + "/dangling.jpg", S_OK, here + "/sub/none.jpg"},
        {here + "/missing.jpg", S_OK, here + "/missing.jpg"},
        {here + "/loop1.jpg", HResultFromErrno(ELOOP), ""},
        {here + "/file.jpg/below", HResultFromErrno(ENOTDIR), ""},
    };
    for (const Case& c : cases) {
        CStringA target = "untouched";
        EXPECT_EQ(ResolveFileLinks(c.path, &target), c.result) << c.path;
        if (SUCCEEDED(c.result)) {
            EXPECT_EQ(target, c.target) << c.path;
        }
    }
    // A link given without a folder leads from the current one.
    char* previous = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(here.c_str()), 0);
    CStringA target;
    const HRESULT relative = ResolveFileLinks("chain.jpg", &target);
    EXPECT_EQ(::chdir(previous), 0);
    std::free(previous);
    EXPECT_EQ(relative, S_OK);
    EXPECT_EQ(target, "sub/../file.jpg");
}

TEST_F(FileOpsTest, TheStatusOfAFileIsThatOfTheFileALinkLeadsTo)
{
    const std::string file = folder.FilePath("file.jpg");
    std::ofstream(file) << "12345";
    ASSERT_EQ(::chmod(file.c_str(), 02640), 0);
    ASSERT_EQ(::symlink("file.jpg", folder.FilePath("link.jpg").c_str()), 0);
    struct stat info;
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    FileStatus status;
    ASSERT_EQ(GetFileStatus(folder.FilePath("link.jpg"), &status), S_OK);
    EXPECT_EQ(status.mode, 02640u);
    EXPECT_EQ(status.owner, info.st_uid);
    EXPECT_EQ(status.group, info.st_gid);
    EXPECT_EQ(status.size, 5u);
    const FILETIME expected = FileTimeFromUnixTime(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    EXPECT_EQ(status.lastWriteTime.dwLowDateTime, expected.dwLowDateTime);
    EXPECT_EQ(status.lastWriteTime.dwHighDateTime, expected.dwHighDateTime);
    EXPECT_EQ(GetFileStatus(folder.FilePath("missing"), &status), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

struct TrashTest : FileOpsTest
{
    std::string dataHome = folder.FilePath("data");
    ScopedEnv useData{"XDG_DATA_HOME", dataHome.c_str()};
    std::string trash = dataHome + "/Trash";
};

TEST_F(TrashTest, ACopyGoesInWithWhereItCameFromAndTheFileStays)
{
    const std::string file = folder.FilePath("a b%\xC3\xA9.jpg");
    std::ofstream(file) << "old bytes";
    ::chmod(file.c_str(), 0640);
    CStringA trashed;
    ASSERT_EQ(CopyFileToTrash(file, &trashed), S_OK);
    EXPECT_EQ(GetTrashFolder(), trash);
    EXPECT_EQ(trashed, trash + "/files/a b%\xC3\xA9.jpg");
    EXPECT_EQ(ReadText(trashed), "old bytes");
    EXPECT_EQ(ModeOf(trashed), 0640u);
    EXPECT_EQ(ReadText(file), "old bytes");

    const std::string info = ReadText(trash + "/info/a b%\xC3\xA9.jpg.trashinfo");
    // The temporary folder's own name needs no escaping.
    ASSERT_TRUE(std::regex_match(folder.Path(), std::regex("[A-Za-z0-9/_.-]+")));
    EXPECT_TRUE(std::regex_match(info, std::regex("\\[Trash Info\\]\nPath=" + folder.Path()
                                                  + "/a%20b%25%C3%A9\\.jpg\n"
                                                    "DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
        << info;

    // The same name again gets a name of its own.
    ASSERT_EQ(CopyFileToTrash(file, &trashed), S_OK);
    EXPECT_EQ(trashed, trash + "/files/a b%\xC3\xA9.jpg.2");
    EXPECT_EQ(TestSupport::FilesIn(trash + "/info"),
              (std::vector<std::string>{"a b%\xC3\xA9.jpg.2.trashinfo", "a b%\xC3\xA9.jpg.trashinfo"}));

    // Taken out again, the copy goes with its information; nothing outside the trash is touched.
    EXPECT_EQ(RemoveTrashedFile(trashed), S_OK);
    EXPECT_EQ(TestSupport::FilesIn(trash + "/files"), std::vector<std::string>{"a b%\xC3\xA9.jpg"});
    EXPECT_EQ(TestSupport::FilesIn(trash + "/info"), std::vector<std::string>{"a b%\xC3\xA9.jpg.trashinfo"});
    EXPECT_EQ(RemoveTrashedFile(file), E_INVALIDARG);
    EXPECT_EQ(RemoveTrashedFile(trash + "/files/../../x"), E_INVALIDARG);
    EXPECT_EQ(ReadText(file), "old bytes");
}

// A dangling link in the trash (another program's entry) holds its name like a file: the copy
// takes the next name, and the link is left alone.
TEST_F(TrashTest, ANameHeldByADanglingLinkIsNotTakenOrRemoved)
{
    const std::string file = folder.FilePath("photo.jpg");
    std::ofstream(file) << "old bytes";
    std::filesystem::create_directories(trash + "/files");
    const std::string link = trash + "/files/photo.jpg";
    ASSERT_EQ(::symlink("nowhere", link.c_str()), 0);

    CStringA trashed;
    ASSERT_EQ(CopyFileToTrash(file, &trashed), S_OK);
    EXPECT_EQ(trashed, link + ".2");
    EXPECT_EQ(ReadText(trashed), "old bytes");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TestSupport::FilesIn(trash + "/info"), std::vector<std::string>{"photo.jpg.2.trashinfo"});
}

// Before, a name of 246 bytes or more could not be trashed: its .trashinfo name passed 255 bytes.
TEST_F(TrashTest, ANameTooLongForItsTrashInfoIsShortenedKeepingItsExtension)
{
    std::string accented;
    for (int i = 0; i < 125; ++i)
        accented += "\xC3\xA9";
    struct Case
    {
        const char* what;
        std::string name;
        std::string first;   // the copy's name
        std::string second;  // the name of a second copy
    };
    const Case cases[] = {
        {"245 bytes, the longest that fits", std::string(241, 'p') + ".jpg", std::string(241, 'p') + ".jpg",
         std::string(239, 'p') + "~2.jpg"},
        {"246 bytes", std::string(242, 'p') + ".jpg", std::string(239, 'p') + "~1.jpg",
         std::string(239, 'p') + "~2.jpg"},
        {"255 bytes without an extension", std::string(255, 'q'), std::string(243, 'q') + "~1",
         std::string(243, 'q') + "~2"},
        // Cut between characters, not inside one.
        {"254 bytes of two-byte characters", accented + ".jpg", accented.substr(0, 238) + "~1.jpg",
         accented.substr(0, 238) + "~2.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(trash);
        const std::string file = folder.FilePath(c.name);
        std::ofstream(file) << "old bytes";
        CStringA trashed;
        ASSERT_EQ(CopyFileToTrash(file, &trashed), S_OK);
        EXPECT_EQ(trashed, trash + "/files/" + c.first);
        EXPECT_EQ(ReadText(trashed), "old bytes");
        const std::string info = ReadText(trash + "/info/" + c.first + ".trashinfo");
        EXPECT_NE(info.find("\nPath=" + folder.Path() + "/"), std::string::npos) << info;
        ASSERT_EQ(CopyFileToTrash(file, &trashed), S_OK);
        EXPECT_EQ(trashed, trash + "/files/" + c.second);
        EXPECT_EQ(TestSupport::FilesIn(trash + "/info"),
                  (std::vector<std::string>{c.first + ".trashinfo", c.second + ".trashinfo"}));
        ::unlink(file.c_str());
    }
}

TEST_F(TrashTest, TheRecordedPathIsAbsoluteWithoutDotLevels)
{
    const std::string sub = folder.FilePath("sub");
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    std::ofstream(sub + "/a.jpg") << "old bytes";
    std::unique_ptr<char, decltype(&std::free)> before(::getcwd(nullptr, 0), &std::free);
    ASSERT_TRUE(before);
    ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
    for (const std::string& path : {folder.Path() + "/sub/../sub/./a.jpg", std::string("./sub/../sub/a.jpg"),
                                    std::string("sub/a.jpg")}) {
        SCOPED_TRACE(path);
        std::filesystem::remove_all(trash);
        ASSERT_EQ(CopyFileToTrash(path), S_OK);
        const std::string info = ReadText(trash + "/info/a.jpg.trashinfo");
        EXPECT_NE(info.find("\nPath=" + folder.Path() + "/sub/a.jpg\n"), std::string::npos) << info;
    }
    ASSERT_EQ(::chdir(before.get()), 0);
}

TEST_F(TrashTest, WhatCannotBeTrashedLeavesNothingInTheTrash)
{
    ::mkdir(folder.FilePath("folder").c_str(), 0755);
    // A FIFO with no writer: opening it to read would wait for one.
    ASSERT_EQ(::mkfifo(folder.FilePath("fifo").c_str(), 0644), 0);
    for (const std::string& path : {folder.FilePath("missing.jpg"), folder.FilePath("folder"), folder.FilePath("fifo")}) {
        EXPECT_LT(CopyFileToTrash(path), 0) << path;
        EXPECT_TRUE(TestSupport::FilesIn(trash + "/files").empty()) << path;
        EXPECT_TRUE(TestSupport::FilesIn(trash + "/info").empty()) << path;
    }
}

TEST(TrashFolder, FollowsTheDataHome)
{
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv data("XDG_DATA_HOME", "/data");
        EXPECT_EQ(GetTrashFolder(), "/data/Trash");
    }
    {
        ScopedEnv data("XDG_DATA_HOME", "relative");
        EXPECT_EQ(GetTrashFolder(), "/home/someone/.local/share/Trash");
    }
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(GetTrashFolder(), "/home/someone/.local/share/Trash");
}

}  // namespace
