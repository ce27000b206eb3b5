// Panasonic maker-note groups.
#include "catalogue/makernote_rows.h"

namespace catalogue {

// ---- Group 46, PanasonicMN ----

// Quality (0x0001)
constexpr EnumLabel kPanasonicMNQuality[] = {
    {2, "High"}, {3, "Normal"}, {6, "Very High"}, {7, "Raw"}, {9, "Motion Picture"},
};

// WhiteBalance (0x0003)
constexpr EnumLabel kPanasonicMNWhiteBalance[] = {
    {1, "Auto"}, {2, "Daylight"}, {3, "Cloudy"}, {4, "Halogen"}, {5, "Manual"}, {8, "Flash"},
    {10, "Black and white"}, {11, "Manual"},
};

// FocusMode (0x0007)
constexpr EnumLabel kPanasonicMNFocusMode[] = {
    {1, "Auto"}, {2, "Manual"}, {4, "Auto, focus button"}, {5, "Auto, continuous"},
};

// ImageStabilization (0x001a)
constexpr EnumLabel kPanasonicMNImageStabilization[] = {
    {2, "On, Mode 1"}, {3, "Off"}, {4, "On, Mode 2"},
};

// Macro (0x001c)
constexpr EnumLabel kPanasonicMNMacro[] = {{1, "On"}, {2, "Off"}, {257, "Tele-macro"}};

// ShootingMode (0x001f)
constexpr EnumLabel kPanasonicMNShootingMode[] = {
    {0, "Off"}, {1, "Normal"}, {2, "Portrait"}, {3, "Scenery"}, {4, "Sports"},
    {5, "Night portrait"}, {6, "Program"}, {7, "Aperture priority"}, {8, "Shutter-speed priority"},
    {9, "Macro"}, {10, "Spot"}, {11, "Manual"}, {12, "Movie preview"}, {13, "Panning"},
    {14, "Simple"}, {15, "Color effects"}, {18, "Fireworks"}, {19, "Party"}, {20, "Snow"},
    {21, "Night scenery"}, {22, "Food"}, {23, "Baby"}, {24, "Soft skin"}, {25, "Candlelight"},
    {26, "Starry night"}, {27, "High sensitivity"}, {28, "Panorama assist"}, {29, "Underwater"},
    {30, "Beach"}, {31, "Aerial photo"}, {32, "Sunset"}, {33, "Pet"}, {34, "Intelligent ISO"},
    {36, "High speed continuous shooting"}, {37, "Intelligent auto"},
};

// Audio (0x0020)
constexpr EnumLabel kPanasonicMNAudio[] = {{1, "Yes"}, {2, "No"}};

// ColorEffect (0x0028)
constexpr EnumLabel kPanasonicMNColorEffect[] = {
    {1, "Off"}, {2, "Warm"}, {3, "Cool"}, {4, "Black and white"}, {5, "Sepia"},
};

// BurstMode (0x002a)
constexpr EnumLabel kPanasonicMNBurstMode[] = {
    {0, "Off"}, {1, "Low/High quality"}, {2, "Infinite"},
};

// Contrast (0x002c)
constexpr EnumLabel kPanasonicMNContrast[] = {
    {0, "Normal"}, {1, "Low"}, {2, "High"}, {6, "Medium low"}, {7, "Medium high"}, {256, "Low"},
    {272, "Standard"}, {288, "High"},
};

// NoiseReduction (0x002d)
constexpr EnumLabel kPanasonicMNNoiseReduction[] = {
    {0, "Standard"}, {1, "Low (-1)"}, {2, "High (+1)"}, {3, "Lowest (-2)"}, {4, "Highest (+2)"},
};

// SelfTimer (0x002e)
constexpr EnumLabel kPanasonicMNSelfTimer[] = {{1, "Off"}, {2, "10s"}, {3, "2s"}};

// Rotation (0x0030)
constexpr EnumLabel kPanasonicMNRotation[] = {
    {1, "Horizontal (normal)"}, {6, "Rotate 90 CW"}, {8, "Rotate 270 CW"},
};

// ColorMode (0x0032)
constexpr EnumLabel kPanasonicMNColorMode[] = {{0, "Normal"}, {1, "Natural"}, {2, "Vivid"}};

// OpticalZoomMode (0x0034)
constexpr EnumLabel kPanasonicMNOpticalZoomMode[] = {{1, "Standard"}, {2, "EX optics"}};

// ConversionLens (0x0035)
constexpr EnumLabel kPanasonicMNConversionLens[] = {
    {1, "Off"}, {2, "Wide"}, {3, "Telephoto"}, {4, "Macro"},
};

// WorldTimeLocation (0x003a)
constexpr EnumLabel kPanasonicMNWorldTimeLocation[] = {{1, "Home"}, {2, "Destination"}};

// FilmMode (0x0042)
constexpr EnumLabel kPanasonicMNFilmMode[] = {
    {1, "Standard (color)"}, {2, "Dynamic (color)"}, {3, "Nature (color)"}, {4, "Smooth (color)"},
    {5, "Standard (B&W)"}, {6, "Dynamic (B&W)"}, {7, "Smooth (B&W)"},
};

// SceneMode (0x8001)
constexpr EnumLabel kPanasonicMNSceneMode[] = {
    {0, "Off"}, {1, "Normal"}, {2, "Portrait"}, {3, "Scenery"}, {4, "Sports"},
    {5, "Night portrait"}, {6, "Program"}, {7, "Aperture priority"}, {8, "Shutter-speed priority"},
    {9, "Macro"}, {10, "Spot"}, {11, "Manual"}, {12, "Movie preview"}, {13, "Panning"},
    {14, "Simple"}, {15, "Color effects"}, {18, "Fireworks"}, {19, "Party"}, {20, "Snow"},
    {21, "Night scenery"}, {22, "Food"}, {23, "Baby"}, {24, "Soft skin"}, {25, "Candlelight"},
    {26, "Starry night"}, {27, "High sensitivity"}, {28, "Panorama assist"}, {29, "Underwater"},
    {30, "Beach"}, {31, "Aerial photo"}, {32, "Sunset"}, {33, "Pet"}, {34, "Intelligent ISO"},
    {36, "High speed continuous shooting"}, {37, "Intelligent auto"},
};

// Each row joins a tag number to its name, value type and description, and Labels() attaches one
// of the tables above where the value is a code with a meaning. A row without Labels() leaves that
// last member at its default, as "AFMode" does. The rows are not in tag order: 0x4449 stands
// before 0x0002, so a search must not rely on rising numbers. Labels can repeat within a table:
// Contrast gives "Low" for both 1 and 256, so a label cannot be turned back into one number.
// SceneMode and ShootingMode hold equal lists in separate tables, so an edit to one leaves the
// other unchanged.
constexpr TagRow kPanasonicMNRows[] = {
    {0x0001, "Quality", kUShort, 0, 0, 0, "Image Quality", Labels(kPanasonicMNQuality)},
    {0x0004, "0x0004", kUShort, 0, 0, 0, "Unknown"},
    {0x000f, "AFMode", kByte, 0, 0, 0, "AF mode"},
    {0x0022, "0x0022", kUShort, 0, 0, 0, "Unknown"},
    {0x0023, "WhiteBalanceBias", kUShort, 0, 0, 0, "White balance adjustment"},
    {0x0026, "ExifVersion", kUndefined, 0, 0, 0, "Exif version"},
    {0x0027, "0x0027", kUShort, 0, 0, 0, "Unknown"},
    {0x002f, "0x002f", kUShort, 0, 0, 0, "Unknown"},
    {0x0031, "0x0031", kUShort, 0, 0, 0, "AF Assist Lamp"},
    {0x4449, "0x4449", kUndefined, 0, 0, 0, "Unknown"},
    {0x0002, "FirmwareVersion", kUndefined, 0, 0, 0, "Firmware version"},
    {0x0003, "WhiteBalance", kUShort, 0, 0, 0,
     "White balance setting", Labels(kPanasonicMNWhiteBalance)},
    {0x0007, "FocusMode", kUShort, 0, 0, 0, "Focus mode", Labels(kPanasonicMNFocusMode)},
    {0x001a, "ImageStabilization", kUShort, 0, 0, 0,
     "Image stabilization", Labels(kPanasonicMNImageStabilization)},
    {0x001c, "Macro", kUShort, 0, 0, 0, "Macro mode", Labels(kPanasonicMNMacro)},
    {0x001f, "ShootingMode", kUShort, 0, 0, 0, "Shooting mode", Labels(kPanasonicMNShootingMode)},
    {0x0020, "Audio", kUShort, 0, 0, 0, "Audio", Labels(kPanasonicMNAudio)},
    {0x0021, "DataDump", kUndefined, 0, 0, 0, "Data dump"},
    {0x0024, "FlashBias", kSLong, 0, 0, 0, "Flash bias"},
    {0x0025, "InternalSerialNumber", kUndefined, 0, 0, 0,
     "This number is unique, and contains the date of manufacture, but is not the same as the "
     "number printed on the camera body."},
    {0x0028, "ColorEffect", kUShort, 0, 0, 0, "Color effect", Labels(kPanasonicMNColorEffect)},
    {0x0029, "TimeSincePowerOn", kULong, 0, 0, 0,
     "Time in 1/100 s from when the camera was powered on to when the image is written to "
     "memory card"},
    {0x002a, "BurstMode", kUShort, 0, 0, 0, "Burst mode", Labels(kPanasonicMNBurstMode)},
    {0x002b, "SequenceNumber", kULong, 0, 0, 0, "Sequence number"},
    {0x002c, "Contrast", kUShort, 0, 0, 0, "Contrast setting", Labels(kPanasonicMNContrast)},
    {0x002d, "NoiseReduction", kUShort, 0, 0, 0,
     "Noise reduction", Labels(kPanasonicMNNoiseReduction)},
    {0x002e, "SelfTimer", kUShort, 0, 0, 0, "Self timer", Labels(kPanasonicMNSelfTimer)},
    {0x0030, "Rotation", kUShort, 0, 0, 0, "Rotation", Labels(kPanasonicMNRotation)},
    {0x0032, "ColorMode", kUShort, 0, 0, 0, "Color mode", Labels(kPanasonicMNColorMode)},
    {0x0033, "BabyAge", kAscii, 0, 0, 0, "Baby (or pet) age 1"},
    {0x0034, "OpticalZoomMode", kUShort, 0, 0, 0,
     "Optical zoom mode", Labels(kPanasonicMNOpticalZoomMode)},
    {0x0035, "ConversionLens", kUShort, 0, 0, 0,
     "Conversion lens", Labels(kPanasonicMNConversionLens)},
    {0x0036, "TravelDay", kUShort, 0, 0, 0, "Travel day"},
    {0x003a, "WorldTimeLocation", kUShort, 0, 0, 0,
     "World time location", Labels(kPanasonicMNWorldTimeLocation)},
    {0x003c, "ProgramISO", kUShort, 0, 0, 0, "Program ISO"},
    {0x0040, "Saturation", kUShort, 0, 0, 0, "Saturation"},
    {0x0041, "Sharpness", kUShort, 0, 0, 0, "Sharpness"},
    {0x0042, "FilmMode", kUShort, 0, 0, 0, "Film mode", Labels(kPanasonicMNFilmMode)},
    {0x0046, "WBAdjustAB", kUShort, 0, 0, 0, "WB adjust AB. Positive is a shift toward blue."},
    {0x0047, "WBAdjustGM", kUShort, 0, 0, 0, "WBAdjustGM. Positive is a shift toward green."},
    {0x0051, "LensType", kAscii, 0, 0, 0, "Lens type"},
    {0x0052, "LensSerialNumber", kAscii, 0, 0, 0, "Lens serial number"},
    {0x0053, "AccessoryType", kAscii, 0, 0, 0, "Accessory type"},
    {0x0e00, "PrintIM", kUndefined, 0, 0, 0, "PrintIM information"},
    // Cameras record these at 0x8000 to 0x8010, not 0x0800 to 0x0810.
    {0x8000, "MakerNoteVersion", kUndefined, 0, 0, 0, "MakerNote version"},
    {0x8001, "SceneMode", kUShort, 0, 0, 0, "Scene mode", Labels(kPanasonicMNSceneMode)},
    {0x8004, "WBRedLevel", kUShort, 0, 0, 0, "WB red level"},
    {0x8005, "WBGreenLevel", kUShort, 0, 0, 0, "WB green level"},
    {0x8006, "WBBlueLevel", kUShort, 0, 0, 0, "WB blue level"},
    {0x8010, "BabyAge2", kAscii, 0, 0, 0, "Baby (or pet) age 2"},
};
// Runs while compiling, so a false result stops the build and costs nothing at run time. The rows
// must stay constexpr for this, as must whatever they are built from, including the label tables
// passed to Labels(). The array has no written size, so a row added above needs no count changed
// here. Tags with no known meaning still carry a name, which is their own number as text, such as
// "0x0004" or "0x4449".
static_assert(AllRowsNamed(kPanasonicMNRows));

// ---- Group 47, PanasonicRawMN ----

constexpr TagRow kPanasonicRawMNRows[] = {
    {0x0001, "Version", kUndefined, 0, 0, 0, "Panasonic raw version"},
    {0x0002, "SensorWidth", kUShort, 0, 0, 0, "Sensor width"},
    {0x0003, "SensorHeight", kUShort, 0, 0, 0, "Sensor height"},
    {0x0004, "SensorTopBorder", kUShort, 0, 0, 0, "Sensor top border"},
    {0x0005, "SensorLeftBorder", kUShort, 0, 0, 0, "Sensor left border"},
    {0x0006, "ImageHeight", kUShort, 0, 0, 0, "Image height"},
    {0x0007, "ImageWidth", kUShort, 0, 0, 0, "Image width"},
    {0x0011, "RedBalance", kUShort, 0, 0, 0, "Red balance (found in Digilux 2 RAW images)"},
    {0x0012, "BlueBalance", kUShort, 0, 0, 0, "Blue balance"},
    {0x0017, "ISOSpeed", kUShort, 0, 0, 0, "ISO speed setting"},
    {0x0024, "WBRedLevel", kUShort, 0, 0, 0, "WB red level"},
    {0x0025, "WBGreenLevel", kUShort, 0, 0, 0, "WB green level"},
    {0x0026, "WBBlueLevel", kUShort, 0, 0, 0, "WB blue level"},
    {0x002e, "PreviewImage", kUndefined, 0, 0, 0, "Preview image"},
    {0x010f, "Make", kAscii, 0, 0, 0, "The manufacturer of the recording equipment"},
    {0x0110, "Model", kAscii, 0, 0, 0, "The model name or model number of the equipment"},
    {0x0111, "StripOffsets", kULong, 0, 0, 0, "Strip offsets"},
    {0x0112, "Orientation", kUShort, 0, 0, 0, "Orientation"},
    {0x0116, "RowsPerStrip", kUShort, 0, 0, 0, "The number of rows per strip"},
    {0x0117, "StripByteCounts", kULong, 0, 0, 0, "Strip byte counts"},
    {0x0118, "RawDataOffset", kULong, 0, 0, 0, "Raw data offset"},
    {0x8769, "ExifTag", kULong, 0, 0, 0, "A pointer to the Exif IFD"},
    {0x8825, "GPSTag", kULong, 0, 0, 0, "A pointer to the GPS Info IFD"},
};
// The raw group gets its own check because the assertion for group 46 sees only that group's
// array. Tag numbers are reused between the two groups with other meanings and types: 0x0001 is
// "Quality" as kUShort there but "Version" as kUndefined here, and 0x0024 is "FlashBias" as kSLong
// there but "WBRedLevel" as kUShort here. A tag number therefore identifies a row only together
// with its group, and rows must not be moved or merged between the arrays by number alone. No row
// in this group has a label table.
static_assert(AllRowsNamed(kPanasonicRawMNRows));

}  // namespace catalogue
