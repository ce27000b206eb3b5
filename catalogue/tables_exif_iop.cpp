// Exif group Iop (the interoperability IFD).
#include "catalogue/tables_exif.h"
#include "catalogue/hooks.h"

namespace catalogue {

// Builds the Iop group in three steps: this hook set is attached by address to the version row,
// the row table holds the five tags, and the last definition hands the table over as one group.
constexpr TagHooks kVersionTextHooks{FormatVersionText, ParseVersionText, FormatVersionText};

// Tag numbers are unique only within a group: 0x0001 is InteroperabilityIndex here but Offset in
// the MakerNote table.
constexpr TagRow kIopRows[] = {
    {0x0001, "InteroperabilityIndex", kAscii, 0, 0, 0,
     "Indicates the identification of the Interoperability rule. Use \"R98\" for stating ExifR98 "
     "Rules. Four bytes used including the termination code (NULL). see the separate volume of "
     "Recommended Exif Interoperability Rules (ExifR98) for other tags used for ExifR98."},
    {0x0002, "InteroperabilityVersion", kUndefined, 0, 0, 0,
     "Interoperability version", {}, &kVersionTextHooks},
    {0x1000, "RelatedImageFileFormat", kAscii, 0, 0, 0,
     "File format of image file"},
    {0x1001, "RelatedImageWidth", kULong, 0, 0, 0,
     "Image width"},
    {0x1002, "RelatedImageLength", kULong, 0, 0, 0,
     "Image height"},
};

const GroupDef kExifIopGroup = Group(4, "Iop", kIopRows);

}  // namespace catalogue
