// The Exif groups whose rows the catalogue holds outside the maker notes.
#pragma once

#include "catalogue/rows.h"

namespace catalogue {

extern const GroupDef kExifImageGroup;      // 1
extern const GroupDef kExifPhotoGroup;      // 2
extern const GroupDef kExifGpsGroup;        // 3
extern const GroupDef kExifIopGroup;        // 4
extern const GroupDef kExifThumbnailGroup;  // 5
extern const GroupDef kExifMakerNoteGroup;  // 11

}  // namespace catalogue
