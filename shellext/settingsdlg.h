// A page that edits a block of six switches through six check boxes.
#pragma once

#include "platform/atldlg.h"

#include <cstdint>

class CSettingsDlgPage : public ATL::CDialogImpl<CSettingsDlgPage>, public WTL::CWinDataExchange<CSettingsDlgPage>
{
public:
    static constexpr int kSwitchCount = 6;

    // The block is borrowed: it must hold kSwitchCount values and outlive the page, since
    // DDX_Check writes straight into it.
    explicit CSettingsDlgPage(std::int32_t* switches) : m_switches(switches) {}

    static const DlgTemplate& GetDialogTemplate();

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId = 0) override;
    BOOL OnInitDialog();
    bool Apply();
    BOOL DoDataExchange(bool save, int controlId = -1);

private:
    BOOL DDX_Check(UINT controlId, std::int32_t& value, bool save);

    // Indexed 0 to 5 through kSwitchControls, so a new switch needs a row there, a larger block
    // and a box in the template.
    std::int32_t* m_switches;
};
