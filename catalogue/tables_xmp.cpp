// The XMP schemas: property names (the keys of the property-name maps), node names and
// descriptions, in key order.
#include "catalogue/xmp.h"

namespace catalogue {

// 1: "dc"
constexpr XmpPropertyRow kDcProperties[] = {
    {"contributor", "Contributor", kXmpArray,
     "Contributors to the resource (other than the authors)."},
    {"coverage", "Coverage", kXmpText,
     "The spatial or temporal topic of the resource, the spatial applicability of the resource, "
     "or the jurisdiction under which the resource is relevant."},
    {"creator", "Creator", kXmpArray,
     "The authors of the resource (listed in order of precedence, if significant)."},
    {"date", "Date", kXmpArray, "Date(s) that something interesting happened to the resource."},
    {"description", "Description", kXmpArray,
     "A textual description of the content of the resource. Multiple values may be present for "
     "different languages."},
    {"format", "Format", kXmpArray,
     "The file format used when saving the resource. Tools and applications should set this "
     "property to the save format of the data. It may include appropriate qualifiers."},
    {"identifier", "Identifier", kXmpText,
     "Unique identifier of the resource. Recommended best practice is to identify the resource "
     "by means of a string conforming to a formal identification system."},
    {"language", "Language", kXmpArray,
     "An unordered array specifying the languages used in the resource."},
    {"publisher", "Publisher", kXmpArray,
     "An entity responsible for making the resource available. Examples of a Publisher include a "
     "person, an organization, or a service. Typically, the name of a Publisher should be used "
     "to indicate the entity."},
    {"relation", "Relation", kXmpArray,
     "Relationships to other documents. Recommended best practice is to identify the related "
     "resource by means of a string conforming to a formal identification system."},
    {"rights", "Rights", kXmpArray,
     "Informal rights statement, selected by language. Typically, rights information includes a "
     "statement about various property rights associated with the resource, including "
     "intellectual property rights."},
    {"source", "Source", kXmpText,
     "Unique identifier of the work from which this resource was derived."},
    {"subject", "Subject", kXmpArray,
     "An unordered array of descriptive phrases or keywords that specify the topic of the "
     "content of the resource."},
    {"title", "Title", kXmpArray,
     "The title of the document, or the name given to the resource. Typically, it will be a name "
     "by which the resource is formally known.c"},
    {"type", "Type", kXmpArray, "A document type; for example, novel, poem, or working paper."},
};

// 2: "xmp"
constexpr XmpPropertyRow kXmpProperties[] = {
    {"Advisory", "Advisory", kXmpArray,
     "An unordered array specifying properties that were edited outside the authoring "
     "application. Each item should contain a single namespace and XPath separated by one ASCII "
     "space (U+0020)."},
    {"BaseURL", "Base URL", kXmpText,
     "The base URL for relative URLs in the document content. If this document contains Internet "
     "links, and those links are relative, they are relative to this base URL. This property "
     "provides a standard way for embedded relative URLs to be interpreted by tools. Web "
     "authoring tools should set the value based on their notion of where URLs will be "
     "interpreted."},
    {"CreateDate", "Create Date", kXmpText,
     "The date and time the resource was originally created."},
    {"CreatorTool", "Creator Tool", kXmpText,
     "The name of the first known tool used to create the resource. If history is present in the "
     "metadata, this value should be equivalent to that of xmpMM:History's softwareAgent "
     "property."},
    {"Identifier", "Identifier", kXmpArray,
     "An unordered array of text strings that unambiguously identify the resource within a given "
     "context. An array item may be qualified with xmpidq:Scheme to denote the formal "
     "identification system to which that identifier conforms. Note: The dc:identifier property "
     "is not used because it lacks a defined scheme qualifier and has been defined in the XMP "
     "Standard as a simple (single-valued) property."},
    {"Label", "Label", kXmpText,
     "A word or short phrase that identifies a document as a member of a user-defined "
     "collection. Used to organize documents in a file browser."},
    {"MetadataDate", "Metadata Date", kXmpText,
     "The date and time that any metadata for this resource was last changed. It should be the "
     "same as or more recent than xmp:ModifyDate."},
    {"ModifyDate", "Modify Date", kXmpText,
     "The date and time the resource was last modified. Note: The value of this property is not "
     "necessarily the same as the file's system modification date because it is set before the "
     "file is saved."},
    {"Nickname", "Nickname", kXmpText, "A short informal name for the resource."},
    {"Rating", "Rating", kXmpText,
     "A number that indicates a document's status relative to other documents, used to organize "
     "documents in a file browser. Values are user-defined within an application-defined range."},
    // Numbered but without a node: its items load as plain text.
    {"Thumbnails", nullptr, kXmpText, nullptr},
};

// 3: "xmpRights"
constexpr XmpPropertyRow kXmpRightsProperties[] = {
    {"Certificate", "Certificate", kXmpText, "Online rights management certificate."},
    {"Marked", "Marked", kXmpText, "Indicates that this is a rights-managed resource."},
    {"Owner", "Owner", kXmpArray,
     "An unordered array specifying the legal owner(s) of a resource."},
    {"UsageTerms", "Usage Terms", kXmpArray,
     "Text instructions on how a resource can be legally used."},
    {"WebStatement", "Web Statement", kXmpText,
     "The location of a web page describing the owner and/or rights statement for this resource."},
};

// 4: "xmpMM"
constexpr XmpPropertyRow kXmpMMProperties[] = {
    {"DerivedFrom", "Derived From", kXmpText,
     "A reference to the original document from which this one is derived. It is a minimal "
     "reference; missing components can be assumed to be unchanged. For example, a new version "
     "might only need to specify the instance ID and version number of the previous version, or "
     "a rendition might only need to specify the instance ID and rendition class of the "
     "original."},
    {"DocumentID", "Document ID", kXmpText,
     "The common identifier for all versions and renditions of a document. It should be based on "
     "a UUID; see Document and Instance IDs below."},
    {"History", "History", kXmpText,
     "An ordered array of high-level user actions that resulted in this resource. It is intended "
     "to give human readers a general indication of the steps taken to make the changes from the "
     "previous version to this one. The list should be at an abstract level; it is not intended "
     "to be an exhaustive keystroke or other detailed history."},
    {"InstanceID", "Instance ID", kXmpText,
     "An identifier for a specific incarnation of a document, updated each time a file is saved. "
     "It should be based on a UUID; see Document and Instance IDs below."},
    {"LastURL", "Last URL", kXmpText, "Deprecated for privacy protection."},
    {"ManageTo", "Manage To", kXmpText,
     "A URI identifying the managed resource to the asset management system; the presence of "
     "this property is the formal indication that this resource is managed. The form and content "
     "of this URI is private to the asset management system."},
    {"ManageUI", "Manage UI", kXmpText,
     "A URI that can be used to access information about the managed resource through a web "
     "browser. It might require a custom browser plug-in."},
    {"ManagedFrom", "Managed From", kXmpText,
     "A reference to the document as it was prior to becoming managed. It is set when a managed "
     "document is introduced to an asset management system that does not currently own it. It "
     "may or may not include references to different management systems."},
    {"Manager", "Manager", kXmpText,
     "The name of the asset management system that manages this resource. Along with xmpMM: "
     "ManagerVariant, it tells applications which asset management system to contact concerning "
     "this document."},
    {"ManagerVariant", "Manager Variant", kXmpText,
     "Specifies a particular variant of the asset management system. The format of this property "
     "is private to the specific asset management system."},
    {"RenditionClass", "Rendition Class", kXmpText,
     "The rendition class name for this resource. This property should be absent or set to "
     "default for a document version that is not a derived rendition."},
    {"RenditionOf", "Rendition Of", kXmpText,
     "Deprecated in favor of xmpMM:DerivedFrom. A reference to the document of which this is a "
     "rendition."},
    {"RenditionParams", "Rendition Params", kXmpText,
     "Can be used to provide additional rendition parameters that are too complex or verbose to "
     "encode in xmpMM: RenditionClass."},
    {"SaveID", "Save ID", kXmpText,
     "Deprecated. Previously used only to support the xmpMM:LastURL property."},
    {"VersionID", "Version ID", kXmpText,
     "The document version identifier for this resource. Each version of a document gets a new "
     "identifier, usually simply by incrementing integers 1, 2, 3 . . . and so on. Media "
     "management systems can have other conventions or support branching which requires a more "
     "complex scheme."},
    {"Versions", "Versions", kXmpText,
     "The version history associated with this resource. Entry [1] is the oldest known version "
     "for this document, entry [last()] is the most recent version. Typically, a media "
     "management system would fill in the version information in the metadata on check-in. It is "
     "not guaranteed that a complete history versions from the first to this one will be present "
     "in the xmpMM:Versions property. Interior version information can be compressed or "
     "eliminated and the version history can be truncated at some point."},
};

// 5: "xmpBJ"
constexpr XmpPropertyRow kXmpBJProperties[] = {
    {"JobRef", "Job Reference", kXmpText,
     "References an external job management file for a job process in which the document is "
     "being used. Use of job names is under user control. Typical use would be to identify all "
     "documents that are part of a particular job or contract. There are multiple values because "
     "there can be more than one job using a particular document at any time, and it can also be "
     "useful to keep historical information about what jobs a document was part of previously."},
};

// 6: "xmpTPg"
constexpr XmpPropertyRow kXmpTPgProperties[] = {
    {"Colorants", "Colorants", kXmpText,
     "An ordered array of colorants (swatches) that are used in the document (including any in "
     "contained documents)."},
    {"Fonts", "Fonts", kXmpText,
     "An unordered array of fonts that are used in the document (including any in contained "
     "documents)."},
    {"MaxPageSize", "Maximum Page Size", kXmpText,
     "The size of the largest page in the document (including any in contained documents)."},
    {"NPages", "Number of Pages", kXmpText,
     "The number of pages in the document (including any in contained documents)."},
    {"PlateNames", "Plate Names", kXmpArray,
     "An ordered array of plate names that are needed to print the document (including any in "
     "contained documents)."},
};

// 7: "xmpDM"
constexpr XmpPropertyRow kXmpDMProperties[] = {
    {"absPeakAudioFilePath", "Absolute Peak Audio File Path", kXmpText,
     "The absolute path to the file's peak audio file. If empty, no peak file exists."},
    {"album", "Album", kXmpText, "The name of the album."},
    {"altTapeName", "Alternative Tape Name", kXmpText,
     "An alternative tape name, set via the project window or timecode dialog in Premiere. If an "
     "alternative name has been set and has not been reverted, that name is displayed."},
    {"altTimecode", "Alternative Time code", kXmpText,
     "A timecode set by the user. When specified, it is used instead of the startTimecode."},
    {"artist", "Artist", kXmpText, "The name of the artist or artists."},
    {"audioChannelType", "Audio Channel Type\t", kXmpText,
     "The audio channel type. One of: Mono, Stereo, 5.1, 7.1, 16 Channel, Other."},
    {"audioCompressor", "Audio Compressor", kXmpText,
     "The audio compression used. For example, MP3."},
    {"audioModDate", "Audio Modified Date", kXmpText,
     "(deprecated) The date and time when the audio was last modified."},
    {"audioSampleRate", "Audio Sample Rate", kXmpText,
     "The audio sample rate. Can be any value, but commonly 32000, 44100, or 48000."},
    {"audioSampleType", "Audio Sample Type", kXmpText,
     "The audio sample type. One of: 8Int, 16Int, 24Int, 32Int, 32Float, Compressed, Packed, "
     "Other."},
    {"beatSpliceParams", "Beat Splice Parameters", kXmpText,
     "Additional parameters for Beat Splice stretch mode."},
    {"composer", "Composer", kXmpText, "The composer's name."},
    {"contributedMedia", "Contributed Media", kXmpText,
     "An unordered list of all media used to create this media."},
    {"copyright", "Copyright", kXmpText,
     "(Deprecated in favour of dc:rights.) The copyright information."},
    {"duration", "Duration", kXmpText, "The duration of the media file."},
    {"engineer", "Engineer", kXmpText, "The engineer's name."},
    {"fileDataRate", "File Data Rate", kXmpText,
     "The file data rate in megabytes per second. For example: \"36/10\" = 3.6 MB/sec"},
    {"genre", "Genre", kXmpText, "The name of the genre."},
    {"instrument", "Instrument", kXmpText, "The musical instrument."},
    {"introTime", "introTime", kXmpText, "The duration of lead time for queuing music."},
    {"key", "Key", kXmpText,
     "The audio's musical key. One of: C, C#, D, D#, E, F, F#, G, G#, A, A#, B."},
    {"logComment", "Log Comment", kXmpText, "User's log comments."},
    {"loop", "Loop", kXmpText, "When true, the clip can be looped seamlessly."},
    {"markers", "Markers", kXmpText, "An ordered list of markers"},
    {"metadataModDate", "Metadata Modified Date", kXmpText,
     "(deprecated) The date and time when the metadata was last modified."},
    {"numberOfBeats", "Number Of Beats", kXmpText, "The number of beats."},
    {"outCue", "Out Cue", kXmpText, "The time at which to fade out."},
    {"projectRef", "Project Reference", kXmpText,
     "A reference to the project that created this file."},
    {"pullDown", "Pull Down", kXmpText,
     "The sampling phase of film to be converted to video (pull-down). One of: WSSWW, SSWWW, "
     "SWWWS, WWWSS, WWSSW, WSSWW_24p, SSWWW_24p, SWWWS_24p, WWWSS_24p, WWSSW_24p."},
    {"relativePeakAudioFilePath", "Relative Peak Audio File Path", kXmpText,
     "The relative path to the file's peak audio file. If empty, no peak file exists."},
    {"relativeTimestamp", "Relative Timestamp", kXmpText,
     "The start time of the media inside the audio project."},
    {"releaseDate", "Release Date", kXmpText, "The date the title was released."},
    {"resampleParams", "Resample Parameters", kXmpText,
     "Additional parameters for Resample stretch mode."},
    {"scaleType", "Scale Type", kXmpText,
     "The musical scale used in the music. One of: Major, Minor, Both, Neither."},
    {"scene", "Scene", kXmpText, "The name of the scene."},
    {"shotDate", "Shot Date", kXmpText, "The date and time when the video was shot."},
    {"shotLocation", "Shot Location", kXmpText,
     "The name of the location where the video was shot. For example: \"Oktoberfest, Munich "
     "Germany\" For more accurate positioning, use the EXIF GPS values."},
    {"shotName", "Shot Name", kXmpText, "The name of the shot or take."},
    {"speakerPlacement", "Speaker Placement", kXmpText,
     "A description of the speaker angles from center front in degrees. For example: \"Left = "
     "-30, Right = 30, Center = 0, LFE = 45, Left Surround = -110, Right Surround = 110\""},
    {"startTimecode", "Start Time Code", kXmpText,
     "The timecode of the first frame of video in the file, as obtained from the device control."},
    {"stretchMode", "Stretch Mode", kXmpText,
     "The audio stretch mode. One of: Fixed length, Time-Scale, Resample, Beat Splice, Hybrid."},
    {"tapeName", "Tape Name", kXmpText,
     "The name of the tape from which the clip was captured, as set during the capture process."},
    {"tempo", "Tempo", kXmpText, "The audio's tempo."},
    {"timeScaleParams", "Time Scale Parameters", kXmpText,
     "Additional parameters for Time-Scale stretch mode."},
    {"timeSignature", "Time Signature", kXmpText,
     "The time signature of the music. One of: 2/4, 3/4, 4/4, 5/4, 7/4, 6/8, 9/8, 12/8, other."},
    {"trackNumber", "Track Number", kXmpText,
     "A numeric value indicating the order of the audio file within its original recording."},
    {"videoAlphaMode", "Video Alpha Mode", kXmpText,
     "The alpha mode. One of: straight, pre-multiplied."},
    {"videoAlphaPremultipleColor", "Video Alpha Premultiple Color", kXmpText,
     "A color in CMYK or RGB to be used as the pre-multiple color when alpha mode is "
     "pre-multiplied."},
    {"videoAlphaUnityIsTransparent", "Video Alpha Unity Is Transparent", kXmpText,
     "When true, unity is clear, when false, it is opaque."},
    {"videoColorSpace", "Video Color Space", kXmpText,
     "The color space. One of: sRGB (used by Photoshop), CCIR-601 (used for NTSC), CCIR-709 "
     "(used for HD)."},
    {"videoCompressor", "Video Compressor", kXmpText, "Video compression used. For example, jpeg."},
    {"videoFieldOrder", "Video Field Order", kXmpText,
     "The field order for video. One of: Upper, Lower, Progressive."},
    {"videoFrameRate", "Video Frame Rate", kXmpText,
     "The video frame rate. One of: 24, NTSC, PAL."},
    {"videoFrameSize", "Video Frame Size", kXmpText,
     "The frame size. For example: w:720, h: 480, unit:pixels"},
    {"videoModDate", "Video Modified Date", kXmpText,
     "(deprecated)The date and time when the video was last modified."},
    {"videoPixelAspectRatio", "Video Pixel Aspect Ratio", kXmpText,
     "The aspect ratio, expressed as ht/wd. For example: \"648/720\" = 0.9"},
    {"videoPixelDepth", "Video Pixel Depth", kXmpText,
     "The size in bits of each color component of a pixel. Standard Windows 32-bit pixels have 8 "
     "bits per component. One of: 8Int, 16Int, 32Int, 32Float."},
};

// 8: "pdf"
constexpr XmpPropertyRow kPdfProperties[] = {
    {"Keywords", "Keywords", kXmpText, "Keywords"},
    {"PDFVersion", "PDF Version", kXmpText,
     "The PDF file version (for example: 1.0, 1.3, and so on)."},
    {"Producer", "Producer", kXmpText, "The name of the tool that created the PDF document."},
};

// 9: "photoshop"
constexpr XmpPropertyRow kPhotoshopProperties[] = {
    {"AuthorsPosition", "Authors Position", kXmpText, "By-line title"},
    {"CaptionWriter", "Caption Writer", kXmpText, "Writer/editor."},
    {"Category", "Category", kXmpText, "Category. Limited to 3 7-bit ASCII characters."},
    {"City", "City", kXmpText, "City."},
    {"Country", "Country", kXmpText, "Country/primary location."},
    {"Credit", "Credit", kXmpText, "Credit."},
    {"DateCreated", "Date Created", kXmpText,
     "The date the intellectual content of the document was created (rather than the creation "
     "date of the physical representation), following IIM conventions. For example, a photo "
     "taken during the American Civil War would have a creation date during that epoch "
     "(1861-1865) rather than the date the photo was digitized for archiving."},
    {"Headline", "Headline", kXmpText, "Headline."},
    {"Instructions", "Instructions", kXmpText, "Special instructions"},
    {"Source", "Source", kXmpText, "Source."},
    {"State", "State", kXmpText, "Province/state."},
    {"SupplementalCategories", "Supplemental Categories", kXmpText, "Supplemental category."},
    {"TransmissionReference", "Transmission Reference", kXmpText,
     "Original transmission reference."},
    {"Urgency", "Urgency", kXmpText, "Urgency. Valid range is 1-8."},
};

// 10: "crs"
constexpr XmpPropertyRow kCrsProperties[] = {
    {"AutoBrightness", "Auto Brightness", kXmpText,
     "When true, \"Brightness\" is automatically adjusted."},
    {"AutoContrast", "Auto Contrast", kXmpText,
     "When true, \"Contrast\" is automatically adjusted."},
    {"AutoExposure", "Auto Exposure", kXmpText,
     "When true, \"Exposure\" is automatically adjusted."},
    {"AutoShadows", "Auto Shadows", kXmpText, "When true,\"Shadows\" is automatically adjusted."},
    {"BlueHue", "Blue Hue", kXmpText, "\"Blue Hue\" setting. Range -100 to 100."},
    {"BlueSaturation", "Blue Saturation", kXmpText,
     "\"Blue Saturation\" setting. Range -100 to +100."},
    {"Brightness", "Brightness", kXmpText, "\"Brightness\" setting. Range 0 to +150."},
    {"CameraProfile", "Camera Profile", kXmpText, "\"Camera Profile\" setting."},
    {"ChromaticAberrationB", "Chromatic Aberration Blue", kXmpText,
     "\"Chromatic Aberration, Fix Blue/Yellow Fringe\" setting. Range -100 to +100."},
    {"ChromaticAberrationR", "Chromatic Aberration Red", kXmpText,
     "\"Chromatic Aberration, Fix Red/Cyan Fringe\" setting. Range -100 to +100."},
    {"ColorNoiseReduction", "Color Noise Reduction", kXmpText,
     "\"Color Noise Reduction\" setting. Range 0 to +100."},
    {"Contrast", "Contrast", kXmpText, "\"Contrast\" setting. Range -50 to +100."},
    {"CropTop", "Crop Top", kXmpText, "When \"Has Crop\" is true, top of crop rectangle"},
    {"CropLeft", "Crop Left", kXmpText, "When \"Has Crop\" is true, left of crop rectangle."},
    {"CropBottom", "Crop Bottom", kXmpText, "When \"Has Crop\" is true, bottom of crop rectangle."},
    {"CropRight", "Crop Right", kXmpText, "When \"Has Crop\" is true, right of crop rectangle."},
    {"CropAngle", "Crop Angle", kXmpText, "When \"Has Crop\" is true, angle of crop rectangle."},
    {"CropWidth", "Crop Width", kXmpText, "Width of resulting cropped image in CropUnits units."},
    {"CropHeight", "Crop Height", kXmpText,
     "Height of resulting cropped image in CropUnits units."},
    {"CropUnits", "Crop Units", kXmpText,
     "Units for CropWidth and CropHeight. 0=pixels, 1=inches, 2=cm"},
    {"Exposure", "Exposure", kXmpText, "\"Exposure\" setting. Range -4.0 to +4.0."},
    {"GreenHue", "Green Hue", kXmpText, "\"Green Hue\" setting. Range -100 to +100."},
    {"GreenSaturation", "Green Saturation", kXmpText,
     "\"Green Saturation\" setting. Range -100 to +100."},
    {"HasCrop", "Has Crop", kXmpText, "When true, image has a cropping rectangle."},
    {"HasSettings", "Has Settings", kXmpText, "When true, non-default camera raw settings."},
    {"LuminanceSmoothing", "Luminance Smoothing", kXmpText,
     "\"Luminance Smoothing\" setting. Range 0 to +100."},
    {"RawFileName", "Raw File Name", kXmpText, "File name of raw file (not a complete path)."},
    {"RedHue", "Red Hue", kXmpText, "\"Red Hue\" setting. Range -100 to +100."},
    {"RedSaturation", "Red Saturation", kXmpText,
     "\"Red Saturation\" setting. Range -100 to +100."},
    {"Saturation", "Saturation", kXmpText, "\"Saturation\" setting. Range -100 to +100."},
    {"Shadows", "Shadows", kXmpText, "\"Shadows\" setting. Range 0 to +100."},
    {"ShadowTint", "Shadow Tint", kXmpText, "\"Shadow Tint\" setting. Range -100 to +100."},
    {"Sharpness", "Sharpness", kXmpText, "\"Sharpness\" setting. Range 0 to +100."},
    {"Temperature", "Temperature", kXmpText, "\"Temperature\" setting. Range 2000 to 50000."},
    {"Tint", "Tint", kXmpText, "\"Tint\" setting. Range -150 to +150."},
    {"ToneCurve", "Tone Curve", kXmpText,
     "Array of points (Integer, Integer) defining a \"Tone Curve\""},
    {"ToneCurveName", "Tone Curve Name", kXmpText,
     "The name of the Tone Curve described by ToneCurve. One of: Linear, Medium Contrast, Strong "
     "Contrast, Custom or a user-defined preset name."},
    {"Version", "Version", kXmpText, "Not in XMP Standard. Found in sample files."},
    {"VignetteAmount", "Vignette Amount", kXmpText,
     "\"Vignetting Amount\" setting. Range -100 to +100."},
    {"VignetteMidpoint", "Vignette Midpoint", kXmpText,
     "\"Vignetting Midpoint\" setting. Range 0 to +100."},
    {"WhiteBalance", "White Balance", kXmpText,
     "\"White Balance\" setting. One of: As Shot, Auto, Daylight, Cloudy, Shade, Tungsten, "
     "Fluorescent, Flash, Custom"},
};

// 11: "tiff"
constexpr XmpPropertyRow kTiffProperties[] = {
    {"Artist", "Artist", kXmpText,
     "TIFF tag 315, 0x13B. Camera owner, photographer or image creator. Note: This property is "
     "stored in XMP as the first item in the dc:creator array."},
    {"BitsPerSample", "Bits Per Sample", kXmpText,
     "TIFF tag 258, 0x102. Number of bits per component in each channel."},
    {"Compression", "Compression", kXmpText,
     "TIFF tag 259, 0x103. Compression scheme: 1 = uncompressed; 6 = JPEG."},
    {"Copyright", "Copyright", kXmpArray,
     "TIFF tag 33432, 0x8298. Copyright information. Note: This property is stored in XMP as "
     "dc:rights."},
    {"DateTime", "Date and Time", kXmpText,
     "TIFF tag 306, 0x132 (primary) and EXIF tag 37520, 0x9290 (subseconds). Date and time of "
     "image creation (no time zone in EXIF), stored in ISO 8601 format, not the original EXIF "
     "format. This property includes the value for the EXIF SubSecTime attribute. NOTE: This "
     "property is stored in XMP as xmp:ModifyDate."},
    {"ImageDescription", "Image Description", kXmpArray,
     "TIFF tag 270, 0x10E. Description of the image. Note: This property is stored in XMP as "
     "dc:description."},
    {"ImageLength", "Image Length", kXmpText, "TIFF tag 257, 0x101. Image height in pixels."},
    {"ImageWidth", "Image Width", kXmpText, "TIFF tag 256, 0x100. Image width in pixels."},
    {"Make", "Make", kXmpText, "TIFF tag 271, 0x10F. Manufacturer of recording equipment."},
    {"Model", "Model", kXmpText, "TIFF tag 272, 0x110. Model name or number of equipment."},
    {"Orientation", "Orientation", kXmpText,
     "TIFF tag 274, 0x112. Orientation:1 = 0th row at top, 0th column at left 2 = 0th row at "
     "top, 0th column at right 3 = 0th row at bottom, 0th column at right 4 = 0th row at bottom, "
     "0th column at left 5 = 0th row at left, 0th column at top 6 = 0th row at right, 0th column "
     "at top 7 = 0th row at right, 0th column at bottom 8 = 0th row at left, 0th column at "
     "bottom"},
    {"PhotometricInterpretation", "Photometric Interpretation", kXmpText,
     "TIFF tag 262, 0x106. Pixel Composition: 2 = RGB; 6 = YCbCr."},
    {"PlanarConfiguration", "Planar Configuration", kXmpText,
     "TIFF tag 284, 0x11C. Data layout:1 = chunky; 2 = planar."},
    {"PrimaryChromaticities", "Primary Chromaticities", kXmpArray,
     "TIFF tag 319, 0x13F. Chromaticity of the three primary colors."},
    {"ReferenceBlackWhite", "Reference Black White", kXmpArray,
     "TIFF tag 532, 0x214. Reference black and white point values."},
    {"ResolutionUnit", "Resolution Unit", kXmpText,
     "TIFF tag 296, 0x128. Unit used for XResolution and YResolution. Value is one of: 2 = "
     "inches; 3 = centimeters."},
    {"SamplesPerPixel", "Samples Per Pixel", kXmpText,
     "TIFF tag 277, 0x115. Number of components per pixel."},
    {"Software", "Software", kXmpText,
     "TIFF tag 305, 0x131. Software or firmware used to generate image. Note: This property is "
     "stored in XMP as xmp:CreatorTool."},
    {"TransferFunction", "Transfer Function", kXmpArray,
     "TIFF tag 301, 0x12D. Transfer function for image described in tabular style with 3 * 256 "
     "entries."},
    {"WhitePoint", "White Point", kXmpArray, "TIFF tag 318, 0x13E. Chromaticity of white point."},
    {"XResolution", "X Resolution", kXmpText,
     "TIFF tag 282, 0x11A. Horizontal resolution in pixels per unit."},
    {"YCbCrCoefficients", "YCbCr Coefficients", kXmpArray,
     "TIFF tag 529, 0x211. Matrix coefficients for RGB to YCbCr transformation."},
    {"YCbCrPositioning", "YCbCr Positioning", kXmpText,
     "TIFF tag 531, 0x213. Position of chrominance vs. luminance components: 1 = centered; 2 = "
     "co-sited."},
    {"YCbCrSubSampling", "YCbCr Sub Sampling", kXmpArray,
     "TIFF tag 530, 0x212. Sampling ratio of chrominance components: [2, 1] = YCbCr4:2:2; [2, 2] "
     "= YCbCr4:2:0"},
    {"YResolution", "Y Resolution", kXmpText,
     "TIFF tag 283, 0x11B. Vertical resolution in pixels per unit."},
};

// 12: "exif"
constexpr XmpPropertyRow kExifProperties[] = {
    {"ApertureValue", "Aperture Value", kXmpText,
     "EXIF tag 37378, 0x9202. Lens aperture, unit is APEX."},
    {"BrightnessValue", "Brightness Value", kXmpText,
     "EXIF tag 37379, 0x9203. Brightness, unit is APEX."},
    {"CFAPattern", "CFA Pattern", kXmpText,
     "EXIF tag 41730, 0xA302. Color filter array geometric pattern of the image sense."},
    {"ColorSpace", "Color Space", kXmpText, "EXIF tag 40961, 0xA001. Color space information"},
    {"ComponentsConfiguration", "Components Configuration", kXmpArray,
     "EXIF tag 37121, 0x9101. Configuration of components in data: 4 5 6 0 (if RGB compressed "
     "data), 1 2 3 0 (other cases)."},
    {"CompressedBitsPerPixel", "Compressed Bits Per Pixel", kXmpText,
     "EXIF tag 37122, 0x9102. Compression mode used for a compressed image is indicated in unit "
     "bits per pixel."},
    {"Contrast", "Contrast", kXmpText,
     "EXIF tag 41992, 0xA408. Indicates the direction of contrast processing applied by the "
     "camera."},
    {"CustomRendered", "Custom Rendered", kXmpText,
     "EXIF tag 41985, 0xA401. Indicates the use of special processing on image data."},
    {"DateTimeDigitized", "Date and Time Digitized", kXmpText,
     "EXIF tag 36868, 0x9004 (primary) and 37522, 0x9292 (subseconds). Date and time when image "
     "was stored as digital data, can be the same as DateTimeOriginal if originally stored in "
     "digital form. Stored in ISO 8601 format. Includes the EXIF SubSecTimeDigitized data."},
    {"DateTimeOriginal", "Date and Time Original", kXmpText,
     "EXIF tags 36867, 0x9003 (primary) and 37521, 0x9291 (subseconds). Date and time when "
     "original image was generated, in ISO 8601 format. Includes the EXIF SubSecTimeOriginal "
     "data."},
    {"DeviceSettingDescription", "Device Setting Description", kXmpText,
     "EXIF tag 41995, 0xA40B. Indicates information on the picture-taking conditions of a "
     "particular camera model."},
    {"DigitalZoomRatio", "Digital Zoom Ratio", kXmpText,
     "EXIF tag 41988, 0xA404. Indicates the digital zoom ratio when the image was shot."},
    {"ExifVersion", "Exif Version", kXmpText, "EXIF tag 36864, 0x9000. EXIF version number."},
    {"ExposureBiasValue", "Exposure Bias Value", kXmpText,
     "EXIF tag 37380, 0x9204. Exposure bias, unit is APEX."},
    {"ExposureIndex", "Exposure Index", kXmpText,
     "EXIF tag 41493, 0xA215. Exposure index of input device."},
    {"ExposureMode", "Exposure Mode", kXmpText,
     "EXIF tag 41986, 0xA402. Indicates the exposure mode set when the image was shot."},
    {"ExposureProgram", "Exposure Program", kXmpText,
     "EXIF tag 34850, 0x8822. Class of program used for exposure."},
    {"ExposureTime", "Exposure Time", kXmpText,
     "EXIF tag 33434, 0x829A. Exposure time in seconds."},
    {"FNumber", "F Number", kXmpText, "EXIF tag 33437, 0x829D. F number."},
    {"FileSource", "File Source", kXmpText, "EXIF tag 41728, 0xA300. Indicates image source."},
    {"Flash", "Flash", kXmpText, "EXIF tag 37385, 0x9209. Strobe light (flash) source data."},
    {"FlashEnergy", "Flash Energy", kXmpText,
     "EXIF tag 41483, 0xA20B. Strobe energy during image capture."},
    {"FlashpixVersion", "Flashpix Version", kXmpText,
     "EXIF tag 40960, 0xA000. Version of FlashPix."},
    {"FocalLength", "Focal Length", kXmpText,
     "EXIF tag 37386, 0x920A. Focal length of the lens, in millimeters."},
    {"FocalLengthIn35mmFilm", "Focal Length In 35mm Film", kXmpText,
     "EXIF tag 41989, 0xA405. Indicates the equivalent focal length assuming a 35mm film camera, "
     "in mm. A value of 0 means the focal length is unknown. Note that this tag differs from the "
     "FocalLength tag."},
    {"FocalPlaneResolutionUnit", "Focal Plane Resolution Unit", kXmpText,
     "EXIF tag 41488, 0xA210. Unit used for FocalPlaneXResolution and FocalPlaneYResolution."},
    {"FocalPlaneXResolution", "Focal Plane X Resolution", kXmpText,
     "EXIF tag 41486, 0xA20E. Horizontal focal resolution, measured pixels per unit."},
    {"FocalPlaneYResolution", "Focal Plane Y Resolution", kXmpText,
     "EXIF tag 41487, 0xA20F. Vertical focal resolution, measured in pixels per unit."},
    {"GPSAltitude", "GPS Altitude", kXmpText, "GPS tag 6, 0x06. Indicates altitude in meters."},
    {"GPSAltitudeRef", "GPS Altitude Reference", kXmpText,
     "GPS tag 5, 0x05. Indicates whether the altitude is above or below sea level."},
    {"GPSAreaInformation", "GPS Area Information", kXmpText,
     "GPS tag 28, 0x1C. A character string recording the name of the GPS area."},
    {"GPSDOP", "GPS DOP", kXmpText, "GPS tag 11, 0x0B. Degree of precision for GPS data."},
    {"GPSDestBearing", "GPS Destination Bearing", kXmpText,
     "GPS tag 24, 0x18. Destination bearing, values from 0 to 359.99."},
    {"GPSDestBearingRef", "GPS Destination Bearing Reference", kXmpText,
     "GPS tag 23, 0x17. Reference for movement direction."},
    {"GPSDestDistance", "GPS Destination Distance", kXmpText,
     "GPS tag 26, 0x1A. Distance to destination."},
    {"GPSDestDistanceRef", "GPS Destination Distance Reference", kXmpText,
     "GPS tag 25, 0x19. Units used for speed measurement."},
    {"GPSDestLatitude", "GPS Destination Latitude", kXmpText,
     "GPS tag 20, 0x14 (position) and 19, 0x13 (North/South). Indicates destination latitude."},
    {"GPSDestLongitude", "GPS Destination Longitude", kXmpText,
     "GPS tag 22, 0x16 (position) and 21, 0x15 (East/West). Indicates destination longitude."},
    {"GPSDifferential", "GPS Differential", kXmpText,
     "GPS tag 30, 0x1E. Indicates whether differential correction is applied to the GPS "
     "receiver."},
    {"GPSImgDirection", "GPS Image Direction", kXmpText,
     "GPS tag 17, 0x11. Direction of image when captured, values range from 0 to 359.99."},
    {"GPSImgDirectionRef", "GPS Image Direction Reference", kXmpText,
     "GPS tag 16, 0x10. Reference for image direction."},
    {"GPSLatitude", "GPS Latitude", kXmpText,
     "GPS tag 2, 0x02 (position) and 1, 0x01 (North/South). Indicates latitude."},
    {"GPSLongitude", "GPS Longitude", kXmpText,
     "GPS tag 4, 0x04 (position) and 3, 0x03 (East/West). Indicates longitude."},
    {"GPSMapDatum", "GPS Map Datum", kXmpText, "GPS tag 18, 0x12. Geodetic survey data."},
    {"GPSMeasureMode", "GPS Measure Mode", kXmpText,
     "GPS tag 10, 0x0A. GPS measurement mode, Text type."},
    {"GPSProcessingMethod", "GPS Processing Method", kXmpText,
     "GPS tag 27, 0x1B. A character string recording the name of the method used for location "
     "finding."},
    {"GPSSatellites", "GPS Satellites", kXmpText,
     "GPS tag 8, 0x08. Satellite information, format is unspecified."},
    {"GPSSpeed", "GPS Speed", kXmpText, "GPS tag 13, 0x0D. Speed of GPS receiver movement."},
    {"GPSSpeedRef", "GPS Speed Reference", kXmpText,
     "GPS tag 12, 0x0C. Units used to speed measurement."},
    {"GPSStatus", "GPS Status", kXmpText,
     "GPS tag 9, 0x09. Status of GPS receiver at image creation time."},
    {"GPSTimeStamp", "GPS Time Stamp", kXmpText,
     "GPS tag 29 (date), 0x1D, and, and GPS tag 7 (time), 0x07. Time stamp of GPS data, in "
     "Coordinated Universal Time. Note: The GPSDateStamp tag is new in EXIF 2.2. The GPS "
     "timestamp in EXIF 2.1 does not include a date. If not present, the date component for the "
     "XMP should be taken from exif:DateTimeOriginal, or if that is also lacking from "
     "exif:DateTimeDigitized. If no date is available, do not write exif:GPSTimeStamp to XMP."},
    {"GPSTrack", "GPS Track", kXmpText,
     "GPS tag 15, 0x0F. Direction of GPS movement, values range from 0 to 359.99."},
    {"GPSTrackRef", "GPS Track Reference", kXmpText,
     "GPS tag 14, 0x0E. Reference for movement direction."},
    {"GPSVersionID", "GPS Version ID", kXmpText,
     "GPS tag 0, 0x00. A decimal encoding of each of the four EXIF bytes with period separators. "
     "The current value is \"2.0.0.0\"."},
    {"GainControl", "Gain Control", kXmpText,
     "EXIF tag 41991, 0xA407. Indicates the degree of overall image gain adjustment."},
    {"ISOSpeedRatings", "ISOSpeedRatings", kXmpArray,
     "EXIF tag 34855, 0x8827. ISO Speed and ISO Latitude of the input device as specified in ISO "
     "12232."},
    {"ImageUniqueID", "Image Unique ID", kXmpText,
     "EXIF tag 42016, 0xA420. An identifier assigned uniquely to each image. It is recorded as a "
     "32 character ASCII string, equivalent to hexadecimal notation and 128-bit fixed length."},
    {"LightSource", "Light Source", kXmpText, "EXIF tag 37384, 0x9208. Light source."},
    {"MaxApertureValue", "Max Aperture Value", kXmpText,
     "EXIF tag 37381, 0x9205. Smallest F number of lens, in APEX."},
    {"MeteringMode", "Metering Mode", kXmpText, "EXIF tag 37383, 0x9207. Metering mode."},
    {"OECF", "OECF", kXmpText,
     "EXIF tag 34856, 0x8828. Opto-Electoric Conversion Function as specified in ISO 14524."},
    {"PixelXDimension", "Pixel X Dimension", kXmpText,
     "EXIF tag 40962, 0xA002. Valid image width, in pixels."},
    {"PixelYDimension", "Pixel Y Dimension", kXmpText,
     "EXIF tag 40963, 0xA003. Valid image height, in pixels."},
    {"RelatedSoundFile", "Related Sound File", kXmpText,
     "EXIF tag 40964, 0xA004. An \"8.3\" file name for the related sound file."},
    {"Saturation", "Saturation", kXmpText,
     "EXIF tag 41993, 0xA409. Indicates the direction of saturation processing applied by the "
     "camera."},
    {"SceneCaptureType", "Scene Capture Type", kXmpText,
     "EXIF tag 41990, 0xA406. Indicates the type of scene that was shot."},
    {"SceneType", "Scene Type", kXmpText, "EXIF tag 41729, 0xA301. Indicates the type of scene."},
    {"SensingMethod", "Sensing Method", kXmpText,
     "EXIF tag 41495, 0xA217. Image sensor type on input device."},
    {"Sharpness", "Sharpness", kXmpText,
     "EXIF tag 41994, 0xA40A. Indicates the direction of sharpness processing applied by the "
     "camera."},
    {"ShutterSpeedValue", "Shutter Speed Value", kXmpText,
     "EXIF tag 37377, 0x9201. Shutter speed, unit is APEX. See Annex C of the EXIF "
     "standard."},
    {"SpatialFrequencyResponse", "Spatial Frequency Response", kXmpText,
     "EXIF tag 41484, 0xA20C. Input device spatial frequency table and SFR values as specified "
     "in ISO 12233."},
    {"SpectralSensitivity", "Spectral Sensitivity", kXmpText,
     "EXIF tag 34852, 0x8824. Spectral sensitivity of each channel."},
    {"SubjectArea", "Subject Area", kXmpArray,
     "EXIF tag 37396, 0x9214. The location and area of the main subject in the overall scene."},
    {"SubjectDistance", "Subject Distance", kXmpText,
     "EXIF tag 37382, 0x9206. Distance to subject, in meters."},
    {"SubjectDistanceRange", "Subject Distance Range", kXmpText,
     "EXIF tag 41996, 0xA40C. Indicates the distance to the subject."},
    {"SubjectLocation", "Subject Location", kXmpArray,
     "EXIF tag 41492, 0xA214. Location of the main subject of the scene. The first value is the "
     "horizontal pixel and the second value is the vertical pixel at which the main subject "
     "appears."},
    {"UserComment", "User Comment", kXmpArray, "EXIF tag 37510, 0x9286. Comments from user."},
    {"WhiteBalance", "White Balance", kXmpText,
     "EXIF tag 41987, 0xA403. Indicates the white balance mode set when the image was shot."},
};

// 13: "aux"
constexpr XmpPropertyRow kAuxProperties[] = {
    {"Lens", "Lens", kXmpText,
     "A description of the lens used to take the photograph. For example, \"70-200 mm "
     "f/2.8-4.0\"."},
    {"SerialNumber", "Serial Number", kXmpText,
     "The serial number of the camera or camera body used to take the photograph."},
};

// 14: "iptc"
constexpr XmpPropertyRow kIptcProperties[] = {
    {"CiAdrCity", "Contact Info-City", kXmpText, "sub-key Creator Contact Info: city."},
    {"CiAdrCtry", "Contact Info-Country", kXmpText, "sub-key Creator Contact Info: country."},
    {"CiAdrExtadr", "Contact Info-Address", kXmpText,
     "sub-key Creator Contact Info: address. Comprises an optional company name and all required "
     "information to locate the building or postbox to which mail should be sent."},
    {"CiAdrPcode", "Contact Info-Postal Code", kXmpText,
     "sub-key Creator Contact Info: local postal code"},
    {"CiAdrRegion", "Contact Info-State-Province", kXmpText,
     "sub-key Creator Contact Info: state or province"},
    {"CiEmailWork", "Contact Info-Email", kXmpText, "sub-key Creator Contact Info: email address."},
    {"CiTelWork", "Contact Info-Phone", kXmpText, "sub-key Creator Contact Info: phone number."},
    {"CiUrlWork", "Contact Info-Web URL", kXmpText, "sub-key Creator Contact Info: web address."},
    {"CountryCode", "Country Code", kXmpText,
     "(legacy) Code of the country the content is focussing on -- either the country shown in "
     "visual media or referenced in text or audio media. This element is at the top/first level "
     "of a top-down geographical hierarchy. The code should be taken from ISO 3166 two or three "
     "letter code. The full name of a country should go to the \"Country\" element."},
    {"CreatorContactInfo", "Creator's Contact Info", kXmpText,
     "The creator's contact information provides all necessary information to get in contact "
     "with the creator of this news object and comprises a set of sub-properties for proper "
     "addressing."},
    {"IntellectualGenre", "Intellectual Genre", kXmpText,
     "Describes the nature, intellectual or journalistic characteristic of a news object, not "
     "specifically its content."},
    {"Location", "Location", kXmpText,
     "(legacy) Name of a location the content is focussing on -- either the location shown in "
     "visual media or referenced by text or audio media. This location name could either be the "
     "name of a sublocation to a city or the name of a well known location or (natural) monument "
     "outside a city. In the sense of a sublocation to a city this element is at the fourth "
     "level of a top-down geographical hierarchy."},
    {"Scene", "IPTC Scene", kXmpText,
     "Describes the scene of a photo content. Specifies one or more terms from the IPTC "
     "\"Scene-NewsCodes\". Each Scene is represented as a string of 6 digits in an unordered "
     "list."},
    {"SubjectCode", "IPTC SubjectCode", kXmpText,
     "Specifies one or more Subjects from the IPTC \"Subject-NewsCodes\" taxonomy to categorize "
     "the content. Each Subject is represented as a string of 8 digits in an unordered list."},
};

// 15: "digiKam"
constexpr XmpPropertyRow kDigiKamProperties[] = {
    {"TagsList", "TagsList", kXmpArray,
     "The list of complete tags path as string. The path hierarchy is separated by '/' character "
     "(ex.: \"City/Paris/Monument/Eiffel Tower\"."},
};

// 16: "MicrosoftPhoto_1_"
constexpr XmpPropertyRow kMicrosoftPhotoProperties[] = {
    {"CameraSerialNumber", "Camera Serial Number", kXmpText, "Camera Serial Number"},
    {"DateAcquired", "Date Acquired", kXmpText, "Date Acquired"},
    {"FlashManufacturer", "Flash Manufacturer", kXmpText, "Flash Manufacturer"},
    {"FlashModel", "Flash Model", kXmpText, "Flash Model"},
    {"LastKeywordIPTC", "Last Keyword IPTC", kXmpArray, "Last Keyword IPTC"},
    {"LastKeywordXMP", "Last Keyword XMP", kXmpArray, "Last Keyword XMP"},
    {"LensManufacturer", "Lens Manufacturer", kXmpText, "Lens Manufacturer"},
    {"LensModel", "Lens Model", kXmpText, "Lens Model"},
    {"Rating", "Rating Percent", kXmpText, "Rating Percent"},
};

// Ties each property table to its number, prefix and title. The numbers run from 1 while array
// indexes run from 0, so schema 12, "exif", sits at index 11; inserting or moving an entry means
// keeping number and position in step. An entry beyond kXmpSchemaCount fails to compile, so the
// count has to grow with the list. Property names are not unique across schemas: "Contrast" is in
// both 10 ("crs") and 12 ("exif"), and "Rating" in both 2 and 16, so a name identifies a property
// only together with its schema. Case matters too: "identifier" belongs to 1, "Identifier" to 2.
const XmpSchemaDef kXmpSchemas[kXmpSchemaCount] = {
    XmpSchema(1, "dc", "Dublin Core Schema", kDcProperties),
    XmpSchema(2, "xmp", "Xmp", kXmpProperties),
    XmpSchema(3, "xmpRights", "Rights Management", kXmpRightsProperties),
    XmpSchema(4, "xmpMM", "Media Management", kXmpMMProperties),
    XmpSchema(5, "xmpBJ", "Job Information", kXmpBJProperties),
    XmpSchema(6, "xmpTPg", "Text Appearing", kXmpTPgProperties),
    XmpSchema(7, "xmpDM", "Adobe Dynamic Media Group", kXmpDMProperties),
    XmpSchema(8, "pdf", "Adobe PDF documents", kPdfProperties),
    XmpSchema(9, "photoshop", "Adobe Photoshop", kPhotoshopProperties),
    XmpSchema(10, "crs", "Camera Raw Schema", kCrsProperties),
    XmpSchema(11, "tiff", "Tiff", kTiffProperties),
    XmpSchema(12, "exif", "Exif", kExifProperties),
    XmpSchema(13, "aux", "Additional Exif Properties", kAuxProperties),
    XmpSchema(14, "iptc", "Iptc", kIptcProperties),
    XmpSchema(15, "digiKam", "DigiKam Photo Management", kDigiKamProperties),
    XmpSchema(16, "MicrosoftPhoto_1_", "Microsoft Photo", kMicrosoftPhotoProperties),
};

}  // namespace catalogue
