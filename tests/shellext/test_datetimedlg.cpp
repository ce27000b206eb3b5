/*
 * Drives the date dialog through its controls and checks what it shows and what it hands back. A
 * dialog test may load a value, queues callbacks with PushModalResponder and then calls DoModal,
 * which blocks while the callbacks play the user. They must be queued before DoModal and run in
 * the order they were pushed. The result is read after DoModal has returned, as a value whose mode
 * is '=' for a fixed date and '+' or '-' for a shift.
 */
#include "shellext/datetimedlg.h"

#include "imilib/vardatetime.h"
#include "shellext/uires.h"

#include <gtest/gtest.h>

using namespace IMILib;

namespace {

// The GDT_VALID check matters because a picker without a date would leave st zeroed. A failed
// check is recorded but does not stop the caller.
SYSTEMTIME PickerTime(HWND dialog, int id)
{
    SYSTEMTIME st{};
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog, id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)),
              static_cast<LRESULT>(GDT_VALID));
    return st;
}

// The sign is passed as a character code such as '+', the same code GetMode returns later. EXPECT
// is used because ASSERT cannot leave a function that returns a value.
CImiVarPtr Shift(std::uint32_t sign, long days, int h, int m, int s)
{
    CImiPtr<CImiVarExifDateTime> v = CImiVarExifDateTime::CreateInstance();
    EXPECT_TRUE(v->SetShift(sign, COleDateTimeSpan(days, h, m, s)));
    return v;
}

TEST(EditDateTimeDlgTest, NoValueOpensOnTheZeroDate)
{
    CEditDateTimeDlg dlg;
    dlg.SetValue(CImiVarPtr());
    PushModalResponder([](HWND d) {
        EXPECT_EQ(SendMessageA(GetDlgItem(d, uires::IDC_DATE_SET), BM_GETCHECK), BST_CHECKED);
        const SYSTEMTIME date = PickerTime(d, uires::IDC_DATE_DATE);
        EXPECT_EQ(date.wYear, 1899);
        EXPECT_EQ(date.wMonth, 12);
        EXPECT_EQ(date.wDay, 30);
        EXPECT_EQ(PickerTime(d, uires::IDC_DATE_TIME).wHour, 0);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, uires::IDC_DATE_DATE)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, uires::IDC_DATE_ADD_DAYS)));
        EXPECT_EQ(GetPickerFormat(GetDlgItem(d, uires::IDC_DATE_TIME)), "HH:mm:ss");
        ClickButton(GetDlgItem(d, IDOK));
    });
    ASSERT_EQ(dlg.DoModal(nullptr), IDOK);
    ASSERT_TRUE(dlg.IsResultSet());
    auto value = DynamicPtrCast<CImiVarExifDateTime>(dlg.GetValue());
    ASSERT_TRUE(value);
    EXPECT_EQ(value->GetMode(), static_cast<std::uint32_t>('='));
    // A default COleDateTime is 0.0, which stands for 1899-12-30 00:00:00, the date the pickers
    // showed.
    EXPECT_EQ(value->GetDateTime(), COleDateTime());
}

TEST(EditDateTimeDlgTest, ShiftOpensInItsModeAndComesBackUnchanged)
{
    CEditDateTimeDlg dlg;
    dlg.SetValue(Shift('+', 3, 4, 5, 6));
    PushModalResponder([](HWND d) {
        EXPECT_EQ(SendMessageA(GetDlgItem(d, uires::IDC_DATE_ADD), BM_GETCHECK), BST_CHECKED);
        EXPECT_EQ(GetDlgItemTextA(d, uires::IDC_DATE_ADD_DAYS), "3");
        const SYSTEMTIME t = PickerTime(d, uires::IDC_DATE_ADD_TIME);
        EXPECT_EQ(t.wHour, 4);
        EXPECT_EQ(t.wMinute, 5);
        EXPECT_EQ(t.wSecond, 6);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, uires::IDC_DATE_ADD_DAYS)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, uires::IDC_DATE_DATE)));
        ClickButton(GetDlgItem(d, IDOK));
    });
    ASSERT_EQ(dlg.DoModal(nullptr), IDOK);
    auto value = DynamicPtrCast<CImiVarExifDateTime>(dlg.GetValue());
    ASSERT_TRUE(value);
    EXPECT_EQ(value->GetMode(), static_cast<std::uint32_t>('+'));
    EXPECT_EQ(value->GetShift().GetDays(), 3);
    // GetSeconds yields the seconds part, 6, not the length of the whole span.
    EXPECT_EQ(value->GetShift().GetSeconds(), 6);
    EXPECT_EQ(dlg.GetResultText(), "+ 3 / 04:05:06");
}

TEST(EditDateTimeDlgTest, SubtractZeroAndTypedDayCounts)
{
    CEditDateTimeDlg dlg;
    PushModalResponder([](HWND d) {
        ClickButton(GetDlgItem(d, uires::IDC_DATE_SUBTRACT));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, uires::IDC_DATE_SUBTRACT_DAYS)));
        TypeText(GetDlgItem(d, uires::IDC_DATE_SUBTRACT_DAYS), "abc");
        ClickButton(GetDlgItem(d, IDOK));  // refused: the dialog stays open
    });
    // Runs within the same DoModal call: the refused OK kept the dialog open and moved the focus
    // to the field at fault.
    PushModalResponder([](HWND d) {
        EXPECT_EQ(GetFocus(), GetDlgItem(d, uires::IDC_DATE_SUBTRACT_DAYS));
        TypeText(GetDlgItem(d, uires::IDC_DATE_SUBTRACT_DAYS), "0");
        ClickButton(GetDlgItem(d, IDOK));
    });
    ASSERT_EQ(dlg.DoModal(nullptr), IDOK);
    auto value = DynamicPtrCast<CImiVarExifDateTime>(dlg.GetValue());
    ASSERT_TRUE(value);
    EXPECT_EQ(value->GetMode(), static_cast<std::uint32_t>('-'));
    // A zero span still has the mode '-', so the direction cannot be derived from the span.
    EXPECT_EQ(static_cast<double>(value->GetShift()), 0.0);

    CEditDateTimeDlg typed;
    PushModalResponder([](HWND d) {
        ClickButton(GetDlgItem(d, uires::IDC_DATE_ADD));
        // The up-down control stops at 100 when asked for 150, yet a typed 150 is accepted below.
        // The limit applies to the up-down control and not to the text.
        SendMessageA(GetDlgItem(d, uires::IDC_DATE_ADD_UPDOWN), UDM_SETPOS32, 0, 150);
        EXPECT_EQ(GetDlgItemTextA(d, uires::IDC_DATE_ADD_DAYS), "100");
        TypeText(GetDlgItem(d, uires::IDC_DATE_ADD_DAYS), "150");
        ClickButton(GetDlgItem(d, IDOK));
    });
    ASSERT_EQ(typed.DoModal(nullptr), IDOK);
    EXPECT_EQ(DynamicPtrCast<CImiVarExifDateTime>(typed.GetValue())->GetShift().GetDays(), 150);
}

TEST(EditDateTimeDlgTest, CancelLeavesTheResultUnset)
{
    CEditDateTimeDlg dlg;
    PushModalResponder([](HWND d) { ClickButton(GetDlgItem(d, IDCANCEL)); });
    EXPECT_EQ(dlg.DoModal(nullptr), IDCANCEL);
    EXPECT_FALSE(dlg.IsResultSet());
    EXPECT_EQ(dlg.GetResultText(), "");
}

TEST(EditDateTimeDlgTest, TextConversions)
{
    // No window is needed here. Leading blanks are skipped and '-' gives mode 2, while a plain
    // date and a text that is neither both end in mode 0.
    CEditDateTimeDlg dlg;
    dlg.SetFromText("  - 2 / 01:00:00");
    EXPECT_EQ(dlg.GetMode(), 2u);
    dlg.SetFromText("2020-05-06 07:08:09");
    EXPECT_EQ(dlg.GetMode(), 0u);
    dlg.SetFromText("x");
    EXPECT_EQ(dlg.GetMode(), 0u);
}

}  // namespace
