// The maker-note rows as data: counts per group, the rules every maker-note row keeps, the names
// and numbers that are easy to get wrong, and a check of every row against exiv2's own tables.
#include "catalogue/makernote_rows.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace catalogue {
namespace {

struct GroupCase {
    std::uint16_t number;
    const char* name;
    const char* exiv2Group;  // the exiv2 0.27 group whose data this group holds
    std::span<const TagRow> rows;
    int tags;
    int enums;
    int labels;
};

const GroupCase kGroups[] = {
    {12, "CanonMN", "Canon", kCanonMNRows, 26, 1, 101},
    {13, "CanonCS", "CanonCs", kCanonCSRows, 19, 23, 347},
    {14, "CanonSI", "CanonSi", kCanonSIRows, 23, 3, 37},
    {15, "CanonCF", "CanonCf", kCanonCFRows, 15, 0, 0},
    {16, "CanonPI", "CanonPi", kCanonPIRows, 4, 2, 16},
    {17, "CanonPaI", "CanonPa", kCanonPaIRows, 1, 1, 5},
    {18, "FujifilmMN", "Fujifilm", kFujifilmMNRows, 13, 17, 76},
    {19, "MinoltaMN", "Minolta", kMinoltaMNRows, 13, 5, 149},
    {20, "Minolta5DCS", "MinoltaCs5D", kMinolta5DCSRows, 12, 14, 63},
    {21, "Minolta7DCS", "MinoltaCs7D", kMinolta7DCSRows, 11, 13, 57},
    {22, "MinoltaOldCS", "MinoltaCsOld", {}, 0, 0, 0},
    {23, "MinoltaNewCS", "MinoltaCsNew", kMinoltaNewCSRows, 23, 27, 109},
    {24, "Nikon1MN", "Nikon1", kNikon1MNRows, 16, 0, 0},
    {25, "Nikon2MN", "Nikon2", kNikon2MNRows, 7, 5, 24},
    {26, "Nikon3MN", "Nikon3", kNikon3MNRows, 74, 12, 82},
    {27, "Nikon Preview", "NikonPreview", {}, 0, 0, 0},
    {28, "OlympusMN", "Olympus", kOlympusMNRows, 73, 13, 34},
    {29, "Olympus2MN", "Olympus2", {}, 0, 0, 0},
    {30, "OlympusCsMN", "OlympusCs", kOlympusCsMNRows, 21, 21, 135},
    {31, "OlympusEqMN", "OlympusEq", kOlympusEqMNRows, 21, 2, 11},
    {32, "OlympusRdMN", "OlympusRd", kOlympusRdMNRows, 9, 5, 22},
    {33, "OlimpusRd2MN", "OlympusRd2", kOlimpusRd2MNRows, 15, 8, 27},
    {34, "OlympusIpMN", "OlympusIp", kOlympusIpMNRows, 44, 4, 9},
    {35, "OlympusFiMN", "OlympusFi", kOlympusFiMNRows, 15, 4, 8},
    {36, "OlympusFe1MN", "OlympusFe1", kOlympusFe1MNRows, 1, 0, 0},
    {37, "OlympusFe2MN", "OlympusFe2", {}, 0, 0, 0},
    {38, "OlympusFe3MN", "OlympusFe3", {}, 0, 0, 0},
    {39, "OlympusFe4MN", "OlympusFe4", {}, 0, 0, 0},
    {40, "OlympusFe5MN", "OlympusFe5", {}, 0, 0, 0},
    {41, "OlympusFe6MN", "OlympusFe6", {}, 0, 0, 0},
    {42, "OlympusFe7MN", "OlympusFe7", {}, 0, 0, 0},
    {43, "OlympusFe8MN", "OlympusFe8", {}, 0, 0, 0},
    {44, "OlympusFe9MN", "OlympusFe9", {}, 0, 0, 0},
    {45, "OlympusRiMN", "OlympusRi", kOlympusRiMNRows, 35, 1, 12},
    {46, "PanasonicMN", "Panasonic", kPanasonicMNRows, 31, 19, 140},
    {47, "PanasonicRawMN", "PanasonicRaw", kPanasonicRawMNRows, 23, 0, 0},
    {48, "PentaxMN", "Pentax", kPentaxMNRows, 43, 30, 556},
    {49, "SigmaMN", "Sigma", kSigmaMNRows, 12, 0, 0},
    {50, "SonyMN", "Sony1", kSonyMNRows, 9, 0, 0},
};

const GroupCase& GroupByName(const std::string& name)
{
    for (const GroupCase& g : kGroups) {
        if (name == g.name)
            return g;
    }
    ADD_FAILURE() << "no group " << name;
    return kGroups[0];
}

std::string Hex4(std::uint16_t number)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%04x", number);
    return text;
}

TEST(MakerNoteRowsTest, CountsPerGroupMatchTheGroupTable)
{
    int rows = 0, tags = 0, enums = 0, labels = 0;
    std::uint16_t expectedNumber = 12;
    for (const GroupCase& g : kGroups) {
        EXPECT_EQ(g.number, expectedNumber++);
        int groupEnums = 0, groupLabels = 0;
        for (const TagRow& row : g.rows) {
            if (row.labels.items != nullptr) {
                ++groupEnums;
                groupLabels += static_cast<int>(row.labels.count);
            }
        }
        EXPECT_EQ(static_cast<int>(g.rows.size()) - groupEnums, g.tags) << g.name;
        EXPECT_EQ(groupEnums, g.enums) << g.name;
        EXPECT_EQ(groupLabels, g.labels) << g.name;
        rows += static_cast<int>(g.rows.size());
        tags += static_cast<int>(g.rows.size()) - groupEnums;
        enums += groupEnums;
        labels += groupLabels;
    }
    EXPECT_EQ(rows, 839);
    EXPECT_EQ(tags, 609);
    EXPECT_EQ(enums, 230);
    EXPECT_EQ(labels, 2020);
}

TEST(MakerNoteRowsTest, EveryRowKeepsTheMakerNoteRules)
{
    const std::set<std::uint16_t> types = {kByte,      kAscii,     kUShort, kULong,
                                           kURational, kUndefined, kSLong,  kSRational};
    for (const GroupCase& g : kGroups) {
        for (const TagRow& row : g.rows) {
            const std::string where = std::string(g.name) + "/" + Hex4(row.number);
            ASSERT_NE(row.name, nullptr) << where;
            EXPECT_NE(row.name[0], '\0') << where;
            EXPECT_EQ(std::string(row.name).find('/'), std::string::npos) << where;
            EXPECT_EQ(row.flags, 0u) << where;
            EXPECT_EQ(row.min, 0u) << where;
            EXPECT_EQ(row.max, 0u) << where;
            EXPECT_EQ(row.hooks, nullptr) << where;
            EXPECT_TRUE(types.count(row.type)) << where << " type " << row.type;
            if (row.labels.items != nullptr) {
                EXPECT_GT(row.labels.count, 0u) << where;
                for (std::size_t i = 0; i < row.labels.count; ++i)
                    EXPECT_NE(row.labels.items[i].label, nullptr) << where;
            }
            // A row without a name of its own is named by its number.
            if (row.name[0] == '0' && row.name[1] == 'x') {
                EXPECT_EQ(row.name, Hex4(row.number)) << where;
            }
        }
    }
}

// Only the two duplicates that the catalogue makes on purpose.
TEST(MakerNoteRowsTest, NamesAndNumbersAreUniqueButForTheKnownDuplicates)
{
    std::set<std::pair<std::string, std::string>> duplicateNames;
    std::set<std::pair<std::string, std::uint16_t>> duplicateNumbers;
    for (const GroupCase& g : kGroups) {
        std::set<std::string> names;
        std::set<std::uint16_t> numbers;
        for (const TagRow& row : g.rows) {
            if (!names.insert(row.name).second)
                duplicateNames.insert({g.name, row.name});
            if (!numbers.insert(row.number).second)
                duplicateNumbers.insert({g.name, row.number});
        }
    }
    const std::set<std::pair<std::string, std::string>> expectedNames = {
        {"Minolta5DCS", "FreeMemoryCardImages"}, {"Nikon2MN", "0x0002"}};
    const std::set<std::pair<std::string, std::uint16_t>> expectedNumbers = {{"Nikon2MN", 0x0002}};
    EXPECT_EQ(duplicateNames, expectedNames);
    EXPECT_EQ(duplicateNumbers, expectedNumbers);
}

const TagRow* FindRow(const GroupCase& g, std::uint16_t number)
{
    const TagRow* found = nullptr;
    for (const TagRow& row : g.rows) {
        if (row.number == number)
            found = &row;  // the later row shadows the earlier, as in the registry
    }
    return found;
}

TEST(MakerNoteRowsTest, NamesAndNumbersAsTheTagsHaveThem)
{
    struct Case {
        const char* group;
        std::uint16_t number;
        const char* name;
        std::uint16_t type;
    };
    const Case cases[] = {
        {"Nikon3MN", 0x008a, "AutoBracketRelease ", kUShort},
        {"Nikon3MN", 0x0093, "NEFCompression ", kUShort},
        {"Nikon3MN", 0x00b1, "HighISONoiseReduction ", kUShort},
        {"PentaxMN", 0x0029, "Frame number", kUndefined},
        {"PentaxMN", 0x0019, "WhiteBallance", kUShort},
        {"PentaxMN", 0x001a, "WhiteBallanceMode", kUShort},
        {"CanonMN", 0x00b5, "0x00b5", kUShort},
        {"CanonMN", 0x0010, "ModelID", kULong},
        {"Minolta5DCS", 0x0037, "FreeMemoryCardImages", kUShort},
        {"Minolta5DCS", 0x0054, "FreeMemoryCardImages", kUShort},
        {"OlimpusRd2MN", 0x010b, "Engine", kUShort},
        {"SonyMN", 0x9001, "0x9001", kUndefined},
        {"PanasonicRawMN", 0x0111, "StripOffsets", kULong},
    };
    for (const Case& c : cases) {
        const TagRow* row = FindRow(GroupByName(c.group), c.number);
        ASSERT_NE(row, nullptr) << c.group << " " << Hex4(c.number);
        EXPECT_STREQ(row->name, c.name) << c.group << " " << Hex4(c.number);
        EXPECT_EQ(row->type, c.type) << c.group << " " << Hex4(c.number);
    }
    EXPECT_EQ(FindRow(GroupByName("CanonMN"), 0x000b), nullptr);
}

// Cameras and exiv2 put these Panasonic tags at 0x8000 to 0x8010.
TEST(MakerNoteRowsTest, PanasonicLateTagsUseTheNumbersCamerasRecord)
{
    const GroupCase& panasonic = GroupByName("PanasonicMN");
    for (std::uint16_t number = 0x0800; number <= 0x0810; ++number)
        EXPECT_EQ(FindRow(panasonic, number), nullptr) << Hex4(number);
    const std::pair<std::uint16_t, const char*> moved[] = {
        {0x8000, "MakerNoteVersion"}, {0x8001, "SceneMode"},  {0x8004, "WBRedLevel"},
        {0x8005, "WBGreenLevel"},     {0x8006, "WBBlueLevel"}, {0x8010, "BabyAge2"},
    };
    for (const auto& [number, name] : moved) {
        const TagRow* row = FindRow(panasonic, number);
        ASSERT_NE(row, nullptr) << Hex4(number);
        EXPECT_STREQ(row->name, name);
        EXPECT_EQ(Exiv2::ExifKey(number, "Panasonic").tagName(), name);
    }
    EXPECT_NE(FindRow(panasonic, 0x8001)->labels.items, nullptr);
}

bool Exiv2Knows(const char* group, std::uint16_t number)
{
    for (const Exiv2::TagInfo* info = Exiv2::ExifTags::tagList(group); info && info->tag_ != 0xffff;
         ++info) {
        if (info->tag_ == number)
            return true;
    }
    return false;
}

// Every row whose number exiv2 0.27 knows in the paired group; the ones it lacks are listed.
TEST(MakerNoteRowsTest, RowsAgainstExiv2Tables)
{
    std::set<std::pair<std::string, std::uint16_t>> lacking;
    for (const GroupCase& g : kGroups) {
        ASSERT_NE(Exiv2::ExifTags::tagList(g.exiv2Group), nullptr) << g.exiv2Group;
        for (const TagRow& row : g.rows) {
            if (!Exiv2Knows(g.exiv2Group, row.number)) {
                lacking.insert({g.name, row.number});
                EXPECT_EQ(row.description, nullptr) << g.name << " " << Hex4(row.number);
                continue;
            }
            const std::string desc = Exiv2::ExifKey(row.number, g.exiv2Group).tagDesc();
            EXPECT_EQ(row.description ? row.description : "", desc)
                << g.name << " " << Hex4(row.number);
        }
    }
    std::set<std::pair<std::string, std::uint16_t>> expected = {{"CanonMN", 0x0090}};
    for (std::uint16_t number = 0x9001; number <= 0x9008; ++number)
        expected.insert({"SonyMN", number});
    EXPECT_EQ(lacking, expected);
}

// Real data: a maker note that exiv2 writes and reads back reports its data under the paired group.
TEST(MakerNoteRowsTest, Exiv2ReadsMakerNoteDataUnderThePairedGroup)
{
    struct Case {
        const char* make;
        const char* key;
        const char* group;
    };
    const Case cases[] = {
        {"Canon", "Exif.Canon.ModelID", "CanonMN"},
        {"Canon", "Exif.CanonCs.Macro", "CanonCS"},
        {"FUJIFILM", "Exif.Fujifilm.Sharpness", "FujifilmMN"},
        {"Minolta", "Exif.Minolta.Quality", "MinoltaMN"},
        {"Minolta", "Exif.MinoltaCs5D.ExposureMode", "Minolta5DCS"},
        {"NIKON", "Exif.Nikon1.Quality", "Nikon1MN"},
        {"NIKON", "Exif.Nikon2.Quality", "Nikon2MN"},
        {"NIKON", "Exif.Nikon3.Quality", "Nikon3MN"},
        {"OLYMPUS", "Exif.Olympus.Quality", "OlympusMN"},
        {"Panasonic", "Exif.Panasonic.SceneMode", "PanasonicMN"},
        {"PENTAX", "Exif.Pentax.Quality", "PentaxMN"},
        {"SIGMA", "Exif.Sigma.SerialNumber", "SigmaMN"},
        {"SONY", "Exif.Sony1.0x2000", "SonyMN"},
    };
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    for (const Case& c : cases) {
        const Exiv2::ExifKey key(c.key);
        Exiv2::ExifData exif;
        exif["Exif.Image.Make"] = c.make;
        Exiv2::Value::AutoPtr value = Exiv2::Value::create(key.defaultTypeId());
        ASSERT_EQ(value->read("1"), 0) << c.key;
        exif.add(key, value.get());

        Exiv2::Image::AutoPtr written = Exiv2::ImageFactory::create(Exiv2::ImageType::exv);
        written->setExifData(exif);
        written->writeMetadata();
        Exiv2::BasicIo& io = written->io();
        io.seek(0, Exiv2::BasicIo::beg);
        const Exiv2::DataBuf bytes = io.read(static_cast<long>(io.size()));
        Exiv2::Image::AutoPtr read = Exiv2::ImageFactory::open(bytes.pData_, bytes.size_);
        read->readMetadata();

        const Exiv2::ExifData& back = read->exifData();
        const auto datum = back.findKey(key);
        ASSERT_NE(datum, back.end()) << c.key;
        const GroupCase& g = GroupByName(c.group);
        EXPECT_EQ(datum->groupName(), g.exiv2Group) << c.key;
        EXPECT_NE(FindRow(g, datum->tag()), nullptr) << c.key;
    }
}

}  // namespace
}  // namespace catalogue
