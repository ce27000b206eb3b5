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
