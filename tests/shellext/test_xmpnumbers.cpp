// The numbers that XMP properties of no catalogue list get while images load: the same for the
// same name on every thread, and seen by nothing that a command writes or the page shows, so the
// order in which a batch's workers meet new names changes no output.
#include "catalogue/xmp.h"
#include "exchange/textexchange.h"
#include "exchange/xmlexchange.h"
#include "imilib/image.h"
#include "imilib/registry.h"
#include "support/exiv2fixtures.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace IMILib;

// Eight threads look up the same 400 names at once. Each writes only to its own map, seen[t], in a
// vector sized before the first thread starts, so the test needs no lock; the maps are compared
// after all threads have been joined.
TEST(XmpNumbersTest, ThreadsAgreeOnTheNumberOfEachName)
{
    // The range check below leaves room for exactly kNames numbers, so the test relies on no other
    // unlisted name holding one when the threads start.
    catalogue::FillXmpPropertyIndex();
    constexpr int kThreads = 8;
    constexpr int kNames = 400;
    std::vector<std::map<std::string, std::uint16_t>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &seen] {
            // Each thread meets the names in an order of its own.
            for (int k = 0; k < kNames; ++k) {
                // 7 shares no factor with 400, so k * 7 modulo 400 reaches every name once in each
                // thread, and t * 53 shifts the start: thread 0 goes 0, 7, 14, thread 1 goes 53,
                // 60, 67.
                const std::string name = "unlisted" + std::to_string((k * 7 + t * 53) % kNames);
                std::uint16_t number = 0;
                // A failed lookup leaves its name out of the map. The size check finds that for
                // thread 0, the map comparison for the others.
                if (catalogue::LookupXmpPropertyNumber(1, name, number))
                    seen[t][name] = number;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    ASSERT_EQ(seen[0].size(), static_cast<std::size_t>(kNames));
    std::set<std::uint16_t> numbers;
    for (const auto& [name, number] : seen[0]) {
        numbers.insert(number);
        EXPECT_GE(number, catalogue::kXmpFirstUnlistedNumber) << name;
        EXPECT_LT(number, catalogue::kXmpFirstUnlistedNumber + kNames) << name;
    }
    // 400 distinct numbers within a range of 400 values also means that no number in the range was
    // left out.
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(kNames));
    for (int t = 1; t < kThreads; ++t)
        EXPECT_EQ(seen[t], seen[0]) << "thread " << t;
    catalogue::FillXmpPropertyIndex();
}

// What the page shows of each item, and what the exports write.
struct Observed
{
    std::vector<std::string> page;
    std::vector<std::uint8_t> xml;
    std::vector<std::uint8_t> text;
    // Kept apart from page, because these are expected to differ between runs whose page rows are
    // equal.
    std::vector<TagId> unlistedIds;
};

// Loads the image, builds one row per metadata item as the page would show it, then exports to
// path.xml and path.txt and reads both back. A second call for the same path uses the same two
// file names, so the bytes are taken into the result before returning.
Observed Observe(const CTagsRegistry& registry, const std::string& path)
{
    Observed observed;
    CImiPtr<CImiImage> image;
    registry.OpenImageFile(image, path.c_str());
    EXPECT_TRUE(image && SUCCEEDED(image->Load())) << path;
    // The failure is already recorded above; returning the empty result here avoids following a
    // null pointer.
    if (!image || !image->GetMetadata())
        return observed;
    const CImiMetadata& metadata = *image->GetMetadata();
    for (POSITION pos = metadata.GetFirstItemPosition(); pos; metadata.GetNextItemPosition(pos)) {
        const CImiMetadataItem& item = metadata.GetItemAt(pos);
        CStringA title;
        CStringA value;
        registry.GetTagTitle(title, item.GetTagId());
        registry.GetValueText(value, item.GetTagId(), item.GetValue());
        // A row holds the family, the displayable flag, the title and the value text. The tag
        // number is left out, since it may change with the order of loading.
        observed.page.push_back(std::to_string(GetTagIdFamily(item.GetTagId())) + " " +
                                std::to_string(registry.IsDisplayableTag(item.GetTagId())) + " " + title + " = " +
                                value);
        if (GetTagIdFamily(item.GetTagId()) == kFamilyXmp && GetTagIdNumber(item.GetTagId()) >= 0x8000)
            observed.unlistedIds.push_back(item.GetTagId());
    }
    EXPECT_TRUE(SUCCEEDED(ExportXmlFile(image.Get(), (path + ".xml").c_str())));
    EXPECT_TRUE(SUCCEEDED(ExportTextFile(image.Get(), (path + ".txt").c_str())));
    observed.xml = TestSupport::ReadFileBytes(path + ".xml");
    observed.text = TestSupport::ReadFileBytes(path + ".txt");
    return observed;
}

TEST(XmpNumbersTest, TheOrderInWhichNamesAreMetChangesNoOutput)
{
    CTagsRegistry registry;
    TestSupport::TempDir dir;
    auto withProperties = [](std::vector<const char*> names) {
        TestSupport::Exiv2Metadata m = TestSupport::CameraLikeMetadata();
        for (const char* name : names)
            m.xmp.push_back({std::string("Xmp.dc.") + name, std::string("text of ") + name, ""});
        return TestSupport::MakeJpegWithMetadata(m);
    };
    const std::string first = dir.Write("first.jpg", withProperties({"zetaNote", "alphaNote"}));
    const std::string second = dir.Write("second.jpg", withProperties({"alphaNote", "zetaNote", "midNote"}));
    const std::time_t now = std::time(nullptr);
    // The first entry is the access time, an hour ago, and the second the modification time, two
    // hours ago.
    const timespec times[2] = {{now - 3600, 0}, {now - 7200, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, second.c_str(), times, 0), 0);

    catalogue::FillXmpPropertyIndex();
    // The reference run: second.jpg is loaded straight after the index is filled, with no earlier
    // file to introduce its names.
    const Observed alone = Observe(registry, second);
    catalogue::FillXmpPropertyIndex();
    // first.jpg lists zetaNote before alphaNote, the reverse of second.jpg, so its names are met
    // in another order before second.jpg is loaded again.
    Observe(registry, first);
    const Observed after = Observe(registry, second);
    catalogue::FillXmpPropertyIndex();

    // The numbers themselves differ with the order...
    ASSERT_EQ(alone.unlistedIds.size(), 3u);
    // If the ids were equal here, the comparisons that follow would prove nothing about the order.
    EXPECT_NE(alone.unlistedIds, after.unlistedIds);
    // ...but neither the page nor an export shows them.
    EXPECT_EQ(after.page, alone.page);
    EXPECT_EQ(after.xml, alone.xml);
    EXPECT_EQ(after.text, alone.text);
}

}  // namespace
