/*
 * Puts the main dialog inside a property sheet page. The selected files travel as a heap list
 * whose pointer sits in the page structure's lParam: WM_INITDIALOG copies the list into a new main
 * dialog, and PSPCB_RELEASE deletes it. The sheet's client size goes through two globals, measured
 * before the message switch so that the dialog is created with current values.
 */
#include "shellext/proppage.h"

#include "platform/result.h"
#include "shellext/help.h"
#include "shellext/maindlg.h"
#include "shellext/resources.h"
#include "shellext/uires.h"

#include <memory>

int g_pageWidth = 0;
int g_pageHeight = 0;

PROPSHEETPAGEA MakePropPageStructure(HINSTANCE module, CAtlList<CStringA>* selection)
{
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.dwFlags = kPropPageFlags;
    page.hInstance = module;
    page.pszTemplate = MAKEINTRESOURCEA(uires::IDD_PROPPAGE);
    page.pszIcon = MAKEINTRESOURCEA(resources::IDI_VARNOLIX);
    page.pszTitle = kPropPageTitle;
    page.pfnDlgProc = &PropPageDlgProc;
    page.lParam = reinterpret_cast<LPARAM>(selection);
    page.pfnCallback = &PropPageCallback;
    return page;
}

UINT PropPageCallback(HWND /*window*/, UINT message, PROPSHEETPAGEA* page)
{
    if (message == PSPCB_RELEASE && page) {
        delete reinterpret_cast<CAtlList<CStringA>*>(page->lParam);
        // Clearing the pointer makes a repeated release of the same structure delete null, which
        // does nothing.
        page->lParam = 0;
    }
    // A nonzero answer to PSPCB_CREATE lets the sheet create the page; zero would refuse it.
    return 1;
}

INT_PTR PropPageDlgProc(HWND page, UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    RECT sheet{};
    GetClientRect(GetParent(page), &sheet);
    g_pageWidth = sheet.Width();
    g_pageHeight = sheet.Height();

    switch (message) {
    case WM_INITDIALOG:
        return OnPropPageInitDialog(page, lParam);
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (!header)
            return FALSE;
        if (header->code == PSN_HELP)
            return ShowHelpFile();
        if (header->code == PSN_APPLY)
            return OnPropPageApply();
        return FALSE;
    }
    default:
        return FALSE;
    }
}

LRESULT OnPropPageInitDialog(HWND page, LPARAM lParam)
{
    const auto* structure = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
    const auto* files = structure ? reinterpret_cast<const CAtlList<CStringA>*>(structure->lParam) : nullptr;
    // A dialog procedure lets nothing escape: a page without its dialog is what remains.
    (void)CallGuarded([&] {
        CreateMainDialog(page, files ? *files : CAtlList<CStringA>(), g_pageWidth, g_pageHeight);
        return S_OK;
    });
    // Zero from WM_INITDIALOG tells the system not to set the default keyboard focus.
    return 0;
}

BOOL OnPropPageApply()
{
    return TRUE;
}

namespace {

// The page's main dialog belongs to its window and goes after the window's last message.
class CPageMainDlg final : public CMainDlg
{
public:
    // Needs an object made with new, and nothing may touch the dialog once this has run.
    void OnFinalMessage(HWND /*window*/) override { delete this; }
};

}  // namespace

HWND CreateMainDialog(HWND page, const CAtlList<CStringA>& files, int pageWidth, int pageHeight)
{
    if (!IsWindow(page))
        return nullptr;
    // Until release, the unique_ptr frees the dialog if a setter throws, for example while the
    // file list is copied.
    auto dialog = std::make_unique<CPageMainDlg>();
    dialog->SetFileList(files);
    dialog->SetPageWidth(pageWidth);
    dialog->SetPageHeight(pageHeight);
    HWND window = dialog->Create(page);
    // The window owns the dialog now; one that ended while it was made has taken it along.
    dialog.release();
    if (window)
        ShowWindow(window, SW_SHOW);
    return window;
}
