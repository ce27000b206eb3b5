// What the integer, byte and rational array classes share: a growable array of components
// with the accessors, Clone and CopyTo on exactly the derived class, and the count rules.
#pragma once

#include "imilib/var.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace IMILib {

template <class Derived, class Component, std::uint16_t Code>
class CImiVarArray : public CImiVar
{
public:
    using ComponentType = Component;

    // index must lie in 0 to GetCount()-1.
    Component GetAt(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    bool SetAt(Component value, int index)
    {
        if (!HasIndex(index))
            return false;
        m_items[static_cast<std::size_t>(index)] = value;
        return true;
    }
    void Assign(int count, Component value)
    {
        m_items.assign(count > 0 ? static_cast<std::size_t>(count) : 0, value);
    }

    bool IsValid() const override { return IsValidBase(); }
    CImiVarPtr Clone() const override
    {
        CImiPtr<Derived> copy = Derived::CreateInstance();
        static_cast<CImiVarArray&>(*copy).m_items = m_items;
        return copy;
    }
    void CopyTo(CImiVarPtr& target) const override
    {
        if (target && IsOfClass(target.Get(), Derived::s_classDescriptor))
            static_cast<CImiVarArray&>(*static_cast<Derived*>(target.Get())).m_items = m_items;
        else
            target = Clone();
    }
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    int GetSize() const override { return GetCount() * static_cast<int>(GetTypeSize(Code)); }
    bool ToShortString(CStringA& out) const override { return ToString(out, 16); }

protected:
    CImiVarArray() : CImiVar(CImiVarType(Code)) {}
    CImiVarArray(int count, Component value) : CImiVarArray() { Assign(count, value); }
    CImiVarArray(const CImiVarArray&) = default;

    bool HasIndex(int index) const { return index >= 0 && index < GetCount(); }

    // The size check of ReadRaw: count components of the code's size must fit in size bytes.
    static bool RawFits(const void* data, int size, int count)
    {
        return data && count >= 0 &&
               static_cast<std::int64_t>(size) >= static_cast<std::int64_t>(count) * GetTypeSize(Code);
    }
    bool RawFitsBuffer(const void* buffer, int size) const { return buffer && size >= GetSize(); }

    std::vector<Component> m_items;
};

}  // namespace IMILib
