/*
 * Models an image list, a property list, a tab strip and a dialog tab control as bookkeeping tied
 * to platform windows. The image list has no window and only records which bitmap and cell each
 * image came from. The other three register themselves as handlers of their windows, and their
 * HandleMessage functions keep the stored rows, tabs and pages in step. On WM_NCDESTROY they
 * forget the handle, so a window may go before its object.
 */
#include "platform/kits.h"

#include <algorithm>
#include <cstdint>

bool CImageList::Create(int cx, int cy, UINT /*flags*/, int /*initial*/, int /*grow*/)
{
    // Earlier images and icons go even when the new size is then rejected, which leaves the list
    // not created.
    Destroy();
    if (cx <= 0 || cy <= 0)
        return false;
    m_cx = cx;
    m_cy = cy;
    m_created = true;
    return true;
}

int CImageList::Add(const BitmapResource& bitmap, std::uint32_t /*maskColour*/)
{
    if (!m_created || bitmap.width < m_cx || bitmap.height < m_cy)
        return -1;
    const int first = m_count;
    // Only whole cells across the width count: a bitmap 50 wide with m_cx at 16 gives 50 / 16 = 3
    // images, and the last 2 columns are left out. Height beyond m_cy adds no images.
    for (int i = 0; i < bitmap.width / m_cx; ++i) {
        m_bitmapOfImage.push_back(bitmap.id);
        m_indexInBitmap.push_back(i);
        ++m_count;
    }
    return first;
}

HICON CImageList::ExtractIcon(int index)
{
    if (!m_created || index < 0 || index >= m_count)
        return nullptr;
    // The list keeps ownership, so the pointer is good only until Destroy, which Create also
    // calls. Each call makes a new icon, even for the same index.
    m_icons.push_back(std::make_unique<IconData>(
        IconData{m_bitmapOfImage[static_cast<std::size_t>(index)], m_indexInBitmap[static_cast<std::size_t>(index)]}));
    return m_icons.back().get();
}

void CImageList::Destroy()
{
    m_created = false;
    m_count = 0;
    m_bitmapOfImage.clear();
    m_indexInBitmap.clear();
    m_icons.clear();
}

CPropertyListCtrl::~CPropertyListCtrl()
{
    if (IsWindow(m_hWnd))
        UnsubclassWindow(m_hWnd, this);
}

BOOL CPropertyListCtrl::SubclassWindow(HWND listBox)
{
    // One object serves one list box: a second is refused until WM_NCDESTROY has cleared m_hWnd.
    if (!IsWindow(listBox) || m_hWnd)
        return FALSE;
    m_hWnd = listBox;
    ::SubclassWindow(listBox, this);
    return TRUE;
}

void CPropertyListCtrl::ResetContent()
{
    m_rows.clear();
    if (IsWindow(m_hWnd))
        SendMessageA(m_hWnd, LB_RESETCONTENT, 0, 0);
}

HPROPERTY CPropertyListCtrl::AddItem(HPROPERTY row)
{
    // Ownership passes here at once, so a row that cannot be added is deleted, and the caller must
    // not use it after a null return.
    std::unique_ptr<CProperty> owned(row);
    if (!row || !IsWindow(m_hWnd))
        return nullptr;
    // A tab character parts name and value: "Width" with the value "10" is added as "Width\t10", a
    // category as its name alone.
    const CStringA line = row->IsCategory() ? row->GetName() : row->GetName() + "\t" + row->GetValueText();
    SendMessageA(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    m_rows.push_back(std::move(owned));
    return row;
}

bool CPropertyListCtrl::HandleMessage(HWND window, UINT message, WPARAM, LPARAM, LRESULT&)
{
    if (message == WM_NCDESTROY && window == m_hWnd) {
        // The list box goes: the rows and the drawing objects go with it.
        UnsubclassWindow(window, this);
        m_rows.clear();
        m_hWnd = nullptr;
    }
    return false;
}

CDotNetButtonTabCtrl<CCustomTabItem>::~CDotNetButtonTabCtrl()
{
    if (IsWindow(m_hWnd)) {
        // Detached first, so that destroying the window sends no messages to an object whose
        // destructor is already running.
        DetachWindowHandler(m_hWnd, this);
        DestroyWindow(m_hWnd);
    }
}

HWND CDotNetButtonTabCtrl<CCustomTabItem>::Create(HWND parent, const RECT& rect, DWORD style, int id)
{
    m_hWnd = CreateWindowExA(0, "DotNetButtonTabCtrl", "", style, rect.left, rect.top, rect.Width(), rect.Height(),
                             parent, id, this);
    return m_hWnd;
}

int CDotNetButtonTabCtrl<CCustomTabItem>::InsertItem(int index, CCustomTabItem* item, bool select)
{
    std::unique_ptr<CCustomTabItem> owned(item);
    if (!item)
        return -1;
    // Out-of-range positions are accepted: with 2 tabs, 99 becomes 2 and appends, and -1 becomes
    // 0.
    const int at = std::clamp(index, 0, GetItemCount());
    m_items.insert(m_items.begin() + at, std::move(owned));
    // The selection stays with its tab, not its number: with tab 1 selected, an insertion at 0
    // makes it 2, without notification.
    if (m_selected >= at)
        ++m_selected;
    if (select) {
        // The parent may refuse the selection; the new tab stays in the strip even then.
        if (!Notify(TCN_SELCHANGING)) {
            m_selected = at;
            Notify(TCN_SELCHANGE);
        }
    } else if (m_selected < 0) {
        m_selected = at;
    }
    return at;
}

CCustomTabItem* CDotNetButtonTabCtrl<CCustomTabItem>::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)].get();
}

int CDotNetButtonTabCtrl<CCustomTabItem>::SetCurSel(int index, bool notify)
{
    // Returned in every case, so the result does not tell whether the change was made; GetCurSel
    // does.
    const int previous = m_selected;
    if (index < 0 || index >= GetItemCount())
        return previous;
    if (notify && Notify(TCN_SELCHANGING))
        return previous;
    m_selected = index;
    if (notify)
        Notify(TCN_SELCHANGE);
    return previous;
}

void CDotNetButtonTabCtrl<CCustomTabItem>::DeleteAllItems(bool /*redraw*/)
{
    m_items.clear();
    m_selected = -1;
}

// True when the parent cancels the change.
bool CDotNetButtonTabCtrl<CCustomTabItem>::Notify(UINT code)
{
    HWND parent = GetParent(m_hWnd);
    // Without a parent there is nobody to refuse, so the change goes ahead.
    if (!parent)
        return false;
    NMHDR header{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd)), code};
    // The header may live on the stack because SendMessageA returns only after the parent has
    // handled it. The reply matters for TCN_SELCHANGING; callers ignore it for TCN_SELCHANGE.
    return SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) != 0;
}

bool CDotNetButtonTabCtrl<CCustomTabItem>::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                         LRESULT& result)
{
    if (window != m_hWnd)
        return false;
    // Going through intptr_t keeps the sign, so an index sent as -1 arrives as -1 and is turned
    // down by the range checks.
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
    // Read back as a tab control's are, so that tests and the host see the strip's tabs.
    case TCM_GETITEMCOUNT:
        result = GetItemCount();
        return true;
    case TCM_GETCURSEL:
        result = m_selected;
        return true;
    case TCM_GETITEMA: {
        const CCustomTabItem* item = GetItem(index);
        auto* out = reinterpret_cast<TCITEMA*>(lParam);
        if (item && out && (out->mask & TCIF_TEXT))
            out->pszText = item->GetText().c_str();  // valid while the tab lives
        result = item && out ? TRUE : FALSE;
        return true;
    }
    // A person's click on a tab: a tab that is not selected yet is selected with notification.
    case TCM_SETCURFOCUS:
        if (index != m_selected)
            SetCurSel(index, true);
        result = 0;
        return true;
    case WM_NCDESTROY:
        m_hWnd = nullptr;
        m_items.clear();
        m_selected = -1;
        return false;
    default:
        return false;
    }
}

CDialogTabCtrl::~CDialogTabCtrl()
{
    // The tab control was only borrowed and is left alive, whereas the container was created here
    // and is destroyed.
    if (IsWindow(m_tab))
        UnsubclassWindow(m_tab, this);
    if (IsWindow(m_container)) {
        DetachWindowHandler(m_container, this);
        DestroyWindow(m_container);
    }
}

BOOL CDialogTabCtrl::SubclassWindow(HWND tabControl)
{
    if (!IsWindow(tabControl) || m_tab)
        return FALSE;
    m_tab = tabControl;
    ::SubclassWindow(tabControl, this);
    // A sibling of the tab control, not its child. It starts with no size; PlaceContainer gives it
    // one.
    m_container = CreateWindowExA(0, "DialogTabContainer", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                  GetParent(tabControl), 0, this);
    PlaceContainer();
    return TRUE;
}

int CDialogTabCtrl::AddTab(const CStringA& text, HWND page, int index)
{
    if (!IsWindow(m_tab) || !IsWindow(page))
        return -1;
    TCITEMA item;
    item.mask = TCIF_TEXT;
    item.pszText = text.c_str();
    // The position the control reports, not the one asked for, decides where the page goes,
    // because m_pages[i] must belong to tab i.
    const int at = static_cast<int>(SendMessageA(m_tab, TCM_INSERTITEMA, static_cast<WPARAM>(index),
                                                 reinterpret_cast<LPARAM>(&item)));
    if (at < 0)
        return -1;
    m_pages.insert(m_pages.begin() + std::clamp(at, 0, GetTabCount()), page);
    // As a child of the container, the page is clipped to it and destroyed with it.
    SetParent(page, m_container);
    RECT area{};
    GetClientRect(m_container, &area);
    MoveWindow(page, 0, 0, area.Width(), area.Height());
    ShowSelectedPage();
    return at;
}

BOOL CDialogTabCtrl::SelectTab(int index)
{
    if (index < 0 || index >= GetTabCount())
        return FALSE;
    SendMessageA(m_tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // On Windows TCM_SETCURSEL sends no TCN_SELCHANGE, so the pages are switched here rather than
    // through HandleMessage.
    ShowSelectedPage();
    return TRUE;
}

int CDialogTabCtrl::GetCurSel() const
{
    return static_cast<int>(SendMessageA(m_tab, TCM_GETCURSEL, 0, 0));
}

void CDialogTabCtrl::ShowSelectedPage()
{
    const int selected = GetCurSel();
    for (int i = 0; i < GetTabCount(); ++i) {
        // A page may have been destroyed by its owner; its entry stays, so that later pages keep
        // matching their tabs.
        if (IsWindow(m_pages[static_cast<std::size_t>(i)]))
            ShowWindow(m_pages[static_cast<std::size_t>(i)], i == selected ? SW_SHOW : SW_HIDE);
    }
}

void CDialogTabCtrl::PlaceContainer()
{
    RECT tab{};
    if (!GetWindowRect(m_tab, &tab))
        return;
    // The display area: the control less its row of tabs and a small border.
    const int tabRow = 24;
    const int border = 4;
    // A control of 300 by 200 leaves 300 - 2 * 4 = 292 by 200 - 24 - 4 = 172. One too small for
    // its tabs gives 0 instead of a negative size.
    const int width = std::max(0, tab.Width() - 2 * border);
    const int height = std::max(0, tab.Height() - tabRow - border);
    MoveWindow(m_container, tab.left + border, tab.top + tabRow, width, height);
    for (HWND page : m_pages) {
        if (IsWindow(page))
            MoveWindow(page, 0, 0, width, height);
    }
}

bool CDialogTabCtrl::HandleMessage(HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    if (window == m_tab) {
        // The control's own notification to its parent, reflected back to it; this is how a
        // person's change of tab reaches the pages.
        if (message == OCM_BASE + WM_NOTIFY && lParam) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == TCN_SELCHANGE) {
                ShowSelectedPage();
                result = 0;
                return true;
            }
        } else if (message == WM_SIZE) {
            PlaceContainer();
        } else if (message == WM_NCDESTROY) {
            UnsubclassWindow(window, this);
            m_tab = nullptr;
        }
        return false;
    }
    if (window == m_container && message == WM_NCDESTROY) {
        m_container = nullptr;
        // The pages were the container's children and go with it, so their handles are dropped.
        m_pages.clear();
    }
    return false;
}
