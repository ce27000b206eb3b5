/*
 * Puts CImiMetadata and its items through filtering, copying, merging, setting and removing, and
 * pins down who owns a value afterwards and which items count as changed. The tests compare
 * CImiVarPtr pointers to tell a shared object from a clone, and numbers or text to check content.
 * Ids and Flags turn a walk over the collection into vectors, so order and repeated tags are
 * compared too. A changed item without a value is a deletion mark: Merge carries it over, and
 * SetValue makes one from null.
 */
#include "imilib/metadata.h"
#include "imilib/registry.h"
#include "imilib/varint.h"
#include "imilib/vartext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace IMILib {
namespace {

// The top byte of an identifier is the family, the next byte the group, the low 16 bits the tag.
// 0x02030006 thus belongs to family 2 and to group 0x203, the two forms a filter can take.
constexpr TagId kFileSize = 0x01010005;
constexpr TagId kModel = 0x02010110;
constexpr TagId kImageWidth = 0x02010100;
constexpr TagId kGpsAltitude = 0x02030006;
constexpr TagId kKeywords = 0x03020019;
constexpr TagId kModelVersion = 0x03010000;
constexpr TagId kXmpProperty = 0x04010001;

CImiVarPtr Long(std::uint32_t n)
{
    return CImiVarPtr(new CImiVarLong(1, n));
}

CImiVarPtr Short(std::uint16_t n)
{
    return CImiVarPtr(new CImiVarShort(1, n));
}

CImiVarPtr Ascii(const char* text)
{
    return CImiVarPtr(new CImiVarAscii(text, 0));
}

// Starts from 0xDEAD, which the tests here never store, so a null pointer gives a number that
// cannot pass for content.
std::uint32_t FirstNumber(const CImiVarPtr& value)
{
    std::uint32_t n = 0xDEAD;
    if (value)
        value->GetUInt(&n, 0);
    return n;
}

// Lists identifiers in stored order, repeats included. The same filter must go to the first and
// the next call, or the walk would step onto items outside it.
std::vector<TagId> Ids(const CImiMetadata& metadata, std::uint16_t filter = 0)
{
    std::vector<TagId> ids;
    for (POSITION pos = metadata.GetFirstItemPosition(filter); pos; metadata.GetNextItemPosition(pos, filter))
        ids.push_back(metadata.GetItemAt(pos).GetTagId());
    return ids;
}

// Keeps the flags as numbers and not as bool, so that a flag of 7 can be told from 1.
std::vector<std::uint32_t> Flags(const CImiMetadata& metadata)
{
    std::vector<std::uint32_t> flags;
    for (POSITION pos = metadata.GetFirstItemPosition(); pos; metadata.GetNextItemPosition(pos))
        flags.push_back(metadata.GetItemAt(pos).IsChanged());
    return flags;
}

// The registry is declared before the collection, so it is built first and destroyed last.
// SetValue and SetValueFromText depend on it to know a tag. GoogleTest makes a new fixture for
// each test, so both start afresh.
class MetadataTest : public ::testing::Test
{
protected:
    CTagsRegistry registry;
    CImiMetadata metadata;
};

// The families are mixed and two tags repeat, so a filtered walk has to skip items at the start,
// in the middle and at the end.
TEST_F(MetadataTest, FiltersSelectByFamilyAndGroup)
{
    const TagId ids[] = {kGpsAltitude, 0, kFileSize, kModel, kKeywords, kGpsAltitude, kXmpProperty, kKeywords};
    for (TagId id : ids)
        metadata.AddItem(id, Long(1));

    struct Case {
        std::uint16_t filter;
        std::vector<TagId> expected;
    };
    // A filter up to 0xFF selects a family, a larger one a family with its group. For 0x02030006
    // the top byte 0x02 matches filter 2 and the upper half 0x0203 matches 0x203. Filter 0x205
    // finds nothing although family 2 has items: an unmatched group does not fall back to its
    // family.
    const Case cases[] = {
        {0, {kGpsAltitude, 0, kFileSize, kModel, kKeywords, kGpsAltitude, kXmpProperty, kKeywords}},
        {1, {kFileSize}},
        {2, {kGpsAltitude, kModel, kGpsAltitude}},
        {0x201, {kModel}},
        {0x203, {kGpsAltitude, kGpsAltitude}},
        {3, {kKeywords, kKeywords}},
        {0x302, {kKeywords, kKeywords}},
        {0x301, {}},
        {4, {kXmpProperty}},
        {5, {}},
        {0x205, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(Ids(metadata, c.filter), c.expected);
        // The count takes the same filter and must agree with the walk.
        EXPECT_EQ(metadata.GetItemCount(c.filter), static_cast<int>(c.expected.size()));
    }
    // An item with identifier 0 matches only filter 0, and has no value to speak of.
    const CImiMetadataItem& zero = metadata.GetItemAt(metadata.FindItem(0));
    EXPECT_FALSE(zero.BelongsTo(1));
    EXPECT_TRUE(zero.BelongsTo(0));
    // Long(1) was passed to AddItem for this item too, so handing over a value is not enough for
    // HasValue() when the identifier is 0.
    EXPECT_FALSE(zero.HasValue());
    EXPECT_EQ(metadata.GetItemAt(metadata.FindItem(kModel)).GetGroupId(), 0x201);
}

// Adding, copying or setting an item through the collection marks it changed, while GetOrAddItem
// and the item constructors leave the flag at 0.
TEST_F(MetadataTest, WhoSetsTheChangedFlag)
{
    CImiVarPtr shared = Long(5);
    CImiMetadataItem fromFile;
    fromFile.SetShared(kModel, Ascii("camera"));
    // Cleared so that the 1 expected of the copy below has to come from AddItemCopy and not from
    // its source.
    fromFile.SetChanged(0);
    fromFile.SetKeyName("tiff:Model");

    struct Case {
        const char* operation;
        std::uint32_t changed;
        bool sharesValue;  // the item holds the given object itself
    };
    // Holds addresses of items while more are added, which relies on the collection not moving the
    // items it already has.
    std::vector<std::pair<Case, const CImiMetadataItem*>> results;
    results.push_back({{"AddItem", 1, true}, &metadata.AddItem(kFileSize, shared)});
    results.push_back({{"AddItemClone", 1, false}, &metadata.AddItemClone(kImageWidth, shared.Get())});
    results.push_back({{"AddItemCopy", 1, false}, &metadata.AddItemCopy(fromFile)});
    results.push_back({{"GetOrAddItem new", 0, false}, &metadata.GetOrAddItem(kKeywords)});
    for (const auto& [c, item] : results) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(item->IsChanged(), c.changed);
        // Compares the pointers, not the contents: a clone that also holds 5 counts as a different
        // object.
        EXPECT_EQ(item->GetValue() == shared, c.sharesValue);
        EXPECT_TRUE(item->GetKeyName().empty());  // copies never carry the key name
    }
    EXPECT_FALSE(metadata.GetValue(kKeywords));  // the new item has no value

    // An existing item is found, not changed.
    metadata.GetItemAt(metadata.FindItem(kModel)).SetChanged(0);
    // Equal addresses show that the stored item itself comes back, and the count of 4 below that
    // no second kModel was appended.
    EXPECT_EQ(&metadata.GetOrAddItem(kModel), &metadata.GetItemAt(metadata.FindItem(kModel)));
    EXPECT_EQ(metadata.GetOrAddItem(kModel).IsChanged(), 0u);
    EXPECT_EQ(metadata.GetItemCount(), 4);

    EXPECT_EQ(metadata.SetItem(CImiMetadataItem(kModel, Ascii("other"))).IsChanged(), 1u);
    metadata.SetChangedFlags(0);
    EXPECT_EQ(Flags(metadata), (std::vector<std::uint32_t>{0, 0, 0, 0}));
    metadata.SetChangedFlags(7);
    EXPECT_EQ(Flags(metadata), (std::vector<std::uint32_t>{7, 7, 7, 7}));

    // Items by themselves.
    CImiMetadataItem item(kModel, shared);
    // The constructor overload decides ownership: a CImiVarPtr is shared, a raw pointer is cloned.
    // Neither sets the flag.
    EXPECT_EQ(item.IsChanged(), 0u);
    EXPECT_EQ(item.GetValue(), shared);
    CImiMetadataItem copied(kModel, shared.Get());
    EXPECT_EQ(copied.IsChanged(), 0u);
    EXPECT_NE(copied.GetValue(), shared);
    EXPECT_EQ(FirstNumber(copied.GetValue()), 5u);
    CImiMetadataItem assigned;
    // Item assignment clones the value and sets the flag even though the source has 0. The copy
    // constructor, used for shallow below, shares the value instead. Neither takes the key name
    // along.
    assigned = fromFile;
    EXPECT_EQ(assigned.IsChanged(), 1u);
    EXPECT_EQ(assigned.GetTagId(), kModel);
    EXPECT_NE(assigned.GetValue(), fromFile.GetValue());
    EXPECT_TRUE(assigned.GetKeyName().empty());
    // The old value has to survive until its clone exists. Releasing it first would leave nothing
    // to copy.
    assigned = assigned;  // a clone of itself
    EXPECT_EQ(assigned.GetValue()->GetType().GetCode(), kTypeAscii);
    CImiMetadataItem shallow(fromFile);
    EXPECT_EQ(shallow.GetValue(), fromFile.GetValue());
    EXPECT_TRUE(shallow.GetKeyName().empty());
    // A null value is accepted and still sets the flag, which gives the item the form of a
    // deletion mark.
    shallow.SetClone(kImageWidth, CImiVarPtr());
    EXPECT_FALSE(shallow.GetValue());
    EXPECT_EQ(shallow.IsChanged(), 1u);
}

TEST_F(MetadataTest, CopiesHoldClonesWithTheFlagSet)
{
    CImiVarPtr width = Long(640);
    metadata.AddItem(kImageWidth, width);
    metadata.AddItem(kModel, Ascii("camera"));
    metadata.GetOrAddItem(kKeywords);  // no value
    // Zeroed here so that the ones found in the copies can only come from copying.
    metadata.SetChangedFlags(0);

    CImiMetadata copy(metadata);
    CImiMetadata assigned;
    // This item must be gone after the assignment, which shows that assigning replaces the
    // contents and does not append.
    assigned.AddItem(kFileSize, Long(1));
    assigned = metadata;
    for (const CImiMetadata* target : {&copy, &assigned}) {
        EXPECT_EQ(Ids(*target), Ids(metadata));
        EXPECT_EQ(Flags(*target), (std::vector<std::uint32_t>{1, 1, 1}));
        EXPECT_NE(target->GetValue(kImageWidth), width);
        EXPECT_EQ(FirstNumber(target->GetValue(kImageWidth)), 640u);
        // The item without a value is copied as well and, flagged like the others, has the form of
        // a deletion mark in the copy.
        EXPECT_FALSE(target->GetValue(kKeywords));
        // The reference count belongs to the object and is not copied. No CImiPtr holds these two,
        // so it stays 0.
        EXPECT_EQ(target->GetRefCount(), 0u);
    }

    // Assigning a collection to itself leaves it as it is.
    CImiMetadata& self = metadata;
    metadata = self;
    EXPECT_EQ(Ids(metadata), (std::vector<TagId>{kImageWidth, kModel, kKeywords}));
    // Still the original object, so self-assignment neither clears the list nor clones the values.
    EXPECT_EQ(metadata.GetValue(kImageWidth), width);
    // Adding a collection to itself copies each item once.
    metadata.AddAll(self);
    // Three items and their three copies. The walk has to end at the item that was last at the
    // start, or it would go on to copy its own copies.
    EXPECT_EQ(metadata.GetItemCount(), 6);

    CImiPtr<CImiMetadata> created = CImiMetadata::CreateInstance();
    EXPECT_EQ(created->GetRefCount(), 1u);
    EXPECT_EQ(created->GetItemCount(), 0);
    EXPECT_TRUE(IsOfClass(created.Get(), CImiMetadata::s_classDescriptor));
    EXPECT_EQ(CImiMetadata::s_classDescriptor.name, "IMILib::CImiMetadata");
}

// Merge looks at source items whose flag is not 0. The first target item with the same identifier
// takes the value, later ones lose theirs, and a missing tag is appended. Target items are emptied
// and flagged but not removed, so their order stays. Keywords 1, width 5, keywords 2 and 3, merged
// with a changed keyword 9, become 9, 5, none, none with flags 1, 0, 1, 1.
TEST_F(MetadataTest, MergeTakesOnlyChangedItems)
{
    struct Case {
        const char* name;
        std::vector<std::pair<TagId, CImiVarPtr>> target;
        // A null value with flag 1 is a deletion mark.
        std::vector<std::tuple<TagId, CImiVarPtr, std::uint32_t>> source;  // id, value, changed
        std::vector<std::pair<TagId, std::uint32_t>> expected;               // id, first number
        std::vector<std::uint32_t> flags;
    };
    // The same number FirstNumber starts from, used in the tables for an item without a value.
    const std::uint32_t kNoValue = 0xDEAD;
    // In the last case the first change appends kFileSize with 1. The second then finds that item
    // and overwrites it with 2, so one item remains.
    const Case cases[] = {
        {"nothing changed in the source", {{kImageWidth, Long(1)}}, {{kImageWidth, Long(2), 0}, {kFileSize, Long(3), 0}},
         {{kImageWidth, 1}}, {0}},
        {"a changed tag the target lacks is appended", {{kImageWidth, Long(1)}}, {{kFileSize, Long(3), 1}},
         {{kImageWidth, 1}, {kFileSize, 3}}, {0, 1}},
        {"a deletion mark travels", {{kImageWidth, Long(1)}}, {{kImageWidth, nullptr, 1}},
         {{kImageWidth, kNoValue}}, {1}},
        // The later items become deletion marks, so that saving erases them from the file.
        {"a repeated tag keeps the value in its first item alone",
         {{kKeywords, Long(1)}, {kImageWidth, Long(5)}, {kKeywords, Long(2)}, {kKeywords, Long(3)}},
         {{kKeywords, Long(9), 1}}, {{kKeywords, 9}, {kImageWidth, 5}, {kKeywords, kNoValue}, {kKeywords, kNoValue}},
         {1, 0, 1, 1}},
        {"a removed repeated tag marks every item", {{kKeywords, Long(1)}, {kKeywords, Long(2)}},
         {{kKeywords, nullptr, 1}}, {{kKeywords, kNoValue}, {kKeywords, kNoValue}}, {1, 1}},
        {"a tag the source leaves keeps all its items", {{kKeywords, Long(1)}, {kKeywords, Long(2)}},
         {{kKeywords, Long(9), 0}, {kImageWidth, Long(4), 1}},
         {{kKeywords, 1}, {kKeywords, 2}, {kImageWidth, 4}}, {0, 0, 1}},
        {"another class replaces the value", {{kImageWidth, Long(1)}}, {{kImageWidth, Short(4), 1}},
         {{kImageWidth, 4}}, {1}},
        {"several changes apply in order", {}, {{kFileSize, Long(1), 1}, {kFileSize, Long(2), 1}},
         {{kFileSize, 2}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImiMetadata target, source;
        for (const auto& [id, value] : c.target)
            target.AddItem(id, value);
        // AddItem has just set the flags to 1. Without this reset an item Merge left alone would
        // look changed.
        target.SetChangedFlags(0);
        for (const auto& [id, value, changed] : c.source)
            source.AddItem(id, value).SetChanged(changed);
        target.Merge(source);

        std::vector<std::pair<TagId, std::uint32_t>> got;
        for (POSITION pos = target.GetFirstItemPosition(); pos; target.GetNextItemPosition(pos)) {
            const CImiMetadataItem& item = target.GetItemAt(pos);
            // An empty item is recorded by its null pointer, so it cannot be mistaken for a value
            // that reads as some number.
            got.emplace_back(item.GetTagId(), item.GetValue() ? FirstNumber(item.GetValue()) : kNoValue);
            // Never the source's object.
            for (POSITION s = source.GetFirstItemPosition(); s; source.GetNextItemPosition(s)) {
                if (item.GetValue()) {
                    // Sharing would let a later change to a source value show up in the target.
                    EXPECT_NE(item.GetValue(), source.GetItemAt(s).GetValue());
                }
            }
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(Flags(target), c.flags);
    }

    // A value of the same class is copied into the object held, which every holder sees.
    CImiVarPtr held = Long(1);
    CImiMetadata target, source;
    // AddItem shares the pointer, so held and the item name one object, and the merge below turns
    // its 1 into 77 for both.
    target.AddItem(kImageWidth, held);
    source.AddItem(kImageWidth, Long(77));
    target.Merge(source);
    EXPECT_EQ(target.GetValue(kImageWidth), held);
    EXPECT_EQ(FirstNumber(held), 77u);
    target.Merge(target);  // onto itself: still one item
    EXPECT_EQ(target.GetItemCount(), 1);

    // Onto itself with a repeated tag: as several changes, the last one's value is copied last
    // (taken before the marks are made), and the later item is marked.
    CImiMetadata repeated;
    repeated.AddItem(kKeywords, Long(1));
    repeated.AddItem(kKeywords, Long(2));
    repeated.Merge(repeated);
    ASSERT_EQ(repeated.GetItemCount(), 2);
    EXPECT_EQ(FirstNumber(repeated.GetValue(kKeywords)), 2u);
    // The inner FindItem returns the first keyword and the outer one continues after it, which
    // reaches the second.
    EXPECT_FALSE(repeated.GetItemAt(repeated.FindItem(kKeywords, repeated.FindItem(kKeywords))).GetValue());
}

// Where Merge keeps later items as marks, SetValue removes them: keywords a, model, keywords b and
// c become keywords new, model. The survivor keeps the first place, and items of other tags keep
// their flags.
TEST_F(MetadataTest, SetValueKeepsOneItemAtTheFirstPlace)
{
    metadata.AddItem(kKeywords, Ascii("a"));
    metadata.AddItem(kModel, Ascii("camera"));
    metadata.AddItem(kKeywords, Ascii("b"));
    metadata.AddItem(kKeywords, Ascii("c"));
    metadata.SetChangedFlags(0);

    CImiVarPtr value = Ascii("new");
    EXPECT_TRUE(metadata.SetValue(kKeywords, value));
    EXPECT_EQ(Ids(metadata), (std::vector<TagId>{kKeywords, kModel}));
    EXPECT_EQ(Flags(metadata), (std::vector<std::uint32_t>{1, 0}));
    // A clone is stored, so the caller may go on changing its own object.
    EXPECT_NE(metadata.GetValue(kKeywords), value);
    CStringA text;
    EXPECT_TRUE(metadata.GetValueText(kKeywords, text));
    EXPECT_EQ(text, "new");

    // Refused without any change: another type code, or a tag the registry lacks.
    EXPECT_FALSE(metadata.SetValue(kModel, Short(3)));
    EXPECT_FALSE(metadata.SetValue(0x0201FFFE, Ascii("x")));
    // 0x201 is the identifier of a group and not of a tag, and is refused as well.
    EXPECT_FALSE(metadata.SetValue(0x201, Ascii("x")));
    EXPECT_EQ(Ids(metadata), (std::vector<TagId>{kKeywords, kModel}));
    EXPECT_EQ(Flags(metadata), (std::vector<std::uint32_t>{1, 0}));

    // A null value marks the tag for deletion.
    EXPECT_TRUE(metadata.SetValue(kModel, nullptr));
    // The item stays in the list so that the deletion can still be found. The flag of 1 sets it
    // apart from the empty item GetOrAddItem makes, which has 0.
    const CImiMetadataItem& mark = metadata.GetItemAt(metadata.FindItem(kModel));
    EXPECT_FALSE(mark.GetValue());
    EXPECT_EQ(mark.IsChanged(), 1u);
    EXPECT_FALSE(metadata.GetValueText(kModel, text));
    // An item without a value and a missing item both answer false, so a caller needs FindItem to
    // tell them apart.
    EXPECT_FALSE(metadata.GetValueText(kImageWidth, text));  // no item
}

TEST_F(MetadataTest, ValuesFromText)
{
    // The text does not say which class to build, the tag does: the same call makes a number for
    // kModelVersion and a string for kModel.
    EXPECT_TRUE(metadata.SetValueFromText(kModelVersion, "4"));
    CImiVarPtr version = metadata.GetValue(kModelVersion);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->GetCount(), 1);  // the dataset's two bytes
    EXPECT_EQ(FirstNumber(version), 4u);
    CStringA text;
    EXPECT_TRUE(metadata.GetValueText(kModelVersion, text));
    EXPECT_EQ(text, "4");

    EXPECT_TRUE(metadata.SetValueFromText(kModel, "Camera 5"));
    EXPECT_TRUE(metadata.GetValueText(kModel, text));
    EXPECT_EQ(text, "Camera 5");

    EXPECT_FALSE(metadata.SetValueFromText(kFileSize, "not a number"));  // no component to keep
    // 221 is 0xDD, which makes the identifier 0x030200DD. Both refusals leave the list alone, as
    // the count of 2 shows.
    EXPECT_FALSE(metadata.SetValueFromText(0x03020000 | 221, "x"));      // no node
    EXPECT_EQ(metadata.GetItemCount(), 2);
}

TEST_F(MetadataTest, FindAndRemoveByPosition)
{
    // The values 1 to 4 tell the otherwise equal keyword items apart.
    for (std::uint32_t n = 1; n <= 4; ++n)
        metadata.AddItem(kKeywords, Long(n));
    metadata.AddItem(kModel, Ascii("camera"));

    const POSITION first = metadata.FindItem(kKeywords);
    // The search begins after the given position, so passing each result back in steps through the
    // repeats. For a tag that occurs once the second search gives null.
    const POSITION second = metadata.FindItem(kKeywords, first);
    const POSITION third = metadata.FindItem(kKeywords, second);
    EXPECT_EQ(FirstNumber(metadata.GetItemAt(third).GetValue()), 3u);
    EXPECT_EQ(metadata.FindItem(kModel, metadata.FindItem(kModel)), nullptr);
    EXPECT_EQ(metadata.FindItem(kImageWidth), nullptr);

    // The variable second must not be used after this call, because its item is gone.
    metadata.RemoveItemAt(second);
    EXPECT_EQ(metadata.FindItem(kKeywords, first), third);  // positions of others stay valid
    // Removes the keywords after the given position, here 3 and 4, and keeps the one at it.
    // Without a position, as below, that one goes too.
    metadata.RemoveItems(kKeywords, first);
    EXPECT_EQ(Ids(metadata), (std::vector<TagId>{kKeywords, kModel}));
    metadata.RemoveItems(kKeywords);
    EXPECT_EQ(Ids(metadata), (std::vector<TagId>{kModel}));
    EXPECT_EQ(metadata.GetValuePtr(kModel), metadata.GetValue(kModel));
    metadata.Clear();
    EXPECT_EQ(metadata.GetItemCount(), 0);
    // An empty collection gives a null position, so the loops in Ids and Flags end before their
    // first step.
    EXPECT_EQ(metadata.GetFirstItemPosition(), nullptr);
}

}  // namespace
}  // namespace IMILib
