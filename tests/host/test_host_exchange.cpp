// The host end to end against exchange files that are not what they should be: one message for a
// chosen file that holds no exchange document, with every image as it was; no crash on a document
// nested deep; an export over a FIFO that returns at once.
#include "support/childprocess.h"
#include "support/environment.h"
#include "support/exiv2fixtures.h"
#include "support/tempdir.h"
#include "support/texts.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace {

using TestSupport::Exiv2Metadata;

Exiv2Metadata ImageMetadata(const std::string& model)
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Make", "Ostrevan Optics", ""}, {"Exif.Image.Model", model, ""}};
    m.iptc = {{"Iptc.Application2.Headline", "Harbour", ""}};
    return m;
}

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

struct FileState
{
    std::vector<std::uint8_t> bytes;
    ino_t inode = 0;
    long long modifiedNanoseconds = 0;

    bool operator==(const FileState&) const = default;
};

FileState StateOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return {TestSupport::ReadFileBytes(path), info.st_ino,
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

class HostExchangeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"a.jpg", "b.jpg"})
            images_.push_back(dir_.Write(name, TestSupport::MakeJpegWithMetadata(ImageMetadata(name))));
    }

    // The host, stopped by timeout(1) should it ever block.
    TestSupport::ProgramRun Run(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> withTimeout = {"20", VARNOLIX_HOST_PATH};
        withTimeout.insert(withTimeout.end(), arguments.begin(), arguments.end());
        return TestSupport::RunProgram("/usr/bin/timeout", withTimeout, dir_.Path());
    }

    std::vector<FileState> States() const
    {
        std::vector<FileState> states;
        for (const std::string& image : images_)
            states.push_back(StateOf(image));
        return states;
    }

    TestSupport::ScopedRegistry registry_;
    TestSupport::TempDir dir_;
    TestSupport::ScopedEnv dataHome_{"XDG_DATA_HOME", dir_.FilePath("data").c_str()};
    std::vector<std::string> images_;
};

TEST_F(HostExchangeTest, AFileThatIsNoExchangeDocumentGetsOneMessageAndNoImageChanges)
{
    ASSERT_EQ(Run({"export-xml", "a.jpg"}).status, 0);
    ASSERT_EQ(Run({"export-csv", "a.jpg"}).status, 0);
    const std::vector<std::uint8_t> xmlBytes = TestSupport::ReadFileBytes(dir_.FilePath("a.jpg.xml"));
    const std::string xml(xmlBytes.begin(), xmlBytes.end());
    std::string deep = "<ExifExport>";
    for (int i = 0; i < 100000; ++i)
        deep += "<n>";
    const std::string utf16 = TestSupport::Utf16(xml);
    struct Case
    {
        const char* what;
        const char* verb;
        std::string content;
    };
    const Case cases[] = {
        {"an empty file", "import-xml", ""},
        {"an empty text file", "import-csv", ""},
        {"a truncated document", "import-xml", xml.substr(0, xml.size() / 3)},
        {"a document of another root", "import-xml", "<ExifImport><ExifInfo /></ExifImport>"},
        {"a UTF-16 document", "import-xml", utf16},
        {"an XML document given to the text import", "import-csv", xml},
        {"a document nested 100,000 levels deep", "import-xml", deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_.Write("chosen.dat", Bytes(c.content));
        const std::vector<FileState> before = States();
        const TestSupport::ProgramRun run = Run({c.verb, "--from", "chosen.dat", "a.jpg", "b.jpg"});
        EXPECT_EQ(run.status, 1) << run.err;
        const std::string message = "message box \"Varnolix Pro\" [warning]: The file " + dir_.FilePath("chosen.dat") +
                                    " is not a valid exchange file. -> OK\n";
        EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("could not be processed"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("Import completed."), std::string::npos) << run.out;
        EXPECT_TRUE(States() == before) << "an image changed";
    }
}

TEST_F(HostExchangeTest, AnExportCutShortByAFileSizeLimitLeavesTheEarlierExport)
{
    Exiv2Metadata large = ImageMetadata("OX-400");
    large.exif.push_back({"Exif.Image.Artist", std::string(20000, 'a'), ""});
    dir_.Write("large.jpg", TestSupport::MakeJpegWithMetadata(large));
    for (const char* suffix : {".xml", ".txt"}) {
        SCOPED_TRACE(suffix);
        const std::vector<std::uint8_t> earlier = Bytes("an earlier export\n" + std::string(2000, '#'));
        const std::string exported = dir_.Write(std::string("large.jpg") + suffix, earlier);
        const std::string verb = std::string(suffix) == ".xml" ? "export-xml" : "export-csv";
        const TestSupport::ProgramRun run = TestSupport::RunProgram(
            "/usr/bin/timeout", {"20", "/usr/bin/prlimit", "--fsize=4096", VARNOLIX_HOST_PATH, verb, "large.jpg"},
            dir_.Path());
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.out, "message box \"Varnolix Pro\" [warning]: 1 of 1 files could not be processed. -> OK\n");
        EXPECT_EQ(TestSupport::ReadFileBytes(exported), earlier);
        EXPECT_EQ(TestSupport::TemporaryFilesIn(dir_.Path()), std::vector<std::string>()) << "left behind";
    }
}

TEST_F(HostExchangeTest, AnExportOverAFifoReturnsAtOnceWithTheFailureMessage)
{
    ASSERT_EQ(::mkfifo(dir_.FilePath("a.jpg.xml").c_str(), 0666), 0);
    const TestSupport::ProgramRun run = Run({"export-xml", "a.jpg", "b.jpg"});
    EXPECT_EQ(run.status, 1) << "124 would be the timeout: " << run.err;
    EXPECT_EQ(run.out, "message box \"Varnolix Pro\" [warning]: 1 of 2 files could not be processed. -> OK\n");
    struct stat info {};
    ASSERT_EQ(::lstat(dir_.FilePath("a.jpg.xml").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(::access(dir_.FilePath("b.jpg.xml").c_str(), F_OK), 0);
}

// Another user's links beside a victim's image in a sticky folder that everyone may write: one to
// the victim's private notes, one to a file not yet made in the victim's home. Neither export
// writes through them, run by the victim or by root; the victim's own link is followed. Two
// users that exist only as numbers, in the host's process.
TEST(HostSharedFolderTest, ExportsFollowNoLinkThatAnotherUserPlantedInASharedFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can act as two other users";
    constexpr uid_t kVictim = 4321;
    constexpr uid_t kOther = 4322;
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv dataHome("XDG_DATA_HOME", dir.FilePath("data").c_str());
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string shared = dir.FilePath("shared");
    const std::string home = dir.FilePath("home");
    ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
    ASSERT_EQ(::chown(home.c_str(), kVictim, kVictim), 0);
    const std::string image = dir.Write("shared/holiday.jpg", TestSupport::MakeJpegWithMetadata(ImageMetadata("OX-400")));
    ASSERT_EQ(::chown(image.c_str(), kVictim, kVictim), 0);
    const std::string notes = home + "/notes";
    // The victim's own settings, which the victim may read.
    TestSupport::ScopedEnv store("VARNOLIX_REGISTRY", (home + "/registry").c_str());

    struct Case
    {
        const char* what;
        const char* verb;
        const char* linkName;
        std::string leadsTo;
        uid_t linkOwner;
        uid_t runner;
        bool followed;
    };
    const Case cases[] = {
        {"the text export by the victim", "export-csv", "holiday.jpg.txt", notes, kOther, kVictim, false},
        {"the XML export by the victim", "export-xml", "holiday.jpg.xml", home + "/new.xml", kOther, kVictim, false},
        {"the text export by root", "export-csv", "holiday.jpg.txt", notes, kOther, 0, false},
        {"the XML export by root", "export-xml", "holiday.jpg.xml", home + "/new.xml", kOther, 0, false},
        {"the victim's own link", "export-csv", "holiday.jpg.txt", notes, kVictim, kVictim, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("home/notes", Bytes("private"));
        ASSERT_EQ(::chown(notes.c_str(), kVictim, kVictim), 0);
        ASSERT_EQ(::chmod(notes.c_str(), 0600), 0);
        const std::string link = shared + "/" + c.linkName;
        ASSERT_EQ(::symlink(c.leadsTo.c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        const TestSupport::ProgramRun run = TestSupport::RunProgram(
            "/usr/bin/timeout", {"20", VARNOLIX_HOST_PATH, c.verb, "holiday.jpg"}, shared, [&] {
                return c.runner == 0 || (::setgroups(0, nullptr) == 0 && ::setresgid(c.runner, c.runner, c.runner) == 0
                                         && ::setresuid(c.runner, c.runner, c.runner) == 0);
            });
        if (c.followed) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NE(run.out.find("Export completed."), std::string::npos) << run.out;
            EXPECT_NE(TestSupport::ReadFileBytes(notes), Bytes("private"));
        } else {
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_EQ(run.out, "message box \"Varnolix Pro\" [warning]: 1 of 1 files could not be processed. -> OK\n");
            EXPECT_EQ(TestSupport::ReadFileBytes(notes), Bytes("private"));
        }
        struct stat info {};
        ASSERT_EQ(::stat(notes.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        EXPECT_EQ(info.st_uid, kVictim);
        EXPECT_EQ(TestSupport::FilesIn(home), std::vector<std::string>{"notes"}) << "a file was made in the home";
        EXPECT_EQ(TestSupport::FilesIn(shared), (std::vector<std::string>{"holiday.jpg", c.linkName}));
        ::unlink(link.c_str());
    }
}

}  // namespace
