// The hash index of the registry's containers and enumerations: key to a non-null pointer,
// open addressing in one array, so that building the catalogue allocates once per index
// instead of once per entry. Entries are only added or re-pointed, never removed.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace IMILib {

template <class Key, class Pointer, class Hash = std::hash<Key>>
class CRegIndex
{
public:
    // The pointer stored for key, null when none.
    Pointer Find(const Key& key) const
    {
        if (m_slots.empty())
            return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
            const Slot& slot = m_slots[i];
            if (!slot.pointer)
                return nullptr;
            if (slot.key == key)
                return slot.pointer;
        }
    }

    // Stores pointer (not null) for key; a key already there is re-pointed.
    void InsertOrAssign(const Key& key, Pointer pointer)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        Slot& slot = Probe(key);
        if (!slot.pointer) {
            slot.key = key;
            ++m_count;
        }
        slot.pointer = pointer;
    }

    std::size_t GetCount() const { return m_count; }

private:
    struct Slot
    {
        Key key{};
        Pointer pointer = nullptr;
    };

    std::size_t Mask() const { return m_slots.size() - 1; }

    // Fibonacci hashing spreads numbers that differ only in their high bits.
    std::size_t Home(const Key& key) const
    {
        const std::uint64_t mixed = static_cast<std::uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(m_slots.size())));
    }

    Slot& Probe(const Key& key)
    {
        for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
            Slot& slot = m_slots[i];
            if (!slot.pointer || slot.key == key)
                return slot;
        }
    }

    void Grow()
    {
        std::vector<Slot> old(m_slots.empty() ? 8 : m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (slot.pointer)
                Probe(slot.key) = slot;
        }
    }

    std::vector<Slot> m_slots;  // a power of two in size, at most half full
    std::size_t m_count = 0;
};

}  // namespace IMILib
