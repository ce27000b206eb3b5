/*
 * Checks how the registry server finds, names and numbers its nodes, on a small tree built by hand
 * so that expected results can be written out in full. The fixture adds nodes through the server's
 * cursor stack and keeps the returned pointers, and tests compare lookup results with those
 * pointers by identity. Tests that add further nodes push the container first and pop it
 * afterwards, because relative paths and later additions start from whatever is on top. Tests
 * without the fixture cover the packing of identifiers, the index template on its own, and which
 * server is current while several are alive.
 */
#include "imilib/regserver.h"
#include "platform/result.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace IMILib {
namespace {

// A small tree in the catalogue's shape: /Exif/Image with a few tags, /Iptc/Application.
class RegTreeTest : public ::testing::Test
{
protected:
    // A new node goes below the container on top of the cursor stack, so the pushes and pops must
    // balance. After the last pop only the root is left, which the relative path lookups and the
    // CursorStack test start from.
    void SetUp() override
    {
        exif = server.AddContainer(2, "Exif", "EXIF metadata");
        server.PushCursor(exif);
        image = server.AddContainer(1, "Image", nullptr);
        server.PushCursor(image);
        // The three numbers after the type are flags, minimum and maximum: the 8 given to hexNamed
        // comes back from GetFlags, the 256 given to headline from GetMax.
        model = server.AddTag(0x0110, "Model", kTypeAscii, 0, 0, 0, "Camera model");
        orientation = server.AddEnum(0x0112, "Orientation", kTypeUShort, 0, 1, 1, nullptr);
        // The name spells the node's own number, so the path step 0xc4a5 leads here whether it is
        // read as a name or as a number.
        hexNamed = server.AddTag(0xc4a5, "0xc4a5", kTypeUndefined, 8, 0, 0, nullptr);
        server.PopCursor();
        server.PopCursor();
        iptc = server.AddContainer(3, "Iptc", nullptr);
        server.PushCursor(iptc);
        application = server.AddContainer(2, "Application", nullptr);
        server.PushCursor(application);
        headline = server.AddTag(105, "Headline", kTypeAscii, 0, 0, 256, nullptr);
        server.PopCursor();
        server.PopCursor();
    }

    // A member, so each test gets a fresh tree. The pointers below point into that tree; the
    // fixture never deletes them.
    CTagsRegistryServer server;
    CTagsRegNodeContainer* exif = nullptr;
    CTagsRegNodeContainer* image = nullptr;
    CTagsRegNodeTag* model = nullptr;
    CTagsRegNodeEnum* orientation = nullptr;
    CTagsRegNodeTag* hexNamed = nullptr;
    CTagsRegNodeContainer* iptc = nullptr;
    CTagsRegNodeContainer* application = nullptr;
    CTagsRegNodeTag* headline = nullptr;
};

// An identifier shows its level by its size: above 0xFFFF it is a tag, above 0xFF a group,
// otherwise a family. The rows 0x00010000, 0xFFFF, 0x0100 and 0x0002 sit at or near these borders.
TEST(TagIdTest, FormsAndParts)
{
    // A part that the identifier's level does not have is expected as all ones, which reads as -1
    // for the signed group number. A real tag number has 16 bits, so 0xFFFFFFFF cannot be mistaken
    // for one.
    struct Case {
        TagId id;
        bool tag, group, family;
        std::uint32_t familyNumber;
        std::int32_t groupNumber;
        std::uint32_t tagNumber;
    };
    // For 0x02010110 the top byte gives family 2, the next byte group 1 and the low 16 bits tag
    // 0x0110. In 0x0203 the same parts move down: family 2, group 3, no tag.
    const Case cases[] = {
        {0x02010110, true, false, false, 2, 1, 0x0110},
        {0x00010000, true, false, false, 0, 1, 0},
        {0x0203, false, true, false, 2, 3, 0xFFFFFFFF},
        {0x0100, false, true, false, 1, 0, 0xFFFFFFFF},
        {0x0002, false, false, true, 2, -1, 0xFFFFFFFF},
        {0x0000, false, false, true, 0, -1, 0xFFFFFFFF},
        {0xFFFF, false, true, false, 0xFF, 0xFF, 0xFFFFFFFF},
        {0xFFFFFFFF, true, false, false, 0xFF, 0xFF, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsTagLevelId(c.id), c.tag);
        EXPECT_EQ(IsGroupLevelId(c.id), c.group);
        EXPECT_EQ(IsFamilyLevelId(c.id), c.family);
        EXPECT_EQ(GetTagIdFamily(c.id), c.familyNumber);
        EXPECT_EQ(GetTagIdGroup(c.id), c.groupNumber);
        EXPECT_EQ(GetTagIdNumber(c.id), c.tagNumber);
    }
    // 105 is 0x69, so the parts pack to 3 << 24 | 2 << 16 | 0x69.
    EXPECT_EQ(MakeTagId(3, 2, 105), 0x03020069u);
    EXPECT_EQ(MakeGroupId(2, 3), 0x203u);
}

// The index is filled with about three thousand keys of three patterns, so that keys which are
// close together, share their low bits or lie at the top of the range must all survive its growth.
TEST(RegIndexTest, FindsEveryKeyThroughGrowthAndRePointing)
{
    // The stored values are pointers, so a key that is missing, even from an empty index, can be
    // reported as null.
    CRegIndex<std::uint32_t, const int*> index;
    EXPECT_EQ(index.Find(0), nullptr);
    // Only the addresses of these integers matter, as values that differ from each other. The
    // vector must not be resized once they are stored, or the pointers would dangle.
    std::vector<int> targets(3000);
    std::vector<std::uint32_t> keys;
    for (std::uint32_t i = 0; i < 1000; ++i) {
        keys.push_back(i);                  // neighbours
        keys.push_back(i << 16);            // equal low bits
        keys.push_back(0xFFFFFFFFu - i);    // the top of the range
    }
    // For i = 0 the first two patterns both give key 0, side by side, so std::unique removes one
    // and 2999 keys remain. Without this the count check below would be one too high.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (std::size_t i = 0; i < keys.size(); ++i)
        index.InsertOrAssign(keys[i], &targets[i]);
    // Re-pointing keeps the count.
    index.InsertOrAssign(keys[5], &targets[0]);
    EXPECT_EQ(index.GetCount(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(index.Find(keys[i]), i == 5 ? &targets[0] : &targets[i]) << keys[i];
    // 1000 is the first number after the run of neighbours 0 to 999, so a near miss must not
    // return a nearby entry.
    EXPECT_EQ(index.Find(1000), nullptr);

    // Views do not own their characters. The keys here are literals, which outlive the index.
    CRegIndex<std::string_view, const int*> names;
    names.InsertOrAssign("Model", &targets[1]);
    names.InsertOrAssign("Model ", &targets[2]);  // a trailing blank is part of the name
    EXPECT_EQ(names.Find("Model"), &targets[1]);
    EXPECT_EQ(names.Find("Model "), &targets[2]);
    EXPECT_EQ(names.Find("model"), nullptr);
}

// Each row gives a path and the name of the node it must reach. The rows together fix how empty
// steps, dots, numbers, relative paths and surplus steps are read.
TEST_F(RegTreeTest, PathsThatNameANode)
{
    // The path has 5 + 600 + 200 + 12 = 817 characters, nearly all of them empty steps or single
    // dots, which leave the walk where it is.
    const std::string longPath = "/Exif" + std::string(600, '/') + [] {
        std::string dots;
        for (int i = 0; i < 100; ++i)
            dots += "/.";
        return dots;
    }() + "/Image/Model";
    ASSERT_GT(longPath.size(), 260u);

    struct Case {
        std::string path;
        const char* expected;  // node name; null: names nothing
    };
    // The numeric spellings agree because 272 is 0x110 and octal 0420 is 4 * 64 + 2 * 8 = 272. The
    // walk ends at a tag, so even the ".." steps after Model are ignored and Iptc is not reached.
    // The empty path names nothing, while a lone slash names the root.
    const Case cases[] = {
        {"/Exif/Image/Model", "Model"},
        {"/2/1/272", "Model"},
        {"/2/1/0x110", "Model"},
        {"/2/1/0X110", "Model"},
        {"/Exif/Image/0420", "Model"},  // a leading 0 reads octal
        {"/2/1/272abc", "Model"},       // a number stops at the first character that does not fit
        {"//Exif//Image/Model/", "Model"},
        {"/Exif/./Image/../Image/Model", "Model"},
        {"/Exif/Image/Model/Extra", "Model"},  // steps after a tag are ignored
        {"/Exif/Image/Model/../../Iptc", "Model"},
        {"Exif/Image/Model", "Model"},  // relative to the cursor top, the root
        {longPath, "Model"},            // no path limit: nothing is cut
        {"/Exif/Image/0xc4a5", "0xc4a5"},
        {"/", "dbroot"},
        {"///", "dbroot"},
        {"/Exif", "Exif"},
        {"/Iptc/2/105", "Headline"},
        {"", nullptr},
        {"/exif/image/model", nullptr},  // names are case-sensitive
        {"/..", nullptr},
        {"/Exif/Image/Make", nullptr},
        {"/2/9", nullptr},
        {"/Exif/Image/Model ", nullptr},  // a trailing blank belongs to the name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CTagsRegNode* node = server.FindNode(c.path.c_str());
        // A failed path lookup gives identifier 0, the same value GetNodeId returns for a null
        // node.
        if (!c.expected) {
            EXPECT_EQ(node, nullptr);
            EXPECT_EQ(server.GetIdByPath(c.path.c_str()), 0u);
            continue;
        }
        // ASSERT leaves the whole test here, since the next lines read the node.
        ASSERT_NE(node, nullptr);
        EXPECT_STREQ(node->GetName(), c.expected);
        EXPECT_EQ(server.GetIdByPath(c.path.c_str()), server.GetNodeId(node));
    }
    EXPECT_EQ(server.FindNode(nullptr), nullptr);
}

TEST_F(RegTreeTest, IdentifiersAndPathsOfEachLevel)
{
    struct Case {
        const char* path;
        TagId id;
    };
    // The root has no family number, so its identifier is all ones. Below it the form grows with
    // the depth: 2, then 2 << 8 | 1 = 0x201, then the full 32-bit form.
    const Case cases[] = {
        {"/", 0xFFFFFFFF}, {"/Exif", 2}, {"/Exif/Image", 0x201}, {"/Exif/Image/Model", 0x02010110},
        {"/Iptc/Application/Headline", 0x03020069},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(server.GetIdByPath(c.path), c.id);
        CTagsRegNode* node = server.FindNode(c.path);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(server.GetNodeId(node), c.id);
        CStringA path;
        // The result is a reference to the string passed in, so the caller must keep that string
        // alive while using it.
        EXPECT_EQ(&server.GetNodePath(path, node), &path);
        // The root's name appears only in the root's own path; deeper paths leave dbroot out, so
        // they can be passed back to FindNode.
        EXPECT_EQ(path, std::string(c.path) == "/" ? "/dbroot" : c.path);
    }
    EXPECT_EQ(server.GetNodeId(nullptr), 0u);

    // The walk records the root's number first and then one number per step taken. Extra and More
    // add nothing, because the walk has already ended at the tag.
    std::vector<std::uint32_t> numbers;
    EXPECT_EQ(server.FindNode("/Exif/Image/Model/Extra/More", &numbers), model);
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{0xFFFFFFFF, 2, 1, 0x110}));
}

// Numbers are matched level by level from the root, so an empty list gives the root itself. A
// number with no match gives null, not the last node reached.
TEST_F(RegTreeTest, FindByNumbers)
{
    EXPECT_EQ(server.FindNodeByNumbers({2}), exif);
    EXPECT_EQ(server.FindNodeByNumbers({2, 1}), image);
    EXPECT_EQ(server.FindNodeByNumbers({2, 1, 0x110}), model);
    EXPECT_EQ(server.FindNodeByNumbers({2, 1, 0x110, 7}), model);  // stops at a tag
    EXPECT_EQ(server.FindNodeByNumbers({}), server.GetRoot());
    EXPECT_EQ(server.FindNodeByNumbers({2, 1, 0x111}), nullptr);
    EXPECT_EQ(server.FindNodeByNumbers({5}), nullptr);
}

// The result is a tag pointer, so a container must give null even though the path exists. An
// enumeration is accepted because its class derives from the tag class.
TEST_F(RegTreeTest, TagPathNeedsATagNode)
{
    EXPECT_EQ(server.FindTagByPath("/Exif/Image/Model"), model);
    EXPECT_EQ(server.FindTagByPath("/Exif/Image/Orientation"), orientation);
    EXPECT_EQ(server.FindTagByPath("/Exif/Image"), nullptr);
    EXPECT_EQ(server.FindTagByPath("/Exif/Image/Nothing"), nullptr);
}

// The two added tags take Model's name and number separately, so afterwards neither leads to the
// first tag. It still exists and can be reached by its position in the child list.
TEST_F(RegTreeTest, LaterChildShadowsEarlierByNameAndNumber)
{
    server.PushCursor(image);
    CTagsRegNodeTag* sameName = server.AddTag(0x0999, "Model", kTypeAscii, 0, 0, 0, nullptr);
    CTagsRegNodeTag* sameNumber = server.AddTag(0x0110, "ModelAgain", kTypeAscii, 0, 0, 0, nullptr);
    server.PopCursor();

    EXPECT_EQ(server.FindNode("/Exif/Image/Model"), sameName);
    EXPECT_EQ(server.FindNode("/2/1/0x110"), sameNumber);
    EXPECT_EQ(server.FindNodeByNumbers({2, 1, 0x110}), sameNumber);
    EXPECT_EQ(server.FindNode("/Exif/Image/ModelAgain"), sameNumber);
    // Three children come from the fixture and two from this test, in the order they were added.
    ASSERT_EQ(image->GetChildCount(), 5u);
    EXPECT_EQ(image->GetChildAt(0), model);
    EXPECT_EQ(image->GetChildAt(3), sameName);
    EXPECT_EQ(image->GetChildAt(4), sameNumber);
}

TEST_F(RegTreeTest, NodeFieldsAndContainerSteps)
{
    EXPECT_EQ(model->GetNumber(), 0x110u);
    EXPECT_EQ(model->GetParent(), image);
    EXPECT_EQ(model->GetDescription(), "Camera model");
    // Image was added with a null description, which reads back as empty text.
    EXPECT_EQ(image->GetDescription(), "");
    EXPECT_TRUE(model->GetTitle().empty());
    // GetTitle hands out the stored string itself, so assigning to the result changes the node.
    model->GetTitle() = "Camera";
    EXPECT_EQ(model->GetTitle(), "Camera");
    EXPECT_EQ(model->GetType(), kTypeAscii);
    EXPECT_EQ(hexNamed->GetFlags(), 8u);
    EXPECT_EQ(headline->GetMax(), 256u);
    EXPECT_EQ(orientation->GetMin(), 1u);

    CTagsRegNodeContainer* root = server.GetRoot();
    EXPECT_EQ(root->GetNumber(), 0xFFFFFFFFu);
    EXPECT_STREQ(root->GetName(), "dbroot");
    EXPECT_EQ(root->GetParent(), nullptr);
    // The container answers "." and ".." itself. The root has no parent, so its ".." gives null,
    // which is why the path "/.." names nothing.
    EXPECT_EQ(root->FindChildByName("."), root);
    EXPECT_EQ(root->FindChildByName(".."), nullptr);
    EXPECT_EQ(image->FindChildByName(".."), exif);
    EXPECT_EQ(image->FindChildByName(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(image->FindChildByNumber(0x112), orientation);

    EXPECT_TRUE(IsOfClass(orientation, CTagsRegNodeEnum::s_classDescriptor));
    // IsKindOfClass also accepts base classes, so code that wants tags of either sort must use it
    // with the tag descriptor.
    EXPECT_TRUE(IsKindOfClass(orientation, CTagsRegNodeTag::s_classDescriptor));
    EXPECT_FALSE(IsKindOfClass(image, CTagsRegNodeTag::s_classDescriptor));
    EXPECT_EQ(CTagsRegNodeEnum::s_classDescriptor.name, "IMILib::CTagsRegNodeEnum");
    EXPECT_EQ(CTagsRegNodeEnum::s_classDescriptor.base, &CTagsRegNodeTag::s_classDescriptor);
    EXPECT_EQ(CTagsRegNodeAlias::s_classDescriptor.base, &CTagsRegNode::s_classDescriptor);
}

// Value 1 is added twice. Lookup returns the label added last, while iteration and the label count
// still include both entries.
TEST_F(RegTreeTest, EnumerationLabels)
{
    orientation->AddEnumValue(1, "top, left");
    orientation->AddEnumValue(3, "bottom, right");
    orientation->AddEnumValue(1, "top left again");

    CStringA label = "untouched";
    // A failed lookup leaves the output as it was, so a caller must test the result before using
    // the text.
    EXPECT_FALSE(orientation->LookupLabel(2, label));
    EXPECT_EQ(label, "untouched");
    EXPECT_TRUE(orientation->LookupLabel(3, label));
    EXPECT_EQ(label, "bottom, right");
    EXPECT_TRUE(orientation->LookupLabel(1, label));
    EXPECT_EQ(label, "top left again");

    // Iteration gives every entry in the order added, the repeated value too.
    std::vector<std::pair<std::uint32_t, CStringA>> entries;
    // GetNextPosition moves the position in place, and a null position ends the loop.
    for (POSITION pos = orientation->GetFirstPosition(); pos; orientation->GetNextPosition(pos))
        entries.emplace_back(orientation->GetValueAt(pos), orientation->GetLabelAt(pos));
    const std::vector<std::pair<std::uint32_t, CStringA>> expected = {
        {1, "top, left"}, {3, "bottom, right"}, {1, "top left again"}};
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(orientation->GetLabelCount(), 3u);
    EXPECT_EQ(model->GetParent(), image);
    CTagsRegNodeEnum* empty = nullptr;
    server.PushCursor(image);
    empty = server.AddEnum(0x0113, "Empty", kTypeUShort, 0, 1, 1, nullptr);
    server.PopCursor();
    // With no entries the first position is already null, so a loop like the one above runs zero
    // times.
    EXPECT_EQ(empty->GetFirstPosition(), nullptr);
}

TEST_F(RegTreeTest, FormattingANullValueFails)
{
    CStringA out = "untouched";
    EXPECT_FALSE(model->FormatValue(nullptr, out));
    EXPECT_FALSE(model->FormatDisplay(nullptr, out));
    EXPECT_FALSE(orientation->FormatDisplay(nullptr, out));
    EXPECT_EQ(out, "untouched");
}

// A lookup that must go on below an alias continues among the target's children, so Model is found
// through /Exif/Main although the alias holds no children itself.
TEST_F(RegTreeTest, AliasesAreFollowedByLookups)
{
    server.PushCursor(exif);
    CTagsRegNodeAlias* alias = server.AddAlias(9, "Main", image, nullptr);
    server.PopCursor();
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->GetTarget(), image);

    std::vector<std::uint32_t> numbers;
    EXPECT_EQ(server.FindNode("/Exif/Main/Model", &numbers), model);
    // The alias's number is recorded, its target's is not.
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{0xFFFFFFFF, 2, 9, 0x110}));
    // As the last step the alias itself is returned, not its target. A caller that wants the
    // container has to ask the alias for it.
    EXPECT_EQ(server.FindNode("/Exif/Main"), alias);
    EXPECT_EQ(server.FindNodeByNumbers({2, 9, 0x110}), model);
    EXPECT_EQ(server.FindNodeByNumbers({2, 9}), alias);
}

TEST_F(RegTreeTest, CursorStack)
{
    EXPECT_EQ(server.GetCursor(), server.GetRoot());
    server.PushCursor(exif);
    EXPECT_EQ(server.FindNode("Image/Model"), model);  // relative to the top
    // SetCursor replaces the top instead of pushing: exif is gone, so after image is popped the
    // root is next.
    server.SetCursor(image);
    EXPECT_EQ(server.GetCursor(), image);
    EXPECT_EQ(server.PopCursor(), image);
    // Even the root can be popped, which leaves the stack empty for the checks below.
    EXPECT_EQ(server.PopCursor(), server.GetRoot());

    auto expectFail = [](auto&& operation) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const CResultException& e) {
            EXPECT_EQ(e.Code(), E_FAIL);
        }
    };
    // These operations all need the top of the stack, and on an empty one they throw instead of
    // returning null. That includes looking up a relative path and adding a node.
    expectFail([&] { server.PopCursor(); });
    expectFail([&] { server.GetCursor(); });
    expectFail([&] { server.SetCursor(image); });
    expectFail([&] { server.FindNode("Exif"); });
    expectFail([&] { server.AddTag(1, "x", kTypeAscii, 0, 0, 0, nullptr); });
    // Absolute paths need no cursor.
    EXPECT_EQ(server.FindNode("/Exif/Image/Model"), model);
}

// A tag may be pushed as cursor, but it cannot hold children. Adding below it returns null without
// an exception, so the result must be checked before use, and the cursor still has to be popped.
TEST_F(RegTreeTest, AddingBelowATagIsRefused)
{
    server.PushCursor(model);
    EXPECT_EQ(server.AddTag(1, "Child", kTypeAscii, 0, 0, 0, nullptr), nullptr);
    EXPECT_EQ(server.AddContainer(1, "Child", nullptr), nullptr);
    server.PopCursor();
}

// The first check holds only if no server from an earlier test is still alive.
TEST(RegServerTest, CurrentServerIsTheNewest)
{
    EXPECT_EQ(CTagsRegistryServer::GetInstance(), nullptr);
    {
        CTagsRegistryServer first;
        EXPECT_EQ(CTagsRegistryServer::GetInstance(), &first);
        EXPECT_EQ(first.GetCursor(), first.GetRoot());
        {
            CTagsRegistryServer second;
            EXPECT_EQ(CTagsRegistryServer::GetInstance(), &second);
        }
        // Destroying the newer server makes the older one current again; with the last one gone,
        // GetInstance returns null.
        EXPECT_EQ(CTagsRegistryServer::GetInstance(), &first);
    }
    EXPECT_EQ(CTagsRegistryServer::GetInstance(), nullptr);
}

}  // namespace
}  // namespace IMILib
