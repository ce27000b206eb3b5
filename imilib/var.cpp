/*
 * Answers questions about type codes from tables indexed by the code: exchange name, component
 * size in bytes and exiv2's type number. Validity has no table of its own; it follows from a size
 * above 0.
 */
#include "imilib/var.h"

#include <cstring>

namespace IMILib {

IMI_IMPLEMENT_CLASS(CImiVar, CImiRefCounted)

namespace {

constexpr const char* kTypeNames[14] = {
    "invalid0", "byte",      "ascii",  "ushort",    "ulong",    "urational", "invalid6",
    "undefined", "invalid8", "slong",  "srational", "iptcdate", "iptctime",  "sysdatetime",
};

constexpr std::uint32_t kTypeSizes[14] = {0, 1, 1, 2, 4, 8, 0, 1, 0, 4, 8, 8, 11, 8};

// exiv2's value type for codes 0 to 12, in code order.
constexpr std::uint32_t kExiv2Types[13] = {
    0x1FFFE, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x10001, 0x10002,
};

}  // namespace

std::uint32_t GetTypeSize(std::uint16_t code)
{
    return code < 14 ? kTypeSizes[code] : 0;
}

bool IsValidTypeCode(std::uint16_t code)
{
    // 0, 6, 8 and everything from 14 up have size 0, so kTypeXmpText and kTypeXmpArray are not
    // valid by this test.
    return GetTypeSize(code) > 0;
}

bool TypeFromExiv2(std::uint32_t exiv2Type, std::uint16_t& code)
{
    for (std::uint16_t c = 0; c < 13; ++c) {
        // A match can still be an invalid code: 0x1FFFE gives true with code 0.
        if (kExiv2Types[c] == exiv2Type) {
            code = c;
            return true;
        }
    }
    return false;
}

bool TypeToExiv2(std::uint16_t code, std::uint32_t& exiv2Type)
{
    // kTypeSysDateTime (13) has a name and a size but no exiv2 type.
    if (code >= 13)
        return false;
    exiv2Type = kExiv2Types[code];
    return true;
}

std::uint32_t CImiVarType::GetSize() const
{
    return GetTypeSize(m_code);
}

bool CImiVarType::IsValid() const
{
    return IsValidTypeCode(m_code);
}

const char* CImiVarType::GetName() const
{
    return m_code < 14 ? kTypeNames[m_code] : "";
}

bool CImiVarType::FromName(const CStringA& name, CImiVarType& out)
{
    for (std::uint16_t c = 0; c < 14; ++c) {
        // The placeholders match too, so "invalid6" gives true with code 6.
        if (name == kTypeNames[c]) {
            out = CImiVarType(c);
            return true;
        }
    }
    return false;
}

}  // namespace IMILib
