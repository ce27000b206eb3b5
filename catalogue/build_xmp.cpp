#include "catalogue/build.h"
#include "catalogue/builder.h"

namespace catalogue {

// The family frame; its schemas are still to come.
void BuildXmpTags()
{
    IMILib::CTagsRegistryServer& server = CurrentServer();
    BeginFamily(server, 4, "Xmp", nullptr);
    EndFamily(server);
}

}  // namespace catalogue
