// Exif group Photo (the Exif IFD).
#include "catalogue/tables_exif.h"
#include "catalogue/hooks.h"

namespace catalogue {

// ExposureProgram (0x8822)
constexpr EnumLabel kExposureProgram[] = {
    {0, "Not defined"},
    {1, "Manual"},
    {2, "Normal program"},
    {3, "Aperture priority"},
    {4, "Shutter priority"},
    {5, "Creative (Slow speed)"},
    {6, "Action (High speed)"},
    {7, "Portrait"},
    {8, "Landscape"},
};

// MeteringMode (0x9207)
constexpr EnumLabel kMeteringMode[] = {
    {1, "Average"},
    {2, "CenterWeightedAverage"},
    {3, "Spot"},
    {4, "Multispot"},
    {5, "Multi-segment"},
    {6, "Partial"},
    {255, "Other"},
};

// LightSource (0x9208)
constexpr EnumLabel kLightSource[] = {
    {0, "Auto"},
    {1, "Daylight"},
    {2, "Fluorescent"},
    {3, "Tungsten (incandescent light)"},
    {4, "Flash"},
    {9, "Fine weather"},
    {10, "Cloudy weather"},
    {11, "Shade"},
    {12, "Daylight fluorescent (D 5700 " "\xF2\xC0\xD3" " 7100K)"},
    {13, "Day white fluorescent (N 4600 " "\xF2\xC0\xD3" " 5400K)"},
    {14, "Cool white fluorescent (W 3900 " "\xF2\xC0\xD3" " 4500K)"},
    {15, "White fluorescent (WW 3200 " "\xF2\xC0\xD3" " 3700K)"},
    {17, "Standard light A"},
    {18, "Standard light B"},
    {19, "Standard light C"},
    {20, "D55"},
    {21, "D65"},
    {22, "D75"},
    {23, "D50"},
    {24, "ISO studio tungsten"},
    {255, "other light source"},
};

// Flash (0x9209)
constexpr EnumLabel kFlash[] = {
    {0, "No Flash"},
    {1, "Fired"},
    {5, "Fired, Return not detected"},
    {7, "Fired, Return detected"},
    {9, "On"},
    {13, "On, Return not detected"},
    {15, "On, Return detected"},
    {16, "Off"},
    {24, "Auto, Did not fire"},
    {25, "Auto, Fired"},
    {29, "Auto, Fired, Return not detected"},
    {31, "Auto, Fired, Return detected"},
    {32, "No flash function"},
    {65, "Fired, Red-eye reduction"},
    {69, "Fired, Red-eye reduction, Return not detected"},
    {71, "Fired, Red-eye reduction, Return detected"},
    {73, "On, Red-eye reduction"},
    {77, "On, Red-eye reduction, Return not detected"},
    {79, "On, Red-eye reduction, Return detected"},
    {89, "Auto, Fired, Red-eye reduction"},
    {93, "Auto, Fired, Red-eye reduction, Return not detected"},
    {95, "Auto, Fired, Red-eye reduction, Return detected"},
};

// ColorSpace (0xa001)
constexpr EnumLabel kColorSpace[] = {{1, "sRGB"}, {2, "Adobe RGB"}, {65535, "Uncalibrated"}};

// FocalPlaneResolutionUnit (0xa210)
constexpr EnumLabel kFocalPlaneResolutionUnit[] = {
    {1, "no unit"},
    {2, "inches"},
    {3, "cm"},
    {4, "mm"},
    {5, "um"},
};

// SensingMethod (0xa217)
constexpr EnumLabel kSensingMethod[] = {
    {1, "Not defined"},
    {2, "One-chip color area sensor"},
    {3, "Two-chip color area sensor"},
    {4, "Three-chip color area sensor"},
    {5, "Color sequential area sensor"},
    {7, "Trilinear sensor"},
    {8, "Color sequential linear sensor"},
};

// FileSource (0xa300)
constexpr EnumLabel kFileSource[] = {{3, "DSC"}};

// SceneType (0xa301)
constexpr EnumLabel kSceneType[] = {{1, "Directly photographed"}};

// CustomRendered (0xa401)
constexpr EnumLabel kCustomRendered[] = {{0, "Normal process"}, {1, "Custom process"}};

// ExposureMode (0xa402)
constexpr EnumLabel kExposureMode[] = {
    {0, "Auto exposure"},
    {1, "Manual exposure"},
    {2, "Auto bracket"},
};

// WhiteBalance (0xa403)
constexpr EnumLabel kWhiteBalance[] = {{0, "Auto"}, {1, "Manual"}};

// SceneCaptureType (0xa406)
constexpr EnumLabel kSceneCaptureType[] = {
    {0, "Standard"},
    {1, "Landscape"},
    {2, "Portrait"},
    {3, "Night scene"},
};

// GainControl (0xa407)
constexpr EnumLabel kGainControl[] = {
    {0, "None"},
    {1, "Low gain up"},
    {2, "High gain up"},
    {3, "Low gain down"},
    {4, "High gain down"},
};

// Contrast (0xa408)
constexpr EnumLabel kContrast[] = {{0, "Normal"}, {1, "Soft"}, {2, "Hard"}};

// Saturation (0xa409)
constexpr EnumLabel kSaturation[] = {{0, "Normal"}, {1, "Low"}, {2, "High"}};

// Sharpness (0xa40a)
constexpr EnumLabel kSharpness[] = {{0, "Normal"}, {1, "Soft"}, {2, "Hard"}};

// Only the third slot is filled, as in most hook sets below, so code that calls through a set has
// to test a slot for null first. The row that uses this one, 0x829a, holds plain seconds as an
// unsigned fraction: 1/250 s is stored as 1 over 250, and 30 s can be 30 over 1. Do not swap it
// with kShutterSpeedHooks, because tag 0x9201 describes the same exposure on a logarithmic APEX
// scale and the same number there means a different time.
constexpr TagHooks kExposureTimeHooks{nullptr, nullptr, FormatExposureTime};
// Used by 0x829d, which stores the F number itself, so f/8 is 8 over 1 and f/2.8 can be 28 over
// 10. The two APEX aperture rows need a different function: on that scale f/8 is 6, because APEX
// is twice the base-2 logarithm of the F number and 2 x log2(8) = 6. Pointing this set at one of
// those rows would treat the 6 as if it were f/6.
constexpr TagHooks kFNumberHooks{nullptr, nullptr, FormatFNumber};
// The one set in this table's file that also fills the second slot, with a parser; the same
// formatter stands in the first and third. ExifVersion and FlashpixVersion share it, so a change
// to either function reaches both rows, and the Iop version row too, since that file's set names
// the same functions. If the text is to turn back into the same bytes, ParseVersionText must keep
// accepting what FormatVersionText writes. A constexpr object at namespace scope has internal
// linkage, so the equally named set in the Iop file is a separate object with its own address, and
// the two definitions do not clash at link time.
constexpr TagHooks kVersionTextHooks{FormatVersionText, ParseVersionText, FormatVersionText};
// Needed because 0x9101 is typed kUndefined: its bytes are channel codes, one for each of four
// components in order, and neither the type nor a label list says so. A label list matches one
// number to one text, while here the meaning lies in the sequence. For example, the Exif codes 1,
// 2, 3, 0 stand for Y, Cb, Cr and an unused fourth component, so the order of the bytes must be
// kept and the zero is a valid entry, not an end marker.
constexpr TagHooks kComponentsConfigurationHooks{nullptr, nullptr, FormatComponentsConfiguration};
// The row 0x9201 holds an APEX value, the negative base-2 logarithm of the time in seconds. A
// stored 7 therefore means 2 to the power -7, or 1/128 s, and a 4 s exposure is stored as -2. That
// second case is why the row is typed kSRational while ExposureTime is kURational: with an
// unsigned type, exposures longer than one second could not be represented. Keep the sign in mind
// when changing either the row type or the function named here.
constexpr TagHooks kShutterSpeedHooks{nullptr, nullptr, FormatShutterSpeed};
// Shared by Aperture (0x9202) and MaxAperture (0x9205), since both hold APEX values and differ
// only in which aperture they describe. The F number is 2 to the power of half the stored value: 6
// gives 2^3 = f/8, and 0 gives f/1, so zero is a real aperture and not a missing one. A change to
// the function named here affects both rows; if one of them ever needs its own text, it needs its
// own hook set.
constexpr TagHooks kApertureHooks{nullptr, nullptr, FormatAperture};
// The row 0x9204 is signed because the bias goes both ways, and it is a fraction so that steps of
// a third are kept exactly: minus two thirds is -2 over 3, which no decimal of fixed length can
// hold. Although the unit is APEX, the value is already a difference in exposure steps, so no
// power of two is needed to read it, unlike the shutter speed and aperture rows above. A stored 0
// means no correction and is an ordinary value.
constexpr TagHooks kExposureBiasHooks{nullptr, nullptr, FormatExposureBias};
// Attached to 0x920a only, the real focal length in millimetres, where 50 mm can be stored as 50
// over 1. The 35 mm equivalent in 0xa405 looks similar but is a kUShort, reserves 0 for unknown
// and has no hooks, so a change made here does not reach it. Before reusing this set for that row,
// check that the function copes with both the integer type and the special zero.
constexpr TagHooks kFocalLengthHooks{nullptr, nullptr, FormatFocalLength};

// Rows run in ascending tag order, and no number appears twice. Labels come before hooks in a row,
// so a row with hooks but no labels must write {} to hold the place; a row that needs neither
// stops after its description. No row here has both. Label lists have gaps, so code using them
// must expect values without a text. Flash values are combinations of bits listed as whole
// numbers: 25 is 16 + 8 + 1, automatic mode plus fired, and a new combination needs its own label.
// The hook sets are defined above because their addresses are taken here.
constexpr TagRow kPhotoRows[] = {
    {0x829a, "ExposureTime", kURational, 0, 0, 0,
     "Exposure time, given in seconds (sec).", {}, &kExposureTimeHooks},
    {0x829d, "FNumber", kURational, 0, 0, 0,
     "The F number.", {}, &kFNumberHooks},
    {0x8822, "ExposureProgram", kUShort, 0, 0, 0,
     "The class of the program used by the camera to set exposure when the picture is taken.",
     Labels(kExposureProgram)},
    {0x8824, "SpectralSensitivity", kAscii, 0, 0, 0,
     "Indicates the spectral sensitivity of each channel of the camera used. The tag value is an "
     "ASCII string compatible with the standard developed by the ASTM Technical Committee."},
    {0x8827, "ISOSpeedRatings", kUShort, 0, 0, 0,
     "Indicates the ISO Speed and ISO Latitude of the camera or input device as specified in ISO "
     "12232."},
    {0x8828, "OECF", kUndefined, 0, 0, 0,
     "Indicates the Opto-Electoric Conversion Function (OECF) specified in ISO 14524. <OECF> is "
     "the relationship between the camera optical input and the image values."},
    {0x9000, "ExifVersion", kUndefined, 0, 0, 0,
     "The version of this standard supported. Nonexistence of this field is taken to mean "
     "nonconformance to the standard.", {}, &kVersionTextHooks},
    {0x9003, "DateTimeOriginal", kAscii, 0, 0, 0,
     "The date and time when the original image data was generated. For a digital still camera "
     "the date and time the picture was taken are recorded."},
    {0x9004, "DateTimeDigitized", kAscii, 0, 0, 0,
     "The date and time when the image was stored as digital data."},
    {0x9101, "ComponentsConfiguration", kUndefined, 0, 0, 0,
     "Information specific to compressed data. The channels of each component are arranged in "
     "order from the 1st component to the 4th. For uncompressed data the data arrangement is "
     "given in the <PhotometricInterpretation> tag. However, since <PhotometricInterpretation> "
     "can only express the order of Y, Cb and Cr, this tag is provided for cases when compressed "
     "data uses components other than Y, Cb, and Cr and to enable support of other sequences.",
     {}, &kComponentsConfigurationHooks},
    {0x9102, "CompressedBitsPerPixel", kURational, 0, 0, 0,
     "Information specific to compressed data. The compression mode used for a compressed image "
     "is indicated in unit bits per pixel."},
    {0x9201, "ShutterSpeed", kSRational, 0, 0, 0,
     "Shutter speed. The unit is the APEX (Additive System of Photographic Exposure) setting.",
     {}, &kShutterSpeedHooks},
    {0x9202, "Aperture", kURational, 0, 0, 0,
     "The lens aperture. The unit is the APEX value.", {}, &kApertureHooks},
    {0x9203, "Brightness", kSRational, 0, 0, 0,
     "The value of brightness. The unit is the APEX value. Ordinarily it is given in the range "
     "of -99.99 to 99.99."},
    {0x9204, "ExposureBias", kSRational, 0, 0, 0,
     "The exposure bias. The units is the APEX value. Ordinarily it is given in the range of "
     "-99.99 to 99.99.", {}, &kExposureBiasHooks},
    {0x9205, "MaxAperture", kURational, 0, 0, 0,
     "The smallest F number of the lens. The unit is the APEX value. Ordinarily it is given in "
     "the range of 00.00 to 99.99, but it is not limited to this range.", {}, &kApertureHooks},
    {0x9206, "SubjectDistance", kURational, 0, 0, 0,
     "The distance to the subject, given in meters."},
    {0x9207, "MeteringMode", kUShort, 0, 0, 0,
     "The metering mode.", Labels(kMeteringMode)},
    {0x9208, "LightSource", kUShort, 0, 0, 0,
     "The kind of light source.", Labels(kLightSource)},
    {0x9209, "Flash", kUShort, 0, 0, 0,
     "This tag is recorded when an image is taken using a strobe light (flash).", Labels(kFlash)},
    {0x920a, "FocalLength", kURational, 0, 0, 0,
     "The actual focal length of the lens, in mm. Conversion is not made to the focal length of "
     "a 35 mm film camera.", {}, &kFocalLengthHooks},
    {0x9214, "SubjectArea", kUShort, 0, 0, 0,
     "This tag indicates the location and area of the main subject in the overall scene."},
    {0x927c, "MakerNote", kUndefined, kInternal, 0, 0,
     "A tag for manufacturers of Exif writers to record any desired information. The contents "
     "are up to the manufacturer."},
    {0x9286, "UserComment", kUndefined, 0, 0, 0,
     "A tag for Exif users to write keywords or comments on the image besides those in "
     "<ImageDescription>, and without the character code limitations of the <ImageDescription> "
     "tag."},
    {0x9290, "SubSecTime", kAscii, 0, 0, 0,
     "A tag used to record fractions of seconds for the <DateTime> tag."},
    {0x9291, "SubSecTimeOriginal", kAscii, 0, 0, 0,
     "A tag used to record fractions of seconds for the <DateTimeOriginal> tag."},
    {0x9292, "SubSecTimeDigitized", kAscii, 0, 0, 0,
     "A tag used to record fractions of seconds for the <DateTimeDigitized> tag."},
    {0xa000, "FlashpixVersion", kUndefined, 0, 0, 0,
     "The FlashPix format version supported by a FPXR file.", {}, &kVersionTextHooks},
    {0xa001, "ColorSpace", kUShort, 0, 0, 0,
     "The color space information tag is always recorded as the color space specifier. Normally "
     "sRGB is used to define the color space based on the PC monitor conditions and environment. "
     "If a color space other than sRGB is used, Uncalibrated is set. Image data recorded as "
     "Uncalibrated can be treated as sRGB when it is converted to FlashPix.", Labels(kColorSpace)},
    {0xa002, "PixelXDimension", kULong, 0, 0, 0,
     "Information specific to compressed data. When a compressed file is recorded, the valid "
     "width of the meaningful image must be recorded in this tag, whether or not there is "
     "padding data or a restart marker. This tag should not exist in an uncompressed file."},
    {0xa003, "PixelYDimension", kULong, 0, 0, 0,
     "Information specific to compressed data. When a compressed file is recorded, the valid "
     "height of the meaningful image must be recorded in this tag, whether or not there is "
     "padding data or a restart marker. This tag should not exist in an uncompressed file. Since "
     "data padding is unnecessary in the vertical direction, the number of lines recorded in "
     "this valid image height tag will in fact be the same as that recorded in the SOF."},
    {0xa004, "RelatedSoundFile", kAscii, 0, 0, 0,
     "This tag is used to record the name of an audio file related to the image data. The only "
     "relational information recorded here is the Exif audio file name and extension (an ASCII "
     "string consisting of 8 characters + '.' + 3 characters). The path is not recorded."},
    {0xa005, "IopIFD", kULong, kInternal, 0, 0,
     "Interoperability IFD is composed of tags which stores the information to ensure the "
     "Interoperability and pointed by the following tag located in Exif IFD. The "
     "Interoperability structure of Interoperability IFD is the same as TIFF defined IFD "
     "structure but does not contain the image data characteristically compared with normal TIFF "
     "IFD."},
    {0xa20b, "FlashEnergy", kURational, 0, 0, 0,
     "Indicates the strobe energy at the time the image is captured, as measured in Beam Candle "
     "Power Seconds (BCPS)."},
    {0xa20c, "SpatialFrequencyResponse", kUndefined, 0, 0, 0,
     "This tag records the camera or input device spatial frequency table and SFR values in the "
     "direction of image width, image height, and diagonal direction, as specified in ISO 12233."},
    {0xa20e, "FocalPlaneXResolution", kURational, 0, 0, 0,
     "Indicates the number of pixels in the image width (X) direction per "
     "<FocalPlaneResolutionUnit> on the camera focal plane."},
    {0xa20f, "FocalPlaneYResolution", kURational, 0, 0, 0,
     "Indicates the number of pixels in the image height (V) direction per "
     "<FocalPlaneResolutionUnit> on the camera focal plane."},
    {0xa210, "FocalPlaneResolutionUnit", kUShort, 0, 0, 0,
     "Indicates the unit for measuring <FocalPlaneXResolution> and <FocalPlaneYResolution>. This "
     "value is the same as the <ResolutionUnit>.", Labels(kFocalPlaneResolutionUnit)},
    {0xa214, "SubjectLocation", kUShort, 0, 0, 0,
     "Indicates the location of the main subject in the scene. The value of this tag represents "
     "the pixel at the center of the main subject relative to the left edge, prior to rotation "
     "processing as per the <Rotation> tag. The first value indicates the X column number and "
     "second indicates the Y row number."},
    {0xa215, "ExposureIndex", kURational, 0, 0, 0,
     "Indicates the exposure index selected on the camera or input device at the time the image "
     "is captured."},
    {0xa217, "SensingMethod", kUShort, 0, 0, 0,
     "Indicates the image sensor type on the camera or input device.", Labels(kSensingMethod)},
    {0xa300, "FileSource", kUndefined, 0, 0, 0,
     "Indicates the image source. If a DSC recorded the image, this tag value of this tag always "
     "be set to 3, indicating that the image was recorded on a DSC.", Labels(kFileSource)},
    {0xa301, "SceneType", kUndefined, 0, 0, 0,
     "Indicates the type of scene. If a DSC recorded the image, this tag value must always be "
     "set to 1, indicating that the image was directly photographed.", Labels(kSceneType)},
    {0xa302, "CFAPattern", kUndefined, 0, 0, 0,
     "Indicates the color filter array (CFA) geometric pattern of the image sensor when a "
     "one-chip color area sensor is used. It does not apply to all sensing methods."},
    {0xa401, "CustomRendered", kUShort, 0, 1, 1,
     "This tag indicates the use of special processing on image data, such as rendering geared "
     "to output. When special processing is performed, the reader is expected to disable or "
     "minimize any further processing.", Labels(kCustomRendered)},
    {0xa402, "ExposureMode", kUShort, 0, 1, 1,
     "This tag indicates the exposure mode set when the image was shot. In auto-bracketing mode, "
     "the camera shoots a series of frames of the same scene at different exposure settings.",
     Labels(kExposureMode)},
    {0xa403, "WhiteBalance", kUShort, 0, 1, 1,
     "This tag indicates the white balance mode set when the image was shot.",
     Labels(kWhiteBalance)},
    {0xa404, "DigitalZoomRatio", kURational, 0, 1, 1,
     "This tag indicates the digital zoom ratio when the image was shot. If the numerator of the "
     "recorded value is 0, this indicates that digital zoom was not used."},
    {0xa405, "FocalLengthIn35mmFilm", kUShort, 0, 1, 1,
     "This tag indicates the equivalent focal length assuming a 35mm film camera, in mm. A value "
     "of 0 means the focal length is unknown. Note that this tag differs from the <FocalLength> "
     "tag."},
    {0xa406, "SceneCaptureType", kUShort, 0, 1, 1,
     "This tag indicates the type of scene that was shot. It can also be used to record the mode "
     "in which the image was shot. Note that this differs from the <SceneType> tag.",
     Labels(kSceneCaptureType)},
    {0xa407, "GainControl", kUShort, 0, 1, 1,
     "This tag indicates the degree of overall image gain adjustment.", Labels(kGainControl)},
    {0xa408, "Contrast", kUShort, 0, 1, 1,
     "This tag indicates the direction of contrast processing applied by the camera when the "
     "image was shot.", Labels(kContrast)},
    {0xa409, "Saturation", kUShort, 0, 1, 1,
     "This tag indicates the direction of saturation processing applied by the camera when the "
     "image was shot.", Labels(kSaturation)},
    {0xa40a, "Sharpness", kUShort, 0, 1, 1,
     "This tag indicates the direction of sharpness processing applied by the camera when the "
     "image was shot.", Labels(kSharpness)},
    {0xa40b, "DeviceSettingDescription", kUndefined, 0, 0, 0,
     "This tag indicates information on the picture-taking conditions of a particular camera "
     "model. The tag is used only to indicate the picture-taking conditions in the reader."},
    {0xa40c, "SubjectDistanceRange", kUShort, 0, 0, 0,
     "This tag indicates the distance to the subject."},
    {0xa420, "ImageUniqueID", kAscii, 0, 0, 0,
     "This tag indicates an identifier assigned uniquely to each image. It is recorded as an "
     "ASCII string equivalent to hexadecimal notation and 128-bit fixed length."},
};

// No row count is passed and the table has no end marker, so the length can only come from the
// array type; pass the array itself, not a pointer to its first row. The table is constexpr with
// static storage, so it is ready before any dynamic initialisation runs and stays valid for the
// whole program, even if the group merely refers to it. A const object at namespace scope is
// private to its source file unless an earlier declaration says extern, so that declaration must
// be visible here for other files to link to the group.
const GroupDef kExifPhotoGroup = Group(2, "Photo", kPhotoRows);

}  // namespace catalogue
