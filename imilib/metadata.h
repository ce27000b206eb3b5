// The metadata collection of one image: an ordered list of items, each a tag identifier with a
// shared value and a changed flag. Edits travel by the flag: every operation that puts a value
// into an item sets it, and saving and merging act only on items whose flag is set.
#pragma once

#include "imilib/refcounted.h"
#include "imilib/tagid.h"
#include "imilib/var.h"
#include "platform/poslist.h"

#include <cstdint>
#include <vector>

class TiXmlElement;
class IDbDatabase;
// An open file of the platform, as the other Windows handles are named.
using HANDLE = void*;

namespace IMILib {

class CImiMetadataItem
{
public:
    CImiMetadataItem() = default;
    // Shares value; changed flag 0.
    CImiMetadataItem(TagId id, CImiVarPtr value);
    // Holds a copy of value; changed flag 0.
    CImiMetadataItem(TagId id, const CImiVar* value);
    // Copy and assignment differ on purpose. A copy is the same item once more: it shares the
    // value and, as the constructor from a shared value, has neither key name nor changed flag;
    // the system makes none. Assignment puts a value into an item and, as every operation that
    // does, sets the changed flag and holds a clone of its own, so that editing the target in
    // place (CopyValueFrom) never reaches the source's value. An item to be edited is assigned.
    CImiMetadataItem(const CImiMetadataItem& other);
    // SetClone of the other's identifier and value; the key name is not copied.
    CImiMetadataItem& operator=(const CImiMetadataItem& other);
    void Assign(const CImiMetadataItem& other) { *this = other; }

    // Each sets the changed flag.
    void SetShared(TagId id, CImiVarPtr value);
    void SetClone(TagId id, const CImiVarPtr& value);
    void SetClone(TagId id, const CImiVar* value);
    void SetValue(const CImiVarPtr& value) { SetClone(m_id, value); }
    // Copies source into the value held (in place when it is of the same class, so a date shift
    // applies to the date held); a null source clears the value.
    void CopyValueFrom(const CImiVarPtr& source) { CopyValueFrom(source.Get()); }
    void CopyValueFrom(const CImiVar* source);

    TagId GetTagId() const { return m_id; }
    // The identifier's top 16 bits: family << 8 | group.
    std::uint16_t GetGroupId() const { return GetTagIdGroupId(m_id); }
    CImiVarPtr GetValue() const { return m_value; }
    bool HasValue() const { return m_id != 0 && m_value; }
    std::uint32_t IsChanged() const { return m_changed; }
    void SetChanged(std::uint32_t changed) { m_changed = changed; }
    // The XMP property name that loading stores.
    void SetKeyName(const CStringA& name) { m_keyName = name; }
    const CStringA& GetKeyName() const { return m_keyName; }

    // filter 0: every item; a family number: its items; family << 8 | group: that group's.
    bool BelongsTo(std::uint16_t filter) const;

private:
    std::uint32_t m_changed = 0;
    TagId m_id = 0;
    CImiVarPtr m_value;
    CStringA m_keyName;
};

class CImiMetadata : public CImiRefCounted
{
    IMI_DECLARE_CLASS()

public:
    CImiMetadata() = default;
    // Every item copied with a clone of its value and the changed flag set.
    CImiMetadata(const CImiMetadata& other);
    // Clear, then the same copy; assigning a collection to itself leaves it as it is.
    CImiMetadata& operator=(const CImiMetadata& other);

    static CImiPtr<CImiMetadata> CreateInstance();

    virtual void Clear();

    // The exchange records (written in exchange/): each appends or applies the records of one
    // family or group (key). The SQL ones return the number of rows that did not arrive; the
    // others return 0.
    virtual std::uint32_t ExportXml(TiXmlElement* parent, std::uint16_t key);
    virtual std::uint32_t ExportXmlTags(TiXmlElement* parent, const std::vector<TagId>& tagIds, std::uint16_t key);
    virtual std::uint32_t ImportXml(TiXmlElement* firstRecord);
    virtual std::uint32_t ExportSql(IDbDatabase* database, std::uint16_t key);
    virtual std::uint32_t ExportSqlTags(IDbDatabase* database, const std::vector<TagId>& tagIds, std::uint16_t key);
    virtual std::uint32_t ExportText(HANDLE file, std::uint16_t key);
    virtual std::uint32_t ExportTextTags(HANDLE file, const std::vector<TagId>& tagIds, std::uint16_t key);

    int GetItemCount(std::uint16_t filter = 0) const;
    // Walks the items that match filter in list order; null at the end. A position stays
    // valid until its item is removed.
    POSITION GetFirstItemPosition(std::uint16_t filter = 0) const;
    void GetNextItemPosition(POSITION& pos, std::uint16_t filter = 0) const;
    CImiMetadataItem& GetItemAt(POSITION pos) { return m_items.GetAt(pos); }
    const CImiMetadataItem& GetItemAt(POSITION pos) const { return m_items.GetAt(pos); }
    // The first item with id strictly after pos (null: from the start); null when none.
    POSITION FindItem(TagId id, POSITION after = nullptr) const;

    // Each appends an item with the changed flag set.
    CImiMetadataItem& AddItem(TagId id, CImiVarPtr value);
    CImiMetadataItem& AddItemClone(TagId id, const CImiVar* value);
    CImiMetadataItem& AddItemCopy(const CImiMetadataItem& item);
    // The first item of the identifier takes a clone of item's value and every later one of it
    // goes; without one, AddItemCopy.
    CImiMetadataItem& SetItem(const CImiMetadataItem& item);
    CImiMetadataItem& GetOrAddItemCopy(const CImiMetadataItem& item);
    // The first item of id, else a new one without value and with the changed flag 0.
    CImiMetadataItem& GetOrAddItem(TagId id);
    void AddAll(const CImiMetadata& other);
    // Each changed item of other copied into the first item of its identifier here; the later
    // items of that identifier become deletion marks.
    void Merge(const CImiMetadata& other);

    void RemoveItemAt(POSITION pos) { m_items.RemoveAt(pos); }
    // Every item of id after pos (null: all of them).
    void RemoveItems(TagId id, POSITION after = nullptr);

    // The first item's value; null when none.
    CImiVarPtr GetValue(TagId id) const;
    CImiVarPtr GetValuePtr(TagId id) const { return GetValue(id); }
    // Through the current registry's tag node. SetValue stores a clone (null: a deletion mark)
    // and leaves one item of the tag; false, with nothing changed, when the registry lacks the
    // tag or the value's type code is not the tag's.
    bool SetValue(TagId id, const CImiVarPtr& value);
    bool SetValueFromText(TagId id, const CStringA& text);
    bool GetValueText(TagId id, CStringA& out) const;

    void SetChangedFlags(std::uint32_t changed);

private:
    // Scratch texts of the exchange records.
    CStringA m_workText[4];
    CAtlList<CImiMetadataItem> m_items;
};

}  // namespace IMILib
