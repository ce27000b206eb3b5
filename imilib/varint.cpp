/*
 * Converts arrays of integers between memory, raw bytes in a chosen byte order, text and single
 * 32-bit numbers. One template body serves all five classes, and the component's size and the type
 * code pick the branches at compile time. Raw reading and writing check the sizes first and then
 * go component by component through a pair of small helpers. Text input is parsed into a copy that
 * replaces the array only once the whole text is accepted, so a refused text changes nothing.
 */
#include "imilib/varint.h"

#include "imilib/helpers.h"
#include "imilib/numscan.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <cstring>
#include <string_view>

namespace IMILib {

IMI_IMPLEMENT_CLASS(CImiVarByte, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarShort, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarLong, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarSLong, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarUndefined, CImiVar)

CImiPtr<CImiVarByte> CImiVarByte::CreateInstance()
{
    return CImiPtr<CImiVarByte>(new CImiVarByte);
}

CImiPtr<CImiVarShort> CImiVarShort::CreateInstance()
{
    return CImiPtr<CImiVarShort>(new CImiVarShort);
}

CImiPtr<CImiVarLong> CImiVarLong::CreateInstance()
{
    return CImiPtr<CImiVarLong>(new CImiVarLong);
}

CImiPtr<CImiVarSLong> CImiVarSLong::CreateInstance()
{
    return CImiPtr<CImiVarSLong>(new CImiVarSLong);
}

CImiPtr<CImiVarUndefined> CImiVarUndefined::CreateInstance()
{
    return CImiPtr<CImiVarUndefined>(new CImiVarUndefined);
}

namespace {

// The signed 32-bit component is read as an unsigned word and cast, which keeps its bit pattern:
// 0xFFFFFFFF becomes -1.
template <class Component>
Component ReadComponent(const unsigned char* p, int byteOrder)
{
    const auto order = static_cast<std::uint32_t>(byteOrder);
    if constexpr (sizeof(Component) == 1)
        return *p;  // bytes have no order
    else if constexpr (sizeof(Component) == 2)
        return GetUInt16(reinterpret_cast<const std::uint16_t*>(p), order);
    else
        return static_cast<Component>(GetUInt32(reinterpret_cast<const std::uint32_t*>(p), order));
}

// Mirror of ReadComponent. It knows nothing of the buffer's size, so the caller must have checked
// the room.
template <class Component>
void WriteComponent(unsigned char* p, Component value, int byteOrder)
{
    const auto order = static_cast<std::uint32_t>(byteOrder);
    if constexpr (sizeof(Component) == 1)
        *p = value;
    else if constexpr (sizeof(Component) == 2)
        PutUInt16(reinterpret_cast<std::uint16_t*>(p), value, order);
    else
        PutUInt32(reinterpret_cast<std::uint32_t*>(p), static_cast<std::uint32_t>(value), order);
}

// "%2X" of every byte: upper-case hexadecimal, a blank before a single digit.
struct HexPairTable
{
    // Two characters per row and no terminating zero: a row must be copied by length, not used as
    // a C string.
    char pairs[256][2];
    constexpr HexPairTable() : pairs{}
    {
        constexpr char digits[] = "0123456789ABCDEF";
        for (int b = 0; b < 256; ++b) {
            // 10 gives " A" and 255 gives "FF".
            pairs[b][0] = b < 16 ? ' ' : digits[b >> 4];
            pairs[b][1] = digits[b & 15];
        }
    }
    const char* operator[](std::uint8_t b) const { return pairs[b]; }
};
constexpr HexPairTable kHexPairs;

}  // namespace

// Looks at the first components only. 1 means greater but also "cannot be compared", so two empty
// arrays give 1 whichever is asked.
template <class Derived, class Component, std::uint16_t Code>
int CImiVarIntArray<Derived, Component, Code>::Compare(const CImiVar& other) const
{
    if (this->m_items.empty())
        return 1;
    std::uint32_t theirs = 0;
    if constexpr (Code == kTypeSLong) {
        // Only another slong will do: GetUInt hands over a bare pattern, and an unsigned
        // 4294967295 would pass for -1 here.
        if (other.GetType() != kTypeSLong || !other.GetUInt(&theirs, 0))
            return 1;
        const auto mine = this->m_items[0];
        const auto them = static_cast<std::int32_t>(theirs);
        return mine < them ? -1 : (mine > them ? 1 : 0);
    } else {
        // The unsigned classes compare with any value whose GetUInt succeeds, so a byte can be
        // held against a long. Fractions refuse GetUInt and therefore end here with 1.
        if (!other.GetUInt(&theirs, 0))
            return 1;
        const auto mine = static_cast<std::uint32_t>(this->m_items[0]);
        return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
    }
}

// For an index outside the array *out is left as it was.
template <class Derived, class Component, std::uint16_t Code>
bool CImiVarIntArray<Derived, Component, Code>::GetUInt(std::uint32_t* out, int index) const
{
    if (!this->HasIndex(index))
        return false;
    // The signed class hands over its two's-complement pattern.
    *out = static_cast<std::uint32_t>(this->m_items[static_cast<std::size_t>(index)]);
    return true;
}

template <class Derived, class Component, std::uint16_t Code>
bool CImiVarIntArray<Derived, Component, Code>::SetUInt(std::uint32_t value, int index)
{
    // The cast keeps the low bits without a range check, unlike FromString: 300 becomes 44 in a
    // byte class. For slong it undoes GetUInt, 4294967295 becoming -1.
    return this->SetAt(static_cast<Component>(value), index);
}

template <class Derived, class Component, std::uint16_t Code>
bool CImiVarIntArray<Derived, Component, Code>::ReadRaw(const void* data, int size, int count, int byteOrder)
{
    // Must precede the resize, so that refused input leaves the old components in place.
    if (!Base::RawFits(data, size, count))
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    this->m_items.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < this->m_items.size(); ++i)
        this->m_items[i] = ReadComponent<Component>(bytes + i * sizeof(Component), byteOrder);
    return true;
}

template <class Derived, class Component, std::uint16_t Code>
bool CImiVarIntArray<Derived, Component, Code>::WriteRaw(void* buffer, int size, int byteOrder) const
{
    // Checked before the first write, so a refused buffer is not partly filled.
    if (!this->RawFitsBuffer(buffer, size))
        return false;
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (std::size_t i = 0; i < this->m_items.size(); ++i)
        WriteComponent<Component>(bytes + i * sizeof(Component), this->m_items[i], byteOrder);
    return true;
}

template <class Derived, class Component, std::uint16_t Code>
bool CImiVarIntArray<Derived, Component, Code>::ToString(CStringA& out, int max) const
{
    if constexpr (sizeof(Component) == 1) {
        // Maker-note dumps run to thousands of bytes: one table lookup per byte, written into
        // a text sized once, gives the text that "%2X" per byte gives.
        if (!this->IsValid())
            return false;
        // The size computed below needs a count of at least 1; with 0 the subtraction would wrap
        // round.
        const std::size_t count = this->m_items.size();
        // A max of 0 or less shows everything.
        const std::size_t shown = (max <= 0 || static_cast<std::size_t>(max) >= count) ? count : static_cast<std::size_t>(max);
        const bool cut = shown < count;
        // Each shown byte but the very last one of the array is followed by a blank.
        out.resize(3 * shown - (cut ? 0 : 1) + (cut ? 4 : 0));
        // The bytes 1, 10, 255 with max 2 take 3 * 2 + 4 = 10 characters, " 1  A  ..."; uncut they
        // take 3 * 3 - 1 = 8, " 1  A FF".
        char* p = out.data();
        for (std::size_t i = 0; i < shown; ++i) {
            const char* pair = kHexPairs[this->m_items[i]];
            *p++ = pair[0];
            *p++ = pair[1];
            // Measured against count, not shown: a cut text keeps the blank after its last byte,
            // as the size above expects.
            if (i + 1 < count)
                *p++ = ' ';
        }
        if (cut)
            std::memcpy(p, " ...", 4);
        return true;
    } else {
        return FormatArrayText(*this, out, max, [this](CStringA& text, int i) {
            // The longest number, -2147483648, has 11 characters, so to_chars cannot run out of
            // room and its error code needs no test.
            char digits[16];
            const auto v = this->m_items[static_cast<std::size_t>(i)];
            const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, v);
            text.append(digits, end.ptr);
        });
    }
}

template <class Derived, class Component, std::uint16_t Code>
bool CImiVarIntArray<Derived, Component, Code>::FromString(const CStringA& text, int max)
{
    // Bytes read back in hexadecimal, the form ToString writes them in. A token that is not one
    // number of the component's range refuses the whole text: a clamped or wrapped number, or
    // the digits before a letter, would store a value that nobody wrote.
    auto convert = [](std::string_view token, Component& out) {
        // In the byte classes the token "10" therefore means 16.
        constexpr int base = Code == kTypeSLong ? 0 : (sizeof(Component) == 1 ? 16 : 10);
        // 64 bits hold the limits of both the signed and the unsigned 32-bit components.
        std::int64_t v = 0;
        if (!ScanWholeInteger(token, base, std::numeric_limits<Component>::min(),
                              std::numeric_limits<Component>::max(), v))
            return false;
        out = static_cast<Component>(v);
        return true;
    };

    // Starting from the present components keeps those that the text does not reach: 1, 2, 3 given
    // the text "9" becomes 9, 2, 3.
    std::vector<Component> items = this->m_items;
    // A first pass that accepts everything only counts the tokens; the count later shows whether
    // the converting pass refused one.
    const int tokens = ParseNumericTokens(text, 0, [](std::string_view, int) { return true; });
    if constexpr (Code == kTypeUndefined) {
        // The count is fixed: a text of more bytes than it holds is not this value's. A value of no
        // bytes (a tag without a fixed count) takes its count from the text's bytes, as the others do.
        const int count = this->GetCount();
        if (max < 0)
            return false;
        if (count > 0) {
            // Surplus tokens are refused only without a max. For 4 bytes and 6 tokens, max 0
            // refuses, max 9 takes the first 4 and max 2 the first 2.
            if (max == 0 && tokens > count)
                return false;
            const int limit = (max == 0 || max >= count) ? count : max;
            const int taken = ParseNumericTokens(text, limit, [&](std::string_view token, int i) {
                // i stays below limit, which is at most count, so this needs no growth.
                return convert(token, items[static_cast<std::size_t>(i)]);
            });
            // A shorter text is accepted and leaves the remaining bytes alone, but at least one
            // token must be there.
            if (taken == 0 || taken < std::min(limit, tokens))
                return false;
            this->m_items = std::move(items);
            return true;
        }
    }
    const int taken = ParseNumericTokens(text, max, [&](std::string_view token, int i) {
        // Converted into a local first, so that a refused token does not lengthen the copy.
        Component v{};
        if (!convert(token, v))
            return false;
        if (static_cast<std::size_t>(i) >= items.size())
            items.resize(static_cast<std::size_t>(i) + 1);
        items[static_cast<std::size_t>(i)] = v;
        return true;
    });
    // With 5 tokens, max 2 asks for 2 conversions and max 0 for all 5. The test for empty refuses
    // a text without tokens when there were no components before either.
    if (taken < (max > 0 ? std::min(max, tokens) : tokens) || items.empty())
        return false;
    this->m_items = std::move(items);
    return true;
}

template <class Derived, class Component, std::uint16_t Code>
void CImiVarIntArray<Derived, Component, Code>::SetData(const std::uint8_t* data, std::uint32_t size)
    requires(sizeof(Component) == 1)
{
    // Sets the length and zeroes every byte, which is already the result for null data. It also
    // overwrites the old content, so data must not point into this same array.
    this->m_items.assign(size, 0);
    if (data && size > 0)
        std::memcpy(this->m_items.data(), data, size);
}

// The member bodies are visible only in this file, so other files link against these five
// instantiations. A new class of the family needs a line here and its extern twin in the header.
template class CImiVarIntArray<CImiVarByte, std::uint8_t, kTypeByte>;
template class CImiVarIntArray<CImiVarShort, std::uint16_t, kTypeUShort>;
template class CImiVarIntArray<CImiVarLong, std::uint32_t, kTypeULong>;
template class CImiVarIntArray<CImiVarSLong, std::int32_t, kTypeSLong>;
template class CImiVarIntArray<CImiVarUndefined, std::uint8_t, kTypeUndefined>;

}  // namespace IMILib
