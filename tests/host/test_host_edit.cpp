// The host's answers to the edit dialog and its date and coordinate dialogs, end to end: the
// files are read back through exiv2 after the host has written them.
#include "support/childprocess.h"
#include "support/environment.h"
#include "support/exiv2fixtures.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TestSupport::Exiv2Metadata;
using HostRun = TestSupport::ProgramRun;
using TestSupport::ValuesOf;

constexpr const char* kLatitude = "Exif.GPSInfo.GPSLatitude";
constexpr const char* kLongitude = "Exif.GPSInfo.GPSLongitude";
constexpr const char* kDateTime = "Exif.Image.DateTime";

// The Artist is there in every file, so one without a date still has Exif data to read and change.
// A null dateTime leaves the tag out altogether, which is not the same as an empty value.
Exiv2Metadata Dated(const char* dateTime)
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Artist", "Ann", ""}};
    if (dateTime)
        m.exif.push_back({kDateTime, dateTime, ""});
    return m;
}

// Degrees of an exiv2 rational triple "d/1 m/1 s/1".
double Degrees(const std::string& text)
{
    // Reading a number, a character and a number in turn takes the text apart at its slashes, and
    // the stream skips the spaces. "48/1 51/1 24000/1000" yields 48, 51 and 24, and the sum is 48
    // + 51/60 + 24/3600 = 48.856667.
    std::istringstream in(text);
    double parts[3] = {};
    for (double& part : parts) {
        double numerator = 0;
        double denominator = 1;
        char slash = 0;
        in >> numerator >> slash >> denominator;
        // A numerator of 0 skips the division, so that 0/0 counts as 0 and does not become NaN. A
        // part missing from the text also counts as 0, because its numerator is then 0 as well.
        part = numerator == 0 ? 0 : numerator / denominator;
    }
    return parts[0] + parts[1] / 60 + parts[2] / 3600;
}

// Each test writes files, runs the edit command on them and reads them back. The exit status tells
// three outcomes apart: 0 when the edit went through or was cancelled, 1 when a file of the batch
// failed, and 2 when an answer was refused or was not of its form.
class HostEditTest : public testing::Test
{
protected:
    std::string Write(const std::string& name, const Exiv2Metadata& metadata) const
    {
        return dir_.Write(name, TestSupport::MakeJpegWithMetadata(metadata));
    }
    // Takes the arguments by value because it puts "edit" in front of them. Tests pass only what
    // follows the command, options first and files last.
    HostRun Run(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), "edit");
        return TestSupport::RunProgram(VARNOLIX_HOST_PATH, arguments, dir_.Path());
    }
    TestSupport::Exiv2Contents Read(const std::string& name) const
    {
        return TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(dir_.FilePath(name)));
    }
    std::vector<std::uint8_t> Bytes(const std::string& name) const
    {
        return TestSupport::ReadFileBytes(dir_.FilePath(name));
    }

    TestSupport::ScopedRegistry registry_;
    // dataHome_ takes its path from this member while the fixture is being constructed, so this
    // one has to stay above it.
    TestSupport::TempDir dir_;
    TestSupport::ScopedEnv dataHome_{"XDG_DATA_HOME", dir_.FilePath("data").c_str()};
};

TEST_F(HostEditTest, HelpShowsTheDialogAnswers)
{
    // Calls RunProgram directly, since Run would put "edit" before the option.
    const HostRun help = TestSupport::RunProgram(VARNOLIX_HOST_PATH, {"--help"}, dir_.Path());
    EXPECT_EQ(help.status, 0);
    // Searches for single pieces, so the layout of the help may change as long as each form of
    // answer is still shown.
    for (const char* option : {"--date \"L=YYYY-MM-DD HH:MM:SS\"", "--shift L=+D/HH:MM:SS", "L=-D/HH:MM:SS",
                               "--coord \"L=D M S\"", "\"D M.M\"", "\"D.D\"", "L=none", "--cancel"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// A file that cannot be read or written is passed over, the others are written, and the batch
// says so. The page printed afterwards shows the last file as it is on disk.
TEST_F(HostEditTest, AFileThatFailsIsCountedAndTheOthersAreWritten)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> files;
        const char* failing;  // a file that is no image, or with readOnly one that may not be written
        bool readOnly;
        const char* message;
        const char* artistShown;  // the last file's line on the page printed afterwards
        const char* reason;       // printed after the message with the failing file
    } const cases[] = {
        {"not an image in the middle", {"a.jpg", "b.jpg", "c.jpg"}, "b.jpg", false,
         "1 of 3 files could not be processed.", "    Artist: Bob\n", "not an image that can be read (0x80040250)"},
        {"the last file read-only", {"a.jpg", "b.jpg"}, "b.jpg", true, "1 of 2 files could not be processed.",
         "    Artist: Ann\n", "refused: the file is read-only or may not be replaced (0x80070005)"},
        {"the one file read-only", {"a.jpg"}, "a.jpg", true, "1 of 1 files could not be processed.",
         "    Artist: Ann\n", "refused: the file is read-only or may not be replaced (0x80070005)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : c.files) {
            // A read-only case gets a proper image, because there it is the writing that must
            // fail. In the other case the failing file holds plain text, so that already its
            // reading fails.
            if (name != c.failing || c.readOnly)
                Write(name, Dated(nullptr));
            else
                dir_.Write(name, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
        }
        // The mode changes only after the content is in place. The other way round, Write would
        // itself meet a read-only file.
        if (c.readOnly) {
            ASSERT_EQ(::chmod(dir_.FilePath(c.failing).c_str(), 0444), 0);
        }
        const std::vector<std::uint8_t> failing = Bytes(c.failing);

        std::vector<std::string> arguments = {"--set", "Artist=Bob"};
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        const HostRun run = Run(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find("message box \"Varnolix Pro\" [warning]: " + std::string(c.message) + " -> OK\n"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(run.err, "varnolix_host: " + dir_.FilePath(c.failing) + ": " + c.reason +
                               "\nvarnolix_host: edit failed: 0x80004005\n");
        for (const std::string& name : c.files) {
            if (name != c.failing) {
                EXPECT_EQ(ValuesOf(Read(name).exif, "Exif.Image.Artist"), std::vector<std::string>{"Bob"}) << name;
            }
        }
        EXPECT_EQ(Bytes(c.failing), failing);
        // Finds the last page in the output and looks for the Artist from there on, so an earlier
        // match cannot pass for it. With c.jpg last the row says "Bob"; with the read-only file
        // last it still says "Ann", as on disk.
        const std::size_t page = run.out.rfind("property page");
        ASSERT_NE(page, std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.artistShown, page), std::string::npos) << run.out;
        // Clears the folder for the next case, as a read-only file left behind could get in the
        // way of a later Write under its name. Unlinking needs write permission on the folder and
        // not on the file.
        for (const std::string& name : c.files)
            ::unlink(dir_.FilePath(name).c_str());
    }
}

// A shift that leaves the date range, or finds a date that does not read, fails that file alone;
// a file without the date gets none.
TEST_F(HostEditTest, ShiftThatCannotMoveADateFailsThatFile)
{
    struct Case
    {
        const char* name;
        const char* dateTime;  // null: no DateTime
        // The last case has spaces around the number of days, and the shift must be understood all
        // the same.
        const char* shift;
        // Steers the checks on the exit status, on the count in the message, on the reason and on
        // the bytes of odd.jpg. It is false for the file without a date, where having nothing to
        // move is no failure.
        bool fails;
        const char* after;  // DateTime afterwards; null: none
    } const cases[] = {
        {"end of the range", "9999:12:31 12:00:00", "Date Time=+1/00:00:00", true, "9999:12:31 12:00:00"},
        {"placeholder", "0000:00:00 00:00:00", "Date Time=+1/00:00:00", true, "0000:00:00 00:00:00"},
        {"no such day", "2020:02:30 10:00:00", "Date Time=+1/00:00:00", true, "2020:02:30 10:00:00"},
        {"start of the range", "0100:01:01 00:00:00", "Date Time=-1/00:00:00", true, "0100:01:01 00:00:00"},
        {"no date", nullptr, "Date Time=+1/00:00:00", false, nullptr},
        {"last day", "9999:12:30 12:00:00", "Date Time=+ 1 / 00:00:00", false, "9999:12:31 12:00:00"},
    };
    // There are two reasons to tell apart. 9999:12:31 plus a day and 0100:01:01 less a day are
    // dates that would leave the range, whereas 0000:00:00 and 30 February are stored texts that
    // give no date to start from.
    const std::string outOfRange = ": the date shift moves its date out of range (0x80070216)\n";
    const std::string noOwnDate = ": the date shift finds no date of the file's own to move (0x8007000D)\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("odd.jpg", Dated(c.dateTime));
        Write("good.jpg", Dated("2020:01:01 10:00:00"));
        const std::vector<std::uint8_t> odd = Bytes("odd.jpg");

        const HostRun run = Run({"--shift", c.shift, "odd.jpg", "good.jpg"});
        EXPECT_EQ(run.status, c.fails ? 1 : 0) << run.err;
        EXPECT_EQ(run.out.find("1 of 2 files could not be processed.") != std::string::npos, c.fails) << run.out;
        // good.jpg follows the sign of the shift: from 2020:01:01 one day leads to 2020:01:02 or
        // back to 2019:12:31. It is checked in every case, so a failure of odd.jpg, which comes
        // first, must not stop the batch.
        const bool added = std::string(c.shift).find('+') != std::string::npos;
        EXPECT_EQ(ValuesOf(Read("good.jpg").exif, kDateTime),
                  std::vector<std::string>{added ? "2020:01:02 10:00:00" : "2019:12:31 10:00:00"});
        if (c.fails) {
            EXPECT_EQ(Bytes("odd.jpg"), odd);
            // The case names serve as data here. Those containing "range" expect the reason about
            // the range, and the other failing ones expect the reason about a missing date, so
            // renaming a case can change what it demands.
            const bool edge = std::string(c.name).find("range") != std::string::npos;
            // A search backwards from position 0 can match only at the very start, so this tests
            // what the error output begins with and leaves open what follows.
            EXPECT_EQ(run.err.rfind("varnolix_host: " + dir_.FilePath("odd.jpg") + (edge ? outOfRange : noOwnDate), 0),
                      0u)
                << run.err;
        }
        EXPECT_EQ(ValuesOf(Read("odd.jpg").exif, kDateTime),
                  c.after ? std::vector<std::string>{c.after} : std::vector<std::string>{});
    }
}

TEST_F(HostEditTest, DateDialogAnswersAreWrittenIntoEveryFile)
{
    struct Case
    {
        std::vector<std::string> actions;
        // Neither file has Exif.Photo.DateTimeOriginal at first. That case shows a set date being
        // added as a new tag, where a shift adds none.
        const char* key;
        // The first entry is for a.jpg, which starts at 2020-01-01 10:00, the second for b.jpg,
        // which starts at 2022-07-01 00:00. A set date makes them equal, while a shift moves each
        // from its own date. Back by 1 day and 12 hours, 36 hours in all, they reach 30 December
        // 22:00 and 29 June 12:00.
        std::vector<std::string> after;  // of the two files
    } const cases[] = {
        {{"--date", "Date Time=2021-03-04 05:06:07"}, kDateTime, {"2021:03:04 05:06:07", "2021:03:04 05:06:07"}},
        {{"--shift", "Date Time=+2/01:30:00"}, kDateTime, {"2020:01:03 11:30:00", "2022:07:03 01:30:00"}},
        {{"--shift", "Date Time=- 1 / 12:00:00"}, kDateTime, {"2019:12:30 22:00:00", "2022:06:29 12:00:00"}},
        {{"--date", "Date Time Original=1999-12-31 23:59:59"}, "Exif.Photo.DateTimeOriginal",
         {"1999:12:31 23:59:59", "1999:12:31 23:59:59"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions[1]);
        // Both files are written anew for each case, as the shifts would otherwise add up.
        Write("a.jpg", Dated("2020:01:01 10:00:00"));
        Write("b.jpg", Dated("2022:07:01 00:00:00"));
        std::vector<std::string> arguments = c.actions;
        arguments.insert(arguments.end(), {"a.jpg", "b.jpg"});
        const HostRun run = Run(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ValuesOf(Read("a.jpg").exif, c.key), std::vector<std::string>{c.after[0]});
        EXPECT_EQ(ValuesOf(Read("b.jpg").exif, c.key), std::vector<std::string>{c.after[1]});
    }
}

TEST_F(HostEditTest, CoordinateDialogAnswersAreWrittenInEachForm)
{
    // The number of parts selects the form: three are degrees, minutes and seconds, two end in
    // decimal minutes, and one is decimal degrees. The last part stored is in thousandths, so 51.4
    // minutes become 51400/1000 with 0/1 seconds. Decimal degrees are turned into decimal minutes:
    // 0.857 × 60 = 51.42 gives 51420/1000, and 0.21 × 60 = 12.6 gives 12600/1000.
    struct Case
    {
        const char* action;
        const char* key;
        std::vector<std::string> after;  // exiv2's text; empty: the tag is gone
    } const cases[] = {
        {"Latitude=48 51 24", kLatitude, {"48/1 51/1 24000/1000"}},
        {"Latitude=48 51.4", kLatitude, {"48/1 51400/1000 0/1"}},
        {"Latitude=48.857", kLatitude, {"48/1 51420/1000 0/1"}},
        // A longitude is taken beyond the 90 degrees of a latitude, in every form.
        {"Longitude=151 12 36", kLongitude, {"151/1 12/1 36000/1000"}},
        {"Longitude=151 12.6", kLongitude, {"151/1 12600/1000 0/1"}},
        {"Longitude=151.21", kLongitude, {"151/1 12600/1000 0/1"}},
        {"Latitude=none", kLatitude, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Exiv2Metadata m = Dated(nullptr);
        // Both coordinates are present beforehand, so each answer has to replace an old value and
        // "none" has one to remove.
        m.exif.push_back({kLatitude, "10/1 20/1 30/1", ""});
        m.exif.push_back({kLongitude, "1/1 2/1 3/1", ""});
        Write("a.jpg", m);
        const HostRun run = Run({"--coord", c.action, "a.jpg"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ValuesOf(Read("a.jpg").exif, c.key), c.after);
    }
}

// A phone's fractional degrees: OK on the untouched dialog keeps the angle.
TEST_F(HostEditTest, UntouchedCoordinateDialogKeepsAFractionalAngle)
{
    Exiv2Metadata m = Dated(nullptr);
    // The whole angle sits in the degrees: 404461/10000 is 40.4461. The page is expected to show
    // it as 40 degrees and 0.4461 × 60 = 26.766 minutes.
    m.exif.push_back({kLatitude, "404461/10000 0/1 0/1", ""});
    m.exif.push_back({"Exif.GPSInfo.GPSLatitudeRef", "N", ""});
    Write("a.jpg", m);
    Write("b.jpg", Dated(nullptr));
    // With nothing after the equals sign the dialog is confirmed as it opened. Only a.jpg has a
    // latitude, and b.jpg must receive the same one.
    const HostRun run = Run({"--coord", "Latitude=", "a.jpg", "b.jpg"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("    Latitude: 40\xC2\xB0 26.766000'\n"), std::string::npos) << run.out;
    for (const char* name : {"a.jpg", "b.jpg"}) {
        const std::vector<std::string> latitude = ValuesOf(Read(name).exif, kLatitude);
        // Ends the test when the tag is missing or repeated, because the next line reads
        // latitude[0].
        ASSERT_EQ(latitude.size(), 1u) << name;
        // Compares angles and not texts, since the same angle can be split into fractions in
        // several ways. A thousandth of a minute is about 0.0000167 degrees, so the tolerance
        // covers a value cut off at that place, but not a coarser one.
        EXPECT_NEAR(Degrees(latitude[0]), 40.4461, 0.00002) << name << ": " << latitude[0];
    }
}

TEST_F(HostEditTest, RepeatedDatasetIsReplacedOrRemovedWhole)
{
    struct Case
    {
        std::vector<std::string> actions;
        std::vector<std::string> bylines;
    } const cases[] = {
        {{"--set", "Byline=Solo"}, {"Solo"}},
        {{"--clear", "Byline"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions[0]);
        Exiv2Metadata m = Dated(nullptr);
        // Byline and Keywords may both occur more than once in IPTC. Replacing only the first
        // Byline would leave "Second" behind, so the two must go together. The Keywords are not
        // edited and must keep both entries in their order.
        m.iptc = {{"Iptc.Application2.Byline", "First", ""},
                  {"Iptc.Application2.Byline", "Second", ""},
                  {"Iptc.Application2.Keywords", "k1", ""},
                  {"Iptc.Application2.Keywords", "k2", ""}};
        Write("a.jpg", m);
        std::vector<std::string> arguments = c.actions;
        arguments.push_back("a.jpg");
        const HostRun run = Run(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const TestSupport::Exiv2Contents after = Read("a.jpg");
        EXPECT_EQ(ValuesOf(after.iptc, "Iptc.Application2.Byline"), c.bylines);
        // The parentheses around the vector are needed: the preprocessor does not see braces as
        // grouping, so the comma between the two keywords would split the macro's arguments.
        EXPECT_EQ(ValuesOf(after.iptc, "Iptc.Application2.Keywords"), (std::vector<std::string>{"k1", "k2"}));
    }
}

TEST_F(HostEditTest, CancelWritesNothing)
{
    Write("a.jpg", Dated("2020:01:01 10:00:00"));
    const std::vector<std::uint8_t> before = Bytes("a.jpg");
    // The cancel stands between two edits and applies to the dialog as a whole: neither the Artist
    // before it nor the shift after it may be written.
    const HostRun run = Run({"--set", "Artist=Bob", "--cancel", "--shift", "Date Time=+1/00:00:00", "a.jpg"});
    EXPECT_EQ(run.status, 0) << run.err;
    // A cancelled dialog still leads to output with the old Artist, while a refused answer ends
    // without a page.
    EXPECT_NE(run.out.find("    Artist: Ann\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("edit dialog cancelled: no file was changed\n"), std::string::npos) << run.out;
    EXPECT_EQ(Bytes("a.jpg"), before);
}

// What a dialog refuses is printed with its tab and field; Cancel follows and nothing is written.
TEST_F(HostEditTest, RefusedAnswersCancelAndWriteNothing)
{
    // The problem is searched for inside the error output, so several cases give only its
    // beginning. A dialog refuses with a beep or a message, the date and time pickers refuse
    // without either, and the last cases fail because the label does not lead to the dialog asked
    // for. In "10 60 60" the 60 seconds count as one more minute, which gives the 61 of the
    // message.
    struct Case
    {
        std::vector<std::string> actions;
        const char* problem;  // on the error output
        const char* shown;    // the dialog's beep or message on standard output; null: none
    } const cases[] = {
        {{"--coord", "Latitude=181 0 0"},
         "refused: tab \"Exif GPS\", field \"Latitude\", message \"Value:181 should be greater than 0 and less than "
         "180\" for \"181\"; Cancel pressed; no file was changed\n",
         "message box \"Error\" [warning]: Value:181 should be greater than 0 and less than 180\n -> OK\n"},
        {{"--coord", "Longitude=east"},
         "refused: tab \"Exif GPS\", field \"Longitude\", beep for \"east\"; Cancel pressed", "beep"},
        {{"--coord", "Latitude=10 60 60"},
         "refused: tab \"Exif GPS\", field \"Latitude\", message \"Value:61.000000 should be greater than 0.000000 "
         "and less than 60.000000\"; Cancel pressed",
         "Value:61.000000"},
        {{"--set", "Artist=Bob", "--set", "Altitude=high"},
         "refused: tab \"Exif GPS\", field \"Altitude\", beep; Cancel pressed", "beep"},
        // Numbers that the altitude's unsigned rational cannot hold, or that do not make the whole text.
        {{"--set", "Altitude=-5"}, "refused: tab \"Exif GPS\", field \"Altitude\", beep; Cancel pressed", "beep"},
        {{"--set", "Altitude=50000000"}, "refused: tab \"Exif GPS\", field \"Altitude\", beep; Cancel pressed", "beep"},
        {{"--set", "Altitude=12 x"}, "refused: tab \"Exif GPS\", field \"Altitude\", beep; Cancel pressed", "beep"},
        {{"--set", "Altitude=12 13"}, "refused: tab \"Exif GPS\", field \"Altitude\", beep; Cancel pressed", "beep"},
        {{"--shift", "Date Time=+99999999999/00:00:00"},
         "refused: tab \"Exif General\", field \"Date Time\", beep; Cancel pressed", "beep"},
        {{"--date", "Date Time=2021-02-30 00:00:00"},
         "refused: tab \"Exif General\", field \"Date Time\", the date picker does not take 2021-02-30", nullptr},
        {{"--shift", "Date Time=-1/24:00:00"},
         "refused: tab \"Exif General\", field \"Date Time\", the time picker does not take 24:00:00", nullptr},
        {{"--date", "Latitude=2021-01-01 00:00:00"}, "\"Latitude\" opens \"Edit Coordinates\", not \"Edit Date and Time\"",
         nullptr},
        {{"--coord", "Artist=1 2 3"}, "\"Artist\" has no dialog of its own", nullptr},
        {{"--coord", "Exif General:Latitude=1 2 3"}, "the edit dialog has no field \"Exif General:Latitude\"", nullptr},
    };
    // One file serves all the cases and is not written again in between. This works only because
    // each refusal must leave it as it was.
    Exiv2Metadata m = Dated("2020:01:01 10:00:00");
    m.exif.push_back({kLatitude, "10/1 20/1 30/1", ""});
    Write("a.jpg", m);
    const std::vector<std::uint8_t> before = Bytes("a.jpg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        std::vector<std::string> arguments = c.actions;
        arguments.push_back("a.jpg");
        const HostRun run = Run(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("varnolix_host: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("no file was changed\n"), std::string::npos) << run.err;
        if (c.shown) {
            EXPECT_NE(run.out.find(c.shown), std::string::npos) << run.out;
        }
        EXPECT_EQ(run.out.find("property page"), std::string::npos) << "no page after a refusal";
        // In the case that sets the Artist before the bad altitude, this shows that one refused
        // answer also discards those accepted before it.
        EXPECT_EQ(Bytes("a.jpg"), before);
    }
}

TEST_F(HostEditTest, AnswersThatAreNotOfTheirFormAreUsageErrors)
{
    Write("a.jpg", Dated(nullptr));
    // These answers fail by their form, so standard output stays empty, without the beep or
    // message of a dialog. "2021-3-4" lacks its leading zeros, "1/00:00:00" its sign and the bare
    // "Latitude" its equals sign, while "1 2 3 4" has a part too many.
    struct Case
    {
        std::vector<std::string> actions;
        const char* problem;
    } const cases[] = {
        {{"--date", "Date Time=tomorrow"}, "--date takes LABEL=YYYY-MM-DD HH:MM:SS"},
        {{"--date", "Date Time=2021-3-4 05:06:07"}, "--date takes LABEL=YYYY-MM-DD HH:MM:SS"},
        {{"--shift", "Date Time=1/00:00:00"}, "--shift takes LABEL=+D/HH:MM:SS or LABEL=-D/HH:MM:SS"},
        {{"--shift", "Date Time=+x/00:00:00"}, "--shift takes LABEL=+D/HH:MM:SS or LABEL=-D/HH:MM:SS"},
        {{"--coord", "Latitude=1 2 3 4"}, "--coord takes LABEL=D M S"},
        {{"--coord", "Latitude"}, "--coord takes LABEL=D M S"},
        {{"--shift"}, "--shift needs a field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        std::vector<std::string> arguments = c.actions;
        // The lone --shift must stay the last argument. With a file name after it, that name would
        // stand where the option's answer belongs, and a different error would be tested.
        if (arguments.size() > 1)
            arguments.push_back("a.jpg");
        const HostRun run = Run(arguments);
        EXPECT_EQ(run.status, 2);
        // Only the beginning is fixed, the program name followed at once by the problem, so
        // further help may come after it.
        EXPECT_EQ(run.err.rfind(std::string("varnolix_host: ") + c.problem, 0), 0u) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace
