/*
 * Checks the life of CTagsRegistry, its server and its answers about tags. A replaced operator new
 * counts allocations and can make a chosen one fail, which lets the lifetime tests break a
 * registry build at many points. GetInstance names the current registry, so those tests need none
 * alive when they start and delete what they create. The query tests get a registry of their own
 * from a fixture and ask it for names, nodes, types and value texts.
 */
#include "imilib/registry.h"
#include "imilib/varfactory.h"
#include "imilib/varint.h"
#include "imilib/varrational.h"
#include "imilib/vartext.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

// Allocation failures on demand for this test program: operator new forwards to the one it
// replaces (the sanitizer's or the standard library's), except for the allocation a test
// asks to fail.
namespace {

// The counter holds the index of the next allocation. The other two name the one that is to fail
// and say whether that request still stands.
std::atomic<std::size_t> g_allocations{0};
std::atomic<std::size_t> g_failingAllocation{0};
std::atomic<bool> g_failureArmed{false};

void* NextOperatorNew(std::size_t size)
{
    using NewFunction = void* (*)(std::size_t);
    // _Znwm is the mangled name of operator new(unsigned long), and RTLD_NEXT looks for it behind
    // this program's own definition. Calling operator new by name here would come back to the
    // replacement and recurse.
    static const auto next = reinterpret_cast<NewFunction>(dlsym(RTLD_NEXT, "_Znwm"));
    // Aborts instead of throwing, because a bad_alloc from here would look like a failure that a
    // test had asked for.
    if (!next)
        std::abort();
    return next(size);
}

}  // namespace

void* operator new(std::size_t size)
{
    const std::size_t index = g_allocations++;
    if (g_failureArmed && index == g_failingAllocation) {
        // Disarmed before the throw, so that allocations made while the exception is handled
        // succeed.
        g_failureArmed = false;
        throw std::bad_alloc();
    }
    return NextOperatorNew(size);
}

namespace IMILib {
namespace {

// Makes the allocation after `allocations` more fail, once.
void FailAllocationAfter(std::size_t allocations)
{
    // With 500 allocations counted so far, an argument of 3 picks index 503: indexes 500 to 502
    // succeed and the next one throws. An argument of 0 fails the very next allocation. The index
    // is set before arming, so an old one cannot fire.
    g_failingAllocation = g_allocations + allocations;
    g_failureArmed = true;
}

TEST(RegistryLifetimeTest, ReferencesNameALiveRegistry)
{
    // A registry left over from elsewhere would upset the comparisons below, so the test stops
    // here if there is one.
    ASSERT_EQ(CTagsRegistry::GetInstance(), nullptr);
    ASSERT_EQ(CTagsRegistryServer::GetInstance(), nullptr);
    auto* first = new CTagsRegistry;
    EXPECT_EQ(CTagsRegistry::GetInstance(), first);
    CTagsRegistryServer* firstServer = CTagsRegistryServer::GetInstance();
    ASSERT_NE(firstServer, nullptr);
    EXPECT_NE(firstServer->FindNode("/Iptc/Application/Headline"), nullptr);

    auto* second = new CTagsRegistry;
    EXPECT_EQ(CTagsRegistry::GetInstance(), second);
    CTagsRegistryServer* secondServer = CTagsRegistryServer::GetInstance();
    // Each registry brings its own server, and the current server changes together with the
    // current registry.
    EXPECT_NE(secondServer, firstServer);

    // The current one goes: the other takes its place, and queries keep working.
    delete second;
    EXPECT_EQ(CTagsRegistry::GetInstance(), first);
    EXPECT_EQ(CTagsRegistryServer::GetInstance(), firstServer);
    CStringA name;
    EXPECT_EQ(first->GetTagName(name, 0x03020069), "Headline");
    // No registry is passed in, so the tag has to be resolved through the current one, which is
    // first again.
    EXPECT_TRUE(CreateVarForTag(0x03020069));

    // A registry that is not current goes: nothing moves.
    auto* third = new CTagsRegistry;
    CTagsRegistryServer* thirdServer = CTagsRegistryServer::GetInstance();
    // Here third is current, so removing the older registry must not touch either reference.
    delete first;
    EXPECT_EQ(CTagsRegistry::GetInstance(), third);
    EXPECT_EQ(CTagsRegistryServer::GetInstance(), thirdServer);
    EXPECT_EQ(third->GetTagName(name, 0x01010002), "FileName");

    delete third;
    EXPECT_EQ(CTagsRegistry::GetInstance(), nullptr);
    EXPECT_EQ(CTagsRegistryServer::GetInstance(), nullptr);
}

// A build that fails at any allocation leaves the references as they were.
TEST(RegistryLifetimeTest, FailedBuildRestoresTheReferences)
{
    // Builds one registry without failures to learn how many allocations a build takes, which
    // bounds the loop below.
    const std::size_t before = g_allocations;
    { CTagsRegistry measure; }
    const std::size_t buildAllocations = g_allocations - before;
    // More than 100 also keeps the stride below at 2 or more. A stride of 0 would never end the
    // loop.
    ASSERT_GT(buildAllocations, 100u);

    for (const bool withLiveRegistry : {false, true}) {
        SCOPED_TRACE(withLiveRegistry ? "beside a live registry" : "alone");
        CTagsRegistry* live = withLiveRegistry ? new CTagsRegistry : nullptr;
        CTagsRegistryServer* liveServer = CTagsRegistryServer::GetInstance();
        int failures = 0;
        // Tries the first 40 allocations one by one, then jumps by a 37th of the total. With 1000
        // allocations the stride is 27, so the loop goes on with 40, 67, 94 and so forth. At least
        // one step follows the first 40, hence more than 40 failures.
        for (std::size_t at = 0; at < buildAllocations; at += (at < 40 ? 1 : buildAllocations / 37)) {
            SCOPED_TRACE(at);
            // Armed after SCOPED_TRACE, whose own allocations could otherwise use up the failure
            // meant for the build.
            FailAllocationAfter(at);
            try {
                CTagsRegistry failing;
                ADD_FAILURE() << "the build did not fail";
            } catch (const std::bad_alloc&) {
                ++failures;
            }
            // Withdraws a request that was not reached, so that it cannot hit the checks that
            // follow.
            g_failureArmed = false;
            // Without a live registry both pointers are null, so this also checks that a failed
            // first build leaves no reference to itself.
            ASSERT_EQ(CTagsRegistry::GetInstance(), live);
            ASSERT_EQ(CTagsRegistryServer::GetInstance(), liveServer);
        }
        EXPECT_GT(failures, 40);
        if (live) {
            CStringA name;
            EXPECT_EQ(live->GetTagName(name, 0x03020069), "Headline");
            // A registry built afterwards is complete.
            CTagsRegistry after;
            EXPECT_NE(CTagsRegistryServer::GetInstance()->FindNode("/Iptc/Application/PreviewData"), nullptr);
        }
        delete live;
        EXPECT_EQ(CTagsRegistry::GetInstance(), nullptr);
        EXPECT_EQ(CTagsRegistryServer::GetInstance(), nullptr);
    }
}

class RegistryQueryTest : public ::testing::Test
{
protected:
    CTagsRegistry registry;
};

TEST_F(RegistryQueryTest, NamesTitlesAndDescriptions)
{
    struct Case {
        TagId id;
        const char* name;
        const char* title;
        // Null means that the description is not checked.
        const char* description;
        bool displayable;
    };
    // Short identifiers name a family (0x02) or a group (0x0201). 0x0109 is unknown although
    // family 1 exists, and its number appears in the text as eight hex digits.
    const Case cases[] = {
        {0x02, "Exif", "Exif", "EXIF metadata", true},
        {0x0201, "Image", "Image", "", true},
        {0x02010110, "Model", "Model", nullptr, true},
        {0x01, "File", "File", "File", true},
        {0x0101, "Main", "Main", "File main info", true},
        {0x01010002, "FileName", "FileName", "", true},
        {0x03010001, "FileName", "FileName", "", true},
        {0x03020069, "Headline", "Headline", "A publishable entry providing a synopsis of the contents of the object data.",
         true},
        // Datasets the catalogue lacks: exiv2's texts.
        {0x030200DD, "0x00dd", "Unknown dataset", "Unknown dataset", false},
        {0x03050001, "0x0001", "Unknown dataset", "Unknown dataset", false},
        // XMP identifiers are always displayable.
        {0x04017777, "Unknown tag [04017777]", "XMP_UNKOWN_TAG", "", true},
        {0x05010001, "Unknown tag [05010001]", "Unknown tag [05010001]", "", false},
        {0x0000, "Unknown tag [00000000]", "Unknown tag [00000000]", "", false},
        {0x0109, "Unknown tag [00000109]", "Unknown tag [00000109]", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id);
        // Shows that the query replaces the old content and does not append to it.
        CStringA out = "stale";
        EXPECT_EQ(&registry.GetTagName(out, c.id), &out);
        EXPECT_EQ(out, c.name);
        EXPECT_EQ(registry.GetTagTitle(out, c.id), c.title);
        if (c.description) {
            EXPECT_EQ(registry.GetTagDescription(out, c.id), c.description);
        }
        EXPECT_EQ(registry.IsDisplayableTag(c.id), c.displayable);
        // Holds for the unknown identifiers in the table too, so accepting a tag does not mean
        // that it has a node.
        EXPECT_TRUE(registry.AcceptsTag(c.id));
    }
    // A title, once set, is shown instead of the name.
    registry.GetTagNode(0x03020069)->GetTitle() = "Head line";
    CStringA title;
    EXPECT_EQ(registry.GetTagTitle(title, 0x03020069), "Head line");
    // GetTitle gives access to the node's own string. Clearing it brings back the name as the
    // title.
    registry.GetTagNode(0x03020069)->GetTitle().clear();
}

TEST_F(RegistryQueryTest, NodesTypesAndFlags)
{
    // The server is the fixture registry's own, so nodes found by path and by identifier can be
    // compared by address.
    CTagsRegistryServer& server = *CTagsRegistryServer::GetInstance();
    EXPECT_EQ(registry.GetTagNode(3), server.FindNode("/Iptc"));
    EXPECT_EQ(registry.GetTagNode(0x0302), server.FindNode("/Iptc/Application"));
    EXPECT_EQ(registry.GetTagNode(0x03020019), server.FindNode("/Iptc/Application/Keywords"));
    EXPECT_EQ(registry.GetTagNode(0x0309), nullptr);
    EXPECT_EQ(registry.GetTagNode(0), nullptr);

    struct Case {
        TagId id;
        std::uint32_t type, flags;
    };
    // A tag without a node, a group and a family all give 0 for both type and flags.
    const Case cases[] = {
        {0x03020019, 2, 2}, {0x03010000, 3, 1}, {0x01010005, 4, 4}, {0x01010006, 13, 4},
        {0x03020000 | 221, 0, 0}, {0x0302, 0, 0}, {0x03, 0, 0}, {0x0101, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id);
        EXPECT_EQ(registry.GetTagType(c.id), c.type);
        EXPECT_EQ(registry.GetTagFlags(c.id), c.flags);
    }
}

TEST_F(RegistryQueryTest, ValueTexts)
{
    CStringA out;
    EXPECT_EQ(registry.GetValueText(out, 0x03020069, nullptr), "<undefined>");
    EXPECT_EQ(registry.GetValueText(out, 0x04017777, nullptr), "<undefined>");
    EXPECT_EQ(registry.GetValueText(out, 0x03020069, CImiVarPtr(new CImiVarAscii("Big news", 0))), "Big news");
    // The short text: at most 16 components.
    CImiVarPtr many(new CImiVarShort(20, 1));
    EXPECT_EQ(registry.GetValueText(out, 0x03010000, many), "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1  ...");
    // A value that cannot show itself under a node.
    EXPECT_EQ(registry.GetValueText(out, 0x03010000, CImiVarPtr(new CImiVarShort())), "<undefined>");
    // Without a node, outside the Exif family: the value's full text.
    EXPECT_EQ(registry.GetValueText(out, 0x04017777, many).size(), 39u);
    EXPECT_EQ(registry.GetValueText(out, 0x030200DD, CImiVarPtr(new CImiVarRational(1, ImiRational{3, 4}))), "3/4");
}

}  // namespace
}  // namespace IMILib
