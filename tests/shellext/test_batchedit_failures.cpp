// Files of a batch edit that cannot be processed: they are counted in the closing message and
// make the batch fail, the other files are written, and the page never shows a merge that did
// not reach its file.
#include "test_maindlg_fixture.h"

#include "platform/eventlog.h"
#include "platform/faults.h"
#include "shellext/uires.h"

#include <cerrno>
#include <functional>

using TestSupport::Exiv2Metadata;
using TestSupport::ReadExiv2Metadata;
using TestSupport::ReadFileBytes;
using TestSupport::ValuesOf;

namespace {

constexpr int kArtistEdit = uires::IDC_GEN_ARTIST;
constexpr int kDateTimeButton = uires::IDC_GEN_DATETIME_BUTTON;
constexpr const char* kDateTime = "Exif.Image.DateTime";

std::vector<CStringA> MessageTexts()
{
    std::vector<CStringA> texts;
    for (const PlatformEvent& e : GetPlatformEvents()) {
        if (e.kind == PlatformEventKind::MessageBox)
            texts.push_back(e.text);
    }
    return texts;
}

Exiv2Metadata WithDate(const char* dateTime, const char* type = "")
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Artist", "Ann", ""}};
    if (dateTime)
        m.exif.push_back({kDateTime, dateTime, type});
    return m;
}

// The edit dialog's answer: the date button of "Date Time", then the shift in the date dialog.
void AnswerWithShift(char sign, const char* days)
{
    PushModalResponder([](HWND d) { ClickButton(FindControl(d, kDateTimeButton)); });
    PushModalResponder([sign, days](HWND d) {
        ASSERT_EQ(GetWindowTextA(d), "Edit Date and Time");
        ClickButton(GetDlgItem(d, sign == '+' ? uires::IDC_DATE_ADD : uires::IDC_DATE_SUBTRACT));
        TypeText(GetDlgItem(d, sign == '+' ? uires::IDC_DATE_ADD_DAYS : uires::IDC_DATE_SUBTRACT_DAYS), days);
        ClickButton(GetDlgItem(d, IDOK));
    });
    PushModalResponder([](HWND d) { ClickButton(GetDlgItem(d, IDOK)); });
}

// The write-back of the shown file fails at each of its steps: the page afterwards lists what
// the file holds, which is what it held before.
TEST_F(MainDlgTest, ShownFileWhoseWriteBackFailsIsShownAsItIs)
{
    struct Case
    {
        const char* name;
        FileFault fault;
    } const cases[] = {
        {"no temporary file", FileFault::CreateTemporary},
        {"no flush", FileFault::Flush},
        {"no rename", FileFault::Replace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = WriteJpeg("a.jpg", WithDate("2020:01:01 10:00:00"));
        const std::vector<std::uint8_t> before = ReadFileBytes(file);
        Open({file});
        ClickTab(Strip(), 1);
        ASSERT_TRUE(HasRow("Artist\tAnn"));
        PushModalResponder([](HWND d) {
            TypeText(FindControl(d, kArtistEdit), "Bob");
            ClickButton(GetDlgItem(d, IDOK));
        });
        ClearPlatformEvents();
        InjectFileFault(c.fault, ENOSPC);
        EXPECT_EQ(PressEdit(), E_FAIL);
        ClearFileFaults();

        EXPECT_EQ(MessageTexts(), std::vector<CStringA>{"1 of 1 files could not be processed."});
        EXPECT_EQ(ReadFileBytes(file), before);
        EXPECT_EQ(SelectedTab(), 1);
        EXPECT_TRUE(HasRow("Artist\tAnn"));
        ClickTab(Strip(), 0);
        ClickTab(Strip(), 1);
        EXPECT_TRUE(HasRow("Artist\tAnn"));
        EXPECT_FALSE(HasRow("Artist\tBob"));
        dialog.reset();
    }
}

// A shift that cannot move a file's own date fails that file, which is not written; the other
// file is shifted. A file without the date gets none.
TEST_F(MainDlgTest, ShiftThatCannotMoveTheDateFailsThatFileAlone)
{
    struct Case
    {
        const char* name;
        Exiv2Metadata odd;
        char sign;
        bool fails;
        std::vector<std::string> after;  // the odd file's DateTime afterwards
    } const cases[] = {
        {"past the end of the range", WithDate("9999:12:31 12:00:00"), '+', true, {"9999:12:31 12:00:00"}},
        {"before the start of the range", WithDate("0100:01:01 00:00:00"), '-', true, {"0100:01:01 00:00:00"}},
        {"zero placeholder", WithDate("0000:00:00 00:00:00"), '+', true, {"0000:00:00 00:00:00"}},
        {"blank placeholder", WithDate("    :  :     :  :  "), '+', true, {"    :  :     :  :  "}},
        {"no such day", WithDate("2020:02:30 10:00:00"), '+', true, {"2020:02:30 10:00:00"}},
        {"a date stored as a number", WithDate("2020", "Short"), '+', true, {"2020"}},
        {"no date", WithDate(nullptr), '+', false, {}},
        {"to the last day", WithDate("9999:12:30 12:00:00"), '+', false, {"9999:12:31 12:00:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> files = {WriteJpeg("odd.jpg", c.odd),
                                                WriteJpeg("good.jpg", WithDate("2020:01:01 10:00:00"))};
        const std::vector<std::uint8_t> odd = ReadFileBytes(files[0]);
        Open(files);
        AnswerWithShift(c.sign, "1");
        ClearPlatformEvents();
        EXPECT_EQ(PressEdit(), c.fails ? E_FAIL : S_OK);

        EXPECT_EQ(MessageTexts(), c.fails ? std::vector<CStringA>{"1 of 2 files could not be processed."}
                                          : std::vector<CStringA>{});
        if (c.fails) {
            EXPECT_EQ(ReadFileBytes(files[0]), odd);
        }
        EXPECT_EQ(ValuesOf(ReadExiv2Metadata(ReadFileBytes(files[0])).exif, kDateTime), c.after);
        EXPECT_EQ(ValuesOf(ReadExiv2Metadata(ReadFileBytes(files[1])).exif, kDateTime),
                  std::vector<std::string>{c.sign == '+' ? "2020:01:02 10:00:00" : "2019:12:31 10:00:00"});
        dialog.reset();
    }
}

// The last file's shift fails: the page shows that file's date as it is, not the merge.
TEST_F(MainDlgTest, FailedShiftOfTheLastFileLeavesThePageOnItsOwnDate)
{
    const std::string file = WriteJpeg("a.jpg", WithDate("9999:12:31 12:00:00"));
    Open({file});
    ClickTab(Strip(), 1);
    const std::vector<CStringA> rows = Rows();
    AnswerWithShift('+', "1");
    EXPECT_EQ(PressEdit(), E_FAIL);
    ClickTab(Strip(), 0);
    ClickTab(Strip(), 1);
    EXPECT_EQ(Rows(), rows);
}

}  // namespace
