/*
 * Turns the Xmp schema tables into registry nodes, one group per schema and one tag per named
 * property, with numbers looked up in the maps that FillXmpPropertyIndex fills.
 */
#include "catalogue/build.h"
#include "catalogue/builder.h"
#include "catalogue/xmp.h"

#include <vector>

namespace catalogue {

// The maps are refilled first: each property's number is its index there.
void BuildXmpTags()
{
    FillXmpPropertyIndex();
    IMILib::CTagsRegistryServer& server = CurrentServer();
    BeginFamily(server, 4, "Xmp", nullptr);
    std::vector<TagRow> rows;
    for (const XmpSchemaDef& schema : kXmpSchemas) {
        // Schema groups count from 1 and the maps from 0: group 1 reads map 0.
        const XmpPropertyMap& index = g_xmpPropertyIndex[schema.group - 1];
        rows.clear();
        for (std::size_t i = 0; i < schema.count; ++i) {
            const XmpPropertyRow& property = schema.properties[i];
            if (property.name)
                rows.push_back(TagRow{index.at(property.key), property.name, property.type, 0, 0, 0,
                                      property.description});
        }
        // The group definition borrows the rows, so they must stay unchanged until BuildGroup
        // returns.
        BuildGroup(server, GroupDef{schema.group, schema.name, nullptr, rows.data(), rows.size()});
    }
    EndFamily(server);
}

}  // namespace catalogue
