// Dialog templates and bitmaps of the module's user interface, held as data.
#pragma once

#include "platform/kits.h"
#include "platform/window.h"

namespace uires {

enum : UINT {
    IDD_PROPPAGE = 203,
    IDD_MAINDLG = 243,
    IDD_EDITMETADATA = 236,
    IDD_EDITMETA_GENERAL = 237,
    IDD_EDITMETA_GPS = 238,
    IDD_EDITMETA_IPTC_GENERAL = 241,
    IDD_EDITMETA_IPTC_IMAGE = 242,
    IDD_EDITDATETIME = 208,
    IDD_EDITGPSCOORD = 239,
    IDD_SETTINGS = 244,
    IDI_VARNOLIX = 201,
    IDB_BUTTONICONS = 205,
    IDB_STATEICONS = 207,
};

// Control identifiers of the dialogs, as the templates below and the dialogs' code name them.
enum : int {
    // The main dialog's controls, which it makes itself.
    IDC_MAIN_PROPERTY_LIST = 236,
    IDC_MAIN_EDIT = 246,

    // Edit Properties: the tab strip of its pages.
    IDC_EDIT_TABS = 242,

    // The Exif page: each field's box and the state button beside it; a date field's button
    // opens the date dialog. 1020 and 1033 are hidden and belong to no field.
    IDC_GEN_MODEL = 1018,
    IDC_GEN_MAKE = 1019,
    IDC_GEN_HIDDEN_EDIT = 1020,
    IDC_GEN_ARTIST = 1021,
    IDC_GEN_COPYRIGHT = 1022,
    IDC_GEN_DESCRIPTION = 1023,
    IDC_GEN_COMMENT = 1024,
    IDC_GEN_DATETIME = 1025,
    IDC_GEN_DATETIME_ORIGINAL = 1026,
    IDC_GEN_DATETIME_DIGITIZED = 1027,
    IDC_GEN_DATETIME_BUTTON = 1028,
    IDC_GEN_DATETIME_ORIGINAL_BUTTON = 1029,
    IDC_GEN_DATETIME_DIGITIZED_BUTTON = 1030,
    IDC_GEN_MODEL_STATE = 1031,
    IDC_GEN_MAKE_STATE = 1032,
    IDC_GEN_HIDDEN_BUTTON = 1033,
    IDC_GEN_ARTIST_STATE = 1034,
    IDC_GEN_COPYRIGHT_STATE = 1035,
    IDC_GEN_DESCRIPTION_STATE = 1036,
    IDC_GEN_COMMENT_STATE = 1037,
    IDC_GEN_DATETIME_STATE = 1038,
    IDC_GEN_DATETIME_ORIGINAL_STATE = 1039,
    IDC_GEN_DATETIME_DIGITIZED_STATE = 1040,

    // The GPS page; a coordinate's button opens the coordinate dialog.
    IDC_GPS_LATITUDE_REF = 1055,
    IDC_GPS_LONGITUDE_REF = 1056,
    IDC_GPS_ALTITUDE_REF = 1057,
    IDC_GPS_LATITUDE = 1060,
    IDC_GPS_LONGITUDE = 1061,
    IDC_GPS_ALTITUDE = 1062,
    IDC_GPS_TIMESTAMP = 1063,
    IDC_GPS_LONGITUDE_BUTTON = 1065,
    IDC_GPS_LATITUDE_BUTTON = 1066,
    IDC_GPS_LATITUDE_REF_STATE = 1071,
    IDC_GPS_LATITUDE_STATE = 1072,
    IDC_GPS_LONGITUDE_REF_STATE = 1073,
    IDC_GPS_LONGITUDE_STATE = 1074,
    IDC_GPS_ALTITUDE_REF_STATE = 1075,
    IDC_GPS_ALTITUDE_STATE = 1076,
    IDC_GPS_TIMESTAMP_STATE = 1077,

    // The Iptc page.
    IDC_IPTC_OBJECT_NAME = 1080,
    IDC_IPTC_HEADLINE = 1081,
    IDC_IPTC_BYLINE = 1082,
    IDC_IPTC_BYLINE_TITLE = 1083,
    IDC_IPTC_CREDIT = 1084,
    IDC_IPTC_COPYRIGHT = 1085,
    IDC_IPTC_WRITER = 1086,
    IDC_IPTC_SOURCE = 1087,
    IDC_IPTC_CAPTION = 1088,
    IDC_IPTC_SPECIAL_INSTRUCTIONS = 1089,
    IDC_IPTC_OBJECT_NAME_STATE = 1090,
    IDC_IPTC_HEADLINE_STATE = 1091,
    IDC_IPTC_BYLINE_STATE = 1092,
    IDC_IPTC_BYLINE_TITLE_STATE = 1093,
    IDC_IPTC_CREDIT_STATE = 1094,
    IDC_IPTC_COPYRIGHT_STATE = 1095,
    IDC_IPTC_WRITER_STATE = 1096,
    IDC_IPTC_SOURCE_STATE = 1097,
    IDC_IPTC_CAPTION_STATE = 1098,
    IDC_IPTC_SPECIAL_INSTRUCTIONS_STATE = 1099,

    // The date dialog: a new date and time, or a shift of days and a time added or subtracted.
    IDC_DATE_SET = 1029,
    IDC_DATE_ADD = 1030,
    IDC_DATE_SUBTRACT = 1031,
    IDC_DATE_DATE = 1032,
    IDC_DATE_TIME = 1033,
    IDC_DATE_ADD_DAYS = 1034,
    IDC_DATE_ADD_UPDOWN = 1035,
    IDC_DATE_SUBTRACT_DAYS = 1036,
    IDC_DATE_SUBTRACT_UPDOWN = 1037,
    IDC_DATE_ADD_TIME = 1038,
    IDC_DATE_SUBTRACT_TIME = 1039,

    // The coordinate dialog: "None" and three forms, each a radio button and its boxes.
    IDC_COORD_NONE = 1029,
    IDC_COORD_DMS = 1030,
    IDC_COORD_DM = 1031,
    IDC_COORD_DECIMAL = 1032,
    IDC_COORD_DMS_DEGREES = 1034,
    IDC_COORD_DMS_MINUTES = 1035,
    IDC_COORD_DMS_SECONDS = 1036,
    IDC_COORD_DM_DEGREES = 1037,
    IDC_COORD_DM_MINUTES = 1038,
    IDC_COORD_DECIMAL_DEGREES = 1039,

    // The settings page: the check boxes of switches 0 to 5.
    IDC_SWITCH0 = 1041,
    IDC_SWITCH1 = 1042,
    IDC_SWITCH2 = 1043,
    IDC_SWITCH3 = 1050,
    IDC_SWITCH4 = 1044,
    IDC_SWITCH5 = 1081,
};

const DlgTemplate& PropPageTemplate();
const DlgTemplate& MainDlgTemplate();
const DlgTemplate& EditMetadataTemplate();
const DlgTemplate& EditGeneralPageTemplate();
const DlgTemplate& EditGpsPageTemplate();
const DlgTemplate& EditIptcGeneralPageTemplate();
const DlgTemplate& EditIptcImagePageTemplate();
const DlgTemplate& EditDateTimeTemplate();
const DlgTemplate& EditGpsCoordTemplate();
const DlgTemplate& SettingsPageTemplate();

// Bitmap 205: four 16 x 16 button icons on magenta; bitmap 207: two 16 x 10 state icons on grey.
const BitmapResource& ButtonIconsBitmap();
const BitmapResource& StateIconsBitmap();

}  // namespace uires
