// The exiv2 adapter on its own: what it hands to exiv2 and what exiv2's failures become.

#include "imilib/exiv2adapter.h"
#include "imilib/results.h"
#include "support/exiv2fixtures.h"
#include "support/images.h"

#include <gtest/gtest.h>

#include <string>

namespace IMILib {
namespace {

// The little-endian bytes of the first record of an Exif tag of the Image group, as text.
std::string ImageTagText(const Exiv2::Image& image, std::uint16_t tag, std::uint32_t& count)
{
    // Reads from the image object as it stands, so applied changes show without a write.
    ImiExiv2RecordList exif;
    EXPECT_EQ(Exiv2ReadExif(image, exif), S_OK);
    for (const ImiExiv2Record& record : exif.records) {
        if (record.group == 1 && record.tag == tag) {
            count = record.count;
            // Built from the record's size, so terminators take part in the comparison instead of
            // ending the text.
            return std::string(reinterpret_cast<const char*>(exif.DataOf(record)), record.size);
        }
    }
    count = 0;
    return "<none>";
}

// The bytes are taken as they are, without the string's own terminator, so each test decides
// whether a text arrives with one.
ImiExiv2Change AsciiChange(std::uint16_t tag, const std::string& bytes)
{
    ImiExiv2Change change;
    change.group = 1;
    change.tag = tag;
    change.type = kExiv2AsciiType;
    change.bytes.assign(bytes.begin(), bytes.end());
    return change;
}

TEST(ImageAdapter, ExifTextsGainOneTerminator)
{
    TestSupport::Exiv2Metadata m;
    m.exif = {{"Exif.Image.Model", "OX-400", ""}};
    std::vector<std::uint8_t> bytes = TestSupport::MakeJpegWithMetadata(m);
    CImiExiv2ImagePtr image;
    ASSERT_EQ(Exiv2OpenImage(bytes.data(), static_cast<std::uint32_t>(bytes.size()), image), S_OK);
    ASSERT_EQ(Exiv2ReadMetadata(*image), S_OK);

    // Covers the three cases in one call: three bytes without a terminator become four, "Mk" with
    // its zero stays at three, and an empty text becomes a single zero.
    ASSERT_EQ(Exiv2ApplyExifChanges(*image, {AsciiChange(0x0110, "Z-9"), AsciiChange(0x010F, std::string("Mk\0", 3)),
                                             AsciiChange(0x013B, "")}),
              S_OK);
    std::uint32_t count = 0;
    EXPECT_EQ(ImageTagText(*image, 0x0110, count), std::string("Z-9\0", 4));
    EXPECT_EQ(count, 4u);
    // Bytes that end in a terminator already keep their form.
    EXPECT_EQ(ImageTagText(*image, 0x010F, count), std::string("Mk\0", 3));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(ImageTagText(*image, 0x013B, count), std::string("\0", 1));
}

// A refused change is skipped without a trace, and the call still returns S_OK, so callers do not
// learn of it from the result.
TEST(ImageAdapter, ChangesThatExiv2RefusesArePassedOver)
{
    std::vector<std::uint8_t> bytes = TestSupport::MakeJpegWithMetadata({});
    CImiExiv2ImagePtr image;
    ASSERT_EQ(Exiv2OpenImage(bytes.data(), static_cast<std::uint32_t>(bytes.size()), image), S_OK);
    ASSERT_EQ(Exiv2ReadMetadata(*image), S_OK);

    ImiExiv2Change noGroup = AsciiChange(0x0110, "X");
    noGroup.group = 250;  // no group of the exiv2 group table
    ImiExiv2Change badDate;
    badDate.group = 2;
    badDate.tag = 0x0037;
    badDate.type = kExiv2DateType;
    badDate.bytes = {'1', '2'};  // exiv2 reads eight digits
    ImiExiv2Change badIptcDate = badDate;
    ImiExiv2Change eraseMissing = AsciiChange(0x0131, "");
    eraseMissing.erase = true;
    // The good change comes last on purpose: a loop that stopped at the first refusal would lose
    // it.
    EXPECT_EQ(Exiv2ApplyExifChanges(*image, {noGroup, eraseMissing, AsciiChange(0x0110, "kept")}), S_OK);
    EXPECT_EQ(Exiv2ApplyIptcChanges(*image, {badIptcDate}), S_OK);

    ImiExiv2RecordList exif;
    ImiExiv2RecordList iptc;
    ASSERT_EQ(Exiv2ReadExif(*image, exif), S_OK);
    ASSERT_EQ(Exiv2ReadIptc(*image, iptc), S_OK);
    // A single record shows that neither the unknown group nor the erasure of a missing tag added
    // anything.
    ASSERT_EQ(exif.records.size(), 1u);
    EXPECT_EQ(exif.records[0].tag, 0x0110);
    EXPECT_TRUE(iptc.records.empty());
    EXPECT_EQ(Exiv2WriteMetadata(*image), S_OK);
}

TEST(ImageAdapter, Exiv2FailuresBecomeResultCodes)
{
    std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    CImiExiv2ImagePtr image;
    // An unknown format already fails at opening and leaves the pointer empty.
    EXPECT_EQ(Exiv2OpenImage(text.data(), static_cast<std::uint32_t>(text.size()), image), IMI_E_NOTOPEN);
    EXPECT_FALSE(image);

    // The segment announces 0x40 = 64 bytes, but only two follow its length. Opening succeeds on
    // the JPEG start, so the damage first shows when the metadata is read.
    std::vector<std::uint8_t> cut = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x40, 'E', 'x'};
    ASSERT_EQ(Exiv2OpenImage(cut.data(), static_cast<std::uint32_t>(cut.size()), image), S_OK);
    EXPECT_EQ(Exiv2ReadMetadata(*image), IMI_E_READMETADATA);

    // A BMP can be opened, but exiv2 cannot write metadata to it; this gets a code of its own,
    // apart from the read failure.
    std::vector<std::uint8_t> bmp = TestSupport::MakeBmp(TestSupport::SolidPixels(4, 4, {1, 2, 3}));
    ASSERT_EQ(Exiv2OpenImage(bmp.data(), static_cast<std::uint32_t>(bmp.size()), image), S_OK);
    EXPECT_EQ(Exiv2WriteMetadata(*image), IMI_E_WRITEUNSUPPORTED);
}

}  // namespace
}  // namespace IMILib
