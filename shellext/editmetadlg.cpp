/*
 * Runs a dialog whose pages share one metadata buffer. The constructor hands the buffer to the
 * pages, OnInitDialog creates the page windows and adds them as tabs, and OnOK applies them in tab
 * order. The first page that refuses stops the run: its tab is shown, its failing control gets the
 * focus and the dialog stays open. Messages not handled here go on to notification reflection and
 * then to resizing.
 */
#include "shellext/editmetadlg.h"

#include "platform/strutil.h"
#include "shellext/uires.h"

using namespace IMILib;

namespace {

constexpr int kTabControl = uires::IDC_EDIT_TABS;

}  // namespace

// Keeps the bare pointer, as the pages do, so the buffer must outlive the dialog.
CEditMetadataPropertyDlg::CEditMetadataPropertyDlg(CImiMetadata* edited)
    : m_edited(edited),
      m_generalPage(edited),
      m_gpsPage(edited),
      m_iptcGeneralPage(edited),
      m_iptcImagePage(edited)
{
}

const DlgTemplate& CEditMetadataPropertyDlg::GetDialogTemplate()
{
    return uires::EditMetadataTemplate();
}

// The tab control grows with the dialog, while the two buttons keep their size and move with the
// lower right corner.
const std::vector<WTL::_AtlDlgResizeMap>& CEditMetadataPropertyDlg::GetDlgResizeMap()
{
    static const std::vector<WTL::_AtlDlgResizeMap> map{
        {kTabControl, WTL::DLSZ_SIZE_X | WTL::DLSZ_SIZE_Y},
        {IDOK, WTL::DLSZ_MOVE_X | WTL::DLSZ_MOVE_Y},
        {IDCANCEL, WTL::DLSZ_MOVE_X | WTL::DLSZ_MOVE_Y},
    };
    return map;
}

BOOL CEditMetadataPropertyDlg::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                                    LRESULT& result, DWORD)
{
    if (message == WM_INITDIALOG) {
        result = OnInitDialog();
        return TRUE;
    }
    if (message == WM_ACTIVATE) {
        // Keeps the dialog manager from saving and restoring the focused control.
        result = 0;
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        OnOK();
        result = 0;
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        OnCancel();
        result = 0;
        return TRUE;
    }
    // The tab container follows the user's tab changes through the reflected notifications.
    if (ATL::ReflectNotifications(message, wParam, lParam, result))
        return TRUE;
    return ProcessDlgResizeMessage(message, wParam, lParam, result) ? TRUE : FALSE;
}

BOOL CEditMetadataPropertyDlg::OnInitDialog()
{
    CenterWindow();
    if (m_edited)
        m_edited->SetChangedFlags(0);
    // Must come before AddTab, which works on the control attached here.
    m_tab.SubclassWindow(GetDlgItem(kTabControl));

    int tabCount = 0;
    auto addPage = [&](HWND page, const char* text) {
        // Counts only tabs that were really added, so a page that fails leaves no gap in the
        // insert positions.
        if (page && m_tab.AddTab(text, page, tabCount) >= 0)
            ++tabCount;
    };
    addPage(m_generalPage.Create(m_hWnd), "Exif General");
    addPage(m_gpsPage.Create(m_hWnd), "Exif GPS");
    addPage(m_iptcGeneralPage.Create(m_hWnd), "IPTC General");
    if (tabCount > 0)
        m_tab.SelectTab(0);

    DlgResize_Init(true, true, WS_CLIPCHILDREN);
    return TRUE;
}

void CEditMetadataPropertyDlg::OnOK()
{
    // Each page writes its fields before the next is tried: after a failure on a later page the
    // buffer already holds the earlier pages' fields, and the next OK writes them again.
    if (!m_generalPage.Apply()) {
        ShowFailure(0, m_generalPage.m_hWnd, m_generalPage.GetFailingControlId());
        return;
    }
    if (!m_gpsPage.Apply()) {
        ShowFailure(1, m_gpsPage.m_hWnd, m_gpsPage.GetFailingControlId());
        return;
    }
    if (!m_iptcGeneralPage.Apply()) {
        ShowFailure(2, m_iptcGeneralPage.m_hWnd, m_iptcGeneralPage.GetFailingControlId());
        return;
    }
    EndDialog(IDOK);
}

void CEditMetadataPropertyDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CEditMetadataPropertyDlg::ShowFailure(int tabIndex, HWND page, UINT failingControlId)
{
    // Comes before the focus change, since the control has to be on the visible page to be of use.
    m_tab.SelectTab(tabIndex);
    // The page named no control, so showing its tab is all that happens.
    if (failingControlId == 0)
        return;
    const HWND control = ::GetDlgItem(page, static_cast<int>(failingControlId));
    ::SetFocus(control);
    // The range 0 to -1 selects the whole text, so typing replaces the bad entry. EM_SETSEL is an
    // edit message, so other classes get only the focus.
    if (EqualsNoCase(::GetClassNameA(control), "Edit"))
        ::SendMessageA(control, EM_SETSEL, 0, -1);
}
