/*
 * Ties the page controls to Exif and IPTC tags: each page with fields registers a static table in
 * its constructor, and handlers later find a field by the id of its control. WM_INITDIALOG loads
 * the values into the controls; after that ProcessWindowMessage routes notifications by control id
 * and code. What the steps share is the field's current value, null when there is none, and its
 * changed mark. A load goes from current to the control and a save goes back. The GPS combos have
 * to be filled before the first load, because loading selects among their entries.
 */
#include "shellext/editpages.h"

#include "imilib/varfactory.h"
#include "platform/oledate.h"
#include "platform/shell.h"
#include "platform/strutil.h"
#include "shellext/datetimedlg.h"
#include "shellext/gpscoorddlg.h"
#include "shellext/uires.h"

#include <iterator>

using namespace IMILib;
using namespace uires;
using WTL::DLSZ_MOVE_X;
using WTL::DLSZ_SIZE_X;

namespace {

// Both ends count. The message handlers use it on blocks of resource ids, so the ids of a block
// must stay together: a new control numbered between first and last is routed like its neighbours.
bool InRange(UINT id, UINT first, UINT last)
{
    return id >= first && id <= last;
}

// ---- General page

enum : UINT {
    kDateTimeEdit = IDC_GEN_DATETIME,
    kDateTimeOriginalEdit = IDC_GEN_DATETIME_ORIGINAL,
    kDateTimeDigitizedEdit = IDC_GEN_DATETIME_DIGITIZED,
    kDateTimeButton = IDC_GEN_DATETIME_BUTTON,
    kDateTimeOriginalButton = IDC_GEN_DATETIME_ORIGINAL_BUTTON,
    kDateTimeDigitizedButton = IDC_GEN_DATETIME_DIGITIZED_BUTTON,
};

// Each row gives the id of the edit, the id of its state button and the path of the tag.
// FindFieldByEdit searches by the first id, so an id may appear in one row only.
constexpr EditMetaFieldRow kGeneralFields[] = {
    {IDC_GEN_MODEL, IDC_GEN_MODEL_STATE, "/Exif/Image/Model"},
    {IDC_GEN_MAKE, IDC_GEN_MAKE_STATE, "/Exif/Image/Make"},
    {IDC_GEN_ARTIST, IDC_GEN_ARTIST_STATE, "/Exif/Image/Artist"},
    {IDC_GEN_COPYRIGHT, IDC_GEN_COPYRIGHT_STATE, "/Exif/Image/Copyright"},
    {IDC_GEN_DESCRIPTION, IDC_GEN_DESCRIPTION_STATE, "/Exif/Image/Description"},
    {IDC_GEN_COMMENT, IDC_GEN_COMMENT_STATE, "/Exif/Photo/UserComment"},
    {kDateTimeEdit, IDC_GEN_DATETIME_STATE, "/Exif/Image/DateTime"},
    {kDateTimeOriginalEdit, IDC_GEN_DATETIME_ORIGINAL_STATE, "/Exif/Photo/DateTimeOriginal"},
    {kDateTimeDigitizedEdit, IDC_GEN_DATETIME_DIGITIZED_STATE, "/Exif/Photo/DateTimeDigitized"},
};

// ---- GPS page

enum : UINT {
    // ExchangeFieldControl treats the whole range from kLatitudeRefCombo to kAltitudeRefCombo as
    // combos, so the longitude reference combo, which has no name here, needs an id between these
    // two.
    kLatitudeRefCombo = IDC_GPS_LATITUDE_REF,
    kAltitudeRefCombo = IDC_GPS_ALTITUDE_REF,
    kLatitudeEdit = IDC_GPS_LATITUDE,
    kLongitudeEdit = IDC_GPS_LONGITUDE,
    kTimeStampPicker = IDC_GPS_TIMESTAMP,
    kLongitudeButton = IDC_GPS_LONGITUDE_BUTTON,
    kLatitudeButton = IDC_GPS_LATITUDE_BUTTON,
};

// The first id of a row is not always an edit: the three reference rows name combos and the last
// row names the time picker. ExchangeFieldControl tells them apart by id.
constexpr EditMetaFieldRow kGpsFields[] = {
    {kLatitudeRefCombo, IDC_GPS_LATITUDE_REF_STATE, "/Exif/Gps/LatitudeRef"},
    {kLatitudeEdit, IDC_GPS_LATITUDE_STATE, "/Exif/Gps/Latitude"},
    {IDC_GPS_LONGITUDE_REF, IDC_GPS_LONGITUDE_REF_STATE, "/Exif/Gps/LongitudeRef"},
    {kLongitudeEdit, IDC_GPS_LONGITUDE_STATE, "/Exif/Gps/Longitude"},
    {kAltitudeRefCombo, IDC_GPS_ALTITUDE_REF_STATE, "/Exif/Gps/AltitudeRef"},
    {IDC_GPS_ALTITUDE, IDC_GPS_ALTITUDE_STATE, "/Exif/Gps/Altitude"},
    {kTimeStampPicker, IDC_GPS_TIMESTAMP_STATE, "/Exif/Gps/TimeStamp"},
};

// The combos' empty entry, which stands for no value.
constexpr LPARAM kNoReference = 0xFFFFFFFF;

// ---- IPTC general page

constexpr EditMetaFieldRow kIptcGeneralFields[] = {
    {IDC_IPTC_OBJECT_NAME, IDC_IPTC_OBJECT_NAME_STATE, "/Iptc/Application/ObjectName"},
    {IDC_IPTC_HEADLINE, IDC_IPTC_HEADLINE_STATE, "/Iptc/Application/Headline"},
    {IDC_IPTC_BYLINE, IDC_IPTC_BYLINE_STATE, "/Iptc/Application/Byline"},
    {IDC_IPTC_BYLINE_TITLE, IDC_IPTC_BYLINE_TITLE_STATE, "/Iptc/Application/BylineTitle"},
    {IDC_IPTC_CREDIT, IDC_IPTC_CREDIT_STATE, "/Iptc/Application/Credit"},
    {IDC_IPTC_COPYRIGHT, IDC_IPTC_COPYRIGHT_STATE, "/Iptc/Application/Copyright"},
    {IDC_IPTC_WRITER, IDC_IPTC_WRITER_STATE, "/Iptc/Application/Writer"},
    {IDC_IPTC_SOURCE, IDC_IPTC_SOURCE_STATE, "/Iptc/Application/Source"},
    {IDC_IPTC_CAPTION, IDC_IPTC_CAPTION_STATE, "/Iptc/Application/Caption"},
    {IDC_IPTC_SPECIAL_INSTRUCTIONS, IDC_IPTC_SPECIAL_INSTRUCTIONS_STATE, "/Iptc/Application/SpecialInstructions"},
};

// Field controls grow with the page; the buttons beside them keep to its right edge.
std::vector<WTL::_AtlDlgResizeMap> ResizeMap(std::initializer_list<int> growing, std::initializer_list<int> moving)
{
    // Neither flag acts vertically, so heights and vertical positions stay as they are when the
    // page gets taller. A control in neither list does not move at all.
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
    // The fields must be registered before the window is created, because the load in OnInitDialog
    // and the button handlers look them up.
    AddFields(kGeneralFields, std::size(kGeneralFields));
}

const DlgTemplate& CEditMetaGeneralDlgPage::GetDialogTemplate()
{
    return uires::EditGeneralPageTemplate();
}

// The map is built at the first call and kept as a static, so the returned reference stays valid
// after the call.
const std::vector<WTL::_AtlDlgResizeMap>& CEditMetaGeneralDlgPage::GetDlgResizeMap()
{
    // The hidden controls of the template belong to no field but grow and move all the same.
    static const std::vector<WTL::_AtlDlgResizeMap> map =
        ResizeMap({IDC_GEN_MODEL, IDC_GEN_MAKE, IDC_GEN_HIDDEN_EDIT, IDC_GEN_ARTIST, IDC_GEN_COPYRIGHT,
                    IDC_GEN_DESCRIPTION, IDC_GEN_COMMENT, IDC_GEN_DATETIME, IDC_GEN_DATETIME_ORIGINAL,
                    IDC_GEN_DATETIME_DIGITIZED},
                  {IDC_GEN_DATETIME_BUTTON, IDC_GEN_DATETIME_ORIGINAL_BUTTON, IDC_GEN_DATETIME_DIGITIZED_BUTTON,
                   IDC_GEN_MODEL_STATE, IDC_GEN_MAKE_STATE, IDC_GEN_HIDDEN_BUTTON, IDC_GEN_ARTIST_STATE,
                   IDC_GEN_COPYRIGHT_STATE, IDC_GEN_DESCRIPTION_STATE, IDC_GEN_COMMENT_STATE, IDC_GEN_DATETIME_STATE,
                   IDC_GEN_DATETIME_ORIGINAL_STATE, IDC_GEN_DATETIME_DIGITIZED_STATE});
    return map;
}

// TRUE means that the message is handled and result holds the answer. A message that no branch
// takes goes on to the resize code, which then decides between TRUE and FALSE.
BOOL CEditMetaGeneralDlgPage::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                                   LRESULT& result, DWORD)
{
    if (message == WM_INITDIALOG) {
        // TRUE as the answer to WM_INITDIALOG lets Windows set the default keyboard focus.
        result = OnInitDialog();
        return TRUE;
    }
    if (message == WM_COMMAND) {
        // The low word is the control's id and the high word its notification code. BN_CLICKED is
        // 0, which is also the high word of a menu command, so the code alone does not identify a
        // button.
        const UINT id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        result = 0;
        if (code == BN_CLICKED && InRange(id, IDC_GEN_MODEL_STATE, IDC_GEN_DATETIME_DIGITIZED_STATE)) {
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
        if (code == EN_CHANGE && InRange(id, IDC_GEN_MODEL, IDC_GEN_COMMENT)) {
            OnEditChange(id);
            return TRUE;
        }
    }
    return ProcessDlgResizeMessage(message, wParam, lParam, result) ? TRUE : FALSE;
}

BOOL CEditMetaGeneralDlgPage::OnInitDialog()
{
    // DDX_LOAD is FALSE, the direction from field to control; the same value serves as the save
    // argument of ExchangeField.
    DoDataExchange(WTL::DDX_LOAD);
    // No size grip is added, and the size at this moment becomes the minimum. Later moves and
    // growth are measured from this layout, so the call has to come before the page is resized.
    DlgResize_Init(false, true, WS_CLIPCHILDREN);
    // Comes before the icon calls, which take their pictures from the loaded lists.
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

// The field pointer is used again after the modal dialog returns, so the fields must not be moved
// or removed while the dialog runs. Cancel leaves the value, the edit and the changed mark
// untouched.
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
    // The load shows field->current, so the new value has to be assigned first.
    ExchangeField(editId, WTL::DDX_LOAD);
    // Needed because the EN_CHANGE that the reload causes is not passed to OnEditChange for a date
    // edit; without this call the new date would stay unmarked.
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

// The seven field controls grow; the two coordinate buttons and the seven state buttons move. A
// field added to kGpsFields needs its ids here too, or its controls stay put when the page widens.
const std::vector<WTL::_AtlDlgResizeMap>& CEditMetaExifGpsDlgPage::GetDlgResizeMap()
{
    static const std::vector<WTL::_AtlDlgResizeMap> map =
        ResizeMap({IDC_GPS_LATITUDE_REF, IDC_GPS_LATITUDE, IDC_GPS_LONGITUDE_REF, IDC_GPS_LONGITUDE,
                    IDC_GPS_ALTITUDE_REF, IDC_GPS_ALTITUDE, IDC_GPS_TIMESTAMP},
                  {IDC_GPS_LATITUDE_BUTTON, IDC_GPS_LONGITUDE_BUTTON, IDC_GPS_LATITUDE_REF_STATE,
                   IDC_GPS_LATITUDE_STATE, IDC_GPS_LONGITUDE_REF_STATE, IDC_GPS_LONGITUDE_STATE,
                   IDC_GPS_ALTITUDE_REF_STATE, IDC_GPS_ALTITUDE_STATE, IDC_GPS_TIMESTAMP_STATE});
    return map;
}

// User changes arrive in three forms: EN_CHANGE from the edits, CBN_SELCHANGE from the combos and
// WM_NOTIFY from the time picker. All three end in OnEditChange with the id of the control.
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
        if (code == BN_CLICKED && InRange(id, IDC_GPS_LATITUDE_REF_STATE, IDC_GPS_TIMESTAMP_STATE)) {
            OnStateButtonClick(id);
            return TRUE;
        }
        if (code == EN_CHANGE && InRange(id, IDC_GPS_LATITUDE, IDC_GPS_ALTITUDE)) {
            OnEditChange(id);
            return TRUE;
        }
        if (code == CBN_SELCHANGE && InRange(id, IDC_GPS_LATITUDE_REF, IDC_GPS_ALTITUDE_REF)) {
            OnComboSelChange(id);
            return TRUE;
        }
    }
    if (message == WM_NOTIFY && lParam) {
        // The sender and the code of WM_NOTIFY are in the structure behind lParam, not in wParam's
        // words as with WM_COMMAND.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == DTN_DATETIMECHANGE && header->idFrom == kTimeStampPicker) {
            OnTimeStampChange(kTimeStampPicker);
            result = 0;
            return TRUE;
        }
    }
    return ProcessDlgResizeMessage(message, wParam, lParam, result) ? TRUE : FALSE;
}

// The combos are filled before DoDataExchange because the load looks for an entry whose item data
// equals the field's value. With empty lists it would find none, and the stored references would
// not be shown.
BOOL CEditMetaExifGpsDlgPage::OnInitDialog()
{
    for (UINT combo : {1055u, 1056u, 1057u})
        FillReferenceCombo(combo);
    DlgResize_Init(false, true, WS_CLIPCHILDREN);
    DoDataExchange(WTL::DDX_LOAD);
    // HH is the 24-hour form, the same layout as the text that ExchangeTimeField builds on saving.
    SendMessageA(GetDlgItem(kTimeStampPicker), DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("HH:mm:ss"));
    LoadImageLists();
    for (UINT button : {kLatitudeButton, kLongitudeButton})
        SetButtonIcon(button, m_buttonIcons, 3);  // the globe
    SetStateButtonIcons();
    UpdateStateButtons();
    return TRUE;
}

// A combo carries its value as item data and the picker as a SYSTEMTIME, so the text exchange is
// left for the latitude, longitude and altitude edits.
bool CEditMetaExifGpsDlgPage::ExchangeFieldControl(UINT controlId, bool save)
{
    if (InRange(controlId, kLatitudeRefCombo, kAltitudeRefCombo))
        return ExchangeComboField(controlId, save);
    if (controlId == kTimeStampPicker)
        return ExchangeTimeField(controlId, save);
    return ExchangeField(controlId, save);
}

// Without a field or a tag node the combo is left as it is, without even the empty entry.
void CEditMetaExifGpsDlgPage::FillReferenceCombo(UINT comboId)
{
    const EditMetaField* field = FindFieldByEdit(comboId);
    CTagsRegNodeTag* node = field ? GetTagNodeOf(*field) : nullptr;
    if (!node)
        return;
    const HWND combo = GetDlgItem(static_cast<int>(comboId));
    // Clearing first keeps a second call from adding every label twice.
    SendMessageA(combo, CB_RESETCONTENT);
    auto addEntry = [combo](const CStringA& text, LPARAM data) {
        // In a sorted combo the new entry can land anywhere, so its data is set at the index that
        // CB_ADDSTRING returns. A negative index is an error, and no data is set then.
        const LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (index >= 0)
            SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
    };
    // The combo sorts by text, so the empty entry stays first.
    addEntry(CStringA(), kNoReference);
    // A tag that is not an enumeration offers just the empty entry. The test also makes the cast
    // below valid.
    if (!IsKindOfClass(node, CTagsRegNodeEnum::s_classDescriptor))
        return;
    auto* labels = static_cast<CTagsRegNodeEnum*>(node);
    for (POSITION pos = labels->GetFirstPosition(); pos; labels->GetNextPosition(pos))
        addEntry(labels->GetLabelAt(pos), static_cast<LPARAM>(labels->GetValueAt(pos)));
}

// Saving turns the item data of the selected entry into the field's value; loading selects the
// entry whose data equals the value. A control without a field counts as success, since there is
// nothing to exchange.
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
        // Index 0 is the empty entry and CB_ERR is negative, so only an index above 0 stands for a
        // label.
        if (selected > 0) {
            // A field without a value gets a new variable suited to its tag; otherwise SetUInt
            // writes into the one already there.
            if (!field->current)
                field->current = CreateVarForTag(field->tagId);
            const auto value = static_cast<std::uint32_t>(SendMessageA(combo, CB_GETITEMDATA,
                                                                        static_cast<WPARAM>(selected)));
            // Failing to store the number is an error only if the field is marked changed, so an
            // untouched field cannot block the save.
            if ((!field->current || !field->current->SetUInt(value, 0)) && field->changed)
                ok = false;
        } else {
            field->current = nullptr;  // nothing or the empty entry selected
        }
    } else {
        // The empty entry is selected first and stays selected if the field has no value or no
        // entry matches it. CB_SETCURSEL sends no CBN_SELCHANGE, so loading does not mark the
        // field.
        SendMessageA(combo, CB_SETCURSEL, 0);
        std::uint32_t value = 0;
        if (field->current && field->current->GetUInt(&value, 0)) {
            const LRESULT count = SendMessageA(combo, CB_GETCOUNT);
            for (LRESULT i = 0; i < count; ++i) {
                // Compared as 32 bits, the width of the value. If the entries hold 0xFFFFFFFF, 0
                // and 1 and the value is 1, indexes 0 and 1 do not match and index 2 is selected.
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

// The value passes through text in both directions: the tag node formats and parses it, and the
// picker deals in SYSTEMTIME. With no field or no node there is nothing to exchange, and the
// result is true.
bool CEditMetaExifGpsDlgPage::ExchangeTimeField(UINT pickerId, bool save)
{
    // Reset before any return, so the id from an earlier failed exchange does not remain when this
    // one succeeds or has nothing to do.
    m_failingControlId = 0;
    EditMetaField* field = FindFieldByEdit(pickerId);
    CTagsRegNodeTag* node = field ? GetTagNodeOf(*field) : nullptr;
    if (!node)
        return true;
    const HWND picker = GetDlgItem(static_cast<int>(pickerId));
    bool ok = true;
    if (save) {
        SYSTEMTIME time{};
        // GDT_VALID means that the picker holds a time and has filled the structure. Any other
        // answer leads to the branch that removes the value.
        if (SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) ==
            static_cast<LRESULT>(GDT_VALID)) {
            // Two digits for each part: 9 hours, 5 minutes and 7 seconds give "09:05:07".
            const CStringA text = FormatString("%02u:%02u:%02u", static_cast<unsigned>(time.wHour),
                                               static_cast<unsigned>(time.wMinute),
                                               static_cast<unsigned>(time.wSecond));
            // Parsed into a separate variable, so text that the tag refuses leaves the old value
            // in place. As with the combos, the refusal is an error only for a changed field.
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
        // Text left by a failed format is dropped, so the picker does not show a time taken from
        // it.
        if (field->current && !node->FormatValue(field->current, text))
            text.clear();
        COleDateTime time;
        SYSTEMTIME shown{};
        // A missing value, unreadable text and a time that cannot be converted all end the same
        // way: the picker is set to no time. The exchange itself fails only if the picker rejects
        // the message.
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

// Unlike EditDateField, this takes OK alone as enough: a null result is stored as well, and the
// field then has no value.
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

// The ten edits grow and their ten state buttons move, so a new row in kIptcGeneralFields needs
// both of its ids here.
const std::vector<WTL::_AtlDlgResizeMap>& CEditMetaIptcGeneralDlgPage::GetDlgResizeMap()
{
    static const std::vector<WTL::_AtlDlgResizeMap> map =
        ResizeMap({IDC_IPTC_OBJECT_NAME, IDC_IPTC_HEADLINE, IDC_IPTC_BYLINE, IDC_IPTC_BYLINE_TITLE, IDC_IPTC_CREDIT,
                    IDC_IPTC_COPYRIGHT, IDC_IPTC_WRITER, IDC_IPTC_SOURCE, IDC_IPTC_CAPTION,
                    IDC_IPTC_SPECIAL_INSTRUCTIONS},
                  {IDC_IPTC_OBJECT_NAME_STATE, IDC_IPTC_HEADLINE_STATE, IDC_IPTC_BYLINE_STATE,
                   IDC_IPTC_BYLINE_TITLE_STATE, IDC_IPTC_CREDIT_STATE, IDC_IPTC_COPYRIGHT_STATE,
                   IDC_IPTC_WRITER_STATE, IDC_IPTC_SOURCE_STATE, IDC_IPTC_CAPTION_STATE,
                   IDC_IPTC_SPECIAL_INSTRUCTIONS_STATE});
    return map;
}

// Every field of this page is an edit with a state button, so two id ranges cover all of its
// notifications.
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
        if (code == BN_CLICKED && InRange(id, IDC_IPTC_OBJECT_NAME_STATE, IDC_IPTC_SPECIAL_INSTRUCTIONS_STATE)) {
            OnStateButtonClick(id);
            return TRUE;
        }
        if (code == EN_CHANGE && InRange(id, IDC_IPTC_OBJECT_NAME, IDC_IPTC_SPECIAL_INSTRUCTIONS)) {
            OnEditChange(id);
            return TRUE;
        }
    }
    return ProcessDlgResizeMessage(message, wParam, lParam, result) ? TRUE : FALSE;
}

// The state icons are set after the image lists are loaded, as on the other pages with fields.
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
    // Stays empty, so resizing the page moves and stretches no control.
    static const std::vector<WTL::_AtlDlgResizeMap> map;
    return map;
}

// With no fields there are no control notifications to route; apart from WM_INITDIALOG, messages
// go straight to the resize code.
BOOL CEditMetaIptcImageDlgPage::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                                     LRESULT& result, DWORD)
{
    if (message == WM_INITDIALOG) {
        result = OnInitDialog();
        return TRUE;
    }
    return ProcessDlgResizeMessage(message, wParam, lParam, result) ? TRUE : FALSE;
}

// Sets no state button icons, because the constructor registers no fields that would have such
// buttons.
BOOL CEditMetaIptcImageDlgPage::OnInitDialog()
{
    DlgResize_Init(false, true, WS_CLIPCHILDREN);
    DoDataExchange(WTL::DDX_LOAD);
    LoadImageLists();
    return TRUE;
}
