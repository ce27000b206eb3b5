// The catalogue's tables: one row per tag node, one label table per enumeration tag.
// The builder loop turns a group's rows into nodes in row order.
#pragma once

#include "imilib/tagflags.h"
#include "imilib/taghooks.h"
#include "imilib/var.h"

#include <cstddef>
#include <cstdint>

namespace catalogue {

// The model's value type codes and tag flags under the short names the rows use.
enum : std::uint16_t {
    kByte = IMILib::kTypeByte,
    kAscii = IMILib::kTypeAscii,
    kUShort = IMILib::kTypeUShort,
    kULong = IMILib::kTypeULong,
    kURational = IMILib::kTypeURational,
    kUndefined = IMILib::kTypeUndefined,
    kSLong = IMILib::kTypeSLong,
    kSRational = IMILib::kTypeSRational,
    kIptcDate = IMILib::kTypeIptcDate,
    kIptcTime = IMILib::kTypeIptcTime,
    kSysDateTime = IMILib::kTypeSysDateTime,
};

enum : std::uint32_t {
    kMandatory = IMILib::kTagMandatory,
    kRepeatable = IMILib::kTagRepeatable,
    kReadOnly = IMILib::kTagReadOnly,
    kInternal = IMILib::kTagInternal,
};

struct EnumLabel
{
    std::uint32_t value;
    const char* label;
};

struct LabelList
{
    const EnumLabel* items = nullptr;  // null: a plain tag; else an enumeration tag
    std::size_t count = 0;
};

template <std::size_t N>
constexpr LabelList Labels(const EnumLabel (&items)[N])
{
    return LabelList{items, N};
}

struct TagHooks
{
    IMILib::TagFormatHook format;
    IMILib::TagParseHook parse;
    IMILib::TagDisplayHook display;
};

struct TagRow
{
    std::uint16_t number;
    const char* name;
    std::uint16_t type;
    std::uint32_t flags;
    std::uint32_t min;
    std::uint32_t max;
    const char* description;  // may be null
    LabelList labels = {};
    const TagHooks* hooks = nullptr;
};

struct GroupDef
{
    std::uint16_t number;
    const char* name;
    const char* description;  // null for every group but File's "Main"
    const TagRow* rows;
    std::size_t count;
};

template <std::size_t N>
constexpr GroupDef Group(std::uint16_t number, const char* name, const TagRow (&rows)[N],
                         const char* description = nullptr)
{
    return GroupDef{number, name, description, rows, N};
}

// An empty group (no rows).
constexpr GroupDef EmptyGroup(std::uint16_t number, const char* name)
{
    return GroupDef{number, name, nullptr, nullptr, 0};
}

}  // namespace catalogue
