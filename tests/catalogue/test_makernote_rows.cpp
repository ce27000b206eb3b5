// The maker-note rows as data: the rules every maker-note row keeps, the names and numbers that
// are easy to get wrong, and every row against exiv2's own tables and data through the exiv2
// group table.
#include "catalogue/exiv2_groups.h"
#include "catalogue/makernote_rows.h"
#include "catalogue/makernotes.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace catalogue {
namespace {

// The list of maker-note groups with the exiv2 group whose data each holds.
struct GroupCase {
    // The catalogue's number for the group, the one Exiv2GroupName takes and Exiv2GroupNumber
    // gives back.
    std::uint16_t number;
    // The catalogue's own spelling, which can differ from exiv2's: CanonMN here is Canon there.
    const char* name;
    const char* exiv2Group;
    // A view of the rows in kMakerNoteGroups, not a copy, so the pointers that FindRow returns
    // lead into that table.
    std::span<const TagRow> rows;
};

// The order is the pairing: entry i belongs to kMakerNoteGroups[i]. With numbers running from 12,
// Canon is group 12, Nikon3 at index 14 is group 26 and Sony1 at index 38 is group 50. A new group
// needs its entry here at the same position as in the catalogue's table.
const char* const kExpectedExiv2Groups[] = {
    "Canon", "CanonCs", "CanonSi", "CanonCf", "CanonPi", "CanonPa", "Fujifilm", "Minolta",
    "MinoltaCs5D", "MinoltaCs7D", "MinoltaCsOld", "MinoltaCsNew", "Nikon1", "Nikon2", "Nikon3",
    "NikonPreview", "Olympus", "Olympus2", "OlympusCs", "OlympusEq", "OlympusRd", "OlympusRd2",
    "OlympusIp", "OlympusFi", "OlympusFe1", "OlympusFe2", "OlympusFe3", "OlympusFe4", "OlympusFe5",
    "OlympusFe6", "OlympusFe7", "OlympusFe8", "OlympusFe9", "OlympusRi", "Panasonic",
    "PanasonicRaw", "Pentax", "Sigma", "Sony1",
};

std::vector<GroupCase> MakeGroups()
{
    // MakeGroups indexes both tables with one counter, so a group added to one table alone must
    // stop the build. This compares the lengths; a wrong order comes to light in
    // Exiv2GroupTablePairsEachGroup.
    static_assert(std::size(kExpectedExiv2Groups) == kMakerNoteGroupCount);
    std::vector<GroupCase> groups;
    for (std::size_t i = 0; i < kMakerNoteGroupCount; ++i) {
        const GroupDef& def = kMakerNoteGroups[i];
        groups.push_back({def.number, def.name, kExpectedExiv2Groups[i], {def.rows, def.count}});
    }
    return groups;
}

// Built once and const, so the references that GroupByName hands out stay valid for all the tests.
const std::vector<GroupCase> kGroups = MakeGroups();

// Looks a group up by the catalogue's name, in exact spelling. An unknown name marks the running
// test as failed but does not stop it: the first group comes back so that there is something to
// refer to, and later failures in that test may then merely follow from the wrong group.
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
    // The longest text is 0x and four digits, six characters and the closing null, which fits in
    // eight bytes. The digits are lower case and padded with zeros, as in the row names compared
    // with them.
    char text[8];
    std::snprintf(text, sizeof text, "0x%04x", number);
    return text;
}

// The pairing under test: loading, saving and the registry's fallbacks go by this table.
TEST(MakerNoteRowsTest, Exiv2GroupTablePairsEachGroup)
{
    // Group numbers have no gaps: the first group is 12 and each later one is one higher.
    std::uint16_t number = 12;
    for (const GroupCase& g : kGroups) {
        EXPECT_EQ(g.number, number++);
        // The pairing is checked in both directions, number to name and name to number, since each
        // has its own lookup function.
        EXPECT_STREQ(Exiv2GroupName(g.number), g.exiv2Group) << g.name;
        EXPECT_EQ(Exiv2GroupNumber(g.exiv2Group), g.number) << g.name;
        // A null list would mean that exiv2 has no group of this spelling. Exiv2Knows would then
        // answer false for each row of the group, so the test stops here with the group's name
        // instead.
        ASSERT_NE(Exiv2::ExifTags::tagList(g.exiv2Group), nullptr) << g.exiv2Group;
    }
}

TEST(MakerNoteRowsTest, EveryRowKeepsTheMakerNoteRules)
{
    // The value types that a maker-note row may have. A row of another type fails until that type
    // is added here.
    const std::set<std::uint16_t> types = {kByte,      kAscii,     kUShort, kULong,
                                           kURational, kUndefined, kSLong,  kSRational};
    for (const GroupCase& g : kGroups) {
        for (const TagRow& row : g.rows) {
            const std::string where = std::string(g.name) + "/" + Hex4(row.number);
            // Fatal, because the checks below read the characters of the name.
            ASSERT_NE(row.name, nullptr) << where;
            EXPECT_NE(row.name[0], '\0') << where;
            // A slash parts the steps of a registry path such as /Exif/CanonMN/ModelID, so a name
            // must not hold one.
            EXPECT_EQ(std::string(row.name).find('/'), std::string::npos) << where;
            EXPECT_EQ(row.flags, 0u) << where;
            // A minimum of 0 is what lets a new value of such a tag start without components; the
            // registry tests expect a count of 0.
            EXPECT_EQ(row.min, 0u) << where;
            EXPECT_EQ(row.max, 0u) << where;
            EXPECT_EQ(row.hooks, nullptr) << where;
            EXPECT_TRUE(types.count(row.type)) << where << " type " << row.type;
            // Null items mean a tag without labels. A list that is present must have at least one
            // entry, and each entry a text.
            if (row.labels.items != nullptr) {
                EXPECT_GT(row.labels.count, 0u) << where;
                for (std::size_t i = 0; i < row.labels.count; ++i)
                    EXPECT_NE(row.labels.items[i].label, nullptr) << where;
            }
            // A row without a name of its own is named by its number.
            if (row.name[0] == '0' && row.name[1] == 'x') {
                // For example, CanonMN's row 0x00b5 is named "0x00b5"; upper-case digits, missing
                // zeros or another row's number would fail.
                EXPECT_EQ(row.name, Hex4(row.number)) << where;
            }
        }
    }
}

// Only the two duplicates that the catalogue makes on purpose.
TEST(MakerNoteRowsTest, NamesAndNumbersAreUniqueButForTheKnownDuplicates)
{
    // insert reports false when the group already had that name or number, and the pair is then
    // noted here. Collecting first and comparing whole sets at the end makes the test fail for a
    // new duplicate and also for an expected one that has gone.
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
    // Minolta5DCS uses one name for two numbers, 0x0037 and 0x0054, so it is listed under names
    // alone. Nikon2MN has two rows for 0x0002, both named by that number, so it appears in both
    // sets.
    const std::set<std::pair<std::string, std::string>> expectedNames = {
        {"Minolta5DCS", "FreeMemoryCardImages"}, {"Nikon2MN", "0x0002"}};
    const std::set<std::pair<std::string, std::uint16_t>> expectedNumbers = {{"Nikon2MN", 0x0002}};
    EXPECT_EQ(duplicateNames, expectedNames);
    EXPECT_EQ(duplicateNumbers, expectedNumbers);
}

// Runs through all the rows instead of stopping at the first match, so for Nikon2MN's 0x0002 it
// gives the second row. Null means that the group has no such row, which some tests ask for on
// purpose.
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
    // Names are compared as they stand, with their odd spellings and closing spaces, because they
    // are parts of registry paths: "NEFCompression" without its space finds nothing there.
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
    // Both ends are included, so the 17 numbers from 0x0800 to 0x0810 must all be free of rows.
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
        // The name is held against exiv2's as well, so a wrong number cannot pass just because the
        // row and this list agree.
        EXPECT_EQ(Exiv2::ExifKey(number, "Panasonic").tagName(), name);
    }
    // The loop above has already stopped the test if 0x8001 has no row, so the pointer can be used
    // directly.
    EXPECT_NE(FindRow(panasonic, 0x8001)->labels.items, nullptr);
}

// exiv2 ends each tag list with an entry numbered 0xffff, which stops the walk and is not itself a
// match. A null list, for an unknown group, gives false.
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
        const char* exiv2Group = Exiv2GroupName(g.number);
        ASSERT_NE(exiv2Group, nullptr) << g.name;
        for (const TagRow& row : g.rows) {
            if (!Exiv2Knows(exiv2Group, row.number)) {
                lacking.insert({g.name, row.number});
                // A row that exiv2 lacks must have no description, as there is no text of exiv2's
                // to hold it against. The continue keeps it out of the comparison below.
                EXPECT_EQ(row.description, nullptr) << g.name << " " << Hex4(row.number);
                continue;
            }
            const std::string desc = Exiv2::ExifKey(row.number, exiv2Group).tagDesc();
            // Null and empty count as the same, so a tag that exiv2 describes with an empty text
            // may leave its description null.
            EXPECT_EQ(row.description ? row.description : "", desc)
                << g.name << " " << Hex4(row.number);
        }
    }
    // One Canon tag and the eight Sony tags 0x9001 to 0x9008. The sets must be equal, so the test
    // also fails if exiv2 comes to know one of these.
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
        // exiv2 chooses the form of a maker note by the camera make, so the make has to be written
        // along with the tag for the note to be read back.
        exif["Exif.Image.Make"] = c.make;
        Exiv2::Value::AutoPtr value = Exiv2::Value::create(key.defaultTypeId());
        // read returns 0 when the text could be parsed as the key's type.
        ASSERT_EQ(value->read("1"), 0) << c.key;
        // add stores a copy; the AutoPtr still owns and frees its value.
        exif.add(key, value.get());

        Exiv2::Image::AutoPtr written = Exiv2::ImageFactory::create(Exiv2::ImageType::exv);
        written->setExifData(exif);
        written->writeMetadata();
        Exiv2::BasicIo& io = written->io();
        // io.read goes on from the current position, so it is set back to the start to get the
        // whole file.
        io.seek(0, Exiv2::BasicIo::beg);
        // The image opened below works on these bytes without owning them, so they must outlive
        // it. Being declared first, they are destroyed last.
        const Exiv2::DataBuf bytes = io.read(static_cast<long>(io.size()));
        Exiv2::Image::AutoPtr read = Exiv2::ImageFactory::open(bytes.pData_, bytes.size_);
        read->readMetadata();

        const Exiv2::ExifData& back = read->exifData();
        const auto datum = back.findKey(key);
        ASSERT_NE(datum, back.end()) << c.key;
        const GroupCase& g = GroupByName(c.group);
        // The group is taken from the datum as read back, not from the key that was written. The
        // three Nikon cases share one make, so they also show that its forms are told apart.
        EXPECT_EQ(Exiv2GroupNumber(datum->groupName()), g.number) << c.key;
        EXPECT_NE(FindRow(g, datum->tag()), nullptr) << c.key;
    }
}

}  // namespace
}  // namespace catalogue
