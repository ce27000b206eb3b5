/*
 * Runs the whole edit dialog over a metadata buffer and checks what ends up in the buffer. A test
 * sets up the buffer, queues callbacks that type, switch tabs and press buttons, and then calls
 * DoModal. On OK the pages write their changed fields to the buffer in tab order, and the changed
 * flags tell the caller what to merge. A field that does not parse stops this pass and keeps the
 * dialog open for the next queued callback. The fixture base class supplies the buffer, the
 * control search and the counts of flags and beeps.
 */
#include "shellext/editmetadlg.h"

#include "shellext/uires.h"
#include "test_editdlg_fixture.h"

using namespace IMILib;

namespace {

class EditDlgTest : public EditBufferTest
{
protected:
    // The dialog's pages, in tab order, as children of the tab container.
    static std::vector<HWND> Pages(HWND dialog)
    {
        // The container has no id to ask for here, so it is found by its window class. Callers
        // index the result directly and rely on the container being present.
        for (HWND child : GetChildWindows(dialog)) {
            if (GetClassNameA(child) == "DialogTabContainer")
                return GetChildWindows(child);
        }
        return {};
    }

    static HWND Tab(HWND dialog) { return GetDlgItem(dialog, uires::IDC_EDIT_TABS); }
    static int SelectedTab(HWND dialog) { return static_cast<int>(SendMessageA(Tab(dialog), TCM_GETCURSEL)); }
};

TEST_F(EditDlgTest, OpensWithThreeTabsAndClearsEveryChangedFlag)
{
    ASSERT_TRUE(buffer.SetValueFromText(Id("/Exif/Image/Artist"), "Ann"));
    ASSERT_TRUE(buffer.SetValueFromText(Id("/Iptc/Application/Headline"), "News"));
    // SetValueFromText flags what it writes, so there are two flags for the dialog to clear. Fill
    // would have cleared them already and left nothing to test.
    ASSERT_EQ(FlaggedCount(), 2);

    CEditMetadataPropertyDlg dialog(&buffer);
    PushModalResponder([this](HWND d) {
        EXPECT_EQ(GetWindowTextA(d), "Edit Properties");
        EXPECT_EQ(FlaggedCount(), 0);
        EXPECT_EQ(GetTabTexts(Tab(d)), (std::vector<CStringA>{"Exif General", "Exif GPS", "IPTC General"}));
        EXPECT_EQ(SelectedTab(d), 0);
        const std::vector<HWND> pages = Pages(d);
        // ASSERT inside the callback leaves just the callback, not the test. It has to come before
        // pages[0] to pages[2] are used.
        ASSERT_EQ(pages.size(), 3u);  // the IPTC image page is never shown
        EXPECT_TRUE(IsWindowVisible(pages[0]));
        EXPECT_FALSE(IsWindowVisible(pages[1]));
        EXPECT_EQ(GetDlgItemTextA(pages[0], uires::IDC_GEN_ARTIST), "Ann");
        EXPECT_EQ(GetDlgItemTextA(pages[2], uires::IDC_IPTC_HEADLINE), "News");

        // The user's tab change shows the other page.
        ClickTab(Tab(d), 2);
        EXPECT_TRUE(IsWindowVisible(pages[2]));
        EXPECT_FALSE(IsWindowVisible(pages[0]));
        ClickButton(GetDlgItem(d, IDOK));
    });
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    // Nothing was changed: the caller merges nothing.
    EXPECT_EQ(FlaggedCount(), 0);
    EXPECT_EQ(BeepCount(), 0);
}

// Changes one field on each of the three pages, so one OK has to collect them all. Model is loaded
// but left alone and must stay unflagged.
TEST_F(EditDlgTest, OkWritesExactlyTheFieldsTheUserChanged)
{
    Fill({{"/Exif/Image/Artist", "Ann"}, {"/Exif/Image/Model", "Cam"}, {"/Iptc/Application/Headline", "News"}});
    CEditMetadataPropertyDlg dialog(&buffer);
    PushModalResponder([](HWND d) {
        // FindControl searches all levels, whereas GetDlgItem sees direct children only and would
        // miss fields that sit on a page inside the container.
        TypeText(FindControl(d, uires::IDC_GEN_ARTIST), "Bob");
        ClickTab(Tab(d), 1);
        ChooseComboItem(FindControl(d, uires::IDC_GPS_LATITUDE_REF), 2);  // "South latitude"
        ClickTab(Tab(d), 2);
        TypeText(FindControl(d, uires::IDC_IPTC_HEADLINE), "");
        ClickButton(GetDlgItem(d, IDOK));
    });
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_EQ(Text("/Exif/Image/Artist"), "Bob");
    EXPECT_TRUE(IsFlagged("/Exif/Image/Artist"));
    EXPECT_FALSE(IsFlagged("/Exif/Image/Model"));
    EXPECT_TRUE(IsFlagged("/Exif/Gps/LatitudeRef"));
    // Emptying a loaded field leaves an item that is flagged but has no value. It still counts as
    // a change, which gives three with Artist and LatitudeRef.
    EXPECT_TRUE(IsRemovalMark("/Iptc/Application/Headline"));
    EXPECT_EQ(FlaggedCount(), 3);
}

TEST_F(EditDlgTest, FailingFieldSelectsItsTabAndField)
{
    CEditMetadataPropertyDlg dialog(&buffer);
    PushModalResponder([](HWND d) {
        TypeText(FindControl(d, uires::IDC_GEN_ARTIST), "Ann");
        ClickTab(Tab(d), 1);
        TypeText(FindControl(d, uires::IDC_GPS_ALTITUDE), "high");
        ClickTab(Tab(d), 2);
        TypeText(FindControl(d, uires::IDC_IPTC_CREDIT), "Agency");  // a field of the page after the failing one
        ClickButton(GetDlgItem(d, IDOK));
    });
    PushModalResponder([this](HWND d) {
        EXPECT_EQ(BeepCount(), 1);
        // The third tab was selected when OK was pressed, so index 1 shows that the dialog itself
        // went back to the failing page.
        EXPECT_EQ(SelectedTab(d), 1);
        EXPECT_TRUE(IsWindowVisible(Pages(d)[1]));
        EXPECT_FALSE(IsWindowVisible(Pages(d)[2]));
        HWND altitude = FindControl(d, uires::IDC_GPS_ALTITUDE);
        EXPECT_EQ(GetFocus(), altitude);
        int end = 0;
        EXPECT_EQ(GetEditSelection(altitude, &end), 0);
        // A selection from 0 to -1 is the edit control convention for the whole text, so typing
        // replaces the bad input at once.
        EXPECT_EQ(end, -1);
        // The earlier page is already written; the later one is not.
        EXPECT_TRUE(IsFlagged("/Exif/Image/Artist"));
        EXPECT_EQ(Item("/Iptc/Application/Credit"), nullptr);
        // The buffer holds a flagged Artist by now although the user cancels. The flags alone
        // therefore do not tell whether the edit was confirmed; the DoModal result does.
        ClickButton(GetDlgItem(d, IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
}

TEST_F(EditDlgTest, OkAfterCorrectingTheFailingFieldWritesEveryPage)
{
    CEditMetadataPropertyDlg dialog(&buffer);
    PushModalResponder([](HWND d) {
        TypeText(FindControl(d, uires::IDC_GEN_ARTIST), "Ann");
        ClickTab(Tab(d), 1);
        TypeText(FindControl(d, uires::IDC_GPS_ALTITUDE), "high");
        ClickTab(Tab(d), 2);
        TypeText(FindControl(d, uires::IDC_IPTC_CREDIT), "Agency");
        ClickButton(GetDlgItem(d, IDOK));
    });
    PushModalResponder([](HWND d) {
        TypeText(FindControl(d, uires::IDC_GPS_ALTITUDE), "8848");
        ClickButton(GetDlgItem(d, IDOK));
    });
    // The second OK goes through the pages again from the start. Artist, written by the first
    // pass, is still counted once, so three flags remain.
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_EQ(Text("/Exif/Image/Artist"), "Ann");
    EXPECT_EQ(Text("/Exif/Gps/Altitude"), "8848.00 m");
    EXPECT_EQ(Text("/Iptc/Application/Credit"), "Agency");
    EXPECT_EQ(FlaggedCount(), 3);
}

// The callbacks nest. The first one clicks the date button, and that click does not return until
// the second callback has closed the date dialog. The longitude click does the same with the third
// callback, so the push order must follow the order in which the dialogs open.
TEST_F(EditDlgTest, SubDialogsRunOverTheEditDialog)
{
    CEditMetadataPropertyDlg dialog(&buffer);
    PushModalResponder([](HWND d) {
        ClickButton(FindControl(d, uires::IDC_GEN_DATETIME_BUTTON));
        EXPECT_TRUE(IsWindowEnabled(d));
        EXPECT_EQ(GetDlgItemTextA(Pages(d)[0], uires::IDC_GEN_DATETIME), "+ 2 / 00:00:00");
        ClickTab(Tab(d), 1);
        ClickButton(FindControl(d, uires::IDC_GPS_LONGITUDE_BUTTON));
        ClickButton(GetDlgItem(d, IDOK));
    });
    // Set by the second callback and compared in the third. It is captured by reference and must
    // outlive DoModal.
    HWND editDialog = nullptr;
    PushModalResponder([&editDialog](HWND d) {
        editDialog = GetParent(d);
        EXPECT_EQ(GetWindowTextA(editDialog), "Edit Properties");
        EXPECT_FALSE(IsWindowEnabled(editDialog));
        ClickButton(GetDlgItem(d, uires::IDC_DATE_ADD));
        TypeText(GetDlgItem(d, uires::IDC_DATE_ADD_DAYS), "2");
        ClickButton(GetDlgItem(d, IDOK));
    });
    PushModalResponder([&editDialog](HWND d) {
        EXPECT_EQ(GetParent(d), editDialog);
        EXPECT_EQ(GetWindowTextA(d), "Edit Coordinates");
        ClickButton(GetDlgItem(d, uires::IDC_COORD_NONE));
        ClickButton(GetDlgItem(d, IDOK));
    });
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_TRUE(IsFlagged("/Exif/Image/DateTime"));
    // Longitude had no value to start with, yet confirming "None" still records a removal.
    EXPECT_TRUE(IsRemovalMark("/Exif/Gps/Longitude"));
    EXPECT_EQ(FlaggedCount(), 2);
}

TEST_F(EditDlgTest, CloseBoxCancels)
{
    Fill({{"/Exif/Image/Artist", "Ann"}});
    CEditMetadataPropertyDlg dialog(&buffer);
    PushModalResponder([](HWND d) {
        TypeText(FindControl(d, uires::IDC_GEN_ARTIST), "Bob");
        SendMessageA(d, WM_CLOSE);
    });
    EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
    // "Bob" existed in the control only; nothing reaches the buffer before OK.
    EXPECT_EQ(Text("/Exif/Image/Artist"), "Ann");
    EXPECT_EQ(FlaggedCount(), 0);
}

TEST_F(EditDlgTest, ResizingKeepsTheInitialSizeAsMinimum)
{
    CEditMetadataPropertyDlg dialog(&buffer);
    PushModalResponder([](HWND d) {
        EXPECT_TRUE(GetWindowStyle(d) & WS_CLIPCHILDREN);
        EXPECT_NE(GetDlgItem(d, WTL::ATL_IDW_SIZE_GRIP), nullptr);
        // These rectangles must be taken before the first resize, as the later checks are
        // differences from them. They are in screen coordinates, so the comparisons of left and
        // top also need the dialog's corner to stay put.
        RECT before{}, tab{}, ok{}, cancel{}, page{}, field{};
        GetWindowRect(d, &before);
        GetWindowRect(Tab(d), &tab);
        GetWindowRect(GetDlgItem(d, IDOK), &ok);
        GetWindowRect(GetDlgItem(d, IDCANCEL), &cancel);
        GetWindowRect(Pages(d)[0], &page);
        GetWindowRect(FindControl(d, uires::IDC_GEN_MODEL), &field);

        // Asks for less than the initial size in both directions; the dialog must keep its size.
        ResizeWindow(d, before.Width() - 100, before.Height() - 50);
        RECT now{};
        GetWindowRect(d, &now);
        EXPECT_EQ(now.Width(), before.Width());
        EXPECT_EQ(now.Height(), before.Height());

        ResizeWindow(d, before.Width() + 80, before.Height() + 30);
        RECT tab2{}, ok2{}, cancel2{}, page2{}, field2{};
        GetWindowRect(Tab(d), &tab2);
        GetWindowRect(GetDlgItem(d, IDOK), &ok2);
        GetWindowRect(GetDlgItem(d, IDCANCEL), &cancel2);
        GetWindowRect(Pages(d)[0], &page2);
        GetWindowRect(FindControl(d, uires::IDC_GEN_MODEL), &field2);
        EXPECT_EQ(tab2.Width(), tab.Width() + 80);
        EXPECT_EQ(tab2.Height(), tab.Height() + 30);
        // OK and Cancel move by the full growth of 80 and 30, which keeps their distance to the
        // lower right corner.
        EXPECT_EQ(ok2.left, ok.left + 80);
        EXPECT_EQ(ok2.top, ok.top + 30);
        EXPECT_EQ(cancel2.left, cancel.left + 80);
        EXPECT_EQ(cancel2.top, cancel.top + 30);
        // The visible page follows the tab control, and its fields follow the page.
        EXPECT_EQ(page2.Width(), page.Width() + 80);
        EXPECT_EQ(field2.Width(), field.Width() + 80);
        ClickButton(GetDlgItem(d, IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
}

}  // namespace
