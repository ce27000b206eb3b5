// Every writable tag of the catalogue reads its own exchange text back: ParseValue of a sample,
// FormatValue of the value, ParseValue of that text gives the same raw bytes.
#include "catalogue/build.h"
#include "imilib/regserver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace catalogue {
namespace {

using namespace IMILib;

// Samples of the hooked tags and of the tags whose value has a class of its own.
const std::map<TagId, const char*> kOwnSamples = {
    {0x02010132, "2024:01:02 03:04:05"},  // Image DateTime
    {0x02029003, "2024:01:02 03:04:05"},  // Photo DateTimeOriginal
    {0x02029004, "2024:01:02 03:04:05"},  // Photo DateTimeDigitized
    {0x02029000, "0221"},                 // Photo ExifVersion
    {0x0202a000, "0100"},                 // Photo FlashpixVersion
    {0x02040002, "0100"},                 // Iop InteroperabilityVersion
    {0x02030000, "2.2.0.0"},              // Gps VersionID
    {0x02030002, "48 51 24.5"},           // Gps Latitude
    {0x02030004, "2 17 40.25"},           // Gps Longitude
    {0x02030014, "48 51 24.5"},           // Gps DestLatitude
    {0x02030016, "2 17 40.25"},           // Gps DestLongitude
    {0x02030006, "123.45"},               // Gps Altitude
    {0x02030007, "12:30:15.5"},           // Gps TimeStamp
};

const char* SampleForType(std::uint32_t type)
{
    switch (type) {
    case kTypeByte:
        return "01 02 7F";
    case kTypeAscii:
        return "Sample text";
    case kTypeUShort:
        return "1 2 65535";
    case kTypeULong:
        return "1 4294967295";
    case kTypeURational:
        return "1/3 5/2";
    case kTypeUndefined:
        return "01 02 03 04";
    case kTypeSLong:
        return "-5 6";
    case kTypeSRational:
        return "-1/3 7/2";
    case kTypeIptcDate:
        return "2024-01-02";
    case kTypeIptcTime:
        return "03:04:05 + 01:00";
    case kTypeXmpText:
        return "Sample text";
    case kTypeXmpArray:
        return "Sample text";
    default:
        return nullptr;
    }
}

std::vector<char> RawBytes(const CImiVarPtr& value)
{
    std::vector<char> bytes(static_cast<std::size_t>(value->GetSize()) + 16);
    if (!value->WriteRaw(bytes.data(), static_cast<int>(bytes.size()), 1))
        return {};
    bytes.resize(static_cast<std::size_t>(value->GetSize()));
    return bytes;
}

class CatalogueSweep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuildFileTags();
        BuildExifTags();
        BuildIptcTags();
        BuildXmpTags();
    }

    void ForEachTag(const std::function<void(CTagsRegNodeTag*)>& visit)
    {
        std::function<void(CTagsRegNodeContainer*)> walk = [&](CTagsRegNodeContainer* container) {
            for (std::size_t i = 0; i < container->GetChildCount(); ++i) {
                CTagsRegNode* child = container->GetChildAt(i);
                if (IsOfClass(child, CTagsRegNodeContainer::s_classDescriptor))
                    walk(static_cast<CTagsRegNodeContainer*>(child));
                else if (IsKindOfClass(child, CTagsRegNodeTag::s_classDescriptor))
                    visit(static_cast<CTagsRegNodeTag*>(child));
            }
        };
        walk(server.GetRoot());
    }

    CTagsRegistryServer server;
};

TEST_F(CatalogueSweep, WritableTagsReachAFixedPoint)
{
    std::size_t swept = 0;
    ForEachTag([&](CTagsRegNodeTag* tag) {
        if (tag->GetFlags() & (4 | 8))
            return;
        const TagId id = CTagsRegistryServer::GetNodeId(tag);
        const auto own = kOwnSamples.find(id);
        // An undefined value keeps the count it was made with, so a minimum of 0 stays empty.
        if (own == kOwnSamples.end() && tag->GetType() == kTypeUndefined && tag->GetMin() == 0)
            return;
        const char* sample = own != kOwnSamples.end() ? own->second : SampleForType(tag->GetType());
        CStringA path;
        CTagsRegistryServer::GetNodePath(path, tag);
        SCOPED_TRACE(path + " <- " + (sample ? sample : "(no sample)"));
        ASSERT_NE(sample, nullptr);

        CImiVarPtr first;
        ASSERT_TRUE(tag->ParseValue(first, sample));
        CStringA text;
        ASSERT_TRUE(tag->FormatValue(first, text));
        CImiVarPtr second;
        ASSERT_TRUE(tag->ParseValue(second, text)) << text;
        EXPECT_EQ(RawBytes(second), RawBytes(first)) << text;
        CStringA again;
        ASSERT_TRUE(tag->FormatValue(second, again));
        EXPECT_EQ(again, text);
        ++swept;
    });
    EXPECT_GT(swept, 1000u);
}

}  // namespace
}  // namespace catalogue
