/*
 * Builds the File and Iptc families into a fresh server for each fixture test and checks the
 * nodes' numbers, types, flags, bounds, descriptions and order. The IPTC rows are also compared
 * with exiv2's own dataset lists in both directions, so a row lacking on one side fails, apart
 * from one named exception. Two tests at the end work without the fixture: one feeds a small table
 * to BuildFamily, the other checks that a build throws when no server exists. BuildFileTags and
 * BuildIptcTags write to the current server, so one has to be constructed before they are called.
 */
#include "catalogue/build.h"
#include "catalogue/builder.h"
#include "imilib/regserver.h"
#include "platform/result.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace catalogue {
namespace {

using namespace IMILib;

// Builds two of the families, which is enough because neither needs the others to be present. The
// server is a member, so it is constructed before SetUp and destroyed with the test;
// NoCurrentServerFailsTheBuild relies on none being left over.
class FileIptcCatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuildFileTags();
        BuildIptcTags();
    }

    CTagsRegNodeTag* Tag(const char* path) { return server.FindTagByPath(path); }

    CTagsRegistryServer server;
};

TEST_F(FileIptcCatalogueTest, FileGroup)
{
    struct Case {
        const char* name;
        std::uint32_t number;
        std::uint32_t type;
    };
    // Listed in build order, since the loop compares child i with row i. What the nine rows have
    // in common, flags 4, no bounds and no description, is checked in the loop and left out of the
    // table.
    const Case cases[] = {
        {"FilePath", 1, 2},     {"FileName", 2, 2},        {"FileLocation", 3, 2},
        {"FileExtension", 4, 2}, {"FileSize", 5, 4},       {"DateCreation", 6, 13},
        {"DateLastAccess", 7, 13}, {"DateLastWrite", 8, 13}, {"FileOSType", 9, 2},
    };
    auto* group = static_cast<CTagsRegNodeContainer*>(server.FindNode("/File/Main"));
    ASSERT_NE(group, nullptr);
    // Guards GetChildAt(i) below, and also catches a row that was added to the group but not to
    // this table.
    ASSERT_EQ(group->GetChildCount(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/File/Main/") + c.name;
        CTagsRegNodeTag* tag = Tag(path.c_str());
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(group->GetChildAt(i), tag);  // build order
        EXPECT_TRUE(IsOfClass(tag, CTagsRegNodeTag::s_classDescriptor));
        // Family 1 and group 1 fill the top two bytes and the row's number the low half, so
        // FileSize, number 5, becomes 0x01010005.
        EXPECT_EQ(server.GetIdByPath(path.c_str()), 0x01010000u + c.number);
        EXPECT_EQ(tag->GetType(), c.type);
        EXPECT_EQ(tag->GetFlags(), 4u);
        EXPECT_EQ(tag->GetMin(), 0u);
        EXPECT_EQ(tag->GetMax(), 0u);
        EXPECT_EQ(tag->GetDescription(), "");
    }
    EXPECT_EQ(server.GetIdByPath("/File/Main/FileName"), 0x01010002u);
    // Identifiers of containers are shorter, not padded with zeros: the family is 1 and the group
    // is 0x101, while a tag below them is 0x0101nnnn.
    EXPECT_EQ(server.GetIdByPath("/File"), 1u);
    EXPECT_EQ(server.GetIdByPath("/File/Main"), 0x101u);
}

TEST_F(FileIptcCatalogueTest, FamilyAndGroupContainers)
{
    struct Case {
        const char* path;
        const char* description;
        std::size_t children;
    };
    // The child counts cover direct children, so /Iptc has 2 although 72 datasets lie beneath it.
    const Case cases[] = {
        {"/File", "File", 1},        {"/File/Main", "File main info", 9}, {"/Iptc", "", 2},
        {"/Iptc/Envelope", "", 15}, {"/Iptc/Application", "", 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CTagsRegNode* node = server.FindNode(c.path);
        ASSERT_NE(node, nullptr);
        // Has to stop the test, because the cast to a container two lines on is valid for
        // containers alone.
        ASSERT_TRUE(IsOfClass(node, CTagsRegNodeContainer::s_classDescriptor));
        EXPECT_EQ(node->GetDescription(), c.description);
        EXPECT_EQ(static_cast<CTagsRegNodeContainer*>(node)->GetChildCount(), c.children);
    }
    // Built families leave the root alone on the cursor stack.
    EXPECT_EQ(server.GetCursor(), server.GetRoot());
    // The leading slash can be left out while the cursor is at the root; both spellings give the
    // same node.
    EXPECT_EQ(server.FindNode("Iptc/Application/Headline"), Tag("/Iptc/Application/Headline"));
}

TEST_F(FileIptcCatalogueTest, IptcDatasets)
{
    struct Case {
        const char* path;
        TagId id;
        std::uint32_t type, flags, min, max;
    };
    // The record serves as group number and the dataset as tag number: Headline is record 2,
    // dataset 105, hence 0x03020069. Flag 1 stands for mandatory and 2 for repeatable, the mapping
    // DatasetsMatchExiv2 uses. Equal bounds mean a fixed length, such as 8 for a CCYYMMDD date.
    const Case cases[] = {
        {"/Iptc/Application/Headline", 0x03020069, 2, 0, 0, 256},
        {"/Iptc/Application/Caption", 0x03020078, 2, 0, 0, 2000},
        {"/Iptc/Application/Keywords", 0x03020019, 2, 2, 0, 64},
        {"/Iptc/Envelope/ModelVersion", 0x03010000, 3, 1, 2, 2},
        {"/Iptc/Envelope/FileName", 0x03010001, 2, 0, 0, 0},
        {"/Iptc/Envelope/DateSent", 0x03010046, 11, 1, 8, 8},
        {"/Iptc/Envelope/TimeSent", 0x03010050, 12, 0, 11, 11},
        {"/Iptc/Application/ReferenceDate", 0x0302002F, 11, 2, 8, 8},
        {"/Iptc/Application/DigitizationTime", 0x0302003F, 12, 0, 11, 11},
        {"/Iptc/Application/RasterizedCaption", 0x0302007D, 7, 0, 7360, 7360},
        {"/Iptc/Application/PreviewData", 0x030200CA, 7, 0, 0, 256000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CTagsRegNodeTag* tag = Tag(c.path);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(server.GetNodeId(tag), c.id);
        EXPECT_EQ(tag->GetType(), c.type);
        EXPECT_EQ(tag->GetFlags(), c.flags);
        EXPECT_EQ(tag->GetMin(), c.min);
        EXPECT_EQ(tag->GetMax(), c.max);
    }
    // This row has no counterpart in exiv2, and its description is empty.
    EXPECT_EQ(Tag("/Iptc/Envelope/FileName")->GetDescription(), "");
    // The hyphen in "de-fined" belongs to the stored text. DatasetsMatchExiv2 compares the same
    // description with exiv2's, so correcting the spelling in the catalogue would break both
    // tests.
    EXPECT_EQ(Tag("/Iptc/Envelope/DateSent")->GetDescription(),
              "Uses the format CCYYMMDD (century, year, month, day) as de-fined in ISO 8601 to indicate year, "
              "month and day the service sent the material.");
    EXPECT_EQ(server.FindNodeByNumbers({3, 2, 221}), nullptr);
}

// Every dataset row against exiv2's own table for the same record and number.
TEST_F(FileIptcCatalogueTest, DatasetsMatchExiv2)
{
    // The catalogue's own names where they differ from exiv2's.
    const std::map<std::string, std::string> renamed = {
        {"ServiceIdentifier", "ServiceId"}, {"ProductID", "ProductId"},
        {"CodedCharacterSet", "CharacterSet"}, {"ARMIdentifier", "ARMId"},
        {"FixtureIdentifier", "FixtureId"}, {"TransmissionRef", "TransmissionReference"},
        {"PreviewData", "Preview"},
    };
    // From exiv2's type identifiers to the catalogue's type codes. It covers the types these two
    // records use; a dataset of another type fails the count check in the loop, before at() could
    // throw.
    const std::map<int, std::uint32_t> typeOf = {
        {Exiv2::string, 2}, {Exiv2::unsignedShort, 3}, {Exiv2::undefined, 7},
        {Exiv2::date, 11}, {Exiv2::time, 12},
    };

    // Filled by the first loop and read by the last one, which looks for exiv2 datasets that the
    // catalogue lacks.
    std::set<std::pair<int, int>> catalogued;
    for (std::uint32_t record : {1u, 2u}) {
        auto* group = static_cast<CTagsRegNodeContainer*>(server.FindNodeByNumbers({3, record}));
        ASSERT_NE(group, nullptr);
        for (std::size_t i = 0; i < group->GetChildCount(); ++i) {
            auto* tag = static_cast<CTagsRegNodeTag*>(group->GetChildAt(i));
            const std::string name = tag->GetName();
            SCOPED_TRACE(name);
            EXPECT_TRUE(IsOfClass(tag, CTagsRegNodeTag::s_classDescriptor));
            // Recorded before the exception below is skipped, so FileName is part of the final
            // count of 72.
            catalogued.insert({static_cast<int>(record), static_cast<int>(tag->GetNumber())});
            if (record == 1 && name == "FileName")
                continue;  // exiv2 has no such dataset
            const auto number = static_cast<std::uint16_t>(tag->GetNumber());
            const auto recordId = static_cast<std::uint16_t>(record);
            const auto it = renamed.find(name);
            // The catalogue's name is translated to exiv2's before comparing, so PreviewData is
            // expected as "Preview". Names missing from the map must be identical on both sides.
            EXPECT_EQ(Exiv2::IptcDataSets::dataSetName(number, recordId), it == renamed.end() ? name : it->second);
            const Exiv2::DataSet* lists[] = {Exiv2::IptcDataSets::envelopeRecordList(),
                                             Exiv2::IptcDataSets::application2RecordList()};
            const Exiv2::DataSet* dataset = lists[record - 1];
            // exiv2's lists are plain arrays that end with an entry numbered 0xFFFF, so the scan
            // stops there if the number is not found, and the next check turns that into a
            // failure. Records 1 and 2 select entries 0 and 1 of lists.
            while (dataset->number_ != 0xFFFF && dataset->number_ != number)
                ++dataset;
            ASSERT_NE(dataset->number_, 0xFFFF);
            // Rebuilds the flags from exiv2's two booleans; a dataset that is both mandatory and
            // repeatable would give 3.
            EXPECT_EQ(tag->GetFlags(), (dataset->mandatory_ ? 1u : 0u) | (dataset->repeatable_ ? 2u : 0u));
            EXPECT_EQ(tag->GetMin(), dataset->minbytes_);
            EXPECT_EQ(tag->GetMax(), dataset->maxbytes_);
            EXPECT_EQ(tag->GetDescription(), dataset->desc_);
            // exiv2 0.27 types the coded character set as a string; the catalogue keeps its bytes.
            if (name == "CodedCharacterSet") {
                EXPECT_EQ(tag->GetType(), 7u);
                // Pins the reason for the exception: if exiv2 gave this dataset another type, the
                // test would fail and the special case would need another look.
                EXPECT_EQ(dataset->type_, Exiv2::string);
            } else {
                ASSERT_TRUE(typeOf.count(dataset->type_));
                EXPECT_EQ(tag->GetType(), typeOf.at(dataset->type_));
            }
        }
    }
    // And every dataset of exiv2's two records is catalogued.
    for (const Exiv2::DataSet* dataset : {Exiv2::IptcDataSets::envelopeRecordList(),
                                         Exiv2::IptcDataSets::application2RecordList()}) {
        for (; dataset->number_ != 0xFFFF; ++dataset)
            EXPECT_TRUE(catalogued.count({dataset->recordId_, dataset->number_})) << dataset->name_;
    }
    // The 15 envelope and 57 application rows. The set drops duplicates, so two rows with the same
    // record and number would make it smaller.
    EXPECT_EQ(catalogued.size(), 72u);
}

TEST(CatalogueBuilderTest, RowsBecomeNodesInRowOrder)
{
    // Value 1 appears twice on purpose, to show that both labels are kept and which one a lookup
    // finds. The tables are static because constexpr data can refer only to objects with static
    // storage.
    static constexpr EnumLabel kLabels[] = {{1, "One"}, {2, "Two"}, {1, "One again"}};
    // Number 7 stands before 3, so a builder that sorted rows by number would fail the order
    // checks below.
    static constexpr TagRow kRows[] = {
        {7, "Plain", kAscii, kReadOnly, 1, 2, "text"},
        {3, "Labelled", kUShort, 0, 1, 1, nullptr, Labels(kLabels)},
    };
    static constexpr GroupDef kGroups[] = {Group(5, "Five", kRows), EmptyGroup(6, "Six")};

    CTagsRegistryServer server;
    // Takes its server as an argument, unlike the Build functions of the real families.
    BuildFamily(server, 9, "Nine", nullptr, kGroups);
    EXPECT_EQ(server.GetCursor(), server.GetRoot());

    auto* five = static_cast<CTagsRegNodeContainer*>(server.FindNode("/Nine/Five"));
    ASSERT_NE(five, nullptr);
    ASSERT_EQ(five->GetChildCount(), 2u);
    EXPECT_EQ(five->GetChildAt(0), server.FindNode("/Nine/Five/Plain"));
    EXPECT_TRUE(IsOfClass(five->GetChildAt(0), CTagsRegNodeTag::s_classDescriptor));
    ASSERT_TRUE(IsOfClass(five->GetChildAt(1), CTagsRegNodeEnum::s_classDescriptor));
    auto* labelled = static_cast<CTagsRegNodeEnum*>(five->GetChildAt(1));
    ASSERT_EQ(labelled->GetLabelCount(), 3u);
    // Two steps from the first position reach the third label, which proves that the repeated
    // value has an entry of its own.
    POSITION pos = labelled->GetFirstPosition();
    labelled->GetNextPosition(pos);
    labelled->GetNextPosition(pos);
    EXPECT_EQ(labelled->GetLabelAt(pos), "One again");
    CStringA label;
    // Of two labels with the same value the later one wins, so the first "One" can be listed but
    // not looked up.
    EXPECT_TRUE(labelled->LookupLabel(1, label));
    EXPECT_EQ(label, "One again");
    // A group without rows still becomes a node: family 9 and group 6 give 0x906.
    EXPECT_EQ(server.GetIdByPath("/Nine/Six"), 0x906u);
    EXPECT_EQ(server.FindTagByPath("/Nine/Five/Plain")->GetDescription(), "text");
}

TEST(CatalogueBuilderTest, NoCurrentServerFailsTheBuild)
{
    // The precondition of the test: with a server still alive from elsewhere, the build would find
    // it and not throw.
    ASSERT_EQ(CTagsRegistryServer::GetInstance(), nullptr);
    EXPECT_THROW(BuildFileTags(), CResultException);
}

}  // namespace
}  // namespace catalogue
