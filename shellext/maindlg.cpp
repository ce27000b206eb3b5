#include "shellext/maindlg.h"

#include "imilib/codec/bitmap.h"
#include "imilib/tagflags.h"
#include "imilib/thumbnail.h"
#include "imilib/vardatetime.h"
#include "platform/filelock.h"
#include "platform/shell.h"
#include "shellext/editmetadlg.h"
#include "shellext/failedfiles.h"
#include "shellext/uires.h"
#include "shellext/writeback.h"

#include <new>
#include <utility>
#include <vector>

using namespace IMILib;

namespace {

constexpr DWORD kTabStripStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kEditButtonStyle = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPropertyListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP |
                                     LBS_OWNERDRAWVARIABLE | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kPropertyListExtendedStyle = PLS_EX_CATEGORIZED | PLS_EX_XPLOOK;

template <class T>
void AppendDistinct(CAtlList<T>& list, const T& value)
{
    if (!list.Find(value))
        list.AddTail(value);
}

bool IsDateShift(const CImiVarPtr& value)
{
    if (!value || !IsOfClass(value.Get(), CImiVarExifDateTime::s_classDescriptor))
        return false;
    const std::uint32_t mode = static_cast<const CImiVarExifDateTime&>(*value).GetMode();
    return mode == '+' || mode == '-';
}

// The edit buffer's changed items merged into one file's metadata. A failure, and the file is
// not to be written, when a date shift finds no date of the file's own to move (a blank or
// other date that did not load) or moves it out of the date range; a file without that date
// gets none.
HRESULT MergeEdits(const CImiImage& image, CImiMetadata& target, const CImiMetadata& edits)
{
    std::vector<TagId> shifted;
    std::vector<TagId> undated;
    for (POSITION pos = edits.GetFirstItemPosition(); pos; edits.GetNextItemPosition(pos)) {
        const CImiMetadataItem& edit = edits.GetItemAt(pos);
        if (!edit.IsChanged() || !IsDateShift(edit.GetValue()))
            continue;
        const TagId id = edit.GetTagId();
        if (const CImiVarPtr own = target.GetValue(id)) {
            if (!IsOfClass(own.Get(), CImiVarExifDateTime::s_classDescriptor) || !own->IsValid())
                return kShiftWithoutOwnDate;
            shifted.push_back(id);
        } else if (image.HoldsExifDatum(id)) {
            return kShiftWithoutOwnDate;
        } else {
            undated.push_back(id);
        }
    }
    target.Merge(edits);
    for (const TagId id : shifted) {
        const CImiVarPtr moved = target.GetValue(id);
        if (!moved || !moved->IsValid())
            return kShiftOutOfRange;
    }
    // The merge gave these the shift itself, which is no date.
    for (const TagId id : undated)
        target.RemoveItems(id);
    return S_OK;
}

}  // namespace

const DlgTemplate& CMainDlg::GetDialogTemplate()
{
    return uires::MainDlgTemplate();
}

void CMainDlg::SetFileList(CAtlList<CStringA> files)
{
    m_files = std::move(files);
}

BOOL CMainDlg::ProcessWindowMessage(HWND /*window*/, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                    DWORD /*mapId*/)
{
    switch (message) {
    case WM_INITDIALOG:
        result = OnInitDialog();
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        result = 0;
        return TRUE;
    case WM_COMMAND: {
        const int id = static_cast<int>(LOWORD(wParam));
        if (id == IDOK || id == IDCANCEL) {
            OnCloseCmd(id);
            result = 0;
            return TRUE;
        }
        if (id == kEditButtonId && HIWORD(wParam) == BN_CLICKED) {
            BOOL handled = TRUE;
            result = OnEditExifIptc(HIWORD(wParam), id, reinterpret_cast<HWND>(lParam), handled);
            if (handled)
                return TRUE;
        }
        break;
    }
    case WM_NOTIFY:
        if (lParam && reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE) {
            OnTabSelChange();
            result = 0;
            return TRUE;
        }
        break;
    default:
        break;
    }
    // The property list and the tab strip follow their own notifications.
    return ATL::ReflectNotifications(message, wParam, lParam, result) ? TRUE : FALSE;
}

BOOL CMainDlg::OnInitDialog()
{
    CreateTabStrip();
    CreateEditButton();
    CreatePropertyList();
    m_propertyList.SubclassWindow(GetDlgItem(kPropertyListId));
    m_propertyList.SetExtendedListStyle(kPropertyListExtendedStyle);

    if (!m_files.IsEmpty()) {
        m_registry.OpenImageFile(m_image, m_files.GetHead().c_str(), IMILib::ImiReadExtent::Metadata);
        ShowLoadedImage(0);
    }
    CenterWindow();
    return TRUE;
}

void CMainDlg::OnDestroy()
{
    m_image = nullptr;
}

void CMainDlg::OnCloseCmd(int id)
{
    EndDialog(id);
}

void CMainDlg::OnTabSelChange()
{
    const int selected = m_tabStrip.GetCurSel();
    if (selected != -1)
        ShowFamily(FamilyOfTab(selected));
}

void CMainDlg::CreateTabStrip()
{
    m_tabStrip.Create(m_hWnd, RECT{0, 5, 200, 27}, kTabStripStyle, 0);
    ::ShowWindow(m_tabStrip.GetHandle(), SW_SHOW);
}

void CMainDlg::CreateEditButton()
{
    const RECT place{2, m_sheetHeight - 115, m_sheetWidth - 25, m_sheetHeight - 90};
    HWND button = ::CreateWindowExA(0, "BUTTON", "Edit Exif/Iptc", kEditButtonStyle, place.left, place.top,
                                    place.Width(), place.Height(), m_hWnd, kEditButtonId);
    ::ShowWindow(button, SW_SHOW);
}

void CMainDlg::CreatePropertyList()
{
    const RECT place{2, 30, m_sheetWidth - 25, m_sheetHeight - 117};
    HWND list = ::CreateWindowExA(WS_EX_STATICEDGE, "LISTBOX", "", kPropertyListStyle, place.left, place.top,
                                  place.Width(), place.Height(), m_hWnd, kPropertyListId);
    ::ShowWindow(list, SW_SHOW);
}

void CMainDlg::ShowLoadedImage(int tab)
{
    if (!m_image || FAILED(m_image->Load()))
        return;
    CAtlList<std::uint16_t> families;
    CollectFamilies(families);
    CreateFamilyTabs(families);
    ::ShowWindow(m_tabStrip.GetHandle(), SW_SHOW);
    m_tabStrip.SetCurSel(tab, true);
    ShowFamily(FamilyOfTab(m_tabStrip.GetCurSel()));
}

std::uint32_t CMainDlg::FamilyOfTab(int tab) const
{
    const CCustomTabItem* item = m_tabStrip.GetItem(tab);
    return item ? static_cast<std::uint32_t>(item->GetTabData()) : kFamilyNone;
}

void CMainDlg::ShowFamily(std::uint32_t family)
{
    m_propertyList.ResetContent();
    if (!m_image || !m_image->GetMetadata())
        return;
    CAtlList<std::uint16_t> groups;
    CollectGroups(groups, family);
    FillPropertyList(groups);
    ::SetFocus(m_propertyList.GetHandle());
}

void CMainDlg::CollectFamilies(CAtlList<std::uint16_t>& families) const
{
    const CImiPtr<CImiMetadata> metadata = m_image ? m_image->GetMetadata() : nullptr;
    if (!metadata)
        return;
    for (POSITION pos = metadata->GetFirstItemPosition(0); pos; metadata->GetNextItemPosition(pos, 0)) {
        const std::uint16_t family =
            static_cast<std::uint16_t>(GetTagIdFamily(metadata->GetItemAt(pos).GetGroupId()));
        // An XMP property of a schema the catalogue lacks has identifier 0 and belongs to no
        // family; as filter 0 its tab would list every item of the file.
        if (family != kFamilyNone)
            AppendDistinct(families, family);
    }
}

void CMainDlg::CreateFamilyTabs(const CAtlList<std::uint16_t>& families)
{
    for (const std::uint16_t family : families) {
        CCustomTabItem* item = m_tabStrip.CreateNewItem();
        CStringA title;
        item->SetText(m_registry.GetTagTitle(title, family));
        // The tab remembers its family, so that selecting it shows that family whatever its index.
        item->SetTabData(family);
        m_tabStrip.InsertItem(m_tabStrip.GetItemCount(), item, true);
    }
}

void CMainDlg::CollectGroups(CAtlList<std::uint16_t>& groups, std::uint32_t family) const
{
    const CImiPtr<CImiMetadata> metadata = m_image ? m_image->GetMetadata() : nullptr;
    if (!metadata)
        return;
    for (POSITION pos = metadata->GetFirstItemPosition(0); pos; metadata->GetNextItemPosition(pos, 0)) {
        const std::uint16_t group = metadata->GetItemAt(pos).GetGroupId();
        if (GetTagIdFamily(group) == family)
            AppendDistinct(groups, group);
    }
}

void CMainDlg::FillPropertyList(const CAtlList<std::uint16_t>& groups)
{
    const CImiPtr<CImiMetadata> metadata = m_image ? m_image->GetMetadata() : nullptr;
    if (!metadata)
        return;
    CStringA title;
    CStringA value;
    for (const std::uint16_t group : groups) {
        m_propertyList.AddItem(PropCreateCategory(m_registry.GetTagTitle(title, group), 0));
        for (POSITION pos = metadata->GetFirstItemPosition(group); pos; metadata->GetNextItemPosition(pos, group)) {
            const CImiMetadataItem& item = metadata->GetItemAt(pos);
            const TagId id = item.GetTagId();
            if (!m_registry.IsDisplayableTag(id) || (m_registry.GetTagFlags(id) & kTagInternal))
                continue;
            m_propertyList.AddItem(PropCreateReadonlyItem(m_registry.GetTagTitle(title, id),
                                                          m_registry.GetValueText(value, id, item.GetValue()), 0));
        }
    }
}

LRESULT CMainDlg::OnEditExifIptc(UINT /*notifyCode*/, int /*id*/, HWND /*control*/, BOOL& /*handled*/)
{
    return CallGuarded([this]() -> HRESULT {
        HRESULT result = S_OK;
        if (!m_image || FAILED(m_image->Load()) || !m_image->GetMetadata())
            return 0;
        // The edit starts from the file's present content.
        m_editBuffer = *m_image->GetMetadata();
        {
            CEditMetadataPropertyDlg editDialog(&m_editBuffer);
            if (editDialog.DoModal(::GetActiveWindow()) != IDOK)
                return 0;
        }

        // As the context menu's commands: not a file is rewritten with switches that could not be read.
        if (ReadSwitchBlockFromStore(m_settings) != ERROR_SUCCESS) {
            ShowUnreadableStoreMessage(m_hWnd);
            return E_FAIL;
        }
        // Each rewritten file is on the device before its rename; the folders follow once each,
        // when the batch is done.
        CPendingFolderFlushes folders;
        FailedFiles failed;
        for (const CStringA& file : m_files) {
            result = EditFile(file, folders);
            if (FAILED(result))
                failed.emplace_back(file, result);
        }
        // The renames have happened: a folder that cannot be flushed undoes none of them.
        (void)folders.FlushAll();
        // The other files are written all the same; the batch reports the ones that were not.
        if (!failed.empty()) {
            ShowFailedFilesMessage(m_hWnd, failed, m_files.GetCount());
            return E_FAIL;
        }
        return result;
    });
}

HRESULT CMainDlg::EditFile(const CStringA& file, CPendingFolderFlushes& folders)
{
    m_image = nullptr;
    // The file stays this process's from before it is read until after its rename.
    CFileLock lock;
    if (const HRESULT locked = lock.Lock(file); FAILED(locked))
        return locked;
    // Whole: a thumbnail made for a file that has none decodes its picture.
    m_registry.OpenImageFile(m_image, file.c_str());
    if (!m_image)
        return ImageOpenFailure(file);
    const HRESULT loaded = m_image->Load();
    if (FAILED(loaded))
        return loaded;
    const CStringA path = m_image->GetFile().GetPath();
    if (!m_image->GetMetadata())
        m_image->SetMetadata(CImiMetadata::CreateInstance());

    // Only what the user set or removed carries the changed flag; a date shift moves each
    // file's own date.
    m_savedMetadata = m_image->GetMetadata();
    if (const HRESULT merged = MergeEdits(*m_image, *m_savedMetadata, m_editBuffer); FAILED(merged)) {
        // Not written: the page shows the file as it is, not the merge.
        ReloadPage(path);
        return merged;
    }
    if (m_settings[kCreateThumbnailSwitch] != 0)
        AddMissingThumbnail();
    return SaveAndReload(path, &folders);
}

void CMainDlg::AddMissingThumbnail()
{
    // A stored thumbnail that did not decode is still the file's thumbnail: it stays.
    if (m_image->HasExifThumbnail() || m_image->GetThumbnail())
        return;
    CImiBitmap decoded;
    if (FAILED(m_image->DecodeImage(decoded)))
        return;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!FitThumbnailSize(decoded.GetWidth(), decoded.GetHeight(), width, height))
        return;
    CImiPtr<CImiThumbnailCompressed> thumbnail = CImiThumbnailCompressed::CreateInstance();
    if (thumbnail && thumbnail->ResampleFrom(decoded, width, height))
        m_image->SetThumbnail(thumbnail);
}

HRESULT CMainDlg::SaveAndReload(CStringA path, CPendingFolderFlushes* folders)
{
    if (!m_image)
        return E_POINTER;
    const HRESULT written = WriteBackSavedImage(m_image, path, m_settings[kAllowUndoSwitch] != 0, folders);
    // Also after a failed save: the page must not list the merged values that never reached the
    // file.
    ReloadPage(path);
    return written;
}

void CMainDlg::ReloadPage(const CStringA& path)
{
    const int tab = m_tabStrip.GetCurSel();
    m_tabStrip.DeleteAllItems(false);
    m_image = nullptr;
    // The page shows metadata alone; a batch edit opens each file anew.
    m_registry.OpenImageFile(m_image, path.c_str(), IMILib::ImiReadExtent::Metadata);
    ShowLoadedImage(tab);
}
