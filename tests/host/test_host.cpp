// The host program end to end: the module driven from the command line as the shell drives it.
#include "support/childprocess.h"
#include "support/environment.h"
#include "support/exiv2fixtures.h"
#include "support/images.h"
#include "support/tempdir.h"

#include "platform/regstore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using TestSupport::Exiv2Metadata;
using HostRun = TestSupport::ProgramRun;

// Starts the host program as a child process in a temporary folder, then checks its exit status,
// its output and the files it leaves behind. Images are built with Exiv2 and read back with it, so
// the module's writing is judged by another library and not by its own reader. In these tests
// status 0 means done or cancelled, 1 that the module failed or took no file, and 2 that the
// request itself was refused. This metadata and that of TargetMetadata differ wherever they share
// a key, which lets a test tell whose values a file holds.
Exiv2Metadata SourceMetadata()
{
    Exiv2Metadata m;
    m.exif = {
        {"Exif.Image.Make", "Ostrevan Optics", ""},
        {"Exif.Image.Model", "OX-400", ""},
        {"Exif.Image.Artist", "A. Photographer", ""},
        {"Exif.Image.Copyright", "(c) 2024 A. Photographer", ""},
        {"Exif.Photo.ExposureTime", "1/250", ""},
        {"Exif.Photo.FNumber", "28/5", ""},
        {"Exif.Photo.ISOSpeedRatings", "200", ""},
        {"Exif.Photo.DateTimeOriginal", "2024:05:17 06:12:40", ""},
    };
    m.iptc = {
        {"Iptc.Application2.Headline", "Harbour at dawn", ""},
        {"Iptc.Application2.City", "Ostrevan", ""},
        {"Iptc.Application2.Keywords", "harbour", ""},
        {"Iptc.Application2.Keywords", "dawn", ""},
    };
    // The text form Exiv2 uses for a value with language alternatives: the language first, then
    // the text. It gives the clearing test some Xmp to remove.
    m.xmp = {{"Xmp.dc.title", "lang=x-default Harbour at dawn", "LangAlt"}};
    return m;
}

// Holds Make, Model and Headline with other values and lacks the remaining keys of SourceMetadata,
// so an import has to overwrite some values and add others.
Exiv2Metadata TargetMetadata()
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Make", "Other Maker", ""}, {"Exif.Image.Model", "Z-1", ""}};
    m.iptc = {{"Iptc.Application2.Headline", "Something else", ""}};
    return m;
}

TestSupport::Exiv2Contents Read(const std::string& path)
{
    return TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(path));
}

// Gives each test a registry, a folder and a data directory of its own, so that registrations and
// files do not carry over from one test to the next.
class HostTest : public testing::Test
{
protected:
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        return dir_.Write(name, bytes);
    }
    // The child runs inside the temporary folder, which is why tests can pass bare names such as
    // "a.jpg". Messages that name a file give its full path, so those are compared with
    // dir_.FilePath.
    HostRun Run(const std::vector<std::string>& arguments) const { return TestSupport::RunProgram(VARNOLIX_HOST_PATH, arguments, dir_.Path()); }

    TestSupport::ScopedRegistry registry_;
    TestSupport::TempDir dir_;
    // Must stay below dir_, because members are initialized in the order of their declaration and
    // this one takes its path from that folder.
    TestSupport::ScopedEnv dataHome_{"XDG_DATA_HOME", dir_.FilePath("data").c_str()};
};

// Help that was asked for goes to standard output with status 0, while a usage error goes to
// standard error with status 2 and repeats the usage text there.
TEST_F(HostTest, HelpAndUsageErrors)
{
    const HostRun help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 can match at the very beginning and nowhere else, so this tests for a
    // prefix without searching the whole text.
    EXPECT_EQ(help.out.rfind("usage: varnolix_host VERB", 0), 0u) << help.out;
    for (const char* verb : {"register", "unregister", "menu", "export-xml", "export-csv", "import-xml", "import-csv",
                             "clear", "page", "edit", "--from", "--set", "--clear"})
        EXPECT_NE(help.out.find(verb), std::string::npos) << verb;

    struct Case
    {
        std::vector<std::string> arguments;
        const char* problem;
    };
    // The first case passes no arguments at all. In the last one --from is an option that the
    // import verbs know, but it is unknown to an export.
    const Case cases[] = {
        {{}, "no verb given"},
        {{"frobnicate", "a.jpg"}, "unknown verb \"frobnicate\""},
        {{"export-xml"}, "\"export-xml\" needs at least one file"},
        {{"register", "a.jpg"}, "\"register\" takes no files"},
        {{"import-xml", "a.jpg", "--from"}, "--from needs a file"},
        {{"export-xml", "--from", "x.xml", "a.jpg"}, "unknown option \"--from\""},
    };
    for (const Case& c : cases) {
        const HostRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 2) << c.problem;
        EXPECT_EQ(run.err.rfind(std::string("varnolix_host: ") + c.problem + "\nusage:", 0), 0u) << run.err;
    }
}

// The child does the registering and this process reads the result, so both have to work on the
// same registry store. The test goes through registering, unregistering and then a registration
// that is refused.
TEST_F(HostTest, RegisterAndUnregister)
{
    const std::string key = "CLSID\\{63C7FF99-3BE0-4A9C-98B9-7363581A5DD6}\\InprocServer32";
    const HostRun registered = Run({"register"});
    EXPECT_EQ(registered.status, 0) << registered.err;
    EXPECT_EQ(registered.out, "registration done\n");
    const std::optional<CStringA> module = RegReadString(HKEY_CLASSES_ROOT, key.c_str(), nullptr);
    // An assertion and not an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(module);
    EXPECT_TRUE(module->ends_with("/VarnolixPro.so")) << *module;
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved",
                            "{63C7FF99-3BE0-4A9C-98B9-7363581A5DD6}"),
              "VarnolixPro");

    const HostRun unregistered = Run({"unregister"});
    EXPECT_EQ(unregistered.status, 0) << unregistered.err;
    EXPECT_EQ(unregistered.out, "unregistration done\n");
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "Varnolix.VarnolixShlExt"));

    // With this key protected, the attempt to write the approval entry fails. The host reports
    // 0x80070005, which is Win32 error 5, access denied, in the form of an HRESULT.
    ASSERT_EQ(RegSetKeyWriteProtected(HKEY_LOCAL_MACHINE,
                                      "Software\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved", true),
              ERROR_SUCCESS);
    const HostRun refused = Run({"register"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "varnolix_host: registration failed: 0x80070005\n");
}

// Only a.jpg is created; notes.txt is just a name in the selection. One file that the module takes
// is enough for the menu to appear.
TEST_F(HostTest, MenuShowsTheModulesItemsBetweenTheShellsOwn)
{
    Write("a.jpg", TestSupport::MakeJpeg(8, 8, {10, 20, 30}));
    const HostRun run = Run({"menu", "a.jpg", "notes.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The offsets number the module's commands from 0 to 4: two exports, two imports and the
    // clearing. Separators and the submenu entries themselves use up no number, so adding a
    // command in the middle shifts the ones after it.
    EXPECT_EQ(run.out,
              " 0  \"Open\"  (shell command 1)\n"
              " 1  ----------\n"
              " 2  \"Export Exif/Iptc Info\"  (submenu, bitmap)\n"
              "     0  \"XML\"  (offset 0, bitmap)\n"
              "     1  ----------\n"
              "     2  \"CSV\"  (offset 1, bitmap)\n"
              " 3  \"Import Exif/Iptc Info\"  (submenu, bitmap)\n"
              "     0  \"XML\"  (offset 2, bitmap)\n"
              "     1  ----------\n"
              "     2  \"CSV\"  (offset 3, bitmap)\n"
              " 4  ----------\n"
              " 5  \"Clear Exif/Iptc/Xmp Info\"  (offset 4, bitmap)\n"
              " 6  ----------\n"
              " 7  \"Properties\"  (shell command 2)\n");

    // The trailing slash makes folder.jpg a folder, so its extension does not help it. With
    // nothing to take, the module answers 0x80004005, which is E_FAIL, and no menu is printed, not
    // even the shell's own entries.
    const HostRun none = Run({"menu", "notes.txt", "folder.jpg/"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "varnolix_host: the module takes none of the files (0x80004005)\n");
    EXPECT_TRUE(none.out.empty());
}

// Exports one image and imports the result into two others, once for each format, then compares
// the values key by key through Exiv2.
TEST_F(HostTest, ExportThenImportIntoCopiesReproducesTheValues)
{
    Write("source.jpg", TestSupport::MakeJpegWithMetadata(SourceMetadata()));
    for (const char* copy : {"copy1.jpg", "copy2.jpg"})
        Write(copy, TestSupport::MakeJpegWithMetadata(TargetMetadata()));

    for (const char* form : {"xml", "csv"}) {
        SCOPED_TRACE(form);
        // The extension is appended to the full image name and does not replace the old one, and
        // the CSV form uses .txt: source.jpg gives source.jpg.xml and source.jpg.txt.
        const std::string suffix = std::string(form) == "xml" ? ".xml" : ".txt";
        const HostRun exported = Run({std::string("export-") + form, "source.jpg"});
        EXPECT_EQ(exported.status, 0) << exported.err;
        // Compared to the letter, including the two blanks in "resulting  files", so any change of
        // wording in the module has to be repeated here.
        EXPECT_EQ(exported.out,
                  "message box \"Varnolix Pro\" [information]: Export completed. The resulting  files have the same "
                  "names as the source images, but their extensions are different from those of the source images. "
                  "-> OK\n");
        const HostRun imported =
            Run({std::string("import-") + form, "--from", "source.jpg" + suffix, "copy1.jpg", "copy2.jpg"});
        EXPECT_EQ(imported.status, 0) << imported.err;
        // The file given with --from is used as the answer to the module's file dialog, and the
        // host prints that answer after the arrow.
        EXPECT_NE(imported.out.find("-> " + dir_.FilePath("source.jpg" + suffix) + "\n"), std::string::npos)
            << imported.out;
        EXPECT_NE(imported.out.find("message box \"Varnolix Pro\" [information]: Import completed. -> OK\n"),
                  std::string::npos)
            << imported.out;

        const TestSupport::Exiv2Contents source = Read(dir_.FilePath("source.jpg"));
        for (const char* copy : {"copy1.jpg", "copy2.jpg"}) {
            SCOPED_TRACE(copy);
            const TestSupport::Exiv2Contents target = Read(dir_.FilePath(copy));
            for (const char* key : {"Exif.Image.Make", "Exif.Image.Model", "Exif.Image.Artist", "Exif.Image.Copyright",
                                    "Exif.Photo.ExposureTime", "Exif.Photo.FNumber", "Exif.Photo.ISOSpeedRatings",
                                    "Exif.Photo.DateTimeOriginal"})
                EXPECT_EQ(TestSupport::ValuesOf(target.exif, key), TestSupport::ValuesOf(source.exif, key)) << key;
            // Keywords occurs twice in the source. ValuesOf returns a list, so the number of the
            // values and their order are compared as well.
            for (const char* key : {"Iptc.Application2.Headline", "Iptc.Application2.City", "Iptc.Application2.Keywords"})
                EXPECT_EQ(TestSupport::ValuesOf(target.iptc, key), TestSupport::ValuesOf(source.iptc, key)) << key;
        }
    }
}

// Takes one JPEG and one PNG, the first by bare name and the second by full path, to cover both
// formats and both ways of naming a file.
TEST_F(HostTest, ClearRemovesExifIptcAndXmp)
{
    Write("a.jpg", TestSupport::MakeJpegWithMetadata(SourceMetadata()));
    Write("b.png", TestSupport::MakePngWithMetadata(SourceMetadata()));
    // Without this check the test could pass for the wrong reason: if no Xmp had been written,
    // there would be none to find afterwards either.
    ASSERT_FALSE(Read(dir_.FilePath("a.jpg")).xmp.empty());
    const HostRun run = Run({"clear", "a.jpg", dir_.FilePath("b.png")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "message box \"Varnolix Pro\" [information]: Exif/Iptc/Xmp data has been cleared successfully. -> OK\n");
    for (const char* name : {"a.jpg", "b.png"}) {
        const TestSupport::Exiv2Contents contents = Read(dir_.FilePath(name));
        EXPECT_TRUE(contents.exif.empty()) << name;
        EXPECT_TRUE(contents.iptc.empty()) << name;
        EXPECT_TRUE(contents.xmp.empty()) << name;
    }
}

TEST_F(HostTest, AFailingFileGivesTheFailureMessageAndExitCode)
{
    Write("a.jpg", TestSupport::MakeJpegWithMetadata(SourceMetadata()));
    // Twelve bytes of plain text under an image's name: the extension gets the file accepted into
    // the selection, and the failure comes later, when it is read as an image.
    Write("broken.jpg", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    const HostRun run = Run({"export-xml", "a.jpg", "broken.jpg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "message box \"Varnolix Pro\" [warning]: 1 of 2 files could not be processed. -> OK\n");
    // The module's message and result, and after them the failed file and why.
    EXPECT_EQ(run.err, "varnolix_host: " + dir_.FilePath("broken.jpg") +
                           ": not an image that can be read (0x80040250)\n"
                           "varnolix_host: export-xml failed: 0x80004005\n");
    // access returns 0 when the path exists. One bad file must not stop the others, and it must
    // not leave an export of its own behind.
    EXPECT_EQ(::access(dir_.FilePath("a.jpg.xml").c_str(), F_OK), 0) << "the good file was still exported";
    EXPECT_NE(::access(dir_.FilePath("broken.jpg.xml").c_str(), F_OK), 0);
}

// Without --from the dialog has no answer and counts as cancelled. Cancelling is not a failure, so
// the status is 0, and the image must stay the same byte for byte.
TEST_F(HostTest, ImportWithoutAFileCancelsTheDialogAndChangesNothing)
{
    const std::vector<std::uint8_t> image = TestSupport::MakeJpegWithMetadata(TargetMetadata());
    Write("a.jpg", image);
    const HostRun cancelled = Run({"import-xml", "a.jpg"});
    EXPECT_EQ(cancelled.status, 0) << cancelled.err;
    EXPECT_EQ(cancelled.out, "file dialog \"Open\" (XML Files (*.xml)|*.xml|All Files (*.*)|*.*) -> cancelled\n");

    EXPECT_EQ(TestSupport::ReadFileBytes(dir_.FilePath("a.jpg")), image);
}

// A --from that names no regular file is a usage error with the reason: nothing is imported,
// where the dialog would say "File not found" and cancel as if nothing had been asked.
TEST_F(HostTest, ImportFromWhatIsNoFileIsRefusedWithTheReason)
{
    const std::vector<std::uint8_t> image = TestSupport::MakeJpegWithMetadata(TargetMetadata());
    Write("a.jpg", image);
    ASSERT_EQ(::mkdir(dir_.FilePath("folder.xml").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(dir_.FilePath("fifo.xml").c_str(), 0644), 0);
    // The two links point at each other, so following either one never reaches a file and ends in
    // the system's error for too many links. The relative targets are resolved in the folder that
    // holds the links.
    ASSERT_EQ(::symlink("loop2.xml", dir_.FilePath("loop1.xml").c_str()), 0);
    ASSERT_EQ(::symlink("loop1.xml", dir_.FilePath("loop2.xml").c_str()), 0);
    struct Case
    {
        const char* from;
        const char* reason;
    } const cases[] = {
        {"nothing.txt", "No such file or directory"},
        {"folder.xml", "it is a folder"},
        {"fifo.xml", "it is not a regular file"},
        {"loop1.xml", "Too many levels of symbolic links"},
    };
    for (const char* verb : {"import-xml", "import-csv"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(verb) + " " + c.from);
            const HostRun run = Run({verb, "--from", c.from, "a.jpg"});
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, std::string("varnolix_host: --from ") + c.from + ": " + c.reason +
                                   "; nothing was imported\n");
            // Empty output shows that the host refuses before the module opens its file dialog,
            // which would have printed a line.
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(TestSupport::ReadFileBytes(dir_.FilePath("a.jpg")), image);
        }
    }
}

TEST_F(HostTest, PageShowsEveryTabOfTheFirstFile)
{
    Write("a.jpg", TestSupport::MakeJpegWithMetadata(SourceMetadata()));
    Write("b.jpg", TestSupport::MakeJpegWithMetadata(TargetMetadata()));
    const HostRun run = Run({"page", "a.jpg", "b.jpg"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("property page \"Varnolix Pro\"\n[File]\n  Main\n", 0), 0u) << run.out;
    for (const char* line : {"\n[Exif]\n  Image\n", "    Artist: A. Photographer\n", "\n[Iptc]\n",
                             "    Keywords: harbour\n    Keywords: dawn\n", "\n[Xmp]\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    // "Other Maker" is the Make in b.jpg, so finding it would mean that the second file had
    // reached the page.
    EXPECT_EQ(run.out.find("Other Maker"), std::string::npos) << "only the first file is shown";
}

// One run sets two fields and clears a third in two files with different contents. What is typed
// is the dialog's text, not the stored value: "South latitude" ends up in the file as "S".
TEST_F(HostTest, EditWritesTheTypedFieldsIntoEveryFile)
{
    Write("a.jpg", TestSupport::MakeJpegWithMetadata(SourceMetadata()));
    Write("b.jpg", TestSupport::MakeJpegWithMetadata(TargetMetadata()));
    const HostRun run = Run({"edit", "--set", "Artist=Ann Smith", "--set", "LatitudeRef=South latitude", "--clear",
                             "Headline", "a.jpg", "b.jpg"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("    Artist: Ann Smith\n"), std::string::npos) << run.out;
    // Z-1 is the Model in b.jpg, the last name on the command line.
    EXPECT_NE(run.out.find("    Model: Z-1\n"), std::string::npos) << "the page shows the last file written";
    for (const char* name : {"a.jpg", "b.jpg"}) {
        const TestSupport::Exiv2Contents contents = Read(dir_.FilePath(name));
        EXPECT_EQ(TestSupport::ValuesOf(contents.exif, "Exif.Image.Artist"), std::vector<std::string>{"Ann Smith"})
            << name;
        EXPECT_EQ(TestSupport::ValuesOf(contents.exif, "Exif.GPSInfo.GPSLatitudeRef"), std::vector<std::string>{"S"})
            << name;
        // Both images start with a Headline, so the clearing has something to remove in each of
        // them.
        EXPECT_TRUE(TestSupport::ValuesOf(contents.iptc, "Iptc.Application2.Headline").empty()) << name;
    }
    // A field that was not typed keeps the file's own value, although the same edit is applied to
    // several files.
    EXPECT_EQ(TestSupport::ValuesOf(Read(dir_.FilePath("a.jpg")).exif, "Exif.Image.Make"),
              std::vector<std::string>{"Ostrevan Optics"});
}

// Covers four refusals: a field that does not exist, a value the dialog rejects, a choice that its
// list does not offer, and a field that cannot be typed into. The file is compared byte for byte,
// so even a rewrite with equal metadata would show if it changed the bytes.
TEST_F(HostTest, EditThatCannotBeAnsweredChangesNoFile)
{
    const std::vector<std::uint8_t> image = TestSupport::MakeJpegWithMetadata(SourceMetadata());
    Write("a.jpg", image);
    struct Case
    {
        std::vector<std::string> arguments;
        const char* problem;
    };
    const Case cases[] = {
        {{"--set", "Shoe Size=44"}, "the edit dialog has no field \"Shoe Size\""},
        {{"--set", "Altitude=high"}, "refused: tab \"Exif GPS\", field \"Altitude\", beep"},
        {{"--set", "AltitudeRef=Deep"}, "\"AltitudeRef\" offers no \"Deep\""},
        {{"--set", "Date Time=2020-01-01 00:00:00"}, "\"Date Time\" is not set by typing"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"edit"};
        // The options go between the verb and the file, giving for example: edit --set
        // Altitude=high a.jpg.
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back("a.jpg");
        const HostRun run = Run(arguments);
        EXPECT_EQ(run.status, 2) << c.problem;
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
        EXPECT_EQ(TestSupport::ReadFileBytes(dir_.FilePath("a.jpg")), image) << c.problem;
    }
    // An assignment without "=" names a field but no value, and is refused with the same status.
    EXPECT_EQ(Run({"edit", "--set", "Artist", "a.jpg"}).status, 2);
}

}  // namespace
