// The modal "Edit Properties" dialog: three field pages on a tab control that edit one metadata
// buffer. Opening it clears every changed flag of the buffer; OK applies the pages in turn, so that
// afterwards exactly the items the user set or removed carry the flag.
#pragma once

#include "imilib/metadata.h"
#include "platform/atldlg.h"
#include "platform/kits.h"
#include "shellext/editpages.h"

#include <vector>

class CEditMetadataPropertyDlg : public ATL::CDialogImpl<CEditMetadataPropertyDlg>,
                                 public WTL::CDialogResize<CEditMetadataPropertyDlg>
{
public:
    // The pages load their fields from the buffer here, so it must hold the values to edit.
    explicit CEditMetadataPropertyDlg(IMILib::CImiMetadata* edited);

    static const DlgTemplate& GetDialogTemplate();
    static const std::vector<WTL::_AtlDlgResizeMap>& GetDlgResizeMap();

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId = 0) override;

private:
    BOOL OnInitDialog();
    void OnOK();
    void OnCancel();
    // Shows the page's tab and puts the focus on its failing control, with an edit's text selected.
    void ShowFailure(int tabIndex, HWND page, UINT failingControlId);

    CDialogTabCtrl m_tab;
    IMILib::CImiMetadata* m_edited;
    CEditMetaGeneralDlgPage m_generalPage;
    CEditMetaExifGpsDlgPage m_gpsPage;
    CEditMetaIptcGeneralDlgPage m_iptcGeneralPage;
    CEditMetaIptcImageDlgPage m_iptcImagePage;
};
