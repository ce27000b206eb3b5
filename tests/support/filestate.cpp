/*
 * Turns stat and lstat results into what tests compare; a state taken before an operation equals
 * one taken after it only when bytes, inode and both times match.
 */
#include "support/filestate.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace TestSupport {

unsigned ModeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool IsLink(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

void MoveWriteTime(const std::string& path, int seconds)
{
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
    struct timespec times[2] = {info.st_atim, info.st_mtim};
    // Index 0 keeps the access time as it was. The call itself also moves the status change time,
    // so even seconds 0 can make an earlier state unequal.
    times[1].tv_sec += seconds;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

bool FileState::operator==(const FileState& other) const
{
    // The access time is left out, since reading the bytes for a state may move it.
    return bytes == other.bytes && inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
           changed.tv_nsec == other.changed.tv_nsec;
}

FileState StateOf(const std::string& path)
{
    FileState state;
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    state.bytes = ReadFileBytes(path);
    state.inode = info.st_ino;
    state.modified = info.st_mtim;
    state.changed = info.st_ctim;
    return state;
}

}  // namespace TestSupport
