// The maker-note groups in a built registry: group order and counts, lookups by path and number
// where names and numbers are unusual, new values, and enumeration display per maker.
#include "imilib/registry.h"
#include "imilib/tagid.h"
#include "imilib/varfactory.h"
#include "imilib/varint.h"

#include <gtest/gtest.h>

#include <string>

namespace catalogue {
namespace {

using namespace IMILib;

// One registry is built for the whole suite and shared by its tests, which look nodes up but add
// and remove none. They reach the tree through the server singleton and use s_registry itself just
// for the display text of a value.
class MakerNoteTreeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_registry = new CTagsRegistry; }
    static void TearDownTestSuite()
    {
        delete s_registry;
        // Cleared so that no stale pointer is left after the suite; a repeated run sets it again
        // in SetUpTestSuite.
        s_registry = nullptr;
    }

    // Gives null when the node under /Exif is not a container, so that callers can assert on the
    // result. The class is checked before the cast, since FindNode returns nodes of any class.
    CTagsRegNodeContainer* Group(const char* name)
    {
        CTagsRegNode* node = server.FindNode((std::string("/Exif/") + name).c_str());
        return IsKindOfClass(node, CTagsRegNodeContainer::s_classDescriptor)
                   ? static_cast<CTagsRegNodeContainer*>(node)
                   : nullptr;
    }

    static CTagsRegistry* s_registry;
    // gtest makes a new fixture object for each test, after SetUpTestSuite has run, so the
    // registry already exists when this reference is taken.
    CTagsRegistryServer& server = *CTagsRegistryServer::GetInstance();
};

CTagsRegistry* MakerNoteTreeTest::s_registry = nullptr;

TEST_F(MakerNoteTreeTest, GroupsInNumberOrderWithTheCountsOfTheGroupTable)
{
    // The numbers to expect for a group: tags counts the children that are not enumerations, enums
    // those that are, and labels adds up the labels of all its enumerations. CanonCS with 19 and
    // 23 thus has 42 children.
    struct Case {
        const char* name;
        int tags;
        int enums;
        int labels;
    };
    // The order matters here: each entry stands for the next group number from 12 on and for the
    // next child of /Exif after Thumbnail. Groups without rows are listed too, because they still
    // take up a number and a place.
    const Case cases[] = {
        {"CanonMN", 26, 1, 101},       {"CanonCS", 19, 23, 347},      {"CanonSI", 23, 3, 37},
        {"CanonCF", 15, 0, 0},         {"CanonPI", 4, 2, 16},         {"CanonPaI", 1, 1, 5},
        {"FujifilmMN", 13, 17, 76},    {"MinoltaMN", 13, 5, 149},     {"Minolta5DCS", 12, 14, 63},
        {"Minolta7DCS", 11, 13, 57},   {"MinoltaOldCS", 0, 0, 0},     {"MinoltaNewCS", 23, 27, 109},
        {"Nikon1MN", 16, 0, 0},        {"Nikon2MN", 7, 5, 24},        {"Nikon3MN", 74, 12, 82},
        {"Nikon Preview", 0, 0, 0},    {"OlympusMN", 73, 13, 34},     {"Olympus2MN", 0, 0, 0},
        {"OlympusCsMN", 21, 21, 135},  {"OlympusEqMN", 21, 2, 11},    {"OlympusRdMN", 9, 5, 22},
        {"OlimpusRd2MN", 15, 8, 27},   {"OlympusIpMN", 44, 4, 9},     {"OlympusFiMN", 15, 4, 8},
        {"OlympusFe1MN", 1, 0, 0},     {"OlympusFe2MN", 0, 0, 0},     {"OlympusFe3MN", 0, 0, 0},
        {"OlympusFe4MN", 0, 0, 0},     {"OlympusFe5MN", 0, 0, 0},     {"OlympusFe6MN", 0, 0, 0},
        {"OlympusFe7MN", 0, 0, 0},     {"OlympusFe8MN", 0, 0, 0},     {"OlympusFe9MN", 0, 0, 0},
        {"OlympusRiMN", 35, 1, 12},    {"PanasonicMN", 31, 19, 140},  {"PanasonicRawMN", 23, 0, 0},
        {"PentaxMN", 43, 30, 556},     {"SigmaMN", 12, 0, 0},         {"SonyMN", 9, 0, 0},
    };
    auto* family = static_cast<CTagsRegNodeContainer*>(server.FindNode("/Exif"));
    ASSERT_NE(family, nullptr);
    CTagsRegNodeContainer* thumbnail = Group("Thumbnail");
    std::size_t position = 0;
    // Finds where Thumbnail stands among its siblings. If it is missing, the loop runs to the end
    // and the assertion below fails.
    while (position < family->GetChildCount() && family->GetChildAt(position) != thumbnail)
        ++position;
    // The 39 groups follow Thumbnail and MakerNote comes after them, at position + 40. That index
    // must exist, since the checks below read children up to it.
    ASSERT_LT(position + std::size(cases) + 1, family->GetChildCount());

    std::uint32_t number = 12;
    int tags = 0, enums = 0, labels = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTagsRegNodeContainer* group = Group(c.name);
        ASSERT_NE(group, nullptr);
        // The position moves on before each read, so the first group is compared with the child
        // right after Thumbnail, and the last step leaves it on SonyMN.
        EXPECT_EQ(family->GetChildAt(++position), group);  // right after Thumbnail, in order
        EXPECT_EQ(group->GetNumber(), number);
        // The path must lead to an id made of the same family and group number, so names and
        // numbers are tied together as well as the order.
        EXPECT_EQ(server.GetIdByPath((std::string("/Exif/") + c.name).c_str()),
                  MakeGroupId(kFamilyExif, number));
        EXPECT_EQ(group->GetDescription(), "");
        ++number;
        int groupEnums = 0, groupLabels = 0;
        for (std::size_t i = 0; i < group->GetChildCount(); ++i) {
            CTagsRegNode* child = group->GetChildAt(i);
            // This accepts plain tags and enumerations alike, as an enumeration is also a tag. The
            // exact class check further down then tells the two apart.
            ASSERT_TRUE(IsKindOfClass(child, CTagsRegNodeTag::s_classDescriptor));
            // Minimum 0: a new value has no component.
            const CImiVarPtr value = CreateVarForTag(CTagsRegistryServer::GetNodeId(child));
            ASSERT_NE(value, nullptr) << child->GetName();
            EXPECT_EQ(value->GetCount(), 0) << child->GetName();
            // The new value must have the type that the tag declares, even while it has no
            // component.
            EXPECT_EQ(value->GetType().GetCode(), static_cast<CTagsRegNodeTag*>(child)->GetType());
            if (IsOfClass(child, CTagsRegNodeEnum::s_classDescriptor)) {
                ++groupEnums;
                auto* enumeration = static_cast<CTagsRegNodeEnum*>(child);
                groupLabels += static_cast<int>(enumeration->GetLabelCount());
            }
        }
        // Plain tags are what is left after the enumerations: Nikon2MN has 12 children, 5 of them
        // enumerations, which leaves 7.
        EXPECT_EQ(static_cast<int>(group->GetChildCount()) - groupEnums, c.tags);
        EXPECT_EQ(groupEnums, c.enums);
        EXPECT_EQ(groupLabels, c.labels);
        tags += static_cast<int>(group->GetChildCount()) - groupEnums;
        enums += groupEnums;
        labels += groupLabels;
    }
    // After the loop the position is that of the last maker-note group, so the next child must be
    // MakerNote, with no other group in between.
    EXPECT_EQ(family->GetChildAt(++position), Group("MakerNote"));
    // The sums over all 39 groups, 839 children in total. When a row is added or turned into an
    // enumeration, these change along with the group's own line.
    EXPECT_EQ(tags, 609);
    EXPECT_EQ(enums, 230);
    EXPECT_EQ(labels, 2020);
}

TEST_F(MakerNoteTreeTest, PathsWithUnusualNames)
{
    struct Case {
        const char* path;
        TagId id;  // 0: the path names nothing
    };
    // The ids are family, group and tag number. Family 2 is Exif, and the group is counted from 12
    // in the order of the groups, so Nikon3MN is 26 and PentaxMN is 48. Near misses stand next to
    // the real names to show that lookups neither trim spaces nor mend spellings.
    const Case cases[] = {
        {"/Exif/Nikon3MN/NEFCompression ", MakeTagId(2, 26, 0x0093)},
        {"/Exif/Nikon3MN/NEFCompression", 0},
        {"/Exif/Nikon3MN/AutoBracketRelease ", MakeTagId(2, 26, 0x008a)},
        {"/Exif/Nikon3MN/HighISONoiseReduction ", MakeTagId(2, 26, 0x00b1)},
        {"/Exif/Nikon3MN/HighISONoiseReduction", 0},
        {"/Exif/PentaxMN/Frame number", MakeTagId(2, 48, 0x0029)},
        {"/Exif/PentaxMN/WhiteBallance", MakeTagId(2, 48, 0x0019)},
        {"/Exif/PentaxMN/WhiteBalance", 0},
        {"/Exif/OlimpusRd2MN/Engine", MakeTagId(2, 33, 0x010b)},
        {"/Exif/OlympusRd2MN/Engine", 0},
        {"/Exif/CanonMN/0x00b5", MakeTagId(2, 12, 0x00b5)},
        {"/Exif/PanasonicMN/SceneMode", MakeTagId(2, 46, 0x8001)},
        {"/Exif/PanasonicMN/BabyAge2", MakeTagId(2, 46, 0x8010)},
        {"/Exif/Nikon Preview", MakeGroupId(2, 27)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(server.GetIdByPath(c.path), c.id);
        // The way back applies to tags that exist; the group path and the paths that name nothing
        // are done after the id check.
        if (c.id != 0 && IsTagLevelId(c.id)) {
            const auto group = static_cast<std::uint32_t>(GetTagIdGroup(c.id));
            CTagsRegNode* node =
                server.FindNodeByNumbers({kFamilyExif, group, GetTagIdNumber(c.id)});
            ASSERT_NE(node, nullptr);
            CStringA path;
            // The path built from the node must be the one looked up, to the letter, closing space
            // included.
            EXPECT_EQ(CTagsRegistryServer::GetNodePath(path, node), c.path);
        }
    }
    // Neither number has a row: 0x000b is absent from CanonMN, and PanasonicMN has its late tags
    // from 0x8000 on.
    EXPECT_EQ(server.FindNodeByNumbers({2, 12, 0x000b}), nullptr);
    EXPECT_EQ(server.FindNodeByNumbers({2, 46, 0x0801}), nullptr);
}

// The later of two rows with one number or name is the one that lookups find.
TEST_F(MakerNoteTreeTest, RepeatedRowsShadowTheEarlierOne)
{
    CTagsRegNodeContainer* nikon2 = Group("Nikon2MN");
    ASSERT_NE(nikon2, nullptr);
    // Both rows for 0x0002 stay in the tree as children of their own, which is why 12 are counted.
    // The check is fatal because the first two are read by index below.
    ASSERT_EQ(nikon2->GetChildCount(), 12u);
    EXPECT_NE(nikon2->GetChildAt(0), nikon2->GetChildAt(1));
    // Lookup by number and lookup by name must agree on the second of the two nodes; the first can
    // still be reached by its position.
    EXPECT_EQ(nikon2->FindChildByNumber(0x0002), nikon2->GetChildAt(1));
    EXPECT_EQ(nikon2->FindChildByName("0x0002"), nikon2->GetChildAt(1));

    CTagsRegNodeContainer* minolta = Group("Minolta5DCS");
    ASSERT_NE(minolta, nullptr);
    CTagsRegNode* byName = minolta->FindChildByName("FreeMemoryCardImages");
    ASSERT_NE(byName, nullptr);
    // Here two different numbers share a name. The name leads to the later row, 0x0054, while
    // 0x0037 still finds its own node by number, so the earlier tag is hidden from paths alone.
    EXPECT_EQ(byName->GetNumber(), 0x0054u);
    CTagsRegNode* byNumber = minolta->FindChildByNumber(0x0037);
    ASSERT_NE(byNumber, nullptr);
    EXPECT_STREQ(byNumber->GetName(), "FreeMemoryCardImages");
    EXPECT_NE(byNumber, byName);
}

// A value of the row's type whose first component is the number.
CImiVarPtr MakeValue(std::uint32_t type, std::uint32_t number)
{
    // The number is cut to the width of the type, so a case must use one that fits: up to 255 for
    // byte and undefined, up to 65535 for short. The long branch takes it whole, as a ModelID of
    // 2147484214 needs.
    switch (type) {
    case kTypeByte: {
        CImiPtr<CImiVarByte> v = CImiVarByte::CreateInstance();
        v->Assign(1, static_cast<std::uint8_t>(number));
        return v;
    }
    case kTypeUndefined: {
        CImiPtr<CImiVarUndefined> v = CImiVarUndefined::CreateInstance();
        v->Assign(1, static_cast<std::uint8_t>(number));
        return v;
    }
    case kTypeUShort: {
        CImiPtr<CImiVarShort> v = CImiVarShort::CreateInstance();
        v->Assign(1, static_cast<std::uint16_t>(number));
        return v;
    }
    case kTypeULong: {
        CImiPtr<CImiVarLong> v = CImiVarLong::CreateInstance();
        v->Assign(1, number);
        return v;
    }
    }
    // Reached for types without a branch above, such as text or rationals. A case for a tag of
    // such a type needs a branch of its own first.
    ADD_FAILURE() << "no test value for type " << type;
    return nullptr;
}

TEST_F(MakerNoteTreeTest, EnumerationsShowTheirLabels)
{
    struct Case {
        const char* path;
        std::uint32_t value;
        const char* text;
    };
    // Negative settings are given as the unsigned number of the same bits: 65535 is -1 in 16 bits,
    // 65472 is -64, and 254 is -2 in 8 bits. A value without a label shows as "<undefined>".
    // LensType 4 has two labels, of which the later one is shown. ExposureMode 4131 has a label in
    // Minolta5DCS but not in Minolta7DCS, so each group must use its own list.
    const Case cases[] = {
        {"/Exif/CanonMN/ModelID", 16842752, "PowerShot A30"},
        {"/Exif/CanonMN/ModelID", 2147484214u, "EOS Digital Rebel XTi / 400D / Kiss Digital X"},
        {"/Exif/CanonMN/ModelID", 16842753, "<undefined>"},
        {"/Exif/CanonCS/LensType", 4, "Sigma UC Zoom 35-135mm f/4-5.6"},
        {"/Exif/CanonCS/Contrast", 65535, "Low"},
        {"/Exif/CanonSI/FlashBias", 65472, "-2 EV"},
        {"/Exif/CanonPaI/PanoramaDirection", 5, "<undefined>"},
        {"/Exif/FujifilmMN/WhiteBalance", 3480, "Custom"},
        {"/Exif/FujifilmMN/WhiteBalance", 7, "<undefined>"},
        {"/Exif/FujifilmMN/DynamicRangeSetting", 32768, "Film simulation mode"},
        {"/Exif/MinoltaMN/LensID", 7, "AF100-300mm F4.5-5.6(D) APO | AF100-400mm F4.5-6.7(D)"},
        {"/Exif/MinoltaNewCS/WideFocusZone", 1, "Left zone"},
        {"/Exif/Minolta5DCS/ExposureMode", 4131, "Connected copying"},
        {"/Exif/Minolta7DCS/ExposureMode", 4131, "<undefined>"},
        {"/Exif/Nikon2MN/Quality", 6, "SXGA Fine"},
        {"/Exif/Nikon3MN/NEFCompression ", 3, "Lossless"},
        {"/Exif/Nikon3MN/NEFCompression ", 5, "<undefined>"},
        {"/Exif/Nikon3MN/FlashComp", 254, "-0.3 EV"},  // an undefined row shows its first byte
        {"/Exif/OlympusMN/Quality", 6, "Raw"},
        {"/Exif/OlympusCsMN/WhiteBalance", 21, "3600K (Tungsten light-like)"},
        {"/Exif/OlimpusRd2MN/Engine", 1, "High Function"},
        {"/Exif/OlimpusRd2MN/Engine", 2, "<undefined>"},
        {"/Exif/PanasonicMN/Quality", 9, "Motion Picture"},
        {"/Exif/PanasonicMN/SceneMode", 9, "Macro"},
        {"/Exif/PentaxMN/Mode", 2, "Manual"},
        {"/Exif/PentaxMN/Mode", 3, "<undefined>"},
        {"/Exif/PentaxMN/WhiteBallance", 0, "Auto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.value));
        CTagsRegNodeTag* tag = server.FindTagByPath(c.path);
        // Fatal, since a path that leads to a plain tag would have no labels to show, and the tag
        // is used below.
        ASSERT_TRUE(IsOfClass(tag, CTagsRegNodeEnum::s_classDescriptor));
        CStringA text;
        const TagId id = CTagsRegistryServer::GetNodeId(tag);
        // The value is made in the type that the tag declares, so each case follows its row if
        // that type changes. The registry gets the tag's id, not the node, and finds the labels
        // from that.
        s_registry->GetValueText(text, id, MakeValue(tag->GetType(), c.value));
        EXPECT_EQ(text, c.text);
    }
}

// Every label stays in the list in its order, also those whose value repeats.
TEST_F(MakerNoteTreeTest, RepeatedLabelValuesStayInTheList)
{
    auto* lens = static_cast<CTagsRegNodeEnum*>(server.FindTagByPath("/Exif/CanonCS/LensType"));
    ASSERT_TRUE(IsOfClass(lens, CTagsRegNodeEnum::s_classDescriptor));
    // The exact count shows that no label was dropped for repeating a value, and it makes the
    // indexes below valid.
    ASSERT_EQ(lens->GetLabelCount(), 195u);
    // Entries 3 and 4 both have the value 4 and keep their order. This order decides the display:
    // EnumerationsShowTheirLabels expects the text of entry 4 for this value.
    EXPECT_EQ(lens->GetValueAt(3), 4u);
    EXPECT_EQ(lens->GetLabelAt(3), "Canon EF 35-105mm f/3.5-4.5 or Sigma Lens");
    EXPECT_EQ(lens->GetValueAt(4), 4u);
    EXPECT_EQ(lens->GetLabelAt(4), "Sigma UC Zoom 35-135mm f/4-5.6");

    auto* model = static_cast<CTagsRegNodeEnum*>(server.FindTagByPath("/Exif/PentaxMN/ModelID"));
    ASSERT_TRUE(IsOfClass(model, CTagsRegNodeEnum::s_classDescriptor));
    std::size_t repeats = 0;
    // Each comparison adds 1 or 0, so this counts the entries with the value 77020. Two are
    // expected, wherever they stand in the list.
    for (std::size_t i = 0; i < model->GetLabelCount(); ++i)
        repeats += model->GetValueAt(i) == 77020u;
    EXPECT_EQ(repeats, 2u);
}

}  // namespace
}  // namespace catalogue
