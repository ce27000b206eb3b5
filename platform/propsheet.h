// The shell's property sheet over the headless window model: pages made from their
// PROPSHEETPAGEA structure with the page callback, and a sheet window whose pages are child
// dialogs run by their dialog procedures.
//
// A page's template is the "DIALOG" resource of its module (platform/modload.h) whose data is a
// DlgTemplate. As the system's sheet does, a page's dialog is made when the page is first
// selected, with its template's popup, caption, frame, disabled and visible bits taken off.
#pragma once

#include "platform/strings.h"
#include "platform/window.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <vector>

using DLGPROC = INT_PTR (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
struct PROPSHEETPAGEA;
using LPFNPSPCALLBACKA = UINT (*)(HWND window, UINT message, PROPSHEETPAGEA* page);

constexpr DWORD PSP_DEFAULT = 0x0000;
constexpr DWORD PSP_USEICONID = 0x0004;
constexpr DWORD PSP_USETITLE = 0x0008;
constexpr DWORD PSP_HASHELP = 0x0020;
constexpr DWORD PSP_USEREFPARENT = 0x0040;
constexpr DWORD PSP_USECALLBACK = 0x0080;

constexpr UINT PSPCB_ADDREF = 0;
constexpr UINT PSPCB_RELEASE = 1;
constexpr UINT PSPCB_CREATE = 2;

constexpr LRESULT PSNRET_NOERROR = 0;

// The notification header of the sheet's notifications (PSN_APPLY, PSN_HELP).
struct PSHNOTIFY
{
    NMHDR hdr;
    LPARAM lParam;
};

struct PROPSHEETPAGEA
{
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    LPCSTR pszTemplate;  // MAKEINTRESOURCEA of the dialog resource
    LPCSTR pszIcon;      // with PSP_USEICONID: MAKEINTRESOURCEA of the icon resource
    LPCSTR pszTitle;     // with PSP_USETITLE; else the template's caption
    DLGPROC pfnDlgProc;
    LPARAM lParam;       // handed to the dialog with the structure at WM_INITDIALOG
    LPFNPSPCALLBACKA pfnCallback;  // with PSP_USECALLBACK
    UINT* pcRefParent;             // with PSP_USEREFPARENT: counts the pages alive
};

// A page made from a copy of the structure; with PSP_USECALLBACK the callback gets PSPCB_ADDREF.
// Null for a null structure or one whose dwSize is not sizeof(PROPSHEETPAGEA).
HPROPSHEETPAGE CreatePropertySheetPageA(const PROPSHEETPAGEA* page);
// Destroys the page's dialog when it has one, then calls the callback with PSPCB_RELEASE and
// frees the page. FALSE for a null page.
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);
// The page's copy of its structure, as its callback and dialog receive it.
const PROPSHEETPAGEA* GetPropertySheetPageStructure(HPROPSHEETPAGE page);
// The page's dialog; null until it is made.
HWND GetPropertySheetPageWindow(HPROPSHEETPAGE page);

// A seam for tests: the next CreatePropertySheetPageA gives null, as when memory runs out.
void FailNextPropertySheetPageCreation();

// Page area of a sheet: pages lie at this offset of the sheet's client area, which has room for
// the largest page and the button row beneath it.
constexpr int kSheetMarginX = 7;
constexpr int kSheetTabRowHeight = 27;
constexpr int kSheetButtonRowHeight = 40;
constexpr std::size_t kMaxPropSheetPages = 100;

// A property sheet as the shell shows one. The shell's add-page function is AddPage with
// Parameter() as its parameter; a page it accepts belongs to the sheet from then on.
class CPropertySheet
{
public:
    explicit CPropertySheet(CStringA caption, std::size_t pageLimit = kMaxPropSheetPages);
    ~CPropertySheet();
    CPropertySheet(const CPropertySheet&) = delete;
    CPropertySheet& operator=(const CPropertySheet&) = delete;

    // LPFNADDPROPSHEETPAGE: FALSE when the sheet is full or already shown (the page stays the
    // caller's).
    static BOOL AddPage(HPROPSHEETPAGE page, LPARAM sheet);
    LPARAM Parameter() { return reinterpret_cast<LPARAM>(this); }

    // Makes the sheet's window and selects the first page. Null when the sheet has no page or
    // was shown already.
    HWND Create();
    // Hides the page shown and shows this one, making its dialog at its first selection; FALSE
    // when the index names no page or its dialog cannot be made (PSPCB_CREATE answered 0, or its
    // template is missing).
    BOOL SelectPage(int index);

    HWND GetWindow() const { return m_window; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    int GetSelectedPage() const { return m_selected; }
    HPROPSHEETPAGE GetPage(int index) const;
    // PSP_USETITLE's title, else the template's caption.
    CStringA GetPageTitle(int index) const;

    // The Apply button: PSN_APPLY to every page whose dialog exists; TRUE when each answered
    // PSNRET_NOERROR. The pages' procedures leave the result at PSNRET_NOERROR in this model.
    BOOL Apply();
    // The Help button of the selected page (only a page with PSP_HASHELP has one): sends
    // PSN_HELP; FALSE without such a page.
    BOOL Help();

    // Destroys the window with the pages' dialogs, then each page (PSPCB_RELEASE).
    void Destroy();

private:
    LRESULT NotifyPage(int index, UINT code);

    CStringA m_caption;
    std::size_t m_pageLimit;
    std::vector<HPROPSHEETPAGE> m_pages;
    HWND m_window = nullptr;
    int m_selected = -1;
    bool m_shown = false;
};
