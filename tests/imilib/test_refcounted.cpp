/*
 * Checks that CImiPtr keeps the count in CImiRefCounted right through copying, self-assignment and
 * release, with a destructor counter showing when the object is freed.
 */
#include "imilib/refcounted.h"

#include <gtest/gtest.h>

namespace IMILib {
namespace {

// Shared by the tests, so one that reads it has to reset it first.
int g_destroyed = 0;

class CCounted : public CImiRefCounted
{
public:
    ~CCounted() override { ++g_destroyed; }
};

TEST(CImiPtrTest, CountsReferencesAndFreesOnce)
{
    g_destroyed = 0;
    {
        CImiPtr<CCounted> a(new CCounted);
        EXPECT_EQ(a->GetRefCount(), 1u);
        {
            CImiPtr<CCounted> b(a);
            EXPECT_EQ(a->GetRefCount(), 2u);
        }
        EXPECT_EQ(a->GetRefCount(), 1u);
        EXPECT_EQ(g_destroyed, 0);
    }
    EXPECT_EQ(g_destroyed, 1);
}

TEST(CImiPtrTest, SelfAssignmentKeepsObjectAlive)
{
    g_destroyed = 0;
    CImiPtr<CCounted> a(new CCounted);
    CImiPtr<CCounted>& alias = a;
    a = alias;
    EXPECT_EQ(a->GetRefCount(), 1u);
    // The raw pointer is the object already held. Releasing before adding the new reference would
    // free it.
    a = a.Get();
    EXPECT_EQ(a->GetRefCount(), 1u);
    CImiPtr<CCounted> moved(a);
    moved = std::move(moved);
    // Two holders, a and moved: moving a pointer onto itself must not drop its reference.
    EXPECT_EQ(a->GetRefCount(), 2u);
    EXPECT_EQ(g_destroyed, 0);
}

TEST(CImiPtrTest, NullAssignmentReleases)
{
    g_destroyed = 0;
    CImiPtr<CCounted> a(new CCounted);
    a = nullptr;
    EXPECT_FALSE(a);
    EXPECT_EQ(g_destroyed, 1);
    CImiPtr<CCounted> empty;
    empty.Reset();
    EXPECT_EQ(g_destroyed, 1);
}

TEST(CImiPtrTest, PlainCopyStartsUnreferenced)
{
    CImiPtr<CCounted> a(new CCounted);
    // Copying the count would give this local a reference nobody holds.
    CCounted local(*a);
    EXPECT_EQ(local.GetRefCount(), 0u);
}

TEST(ClassDescriptorTest, RootHasNoBase)
{
    EXPECT_EQ(CImiRefCounted::s_classDescriptor.base, nullptr);
    EXPECT_EQ(CImiRefCounted::s_classDescriptor.name, "IMILib::CImiRefCounted");
    CCounted c;
    EXPECT_TRUE(IsOfClass(&c, CImiRefCounted::s_classDescriptor));
    EXPECT_TRUE(IsKindOfClass(&c, CImiRefCounted::s_classDescriptor));
}

}  // namespace
}  // namespace IMILib
