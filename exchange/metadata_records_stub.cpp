// The collection's exchange records, until the exchange formats write and read them.
#include "imilib/metadata.h"

namespace IMILib {

std::uint32_t CImiMetadata::ExportXml(TiXmlElement* parent, std::uint16_t key)
{
    return 0;
}

std::uint32_t CImiMetadata::ExportXmlTags(TiXmlElement* parent, const std::vector<TagId>& tagIds, std::uint16_t key)
{
    return 0;
}

std::uint32_t CImiMetadata::ImportXml(TiXmlElement* firstRecord)
{
    return 0;
}

std::uint32_t CImiMetadata::ExportText(HANDLE file, std::uint16_t key)
{
    return 0;
}

std::uint32_t CImiMetadata::ExportTextTags(HANDLE file, const std::vector<TagId>& tagIds, std::uint16_t key)
{
    return 0;
}

}  // namespace IMILib
