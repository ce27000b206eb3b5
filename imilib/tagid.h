// The 32-bit tag identifier in its three forms: a tag (family, group and tag number), a whole
// group (family << 8 | group) or a whole family (its number alone).
#pragma once

#include <cstdint>

namespace IMILib {

using TagId = std::uint32_t;

// Family numbers; 0 means no family (as a filter: every item).
enum : std::uint32_t {
    kFamilyNone = 0,
    kFamilyFile = 1,
    kFamilyExif = 2,
    kFamilyIptc = 3,
    kFamilyXmp = 4,
};

constexpr bool IsTagLevelId(TagId id)
{
    return id > 0xFFFF;
}

constexpr bool IsGroupLevelId(TagId id)
{
    return id < 0x10000 && ((id >> 8) & 0xFF) != 0;
}

// 0 is family level too.
constexpr bool IsFamilyLevelId(TagId id)
{
    return id < 0x10000 && ((id >> 8) & 0xFF) == 0;
}

constexpr std::uint32_t GetTagIdFamily(TagId id)
{
    if (IsTagLevelId(id))
        return id >> 24;
    if (IsGroupLevelId(id))
        return (id >> 8) & 0xFF;
    return id & 0xFF;
}

// -1 for a family-level identifier.
constexpr std::int32_t GetTagIdGroup(TagId id)
{
    if (IsTagLevelId(id))
        return static_cast<std::int32_t>((id >> 16) & 0xFF);
    if (IsGroupLevelId(id))
        return static_cast<std::int32_t>(id & 0xFF);
    return -1;
}

// 0xFFFFFFFF unless the identifier is tag level.
constexpr std::uint32_t GetTagIdNumber(TagId id)
{
    return IsTagLevelId(id) ? (id & 0xFFFF) : 0xFFFFFFFFu;
}

// The group-level form of a tag-level identifier's family and group: its top 16 bits.
constexpr std::uint16_t GetTagIdGroupId(TagId id)
{
    return static_cast<std::uint16_t>(id >> 16);
}

constexpr TagId MakeTagId(std::uint32_t family, std::uint32_t group, std::uint32_t tag)
{
    return ((family & 0xFF) << 24) | ((group & 0xFF) << 16) | (tag & 0xFFFF);
}

constexpr TagId MakeGroupId(std::uint32_t family, std::uint32_t group)
{
    return ((family & 0xFF) << 8) | (group & 0xFF);
}

}  // namespace IMILib
