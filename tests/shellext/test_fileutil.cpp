/*
 * Checks the path helpers and the two-way mapping between Win32 error codes and errno. The slash
 * tests work on strings alone, while the folder tests build real directories under a temporary
 * folder and ask the file system what is there. The error tests compare texts with strerror and
 * then send codes to errno and back.
 */
#include "shellext/fileutil.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(TrailingSlash, OnlyTheLastSlashCountsAndABackslashIsANameCharacter)
{
    struct Case
    {
        const char* path;
        const char* removed;
        const char* added;
    };
    const Case cases[] = {
        {"", "", "/"},
        {"/", "", "/"},
        {"/pics/", "/pics", "/pics/"},
        {"/pics", "/pics", "/pics/"},
        {"//", "/", "//"},
        {"pics\\", "pics\\", "pics\\/"},
    };
    for (const Case& c : cases) {
        // Both helpers change their argument in place, so each gets a fresh copy of the path.
        // Removal takes one slash at most: "//" becomes "/", and "/" becomes empty.
        CStringA removed = c.path;
        RemoveTrailingSlash(removed);
        EXPECT_EQ(removed, c.removed) << c.path;
        CStringA added = c.path;
        AddTrailingBackslash(added);
        EXPECT_EQ(added, c.added) << c.path;
    }
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST(CreateDirectoryPath, MakesEveryLevelAndSaysWhetherTheWantedOneIsThere)
{
    TestSupport::TempDir folder;
    EXPECT_TRUE(CreateDirectoryPath(folder.FilePath("a/b/c"), false));
    EXPECT_TRUE(IsFolder(folder.FilePath("a/b/c")));
    // Levels that exist already are no failure.
    EXPECT_TRUE(CreateDirectoryPath(folder.FilePath("a/b/d/"), false));
    EXPECT_TRUE(IsFolder(folder.FilePath("a/b/d")));

    // With true, the last part is a file name: p and q are made, but photo.jpg is not.
    EXPECT_TRUE(CreateDirectoryPath(folder.FilePath("p/q/photo.jpg"), true));
    EXPECT_TRUE(IsFolder(folder.FilePath("p/q")));
    EXPECT_NE(::access(folder.FilePath("p/q/photo.jpg").c_str(), F_OK), 0);

    // The folder of "/photo.jpg" is the root, which exists. A bare "photo.jpg" has no folder part
    // and gives false.
    EXPECT_TRUE(CreateDirectoryPath("/photo.jpg", true));
    EXPECT_FALSE(CreateDirectoryPath("photo.jpg", true));
    // A level that is a file stops everything below it.
    TestSupport::WriteFileBytes(folder.FilePath("file"), {1});
    EXPECT_FALSE(CreateDirectoryPath(folder.FilePath("file/x/y"), false));
    EXPECT_FALSE(CreateDirectoryPath(folder.FilePath("file/x/photo.jpg"), true));
}

TEST(SystemErrorText, IsThePlatformsTextForTheErrorTheCodeComesFrom)
{
    struct Case
    {
        DWORD code;
        int number;
    };
    const Case cases[] = {
        {ERROR_SUCCESS, 0},
        {ERROR_FILE_NOT_FOUND, ENOENT},
        {ERROR_ACCESS_DENIED, EACCES},
        {ERROR_DISK_FULL, ENOSPC},
        {ERROR_FILE_INVALID, EISDIR},
        {ERROR_CANCELLED, ECANCELED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemErrorText(c.code), std::strerror(c.number)) << c.code;
    // A code without an errno counterpart gives an empty text.
    EXPECT_EQ(GetSystemErrorText(ERROR_WRITE_FAULT), "");
    EXPECT_EQ(GetSystemErrorText(0xDEADBEEF), "");
}

TEST(SystemErrorText, EveryKnownCodeGoesBackToTheErrorItCameFrom)
{
    const DWORD codes[] = {ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_TOO_MANY_OPEN_FILES,
                           ERROR_ACCESS_DENIED, ERROR_INVALID_HANDLE, ERROR_NOT_ENOUGH_MEMORY,
                           ERROR_SHARING_VIOLATION, ERROR_FILE_EXISTS, ERROR_INVALID_PARAMETER, ERROR_DISK_FULL,
                           ERROR_FILENAME_EXCED_RANGE, ERROR_FILE_TOO_LARGE, ERROR_FILE_INVALID, ERROR_IO_DEVICE,
                           ERROR_CANCELLED};
    for (DWORD code : codes) {
        const int number = ErrnoFromWin32Error(code);
        // Zero is a valid answer, for ERROR_SUCCESS; -1 means no counterpart.
        ASSERT_GE(number, 0) << code;
        // Two listed codes sharing one errno would fail here, since the way back yields a single
        // code.
        EXPECT_EQ(Win32ErrorFromErrno(number), code) << code;
    }
    EXPECT_EQ(ErrnoFromWin32Error(ERROR_HANDLE_EOF), -1);
}

}  // namespace
