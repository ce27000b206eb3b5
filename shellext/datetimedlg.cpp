/*
 * Runs the dialog that edits a date change held as a mode, a date and a shift: mode 0 sets the
 * date, 1 adds the shift and 2 subtracts it. SetValue or SetFromText can fill these members before
 * the dialog opens, OnInitDialog copies them into the controls, and OnOK reads the controls of the
 * chosen mode back. GetValue and GetResultText turn the same members into a value or a text. A
 * click on a mode button passes through DoDataExchange and UpdateControls, so the enabled controls
 * follow m_mode.
 */
#include "shellext/datetimedlg.h"

#include "imilib/helpers.h"
#include "imilib/vardatetime.h"
#include "shellext/uires.h"

#include <cctype>

using namespace IMILib;

namespace {

enum : int {
    kSetRadio = uires::IDC_DATE_SET,
    kAddRadio = uires::IDC_DATE_ADD,
    kSubtractRadio = uires::IDC_DATE_SUBTRACT,
    kDatePicker = uires::IDC_DATE_DATE,
    kTimePicker = uires::IDC_DATE_TIME,
    kAddDays = uires::IDC_DATE_ADD_DAYS,
    kAddUpDown = uires::IDC_DATE_ADD_UPDOWN,
    kSubtractDays = uires::IDC_DATE_SUBTRACT_DAYS,
    kSubtractUpDown = uires::IDC_DATE_SUBTRACT_UPDOWN,
    kAddTimePicker = uires::IDC_DATE_ADD_TIME,
    kSubtractTimePicker = uires::IDC_DATE_SUBTRACT_TIME,
};

// -1 stands for all controls, which lets one DoDataExchange body serve both the whole dialog and a
// single control.
bool Selected(int controlId, int wanted)
{
    return controlId == -1 || controlId == wanted;
}

// Wraps a time of day in a complete date, because a picker is set with a whole SYSTEMTIME. The
// date part carries no meaning: OnOK takes only the time from these pickers.
SYSTEMTIME StartOf2000(long hours, long minutes, long seconds)
{
    SYSTEMTIME st{};
    st.wYear = 2000;
    st.wMonth = 1;
    st.wDay = 1;
    // 1 January 2000 was a Saturday, counted from Sunday as 0.
    st.wDayOfWeek = 6;
    // A negative span's fields do not fit a time of day; the picker then keeps its time.
    st.wHour = static_cast<WORD>(hours);
    st.wMinute = static_cast<WORD>(minutes);
    st.wSecond = static_cast<WORD>(seconds);
    return st;
}

// True only for GDT_VALID, so a cleared picker and an error look the same to the caller, and out
// may be used only after true.
bool ReadPicker(HWND picker, SYSTEMTIME& out)
{
    return SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&out)) ==
           static_cast<LRESULT>(GDT_VALID);
}

}  // namespace

const DlgTemplate& CEditDateTimeDlg::GetDialogTemplate()
{
    return uires::EditDateTimeTemplate();
}

// Takes over only a CImiVarExifDateTime; null, another class or an unknown mode leaves the members
// as they were. Only the member that belongs to the mode is replaced, so the other keeps its
// former content.
void CEditDateTimeDlg::SetValue(CImiVarPtr value)
{
    if (!value || !IsOfClass(value.Get(), CImiVarExifDateTime::s_classDescriptor))
        return;
    const auto* date = static_cast<const CImiVarExifDateTime*>(value.Get());
    switch (date->GetMode()) {
    case '=':
        m_mode = 0;
        m_date = date->GetDateTime();
        break;
    case '+':
        m_mode = 1;
        m_shift = date->GetShift();
        break;
    case '-':
        m_mode = 2;
        m_shift = date->GetShift();
        break;
    default:
        break;
    }
}

// Goes by m_mode and does not look at m_resultSet, so it also answers before OK. The result is
// null when the new object refuses the date or shift, or when the mode is above 2.
CImiVarPtr CEditDateTimeDlg::GetValue() const
{
    CImiPtr<CImiVarExifDateTime> value = CImiVarExifDateTime::CreateInstance();
    bool set = false;
    switch (m_mode) {
    case 0: set = value->SetDateTime(m_date); break;
    case 1: set = value->SetShift('+', m_shift); break;
    case 2: set = value->SetShift('-', m_shift); break;
    default: break;
    }
    return set ? CImiVarPtr(value) : CImiVarPtr();
}

// Unlike GetValue, stays empty until OnOK has stored a result.
CStringA CEditDateTimeDlg::GetResultText() const
{
    CStringA text;
    if (!m_resultSet)
        return text;
    if (m_mode == 0)
        FormatDateTimeText(m_date, text);
    else if (m_mode == 1 || m_mode == 2)
        FormatShiftText(m_shift, m_mode == 1 ? '+' : '-', text);
    return text;
}

// The first character after white space picks the parser: a digit means a date, + or - a shift.
// Text that then fails to parse changes nothing. Empty or other text puts the current time into
// m_date and leaves m_mode alone.
void CEditDateTimeDlg::SetFromText(const CStringA& text)
{
    std::size_t start = 0;
    // The cast is needed because isspace is undefined for negative char values.
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    const CStringA trimmed = text.substr(start);
    const char first = trimmed.empty() ? '\0' : trimmed[0];
    if (std::isdigit(static_cast<unsigned char>(first))) {
        COleDateTime date;
        if (ParseDateTimeText(trimmed, date)) {
            m_date = date;
            m_mode = 0;
        }
    } else if (first == '+' || first == '-') {
        COleDateTimeSpan span;
        std::uint32_t sign = 0;
        if (ParseShiftText(trimmed, span, sign)) {
            m_shift = span;
            m_mode = sign == '+' ? 1 : 2;
        }
    } else {
        m_date = COleDateTime::GetCurrentTime();
    }
}

BOOL CEditDateTimeDlg::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result, DWORD)
{
    if (message == WM_INITDIALOG) {
        result = OnInitDialog();
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        const int id = static_cast<int>(LOWORD(wParam));
        if (id == IDOK) {
            OnOK();
            return TRUE;
        }
        if (id == IDCANCEL) {
            OnCancel();
            return TRUE;
        }
        if (id == kSetRadio || id == kAddRadio || id == kSubtractRadio) {
            OnModeClick();
            return TRUE;
        }
    }
    return FALSE;
}

// The radio group comes first, so m_mode already holds the new choice when a day box fails and
// ends the exchange early with FALSE.
BOOL CEditDateTimeDlg::DoDataExchange(bool save, int controlId)
{
    if (Selected(controlId, kSetRadio)) {
        int mode = static_cast<int>(m_mode);
        DDX_Radio(kSetRadio, mode, save);
        m_mode = static_cast<std::uint32_t>(mode);
    }
    if (Selected(controlId, kDatePicker))
        DDX_Control_Handle(kDatePicker, m_datePicker, save);
    if (Selected(controlId, kTimePicker))
        DDX_Control_Handle(kTimePicker, m_timePicker, save);
    if (Selected(controlId, kAddDays) && !DDX_UInt(kAddDays, m_addDays, save))
        return FALSE;
    if (Selected(controlId, kAddDays))
        DDX_Control_Handle(kAddDays, m_addDaysBox, save);
    if (Selected(controlId, kAddTimePicker))
        DDX_Control_Handle(kAddTimePicker, m_addTimePicker, save);
    if (Selected(controlId, kSubtractDays) && !DDX_UInt(kSubtractDays, m_subtractDays, save))
        return FALSE;
    if (Selected(controlId, kSubtractDays))
        DDX_Control_Handle(kSubtractDays, m_subtractDaysBox, save);
    if (Selected(controlId, kSubtractTimePicker))
        DDX_Control_Handle(kSubtractTimePicker, m_subtractTimePicker, save);
    return TRUE;
}

BOOL CEditDateTimeDlg::OnInitDialog()
{
    // Fetches the control handles that the messages below go to.
    DoDataExchange(false);
    for (HWND picker : {m_timePicker, m_addTimePicker, m_subtractTimePicker})
        SendMessageA(picker, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("HH:mm:ss"));
    for (int updown : {kAddUpDown, kSubtractUpDown}) {
        SendMessageA(GetDlgItem(updown), UDM_SETRANGE32, 0, 100);
        SendMessageA(GetDlgItem(updown), UDM_SETPOS32, 0, 0);
    }
    SYSTEMTIME midnight2000 = StartOf2000(0, 0, 0);
    SendMessageA(m_addTimePicker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&midnight2000));
    SendMessageA(m_subtractTimePicker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&midnight2000));

    if (m_mode == 0) {
        SYSTEMTIME st{};
        if (m_date.GetAsSystemTime(st)) {
            SendMessageA(m_datePicker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
            SendMessageA(m_timePicker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
        }
    } else if (m_mode == 1 || m_mode == 2) {
        // A negative day count would wrap in the unsigned member, -1 to 4294967295, so it is shown
        // as 0.
        const long days = m_shift.GetDays();
        (m_mode == 1 ? m_addDays : m_subtractDays) = days < 0 ? 0u : static_cast<std::uint32_t>(days);
        SYSTEMTIME st = StartOf2000(m_shift.GetHours(), m_shift.GetMinutes(), m_shift.GetSeconds());
        SendMessageA(m_mode == 1 ? m_addTimePicker : m_subtractTimePicker, DTM_SETSYSTEMTIME, GDT_VALID,
                     reinterpret_cast<LPARAM>(&st));
    }
    // The up-down controls wrote 0 into the day boxes.
    DoDataExchange(false);
    UpdateControls();
    return TRUE;
}

void CEditDateTimeDlg::OnOK()
{
    // A failed exchange leaves the dialog open and the stored date and shift untouched.
    if (!DoDataExchange(true))
        return;
    SYSTEMTIME first{};
    SYSTEMTIME second{};
    if (m_mode == 0) {
        if (ReadPicker(m_datePicker, first) && ReadPicker(m_timePicker, second)) {
            m_date = COleDateTime(first.wYear, first.wMonth, first.wDay, second.wHour, second.wMinute, second.wSecond);
            m_resultSet = 1;
        }
    } else if (m_mode == 1 || m_mode == 2) {
        if (ReadPicker(m_mode == 1 ? m_addTimePicker : m_subtractTimePicker, first)) {
            m_shift.SetDateTimeSpan(static_cast<long>(m_mode == 1 ? m_addDays : m_subtractDays), first.wHour,
                                    first.wMinute, first.wSecond);
            m_resultSet = 1;
        }
    }
    EndDialog(IDOK);
}

void CEditDateTimeDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Saves first, because UpdateControls goes by m_mode and not by the buttons.
void CEditDateTimeDlg::OnModeClick()
{
    DoDataExchange(true);
    UpdateControls();
}

void CEditDateTimeDlg::UpdateControls()
{
    // No known mode is chosen, as when a radio index of -1 was stored in the unsigned m_mode; the
    // controls then stay as they are.
    if (m_mode > 2)
        return;
    const bool set = m_mode == 0;
    const bool add = m_mode == 1;
    const bool subtract = m_mode == 2;
    ::EnableWindow(m_datePicker, set);
    ::EnableWindow(m_timePicker, set);
    ::EnableWindow(m_addDaysBox, add);
    ::EnableWindow(m_addTimePicker, add);
    ::EnableWindow(m_subtractDaysBox, subtract);
    ::EnableWindow(m_subtractTimePicker, subtract);
}
