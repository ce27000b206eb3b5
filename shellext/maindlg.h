// The property page's dialog: the first selected file shown as one tab per metadata family and a
// property list with one category per group, and the batch edit that writes the fields changed in
// the edit dialog into every selected file.
#pragma once

#include "imilib/image.h"
#include "imilib/metadata.h"
#include "imilib/registry.h"
#include "platform/atldlg.h"
#include "platform/kits.h"
#include "platform/poslist.h"
#include "platform/switches.h"
#include "shellext/uires.h"

#include <cstdint>

class CPendingFolderFlushes;

class CMainDlg : public ATL::CDialogImpl<CMainDlg, ATL::CWindow>, public WTL::CWinDataExchange<CMainDlg>
{
public:
    static constexpr int kEditButtonId = uires::IDC_MAIN_EDIT;
    static constexpr int kPropertyListId = uires::IDC_MAIN_PROPERTY_LIST;
    // Settings switches read here: 0 sends the old file to the trash, 3 makes missing thumbnails.
    static constexpr int kAllowUndoSwitch = 0;
    static constexpr int kCreateThumbnailSwitch = 3;

    // Builds the dialog's own registry.
    CMainDlg() = default;

    static const DlgTemplate& GetDialogTemplate();

    void SetFileList(CAtlList<CStringA> files);
    // Both before the window is created.
    void SetPageWidth(std::int32_t width) { m_sheetWidth = width; }
    void SetPageHeight(std::int32_t height) { m_sheetHeight = height; }

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId = 0) override;

    // The batch edit: E_FAIL, after the message that says how many, when a file could not be
    // opened, loaded, shifted or written back (the others are written); else the last file's
    // write-back result, or 0.
    LRESULT OnEditExifIptc(UINT notifyCode, int id, HWND control, BOOL& handled);
    // The write-back of the current image into path, then the page rebuilt from path as it is
    // on disk, whether the write-back succeeded or not. The write-back's result. With folders,
    // the file's folder is flushed by whoever holds them instead of at once.
    [[nodiscard]] HRESULT SaveAndReload(CStringA path, CPendingFolderFlushes* folders = nullptr);

    void ShowFamily(std::uint32_t family);
    void CollectFamilies(CAtlList<std::uint16_t>& families) const;
    void CreateFamilyTabs(const CAtlList<std::uint16_t>& families);
    void CollectGroups(CAtlList<std::uint16_t>& groups, std::uint32_t family) const;
    void FillPropertyList(const CAtlList<std::uint16_t>& groups);

private:
    BOOL OnInitDialog();
    void OnDestroy();
    void OnCloseCmd(int id);
    void OnTabSelChange();

    void CreateTabStrip();
    void CreateEditButton();
    void CreatePropertyList();
    // Tabs for the current image's families, the remembered tab selected (when it exists) and its
    // family shown; nothing when the image does not load.
    void ShowLoadedImage(int tab);
    // The family a tab stands for; 0 for none.
    std::uint32_t FamilyOfTab(int tab) const;
    // Opens, merges the edit buffer into and writes back one file of the list; its failure.
    [[nodiscard]] HRESULT EditFile(const CStringA& file, CPendingFolderFlushes& folders);
    void AddMissingThumbnail();
    // The tabs and rows rebuilt from the file at path, on the tab of the same index.
    void ReloadPage(const CStringA& path);

    IMILib::CTagsRegistry m_registry;
    IMILib::CImiPtr<IMILib::CImiImage> m_image;
    IMILib::CImiPtr<IMILib::CImiMetadata> m_savedMetadata;
    IMILib::CImiMetadata m_editBuffer;
    std::int32_t m_settings[kSwitchCount] = {};
    CPropertyListCtrl m_propertyList;
    CDotNetButtonTabCtrl<CCustomTabItem> m_tabStrip;
    CAtlList<CStringA> m_files;
    std::int32_t m_sheetWidth = 0;
    std::int32_t m_sheetHeight = 0;
};
