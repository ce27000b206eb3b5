// Fujifilm maker-note groups.
#include "catalogue/makernote_rows.h"

namespace catalogue {

// ---- Group 18, FujifilmMN ----

// Sharpness (0x1001)
constexpr EnumLabel kFujifilmMNSharpness[] = {
    {1, "Soft mode 1"}, {2, "Soft mode 2"}, {3, "Normal"}, {4, "Hard mode 1"}, {5, "Hard mode 2"},
};

// WhiteBalance (0x1002)
constexpr EnumLabel kFujifilmMNWhiteBalance[] = {
    {0, "Auto"}, {256, "Daylight"}, {512, "Cloudy"}, {768, "Fluorescent (daylight)"},
    {769, "Fluorescent (warm white)"}, {770, "Fluorescent (cool white)"}, {1024, "Incandescent"},
    {3480, "Custom"},
};

// Color (0x1003)
constexpr EnumLabel kFujifilmMNColor[] = {
    {0, "Normal"}, {256, "High"}, {512, "Low"}, {768, "None (black & white)"},
};

// Tone (0x1004)
constexpr EnumLabel kFujifilmMNTone[] = {{0, "Normal"}, {256, "High"}, {512, "Low"}};

// FlashMode (0x1010)
constexpr EnumLabel kFujifilmMNFlashMode[] = {
    {0, "Auto"}, {1, "On"}, {2, "Off"}, {3, "Red-eye reduction"},
};

// Macro (0x1020)
constexpr EnumLabel kFujifilmMNMacro[] = {{0, "Off"}, {1, "On"}};

// FocusMode (0x1021)
constexpr EnumLabel kFujifilmMNFocusMode[] = {{0, "Auto"}, {1, "Manual"}};

// SlowSync (0x1030)
constexpr EnumLabel kFujifilmMNSlowSync[] = {{0, "Off"}, {1, "On"}};

// PictureMode (0x1031)
constexpr EnumLabel kFujifilmMNPictureMode[] = {
    {0, "Auto"}, {1, "Portrait"}, {2, "Landscape"}, {4, "Sports"}, {5, "Night scene"},
    {6, "Program AE"}, {7, "Natural light"}, {8, "Anti-blur"}, {10, "Sunset"}, {11, "Museum"},
    {12, "Party"}, {13, "Flower"}, {14, "Text"}, {15, "Natural light & flash"}, {16, "Beach"},
    {17, "Snow"}, {18, "Fireworks"}, {19, "Underwater"}, {256, "Aperture-priority AE"},
    {512, "Shutter speed priority AE"}, {768, "Manual"},
};

// Continuous (0x1100)
constexpr EnumLabel kFujifilmMNContinuous[] = {{0, "Off"}, {1, "On"}, {2, "No flash & flash"}};

// FinePixColor (0x1210)
constexpr EnumLabel kFujifilmMNFinePixColor[] = {
    {0, "Standard"}, {16, "Chrome"}, {48, "Black & white"},
};

// BlurWarning (0x1300)
constexpr EnumLabel kFujifilmMNBlurWarning[] = {{0, "Off"}, {1, "On"}};

// FocusWarning (0x1301)
constexpr EnumLabel kFujifilmMNFocusWarning[] = {{0, "Off"}, {1, "On"}};

// ExposureWarning (0x1302)
constexpr EnumLabel kFujifilmMNExposureWarning[] = {{0, "Off"}, {1, "On"}};

// DynamicRange (0x1400)
constexpr EnumLabel kFujifilmMNDynamicRange[] = {{1, "Standard"}, {3, "Wide"}};

// FilmMode (0x1401)
constexpr EnumLabel kFujifilmMNFilmMode[] = {
    {0, "F0/Standard"}, {256, "F1/Studio portrait"}, {512, "F2/Fujichrome"},
    {768, "F3/Studio portrait Ex"}, {1024, "F4/Velvia"},
};

// DynamicRangeSetting (0x1402)
constexpr EnumLabel kFujifilmMNDynamicRangeSetting[] = {
    {0, "Auto (100-400%)"}, {1, "Raw"}, {256, "Standard (100%)"}, {512, "Wide mode 1 (230%)"},
    {513, "Wide mode 2 (400%)"}, {32768, "Film simulation mode"},
};

constexpr TagRow kFujifilmMNRows[] = {
    {0x0000, "Version", kUndefined, 0, 0, 0, "Fujifilm Makernote version"},
    {0x0010, "SerialNumber", kAscii, 0, 0, 0,
     "This number is unique, and contains the date of manufacture, but is not the same as the "
     "number printed on the camera body."},
    {0x1000, "Quality", kAscii, 0, 0, 0, "Image quality setting"},
    {0x1001, "Sharpness", kUShort, 0, 0, 0, "Sharpness setting", Labels(kFujifilmMNSharpness)},
    {0x1002, "WhiteBalance", kUShort, 0, 0, 0,
     "White balance setting", Labels(kFujifilmMNWhiteBalance)},
    {0x1003, "Color", kUShort, 0, 0, 0, "Chroma saturation setting", Labels(kFujifilmMNColor)},
    {0x1004, "Tone", kUShort, 0, 0, 0, "Tone (contrast) setting", Labels(kFujifilmMNTone)},
    {0x1010, "FlashMode", kUShort, 0, 0, 0,
     "Flash firing mode setting", Labels(kFujifilmMNFlashMode)},
    {0x1011, "FlashStrength", kSRational, 0, 0, 0, "Flash firing strength compensation setting"},
    {0x1020, "Macro", kUShort, 0, 0, 0, "Macro mode setting", Labels(kFujifilmMNMacro)},
    {0x1021, "FocusMode", kUShort, 0, 0, 0, "Focusing mode setting", Labels(kFujifilmMNFocusMode)},
    {0x1030, "SlowSync", kUShort, 0, 0, 0,
     "Slow synchro mode setting", Labels(kFujifilmMNSlowSync)},
    {0x1031, "PictureMode", kUShort, 0, 0, 0,
     "Picture mode setting", Labels(kFujifilmMNPictureMode)},
    {0x1100, "Continuous", kUShort, 0, 0, 0,
     "Continuous shooting or auto bracketing setting", Labels(kFujifilmMNContinuous)},
    {0x1101, "SequenceNumber", kUShort, 0, 0, 0, "Sequence number"},
    {0x1210, "FinePixColor", kUShort, 0, 0, 0,
     "Fuji FinePix color setting", Labels(kFujifilmMNFinePixColor)},
    {0x1300, "BlurWarning", kUShort, 0, 0, 0,
     "Blur warning status", Labels(kFujifilmMNBlurWarning)},
    {0x1301, "FocusWarning", kUShort, 0, 0, 0,
     "Auto Focus warning status", Labels(kFujifilmMNFocusWarning)},
    {0x1302, "ExposureWarning", kUShort, 0, 0, 0,
     "Auto exposure warning status", Labels(kFujifilmMNExposureWarning)},
    {0x1400, "DynamicRange", kUShort, 0, 0, 0, "Dynamic range", Labels(kFujifilmMNDynamicRange)},
    {0x1401, "FilmMode", kUShort, 0, 0, 0, "Film mode", Labels(kFujifilmMNFilmMode)},
    {0x1402, "DynamicRangeSetting", kUShort, 0, 0, 0,
     "Dynamic range settings", Labels(kFujifilmMNDynamicRangeSetting)},
    {0x1403, "DevelopmentDynamicRange", kUShort, 0, 0, 0, "Development dynamic range"},
    {0x1404, "MinFocalLength", kURational, 0, 0, 0, "Minimum focal length"},
    {0x1405, "MaxFocalLength", kURational, 0, 0, 0, "Maximum focal length"},
    {0x1406, "MaxApertureAtMinFocal", kURational, 0, 0, 0, "Maximum aperture at minimum focal"},
    {0x1407, "MaxApertureAtMaxFocal", kURational, 0, 0, 0, "Maximum aperture at maximum focal"},
    {0x8000, "FileSource", kAscii, 0, 0, 0, "File source"},
    {0x8002, "OrderNumber", kULong, 0, 0, 0, "Order number"},
    {0x8003, "FrameNumber", kUShort, 0, 0, 0, "Frame number"},
};
static_assert(AllRowsNamed(kFujifilmMNRows));

}  // namespace catalogue
