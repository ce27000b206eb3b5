// A sweep over every node of a fully built registry, one test per family: paths, identifiers
// and numbers lead back to each node, and names are clean and unique in their container. It
// holds for whatever the catalogue holds, so it keeps checking the tree as groups are added.
#include "imilib/registry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace IMILib {
namespace {

// Nodes that a later sibling of the same name or number shadows on purpose: the catalogue
// keeps duplicate rows as written. Lookups find the later node; the earlier one stays in the
// child list. Tables that add such rows on purpose add them here.
struct Shadowed
{
    const char* container;  // path of the container
    const char* name;
    std::uint32_t number;
};
const std::vector<Shadowed> kIntendedShadows = {
    {"/Exif/Minolta5DCS", "FreeMemoryCardImages", 0x0037},  // and again as 0x0054
    {"/Exif/Nikon2MN", "0x0002", 0x0002},                   // two identical rows
};

using ShadowKey = std::tuple<std::string, std::string, std::uint32_t>;

struct FamilyCase
{
    std::uint32_t number;
    const char* name;
};
constexpr FamilyCase kFamilies[] = {{1, "File"}, {2, "Exif"}, {3, "Iptc"}, {4, "Xmp"}};

class RegistrySweep : public ::testing::TestWithParam<FamilyCase>
{
protected:
    static void SetUpTestSuite() { s_registry = new CTagsRegistry; }
    static void TearDownTestSuite()
    {
        delete s_registry;
        s_registry = nullptr;
    }

    static CTagsRegistry* s_registry;
};

CTagsRegistry* RegistrySweep::s_registry = nullptr;

std::string Path(const CTagsRegNode* node)
{
    CStringA path;
    return CTagsRegistryServer::GetNodePath(path, node);
}

bool IsContainer(const CTagsRegNode* node)
{
    return IsOfClass(node, CTagsRegNodeContainer::s_classDescriptor);
}

CTagsRegNode* FindByIdParts(const CTagsRegistryServer& server, TagId id)
{
    if (IsTagLevelId(id))
        return server.FindNodeByNumbers({id >> 24, (id >> 16) & 0xFF, id & 0xFFFF});
    if (IsGroupLevelId(id))
        return server.FindNodeByNumbers({id >> 8, id & 0xFF});
    return server.FindNodeByNumbers({id});
}

// Checks one node below its container; records it when a later sibling shadows it.
void SweepNode(CTagsRegistryServer& server, CTagsRegNodeContainer& container, std::size_t index,
               std::uint32_t maxNumber, std::set<ShadowKey>& shadows)
{
    CTagsRegNode* node = container.GetChildAt(index);
    const std::string path = Path(node);
    SCOPED_TRACE(path);
    ASSERT_NE(node->GetName(), nullptr);
    const std::string name = node->GetName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find('/'), std::string::npos) << "no path reaches a name holding a slash";
    EXPECT_NE(name, ".");
    EXPECT_NE(name, "..");
    EXPECT_LE(node->GetNumber(), maxNumber) << "the number does not fit its part of the identifier";
    EXPECT_EQ(node->GetParent(), &container);

    CTagsRegNode* byName = container.FindChildByName(name.c_str());
    CTagsRegNode* byNumber = container.FindChildByNumber(node->GetNumber());
    if (byName != node || byNumber != node) {
        shadows.insert({Path(&container), name, node->GetNumber()});
        // Only a later sibling may shadow a node.
        bool laterSibling = false;
        for (std::size_t j = index + 1; j < container.GetChildCount(); ++j)
            laterSibling |= container.GetChildAt(j) == byName || container.GetChildAt(j) == byNumber;
        EXPECT_TRUE(laterSibling);
        return;
    }

    const TagId id = CTagsRegistryServer::GetNodeId(node);
    EXPECT_EQ(server.FindNode(path.c_str()), node);
    EXPECT_EQ(server.GetIdByPath(path.c_str()), id);
    EXPECT_EQ(FindByIdParts(server, id), node);
    EXPECT_EQ(CTagsRegistry::GetInstance()->GetTagNode(id), node);
    // The same node by numbers alone, as exchange paths may carry them.
    char numeric[40];
    if (IsTagLevelId(id))
        std::snprintf(numeric, sizeof numeric, "/%u/%u/0x%x", id >> 24, (id >> 16) & 0xFF, id & 0xFFFF);
    else if (IsGroupLevelId(id))
        std::snprintf(numeric, sizeof numeric, "/%u/%u", id >> 8, id & 0xFF);
    else
        std::snprintf(numeric, sizeof numeric, "/%u", id);
    EXPECT_EQ(server.FindNode(numeric), node) << numeric;
}

TEST_P(RegistrySweep, EveryNodeLeadsBackToItself)
{
    CTagsRegistryServer& server = *CTagsRegistryServer::GetInstance();
    const FamilyCase family = GetParam();
    CTagsRegNodeContainer* root = server.GetRoot();

    CTagsRegNode* familyNode = root->FindChildByNumber(family.number);
    ASSERT_NE(familyNode, nullptr);
    ASSERT_TRUE(IsContainer(familyNode));
    EXPECT_STREQ(familyNode->GetName(), family.name);
    EXPECT_EQ(server.GetNodeId(familyNode), family.number);
    auto* familyContainer = static_cast<CTagsRegNodeContainer*>(familyNode);

    std::set<ShadowKey> shadows;
    std::size_t groups = 0, tags = 0, enums = 0;
    for (std::size_t i = 0; i < root->GetChildCount(); ++i) {
        if (root->GetChildAt(i) == familyNode)
            SweepNode(server, *root, i, 0xFF, shadows);
    }
    for (std::size_t g = 0; g < familyContainer->GetChildCount(); ++g) {
        CTagsRegNode* groupNode = familyContainer->GetChildAt(g);
        ASSERT_TRUE(IsContainer(groupNode)) << Path(groupNode);
        ++groups;
        SweepNode(server, *familyContainer, g, 0xFF, shadows);
        auto* group = static_cast<CTagsRegNodeContainer*>(groupNode);
        for (std::size_t t = 0; t < group->GetChildCount(); ++t) {
            CTagsRegNode* tagNode = group->GetChildAt(t);
            ASSERT_TRUE(IsKindOfClass(tagNode, CTagsRegNodeTag::s_classDescriptor)) << Path(tagNode);
            ++tags;
            enums += IsOfClass(tagNode, CTagsRegNodeEnum::s_classDescriptor);
            SweepNode(server, *group, t, 0xFFFF, shadows);
        }
    }

    std::set<ShadowKey> expected;
    const std::string familyPath = std::string("/") + family.name;
    for (const Shadowed& s : kIntendedShadows) {
        const std::string container = s.container;
        if (container == familyPath || container.starts_with(familyPath + "/"))
            expected.insert({container, s.name, s.number});
    }
    for (const ShadowKey& key : shadows) {
        EXPECT_TRUE(expected.count(key)) << "shadowed by a later sibling: " << std::get<0>(key) << "/"
                                         << std::get<1>(key) << " (" << std::get<2>(key) << ")";
    }
    for (const ShadowKey& key : expected) {
        EXPECT_TRUE(shadows.count(key)) << "expected to be shadowed: " << std::get<0>(key) << "/"
                                        << std::get<1>(key);
    }
    std::printf("[ sweep    ] %s: %zu groups, %zu tags (%zu enumerations), %zu shadowed\n", family.name, groups,
                tags, enums, shadows.size());
}

INSTANTIATE_TEST_SUITE_P(Families, RegistrySweep, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<FamilyCase>& info) { return info.param.name; });

TEST(RegistryTreeTest, RootHoldsTheFourFamiliesInBuildOrder)
{
    CTagsRegistry registry;
    CTagsRegistryServer& server = *CTagsRegistryServer::GetInstance();
    CTagsRegNodeContainer* root = server.GetRoot();
    ASSERT_EQ(root->GetChildCount(), std::size(kFamilies));
    for (std::size_t i = 0; i < std::size(kFamilies); ++i) {
        EXPECT_EQ(root->GetChildAt(i)->GetNumber(), kFamilies[i].number);
        EXPECT_STREQ(root->GetChildAt(i)->GetName(), kFamilies[i].name);
    }
    EXPECT_EQ(server.FindNode("/Exif")->GetDescription(), "EXIF metadata");
    EXPECT_EQ(server.FindNode("/File")->GetDescription(), "File");
    EXPECT_EQ(server.FindNode("/Xmp")->GetDescription(), "");
    // The build leaves the root alone on the cursor stack.
    EXPECT_EQ(server.GetCursor(), root);
    EXPECT_EQ(server.PopCursor(), root);
    EXPECT_THROW(server.PopCursor(), CResultException);
    server.PushCursor(root);
}

}  // namespace
}  // namespace IMILib
