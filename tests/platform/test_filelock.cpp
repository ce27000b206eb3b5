/*
 * Checks a file lock that goes by name and must still hold the right file when another holder
 * replaces that name by a rename. Threads stand in for competing processes, which works because
 * flock belongs to each separate opening of a file. A second opening tells the tests from outside
 * whether a lock is held.
 */
#include "platform/filelock.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Whether someone holds an flock on the file that is at path now.
bool IsHeld(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0) << path;
    // The attempt does not wait, and only EWOULDBLOCK counts as held, so other errors are not
    // mistaken for a lock. If the attempt succeeds, closing the descriptor drops the lock again.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

struct FileLockTest : ::testing::Test
{
    // Declared before the path, which is built from it.
    TestSupport::TempDir folder;
    std::string image = folder.FilePath("a.jpg");
    FileLockTest() { WriteText(image, "old"); }
};

TEST_F(FileLockTest, ASecondHolderWaitsUntilTheFirstLetsGo)
{
    CFileLock first;
    ASSERT_EQ(first.Lock(image), S_OK);
    EXPECT_TRUE(first.IsLocked());
    std::atomic<bool> locked{false};
    std::thread second([&] {
        CFileLock lock;
        EXPECT_EQ(lock.Lock(image), S_OK);
        locked = true;
    });
    // Gives the second thread time to reach its wait; without the pause the check below could pass
    // before it had tried.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(locked);
    first.Unlock();
    second.join();
    EXPECT_TRUE(locked);
    EXPECT_FALSE(IsHeld(image));
}

// The other holder's rename gives the name to a new file while this one waits on the old one:
// the lock it ends with is on the file now under the name.
TEST_F(FileLockTest, AWaiterEndsOnTheFileThatTookTheName)
{
    // Keeps the old file reachable after the rename has taken its name away.
    const int oldFile = ::open(image.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(oldFile, 0);
    CFileLock first;
    ASSERT_EQ(first.Lock(image), S_OK);
    std::atomic<bool> locked{false};
    CFileLock second;
    std::thread waiter([&] {
        EXPECT_EQ(second.Lock(image), S_OK);
        locked = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string replacement = folder.FilePath("IMI000000.tmp");
    WriteText(replacement, "new");
    ASSERT_EQ(::rename(replacement.c_str(), image.c_str()), 0);
    // The rename alone wakes nobody: the waiter is still blocked on the old file.
    EXPECT_FALSE(locked);
    first.Unlock();
    waiter.join();
    EXPECT_TRUE(IsHeld(image));
    EXPECT_EQ(::flock(oldFile, LOCK_EX | LOCK_NB), 0) << "the old file is no longer held";
    ::close(oldFile);
    second.Unlock();
    EXPECT_FALSE(IsHeld(image));
}

TEST_F(FileLockTest, ALinkLocksTheFileItLeadsToAndNoFileTakesNoLock)
{
    ASSERT_EQ(::symlink("a.jpg", folder.FilePath("link.jpg").c_str()), 0);
    ASSERT_EQ(::mkfifo(folder.FilePath("fifo").c_str(), 0600), 0);
    {
        CFileLock lock;
        ASSERT_EQ(lock.Lock(folder.FilePath("link.jpg")), S_OK);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_TRUE(IsHeld(image));
    }
    EXPECT_FALSE(IsHeld(image));
    // Nothing there is replaced; whoever reads it meets what it is.
    for (const char* name : {"missing.jpg", "fifo"}) {
        SCOPED_TRACE(name);
        CFileLock lock;
        EXPECT_EQ(lock.Lock(folder.FilePath(name)), S_OK);
        // S_OK alone does not mean that a lock is held; callers have to ask IsLocked. The fifo
        // also shows that Lock does not hang on a pipe without a writer.
        EXPECT_FALSE(lock.IsLocked());
    }
    // Locking left nothing behind: neither missing.jpg nor a separate lock file was created.
    EXPECT_EQ(TestSupport::FilesIn(folder.Path()), (std::vector<std::string>{"a.jpg", "fifo", "link.jpg"}));
}

}  // namespace
