#include "catalogue/xmp.h"

#include <mutex>

namespace catalogue {

XmpPropertyMap g_xmpPropertyIndex[kXmpSchemaCount];

namespace {

// Names that a packet held but the lists lack, per schema. Loading fills them, on worker
// threads during a batch; the listed maps change only while a registry is built, which no
// batch overlaps, and need no lock.
XmpPropertyMap g_unlistedXmpProperties[kXmpSchemaCount];
std::mutex g_unlistedXmpMutex;

constexpr std::size_t kUnlistedCapacity = 0x10000 - kXmpFirstUnlistedNumber;

void FillSchema(std::uint32_t group)
{
    const XmpSchemaDef& schema = kXmpSchemas[group - 1];
    XmpPropertyMap& map = g_xmpPropertyIndex[group - 1];
    map.clear();
    map.reserve(schema.count);
    for (std::size_t i = 0; i < schema.count; ++i)
        map.emplace(schema.properties[i].key, static_cast<std::uint16_t>(i));
    std::lock_guard<std::mutex> lock(g_unlistedXmpMutex);
    g_unlistedXmpProperties[group - 1].clear();
}

}  // namespace

void FillXmpPropertyIndexDc() { FillSchema(1); }
void FillXmpPropertyIndexXmp() { FillSchema(2); }
void FillXmpPropertyIndexXmpRights() { FillSchema(3); }
void FillXmpPropertyIndexXmpMM() { FillSchema(4); }
void FillXmpPropertyIndexXmpBJ() { FillSchema(5); }
void FillXmpPropertyIndexXmpTPg() { FillSchema(6); }
void FillXmpPropertyIndexXmpDM() { FillSchema(7); }
void FillXmpPropertyIndexPdf() { FillSchema(8); }
void FillXmpPropertyIndexPhotoshop() { FillSchema(9); }
void FillXmpPropertyIndexCrs() { FillSchema(10); }
void FillXmpPropertyIndexTiff() { FillSchema(11); }
void FillXmpPropertyIndexExif() { FillSchema(12); }
void FillXmpPropertyIndexAux() { FillSchema(13); }
void FillXmpPropertyIndexIptc() { FillSchema(14); }
void FillXmpPropertyIndexDigiKam() { FillSchema(15); }
void FillXmpPropertyIndexMicrosoftPhoto() { FillSchema(16); }

void FillXmpPropertyIndex()
{
    FillXmpPropertyIndexDc();
    FillXmpPropertyIndexXmp();
    FillXmpPropertyIndexXmpRights();
    FillXmpPropertyIndexXmpMM();
    FillXmpPropertyIndexXmpBJ();
    FillXmpPropertyIndexXmpTPg();
    FillXmpPropertyIndexXmpDM();
    FillXmpPropertyIndexPdf();
    FillXmpPropertyIndexPhotoshop();
    FillXmpPropertyIndexCrs();
    FillXmpPropertyIndexTiff();
    FillXmpPropertyIndexExif();
    FillXmpPropertyIndexAux();
    FillXmpPropertyIndexIptc();
    FillXmpPropertyIndexDigiKam();
    FillXmpPropertyIndexMicrosoftPhoto();
}

bool LookupXmpPropertyNumber(std::uint32_t group, const CStringA& name, std::uint16_t& number)
{
    if (group < 1 || group > kXmpSchemaCount)
        return false;
    const XmpPropertyMap& listed = g_xmpPropertyIndex[group - 1];
    if (auto it = listed.find(name); it != listed.end()) {
        number = it->second;
        return true;
    }
    // Which of two new names a batch meets first decides their numbers; nothing that a command
    // writes or the page shows carries them (no catalogue node answers them), only their
    // being the same for the same name matters.
    std::lock_guard<std::mutex> lock(g_unlistedXmpMutex);
    XmpPropertyMap& unlisted = g_unlistedXmpProperties[group - 1];
    if (auto it = unlisted.find(name); it != unlisted.end()) {
        number = it->second;
        return true;
    }
    if (unlisted.size() >= kUnlistedCapacity)
        return false;
    const auto next = static_cast<std::uint16_t>(kXmpFirstUnlistedNumber + unlisted.size());
    unlisted.emplace(name, next);
    number = next;
    return true;
}

std::uint32_t XmpGroupFromPrefix(std::string_view prefix)
{
    for (const XmpSchemaDef& schema : kXmpSchemas) {
        if (prefix == schema.prefix)
            return schema.group;
    }
    return prefix == "MicrosoftPhoto" ? 16 : 0;
}

}  // namespace catalogue
