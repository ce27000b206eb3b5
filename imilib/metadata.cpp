/*
 * Keeps tag items in one linked list where an identifier may repeat and list order counts. Lookups
 * by identifier are linear walks through FindItem, and the adding methods end at the list's tail.
 * Values set through the registry pass from SetValueFromText to SetValue, which checks the type,
 * and on to SetItem, which leaves a single item of the tag. Methods that take a CImiVarPtr by
 * value keep that very object, while the copying ones clone first, so a later in-place edit stays
 * within one collection.
 */
#include "imilib/metadata.h"

#include "imilib/regserver.h"

#include <utility>
#include <vector>

namespace IMILib {

IMI_IMPLEMENT_CLASS(CImiMetadata, CImiRefCounted)

namespace {

// Null stays null, so an item without a value is copied as an item without a value.
CImiVarPtr CloneOf(const CImiVar* value)
{
    return value ? value->Clone() : nullptr;
}

}  // namespace

CImiMetadataItem::CImiMetadataItem(TagId id, CImiVarPtr value) : m_id(id), m_value(std::move(value)) {}

CImiMetadataItem::CImiMetadataItem(TagId id, const CImiVar* value) : m_id(id)
{
    if (value)
        value->CopyTo(m_value);
}

CImiMetadataItem::CImiMetadataItem(const CImiMetadataItem& other) : m_id(other.m_id), m_value(other.m_value) {}

CImiMetadataItem& CImiMetadataItem::operator=(const CImiMetadataItem& other)
{
    SetClone(other.m_id, other.m_value);
    return *this;
}

void CImiMetadataItem::SetShared(TagId id, CImiVarPtr value)
{
    m_id = id;
    m_value = std::move(value);
    m_changed = 1;
}

void CImiMetadataItem::SetClone(TagId id, const CImiVarPtr& value)
{
    SetClone(id, value.Get());
}

void CImiMetadataItem::SetClone(TagId id, const CImiVar* value)
{
    // The clone exists before m_value is written, so value may be the very object held here, as
    // when an item is assigned to itself.
    CImiVarPtr clone = CloneOf(value);
    m_id = id;
    m_value = std::move(clone);
    m_changed = 1;
}

void CImiMetadataItem::CopyValueFrom(const CImiVar* source)
{
    if (source)
        source->CopyTo(m_value);
    else
        m_value = nullptr;
    // Set for a cleared value too: no value together with a set flag is what makes an item a
    // deletion mark.
    m_changed = 1;
}

// An item of family 2, group 1 has the group id 0x0201: it matches filter 0, filter 2 by its
// family and filter 0x0201 by equality, but not 0x0202.
bool CImiMetadataItem::BelongsTo(std::uint16_t filter) const
{
    if (filter == 0)
        return true;
    if (IsFamilyLevelId(filter))
        return GetTagIdFamily(GetGroupId()) == filter;
    return GetGroupId() == filter;
}

CImiMetadata::CImiMetadata(const CImiMetadata& other) : CImiRefCounted(other)
{
    AddAll(other);
}

CImiMetadata& CImiMetadata::operator=(const CImiMetadata& other)
{
    // Clearing first would empty a collection assigned to itself.
    if (this != &other) {
        Clear();
        AddAll(other);
    }
    return *this;
}

CImiPtr<CImiMetadata> CImiMetadata::CreateInstance()
{
    return CImiPtr<CImiMetadata>(new CImiMetadata);
}

void CImiMetadata::Clear()
{
    m_items.RemoveAll();
}

int CImiMetadata::GetItemCount(std::uint16_t filter) const
{
    if (filter == 0)
        return static_cast<int>(m_items.GetCount());
    int count = 0;
    for (const CImiMetadataItem& item : m_items)
        count += item.BelongsTo(filter);
    return count;
}

POSITION CImiMetadata::GetFirstItemPosition(std::uint16_t filter) const
{
    POSITION pos = m_items.GetHeadPosition();
    // The head is tested here because GetNextItemPosition steps forward before it tests anything.
    if (pos && filter != 0 && !m_items.GetAt(pos).BelongsTo(filter))
        GetNextItemPosition(pos, filter);
    return pos;
}

// pos must not be null on entry, since the first step is taken unconditionally; it is null on
// return when no later item matches.
void CImiMetadata::GetNextItemPosition(POSITION& pos, std::uint16_t filter) const
{
    m_items.GetNext(pos);
    while (pos && filter != 0 && !m_items.GetAt(pos).BelongsTo(filter))
        m_items.GetNext(pos);
}

// Feeding each result back as after visits the repeats of a tag. With identifiers 7, 9, 7 the
// calls for 7 give the first item, the third, then null. A null passed back starts again at the
// head, so loops must stop there.
POSITION CImiMetadata::FindItem(TagId id, POSITION after) const
{
    POSITION pos = after;
    if (pos)
        m_items.GetNext(pos);
    else
        pos = m_items.GetHeadPosition();
    while (pos && m_items.GetAt(pos).GetTagId() != id)
        m_items.GetNext(pos);
    return pos;
}

CImiMetadataItem& CImiMetadata::AddItem(TagId id, CImiVarPtr value)
{
    CImiMetadataItem& item = m_items.GetAt(m_items.AddTail(id, std::move(value)));
    // The item's constructor leaves the flag at 0, so it is set here.
    item.SetChanged(1);
    return item;
}

CImiMetadataItem& CImiMetadata::AddItemClone(TagId id, const CImiVar* value)
{
    return AddItem(id, CloneOf(value));
}

// Takes over identifier and value alone: the key name is left behind and the flag becomes 1
// whatever the source's was.
CImiMetadataItem& CImiMetadata::AddItemCopy(const CImiMetadataItem& item)
{
    return AddItem(item.GetTagId(), CloneOf(item.GetValue().Get()));
}

CImiMetadataItem& CImiMetadata::SetItem(const CImiMetadataItem& item)
{
    // item may be one of the items removed below: take what is needed first.
    const TagId id = item.GetTagId();
    CImiVarPtr clone = CloneOf(item.GetValue().Get());
    const POSITION first = FindItem(id);
    if (!first)
        return AddItem(id, std::move(clone));
    // Removes the items after first only, so first stays a valid position and the new value keeps
    // the old place in the order: 7, 9, 7 becomes 7, 9.
    RemoveItems(id, first);
    CImiMetadataItem& target = m_items.GetAt(first);
    // The clone already belongs to this call alone, so it is handed over without a second copy.
    target.SetShared(id, std::move(clone));
    return target;
}

// An item already present is returned untouched; the value of the argument counts only when the
// identifier is new.
CImiMetadataItem& CImiMetadata::GetOrAddItemCopy(const CImiMetadataItem& item)
{
    if (const POSITION pos = FindItem(item.GetTagId()))
        return m_items.GetAt(pos);
    return AddItemCopy(item);
}

CImiMetadataItem& CImiMetadata::GetOrAddItem(TagId id)
{
    if (const POSITION pos = FindItem(id))
        return m_items.GetAt(pos);
    // Bypasses AddItem to keep the flag at 0: a new item with the flag set and no value would
    // already count as a deletion mark.
    return m_items.GetAt(m_items.AddTail(id, CImiVarPtr()));
}

// Appends without looking for equal identifiers, so repeated tags stay repeated and items already
// here are kept.
void CImiMetadata::AddAll(const CImiMetadata& other)
{
    // Counted, so that adding a collection to itself copies each item once.
    std::size_t count = other.m_items.GetCount();
    for (POSITION pos = other.m_items.GetHeadPosition(); pos && count > 0; --count)
        AddItemCopy(other.m_items.GetNext(pos));
}

void CImiMetadata::Merge(const CImiMetadata& other)
{
    // The changes are taken first: merging a collection into itself marks items as it goes.
    std::vector<std::pair<TagId, CImiVarPtr>> changes;
    for (const CImiMetadataItem& source : other.m_items) {
        // The pairs share the values rather than copy them, which keeps a value alive even if its
        // item is cleared further down.
        if (source.IsChanged())
            changes.emplace_back(source.GetTagId(), source.GetValue());
    }
    for (const auto& [id, value] : changes) {
        // An item of id exists from here on, so the inner FindItem below yields this one and the
        // loop starts at the second. Items 7:a, 9:b, 7:c merged with a changed 7:x become 7:x, 9:b
        // and a 7 without value.
        CImiMetadataItem& first = GetOrAddItem(id);
        first.CopyValueFrom(value);
        // A merged value stands for the whole tag: the later items of a repeated one become
        // deletion marks, so that saving erases their data instead of keeping them beside it.
        for (POSITION pos = FindItem(id, FindItem(id)); pos; pos = FindItem(id, pos))
            m_items.GetAt(pos).CopyValueFrom(CImiVarPtr());
    }
}

void CImiMetadata::RemoveItems(TagId id, POSITION after)
{
    for (POSITION pos = FindItem(id, after); pos;) {
        // Looked up before the removal, because the search steps on from pos, which is no longer
        // valid afterwards.
        const POSITION next = FindItem(id, pos);
        m_items.RemoveAt(pos);
        pos = next;
    }
}

// The result shares the object held in the item. Null can mean either no such item or an item
// without a value.
CImiVarPtr CImiMetadata::GetValue(TagId id) const
{
    const POSITION pos = FindItem(id);
    return pos ? m_items.GetAt(pos).GetValue() : nullptr;
}

bool CImiMetadata::SetValue(TagId id, const CImiVarPtr& value)
{
    const CTagsRegNodeTag* tag = FindCurrentTagById(id);
    if (!tag)
        return false;
    // Only the low 16 bits of the tag's type are compared. A null value has no type to check and
    // passes as a deletion.
    if (value && value->GetType().GetCode() != (tag->GetType() & 0xFFFF))
        return false;
    SetItem(CImiMetadataItem(id, value));
    return true;
}

bool CImiMetadata::SetValueFromText(TagId id, const CStringA& text)
{
    CTagsRegNodeTag* tag = FindCurrentTagById(id);
    if (!tag)
        return false;
    // Parsing fills a local, so text that is refused leaves the collection as it was.
    CImiVarPtr value;
    if (!tag->ParseValue(value, text))
        return false;
    return SetValue(id, value);
}

bool CImiMetadata::GetValueText(TagId id, CStringA& out) const
{
    CTagsRegNodeTag* tag = FindCurrentTagById(id);
    if (!tag)
        return false;
    CImiVarPtr value = GetValue(id);
    if (!value)
        return false;
    return tag->FormatValue(value, out);
}

// With 0, a later Merge from this collection finds nothing to take until an item is edited again.
void CImiMetadata::SetChangedFlags(std::uint32_t changed)
{
    for (CImiMetadataItem& item : m_items)
        item.SetChanged(changed);
}

}  // namespace IMILib
