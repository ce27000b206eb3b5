// What the exchange documents share: the items that their exports write, a record's text parsed
// into a value that keeps the item's stored type, and the records of a tag paired with the items
// of that tag.
#pragma once

#include "imilib/metadata.h"
#include "imilib/regnode.h"
#include "imilib/tagid.h"
#include "imilib/var.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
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

// Parses text into a new value for a tag whose item holds current (null when it holds none).
// When loading read the datum in its own type rather than the tag's (a SHORT ImageWidth under
// a LONG tag), the text is parsed into that type, so that saving writes the file's type back;
// otherwise the node parses it (its parse hook, else a value of the tag's class).
bool ParseRecordValue(CTagsRegNodeTag& node, const CImiVarPtr& current, const CStringA& text, CImiVarPtr& out);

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

// Pairs the records of each tag with the items of that tag in one collection, in order: the
// k-th record of a tag goes to the k-th item, so a repeatable tag (IPTC keywords) keeps each of
// its values instead of collapsing to one. Records beyond a repeatable tag's items add new
// ones; any other tag keeps a single item, which a further record sets again.
//
// A maker note belongs to one maker and is read by the Make beside it, so a record is passed
// over, like one of an unknown path, when it would put into the image another maker's maker
// note: a tag of a maker-note group whose maker note (catalogue::MakerNote) has no datum among
// the collection's items, or a Make other than the one the image holds when it has a maker note.
class CRecordPairing
{
public:
    // Takes the maker notes from the items that metadata holds now, before any record.
    explicit CRecordPairing(CImiMetadata& metadata);

    // Takes the next record of id: its text parsed into the paired item (changed flag set), or
    // into a new item. False, with nothing changed, when the text does not parse (the record
    // still uses up its item) or the record is passed over for the maker note's sake.
    bool Apply(CTagsRegNodeTag& node, TagId id, const CStringA& text);

private:
    struct Cursor
    {
        POSITION last = nullptr;   // the item of the tag's previous record
        bool beyondItems = false;  // every item that the tag had has had its record
    };

    // Whether a record of id suits the maker note that the collection holds.
    bool FitsMakerNote(TagId id) const;
    bool KeepsMake(TagId id, const CImiVar& parsed) const;

    CImiMetadata& m_metadata;
    std::unordered_map<TagId, Cursor> m_cursors;
    std::uint32_t m_makerNotes = 0;  // one bit per catalogue::MakerNote with a datum in the collection
    bool m_hasMakerNote = false;     // a maker-note datum, decoded or not
    CImiVarPtr m_make;               // the image's Make, null when it has none
};

// Puts into target what an import set in source, a copy of target whose first items are
// target's own in the same order: each changed item into the item at its place (so the k-th
// value of a repeatable tag goes back to the k-th item), then the items that the import added.
void MergeByPosition(CImiMetadata& target, const CImiMetadata& source);

}  // namespace IMILib
