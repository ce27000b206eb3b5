// Exif groups Image (IFD0) and Thumbnail (IFD1).
#include "catalogue/tables_exif.h"

namespace catalogue {

// Compression (0x0103)
constexpr EnumLabel kCompression[] = {
    {1, "Uncompressed"},
    {2, "CCITT 1D"},
    {3, "T4/Group 3 Fax"},
    {4, "T6/Group 4 Fax"},
    {5, "LZW"},
    {6, "JPEG (old-style)"},
    {7, "JPEG"},
    {8, "Adobe Deflate"},
    {9, "JBIG B&W"},
    {10, "JBIG Color"},
    {32766, "Next"},
    {32771, "CCIRLEW"},
    {32773, "PackBits"},
    {32809, "Thunderscan"},
    {32895, "IT8CTPAD"},
    {32896, "IT8LW"},
    {32897, "IT8MP"},
    {32898, "IT8BL"},
    {32908, "PixarFilm"},
    {32909, "PixarLog"},
    {32946, "Deflate"},
    {32947, "DCS"},
    {34661, "JBIG"},
    {34676, "SGILog"},
    {34677, "SGILog24"},
    {34712, "JPEG 2000"},
    {34713, "Nikon NEF Compressed"},
};

// PhotometricInterpretation (0x0106)
constexpr EnumLabel kPhotometricInterpretation[] = {
    {0, "WhiteIsZero"},
    {1, "BlackIsZero"},
    {2, "RGB"},
    {3, "RGB Palette"},
    {4, "Transparency Mask"},
    {5, "CMYK"},
    {6, "YCbCr"},
    {8, "CIELab"},
    {9, "ICCLab"},
    {10, "ITULab"},
    {32803, "Color Filter Array"},
    {32844, "Pixar LogL"},
    {32845, "Pixar LogLuv"},
    {34892, "Linear Raw"},
};

// Orientation (0x0112)
constexpr EnumLabel kOrientation[] = {
    {1, "Horizontal (normal)"},
    {2, "Mirror horizontal"},
    {3, "Rotate 180"},
    {4, "Mirror vertical"},
    {5, "Mirror horizontal and rotate 270 CW"},
    {6, "Rotate 90 CW"},
    {7, "Mirror horizontal and rotate 90 CW"},
    {8, "Rotate 270 CW"},
};

// PlanarConfiguration (0x011c)
constexpr EnumLabel kPlanarConfiguration[] = {{1, "chunky"}, {2, "planar"}};

// ResolutionUnit (0x0128)
constexpr EnumLabel kResolutionUnit[] = {
    {1, "no unit"},
    {2, "inches"},
    {3, "cm"},
    {4, "mm"},
    {5, "um"},
};

// YCbCrSubSampling (0x0212)
constexpr EnumLabel kYCbCrSubSampling[] = {
    {257, "YCbCr4:4:4"},
    {258, "YCbCr4:4:0"},
    {513, "YCbCr4:2:2"},
    {514, "YCbCr4:2:0"},
    {1025, "YCbCr4:1:1"},
    {1026, "YCbCr4:1:0"},
};

// YCbCrPositioning (0x0213)
constexpr EnumLabel kYCbCrPositioning[] = {{1, "centered"}, {2, "co-sited"}};

// The rows are not strictly sorted by number: 0x013c stands before 0x013b, 0xc4a5 before 0x9216
// and 0xc624 before 0xc623. Nodes are built in row order, so sorting the table would reorder them,
// and a search here must not rely on ascending numbers. Rows that hold file offsets, their byte
// counts or pointers to other IFDs carry kInternal, since such numbers fit only the file they came
// from. The YCbCrSubSampling labels pack two components into one key, first times 256 plus second:
// 2 and 1 give 513, labelled "YCbCr4:2:2", and 2 and 2 give 514, "YCbCr4:2:0".
constexpr TagRow kImageRows[] = {
    {0x000b, "ProcessingSoftware", kAscii, 0, 0, 0,
     "The name and version of the software used to post-process the picture."},
    {0x00fe, "NewSubfileType", kUShort, 0, 0, 0,
     "A general indication of the kind of data contained in this subfile."},
    {0x0100, "ImageWidth", kULong, 0, 0, 0,
     "The number of columns of image data, equal to the number of pixels per row. In JPEG "
     "compressed data a JPEG marker is used instead of this tag."},
    {0x0101, "ImageLength", kULong, 0, 0, 0,
     "The number of rows of image data. In JPEG compressed data a JPEG marker is used instead of "
     "this tag."},
    {0x0102, "BitsPerSample", kUShort, 0, 0, 0,
     "The number of bits per image component. In this standard each component of the image is 8 "
     "bits, so the value for this tag is 8. See also <SamplesPerPixel>. In JPEG compressed data "
     "a JPEG marker is used instead of this tag."},
    {0x0103, "Compression", kUShort, 0, 0, 0,
     "The compression scheme used for the image data. When a primary image is JPEG compressed, "
     "this designation is not necessary and is omitted. When thumbnails use JPEG compression, "
     "this tag value is set to 6.", Labels(kCompression)},
    {0x0106, "PhotometricInterpretation", kUShort, 0, 0, 0,
     "The pixel composition. In JPEG compressed data a JPEG marker is used instead of this tag.",
     Labels(kPhotometricInterpretation)},
    {0x010a, "FillOrder", kUShort, 0, 0, 0,
     "The logical order of bits within a byte"},
    {0x010d, "DocumentName", kAscii, 0, 0, 0,
     "The name of the document from which this image was scanned."},
    {0x010e, "Description", kAscii, 0, 0, 0,
     "A character string giving the title of the image. It may be a comment such as \"1988 "
     "company picnic\" or the like. Two-bytes character codes cannot be used. When a 2-bytes "
     "code is necessary, the Exif Private tag <UserComment> is to be used."},
    {0x010f, "Make", kAscii, 0, 0, 0,
     "The manufacturer of the recording equipment. This is the manufacturer of the DSC, scanner, "
     "video digitizer or other equipment that generated the image. When the field is left blank, "
     "it is treated as unknown."},
    {0x0110, "Model", kAscii, 0, 0, 0,
     "The model name or model number of the equipment. This is the model name or number of the "
     "DSC, scanner, video digitizer or other equipment that generated the image. When the field "
     "is left blank, it is treated as unknown."},
    {0x0111, "StripOffsets", kULong, kInternal, 0, 0,
     "For each strip, the byte offset of that strip. It is recommended that this be selected so "
     "the number of strip bytes does not exceed 64 Kbytes. With JPEG compressed data this "
     "designation is not needed and is omitted. See also <RowsPerStrip> and <StripByteCounts>."},
    {0x0112, "Orientation", kUShort, 0, 0, 0,
     "The image orientation viewed in terms of rows and columns.", Labels(kOrientation)},
    {0x0115, "SamplesPerPixel", kUShort, kReadOnly, 0, 0,
     "The number of components per pixel. Since this standard applies to RGB and YCbCr images, "
     "the value set for this tag is 3. In JPEG compressed data a JPEG marker is used instead of "
     "this tag."},
    // One count per strip: min 1, so an imported "16" stays one component.
    {0x0116, "RowsPerStrip", kULong, 0, 1, 0,
     "The number of rows per strip. This is the number of rows in the image of one strip when an "
     "image is divided into strips. With JPEG compressed data this designation is not needed and "
     "is omitted. See also <StripOffsets> and <StripByteCounts>."},
    {0x0117, "StripByteCounts", kULong, kInternal, 0, 0,
     "The total number of bytes in each strip. With JPEG compressed data this designation is not "
     "needed and is omitted."},
    {0x011a, "XResolution", kURational, 0, 0, 0,
     "The number of pixels per <ResolutionUnit> in the <ImageWidth> direction. When the image "
     "resolution is unknown, 72 [dpi] is designated."},
    {0x011b, "YResolution", kURational, 0, 0, 0,
     "The number of pixels per <ResolutionUnit> in the <ImageLength> direction. The same value "
     "as <XResolution> is designated."},
    {0x011c, "PlanarConfiguration", kUShort, 0, 0, 0,
     "Indicates whether pixel components are recorded in a chunky or planar format. In JPEG "
     "compressed files a JPEG marker is used instead of this tag. If this field does not exist, "
     "the TIFF default of 1 (chunky) is assumed.", Labels(kPlanarConfiguration)},
    {0x0128, "ResolutionUnit", kUShort, 0, 0, 0,
     "The unit for measuring <XResolution> and <YResolution>. The same unit is used for both "
     "<XResolution> and <YResolution>. If the image resolution is unknown, 2 (inches) is "
     "designated.", Labels(kResolutionUnit)},
    {0x012d, "TransferFunction", kUShort, 0, 0, 0,
     "A transfer function for the image, described in tabular style. Normally this tag is not "
     "necessary, since color space is specified in the color space information tag "
     "(<ColorSpace>)."},
    {0x0131, "Software", kAscii, 0, 0, 0,
     "This tag records the name and version of the software or firmware of the camera or image "
     "input device used to generate the image. The detailed format is not specified, but it is "
     "recommended that the example shown below be followed. When the field is left blank, it is "
     "treated as unknown."},
    {0x0132, "DateTime", kAscii, 0, 0, 0,
     "The date and time of image creation. In Exif standard, it is the date and time the file "
     "was changed."},
    {0x013c, "HostComputer", kAscii, 0, 0, 0,
     "This tag records information about the host computer used to generate the image."},
    {0x013b, "Artist", kAscii, 0, 0, 0,
     "This tag records the name of the camera owner, photographer or image creator. The detailed "
     "format is not specified, but it is recommended that the information be written as in the "
     "example below for ease of Interoperability. When the field is left blank, it is treated as "
     "unknown. Ex.) \"Camera owner, John Smith; Photographer, Michael Brown; Image creator, Ken "
     "James\""},
    {0x013e, "WhitePoint", kURational, 0, 0, 0,
     "The chromaticity of the white point of the image. Normally this tag is not necessary, "
     "since color space is specified in the colorspace information tag (<ColorSpace>)."},
    {0x013f, "PrimaryChromaticities", kURational, 0, 0, 0,
     "The chromaticity of the three primary colors of the image. Normally this tag is not "
     "necessary, since colorspace is specified in the colorspace information tag (<ColorSpace>)."},
    {0x0142, "TileWidth", kUShort, 0, 0, 0,
     "The tile width in pixels. This is the number of columns in each tile."},
    {0x0143, "TileLength", kUShort, 0, 0, 0,
     "The tile length (height) in pixels. This is the number of rows in each tile."},
    // Offsets into the file, like StripOffsets: internal, so never exported or written.
    {0x0144, "TileOffsets", kUShort, kInternal, 0, 0,
     "For each tile, the byte offset of that tile, as compressed and stored on disk. The offset "
     "is specified with respect to the beginning of the TIFF file. Note that this implies that "
     "each tile has a location independent of the locations of other tiles."},
    // The lengths of the tiles at TileOffsets: internal as well.
    {0x0145, "TileByteCounts", kUShort, kInternal, 0, 0,
     "For each tile, the number of (compressed) bytes in that tile. See TileOffsets for a "
     "description of how the byte counts are ordered."},
    {0x014a, "SubIFD", kULong, kInternal, 0, 0,
     "Defined by Adobe Corporation to enable TIFF Trees within a TIFF file."},
    {0x0156, "TransferRange", kUShort, 0, 0, 0,
     "Expands the range of the TransferFunction"},
    {0x0200, "JPEGProc", kULong, 0, 0, 0,
     "This field indicates the process used to produce the compressed data"},
    {0x0201, "JPEGInterchangeFormat", kULong, kInternal, 0, 0,
     "The offset to the start byte (SOI) of JPEG compressed thumbnail data. This is not used for "
     "primary image JPEG data."},
    {0x0202, "JPEGInterchangeFormatLength", kULong, kInternal, 0, 0,
     "The number of bytes of JPEG compressed thumbnail data. This is not used for primary image "
     "JPEG data. JPEG thumbnails are not divided but are recorded as a continuous JPEG bitstream "
     "from SOI to EOI. Appn and COM markers should not be recorded. Compressed thumbnails must "
     "be recorded in no more than 64 Kbytes, including all other data to be recorded in APP1."},
    {0x0211, "YCbCrCoefficients", kURational, 0, 0, 0,
     "The matrix coefficients for transformation from RGB to YCbCr image data. No default is "
     "given in TIFF; but here the value given in Appendix E, \"Color Space Guidelines\", is used "
     "as the default. The color space is declared in a color space information tag, with the "
     "default being the value that gives the optimal image characteristics Interoperability this "
     "condition."},
    {0x0212, "YCbCrSubSampling", kUShort, 0, 0, 0,
     "The sampling ratio of chrominance components in relation to the luminance component. In "
     "JPEG compressed data a JPEG marker is used instead of this tag.", Labels(kYCbCrSubSampling)},
    {0x0213, "YCbCrPositioning", kUShort, 0, 0, 0,
     "The position of chrominance components in relation to the luminance component. This field "
     "is designated only for JPEG compressed data or uncompressed YCbCr data. The TIFF default "
     "is 1 (centered); but when Y:Cb:Cr = 4:2:2 it is recommended in this standard that 2 "
     "(co-sited) be used to record data, in order to improve the image quality when viewed on TV "
     "systems. When this field does not exist, the reader shall assume the TIFF default. In the "
     "case of Y:Cb:Cr = 4:2:0, the TIFF default (centered) is recommended. If the reader does "
     "not have the capability of supporting both kinds of <YCbCrPositioning>, it shall follow "
     "the TIFF default regardless of the value in this field. It is preferable that readers be "
     "able to support both centered and co-sited positioning.", Labels(kYCbCrPositioning)},
    {0x0214, "ReferenceBlackWhite", kURational, 0, 0, 0,
     "The reference black point value and reference white point value. No defaults are given in "
     "TIFF, but the values below are given as defaults here. The color space is declared in a "
     "color space information tag, with the default being the value that gives the optimal image "
     "characteristics Interoperability these conditions."},
    {0x02bc, "XMLPacket", kByte, 0, 0, 0,
     "XMP Metadata (Adobe technote 9-14-02)"},
    {0x4746, "Rating", kUShort, 0, 0, 0,
     "Rating tag used by Windows"},
    {0x4749, "RatingPercent", kUShort, 0, 0, 0,
     "Rating tag used by Windows, value in percent"},
    {0x828d, "CFARepeatPatternDim", kUShort, 0, 0, 0,
     "Contains two values representing the minimum rows and columns to define the repeating "
     "patterns of the color filter array"},
    {0x828e, "CFAPattern", kByte, 0, 0, 0,
     "Indicates the color filter array (CFA) geometric pattern of the image sensor when a "
     "one-chip color area sensor is used. It does not apply to all sensing methods"},
    {0x828f, "BatteryLevel", kURational, 0, 0, 0,
     "Contains a value of the battery level as a fraction or string"},
    {0x8298, "Copyright", kAscii, 0, 0, 0,
     "Copyright information. In this standard the tag is used to indicate both the photographer "
     "and editor copyrights. It is the copyright notice of the person or organization claiming "
     "rights to the image. The Interoperability copyright statement including date and rights "
     "should be written in this field; e.g., \"Copyright, John Smith, 19xx. All rights "
     "reserved.\". In this standard the field records both the photographer and editor "
     "copyrights, with each recorded in a separate part of the statement. When there is a clear "
     "distinction between the photographer and editor copyrights, these are to be written in the "
     "order of photographer followed by editor copyright, separated by NULL (in this case since "
     "the statement also ends with a NULL, there are two NULL codes). When only the photographer "
     "copyright is given, it is terminated by one NULL code. When only the editor copyright is "
     "given, the photographer copyright part consists of one space followed by a terminating "
     "NULL code, then the editor copyright is given. When the field is left blank, it is treated "
     "as unknown."},
    {0x83bb, "IPTC-NAA", kUndefined, 0, 0, 0,
     "Contains an IPTC/NAA record"},
    {0x8649, "PhotoshopSettings", kUndefined, 0, 0, 0,
     "Contains information embedded by the Adobe Photoshop application"},
    {0x8769, "ExifIFD", kULong, kInternal, 0, 0,
     "A pointer to the Exif IFD. Interoperability, Exif IFD has the same structure as that of "
     "the IFD specified in TIFF. ordinarily, however, it does not contain image data as in the "
     "case of TIFF."},
    {0x8773, "ICC_Profile", kUndefined, 0, 0, 0,
     "Contains an InterColor Consortium (ICC) format color space characterization/profile"},
    {0x8825, "GpsIFD", kULong, kInternal, 0, 0,
     "A pointer to the GPS Info IFD. The Interoperability structure of the GPS Info IFD, like "
     "that of Exif IFD, has no image data."},
    {0xc4a5, "PrintIM", kUndefined, kInternal, 0, 0,
     "Print Image Matching, description needed."},
    {0x9216, "TIFFEPStandardID", kByte, 0, 0, 0,
     "Contains four ASCII characters representing the TIFF/EP standard version of a TIFF/EP "
     "file, eg '1', '0', '0', '0'"},
    {0x9c9b, "WindowTitle", kByte, 0, 0, 0,
     "Title tag used by Windows, encoded in UCS2"},
    {0x9c9c, "WindowsComment", kByte, 0, 0, 0,
     "Comment tag used by Windows, encoded in UCS2"},
    {0x9c9d, "WindowsAuthor", kByte, 0, 0, 0,
     "Author tag used by Windows, encoded in UCS2"},
    {0x9c9e, "WindowsKeywords", kByte, 0, 0, 0,
     "Keywords tag used by Windows, encoded in UCS2"},
    {0x9c9f, "WindowsSubject", kByte, 0, 0, 0,
     "Subject tag used by Windows, encoded in UCS2"},
    {0xc612, "DNGVersion", kByte, 0, 0, 0,
     "This tag encodes the DNG four-tier version number. For files compliant with version "
     "1.1.0.0 of the DNG standard, this tag should contain the bytes: 1, 1, 0, 0."},
    {0xc613, "DNGBackwardVersion", kByte, 0, 0, 0,
     "This tag specifies the oldest version of the Digital Negative standard for which a "
     "file is compatible. Readers shouldnot attempt to read a file if this tag specifies a "
     "version number that is higher than the version number of the standard the reader was "
     "based on.  In addition to checking the version tags, readers should, for all tags, check "
     "the types, counts, and values, to verify it is able to correctly read the file."},
    {0xc614, "UniqueCameraModel", kAscii, 0, 0, 0,
     "Defines a unique, non-localized name for the camera model that created the image in the "
     "raw file. This name should include the manufacturer's name to avoid conflicts, and should "
     "not be localized, even if the camera name itself is localized for different markets (see "
     "LocalizedCameraModel). This string may be used by reader software to index into per-model "
     "preferences and replacement profiles."},
    {0xc615, "LocalizedCameraModel", kByte, 0, 0, 0,
     "Similar to the UniqueCameraModel field, except the name can be localized for different "
     "markets to match the localization of the camera name."},
    {0xc616, "CFAPlaneColor", kByte, 0, 0, 0,
     "Provides a mapping between the values in the CFAPattern tag and the plane numbers in "
     "LinearRaw space. This is a required tag for non-RGB CFA images."},
    {0xc617, "CFALayout", kUShort, 0, 0, 0,
     "Describes the spatial layout of the CFA."},
    {0xc618, "LinearizationTable", kUShort, 0, 0, 0,
     "Describes a lookup table that maps stored values into linear values. This tag is typically "
     "used to increase compression ratios by storing the raw data in a non-linear, more visually "
     "uniform space with fewer total encoding levels. If SamplesPerPixel is not equal to one, "
     "this single table applies to all the samples for each pixel."},
    {0xc619, "BlackLevelRepeatDim", kUShort, 0, 0, 0,
     "Specifies repeat pattern size for the BlackLevel tag."},
    {0xc61a, "BlackLevel", kURational, 0, 0, 0,
     "Specifies the zero light (a.k.a. thermal black or black current) encoding level, as a "
     "repeating pattern. The origin of this pattern is the top-left corner of the ActiveArea "
     "rectangle. The values are stored in row-column-sample scan order."},
    {0xc61b, "BlackLevelDeltaH", kURational, 0, 0, 0,
     "If the zero light encoding level is a function of the image column, BlackLevelDeltaH "
     "specifies the difference between the zero light encoding level for each column and the "
     "baseline zero light encoding level. If SamplesPerPixel is not equal to one, this single "
     "table applies to all the samples for each pixel."},
    {0xc61c, "BlackLevelDeltaV", kURational, 0, 0, 0,
     "If the zero light encoding level is a function of the image row, this tag specifies the "
     "difference between the zero light encoding level for each row and the baseline zero light "
     "encoding level. If SamplesPerPixel is not equal to one, this single table applies to all "
     "the samples for each pixel."},
    {0xc61d, "WhiteLevel", kUShort, 0, 0, 0,
     "This tag specifies the fully saturated encoding level for the raw sample values. "
     "Saturation is caused either by the sensor itself becoming highly non-linear in response, "
     "or by the camera's analog to digital converter clipping."},
    {0xc61e, "DefaultScale", kURational, 0, 0, 0,
     "DefaultScale is required for cameras with non-square pixels. It specifies the default "
     "scale factors for each direction to convert the image to square pixels. Typically these "
     "factors are selected to approximately preserve total pixel count. For CFA images that use "
     "CFALayout equal to 2, 3, 4, or 5, such as the Fujifilm SuperCCD, these two values should "
     "usually differ by a factor of 2.0."},
    {0xc61f, "DefaultCropOrigin", kUShort, 0, 0, 0,
     "Raw images often store extra pixels around the edges of the final image. These extra "
     "pixels help prevent interpolation artifacts near the edges of the final image. "
     "DefaultCropOrigin specifies the origin of the final image area, in raw image coordinates "
     "(i.e., before the DefaultScale has been applied), relative to the top-left corner of the "
     "ActiveArea rectangle."},
    {0xc620, "DefaultCropSize", kUShort, 0, 0, 0,
     "Raw images often store extra pixels around the edges of the final image. These extra "
     "pixels help prevent interpolation artifacts near the edges of the final image. "
     "DefaultCropSize specifies the size of the final image area, in raw image coordinates "
     "(i.e., before the DefaultScale has been applied)."},
    {0xc621, "ColorMatrix1", kSRational, 0, 0, 0,
     "ColorMatrix1 defines a transformation matrix that converts XYZ values to reference camera "
     "native color space values, under the first calibration illuminant. The matrix values are "
     "stored in row scan order. The ColorMatrix1 tag is required for all non-monochrome DNG "
     "files."},
    {0xc622, "ColorMatrix2", kSRational, 0, 0, 0,
     "ColorMatrix2 defines a transformation matrix that converts XYZ values to reference camera "
     "native color space values, under the second calibration illuminant. The matrix values are "
     "stored in row scan order."},
    {0xc624, "CameraCalibration2", kSRational, 0, 0, 0,
     "CameraCalibration2 defines a calibration matrix that transforms reference camera native "
     "space values to individual camera native space values under the second calibration "
     "illuminant. The matrix is stored in row scan order. This matrix is stored separately from "
     "the matrix specified by the ColorMatrix2 tag to allow raw converters to swap in "
     "replacement color matrices based on UniqueCameraModel tag, while still taking advantage of "
     "any per-individual camera calibration performed by the camera manufacturer."},
    {0xc623, "CameraCalibration1", kSRational, 0, 0, 0,
     "CameraCalibration1 defines a calibration matrix that transforms reference camera native "
     "space values to individual camera native space values under the first calibration "
     "illuminant. The matrix is stored in row scan order. This matrix is stored separately from "
     "the matrix specified by the ColorMatrix1 tag to allow raw converters to swap in "
     "replacement color matrices based on UniqueCameraModel tag, while still taking advantage of "
     "any per-individual camera calibration performed by the camera manufacturer."},
    {0xc625, "ReductionMatrix1", kSRational, 0, 0, 0,
     "ReductionMatrix1 defines a dimensionality reduction matrix for use as the first stage in "
     "converting color camera native space values to XYZ values, under the first calibration "
     "illuminant. This tag may only be used if ColorPlanes is greater than 3. The matrix is "
     "stored in row scan order."},
    {0xc626, "ReductionMatrix2", kSRational, 0, 0, 0,
     "ReductionMatrix2 defines a dimensionality reduction matrix for use as the first stage in "
     "converting color camera native space values to XYZ values, under the second calibration "
     "illuminant. This tag may only be used if ColorPlanes is greater than 3. The matrix is "
     "stored in row scan order."},
    {0xc627, "AnalogBalance", kURational, 0, 0, 0,
     "Normally the stored raw values are not white balanced, since any digital white balancing "
     "will reduce the dynamic range of the final image if the user decides to later adjust the "
     "white balance; however, if camera hardware is capable of white balancing the color "
     "channels before the signal is digitized, it can improve the dynamic range of the final "
     "image. AnalogBalance defines the gain, either analog (recommended) or digital (not "
     "recommended) that has been applied the stored raw values."},
    {0xc628, "AsShotNeutral", kUShort, 0, 0, 0,
     "Specifies the selected white balance at time of capture, encoded as the coordinates of a "
     "perfectly neutral color in linear reference space values. The inclusion of this tag "
     "precludes the inclusion of the AsShotWhiteXY tag."},
    {0xc629, "AsShotWhiteXY", kURational, 0, 0, 0,
     "Specifies the selected white balance at time of capture, encoded as x-y chromaticity "
     "coordinates. The inclusion of this tag precludes the inclusion of the AsShotNeutral tag."},
    {0xc62a, "BaselineExposure", kSRational, 0, 0, 0,
     "Camera models vary in the trade-off they make between highlight headroom and shadow noise. "
     "Some leave a significant amount of highlight headroom during a normal exposure. This "
     "allows significant negative exposure compensation to be applied during raw conversion, but "
     "also means normal exposures will contain more shadow noise. Other models leave less "
     "headroom during normal exposures. This allows for less negative exposure compensation, but "
     "results in lower shadow noise for normal exposures. Because of these differences, a raw "
     "converter needs to vary the zero point of its exposure compensation control from model to "
     "model. BaselineExposure specifies by how much (in EV units) to move the zero point. "
     "Positive values result in brighter default results, while negative values result in darker "
     "default results."},
    {0xc62b, "BaselineNoise", kURational, 0, 0, 0,
     "Specifies the relative noise level of the camera model at a baseline ISO value of 100, "
     "compared to a reference camera model. Since noise levels tend to vary approximately with "
     "the square root of the ISO value, a raw converter can use this value, combined with the "
     "current ISO, to estimate the relative noise level of the current image."},
    {0xc62c, "BaselineSharpness", kURational, 0, 0, 0,
     "Specifies the relative amount of sharpening required for this camera model, compared to a "
     "reference camera model. Camera models vary in the strengths of their anti-aliasing "
     "filters. Cameras with weak or no filters require less sharpening than cameras with strong "
     "anti-aliasing filters."},
    {0xc62d, "BayerGreenSplit", kULong, 0, 0, 0,
     "Only applies to CFA images using a Bayer pattern filter array. This tag specifies, in "
     "arbitrary units, how closely the values of the green pixels in the blue/green rows track "
     "the values of the green pixels in the red/green rows. A value of zero means the two kinds "
     "of green pixels track closely, while a non-zero value means they sometimes diverge. The "
     "useful range for this tag is from 0 (no divergence) to about 5000 (quite large "
     "divergence)."},
    {0xc62e, "LinearResponseLimit", kURational, 0, 0, 0,
     "Some sensors have an unpredictable non-linearity in their response as they near the upper "
     "limit of their encoding range. This non-linearity results in color shifts in the highlight "
     "areas of the resulting image unless the raw converter compensates for this effect. "
     "LinearResponseLimit specifies the fraction of the encoding range above which the response "
     "may become significantly non-linear."},
    {0xc62f, "CameraSerialNumber", kAscii, 0, 0, 0,
     "CameraSerialNumber contains the serial number of the camera or camera body that captured "
     "the image."},
    {0xc630, "LensInfo", kURational, 0, 0, 0,
     "Contains information about the lens that captured the image. If the minimum f-stops are "
     "unknown, they should be encoded as 0/0."},
    {0xc631, "ChromaBlurRadius", kURational, 0, 0, 0,
     "ChromaBlurRadius provides a hint to the DNG reader about how much chroma blur should be "
     "applied to the image. If this tag is omitted, the reader will use its default amount of "
     "chroma blurring. Normally this tag is only included for non-CFA images, since the amount "
     "of chroma blur required for mosaic images is highly dependent on the de-mosaic algorithm, "
     "in which case the DNG reader's default value is likely optimized for its particular "
     "de-mosaic algorithm."},
    {0xc632, "AntiAliasStrength", kURational, 0, 0, 0,
     "Provides a hint to the DNG reader about how strong the camera's anti-alias filter is. A "
     "value of 0.0 means no anti-alias filter (i.e., the camera is prone to aliasing artifacts "
     "with some subjects), while a value of 1.0 means a strong anti-alias filter (i.e., the "
     "camera almost never has aliasing artifacts)."},
    {0xc633, "ShadowScale", kSRational, 0, 0, 0,
     "This tag is used by Adobe Camera Raw to control the sensitivity of its 'Shadows' slider."},
    {0xc634, "DNGPrivateData", kByte, 0, 0, 0,
     "Provides a way for camera manufacturers to store private data in the DNG file for use by "
     "their own raw converters, and to have that data preserved by programs that edit DNG files."},
    {0xc635, "MakerNoteSafety", kUShort, 0, 0, 0,
     "MakerNoteSafety lets the DNG reader know whether the EXIF MakerNote tag is safe to "
     "preserve along with the rest of the EXIF data. File browsers and other image management "
     "software processing an image with a preserved MakerNote should be aware that any thumbnail "
     "image embedded in the MakerNote may be stale, and may not reflect the current state of the "
     "full size image."},
    {0xc65a, "CalibrationIlluminant1", kUShort, 0, 0, 0,
     "The illuminant used for the first set of color calibration tags (ColorMatrix1, "
     "CameraCalibration1, ReductionMatrix1). The legal values for this tag are the same as the "
     "legal values for the LightSource EXIF tag. If set to 255 (Other), then the IFD must also "
     "include a IlluminantData1 tag to specify the x-y chromaticity or spectral power "
     "distribution function for this illuminant."},
    {0xc65b, "CalibrationIlluminant2", kUShort, 0, 0, 0,
     "The illuminant used for an optional second set of color calibration tags (ColorMatrix2, "
     "CameraCalibration2, ReductionMatrix2). The legal values for this tag are the same as the "
     "legal values for the CalibrationIlluminant1 tag; however, if both are included, neither is "
     "allowed to have a value of 0 (unknown). If set to 255 (Other), then the IFD must also "
     "include a IlluminantData2 tag to specify the x-y chromaticity or spectral power "
     "distribution function for this illuminant."},
    {0xc65c, "BestQualityScale", kURational, 0, 0, 0,
     "For some cameras, the best possible image quality is not achieved by preserving the total "
     "pixel count during conversion. For example, Fujifilm SuperCCD images have maximum detail "
     "when their total pixel count is doubled. This tag specifies the amount by which the values "
     "of the DefaultScale tag need to be multiplied to achieve the best quality image size."},
    {0xc65d, "RawDataUniqueID", kByte, 0, 0, 0,
     "This tag contains a 16-byte unique identifier for the raw image data in the DNG file. DNG "
     "readers can use this tag to recognize a particular raw image, even if the file's name or "
     "the metadata contained in the file has been changed. If a DNG writer creates such an "
     "identifier, it should do so using an algorithm that will ensure that it is very unlikely "
     "two different images will end up having the same identifier."},
    {0xc68b, "OriginalRawFileName", kByte, 0, 0, 0,
     "If the DNG file was converted from a non-DNG raw file, then this tag contains the file "
     "name of that original raw file."},
    {0xc68c, "OriginalRawFileData", kUndefined, 0, 0, 0,
     "If the DNG file was converted from a non-DNG raw file, then this tag contains the "
     "compressed contents of that original raw file. The contents of this tag always use the "
     "big-endian byte order. The tag contains a sequence of data blocks. Future versions of the "
     "DNG standard may define additional data blocks, so DNG readers should ignore extra "
     "bytes when parsing this tag. DNG readers should also detect the case where data blocks are "
     "missing from the end of the sequence, and should assume a default value for all the "
     "missing blocks. There are no padding or alignment bytes between data blocks."},
    {0xc68d, "ActiveArea", kUShort, 0, 0, 0,
     "This rectangle defines the active (non-masked) pixels of the sensor. The order of the "
     "rectangle coordinates is: top, left, bottom, right."},
    {0xc68e, "MaskedAreas", kUShort, 0, 0, 0,
     "This tag contains a list of non-overlapping rectangle coordinates of fully masked pixels, "
     "which can be optionally used by DNG readers to measure the black encoding level. The order "
     "of each rectangle's coordinates is: top, left, bottom, right. If the raw image data has "
     "already had its black encoding level subtracted, then this tag should not be used, since "
     "the masked pixels are no longer useful."},
    {0xc68f, "AsShotICCProfile", kUndefined, 0, 0, 0,
     "This tag contains an ICC profile that, in conjunction with the AsShotPreProfileMatrix tag, "
     "provides the camera manufacturer with a way to specify a default color rendering from "
     "camera color space coordinates (linear reference values) into the ICC profile connection "
     "space. The ICC profile connection space is an output referred colorimetric space, whereas "
     "the other color calibration tags in DNG specify a conversion into a scene referred "
     "colorimetric space. This means that the rendering in this profile should include any "
     "desired tone and gamut mapping needed to convert between scene referred values and output "
     "referred values."},
    {0xc690, "AsShotPreProfileMatrix", kSRational, 0, 0, 0,
     "This tag is used in conjunction with the AsShotICCProfile tag. It specifies a matrix that "
     "should be applied to the camera color space coordinates before processing the values "
     "through the ICC profile specified in the AsShotICCProfile tag. The matrix is stored in the "
     "row scan order. If ColorPlanes is greater than three, then this matrix can (but is not "
     "required to) reduce the dimensionality of the color data down to three components, in "
     "which case the AsShotICCProfile should have three rather than ColorPlanes input "
     "components."},
    {0xc691, "CurrentICCProfile", kUndefined, 0, 0, 0,
     "This tag is used in conjunction with the CurrentPreProfileMatrix tag. The "
     "CurrentICCProfile and CurrentPreProfileMatrix tags have the same purpose and usage as the "
     "AsShotICCProfile and AsShotPreProfileMatrix tag pair, except they are for use by raw file "
     "editors rather than camera manufacturers."},
    {0xc692, "CurrentPreProfileMatrix", kSRational, 0, 0, 0,
     "This tag is used in conjunction with the CurrentICCProfile tag. The CurrentICCProfile and "
     "CurrentPreProfileMatrix tags have the same purpose and usage as the AsShotICCProfile and "
     "AsShotPreProfileMatrix tag pair, except they are for use by raw file editors rather than "
     "camera manufacturers."},
};

// The array bound is deduced, so adding a row above changes the group's count by itself, unlike
// the maker-note arrays, whose bounds are written out in makernote_rows.h and must be changed
// along with their rows. The description argument is left out and becomes null, as rows.h expects
// for every group but File's "Main". The number 1 and the name "Image" are given only here; the
// rows do not carry their group, so moving a row to another array is enough to move its tag to
// another group.
const GroupDef kExifImageGroup = Group(1, "Image", kImageRows);

// The thumbnail IFD: copies of the main image rows, without descriptions and hooks.
constexpr TagRow kThumbnailRows[] = {
    {0x00fe, "NewSubfileType", kUShort, 0, 0, 0, nullptr},
    {0x0100, "ImageWidth", kULong, 0, 0, 0, nullptr},
    {0x0101, "ImageLength", kULong, 0, 0, 0, nullptr},
    {0x0102, "BitsPerSample", kUShort, 0, 0, 0, nullptr},
    {0x0103, "Compression", kUShort, 0, 0, 0, nullptr, Labels(kCompression)},
    {0x0106, "PhotometricInterpretation", kUShort, 0, 0, 0, nullptr,
     Labels(kPhotometricInterpretation)},
    {0x010e, "Description", kAscii, 0, 0, 0, nullptr},
    {0x010f, "Make", kAscii, 0, 0, 0, nullptr},
    {0x0110, "Model", kAscii, 0, 0, 0, nullptr},
    {0x0111, "StripOffsets", kULong, kInternal, 0, 0, nullptr},
    {0x0112, "Orientation", kUShort, 0, 0, 0, nullptr, Labels(kOrientation)},
    {0x0115, "SamplesPerPixel", kUShort, kReadOnly, 0, 0, nullptr},
    {0x0116, "RowsPerStrip", kULong, 0, 1, 0, nullptr},
    {0x0117, "StripByteCounts", kULong, kInternal, 0, 0, nullptr},
    {0x011a, "XResolution", kURational, 0, 0, 0, nullptr},
    {0x011b, "YResolution", kURational, 0, 0, 0, nullptr},
    {0x011c, "PlanarConfiguration", kUShort, 0, 0, 0, nullptr, Labels(kPlanarConfiguration)},
    {0x0128, "ResolutionUnit", kUShort, 0, 0, 0, nullptr, Labels(kResolutionUnit)},
    {0x012d, "TransferFunction", kUShort, 0, 0, 0, nullptr},
    {0x0131, "Software", kAscii, 0, 0, 0, nullptr},
    {0x0132, "DateTime", kAscii, 0, 0, 0, nullptr},
    {0x013b, "Artist", kAscii, 0, 0, 0, nullptr},
    {0x013e, "WhitePoint", kURational, 0, 0, 0, nullptr},
    {0x013f, "PrimaryChromaticities", kURational, 0, 0, 0, nullptr},
    {0x014a, "SubIFD", kULong, kInternal, 0, 0, nullptr},
    {0x0201, "JPEGInterchangeFormat", kULong, kInternal, 0, 0, nullptr},
    {0x0202, "JPEGInterchangeFormatLength", kULong, kInternal, 0, 0, nullptr},
    {0x0211, "YCbCrCoefficients", kURational, 0, 0, 0, nullptr},
    {0x0212, "YCbCrSubSampling", kUShort, 0, 0, 0, nullptr, Labels(kYCbCrSubSampling)},
    {0x0213, "YCbCrPositioning", kUShort, 0, 0, 0, nullptr, Labels(kYCbCrPositioning)},
    {0x0214, "ReferenceBlackWhite", kURational, 0, 0, 0, nullptr},
    {0x8298, "Copyright", kAscii, 0, 0, 0, nullptr},
    {0x83bb, "IPTC-NAA", kUndefined, 0, 0, 0, nullptr},
    {0x8649, "PhotoshopSettings", kUndefined, 0, 0, 0, nullptr},
    {0x8769, "ExifIFD", kULong, kInternal, 0, 0, nullptr},
    {0x8773, "ICC_Profile", kUndefined, 0, 0, 0, nullptr},
    {0x8825, "GpsIFD", kULong, kInternal, 0, 0, nullptr},
    {0xc4a5, "PrintIM", kUndefined, kInternal, 0, 0, nullptr},
};

// This group reuses tag numbers of the Image group, for example 0x0100 for ImageWidth, so a tag
// number alone does not identify a tag: the group number, 5 here and 1 there, tells them apart.
// The rows are a subset, without the tile, Windows and DNG tags among others. The seven label
// tables are shared, so a changed label shows in both groups, but type, flags, min and max are
// repeated by hand. Nothing checks that they agree, so a change to a main row such as
// RowsPerStrip, with min 1 in both, has to be made twice.
const GroupDef kExifThumbnailGroup = Group(5, "Thumbnail", kThumbnailRows);

}  // namespace catalogue
