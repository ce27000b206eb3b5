// The modal dialog that edits one EXIF date: a date to set, or days and a time to add or
// subtract from each file's own date.
#pragma once

#include "imilib/var.h"
#include "platform/atldlg.h"
#include "platform/oledate.h"

#include <cstdint>

class CEditDateTimeDlg : public ATL::CDialogImpl<CEditDateTimeDlg>, public WTL::CWinDataExchange<CEditDateTimeDlg>
{
public:
    CEditDateTimeDlg() = default;

    static const DlgTemplate& GetDialogTemplate();

    void SetValue(IMILib::CImiVarPtr value);
    // Tells a dialog that stored a result from one that closed without.
    bool IsResultSet() const { return m_resultSet != 0; }
    IMILib::CImiVarPtr GetValue() const;
    CStringA GetResultText() const;
    void SetFromText(const CStringA& text);

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId = 0) override;
    // Returns FALSE at the first day box that cannot be exchanged; members exchanged before it
    // keep their new values.
    BOOL DoDataExchange(bool save, int controlId = -1);

    std::uint32_t GetMode() const { return m_mode; }

private:
    BOOL OnInitDialog();
    void OnOK();
    void OnCancel();
    void OnModeClick();
    void UpdateControls();

    // Used in mode 0 only. m_shift serves modes 1 and 2, and its direction is held in m_mode, not
    // in its sign.
    COleDateTime m_date;
    COleDateTimeSpan m_shift;
    std::uint32_t m_resultSet = 0;
    // Also the index of the checked radio button: 0 set, 1 add, 2 subtract.
    std::uint32_t m_mode = 0;
    HWND m_datePicker = nullptr;
    HWND m_timePicker = nullptr;
    std::uint32_t m_addDays = 0;
    HWND m_addDaysBox = nullptr;
    HWND m_addTimePicker = nullptr;
    std::uint32_t m_subtractDays = 0;
    HWND m_subtractDaysBox = nullptr;
    HWND m_subtractTimePicker = nullptr;
};
