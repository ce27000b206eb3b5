#include "platform/propsheet.h"

#include "platform/modload.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <utility>

namespace {

std::atomic<bool> g_failNextPageCreation{false};

// Runs a page's dialog procedure as the window's message handler. The value a procedure returns
// is the result of WM_INITDIALOG and otherwise only says whether it handled the message; the
// message result of everything else stays at its default, 0.
class CDialogProcHandler final : public IMessageHandler
{
public:
    explicit CDialogProcHandler(DLGPROC procedure) : m_procedure(procedure) {}

    bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (!m_procedure)
            return false;
        const INT_PTR answer = m_procedure(window, message, wParam, lParam);
        if (message == WM_INITDIALOG) {
            result = answer;
            return true;
        }
        result = 0;
        return answer != 0;
    }

private:
    DLGPROC m_procedure;
};

const DlgTemplate* FindPageTemplate(const PROPSHEETPAGEA& page)
{
    if (!page.pszTemplate || !IS_INTRESOURCE(page.pszTemplate))
        return nullptr;
    const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(page.pszTemplate));
    const ModuleResource* resource = FindModuleResource(page.hInstance, RT_DIALOG, id);
    return resource && resource->data ? static_cast<const DlgTemplate*>(resource->data) : nullptr;
}

}  // namespace

struct PropertySheetPageData
{
    PROPSHEETPAGEA structure;
    CDialogProcHandler handler;
    HWND window = nullptr;
};

HPROPSHEETPAGE CreatePropertySheetPageA(const PROPSHEETPAGEA* page)
{
    if (!page || page->dwSize != sizeof(PROPSHEETPAGEA) || g_failNextPageCreation.exchange(false))
        return nullptr;
    auto* created = new (std::nothrow) PropertySheetPageData{*page, CDialogProcHandler(page->pfnDlgProc)};
    if (!created)
        return nullptr;
    if ((created->structure.dwFlags & PSP_USEREFPARENT) && created->structure.pcRefParent)
        ++*created->structure.pcRefParent;
    if ((created->structure.dwFlags & PSP_USECALLBACK) && created->structure.pfnCallback)
        created->structure.pfnCallback(nullptr, PSPCB_ADDREF, &created->structure);
    return created;
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page)
{
    if (!page)
        return FALSE;
    if (IsWindow(page->window))
        DestroyWindow(page->window);
    page->window = nullptr;
    if ((page->structure.dwFlags & PSP_USECALLBACK) && page->structure.pfnCallback)
        page->structure.pfnCallback(nullptr, PSPCB_RELEASE, &page->structure);
    if ((page->structure.dwFlags & PSP_USEREFPARENT) && page->structure.pcRefParent)
        --*page->structure.pcRefParent;
    delete page;
    return TRUE;
}

const PROPSHEETPAGEA* GetPropertySheetPageStructure(HPROPSHEETPAGE page)
{
    return page ? &page->structure : nullptr;
}

HWND GetPropertySheetPageWindow(HPROPSHEETPAGE page)
{
    return page && IsWindow(page->window) ? page->window : nullptr;
}

void FailNextPropertySheetPageCreation()
{
    g_failNextPageCreation = true;
}

// ---- The sheet --------------------------------------------------------------------------------

CPropertySheet::CPropertySheet(CStringA caption, std::size_t pageLimit)
    : m_caption(std::move(caption)), m_pageLimit(pageLimit)
{
}

CPropertySheet::~CPropertySheet()
{
    Destroy();
}

BOOL CPropertySheet::AddPage(HPROPSHEETPAGE page, LPARAM parameter)
{
    auto* sheet = reinterpret_cast<CPropertySheet*>(parameter);
    if (!sheet || !page || sheet->m_shown || sheet->m_pages.size() >= sheet->m_pageLimit)
        return FALSE;
    try {
        sheet->m_pages.push_back(page);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

HWND CPropertySheet::Create()
{
    if (m_shown || m_pages.empty())
        return nullptr;
    int pageWidth = 0;
    int pageHeight = 0;
    for (HPROPSHEETPAGE page : m_pages) {
        if (const DlgTemplate* dlgTemplate = FindPageTemplate(page->structure)) {
            pageWidth = std::max(pageWidth, DialogUnitsToPixelsX(dlgTemplate->cx));
            pageHeight = std::max(pageHeight, DialogUnitsToPixelsY(dlgTemplate->cy));
        }
    }
    m_window = CreateWindowExA(0, kClassDialog, m_caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                               0, 0, pageWidth + 2 * kSheetMarginX,
                               pageHeight + kSheetTabRowHeight + kSheetButtonRowHeight, nullptr, 0);
    if (!m_window)
        return nullptr;
    m_shown = true;
    SelectPage(0);
    return m_window;
}

BOOL CPropertySheet::SelectPage(int index)
{
    if (!m_window || index < 0 || index >= GetPageCount())
        return FALSE;
    PropertySheetPageData* page = m_pages[static_cast<std::size_t>(index)];
    if (!IsWindow(page->window)) {
        const DlgTemplate* found = FindPageTemplate(page->structure);
        if (!found)
            return FALSE;
        if ((page->structure.dwFlags & PSP_USECALLBACK) && page->structure.pfnCallback
            && page->structure.pfnCallback(nullptr, PSPCB_CREATE, &page->structure) == 0)
            return FALSE;
        DlgTemplate pageTemplate = *found;
        pageTemplate.style &= ~(WS_POPUP | WS_CAPTION | WS_BORDER | WS_THICKFRAME | WS_SYSMENU | WS_DISABLED
                                | WS_VISIBLE | DS_MODALFRAME);
        pageTemplate.style |= WS_CHILD | DS_CONTROL;
        page->window = CreateDialogIndirectParamA(pageTemplate, m_window, &page->handler,
                                                  reinterpret_cast<LPARAM>(&page->structure));
        if (!page->window)
            return FALSE;
        RECT rect;
        GetWindowRect(page->window, &rect);
        MoveWindow(page->window, kSheetMarginX, kSheetTabRowHeight, rect.Width(), rect.Height());
    }
    if (m_selected >= 0 && m_selected != index)
        ShowWindow(GetPropertySheetPageWindow(m_pages[static_cast<std::size_t>(m_selected)]), SW_HIDE);
    m_selected = index;
    ShowWindow(page->window, SW_SHOW);
    return TRUE;
}

HPROPSHEETPAGE CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

CStringA CPropertySheet::GetPageTitle(int index) const
{
    HPROPSHEETPAGE page = GetPage(index);
    if (!page)
        return "";
    if ((page->structure.dwFlags & PSP_USETITLE) && page->structure.pszTitle
        && !IS_INTRESOURCE(page->structure.pszTitle))
        return page->structure.pszTitle;
    const DlgTemplate* dlgTemplate = FindPageTemplate(page->structure);
    return dlgTemplate && dlgTemplate->caption ? dlgTemplate->caption : "";
}

LRESULT CPropertySheet::NotifyPage(int index, UINT code)
{
    HWND window = GetPropertySheetPageWindow(GetPage(index));
    if (!window)
        return 0;
    PSHNOTIFY notify{{m_window, 0, code}, 0};
    return SendMessageA(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

BOOL CPropertySheet::Apply()
{
    BOOL accepted = TRUE;
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPropertySheetPageWindow(GetPage(i)) && NotifyPage(i, PSN_APPLY) != PSNRET_NOERROR)
            accepted = FALSE;
    }
    return accepted;
}

BOOL CPropertySheet::Help()
{
    HPROPSHEETPAGE page = GetPage(m_selected);
    if (!GetPropertySheetPageWindow(page) || !(page->structure.dwFlags & PSP_HASHELP))
        return FALSE;
    NotifyPage(m_selected, PSN_HELP);
    return TRUE;
}

void CPropertySheet::Destroy()
{
    if (IsWindow(m_window))
        DestroyWindow(m_window);
    m_window = nullptr;
    m_selected = -1;
    for (HPROPSHEETPAGE page : m_pages)
        DestroyPropertySheetPage(page);
    m_pages.clear();
}
