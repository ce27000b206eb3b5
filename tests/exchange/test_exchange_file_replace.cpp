// Writing an exchange file over an earlier one: a failed export leaves the earlier file as it
// was and no temporary file, the new file looks as a file written in place would, and a target
// that is no regular file is refused at once.
#include "exchange/exchangefile.h"
#include "exchange/textexchange.h"
#include "exchange/xmlexchange.h"
#include "exchange_support.h"
#include "imilib/image.h"
#include "platform/faults.h"
#include "support/childprocess.h"
#include "support/devices.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

namespace ExchangeTest {
namespace {

using ExportFunction = HRESULT (*)(CImiImage*, const char*);

struct Form
{
    const char* name;
    ExportFunction exportFile;
};
constexpr Form kForms[] = {{"XML", ExportXmlFile}, {"text", ExportTextFile}};

// Uses lstat, so a symbolic link is described itself and not what it leads to; the link tests
// depend on this. On failure the expectation is recorded and a zeroed structure returned, so the
// test goes on.
struct stat StatOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

using TestSupport::TemporaryFilesIn;

// Holds an image whose export is far larger than the earlier file it is written over, so the two
// cannot be confused by size or content. The tests place the earlier file with Previous, export
// over it, and then compare content, inode, mode and leftover temporary files.
class ExchangeFileReplaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A document of some 20 KB, so that a small file-size limit cuts it.
        AddLoaded(*metadata, "/Exif/Image/Artist", CStringA(20000, 'a'));
        AddLoaded(*metadata, "/Exif/Image/Model", "EOS");
        image->SetMetadata(metadata);
    }
    // Runs even when an ASSERT has ended a test early, so an injected fault does not reach the
    // next test.
    void TearDown() override { ClearFileFaults(); }

    // The mode is set by chmod after writing because the umask would cut a mode given at creation:
    // 0666 under a mask of 022 would become 0644.
    std::string Previous(const char* name, mode_t mode = 0644)
    {
        const std::string path = WriteText(dir, name, previous);
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        return path;
    }

    CTagsRegistry registry;
    TestSupport::TempDir dir;
    CImiPtr<CImiImage> image = CImiImage::CreateInstance();
    CImiPtr<CImiMetadata> metadata = CImiMetadata::CreateInstance();
    // 3028 bytes, below the 4096-byte limit used in the first test, and without any XML, so a
    // partly written export cannot pass for it.
    const std::string previous = "an earlier export, complete\n" + std::string(3000, '#');
};

TEST_F(ExchangeFileReplaceTest, AFailedExportLeavesTheEarlierFileAndNoTemporaryFile)
{
    struct Failure
    {
        const char* what;
        HRESULT expected;
        // Run in the child, so the size limit, the signal setting and the injected faults end with
        // that process and do not touch the next case.
        void (*arrange)();  // in the process that writes
    };
    const Failure failures[] = {
        {"a file-size limit", HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE),
         [] {
             // Ignored, as a host must: otherwise the signal kills the writer before the write fails.
             std::signal(SIGXFSZ, SIG_IGN);
             // Sets the soft and the hard limit. The Artist value alone has 20000 characters, so
             // the export must cross 4096 bytes in both forms.
             const rlimit limit{4096, 4096};
             ::setrlimit(RLIMIT_FSIZE, &limit);
         }},
        {"no temporary file", HRESULT_FROM_WIN32(ERROR_DISK_FULL),
         [] { InjectFileFault(FileFault::CreateTemporary, ENOSPC); }},
        {"the owner refused", HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED),
         [] { InjectFileFault(FileFault::SetOwner, EPERM); }},
        {"the mode refused", HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED),
         [] { InjectFileFault(FileFault::SetMode, EPERM); }},
        {"the rename refused", HRESULT_FROM_WIN32(ERROR_IO_DEVICE), [] { InjectFileFault(FileFault::Replace, EIO); }},
        // A failed close may mean the data never arrived.
        {"the close failed", HRESULT_FROM_WIN32(ERROR_IO_DEVICE), [] { InjectFileFault(FileFault::Close, EIO); }},
    };
    for (const Form& form : kForms) {
        for (const Failure& failure : failures) {
            SCOPED_TRACE(std::string(form.name) + ", " + failure.what);
            const std::string path = Previous("photo.jpg.exchange", 0640);
            // Content alone would not tell the earlier file from a copy put in its place; the same
            // inode afterwards does.
            const ino_t inode = StatOf(path).st_ino;
            const TestSupport::ChildEnd end = TestSupport::RunInChild([&] {
                failure.arrange();
                return form.exportFile(image.Get(), path.c_str()) == failure.expected ? 0 : 1;
            });
            EXPECT_EQ(end.status, 0) << "the export did not fail with the expected code";
            EXPECT_EQ(ReadText(path), previous);
            EXPECT_EQ(StatOf(path).st_ino, inode);
            // The mask 07777 keeps the permission bits with set-user-ID, set-group-ID and sticky,
            // and drops the file type that st_mode also holds.
            EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
            EXPECT_EQ(TemporaryFilesIn(dir.Path()), std::vector<std::string>());
        }
    }
}

// A private export stays private while it is written: nobody may read the new file before it
// has the earlier one's mode.
TEST_F(ExchangeFileReplaceTest, TheTemporaryFileOfAPrivateExportIsPrivateWhileWritten)
{
    // With this mask a file created with 0666 would get 0644 and be readable by all, so the 0600
    // expected below has to come from the writer and not from the environment.
    const mode_t previousMask = ::umask(022);
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        const std::string path = Previous("photo.jpg.exchange", 0600);
        std::vector<std::pair<unsigned, std::size_t>> whileWritten;  // mode and size of each temporary file
        // The action runs at the step that sets the owner, before the new file has taken the name,
        // and records what another user could see in the folder at that moment.
        InjectFileAction(FileFault::SetOwner, [&] {
            for (const std::string& name : TemporaryFilesIn(dir.Path())) {
                const struct stat info = StatOf(dir.FilePath(name));
                whileWritten.emplace_back(info.st_mode & 07777, static_cast<std::size_t>(info.st_size));
            }
        });
        ASSERT_EQ(form.exportFile(image.Get(), path.c_str()), S_OK);
        // Also proves that the action ran at all; with an empty vector the element access below
        // would be out of range.
        ASSERT_EQ(whileWritten.size(), 1u);
        EXPECT_EQ(whileWritten[0].first, 0600u);
        EXPECT_GT(whileWritten[0].second, 20000u) << "seen once the data was written";
        EXPECT_EQ(StatOf(path).st_mode & 07777, 0600u);
    }
    ::umask(previousMask);
}

TEST_F(ExchangeFileReplaceTest, TheNewFileLooksAsAFileWrittenInPlace)
{
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        // A new file: what creating it gives.
        const std::string fresh = dir.FilePath(std::string("fresh.") + form.name);
        // A mask of 027 turns the usual creation mode 0666 into 0640, the value expected below.
        // The old mask is put back before the ASSERT, which could leave the test early.
        const mode_t oldMask = ::umask(027);
        const HRESULT created = form.exportFile(image.Get(), fresh.c_str());
        ::umask(oldMask);
        ASSERT_EQ(created, S_OK);
        EXPECT_EQ(StatOf(fresh).st_mode & 07777, 0640u);
        EXPECT_EQ(StatOf(fresh).st_uid, ::geteuid());

        // An earlier file: its mode, and (where this user may give them) its owner and group.
        const std::string path = Previous("earlier.exchange", 0604);
        // Giving a file to another user needs root, so the owner and group are checked just for
        // that user; the mode is checked for everyone.
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
        }
        const ino_t inode = StatOf(path).st_ino;
        ASSERT_EQ(form.exportFile(image.Get(), path.c_str()), S_OK);
        const struct stat after = StatOf(path);
        EXPECT_NE(after.st_ino, inode) << "a new file took the name";
        EXPECT_NE(ReadText(path), previous);
        // The fresh file had nothing to replace, so equal content shows that nothing of the
        // earlier file remains in the new one.
        EXPECT_EQ(ReadText(path), ReadText(fresh));
        EXPECT_EQ(after.st_mode & 07777, 0604u);
        if (root) {
            EXPECT_EQ(after.st_uid, 4321u);
            EXPECT_EQ(after.st_gid, 8765u);
        }
        EXPECT_EQ(TemporaryFilesIn(dir.Path()), std::vector<std::string>());
    }
}

TEST_F(ExchangeFileReplaceTest, AnOwnerThatCannotBeKeptReplacesNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the earlier file another owner";
    // Another user may write the earlier file and the folder, but may not give a new file its owner.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    // The folder and the file are open to all, so the refusal expected below cannot come from
    // their permissions, which would give the same code.
    const std::string path = Previous("shared.xml", 0666);
    ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    const TestSupport::ChildEnd end = TestSupport::RunInChild([&] {
        // The group goes first, since after setuid the process no longer has the right to change
        // it. Status 2 tells a failed change of user from a wrong export result, which gives 1.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return 2;
        return ExportXmlFile(image.Get(), path.c_str()) == HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED) ? 0 : 1;
    });
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(ReadText(path), previous);
    EXPECT_EQ(StatOf(path).st_uid, 4321u);
    EXPECT_EQ(TemporaryFilesIn(dir.Path()), std::vector<std::string>());
}

TEST_F(ExchangeFileReplaceTest, ATargetThatIsNoWritableRegularFileIsRefusedAtOnce)
{
    // Opening a FIFO for writing waits until a reader opens it, and here there is none.
    const std::string fifo = dir.FilePath("fifo.xml");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string folder = dir.FilePath("folder.xml");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string readOnly = Previous("readonly.xml", 0444);
    struct Case
    {
        const char* what;
        std::string path;
        HRESULT expected;
        // The file type expected after the export, which shows that the node was not replaced by a
        // regular file.
        mode_t type;
    };
    // The read-only case has no exception for root: the refusal is expected there too, although
    // the system itself would let root write. The device case is added below just where a node can
    // be made.
    std::vector<Case> cases = {
        {"a FIFO, which would block the write for ever", fifo, HRESULT_FROM_WIN32(ERROR_FILE_INVALID), S_IFIFO},
        {"a folder", folder, HRESULT_FROM_WIN32(ERROR_FILE_INVALID), S_IFDIR},
        {"a file without write permission", readOnly, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), S_IFREG},
    };
    // In the test's folder: a slip would rename a file over this node, not over /dev/null.
    if (const auto device = TestSupport::MakeDeviceNode(dir.FilePath("null.xml"), TestSupport::DeviceKind::Null))
        cases.push_back({"a device", *device, HRESULT_FROM_WIN32(ERROR_FILE_INVALID), S_IFCHR});
    for (const Form& form : kForms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(form.name) + ", " + c.what);
            // Run in a child so that a blocked export ends as a signal in the result and does not
            // hang the whole test run.
            const TestSupport::ChildEnd end = TestSupport::RunInChild(
                [&] { return form.exportFile(image.Get(), c.path.c_str()) == c.expected ? 0 : 1; }, 10);
            EXPECT_EQ(end.signal, 0) << "the export did not return";
            EXPECT_EQ(end.status, 0);
            EXPECT_LT(end.seconds, 5.0);
            EXPECT_EQ(StatOf(c.path).st_mode & S_IFMT, c.type);
            EXPECT_EQ(TemporaryFilesIn(dir.Path()), std::vector<std::string>());
        }
    }
    EXPECT_EQ(ReadText(readOnly), previous);
}

TEST_F(ExchangeFileReplaceTest, ALinkLeadsTheFileToItsTarget)
{
    // The target lies in a folder of its own, so a temporary file left beside the link can be told
    // from one left beside the target; both folders are checked.
    ASSERT_EQ(::mkdir(dir.FilePath("real").c_str(), 0755), 0);
    const std::string target = Previous("real/target.xml", 0640);
    struct Case
    {
        const char* what;
        std::string link;
        std::string leadsTo;  // as the link holds it
        std::string written;
    };
    // A relative target is resolved from the folder of the link, not from the working directory.
    // The last case takes two steps: chain.xml leads to relative.xml, and that one to
    // real/target.xml.
    const Case cases[] = {
        {"a relative link", dir.FilePath("relative.xml"), "real/target.xml", target},
        {"an absolute link", dir.FilePath("absolute.xml"), target, target},
        {"a link to a link", dir.FilePath("chain.xml"), "relative.xml", target},
    };
    for (const Case& c : cases)
        ASSERT_EQ(::symlink(c.leadsTo.c_str(), c.link.c_str()), 0) << c.link;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three links end at the same file, so its earlier content is put back first;
        // otherwise the export of the previous round would satisfy the search for "<ExifExport".
        WriteText(dir, "real/target.xml", previous);
        ASSERT_EQ(ExportXmlFile(image.Get(), c.link.c_str()), S_OK);
        EXPECT_TRUE(S_ISLNK(StatOf(c.link).st_mode)) << "the link stays a link";
        EXPECT_NE(ReadText(c.written).find("<ExifExport"), std::string::npos);
        EXPECT_EQ(StatOf(target).st_mode & 07777, 0640u);
        EXPECT_EQ(TemporaryFilesIn(dir.FilePath("real")), std::vector<std::string>());
        EXPECT_EQ(TemporaryFilesIn(dir.Path()), std::vector<std::string>());
    }
    // A link that leads nowhere never makes the file it names.
    ASSERT_EQ(::symlink("real/made.xml", dir.FilePath("dangling.xml").c_str()), 0);
    // The folder "real" exists, so the file could have been made; the refusal is due to the
    // missing target itself.
    EXPECT_EQ(ExportXmlFile(image.Get(), dir.FilePath("dangling.xml").c_str()), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(S_ISLNK(StatOf(dir.FilePath("dangling.xml")).st_mode));
    // The full listing rules out both the named "made.xml" and any leftover under another name.
    EXPECT_EQ(TestSupport::FilesIn(dir.FilePath("real")), std::vector<std::string>{"target.xml"});
}

}  // namespace
}  // namespace ExchangeTest
