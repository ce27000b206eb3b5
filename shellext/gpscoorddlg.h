// The modal dialog that edits one GPS coordinate in three written forms kept in step.
#pragma once

#include "imilib/var.h"
#include "platform/atldlg.h"

#include <cstdint>

// Holds the same angle in three sets of members, of which the mode names the one that GetValue
// reads. A caller sets the value, runs the dialog and then asks for the new value. The exchange
// methods move numbers between members and boxes, and the UpdateFrom methods derive two sets from
// the third.
class CEditGpsCoordDlg : public ATL::CDialogImpl<CEditGpsCoordDlg>, public WTL::CWinDataExchange<CEditGpsCoordDlg>
{
public:
    enum Mode : std::uint32_t { kNone = 0, kDegMinSec = 1, kDegMin = 2, kDecimal = 3 };

    CEditGpsCoordDlg() = default;

    static const DlgTemplate& GetDialogTemplate();

    void SetValue(IMILib::CImiVarPtr value);
    IMILib::CImiVarPtr GetValue() const;

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId = 0) override;
    BOOL DoDataExchange(bool save, int controlId = -1);
    BOOL ExchangeControl(UINT controlId, bool save);
    BOOL ExchangeOtherControls(UINT controlId, bool save);
    void OnDataValidateError(UINT controlId, BOOL save, WTL::_XData& data);

    bool UpdateFromDms();
    bool UpdateFromDegreesMinutes();
    bool UpdateFromDecimalDegrees();

    std::uint32_t GetMode() const { return m_mode; }

private:
    BOOL OnInitDialog();
    void OnOK();
    void OnModeClick();
    void OnEditChange(UINT controlId);
    void UpdateControls();
    BOOL ExchangeBox(UINT controlId, bool save);

    // Zero while an exchange runs, and before the first one, so that change notifications are
    // ignored.
    std::uint32_t m_exchangeReady = 0;
    std::uint32_t m_mode = kNone;
    std::uint32_t m_dmsDegrees = 0;
    std::uint32_t m_dmsMinutes = 0;
    double m_dmsSeconds = 0;
    std::uint32_t m_degrees = 0;
    double m_minutes = 0;
    double m_decimalDegrees = 0;
};
