// The control kits that the system's dialogs use: a property list with category and read-only
// rows, a tab strip, a dialog tab container, and image lists of bitmap resources.
#pragma once

#include "platform/window.h"

#include <memory>
#include <vector>

// Bitmap resources as data: size and the colours the images sit on.
struct BitmapResource
{
    UINT id;
    int width;
    int height;
    std::uint32_t background;  // 0xRRGGBB
};

// An icon taken from an image list: which bitmap and which image of it.
struct IconData
{
    UINT bitmapId;
    int index;
};
using HICON = const IconData*;

// CImageList::Create flags.
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR24 = 0x0018;

class CImageList
{
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList() { Destroy(); }

    bool Create(int cx, int cy, UINT flags, int initial, int grow);
    // Adds the images of the bitmap (its width divided by the image width); the index of the first.
    int Add(const BitmapResource& bitmap, std::uint32_t maskColour);
    int GetImageCount() const { return m_count; }
    // The icon of one image; the list owns it and frees it with itself.
    HICON ExtractIcon(int index);
    void Destroy();
    bool IsNull() const { return !m_created; }

private:
    bool m_created = false;
    int m_cx = 0, m_cy = 0, m_count = 0;
    std::vector<UINT> m_bitmapOfImage;
    std::vector<int> m_indexInBitmap;
    std::vector<std::unique_ptr<IconData>> m_icons;
};

// Property list rows.
class CProperty
{
public:
    virtual ~CProperty() = default;
    virtual bool IsCategory() const = 0;
    const CStringA& GetName() const { return m_name; }
    const CStringA& GetValueText() const { return m_value; }
    LPARAM GetItemData() const { return m_data; }

protected:
    CProperty(CStringA name, CStringA value, LPARAM data) : m_name(std::move(name)), m_value(std::move(value)), m_data(data) {}

private:
    CStringA m_name;
    CStringA m_value;
    LPARAM m_data;
};

class CCategoryProperty : public CProperty
{
public:
    CCategoryProperty(CStringA title, LPARAM data) : CProperty(std::move(title), CStringA(), data) {}
    bool IsCategory() const override { return true; }
    bool IsExpanded() const { return m_expanded; }
    void SetExpanded(bool expanded) { m_expanded = expanded; }

private:
    bool m_expanded = true;
};

class CPropertyReadOnlyItem : public CProperty
{
public:
    CPropertyReadOnlyItem(CStringA name, CStringA value, LPARAM data)
        : CProperty(std::move(name), std::move(value), data)
    {
    }
    bool IsCategory() const override { return false; }
};

using HPROPERTY = CProperty*;

inline HPROPERTY PropCreateCategory(const CStringA& title, LPARAM data = 0)
{
    return new CCategoryProperty(title, data);
}
inline HPROPERTY PropCreateReadonlyItem(const CStringA& name, const CStringA& value, LPARAM data = 0)
{
    return new CPropertyReadOnlyItem(name, value, data);
}

constexpr DWORD PLS_EX_CATEGORIZED = 0x00000001;
constexpr DWORD PLS_EX_XPLOOK = 0x00000008;

// Draws its rows into an existing list box; the list box also holds one text line per row
// ("name" for a category, "name\tvalue" for an item) so that the rows can be read back.
class CPropertyListCtrl : private IMessageHandler
{
public:
    CPropertyListCtrl() = default;
    CPropertyListCtrl(const CPropertyListCtrl&) = delete;
    CPropertyListCtrl& operator=(const CPropertyListCtrl&) = delete;
    ~CPropertyListCtrl();

    BOOL SubclassWindow(HWND listBox);
    HWND GetHandle() const { return m_hWnd; }
    void SetExtendedListStyle(DWORD style) { m_extendedStyle = style; }
    DWORD GetExtendedListStyle() const { return m_extendedStyle; }
    void ResetContent();
    // Takes ownership of the row; returns it, or null when the list is not attached.
    HPROPERTY AddItem(HPROPERTY row);
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    const CProperty* GetProperty(int index) const { return m_rows[static_cast<std::size_t>(index)].get(); }

private:
    bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    HWND m_hWnd = nullptr;
    DWORD m_extendedStyle = 0;
    std::vector<std::unique_ptr<CProperty>> m_rows;
};

// A tab of the tab strip.
class CCustomTabItem
{
public:
    void SetText(const CStringA& text) { m_text = text; }
    const CStringA& GetText() const { return m_text; }
    void SetTabData(LPARAM data) { m_data = data; }
    LPARAM GetTabData() const { return m_data; }

private:
    CStringA m_text;
    LPARAM m_data = 0;
};

// A strip of button-like tabs in a window of its own; changes of the selection notify the
// parent with WM_NOTIFY TCN_SELCHANGING and TCN_SELCHANGE. Its window answers TCM_GETITEMCOUNT,
// TCM_GETCURSEL and TCM_GETITEMA (the text as a pointer into the tab) and takes a person's click
// on a tab as TCM_SETCURFOCUS (GetTabTexts and ClickTab of the window model).
template <class TItem>
class CDotNetButtonTabCtrl;

template <>
class CDotNetButtonTabCtrl<CCustomTabItem> : private IMessageHandler
{
public:
    CDotNetButtonTabCtrl() = default;
    CDotNetButtonTabCtrl(const CDotNetButtonTabCtrl&) = delete;
    CDotNetButtonTabCtrl& operator=(const CDotNetButtonTabCtrl&) = delete;
    ~CDotNetButtonTabCtrl();

    HWND Create(HWND parent, const RECT& rect, DWORD style, int id = 0);
    HWND GetHandle() const { return m_hWnd; }
    CCustomTabItem* CreateNewItem() { return new CCustomTabItem; }
    // Takes ownership of the item; selecting it notifies the parent. Returns the index.
    int InsertItem(int index, CCustomTabItem* item, bool select = true);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CCustomTabItem* GetItem(int index) const;
    // An index past the last tab keeps the selection. Returns the previous selection.
    int SetCurSel(int index, bool notify = true);
    int GetCurSel() const { return m_selected; }
    void DeleteAllItems(bool redraw = true);

private:
    bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool Notify(UINT code);

    HWND m_hWnd = nullptr;
    std::vector<std::unique_ptr<CCustomTabItem>> m_items;
    int m_selected = -1;
};

// Shows one page window per tab of an existing tab control.
class CDialogTabCtrl : private IMessageHandler
{
public:
    CDialogTabCtrl() = default;
    CDialogTabCtrl(const CDialogTabCtrl&) = delete;
    CDialogTabCtrl& operator=(const CDialogTabCtrl&) = delete;
    ~CDialogTabCtrl();

    BOOL SubclassWindow(HWND tabControl);
    HWND GetHandle() const { return m_tab; }
    HWND GetContainer() const { return m_container; }
    // Inserts a tab with the page; the page moves into the container. Returns the index or -1.
    int AddTab(const CStringA& text, HWND page, int index);
    BOOL SelectTab(int index);
    int GetCurSel() const;
    int GetTabCount() const { return static_cast<int>(m_pages.size()); }
    HWND GetPage(int index) const { return m_pages[static_cast<std::size_t>(index)]; }

private:
    bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void ShowSelectedPage();
    void PlaceContainer();

    HWND m_tab = nullptr;
    HWND m_container = nullptr;
    std::vector<HWND> m_pages;
};
