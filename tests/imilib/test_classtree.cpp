// The whole class tree of the metadata layer: every descriptor's name and base, and the class
// tests that the layer relies on to tell values, nodes and thumbnails apart.
#include "imilib/image.h"
#include "imilib/metadata.h"
#include "imilib/regnode.h"
#include "imilib/thumbnail.h"
#include "imilib/vardatetime.h"
#include "imilib/vargps.h"
#include "imilib/varint.h"
#include "imilib/varrational.h"
#include "imilib/vartext.h"

#include <gtest/gtest.h>

namespace IMILib {
namespace {

// One expected link of the tree. The descriptor is held by reference and the base by pointer,
// because the root has no base and needs null there.
struct ClassRow
{
    const CImiClassDescriptor& descriptor;
    const char* name;
    const CImiClassDescriptor* base;
};

// Checks the descriptors as plain data, without creating an object. A row's base is the address of
// another class's descriptor, so a class hung under the wrong parent fails even when its own name
// is right.
TEST(ClassTreeTest, EveryDescriptorNamesItsClassAndBase)
{
    const CImiClassDescriptor& root = CImiRefCounted::s_classDescriptor;
    const CImiClassDescriptor& var = CImiVar::s_classDescriptor;
    const ClassRow rows[] = {
        {root, "IMILib::CImiRefCounted", nullptr},
        {var, "IMILib::CImiVar", &root},
        {CImiVarByte::s_classDescriptor, "IMILib::CImiVarByte", &var},
        {CImiVarShort::s_classDescriptor, "IMILib::CImiVarShort", &var},
        {CImiVarLong::s_classDescriptor, "IMILib::CImiVarLong", &var},
        {CImiVarSLong::s_classDescriptor, "IMILib::CImiVarSLong", &var},
        {CImiVarUndefined::s_classDescriptor, "IMILib::CImiVarUndefined", &var},
        {CImiVarRational::s_classDescriptor, "IMILib::CImiVarRational", &var},
        {CImiVarSRational::s_classDescriptor, "IMILib::CImiVarSRational", &var},
        {CImiVarAscii::s_classDescriptor, "IMILib::CImiVarAscii", &var},
        {CImiVarExifComment::s_classDescriptor, "IMILib::CImiVarExifComment", &var},
        {CImiVarXmpText::s_classDescriptor, "IMILib::CImiVarXmpText", &var},
        {CImiVarXmpArray::s_classDescriptor, "IMILib::CImiVarXmpArray", &var},
        {CImiVarExifDateTime::s_classDescriptor, "IMILib::CImiVarExifDateTime", &var},
        {CImiVarIptcDate::s_classDescriptor, "IMILib::CImiVarIptcDate", &var},
        {CImiVarIptcTime::s_classDescriptor, "IMILib::CImiVarIptcTime", &var},
        {CImiVarSysDateTime::s_classDescriptor, "IMILib::CImiVarSysDateTime", &var},
        {CImiVarExifGpsCoord::s_classDescriptor, "IMILib::CImiVarExifGpsCoord", &var},
        {CImiMetadata::s_classDescriptor, "IMILib::CImiMetadata", &root},
        {CImiImage::s_classDescriptor, "IMILib::CImiImage", &root},
        {CImiThumbnail::s_classDescriptor, "IMILib::CImiThumbnail", &root},
        {CImiThumbnailCompressed::s_classDescriptor, "IMILib::CImiThumbnailCompressed",
         &CImiThumbnail::s_classDescriptor},
        {CImiThumbnailUncompressed::s_classDescriptor, "IMILib::CImiThumbnailUncompressed",
         &CImiThumbnail::s_classDescriptor},
        {CTagsRegNode::s_classDescriptor, "IMILib::CTagsRegNode", &root},
        {CTagsRegNodeAlias::s_classDescriptor, "IMILib::CTagsRegNodeAlias", &CTagsRegNode::s_classDescriptor},
        {CTagsRegNodeContainer::s_classDescriptor, "IMILib::CTagsRegNodeContainer", &CTagsRegNode::s_classDescriptor},
        {CTagsRegNodeTag::s_classDescriptor, "IMILib::CTagsRegNodeTag", &CTagsRegNode::s_classDescriptor},
        {CTagsRegNodeEnum::s_classDescriptor, "IMILib::CTagsRegNodeEnum", &CTagsRegNodeTag::s_classDescriptor},
    };
    // Has to change together with the table, so that a row added or dropped by accident does not
    // go unnoticed.
    EXPECT_EQ(std::size(rows), 28u);
    for (const ClassRow& row : rows) {
        EXPECT_EQ(row.descriptor.name, row.name);
        EXPECT_EQ(row.descriptor.base, row.base) << row.name;
    }
}

// Takes objects from three branches of the tree and puts two questions to each: is this exactly
// the class, and is it the class or something derived from it.
TEST(ClassTreeTest, ClassTestsFollowTheBaseLinks)
{
    // The smart pointers have to outlive the table below, which keeps just the raw pointers that
    // Get returns.
    CImiPtr<CTagsRegNodeEnum> enumNode(new CTagsRegNodeEnum(1, "Flash", nullptr, kTypeUShort, 0, 1, 1, nullptr));
    CImiPtr<CImiVarExifDateTime> date = CImiVarExifDateTime::CreateInstance();
    CImiPtr<CImiThumbnailCompressed> thumbnail = CImiThumbnailCompressed::CreateInstance();

    struct Case
    {
        const CImiRefCounted* object;
        const CImiClassDescriptor& against;
        // The answer expected from IsOfClass, which does not accept a base class.
        bool exact;
        // The answer expected from IsKindOfClass, which also accepts a class further up the base
        // links.
        bool kind;
    };
    // The enum node is followed up its whole chain: CTagsRegNodeEnum, CTagsRegNodeTag,
    // CTagsRegNode, CImiRefCounted. Just the first of these is an exact match, yet all four are a
    // kind match. The rows with two false answers name a class on a side branch, such as
    // CTagsRegNodeContainer, which shares a base with the node but is not above it.
    const Case cases[] = {
        {enumNode.Get(), CTagsRegNodeEnum::s_classDescriptor, true, true},
        {enumNode.Get(), CTagsRegNodeTag::s_classDescriptor, false, true},
        {enumNode.Get(), CTagsRegNode::s_classDescriptor, false, true},
        {enumNode.Get(), CImiRefCounted::s_classDescriptor, false, true},
        {enumNode.Get(), CTagsRegNodeContainer::s_classDescriptor, false, false},
        {date.Get(), CImiVar::s_classDescriptor, false, true},
        {date.Get(), CImiVarAscii::s_classDescriptor, false, false},
        {thumbnail.Get(), CImiThumbnail::s_classDescriptor, false, true},
        {thumbnail.Get(), CImiThumbnailUncompressed::s_classDescriptor, false, false},
    };
    for (const Case& c : cases) {
        // The message names the class tested against, since the rows carry no label of their own.
        EXPECT_EQ(IsOfClass(c.object, c.against), c.exact) << c.against.name;
        EXPECT_EQ(IsKindOfClass(c.object, c.against), c.kind) << c.against.name;
    }
}

}  // namespace
}  // namespace IMILib
