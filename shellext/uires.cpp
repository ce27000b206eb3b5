/*
 * Describes the dialogs, pages and icon bitmaps of the user interface as constant data. Each
 * function keeps one static record, built on its first call and handed out by reference after
 * that, so callers share it and need not copy it. A template gives identifier, title, width,
 * height, style and controls; a control gives identifier, window class, text, x, y, width, height
 * and style. The order of the controls matters: it is their tab order, and it decides where a
 * WS_GROUP run begins and ends. The style constants build on one another, so a change to kChild or
 * kFont reaches many templates.
 */
#include "shellext/uires.h"

namespace uires {

namespace {

// Together the two bits are what the Windows headers call DS_SHELLFONT, so they belong together.
// The records below name no typeface or size.
constexpr DWORD kFont = DS_SETFONT | DS_FIXEDSYS;
// WS_VISIBLE is part of this base. A control that has to start hidden spells out WS_CHILD without
// it, as two on the general page do.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// DS_CONTROL lets a page work as a child of another dialog, so that Tab moves through the page's
// controls along with those of its parent. Without a caption style there is no place for a title,
// and the pages leave theirs empty.
constexpr DWORD kPageStyle = WS_CHILD | WS_VISIBLE | DS_CONTROL | kFont;
// WS_VISIBLE is left out: the dialog manager shows a modal dialog itself, after WM_INITDIALOG has
// been handled.
constexpr DWORD kModalStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | kFont;
constexpr DWORD kLabel = kChild;
// Without ES_AUTOHSCROLL a box would accept only as much typed text as fits its width.
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kIconButton = kChild | WS_TABSTOP | BS_ICON;
// CBS_SORT orders the entries by their text, so an entry's index need not be the order in which it
// was added. Code that maps an index to a value has to look the entry up.
constexpr DWORD kCombo = kChild | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
// ES_WANTRETURN makes Enter start a new line instead of pressing the dialog's default button.
// ES_AUTOHSCROLL comes in through kEdit, so long lines scroll sideways and do not wrap.
constexpr DWORD kMultiLine = kEdit | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | ES_WANTRETURN;
// Shared by the labels and the group box, so none of them can be found by its identifier. A label
// that code must reach needs one of its own.
constexpr int kNone = -1;

}  // namespace

// An empty frame that starts hidden and disabled, since the style has WS_DISABLED and no
// WS_VISIBLE. Its content has to be put in at run time.
const DlgTemplate& PropPageTemplate()
{
    static const DlgTemplate t{IDD_PROPPAGE, "", 200, 250, WS_CHILD | WS_DISABLED | kFont | DS_ABSALIGN, {}};
    return t;
}

// Also without controls. It spells its style out because kPageStyle would bring WS_VISIBLE with
// it; as written, the window stays hidden until it is shown.
const DlgTemplate& MainDlgTemplate()
{
    static const DlgTemplate t{IDD_MAINDLG, "", 260, 260, WS_CHILD | WS_SYSMENU | DS_CONTROL | kFont | DS_ABSALIGN, {}};
    return t;
}

// The tabs end at 7 + 390 = 397, and so does Cancel at 347 + 50. WS_THICKFRAME lets the user
// resize the dialog, so these positions hold only for its opening size. IDOK and IDCANCEL are the
// identifiers that the dialog manager sends for Enter and Esc.
const DlgTemplate& EditMetadataTemplate()
{
    static const DlgTemplate t{
        IDD_EDITMETADATA,
        "Edit Properties",
        404,
        252,
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER | kFont,
        {
            {IDOK, "BUTTON", "OK", 287, 231, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
            {IDCANCEL, "BUTTON", "Cancel", 347, 231, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
            {IDC_EDIT_TABS, "SysTabControl32", "", 7, 6, 390, 220, kChild},
        }};
    return t;
}

// A row is label, edit box and state button. A date row fits one more button in the same width:
// its edit ends at 128 + 108 = 236 and the button at 239 + 16 = 255, where the plain edits end
// too.
const DlgTemplate& EditGeneralPageTemplate()
{
    // The state buttons start disabled and take no clicks or focus until they are enabled.
    constexpr DWORD kState = kIconButton | WS_DISABLED;
    // Read-only boxes cannot be typed into, but code can still set their text, and they keep their
    // tab stop.
    constexpr DWORD kDateEdit = kEdit | ES_READONLY;
    static const DlgTemplate t{
        IDD_EDITMETA_GENERAL,
        "",
        292,
        180,
        kPageStyle,
        {
            {kNone, "STATIC", "Camera Model", 58, 17, 62, 8, kLabel},
            {IDC_GEN_MODEL, "EDIT", "", 128, 17, 127, 14, kEdit},
            {IDC_GEN_MODEL_STATE, "BUTTON", "Button1", 259, 17, 16, 14, kState},
            {kNone, "STATIC", "Camera Manufacturer", 33, 34, 87, 8, kLabel},
            {IDC_GEN_MAKE, "EDIT", "", 128, 34, 127, 14, kEdit},
            {IDC_GEN_MAKE_STATE, "BUTTON", "Button1", 259, 34, 16, 14, kState},
            {IDC_GEN_HIDDEN_EDIT, "EDIT", "", 7, 48, 21, 14, WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
            {kNone, "STATIC", "Artist", 86, 51, 18, 8, kLabel},
            {IDC_GEN_ARTIST, "EDIT", "", 128, 51, 127, 14, kEdit},
            {IDC_GEN_ARTIST_STATE, "BUTTON", "Button1", 259, 51, 16, 14, kState},
            {kNone, "STATIC", "Copyright", 72, 68, 48, 8, kLabel},
            {IDC_GEN_COPYRIGHT, "EDIT", "", 128, 67, 127, 14, kEdit},
            {IDC_GEN_COPYRIGHT_STATE, "BUTTON", "Button1", 259, 67, 16, 14, kState},
            {IDC_GEN_HIDDEN_BUTTON, "BUTTON", "Button1", 7, 74, 16, 14, WS_CHILD | WS_DISABLED | WS_TABSTOP | BS_ICON},
            {kNone, "STATIC", "Image Description", 45, 84, 60, 8, kLabel},
            {IDC_GEN_DESCRIPTION, "EDIT", "", 128, 84, 127, 14, kEdit},
            {IDC_GEN_DESCRIPTION_STATE, "BUTTON", "Button1", 259, 84, 16, 14, kState},
            {kNone, "STATIC", "Comment", 73, 101, 47, 8, kLabel},
            {IDC_GEN_COMMENT, "EDIT", "", 128, 101, 127, 14, kEdit},
            {IDC_GEN_COMMENT_STATE, "BUTTON", "Button1", 259, 101, 16, 14, kState},
            {kNone, "STATIC", "Date Time", 71, 118, 49, 8, kLabel},
            {IDC_GEN_DATETIME, "EDIT", "", 128, 118, 108, 14, kDateEdit},
            {IDC_GEN_DATETIME_BUTTON, "BUTTON", "Button1", 239, 118, 16, 14, kIconButton},
            {IDC_GEN_DATETIME_STATE, "BUTTON", "Button1", 259, 118, 16, 14, kState},
            {kNone, "STATIC", "Date Time Original", 45, 135, 75, 8, kLabel},
            {IDC_GEN_DATETIME_ORIGINAL, "EDIT", "", 128, 135, 108, 14, kDateEdit},
            {IDC_GEN_DATETIME_ORIGINAL_BUTTON, "BUTTON", "Button1", 239, 135, 16, 14, kIconButton},
            {IDC_GEN_DATETIME_ORIGINAL_STATE, "BUTTON", "Button1", 259, 135, 16, 14, kState},
            {kNone, "STATIC", "Date Time Digitized", 42, 152, 78, 8, kLabel},
            {IDC_GEN_DATETIME_DIGITIZED, "EDIT", "", 128, 152, 108, 14, kDateEdit},
            {IDC_GEN_DATETIME_DIGITIZED_BUTTON, "BUTTON", "Button1", 239, 152, 16, 14, kIconButton},
            {IDC_GEN_DATETIME_DIGITIZED_STATE, "BUTTON", "Button1", 259, 152, 16, 14, kState},
        }};
    return t;
}

// The height of a combo box counts its dropped list, so the 79 units of the first one reach over
// the rows below only while the list is open. Latitude and longitude are read-only with a button
// beside them, while altitude is typed in directly.
const DlgTemplate& EditGpsPageTemplate()
{
    constexpr DWORD kState = kChild | BS_ICON;  // no tab stop on this page
    constexpr DWORD kCoordEdit = kChild | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY;
    // DTS_SHOWNONE gives the time stamp a check box, so the picker can also report that no time is
    // set. Code that reads it has to handle that answer apart from a real time.
    static const DlgTemplate t{
        IDD_EDITMETA_GPS,
        "",
        311,
        180,
        kPageStyle,
        {
            {kNone, "STATIC", "LatitudeRef", 32, 15, 38, 8, kLabel},
            {IDC_GPS_LATITUDE_REF, "COMBOBOX", "", 89, 15, 101, 79, kCombo},
            {IDC_GPS_LATITUDE_REF_STATE, "BUTTON", "Button1", 254, 14, 16, 14, kState},
            {kNone, "STATIC", "Latitude", 43, 31, 27, 8, kLabel},
            {IDC_GPS_LATITUDE, "EDIT", "", 89, 31, 141, 14, kCoordEdit},
            {IDC_GPS_LATITUDE_BUTTON, "BUTTON", "Button1", 231, 30, 16, 14, kIconButton},
            {IDC_GPS_LATITUDE_STATE, "BUTTON", "Button1", 254, 30, 16, 14, kState},
            {kNone, "STATIC", "LongitudeRef", 26, 55, 44, 8, kLabel},
            {IDC_GPS_LONGITUDE_REF, "COMBOBOX", "", 89, 55, 100, 83, kCombo},
            {IDC_GPS_LONGITUDE_REF_STATE, "BUTTON", "Button1", 254, 55, 16, 14, kState},
            {kNone, "STATIC", "Longitude", 38, 71, 32, 8, kLabel},
            {IDC_GPS_LONGITUDE, "EDIT", "", 89, 71, 141, 14, kCoordEdit},
            {IDC_GPS_LONGITUDE_BUTTON, "BUTTON", "Button1", 231, 71, 16, 14, kIconButton},
            {IDC_GPS_LONGITUDE_STATE, "BUTTON", "Button1", 254, 71, 16, 14, kState},
            {kNone, "STATIC", "AltitudeRef", 33, 94, 37, 8, kLabel},
            {IDC_GPS_ALTITUDE_REF, "COMBOBOX", "", 89, 94, 99, 78, kCombo},
            {IDC_GPS_ALTITUDE_REF_STATE, "BUTTON", "Button1", 254, 94, 16, 14, kState},
            {kNone, "STATIC", "Altitude", 44, 111, 26, 8, kLabel},
            {IDC_GPS_ALTITUDE, "EDIT", "", 89, 111, 141, 14, kEdit},
            {IDC_GPS_ALTITUDE_STATE, "BUTTON", "Button1", 254, 110, 16, 14, kState},
            {kNone, "STATIC", "Time Stamp", 32, 138, 38, 8, kLabel},
            {IDC_GPS_TIMESTAMP, "SysDateTimePick32", "", 89, 137, 141, 14,
             kChild | WS_TABSTOP | DTS_TIMEFORMAT | DTS_UPDOWN | DTS_SHOWNONE | DTS_RIGHTALIGN},
            {IDC_GPS_TIMESTAMP_STATE, "BUTTON", "Button1", 254, 137, 16, 14, kState},
        }};
    return t;
}

// The single-line rows are 16 units apart. The two multi-line boxes are 30 high and need 32: the
// caption starts at 135 and the next box at 167, ending at 197 on a page of 208.
const DlgTemplate& EditIptcGeneralPageTemplate()
{
    // Unlike on the general page, the state buttons here start enabled and can be reached with
    // Tab.
    constexpr DWORD kState = kIconButton;
    static const DlgTemplate t{
        IDD_EDITMETA_IPTC_GENERAL,
        "",
        393,
        208,
        kPageStyle,
        {
            {kNone, "STATIC", "Object Name", 7, 7, 42, 8, kLabel},
            {IDC_IPTC_OBJECT_NAME, "EDIT", "", 53, 7, 309, 14, kEdit},
            {IDC_IPTC_OBJECT_NAME_STATE, "BUTTON", "Button1", 363, 7, 16, 14, kState},
            {kNone, "STATIC", "Headline", 21, 23, 28, 8, kLabel},
            {IDC_IPTC_HEADLINE, "EDIT", "", 53, 23, 309, 14, kEdit},
            {IDC_IPTC_HEADLINE_STATE, "BUTTON", "Button1", 363, 23, 16, 14, kState},
            {kNone, "STATIC", "Byline", 29, 39, 20, 8, kLabel},
            {IDC_IPTC_BYLINE, "EDIT", "", 53, 39, 309, 14, kEdit},
            {IDC_IPTC_BYLINE_STATE, "BUTTON", "Button1", 363, 39, 16, 14, kState},
            {kNone, "STATIC", "Byline Title", 14, 55, 35, 8, kLabel},
            {IDC_IPTC_BYLINE_TITLE, "EDIT", "", 53, 55, 309, 14, kEdit},
            {IDC_IPTC_BYLINE_TITLE_STATE, "BUTTON", "Button1", 363, 55, 16, 14, kState},
            {kNone, "STATIC", "Credit", 29, 71, 20, 8, kLabel},
            {IDC_IPTC_CREDIT, "EDIT", "", 53, 71, 309, 14, kEdit},
            {IDC_IPTC_CREDIT_STATE, "BUTTON", "Button1", 363, 71, 16, 14, kState},
            {kNone, "STATIC", "Copyright", 17, 87, 32, 8, kLabel},
            {IDC_IPTC_COPYRIGHT, "EDIT", "", 53, 87, 309, 14, kEdit},
            {IDC_IPTC_COPYRIGHT_STATE, "BUTTON", "Button1", 363, 87, 16, 14, kState},
            {kNone, "STATIC", "Writer", 29, 103, 21, 8, kLabel},
            {IDC_IPTC_WRITER, "EDIT", "", 53, 103, 309, 14, kEdit},
            {IDC_IPTC_WRITER_STATE, "BUTTON", "Button1", 363, 103, 16, 14, kState},
            {kNone, "STATIC", "Source", 27, 119, 23, 8, kLabel},
            {IDC_IPTC_SOURCE, "EDIT", "", 53, 119, 309, 14, kEdit},
            {IDC_IPTC_SOURCE_STATE, "BUTTON", "Button1", 363, 119, 16, 14, kState},
            {kNone, "STATIC", "Caption", 23, 135, 26, 8, kLabel},
            {IDC_IPTC_CAPTION, "EDIT", "", 53, 135, 309, 30, kMultiLine},
            {IDC_IPTC_CAPTION_STATE, "BUTTON", "Button1", 363, 135, 16, 14, kState},
            {kNone, "STATIC", "Special Instructions", 10, 167, 39, 20, kLabel},
            {IDC_IPTC_SPECIAL_INSTRUCTIONS, "EDIT", "", 53, 167, 309, 30, kMultiLine},
            {IDC_IPTC_SPECIAL_INSTRUCTIONS_STATE, "BUTTON", "Button1", 363, 167, 16, 14, kState},
        }};
    return t;
}

// The page has a frame and no controls, so it shows up blank.
const DlgTemplate& EditIptcImagePageTemplate()
{
    static const DlgTemplate t{IDD_EDITMETA_IPTC_IMAGE, "", 311, 180, kPageStyle, {}};
    return t;
}

// The three radio buttons form one group: WS_GROUP on the first opens it and WS_GROUP on the date
// picker closes it. Checking one clears the other two, which holds only while they stay next to
// each other in the list.
const DlgTemplate& EditDateTimeTemplate()
{
    constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
    constexpr DWORD kTimePicker = kChild | WS_TABSTOP | DTS_TIMEFORMAT | DTS_RIGHTALIGN;
    // ES_NUMBER accepts typed digits only, so no minus sign; the direction comes from the add or
    // subtract button. The days boxes and their time pickers start disabled, which fits a dialog
    // that opens on setting a new date.
    constexpr DWORD kDays = kChild | WS_BORDER | WS_TABSTOP | ES_NUMBER | WS_DISABLED;
    // UDS_AUTOBUDDY ties the arrows to the control just before them in the list, and
    // UDS_SETBUDDYINT writes the number into it. Each up-down must therefore directly follow its
    // days box; a control put between them would become the buddy instead.
    constexpr DWORD kUpDown = kChild | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS;
    static const DlgTemplate t{
        IDD_EDITDATETIME,
        "Edit Date and Time",
        203,
        137,
        kModalStyle,
        {
            {IDOK, "BUTTON", "OK", 85, 116, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
            {IDCANCEL, "BUTTON", "Cancel", 146, 116, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
            {kNone, "BUTTON", "", 7, 6, 189, 106, kChild | BS_GROUPBOX},
            {IDC_DATE_SET, "BUTTON", "Set up new (date / time)", 16, 17, 94, 10, kRadio | WS_GROUP},
            {IDC_DATE_ADD, "BUTTON", "Add to current time (days / hh:mm:ss)", 16, 48, 138, 10, kRadio},
            {IDC_DATE_SUBTRACT, "BUTTON", "Subtract from current time (days / hh:mm:ss)", 16, 76, 161, 10, kRadio},
            {IDC_DATE_DATE, "SysDateTimePick32", "", 28, 28, 64, 13,
             kChild | WS_TABSTOP | WS_GROUP | DTS_SHORTDATEFORMAT | DTS_RIGHTALIGN},
            {IDC_DATE_TIME, "SysDateTimePick32", "", 117, 28, 64, 13, kTimePicker},
            {IDC_DATE_ADD_DAYS, "EDIT", "", 28, 59, 64, 13, kDays},
            {IDC_DATE_ADD_UPDOWN, "msctls_updown32", "", 89, 59, 11, 14, kUpDown},
            {IDC_DATE_ADD_TIME, "SysDateTimePick32", "", 117, 59, 64, 13, kTimePicker | WS_DISABLED},
            {IDC_DATE_SUBTRACT_DAYS, "EDIT", "", 27, 88, 64, 13, kDays},
            {IDC_DATE_SUBTRACT_UPDOWN, "msctls_updown32", "", 89, 87, 11, 14, kUpDown},
            {IDC_DATE_SUBTRACT_TIME, "SysDateTimePick32", "", 117, 88, 64, 13, kTimePicker | WS_DISABLED},
            {kNone, "STATIC", "/", 105, 61, 8, 8, kLabel},
            {kNone, "STATIC", "/", 106, 90, 8, 8, kLabel},
        }};
    return t;
}

// One row of boxes for each notation: three for degrees, minutes and seconds, two for degrees and
// minutes, one for decimal degrees. The four radio buttons are one group, closed by WS_GROUP on
// the first degrees box.
const DlgTemplate& EditGpsCoordTemplate()
{
    constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
    // The degree sign is the single byte B0, as in Windows-1252, so these texts are not UTF-8.
    // Each sign stands just right of its box: the first box ends at 24 + 54 = 78 and its sign
    // starts at 80.
    static const DlgTemplate t{
        IDD_EDITGPSCOORD,
        "Edit Coordinates",
        229,
        154,
        kModalStyle,
        {
            {IDC_COORD_NONE, "BUTTON", "None", 10, 9, 33, 10, kRadio | WS_GROUP},
            {IDC_COORD_DMS, "BUTTON", "Degrees/Minutes/Seconds", 10, 27, 99, 10, kRadio},
            {IDC_COORD_DM, "BUTTON", "GPS Coordinates", 10, 61, 69, 10, kRadio},
            {IDC_COORD_DECIMAL, "BUTTON", "Decimal Degrees", 10, 95, 69, 10, kRadio},
            {IDC_COORD_DMS_DEGREES, "EDIT", "", 24, 40, 54, 14, kEdit | WS_GROUP},
            {IDC_COORD_DMS_MINUTES, "EDIT", "", 88, 40, 54, 14, kEdit},
            {IDC_COORD_DMS_SECONDS, "EDIT", "", 152, 40, 54, 14, kEdit},
            {IDC_COORD_DM_DEGREES, "EDIT", "", 24, 74, 85, 14, kEdit},
            {IDC_COORD_DM_MINUTES, "EDIT", "", 121, 74, 85, 14, kEdit},
            {IDC_COORD_DECIMAL_DEGREES, "EDIT", "", 24, 108, 182, 14, kEdit},
            {kNone, "STATIC", "\xB0", 80, 40, 8, 8, kLabel},
            {kNone, "STATIC", "'", 144, 40, 8, 8, kLabel},
            {kNone, "STATIC", "\"", 208, 40, 8, 8, kLabel},
            {kNone, "STATIC", "\xB0", 112, 74, 8, 8, kLabel},
            {kNone, "STATIC", "'", 208, 73, 8, 8, kLabel},
            {kNone, "STATIC", "\xB0", 208, 107, 8, 8, kLabel},
            {IDOK, "BUTTON", "OK", 61, 133, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
            {IDCANCEL, "BUTTON", "Cancel", 121, 133, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
        }};
    return t;
}

// One box per switch, in rows 15 units apart. The identifiers must match the rows of
// kSwitchControls, through which CSettingsDlgPage finds the boxes.
const DlgTemplate& SettingsPageTemplate()
{
    // A box of this style steps through unchecked, checked and indeterminate by itself on each
    // click. BM_GETCHECK reports these as 0, 1 and 2, the same range that DDX_Check lets through.
    constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTO3STATE;
    static const DlgTemplate t{
        IDD_SETTINGS,
        "",
        220,
        110,
        kPageStyle,
        {
            {IDC_SWITCH0, "BUTTON", "Send replaced files to the trash", 7, 7, 200, 10, kCheck},
            {IDC_SWITCH1, "BUTTON", "Switch 1", 7, 22, 200, 10, kCheck},
            {IDC_SWITCH2, "BUTTON", "Switch 2", 7, 37, 200, 10, kCheck},
            {IDC_SWITCH3, "BUTTON", "Create a missing thumbnail when editing", 7, 52, 200, 10, kCheck},
            {IDC_SWITCH4, "BUTTON", "Switch 4", 7, 67, 200, 10, kCheck},
            {IDC_SWITCH5, "BUTTON", "Switch 5", 7, 82, 200, 10, kCheck},
        }};
    return t;
}

// Only an identifier and three numbers are recorded; the pixels are not part of this record.
const BitmapResource& ButtonIconsBitmap()
{
    static const BitmapResource b{IDB_BUTTONICONS, 64, 16, 0xFF00FF};
    return b;
}

const BitmapResource& StateIconsBitmap()
{
    static const BitmapResource b{IDB_STATEICONS, 32, 10, 0xC0C0C0};
    return b;
}

}  // namespace uires
