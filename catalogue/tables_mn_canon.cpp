// Canon maker-note groups.
#include "catalogue/makernote_rows.h"

namespace catalogue {

// ---- Group 12, CanonMN ----

// ModelID (0x0010)
constexpr EnumLabel kCanonMNModelID[] = {
    {16842752, "PowerShot A30"}, {17039360, "PowerShot S300 / Digital IXUS 300 / IXY Digital 300"},
    {17170432, "PowerShot A20"}, {17301504, "PowerShot A10"},
    {17367040, "PowerShot S110 / Digital IXUS v / IXY Digital 200"}, {17825792, "PowerShot G2"},
    {17891328, "PowerShot S40"}, {17956864, "PowerShot S30"}, {18022400, "PowerShot A40"},
    {18087936, "EOS D30"}, {18153472, "PowerShot A100"},
    {18219008, "PowerShot S200 / Digital IXUS v2 / IXY Digital 200a"}, {18284544, "PowerShot A200"},
    {18350080, "PowerShot S330 / Digital IXUS 330 / IXY Digital 300a"}, {18415616, "PowerShot G3"},
    {18939904, "PowerShot S45"}, {19070976, "PowerShot SD100 / Digital IXUS II / IXY Digital 30"},
    {19136512, "PowerShot S230 / Digital IXUS v3 / IXY Digital 320"}, {19202048, "PowerShot A70"},
    {19267584, "PowerShot A60"}, {19333120, "PowerShot S400 / Digital IXUS 400 / IXY Digital 400"},
    {19464192, "PowerShot G5"}, {19922944, "PowerShot A300"}, {19988480, "PowerShot S50"},
    {20185088, "PowerShot A80"}, {20250624, "PowerShot SD10 / Digital IXUS i / IXY Digital L"},
    {20316160, "PowerShot S1 IS"}, {20381696, "PowerShot Pro1"}, {20447232, "PowerShot S70"},
    {20512768, "PowerShot S60"}, {20971520, "PowerShot G6"},
    {21037056, "PowerShot S500 / Digital IXUS 500 / IXY Digital 500"}, {21102592, "PowerShot A75"},
    {21233664, "PowerShot SD110 / Digital IXUS IIs / IXY Digital 30a"},
    {21299200, "PowerShot A400"}, {21430272, "PowerShot A310"}, {21561344, "PowerShot A85"},
    {22151168, "PowerShot S410 / Digital IXUS 430 / IXY Digital 450"}, {22216704, "PowerShot A95"},
    {22282240, "PowerShot SD300 / Digital IXUS 40 / IXY Digital 50"},
    {22347776, "PowerShot SD200 / Digital IXUS 30 / IXY Digital 40"}, {22413312, "PowerShot A520"},
    {22478848, "PowerShot A510"}, {22609920, "PowerShot SD20 / Digital IXUS i5 / IXY Digital L2"},
    {23330816, "PowerShot S2 IS"}, {23396352, "PowerShot SD430 / IXUS Wireless / IXY Wireless"},
    {23461888, "PowerShot SD500 / Digital IXUS 700 / IXY Digital 600"}, {23494656, "EOS D60"},
    {24117248, "PowerShot SD30 / Digital IXUS i zoom / IXY Digital L3"},
    {24379392, "PowerShot A430"}, {24444928, "PowerShot A410"}, {24510464, "PowerShot S80"},
    {24641536, "PowerShot A620"}, {24707072, "PowerShot A610"},
    {25165824, "PowerShot SD630 / Digital IXUS 65 / IXY Digital 80"},
    {25231360, "PowerShot SD450 / Digital IXUS 55 / IXY Digital 60"}, {25296896, "PowerShot TX1"},
    {25624576, "PowerShot SD400 / Digital IXUS 50 / IXY Digital 55"}, {25690112, "PowerShot A420"},
    {25755648, "PowerShot SD900 / Digital IXUS 900 Ti / IXY Digital 1000"},
    {26214400, "PowerShot SD550 / Digital IXUS 750 / IXY Digital 700"},
    {26345472, "PowerShot A700"},
    {26476544, "PowerShot SD700 IS / Digital IXUS 800 IS / IXY Digital 800 IS"},
    {26542080, "PowerShot S3 IS"}, {26607616, "PowerShot A540"},
    {26673152, "PowerShot SD600 / Digital IXUS 60 / IXY Digital 70"}, {26738688, "PowerShot G7"},
    {26804224, "PowerShot A530"},
    {33554432, "PowerShot SD800 IS / Digital IXUS 850 IS / IXY Digital 900 IS"},
    {33619968, "PowerShot SD40 / Digital IXUS i7 / IXY Digital L4"},
    {33685504, "PowerShot A710 IS"}, {33751040, "PowerShot A640"}, {33816576, "PowerShot A630"},
    {34144256, "PowerShot S5 IS"}, {34603008, "PowerShot A460"},
    {34734080, "PowerShot SD850 IS / Digital IXUS 950 IS"}, {34799616, "PowerShot A570 IS"},
    {34865152, "PowerShot A560"}, {34930688, "PowerShot SD750 / Digital IXUS 75 / IXY Digital 90"},
    {34996224, "PowerShot SD1000 / Digital IXUS 70 / IXY Digital 10"}, {35127296, "PowerShot A550"},
    {35192832, "PowerShot A450"}, {50397184, "PowerShot Pro90 IS"}, {67371008, "PowerShot G1"},
    {100925440, "PowerShot S100 / Digital IXUS / IXY Digital"}, {1074255477, "HV10"},
    {1074255735, "iVIS DC50"}, {1074255736, "iVIS HV20"}, {2147483649u, "EOS-1D"},
    {2147484007u, "EOS-1DS"}, {2147484008u, "EOS 10D"}, {2147484009u, "EOS-1D Mark III"},
    {2147484016u, "EOS Digital Rebel / 300D / Kiss Digital"}, {2147484020u, "EOS-1D Mark II"},
    {2147484021u, "EOS 20D"}, {2147484040u, "EOS-1Ds Mark II"},
    {2147484041u, "EOS Digital Rebel XT / 350D / Kiss Digital N"}, {2147484179u, "EOS 5D"},
    {2147484210u, "EOS-1D Mark II N"}, {2147484212u, "EOS 30D"},
    {2147484214u, "EOS Digital Rebel XTi / 400D / Kiss Digital X"},
};

constexpr TagRow kCanonMNRows[] = {
    {0x0000, "0x0000", kUShort, 0, 0, 0, "Unknown"},
    {0x0001, "CameraSettings", kUShort, 0, 0, 0, "Various camera settings"},
    {0x0002, "FocalLength", kUShort, 0, 0, 0, "Focal length"},
    {0x0003, "FlashInfo", kUShort, 0, 0, 0, "Unknown"},
    {0x0004, "ShotInfo", kUShort, 0, 0, 0, "Shot information"},
    {0x0005, "Panorama", kUShort, 0, 0, 0, "Panorama"},
    {0x0006, "ImageType", kAscii, 0, 0, 0, "Image type"},
    {0x0007, "FirmwareVersion", kAscii, 0, 0, 0, "Firmware version"},
    {0x0008, "FileNumber", kULong, 0, 0, 0, "File number"},
    {0x0009, "OwnerName", kAscii, 0, 0, 0, "Owner Name"},
    {0x000a, "CanonColorInfoD30", kUShort, 0, 0, 0, "Unknow"},
    {0x000c, "SerialNumber", kULong, 0, 0, 0, "Camera serial number"},
    {0x000d, "LensInfo1D", kUShort, 0, 0, 0, "Camera info"},
    {0x000e, "FileLength", kULong, 0, 0, 0, "FileLength"},
    {0x000f, "CustomFunctions10D", kUShort, 0, 0, 0, "Custom Functions"},
    {0x00b5, "0x00b5", kUShort, 0, 0, 0, "Unknown"},
    {0x00c0, "0x00c0", kUShort, 0, 0, 0, "Unknown"},
    {0x00c1, "0x00c1", kUShort, 0, 0, 0, "Unknown"},
    {0x0010, "ModelID", kULong, 0, 0, 0, "Model ID", Labels(kCanonMNModelID)},
    {0x0012, "PictureInfo", kUShort, 0, 0, 0, "Picture info"},
    {0x0090, "CustomFunctions", kUShort, 0, 0, 0, nullptr},
    {0x0093, "FileInfo", kUShort, 0, 0, 0, "CanonFileInfo"},
    {0x0095, "LensType", kUndefined, 0, 0, 0, "Lens model"},
    {0x00a0, "CanonColorInfo", kUShort, 0, 0, 0, "Processing info"},
    {0x00a9, "WhiteBalanceTable", kUShort, 0, 0, 0, "ColorBalance"},
    {0x00ae, "ColorTemperature", kUShort, 0, 0, 0, "ColorTemperature"},
    {0x00b6, "PreviewImageInfo", kUShort, 0, 0, 0, "PreviewImageInfo"},
};
static_assert(AllRowsNamed(kCanonMNRows));

// ---- Group 13, CanonCS ----

// Macro (0x0001)
constexpr EnumLabel kCanonCSMacro[] = {{1, "On"}, {2, "Off"}};

// Quality (0x0003)
constexpr EnumLabel kCanonCSQuality[] = {
    {1, "Economy"}, {2, "Normal"}, {3, "Fine"}, {4, "RAW"}, {5, "Superfine"},
};

// FlashMode (0x0004)
constexpr EnumLabel kCanonCSFlashMode[] = {
    {0, "Off"}, {1, "Auto"}, {2, "On"}, {3, "Red-eye"}, {4, "Slow sync"}, {5, "Auto + red-eye"},
    {6, "On + red-eye"}, {16, "External"},
};

// DriveMode (0x0005)
constexpr EnumLabel kCanonCSDriveMode[] = {
    {0, "Single / timer"}, {1, "Continuous"}, {2, "Movie"}, {3, "Continuous, speed priority"},
    {4, "Continuous, low"}, {5, "Continuous, high"},
};

// FocusMode (0x0007)
constexpr EnumLabel kCanonCSFocusMode[] = {
    {0, "One shot AF"}, {1, "AI servo AF"}, {2, "AI focus AF"}, {3, "Manual focus"}, {4, "Single"},
    {5, "Continuous"}, {6, "Manual focus"}, {16, "Pan focus"},
};

// ImageSize (0x000a)
constexpr EnumLabel kCanonCSImageSize[] = {
    {0, "Large"}, {1, "Medium"}, {2, "Small"}, {5, "Medium 1"}, {6, "Medium 2"}, {7, "Medium 3"},
};

// EasyMode (0x000b)
constexpr EnumLabel kCanonCSEasyMode[] = {
    {0, "Full auto"}, {1, "Manual"}, {2, "Landscape"}, {3, "Fast shutter"}, {4, "Slow shutter"},
    {5, "Night Scene"}, {6, "Gray scale"}, {7, "Sepia"}, {8, "Portrait"}, {9, "Sports"},
    {10, "Macro / close-up"}, {11, "Black & white"}, {12, "Pan focus"}, {13, "Vivid"},
    {14, "Neutral"}, {15, "Flash off"}, {16, "Long shutter"}, {17, "Super macro"}, {18, "Foliage"},
    {19, "Indoor"}, {20, "Fireworks"}, {21, "Beach"}, {22, "Underwater"}, {23, "Snow"},
    {24, "Kids & pets"}, {25, "Night SnapShot"}, {26, "Digital macro"}, {27, "My Colors"},
    {28, "Still image"},
};

// DigitalZoom (0x000c)
constexpr EnumLabel kCanonCSDigitalZoom[] = {{0, "None"}, {1, "2x"}, {2, "4x"}, {3, "Other"}};

// Contrast (0x000d)
constexpr EnumLabel kCanonCSContrast[] = {{65535, "Low"}, {0, "Normal"}, {1, "High"}};

// Saturation (0x000e)
constexpr EnumLabel kCanonCSSaturation[] = {{65535, "Low"}, {0, "Normal"}, {1, "High"}};

// Sharpness (0x000f)
constexpr EnumLabel kCanonCSSharpness[] = {{65535, "Low"}, {0, "Normal"}, {1, "High"}};

// ISOSpeed (0x0010)
constexpr EnumLabel kCanonCSISOSpeed[] = {
    {0, "n/a"}, {14, "Auto High"}, {15, "Auto"}, {16, "50"}, {17, "100"}, {18, "200"}, {19, "400"},
    {20, "800"}, {16464, "80"}, {16484, "100"}, {16584, "200"}, {16784, "400"}, {17184, "800"},
    {17984, "1600"}, {19584, "3200"},
};

// MeteringMode (0x0011)
constexpr EnumLabel kCanonCSMeteringMode[] = {
    {0, "Default"}, {1, "Spot"}, {2, "Average"}, {3, "Evaluative"}, {4, "Partial"},
    {5, "Center weighted"},
};

// FocusType (0x0012)
constexpr EnumLabel kCanonCSFocusType[] = {
    {0, "Manual"}, {1, "Auto"}, {2, "Not known"}, {3, "Macro"}, {4, "Very close"}, {5, "Close"},
    {6, "Middle range"}, {7, "Far range"}, {8, "Pan focus"}, {9, "Super macro"}, {10, "Infinity"},
};

// AFPoint (0x0013)
constexpr EnumLabel kCanonCSAFPoint[] = {
    {8197, "Manual AF point selection"}, {12288, "None (MF)"}, {12289, "Auto-selected"},
    {12290, "Right"}, {12291, "Center"}, {12292, "Left"}, {16385, "Auto AF point selection"},
};

// ExposureProgram (0x0014)
constexpr EnumLabel kCanonCSExposureProgram[] = {
    {0, "Easy shooting (Auto)"}, {1, "Program (P)"}, {2, "Shutter priority (Tv)"},
    {3, "Aperture priority (Av)"}, {4, "Manual (M)"}, {5, "A-DEP"}, {6, "M-DEP"},
};

// LensType (0x0016)
constexpr EnumLabel kCanonCSLensType[] = {
    {1, "Canon EF 50mm f/1.8"}, {2, "Canon EF 28mm f/2.8"}, {3, "Canon EF 135mm f/2.8 Soft"},
    {4, "Canon EF 35-105mm f/3.5-4.5 or Sigma Lens"}, {4, "Sigma UC Zoom 35-135mm f/4-5.6"},
    {5, "Canon EF 35-70mm f/3.5-4.5"}, {6, "Canon EF 28-70mm f/3.5-4.5 or Sigma or Tokina Lens"},
    {6, "Sigma 18-50mm f/3.5-5.6 DC"}, {6, "Sigma 18-125mm f/3.5-5.6 DC IF ASP"},
    {6, "Tokina AF193-2 19-35mm f/3.5-4.5"}, {7, "Canon EF 100-300mm f/5.6L"},
    {8, "Canon EF 100-300mm f/5.6"}, {8, "Sigma 70-300mm f/4-5.6 DG Macro"},
    {8, "Tokina AT-X242AF 24-200mm f/3.5-5.6"}, {9, "Canon EF 70-210mm f/4"},
    {9, "Sigma 55-200mm f/4-5.6 DC"}, {10, "Canon EF 50mm f/2.5 Macro"},
    {10, "Sigma 50mm f/2.8 EX"}, {10, "Sigma 28mm f/1.8"}, {10, "Sigma 105mm f/2.8 Macro EX"},
    {11, "Canon EF 35mm f/2"}, {13, "Canon EF 15mm f/2.8 Fisheye"},
    {14, "Canon EF 50-200mm f/3.5-4.5L"}, {15, "Canon EF 50-200mm f/3.5-4.5"},
    {16, "Canon EF 35-135mm f/3.5-4.5"}, {17, "Canon EF 35-70mm f/3.5-4.5A"},
    {18, "Canon EF 28-70mm f/3.5-4.5"}, {20, "Canon EF 100-200mm f/4.5A"},
    {21, "Canon EF 80-200mm f/2.8L"}, {22, "Canon EF 20-35mm f/2.8L"},
    {22, "Tokina AT-X280AF PRO 28-80mm f/2.8 Aspherical"}, {23, "Canon EF 35-105mm f/3.5-4.5"},
    {24, "Canon EF 35-80mm f/4-5.6 Power Zoom"}, {25, "Canon EF 35-80mm f/4-5.6 Power Zoom"},
    {26, "Canon EF 100mm f/2.8 Macro or Cosina or Tamron Lens"},
    {26, "Cosina 100mm f/3.5 Macro AF"}, {26, "Tamron SP AF 90mm f/2.8 Di Macro"},
    {26, "Tamron SP AF 180mm f/3.5 Di Macro"}, {27, "Canon EF 35-80mm f/4-5.6"},
    {28, "Canon EF 80-200mm f/4.5-5.6"}, {28, "Tamron SP AF 28-105mm f/2.8 LD Aspherical IF"},
    {28, "Tamron SP AF 28-75mm f/2.8 XR Di LD Aspherical [IF] Macro"},
    {28, "Tamron AF 70-300mm f/4.5-5.6 Di LD 1:2 Macro Zoom"},
    {28, "Tamron AF Aspherical 28-200mm f/3.8-5.6"}, {29, "Canon EF 50mm f/1.8 MkII"},
    {30, "Canon EF 35-105mm f/4.5-5.6"}, {31, "Canon EF 75-300mm f/4-5.6"},
    {31, "Tamron SP AF 300mm f/2.8 LD IF"}, {32, "Canon EF 24mm f/2.8"},
    {32, "Sigma 15mm f/2.8 EX Fisheye"}, {35, "Canon EF 35-80mm f/4-5.6"},
    {36, "Canon EF 38-76mm f/4.5-5.6"}, {37, "Canon EF 35-80mm f/4-5.6L"},
    {37, "Tamron 70-200mm f/2.8 Di LD IF Macro"}, {38, "Canon EF 80-200mm f/4.5-5.6"},
    {39, "Canon EF 75-300mm f/4-5.6"}, {40, "Canon EF 28-80mm f/3.5-5.6"},
    {41, "Canon EF 28-90mm f/4-5.6"}, {42, "Canon EF 28-200mm f/3.5-5.6"},
    {42, "Tamron AF 28-300mm f/3.5-6.3 XR Di VC LD Aspherical [IF] Macro Model A20"},
    {43, "Canon EF 28-105mm f/4-5.6"}, {44, "Canon EF 90-300mm f/4.5-5.6"},
    {45, "Canon EF-S 18-55mm f/3.5-5.6"}, {46, "Canon EF 28-90mm f/4-5.6"},
    {48, "Canon EF-S 18-55mm f/3.5-5.6 IS"}, {49, "Canon EF-S 55-250mm f/4-5.6 IS"},
    {50, "Canon EF-S 18-200mm f/3.5-5.6 IS"}, {124, "Canon MP-E 65mm f/2.8 1-5x Macro Photo"},
    {125, "Canon TS-E 24mm f/3.5L"}, {126, "Canon TS-E 45mm f/2.8"}, {127, "Canon TS-E 90mm f/2.8"},
    {129, "Canon EF 300mm f/2.8L"}, {130, "Canon EF 50mm f/1.0L"},
    {131, "Canon EF 28-80mm f/2.8-4L"}, {131, "Sigma 8mm f/3.5 EX DG Circular Fisheye"},
    {131, "Sigma 17-35mm f/2.8-4 EX DG Aspherical HSM"}, {131, "Sigma 17-70mm f/2.8-4.5 DC Macro"},
    {131, "Sigma APO 50-150mm f/2.8 EX DC HSM"}, {131, "Sigma APO 120-300mm f/2.8 EX DG HSM"},
    {132, "Canon EF 1200mm f/5.6L"}, {134, "Canon EF 600mm f/4L IS"},
    {135, "Canon EF 200mm f/1.8L"}, {136, "Canon EF 300mm f/2.8L"}, {137, "Canon EF 85mm f/1.2L"},
    {138, "Canon EF 28-80mm f/2.8-4L"}, {139, "Canon EF 400mm f/2.8L"},
    {140, "Canon EF 500mm f/4.5L"}, {141, "Canon EF 500mm f/4.5L"},
    {142, "Canon EF 300mm f/2.8L IS"}, {143, "Canon EF 500mm f/4L IS"},
    {144, "Canon EF 35-135mm f/4-5.6 USM"}, {145, "Canon EF 100-300mm f/4.5-5.6 USM"},
    {146, "Canon EF 70-210mm f/3.5-4.5 USM"}, {147, "Canon EF 35-135mm f/4-5.6 USM"},
    {148, "Canon EF 28-80mm f/3.5-5.6 USM"}, {149, "Canon EF 100mm f/2 USM"},
    {150, "Canon EF 14mm f/2.8L"}, {150, "Sigma 20mm EX f/1.8"}, {150, "Sigma 30mm f/1.4 DC HSM"},
    {150, "Sigma 24mm f/1.8 DG Macro EX"}, {151, "Canon EF 200mm f/2.8L"},
    {152, "Canon EF 300mm f/4L IS"}, {152, "Sigma 12-24mm f/4.5-5.6 EX DG ASPHERICAL HSM"},
    {152, "Sigma 14mm f/2.8 EX Aspherical HSM"}, {152, "Sigma 10-20mm f/4-5.6"},
    {152, "Sigma 100-300mm f/4"}, {153, "Canon EF 35-350mm f/3.5-5.6L"},
    {153, "Sigma 50-500mm f/4-6.3 APO HSM EX"},
    {153, "Tamron AF 28-300mm f/3.5-6.3 XR LD Aspherical [IF] Macro"},
    {153, "Tamron AF 18-200mm f/3.5-6.3 XR Di II LD Aspherical [IF] Macro Model A14"},
    {153, "Tamron 18-250mm f/3.5-6.3 Di II_LD Aspherical [IF] Macro"},
    {154, "Canon EF 20mm f/2.8 USM"}, {155, "Canon EF 85mm f/1.8 USM"},
    {156, "Canon EF 28-105mm f/3.5-4.5 USM"}, {160, "Canon EF 20-35mm f/3.5-4.5 USM"},
    {161, "Canon EF 28-70mm f/2.8L"}, {161, "Sigma 24-70mm EX f/2.8"}, {161, "Tamron 90mm f/2.8"},
    {162, "Canon EF 200mm f/2.8L"}, {163, "Canon EF 300mm f/4L"}, {164, "Canon EF 400mm f/5.6L"},
    {165, "Canon EF 70-200mm f/2.8 L"}, {166, "Canon EF 70-200mm f/2.8 L + 1.4x"},
    {167, "Canon EF 70-200mm f/2.8 L + 2x"}, {168, "Canon EF 28mm f/1.8 USM"},
    {169, "Canon EF 17-35mm f/2.8L"}, {169, "Sigma 18-200mm f/3.5-6.3 DC OS"},
    {169, "Sigma 15-30mm f/3.5-4.5 EX DG Aspherical"}, {169, "Sigma 18-50mm f/2.8 Macro"},
    {170, "Canon EF 200mm f/2.8L II"}, {171, "Canon EF 300mm f/4L"}, {172, "Canon EF 400mm f/5.6L"},
    {173, "Canon EF 180mm Macro f/3.5L or Sigma Lens"}, {173, "Sigma 180mm EX HSM Macro f/3.5"},
    {173, "Sigma APO Macro 150mm f/3.5 EX DG IF HSM"}, {174, "Canon EF 135mm f/2L"},
    {175, "Canon EF 400mm f/2.8L"}, {176, "Canon EF 24-85mm f/3.5-4.5 USM"},
    {177, "Canon EF 300mm f/4L IS"}, {178, "Canon EF 28-135mm f/3.5-5.6 IS"},
    {179, "Canon EF 24mm f/1.4L"}, {180, "Canon EF 35mm f/1.4L"},
    {181, "Canon EF 100-400mm f/4.5-5.6L IS + 1.4x"},
    {182, "Canon EF 100-400mm f/4.5-5.6L IS + 2x"}, {183, "Canon EF 100-400mm f/4.5-5.6L IS"},
    {184, "Canon EF 400mm f/2.8L + 2x"}, {185, "Canon EF 600mm f/4L IS"},
    {186, "Canon EF 70-200mm f/4L"}, {187, "Canon EF 70-200mm f/4L + 1.4x"},
    {188, "Canon EF 70-200mm f/4L + 2x"}, {189, "Canon EF 70-200mm f/4L + 2.8x"},
    {190, "Canon EF 100mm f/2.8 Macro"}, {191, "Canon EF 400mm f/4 DO IS"},
    {193, "Canon EF 35-80mm f/4-5.6 USM"}, {194, "Canon EF 80-200mm f/4.5-5.6 USM"},
    {195, "Canon EF 35-105mm f/4.5-5.6 USM"}, {196, "Canon EF 75-300mm f/4-5.6 USM"},
    {197, "Canon EF 75-300mm f/4-5.6 IS USM"}, {198, "Canon EF 50mm f/1.4 USM"},
    {199, "Canon EF 28-80mm f/3.5-5.6 USM"}, {200, "Canon EF 75-300mm f/4-5.6 USM"},
    {201, "Canon EF 28-80mm f/3.5-5.6 USM"}, {202, "Canon EF 28-80mm f/3.5-5.6 USM IV"},
    {208, "Canon EF 22-55mm f/4-5.6 USM"}, {209, "Canon EF 55-200mm f/4.5-5.6"},
    {210, "Canon EF 28-90mm f/4-5.6 USM"}, {211, "Canon EF 28-200mm f/3.5-5.6 USM"},
    {212, "Canon EF 28-105mm f/4-5.6 USM"}, {213, "Canon EF 90-300mm f/4.5-5.6 USM"},
    {214, "Canon EF-S 18-55mm f/3.5-4.5 USM"}, {215, "Canon EF 55-200mm f/4.5-5.6 II USM"},
    {224, "Canon EF 70-200mm f/2.8L IS"}, {225, "Canon EF 70-200mm f/2.8L IS + 1.4x"},
    {226, "Canon EF 70-200mm f/2.8L IS + 2x"}, {227, "Canon EF 70-200mm f/2.8L IS + 2.8x"},
    {228, "Canon EF 28-105mm f/3.5-4.5 USM"}, {229, "Canon EF 16-35mm f/2.8L"},
    {230, "Canon EF 24-70mm f/2.8L"}, {231, "Canon EF 17-40mm f/4L"},
    {232, "Canon EF 70-300mm f/4.5-5.6 DO IS USM"}, {233, "Canon EF 28-300mm f/3.5-5.6L IS"},
    {234, "Canon EF-S 17-85mm f4-5.6 IS USM"}, {235, "Canon EF-S 10-22mm f/3.5-4.5 USM"},
    {236, "Canon EF-S 60mm f/2.8 Macro USM"}, {237, "Canon EF 24-105mm f/4L IS"},
    {238, "Canon EF 70-300mm f/4-5.6 IS USM"}, {239, "Canon EF 85mm f/1.2L II"},
    {240, "Canon EF-S 17-55mm f/2.8 IS USM"}, {241, "Canon EF 50mm f/1.2L"},
    {242, "Canon EF 70-200mm f/4L IS"}, {243, "Canon EF 70-200mm f/4L IS + 1.4x"},
    {244, "Canon EF 70-200mm f/4L IS + 2x"}, {245, "Canon EF 70-200mm f/4L IS + 2.8x"},
    {246, "Canon EF 16-35mm f/2.8L II"}, {247, "Canon EF 14mm f/2.8L II USM"},
};

// FlashActivity (0x001c)
constexpr EnumLabel kCanonCSFlashActivity[] = {{0, "Did not fire"}, {1, "Fired"}};

// FlashDetails (0x001d)
constexpr EnumLabel kCanonCSFlashDetails[] = {
    {16384, "External flash"}, {8192, "Internal flash"}, {1, "Manual"}, {2, "TTL"}, {4, "A-TTL"},
    {8, "E-TTL"}, {16, "FP sync enabled"}, {128, "2nd-curtain sync used"}, {2048, "FP sync used"},
};

// FocusContinuous (0x0020)
constexpr EnumLabel kCanonCSFocusContinuous[] = {{0, "Single"}, {1, "Continuous"}};

// AESetting (0x0021)
constexpr EnumLabel kCanonCSAESetting[] = {
    {0, "Normal AE"}, {1, "Exposure compensation"}, {2, "AE lock"},
    {3, "AE lock + exposure compensation"}, {4, "No AE"},
};

// ImageStabilization (0x0022)
constexpr EnumLabel kCanonCSImageStabilization[] = {{0, "Off"}, {1, "On"}, {2, "On, shot only"}};

// PhotoEffect (0x0028)
constexpr EnumLabel kCanonCSPhotoEffect[] = {
    {0, "Off"}, {1, "Vivid"}, {2, "Neutral"}, {3, "Smooth"}, {4, "Sepia"}, {5, "B&W"},
    {6, "Custom"}, {100, "My color data"},
};

constexpr TagRow kCanonCSRows[] = {
    {0x0006, "0x0006", kUShort, 0, 0, 0, "Unknown"},
    {0x0008, "0x0008", kUShort, 0, 0, 0, "Unknown"},
    {0x0009, "0x0009", kUShort, 0, 0, 0, "Record Mode"},
    {0x0015, "0x0015", kUShort, 0, 0, 0, "Unknown"},
    {0x0018, "0x0018", kUShort, 0, 0, 0, "Short focal"},
    {0x0019, "0x0019", kUShort, 0, 0, 0, "Focal units"},
    {0x001e, "0x001e", kUShort, 0, 0, 0, "Unknown"},
    {0x001f, "0x001f", kUShort, 0, 0, 0, "Unknown"},
    {0x0026, "0x0026", kUShort, 0, 0, 0, "Unknown"},
    {0x0027, "0x0027", kUShort, 0, 0, 0, "Spot metering mode"},
    {0x0029, "0x0029", kUShort, 0, 0, 0, "Manual flash output"},
    {0x0017, "Lens", kUShort, 0, 0, 0,
     "'long' and 'short' focal length of lens (in 'focal units') and 'focal units' per mm"},
    {0x001a, "MaxAperture", kUShort, 0, 0, 0, "Max aperture"},
    {0x001b, "MinAperture", kUShort, 0, 0, 0, "Min aperture"},
    {0x0001, "Macro", kUShort, 0, 0, 0, "Macro mode", Labels(kCanonCSMacro)},
    {0x0002, "Selftimer", kUShort, 0, 0, 0, "Self timer"},
    {0x0003, "Quality", kUShort, 0, 0, 0, "Quality", Labels(kCanonCSQuality)},
    {0x0004, "FlashMode", kUShort, 0, 0, 0, "Flash mode setting", Labels(kCanonCSFlashMode)},
    {0x0005, "DriveMode", kUShort, 0, 0, 0, "Drive mode setting", Labels(kCanonCSDriveMode)},
    {0x0007, "FocusMode", kUShort, 0, 0, 0, "Focus mode setting", Labels(kCanonCSFocusMode)},
    {0x000a, "ImageSize", kUShort, 0, 0, 0, "Image size", Labels(kCanonCSImageSize)},
    {0x000b, "EasyMode", kUShort, 0, 0, 0, "Easy shooting mode", Labels(kCanonCSEasyMode)},
    {0x000c, "DigitalZoom", kUShort, 0, 0, 0, "Digital zoom", Labels(kCanonCSDigitalZoom)},
    {0x000d, "Contrast", kUShort, 0, 0, 0, "Contrast setting", Labels(kCanonCSContrast)},
    {0x000e, "Saturation", kUShort, 0, 0, 0, "Saturation setting", Labels(kCanonCSSaturation)},
    {0x000f, "Sharpness", kUShort, 0, 0, 0, "Sharpness setting", Labels(kCanonCSSharpness)},
    {0x0010, "ISOSpeed", kUShort, 0, 0, 0, "ISO speed setting", Labels(kCanonCSISOSpeed)},
    {0x0011, "MeteringMode", kUShort, 0, 0, 0,
     "Metering mode setting", Labels(kCanonCSMeteringMode)},
    {0x0012, "FocusType", kUShort, 0, 0, 0, "Focus type setting", Labels(kCanonCSFocusType)},
    {0x0013, "AFPoint", kUShort, 0, 0, 0, "AF point selected", Labels(kCanonCSAFPoint)},
    {0x0014, "ExposureProgram", kUShort, 0, 0, 0,
     "Exposure mode setting", Labels(kCanonCSExposureProgram)},
    {0x0016, "LensType", kUShort, 0, 0, 0, "Lens type", Labels(kCanonCSLensType)},
    {0x001c, "FlashActivity", kUShort, 0, 0, 0, "Flash activity", Labels(kCanonCSFlashActivity)},
    {0x001d, "FlashDetails", kUShort, 0, 0, 0, "Flash details", Labels(kCanonCSFlashDetails)},
    {0x0020, "FocusContinuous", kUShort, 0, 0, 0,
     "Focus continuous setting", Labels(kCanonCSFocusContinuous)},
    {0x0021, "AESetting", kUShort, 0, 0, 0, "AE setting", Labels(kCanonCSAESetting)},
    {0x0022, "ImageStabilization", kUShort, 0, 0, 0,
     "Image stabilization", Labels(kCanonCSImageStabilization)},
    {0x0023, "DisplayAperture", kUShort, 0, 0, 0, "Display aperture"},
    {0x0024, "ZoomSourceWidth", kUShort, 0, 0, 0, "Zoom source width"},
    {0x0025, "ZoomTargetWidth", kUShort, 0, 0, 0, "Zoom target width"},
    {0x0028, "PhotoEffect", kUShort, 0, 0, 0, "Photo effect", Labels(kCanonCSPhotoEffect)},
    {0x002a, "ColorTone", kUShort, 0, 0, 0, "Color tone"},
};
static_assert(AllRowsNamed(kCanonCSRows));

// ---- Group 14, CanonSI ----

// WhiteBalance (0x0007)
constexpr EnumLabel kCanonSIWhiteBalance[] = {
    {0, "Auto"}, {1, "Sunny"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set 1"}, {11, "PC Set 2"}, {12, "PC Set 3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"},
};

// AFPointUsed (0x000e)
constexpr EnumLabel kCanonSIAFPointUsed[] = {{4, "left"}, {2, "center"}, {1, "right"}};

// FlashBias (0x000f)
constexpr EnumLabel kCanonSIFlashBias[] = {
    {65472, "-2 EV"}, {65484, "-1.67 EV"}, {65488, "-1.50 EV"}, {65492, "-1.33 EV"},
    {65504, "-1 EV"}, {65516, "-0.67 EV"}, {65520, "-0.50 EV"}, {65524, "-0.33 EV"}, {0, "0 EV"},
    {12, "0.33 EV"}, {16, "0.50 EV"}, {20, "0.67 EV"}, {32, "1 EV"}, {44, "1.33 EV"},
    {48, "1.50 EV"}, {52, "1.67 EV"}, {64, "2 EV"},
};

constexpr TagRow kCanonSIRows[] = {
    {0x0001, "0x0001", kUShort, 0, 0, 0, "AutoISO"},
    {0x0002, "ISOSpeed", kUShort, 0, 0, 0, "ISO speed used"},
    {0x0003, "0x0003", kUShort, 0, 0, 0, "Measured EV"},
    {0x0004, "TargetAperture", kUShort, 0, 0, 0, "Target Aperture"},
    {0x0005, "TargetShutterSpeed", kUShort, 0, 0, 0, "Target shutter speed"},
    {0x0006, "0x0006", kUShort, 0, 0, 0, "Unknown"},
    {0x0008, "0x0008", kUShort, 0, 0, 0, "Slow shutter"},
    {0x0009, "Sequence", kUShort, 0, 0, 0, "Sequence number (if in a continuous burst)"},
    {0x000a, "0x000a", kUShort, 0, 0, 0, "Unknown"},
    {0x000b, "0x000b", kUShort, 0, 0, 0, "Unknown"},
    {0x000c, "0x000c", kUShort, 0, 0, 0, "Camera temperature"},
    {0x000d, "0x000d", kUShort, 0, 0, 0, "Flash guide number"},
    {0x0010, "0x0010", kUShort, 0, 0, 0, "Auto exposure bracketing"},
    {0x0011, "0x0011", kUShort, 0, 0, 0, "Unknown"},
    {0x0012, "0x0012", kUShort, 0, 0, 0, "Unknown"},
    {0x0013, "SubjectDistance", kUShort, 0, 0, 0, "Subject distance"},
    {0x0014, "0x0014", kUShort, 0, 0, 0, "Unknown"},
    {0x0015, "ApertureValue", kUShort, 0, 0, 0, "Aperture"},
    {0x0016, "ShutterSpeedValue", kUShort, 0, 0, 0, "Shutter speed"},
    {0x0017, "0x0017", kUShort, 0, 0, 0, "Measured EV 2"},
    {0x0018, "0x0018", kUShort, 0, 0, 0, "Bulb duration"},
    {0x0019, "0x0019", kUShort, 0, 0, 0, "Unknown"},
    {0x001a, "0x001a", kUShort, 0, 0, 0, "Camera type"},
    {0x0007, "WhiteBalance", kUShort, 0, 0, 0,
     "White balance setting", Labels(kCanonSIWhiteBalance)},
    {0x000e, "AFPointUsed", kUShort, 0, 0, 0, "AF point used", Labels(kCanonSIAFPointUsed)},
    {0x000f, "FlashBias", kUShort, 0, 0, 0, "Flash bias", Labels(kCanonSIFlashBias)},
};
static_assert(AllRowsNamed(kCanonSIRows));

// ---- Group 15, CanonCF ----

constexpr TagRow kCanonCFRows[] = {
    {0x0001, "NoiseReduction", kUShort, 0, 0, 0, "Long exposure noise reduction"},
    {0x0002, "ShutterAeLock", kUShort, 0, 0, 0, "Shutter/AE lock buttons"},
    {0x0003, "MirrorLockup", kUShort, 0, 0, 0, "Mirror lockup"},
    {0x0004, "ExposureLevelIncrements", kUShort, 0, 0, 0, "Tv/Av and exposure level"},
    {0x0005, "AFAssist", kUShort, 0, 0, 0, "AF assist light"},
    {0x0006, "FlashSyncSpeedAv", kUShort, 0, 0, 0, "Shutter speed in Av mode"},
    {0x0007, "AEBSequence", kUShort, 0, 0, 0, "AEB sequence/auto cancellation"},
    {0x0008, "ShutterCurtainSync", kUShort, 0, 0, 0, "Shutter curtain sync"},
    {0x0009, "LensAFStopButton", kUShort, 0, 0, 0, "Lens AF stop button Fn. Switch"},
    {0x000a, "FillFlashAutoReduction", kUShort, 0, 0, 0, "Auto reduction of fill flash"},
    {0x000b, "MenuButtonReturn", kUShort, 0, 0, 0, "Menu button return position"},
    {0x000c, "SetButtonFunction", kUShort, 0, 0, 0, "SET button func. when shooting"},
    {0x000d, "SensorCleaning", kUShort, 0, 0, 0, "Sensor cleaning"},
    {0x000e, "SuperimposedDisplay", kUShort, 0, 0, 0, "Superimposed display"},
    {0x000f, "ShutterReleaseNoCFCard", kUShort, 0, 0, 0, "Shutter Release W/O CF Card"},
};
static_assert(AllRowsNamed(kCanonCFRows));

// ---- Group 16, CanonPI ----

// AFPointsUsed (0x0016)
constexpr EnumLabel kCanonPIAFPointsUsed[] = {
    {1, "right"}, {2, "mid-right"}, {4, "bottom"}, {8, "center"}, {16, "top"}, {32, "mid-left"},
    {64, "left"},
};

// AFPointsUsed20D (0x001a)
constexpr EnumLabel kCanonPIAFPointsUsed20D[] = {
    {1, "top"}, {2, "upper-left"}, {4, "upper-right"}, {8, "left"}, {16, "center"}, {32, "right"},
    {64, "lower-left"}, {128, "lower-right"}, {256, "bottom"},
};

constexpr TagRow kCanonPIRows[] = {
    {0x0002, "ImageWidth", kUShort, 0, 0, 0, "Image width"},
    {0x0003, "ImageHeight", kUShort, 0, 0, 0, "Image height"},
    {0x0004, "ImageWidthAsShot", kUShort, 0, 0, 0, "Image width (as shot)"},
    {0x0005, "ImageHeightAsShot", kUShort, 0, 0, 0, "Image height (as shot)"},
    {0x0016, "AFPointsUsed", kUShort, 0, 0, 0, "AF points used", Labels(kCanonPIAFPointsUsed)},
    {0x001a, "AFPointsUsed20D", kUShort, 0, 0, 0,
     "AF points used (20D)", Labels(kCanonPIAFPointsUsed20D)},
};
static_assert(AllRowsNamed(kCanonPIRows));

// ---- Group 17, CanonPaI ----

// PanoramaDirection (0x0005)
constexpr EnumLabel kCanonPaIPanoramaDirection[] = {
    {0, "Left to right"}, {1, "Right to left"}, {2, "Bottom to top"}, {3, "Top to bottom"},
    {4, "2x2 matrix (Clockwise)"},
};

constexpr TagRow kCanonPaIRows[] = {
    {0x0002, "PanoramaFrame", kUShort, 0, 0, 0, "Panorama frame number"},
    {0x0005, "PanoramaDirection", kUShort, 0, 0, 0,
     "Panorama direction", Labels(kCanonPaIPanoramaDirection)},
};
static_assert(AllRowsNamed(kCanonPaIRows));

}  // namespace catalogue
