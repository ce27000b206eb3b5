// Exif group MakerNote: where the maker note sat in the file and its byte order.
#include "catalogue/tables_exif.h"

namespace catalogue {

constexpr TagRow kMakerNoteRows[] = {
    {0x0001, "Offset", kULong, kReadOnly, 0, 0,
     "Offset of the makernote from the start of the TIFF header."},
    {0x0002, "ByteOrder", kAscii, kReadOnly, 0, 0,
     "Byte order used to encode MakerNote tags, 'MM' (big-endian) or 'II' (little-endian)."},
};

const GroupDef kExifMakerNoteGroup = Group(11, "MakerNote", kMakerNoteRows);

}  // namespace catalogue
