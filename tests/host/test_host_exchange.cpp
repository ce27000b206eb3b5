// The host end to end against exchange files that are not what they should be: one message for a
// chosen file that holds no exchange document, with every image as it was; no crash on a document
// nested deep; an export over a FIFO that returns at once.
#include "support/childprocess.h"
#include "support/environment.h"
#include "support/exiv2fixtures.h"
#include "support/filestate.h"
#include "support/tempdir.h"
#include "support/texts.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using TestSupport::FileState;
using TestSupport::StateOf;
using TestSupport::Exiv2Metadata;

// The model is the one value that varies. SetUp passes the file name, so a.jpg and b.jpg carry
// different models, and an import that took effect would show up as a changed file.
Exiv2Metadata ImageMetadata(const std::string& model)
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Make", "Ostrevan Optics", ""}, {"Exif.Image.Model", model, ""}};
    m.iptc = {{"Iptc.Application2.Headline", "Harbour", ""}};
    return m;
}

// Copies by length rather than up to a terminator, so the zero bytes in UTF-16 text reach the file
// too.
std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Gives each test its own folder with two tagged images. A test usually takes States() before
// running the host and compares it with States() afterwards, so an import that touches a.jpg or
// b.jpg is noticed.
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
        // The first argument of timeout(1) is a limit in seconds. A host that hangs is stopped
        // after 20 and reported as status 124, which matches neither the 0 nor the 1 that the
        // tests expect.
        std::vector<std::string> withTimeout = {"20", VARNOLIX_HOST_PATH};
        withTimeout.insert(withTimeout.end(), arguments.begin(), arguments.end());
        // The host runs inside the temporary folder, which is why the tests can pass bare names
        // such as "a.jpg".
        return TestSupport::RunProgram("/usr/bin/timeout", withTimeout, dir_.Path());
    }

    // Covers just the images written by SetUp. Files that a test adds itself, such as chosen.dat
    // or empty.jpg, are not part of the comparison.
    std::vector<FileState> States() const
    {
        std::vector<FileState> states;
        for (const std::string& image : images_)
            states.push_back(StateOf(image));
        return states;
    }

    TestSupport::ScopedRegistry registry_;
    TestSupport::TempDir dir_;
    // Must stay below dir_: members are initialised in the order of declaration, and this one
    // calls dir_.FilePath().
    TestSupport::ScopedEnv dataHome_{"XDG_DATA_HOME", dir_.FilePath("data").c_str()};
    std::vector<std::string> images_;
};

TEST_F(HostExchangeTest, AFileThatIsNoExchangeDocumentGetsOneMessageAndNoImageChanges)
{
    ASSERT_EQ(Run({"export-xml", "a.jpg"}).status, 0);
    ASSERT_EQ(Run({"export-csv", "a.jpg"}).status, 0);
    // A real export is the raw material for three cases below: cut short, re-encoded, and handed
    // to the wrong import. Each therefore differs from a good document in one respect.
    const std::vector<std::uint8_t> xmlBytes = TestSupport::ReadFileBytes(dir_.FilePath("a.jpg.xml"));
    const std::string xml(xmlBytes.begin(), xmlBytes.end());
    // The root name is the right one, so the nesting is what gets tested. With 100,000 unclosed
    // "<n>" tags of three characters after the 12 of the root, the text is 300,012 bytes long. A
    // reader that recursed once per level could run out of stack here.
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
    // There is no field for the expected result because each case must end in the same way: status
    // 1, the one message, and unchanged images.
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
        // Each round overwrites the same file, so the expected message differs from case to case
        // in nothing.
        dir_.Write("chosen.dat", Bytes(c.content));
        const std::vector<FileState> before = States();
        const TestSupport::ProgramRun run = Run({c.verb, "--from", "chosen.dat", "a.jpg", "b.jpg"});
        EXPECT_EQ(run.status, 1) << run.err;
        // The message has the full path although the command line gave the bare name.
        const std::string message = "message box \"Varnolix Pro\" [warning]: The file " + dir_.FilePath("chosen.dat") +
                                    " is not a valid exchange file. -> OK\n";
        EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
        // A bad document is refused as a whole. It must not also be counted as a failure of each
        // image it was meant for.
        EXPECT_EQ(run.out.find("could not be processed"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("Import completed."), std::string::npos) << run.out;
        EXPECT_TRUE(States() == before) << "an image changed";
    }
}

// The exports of an image without Exif, IPTC and XMP (the text one holds its header and File
// lines alone) import into other images, setting nothing.
TEST_F(HostExchangeTest, TheExportsOfAnImageWithoutMetadataImportAndChangeNothing)
{
    dir_.Write("empty.jpg", TestSupport::MakeJpegWithMetadata({}));
    // The text export is written under the ending .txt although its verb says csv, so the document
    // name is listed rather than built from the verb.
    const struct
    {
        const char* exportVerb;
        const char* importVerb;
        const char* document;
    } forms[] = {{"export-xml", "import-xml", "empty.jpg.xml"}, {"export-csv", "import-csv", "empty.jpg.txt"}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.importVerb);
        ASSERT_EQ(Run({form.exportVerb, "empty.jpg"}).status, 0);
        const std::vector<FileState> before = States();
        const TestSupport::ProgramRun run = Run({form.importVerb, "--from", form.document, "a.jpg", "b.jpg"});
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("Import completed."), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("not a valid exchange file"), std::string::npos) << run.out;
        EXPECT_TRUE(States() == before) << "an image changed";
    }
}

TEST_F(HostExchangeTest, AnExportCutShortByAFileSizeLimitLeavesTheEarlierExport)
{
    Exiv2Metadata large = ImageMetadata("OX-400");
    // The artist alone is 20,000 characters, so either export has to pass the limit of 4096 bytes
    // set below.
    large.exif.push_back({"Exif.Image.Artist", std::string(20000, 'a'), ""});
    dir_.Write("large.jpg", TestSupport::MakeJpegWithMetadata(large));
    for (const char* suffix : {".xml", ".txt"}) {
        SCOPED_TRACE(suffix);
        // This content is 18 + 2000 = 2018 bytes, unlike anything the host would export. If the
        // old file were emptied or partly overwritten, the comparison after the run would show it.
        const std::vector<std::uint8_t> earlier = Bytes("an earlier export\n" + std::string(2000, '#'));
        const std::string exported = dir_.Write(std::string("large.jpg") + suffix, earlier);
        // The suffix is turned into a std::string so that the text is compared, not two pointers.
        const std::string verb = std::string(suffix) == ".xml" ? "export-xml" : "export-csv";
        // Run() is not used because prlimit has to stand between timeout and the host. The limit
        // is inherited by the host it starts, while the test process can still write files of any
        // size.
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
    // The FIFO takes the very name the export of a.jpg would use. Opening a FIFO for writing
    // normally blocks until a reader appears, and no reader ever comes here.
    ASSERT_EQ(::mkfifo(dir_.FilePath("a.jpg.xml").c_str(), 0666), 0);
    const TestSupport::ProgramRun run = Run({"export-xml", "a.jpg", "b.jpg"});
    EXPECT_EQ(run.status, 1) << "124 would be the timeout: " << run.err;
    EXPECT_EQ(run.out, "message box \"Varnolix Pro\" [warning]: 1 of 2 files could not be processed. -> OK\n");
    struct stat info {};
    // The FIFO must still be one afterwards, neither removed nor replaced by a regular file.
    ASSERT_EQ(::lstat(dir_.FilePath("a.jpg.xml").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // The failure of a.jpg must not stop the run: b.jpg comes after it and still gets its export.
    EXPECT_EQ(::access(dir_.FilePath("b.jpg.xml").c_str(), F_OK), 0);
}

// Links in a sticky folder that everyone may write (as /tmp), planted by another user beside the
// victim's image: to the victim's private notes, to a file not yet made in the victim's home, or
// as the image itself, to the victim's photo. No command writes or reads through them, run by the
// victim or by root; the victim's own link, the folder owner's, and a link in a folder that not
// everyone may write are followed as before. A link that leads nowhere never makes a file. The
// users exist only as numbers, taken by the host's process.
TEST(HostSharedFolderTest, CommandsFollowNoLinkThatAnotherUserPlantedInASharedFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can act as two other users";
    constexpr uid_t kVictim = 4321;
    constexpr uid_t kOther = 4322;
    TestSupport::TempDir dir;
    // The victim's process has to pass through this folder to reach the ones inside it.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string shared = dir.FilePath("shared");
    const std::string plain = dir.FilePath("plain");
    const std::string home = dir.FilePath("home");
    ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
    // mkdir() applies the umask, so 0777 would become 0755 under a umask of 022. chmod() sets the
    // exact mode, with the sticky bit. The folder keeps root as its owner, which is why the folder
    // owner's link in the cases has owner 0.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    for (const std::string& folder : {plain, home}) {
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chown(folder.c_str(), kVictim, kVictim), 0);
    }
    // Others may now enter plain but not write in it, which sets it apart from shared. The home
    // stays at 0700.
    ASSERT_EQ(::chmod(plain.c_str(), 0755), 0);
    const std::string notes = home + "/notes";
    const std::string photo = home + "/photo.jpg";
    // The victim's own settings and trash, which the victim may use.
    TestSupport::ScopedEnv store("VARNOLIX_REGISTRY", (home + "/registry").c_str());
    TestSupport::ScopedEnv dataHome("XDG_DATA_HOME", (home + "/data").c_str());

    enum class Leads { Notes, NewFile, Photo };
    struct Case
    {
        const char* what;
        const char* verb;
        const std::string* folder;  // where the image and the link are
        const char* image;          // the name given to the host
        const char* linkName;
        Leads leadsTo;
        uid_t linkOwner;
        uid_t runner;
        // The expected outcome, which picks the set of checks after the run. It is false for the
        // victim's own link to a new file as well, since a link that leads nowhere fails whoever
        // owns it.
        bool followed;
    };
    const Case cases[] = {
        {"the text export by the victim", "export-csv", &shared, "holiday.jpg", "holiday.jpg.txt", Leads::Notes, kOther,
         kVictim, false},
        {"the XML export by the victim", "export-xml", &shared, "holiday.jpg", "holiday.jpg.xml", Leads::NewFile, kOther,
         kVictim, false},
        {"the text export by root", "export-csv", &shared, "holiday.jpg", "holiday.jpg.txt", Leads::Notes, kOther, 0,
         false},
        {"the XML export by root", "export-xml", &shared, "holiday.jpg", "holiday.jpg.xml", Leads::NewFile, kOther, 0,
         false},
        {"an image linked by another user, cleared", "clear", &shared, "linked.jpg", "linked.jpg", Leads::Photo, kOther,
         kVictim, false},
        {"an image linked by another user, exported", "export-csv", &shared, "linked.jpg", "linked.jpg", Leads::Photo,
         kOther, kVictim, false},
        {"an image linked by another user, cleared by root", "clear", &shared, "linked.jpg", "linked.jpg", Leads::Photo,
         kOther, 0, false},
        {"the victim's own link that leads nowhere", "export-xml", &shared, "holiday.jpg", "holiday.jpg.xml",
         Leads::NewFile, kVictim, kVictim, false},
        {"the victim's own link", "export-csv", &shared, "holiday.jpg", "holiday.jpg.txt", Leads::Notes, kVictim,
         kVictim, true},
        {"the folder owner's link", "export-csv", &shared, "holiday.jpg", "holiday.jpg.txt", Leads::Notes, 0, kVictim,
         true},
        {"another user's link in a folder not everyone may write", "export-csv", &plain, "holiday.jpg",
         "holiday.jpg.txt", Leads::Notes, kOther, kVictim, true},
        {"the victim's own link as the image, cleared", "clear", &shared, "linked.jpg", "linked.jpg", Leads::Photo,
         kVictim, kVictim, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string& folder = *c.folder;
        // Image, photo and notes are written afresh in each round, because a case whose link is
        // followed changes its target.
        const std::string image = dir.Write((folder == shared ? "shared/" : "plain/") + std::string("holiday.jpg"),
                                            TestSupport::MakeJpegWithMetadata(ImageMetadata("OX-400")));
        dir.Write("home/photo.jpg", TestSupport::MakeJpegWithMetadata(ImageMetadata("OX-500")));
        dir.Write("home/notes", Bytes("private"));
        // The test runs as root, so the new files belong to root until they are handed to the
        // victim.
        for (const std::string& file : {image, photo, notes})
            ASSERT_EQ(::chown(file.c_str(), kVictim, kVictim), 0);
        ASSERT_EQ(::chmod(notes.c_str(), 0600), 0);
        // Nothing creates new.xml beforehand, so a link to it dangles.
        const std::string leadsTo = c.leadsTo == Leads::Notes ? notes : c.leadsTo == Leads::Photo ? photo : home + "/new.xml";
        const std::string link = folder + "/" + c.linkName;
        // symlink() fails if the name is taken, so the unlink calls at the end of each round are
        // needed by the next one.
        ASSERT_EQ(::symlink(leadsTo.c_str(), link.c_str()), 0);
        // lchown() changes the owner of the link itself. chown() would follow it and give away the
        // notes or the photo instead.
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        // Taken after the link is planted, so the link belongs to the expected listing and any
        // further name is one the host left behind.
        const std::vector<std::string> homeBefore = TestSupport::FilesIn(home);
        const std::vector<std::string> folderBefore = TestSupport::FilesIn(folder);
        const std::vector<std::uint8_t> notesBefore = TestSupport::ReadFileBytes(notes);
        const std::vector<std::uint8_t> photoBefore = TestSupport::ReadFileBytes(photo);

        const TestSupport::ProgramRun run = TestSupport::RunProgram(
            "/usr/bin/timeout", {"20", VARNOLIX_HOST_PATH, c.verb, c.image}, folder, [&] {
                // Groups go first and the user id last, because a process that has given up root
                // may no longer change its groups. A runner of 0 simply stays root.
                return c.runner == 0 || (::setgroups(0, nullptr) == 0 && ::setresgid(c.runner, c.runner, c.runner) == 0
                                         && ::setresuid(c.runner, c.runner, c.runner) == 0);
            });
        if (c.followed) {
            EXPECT_EQ(run.status, 0) << run.out << run.err;
            EXPECT_NE(run.out.find(c.leadsTo == Leads::Photo ? "cleared successfully." : "Export completed."),
                      std::string::npos)
                << run.out;
            // Proof that the link was really followed: the seven bytes of "private" give way to an
            // export, or the photo loses its metadata. The followed cases lead to Notes or Photo
            // alone, so the target exists.
            EXPECT_NE(TestSupport::ReadFileBytes(leadsTo), c.leadsTo == Leads::Photo ? photoBefore : notesBefore);
        } else {
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_EQ(run.out, "message box \"Varnolix Pro\" [warning]: 1 of 1 files could not be processed. -> OK\n");
            EXPECT_EQ(TestSupport::ReadFileBytes(notes), notesBefore);
            EXPECT_EQ(TestSupport::ReadFileBytes(photo), photoBefore);
            EXPECT_EQ(TestSupport::FilesIn(home), homeBefore) << "a file was made in the home";
            EXPECT_EQ(TestSupport::FilesIn(folder), folderBefore);
        }
        struct stat info {};
        ASSERT_EQ(::stat(notes.c_str(), &info), 0);
        // Checked for followed links as well: an export written into the notes must keep their
        // private mode and their owner.
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        EXPECT_EQ(info.st_uid, kVictim);
        // lstat() looks at the link and not at its target, so a link replaced by a regular file
        // would be caught.
        ASSERT_EQ(::lstat(link.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";
        ::unlink(link.c_str());
        ::unlink(image.c_str());
        ::unlink((home + "/new.xml").c_str());
    }
}

}  // namespace
