// The whole catalogue as a registry tree: counts per family, the Exif frame in build order,
// and the path and identifier round trips over every node.
#include "catalogue/build.h"
#include "catalogue/xmp.h"
#include "imilib/regserver.h"
#include "imilib/varint.h"
#include "imilib/varrational.h"
#include "imilib/vartext.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace catalogue {
namespace {

using namespace IMILib;

// Fixture for the tests of the full tree. The Build functions take no server argument and write to
// the current one, so the server member has to exist before SetUp runs, which C++ ensures by
// constructing members first. gtest makes a new fixture for each test, so no test sees nodes
// another one built.
class CatalogueTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuildFileTags();
        BuildExifTags();
        BuildIptcTags();
        BuildXmpTags();
    }

    // Gives null both for a path that leads nowhere and for a node that is not a container, so the
    // cast is never made on a tag. Callers that use the result directly rely on the path existing:
    // a wrong path there crashes the test instead of failing it.
    CTagsRegNodeContainer* Container(const char* path)
    {
        CTagsRegNode* node = server.FindNode(path);
        return node && IsOfClass(node, CTagsRegNodeContainer::s_classDescriptor)
                   ? static_cast<CTagsRegNodeContainer*>(node)
                   : nullptr;
    }

    // Every node below the root, parents before children.
    void ForEachNode(const std::function<void(CTagsRegNode*)>& visit)
    {
        // A lambda cannot name itself, so the recursion goes through a std::function that the
        // lambda captures by reference. The variable must therefore outlive the walk, which it
        // does because walk is called before this method returns.
        std::function<void(CTagsRegNodeContainer*)> walk = [&](CTagsRegNodeContainer* container) {
            for (std::size_t i = 0; i < container->GetChildCount(); ++i) {
                CTagsRegNode* child = container->GetChildAt(i);
                // Visiting before descending gives the parents-first order. The root itself is
                // never passed to the callback, and callers depend on this when they use
                // GetParent() without a null check.
                visit(child);
                if (IsOfClass(child, CTagsRegNodeContainer::s_classDescriptor))
                    walk(static_cast<CTagsRegNodeContainer*>(child));
            }
        };
        walk(server.GetRoot());
    }

    CTagsRegistryServer server;
};

TEST_F(CatalogueTree, CountsPerFamily)
{
    struct Count
    {
        std::size_t containers = 0, tags = 0, enums = 0, labels = 0;
    };
    // Indexed directly by family number. The families are numbered 1 to 4, so slot 0 stays empty;
    // a family numbered 5 or more would need a larger array.
    Count counts[5];
    ForEachNode([&](CTagsRegNode* node) {
        CTagsRegNode* family = node;
        // Climbs until the node sits directly under the root. A family node stops at once and
        // counts for itself; a tag such as /Exif/Image/Model climbs two steps to Exif, number 2.
        // The loop ends because ForEachNode never hands over the root.
        while (family->GetParent() != server.GetRoot())
            family = family->GetParent();
        Count& count = counts[family->GetNumber()];
        if (IsOfClass(node, CTagsRegNodeContainer::s_classDescriptor)) {
            // Each node lands in exactly one of the three counters. Enumerations are tested before
            // plain tags so that they are kept out of the tag count, and their labels are summed
            // separately since labels are not nodes of the tree.
            ++count.containers;
        } else if (IsOfClass(node, CTagsRegNodeEnum::s_classDescriptor)) {
            ++count.enums;
            count.labels += static_cast<CTagsRegNodeEnum*>(node)->GetLabelCount();
        } else {
            // A failed ASSERT inside the lambda returns from the lambda alone, so the walk carries
            // on with the next node and the node's name shows which one was of an unexpected
            // class.
            ASSERT_TRUE(IsOfClass(node, CTagsRegNodeTag::s_classDescriptor)) << node->GetName();
            ++count.tags;
        }
    });
    // Containers include the family's own.
    EXPECT_EQ(counts[1].containers, 2u);
    // Tags and enumerations are added up for this family, so the check holds whichever of the two
    // classes a row was built as.
    EXPECT_EQ(counts[1].tags + counts[1].enums, 9u);
    // The Exif container plus the 50 groups that ExifGroupsComeInBuildOrder lists. A new group has
    // to be entered in both tests.
    EXPECT_EQ(counts[2].containers, 51u);
    EXPECT_EQ(counts[2].tags, 807u);
    EXPECT_EQ(counts[2].enums, 273u);
    EXPECT_EQ(counts[2].labels, 2275u);
    // The family with its two records; their 15 and 57 datasets give the 72 rows of the next
    // check.
    EXPECT_EQ(counts[3].containers, 3u);
    EXPECT_EQ(counts[3].tags + counts[3].enums, 72u);
    EXPECT_EQ(counts[4].containers, 17u);
    EXPECT_EQ(counts[4].tags, 296u);
    EXPECT_EQ(counts[4].enums, 0u);
    EXPECT_EQ(server.GetRoot()->GetChildCount(), 4u);
}

TEST_F(CatalogueTree, ExifGroupsComeInBuildOrder)
{
    // The order is that of the children, not of the numbers: Iop (4) stands before Gps (3), and
    // MakerNote (11) follows SonyMN (50). Sorting this table by number would make the test fail.
    const std::pair<std::uint32_t, const char*> expected[] = {
        {1, "Image"},          {2, "Photo"},          {4, "Iop"},            {3, "Gps"},
        {5, "Thumbnail"},      {12, "CanonMN"},       {13, "CanonCS"},       {14, "CanonSI"},
        {15, "CanonCF"},       {16, "CanonPI"},       {17, "CanonPaI"},      {18, "FujifilmMN"},
        {19, "MinoltaMN"},     {20, "Minolta5DCS"},   {21, "Minolta7DCS"},   {22, "MinoltaOldCS"},
        {23, "MinoltaNewCS"},  {24, "Nikon1MN"},      {25, "Nikon2MN"},      {26, "Nikon3MN"},
        {27, "Nikon Preview"}, {28, "OlympusMN"},     {29, "Olympus2MN"},    {30, "OlympusCsMN"},
        {31, "OlympusEqMN"},   {32, "OlympusRdMN"},   {33, "OlimpusRd2MN"},  {34, "OlympusIpMN"},
        {35, "OlympusFiMN"},   {36, "OlympusFe1MN"},  {37, "OlympusFe2MN"},  {38, "OlympusFe3MN"},
        {39, "OlympusFe4MN"},  {40, "OlympusFe5MN"},  {41, "OlympusFe6MN"},  {42, "OlympusFe7MN"},
        {43, "OlympusFe8MN"},  {44, "OlympusFe9MN"},  {45, "OlympusRiMN"},   {46, "PanasonicMN"},
        {47, "PanasonicRawMN"}, {48, "PentaxMN"},     {49, "SigmaMN"},       {50, "SonyMN"},
        {11, "MakerNote"},     {6, "Image2"},         {7, "SubImage1"},      {8, "SubImage2"},
        {9, "SubImage3"},      {10, "SubImage4"},
    };
    CTagsRegNodeContainer* exif = Container("/Exif");
    ASSERT_NE(exif, nullptr);
    EXPECT_EQ(exif->GetNumber(), 2u);
    EXPECT_EQ(exif->GetDescription(), "EXIF metadata");
    // Must stop the test on a mismatch, since the loop below indexes the children by the length of
    // the expected table.
    ASSERT_EQ(exif->GetChildCount(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        CTagsRegNode* group = exif->GetChildAt(i);
        EXPECT_EQ(group->GetNumber(), expected[i].first);
        EXPECT_STREQ(group->GetName(), expected[i].second);
        EXPECT_EQ(group->GetDescription(), "");
        EXPECT_TRUE(IsOfClass(group, CTagsRegNodeContainer::s_classDescriptor));
    }
    // A group without rows still has its container, so a lookup of its path finds a node with no
    // children instead of null.
    for (const char* empty : {"/Exif/Image2", "/Exif/SubImage1", "/Exif/SubImage4"})
        EXPECT_EQ(Container(empty)->GetChildCount(), 0u) << empty;
    EXPECT_EQ(Container("/Exif/Image")->GetChildCount(), 108u);
    EXPECT_EQ(Container("/Exif/Photo")->GetChildCount(), 57u);
    EXPECT_EQ(Container("/Exif/Iop")->GetChildCount(), 5u);
    EXPECT_EQ(Container("/Exif/Gps")->GetChildCount(), 31u);
    EXPECT_EQ(Container("/Exif/Thumbnail")->GetChildCount(), 38u);
    EXPECT_EQ(Container("/Exif/MakerNote")->GetChildCount(), 2u);
}

// Path steps and numbers lead to every node and back, names stay reachable, and only the rows
// repeated on purpose shadow one another.
TEST_F(CatalogueTree, EveryNodeRoundTripsByPathAndNumbers)
{
    // Full paths of nodes that a lookup by path or by numbers does not return. The hidden node and
    // the one that hides it share a path when their names are equal, so one entry in the set is
    // enough for such a pair.
    const std::set<std::string> shadowedOnPurpose = {"/Exif/Nikon2MN/0x0002",
                                                     "/Exif/Minolta5DCS/FreeMemoryCardImages"};
    std::set<std::string> shadowed;
    std::size_t nodes = 0;
    ForEachNode([&](CTagsRegNode* node) {
        ++nodes;
        CStringA path;
        CTagsRegistryServer::GetNodePath(path, node);
        SCOPED_TRACE(path);
        // A slash separates path steps, so a name containing one could not be reached by its own
        // path. This is why the Xmp row is named "Contact Info-State-Province";
        // XmpSchemasAndProperties checks that the spelling with a slash finds nothing.
        EXPECT_EQ(std::string(node->GetName()).find('/'), std::string::npos);
        // The shape of an identifier depends on the depth of the node: a family's is its bare
        // number, a group's is family and group in two bytes, and a tag's has family and group in
        // the top two bytes above a 16-bit number. So 0x02010110 splits into 2, 1 and 0x110, and
        // the branches below choose how many numbers to pass by looking at the parent.
        const TagId id = CTagsRegistryServer::GetNodeId(node);
        CTagsRegNode* byNumbers = nullptr;
        CTagsRegNode* parent = node->GetParent();
        const auto group = static_cast<std::uint32_t>(GetTagIdGroup(id));
        if (parent == server.GetRoot())
            byNumbers = server.FindNodeByNumbers({id});
        else if (parent->GetParent() == server.GetRoot())
            byNumbers = server.FindNodeByNumbers({GetTagIdFamily(id), group});
        else
            byNumbers = server.FindNodeByNumbers({GetTagIdFamily(id), group, GetTagIdNumber(id)});
        CTagsRegNode* byPath = server.FindNode(path.c_str());
        // Even a shadowed node must lead to some node by both ways. The ASSERTs end this one
        // visit, which keeps the comparisons and GetParent() calls below from touching null.
        ASSERT_NE(byPath, nullptr);
        ASSERT_NE(byNumbers, nullptr);
        // The normal case: both lookups give back this very node, compared by address, and the
        // identifier found from the path equals the one computed from the node.
        if (byNumbers == node && byPath == node) {
            EXPECT_EQ(server.GetIdByPath(path.c_str()), id);
            return;
        }
        // A later sibling of the same name or number answers in its place.
        shadowed.insert(path);
        // Whatever answers instead must sit in the same container. A node from another group would
        // mean that the lookup took a wrong step, not that two rows share a name or number.
        EXPECT_EQ(byPath->GetParent(), parent);
        EXPECT_EQ(byNumbers->GetParent(), parent);
        EXPECT_TRUE(byPath != node || byNumbers != node);
    });
    // Comparing whole sets catches both directions: a new accidental duplicate, and an intended
    // one that has disappeared.
    EXPECT_EQ(shadowed, shadowedOnPurpose);
    // Containers and leaves in the figures of CountsPerFamily: 2 + 51 + 3 + 17 = 73, and 9 + 807 +
    // 273 + 72 + 296 = 1457. Shadowed nodes are included, since the walk goes by position and not
    // by lookup.
    EXPECT_EQ(nodes, 73u + 1457u);
}

TEST_F(CatalogueTree, RowsThatOtherPartsReachByPath)
{
    struct Case
    {
        const char* path;
        TagId id;
        std::uint32_t type, flags, min, max;
    };
    // Equal tag numbers in different groups differ in the group byte alone: RowsPerStrip is
    // 0x02010116 under Image and 0x02050116 under Thumbnail. That row also has min 1 with max 0,
    // so code reading these bounds cannot assume that min is at most max.
    const Case cases[] = {
        {"/Exif/Image/Model", 0x02010110, kTypeAscii, 0, 0, 0},
        {"/Exif/Image/Description", 0x0201010e, kTypeAscii, 0, 0, 0},
        {"/Exif/Image/DateTime", 0x02010132, kTypeAscii, 0, 0, 0},
        {"/Exif/Image/SamplesPerPixel", 0x02010115, kTypeUShort, 4, 0, 0},
        {"/Exif/Image/RowsPerStrip", 0x02010116, kTypeULong, 0, 1, 0},
        {"/Exif/Image/TileOffsets", 0x02010144, kTypeUShort, 8, 0, 0},
        {"/Exif/Thumbnail/RowsPerStrip", 0x02050116, kTypeULong, 0, 1, 0},
        {"/Exif/Thumbnail/DateTime", 0x02050132, kTypeAscii, 0, 0, 0},
        {"/Exif/Photo/UserComment", 0x02029286, kTypeUndefined, 0, 0, 0},
        {"/Exif/Photo/DateTimeOriginal", 0x02029003, kTypeAscii, 0, 0, 0},
        {"/Exif/Photo/Aperture", 0x02029202, kTypeURational, 0, 0, 0},
        {"/Exif/Photo/FocalLengthIn35mmFilm", 0x0202a405, kTypeUShort, 0, 1, 1},
        {"/Exif/Photo/MakerNote", 0x0202927c, kTypeUndefined, 8, 0, 0},
        {"/Exif/Gps/VersionID", 0x02030000, kTypeByte, 0, 4, 4},
        {"/Exif/Gps/Latitude", 0x02030002, kTypeURational, 0, 3, 3},
        {"/Exif/Gps/AltitudeRef", 0x02030005, kTypeByte, 0, 1, 1},
        {"/Exif/Gps/TimeStamp", 0x02030007, kTypeURational, 0, 3, 3},
        {"/Exif/Gps/MapDatum", 0x02030012, kTypeAscii, 0, 0, 0},
        {"/Exif/Gps/DateStamp", 0x0203001d, kTypeAscii, 0, 11, 11},
        {"/Exif/Iop/InteroperabilityVersion", 0x02040002, kTypeUndefined, 0, 0, 0},
        {"/Exif/MakerNote/ByteOrder", 0x020b0002, kTypeAscii, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CTagsRegNodeTag* tag = server.FindTagByPath(c.path);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(server.GetIdByPath(c.path), c.id);
        EXPECT_EQ(tag->GetType(), c.type);
        EXPECT_EQ(tag->GetFlags(), c.flags);
        EXPECT_EQ(tag->GetMin(), c.min);
        EXPECT_EQ(tag->GetMax(), c.max);
    }
    // The Thumbnail group is not a full copy of Image, and Gps names carry no "GPS" prefix, so
    // these plausible paths must find nothing.
    EXPECT_EQ(server.FindNode("/Exif/Thumbnail/HostComputer"), nullptr);
    EXPECT_EQ(server.FindNode("/Exif/Gps/GPSLatitude"), nullptr);
    // The same tag has a description under Image but an empty one under Thumbnail.
    EXPECT_NE(server.FindTagByPath("/Exif/Image/Make")->GetDescription(), "");
    EXPECT_EQ(server.FindTagByPath("/Exif/Thumbnail/Make")->GetDescription(), "");
}

TEST_F(CatalogueTree, ThumbnailLabelsMatchTheImageLabels)
{
    // The casts come before the class is known, so no method of the enumeration class is called
    // until the two class checks below have passed.
    auto* image = static_cast<CTagsRegNodeEnum*>(server.FindTagByPath("/Exif/Image/Compression"));
    auto* thumb = static_cast<CTagsRegNodeEnum*>(server.FindTagByPath("/Exif/Thumbnail/Compression"));
    ASSERT_TRUE(IsOfClass(image, CTagsRegNodeEnum::s_classDescriptor));
    ASSERT_TRUE(IsOfClass(thumb, CTagsRegNodeEnum::s_classDescriptor));
    // Stops the test unless both tables hold 27 labels, the bound the loop uses for its index.
    ASSERT_EQ(image->GetLabelCount(), 27u);
    ASSERT_EQ(thumb->GetLabelCount(), 27u);
    for (std::size_t i = 0; i < 27; ++i) {
        // Values and labels are compared by position, so the two tables must agree in order as
        // well as in content.
        EXPECT_EQ(thumb->GetValueAt(i), image->GetValueAt(i));
        EXPECT_EQ(thumb->GetLabelAt(i), image->GetLabelAt(i));
    }
}

// A value with a single component, the form the labelled rows below look up.
CImiVarPtr Short(std::uint16_t v)
{
    return CImiPtr<CImiVarShort>(new CImiVarShort(1, v));
}

// Fills the value from text. Letter case matters to the rows that use it: "S" has a label under
// LatitudeRef while "s" has none.
CImiVarPtr Ascii(const char* text)
{
    CImiVarPtr value = CImiVarAscii::CreateInstance();
    value->FromString(text, 0);
    return value;
}

// One fraction, given as numerator and denominator, for the rows whose text comes from a hook.
CImiVarPtr Rational(std::uint32_t numerator, std::uint32_t denominator)
{
    return CImiPtr<CImiVarRational>(new CImiVarRational(1, ImiRational{numerator, denominator}));
}

TEST_F(CatalogueTree, DisplayTextsOfLabelsAndHooks)
{
    struct Case
    {
        const char* path;
        CImiVarPtr value;
        const char* display;  // null: no display text
    };
    // FNumber takes the fraction as it is, 28/10 = 2.8, while MaxAperture treats 3 as an exponent,
    // 2^(3/2) = 2.83, and both print "f/2.8". In the LightSource text the blank after \xD3 ends
    // the hex escape; without it the digits of 7100 would be read as part of the escape.
    const Case cases[] = {
        {"/Exif/Image/Orientation", Short(6), "Rotate 90 CW"},
        {"/Exif/Image/Orientation", Short(9), nullptr},
        {"/Exif/Thumbnail/Orientation", Short(1), "Horizontal (normal)"},
        {"/Exif/Gps/LatitudeRef", Ascii("S"), "South latitude"},
        {"/Exif/Gps/LatitudeRef", Ascii("s"), nullptr},
        {"/Exif/Photo/LightSource", Short(12), "Daylight fluorescent (D 5700 \xF2\xC0\xD3 7100K)"},
        {"/Exif/Photo/ColorSpace", Short(65535), "Uncalibrated"},
        {"/Exif/Photo/ExposureTime", Rational(1, 250), "1/250 sec"},
        {"/Exif/Photo/FNumber", Rational(28, 10), "f/2.8"},
        {"/Exif/Photo/MaxAperture", Rational(3, 1), "f/2.8"},
        {"/Exif/Photo/FocalLength", Rational(187, 10), "18.70 mm"},
        {"/Exif/Gps/Altitude", Rational(12345, 100), "123.45 m"},
        {"/Exif/Gps/Altitude", Short(12), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CTagsRegNodeTag* tag = server.FindTagByPath(c.path);
        ASSERT_NE(tag, nullptr);
        // Preset so that a refusal can be told from an empty result: when FormatDisplay returns
        // false, the output has to keep this text.
        CStringA out = "untouched";
        EXPECT_EQ(tag->FormatDisplay(c.value, out), c.display != nullptr);
        EXPECT_EQ(out, c.display ? c.display : "untouched");
    }
    // An enumeration's exchange text is the number, not the label.
    CStringA text;
    ASSERT_TRUE(server.FindTagByPath("/Exif/Image/Orientation")->FormatValue(Short(6), text));
    EXPECT_EQ(text, "6");
    // A hooked tag differs from an enumeration: its exchange text is the hook's text too, unit
    // included, so an import must be able to read the "m" back.
    ASSERT_TRUE(server.FindTagByPath("/Exif/Gps/Altitude")->FormatValue(Rational(12345, 100), text));
    EXPECT_EQ(text, "123.45 m");
}

TEST_F(CatalogueTree, XmpSchemasAndProperties)
{
    struct Case
    {
        const char* path;
        TagId id;
        std::uint32_t type;
    };
    // Property numbers start at 0, so Contributor has the identifier 0x04010000 and a zero low
    // half is a real property. The tab at the end of "Audio Channel Type" is part of the node's
    // name.
    const Case cases[] = {
        {"/Xmp/Dublin Core Schema/Contributor", 0x04010000, kTypeXmpArray},
        {"/Xmp/Dublin Core Schema/Title", 0x0401000D, kTypeXmpArray},
        {"/Xmp/Rights Management/Web Statement", 0x04030004, kTypeXmpText},
        {"/Xmp/Camera Raw Schema/Crop Top", 0x040A000C, kTypeXmpText},
        {"/Xmp/Camera Raw Schema/Crop Left", 0x040A000D, kTypeXmpText},
        {"/Xmp/Adobe Dynamic Media Group/Audio Channel Type\t", 0x04070005, kTypeXmpText},
        {"/Xmp/Adobe Dynamic Media Group/introTime", 0x04070013, kTypeXmpText},
        {"/Xmp/Iptc/Contact Info-State-Province", 0x040E0004, kTypeXmpText},
        {"/Xmp/DigiKam Photo Management/TagsList", 0x040F0000, kTypeXmpArray},
        {"/Xmp/Microsoft Photo/Rating Percent", 0x04100008, kTypeXmpText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CTagsRegNodeTag* tag = server.FindTagByPath(c.path);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(server.GetIdByPath(c.path), c.id);
        EXPECT_EQ(tag->GetType(), c.type);
        EXPECT_EQ(tag->GetFlags(), 0u);
        EXPECT_EQ(tag->GetMin(), 0u);
        EXPECT_EQ(tag->GetMax(), 0u);
    }
    // "Thumbnails" is numbered 10 but has no node.
    EXPECT_EQ(server.FindNodeByNumbers({4, 2, 10}), nullptr);
    EXPECT_EQ(Container("/Xmp/Xmp")->GetChildCount(), 10u);
    EXPECT_EQ(server.FindNode("/Xmp/Iptc/Contact Info-State/Province"), nullptr);
    // Without the trailing tab the name does not match, so lookups neither trim nor forgive
    // blanks. Tidying the name in the table would change the path.
    EXPECT_EQ(server.FindNode("/Xmp/Adobe Dynamic Media Group/Audio Channel Type"), nullptr);
    EXPECT_EQ(server.FindNode("/Xmp")->GetDescription(), "");
}

TEST_F(CatalogueTree, ASecondBuildKeepsEveryXmpIndex)
{
    std::uint16_t unlisted = 0;
    // The lookup succeeds even for a name the schema does not list and hands out a number for it;
    // that number is used at the end of the test to show that no node carries it.
    ASSERT_TRUE(LookupXmpPropertyNumber(1, "notAProperty", unlisted));
    // Copied after the lookup above, so whatever that call leaves in the shared maps is part of
    // the state the second build has to preserve.
    std::vector<XmpPropertyMap> before(std::begin(g_xmpPropertyIndex), std::end(g_xmpPropertyIndex));
    {
        // While it lives, this server is the current one and receives the build, as the lookup in
        // it shows. The braces end its life before the comparison, so the maps are checked after
        // the second tree has gone.
        CTagsRegistryServer second;
        BuildXmpTags();
        EXPECT_EQ(second.GetIdByPath("/Xmp/Dublin Core Schema/Title"), 0x0401000Du);
    }
    // The index maps are globals shared by all servers. If a rebuild renumbered them, identifiers
    // already handed out by the first tree would no longer fit its nodes.
    for (std::size_t g = 0; g < kXmpSchemaCount; ++g)
        EXPECT_EQ(g_xmpPropertyIndex[g], before[g]) << kXmpSchemas[g].prefix;
    // An unlisted name meets no node, before and after a refill.
    EXPECT_EQ(server.FindNodeByNumbers({4, 1, unlisted}), nullptr);
}

}  // namespace
}  // namespace catalogue
