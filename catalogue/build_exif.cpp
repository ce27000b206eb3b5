#include "catalogue/build.h"
#include "catalogue/builder.h"

namespace catalogue {

// The family frame; its groups are still to come.
void BuildExifTags()
{
    IMILib::CTagsRegistryServer& server = CurrentServer();
    BeginFamily(server, 2, "Exif", "EXIF metadata");
    EndFamily(server);
}

}  // namespace catalogue
