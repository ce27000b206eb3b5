#include "platform/atldlg.h"
#include "platform/kits.h"

#include <gtest/gtest.h>

namespace {

// Records the notifications that reach a parent window.
class CRecorder : public IMessageHandler
{
public:
    bool HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_COMMAND)
            commands.push_back({LOWORD(wParam), HIWORD(wParam)});
        if (message == WM_NOTIFY) {
            notifies.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
            result = 0;
            return true;
        }
        return false;
    }
    std::vector<std::pair<UINT, UINT>> commands;
    std::vector<UINT> notifies;
};

struct WindowFixture : ::testing::Test
{
    CRecorder recorder;
    HWND parent = CreateWindowExA(0, "Frame", "", WS_VISIBLE, 0, 0, 400, 300, nullptr, 0, &recorder);
    ~WindowFixture() override { DestroyWindow(parent); }
};

TEST_F(WindowFixture, NotificationRulesOfTheControls)
{
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, parent, 10);
    SetWindowTextA(edit, "abc");
    HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_SORT, 0, 0, 10, 10, parent, 11);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b"));
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("A"));
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    HWND picker = CreateWindowExA(0, "SysDateTimePick32", "", WS_CHILD | DTS_SHOWNONE, 0, 0, 10, 10, parent, 12);
    SYSTEMTIME st{};
    st.wYear = 2024, st.wMonth = 2, st.wDay = 29, st.wHour = 23;
    EXPECT_TRUE(SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));
    st.wMonth = 2, st.wDay = 30;
    EXPECT_FALSE(SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));

    ASSERT_EQ(recorder.commands.size(), 1u);
    EXPECT_EQ(recorder.commands[0], std::make_pair(10u, EN_CHANGE));
    EXPECT_TRUE(recorder.notifies.empty());
    EXPECT_EQ(GetWindowTextA(combo), "A");
    ASSERT_EQ(GetComboItems(combo).size(), 3u);
    EXPECT_EQ(GetComboItems(combo)[0].text, "");

    ChooseComboItem(combo, 2);
    PickDateTime(picker, nullptr);
    EXPECT_EQ(recorder.commands.back(), std::make_pair(11u, CBN_SELCHANGE));
    ASSERT_EQ(recorder.notifies.size(), 1u);
    EXPECT_EQ(recorder.notifies[0], DTN_DATETIMECHANGE);
    EXPECT_EQ(SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)),
              static_cast<LRESULT>(GDT_NONE));
}

TEST_F(WindowFixture, RadioGroupsAndUpDownBuddy)
{
    HWND a = CreateWindowExA(0, "BUTTON", "a", WS_CHILD | WS_GROUP | BS_AUTORADIOBUTTON, 0, 0, 1, 1, parent, 20);
    HWND b = CreateWindowExA(0, "BUTTON", "b", WS_CHILD | BS_AUTORADIOBUTTON, 0, 0, 1, 1, parent, 21);
    HWND other = CreateWindowExA(0, "BUTTON", "c", WS_CHILD | WS_GROUP | BS_AUTORADIOBUTTON, 0, 0, 1, 1, parent, 22);
    ClickButton(other);
    ClickButton(a);
    ClickButton(b);
    EXPECT_EQ(SendMessageA(a, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(SendMessageA(other, BM_GETCHECK), BST_CHECKED);
    EnableWindow(a, FALSE);
    ClickButton(a);
    EXPECT_EQ(SendMessageA(a, BM_GETCHECK), BST_UNCHECKED);

    HWND box = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 1, 1, parent, 23);
    HWND updown = CreateWindowExA(0, "msctls_updown32", "", WS_CHILD | UDS_AUTOBUDDY | UDS_SETBUDDYINT, 0, 0, 1, 1,
                                  parent, 24);
    SendMessageA(updown, UDM_SETRANGE32, 0, 100);
    SendMessageA(updown, UDM_SETPOS32, 0, 150);
    EXPECT_EQ(GetWindowTextA(box), "100");
    SetWindowTextA(box, "7");
    EXPECT_EQ(SendMessageA(updown, UDM_GETPOS32), 7);
}

TEST_F(WindowFixture, TabStripNotifiesOnSelectingInsert)
{
    CDotNetButtonTabCtrl<CCustomTabItem> strip;
    ASSERT_TRUE(strip.Create(parent, RECT{0, 5, 200, 27}, WS_CHILD | WS_VISIBLE));
    for (const char* text : {"File", "Exif"}) {
        CCustomTabItem* item = strip.CreateNewItem();
        item->SetText(text);
        strip.InsertItem(strip.GetItemCount(), item, true);
    }
    EXPECT_EQ(recorder.notifies,
              (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(strip.GetCurSel(), 1);
    strip.SetCurSel(5);
    EXPECT_EQ(strip.GetCurSel(), 1);
    strip.SetCurSel(0);
    EXPECT_EQ(strip.GetCurSel(), 0);

    // Read back and clicked through its window, as a person and the host see it.
    EXPECT_EQ(GetTabTexts(strip.GetHandle()), (std::vector<CStringA>{"File", "Exif"}));
    recorder.notifies.clear();
    ClickTab(strip.GetHandle(), 0);
    ClickTab(strip.GetHandle(), 7);
    EXPECT_TRUE(recorder.notifies.empty());
    ClickTab(strip.GetHandle(), 1);
    EXPECT_EQ(recorder.notifies, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(SendMessageA(strip.GetHandle(), TCM_GETCURSEL), 1);

    strip.DeleteAllItems(false);
    EXPECT_EQ(strip.GetCurSel(), -1);
    EXPECT_TRUE(GetTabTexts(strip.GetHandle()).empty());
}

TEST_F(WindowFixture, PropertyListKeepsRowsReadable)
{
    HWND list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD, 0, 0, 10, 10, parent, 236);
    CPropertyListCtrl props;
    ASSERT_TRUE(props.SubclassWindow(list));
    props.AddItem(PropCreateCategory("Main"));
    props.AddItem(PropCreateReadonlyItem("FileName", "a.jpg"));
    EXPECT_EQ(GetListBoxItems(list), (std::vector<CStringA>{"Main", "FileName\ta.jpg"}));
    props.ResetContent();
    EXPECT_EQ(props.GetCount(), 0);
    EXPECT_TRUE(GetListBoxItems(list).empty());
}

// A small dialog with a number box, radio buttons and resizing.
class CNumberDlg : public ATL::CDialogImpl<CNumberDlg>,
                   public WTL::CWinDataExchange<CNumberDlg>,
                   public WTL::CDialogResize<CNumberDlg>
{
public:
    static const DlgTemplate& GetDialogTemplate()
    {
        static const DlgTemplate t{100,
                                   "Number",
                                   100,
                                   60,
                                   WS_POPUP | WS_CAPTION | WS_THICKFRAME,
                                   {{IDOK, "BUTTON", "OK", 40, 40, 20, 10, WS_VISIBLE | WS_TABSTOP},
                                    {IDCANCEL, "BUTTON", "Cancel", 70, 40, 20, 10, WS_VISIBLE | WS_TABSTOP},
                                    {30, "EDIT", "", 5, 5, 40, 10, WS_VISIBLE | WS_TABSTOP},
                                    {31, "BUTTON", "x", 5, 20, 20, 10, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON},
                                    {32, "BUTTON", "y", 30, 20, 20, 10, WS_VISIBLE | BS_AUTORADIOBUTTON}}};
        return t;
    }
    static const std::vector<WTL::_AtlDlgResizeMap>& GetDlgResizeMap()
    {
        static const std::vector<WTL::_AtlDlgResizeMap> map{{30, WTL::DLSZ_SIZE_X},
                                                             {IDOK, WTL::DLSZ_MOVE_X | WTL::DLSZ_MOVE_Y}};
        return map;
    }
    BOOL ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, DWORD) override
    {
        if (message == WM_INITDIALOG) {
            DDX_UInt(30, value, FALSE);
            DDX_Radio(31, mode, FALSE);
            DlgResize_Init();
            result = TRUE;
            return TRUE;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            if (DDX_UInt(30, value, TRUE, true, 0, 100) && DDX_Radio(31, mode, TRUE))
                EndDialog(IDOK);
            return TRUE;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        return ProcessDlgResizeMessage(message, wParam, lParam, result);
    }
    void OnDataValidateError(UINT id, BOOL, WTL::_XData& data)
    {
        failedId = id;
        failedValue = data.intData.nVal;
    }

    UINT value = 5;
    int mode = 1;
    UINT failedId = 0;
    long failedValue = 0;
};

TEST(DialogTest, ModalRunsRespondersAndExchangesData)
{
    CNumberDlg dlg;
    PushModalResponder([](HWND d) {
        EXPECT_EQ(GetModalDialog(), d);
        EXPECT_EQ(GetDlgItemTextA(d, 30), "5");
        EXPECT_EQ(SendMessageA(GetDlgItem(d, 32), BM_GETCHECK), BST_CHECKED);
        TypeText(GetDlgItem(d, 30), "250");
        ClickButton(GetDlgItem(d, IDOK));
    });
    PushModalResponder([](HWND d) {
        TypeText(GetDlgItem(d, 30), "42");
        ClickButton(GetDlgItem(d, 31));
        ClickButton(GetDlgItem(d, IDOK));
    });
    EXPECT_EQ(dlg.DoModal(nullptr), IDOK);
    EXPECT_EQ(dlg.failedId, 30u);
    EXPECT_EQ(dlg.failedValue, 250);
    EXPECT_EQ(dlg.value, 42u);
    EXPECT_EQ(dlg.mode, 0);
    EXPECT_EQ(GetModalDialog(), nullptr);

    // Nobody answers: the dialog is cancelled.
    EXPECT_EQ(dlg.DoModal(nullptr), IDCANCEL);
}

TEST(DialogTest, ResizeKeepsMinimumAndMovesControls)
{
    CNumberDlg dlg;
    PushModalResponder([](HWND d) {
        RECT before{}, edit{}, ok{};
        GetWindowRect(d, &before);
        GetWindowRect(GetDlgItem(d, 30), &edit);
        GetWindowRect(GetDlgItem(d, IDOK), &ok);
        ResizeWindow(d, 10, 10);
        RECT now{};
        GetWindowRect(d, &now);
        EXPECT_EQ(now.Width(), before.Width());
        EXPECT_EQ(now.Height(), before.Height());
        ResizeWindow(d, before.Width() + 50, before.Height() + 20);
        RECT edit2{}, ok2{};
        GetWindowRect(GetDlgItem(d, 30), &edit2);
        GetWindowRect(GetDlgItem(d, IDOK), &ok2);
        EXPECT_EQ(edit2.Width(), edit.Width() + 50);
        EXPECT_EQ(ok2.left, ok.left + 50);
        EXPECT_EQ(ok2.top, ok.top + 20);
        EXPECT_NE(GetDlgItem(d, WTL::ATL_IDW_SIZE_GRIP), nullptr);
        ClickButton(GetDlgItem(d, IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(nullptr), IDCANCEL);
}

}  // namespace
