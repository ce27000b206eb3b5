// What the exchange exports share: the items that they write, and the scratch texts of a record.
// The imports share exchange/recordimport.h.
#pragma once

#include "imilib/metadata.h"
#include "imilib/regnode.h"
#include "imilib/tagid.h"
#include "imilib/var.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace IMILib {

// The node of a tag that the exchange documents carry: a tag node of the current registry that
// is not an internal offset tag. Null for any other identifier.
CTagsRegNodeTag* FindExchangeNode(TagId id);

// The items that an export of the whole collection writes: those of key that have a value and
// an exchange node, in the collection's order. write(node, item) is called for each.
template <class Write>
void ForEachExchangeItem(const CImiMetadata& metadata, std::uint16_t key, Write&& write)
{
    for (POSITION pos = metadata.GetFirstItemPosition(key); pos; metadata.GetNextItemPosition(pos, key)) {
        const CImiMetadataItem& item = metadata.GetItemAt(pos);
        if (!item.HasValue())
            continue;
        if (CTagsRegNodeTag* node = FindExchangeNode(item.GetTagId()))
            write(*node, item);
    }
}

// The items that an export of chosen tags writes, in the order of tagIds: each id's item (added
// to the collection when it lacks one, then without value) when it belongs to key and has an
// exchange node. write(node, item) is called for each.
template <class Write>
void ForEachChosenExchangeItem(CImiMetadata& metadata, const std::vector<TagId>& tagIds, std::uint16_t key,
                               Write&& write)
{
    for (TagId id : tagIds) {
        const CImiMetadataItem& item = metadata.GetOrAddItem(id);
        if (!item.BelongsTo(key))
            continue;
        if (CTagsRegNodeTag* node = FindExchangeNode(id))
            write(*node, item);
    }
}

// Empties the collection's scratch texts when a record is done, however it ends, so that they
// hold nothing between calls.
class CScratchClearer
{
public:
    CScratchClearer(CStringA* texts, std::size_t count) : m_texts(texts), m_count(count) {}
    ~CScratchClearer()
    {
        for (std::size_t i = 0; i < m_count; ++i)
            m_texts[i].clear();
    }
    CScratchClearer(const CScratchClearer&) = delete;
    CScratchClearer& operator=(const CScratchClearer&) = delete;

private:
    CStringA* m_texts;
    std::size_t m_count;
};

}  // namespace IMILib
