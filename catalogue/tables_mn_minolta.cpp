// Minolta maker-note groups.
#include "catalogue/makernote_rows.h"

namespace catalogue {

// ---- Group 19, MinoltaMN ----

// ColorMode (0x0101)
constexpr EnumLabel kMinoltaMNColorMode[] = {
    {0, "Natural Color"}, {1, "Black & White"}, {2, "Vivid Color"}, {3, "Solarization"},
    {4, "AdobeRGB"}, {5, "Sepia"}, {9, "Natural"}, {12, "Portrait"}, {13, "Natural sRGB"},
    {14, "Natural+ sRGB"}, {15, "Landscape"}, {16, "Evening"}, {17, "Night Scene"},
    {18, "Night Portrait"},
};

// Quality (0x0102)
constexpr EnumLabel kMinoltaMNQuality[] = {
    {0, "Raw"}, {1, "Super Fine"}, {2, "Fine"}, {3, "Standard"}, {4, "Economy"}, {5, "Extra Fine"},
};

// ImageStabilization (0x0107)
constexpr EnumLabel kMinoltaMNImageStabilization[] = {{1, "Off"}, {5, "On"}};

// ZoneMatching (0x010a)
constexpr EnumLabel kMinoltaMNZoneMatching[] = {
    {0, "ISO Setting Used"}, {1, "High Key"}, {2, "Low Key"},
};

// LensID (0x010c)
constexpr EnumLabel kMinoltaMNLensID[] = {
    {0, "AF28-85mm F3.5-4.5"}, {1, "AF80-200mm F2.8G"}, {2, "AF28-70mm F2.8G"},
    {3, "AF28-80mm F4-5.6"}, {4, "AF85mm F1.4G"}, {5, "AF35-70mm F3.5-4.5"},
    {6, "AF24-85mm F3.5-4.5"}, {7, "AF100-300mm F4.5-5.6(D) APO | AF100-400mm F4.5-6.7(D)"},
    {8, "AF70-210mm F4.5-5.6"}, {9, "AF50mm F3.5 Macro"}, {10, "AF28-105mm F3.5-4.5"},
    {11, "AF300mm F4G APO"}, {12, "AF100mm F2.8 Soft Focus"}, {13, "AF75-300mm F4.5-5.6"},
    {14, "AF100-400mm F4.5-6.7 APO"}, {15, "AF400mm F4.5G APO"}, {16, "AF17-35mm F3.5G"},
    {17, "AF20-35mm F3.5-4.5"}, {18, "AF28-80mm F3.5-5.6"}, {19, "AF35mm F1.4G"},
    {20, "STF135mm F2.8[T4.5]"}, {22, "AF35-80mm F4-5.6"}, {23, "AF200mm F4G APO Macro"},
    {24, "AF24-105mm F3.5-4.5(D) | SIGMA 18-50mm F2.8 | Sigma DC 18-125mm F4-5,6 D"},
    {25, "AF100-300mm F4.5-5.6 APO(D) | SIGMA 30mm F1.4"}, {27, "AF85mm F1.4G(D)"},
    {28, "AF100mm F2.8 Macro(D)"}, {29, "AF75-300mm F4.5-5.6(D)"}, {30, "AF28-80mm F3.5-5.6(D)"},
    {31, "AF50mm F2.8 Macro(D) | AF50mm F3.5 Macro"},
    {32, "AF100-400mm F4.5-6.7(D) x1.5 | AF300mm F2.8G APO(D) SSM"},
    {33, "AF70-200mm F2.8G APO(D) SSM"}, {35, "AF85mm F1.4G(D) Limited"},
    {36, "AF28-100mm F3.5-5.6(D)"}, {38, "AF17-35mm F2.8-4(D)"}, {39, "AF28-75mm F2.8(D)"},
    {40, "AFDT18-70mm F3.5-5.6(D)"}, {41, "AFDT11-18mm F4.5-5.6(D)"},
    {42, "AFDT18-200mm F3.5-6.3(D)"}, {45, "CZ Planar T* AF85mm F1.4"},
    {46, "CZ Vario-Sonnar T* AFDT16-80mm F3.5-4.5"}, {47, "CZ Sonnar T* 135mm F1.8"},
    {128, "TAMRON 18-200, 28-300 | 80-300mm F3.5-6.3"}, {193, "AF 1.4x APO II"},
    {25500, "AF50mm F1.7"}, {25501, "AF50mm F1.7"}, {25510, "AF35-70mm F1.4"},
    {25511, "AF35-70mm F4"}, {25520, "AF28-85mm F3.5-4.5"},
    {25521, "TOKINA 19-35mm F3.5-4.5 | TOKINA 28-70mm F2.8 AT-X"}, {25530, "AF28-135mm F4-4.5"},
    {25531, "AF28-135mm F4-4.5"}, {25540, "AF35-105mm F3.5-4.5"}, {25541, "AF35-105mm F3.5-4.5"},
    {25550, "AF70-210mm F4"}, {25551, "AF70-210mm F4 Macro | SIGMA 70-210mm F4-5.6 APO"},
    {25560, "AF135mm F2.8"}, {25561, "AF135mm F2.8"}, {25570, "AF28mm F2.8"},
    {25571, "AF28mm F2.8"}, {25580, "AF24-50mm F4"}, {25581, "AF24-50mm F4"},
    {25600, "AF100-200mm F4.5"}, {25601, "AF100-200mm F4.5"}, {25610, "AF75-300mm F4.5-5.6"},
    {25611, "SIGMA 70-300mm F4-5.6 | SIGMA 300mm F4 APO Macro"}, {25620, "AF50mm F1.4"},
    {25621, "AF50mm F1.4 NEW"}, {25630, "AF300mm F2.8G APO"}, {25631, "AF300mm F2.8G"},
    {25640, "AF50mm F2.8 Macro"}, {25641, "AF50mm F2.8 Macro"}, {25650, "AF600mm F4 APO"},
    {25660, "AF24mm F2.8"}, {25661, "AF24mm F2.8 | SIGMA 17-35mm F2.8-4.0 EX-D"},
    {25720, "AF500mm F8 Reflex"}, {25721, "AF500mm F8 Reflex"}, {25780, "AF16mm F2.8 Fisheye"},
    {25781, "AF16mm F2.8 Fisheye | SIGMA 8mm F4 Fisheye"}, {25790, "AF20mm F2.8"},
    {25791, "AF20mm F2.8"}, {25810, "AF100mm F2.8 Macro"},
    {25811, "AF100mm F2.8 Macro(D) | TAMRON 90mm F2.8 Macro | SIGMA 180mm F5.6 Macro"},
    {25850, "AF35-105mm F3.5-4.5"}, {25858, "TAMRON 24-135mm F3.5-5.6"},
    {25880, "AF70-210mm F3.5-4.5"}, {25890, "AF80-200mm F2.8 APO"}, {25891, "TOKINA 80-200mm F2.8"},
    {25910, "AF35mm F1.4G"}, {25911, "AF35mm F1.4G"}, {25920, "AF85mm F1.4G"},
    {25921, "AF85mm F1.4G(D)"}, {25930, "AF200mm F2.8 APO"}, {25931, "AF200mm F2.8G"},
    {25940, "AF 3X-1X F1.7-2.8 Macro"}, {25960, "AF28mm F2"}, {25961, "AF28mm F2"},
    {25970, "AF35mm F2"}, {25971, "AF35mm F2"}, {25980, "AF100mm F2"}, {25981, "AF100mm F2"},
    {26040, "AF80-200mm F4.5-5.6"}, {26050, "AF35-80mm F4-5.6"}, {26060, "AF100-300mm F4.5-5.6"},
    {26061, "AF100-300mm F4.5-5.6(D) | SIGMA 105mm F2.8 Macro EX-DG"}, {26070, "AF35-80mm F4-5.6"},
    {26071, "AF35-80mm F4-5.6"}, {26080, "AF300mm F2.8G APO High Speed"}, {26081, "AF300mm F2.8G"},
    {26090, "AF600mm F4G APO High Speed"}, {26120, "AF200mm F2.8G APO High Speed"},
    {26121, "AF200mm F2.8G(D)"}, {26130, "AF50mm F1.7"}, {26131, "AF50mm F1.7"},
    {26150, "AF28-105mm F3.5-4.5 Xi"}, {26151, "AF28-105mm F3.5-4.5 Xi"},
    {26160, "AF35-200mm F4.5-5.6 Xi"}, {26161, "AF35-200mm F4.5-5.6 Xi"},
    {26180, "AF28-80mm F4-5.6 Xi"}, {26190, "AF80-200mm F4.5-5.6 Xi"},
    {26210, "AF100-300mm F4.5-5.6 Xi"}, {26240, "AF35-80mm F4-5.6 Power"},
    {26241, "AF35-80mm F4-5.6"}, {45741, "AF200mm F2.8G x2 | TOKINA 300mm F2.8 x2"},
};

// Rows run in ascending tag order, and each pairs a tag with a name, a type, a description and,
// where the value is a code, a label list. A list's position is not its code: LensID has no entry
// for 21, so code 22 sits at index 21 and has to be matched by value. Several codes may share one
// text (25500 and 25501 both give "AF50mm F1.7"), so a label cannot be turned back into its code.
// A " | " inside a label separates lenses that report the same id, as with 7. Version holds four
// characters without a terminator, so its length must come from elsewhere.
constexpr TagRow kMinoltaMNRows[] = {
    {0x0000, "Version", kUndefined, 0, 0, 0, "String 'MLT0' (not null terminated)"},
    {0x0001, "CameraSettingsStdOld", kUndefined, 0, 0, 0,
     "Standard Camera settings (Old Camera models like D5, D7, S304, and S404)"},
    {0x0003, "CameraSettingsStdNew", kUndefined, 0, 0, 0,
     "Standard Camera settings (New Camera Models like D7u, D7i, and D7hi)"},
    {0x0004, "CameraSettings7D", kUndefined, 0, 0, 0, "Camera Settings (for Dynax 7D model)"},
    {0x0018, "ImageStabilizationData", kUndefined, 0, 0, 0, "Image stabilization data"},
    {0x0040, "CompressedImageSize", kULong, 0, 0, 0, "Compressed image size"},
    {0x0081, "Thumbnail", kUndefined, 0, 0, 0, "Jpeg thumbnail 640x480 pixels"},
    {0x0088, "ThumbnailOffset", kULong, 0, 0, 0, "Offset of the thumbnail"},
    {0x0089, "ThumbnailLength", kULong, 0, 0, 0, "Size of the thumbnail"},
    {0x0101, "ColorMode", kULong, 0, 0, 0, "Color mode", Labels(kMinoltaMNColorMode)},
    {0x0102, "Quality", kULong, 0, 0, 0, "Image quality", Labels(kMinoltaMNQuality)},
    {0x0107, "ImageStabilization", kULong, 0, 0, 0,
     "Image stabilization", Labels(kMinoltaMNImageStabilization)},
    {0x010a, "ZoneMatching", kULong, 0, 0, 0, "Zone matching", Labels(kMinoltaMNZoneMatching)},
    {0x010b, "ColorTemperature", kULong, 0, 0, 0, "Color temperature"},
    {0x010c, "LensID", kULong, 0, 0, 0, "Lens identifier", Labels(kMinoltaMNLensID)},
    {0x0114, "CameraSettings5D", kUndefined, 0, 0, 0, "Camera Settings (for Dynax 5D model)"},
    {0x0e00, "PrintIM", kUndefined, 0, 0, 0, "PrintIM information"},
    {0x0f00, "CameraSettingsZ1", kUndefined, 0, 0, 0,
     "Camera Settings (for Z1, DImage X, and F100 models)"},
};
// Evaluated while compiling, so a false result stops the build and nothing is left to run later.
// This works only while the row array and the label arrays it refers to stay constexpr, and the
// line has to follow the array because a constant expression can read only what is already
// initialised. The whole array is the argument, so an added row needs no change here.
static_assert(AllRowsNamed(kMinoltaMNRows));

// ---- Group 20, Minolta5DCS ----

// ExposureMode (0x000a)
constexpr EnumLabel kMinolta5DCSExposureMode[] = {
    {0, "Program"}, {1, "Aperture priority"}, {2, "Shutter priority"}, {3, "Manual"}, {4, "Auto"},
    {4131, "Connected copying"},
};

// ImageSize (0x000c)
constexpr EnumLabel kMinolta5DCSImageSize[] = {{0, "Large"}, {1, "Medium"}, {2, "Small"}};

// Quality (0x000d)
constexpr EnumLabel kMinolta5DCSQuality[] = {
    {0, "Raw"}, {16, "Fine"}, {32, "Normal"}, {34, "Raw+Jpeg"}, {48, "Economy"},
};

// WhiteBalance (0x000e)
constexpr EnumLabel kMinolta5DCSWhiteBalance[] = {
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Shade"}, {4, "Tungsten"}, {5, "Fluorescent"},
    {6, "Flash"}, {256, "Kelvin"}, {512, "Manual"},
};

// FocusPosition (0x001a)
constexpr EnumLabel kMinolta5DCSFocusPosition[] = {
    {0, "Wide"}, {1, "Central"}, {2, "Up"}, {3, "Up right"}, {4, "Right"}, {5, "Down right"},
    {6, "Down"}, {7, "Down left"}, {8, "Left"}, {9, "Up left"},
};

// FocusArea (0x001b)
constexpr EnumLabel kMinolta5DCSFocusArea[] = {{0, "Wide"}, {1, "Selection"}, {2, "Spot"}};

// Flash (0x001f)
constexpr EnumLabel kMinolta5DCSFlash[] = {{0, "Did not fire"}, {1, "Fired"}};

// MeteringMode (0x0025)
constexpr EnumLabel kMinolta5DCSMeteringMode[] = {
    {0, "Multi-segment"}, {1, "Center weighted"}, {2, "Spot"},
};

// ISOSpeed (0x0026)
constexpr EnumLabel kMinolta5DCSISOSpeed[] = {
    {0, "Auto"}, {1, "100"}, {3, "200"}, {4, "400"}, {5, "800"}, {6, "1600"}, {7, "3200"},
    {8, "200 (Zone Matching High)"}, {10, "80 (Zone Matching Low)"},
};

// FocusMode (0x0048)
constexpr EnumLabel kMinolta5DCSFocusMode[] = {{0, "AF"}, {1, "MF"}};

// Rotation (0x0050)
constexpr EnumLabel kMinolta5DCSRotation[] = {
    {72, "Horizontal (normal)"}, {76, "Rotate 90 CW"}, {82, "Rotate 270 CW"},
};

// AFMode (0x009e)
constexpr EnumLabel kMinolta5DCSAFMode[] = {{0, "AF-A"}, {1, "AF-S"}, {2, "AF-D"}, {3, "DMF"}};

// NoiseReduction (0x00b0)
constexpr EnumLabel kMinolta5DCSNoiseReduction[] = {{0, "Off"}, {1, "On"}};

// ImageStabilization (0x00bd)
constexpr EnumLabel kMinolta5DCSImageStabilization[] = {{0, "Off"}, {1, "On"}};

// Every row is an unsigned short, and some codes need that width: WhiteBalance reaches 512 and
// ExposureMode 4131, neither of which fits in a byte. ISOSpeed holds a code, not a speed: 3 reads
// "200", and 8 also reads 200 but with zone matching high, while 2 and 9 have no label.
// FreeMemoryCardImages names both 0x0037 and 0x0054, so a name alone does not pick out one row;
// the tag does. ExposureTime and FNumber have no labels and no conversion here, so the table gives
// only their type and leaves the stored number uninterpreted.
constexpr TagRow kMinolta5DCSRows[] = {
    {0x000a, "ExposureMode", kUShort, 0, 0, 0, "Exposure mode", Labels(kMinolta5DCSExposureMode)},
    {0x000c, "ImageSize", kUShort, 0, 0, 0, "Image size", Labels(kMinolta5DCSImageSize)},
    {0x000d, "Quality", kUShort, 0, 0, 0, "Image quality", Labels(kMinolta5DCSQuality)},
    {0x000e, "WhiteBalance", kUShort, 0, 0, 0, "White balance", Labels(kMinolta5DCSWhiteBalance)},
    {0x001a, "FocusPosition", kUShort, 0, 0, 0,
     "Focus position", Labels(kMinolta5DCSFocusPosition)},
    {0x001b, "FocusArea", kUShort, 0, 0, 0, "Focus area", Labels(kMinolta5DCSFocusArea)},
    {0x001f, "Flash", kUShort, 0, 0, 0, "Flash fired", Labels(kMinolta5DCSFlash)},
    {0x0025, "MeteringMode", kUShort, 0, 0, 0, "Metering mode", Labels(kMinolta5DCSMeteringMode)},
    {0x0026, "ISOSpeed", kUShort, 0, 0, 0, "ISO speed setting", Labels(kMinolta5DCSISOSpeed)},
    {0x0030, "Sharpness", kUShort, 0, 0, 0, "Sharpness"},
    {0x0031, "Contrast", kUShort, 0, 0, 0, "Contrast"},
    {0x0032, "Saturation", kUShort, 0, 0, 0, "Saturation"},
    {0x0035, "ExposureTime", kUShort, 0, 0, 0, "Exposure time"},
    {0x0036, "FNumber", kUShort, 0, 0, 0, "The F-Number"},
    {0x0037, "FreeMemoryCardImages", kUShort, 0, 0, 0, "Free memory card images"},
    {0x0038, "ExposureRevision", kUShort, 0, 0, 0, "Exposure revision"},
    {0x0048, "FocusMode", kUShort, 0, 0, 0, "Focus mode", Labels(kMinolta5DCSFocusMode)},
    {0x0049, "ColorTemperature", kUShort, 0, 0, 0, "Color temperature"},
    {0x0050, "Rotation", kUShort, 0, 0, 0, "Rotation", Labels(kMinolta5DCSRotation)},
    {0x0053, "ExposureCompensation", kUShort, 0, 0, 0, "Exposure compensation"},
    {0x0054, "FreeMemoryCardImages", kUShort, 0, 0, 0, "Free memory card images"},
    {0x0091, "ExposureManualBias", kUShort, 0, 0, 0, "Exposure manual bias"},
    {0x009e, "AFMode", kUShort, 0, 0, 0, "AF mode", Labels(kMinolta5DCSAFMode)},
    {0x00ae, "ImageNumber", kUShort, 0, 0, 0, "Image number"},
    {0x00b0, "NoiseReduction", kUShort, 0, 0, 0,
     "Noise reduction", Labels(kMinolta5DCSNoiseReduction)},
    {0x00bd, "ImageStabilization", kUShort, 0, 0, 0,
     "Image stabilization", Labels(kMinolta5DCSImageStabilization)},
};
// Covers group 20 alone. Label codes are outside what a glance at this line suggests: swapping 2
// "Cloudy" and 3 "Shade" in the white balance list would still leave every row with its name, so
// changes to codes need checking by hand.
static_assert(AllRowsNamed(kMinolta5DCSRows));

// ---- Group 21, Minolta7DCS ----

// ExposureMode (0x0000)
constexpr EnumLabel kMinolta7DCSExposureMode[] = {
    {0, "Program"}, {1, "Aperture priority"}, {2, "Shutter priority"}, {3, "Manual"}, {4, "Auto"},
    {5, "Program-shift A"}, {6, "Program-shift S"},
};

// ImageSize (0x0002)
constexpr EnumLabel kMinolta7DCSImageSize[] = {{0, "Large"}, {1, "Medium"}, {2, "Small"}};

// Quality (0x0003)
constexpr EnumLabel kMinolta7DCSQuality[] = {
    {0, "Raw"}, {16, "Fine"}, {32, "Normal"}, {34, "Raw+Jpeg"}, {48, "Economy"},
};

// WhiteBalance (0x0004)
constexpr EnumLabel kMinolta7DCSWhiteBalance[] = {
    {0, "Auto"}, {1, "Daylight"}, {2, "Shade"}, {3, "Cloudy"}, {4, "Tungsten"}, {5, "Fluorescent"},
    {256, "Kelvin"}, {512, "Manual"},
};

// FocusMode (0x000e)
constexpr EnumLabel kMinolta7DCSFocusMode[] = {
    {0, "Single-shot AF"}, {1, "Continuous AF"}, {3, "Automatic AF"}, {4, "Manual"},
};

// AFPoints (0x0010)
constexpr EnumLabel kMinolta7DCSAFPoints[] = {
    {1, "Center"}, {2, "Top"}, {4, "Top-right"}, {8, "Right"}, {16, "Bottom-right"}, {32, "Bottom"},
    {64, "Bottom-left"}, {128, "Left"}, {256, "Top-left"},
};

// Flash (0x0015)
constexpr EnumLabel kMinolta7DCSFlash[] = {{0, "Did not fire"}, {1, "Fired"}};

// ISOSpeed (0x001c)
constexpr EnumLabel kMinolta7DCSISOSpeed[] = {
    {0, "Auto"}, {1, "100"}, {3, "200"}, {4, "400"}, {5, "800"}, {6, "1600"}, {7, "3200"},
};

// ColorSpace (0x0025)
constexpr EnumLabel kMinolta7DCSColorSpace[] = {
    {0, "sRGB (Natural)"}, {1, "sRGB (Natural+)"}, {4, "Adobe RGB"},
};

// Rotation (0x0046)
constexpr EnumLabel kMinolta7DCSRotation[] = {
    {72, "Horizontal (normal)"}, {76, "Rotate 90 CW"}, {82, "Rotate 270 CW"},
};

// NoiseReduction (0x0060)
constexpr EnumLabel kMinolta7DCSNoiseReduction[] = {{0, "Off"}, {1, "On"}};

// ImageStabilization (0x0071)
constexpr EnumLabel kMinolta7DCSImageStabilization[] = {{0, "Off"}, {1, "On"}};

// ZoneMatchingOn (0x0075)
constexpr EnumLabel kMinolta7DCSZoneMatchingOn[] = {{0, "Off"}, {1, "On"}};

// The settings resemble group 20, but tags and codes differ, so neither rows nor label lists can
// be exchanged. Tag 0x0025 is ColorSpace here and MeteringMode there; white balance 2 is "Shade"
// here and "Cloudy" there. The AFPoints codes are single bits from 1 to 256, so the last needs
// nine bits and a byte would lose it. A value with two bits set, such as 3 for 1 (Center) plus 2
// (Top), equals no entry in the list. FocusMode goes from 1 to 3, so 2 has no label, and FlashMode
// is listed without labels.
constexpr TagRow kMinolta7DCSRows[] = {
    {0x0000, "ExposureMode", kUShort, 0, 0, 0, "Exposure mode", Labels(kMinolta7DCSExposureMode)},
    {0x0002, "ImageSize", kUShort, 0, 0, 0, "Image size", Labels(kMinolta7DCSImageSize)},
    {0x0003, "Quality", kUShort, 0, 0, 0, "Image quality", Labels(kMinolta7DCSQuality)},
    {0x0004, "WhiteBalance", kUShort, 0, 0, 0, "White balance", Labels(kMinolta7DCSWhiteBalance)},
    {0x000e, "FocusMode", kUShort, 0, 0, 0, "Focus mode", Labels(kMinolta7DCSFocusMode)},
    {0x0010, "AFPoints", kUShort, 0, 0, 0, "AF points", Labels(kMinolta7DCSAFPoints)},
    {0x0015, "Flash", kUShort, 0, 0, 0, "Flash fired", Labels(kMinolta7DCSFlash)},
    {0x0016, "FlashMode", kUShort, 0, 0, 0, "Flash mode"},
    {0x001c, "ISOSpeed", kUShort, 0, 0, 0, "ISO speed setting", Labels(kMinolta7DCSISOSpeed)},
    {0x001e, "ExposureCompensation", kUShort, 0, 0, 0, "Exposure compensation"},
    {0x0025, "ColorSpace", kUShort, 0, 0, 0, "Color space", Labels(kMinolta7DCSColorSpace)},
    {0x0026, "Sharpness", kUShort, 0, 0, 0, "Sharpness"},
    {0x0027, "Contrast", kUShort, 0, 0, 0, "Contrast"},
    {0x0028, "Saturation", kUShort, 0, 0, 0, "Saturation"},
    {0x002d, "FreeMemoryCardImages", kUShort, 0, 0, 0, "Free memory card images"},
    {0x003f, "ColorTemperature", kUShort, 0, 0, 0, "Color temperature"},
    {0x0040, "Hue", kUShort, 0, 0, 0, "Hue"},
    {0x0046, "Rotation", kUShort, 0, 0, 0, "Rotation", Labels(kMinolta7DCSRotation)},
    {0x0047, "FNumber", kUShort, 0, 0, 0, "The F-Number"},
    {0x0048, "ExposureTime", kUShort, 0, 0, 0, "Exposure time"},
    {0x005e, "ImageNumber", kUShort, 0, 0, 0, "Image number"},
    {0x0060, "NoiseReduction", kUShort, 0, 0, 0,
     "Noise reduction", Labels(kMinolta7DCSNoiseReduction)},
    {0x0071, "ImageStabilization", kUShort, 0, 0, 0,
     "Image stabilization", Labels(kMinolta7DCSImageStabilization)},
    {0x0075, "ZoneMatchingOn", kUShort, 0, 0, 0,
     "Zone matching on", Labels(kMinolta7DCSZoneMatchingOn)},
};
// Each group in this namespace has its own assertion straight after its rows, so a failure points
// at the table concerned. A new group gets no check from the existing ones and needs a line of its
// own.
static_assert(AllRowsNamed(kMinolta7DCSRows));

// ---- Group 23, MinoltaNewCS ----

// ExposureMode (0x0001)
constexpr EnumLabel kMinoltaNewCSExposureMode[] = {
    {0, "Program"}, {1, "Aperture priority"}, {2, "Shutter priority"}, {3, "Manual"},
};

// FlashMode (0x0002)
constexpr EnumLabel kMinoltaNewCSFlashMode[] = {
    {0, "Fill flash"}, {1, "Red-eye reduction"}, {2, "Rear flash sync"}, {3, "Wireless"},
};

// WhiteBalance (0x0003)
constexpr EnumLabel kMinoltaNewCSWhiteBalance[] = {
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {5, "Custom"}, {7, "Fluorescent"},
    {8, "Fluorescent 2"}, {11, "Custom 2"}, {12, "Custom 3"},
};

// ImageSize (0x0004)
constexpr EnumLabel kMinoltaNewCSImageSize[] = {
    {0, "Full size"}, {1, "1600x1200"}, {2, "1280x960"}, {3, "640x480"}, {6, "2080x1560"},
    {7, "2560x1920"}, {8, "3264x2176"},
};

// Quality (0x0005)
constexpr EnumLabel kMinoltaNewCSQuality[] = {
    {0, "Raw"}, {1, "Super fine"}, {2, "Fine"}, {3, "Standard"}, {4, "Economy"}, {5, "Extra fine"},
};

// DriveMode (0x0006)
constexpr EnumLabel kMinoltaNewCSDriveMode[] = {
    {0, "Single"}, {1, "Continuous"}, {2, "Self-timer"}, {4, "Bracketing"}, {5, "Interval"},
    {6, "UHS continuous"}, {7, "HS continuous"},
};

// MeteringMode (0x0007)
constexpr EnumLabel kMinoltaNewCSMeteringMode[] = {
    {0, "Multi-segment"}, {1, "Center weighted"}, {2, "Spot"},
};

// MacroMode (0x000b)
constexpr EnumLabel kMinoltaNewCSMacroMode[] = {{0, "Off"}, {1, "On"}};

// DigitalZoom (0x000c)
constexpr EnumLabel kMinoltaNewCSDigitalZoom[] = {
    {0, "Off"}, {1, "Electronic magnification"}, {2, "2x"},
};

// BracketStep (0x000e)
constexpr EnumLabel kMinoltaNewCSBracketStep[] = {{0, "1/3 EV"}, {1, "2/3 EV"}, {2, "1 EV"}};

// Flash (0x0014)
constexpr EnumLabel kMinoltaNewCSFlash[] = {{0, "Did not fire"}, {1, "Fired"}};

// FileNumberMemory (0x001a)
constexpr EnumLabel kMinoltaNewCSFileNumberMemory[] = {{0, "Off"}, {1, "On"}};

// Sharpness (0x0021)
constexpr EnumLabel kMinoltaNewCSSharpness[] = {{0, "Hard"}, {1, "Normal"}, {2, "Soft"}};

// SubjectProgram (0x0022)
constexpr EnumLabel kMinoltaNewCSSubjectProgram[] = {
    {0, "None"}, {1, "Portrait"}, {2, "Text"}, {3, "Night portrait"}, {4, "Sunset"},
    {5, "Sports action"},
};

// ISOSpeed (0x0024)
constexpr EnumLabel kMinoltaNewCSISOSpeed[] = {
    {0, "100"}, {1, "200"}, {2, "400"}, {3, "800"}, {4, "Auto"}, {5, "64"},
};

// MinoltaModel (0x0025)
constexpr EnumLabel kMinoltaNewCSMinoltaModel[] = {
    {0, "DiMAGE 7 | X1 | X21 | X31"}, {1, "DiMAGE 5"}, {2, "DiMAGE S304"}, {3, "DiMAGE S404"},
    {4, "DiMAGE 7i"}, {5, "DiMAGE 7Hi"}, {6, "DiMAGE A1"}, {7, "DiMAGE A2 | S414"},
};

// IntervalMode (0x0026)
constexpr EnumLabel kMinoltaNewCSIntervalMode[] = {{0, "Still image"}, {1, "Time-lapse movie"}};

// FolderName (0x0027)
constexpr EnumLabel kMinoltaNewCSFolderName[] = {{0, "Standard form"}, {1, "Data form"}};

// ColorMode (0x0028)
constexpr EnumLabel kMinoltaNewCSColorMode[] = {
    {0, "Natural color"}, {1, "Black and white"}, {2, "Vivid color"}, {3, "Solarization"},
    {4, "Adobe RGB"},
};

// InternalFlash (0x002b)
constexpr EnumLabel kMinoltaNewCSInternalFlash[] = {{0, "Did not fire"}, {1, "Fired"}};

// WideFocusZone (0x002f)
constexpr EnumLabel kMinoltaNewCSWideFocusZone[] = {
    {0, "No zone"}, {1, "Center zone (horizontal orientation)"},
    {1, "Center zone (vertical orientation)"}, {1, "Left zone"}, {4, "Right zone"},
};

// FocusMode (0x0030)
constexpr EnumLabel kMinoltaNewCSFocusMode[] = {{0, "Auto focus"}, {1, "Manual focus"}};

// FocusArea (0x0031)
constexpr EnumLabel kMinoltaNewCSFocusArea[] = {{0, "Wide focus (normal)"}, {1, "Spot focus"}};

// DECPosition (0x0032)
constexpr EnumLabel kMinoltaNewCSDECPosition[] = {
    {0, "Exposure"}, {1, "Contrast"}, {2, "Saturation"}, {3, "Filter"},
};

// ColorProfile (0x0033)
constexpr EnumLabel kMinoltaNewCSColorProfile[] = {{0, "Not embedded"}, {1, "Embedded"}};

// DataImprint (0x0034)
constexpr EnumLabel kMinoltaNewCSDataImprint[] = {
    {0, "None"}, {1, "YYYY/MM/DD"}, {2, "MM/DD/HH:MM"}, {3, "Text"}, {4, "Text + ID#"},
};

// FlashMetering (0x003f)
constexpr EnumLabel kMinoltaNewCSFlashMetering[] = {
    {0, "ADI (Advanced Distance Integration)"}, {1, "Pre-flash TTL"}, {2, "Manual flash control"},
};

// All rows here are unsigned longs, unlike the unsigned shorts of groups 20 and 21. Zero is an
// ordinary code and its meaning shifts between groups: ISOSpeed 0 is "100" here and 4 is "Auto",
// whereas in groups 20 and 21 0 is "Auto" and 4 is "400". Reusing one of those lists would
// mislabel the setting. ISOSpeed (0x0024) is the coded setting, while ExposureSpeed (0x0008) is
// described as the ISO value and has no labels. Tags ascend with gaps, for instance from 0x000e to
// 0x0010 and from 0x0034 to 0x003f, so a tag cannot serve as an array index.
constexpr TagRow kMinoltaNewCSRows[] = {
    {0x0001, "ExposureMode", kULong, 0, 0, 0, "Exposure mode", Labels(kMinoltaNewCSExposureMode)},
    {0x0002, "FlashMode", kULong, 0, 0, 0, "Flash mode", Labels(kMinoltaNewCSFlashMode)},
    {0x0003, "WhiteBalance", kULong, 0, 0, 0, "White balance", Labels(kMinoltaNewCSWhiteBalance)},
    {0x0004, "ImageSize", kULong, 0, 0, 0, "Image size", Labels(kMinoltaNewCSImageSize)},
    {0x0005, "Quality", kULong, 0, 0, 0, "Image quality", Labels(kMinoltaNewCSQuality)},
    {0x0006, "DriveMode", kULong, 0, 0, 0, "Drive mode", Labels(kMinoltaNewCSDriveMode)},
    {0x0007, "MeteringMode", kULong, 0, 0, 0, "Metering mode", Labels(kMinoltaNewCSMeteringMode)},
    {0x0008, "ExposureSpeed", kULong, 0, 0, 0, "ISO Value"},
    {0x0009, "ExposureTime", kULong, 0, 0, 0, "Exposure time"},
    {0x000a, "FNumber", kULong, 0, 0, 0, "The F-Number"},
    {0x000b, "MacroMode", kULong, 0, 0, 0, "Macro mode", Labels(kMinoltaNewCSMacroMode)},
    {0x000c, "DigitalZoom", kULong, 0, 0, 0, "Digital zoom", Labels(kMinoltaNewCSDigitalZoom)},
    {0x000d, "ExposureCompensation", kULong, 0, 0, 0, "Exposure compensation"},
    {0x000e, "BracketStep", kULong, 0, 0, 0, "Bracket step", Labels(kMinoltaNewCSBracketStep)},
    {0x0010, "IntervalLength", kULong, 0, 0, 0, "Interval length"},
    {0x0011, "IntervalNumber", kULong, 0, 0, 0, "Interval number"},
    {0x0012, "FocalLength", kULong, 0, 0, 0, "Focal length"},
    {0x0013, "FocusDistance", kULong, 0, 0, 0, "Focus distance"},
    {0x0014, "Flash", kULong, 0, 0, 0, "Flash fired", Labels(kMinoltaNewCSFlash)},
    {0x0015, "MinoltaDate", kULong, 0, 0, 0, "Minolta date"},
    {0x0016, "MinoltaTime", kULong, 0, 0, 0, "Minolta time"},
    {0x0017, "MaxAperture", kULong, 0, 0, 0, "Max aperture"},
    {0x001a, "FileNumberMemory", kULong, 0, 0, 0,
     "File number memory", Labels(kMinoltaNewCSFileNumberMemory)},
    {0x001b, "ImageNumber", kULong, 0, 0, 0, "Last image number"},
    {0x001c, "ColorBalanceRed", kULong, 0, 0, 0, "Color balance red"},
    {0x001d, "ColorBalanceGreen", kULong, 0, 0, 0, "Color balance green"},
    {0x001e, "ColorBalanceBlue", kULong, 0, 0, 0, "Color balance blue"},
    {0x001f, "Saturation", kULong, 0, 0, 0, "Saturation"},
    {0x0020, "Contrast", kULong, 0, 0, 0, "Contrast"},
    {0x0021, "Sharpness", kULong, 0, 0, 0, "Sharpness", Labels(kMinoltaNewCSSharpness)},
    {0x0022, "SubjectProgram", kULong, 0, 0, 0,
     "Subject program", Labels(kMinoltaNewCSSubjectProgram)},
    {0x0023, "FlashExposureComp", kULong, 0, 0, 0, "Flash exposure compensation in EV"},
    {0x0024, "ISOSpeed", kULong, 0, 0, 0, "ISO setting", Labels(kMinoltaNewCSISOSpeed)},
    {0x0025, "MinoltaModel", kULong, 0, 0, 0, "Minolta model", Labels(kMinoltaNewCSMinoltaModel)},
    {0x0026, "IntervalMode", kULong, 0, 0, 0, "Interval mode", Labels(kMinoltaNewCSIntervalMode)},
    {0x0027, "FolderName", kULong, 0, 0, 0, "Folder name", Labels(kMinoltaNewCSFolderName)},
    {0x0028, "ColorMode", kULong, 0, 0, 0, "ColorMode", Labels(kMinoltaNewCSColorMode)},
    {0x0029, "ColorFilter", kULong, 0, 0, 0, "Color filter"},
    {0x002a, "BWFilter", kULong, 0, 0, 0, "Black and white filter"},
    {0x002b, "InternalFlash", kULong, 0, 0, 0,
     "Internal Flash", Labels(kMinoltaNewCSInternalFlash)},
    {0x002c, "Brightness", kULong, 0, 0, 0, "Brightness"},
    {0x002d, "SpotFocusPointX", kULong, 0, 0, 0, "Spot focus point X"},
    {0x002e, "SpotFocusPointY", kULong, 0, 0, 0, "Spot focus point Y"},
    {0x002f, "WideFocusZone", kULong, 0, 0, 0,
     "Wide focus zone", Labels(kMinoltaNewCSWideFocusZone)},
    {0x0030, "FocusMode", kULong, 0, 0, 0, "Focus mode", Labels(kMinoltaNewCSFocusMode)},
    {0x0031, "FocusArea", kULong, 0, 0, 0, "Focus area", Labels(kMinoltaNewCSFocusArea)},
    {0x0032, "DECPosition", kULong, 0, 0, 0,
     "DEC switch position", Labels(kMinoltaNewCSDECPosition)},
    {0x0033, "ColorProfile", kULong, 0, 0, 0, "Color profile", Labels(kMinoltaNewCSColorProfile)},
    {0x0034, "DataImprint", kULong, 0, 0, 0, "Data Imprint", Labels(kMinoltaNewCSDataImprint)},
    {0x003f, "FlashMetering", kULong, 0, 0, 0,
     "Flash metering", Labels(kMinoltaNewCSFlashMetering)},
};
// Label wording is separate from the row names passed through here. Quality uses the same codes 0
// to 5 as group 19 but spells 1 "Super fine" where that group has "Super Fine", so code comparing
// label text across groups has to allow for case, or compare the codes instead.
static_assert(AllRowsNamed(kMinoltaNewCSRows));

}  // namespace catalogue
