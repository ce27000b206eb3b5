#include "shellext/editpages.h"

#include "imilib/varfactory.h"
#include "platform/oledate.h"
#include "platform/shell.h"
#include "platform/strutil.h"
#include "shellext/datetimedlg.h"
#include "shellext/gpscoorddlg.h"

#include <iterator>

using namespace IMILib;
using WTL::DLSZ_MOVE_X;
using WTL::DLSZ_SIZE_X;

namespace {

bool InRange(UINT id, UINT first, UINT last)
{
    return id >= first && id <= last;
}

// ---- General page

enum : UINT {
    kDateTimeEdit = 1025,
    kDateTimeOriginalEdit = 1026,
    kDateTimeDigitizedEdit = 1027,
    kDateTimeButton = 1028,
    kDateTimeOriginalButton = 1029,
    kDateTimeDigitizedButton = 1030,
};

constexpr EditMetaFieldRow kGeneralFields[] = {
    {1018, 1031, "/Exif/Image/Model"},
    {1019, 1032, "/Exif/Image/Make"},
    {1021, 1034, "/Exif/Image/Artist"},
    {1022, 1035, "/Exif/Image/Copyright"},
    {1023, 1036, "/Exif/Image/Description"},
    {1024, 1037, "/Exif/Photo/UserComment"},
    {kDateTimeEdit, 1038, "/Exif/Image/DateTime"},
    {kDateTimeOriginalEdit, 1039, "/Exif/Photo/DateTimeOriginal"},
    {kDateTimeDigitizedEdit, 1040, "/Exif/Photo/DateTimeDigitized"},
};

// ---- GPS page

enum : UINT {
    kLatitudeRefCombo = 1055,
    kAltitudeRefCombo = 1057,
    kLatitudeEdit = 1060,
    kLongitudeEdit = 1061,
    kTimeStampPicker = 1063,
    kLongitudeButton = 1065,
    kLatitudeButton = 1066,
};

constexpr EditMetaFieldRow kGpsFields[] = {
    {kLatitudeRefCombo, 1071, "/Exif/Gps/LatitudeRef"},
    {kLatitudeEdit, 1072, "/Exif/Gps/Latitude"},
    {1056, 1073, "/Exif/Gps/LongitudeRef"},
    {kLongitudeEdit, 1074, "/Exif/Gps/Longitude"},
    {kAltitudeRefCombo, 1075, "/Exif/Gps/AltitudeRef"},
    {1062, 1076, "/Exif/Gps/Altitude"},
    {kTimeStampPicker, 1077, "/Exif/Gps/TimeStamp"},
};

// The combos' empty entry, which stands for no value.
constexpr LPARAM kNoReference = 0xFFFFFFFF;

// ---- IPTC general page

constexpr EditMetaFieldRow kIptcGeneralFields[] = {
    {1080, 1090, "/Iptc/Application/ObjectName"},
    {1081, 1091, "/Iptc/Application/Headline"},
    {1082, 1092, "/Iptc/Application/Byline"},
    {1083, 1093, "/Iptc/Application/BylineTitle"},
    {1084, 1094, "/Iptc/Application/Credit"},
    {1085, 1095, "/Iptc/Application/Copyright"},
    {1086, 1096, "/Iptc/Application/Writer"},
    {1087, 1097, "/Iptc/Application/Source"},
    {1088, 1098, "/Iptc/Application/Caption"},
    {1089, 1099, "/Iptc/Application/SpecialInstructions"},
};

// Field controls grow with the page; the buttons beside them keep to its right edge.
std::vector<WTL::_AtlDlgResizeMap> ResizeMap(std::initializer_list<int> growing, std::initializer_list<int> moving)
{
    std::vector<WTL::_AtlDlgResizeMap> map;
    for (int id : growing)
        map.push_back({id, DLSZ_SIZE_X});
    for (int id : moving)
        map.push_back({id, DLSZ_MOVE_X});
    return map;
}

}  // namespace

// ---- CEditMetaGeneralDlgPage

CEditMetaGeneralDlgPage::CEditMetaGeneralDlgPage(CImiMetadata* edited) : CEditMetaDlgPage(edited)
{
    AddFields(kGeneralFields, std::size(kGeneralFields));
}

const DlgTemplate& CEditMetaGeneralDlgPage::GetDialogTemplate()
{
    return uires::EditGeneralPageTemplate();
}

const std::vector<WTL::_AtlDlgResizeMap>& CEditMetaGeneralDlgPage::GetDlgResizeMap()
{
    // 1020 and 1033 are hidden controls of the template that belong to no field.
    static const std::vector<WTL::_AtlDlgResizeMap> map =
        ResizeMap({1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027},
                  {1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040});
    return map;
}

BOOL CEditMetaGeneralDlgPage::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                                   LRESULT& result, DWORD)
{
    if (message == WM_INITDIALOG) {
        result = OnInitDialog();
        return TRUE;
    }
    if (message == WM_COMMAND) {
        const UINT id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        result = 0;
        if (code == BN_CLICKED && InRange(id, 1031, 1040)) {
            OnStateButtonClick(id);
            return TRUE;
        }
        if (code == BN_CLICKED && id == kDateTimeButton) {
            OnDateTimeButton();
            return TRUE;
        }
        if (code == BN_CLICKED && id == kDateTimeOriginalButton) {
            OnDateTimeOriginalButton();
            return TRUE;
        }
        if (code == BN_CLICKED && id == kDateTimeDigitizedButton) {
            OnDateTimeDigitizedButton();
            return TRUE;
        }
        // The date edits are changed only through their buttons, which mark the field.
        if (code == EN_CHANGE && InRange(id, 1018, 1024)) {
            OnEditChange(id);
            return TRUE;
        }
    }
    return ProcessDlgResizeMessage(message, wParam, lParam, result) ? TRUE : FALSE;
}

BOOL CEditMetaGeneralDlgPage::OnInitDialog()
{
    DoDataExchange(WTL::DDX_LOAD);
    DlgResize_Init(false, true, WS_CLIPCHILDREN);
    LoadImageLists();
    for (UINT button : {kDateTimeButton, kDateTimeOriginalButton, kDateTimeDigitizedButton})
        SetButtonIcon(button, m_buttonIcons, 0);  // the clock
    SetStateButtonIcons();
    UpdateStateButtons();
    return TRUE;
}

void CEditMetaGeneralDlgPage::OnDateTimeButton()
{
    EditDateField(kDateTimeEdit);
}

void CEditMetaGeneralDlgPage::OnDateTimeOriginalButton()
{
    EditDateField(kDateTimeOriginalEdit);
}

void CEditMetaGeneralDlgPage::OnDateTimeDigitizedButton()
{
    EditDateField(kDateTimeDigitizedEdit);
}

void CEditMetaGeneralDlgPage::EditDateField(UINT editId)
{
    EditMetaField* field = FindFieldByEdit(editId);
    if (!field)
        return;
    CEditDateTimeDlg dialog;
    dialog.SetValue(field->current);
    if (dialog.DoModal(GetActiveWindow()) != IDOK || !dialog.IsResultSet())
        return;
    // The edit shows the value's text; Apply parses that text back.
    field->current = dialog.GetValue();
    ExchangeField(editId, WTL::DDX_LOAD);
    SetFieldChanged(editId, 1);
    UpdateStateButtons();
}

// ---- CEditMetaExifGpsDlgPage

CEditMetaExifGpsDlgPage::CEditMetaExifGpsDlgPage(CImiMetadata* edited) : CEditMetaDlgPage(edited)
{
    AddFields(kGpsFields, std::size(kGpsFields));
}

const DlgTemplate& CEditMetaExifGpsDlgPage::GetDialogTemplate()
{
    return uires::EditGpsPageTemplate();
}

const std::vector<WTL::_AtlDlgResizeMap>& CEditMetaExifGpsDlgPage::GetDlgResizeMap()
{
    static const std::vector<WTL::_AtlDlgResizeMap> map =
        ResizeMap({1055, 1060, 1056, 1061, 1057, 1062, 1063}, {1066, 1065, 1071, 1072, 1073, 1074, 1075, 1076, 1077});
    return map;
}

BOOL CEditMetaExifGpsDlgPage::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                                   LRESULT& result, DWORD)
{
    if (message == WM_INITDIALOG) {
        result = OnInitDialog();
        return TRUE;
    }
    if (message == WM_COMMAND) {
        const UINT id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        result = 0;
        if (code == BN_CLICKED && id == kLatitudeButton) {
            OnLatitudeButton();
            return TRUE;
        }
        if (code == BN_CLICKED && id == kLongitudeButton) {
            OnLongitudeButton();
            return TRUE;
        }
        if (code == BN_CLICKED && InRange(id, 1071, 1077)) {
            OnStateButtonClick(id);
            return TRUE;
        }
        if (code == EN_CHANGE && InRange(id, 1060, 1062)) {
            OnEditChange(id);
            return TRUE;
        }
        if (code == CBN_SELCHANGE && InRange(id, 1055, 1057)) {
            OnComboSelChange(id);
            return TRUE;
        }
    }
    if (message == WM_NOTIFY && lParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == DTN_DATETIMECHANGE && header->idFrom == kTimeStampPicker) {
            OnTimeStampChange(kTimeStampPicker);
            result = 0;
            return TRUE;
        }
    }
    return ProcessDlgResizeMessage(message, wParam, lParam, result) ? TRUE : FALSE;
}

BOOL CEditMetaExifGpsDlgPage::OnInitDialog()
{
    for (UINT combo : {1055u, 1056u, 1057u})
        FillReferenceCombo(combo);
    DlgResize_Init(false, true, WS_CLIPCHILDREN);
    DoDataExchange(WTL::DDX_LOAD);
    SendMessageA(GetDlgItem(kTimeStampPicker), DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("HH:mm:ss"));
    LoadImageLists();
    for (UINT button : {kLatitudeButton, kLongitudeButton})
        SetButtonIcon(button, m_buttonIcons, 3);  // the globe
    SetStateButtonIcons();
    UpdateStateButtons();
    return TRUE;
}

bool CEditMetaExifGpsDlgPage::ExchangeFieldControl(UINT controlId, bool save)
{
    if (InRange(controlId, kLatitudeRefCombo, kAltitudeRefCombo))
        return ExchangeComboField(controlId, save);
    if (controlId == kTimeStampPicker)
        return ExchangeTimeField(controlId, save);
    return ExchangeField(controlId, save);
}

void CEditMetaExifGpsDlgPage::FillReferenceCombo(UINT comboId)
{
    const EditMetaField* field = FindFieldByEdit(comboId);
    CTagsRegNodeTag* node = field ? GetTagNodeOf(*field) : nullptr;
    if (!node)
        return;
    const HWND combo = GetDlgItem(static_cast<int>(comboId));
    SendMessageA(combo, CB_RESETCONTENT);
    auto addEntry = [combo](const CStringA& text, LPARAM data) {
        const LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (index >= 0)
            SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
    };
    // The combo sorts by text, so the empty entry stays first.
    addEntry(CStringA(), kNoReference);
    if (!IsKindOfClass(node, CTagsRegNodeEnum::s_classDescriptor))
        return;
    auto* labels = static_cast<CTagsRegNodeEnum*>(node);
    for (POSITION pos = labels->GetFirstPosition(); pos; labels->GetNextPosition(pos))
        addEntry(labels->GetLabelAt(pos), static_cast<LPARAM>(labels->GetValueAt(pos)));
}

bool CEditMetaExifGpsDlgPage::ExchangeComboField(UINT comboId, bool save)
{
    m_failingControlId = 0;
    EditMetaField* field = FindFieldByEdit(comboId);
    if (!field)
        return true;
    const HWND combo = GetDlgItem(static_cast<int>(comboId));
    bool ok = true;
    if (save) {
        const LRESULT selected = SendMessageA(combo, CB_GETCURSEL);
        if (selected > 0) {
            if (!field->current)
                field->current = CreateVarForTag(field->tagId);
            const auto value = static_cast<std::uint32_t>(SendMessageA(combo, CB_GETITEMDATA,
                                                                        static_cast<WPARAM>(selected)));
            if ((!field->current || !field->current->SetUInt(value, 0)) && field->changed)
                ok = false;
        } else {
            field->current = nullptr;  // nothing or the empty entry selected
        }
    } else {
        SendMessageA(combo, CB_SETCURSEL, 0);
        std::uint32_t value = 0;
        if (field->current && field->current->GetUInt(&value, 0)) {
            const LRESULT count = SendMessageA(combo, CB_GETCOUNT);
            for (LRESULT i = 0; i < count; ++i) {
                if (static_cast<std::uint32_t>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i))) == value) {
                    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i));
                    break;
                }
            }
        }
    }
    if (!ok)
        OnDataExchangeError(comboId, save);
    return ok;
}

bool CEditMetaExifGpsDlgPage::ExchangeTimeField(UINT pickerId, bool save)
{
    m_failingControlId = 0;
    EditMetaField* field = FindFieldByEdit(pickerId);
    CTagsRegNodeTag* node = field ? GetTagNodeOf(*field) : nullptr;
    if (!node)
        return true;
    const HWND picker = GetDlgItem(static_cast<int>(pickerId));
    bool ok = true;
    if (save) {
        SYSTEMTIME time{};
        if (SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) ==
            static_cast<LRESULT>(GDT_VALID)) {
            const CStringA text = FormatString("%02u:%02u:%02u", static_cast<unsigned>(time.wHour),
                                               static_cast<unsigned>(time.wMinute),
                                               static_cast<unsigned>(time.wSecond));
            CImiVarPtr parsed;
            if (node->ParseValue(parsed, text))
                field->current = std::move(parsed);
            else if (field->changed)
                ok = false;
        } else {
            field->current = nullptr;  // the check box is cleared
        }
    } else {
        CStringA text;
        if (field->current && !node->FormatValue(field->current, text))
            text.clear();
        COleDateTime time;
        SYSTEMTIME shown{};
        if (!text.empty() && time.ParseDateTime(text.c_str(), VAR_TIMEVALUEONLY, LANG_USER_DEFAULT) &&
            time.GetAsSystemTime(shown))
            ok = SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&shown)) != 0;
        else
            ok = SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0) != 0;
    }
    if (!ok)
        OnDataExchangeError(pickerId, save);
    return ok;
}

void CEditMetaExifGpsDlgPage::OnLatitudeButton()
{
    EditCoordinateField(kLatitudeEdit);
}

void CEditMetaExifGpsDlgPage::OnLongitudeButton()
{
    EditCoordinateField(kLongitudeEdit);
}

void CEditMetaExifGpsDlgPage::EditCoordinateField(UINT editId)
{
    EditMetaField* field = FindFieldByEdit(editId);
    if (!field)
        return;
    CEditGpsCoordDlg dialog;
    dialog.SetValue(field->current);
    if (dialog.DoModal(GetActiveWindow()) != IDOK)
        return;
    // Null when the user chose "None". The reload runs outside an exchange, so the edit's change
    // notification marks the field changed.
    field->current = dialog.GetValue();
    ExchangeField(editId, WTL::DDX_LOAD);
    UpdateStateButtons();
}

// ---- CEditMetaIptcGeneralDlgPage

CEditMetaIptcGeneralDlgPage::CEditMetaIptcGeneralDlgPage(CImiMetadata* edited) : CEditMetaDlgPage(edited)
{
    AddFields(kIptcGeneralFields, std::size(kIptcGeneralFields));
}

const DlgTemplate& CEditMetaIptcGeneralDlgPage::GetDialogTemplate()
{
    return uires::EditIptcGeneralPageTemplate();
}

const std::vector<WTL::_AtlDlgResizeMap>& CEditMetaIptcGeneralDlgPage::GetDlgResizeMap()
{
    static const std::vector<WTL::_AtlDlgResizeMap> map =
        ResizeMap({1080, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088, 1089},
                  {1090, 1091, 1092, 1093, 1094, 1095, 1096, 1097, 1098, 1099});
    return map;
}

BOOL CEditMetaIptcGeneralDlgPage::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                                       LRESULT& result, DWORD)
{
    if (message == WM_INITDIALOG) {
        result = OnInitDialog();
        return TRUE;
    }
    if (message == WM_COMMAND) {
        const UINT id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        result = 0;
        if (code == BN_CLICKED && InRange(id, 1090, 1099)) {
            OnStateButtonClick(id);
            return TRUE;
        }
        if (code == EN_CHANGE && InRange(id, 1080, 1089)) {
            OnEditChange(id);
            return TRUE;
        }
    }
    return ProcessDlgResizeMessage(message, wParam, lParam, result) ? TRUE : FALSE;
}

BOOL CEditMetaIptcGeneralDlgPage::OnInitDialog()
{
    DlgResize_Init(false, true, WS_CLIPCHILDREN);
    DoDataExchange(WTL::DDX_LOAD);
    LoadImageLists();
    SetStateButtonIcons();
    UpdateStateButtons();
    return TRUE;
}

// ---- CEditMetaIptcImageDlgPage

CEditMetaIptcImageDlgPage::CEditMetaIptcImageDlgPage(CImiMetadata* edited) : CEditMetaDlgPage(edited) {}

const DlgTemplate& CEditMetaIptcImageDlgPage::GetDialogTemplate()
{
    return uires::EditIptcImagePageTemplate();
}

const std::vector<WTL::_AtlDlgResizeMap>& CEditMetaIptcImageDlgPage::GetDlgResizeMap()
{
    static const std::vector<WTL::_AtlDlgResizeMap> map;
    return map;
}

BOOL CEditMetaIptcImageDlgPage::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                                     LRESULT& result, DWORD)
{
    if (message == WM_INITDIALOG) {
        result = OnInitDialog();
        return TRUE;
    }
    return ProcessDlgResizeMessage(message, wParam, lParam, result) ? TRUE : FALSE;
}

BOOL CEditMetaIptcImageDlgPage::OnInitDialog()
{
    DlgResize_Init(false, true, WS_CLIPCHILDREN);
    DoDataExchange(WTL::DDX_LOAD);
    LoadImageLists();
    return TRUE;
}
