#include "shellext/editpages.h"

#include "imilib/vargps.h"
#include "test_editdlg_fixture.h"

using namespace IMILib;

namespace {

class EditPagesTest : public EditBufferTest
{
protected:
    static SYSTEMTIME TimeOfDay(WORD h, WORD m, WORD s)
    {
        SYSTEMTIME st{};
        st.wYear = 2001, st.wMonth = 2, st.wDay = 3, st.wHour = h, st.wMinute = m, st.wSecond = s;
        return st;
    }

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

struct ShownCase
{
    int control;
    const char* path;
    const char* text;
};

template <class Page>
void ExpectFieldsShown(CImiMetadata& buffer, const ShownCase* cases, std::size_t count)
{
    Page page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    for (std::size_t i = 0; i < count; ++i) {
        CStringA expected;
        ASSERT_TRUE(buffer.GetValueText(CTagsRegistryServer::GetInstance()->GetIdByPath(cases[i].path), expected));
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, cases[i].control), expected) << cases[i].path;
    }
}

TEST_F(EditPagesTest, EachFieldShowsItsTag)
{
    static const ShownCase general[] = {
        {1018, "/Exif/Image/Model", "Model X"},
        {1019, "/Exif/Image/Make", "Maker"},
        {1021, "/Exif/Image/Artist", "Ann"},
        {1022, "/Exif/Image/Copyright", "(c) Ann"},
        {1023, "/Exif/Image/Description", "A lake"},
        {1024, "/Exif/Photo/UserComment", "Hello"},
        {1025, "/Exif/Image/DateTime", "2020-01-02 03:04:05"},
        {1026, "/Exif/Photo/DateTimeOriginal", "2019-05-06 07:08:09"},
        {1027, "/Exif/Photo/DateTimeDigitized", "2018-10-11 12:13:14"},
    };
    static const ShownCase gps[] = {
        {1060, "/Exif/Gps/Latitude", "40 26 46.3"},
        {1061, "/Exif/Gps/Longitude", "79 58.5"},
        {1062, "/Exif/Gps/Altitude", "12.5"},
    };
    static const ShownCase iptc[] = {
        {1080, "/Iptc/Application/ObjectName", "Object"},
        {1081, "/Iptc/Application/Headline", "Headline"},
        {1082, "/Iptc/Application/Byline", "Byline"},
        {1083, "/Iptc/Application/BylineTitle", "Title"},
        {1084, "/Iptc/Application/Credit", "Credit"},
        {1085, "/Iptc/Application/Copyright", "Copyright"},
        {1086, "/Iptc/Application/Writer", "Writer"},
        {1087, "/Iptc/Application/Source", "Source"},
        {1088, "/Iptc/Application/Caption", "Line one\r\nLine two"},
        {1089, "/Iptc/Application/SpecialInstructions", "Handle with care"},
    };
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

TEST_F(EditPagesTest, ChangesAreTrackedRevertedAndWritten)
{
    Fill({{"/Iptc/Application/ObjectName", "Obj"},
          {"/Iptc/Application/Headline", "Old"},
          {"/Iptc/Application/Credit", "Agency"},
          {"/Iptc/Application/Source", "Src"}});
    CEditMetaIptcGeneralDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    auto item = [&](int id) { return page.GetDlgItem(id); };
    for (int button = 1090; button <= 1099; ++button) {
        EXPECT_FALSE(IsWindowEnabled(item(button))) << button;
        ASSERT_NE(ButtonIcon(item(button)), nullptr);
        EXPECT_EQ(ButtonIcon(item(button))->bitmapId, 207u);
        EXPECT_EQ(ButtonIcon(item(button))->index, 0);
    }
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, 1085), "");  // no item: an empty control

    TypeText(item(1081), "New");
    EXPECT_TRUE(IsWindowEnabled(item(1091)));
    // Typing the old text back still counts as a change.
    TypeText(item(1084), "Other");
    TypeText(item(1084), "Agency");
    EXPECT_TRUE(IsWindowEnabled(item(1094)));
    // A cleared field that had a value becomes a removal.
    TypeText(item(1080), "");
    // Reverting restores the loaded text, with or without a loaded value.
    TypeText(item(1087), "Changed");
    ClickButton(item(1097));
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, 1087), "Src");
    EXPECT_FALSE(IsWindowEnabled(item(1097)));
    TypeText(item(1082), "Someone");
    ClickButton(item(1092));
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, 1082), "");
    EXPECT_FALSE(IsWindowEnabled(item(1092)));

    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(Text("/Iptc/Application/Headline"), "New");
    EXPECT_TRUE(IsFlagged("/Iptc/Application/Headline"));
    EXPECT_TRUE(IsFlagged("/Iptc/Application/Credit"));
    EXPECT_TRUE(IsRemovalMark("/Iptc/Application/ObjectName"));
    EXPECT_FALSE(IsFlagged("/Iptc/Application/Source"));
    EXPECT_EQ(Item("/Iptc/Application/Byline"), nullptr);
    EXPECT_EQ(Item("/Iptc/Application/Copyright"), nullptr);
    EXPECT_EQ(FlaggedCount(), 3);

    // Apply keeps the marks: a second OK writes the same fields again.
    buffer.SetChangedFlags(0);
    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(FlaggedCount(), 3);
    EXPECT_EQ(BeepCount(), 0);
}

TEST_F(EditPagesTest, FailingFieldBeepsAndWritesNothingOfItsPage)
{
    CEditMetaExifGpsDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    HWND latitudeRef = page.GetDlgItem(1055);
    ChooseComboItem(latitudeRef, ComboIndex(latitudeRef, "South latitude"));
    TypeText(page.GetDlgItem(1062), "abc");

    EXPECT_FALSE(page.Apply());
    EXPECT_EQ(page.GetFailingControlId(), 1062u);
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(GetPlatformEvents().back().style, 0xFFFFFFFFu);
    EXPECT_EQ(FlaggedCount(), 0);

    // Later changes are tracked as usual and the next Apply writes them all.
    HWND altitudeRef = page.GetDlgItem(1057);
    ChooseComboItem(altitudeRef, ComboIndex(altitudeRef, "Below sea level"));
    EXPECT_TRUE(IsWindowEnabled(page.GetDlgItem(1075)));
    TypeText(page.GetDlgItem(1062), "12.5");
    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(page.GetFailingControlId(), 0u);
    EXPECT_EQ(Text("/Exif/Gps/Altitude"), "12.50 m");
    std::uint32_t ref = 0;
    ASSERT_TRUE(buffer.GetValue(Id("/Exif/Gps/LatitudeRef"))->GetUInt(&ref, 0));
    EXPECT_EQ(ref, static_cast<std::uint32_t>('S'));
    ASSERT_TRUE(buffer.GetValue(Id("/Exif/Gps/AltitudeRef"))->GetUInt(&ref, 0));
    EXPECT_EQ(ref, 1u);
}

TEST_F(EditPagesTest, UnchangedFieldThatDoesNotParseIsNoError)
{
    Fill({{"/Exif/Image/DateTime", "2020-01-02 03:04:05"}});
    CEditMetaGeneralDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    // The date edits have no change handler: a text set here leaves the field unchanged.
    SetWindowTextA(page.GetDlgItem(1025), "not a date");
    EXPECT_FALSE(IsWindowEnabled(page.GetDlgItem(1038)));
    EXPECT_TRUE(page.Apply());
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_EQ(FlaggedCount(), 0);
}

TEST_F(EditPagesTest, ReferenceCombosOfferTheLabelsBehindAnEmptyEntry)
{
    {
        CEditMetaExifGpsDlgPage page(&buffer);
        ASSERT_TRUE(page.Create(nullptr));
        const std::vector<ComboItem> items = GetComboItems(page.GetDlgItem(1055));
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0].text, "");
        EXPECT_EQ(items[0].data, static_cast<LPARAM>(0xFFFFFFFF));
        EXPECT_EQ(items[1].text, "North latitude");
        EXPECT_EQ(items[1].data, 78);
        EXPECT_EQ(items[2].text, "South latitude");
        EXPECT_EQ(items[2].data, 83);
        for (int combo : {1055, 1056, 1057})
            EXPECT_EQ(SendMessageA(page.GetDlgItem(combo), CB_GETCURSEL), 0) << combo;
    }

    const struct {
        const char* path;
        const char* value;
        int combo;
        const char* shown;
    } cases[] = {
        {"/Exif/Gps/LatitudeRef", "N", 1055, "North latitude"},
        {"/Exif/Gps/LongitudeRef", "W", 1056, "West longitude"},
        {"/Exif/Gps/AltitudeRef", "1", 1057, "Below sea level"},
        {"/Exif/Gps/LatitudeRef", "X", 1055, ""},  // no entry has the value
    };
    for (const auto& c : cases) {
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

TEST_F(EditPagesTest, TimeStampPickerAndItsNoneState)
{
    {
        CEditMetaExifGpsDlgPage page(&buffer);
        ASSERT_TRUE(page.Create(nullptr));
        HWND picker = page.GetDlgItem(1063);
        EXPECT_EQ(GetPickerFormat(picker), "HH:mm:ss");
        SYSTEMTIME st{};
        EXPECT_EQ(SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)),
                  static_cast<LRESULT>(GDT_NONE));
        // Nothing changed: the page writes nothing.
        ASSERT_TRUE(page.Apply());
        EXPECT_EQ(FlaggedCount(), 0);
    }

    Fill({{"/Exif/Gps/TimeStamp", "12:34:56"}});
    CEditMetaExifGpsDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    HWND picker = page.GetDlgItem(1063);
    SYSTEMTIME st{};
    ASSERT_EQ(SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)),
              static_cast<LRESULT>(GDT_VALID));
    EXPECT_EQ(st.wHour, 12);
    EXPECT_EQ(st.wMinute, 34);
    EXPECT_EQ(st.wSecond, 56);

    const SYSTEMTIME picked = TimeOfDay(1, 2, 3);
    PickDateTime(picker, &picked);
    EXPECT_TRUE(IsWindowEnabled(page.GetDlgItem(1077)));
    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(Text("/Exif/Gps/TimeStamp"), "01:02:03");

    // Clearing the check box removes the time stamp.
    PickDateTime(picker, nullptr);
    ASSERT_TRUE(page.Apply());
    EXPECT_TRUE(IsRemovalMark("/Exif/Gps/TimeStamp"));

    // The state button brings the loaded time back.
    ClickButton(page.GetDlgItem(1077));
    ASSERT_EQ(SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)),
              static_cast<LRESULT>(GDT_VALID));
    EXPECT_EQ(st.wHour, 12);
}

TEST_F(EditPagesTest, DateButtonsRunTheDateDialogOnTheirField)
{
    Fill({{"/Exif/Image/DateTime", "2020-01-02 03:04:05"}});
    CEditMetaGeneralDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    for (int button : {1028, 1029, 1030}) {
        ASSERT_NE(ButtonIcon(page.GetDlgItem(button)), nullptr);
        EXPECT_EQ(ButtonIcon(page.GetDlgItem(button))->bitmapId, 205u);
        EXPECT_EQ(ButtonIcon(page.GetDlgItem(button))->index, 0);  // the clock
    }

    // Cancel changes nothing.
    PushModalResponder([](HWND d) {
        SYSTEMTIME st{};
        SendMessageA(GetDlgItem(d, 1032), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
        EXPECT_EQ(st.wYear, 2020);  // the dialog opens on the field's value
        EXPECT_EQ(st.wDay, 2);
        ClickButton(GetDlgItem(d, IDCANCEL));
    });
    ClickButton(page.GetDlgItem(1028));
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, 1025), "2020-01-02 03:04:05");
    EXPECT_FALSE(IsWindowEnabled(page.GetDlgItem(1038)));

    // A shift of one day: the edit shows its text and Apply parses it back.
    PushModalResponder([](HWND d) {
        ClickButton(GetDlgItem(d, 1030));
        TypeText(GetDlgItem(d, 1034), "1");
        ClickButton(GetDlgItem(d, IDOK));
    });
    ClickButton(page.GetDlgItem(1028));
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, 1025), "+ 1 / 00:00:00");
    EXPECT_TRUE(IsWindowEnabled(page.GetDlgItem(1038)));

    // The other two buttons belong to their own fields; an empty field opens on the zero date.
    const struct {
        int button;
        int edit;
        const char* path;
    } others[] = {
        {1029, 1026, "/Exif/Photo/DateTimeOriginal"},
        {1030, 1027, "/Exif/Photo/DateTimeDigitized"},
    };
    for (const auto& c : others) {
        PushModalResponder([](HWND d) { ClickButton(GetDlgItem(d, IDOK)); });
        ClickButton(page.GetDlgItem(c.button));
        EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, c.edit), "1899-12-30 00:00:00") << c.path;
    }

    ASSERT_TRUE(page.Apply());
    auto shift = DynamicPtrCast<CImiVarExifDateTime>(buffer.GetValue(Id("/Exif/Image/DateTime")));
    ASSERT_TRUE(shift);
    EXPECT_EQ(shift->GetMode(), static_cast<std::uint32_t>('+'));
    EXPECT_EQ(shift->GetShift().GetDays(), 1);
    for (const auto& c : others)
        EXPECT_EQ(Text(c.path), "1899-12-30 00:00:00") << c.path;
    EXPECT_EQ(FlaggedCount(), 3);
}

TEST_F(EditPagesTest, CoordinateButtonsRunTheCoordinateDialog)
{
    Fill({{"/Exif/Gps/Latitude", "40 26 46.3"}});
    const CStringA latitude = Text("/Exif/Gps/Latitude");
    CEditMetaExifGpsDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    for (int button : {1066, 1065}) {
        ASSERT_NE(ButtonIcon(page.GetDlgItem(button)), nullptr);
        EXPECT_EQ(ButtonIcon(page.GetDlgItem(button))->bitmapId, 205u);
        EXPECT_EQ(ButtonIcon(page.GetDlgItem(button))->index, 3);  // the globe
    }

    // Cancel changes nothing.
    PushModalResponder([](HWND d) { ClickButton(GetDlgItem(d, IDCANCEL)); });
    ClickButton(page.GetDlgItem(1066));
    EXPECT_FALSE(IsWindowEnabled(page.GetDlgItem(1072)));

    // OK marks the field changed even when nothing was altered in the dialog.
    PushModalResponder([](HWND d) {
        EXPECT_EQ(SendMessageA(GetDlgItem(d, 1030), BM_GETCHECK), BST_CHECKED);
        ClickButton(GetDlgItem(d, IDOK));
    });
    ClickButton(page.GetDlgItem(1066));
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, 1060), latitude);
    EXPECT_TRUE(IsWindowEnabled(page.GetDlgItem(1072)));
    ASSERT_TRUE(page.Apply());
    EXPECT_TRUE(IsFlagged("/Exif/Gps/Latitude"));
    EXPECT_EQ(Text("/Exif/Gps/Latitude"), latitude);

    // "None" empties the edit and removes the coordinate.
    PushModalResponder([](HWND d) {
        ClickButton(GetDlgItem(d, 1029));
        ClickButton(GetDlgItem(d, IDOK));
    });
    ClickButton(page.GetDlgItem(1066));
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, 1060), "");
    // A longitude given in decimal degrees.
    PushModalResponder([](HWND d) {
        ClickButton(GetDlgItem(d, 1032));
        TypeText(GetDlgItem(d, 1039), "10.5");
        ClickButton(GetDlgItem(d, IDOK));
    });
    ClickButton(page.GetDlgItem(1065));
    EXPECT_TRUE(IsWindowEnabled(page.GetDlgItem(1074)));
    ASSERT_TRUE(page.Apply());
    EXPECT_TRUE(IsRemovalMark("/Exif/Gps/Latitude"));
    auto longitude = DynamicPtrCast<CImiVarExifGpsCoord>(buffer.GetValue(Id("/Exif/Gps/Longitude")));
    ASSERT_TRUE(longitude);
    double degrees = 0;
    ASSERT_TRUE(longitude->GetDecimalDegrees(degrees));
    EXPECT_NEAR(degrees, 10.5, 1e-9);
}

TEST_F(EditPagesTest, HiddenControlsOfTheGeneralPageBelongToNoField)
{
    CEditMetaGeneralDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    EXPECT_FALSE(IsWindowVisible(page.GetDlgItem(1020)));
    EXPECT_FALSE(IsWindowVisible(page.GetDlgItem(1033)));
    EXPECT_FALSE(IsWindowEnabled(page.GetDlgItem(1033)));

    TypeText(page.GetDlgItem(1020), "text");
    SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(1033, BN_CLICKED),
                 reinterpret_cast<LPARAM>(page.GetDlgItem(1033)));
    for (int button : {1031, 1032, 1034, 1035, 1036, 1037, 1038, 1039, 1040})
        EXPECT_FALSE(IsWindowEnabled(page.GetDlgItem(button))) << button;
    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(FlaggedCount(), 0);
}

TEST_F(EditPagesTest, RepeatedTagShowsTheFirstItemAndWritingLeavesOne)
{
    const TagId artist = Id("/Exif/Image/Artist");
    CImiVarPtr first;
    CImiVarPtr second;
    CTagsRegNodeTag* node = CTagsRegistryServer::GetInstance()->FindTagByPath("/Exif/Image/Artist");
    ASSERT_TRUE(node->ParseValue(first, "First"));
    ASSERT_TRUE(node->ParseValue(second, "Second"));
    buffer.AddItem(artist, first);
    buffer.AddItem(artist, second);
    buffer.SetChangedFlags(0);

    CEditMetaGeneralDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    EXPECT_EQ(GetDlgItemTextA(page.m_hWnd, 1021), "First");
    TypeText(page.GetDlgItem(1021), "Third");
    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(buffer.GetItemCount(), 1);
    EXPECT_EQ(Text("/Exif/Image/Artist"), "Third");
}

TEST_F(EditPagesTest, PagesWidenTheirFieldsAndMoveTheirButtons)
{
    CEditMetaGeneralDlgPage page(&buffer);
    ASSERT_TRUE(page.Create(nullptr));
    RECT pageRect{}, field{}, state{}, date{};
    GetWindowRect(page.m_hWnd, &pageRect);
    GetWindowRect(page.GetDlgItem(1025), &field);
    GetWindowRect(page.GetDlgItem(1038), &state);
    GetWindowRect(page.GetDlgItem(1028), &date);

    MoveWindow(page.m_hWnd, 0, 0, pageRect.Width() + 60, pageRect.Height() + 40);
    RECT field2{}, state2{}, date2{};
    GetWindowRect(page.GetDlgItem(1025), &field2);
    GetWindowRect(page.GetDlgItem(1038), &state2);
    GetWindowRect(page.GetDlgItem(1028), &date2);
    EXPECT_EQ(field2.left, field.left);
    EXPECT_EQ(field2.Width(), field.Width() + 60);
    EXPECT_EQ(state2.left, state.left + 60);
    EXPECT_EQ(date2.left, date.left + 60);
    // Nothing moves vertically.
    EXPECT_EQ(field2.Height(), field.Height());
    EXPECT_EQ(state2.top, state.top);
    EXPECT_EQ(GetDlgItem(page.m_hWnd, WTL::ATL_IDW_SIZE_GRIP), nullptr);
}

TEST_F(EditPagesTest, IptcImagePageHasNoFields)
{
    Fill({{"/Iptc/Application/Headline", "Kept"}});
    CEditMetaIptcImageDlgPage page(&buffer);
    EXPECT_EQ(page.FindFieldByEdit(1081), nullptr);
    EXPECT_TRUE(page.Apply());
    EXPECT_EQ(FlaggedCount(), 0);
    ASSERT_TRUE(page.Create(nullptr));
    EXPECT_TRUE(GetChildWindows(page.m_hWnd).empty());
    EXPECT_TRUE(page.Apply());
    EXPECT_EQ(FlaggedCount(), 0);
}

}  // namespace
