// Nikon maker-note groups.
#include "catalogue/makernote_rows.h"

namespace catalogue {

// ---- Group 24, Nikon1MN ----

constexpr TagRow kNikon1MNRows[] = {
    {0x0001, "Version", kUndefined, 0, 0, 0, "Nikon Makernote version"},
    {0x0002, "ISOSpeed", kUShort, 0, 0, 0, "ISO speed setting"},
    {0x0003, "ColorMode", kAscii, 0, 0, 0, "Color mode"},
    {0x0004, "Quality", kAscii, 0, 0, 0, "Image quality setting"},
    {0x0005, "WhiteBalance", kAscii, 0, 0, 0, "White balance"},
    {0x0006, "Sharpening", kAscii, 0, 0, 0, "Image sharpening setting"},
    {0x0007, "Focus", kAscii, 0, 0, 0, "Focus mode"},
    {0x0008, "FlashSetting", kAscii, 0, 0, 0, "Flash setting"},
    {0x000a, "0x000a", kSRational, 0, 0, 0, "Unknown"},
    {0x000f, "ISOSelection", kAscii, 0, 0, 0, "ISO selection"},
    {0x0010, "DataDump", kUndefined, 0, 0, 0, "Data dump"},
    {0x0080, "ImageAdjustment", kAscii, 0, 0, 0, "Image adjustment setting"},
    {0x0082, "AuxiliaryLens", kAscii, 0, 0, 0, "Auxiliary lens (adapter)"},
    {0x0085, "FocusDistance", kURational, 0, 0, 0, "Manual focus distance"},
    {0x0086, "DigitalZoom", kURational, 0, 0, 0, "Digital zoom setting"},
    {0x0088, "AFFocusPos", kUndefined, 0, 0, 0, "AF focus position information"},
};
// Group 24 has no label lists, because settings such as Quality, WhiteBalance and Focus are stored
// as text and need no decoding. Most of its tags return in group 26 with the same name and type,
// but 0x000a is a signed rational here and an unsigned one there, so the two tables cannot be
// merged as they stand. The row for 0x000a is named by its own hex text, which gives a tag of
// unknown meaning a usable name.
static_assert(AllRowsNamed(kNikon1MNRows));

// ---- Group 25, Nikon2MN ----

// Quality (0x0003)
constexpr EnumLabel kNikon2MNQuality[] = {
    {1, "VGA Basic"}, {2, "VGA Normal"}, {3, "VGA Fine"}, {4, "SXGA Basic"}, {5, "SXGA Normal"},
    {6, "SXGA Fine"},
};

// ColorMode (0x0004)
constexpr EnumLabel kNikon2MNColorMode[] = {{1, "Color"}, {2, "Monochrome"}};

// ImageAdjustment (0x0005)
constexpr EnumLabel kNikon2MNImageAdjustment[] = {
    {0, "Normal"}, {1, "Bright+"}, {2, "Bright-"}, {3, "Contrast+"}, {4, "Contrast-"},
};

// ISOSpeed (0x0006)
constexpr EnumLabel kNikon2MNISOSpeed[] = {{0, "80"}, {2, "160"}, {4, "320"}, {5, "100"}};

// WhiteBalance (0x0007)
constexpr EnumLabel kNikon2MNWhiteBalance[] = {
    {0, "Auto"}, {1, "Preset"}, {2, "Daylight"}, {3, "Incandescent"}, {4, "Fluorescent"},
    {5, "Cloudy"}, {6, "Speedlight"},
};

// Tags are not in ascending order: the text rows come first, up to 0x0f00, and the numeric ones
// then start again at 0x0003. A binary search by tag could therefore miss rows, so this array has
// to be scanned or sorted first. Meanings differ from groups 24 and 26 as well: 0x0003 is a
// numeric Quality here but a text ColorMode there, and DigitalZoom is text here but a rational
// there. Codes follow no scale: ISOSpeed 4 is "320" while 5 is "100", so a missing code such as 3
// cannot be interpolated. Quality and ColorMode start at 1, leaving 0 without a label.
constexpr TagRow kNikon2MNRows[] = {
    {0x0002, "0x0002", kAscii, 0, 0, 0, "Unknown"},
    {0x0002, "0x0002", kAscii, 0, 0, 0, "Unknown"},
    {0x0009, "0x0009", kAscii, 0, 0, 0, "Unknown"},
    {0x000a, "DigitalZoom", kAscii, 0, 0, 0, "Digital zoom setting"},
    {0x0f00, "0x0f00", kAscii, 0, 0, 0, "Unknown"},
    {0x0003, "Quality", kUShort, 0, 0, 0, "Image quality setting", Labels(kNikon2MNQuality)},
    {0x0004, "ColorMode", kUShort, 0, 0, 0, "Color mode", Labels(kNikon2MNColorMode)},
    {0x0005, "ImageAdjustment", kUShort, 0, 0, 0,
     "Image adjustment setting", Labels(kNikon2MNImageAdjustment)},
    {0x0006, "ISOSpeed", kUShort, 0, 0, 0, "ISO speed setting", Labels(kNikon2MNISOSpeed)},
    {0x0007, "WhiteBalance", kUShort, 0, 0, 0, "White balance", Labels(kNikon2MNWhiteBalance)},
    {0x0008, "Focus", kURational, 0, 0, 0, "Focus mode"},
    {0x000b, "AuxiliaryLens", kUShort, 0, 0, 0, "Auxiliary lens (adapter)"},
};
// Checks names for group 25, not the agreement of types between groups. AuxiliaryLens, for
// example, is an unsigned short at 0x000b here but text at 0x0082 in groups 24 and 26, so a reader
// that picks its decoding by name alone would go wrong; group and tag together decide it.
static_assert(AllRowsNamed(kNikon2MNRows));

// ---- Group 26, Nikon3MN ----

// FlashComp (0x0012)
constexpr EnumLabel kNikon3MNFlashComp[] = {
    {6, "+1.0 EV"}, {4, "+0.7 EV"}, {3, "+0.5 EV"}, {2, "+0.3 EV"}, {0, "0.0 EV"}, {254, "-0.3 EV"},
    {253, "-0.5 EV"}, {252, "-0.7 EV"}, {250, "-1.0 EV"}, {248, "-1.3 EV"}, {247, "-1.5 EV"},
    {246, "-1.7 EV"}, {244, "-2.0 EV"}, {242, "-2.3 EV"}, {241, "-2.5 EV"}, {240, "-2.7 EV"},
    {238, "-3.0 EV"},
};

// FlashBracketComp (0x0018)
constexpr EnumLabel kNikon3MNFlashBracketComp[] = {
    {6, "+1.0 EV"}, {4, "+0.7 EV"}, {3, "+0.5 EV"}, {2, "+0.3 EV"}, {0, "0.0 EV"}, {254, "-0.3 EV"},
    {253, "-0.5 EV"}, {252, "-0.7 EV"}, {250, "-1.0 EV"}, {248, "-1.3 EV"}, {247, "-1.5 EV"},
    {246, "-1.7 EV"}, {244, "-2.0 EV"}, {242, "-2.3 EV"}, {241, "-2.5 EV"}, {240, "-2.7 EV"},
    {238, "-3.0 EV"},
};

// ColorSpace (0x001e)
constexpr EnumLabel kNikon3MNColorSpace[] = {{1, "sRGB"}, {2, "Adobe RGB"}};

// ImageAuthentication (0x0020)
constexpr EnumLabel kNikon3MNImageAuthentication[] = {{0, "Off"}, {1, "On"}};

// ActiveDLighting (0x0022)
constexpr EnumLabel kNikon3MNActiveDLighting[] = {
    {0, "Off"}, {1, "Low"}, {3, "Normal"}, {5, "High"},
};

// VignetteControl (0x002a)
constexpr EnumLabel kNikon3MNVignetteControl[] = {
    {0, "Off"}, {1, "Low"}, {3, "Normal"}, {5, "High"},
};

// FlashMode (0x0087)
constexpr EnumLabel kNikon3MNFlashMode[] = {
    {0, "Did not fire"}, {1, "Fire, manual"}, {7, "Fire, external"}, {8, "Fire, commander mode"},
    {9, "Fire, TTL mode"},
};

// ShootingMode (0x0089)
constexpr EnumLabel kNikon3MNShootingMode[] = {
    {1, "Continuous"}, {2, "Delay"}, {4, "PC contro"}, {16, "Exposure bracketing"},
    {32, "Auto ISO"}, {64, "White balance bracketing"}, {128, "IR control"},
};

// AutoBracketRelease (0x008a)
constexpr EnumLabel kNikon3MNAutoBracketRelease[] = {
    {0, "None"}, {1, "Auto release"}, {2, "Manual release"},
};

// NEFCompression (0x0093)
constexpr EnumLabel kNikon3MNNEFCompression[] = {
    {1, "Lossy (type 1)"}, {2, "Uncompressed"}, {3, "Lossless"}, {4, "Lossy (type 2)"},
};

// RetouchHistory (0x009e)
constexpr EnumLabel kNikon3MNRetouchHistory[] = {
    {0, "None"}, {3, "B & W"}, {4, "Sepia"}, {5, "Trim"}, {6, "Small picture"}, {7, "D-Lighting"},
    {8, "Red eye"}, {9, "Cyanotype"}, {10, "Sky light"}, {11, "Warm tone"}, {12, "Color custom"},
    {13, "Image overlay"},
};

// HighISONoiseReduction (0x00b1)
constexpr EnumLabel kNikon3MNHighISONoiseReduction[] = {
    {0, "Off"}, {1, "Minimal"}, {2, "Low"}, {4, "Normal"}, {6, "High"},
};

constexpr TagRow kNikon3MNRows[] = {
    {0x0001, "Version", kUndefined, 0, 0, 0, "Nikon Makernote version"},
    {0x0002, "ISOSpeed", kUShort, 0, 0, 0, "ISO speed setting"},
    {0x0003, "ColorMode", kAscii, 0, 0, 0, "Color mode"},
    {0x0004, "Quality", kAscii, 0, 0, 0, "Image quality setting"},
    {0x0005, "WhiteBalance", kAscii, 0, 0, 0, "White balance"},
    {0x0006, "Sharpening", kAscii, 0, 0, 0, "Image sharpening setting"},
    {0x0007, "Focus", kAscii, 0, 0, 0, "Focus mode"},
    {0x0008, "FlashSetting", kAscii, 0, 0, 0, "Flash setting"},
    {0x0009, "FlashDevice", kAscii, 0, 0, 0, "Flash device"},
    {0x000a, "0x000a", kURational, 0, 0, 0, "Unknown"},
    {0x000b, "WhiteBalanceBias", kSLong, 0, 0, 0, "White balance bias"},
    {0x000c, "ColorBalance1", kURational, 0, 0, 0, "WB RB levels"},
    {0x000d, "ProgramShift", kUndefined, 0, 0, 0, "Program shift"},
    {0x000e, "ExposureDiff", kUndefined, 0, 0, 0, "Exposure difference"},
    {0x000f, "ISOSelection", kAscii, 0, 0, 0, "ISO selection"},
    {0x0010, "DataDump", kUndefined, 0, 0, 0, "Data dump"},
    {0x0011, "Preview", kUndefined, 0, 0, 0, "Offset to an IFD containing a preview image"},
    {0x0012, "FlashComp", kUndefined, 0, 0, 0,
     "Flash compensation setting", Labels(kNikon3MNFlashComp)},
    {0x0013, "ISOSettings", kUShort, 0, 0, 0, "ISO setting"},
    {0x0016, "ImageBoundary", kUShort, 0, 0, 0, "Image boundary"},
    {0x0017, "0x0017", kUndefined, 0, 0, 0, "Flash exposure comp"},
    {0x0018, "FlashBracketComp", kUndefined, 0, 0, 0,
     "Flash bracket compensation applied", Labels(kNikon3MNFlashBracketComp)},
    {0x0019, "ExposureBracketComp", kSRational, 0, 0, 0, "AE bracket compensation applied"},
    {0x001a, "ImageProcessing", kAscii, 0, 0, 0, "Image processing"},
    {0x001b, "CropHiSpeed", kUShort, 0, 0, 0, "Crop high speed"},
    {0x001d, "SerialNumber", kAscii, 0, 0, 0, "Serial Number"},
    {0x001e, "ColorSpace", kUShort, 0, 0, 0, "Color space", Labels(kNikon3MNColorSpace)},
    {0x001f, "VRInfo", kUndefined, 0, 0, 0, "VR info"},
    {0x0020, "ImageAuthentication", kByte, 0, 0, 0,
     "Image authentication", Labels(kNikon3MNImageAuthentication)},
    {0x0022, "ActiveDLighting", kUShort, 0, 0, 0,
     "ActiveD-lighting", Labels(kNikon3MNActiveDLighting)},
    {0x0023, "PictureControl", kUndefined, 0, 0, 0, " Picture control"},
    {0x0024, "WorldTime", kUndefined, 0, 0, 0, "World time"},
    {0x0025, "ISOInfo", kUndefined, 0, 0, 0, "ISO info"},
    {0x002a, "VignetteControl", kUShort, 0, 0, 0,
     "Vignette control", Labels(kNikon3MNVignetteControl)},
    {0x0080, "ImageAdjustment", kAscii, 0, 0, 0, "Image adjustment setting"},
    {0x0081, "ToneComp", kAscii, 0, 0, 0, "Tone compensation"},
    {0x0082, "AuxiliaryLens", kAscii, 0, 0, 0, "Auxiliary lens (adapter)"},
    {0x0083, "LensType", kByte, 0, 0, 0, "Lens type"},
    {0x0084, "Lens", kURational, 0, 0, 0, "Lens"},
    {0x0085, "FocusDistance", kURational, 0, 0, 0, "Manual focus distance"},
    {0x0086, "DigitalZoom", kURational, 0, 0, 0, "Digital zoom setting"},
    {0x0087, "FlashMode", kByte, 0, 0, 0, "Mode of flash used", Labels(kNikon3MNFlashMode)},
    {0x0088, "AFFocusPos", kUndefined, 0, 0, 0, "AF info"},
    {0x0089, "ShootingMode", kUndefined, 0, 0, 0, "Shooting mode", Labels(kNikon3MNShootingMode)},
    // The trailing blank belongs to the name.
    {0x008a, "AutoBracketRelease ", kUShort, 0, 0, 0,
     "Auto bracket release", Labels(kNikon3MNAutoBracketRelease)},
    {0x008b, "LensFStops", kUndefined, 0, 0, 0, "Lens FStops"},
    {0x008c, "ToneCurve", kUndefined, 0, 0, 0, "Contrast curve"},
    {0x008f, "SceneMode", kAscii, 0, 0, 0, "Scene mode"},
    {0x0090, "LightSource", kAscii, 0, 0, 0, "Light source"},
    {0x0091, "ShotInfo", kUndefined, 0, 0, 0, "Shot info"},
    {0x0092, "HueAdjustment", kUShort, 0, 0, 0, "Hue adjustment"},
    // The trailing blank belongs to the name.
    {0x0093, "NEFCompression ", kUShort, 0, 0, 0,
     "NEF compression", Labels(kNikon3MNNEFCompression)},
    {0x0094, "Saturation", kUShort, 0, 0, 0, "Saturation"},
    {0x0095, "NoiseReduction", kAscii, 0, 0, 0, "Noise reduction"},
    {0x0096, "CompressionCurve", kUndefined, 0, 0, 0, "Linearization table"},
    {0x0097, "ColorBalance2", kUndefined, 0, 0, 0, "Color balance"},
    {0x0098, "LensData", kUndefined, 0, 0, 0, "Lens data settings"},
    {0x0099, "RawImageCenter", kUShort, 0, 0, 0, "Raw image center"},
    {0x009a, "SensorPixelSize", kURational, 0, 0, 0, "Sensor pixel size"},
    {0x009b, "0x009b", kUShort, 0, 0, 0, "Unknown"},
    {0x009c, "SceneAssist", kAscii, 0, 0, 0, "Scene assist"},
    {0x009e, "RetouchHistory", kUShort, 0, 0, 0,
     "Retouch history", Labels(kNikon3MNRetouchHistory)},
    {0x009f, "0x009f", kSRational, 0, 0, 0, "Unknown"},
    {0x00a0, "SerialNO", kAscii, 0, 0, 0, "Camera serial number, usually starts with \"NO= \""},
    {0x00a2, "ImageDataSize", kULong, 0, 0, 0, "Image data size"},
    {0x00a3, "0x00a3", kByte, 0, 0, 0, "Unknown"},
    {0x00a5, "ImageCount", kULong, 0, 0, 0, "Image count"},
    {0x00a6, "DeleteImageCount", kULong, 0, 0, 0, "Deleted image count"},
    {0x00a7, "ShutterCount", kULong, 0, 0, 0, "Number of shots taken by camera"},
    {0x00a8, "FlashInfo", kUndefined, 0, 0, 0, "Flash info"},
    {0x00a9, "ImageOptimization", kAscii, 0, 0, 0, "Image optimization"},
    {0x00ab, "VariProgram", kAscii, 0, 0, 0, "Program variation"},
    {0x00ac, "ImageStabilization", kAscii, 0, 0, 0, "Image stabilization"},
    {0x00ad, "AFResponse", kAscii, 0, 0, 0, "AF response"},
    {0x00b0, "MultiExposure", kUndefined, 0, 0, 0, "Multi exposure"},
    // The trailing blank belongs to the name.
    {0x00b1, "HighISONoiseReduction ", kUShort, 0, 0, 0,
     "High ISO Noise Reduction", Labels(kNikon3MNHighISONoiseReduction)},
    {0x00b3, "ToningEffect", kAscii, 0, 0, 0, "Toning effect"},
    {0x00b7, "AFInfo", kUndefined, 0, 0, 0, "AF info 2"},
    {0x00b8, "FileInfo", kUndefined, 0, 0, 0, "File info"},
    {0x0e00, "PrintIM", kUndefined, 0, 0, 0, "PrintIM information"},
    {0x0e01, "CaptureData", kUndefined, 0, 0, 0, "Capture data"},
    {0x0e09, "CaptureVersion", kAscii, 0, 0, 0, "Capture version"},
    {0x0e0e, "CaptureOffsets", kUndefined, 0, 0, 0, "Capture offsets"},
    {0x0e10, "ScanIFD", kUndefined, 0, 0, 0, "Scan IFD"},
    {0x0e1d, "CCProfile", kUndefined, 0, 0, 0, "ICC profile"},
    {0x0e1e, "CaptureOutput", kUndefined, 0, 0, 0, "Capture output"},
};
// Names count character for character, including the trailing blank that three rows above carry:
// "NEFCompression" without it does not equal the stored name, so an exact comparison fails.
// Trimming them would change the names that callers see. Similar names also stand for separate
// tags, as with SerialNumber at 0x001d and SerialNO at 0x00a0, whose text usually starts with a
// "NO= " prefix, so the two values should not be assumed to compare equal.
static_assert(AllRowsNamed(kNikon3MNRows));

}  // namespace catalogue
