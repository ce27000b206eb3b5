// What the host tells a person: the module's texts in UTF-8, which file of a batch failed and
// why, the time picker answered as a person would, and answers it cannot take.
#include "support/childprocess.h"
#include "support/environment.h"
#include "support/exiv2fixtures.h"
#include "support/tempdir.h"

#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using TestSupport::Exiv2Metadata;
using HostRun = TestSupport::ProgramRun;
using TestSupport::ValuesOf;

constexpr const char* kTimeStamp = "Exif.GPSInfo.GPSTimeStamp";

// Artist comes first and DateTime second, and the tests rely on that order: they overwrite
// exif[0].value with "Bob" to make a source whose Artist differs from the "Ann" of the files it is
// imported into.
Exiv2Metadata Plain()
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Artist", "Ann", ""}, {"Exif.Image.DateTime", "2020:01:01 10:00:00", ""}};
    return m;
}

// Each test runs the host as a child process with dir_ as its folder, then judges the exit status,
// the two output streams and the files left on disk. Because the helpers resolve names against the
// same dir_, a bare "a.jpg" on the command line means the file that Write made.
class HostAnswersTest : public testing::Test
{
protected:
    // Writing a name again replaces the earlier content. The loops depend on this to give every
    // run the same starting file.
    std::string Write(const std::string& name, const Exiv2Metadata& metadata) const
    {
        return dir_.Write(name, TestSupport::MakeJpegWithMetadata(metadata));
    }
    HostRun Run(const std::vector<std::string>& arguments) const
    {
        return TestSupport::RunProgram(VARNOLIX_HOST_PATH, arguments, dir_.Path());
    }
    // Parses the bytes found on disk, so a check compares what the host stored and not what it
    // printed about it.
    TestSupport::Exiv2Contents Read(const std::string& name) const
    {
        return TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(dir_.FilePath(name)));
    }
    // Raw content for comparisons before and after a run. Equality here is stricter than equal
    // tags: it shows that the file was not rewritten in another layout either.
    std::vector<std::uint8_t> Bytes(const std::string& name) const
    {
        return TestSupport::ReadFileBytes(dir_.FilePath(name));
    }
    // Builds the line expected on the error output for one failed file. The path is the full one
    // under dir_, even where the test passed a short name. Failed("gone.jpg", "no such file
    // (0x80070002)") gives the program name, the full path and the reason, each followed by its
    // separator, and a line break at the end.
    std::string Failed(const std::string& name, const char* reason) const
    {
        return "varnolix_host: " + dir_.FilePath(name) + ": " + reason + "\n";
    }

    TestSupport::ScopedRegistry registry_;
    // Must be declared before dataHome_, whose initializer calls dir_.FilePath: members are
    // initialized in the order of their declaration, so the other order would use dir_ before it
    // is constructed.
    TestSupport::TempDir dir_;
    TestSupport::ScopedEnv dataHome_{"XDG_DATA_HOME", dir_.FilePath("data").c_str()};
};

// The degree sign of every GPS row and a Latin-1 Artist were printed as the module's
// Windows-1252 bytes: a UTF-8 terminal showed U+FFFD.
TEST_F(HostAnswersTest, PageIsPrintedInUtf8)
{
    Exiv2Metadata m = Plain();
    // E9, FC and 80 are é, ü and the euro sign in Windows-1252, so the Artist must come out as C3
    // A9, C3 BC and E2 82 AC. The euro sign also tells that code page from Latin-1, where 80 is a
    // control character.
    m.exif = {{"Exif.Image.Artist", "Jos\xE9 M\xFCller \x80", ""},
              {"Exif.GPSInfo.GPSLatitude", "43/1 28/1 0/1", ""},
              {"Exif.GPSInfo.GPSLongitude", "11/1 52/1 30/1", ""}};
    Write("a.jpg", m);
    const HostRun run = Run({"page", "a.jpg"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Looks at the whole output, so an unconverted byte in any other row fails the test as well.
    EXPECT_TRUE(IsValidUtf8(run.out)) << run.out;
    EXPECT_NE(run.out.find("    Artist: Jos\xC3\xA9 M\xC3\xBCller \xE2\x82\xAC\n"), std::string::npos) << run.out;
    // The text searched for ends before the minute mark, because only the degree sign, C2 B0 in
    // UTF-8, matters here.
    EXPECT_NE(run.out.find("    Latitude: 43\xC2\xB0 28"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("    Longitude: 11\xC2\xB0 52' 30"), std::string::npos) << run.out;
}

// A file's name is the file system's bytes, UTF-8 here, and not a text in the module's code page:
// converted as one, "Zürich" was printed as "ZÃ¼rich" wherever a path appeared. The module's
// own texts are still converted, even where their bytes would read as UTF-8.
TEST_F(HostAnswersTest, PathsArePrintedAsTheFileSystemNamesThem)
{
    // Windows-1252 has ä and ü but no snowman. A path that passed through that code page could
    // therefore not come back whole, even where the umlauts would survive the round trip.
    const std::string folder = "K\xC3\xA4se \xE2\x98\x83";  // "Käse ☃"
    const std::string name = "Z\xC3\xBCrich \xE2\x98\x83";  // "Zürich ☃"
    ASSERT_EQ(::mkdir(dir_.FilePath(folder).c_str(), 0755), 0);
    const std::string image = folder + "/" + name + ".jpg";
    // A lone FC byte cannot occur in UTF-8. The row expected for this file contains that same
    // byte, so it matches only if the path is passed on without conversion.
    const std::string latin1 = folder + "/Z\xFCrich.jpg";  // not UTF-8, and printed as it is all the same
    const std::string notAnImage = folder + "/" + name + " 2.jpg";
    const std::string notXml = folder + "/" + name + " 3.xml";
    Exiv2Metadata m = Plain();
    // The bytes C3 BC stand both in this Artist and in the file's name. They are two characters in
    // the first and one in the second, so a single page shows whether the two kinds of text are
    // kept apart.
    m.exif = {{"Exif.Image.Artist", "Jos\xE9 Z\xC3\xBCrich", ""}, {"Exif.GPSInfo.GPSLatitude", "43/1 28/1 0/1", ""}};
    Write(image, m);
    Write(latin1, Plain());
    dir_.Write(notAnImage, {'n', 'o', 't'});
    dir_.Write(notXml, {'n', 'o', 't'});
    // A file with the bare name does exist. The import that names it must still report it as
    // missing, because the dialog looks for the name with ".xml" added.
    dir_.Write(folder + "/" + name, {'n', 'o', 't'});
    // Makes the document that the first import below opens. Without it that case would prove
    // nothing, so a failure ends the test here.
    ASSERT_EQ(Run({"export-xml", image}).status, 0);
    const std::string xml = dir_.FilePath(image) + ".xml";
    const std::string dialog = "file dialog \"Open\" (XML Files (*.xml)|*.xml|All Files (*.*)|*.*) -> ";

    // The pieces in shown may occur anywhere in the standard output and in any order, while err
    // must equal the error output in full. An empty err therefore means that nothing may be
    // written there, which holds even for the dialog that ends in "cancelled" with status 0.
    struct Case
    {
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> shown;
        std::string err;
    } const cases[] = {
        {{"page", image},
         0,
         {"    FilePath: " + dir_.FilePath(image) + "\n", "    FileName: " + name + ".jpg\n",
          "    FileLocation: " + dir_.FilePath(folder) + "/\n", "    FileExtension: jpg\n",
          // 0xE9, 0xC3 and 0xBC of the module's Artist are "é", "Ã" and "¼".
          "    Artist: Jos\xC3\xA9 Z\xC3\x83\xC2\xBCrich\n", "    Latitude: 43\xC2\xB0 28"},
         ""},
        {{"page", latin1}, 0, {"    FileName: Z\xFCrich.jpg\n"}, ""},
        {{"import-xml", "--from", image + ".xml", image},
         0,
         {dialog + xml + "\n", "[information]: Import completed. -> OK\n"},
         ""},
        // The dialog adds its extension to a name without one, and refuses the file it does not find.
        {{"import-xml", "--from", folder + "/" + name, image},
         0,
         {"message box \"Open\" [warning]: " + dir_.FilePath(folder + "/" + name) +
              ".xml\nFile not found.\nCheck the file name and try again. -> OK\n",
          dialog + "cancelled\n"},
         ""},
        {{"import-xml", "--from", notXml, image},
         1,
         {dialog + dir_.FilePath(notXml) + "\n",
          "[warning]: The file " + dir_.FilePath(notXml) + " is not a valid exchange file. -> OK\n"},
         "varnolix_host: import-xml failed: 0x80004005\n"},
        {{"export-xml", image, notAnImage},
         1,
         {"[warning]: 1 of 2 files could not be processed. -> OK\n"},
         Failed(notAnImage, "not an image that can be read (0x80040250)") +
             "varnolix_host: export-xml failed: 0x80004005\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
        const HostRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        for (const std::string& shown : c.shown)
            EXPECT_NE(run.out.find(shown), std::string::npos) << shown << "\n" << run.out;
        EXPECT_EQ(run.err, c.err);
    }

    // The settings store is a path as well.
    const std::string store = dir_.FilePath(folder + "/registry");
    // The backslash before the q spoils the third line, and the expected message names that line.
    // The section and "Switch0" above it are well formed, so the position shows that reading got
    // past them.
    const std::string bad = "[HKEY_CURRENT_USER\\Software\\Ostrevan\\Varnolix Pro]\n\"Switch0\"=dword:00000001\n"
                            "\"bad\"=\"\\q\"\n";
    TestSupport::WriteFileBytes(store, std::vector<std::uint8_t>(bad.begin(), bad.end()));
    // Set only after the cases above, so that they ran on the fixture's settings. It stays in
    // force until the end of this test.
    const TestSupport::ScopedEnv named("VARNOLIX_REGISTRY", store.c_str());
    const HostRun clear = Run({"clear", image});
    EXPECT_EQ(clear.status, 1);
    EXPECT_NE(clear.out.find("[warning]: The settings in " + store +
                             " cannot be read (line 3 is not valid). No file was changed. -> OK\n"),
              std::string::npos)
        << clear.out;
}

// After the module's message, each failed file and why, in the order of the files; the
// message and the exit status are the module's.
TEST_F(HostAnswersTest, FailedFilesAreNamedWithTheirReasons)
{
    Exiv2Metadata source = Plain();
    source.exif[0].value = "Bob";
    Write("src.jpg", source);
    // Both exports have to exist before the cases run: import-xml reads src.jpg.xml and import-csv
    // reads src.jpg.txt.
    ASSERT_EQ(Run({"export-xml", "src.jpg"}).status, 0);
    ASSERT_EQ(Run({"export-csv", "src.jpg"}).status, 0);
    dir_.Write("b.jpg", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    Write("c.jpg", Plain());
    // c.jpg can still be read but not written. That is why the exports fail for two of the four
    // files, b.jpg and gone.jpg, while the imports and clear fail for three. gone.jpg is never
    // created.
    ASSERT_EQ(::chmod(dir_.FilePath("c.jpg").c_str(), 0444), 0);
    const std::string notAnImage = Failed("b.jpg", "not an image that can be read (0x80040250)");
    const std::string missing = Failed("gone.jpg", "no such file (0x80070002)");
    const std::string readOnly = Failed("c.jpg", "refused: the file is read-only or may not be replaced (0x80070005)");
    struct Case
    {
        std::vector<std::string> arguments;
        const char* message;
        std::string listed;
    } const cases[] = {
        {{"export-xml"}, "2 of 4 files could not be processed.", notAnImage + missing},
        {{"export-csv"}, "2 of 4 files could not be processed.", notAnImage + missing},
        {{"import-xml", "--from", "src.jpg.xml"}, "3 of 4 files could not be processed.",
         notAnImage + readOnly + missing},
        {{"import-csv", "--from", "src.jpg.txt"}, "3 of 4 files could not be processed.",
         notAnImage + readOnly + missing},
        {{"clear"}, "3 of 4 files could not be processed.", notAnImage + readOnly + missing},
    };
    // Eight workers can finish the files in a different order from one. Both rounds expect the
    // same text, so the listing must follow the arguments and not the order of completion.
    for (const char* threads : {"1", "8"}) {
        const TestSupport::ScopedEnv workers("VARNOLIX_THREADS", threads);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.arguments[0] + " on " + threads + " threads");
            std::vector<std::string> arguments = c.arguments;
            // Written anew for each run, since an import or a clear may have changed it. It is the
            // one file of the four that every command can process.
            Write("a.jpg", Plain());
            arguments.insert(arguments.end(), {"b.jpg", "c.jpg", "a.jpg", "gone.jpg"});
            const HostRun run = Run(arguments);
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.out.find(std::string("[warning]: ") + c.message + " -> OK\n"), std::string::npos) << run.out;
            // Comparing the whole error output fixes the order of the lines and shows that a.jpg
            // is not among them.
            EXPECT_EQ(run.err, c.listed + "varnolix_host: " + c.arguments[0] + " failed: 0x80004005\n");
        }
    }
}

// An import that would push a JPEG's Exif block past its segment fails that file, and says so; a
// TIFF takes the same document.
TEST_F(HostAnswersTest, AnExifBlockTooLargeForAJpegIsNamed)
{
    Exiv2Metadata large;
    // A JPEG segment gives its length in 16 bits, 65535 at most, so 70000 characters cannot fit in
    // one. The source is a TIFF because it has to carry this value into the XML in the first
    // place.
    large.exif = {{"Exif.Image.Model", std::string(70000, 'M'), ""}};
    dir_.Write("source.tif", TestSupport::MakeTiffWithMetadata(large));
    ASSERT_EQ(Run({"export-xml", "source.tif"}).status, 0);
    Write("a.jpg", Plain());
    dir_.Write("b.tif", TestSupport::MakeTiffWithMetadata(Plain()));
    const std::vector<std::uint8_t> jpeg = Bytes("a.jpg");
    const HostRun run = Run({"import-xml", "--from", "source.tif.xml", "a.jpg", "b.tif"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("[warning]: 1 of 2 files could not be processed. -> OK\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, Failed("a.jpg", "the metadata does not fit the image (a JPEG's Exif block holds at most 64 KB) "
                                       "(0x80040273)") +
                           "varnolix_host: import-xml failed: 0x80004005\n");
    // The failed file must keep every byte, so a refused import leaves nothing half written.
    EXPECT_EQ(Bytes("a.jpg"), jpeg);
    EXPECT_EQ(ValuesOf(Read("b.tif").exif, "Exif.Image.Model"), std::vector<std::string>{std::string(70000, 'M')});
}

// The runs build on each other: a.jpg starts without a time stamp and b.jpg with 08:09:10, both
// are set, both are cleared, and the refused answers then meet the cleared a.jpg.
TEST_F(HostAnswersTest, TimeStampIsSetAndClearedAsAPersonWould)
{
    Write("a.jpg", Plain());
    Exiv2Metadata stamped = Plain();
    stamped.exif.push_back({kTimeStamp, "8/1 9/1 10/1", ""});
    Write("b.jpg", stamped);
    const HostRun set = Run({"edit", "--set", "Time Stamp=12:30:15", "a.jpg", "b.jpg"});
    ASSERT_EQ(set.status, 0) << set.err;
    // 12:30:15 is stored as three rationals: 12/1, 30/1 and 1500/100, the 15 seconds in
    // hundredths. The text must be the same whether the tag was added, as in a.jpg, or replaced,
    // as in b.jpg.
    for (const char* name : {"a.jpg", "b.jpg"})
        EXPECT_EQ(ValuesOf(Read(name).exif, kTimeStamp), std::vector<std::string>{"12/1 30/1 1500/100"}) << name;
    EXPECT_NE(set.out.find("    TimeStamp: 12:30:15\n"), std::string::npos) << set.out;

    // This label has its tab in front, while the run above used the bare one. Both must reach the
    // same field.
    const HostRun cleared = Run({"edit", "--clear", "Exif GPS:Time Stamp", "a.jpg", "b.jpg"});
    ASSERT_EQ(cleared.status, 0) << cleared.err;
    for (const char* name : {"a.jpg", "b.jpg"})
        EXPECT_TRUE(ValuesOf(Read(name).exif, kTimeStamp).empty()) << name;

    const std::vector<std::uint8_t> before = Bytes("a.jpg");
    // The first answer lacks the seconds, the second is no time at all, and the third has the
    // right form but an hour past 23. All end with status 2, where a batch with failed files ends
    // with 1.
    for (const char* wrong : {"Time Stamp=12:30", "Time Stamp=noon", "Time Stamp=25:00:00"}) {
        SCOPED_TRACE(wrong);
        const HostRun run = Run({"edit", "--set", wrong, "a.jpg"});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("no file was changed\n"), std::string::npos) << run.err;
        EXPECT_EQ(Bytes("a.jpg"), before);
    }
}

// Answers that the host cannot take for a person: which field a label means, and which entry.
TEST_F(HostAnswersTest, AnswersThatNameNoSingleFieldOrEntryAreRefused)
{
    Write("a.jpg", Plain());
    const std::vector<std::uint8_t> before = Bytes("a.jpg");
    struct Case
    {
        std::vector<std::string> actions;
        // Compared with the whole error output, so the fields or entries offered must match in
        // wording and order too.
        const char* problem;
    } const cases[] = {
        {{"--set", "Copyright=(c) Ann"},
         "varnolix_host: \"Copyright\" names 2 fields: \"Exif General:Copyright\", \"IPTC General:Copyright\"; give "
         "one of these; no file was changed\n"},
        {{"--set", "LatitudeRef=Up"},
         "varnolix_host: \"LatitudeRef\" offers no \"Up\"; its entries: \"\", \"North latitude\", \"South latitude\"; no "
         "file was changed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions[1]);
        std::vector<std::string> arguments = {"edit"};
        arguments.insert(arguments.end(), c.actions.begin(), c.actions.end());
        arguments.push_back("a.jpg");
        const HostRun run = Run(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.problem);
        EXPECT_EQ(Bytes("a.jpg"), before);
    }
    // Takes up the qualified label that the first message offers. Reading the IPTC value back
    // shows that the tab before the colon chose the field.
    const HostRun qualified = Run({"edit", "--set", "IPTC General:Copyright=(c) Ann", "a.jpg"});
    ASSERT_EQ(qualified.status, 0) << qualified.err;
    EXPECT_EQ(ValuesOf(Read("a.jpg").iptc, "Iptc.Application2.Copyright"), std::vector<std::string>{"(c) Ann"});
}

// A file named twice, or beside a link to it, is one file of the selection: one shift, and the
// same messages and exit status on one worker and on eight.
TEST_F(HostAnswersTest, AFileNamedTwiceIsTreatedOnce)
{
    // A symbolic link stores only a path, so it can be made before a.jpg exists. The path is
    // resolved from the link's own folder and leads to the file once the loop has written it.
    ASSERT_EQ(::symlink("a.jpg", dir_.FilePath("link.jpg").c_str()), 0);
    Exiv2Metadata source = Plain();
    source.exif[0].value = "Bob";
    Write("src.jpg", source);
    ASSERT_EQ(Run({"export-xml", "src.jpg"}).status, 0);
    // Four names for one file: the same name twice, the link and the full path.
    const std::vector<std::string> names = {"a.jpg", "a.jpg", "link.jpg", dir_.FilePath("a.jpg")};
    std::vector<std::string> outputs;
    for (const char* threads : {"1", "8"}) {
        SCOPED_TRACE(threads);
        const TestSupport::ScopedEnv workers("VARNOLIX_THREADS", threads);
        // Gives both rounds the same start, as the clear of the first round left a.jpg without
        // Exif data.
        Write("a.jpg", Plain());
        std::vector<std::string> shift = {"edit", "--shift", "Date Time=+1/00:00:00"};
        shift.insert(shift.end(), names.begin(), names.end());
        const HostRun shifted = Run(shift);
        ASSERT_EQ(shifted.status, 0) << shifted.err;
        // One day after 2020:01:01 proves a single shift. A shift for each of the four names would
        // have ended at 2020:01:05.
        EXPECT_EQ(ValuesOf(Read("a.jpg").exif, "Exif.Image.DateTime"), std::vector<std::string>{"2020:01:02 10:00:00"});

        std::string output;
        // The order counts: the import puts in a value, clear removes it, and export-xml then
        // meets a file without Exif data.
        const std::vector<std::vector<std::string>> commands = {
            {"import-xml", "--from", "src.jpg.xml"}, {"clear"}, {"export-xml"}};
        for (const std::vector<std::string>& command : commands) {
            std::vector<std::string> arguments = command;
            arguments.insert(arguments.end(), names.begin(), names.end());
            const HostRun run = Run(arguments);
            EXPECT_EQ(run.status, 0) << command[0] << ": " << run.err;
            output += run.out + run.err;
            // Checked inside the loop because the clear that follows removes the Artist.
            if (command[0] == "import-xml") {
                EXPECT_EQ(ValuesOf(Read("a.jpg").exif, "Exif.Image.Artist"), std::vector<std::string>{"Bob"});
            }
        }
        EXPECT_TRUE(Read("a.jpg").exif.empty());
        outputs.push_back(output);
    }
    // Index 0 holds the texts from one worker and index 1 those from eight. The output of the
    // shift is in neither.
    EXPECT_EQ(outputs[0], outputs[1]);
}

}  // namespace
