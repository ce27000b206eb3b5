// Olympus maker-note groups.
#include "catalogue/makernote_rows.h"

namespace catalogue {

// ---- Group 28, OlympusMN ----

// Quality (0x0201)
constexpr EnumLabel kOlympusMNQuality[] = {
    {1, "Standard Quality (SQ)"}, {2, "High Quality (HQ)"}, {3, "Super High Quality (SHQ)"},
    {6, "Raw"},
};

// Macro (0x0202)
constexpr EnumLabel kOlympusMNMacro[] = {{0, "Off"}, {1, "On"}, {2, "Super macro"}};

// BWMode (0x0203)
constexpr EnumLabel kOlympusMNBWMode[] = {{0, "Off"}, {1, "On"}};

// OneTouchWB (0x0302)
constexpr EnumLabel kOlympusMNOneTouchWB[] = {{0, "Off"}, {1, "On"}, {2, "On (preset)"}};

// FlashMode (0x1004)
constexpr EnumLabel kOlympusMNFlashMode[] = {{0, "Off"}, {1, "On"}};

// FlashDevice (0x1005)
constexpr EnumLabel kOlympusMNFlashDevice[] = {
    {0, "None"}, {1, "Internal"}, {4, "External"}, {5, "Internal + External"},
};

// FocusMode (0x100b)
constexpr EnumLabel kOlympusMNFocusMode[] = {{0, "Auto"}, {1, "Manual"}};

// SharpnessFactor (0x100f)
constexpr EnumLabel kOlympusMNSharpnessFactor[] = {{0, "Normal"}, {1, "Hard"}, {2, "Soft"}};

// ExternalFlashBounce (0x1026)
constexpr EnumLabel kOlympusMNExternalFlashBounce[] = {{0, "Off"}, {1, "On"}};

// Contrast (0x1029)
constexpr EnumLabel kOlympusMNContrast[] = {{0, "High"}, {1, "Normal"}, {2, "Low"}};

// Thumbnail (0x1035)
constexpr EnumLabel kOlympusMNThumbnail[] = {{0, "Off"}, {1, "On"}};

// CCDScanMode (0x1039)
constexpr EnumLabel kOlympusMNCCDScanMode[] = {{0, "Interlaced"}, {1, "Progressive"}};

// NoiseReduction (0x103a)
constexpr EnumLabel kOlympusMNNoiseReduction[] = {{0, "Off"}, {1, "On"}};

// A tag is unique only inside its group: 0x0201 is Quality here, AELock in group 30 and LensType
// in group 31, so a row has to be identified by group and tag together. The rows are not fully
// sorted, since 0x1030 to 0x1033 stand ahead of 0x102b to 0x102f, and a binary search by tag could
// miss some of them. The kULong rows from 0x2010 to 0x3000 stand for nested directories whose own
// tags are listed further down, for example 0x2020 with group 30 and 0x3000 with group 45. Fields
// are positional, so dropping one of the three zeros would move the description into another slot.
constexpr TagRow kOlympusMNRows[] = {
    {0x0100, "ThumbnailImage", kUndefined, 0, 0, 0, "Thumbnail image"},
    {0x0200, "SpecialMode", kULong, 0, 0, 0, "Picture taking mode"},
    {0x0201, "Quality", kUShort, 0, 0, 0, "Image quality setting", Labels(kOlympusMNQuality)},
    {0x0202, "Macro", kUShort, 0, 0, 0, "Macro mode", Labels(kOlympusMNMacro)},
    {0x0203, "BWMode", kUShort, 0, 0, 0, "Black and white mode", Labels(kOlympusMNBWMode)},
    {0x0204, "DigitalZoom", kURational, 0, 0, 0, "Digital zoom ratio"},
    {0x0205, "FocalPlaneDiagonal", kURational, 0, 0, 0, "Focal plane diagonal"},
    {0x0206, "LensDistortionParams", kSLong, 0, 0, 0, "Lens distortion parameters"},
    {0x0207, "FirmwareVersion", kAscii, 0, 0, 0, "Camera type"},
    {0x0208, "PictureInfo", kAscii, 0, 0, 0, "ASCII format data such as [PictureInfo]"},
    {0x0209, "CameraID", kUndefined, 0, 0, 0, "Camera ID data"},
    {0x0300, "PreCaptureFrames", kUShort, 0, 0, 0, "Pre-capture frames"},
    {0x0301, "0x0301", kURational, 0, 0, 0, "White board"},
    {0x0302, "OneTouchWB", kUShort, 0, 0, 0,
     "One touch white balance", Labels(kOlympusMNOneTouchWB)},
    {0x0303, "0x0303", kUShort, 0, 0, 0, "White balance bracket"},
    {0x0304, "0x0304", kUShort, 0, 0, 0, "White balance bias"},
    {0x0404, "SerialNumber", kAscii, 0, 0, 0, "Firmware"},
    {0x0e00, "PrintIM", kUndefined, 0, 0, 0, "PrintIM information"},
    {0x0f00, "DataDump1", kUndefined, 0, 0, 0, "Various camera settings 1"},
    {0x0f01, "DataDump2", kUndefined, 0, 0, 0, "Various camera settings 2"},
    {0x1000, "ShutterSpeed", kSRational, 0, 0, 0, "Shutter speed value"},
    {0x1001, "ISOSpeed", kSRational, 0, 0, 0, "ISO speed value"},
    {0x1002, "ApertureValue", kSRational, 0, 0, 0, "Aperture value"},
    {0x1003, "Brightness", kSRational, 0, 0, 0, "Brightness value"},
    {0x1004, "FlashMode", kUShort, 0, 0, 0, "Flash mode", Labels(kOlympusMNFlashMode)},
    {0x1005, "FlashDevice", kUShort, 0, 0, 0, "Flash device", Labels(kOlympusMNFlashDevice)},
    {0x1006, "Bracket", kSRational, 0, 0, 0, "Exposure compensation value"},
    {0x1007, "SensorTemperature", kUShort, 0, 0, 0, "Sensor temperature"},
    {0x1008, "LensTemperature", kUShort, 0, 0, 0, "Lens temperature"},
    {0x1009, "0x1009", kUShort, 0, 0, 0, "Light condition"},
    {0x100a, "0x100a", kUShort, 0, 0, 0, "Focus range"},
    {0x100b, "FocusMode", kUShort, 0, 0, 0, "Focus mode", Labels(kOlympusMNFocusMode)},
    {0x100c, "FocusDistance", kURational, 0, 0, 0, "Manual focus distance"},
    {0x100d, "Zoom", kUShort, 0, 0, 0, "Zoom step count"},
    {0x100e, "MacroFocus", kUShort, 0, 0, 0, "Macro focus step count"},
    {0x100f, "SharpnessFactor", kUShort, 0, 0, 0,
     "Sharpness factor", Labels(kOlympusMNSharpnessFactor)},
    {0x1010, "FlashChargeLevel", kUShort, 0, 0, 0, "Flash charge level"},
    {0x1011, "ColorMatrix", kUShort, 0, 0, 0, "Color matrix"},
    {0x1012, "BlackLevel", kUShort, 0, 0, 0, "Black level"},
    {0x1013, "0x1013", kUShort, 0, 0, 0, "Unknown"},
    {0x1014, "0x1014", kUShort, 0, 0, 0, "Unknown"},
    {0x1015, "WhiteBalance", kUShort, 0, 0, 0, "White balance mode"},
    {0x1016, "0x1016", kUShort, 0, 0, 0, "Unknown"},
    {0x1017, "RedBalance", kUShort, 0, 0, 0, "Red balance"},
    {0x1018, "BlueBalance", kUShort, 0, 0, 0, "Blue balance"},
    {0x1019, "0x1019", kUShort, 0, 0, 0, "Color matrix number"},
    {0x101a, "SerialNumber2", kAscii, 0, 0, 0, "Serial number 2"},
    {0x101b, "0x101b", kULong, 0, 0, 0, "Unknown"},
    {0x101c, "0x101c", kULong, 0, 0, 0, "Unknown"},
    {0x101d, "0x101d", kULong, 0, 0, 0, "Unknown"},
    {0x101e, "0x101e", kULong, 0, 0, 0, "Unknown"},
    {0x101f, "0x101f", kULong, 0, 0, 0, "Unknown"},
    {0x1020, "0x1020", kULong, 0, 0, 0, "Unknown"},
    {0x1021, "0x1021", kULong, 0, 0, 0, "Unknown"},
    {0x1022, "0x1022", kULong, 0, 0, 0, "Unknown"},
    {0x1023, "FlashBias", kSRational, 0, 0, 0, "Flash exposure compensation"},
    {0x1024, "0x1024", kUShort, 0, 0, 0, "Unknown"},
    {0x1025, "0x1025", kSRational, 0, 0, 0, "Unknown"},
    {0x1026, "ExternalFlashBounce", kUShort, 0, 0, 0,
     "External flash bounce", Labels(kOlympusMNExternalFlashBounce)},
    {0x1027, "ExternalFlashZoom", kUShort, 0, 0, 0, "External flash zoom"},
    {0x1028, "ExternalFlashMode", kUShort, 0, 0, 0, "External flash mode"},
    {0x1029, "Contrast", kUShort, 0, 0, 0, "Contrast setting", Labels(kOlympusMNContrast)},
    {0x1030, "0x1030", kUShort, 0, 0, 0, "Unknown"},
    {0x1031, "0x1031", kULong, 0, 0, 0, "Unknown"},
    {0x1032, "0x1032", kUShort, 0, 0, 0, "Unknown"},
    {0x1033, "0x1033", kULong, 0, 0, 0, "Unknown"},
    {0x102b, "ColorControl", kUShort, 0, 0, 0, "Color control"},
    {0x102c, "ValidBits", kUShort, 0, 0, 0, "Valid bits"},
    {0x102d, "CoringFilter", kUShort, 0, 0, 0, "Coring filter"},
    {0x102e, "ImageWidth", kULong, 0, 0, 0, "Image width"},
    {0x102f, "ImageHeight", kULong, 0, 0, 0, "Image height"},
    {0x1034, "CompressionRatio", kURational, 0, 0, 0, "Compression ratio"},
    {0x1035, "Thumbnail", kULong, 0, 0, 0, "Preview image embedded", Labels(kOlympusMNThumbnail)},
    {0x1036, "ThumbnailOffset", kULong, 0, 0, 0, "Offset of the preview image"},
    {0x1037, "ThumbnailLength", kULong, 0, 0, 0, "Size of the preview image"},
    {0x1039, "CCDScanMode", kUShort, 0, 0, 0, "CCD scan mode", Labels(kOlympusMNCCDScanMode)},
    {0x103a, "NoiseReduction", kUShort, 0, 0, 0,
     "Noise reduction", Labels(kOlympusMNNoiseReduction)},
    {0x103b, "InfinityLensStep", kUShort, 0, 0, 0, "Infinity lens step"},
    {0x103c, "NearLensStep", kUShort, 0, 0, 0, "Near lens step"},
    {0x2010, "Equipment", kULong, 0, 0, 0, "Camera equipment sub-IFD"},
    {0x2020, "CameraSettings", kULong, 0, 0, 0, "Camera Settings sub-IFD"},
    {0x2030, "RawDevelopment", kULong, 0, 0, 0, "Raw development sub-IFD"},
    {0x2031, "RawDevelopment2", kULong, 0, 0, 0, "Raw development 2 sub-IFD"},
    {0x2040, "ImageProcessing", kULong, 0, 0, 0, "Image processing sub-IFD"},
    {0x2050, "FocusInfo", kULong, 0, 0, 0, "Focus sub-IFD"},
    {0x3000, "RawInfo", kULong, 0, 0, 0, "Raw sub-IFD"},
};
// The check runs during compilation, so both the table and AllRowsNamed have to stay usable in a
// constant expression, and a false result stops the build instead of showing up at run time. There
// is no message argument, so the expression itself, with the table name in it, is what points to
// the failing group. Constexpr arrays at namespace scope have internal linkage unless an earlier
// declaration says otherwise, so code in another source file can name a table only if such a
// declaration exists.
static_assert(AllRowsNamed(kOlympusMNRows));

// ---- Group 30, OlympusCsMN ----

// PreviewImageValid (0x0100)
constexpr EnumLabel kOlympusCsMNPreviewImageValid[] = {{0, "No"}, {1, "Yes"}};

// ExposureMode (0x0200)
constexpr EnumLabel kOlympusCsMNExposureMode[] = {
    {1, "Manual"}, {2, "Program"}, {3, "Aperture-priority AE"}, {4, "Shutter speed priority AE"},
    {5, "Program-shift"},
};

// AELock (0x0201)
constexpr EnumLabel kOlympusCsMNAELock[] = {{0, "Off"}, {1, "On"}};

// MeteringMode (0x0202)
constexpr EnumLabel kOlympusCsMNMeteringMode[] = {
    {2, "Center-weighted average"}, {3, "Spot"}, {5, "ESP"}, {261, "Pattern+AF"},
    {515, "Spot+Highlight control"}, {1027, "Spot+Shadow control"},
};

// MacroMode (0x0300)
constexpr EnumLabel kOlympusCsMNMacroMode[] = {{0, "Off"}, {1, "On"}, {2, "Super Macro"}};

// FocusMode (0x0301)
constexpr EnumLabel kOlympusCsMNFocusMode[] = {
    {0, "Single AF"}, {1, "Sequential shooting AF"}, {2, "Continuous AF"}, {3, "Multi AF"},
    {10, "MF"},
};

// FocusProcess (0x0302)
constexpr EnumLabel kOlympusCsMNFocusProcess[] = {{0, "AF Not Used"}, {1, "AF Used"}};

// AFSearch (0x0303)
constexpr EnumLabel kOlympusCsMNAFSearch[] = {{0, "Not Ready"}, {1, "Ready"}};

// FlashMode (0x0400)
constexpr EnumLabel kOlympusCsMNFlashMode[] = {
    {0, "Off"}, {1, "On"}, {2, "Fill-in"}, {4, "Red-eye"}, {8, "Slow-sync"}, {16, "Forced On"},
    {32, "2nd Curtain"},
};

// WhiteBalance (0x0500)
constexpr EnumLabel kOlympusCsMNWhiteBalance[] = {
    {0, "Auto"}, {16, "7500K (Fine Weather with Shade)"}, {17, "6000K (Cloudy)"},
    {18, "5300K (Fine Weather)"}, {20, "3000K (Tungsten light)"},
    {21, "3600K (Tungsten light-like)"}, {33, "6600K (Daylight fluorescent)"},
    {34, "4500K (Neutral white fluorescent)"}, {35, "4000K (Cool white fluorescent)"},
    {48, "3600K (Tungsten light-like)"}, {256, "Custom WB 1"}, {257, "Custom WB 2"},
    {258, "Custom WB 3"}, {259, "Custom WB 4"}, {512, "Custom WB 5400K"}, {513, "Custom WB 2900K"},
    {514, "Custom WB 8000K"},
};

// ModifiedSaturation (0x0504)
constexpr EnumLabel kOlympusCsMNModifiedSaturation[] = {
    {0, "Off"}, {1, "CM1 (Red Enhance)"}, {2, "CM2 (Green Enhance)"}, {3, "CM3 (Blue Enhance)"},
    {4, "CM4 (Skin Tones)"},
};

// ColorSpace (0x0507)
constexpr EnumLabel kOlympusCsMNColorSpace[] = {
    {0, "sRGB"}, {1, "Adobe RGB"}, {2, "Pro Photo RGB"},
};

// SceneMode (0x0509)
constexpr EnumLabel kOlympusCsMNSceneMode[] = {
    {0, "Standard"}, {6, "Auto"}, {7, "Sport"}, {8, "Portrait"}, {9, "Landscape+Portrait"},
    {10, "Landscape"}, {11, "Night Scene"}, {12, "Self Portrait"}, {13, "Panorama"}, {14, "2 in 1"},
    {15, "Movie"}, {16, "Landscape+Portrait"}, {17, "Night+Portrait"}, {18, "Indoor"},
    {19, "Fireworks"}, {20, "Sunset"}, {22, "Macro"}, {23, "Super Macro"}, {24, "Food"},
    {25, "Documents"}, {26, "Museum"}, {27, "Shoot & Select"}, {28, "Beach & Snow"},
    {29, "Self Portrait+Timer"}, {30, "Candle"}, {31, "Available Light"}, {32, "Behind Glass"},
    {33, "My Mode"}, {34, "Pet"}, {35, "Underwater Wide1"}, {36, "Underwater Macro"},
    {37, "Shoot & Select1"}, {38, "Shoot & Select2"}, {39, "High Key"},
    {40, "Digital Image Stabilization"}, {41, "Auction"}, {42, "Beach"}, {43, "Snow"},
    {44, "Underwater Wide2"}, {45, "Low Key"}, {46, "Children"}, {47, "Vivid"},
    {48, "Nature Macro"}, {49, "Underwater Snapshot"}, {50, "Shooting Guide"},
};

// NoiseReduction (0x050a)
constexpr EnumLabel kOlympusCsMNNoiseReduction[] = {
    {1, "Noise Reduction"}, {2, "Noise Filter"}, {4, "Noise Filter (ISO Boost)"},
};

// DistortionCorrection (0x050b)
constexpr EnumLabel kOlympusCsMNDistortionCorrection[] = {{0, "Off"}, {1, "On"}};

// ShadingCompensation (0x050c)
constexpr EnumLabel kOlympusCsMNShadingCompensation[] = {{0, "Off"}, {1, "On"}};

// PictureMode (0x0520)
constexpr EnumLabel kOlympusCsMNPictureMode[] = {
    {1, "Vivid"}, {2, "Natural"}, {3, "Muted"}, {4, "Portrait"}, {256, "Monotone"}, {512, "Sepia"},
};

// PictureModeBWFilter (0x0525)
constexpr EnumLabel kOlympusCsMNPictureModeBWFilter[] = {
    {0, "n/a"}, {1, "Neutral"}, {2, "Yellow"}, {3, "Orange"}, {4, "Red"}, {5, "Green"},
};

// PictureModeTone (0x0526)
constexpr EnumLabel kOlympusCsMNPictureModeTone[] = {
    {0, "n/a"}, {1, "Neutral"}, {2, "Sepia"}, {3, "Blue"}, {4, "Purple"}, {5, "Green"},
};

// Quality (0x0603)
constexpr EnumLabel kOlympusCsMNQuality[] = {{1, "SQ"}, {2, "HQ"}, {3, "SHQ"}, {4, "RAW"}};

// ExtendedWBDetect (0x0902)
constexpr EnumLabel kOlympusCsMNExtendedWBDetect[] = {{0, "Off"}, {1, "On"}};

// Label values are stored codes, not positions, so their gaps must stay. MeteringMode 261 is 256 +
// 5, with the ESP code 5 in its low byte, and 515 (512 + 3) and 1027 (1024 + 3) both carry the
// Spot code 3; cutting the value to one byte would merge them with the plain modes. FlashMode uses
// single powers of two, so 9 (1 + 8) has no entry of its own. Text does not lead back to one code:
// SceneMode 9 and 16 share a label, as do WhiteBalance 21 and 48. Quality 4 is RAW here, while
// group 28 uses 6.
constexpr TagRow kOlympusCsMNRows[] = {
    {0x0000, "CameraSettingsVersion", kUndefined, 0, 0, 0, "Camera settings version"},
    {0x0100, "PreviewImageValid", kULong, 0, 0, 0,
     "Preview image valid", Labels(kOlympusCsMNPreviewImageValid)},
    {0x0101, "PreviewImageStart", kULong, 0, 0, 0, "Preview image start"},
    {0x0102, "PreviewImageLength", kULong, 0, 0, 0, "Preview image length"},
    {0x0200, "ExposureMode", kUShort, 0, 0, 0, "Exposure mode", Labels(kOlympusCsMNExposureMode)},
    {0x0201, "AELock", kUShort, 0, 0, 0, "Auto exposure lock", Labels(kOlympusCsMNAELock)},
    {0x0202, "MeteringMode", kUShort, 0, 0, 0, "Metering mode", Labels(kOlympusCsMNMeteringMode)},
    {0x0300, "MacroMode", kUShort, 0, 0, 0, "Macro mode", Labels(kOlympusCsMNMacroMode)},
    {0x0301, "FocusMode", kUShort, 0, 0, 0, "Focus mode", Labels(kOlympusCsMNFocusMode)},
    {0x0302, "FocusProcess", kUShort, 0, 0, 0, "Focus process", Labels(kOlympusCsMNFocusProcess)},
    {0x0303, "AFSearch", kUShort, 0, 0, 0, "AF search", Labels(kOlympusCsMNAFSearch)},
    {0x0304, "AFAreas", kULong, 0, 0, 0, "AF areas"},
    {0x0400, "FlashMode", kUShort, 0, 0, 0, "Flash mode", Labels(kOlympusCsMNFlashMode)},
    {0x0401, "FlashExposureComp", kSRational, 0, 0, 0, "Flash exposure compensation"},
    {0x0500, "WhiteBalance", kUShort, 0, 0, 0, "White balance 2", Labels(kOlympusCsMNWhiteBalance)},
    {0x0501, "WhiteBalanceTemperature", kUShort, 0, 0, 0, "White balance temperature"},
    {0x0502, "WhiteBalanceBracket", kSLong, 0, 0, 0, "White balance bracket"},
    {0x0503, "CustomSaturation", kSLong, 0, 0, 0, "Custom saturation"},
    {0x0504, "ModifiedSaturation", kUShort, 0, 0, 0,
     "Modified saturation", Labels(kOlympusCsMNModifiedSaturation)},
    {0x0505, "ContrastSetting", kUShort, 0, 0, 0, "Contrast setting"},
    {0x0506, "SharpnessSetting", kUShort, 0, 0, 0, "Sharpness setting"},
    {0x0507, "ColorSpace", kUShort, 0, 0, 0, "Color space", Labels(kOlympusCsMNColorSpace)},
    {0x0509, "SceneMode", kUShort, 0, 0, 0, "Scene mode", Labels(kOlympusCsMNSceneMode)},
    {0x050a, "NoiseReduction", kUShort, 0, 0, 0,
     "Noise reduction", Labels(kOlympusCsMNNoiseReduction)},
    {0x050b, "DistortionCorrection", kUShort, 0, 0, 0,
     "Distortion correction", Labels(kOlympusCsMNDistortionCorrection)},
    {0x050c, "ShadingCompensation", kUShort, 0, 0, 0,
     "Shading compensation", Labels(kOlympusCsMNShadingCompensation)},
    {0x050d, "CompressionFactor", kURational, 0, 0, 0, "Compression factor"},
    {0x050f, "Gradation", kUShort, 0, 0, 0, "Gradation"},
    {0x0520, "PictureMode", kUShort, 0, 0, 0, "Picture mode", Labels(kOlympusCsMNPictureMode)},
    {0x0521, "PictureModeSaturation", kUShort, 0, 0, 0, "Picture mode saturation"},
    {0x0522, "PictureModeHue", kUShort, 0, 0, 0, "Picture mode hue"},
    {0x0523, "PictureModeContrast", kUShort, 0, 0, 0, "Picture mode contrast"},
    {0x0524, "PictureModeSharpness", kUShort, 0, 0, 0, "Picture mode sharpness"},
    {0x0525, "PictureModeBWFilter", kUShort, 0, 0, 0,
     "Picture mode BW filter", Labels(kOlympusCsMNPictureModeBWFilter)},
    {0x0526, "PictureModeTone", kUShort, 0, 0, 0,
     "Picture mode tone", Labels(kOlympusCsMNPictureModeTone)},
    {0x0527, "NoiseFilter", kSLong, 0, 0, 0, "Noise filter"},
    {0x0600, "DriveMode", kUShort, 0, 0, 0, "Drive mode"},
    {0x0601, "PanoramaMode", kUShort, 0, 0, 0, "Panorama mode"},
    {0x0603, "Quality", kUShort, 0, 0, 0, "Image quality 2", Labels(kOlympusCsMNQuality)},
    {0x0900, "ManometerPressure", kUShort, 0, 0, 0, "Manometer pressure"},
    {0x0901, "ManometerReading", kUShort, 0, 0, 0, "Manometer reading"},
    {0x0902, "ExtendedWBDetect", kUShort, 0, 0, 0,
     "Extended WB detect", Labels(kOlympusCsMNExtendedWBDetect)},
};
// Each table needs an assertion of its own, because the argument names a single array. When a
// group is added by copying a neighbour, change this argument too: with the old name left in, the
// build would check the earlier table twice and the new one not at all.
static_assert(AllRowsNamed(kOlympusCsMNRows));

// ---- Group 31, OlympusEqMN ----

// FlashType (0x1000)
constexpr EnumLabel kOlympusEqMNFlashType[] = {
    {0, "None"}, {2, "Simple E-System"}, {3, "E-System"},
};

// FlashModel (0x1001)
constexpr EnumLabel kOlympusEqMNFlashModel[] = {
    {0, "None"}, {1, "FL-20"}, {2, "FL-50"}, {3, "RF-11"}, {4, "TF-22"}, {5, "FL-36"},
    {6, "FL-50R"}, {7, "FL-36R"},
};

// The high byte of the tag sorts the rows by device: 0x01xx for the body, 0x02xx for the lens,
// 0x03xx for the extender and 0x10xx for the flash. Serial numbers are kAscii, but the four
// firmware versions are kULong, so they arrive as numbers and not as printable text;
// BodyFirmwareVersion in group 36 is kAscii instead. Apertures and focal lengths are kUShort with
// no unit or scale in their descriptions, and ApertureValue in group 28 is kSRational, so the two
// cannot be compared as they stand. FlashType has no entry for 1.
constexpr TagRow kOlympusEqMNRows[] = {
    {0x0000, "EquipmentVersion", kUndefined, 0, 0, 0, "Equipment version"},
    {0x0100, "CameraType", kAscii, 0, 0, 0, "Camera type"},
    {0x0101, "SerialNumber", kAscii, 0, 0, 0, "Serial number"},
    {0x0102, "InternalSerialNumber", kAscii, 0, 0, 0, "Internal serial number"},
    {0x0103, "FocalPlaneDiagonal", kURational, 0, 0, 0, "Focal plane diagonal"},
    {0x0104, "BodyFirmwareVersion", kULong, 0, 0, 0, "Body firmware version"},
    {0x0201, "LensType", kByte, 0, 0, 0, "Lens type"},
    {0x0202, "LensSerialNumber", kAscii, 0, 0, 0, "Lens serial number"},
    {0x0204, "LensFirmwareVersion", kULong, 0, 0, 0, "Lens firmware version"},
    {0x0205, "MaxApertureAtMinFocal", kUShort, 0, 0, 0, "Max aperture at min focal"},
    {0x0206, "MaxApertureAtMaxFocal", kUShort, 0, 0, 0, "Max aperture at max focal"},
    {0x0207, "MinFocalLength", kUShort, 0, 0, 0, "Min focal length"},
    {0x0208, "MaxFocalLength", kUShort, 0, 0, 0, "Max focal length"},
    {0x020a, "MaxApertureAtCurrentFocal", kUShort, 0, 0, 0, "Max aperture at current focal"},
    {0x020b, "LensProperties", kUShort, 0, 0, 0, "Lens properties"},
    {0x0301, "Extender", kByte, 0, 0, 0, "Extender"},
    {0x0302, "ExtenderSerialNumber", kAscii, 0, 0, 0, "Extender serial number"},
    {0x0303, "ExtenderModel", kAscii, 0, 0, 0, "Extender model"},
    {0x0304, "ExtenderFirmwareVersion", kULong, 0, 0, 0, "Extender firmwareversion"},
    {0x1000, "FlashType", kUShort, 0, 0, 0, "Flash type", Labels(kOlympusEqMNFlashType)},
    {0x1001, "FlashModel", kUShort, 0, 0, 0, "Flash model", Labels(kOlympusEqMNFlashModel)},
    {0x1002, "FlashFirmwareVersion", kULong, 0, 0, 0, "Flash firmware version"},
    {0x1003, "FlashSerialNumber", kAscii, 0, 0, 0, "FlashSerialNumber"},
};
// The assertion has to follow the table, since the name must be declared before it is used. The
// array length is deduced from the rows, so a new row needs no count changed and is part of the
// array passed here.
static_assert(AllRowsNamed(kOlympusEqMNRows));

// ---- Group 32, OlympusRdMN ----

// ColorSpace (0x0108)
constexpr EnumLabel kOlympusRdMNColorSpace[] = {
    {0, "sRGB"}, {1, "Adobe RGB"}, {2, "Pro Photo RGB"},
};

// Engine (0x0109)
constexpr EnumLabel kOlympusRdMNEngine[] = {
    {0, "High Speed"}, {1, "High Function"}, {2, "Advanced High Speed"},
    {3, "Advanced High Function"},
};

// NoiseReduction (0x010a)
constexpr EnumLabel kOlympusRdMNNoiseReduction[] = {
    {1, "Noise Reduction"}, {2, "Noise Filter"}, {4, "Noise Filter (ISO Boost)"},
};

// EditStatus (0x010b)
constexpr EnumLabel kOlympusRdMNEditStatus[] = {
    {0, "Original"}, {1, "Edited (Landscape)"}, {6, "Edited (Portrait)"}, {8, "Edited (Portrait)"},
};

// Settings (0x010c)
constexpr EnumLabel kOlympusRdMNSettings[] = {
    {1, "WB Color Temp"}, {4, "WB Gray Point"}, {8, "Saturation"}, {16, "Contrast"},
    {32, "Sharpness"}, {64, "Color Space"}, {128, "High Function"}, {256, "Noise Reduction"},
};

// This layout resembles group 33, but most shared names sit at other tags, so the two tables
// cannot stand in for each other. At 0x0109 the value 1 means High Function here and Adobe RGB
// there; at 0x010b it means Edited (Landscape) here and High Function there. Settings is keyed by
// single powers of two without an entry for 2, so 12 (4 + 8, WB Gray Point with Saturation)
// matches no entry as a whole number. EditStatus 6 and 8 carry the same text but are separate
// codes, and removing either would leave that code without a label.
constexpr TagRow kOlympusRdMNRows[] = {
    {0x0000, "RawDevVersion", kUndefined, 0, 0, 0, "Raw development version"},
    {0x0100, "ExposureBiasValue", kSRational, 0, 0, 0, "Exposure bias value"},
    {0x0101, "WhiteBalanceValue", kUShort, 0, 0, 0, "White balance value"},
    {0x0102, "WBFineAdjustment", kSLong, 0, 0, 0, "WB fine adjustment"},
    {0x0103, "GrayPoint", kUShort, 0, 0, 0, "Gray point"},
    {0x0104, "SaturationEmphasis", kSLong, 0, 0, 0, "Saturation emphasis"},
    {0x0105, "MemoryColorEmphasis", kUShort, 0, 0, 0, "Memory color emphasis"},
    {0x0106, "ContrastValue", kSLong, 0, 0, 0, "Contrast value"},
    {0x0107, "SharpnessValue", kSLong, 0, 0, 0, "Sharpness value"},
    {0x0108, "ColorSpace", kUShort, 0, 0, 0, "Color space", Labels(kOlympusRdMNColorSpace)},
    {0x0109, "Engine", kUShort, 0, 0, 0, "Engine", Labels(kOlympusRdMNEngine)},
    {0x010a, "NoiseReduction", kUShort, 0, 0, 0,
     "Noise reduction", Labels(kOlympusRdMNNoiseReduction)},
    {0x010b, "EditStatus", kUShort, 0, 0, 0, "Edit status", Labels(kOlympusRdMNEditStatus)},
    {0x010c, "Settings", kUShort, 0, 0, 0, "Settings", Labels(kOlympusRdMNSettings)},
};
// Groups 30, 32, 33 and 34 each hold their own array of the same three NoiseReduction labels, and
// groups 30, 32 and 33 do the same for ColorSpace. The copies are independent, so a changed
// wording in this group does not reach the others.
static_assert(AllRowsNamed(kOlympusRdMNRows));

// ---- Group 33, OlimpusRd2MN ----

// WhiteBalance (0x0101)
constexpr EnumLabel kOlimpusRd2MNWhiteBalance[] = {{1, "Color Temperature"}, {2, "Gray Point"}};

// ColorSpace (0x0109)
constexpr EnumLabel kOlimpusRd2MNColorSpace[] = {
    {0, "sRGB"}, {1, "Adobe RGB"}, {2, "Pro Photo RGB"},
};

// NoiseReduction (0x010a)
constexpr EnumLabel kOlimpusRd2MNNoiseReduction[] = {
    {1, "Noise Reduction"}, {2, "Noise Filter"}, {4, "Noise Filter (ISO Boost)"},
};

// Engine (0x010b)
constexpr EnumLabel kOlimpusRd2MNEngine[] = {{0, "High Speed"}, {1, "High Function"}};

// PictureMode (0x010c)
constexpr EnumLabel kOlimpusRd2MNPictureMode[] = {
    {1, "Vivid"}, {2, "Natural"}, {3, "Muted"}, {256, "Monotone"}, {512, "Sepia"},
};

// PM_BWFilter (0x0110)
constexpr EnumLabel kOlimpusRd2MNPMBWFilter[] = {
    {1, "Neutral"}, {2, "Yellow"}, {3, "Orange"}, {4, "Red"}, {5, "Green"},
};

// PMPictureTone (0x0111)
constexpr EnumLabel kOlimpusRd2MNPMPictureTone[] = {
    {1, "Neutral"}, {2, "Sepia"}, {3, "Blue"}, {4, "Purple"}, {5, "Green"},
};

// AutoGradation (0x0119)
constexpr EnumLabel kOlimpusRd2MNAutoGradation[] = {{0, "Off"}, {1, "On"}};

// WhiteBalance at 0x0101 has no counterpart in group 32 and pushes the next rows up by one tag:
// WhiteBalanceValue moves from 0x0101 to 0x0102, WBFineAdjustment from 0x0102 to 0x0103 and
// GrayPoint from 0x0103 to 0x0104. The shift does not hold throughout, as NoiseReduction is 0x010a
// in both groups. Types differ as well: WBFineAdjustment is kUShort here and kSLong in group 32.
// Tags are hexadecimal, so 0x0119 and 0x0120 are not neighbours; 0x011a to 0x011f lie between them
// without rows. The filter and tone labels start at 1, so 0 has no text, unlike the n/a entry in
// group 30.
constexpr TagRow kOlimpusRd2MNRows[] = {
    {0x0000, "RawDev2Version", kUndefined, 0, 0, 0, "Raw development 2 version"},
    {0x0100, "ExposureBiasValue", kSRational, 0, 0, 0, "Exposure bias value"},
    {0x0101, "WhiteBalance", kUShort, 0, 0, 0, "White balance", Labels(kOlimpusRd2MNWhiteBalance)},
    {0x0102, "WhiteBalanceValue", kUShort, 0, 0, 0, "White balance value"},
    {0x0103, "WBFineAdjustment", kUShort, 0, 0, 0, "White balance fine adjustment"},
    {0x0104, "GrayPoint", kUShort, 0, 0, 0, "Gray point"},
    {0x0105, "ContrastValue", kSLong, 0, 0, 0, "Contrast value"},
    {0x0106, "SharpnessValue", kSLong, 0, 0, 0, "Sharpness value"},
    {0x0107, "SaturationEmphasis", kSLong, 0, 0, 0, "Saturation emphasis"},
    {0x0108, "MemoryColorEmphasis", kUShort, 0, 0, 0, "Memory color emphasis"},
    {0x0109, "ColorSpace", kUShort, 0, 0, 0, "Color space", Labels(kOlimpusRd2MNColorSpace)},
    {0x010a, "NoiseReduction", kUShort, 0, 0, 0,
     "Noise reduction", Labels(kOlimpusRd2MNNoiseReduction)},
    {0x010b, "Engine", kUShort, 0, 0, 0, "Engine", Labels(kOlimpusRd2MNEngine)},
    {0x010c, "PictureMode", kUShort, 0, 0, 0, "Picture mode", Labels(kOlimpusRd2MNPictureMode)},
    {0x010d, "PMSaturation", kSLong, 0, 0, 0, "Picture mode saturation"},
    {0x010e, "PMContrast", kSLong, 0, 0, 0, "Picture mode contrast"},
    {0x010f, "PMSharpness", kSLong, 0, 0, 0, "Picture mode sharpness"},
    {0x0110, "PM_BWFilter", kUShort, 0, 0, 0, "PM BW filter", Labels(kOlimpusRd2MNPMBWFilter)},
    {0x0111, "PMPictureTone", kUShort, 0, 0, 0,
     "PM picture tone", Labels(kOlimpusRd2MNPMPictureTone)},
    {0x0112, "Gradation", kSLong, 0, 0, 0, "Gradation"},
    {0x0113, "Saturation", kSLong, 0, 0, 0, "Saturation"},
    {0x0119, "AutoGradation", kUShort, 0, 0, 0,
     "Auto gradation", Labels(kOlimpusRd2MNAutoGradation)},
    {0x0120, "PMNoiseFilter", kUShort, 0, 0, 0, "Picture mode noise filter"},
};
// The prefix in this group is spelled kOlimpus in the table and in its label arrays, so a search
// for kOlympus does not find them. A rename has to change the arrays, the Labels() arguments and
// this line together, or the file no longer compiles.
static_assert(AllRowsNamed(kOlimpusRd2MNRows));

// ---- Group 34, OlympusIpMN ----

// NoiseReduction (0x1010)
constexpr EnumLabel kOlympusIpMNNoiseReduction[] = {
    {1, "Noise Reduction"}, {2, "Noise Filter"}, {4, "Noise Filter (ISO Boost)"},
};

// DistortionCorrection (0x1011)
constexpr EnumLabel kOlympusIpMNDistortionCorrection[] = {{0, "Off"}, {1, "On"}};

// ShadingCompensation (0x1012)
constexpr EnumLabel kOlympusIpMNShadingCompensation[] = {{0, "Off"}, {1, "On"}};

// FaceDetect (0x1200)
constexpr EnumLabel kOlympusIpMNFaceDetect[] = {{0, "Off"}, {1, "On"}};

// For the fixed colour temperatures, the green level sits 0x11 above the matching red/blue row:
// 3000K is 0x0102 and 0x0113, 5300K is 0x010a and 0x011b, 7500K is 0x010d and 0x011e. The rule
// stops there. Adding 0x11 to CWB1 at 0x010e gives 0x011f, which is the plain WB_GLevel, and
// adding it to WB_RBLevels at 0x0100 gives 0x0111, which is CWB4. CropLeft and CropTop are kUShort
// while CropWidth and CropHeight are kULong, so code reading the four together must take the type
// from each row. The row at 0x0000 is kUShort, where the other tables with that tag use
// kUndefined.
constexpr TagRow kOlympusIpMNRows[] = {
    {0x0000, "ImageProcessingVersion", kUShort, 0, 0, 0, "Image processing version"},
    {0x0100, "WB_RBLevels", kUShort, 0, 0, 0, "WB RB levels"},
    {0x0102, "WB_RBLevels3000K", kUShort, 0, 0, 0, "WB RB levels 3000K"},
    {0x0103, "WB_RBLevels3300K", kUShort, 0, 0, 0, "WB RB levels 3300K"},
    {0x0104, "WB_RBLevels3600K", kUShort, 0, 0, 0, "WB RB levels 3600K"},
    {0x0105, "WB_RBLevels3900K", kUShort, 0, 0, 0, "WB RB levels 3900K"},
    {0x0106, "WB_RBLevels4000K", kUShort, 0, 0, 0, "WB RB levels 4000K"},
    {0x0107, "WB_RBLevels4300K", kUShort, 0, 0, 0, "WB RB levels 4300K"},
    {0x0108, "WB_RBLevels4500K", kUShort, 0, 0, 0, "WB RB levels 4500K"},
    {0x0109, "WB_RBLevels4800K", kUShort, 0, 0, 0, "WB RB levels 4800K"},
    {0x010a, "WB_RBLevels5300K", kUShort, 0, 0, 0, "WB RB levels 5300K"},
    {0x010b, "WB_RBLevels6000K", kUShort, 0, 0, 0, "WB RB levels 6000K"},
    {0x010c, "WB_RBLevels6600K", kUShort, 0, 0, 0, "WB RB levels 6600K"},
    {0x010d, "WB_RBLevels7500K", kUShort, 0, 0, 0, "WB RB levels 7500K"},
    {0x010e, "WB_RBLevelsCWB1", kUShort, 0, 0, 0, "WB RB levels CWB1"},
    {0x010f, "WB_RBLevelsCWB2", kUShort, 0, 0, 0, "WB RB levels CWB2"},
    {0x0110, "WB_RBLevelsCWB3", kUShort, 0, 0, 0, "WB RB levels CWB3"},
    {0x0111, "WB_RBLevelsCWB4", kUShort, 0, 0, 0, "WB RB levels CWB4"},
    {0x0113, "WB_GLevel3000K", kUShort, 0, 0, 0, "WB G level 3000K"},
    {0x0114, "WB_GLevel3300K", kUShort, 0, 0, 0, "WB G level 3300K"},
    {0x0115, "WB_GLevel3600K", kUShort, 0, 0, 0, "WB G level 3600K"},
    {0x0116, "WB_GLevel3900K", kUShort, 0, 0, 0, "WB G level 3900K"},
    {0x0117, "WB_GLevel4000K", kUShort, 0, 0, 0, "WB G level 4000K"},
    {0x0118, "WB_GLevel4300K", kUShort, 0, 0, 0, "WB G level 4300K"},
    {0x0119, "WB_GLevel4500K", kUShort, 0, 0, 0, "WB G level 4500K"},
    {0x011a, "WB_GLevel4800K", kUShort, 0, 0, 0, "WB G level 4800K"},
    {0x011b, "WB_GLevel5300K", kUShort, 0, 0, 0, "WB G level 5300K"},
    {0x011c, "WB_GLevel6000K", kUShort, 0, 0, 0, "WB G level 6000K"},
    {0x011d, "WB_GLevel6600K", kUShort, 0, 0, 0, "WB G level 6600K"},
    {0x011e, "WB_GLevel7500K", kUShort, 0, 0, 0, "WB G level 7500K"},
    {0x011f, "WB_GLevel", kUShort, 0, 0, 0, "WB G level"},
    {0x0200, "ColorMatrix", kUShort, 0, 0, 0, "Color matrix"},
    {0x0300, "Enhancer", kUShort, 0, 0, 0, "Enhancer"},
    {0x0301, "EnhancerValues", kUShort, 0, 0, 0, "Enhancer values"},
    {0x0310, "CoringFilter", kUShort, 0, 0, 0, "Coring filter"},
    {0x0311, "CoringValues", kUShort, 0, 0, 0, "Coring values"},
    {0x0600, "BlackLevel", kUShort, 0, 0, 0, "Black level"},
    {0x0610, "GainBase", kUShort, 0, 0, 0, "Gain base"},
    {0x0611, "ValidBits", kUShort, 0, 0, 0, "Valid bits"},
    {0x0612, "CropLeft", kUShort, 0, 0, 0, "Crop left"},
    {0x0613, "CropTop", kUShort, 0, 0, 0, "Crop top"},
    {0x0614, "CropWidth", kULong, 0, 0, 0, "Crop width"},
    {0x0615, "CropHeight", kULong, 0, 0, 0, "Crop height"},
    {0x1010, "NoiseReduction", kUShort, 0, 0, 0,
     "Noise reduction", Labels(kOlympusIpMNNoiseReduction)},
    {0x1011, "DistortionCorrection", kUShort, 0, 0, 0,
     "Distortion correction", Labels(kOlympusIpMNDistortionCorrection)},
    {0x1012, "ShadingCompensation", kUShort, 0, 0, 0,
     "Shading compensation", Labels(kOlympusIpMNShadingCompensation)},
    {0x1200, "FaceDetect", kUShort, 0, 0, 0, "Face detect", Labels(kOlympusIpMNFaceDetect)},
    {0x1201, "FaceDetectArea", kSLong, 0, 0, 0, "Face detect area"},
};
// Passing this assertion does not make the labelled rows interchangeable with those of other
// groups. NoiseReduction value 1 reads "Noise Reduction" here but "On" in group 28, and 0 has a
// label only in group 28.
static_assert(AllRowsNamed(kOlympusIpMNRows));

// ---- Group 35, OlympusFiMN ----

// AutoFocus (0x0209)
constexpr EnumLabel kOlympusFiMNAutoFocus[] = {{0, "Off"}, {1, "On"}};

// ExternalFlash (0x1201)
constexpr EnumLabel kOlympusFiMNExternalFlash[] = {{0, "Off"}, {1, "On"}};

// ExternalFlashBounce (0x1204)
constexpr EnumLabel kOlympusFiMNExternalFlashBounce[] = {{0, "Bounce or Off"}, {1, "Direct"}};

// InternalFlash (0x1208)
constexpr EnumLabel kOlympusFiMNInternalFlash[] = {{0, "Off"}, {1, "On"}};

// Some names also occur in group 28 with another meaning or type. ExternalFlashBounce is the
// sharpest case: 1 means Direct here but On in group 28, and 0 covers both bouncing and no flash,
// so this value alone cannot tell those two apart. SensorTemperature is kSLong and can hold values
// below zero, which the kUShort row in group 28 cannot. ExternalFlashZoom is kURational here and
// kUShort there. The step from AutoFocus at 0x0209 to SceneDetect at 0x0210 is seven in
// hexadecimal, not one. ImageStabilization is kUndefined and has no labels, so the table gives its
// bytes no meaning.
constexpr TagRow kOlympusFiMNRows[] = {
    {0x0000, "FocusInfoVersion", kUndefined, 0, 0, 0, "Focus info version"},
    {0x0209, "AutoFocus", kUShort, 0, 0, 0, "Auto focus", Labels(kOlympusFiMNAutoFocus)},
    {0x0210, "SceneDetect", kUShort, 0, 0, 0, "Scene detect"},
    {0x0211, "SceneArea", kULong, 0, 0, 0, "Scene area"},
    {0x0212, "SceneDetectData", kULong, 0, 0, 0, "Scene detect data"},
    {0x0300, "ZoomStepCount", kUShort, 0, 0, 0, "Zoom step count"},
    {0x0301, "FocusStepCount", kUShort, 0, 0, 0, "Focus step count"},
    {0x0303, "FocusStepInfinity", kUShort, 0, 0, 0, "Focus step infinity"},
    {0x0304, "FocusStepNear", kUShort, 0, 0, 0, "Focus step near"},
    {0x0305, "FocusDistance", kURational, 0, 0, 0, "Focus distance"},
    {0x0308, "AFPoint", kUShort, 0, 0, 0, "AF point"},
    {0x1201, "ExternalFlash", kUShort, 0, 0, 0,
     "External flash", Labels(kOlympusFiMNExternalFlash)},
    {0x1203, "ExternalFlashGuideNumber", kSRational, 0, 0, 0, "External flash guide number"},
    {0x1204, "ExternalFlashBounce", kUShort, 0, 0, 0,
     "External flash bounce", Labels(kOlympusFiMNExternalFlashBounce)},
    {0x1205, "ExternalFlashZoom", kURational, 0, 0, 0, "External flash zoom"},
    {0x1208, "InternalFlash", kUShort, 0, 0, 0,
     "Internal flash", Labels(kOlympusFiMNInternalFlash)},
    {0x1209, "ManualFlash", kUShort, 0, 0, 0, "Manual flash"},
    {0x1500, "SensorTemperature", kSLong, 0, 0, 0, "Sensor temperature"},
    {0x1600, "ImageStabilization", kUndefined, 0, 0, 0, "Image stabilization"},
};
// Rows without a Labels() argument, such as SceneDetect and ManualFlash, leave the last field at
// its default. Code that turns values into text therefore has to handle rows with no label list as
// well as values absent from a list.
static_assert(AllRowsNamed(kOlympusFiMNRows));

// ---- Group 36, OlympusFe1MN ----

constexpr TagRow kOlympusFe1MNRows[] = {
    {0x0100, "BodyFirmwareVersion", kAscii, 0, 0, 0, "Body firmware version"},
};
// This group has one row and, unlike the nested groups above, no version row at 0x0000, so code
// cannot count on finding that tag in each table. The row cannot simply be deleted to empty the
// group: an array of unknown bound needs at least one initializer, and the table would then fail
// to compile before this check is reached.
static_assert(AllRowsNamed(kOlympusFe1MNRows));

// ---- Group 45, OlympusRiMN ----

// LightSource (0x1000)
constexpr EnumLabel kOlympusRiMNLightSource[] = {
    {0, "Unknown"}, {16, "Shade"}, {17, "Cloudy"}, {18, "Fine Weather"},
    {20, "Tungsten (incandescent)"}, {22, "Evening Sunlight"},
    {33, "Daylight Fluorescent (D 5700 - 7100K)"}, {34, "Day White Fluorescent (N 4600 - 5400K)"},
    {35, "Cool White Fluorescent (W 3900 - 4500K)"}, {36, "White Fluorescent (WW 3200 - 3700K)"},
    {256, "One Touch White Balance"}, {512, "Custom 1-4"},
};

// The balance rows and the LightSource codes describe the same kinds of light but are numbered
// apart: Shade is tag 0x0120 and code 16, Tungsten is tag 0x0123 and code 20, and Cool White
// Fluorescent is tag 0x0132 and code 35. No single offset turns a code into a tag, so pairing them
// needs an explicit mapping. Code 512 covers Custom 1-4 in one label and does not say which of the
// four was used. Tags 0x1010 to 0x1012 are signed picture settings here, whereas group 34 uses
// them for noise, distortion and shading.
constexpr TagRow kOlympusRiMNRows[] = {
    {0x0000, "RawInfoVersion", kUndefined, 0, 0, 0, "Raw info version"},
    {0x0100, "WB_RBLevelsUsed", kUShort, 0, 0, 0, "WB_RB levels used"},
    {0x0110, "WB_RBLevelsAuto", kUShort, 0, 0, 0, "WB_RB levels auto"},
    {0x0120, "WB_RBLevelsShade", kUShort, 0, 0, 0, "WB_RB levels shade"},
    {0x0121, "WB_RBLevelsCloudy", kUShort, 0, 0, 0, "WB_RB levels cloudy"},
    {0x0122, "WB_RBLevelsFineWeather", kUShort, 0, 0, 0, "WB_RB levels fine weather"},
    {0x0123, "WB_RBLevelsTungsten", kUShort, 0, 0, 0, "WB_RB levels tungsten"},
    {0x0124, "WB_RBLevelsEveningSunlight", kUShort, 0, 0, 0, "WB_RB levels evening sunlight"},
    {0x0130, "WB_RBLevelsDaylightFluor", kUShort, 0, 0, 0, "WB_RB levels daylight fluor"},
    {0x0131, "WB_RBLevelsDayWhiteFluor", kUShort, 0, 0, 0, "WB_RB levels day white fluor"},
    {0x0132, "WB_RBLevelsCoolWhiteFluor", kUShort, 0, 0, 0, "WB_RB levels cool white fluor"},
    {0x0133, "WB_RBLevelsWhiteFluorescent", kUShort, 0, 0, 0, "WB_RB levels white fluorescent"},
    {0x0200, "ColorMatrix2", kUShort, 0, 0, 0, "Color matrix 2"},
    {0x0310, "CoringFilter", kUShort, 0, 0, 0, "Coring filter"},
    {0x0311, "CoringValues", kUShort, 0, 0, 0, "Coring values"},
    {0x0600, "BlackLevel2", kUShort, 0, 0, 0, "Black level 2"},
    {0x0601, "YCbCrCoefficients", kUShort, 0, 0, 0, "YCbCr coefficients"},
    {0x0611, "ValidPixelDepth", kUShort, 0, 0, 0, "Valid pixel depth"},
    {0x0612, "CropLeft", kUShort, 0, 0, 0, "Crop left"},
    {0x0613, "CropTop", kUShort, 0, 0, 0, "Crop top"},
    {0x0614, "CropWidth", kULong, 0, 0, 0, "Crop width"},
    {0x0615, "CropHeight", kULong, 0, 0, 0, "Crop height"},
    {0x1000, "LightSource", kUShort, 0, 0, 0, "Light source", Labels(kOlympusRiMNLightSource)},
    {0x1001, "WhiteBalanceComp", kSLong, 0, 0, 0, "White balance comp"},
    {0x1010, "SaturationSetting", kSLong, 0, 0, 0, "Saturation setting"},
    {0x1011, "HueSetting", kSLong, 0, 0, 0, "Hue setting"},
    {0x1012, "ContrastSetting", kSLong, 0, 0, 0, "Contrast setting"},
    {0x1013, "SharpnessSetting", kSLong, 0, 0, 0, "Sharpness setting"},
    {0x2000, "CMExposureCompensation", kSLong, 0, 0, 0, "CM exposure compensation"},
    {0x2001, "CMWhiteBalance", kUShort, 0, 0, 0, "CM white balance"},
    {0x2002, "CMWhiteBalanceComp", kSLong, 0, 0, 0, "CM white balance comp"},
    {0x2010, "CMWhiteBalanceGrayPoint", kUShort, 0, 0, 0, "CM white balance gray point"},
    {0x2020, "CMSaturation", kSLong, 0, 0, 0, "CM saturation"},
    {0x2021, "CMHue", kSLong, 0, 0, 0, "CM hue"},
    {0x2022, "CMContrast", kSLong, 0, 0, 0, "CM contrast"},
    {0x2023, "CMSharpness", kSLong, 0, 0, 0, "CM sharpness"},
};
// Several rows here repeat tag and type from group 34, such as 0x0310, 0x0311 and the crop rows
// 0x0612 to 0x0615, while others keep the tag under a new name: 0x0611 is ValidBits there and
// ValidPixelDepth here. Edits to a shared row have to be made in both tables, as neither is built
// from the other.
static_assert(AllRowsNamed(kOlympusRiMNRows));

}  // namespace catalogue
