#include "catalogue/build.h"
#include "catalogue/builder.h"
#include "catalogue/makernotes.h"
#include "catalogue/tables_exif.h"

namespace catalogue {

namespace {

// A second image and sub-images have groups of their own but no rows: their data loads with
// the value class of its exiv2 type.
constexpr GroupDef kLaterImageGroups[] = {
    EmptyGroup(6, "Image2"),    EmptyGroup(7, "SubImage1"), EmptyGroup(8, "SubImage2"),
    EmptyGroup(9, "SubImage3"), EmptyGroup(10, "SubImage4"),
};

}  // namespace

// The build order is not number order: Iop (4) comes before Gps (3), and the maker-note groups
// 12 to 50 before MakerNote (11).
void BuildExifTags()
{
    IMILib::CTagsRegistryServer& server = CurrentServer();
    BeginFamily(server, 2, "Exif", "EXIF metadata");
    for (const GroupDef* group :
         {&kExifImageGroup, &kExifPhotoGroup, &kExifIopGroup, &kExifGpsGroup, &kExifThumbnailGroup})
        BuildGroup(server, *group);
    for (const GroupDef& group : kMakerNoteGroups)
        BuildGroup(server, group);
    BuildGroup(server, kExifMakerNoteGroup);
    for (const GroupDef& group : kLaterImageGroups)
        BuildGroup(server, group);
    EndFamily(server);
}

}  // namespace catalogue
