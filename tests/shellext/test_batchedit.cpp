/*
 * Runs the dialog's batch edit on real JPEG files and compares what exiv2 reads from them
 * afterwards with what it read before. The fixture writes three files with known data. A test
 * opens them, queues the answers to the modal dialogs, presses the Edit button and then looks at
 * the files, the folder and the page. The answers must be queued before the press, because the
 * dialogs run inside it. Injected faults, logged events and flush counts live outside the fixture,
 * so tests clear or reset them around the step they measure. The thumbnail tests at the end use
 * the base fixture with files of their own.
 */
#include "test_maindlg_fixture.h"

#include "imilib/codec/bitmap.h"
#include "imilib/codec/codec.h"
#include "platform/eventlog.h"
#include "platform/faults.h"
#include "shellext/uires.h"

#include "support/images.h"

#include <cerrno>
#include <filesystem>

using TestSupport::Exiv2Contents;
using TestSupport::Exiv2Entry;
using TestSupport::Exiv2Metadata;
using TestSupport::ReadExiv2Metadata;
using TestSupport::ReadFileBytes;
using TestSupport::ValuesOf;

namespace {

using TestSupport::FilesIn;

// The exiv2 keys whose values are file offsets, which every rewrite may move.
bool IsOffsetKey(const std::string& key)
{
    // These values can differ after a rewrite although no datum was edited, because a
    // sub-directory or the thumbnail may land elsewhere in the file. Comparing them would fail on
    // correct output.
    return key == "Exif.Image.ExifTag" || key == "Exif.Image.GPSTag" || key == "Exif.Photo.InteroperabilityTag" ||
           key == "Exif.Thumbnail.JPEGInterchangeFormat";
}

// Every datum of a file but the offsets and the keys named, as "key=value" lines.
std::vector<std::string> DataBut(const Exiv2Contents& contents, std::initializer_list<const char*> skipped)
{
    // The lines keep the order EXIF, IPTC, XMP and the file's order within a family. Equal results
    // therefore also mean that no item was doubled, dropped or reordered. An entry looks like
    // "Exif.Image.Artist=Ann".
    std::vector<std::string> lines;
    for (const auto* family : {&contents.exif, &contents.iptc, &contents.xmp}) {
        for (const Exiv2Entry& entry : *family) {
            if (IsOffsetKey(entry.key) ||
                std::find(skipped.begin(), skipped.end(), entry.key) != skipped.end())
                continue;
            lines.push_back(entry.key + "=" + entry.value);
        }
    }
    return lines;
}

// An image that exiv2 opens and reads but cannot write.
std::vector<std::uint8_t> UnwritableImage()
{
    // MRW is a raw camera format that exiv2 supports for reading only. The failure thus comes at
    // the write, after the file has been opened and read normally.
    return TestSupport::MakeMrw(TestSupport::MakeTiff(8, 8, {1, 2, 3}));
}

// Carries no thumbnail, so a file written from it starts without one unless the test adds it.
Exiv2Metadata ArtistOnly()
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Artist", "Ann", ""}};
    return m;
}

// Fixture of the three-file tests. The entries of kOriginals, files and before at one index belong
// to the same file, and tests walk them in step.
class BatchEditTest : public MainDlgTest
{
protected:
    struct Original
    {
        const char* name;
        const char* dateTime;
        // Whether the file starts with an IPTC headline. Only b.jpg does not, which gives the
        // headline test a file with nothing to remove.
        bool headline;
    };
    // One day added to these dates stays inside the month for a.jpg, crosses a month end for b.jpg
    // and a year end for c.jpg.
    static constexpr Original kOriginals[] = {
        {"a.jpg", "2020:01:10 08:00:00", true},
        {"b.jpg", "2021:06:30 23:30:00", false},
        {"c.jpg", "2022:12:31 12:00:00", true},
    };

    void SetUp() override
    {
        MainDlgTest::SetUp();
        MakeFiles();
    }

    // The three files as they start out, with what exiv2 reads from them.
    void MakeFiles()
    {
        // MakeFiles runs again for each case of the failure test. Without the two clears the
        // second case would open six paths, and its "1 of 3" count would be wrong.
        files.clear();
        before.clear();
        for (const Original& original : kOriginals) {
            Exiv2Metadata m;
            m.exif = {{"Exif.Image.Make", "Maker", ""},
                      {"Exif.Image.Model", "Cam", ""},
                      {"Exif.Image.Artist", "Ann", ""},
                      {"Exif.Image.DateTime", original.dateTime, ""},
                      {"Exif.Photo.ExposureTime", "1/125", ""}};
            m.iptc = {{"Iptc.Application2.ObjectName", original.name, ""}};
            if (original.headline)
                m.iptc.push_back({"Iptc.Application2.Headline", "News", ""});
            m.xmp = {{"Xmp.xmp.Rating", "4", ""}};
            files.push_back(WriteJpeg(original.name, m));
        }
        // The starting state is read back from disk instead of taken from m, so whatever the
        // writer adds on its own is in the baseline and does not count as a change.
        for (const std::string& file : files)
            before.push_back(ReadExiv2Metadata(ReadFileBytes(file)));
    }

    // Reads the disk on every call, so it reports what was really saved whatever the page shows.
    Exiv2Contents Now(std::size_t index) const { return ReadExiv2Metadata(ReadFileBytes(files[index])); }

    // The edit dialog's answer: an action on it, then OK.
    static void AnswerEditDialog(std::function<void(HWND)> action, int button = IDOK)
    {
        // The responder runs later, when the dialog opens, so it owns the action instead of
        // referring to the caller's. ASSERT_EQ leaves only the lambda: under a wrong title neither
        // the action nor the button click happens.
        PushModalResponder([action = std::move(action), button](HWND d) {
            ASSERT_EQ(GetWindowTextA(d), "Edit Properties");
            action(d);
            ClickButton(GetDlgItem(d, button));
        });
    }

    std::vector<std::string> files;
    std::vector<Exiv2Contents> before;
};

TEST_F(BatchEditTest, ArtistGoesIntoEveryFileAndThePageShowsTheLastOne)
{
    Open(files);
    ClickTab(Strip(), 1);  // "Exif": the page comes back on the same tab
    AnswerEditDialog([](HWND d) {
        // The artist is the same in all three files, and the field opens with it.
        EXPECT_EQ(GetWindowTextA(FindControl(d, uires::IDC_GEN_ARTIST)), "Ann");
        TypeText(FindControl(d, uires::IDC_GEN_ARTIST), "Bob");
    });
    ClickButton(EditButton());

    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        const Exiv2Contents now = Now(i);
        EXPECT_EQ(ValuesOf(now.exif, "Exif.Image.Artist"), (std::vector<std::string>{"Bob"}));
        // Both sides leave out the artist, so any other datum that was lost, added or copied over
        // from another file shows up here.
        EXPECT_EQ(DataBut(now, {"Exif.Image.Artist"}), DataBut(before[i], {"Exif.Image.Artist"}));
    }
    // Exactly the three names: a temporary file left by the write-back would appear as a fourth.
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));

    EXPECT_EQ(Tabs(), (std::vector<CStringA>{"File", "Exif", "Iptc", "Xmp"}));
    EXPECT_EQ(SelectedTab(), 1);
    EXPECT_TRUE(HasRow("Artist\tBob"));
    // The artist row cannot tell the files apart, since all of them now hold Bob. The file name
    // can.
    ClickTab(Strip(), 0);
    EXPECT_TRUE(HasRow("FileName\tc.jpg"));
}

// An emptied field means removal. In b.jpg there is nothing to remove, and the batch must still
// report S_OK.
TEST_F(BatchEditTest, RemovedHeadlineLeavesEveryFileAndOthersStayWithout)
{
    Open(files);
    AnswerEditDialog([](HWND d) { TypeText(FindControl(d, uires::IDC_IPTC_HEADLINE), ""); });
    EXPECT_EQ(PressEdit(), S_OK);

    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        const Exiv2Contents now = Now(i);
        EXPECT_TRUE(ValuesOf(now.iptc, "Iptc.Application2.Headline").empty());
        EXPECT_EQ(ValuesOf(now.iptc, "Iptc.Application2.ObjectName"), (std::vector<std::string>{kOriginals[i].name}));
        // Nothing is skipped on the new side, so a headline that survived would fail here. The old
        // side drops just the line that is meant to go.
        EXPECT_EQ(DataBut(now, {}), DataBut(before[i], {"Iptc.Application2.Headline"}));
    }
}

TEST_F(BatchEditTest, OneDayShiftMovesEachFilesOwnDate)
{
    Open(files);
    // The click opens the date dialog, which the responder queued next answers. Only after that
    // does AnswerEditDialog press OK on the edit dialog.
    AnswerEditDialog([](HWND d) { ClickButton(FindControl(d, uires::IDC_GEN_DATETIME_BUTTON)); });
    PushModalResponder([](HWND d) {
        ASSERT_EQ(GetWindowTextA(d), "Edit Date and Time");
        ClickButton(GetDlgItem(d, uires::IDC_DATE_ADD));
        TypeText(GetDlgItem(d, uires::IDC_DATE_ADD_DAYS), "1");
        ClickButton(GetDlgItem(d, IDOK));
    });
    EXPECT_EQ(PressEdit(), S_OK);

    // The shift is applied to each file's own date: 2021:06:30 becomes 2021:07:01 and 2022:12:31
    // becomes 2023:01:01, with the time of day kept. One merged date written to all files would
    // give three equal values.
    const char* const shifted[] = {"2020:01:11 08:00:00", "2021:07:01 23:30:00", "2023:01:01 12:00:00"};
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        const Exiv2Contents now = Now(i);
        EXPECT_EQ(ValuesOf(now.exif, "Exif.Image.DateTime"), (std::vector<std::string>{shifted[i]}));
        EXPECT_EQ(DataBut(now, {"Exif.Image.DateTime"}), DataBut(before[i], {"Exif.Image.DateTime"}));
    }
}

TEST_F(BatchEditTest, EachFileIsFlushedOnceAndTheFolderOnceAtTheEnd)
{
    Open(files);
    AnswerEditDialog([](HWND d) { TypeText(FindControl(d, uires::IDC_GEN_ARTIST), "Bob"); });
    // No folder is flushed before the last file's rename.
    std::size_t renamesAfterAFolderFlush = 0;
    // One action is registered for each file's rename. It looks at the folder count at that
    // moment, which the totals after the run could not reveal.
    for (std::size_t i = 0; i < files.size(); ++i) {
        InjectFileAction(FileFault::Replace, [&] {
            if (GetFlushCount(FlushKind::Folder) != 0)
                ++renamesAfterAFolderFlush;
        });
    }
    // Reset only now, so that flushes made while the files were written or opened do not enter the
    // totals.
    ResetFlushCounts();
    EXPECT_EQ(PressEdit(), S_OK);
    ClearFileFaults();
    // Three files give three file flushes but a single folder flush, which comes after the last
    // rename.
    EXPECT_EQ(GetFlushCount(FlushKind::File), files.size());
    EXPECT_EQ(GetFlushCount(FlushKind::Folder), 1u);
    EXPECT_EQ(renamesAfterAFolderFlush, 0u);
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ValuesOf(Now(i).exif, "Exif.Image.Artist"), (std::vector<std::string>{"Bob"})) << files[i];
}

TEST_F(BatchEditTest, CancelTouchesNoFileAndLeavesThePage)
{
    // Raw bytes are kept here, a stricter measure than exiv2's reading: even a rewrite that only
    // moved offsets would differ.
    std::vector<std::vector<std::uint8_t>> bytes;
    for (const std::string& file : files)
        bytes.push_back(ReadFileBytes(file));
    Open(files);
    ClickTab(Strip(), 1);
    const std::vector<CStringA> rows = Rows();

    AnswerEditDialog([](HWND d) { TypeText(FindControl(d, uires::IDC_GEN_ARTIST), "Bob"); }, IDCANCEL);
    // S_OK is 0 as well, so the result alone does not tell a cancel from a successful edit. The
    // byte comparison below does.
    EXPECT_EQ(PressEdit(), 0);

    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadFileBytes(files[i]), bytes[i]) << files[i];
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(SelectedTab(), 1);
    EXPECT_EQ(Rows(), rows);
}

TEST_F(BatchEditTest, AllowUndoPutsEachOldFileIntoTheTrash)
{
    SetSwitch(CMainDlg::kAllowUndoSwitch, 1);
    Open(files);
    AnswerEditDialog([](HWND d) { TypeText(FindControl(d, uires::IDC_GEN_ARTIST), "Bob"); });
    EXPECT_EQ(PressEdit(), S_OK);

    // Trash/files under the data folder is where the freedesktop.org trash layout keeps the
    // trashed files themselves.
    const std::vector<std::string> trashed = FilesIn(data.Path() + "/Trash/files");
    ASSERT_EQ(trashed.size(), 3u);
    // The trashed copy still holds the old artist, so it is the file from before the edit and not
    // the new one.
    EXPECT_EQ(ValuesOf(ReadExiv2Metadata(ReadFileBytes(data.Path() + "/Trash/files/" + trashed[0])).exif,
                       "Exif.Image.Artist"),
              (std::vector<std::string>{"Ann"}));
}

// As the context menu's commands: switches that cannot be read are not taken as off.
TEST_F(BatchEditTest, AStoreThatCannotBeReadStopsTheBatchBeforeTheFirstFile)
{
    Open(files);
    // Hides the fixture's member of the same name: raw bytes are needed here, not exiv2's reading.
    std::vector<std::vector<std::uint8_t>> before;
    for (const std::string& file : files)
        before.push_back(ReadFileBytes(file));
    const std::string store = "[HKEY_CURRENT_USER\\Software\\Ostrevan\\Varnolix Pro]\n\"Switch0\"=dword:00000001\n"
                              "\"bad\"=\"\\q\"\n";
    // The store is spoiled after Open, so the batch itself has to notice it when Edit is pressed.
    TestSupport::WriteFileBytes(settings.FilePath(), std::vector<std::uint8_t>(store.begin(), store.end()));
    AnswerEditDialog([](HWND d) { TypeText(FindControl(d, 1021), "Bob"); });
    ClearPlatformEvents();
    EXPECT_EQ(PressEdit(), E_FAIL);
    ASSERT_EQ(GetPlatformEvents().size(), 1u);
    EXPECT_EQ(GetPlatformEvents()[0].text,
              "The settings in " + settings.FilePath() + " cannot be read (line 3 is not valid). No file was changed.");
    EXPECT_EQ(GetPlatformEvents()[0].caption, "Varnolix Pro");
    EXPECT_EQ(GetPlatformEvents()[0].style, MB_OK | MB_ICONEXCLAMATION);
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadFileBytes(files[i]), before[i]) << files[i];
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_FALSE(std::filesystem::exists(data.Path() + "/Trash"));
}

// A file in the middle that cannot be written, or read, or whose new copy cannot take its name:
// the others are written, that one stays as it was, no temporary file is left behind, and the
// batch ends with the message that counts it.
TEST_F(BatchEditTest, FileThatFailsIsCountedAndTheOthersAreWritten)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string&)> spoil;  // what happens to b.jpg
    } const cases[] = {
        {"exiv2 cannot write its type",
         [](const std::string& file) { TestSupport::WriteFileBytes(file, UnwritableImage()); }},
        {"gone", [](const std::string& file) { std::filesystem::remove(file); }},
        {"not an image any more", [](const std::string& file) { TestSupport::WriteFileBytes(file, {'x', 'y', 'z'}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left b.jpg spoiled or removed and the other two edited, so all three are
        // written anew.
        MakeFiles();
        Open(files);
        // Spoiled after Open: the page has already accepted the list, and the failure first shows
        // while the batch runs.
        c.spoil(files[1]);
        // Taken after the spoiling, because in the case "gone" the folder holds only two files
        // from here on.
        const std::vector<std::string> folderBefore = FilesIn(folder.Path());
        // Empty bytes stand for a file that does not exist, and the comparison further down is
        // then left out.
        const std::vector<std::uint8_t> middle =
            std::filesystem::exists(files[1]) ? ReadFileBytes(files[1]) : std::vector<std::uint8_t>();
        AnswerEditDialog([](HWND d) { TypeText(FindControl(d, uires::IDC_GEN_ARTIST), "Bob"); });
        ClearPlatformEvents();
        EXPECT_EQ(PressEdit(), E_FAIL);
        ASSERT_EQ(GetPlatformEvents().size(), 1u);
        EXPECT_EQ(GetPlatformEvents()[0].text, "1 of 3 files could not be processed.");
        EXPECT_EQ(GetPlatformEvents()[0].caption, "Varnolix Pro");
        EXPECT_EQ(GetPlatformEvents()[0].style, MB_OK | MB_ICONEXCLAMATION);

        // a.jpg comes before the failing file and c.jpg after it, so a batch that stopped at the
        // failure would be caught by the second check.
        EXPECT_EQ(ValuesOf(Now(0).exif, "Exif.Image.Artist"), (std::vector<std::string>{"Bob"}));
        EXPECT_EQ(ValuesOf(Now(2).exif, "Exif.Image.Artist"), (std::vector<std::string>{"Bob"}));
        if (!middle.empty()) {
            EXPECT_EQ(ReadFileBytes(files[1]), middle);
        }
        EXPECT_EQ(FilesIn(folder.Path()), folderBefore);
        EXPECT_TRUE(HasRow("FileName\tc.jpg"));
        // Destroys this case's dialog before the next round rewrites the files and opens a new
        // one.
        dialog.reset();
    }
}

TEST_F(BatchEditTest, NewNameThatCannotBeTakenKeepsTheOldFileAndShowsItsContent)
{
    Open({files[0]});
    const std::vector<std::uint8_t> old = ReadFileBytes(files[0]);
    AnswerEditDialog([](HWND d) { TypeText(FindControl(d, uires::IDC_GEN_ARTIST), "Bob"); });
    // The new content is prepared, but the rename onto the old name fails with EACCES, so the old
    // file has to stay in place.
    InjectFileFault(FileFault::Replace, EACCES);
    // Failing HRESULTs are negative. The test asks only for a failure, not for a certain code.
    EXPECT_LT(PressEdit(), 0);
    ClearFileFaults();

    EXPECT_EQ(ReadFileBytes(files[0]), old);
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
    // The save succeeded, so the page was rebuilt from the file, which kept the old artist.
    ClickTab(Strip(), 1);
    EXPECT_TRUE(HasRow("Artist\tAnn"));
}

TEST_F(BatchEditTest, FileThatCannotBeSavedAtTheEndIsCountedAndShownAsItIs)
{
    // Written before Open, unlike in the test above, so the page starts on a last file that can be
    // read but never saved.
    TestSupport::WriteFileBytes(files[2], UnwritableImage());
    Open(files);
    AnswerEditDialog([](HWND d) { TypeText(FindControl(d, uires::IDC_GEN_ARTIST), "Bob"); });
    EXPECT_EQ(PressEdit(), E_FAIL);

    // The page shows the last file as it is on disk, not the merge that could not be saved.
    EXPECT_EQ(Tabs(), (std::vector<CStringA>{"File", "Exif"}));
    EXPECT_TRUE(HasRow("FileName\tc.jpg"));
    ClickTab(Strip(), 1);
    EXPECT_FALSE(HasRow("Artist\tBob"));
    EXPECT_EQ(ValuesOf(Now(1).exif, "Exif.Image.Artist"), (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
}

// The size of the EXIF thumbnail of a file, 0 x 0 when it has none.
std::pair<std::uint32_t, std::uint32_t> ThumbnailSize(const Exiv2Contents& contents)
{
    if (contents.thumbnail.empty())
        return {0, 0};
    IMILib::CImiBitmap bitmap;
    // A thumbnail that does not decode fails the test here instead of passing as a size of 0 x 0.
    EXPECT_TRUE(SUCCEEDED(IMILib::DecodeImage(contents.thumbnail.data(), contents.thumbnail.size(), bitmap)));
    return {bitmap.GetWidth(), bitmap.GetHeight()};
}

TEST_F(MainDlgTest, MissingThumbnailIsMadeFittedIntoTheBoxWithSwitch3)
{
    struct Case
    {
        int width, height;
        // The longer side becomes 160 and the other follows in proportion, rounded down: 300 x 200
        // gives 200 * 160 / 300 = 106.67, so 106. The 250 x 250 image gets the full 160 x 160.
        std::uint32_t thumbWidth, thumbHeight;
    } const cases[] = {
        {400, 300, 160, 120},
        {300, 400, 120, 160},
        {300, 200, 160, 106},
        {250, 250, 160, 160},
    };
    SetSwitch(CMainDlg::kCreateThumbnailSwitch, 1);
    std::vector<std::string> files;
    // The files made from cases come first, so files[i] matches cases[i]. The files that already
    // have a thumbnail follow from index std::size(cases) on.
    for (const Case& c : cases)
        files.push_back(WriteJpeg(std::to_string(c.width) + "x" + std::to_string(c.height) + ".jpg",
                                  ArtistOnly(), c.width, c.height));
    // A file with a thumbnail keeps it, also one whose thumbnail does not decode.
    Exiv2Metadata withThumbnail = ArtistOnly();
    withThumbnail.thumbnail = TestSupport::FixtureThumbnail::Jpeg;
    files.push_back(WriteJpeg("has.jpg", withThumbnail, 400, 300));
    withThumbnail.thumbnailBytes = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0xFF, 0xD9};
    files.push_back(WriteJpeg("damaged.jpg", withThumbnail, 400, 300));
    std::vector<std::vector<std::uint8_t>> kept;
    for (std::size_t i = std::size(cases); i < files.size(); ++i)
        kept.push_back(ReadExiv2Metadata(ReadFileBytes(files[i])).thumbnail);

    Open(files);
    // OK is pressed without any change in the dialog, and the missing thumbnails are made all the
    // same.
    PushModalResponder([](HWND d) { ClickButton(GetDlgItem(d, IDOK)); });
    EXPECT_EQ(PressEdit(), S_OK);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(files[i]);
        const Exiv2Contents now = ReadExiv2Metadata(ReadFileBytes(files[i]));
        EXPECT_EQ(now.thumbnailExtension, ".jpg");
        EXPECT_EQ(ThumbnailSize(now), std::make_pair(cases[i].thumbWidth, cases[i].thumbHeight));
    }
    for (std::size_t i = std::size(cases); i < files.size(); ++i) {
        // If the setup had produced no thumbnail, the comparison below would pass with two empty
        // values and prove nothing.
        ASSERT_FALSE(kept[i - std::size(cases)].empty());
        EXPECT_EQ(ReadExiv2Metadata(ReadFileBytes(files[i])).thumbnail, kept[i - std::size(cases)]) << files[i];
    }
}

// Counterpart of the test above: the same 400 x 300 size and the same plain OK, but the switch is
// not set.
TEST_F(MainDlgTest, NoThumbnailIsMadeWithoutSwitch3)
{
    const std::string file = WriteJpeg("a.jpg", ArtistOnly(), 400, 300);
    Open({file});
    PushModalResponder([](HWND d) { ClickButton(GetDlgItem(d, IDOK)); });
    EXPECT_EQ(PressEdit(), S_OK);
    EXPECT_TRUE(ReadExiv2Metadata(ReadFileBytes(file)).thumbnail.empty());
}

}  // namespace
