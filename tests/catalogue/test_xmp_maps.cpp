// The XMP schemas and the property-name maps, checked against exiv2's property lists.
#include "catalogue/xmp.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace catalogue {
namespace {

// Checks the sixteen XMP property tables against the lookup maps filled from them and against the
// property lists that exiv2 carries. The maps, and the numbers that lookups hand out to unlisted
// names, are global state that outlives a test, so the fixture fills the maps again before each
// one. Groups count from one while the arrays count from zero: group 1 is slot 0. The last two
// tests need no maps, as they read only the prefixes and the constant tables.
class XmpMaps : public ::testing::Test
{
protected:
    void SetUp() override { FillXmpPropertyIndex(); }
};

TEST_F(XmpMaps, EachMapHoldsItsKeysWithTheirPositions)
{
    // One count per group, in group order. A row moved from one schema to another fails here,
    // although the total of 297 would not change.
    const std::size_t keys[kXmpSchemaCount] = {15, 11, 5, 16, 1, 5, 57, 3, 14, 41, 25, 78, 2, 14, 1, 9};
    std::size_t total = 0;
    for (std::size_t g = 0; g < kXmpSchemaCount; ++g) {
        const XmpSchemaDef& schema = kXmpSchemas[g];
        SCOPED_TRACE(schema.prefix);
        EXPECT_EQ(schema.group, g + 1);
        ASSERT_EQ(schema.count, keys[g]);
        // A key listed twice would leave the map smaller than its table. With equal sizes and each
        // row found at its own position, the map can hold nothing else.
        ASSERT_EQ(g_xmpPropertyIndex[g].size(), keys[g]);
        for (std::size_t i = 0; i < schema.count; ++i)
            EXPECT_EQ(g_xmpPropertyIndex[g].at(schema.properties[i].key), i);
        total += schema.count;
    }
    EXPECT_EQ(total, 297u);
}

TEST_F(XmpMaps, IndexesNamedByTheirSchemas)
{
    struct Case
    {
        std::uint32_t group;
        const char* key;
        std::uint16_t index;
    };
    // Positions count from zero, and several cases are the last row of their schema: 10 of 11 in
    // group 2, 4 of 5 in group 3, 56 of 57 in group 7.
    const Case cases[] = {
        {1, "contributor", 0}, {1, "title", 13},   {2, "Thumbnails", 10}, {3, "WebStatement", 4},
        {10, "CropTop", 12},   {10, "CropLeft", 13}, {7, "videoPixelDepth", 56}, {16, "Rating", 8},
    };
    for (const Case& c : cases) {
        // No case expects 0xFFFF, so a lookup that succeeds without writing its result fails the
        // comparison.
        std::uint16_t number = 0xFFFF;
        EXPECT_TRUE(LookupXmpPropertyNumber(c.group, c.key, number)) << c.key;
        EXPECT_EQ(number, c.index) << c.key;
    }
}

TEST_F(XmpMaps, UnlistedNamesGetStableNumbersOutsideTheMap)
{
    std::uint16_t first = 0, again = 0, other = 0, elsewhere = 0;
    ASSERT_TRUE(LookupXmpPropertyNumber(1, "Title", first));  // names are case-sensitive
    ASSERT_TRUE(LookupXmpPropertyNumber(1, "Title", again));
    ASSERT_TRUE(LookupXmpPropertyNumber(1, "unknownThing", other));
    // The same name in another group gets the first number again, because each group numbers its
    // unlisted names separately.
    ASSERT_TRUE(LookupXmpPropertyNumber(2, "Title", elsewhere));
    EXPECT_EQ(first, kXmpFirstUnlistedNumber);
    EXPECT_EQ(again, first);
    EXPECT_EQ(other, kXmpFirstUnlistedNumber + 1);
    EXPECT_EQ(elsewhere, kXmpFirstUnlistedNumber);
    // Numbering an unlisted name must not add it to the map, which holds listed keys only.
    EXPECT_EQ(g_xmpPropertyIndex[0].size(), 15u);
    EXPECT_EQ(g_xmpPropertyIndex[0].count("Title"), 0u);

    // A refill starts the numbering again.
    FillXmpPropertyIndexDc();
    // This name had the second number before the refill and now gets the first. Numbers follow the
    // order of first lookup, so none may be kept across a refill.
    ASSERT_TRUE(LookupXmpPropertyNumber(1, "unknownThing", other));
    EXPECT_EQ(other, kXmpFirstUnlistedNumber);
}

TEST_F(XmpMaps, AFullSideTableRefusesFurtherNames)
{
    std::uint16_t number = 0;
    // The 0x8000 names take the numbers 0x8000 to 0xFFFF, the whole upper half of 16 bits; one
    // more would not fit the result type.
    for (std::uint32_t i = 0; i < 0x8000; ++i) {
        ASSERT_TRUE(LookupXmpPropertyNumber(15, "p" + std::to_string(i), number));
        ASSERT_EQ(number, 0x8000 + i);
    }
    // The 7 shows that a refused lookup leaves the caller's variable untouched.
    number = 7;
    EXPECT_FALSE(LookupXmpPropertyNumber(15, "oneTooMany", number));
    EXPECT_EQ(number, 7);
    // Names already numbered and listed names still answer.
    EXPECT_TRUE(LookupXmpPropertyNumber(15, "p5", number));
    EXPECT_EQ(number, 0x8005);
    EXPECT_TRUE(LookupXmpPropertyNumber(15, "TagsList", number));
    EXPECT_EQ(number, 0);
    FillXmpPropertyIndexDigiKam();
}

TEST_F(XmpMaps, GroupsOutsideTheSchemasAreRefused)
{
    std::uint16_t number = 3;
    // Groups 0 and 17 are the neighbours of the valid range 1 to 16. "title" is a listed key of
    // group 1, so only the group can cause the refusal.
    EXPECT_FALSE(LookupXmpPropertyNumber(0, "title", number));
    EXPECT_FALSE(LookupXmpPropertyNumber(17, "title", number));
    EXPECT_EQ(number, 3);
}

TEST(XmpPrefixes, PrefixesSelectGroups)
{
    EXPECT_EQ(XmpGroupFromPrefix("dc"), 1u);
    EXPECT_EQ(XmpGroupFromPrefix("exif"), 12u);
    EXPECT_EQ(XmpGroupFromPrefix("MicrosoftPhoto_1_"), 16u);
    EXPECT_EQ(XmpGroupFromPrefix("MicrosoftPhoto"), 16u);
    // Zero means no group. Case counts, and the whole prefix must match: "exifEX" does not fall
    // back to "exif".
    EXPECT_EQ(XmpGroupFromPrefix("DC"), 0u);
    EXPECT_EQ(XmpGroupFromPrefix("exifEX"), 0u);
}

// Node names and descriptions are exiv2's titles and descriptions but for the listed changes.
TEST(XmpSchemas, PropertiesFollowExiv2ButForTheListedChanges)
{
    const std::map<std::string, std::string> renamed = {
        {"xmpDM:audioChannelType", "Audio Channel Type\t"},
        {"xmpDM:introTime", "introTime"},
        {"exif:MaxApertureValue", "Max Aperture Value"},
        {"iptc:SubjectCode", "IPTC SubjectCode"},
        {"iptc:CiAdrRegion", "Contact Info-State-Province"},
        {"digiKam:TagsList", "TagsList"},
    };
    const std::set<std::string> withoutFullStop = {
        "pdf:Keywords", "photoshop:AuthorsPosition", "photoshop:Instructions", "crs:ToneCurve",
        "iptc:CiAdrPcode", "iptc:CiAdrRegion"};
    // These say "standard" for the document that exiv2's text names; the rest is exiv2's.
    const std::set<std::string> reworded = {"xmp:Identifier", "crs:Version", "exif:ShutterSpeedValue"};
    std::size_t nodes = 0, arrays = 0;
    for (const XmpSchemaDef& schema : kXmpSchemas) {
        const std::string prefix = schema.group == 16 ? "MicrosoftPhoto" : schema.prefix;
        std::map<std::string, const Exiv2::XmpPropertyInfo*> known;
        // The list ends at an entry with a null name. A null list leaves the map empty, and the
        // first row's assertion then stops the test.
        for (const auto* info = Exiv2::XmpProperties::propertyList(prefix); info && info->name_; ++info)
            known[info->name_] = info;
        std::set<std::string> names;
        for (std::size_t i = 0; i < schema.count; ++i) {
            const XmpPropertyRow& row = schema.properties[i];
            const std::string id = std::string(schema.prefix) + ":" + row.key;
            SCOPED_TRACE(id);
            // This has to be an assertion: for an unknown key, the subscript further down would
            // insert a null pointer, which is then dereferenced.
            ASSERT_EQ(known.count(row.key), 1u);
            // A row without a name keeps its key and its position but is not counted as a node,
            // hence 297 keys and 296 nodes.
            if (!row.name) {
                EXPECT_EQ(id, "xmp:Thumbnails");
                continue;
            }
            ++nodes;
            arrays += row.type == kXmpArray ? 1 : 0;
            EXPECT_TRUE(row.type == kXmpText || row.type == kXmpArray);
            EXPECT_TRUE(names.insert(row.name).second) << "name twice in a schema";
            EXPECT_EQ(std::string(row.name).find('/'), std::string::npos);

            const auto* info = known[row.key];
            const auto rename = renamed.find(id);
            EXPECT_EQ(row.name, rename == renamed.end() ? std::string(info->title_) : rename->second);

            std::string desc = info->desc_;
            if (withoutFullStop.count(id) || schema.group == 16)
                desc.pop_back();
            if (id == "dc:title")
                desc += "c";
            // 17 is the length of the searched text with its two blanks. If exiv2's wording
            // changes, find returns npos and replace throws, which fails the test.
            if (id == "xmpMM:Versions")
                desc.replace(desc.find("history  versions"), 17, "history versions");
            if (reworded.count(id)) {
                // Equal to exiv2's text around the one word.
                const std::string text = row.description;
                // Leaving out the first letter finds the word in either case. In "See standard X"
                // the match is at 5, so the 4 characters before the word and the 2 after it are
                // compared.
                const std::size_t word = text.find("tandard");
                ASSERT_NE(word, std::string::npos) << id;
                const std::size_t tail = text.size() - (word + 7);
                EXPECT_EQ(desc.substr(0, word - 1), text.substr(0, word - 1)) << id;
                EXPECT_EQ(desc.substr(desc.size() - tail), text.substr(text.size() - tail)) << id;
            } else {
                EXPECT_EQ(row.description, desc);
            }
        }
    }
    EXPECT_EQ(nodes, 296u);
    EXPECT_EQ(arrays, 33u);
}

}  // namespace
}  // namespace catalogue
