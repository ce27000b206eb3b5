// The Exif tables outside the maker notes, and the exiv2 group table, checked against exiv2.
#include "catalogue/exiv2_groups.h"
#include "catalogue/makernotes.h"
#include "catalogue/tables_exif.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace catalogue {
namespace {

struct GroupCounts
{
    const GroupDef* group;
    std::uint32_t number;
    const char* name;
    std::size_t tags;
    std::size_t enums;
    std::size_t labels;
};

const GroupCounts kMainGroupCounts[] = {
    {&kExifImageGroup, 1, "Image", 101, 7, 64},
    {&kExifPhotoGroup, 2, "Photo", 40, 17, 101},
    {&kExifGpsGroup, 3, "Gps", 19, 12, 26},
    {&kExifIopGroup, 4, "Iop", 5, 0, 0},
    {&kExifThumbnailGroup, 5, "Thumbnail", 31, 7, 64},
    {&kExifMakerNoteGroup, 11, "MakerNote", 2, 0, 0},
};

TEST(ExifTables, GroupsHoldTheirCountsOfTagsEnumerationsAndLabels)
{
    for (const GroupCounts& c : kMainGroupCounts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.group->number, c.number);
        EXPECT_STREQ(c.group->name, c.name);
        EXPECT_EQ(c.group->description, nullptr);
        std::size_t tags = 0, enums = 0, labels = 0;
        for (std::size_t i = 0; i < c.group->count; ++i) {
            const TagRow& row = c.group->rows[i];
            if (row.labels.items) {
                ++enums;
                labels += row.labels.count;
            } else {
                ++tags;
            }
        }
        EXPECT_EQ(tags, c.tags);
        EXPECT_EQ(enums, c.enums);
        EXPECT_EQ(labels, c.labels);
    }
}

std::size_t CountRows(std::uint32_t flag)
{
    std::size_t n = 0;
    for (const GroupCounts& c : kMainGroupCounts) {
        for (std::size_t i = 0; i < c.group->count; ++i)
            n += (c.group->rows[i].flags & flag) ? 1 : 0;
    }
    return n;
}

TEST(ExifTables, FlagsMarkReadOnlyAndInternalRows)
{
    // The 18 offset, pointer and embedded-block tags, and the two tile tags that point into the
    // file like the strip offsets.
    EXPECT_EQ(CountRows(kInternal), 20u);
    EXPECT_EQ(CountRows(kReadOnly), 4u);
    EXPECT_EQ(CountRows(kMandatory | kRepeatable), 0u);
}

const TagRow* FindRow(const GroupDef& group, const char* name)
{
    for (std::size_t i = 0; i < group.count; ++i) {
        if (std::strcmp(group.rows[i].name, name) == 0)
            return &group.rows[i];
    }
    return nullptr;
}

TEST(ExifTables, MendedRowsHaveSoundFlagsAndCounts)
{
    for (const GroupDef* group : {&kExifImageGroup, &kExifThumbnailGroup}) {
        const TagRow* rows = FindRow(*group, "RowsPerStrip");
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->min, 1u);
        EXPECT_EQ(rows->flags, 0u);
    }
    for (const char* name : {"TileOffsets", "TileByteCounts", "StripOffsets"}) {
        const TagRow* row = FindRow(kExifImageGroup, name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->flags, kInternal) << name;
    }
}

TEST(ExifTables, ThumbnailRowsCopyTheImageRowsWithoutDescriptionsOrHooks)
{
    for (std::size_t i = 0; i < kExifThumbnailGroup.count; ++i) {
        const TagRow& thumb = kExifThumbnailGroup.rows[i];
        SCOPED_TRACE(thumb.name);
        const TagRow* image = FindRow(kExifImageGroup, thumb.name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(thumb.number, image->number);
        EXPECT_EQ(thumb.type, image->type);
        EXPECT_EQ(thumb.flags, image->flags);
        EXPECT_EQ(thumb.min, image->min);
        EXPECT_EQ(thumb.max, image->max);
        EXPECT_EQ(thumb.labels.items, image->labels.items);
        EXPECT_EQ(thumb.labels.count, image->labels.count);
        EXPECT_EQ(thumb.description, nullptr);
        EXPECT_EQ(thumb.hooks, nullptr);
    }
    EXPECT_EQ(FindRow(kExifThumbnailGroup, "HostComputer"), nullptr);
}

TEST(ExifTables, HooksSitOnFourteenRows)
{
    std::set<std::string> hooked;
    for (const GroupCounts& c : kMainGroupCounts) {
        for (std::size_t i = 0; i < c.group->count; ++i) {
            if (c.group->rows[i].hooks)
                hooked.insert(std::string(c.name) + "/" + c.group->rows[i].name);
        }
    }
    const std::set<std::string> expected = {
        "Photo/ExposureTime", "Photo/FNumber", "Photo/ExifVersion", "Photo/ComponentsConfiguration",
        "Photo/ShutterSpeed", "Photo/Aperture", "Photo/ExposureBias", "Photo/MaxAperture",
        "Photo/FocalLength", "Photo/FlashpixVersion", "Iop/InteroperabilityVersion", "Gps/VersionID",
        "Gps/Altitude", "Gps/TimeStamp"};
    EXPECT_EQ(hooked, expected);
}

// The group and number of every row must name a tag that exiv2 knows, or loading and saving
// would lose it; exiv2 names tags it does not know by their number.
TEST(ExifTables, EveryRowExistsInExiv2UnderTheMappedGroup)
{
    for (const GroupCounts& c : kMainGroupCounts) {
        const char* exiv2Group = Exiv2GroupName(c.number);
        ASSERT_NE(exiv2Group, nullptr) << c.name;
        for (std::size_t i = 0; i < c.group->count; ++i) {
            const TagRow& row = c.group->rows[i];
            const Exiv2::ExifKey key(row.number, exiv2Group);
            EXPECT_NE(key.tagName().rfind("0x", 0), 0u) << c.name << "/" << row.name;
            EXPECT_EQ(key.tag(), row.number);
            EXPECT_EQ(key.groupName(), exiv2Group);
        }
    }
}

TEST(Exiv2Groups, EveryNameMakesAnExiv2Key)
{
    std::set<std::string> names;
    for (const Exiv2Group& group : Exiv2Groups()) {
        SCOPED_TRACE(group.name);
        EXPECT_NO_THROW({
            const Exiv2::ExifKey key(0x0001, group.name);
            EXPECT_EQ(key.groupName(), group.name);
        });
        EXPECT_TRUE(names.insert(group.name).second) << "named twice";
        EXPECT_EQ(Exiv2GroupNumber(group.name), group.number);
        EXPECT_STREQ(Exiv2GroupName(group.number), group.name);
        EXPECT_LT(group.number, 256u);  // a tag identifier holds the group in 8 bits
    }
}

TEST(Exiv2Groups, EveryExiv2GroupHasANumber)
{
    for (const Exiv2::GroupInfo* info = Exiv2::ExifTags::groupList(); info && info->tagList_; ++info)
        EXPECT_NE(Exiv2GroupNumber(info->groupName_), 0u) << info->groupName_;
}

TEST(Exiv2Groups, CatalogueGroupsPairWithExiv2Names)
{
    struct Case
    {
        std::uint32_t number;
        const char* name;
    };
    const Case cases[] = {
        {1, "Image"},     {2, "Photo"},       {3, "GPSInfo"},    {4, "Iop"},        {5, "Thumbnail"},
        {6, "Image2"},    {7, "SubImage1"},   {10, "SubImage4"}, {11, "MakerNote"}, {12, "Canon"},
        {13, "CanonCs"},  {18, "Fujifilm"},   {27, "NikonPreview"}, {29, "Olympus2"},
        {33, "OlympusRd2"}, {47, "PanasonicRaw"}, {48, "Pentax"}, {50, "Sony1"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(Exiv2GroupName(c.number), c.name);
        EXPECT_EQ(Exiv2GroupNumber(c.name), c.number);
    }
    EXPECT_GT(Exiv2GroupNumber("Sony2"), 50u);
    EXPECT_GT(Exiv2GroupNumber("PentaxDng"), 50u);
}

TEST(Exiv2Groups, UnknownNamesAndNumbersGiveNothing)
{
    EXPECT_EQ(Exiv2GroupName(0), nullptr);
    EXPECT_EQ(Exiv2GroupName(static_cast<std::uint32_t>(Exiv2Groups().size()) + 1), nullptr);
    EXPECT_EQ(Exiv2GroupNumber("Gps"), 0u);
    EXPECT_EQ(Exiv2GroupNumber("image"), 0u);
    EXPECT_EQ(Exiv2GroupNumber(""), 0u);
}

TEST(MakerNoteGroups, ThirtyNineGroupsInNumberOrder)
{
    ASSERT_EQ(std::size(kMakerNoteGroups), 39u);
    for (std::size_t i = 0; i < std::size(kMakerNoteGroups); ++i) {
        EXPECT_EQ(kMakerNoteGroups[i].number, 12 + i);
        EXPECT_EQ(kMakerNoteGroups[i].description, nullptr);
    }
    EXPECT_STREQ(kMakerNoteGroups[0].name, "CanonMN");
    EXPECT_STREQ(kMakerNoteGroups[15].name, "Nikon Preview");
    EXPECT_STREQ(kMakerNoteGroups[21].name, "OlimpusRd2MN");
    EXPECT_STREQ(kMakerNoteGroups[38].name, "SonyMN");
}

}  // namespace
}  // namespace catalogue
