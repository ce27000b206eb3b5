// The four pages of the edit dialog: general EXIF fields with their date buttons, GPS fields with
// reference combos, coordinate buttons and a time picker, general IPTC fields, and an IPTC image
// page without fields that is never shown.
#pragma once

#include "shellext/editmetapage.h"

#include <vector>

class CEditMetaGeneralDlgPage : public CEditMetaDlgPage<CEditMetaGeneralDlgPage>,
                                public WTL::CDialogResize<CEditMetaGeneralDlgPage>
{
public:
    explicit CEditMetaGeneralDlgPage(IMILib::CImiMetadata* edited);

    static const DlgTemplate& GetDialogTemplate();
    static const std::vector<WTL::_AtlDlgResizeMap>& GetDlgResizeMap();

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId = 0) override;

private:
    BOOL OnInitDialog();
    void OnDateTimeButton();
    void OnDateTimeOriginalButton();
    void OnDateTimeDigitizedButton();
    // Runs the date and time dialog on the field of the date edit.
    void EditDateField(UINT editId);
};

class CEditMetaExifGpsDlgPage : public CEditMetaDlgPage<CEditMetaExifGpsDlgPage>,
                                public WTL::CDialogResize<CEditMetaExifGpsDlgPage>
{
public:
    explicit CEditMetaExifGpsDlgPage(IMILib::CImiMetadata* edited);

    static const DlgTemplate& GetDialogTemplate();
    static const std::vector<WTL::_AtlDlgResizeMap>& GetDlgResizeMap();

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId = 0) override;

    // The reference combos and the time picker have exchanges of their own.
    bool ExchangeFieldControl(UINT controlId, bool save);
    bool ExchangeComboField(UINT comboId, bool save);
    bool ExchangeTimeField(UINT pickerId, bool save);

private:
    BOOL OnInitDialog();
    // An empty entry, then the labels of the tag's enumeration with their values as item data.
    void FillReferenceCombo(UINT comboId);
    void OnLatitudeButton();
    void OnLongitudeButton();
    // Runs the coordinate dialog on the field of the coordinate edit.
    void EditCoordinateField(UINT editId);
    void OnComboSelChange(UINT comboId) { OnEditChange(comboId); }
    void OnTimeStampChange(UINT pickerId) { OnEditChange(pickerId); }
};

class CEditMetaIptcGeneralDlgPage : public CEditMetaDlgPage<CEditMetaIptcGeneralDlgPage>,
                                    public WTL::CDialogResize<CEditMetaIptcGeneralDlgPage>
{
public:
    explicit CEditMetaIptcGeneralDlgPage(IMILib::CImiMetadata* edited);

    static const DlgTemplate& GetDialogTemplate();
    static const std::vector<WTL::_AtlDlgResizeMap>& GetDlgResizeMap();

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId = 0) override;

private:
    BOOL OnInitDialog();
};

// Has no fields: Apply writes nothing. The edit dialog never creates its window.
class CEditMetaIptcImageDlgPage : public CEditMetaDlgPage<CEditMetaIptcImageDlgPage>,
                                  public WTL::CDialogResize<CEditMetaIptcImageDlgPage>
{
public:
    explicit CEditMetaIptcImageDlgPage(IMILib::CImiMetadata* edited);

    static const DlgTemplate& GetDialogTemplate();
    static const std::vector<WTL::_AtlDlgResizeMap>& GetDlgResizeMap();

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId = 0) override;

private:
    BOOL OnInitDialog();
};
