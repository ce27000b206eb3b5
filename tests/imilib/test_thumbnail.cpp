/*
 * Checks the two thumbnail classes and the function that computes their size, using small images
 * built in memory. Pixels enter a thumbnail through Decode or ResampleFrom, are looked at through
 * GetBitmap, and leave through Encode, which succeeds for the compressed class alone. A call that
 * returns false must leave the earlier bitmap or the caller's output as it was, so several tests
 * fill those with a known value first. The fitting tests then chain the steps: decode a whole
 * image, compute the fitted size, resample, encode, and decode the result again.
 */
#include "imilib/thumbnail.h"

#include "imilib/codec/codec.h"
#include "support/images.h"

#include <gtest/gtest.h>

#include <string>

namespace IMILib {
namespace {

using TestSupport::Rgb;

// One flat colour for the test images, so that scaling cannot change a pixel and only codec loss
// has to be allowed for in the comparisons. The three channels differ clearly, so swapped red and
// blue would fail.
constexpr Rgb kOrange{240, 140, 20};

TEST(CImiThumbnailTest, ClassTree)
{
    struct Case
    {
        // A reference, because the descriptor's identity matters: class checks compare addresses,
        // as the base check below does.
        const CImiClassDescriptor& descriptor;
        const char* name;
    };
    const Case cases[] = {
        {CImiThumbnail::s_classDescriptor, "IMILib::CImiThumbnail"},
        {CImiThumbnailCompressed::s_classDescriptor, "IMILib::CImiThumbnailCompressed"},
        {CImiThumbnailUncompressed::s_classDescriptor, "IMILib::CImiThumbnailUncompressed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.descriptor.name, c.name);
    EXPECT_EQ(CImiThumbnail::s_classDescriptor.base, &CImiRefCounted::s_classDescriptor);

    const CImiPtr<CImiThumbnailCompressed> compressed = CImiThumbnailCompressed::CreateInstance();
    const CImiPtr<CImiThumbnailUncompressed> uncompressed = CImiThumbnailUncompressed::CreateInstance();
    // The smart pointer holds the one reference to a new instance; a count of 2 here would mean
    // the object is never freed.
    EXPECT_EQ(compressed->GetRefCount(), 1u);
    // IsOfClass wants the exact class, while IsKindOfClass also accepts a base. The compressed
    // thumbnail is therefore a kind of CImiThumbnail but not of that class, and the two derived
    // classes are not kinds of each other.
    EXPECT_TRUE(IsOfClass(compressed.Get(), CImiThumbnailCompressed::s_classDescriptor));
    EXPECT_TRUE(IsKindOfClass(compressed.Get(), CImiThumbnail::s_classDescriptor));
    EXPECT_TRUE(IsKindOfClass(uncompressed.Get(), CImiThumbnail::s_classDescriptor));
    EXPECT_TRUE(IsKindOfClass(uncompressed.Get(), CImiRefCounted::s_classDescriptor));
    EXPECT_FALSE(IsOfClass(compressed.Get(), CImiThumbnail::s_classDescriptor));
    EXPECT_FALSE(IsKindOfClass(uncompressed.Get(), CImiThumbnailCompressed::s_classDescriptor));
    // A new thumbnail has no image until a Decode or ResampleFrom succeeds.
    EXPECT_TRUE(compressed->GetBitmap().IsEmpty());
}

TEST(CImiThumbnailTest, EachKindDecodesItsOwnFormatOnly)
{
    // The three images have different sizes, so a width or height that came from the wrong buffer
    // would show.
    const std::vector<std::uint8_t> jpeg = TestSupport::MakeJpeg(160, 120, kOrange);
    const std::vector<std::uint8_t> tiff = TestSupport::MakeTiff(80, 60, kOrange);
    const std::vector<std::uint8_t> png = TestSupport::MakePng(40, 30, kOrange);
    const std::vector<std::uint8_t> junk(200, 0x42);
    struct Case
    {
        const char* name;
        CImiPtr<CImiThumbnail> thumbnail;
        // Refers to the vectors declared above, which must outlive the table.
        const std::vector<std::uint8_t>& bytes;
        bool decodes;
        std::uint32_t width;
        std::uint32_t height;
    };
    // Each row has its own new thumbnail. That is why a refused format can be checked as 0 by 0:
    // no earlier image is there to be kept.
    const Case cases[] = {
        {"compressed from jpeg", CImiThumbnailCompressed::CreateInstance(), jpeg, true, 160, 120},
        {"compressed from tiff", CImiThumbnailCompressed::CreateInstance(), tiff, false, 0, 0},
        {"compressed from png", CImiThumbnailCompressed::CreateInstance(), png, false, 0, 0},
        {"compressed from junk", CImiThumbnailCompressed::CreateInstance(), junk, false, 0, 0},
        {"uncompressed from tiff", CImiThumbnailUncompressed::CreateInstance(), tiff, true, 80, 60},
        {"uncompressed from jpeg", CImiThumbnailUncompressed::CreateInstance(), jpeg, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is const, but that covers the smart pointer and not the thumbnail behind it, so
        // Decode can still change the object.
        EXPECT_EQ(c.thumbnail->Decode(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size())), c.decodes);
        EXPECT_EQ(c.thumbnail->GetBitmap().GetWidth(), c.width);
        EXPECT_EQ(c.thumbnail->GetBitmap().GetHeight(), c.height);
    }
}

TEST(CImiThumbnailTest, FailedDecodeKeepsTheImage)
{
    const CImiPtr<CImiThumbnailCompressed> thumbnail = CImiThumbnailCompressed::CreateInstance();
    const std::vector<std::uint8_t> jpeg = TestSupport::MakeJpeg(32, 24, kOrange);
    ASSERT_TRUE(thumbnail->Decode(jpeg.data(), static_cast<std::uint32_t>(jpeg.size())));
    // Half of the file still starts as a valid JPEG, so the decoder gets past the header before it
    // runs out of data. The call must report failure and must not leave a partly decoded bitmap
    // behind.
    EXPECT_FALSE(thumbnail->Decode(jpeg.data(), static_cast<std::uint32_t>(jpeg.size() / 2)));
    EXPECT_EQ(thumbnail->GetBitmap().GetWidth(), 32u);
}

TEST(CImiThumbnailTest, CompressedEncodesJpegAndUncompressedNever)
{
    const std::vector<std::uint8_t> tiff = TestSupport::MakeTiff(40, 30, kOrange);
    const CImiPtr<CImiThumbnailUncompressed> uncompressed = CImiThumbnailUncompressed::CreateInstance();
    ASSERT_TRUE(uncompressed->Decode(tiff.data(), static_cast<std::uint32_t>(tiff.size())));
    // A marker value: a refused Encode must neither clear the vector nor append to it.
    std::vector<std::uint8_t> out = {7};
    EXPECT_FALSE(uncompressed->Encode(out));
    EXPECT_EQ(out, std::vector<std::uint8_t>{7});

    // The class can encode, but there is no bitmap yet, so this is refused for a different reason
    // than the uncompressed one above.
    const CImiPtr<CImiThumbnailCompressed> empty = CImiThumbnailCompressed::CreateInstance();
    EXPECT_FALSE(empty->Encode(out));
    EXPECT_EQ(out, std::vector<std::uint8_t>{7});

    const CImiPtr<CImiThumbnailCompressed> compressed = CImiThumbnailCompressed::CreateInstance();
    // TIFF pixels become a JPEG by way of the bitmap: the compressed thumbnail takes them over at
    // an unchanged 40 by 30 and then encodes them. The successful Encode replaces the marker in
    // the vector; with the 7 left in front, the Decode below would not find a JPEG.
    ASSERT_TRUE(compressed->ResampleFrom(uncompressed->GetBitmap(), 40, 30));
    ASSERT_TRUE(compressed->Encode(out));
    const CImiPtr<CImiThumbnailCompressed> again = CImiThumbnailCompressed::CreateInstance();
    ASSERT_TRUE(again->Decode(out.data(), static_cast<std::uint32_t>(out.size())));
    EXPECT_EQ(again->GetBitmap().GetWidth(), 40u);
    EXPECT_EQ(again->GetBitmap().GetHeight(), 30u);
    // The centre of the 40 by 30 image, with the channels stored in the order red, green, blue.
    // The tolerance is for the lossy JPEG step.
    const std::uint8_t* p = again->GetBitmap().GetPixel(20, 15);
    EXPECT_NEAR(p[0], kOrange.r, 12);
    EXPECT_NEAR(p[1], kOrange.g, 12);
    EXPECT_NEAR(p[2], kOrange.b, 12);
}

TEST(FitThumbnailSizeTest, FitsInto160By160)
{
    struct Case
    {
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t fitWidth;
        std::uint32_t fitHeight;
    };
    // The longer side becomes 160 and the other is scaled by the same factor and truncated, but
    // never below 1. For 10000 by 10 the height is 160 * 10 / 10000 = 0.16, which would truncate
    // to 0 and is raised to 1. The row with 0xFFFFFFFF fails if the product with 160 is formed in
    // 32 bits.
    const Case cases[] = {
        {4000, 3000, 160, 120},
        {3000, 4000, 120, 160},
        {500, 500, 160, 160},
        {10000, 10, 160, 1},
        {10, 10000, 1, 160},
        {0xFFFFFFFF, 1, 160, 1},
        {1999, 1000, 160, 80},  // 80.04 truncated
        {1000, 1999, 80, 160},
        {100, 50, 160, 80},     // small images grow
        {1, 1, 160, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::uint32_t w = 0, h = 0;
        ASSERT_TRUE(FitThumbnailSize(c.width, c.height, w, h));
        EXPECT_EQ(w, c.fitWidth);
        EXPECT_EQ(h, c.fitHeight);
    }
    // A side of zero has no ratio to keep, so the call returns false and leaves the output alone,
    // as the 7 shows.
    std::uint32_t w = 7, h = 7;
    EXPECT_FALSE(FitThumbnailSize(0, 100, w, h));
    EXPECT_FALSE(FitThumbnailSize(100, 0, w, h));
    EXPECT_EQ(w, 7u);
}

// What the batch edit does for a file without a thumbnail: decode the whole image, fit,
// resample, encode.
TEST(FitThumbnailSizeTest, ResamplesWholeImagesToTheFittedSize)
{
    struct Case
    {
        int width;
        int height;
        std::uint32_t fitWidth;
        std::uint32_t fitHeight;
    };
    const Case cases[] = {
        {4000, 3000, 160, 120},
        {3000, 4000, 120, 160},
        {900, 900, 160, 160},
        {10000, 10, 160, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::vector<std::uint8_t> file = TestSupport::MakeJpeg(c.width, c.height, kOrange, 75);
        CImiBitmap image;
        // This overload is given no format and has to find it from the bytes; the check at the end
        // of the loop names Jpeg instead.
        ASSERT_EQ(DecodeImage(file.data(), file.size(), image), S_OK);
        std::uint32_t w = 0, h = 0;
        ASSERT_TRUE(FitThumbnailSize(image.GetWidth(), image.GetHeight(), w, h));
        const CImiPtr<CImiThumbnailCompressed> thumbnail = CImiThumbnailCompressed::CreateInstance();
        ASSERT_TRUE(thumbnail->ResampleFrom(image, w, h));
        EXPECT_EQ(thumbnail->GetBitmap().GetWidth(), c.fitWidth);
        EXPECT_EQ(thumbnail->GetBitmap().GetHeight(), c.fitHeight);
        // Halving stays inside the bitmap even for the flattest case: at 160 by 1 the pixel is
        // (80, 0).
        const std::uint8_t* p = thumbnail->GetBitmap().GetPixel(w / 2, h / 2);
        EXPECT_NEAR(p[0], kOrange.r, 8);
        EXPECT_NEAR(p[1], kOrange.g, 8);
        EXPECT_NEAR(p[2], kOrange.b, 8);

        std::vector<std::uint8_t> jpeg;
        ASSERT_TRUE(thumbnail->Encode(jpeg));
        CImiBitmap decoded;
        ASSERT_EQ(DecodeImage(jpeg.data(), jpeg.size(), ImiImageFormat::Jpeg, decoded), S_OK);
        EXPECT_EQ(decoded.GetWidth(), c.fitWidth);
        EXPECT_EQ(decoded.GetHeight(), c.fitHeight);
    }
}

TEST(CImiThumbnailTest, ResampleFailureLeavesTheImage)
{
    const CImiPtr<CImiThumbnailCompressed> thumbnail = CImiThumbnailCompressed::CreateInstance();
    CImiBitmap source;
    // Two pixels in one row at three bytes each, which makes the six bytes.
    ASSERT_TRUE(source.Assign(2, 1, {1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(thumbnail->ResampleFrom(source, 4, 2));
    // One call has a target width of zero and the next an empty source. Both must fail before the
    // 4 by 2 bitmap from the first call is touched.
    EXPECT_FALSE(thumbnail->ResampleFrom(source, 0, 2));
    EXPECT_FALSE(thumbnail->ResampleFrom(CImiBitmap(), 4, 2));
    EXPECT_EQ(thumbnail->GetBitmap().GetWidth(), 4u);
}

}  // namespace
}  // namespace IMILib
