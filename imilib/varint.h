// The integer and byte array values: EXIF and IPTC types byte (1), ushort (3), ulong (4),
// undefined (7) and slong (9).
#pragma once

#include "imilib/vararray.h"

#include <cstdint>

namespace IMILib {

// The family's common body. Each member differs only by its component, its code and the
// rules that the code selects (see varint.cpp): signed text and Compare for slong, byte
// order ignored and hexadecimal text for the byte classes, a fixed count for undefined.
template <class Derived, class Component, std::uint16_t Code>
class CImiVarIntArray : public CImiVarArray<Derived, Component, Code>
{
    using Base = CImiVarArray<Derived, Component, Code>;

public:
    int Compare(const CImiVar& other) const override;
    bool GetUInt(std::uint32_t* out, int index) const override;
    bool SetUInt(std::uint32_t value, int index) override;
    bool ReadRaw(const void* data, int size, int count, int byteOrder) override;
    bool WriteRaw(void* buffer, int size, int byteOrder) const override;
    bool ToString(CStringA& out, int max) const override;
    bool FromString(const CStringA& text, int max) override;

    // The bytes themselves, valid until the array next changes (byte classes only).
    std::uint8_t* GetData()
        requires(sizeof(Component) == 1)
    {
        return this->m_items.data();
    }
    const std::uint8_t* GetData() const
        requires(sizeof(Component) == 1)
    {
        return this->m_items.data();
    }
    // size bytes copied from data, or size zero bytes when data is null.
    void SetData(const std::uint8_t* data, std::uint32_t size)
        requires(sizeof(Component) == 1);

protected:
    using Base::Base;
};

class CImiVarByte final : public CImiVarIntArray<CImiVarByte, std::uint8_t, kTypeByte>
{
    IMI_DECLARE_CLASS()

public:
    CImiVarByte() = default;
    CImiVarByte(int count, std::uint8_t value) : CImiVarIntArray(count, value) {}
    CImiVarByte(const std::uint8_t* data, std::uint32_t size) { SetData(data, size); }

    static CImiPtr<CImiVarByte> CreateInstance();
};

class CImiVarShort final : public CImiVarIntArray<CImiVarShort, std::uint16_t, kTypeUShort>
{
    IMI_DECLARE_CLASS()

public:
    CImiVarShort() = default;
    CImiVarShort(int count, std::uint16_t value) : CImiVarIntArray(count, value) {}

    static CImiPtr<CImiVarShort> CreateInstance();
};

class CImiVarLong final : public CImiVarIntArray<CImiVarLong, std::uint32_t, kTypeULong>
{
    IMI_DECLARE_CLASS()

public:
    CImiVarLong() = default;
    CImiVarLong(int count, std::uint32_t value) : CImiVarIntArray(count, value) {}

    static CImiPtr<CImiVarLong> CreateInstance();
};

class CImiVarSLong final : public CImiVarIntArray<CImiVarSLong, std::int32_t, kTypeSLong>
{
    IMI_DECLARE_CLASS()

public:
    CImiVarSLong() = default;
    CImiVarSLong(int count, std::int32_t value) : CImiVarIntArray(count, value) {}

    static CImiPtr<CImiVarSLong> CreateInstance();
};

// Opaque bytes; unlike CImiVarByte its text input never changes the count.
class CImiVarUndefined final : public CImiVarIntArray<CImiVarUndefined, std::uint8_t, kTypeUndefined>
{
    IMI_DECLARE_CLASS()

public:
    CImiVarUndefined() = default;
    CImiVarUndefined(int count, std::uint8_t value) : CImiVarIntArray(count, value) {}

    static CImiPtr<CImiVarUndefined> CreateInstance();
};

extern template class CImiVarIntArray<CImiVarByte, std::uint8_t, kTypeByte>;
extern template class CImiVarIntArray<CImiVarShort, std::uint16_t, kTypeUShort>;
extern template class CImiVarIntArray<CImiVarLong, std::uint32_t, kTypeULong>;
extern template class CImiVarIntArray<CImiVarSLong, std::int32_t, kTypeSLong>;
extern template class CImiVarIntArray<CImiVarUndefined, std::uint8_t, kTypeUndefined>;

}  // namespace IMILib
