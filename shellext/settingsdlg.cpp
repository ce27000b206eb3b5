/*
 * Moves six check states between the caller's block and the page's boxes. WM_INITDIALOG leads to
 * OnInitDialog, which fills the boxes, and Apply carries them back; both go through
 * DoDataExchange, which hands table rows to DDX_Check. Clicks stay in the boxes until Apply runs.
 */
#include "shellext/settingsdlg.h"

#include "shellext/uires.h"

namespace {

struct SwitchControl
{
    UINT controlId;
    int index;
};

constexpr SwitchControl kSwitchControls[] = {{uires::IDC_SWITCH0, 0}, {uires::IDC_SWITCH1, 1}, {uires::IDC_SWITCH2, 2},
                                             {uires::IDC_SWITCH3, 3}, {uires::IDC_SWITCH4, 4}, {uires::IDC_SWITCH5, 5}};

}  // namespace

const DlgTemplate& CSettingsDlgPage::GetDialogTemplate()
{
    return uires::SettingsPageTemplate();
}

BOOL CSettingsDlgPage::ProcessWindowMessage(HWND, UINT message, WPARAM, LPARAM, LRESULT& result, DWORD)
{
    if (message == WM_INITDIALOG) {
        result = OnInitDialog();
        return TRUE;
    }
    return FALSE;
}

BOOL CSettingsDlgPage::OnInitDialog()
{
    DoDataExchange(false);
    return TRUE;
}

bool CSettingsDlgPage::Apply()
{
    DoDataExchange(true);
    return true;
}

BOOL CSettingsDlgPage::DoDataExchange(bool save, int controlId)
{
    // With -1 every row is exchanged. An identifier found in no row moves nothing and still gives
    // TRUE.
    for (const SwitchControl& control : kSwitchControls) {
        if (controlId != -1 && static_cast<UINT>(controlId) != control.controlId)
            continue;
        if (!DDX_Check(control.controlId, m_switches[control.index], save))
            return FALSE;
    }
    return TRUE;
}

BOOL CSettingsDlgPage::DDX_Check(UINT controlId, std::int32_t& value, bool save)
{
    HWND box = GetDlgItem(static_cast<int>(controlId));
    if (save) {
        value = static_cast<std::int32_t>(SendMessageA(box, BM_GETCHECK, 0, 0));
    } else {
        // Filling the boxes can change the block too: a stored 7 becomes 0 there, before any
        // Apply.
        if (value < 0 || value > 2)
            value = 0;
        SendMessageA(box, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
    return TRUE;
}
