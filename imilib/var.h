// The value type code and the interface that every metadata value class implements.
#pragma once

#include "imilib/refcounted.h"

#include <cstdint>
#include <string_view>

namespace IMILib {

class CImiVarType
{
public:
    CImiVarType() = default;
    CImiVarType(std::uint16_t code) : m_code(code) {}

    std::uint16_t GetCode() const { return m_code; }
    std::uint32_t GetSize() const;
    bool IsValid() const;
    // The exchange name for codes 0 to 13, "" for any other code.
    const char* GetName() const;
    static bool FromName(const CStringA& name, CImiVarType& out);

    bool operator!=(std::uint16_t code) const { return m_code != code; }
    bool operator==(std::uint16_t code) const { return m_code == code; }

private:
    std::uint16_t m_code = 0;
};

// Type codes; 1 to 10 follow the TIFF field types.
enum : std::uint16_t {
    kTypeInvalid = 0,
    kTypeByte = 1,
    kTypeAscii = 2,
    kTypeUShort = 3,
    kTypeULong = 4,
    kTypeURational = 5,
    kTypeUndefined = 7,
    kTypeSLong = 9,
    kTypeSRational = 10,
    kTypeIptcDate = 11,
    kTypeIptcTime = 12,
    kTypeSysDateTime = 13,
    kTypeXmpText = 15,
    kTypeXmpArray = 16,
};

std::uint32_t GetTypeSize(std::uint16_t code);
bool IsValidTypeCode(std::uint16_t code);
bool TypeFromExiv2(std::uint32_t exiv2Type, std::uint16_t& code);
bool TypeToExiv2(std::uint16_t code, std::uint32_t& exiv2Type);

class CImiVar;
using CImiVarPtr = CImiPtr<CImiVar>;

class CImiVar : public CImiRefCounted
{
    IMI_DECLARE_CLASS()

public:
    CImiVarType& GetType() { return m_type; }
    const CImiVarType& GetType() const { return m_type; }

    virtual bool IsValid() const = 0;
    virtual CImiVarPtr Clone() const = 0;
    virtual void CopyTo(CImiVarPtr& target) const = 0;
    virtual int GetCount() const = 0;
    virtual int GetSize() const = 0;
    virtual int Compare(const CImiVar& other) const = 0;
    virtual bool GetUInt(std::uint32_t* out, int index) const = 0;
    virtual bool SetUInt(std::uint32_t value, int index) = 0;
    virtual bool ReadRaw(const void* data, int size, int count, int byteOrder) = 0;
    virtual bool WriteRaw(void* buffer, int size, int byteOrder) const = 0;
    virtual bool ToString(CStringA& out, int max) const = 0;
    virtual bool FromString(const CStringA& text, int max) = 0;
    virtual bool ToShortString(CStringA& out) const = 0;

protected:
    CImiVar() = default;
    explicit CImiVar(CImiVarType type) : m_type(type) {}
    CImiVar(const CImiVar&) = default;
    CImiVar& operator=(const CImiVar& other)
    {
        CImiRefCounted::operator=(other);
        return *this;  // the type code is fixed for a value's life
    }

    // IsValid of the interface's contract: at least one component and a valid code.
    bool IsValidBase() const { return GetCount() >= 1 && m_type.IsValid(); }

private:
    CImiVarType m_type;
};

// The array text form shared by the numeric array classes: components joined by one blank,
// a cut list ending in " ...". appendComponent(out, i) appends component i.
template <class AppendComponent>
bool FormatArrayText(const CImiVar& value, CStringA& out, int max, AppendComponent&& appendComponent)
{
    if (!value.IsValid())
        return false;
    out.clear();
    const int count = value.GetCount();
    const int shown = (max <= 0 || max >= count) ? count : max;
    for (int i = 0; i < shown; ++i) {
        appendComponent(out, i);
        if (i < count - 1)
            out += ' ';
    }
    if (shown < count)
        out += " ...";
    return true;
}

// Splits text into tokens at blank, comma, tab and line feed. Calls setComponent(token, i)
// for i = 0, 1, ... while max allows (max <= 0: no limit) and stops at the first token it
// refuses. Returns the number of tokens taken.
template <class SetComponent>
int ParseNumericTokens(std::string_view text, int max, SetComponent&& setComponent)
{
    constexpr std::string_view separators = " ,\t\n";
    std::size_t pos = 0;
    int i = 0;
    while (max <= 0 || i < max) {
        pos = text.find_first_not_of(separators, pos);
        if (pos == std::string_view::npos)
            break;
        std::size_t end = text.find_first_of(separators, pos);
        if (end == std::string_view::npos)
            end = text.size();
        if (!setComponent(text.substr(pos, end - pos), i))
            break;
        ++i;
        pos = end;
    }
    return i;
}

}  // namespace IMILib
