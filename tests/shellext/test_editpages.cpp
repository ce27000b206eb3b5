/*
 * Tests the edit pages one by one, each created without the surrounding dialog. A page loads its
 * controls from the buffer, tracks which fields the user changes, and writes those back in Apply.
 * A state button next to a field is enabled while the field counts as changed, and clicking it
 * restores the loaded value. The buffer has to be filled before the page is created, and tests
 * clear the changed flags first so that FlaggedCount shows what Apply wrote. Buttons that open a
 * dialog need their callback queued before the click, since the click runs the dialog to its end.
 */
#include "shellext/editpages.h"

#include "imilib/vargps.h"
#include "shellext/uires.h"
#include "test_editdlg_fixture.h"

using namespace IMILib;

namespace {

class EditPagesTest : public EditBufferTest
{
protected:
    // The date part is an arbitrary valid one, because a SYSTEMTIME with month or day 0 is no
    // valid date. The tests expect it to be dropped when a time of day is stored.
    static SYSTEMTIME TimeOfDay(WORD h, WORD m, WORD s)
    {
        SYSTEMTIME st{};
        st.wYear = 2001, st.wMonth = 2, st.wDay = 3, st.wHour = h, st.wMinute = m, st.wSecond = s;
        return st;
    }

    // Looks an entry up by its exact label, so a test does not depend on the order of the list.
    // ADD_FAILURE is used because a fatal assertion cannot leave a function that returns int; the
    // -1 lets the test go on after the failure is recorded.
    static int ComboIndex(HWND combo, const char* text)
    {
        const std::vector<ComboItem> items = GetComboItems(combo);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].text == text)
                return static_cast<int>(i);
        }
        ADD_FAILURE() << "no entry " << text;
        return -1;
    }
};

// One row ties a control to the tag it must show. The text is what goes into the buffer and not
// necessarily what the control displays.
struct ShownCase
{
    int control;
    const char* path;
    const char* text;
};

// Creates a page over the filled buffer and compares its controls with the texts the buffer gives
// for the same tags. Comparing with the input would fail where a tag formats its value: an
// altitude entered as 12.5 reads back as "12.50 m". The wrong tag behind a control shows up
// because the texts differ from row to row.
template <class Page>
void ExpectFieldsShown(CImiMetadata& buffer, const ShownCase* cases, std::size_t count)
{
    Page page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    for (std::size_t i = 0; i < count; ++i) {
        CStringA expected;
        ASSERT_TRUE(buffer.GetValueText(CTagsRegistryServer::GetInstance()->GetIdByPath(cases[i].path), expected));
        // An empty expected text would also match a control that was never filled, so it is ruled
        // out first.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, cases[i].control), expected) << cases[i].path;
    }
}

TEST_F(EditPagesTest, EachFieldShowsItsTag)
{
    static const ShownCase general[] = {
        {uires::IDC_GEN_MODEL, "/Exif/Image/Model", "Model X"},
        {uires::IDC_GEN_MAKE, "/Exif/Image/Make", "Maker"},
        {uires::IDC_GEN_ARTIST, "/Exif/Image/Artist", "Ann"},
        {uires::IDC_GEN_COPYRIGHT, "/Exif/Image/Copyright", "(c) Ann"},
        {uires::IDC_GEN_DESCRIPTION, "/Exif/Image/Description", "A lake"},
        {uires::IDC_GEN_COMMENT, "/Exif/Photo/UserComment", "Hello"},
        {uires::IDC_GEN_DATETIME, "/Exif/Image/DateTime", "2020-01-02 03:04:05"},
        {uires::IDC_GEN_DATETIME_ORIGINAL, "/Exif/Photo/DateTimeOriginal", "2019-05-06 07:08:09"},
        {uires::IDC_GEN_DATETIME_DIGITIZED, "/Exif/Photo/DateTimeDigitized", "2018-10-11 12:13:14"},
    };
    // The two coordinates are written differently on purpose of coverage: three numbers for the
    // latitude, two with a decimal fraction for the longitude. Both must parse.
    static const ShownCase gps[] = {
        {uires::IDC_GPS_LATITUDE, "/Exif/Gps/Latitude", "40 26 46.3"},
        {uires::IDC_GPS_LONGITUDE, "/Exif/Gps/Longitude", "79 58.5"},
        {uires::IDC_GPS_ALTITUDE, "/Exif/Gps/Altitude", "12.5"},
    };
    // The caption contains a CR LF pair, which has to survive the way through the buffer and into
    // the control.
    static const ShownCase iptc[] = {
        {uires::IDC_IPTC_OBJECT_NAME, "/Iptc/Application/ObjectName", "Object"},
        {uires::IDC_IPTC_HEADLINE, "/Iptc/Application/Headline", "Headline"},
        {uires::IDC_IPTC_BYLINE, "/Iptc/Application/Byline", "Byline"},
        {uires::IDC_IPTC_BYLINE_TITLE, "/Iptc/Application/BylineTitle", "Title"},
        {uires::IDC_IPTC_CREDIT, "/Iptc/Application/Credit", "Credit"},
        {uires::IDC_IPTC_COPYRIGHT, "/Iptc/Application/Copyright", "Copyright"},
        {uires::IDC_IPTC_WRITER, "/Iptc/Application/Writer", "Writer"},
        {uires::IDC_IPTC_SOURCE, "/Iptc/Application/Source", "Source"},
        {uires::IDC_IPTC_CAPTION, "/Iptc/Application/Caption", "Line one\r\nLine two"},
        {uires::IDC_IPTC_SPECIAL_INSTRUCTIONS, "/Iptc/Application/SpecialInstructions", "Handle with care"},
    };
    // Fill takes a braced list, so the table rows are passed one at a time. Filling one tag leaves
    // those filled before it in place.
    for (const ShownCase& c : general)
        Fill({{c.path, c.text}});
    for (const ShownCase& c : gps)
        Fill({{c.path, c.text}});
    for (const ShownCase& c : iptc)
        Fill({{c.path, c.text}});
    EXPECT_EQ(Text("/Exif/Image/DateTime"), "2020-01-02 03:04:05");

    ExpectFieldsShown<CEditMetaGeneralDlgPage>(buffer, general, std::size(general));
    ExpectFieldsShown<CEditMetaExifGpsDlgPage>(buffer, gps, std::size(gps));
    ExpectFieldsShown<CEditMetaIptcGeneralDlgPage>(buffer, iptc, std::size(iptc));
}

// Takes fields of one page through the different outcomes: changed, retyped to the same text,
// emptied, reverted with and without a loaded value, and untouched. Apply must tell them apart by
// the change mark and not by comparing texts.
TEST_F(EditPagesTest, ChangesAreTrackedRevertedAndWritten)
{
    Fill({{"/Iptc/Application/ObjectName", "Obj"},
          {"/Iptc/Application/Headline", "Old"},
          {"/Iptc/Application/Credit", "Agency"},
          {"/Iptc/Application/Source", "Src"}});
    CEditMetaIptcGeneralDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    auto item = [&](int id) { return page.GetDlgItem(id); };
    // The loop counts through control ids, so the state buttons must be numbered without gaps from
    // the object name to the special instructions. A new id placed in this range without a button
    // on the page would break the test.
    for (int button = uires::IDC_IPTC_OBJECT_NAME_STATE; button <= uires::IDC_IPTC_SPECIAL_INSTRUCTIONS_STATE;
         ++button) {
        EXPECT_FALSE(IsWindowEnabled(item(button))) << button;
        // The image is dereferenced in the next two checks, so a missing one has to end the test
        // here.
        ASSERT_NE(ButtonIcon(item(button)), nullptr);
        EXPECT_EQ(ButtonIcon(item(button))->bitmapId, uires::IDB_STATEICONS);
        EXPECT_EQ(ButtonIcon(item(button))->index, 0);
    }
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, uires::IDC_IPTC_COPYRIGHT), "");  // no item: an empty control

    TypeText(item(uires::IDC_IPTC_HEADLINE), "New");
    // Typing enables the state button at once, without waiting for Apply.
    EXPECT_TRUE(IsWindowEnabled(item(uires::IDC_IPTC_HEADLINE_STATE)));
    // Typing the old text back still counts as a change.
    TypeText(item(uires::IDC_IPTC_CREDIT), "Other");
    TypeText(item(uires::IDC_IPTC_CREDIT), "Agency");
    EXPECT_TRUE(IsWindowEnabled(item(uires::IDC_IPTC_CREDIT_STATE)));
    // A cleared field that had a value becomes a removal.
    TypeText(item(uires::IDC_IPTC_OBJECT_NAME), "");
    // Reverting restores the loaded text, with or without a loaded value.
    TypeText(item(uires::IDC_IPTC_SOURCE), "Changed");
    ClickButton(item(uires::IDC_IPTC_SOURCE_STATE));
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, uires::IDC_IPTC_SOURCE), "Src");
    EXPECT_FALSE(IsWindowEnabled(item(uires::IDC_IPTC_SOURCE_STATE)));
    // Byline had no item when the page was loaded, so reverting means an empty control. Below,
    // Apply must not create an item for it either.
    TypeText(item(uires::IDC_IPTC_BYLINE), "Someone");
    ClickButton(item(uires::IDC_IPTC_BYLINE_STATE));
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, uires::IDC_IPTC_BYLINE), "");
    EXPECT_FALSE(IsWindowEnabled(item(uires::IDC_IPTC_BYLINE_STATE)));

    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(Text("/Iptc/Application/Headline"), "New");
    EXPECT_TRUE(IsFlagged("/Iptc/Application/Headline"));
    EXPECT_TRUE(IsFlagged("/Iptc/Application/Credit"));
    EXPECT_TRUE(IsRemovalMark("/Iptc/Application/ObjectName"));
    EXPECT_FALSE(IsFlagged("/Iptc/Application/Source"));
    EXPECT_EQ(Item("/Iptc/Application/Byline"), nullptr);
    EXPECT_EQ(Item("/Iptc/Application/Copyright"), nullptr);
    // Headline, Credit and ObjectName make up the three. Source and Byline were reverted, and the
    // remaining fields were not touched.
    EXPECT_EQ(FlaggedCount(), 3);

    // Apply keeps the marks: a second OK writes the same fields again.
    buffer.SetChangedFlags(0);
    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(FlaggedCount(), 3);
    EXPECT_EQ(BeepCount(), 0);
}

// The page checks its changed fields before it writes the first of them. The valid latitude
// reference therefore stays out of the buffer as long as the altitude next to it does not parse.
TEST_F(EditPagesTest, FailingFieldBeepsAndWritesNothingOfItsPage)
{
    CEditMetaExifGpsDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    HWND latitudeRef = page.GetDlgItem(uires::IDC_GPS_LATITUDE_REF);
    ChooseComboItem(latitudeRef, ComboIndex(latitudeRef, "South latitude"));
    TypeText(page.GetDlgItem(uires::IDC_GPS_ALTITUDE), "abc");

    EXPECT_FALSE(page.Apply());
    EXPECT_EQ(page.GetFailingControlId(), static_cast<UINT>(uires::IDC_GPS_ALTITUDE));
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(GetPlatformEvents().back().style, 0xFFFFFFFFu);
    // Without the check before writing, this would be 1, because the latitude reference on its own
    // is valid.
    EXPECT_EQ(FlaggedCount(), 0);

    // Later changes are tracked as usual and the next Apply writes them all.
    HWND altitudeRef = page.GetDlgItem(uires::IDC_GPS_ALTITUDE_REF);
    ChooseComboItem(altitudeRef, ComboIndex(altitudeRef, "Below sea level"));
    EXPECT_TRUE(IsWindowEnabled(page.GetDlgItem(uires::IDC_GPS_ALTITUDE_REF_STATE)));
    TypeText(page.GetDlgItem(uires::IDC_GPS_ALTITUDE), "12.5");
    ASSERT_TRUE(page.Apply());
    // A successful Apply resets the id to 0, so an earlier failure is not reported again.
    EXPECT_EQ(page.GetFailingControlId(), 0u);
    EXPECT_EQ(Text("/Exif/Gps/Altitude"), "12.50 m");
    std::uint32_t ref = 0;
    ASSERT_TRUE(buffer.GetValue(Id("/Exif/Gps/LatitudeRef"))->GetUInt(&ref, 0));
    // Latitude references are stored as the character code, here 'S' or 83, while the altitude
    // reference below is the plain number 1. The combo entries carry the same numbers as item
    // data.
    EXPECT_EQ(ref, static_cast<std::uint32_t>('S'));
    ASSERT_TRUE(buffer.GetValue(Id("/Exif/Gps/AltitudeRef"))->GetUInt(&ref, 0));
    EXPECT_EQ(ref, 1u);
}

// A field is held to its format only if it is marked as changed. A text that does not parse in an
// unmarked field neither fails Apply nor overwrites the loaded value.
TEST_F(EditPagesTest, UnchangedFieldThatDoesNotParseIsNoError)
{
    Fill({{"/Exif/Image/DateTime", "2020-01-02 03:04:05"}});
    CEditMetaGeneralDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    // The date edits have no change handler: a text set here leaves the field unchanged.
    SetWindowTextA(page.GetDlgItem(uires::IDC_GEN_DATETIME), "not a date");
    EXPECT_FALSE(IsWindowEnabled(page.GetDlgItem(uires::IDC_GEN_DATETIME_STATE)));
    EXPECT_TRUE(page.Apply());
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_EQ(FlaggedCount(), 0);
}

TEST_F(EditPagesTest, ReferenceCombosOfferTheLabelsBehindAnEmptyEntry)
{
    {
        CEditMetaExifGpsDlgPage page(&buffer);
        ASSERT_TRUE(page.Create(nullptr));
        const std::vector<ComboItem> items = GetComboItems(page.GetDlgItem(uires::IDC_GPS_LATITUDE_REF));
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0].text, "");
        // The empty entry needs a number that differs from the references. The literal is
        // unsigned, so with a 64-bit LPARAM it is 4294967295 and not -1.
        EXPECT_EQ(items[0].data, static_cast<LPARAM>(0xFFFFFFFF));
        EXPECT_EQ(items[1].text, "North latitude");
        // 78 is the code of 'N', and 83 below is that of 'S'.
        EXPECT_EQ(items[1].data, 78);
        EXPECT_EQ(items[2].text, "South latitude");
        EXPECT_EQ(items[2].data, 83);
        // With no value loaded, the empty entry itself is selected. Index 0 is different from
        // CB_ERR, which would mean that no entry is selected.
        for (int combo : {uires::IDC_GPS_LATITUDE_REF, uires::IDC_GPS_LONGITUDE_REF, uires::IDC_GPS_ALTITUDE_REF})
            EXPECT_EQ(SendMessageA(page.GetDlgItem(combo), CB_GETCURSEL), 0) << combo;
    }

    const struct {
        const char* path;
        const char* value;
        int combo;
        const char* shown;
    } cases[] = {
        {"/Exif/Gps/LatitudeRef", "N", uires::IDC_GPS_LATITUDE_REF, "North latitude"},
        {"/Exif/Gps/LongitudeRef", "W", uires::IDC_GPS_LONGITUDE_REF, "West longitude"},
        {"/Exif/Gps/AltitudeRef", "1", uires::IDC_GPS_ALTITUDE_REF, "Below sea level"},
        {"/Exif/Gps/LatitudeRef", "X", uires::IDC_GPS_LATITUDE_REF, ""},  // no entry has the value
    };
    for (const auto& c : cases) {
        // The previous pass left a removal mark in the buffer. Clearing it gives every case a
        // buffer with one item, which matters for LatitudeRef as it occurs twice.
        buffer.Clear();
        Fill({{c.path, c.value}});
        CEditMetaExifGpsDlgPage page(&buffer);
        ASSERT_TRUE(page.Create(nullptr));
        EXPECT_EQ(GetWindowTextA(page.GetDlgItem(c.combo)), c.shown) << c.path << " " << c.value;
        // Choosing the empty entry removes the tag.
        ChooseComboItem(page.GetDlgItem(c.combo), 0);
        ASSERT_TRUE(page.Apply());
        EXPECT_TRUE(IsRemovalMark(c.path)) << c.path;
    }
}

// The picker has a state without a time, which stands for a missing tag. The test goes from no
// value through a loaded, a picked and a cleared time back to the loaded one.
TEST_F(EditPagesTest, TimeStampPickerAndItsNoneState)
{
    {
        CEditMetaExifGpsDlgPage page(&buffer);
        ASSERT_TRUE(page.Create(nullptr));
        HWND picker = page.GetDlgItem(uires::IDC_GPS_TIMESTAMP);
        EXPECT_EQ(GetPickerFormat(picker), "HH:mm:ss");
        SYSTEMTIME st{};
        EXPECT_EQ(SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)),
                  static_cast<LRESULT>(GDT_NONE));
        // Nothing changed: the page writes nothing.
        ASSERT_TRUE(page.Apply());
        // GDT_NONE in an untouched picker is no removal; that takes a change by the user, as
        // further down.
        EXPECT_EQ(FlaggedCount(), 0);
    }

    Fill({{"/Exif/Gps/TimeStamp", "12:34:56"}});
    CEditMetaExifGpsDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    HWND picker = page.GetDlgItem(uires::IDC_GPS_TIMESTAMP);
    SYSTEMTIME st{};
    ASSERT_EQ(SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)),
              static_cast<LRESULT>(GDT_VALID));
    EXPECT_EQ(st.wHour, 12);
    EXPECT_EQ(st.wMinute, 34);
    EXPECT_EQ(st.wSecond, 56);

    const SYSTEMTIME picked = TimeOfDay(1, 2, 3);
    PickDateTime(picker, &picked);
    EXPECT_TRUE(IsWindowEnabled(page.GetDlgItem(uires::IDC_GPS_TIMESTAMP_STATE)));
    ASSERT_TRUE(page.Apply());
    // The day 2001-02-03 that came with the picked time is gone; the tag holds just the time of
    // day.
    EXPECT_EQ(Text("/Exif/Gps/TimeStamp"), "01:02:03");

    // Clearing the check box removes the time stamp.
    PickDateTime(picker, nullptr);
    ASSERT_TRUE(page.Apply());
    EXPECT_TRUE(IsRemovalMark("/Exif/Gps/TimeStamp"));

    // The state button brings the loaded time back.
    ClickButton(page.GetDlgItem(uires::IDC_GPS_TIMESTAMP_STATE));
    ASSERT_EQ(SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)),
              static_cast<LRESULT>(GDT_VALID));
    // Hour 12 comes from the value loaded at creation. Two calls of Apply have since written
    // 01:02:03 and a removal, and neither replaced what the button restores.
    EXPECT_EQ(st.wHour, 12);
}

// The date dialog gets its start value from the edit next to the button and puts its result back
// as text. Confirming it marks the field as changed, cancelling does not.
TEST_F(EditPagesTest, DateButtonsRunTheDateDialogOnTheirField)
{
    Fill({{"/Exif/Image/DateTime", "2020-01-02 03:04:05"}});
    CEditMetaGeneralDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    for (int button : {uires::IDC_GEN_DATETIME_BUTTON, uires::IDC_GEN_DATETIME_ORIGINAL_BUTTON,
                       uires::IDC_GEN_DATETIME_DIGITIZED_BUTTON}) {
        ASSERT_NE(ButtonIcon(page.GetDlgItem(button)), nullptr);
        EXPECT_EQ(ButtonIcon(page.GetDlgItem(button))->bitmapId, uires::IDB_BUTTONICONS);
        EXPECT_EQ(ButtonIcon(page.GetDlgItem(button))->index, 0);  // the clock
    }

    // Cancel changes nothing.
    PushModalResponder([](HWND d) {
        SYSTEMTIME st{};
        SendMessageA(GetDlgItem(d, uires::IDC_DATE_DATE), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
        EXPECT_EQ(st.wYear, 2020);  // the dialog opens on the field's value
        EXPECT_EQ(st.wDay, 2);
        ClickButton(GetDlgItem(d, IDCANCEL));
    });
    ClickButton(page.GetDlgItem(uires::IDC_GEN_DATETIME_BUTTON));
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, uires::IDC_GEN_DATETIME), "2020-01-02 03:04:05");
    EXPECT_FALSE(IsWindowEnabled(page.GetDlgItem(uires::IDC_GEN_DATETIME_STATE)));

    // A shift of one day: the edit shows its text and Apply parses it back.
    PushModalResponder([](HWND d) {
        ClickButton(GetDlgItem(d, uires::IDC_DATE_ADD));
        TypeText(GetDlgItem(d, uires::IDC_DATE_ADD_DAYS), "1");
        ClickButton(GetDlgItem(d, IDOK));
    });
    ClickButton(page.GetDlgItem(uires::IDC_GEN_DATETIME_BUTTON));
    // The text describes the shift itself, + 1 day, and not the loaded date moved to 2020-01-03.
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, uires::IDC_GEN_DATETIME), "+ 1 / 00:00:00");
    EXPECT_TRUE(IsWindowEnabled(page.GetDlgItem(uires::IDC_GEN_DATETIME_STATE)));

    // The other two buttons belong to their own fields; an empty field opens on the zero date.
    const struct {
        int button;
        int edit;
        const char* path;
    } others[] = {
        {uires::IDC_GEN_DATETIME_ORIGINAL_BUTTON, uires::IDC_GEN_DATETIME_ORIGINAL, "/Exif/Photo/DateTimeOriginal"},
        {uires::IDC_GEN_DATETIME_DIGITIZED_BUTTON, uires::IDC_GEN_DATETIME_DIGITIZED, "/Exif/Photo/DateTimeDigitized"},
    };
    for (const auto& c : others) {
        // The callback confirms without touching anything, so the start value itself becomes the
        // result: the zero date appears as text in a field that was empty.
        PushModalResponder([](HWND d) { ClickButton(GetDlgItem(d, IDOK)); });
        ClickButton(page.GetDlgItem(c.button));
        EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, c.edit), "1899-12-30 00:00:00") << c.path;
    }

    ASSERT_TRUE(page.Apply());
    auto shift = DynamicPtrCast<CImiVarExifDateTime>(buffer.GetValue(Id("/Exif/Image/DateTime")));
    ASSERT_TRUE(shift);
    // The shift reaches the buffer unresolved, with mode '+' and one day, in place of the date
    // loaded from it.
    EXPECT_EQ(shift->GetMode(), static_cast<std::uint32_t>('+'));
    EXPECT_EQ(shift->GetShift().GetDays(), 1);
    for (const auto& c : others)
        EXPECT_EQ(Text(c.path), "1899-12-30 00:00:00") << c.path;
    EXPECT_EQ(FlaggedCount(), 3);
}

TEST_F(EditPagesTest, CoordinateButtonsRunTheCoordinateDialog)
{
    Fill({{"/Exif/Gps/Latitude", "40 26 46.3"}});
    // Kept in the form the buffer formats it, because that is what the edit shows and what must
    // come back unchanged.
    const CStringA latitude = Text("/Exif/Gps/Latitude");
    CEditMetaExifGpsDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    for (int button : {uires::IDC_GPS_LATITUDE_BUTTON, uires::IDC_GPS_LONGITUDE_BUTTON}) {
        ASSERT_NE(ButtonIcon(page.GetDlgItem(button)), nullptr);
        EXPECT_EQ(ButtonIcon(page.GetDlgItem(button))->bitmapId, uires::IDB_BUTTONICONS);
        EXPECT_EQ(ButtonIcon(page.GetDlgItem(button))->index, 3);  // the globe
    }

    // Cancel changes nothing.
    PushModalResponder([](HWND d) { ClickButton(GetDlgItem(d, IDCANCEL)); });
    ClickButton(page.GetDlgItem(uires::IDC_GPS_LATITUDE_BUTTON));
    EXPECT_FALSE(IsWindowEnabled(page.GetDlgItem(uires::IDC_GPS_LATITUDE_STATE)));

    // OK marks the field changed even when nothing was altered in the dialog.
    PushModalResponder([](HWND d) {
        // A loaded coordinate opens the dialog in its degrees, minutes and seconds mode, even
        // though the test never chose one.
        EXPECT_EQ(SendMessageA(GetDlgItem(d, uires::IDC_COORD_DMS), BM_GETCHECK), BST_CHECKED);
        ClickButton(GetDlgItem(d, IDOK));
    });
    ClickButton(page.GetDlgItem(uires::IDC_GPS_LATITUDE_BUTTON));
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, uires::IDC_GPS_LATITUDE), latitude);
    EXPECT_TRUE(IsWindowEnabled(page.GetDlgItem(uires::IDC_GPS_LATITUDE_STATE)));
    ASSERT_TRUE(page.Apply());
    EXPECT_TRUE(IsFlagged("/Exif/Gps/Latitude"));
    EXPECT_EQ(Text("/Exif/Gps/Latitude"), latitude);

    // "None" empties the edit and removes the coordinate.
    PushModalResponder([](HWND d) {
        ClickButton(GetDlgItem(d, uires::IDC_COORD_NONE));
        ClickButton(GetDlgItem(d, IDOK));
    });
    ClickButton(page.GetDlgItem(uires::IDC_GPS_LATITUDE_BUTTON));
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, uires::IDC_GPS_LATITUDE), "");
    // A longitude given in decimal degrees.
    PushModalResponder([](HWND d) {
        ClickButton(GetDlgItem(d, uires::IDC_COORD_DECIMAL));
        TypeText(GetDlgItem(d, uires::IDC_COORD_DECIMAL_DEGREES), "10.5");
        ClickButton(GetDlgItem(d, IDOK));
    });
    ClickButton(page.GetDlgItem(uires::IDC_GPS_LONGITUDE_BUTTON));
    EXPECT_TRUE(IsWindowEnabled(page.GetDlgItem(uires::IDC_GPS_LONGITUDE_STATE)));
    // This second Apply overrides the first: the latitude written above turns into a removal, and
    // the longitude gets its first value.
    ASSERT_TRUE(page.Apply());
    EXPECT_TRUE(IsRemovalMark("/Exif/Gps/Latitude"));
    auto longitude = DynamicPtrCast<CImiVarExifGpsCoord>(buffer.GetValue(Id("/Exif/Gps/Longitude")));
    ASSERT_TRUE(longitude);
    double degrees = 0;
    ASSERT_TRUE(longitude->GetDecimalDegrees(degrees));
    // The comparison allows a small difference, since the degrees are computed back from the
    // stored coordinate.
    EXPECT_NEAR(degrees, 10.5, 1e-9);
}

// The page contains an edit and a button that are invisible and tied to no tag. Input that reaches
// them must neither enable a state button nor make Apply write something.
TEST_F(EditPagesTest, HiddenControlsOfTheGeneralPageBelongToNoField)
{
    CEditMetaGeneralDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    EXPECT_FALSE(IsWindowVisible(page.GetDlgItem(uires::IDC_GEN_HIDDEN_EDIT)));
    EXPECT_FALSE(IsWindowVisible(page.GetDlgItem(uires::IDC_GEN_HIDDEN_BUTTON)));
    EXPECT_FALSE(IsWindowEnabled(page.GetDlgItem(uires::IDC_GEN_HIDDEN_BUTTON)));

    TypeText(page.GetDlgItem(uires::IDC_GEN_HIDDEN_EDIT), "text");
    // The button is disabled and hidden, so the click is sent to the page as the notification
    // itself: the control id in the low word and BN_CLICKED in the high word.
    SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(uires::IDC_GEN_HIDDEN_BUTTON, BN_CLICKED),
                 reinterpret_cast<LPARAM>(page.GetDlgItem(uires::IDC_GEN_HIDDEN_BUTTON)));
    for (int button : {uires::IDC_GEN_MODEL_STATE, uires::IDC_GEN_MAKE_STATE, uires::IDC_GEN_ARTIST_STATE,
                       uires::IDC_GEN_COPYRIGHT_STATE, uires::IDC_GEN_DESCRIPTION_STATE, uires::IDC_GEN_COMMENT_STATE,
                       uires::IDC_GEN_DATETIME_STATE, uires::IDC_GEN_DATETIME_ORIGINAL_STATE,
                       uires::IDC_GEN_DATETIME_DIGITIZED_STATE})
        EXPECT_FALSE(IsWindowEnabled(page.GetDlgItem(button))) << button;
    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(FlaggedCount(), 0);
}

// A buffer may hold the same tag more than once. The page shows the first item, and writing the
// field replaces the whole group with a single one.
TEST_F(EditPagesTest, RepeatedTagShowsTheFirstItemAndWritingLeavesOne)
{
    const TagId artist = Id("/Exif/Image/Artist");
    CImiVarPtr first;
    CImiVarPtr second;
    CTagsRegNodeTag* node = CTagsRegistryServer::GetInstance()->FindTagByPath("/Exif/Image/Artist");
    ASSERT_TRUE(node->ParseValue(first, "First"));
    ASSERT_TRUE(node->ParseValue(second, "Second"));
    // AddItem appends without looking for an existing item, which is how the tag gets its second
    // value.
    buffer.AddItem(artist, first);
    buffer.AddItem(artist, second);
    buffer.SetChangedFlags(0);

    CEditMetaGeneralDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, uires::IDC_GEN_ARTIST), "First");
    TypeText(page.GetDlgItem(uires::IDC_GEN_ARTIST), "Third");
    ASSERT_TRUE(page.Apply());
    // Two items went in and one is left, so "Second" does not survive behind the new value.
    EXPECT_EQ(buffer.GetItemCount(), 1);
    EXPECT_EQ(Text("/Exif/Image/Artist"), "Third");
}

// Fields take up the extra width and the buttons to their right move along, so nothing overlaps
// when the dialog grows. The 40 units of extra height must have no effect.
TEST_F(EditPagesTest, PagesWidenTheirFieldsAndMoveTheirButtons)
{
    CEditMetaGeneralDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    RECT pageRect{}, field{}, state{}, date{};
    GetWindowRect(page.m_hWnd, &pageRect);
    GetWindowRect(page.GetDlgItem(uires::IDC_GEN_DATETIME), &field);
    GetWindowRect(page.GetDlgItem(uires::IDC_GEN_DATETIME_STATE), &state);
    GetWindowRect(page.GetDlgItem(uires::IDC_GEN_DATETIME_BUTTON), &date);

    // The rectangles are in screen coordinates, so the check that the field's left edge is
    // unchanged needs a page that already starts at 0, 0.
    MoveWindow(page.m_hWnd, 0, 0, pageRect.Width() + 60, pageRect.Height() + 40);
    RECT field2{}, state2{}, date2{};
    GetWindowRect(page.GetDlgItem(uires::IDC_GEN_DATETIME), &field2);
    GetWindowRect(page.GetDlgItem(uires::IDC_GEN_DATETIME_STATE), &state2);
    GetWindowRect(page.GetDlgItem(uires::IDC_GEN_DATETIME_BUTTON), &date2);
    EXPECT_EQ(field2.left, field.left);
    EXPECT_EQ(field2.Width(), field.Width() + 60);
    EXPECT_EQ(state2.left, state.left + 60);
    EXPECT_EQ(date2.left, date.left + 60);
    // Nothing moves vertically.
    EXPECT_EQ(field2.Height(), field.Height());
    EXPECT_EQ(state2.top, state.top);
    // The size grip belongs to the surrounding dialog; a page must not bring its own.
    EXPECT_EQ(GetDlgItem(page.m_hWnd, WTL::ATL_IDW_SIZE_GRIP), nullptr);
}

// The IPTC image page is an empty page that must still obey the common calls. Searching it for a
// field yields null, and Apply succeeds without touching the loaded headline.
TEST_F(EditPagesTest, IptcImagePageHasNoFields)
{
    Fill({{"/Iptc/Application/Headline", "Kept"}});
    CEditMetaIptcImageDlgPage page(&buffer);
    EXPECT_EQ(page.FindFieldByEdit(uires::IDC_IPTC_HEADLINE), nullptr);
    // Called before Create on purpose: with no fields to read, Apply does not need a window.
    EXPECT_TRUE(page.Apply());
    EXPECT_EQ(FlaggedCount(), 0);
    ASSERT_TRUE(page.Create(nullptr));
    EXPECT_TRUE(GetChildWindows(page.m_hWnd).empty());
    EXPECT_TRUE(page.Apply());
    EXPECT_EQ(FlaggedCount(), 0);
}

}  // namespace
