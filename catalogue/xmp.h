// The XMP schemas of the catalogue and the process-wide maps from property name to tag number.
// XMP properties have names, not numbers: each schema's map gives every listed name its index,
// which is the property's tag number. Every registry build refills the maps; image loading
// reads them.
#pragma once

#include "imilib/var.h"
#include "platform/strings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace catalogue {

enum : std::uint16_t {
    kXmpText = IMILib::kTypeXmpText,
    kXmpArray = IMILib::kTypeXmpArray,
};

struct XmpPropertyRow
{
    const char* key;          // the property name in a packet, compared case-sensitively
    const char* name;         // the node's name; null for a key that is numbered but has no node
    std::uint16_t type;       // kXmpText or kXmpArray
    const char* description;  // may be null
};

struct XmpSchemaDef
{
    std::uint16_t group;  // 1 to 16
    const char* prefix;   // the namespace prefix that selects the schema
    const char* name;     // the schema container's name
    const XmpPropertyRow* properties;
    std::size_t count;
};

template <std::size_t N>
constexpr XmpSchemaDef XmpSchema(std::uint16_t group, const char* prefix, const char* name,
                                 const XmpPropertyRow (&properties)[N])
{
    return XmpSchemaDef{group, prefix, name, properties, N};
}

inline constexpr std::size_t kXmpSchemaCount = 16;

// In group order: kXmpSchemas[group - 1].
extern const XmpSchemaDef kXmpSchemas[kXmpSchemaCount];

using XmpPropertyMap = std::unordered_map<CStringA, std::uint16_t>;

// The property-name maps, g_xmpPropertyIndex[group - 1]: each listed key with its position in
// its schema's list. Nothing but the fillers changes them.
extern XmpPropertyMap g_xmpPropertyIndex[kXmpSchemaCount];

// Refills all 16 maps, group 1 to 16.
void FillXmpPropertyIndex();
void FillXmpPropertyIndexDc();
void FillXmpPropertyIndexXmp();
void FillXmpPropertyIndexXmpRights();
void FillXmpPropertyIndexXmpMM();
void FillXmpPropertyIndexXmpBJ();
void FillXmpPropertyIndexXmpTPg();
void FillXmpPropertyIndexXmpDM();
void FillXmpPropertyIndexPdf();
void FillXmpPropertyIndexPhotoshop();
void FillXmpPropertyIndexCrs();
void FillXmpPropertyIndexTiff();
void FillXmpPropertyIndexExif();
void FillXmpPropertyIndexAux();
void FillXmpPropertyIndexIptc();
void FillXmpPropertyIndexDigiKam();
void FillXmpPropertyIndexMicrosoftPhoto();

// Numbers of names that a schema's map lacks start here, above every listed index.
inline constexpr std::uint16_t kXmpFirstUnlistedNumber = 0x8000;

// The tag number of property name in schema group (1 to 16): its index when the group's map
// lists it. A name the map lacks is never entered there: it gets the next number from
// kXmpFirstUnlistedNumber up in a side table of the group, the same number for the same name
// until the group's map is refilled, so it meets no catalogue node. False, number untouched,
// for a group outside 1 to 16 or when the side table has no number left. Several threads may
// look up at once; a refill must not overlap any lookup.
bool LookupXmpPropertyNumber(std::uint32_t group, const CStringA& name, std::uint16_t& number);

// The schema group of a namespace prefix as exiv2 names it, or 0 when none; group 16 also
// answers to "MicrosoftPhoto", which exiv2 0.27 uses in place of "MicrosoftPhoto_1_".
std::uint32_t XmpGroupFromPrefix(std::string_view prefix);

}  // namespace catalogue
