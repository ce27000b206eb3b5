// The registry store's file: named through links, its owner and mode, a path that names no regular
// file, and several processes changing it at once.
#include "platform/regstore.h"

#include "support/childprocess.h"
#include "support/environment.h"
#include "support/filestate.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using TestSupport::ScopedEnv;

namespace {

using TestSupport::CreateKey;
using TestSupport::ModeOf;
using TestSupport::IsLink;

// Every name under folder, sub-folders included, relative to it.
std::vector<std::string> NamesUnder(const std::string& folder)
{
    // A link met on the way is listed by its own name and not entered, since the iterator does not
    // follow folder links unless asked.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).string());
    // The iterator gives names in no set order, so they are sorted to compare equal to a list
    // written in order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// One key in the store's text form. Finding it again after a change shows that the old contents
// were read and written back, not replaced by a fresh store.
const std::string kStoreText = "[HKEY_CURRENT_USER\\Software\\Kept]\n\"Switch0\"=dword:00000001\n";

struct RegistryFileTest : ::testing::Test
{
    // The order of these members matters: real and named are built from folder, and useIt takes
    // its value from named. They are destroyed in reverse, so the folder goes last.
    TestSupport::TempDir folder;
    std::string real = folder.FilePath("real");
    std::string named = folder.FilePath("registry");
    ScopedEnv useIt{"VARNOLIX_REGISTRY", named.c_str()};

    // Only the subfolder that links lead into is made here. The store itself is not, so each test
    // starts with none and writes one when it needs an older store.
    RegistryFileTest() { ::mkdir(real.c_str(), 0755); }
};

TEST_F(RegistryFileTest, ThroughLinksTheStoreTheyLeadToIsWrittenAndTheLinksStay)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name in the folder and text; the first is named
        std::string target;
        int existingMode;  // of the store before, or -1 when there is none
        unsigned mode;     // of the store after
    };
    // The three existing modes all differ from the 0600 of a new store, so a mode that was reset
    // instead of kept would show.
    const Case cases[] = {
        {"a relative link", {{"registry", "real/store"}}, "real/store", 0640, 0640},
        {"an absolute link", {{"registry", real + "/store"}}, "real/store", 0604, 0604},
        {"a chain of links", {{"registry", "second"}, {"second", "real/store"}}, "real/store", 0660, 0660},
        {"a link to no store yet", {{"registry", "real/new"}}, "real/new", -1, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = folder.FilePath(c.target);
        if (c.existingMode >= 0) {
            TestSupport::WriteFileBytes(target, Bytes(kStoreText));
            ASSERT_EQ(::chmod(target.c_str(), static_cast<mode_t>(c.existingMode)), 0);
        }
        // A relative text is resolved from the folder that holds the link, so registry with
        // "real/store" leads to the store in the subfolder. In the chain, registry leads to second
        // and only second to the store.
        for (const auto& [name, text] : c.links)
            ASSERT_EQ(::symlink(text.c_str(), folder.FilePath(name).c_str()), 0);
        // The names are taken once the links stand, and a store still to be made is added by hand,
        // so it is the one new name allowed. Appending it breaks the order: real, registry,
        // real/new has to become real, real/new, registry.
        std::vector<std::string> before = NamesUnder(folder.Path());
        if (c.existingMode < 0)
            before.push_back(c.target);
        std::sort(before.begin(), before.end());

        ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, "Software\\Added"), ERROR_SUCCESS);
        for (const auto& [name, text] : c.links) {
            // Renaming a new file over the link's own name would turn it into a regular file. The
            // text is compared too, so a link made anew with another target would not pass.
            EXPECT_TRUE(IsLink(folder.FilePath(name))) << name;
            EXPECT_EQ(std::filesystem::read_symlink(folder.FilePath(name)).string(), text) << name;
        }
        EXPECT_EQ(ModeOf(target), c.mode);
        EXPECT_EQ(NamesUnder(folder.Path()), before) << "no temporary file is left";
        const std::vector<std::uint8_t> stored = TestSupport::ReadFileBytes(target);
        const std::string text(stored.begin(), stored.end());
        EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Added]"), std::string::npos) << text;
        // Both sides are true or false: the old key must be there exactly when a store was written
        // before the change, and absent from a store made new.
        EXPECT_EQ(text.find("[HKEY_CURRENT_USER\\Software\\Kept]") != std::string::npos, c.existingMode >= 0) << text;

        // The cases share the names registry and real/store, and symlink fails on a name that
        // exists, so links and target are removed before the next case.
        for (const auto& link : c.links)
            ::unlink(folder.FilePath(link.first).c_str());
        ::unlink(target.c_str());
    }
}

TEST_F(RegistryFileTest, ANewStoreIsPrivateAndAnExistingOneKeepsItsMode)
{
    struct Case
    {
        int existingMode;  // -1: no store yet
        unsigned mode;
    };
    // The first case must find no file, so the store of the previous pass is removed each time.
    // The modes are set by chmod, because a mode given when a file is made is cut by the umask.
    for (const Case c : {Case{-1, 0600}, Case{0644, 0644}, Case{0640, 0640}, Case{0600, 0600}}) {
        SCOPED_TRACE(c.existingMode);
        ::unlink(named.c_str());
        if (c.existingMode >= 0) {
            TestSupport::WriteFileBytes(named, Bytes(kStoreText));
            ASSERT_EQ(::chmod(named.c_str(), static_cast<mode_t>(c.existingMode)), 0);
        }
        ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, "Software\\Added"), ERROR_SUCCESS);
        EXPECT_EQ(ModeOf(named), c.mode);
        // Deleting the key writes the store a second time. In the first case this is the first
        // rewrite of the store just made, so 0600 has to survive a change as well as come from
        // creation.
        ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Added"), ERROR_SUCCESS);
        EXPECT_EQ(ModeOf(named), c.mode);
    }
}

// Run in a child that an alarm ends: a store that blocked would end it instead of the test run.
TEST_F(RegistryFileTest, AStoreThatIsNoRegularFileIsRefusedAtOnceAndLeftAsItIs)
{
    // Opening a FIFO for reading normally waits until some process opens it for writing, and here
    // none does, so a plain open would hang.
    const std::string fifo = folder.FilePath("fifo");
    const std::string subfolder = folder.FilePath("folder");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(subfolder.c_str(), 0700), 0);
    ASSERT_EQ(::symlink("fifo", folder.FilePath("to-fifo").c_str()), 0);
    struct Case
    {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"a FIFO", fifo},
        {"a folder", subfolder},
        {"a link to a FIFO", folder.FilePath("to-fifo")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This hides the fixture's setting for one pass. It has to stand before the fork, because
        // the child gets its copy of the environment there.
        ScopedEnv store("VARNOLIX_REGISTRY", c.path.c_str());
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(10);
            // A read, a change and a lookup must each meet the refusal. The child reports only
            // through its exit code, as a failed expectation inside it would not be counted by the
            // parent's test run.
            HKEY key = nullptr;
            const bool refused = RegOpenKeyExA(HKEY_CURRENT_USER, "", 0, KEY_READ, &key) == ERROR_BADDB
                                 && CreateKey(HKEY_CURRENT_USER, "Software\\New") == ERROR_BADDB
                                 && !RegKeyExists(HKEY_CLASSES_ROOT, "CLSID");
            ::_exit(refused ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
        // An exit code has meaning only after a normal exit, so a child ended by the alarm counts
        // as -1 and fails here too.
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    }
    // lstat looks at the name itself, so a FIFO or folder that had been replaced by a file or a
    // link would be seen.
    struct stat info;
    EXPECT_TRUE(::lstat(fifo.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
    EXPECT_TRUE(::lstat(subfolder.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
    EXPECT_TRUE(IsLink(folder.FilePath("to-fifo")));
    EXPECT_TRUE(NamesUnder(subfolder).empty());
    // There is no registry entry in the list: a refused store must not make the child fall back to
    // the fixture's path.
    EXPECT_EQ(NamesUnder(folder.Path()), (std::vector<std::string>{"fifo", "folder", "real", "to-fifo"}));
}

TEST_F(RegistryFileTest, AStoreThatCannotBeWrittenWhereALinkLeadsKeepsTheLinkAndUndoesTheChange)
{
    // The folder "missing" does not exist, so no file can be made where the link leads. The key
    // must then be gone from what this same process sees, and no regular file may take the link's
    // place.
    ASSERT_EQ(::symlink("missing/store", named.c_str()), 0);
    EXPECT_EQ(CreateKey(HKEY_CURRENT_USER, "Software\\Lost"), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "Software\\Lost"));
    EXPECT_TRUE(IsLink(named));
    EXPECT_EQ(NamesUnder(folder.Path()), (std::vector<std::string>{"real", "registry"}));
}

TEST_F(RegistryFileTest, AStoreOwnedByAnotherUserKeepsOwnerGroupAndModeAfterAChangeByRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the store to another user";
    struct Case
    {
        unsigned owner;
        unsigned group;
        unsigned mode;
    };
    // The cases cover a foreign owner with another group, a foreign owner with the group of the
    // same number, and root's own file with a foreign group, where only the group could be lost.
    for (const Case c : {Case{4321, 8765, 0640}, Case{4321, 4321, 0600}, Case{0, 8765, 0664}}) {
        SCOPED_TRACE(c.owner);
        TestSupport::WriteFileBytes(named, Bytes(kStoreText));
        ASSERT_EQ(::chown(named.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(named.c_str(), c.mode), 0);
        ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, "Software\\Added"), ERROR_SUCCESS);
        struct stat info;
        ASSERT_EQ(::stat(named.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, c.owner);
        EXPECT_EQ(info.st_gid, c.group);
        // The mask drops the file type and keeps the permission, set-id and sticky bits.
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, "Software\\Added"));
    }
}

// A user who may write the folder but not give the store's owner to a new file: the store stays
// as it was, and so does the tree.
TEST_F(RegistryFileTest, AnOwnerTheSystemRefusesLeavesTheStoreAsItIsAndFailsTheChange)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as two other users";
    // The two numbers differ and neither is root, so the process that makes the change has no
    // right to give a file to the store's owner.
    constexpr unsigned kOwner = 4321;
    constexpr unsigned kUser = 4322;
    TestSupport::WriteFileBytes(named, Bytes(kStoreText));
    ASSERT_EQ(::chown(named.c_str(), kOwner, kOwner), 0);
    // With 0666 on the store and 0777 on the folder the user can read the one and make files in
    // the other. What remains to be refused is handing the new file to kOwner.
    ASSERT_EQ(::chmod(named.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
    struct stat before;
    ASSERT_EQ(::stat(named.c_str(), &before), 0);
    // The change of user cannot be taken back, so it happens in a child. Groups go first and the
    // user last, since after setuid the right to change groups is gone. The codes 2, 3 and 4 tell
    // which step went wrong.
    const TestSupport::ChildEnd end = TestSupport::RunInChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kUser) != 0 || ::setuid(kUser) != 0)
            return 2;
        if (CreateKey(HKEY_CURRENT_USER, "Software\\Added") != ERROR_ACCESS_DENIED)
            return 3;
        return RegKeyExists(HKEY_CURRENT_USER, "Software\\Added") ? 4 : 0;
    });
    EXPECT_EQ(end.status, 0);
    struct stat after;
    ASSERT_EQ(::stat(named.c_str(), &after), 0);
    // A replacement by rename would give the name another inode, even if the contents were the
    // same.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, kOwner);
    EXPECT_EQ(TestSupport::ReadFileBytes(named), Bytes(kStoreText));
    EXPECT_EQ(NamesUnder(folder.Path()), (std::vector<std::string>{"real", "registry"})) << "no temporary file is left";
}

// Each process reads the store, changes it and writes it whole: without one lock around the three,
// one process's values were lost while its calls succeeded. The store does not exist at first, so
// the two also race to make it.
TEST_F(RegistryFileTest, TwoProcessesChangingTheStoreAtOnceBothKeepTheirValues)
{
    constexpr int kProcesses = 2;
    constexpr DWORD kValues = 200;
    // The pipe is a starting gate: nothing is ever written to it, and the children wait on its
    // reading end.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int process = 0; process < kProcesses; ++process) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(120);
            ::close(start[1]);
            // The read returns 0 only when every writing end is closed. That is why the child
            // closed its own copy just before; with it open, the child would wait for itself until
            // the alarm.
            char go;
            if (::read(start[0], &go, 1) != 0)
                ::_exit(2);
            HKEY key = nullptr;
            // Each process writes under its own key, so the two never set the same value, and a
            // missing one can only have been lost when the other wrote the store.
            const std::string path = "Software\\Process" + std::to_string(process);
            if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)
                != ERROR_SUCCESS)
                ::_exit(3);
            // Every value is a separate change of the store, so each process makes 200 of them and
            // the two have many chances to overlap.
            for (DWORD i = 0; i < kValues; ++i) {
                const std::string name = "Value" + std::to_string(i);
                if (RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), sizeof i)
                    != ERROR_SUCCESS)
                    ::_exit(4);
            }
            RegCloseKey(key);
            ::_exit(0);
        }
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    // Closing the pipe starts both at once.
    ::close(start[0]);
    ::close(start[1]);
    // Both children must have ended before the values are counted, or the count would be taken
    // halfway.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    std::size_t found = 0;
    for (int process = 0; process < kProcesses; ++process) {
        const std::string path = "Software\\Process" + std::to_string(process);
        // Each value holds its own index, so a comparison that matches adds 1. Two processes with
        // 200 values each must give 400.
        for (DWORD i = 0; i < kValues; ++i)
            found += RegReadDword(HKEY_CURRENT_USER, path.c_str(), ("Value" + std::to_string(i)).c_str()) == i;
    }
    EXPECT_EQ(found, kProcesses * kValues);
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, "CLSID")) << "the store was made once, with the seeded keys";
    EXPECT_EQ(NamesUnder(folder.Path()), (std::vector<std::string>{"real", "registry"})) << "no temporary file is left";
}

}  // namespace
