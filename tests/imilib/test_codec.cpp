/*
 * Exercises format detection, decoding, JPEG encoding, bicubic resampling and the bitmap that
 * carries pixels between them. Images are built in memory from known colours, so a decoded result
 * can be compared with the pixels that went in. The table from Formats feeds both the decoding and
 * the truncation test, so a format added there gets both. Tests of refused input mostly start from
 * a small sentinel bitmap and require it back unchanged, because a failing call must not touch its
 * output.
 */
#include "imilib/codec/codec.h"

#include "imilib/results.h"
#include "support/images.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace IMILib {
namespace {

using TestSupport::Rgb;
using TestSupport::TestPixels;

// The channels within each colour differ widely, so swapped channels show as well: red read as
// blue, green, red would be 190 off in its first channel, far beyond any tolerance used here.
constexpr Rgb kRed{220, 20, 30};
constexpr Rgb kGreen{30, 200, 40};
constexpr Rgb kBlue{20, 40, 210};
constexpr Rgb kYellow{230, 220, 30};

// 64 x 48 with a colour per quadrant: a decode that flips or mirrors shows.
TestPixels Quadrants()
{
    return TestSupport::QuadrantPixels(64, 48, kRed, kGreen, kBlue, kYellow);
}

// Compares the three bytes at a pixel in the order red, green, blue. The position has to lie
// inside the bitmap, so callers assert the decode or check the size first.
void ExpectPixelNear(const CImiBitmap& bitmap, std::uint32_t x, std::uint32_t y, Rgb expected, int tolerance)
{
    const std::uint8_t* p = bitmap.GetPixel(x, y);
    EXPECT_NEAR(p[0], expected.r, tolerance) << "red at " << x << "," << y;
    EXPECT_NEAR(p[1], expected.g, tolerance) << "green at " << x << "," << y;
    EXPECT_NEAR(p[2], expected.b, tolerance) << "blue at " << x << "," << y;
}

// Samples the middle of each quadrant, away from the borders where JPEG compression or resampling
// blends neighbouring colours. At 64 x 48 the points are (16,12), (48,12), (16,36) and (48,36).
// The points derive from the bitmap's own size, so the same check serves resampled images.
void ExpectQuadrants(const CImiBitmap& bitmap, int tolerance)
{
    const std::uint32_t w = bitmap.GetWidth(), h = bitmap.GetHeight();
    ExpectPixelNear(bitmap, w / 4, h / 4, kRed, tolerance);
    ExpectPixelNear(bitmap, 3 * w / 4, h / 4, kGreen, tolerance);
    ExpectPixelNear(bitmap, w / 4, 3 * h / 4, kBlue, tolerance);
    ExpectPixelNear(bitmap, 3 * w / 4, 3 * h / 4, kYellow, tolerance);
}

// A bitmap that a failed call must leave alone.
CImiBitmap Sentinel()
{
    CImiBitmap bitmap;
    // One by two pixels at three bytes each takes exactly these six values. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(bitmap.Assign(1, 2, {1, 2, 3, 4, 5, 6}));
    return bitmap;
}

// Compares the size and all the bytes, so even a partial write by a failed call is caught.
void ExpectSentinel(const CImiBitmap& bitmap)
{
    EXPECT_EQ(bitmap.GetWidth(), 1u);
    EXPECT_EQ(bitmap.GetHeight(), 2u);
    EXPECT_EQ(bitmap.GetPixels(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
}

struct FormatCase
{
    const char* name;
    std::function<std::vector<std::uint8_t>(const TestPixels&)> make;
    ImiImageFormat format;
    // Largest difference allowed per colour channel: 0 for lossless storage, more for JPEG, which
    // changes the values slightly.
    int tolerance;
};

std::vector<FormatCase> Formats()
{
    return {
        {"jpeg", [](const TestPixels& p) { return TestSupport::MakeJpeg(p); }, ImiImageFormat::Jpeg, 12},
        {"tiff", [](const TestPixels& p) { return TestSupport::MakeTiff(p); }, ImiImageFormat::Tiff, 0},
        {"tiff lzw", [](const TestPixels& p) { return TestSupport::MakeTiff(p, 5); }, ImiImageFormat::Tiff, 0},
        {"png", [](const TestPixels& p) { return TestSupport::MakePng(p); }, ImiImageFormat::Png, 0},
        {"bmp", [](const TestPixels& p) { return TestSupport::MakeBmp(p); }, ImiImageFormat::Bmp, 0},
        {"psd", [](const TestPixels& p) { return TestSupport::MakePsd(p); }, ImiImageFormat::Psd, 0},
    };
}

TEST(CodecTest, DetectsTheFormatByTheFirstBytes)
{
    struct Case
    {
        // Entries with zero bytes inside pass an explicit length, since building the string from
        // the literal alone would stop at the first zero.
        std::string bytes;
        ImiImageFormat expected;
    };
    // Near misses sit beside the real signatures. Two bytes of a JPEG are too few, "IIRO" shares
    // just its first two letters with a TIFF, and "GIF88a" is neither of the two GIF versions.
    // "II+" followed by a zero is the BigTIFF header and counts as TIFF.
    const Case cases[] = {
        {std::string("\xFF\xD8\xFF\xE0", 4), ImiImageFormat::Jpeg},
        {std::string("\xFF\xD8", 2), ImiImageFormat::Unknown},
        {std::string("II*\0\x08\0\0\0", 8), ImiImageFormat::Tiff},
        {std::string("MM\0*\0\0\0\x08", 8), ImiImageFormat::Tiff},
        {std::string("II+\0", 4), ImiImageFormat::Tiff},
        {std::string("IIRO", 4), ImiImageFormat::Unknown},
        {std::string("\x89PNG\r\n\x1A\n", 8), ImiImageFormat::Png},
        {std::string("\x89PNG", 4), ImiImageFormat::Unknown},
        {"8BPS", ImiImageFormat::Psd},
        {"BM", ImiImageFormat::Bmp},
        {"GIF89a", ImiImageFormat::Gif},
        {"GIF87a", ImiImageFormat::Gif},
        {"GIF88a", ImiImageFormat::Unknown},
        {"<?xml version", ImiImageFormat::Unknown},
        {"", ImiImageFormat::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(DetectImageFormat(c.bytes.data(), c.bytes.size()), c.expected);
    }
    // A null pointer gives Unknown even when the length claims four bytes.
    EXPECT_EQ(DetectImageFormat(nullptr, 4), ImiImageFormat::Unknown);
}

TEST(CodecTest, DecodesEachFormatToItsSizeAndPixels)
{
    for (const FormatCase& c : Formats()) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> bytes = c.make(Quadrants());
        ASSERT_EQ(DetectImageFormat(bytes.data(), bytes.size()), c.format);
        CImiBitmap bitmap;
        // Asserted, because the pixel checks below would read from an empty bitmap after a failed
        // decode.
        ASSERT_EQ(DecodeImage(bytes.data(), bytes.size(), bitmap), S_OK);
        EXPECT_EQ(bitmap.GetWidth(), 64u);
        EXPECT_EQ(bitmap.GetHeight(), 48u);
        // Three bytes per pixel and no padding between rows: 64 * 48 * 3 = 9216.
        ASSERT_EQ(bitmap.GetPixels().size(), 64u * 48u * 3u);
        ExpectQuadrants(bitmap, c.tolerance);

        // The overload that is told the format must accept the same bytes as the one that detects
        // it.
        CImiBitmap again;
        EXPECT_EQ(DecodeImage(bytes.data(), bytes.size(), c.format, again), S_OK);
    }
}

TEST(CodecTest, JpegOfAGivenSizeAndColour)
{
    // Neither side is a multiple of the 8-pixel JPEG block: 333 = 41 * 8 + 5 and 77 = 9 * 8 + 5.
    // The last pixel, (332,76), therefore comes from a block that is only partly used.
    const std::vector<std::uint8_t> jpeg = TestSupport::MakeJpeg(333, 77, kBlue, 80);
    CImiBitmap bitmap;
    ASSERT_EQ(DecodeImage(jpeg.data(), jpeg.size(), ImiImageFormat::Jpeg, bitmap), S_OK);
    EXPECT_EQ(bitmap.GetWidth(), 333u);
    EXPECT_EQ(bitmap.GetHeight(), 77u);
    ExpectPixelNear(bitmap, 0, 0, kBlue, 8);
    ExpectPixelNear(bitmap, 332, 76, kBlue, 8);
    ExpectPixelNear(bitmap, 166, 38, kBlue, 8);
}

// A format named by the caller is binding: a valid PNG passed as JPEG has to fail and not be
// decoded as what it really is.
TEST(CodecTest, BytesThatAreNoImageFail)
{
    const std::string text = "not an image at all, just some text";
    const std::vector<std::uint8_t> jpeg = TestSupport::MakeJpeg(Quadrants());
    const std::vector<std::uint8_t> png = TestSupport::MakePng(Quadrants());
    struct Case
    {
        const char* name;
        const void* data;
        std::size_t size;
        ImiImageFormat format;
    };
    const Case cases[] = {
        {"text", text.data(), text.size(), ImiImageFormat::Unknown},
        {"text as png", text.data(), text.size(), ImiImageFormat::Png},
        {"no bytes", text.data(), 0, ImiImageFormat::Unknown},
        {"null", nullptr, 16, ImiImageFormat::Jpeg},
        {"jpeg as tiff", jpeg.data(), jpeg.size(), ImiImageFormat::Tiff},
        {"png as jpeg", png.data(), png.size(), ImiImageFormat::Jpeg},
        {"jpeg signature only", jpeg.data(), 3, ImiImageFormat::Jpeg},
        {"gif signature only", "GIF89a", 6, ImiImageFormat::Gif},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImiBitmap bitmap = Sentinel();
        EXPECT_EQ(DecodeImage(c.data, c.size, c.format, bitmap), IMI_E_DECODE);
        ExpectSentinel(bitmap);
        // Only rows without a named format are repeated with detection. A row such as "jpeg as
        // tiff" holds a valid image, which detection would recognise and decode.
        if (c.format == ImiImageFormat::Unknown) {
            EXPECT_EQ(DecodeImage(c.data, c.size, bitmap), IMI_E_DECODE);
        }
    }
}

TEST(CodecTest, TruncatedImagesFail)
{
    for (const FormatCase& c : Formats()) {
        // With nine tenths kept, just the tail is missing, and that must still be an error and not
        // a partly filled picture.
        for (const double kept : {0.5, 0.9}) {
            SCOPED_TRACE(std::string(c.name) + " cut to " + std::to_string(kept));
            std::vector<std::uint8_t> bytes = c.make(Quadrants());
            bytes.resize(static_cast<std::size_t>(static_cast<double>(bytes.size()) * kept));
            CImiBitmap bitmap = Sentinel();
            EXPECT_EQ(DecodeImage(bytes.data(), bytes.size(), bitmap), IMI_E_DECODE);
            ExpectSentinel(bitmap);
        }
    }
}

// Offset of the first segment with the given marker in a JPEG, or 0.
std::size_t FindJpegSegment(const std::vector<std::uint8_t>& jpeg, std::uint8_t marker)
{
    // Starts behind the two-byte start-of-image marker. No segment can begin at 0, which leaves 0
    // free to mean not found.
    std::size_t i = 2;
    // The four bytes are the marker and the length, so neither is read past the end.
    while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF) {
        if (jpeg[i + 1] == marker)
            return i;
        // The big-endian length counts its own two bytes but not the marker, hence the extra 2. A
        // segment at 2 with length 16 leads to the next one at 20.
        i += 2 + (std::size_t{jpeg[i + 2]} << 8 | jpeg[i + 3]);
    }
    return 0;
}

void PutBigEndian16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value);
}

// Writes the high half first: 20000 is 0x4E20 and becomes 00 00 4E 20. Four bytes must exist from
// the given offset on.
void PutBigEndian32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    PutBigEndian16(bytes, at, static_cast<std::uint16_t>(value >> 16));
    PutBigEndian16(bytes, at + 2, static_cast<std::uint16_t>(value));
}

// Sets a SHORT or LONG entry of the first IFD of a little-endian TIFF.
void PatchTiffEntry(std::vector<std::uint8_t>& tiff, std::uint16_t tag, std::uint32_t value)
{
    auto get16 = [&](std::size_t at) { return static_cast<std::uint16_t>(tiff[at] | tiff[at + 1] << 8); };
    // Bytes 4 to 7 of the header hold the offset of the first IFD, lowest byte first.
    const std::size_t ifd = tiff[4] | tiff[5] << 8 | tiff[6] << 16 | std::size_t{tiff[7]} << 24;
    for (std::size_t i = 0, n = get16(ifd); i < n; ++i) {
        // An IFD is a two-byte entry count followed by entries of 12 bytes: tag, type, count, and
        // the value at offset 8.
        const std::size_t entry = ifd + 2 + 12 * i;
        if (get16(entry) != tag)
            continue;
        // Type 3 is SHORT and fills two bytes of the value field; otherwise four are written.
        // 60000 is 0xEA60, stored as 60 EA.
        const int bytes = get16(entry + 2) == 3 ? 2 : 4;
        for (int b = 0; b < bytes; ++b)
            tiff[entry + 8 + b] = static_cast<std::uint8_t>(value >> (8 * b));
        return;
    }
    // Without this, a missing tag would leave the image intact and the test would run on something
    // other than it claims.
    ADD_FAILURE() << "no TIFF tag " << tag;
}

TEST(CodecTest, RefusesSizesThatAreZeroAbsurdOrBeyondTheBytes)
{
    const TestPixels pixels = TestSupport::SolidPixels(16, 16, kGreen);
    const std::vector<std::uint8_t> jpeg = TestSupport::MakeJpeg(pixels);
    const std::size_t sof = FindJpegSegment(jpeg, 0xC0);
    // An offset of 0 would send the patches below into the start of the file instead of the frame
    // header.
    ASSERT_NE(sof, 0u);
    const std::vector<std::uint8_t> png = TestSupport::MakePng(pixels);
    const std::vector<std::uint8_t> tiff = TestSupport::MakeTiff(pixels);
    const std::vector<std::uint8_t> bmp = TestSupport::MakeBmp(pixels);

    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::function<void(std::vector<std::uint8_t>&)> patch;
    };
    const Case cases[] = {
        // 65535 x 65535 is more than 2^28 pixels.
        {"jpeg 65535 x 65535", jpeg,
         [&](auto& b) {
             // Behind the marker, the length and one precision byte come the height at offset 5
             // and the width at offset 7.
             PutBigEndian16(b, sof + 5, 0xFFFF);
             PutBigEndian16(b, sof + 7, 0xFFFF);
         }},
        {"jpeg width 0", jpeg, [&](auto& b) { PutBigEndian16(b, sof + 7, 0); }},
        {"png 20000 x 20000", png,
         [](auto& b) {
             // The 8-byte signature and the length and type of the first chunk put the width at 16
             // and the height at 20. 20000 * 20000 is 400,000,000, above 2^28 = 268,435,456.
             PutBigEndian32(b, 16, 20000);
             PutBigEndian32(b, 20, 20000);
         }},
        {"png height 0", png, [](auto& b) { PutBigEndian32(b, 20, 0); }},
        {"tiff 60000 x 60000", tiff,
         [](auto& b) {
             // Tags 256 and 257 are the width and the height.
             PatchTiffEntry(b, 256, 60000);
             PatchTiffEntry(b, 257, 60000);
         }},
        {"tiff width 0", tiff, [](auto& b) { PatchTiffEntry(b, 256, 0); }},
        // Uncompressed pixels that the file cannot hold.
        {"tiff 1000 x 1000 in 800 bytes", tiff,
         [](auto& b) {
             // A million pixels is well below 2^28, so the limit on pixels cannot catch this one;
             // the size has to be weighed against the bytes present.
             PatchTiffEntry(b, 256, 1000);
             PatchTiffEntry(b, 257, 1000);
         }},
        {"bmp 1000 x 1000 in 800 bytes", bmp,
         [](auto& b) {
             // 0x03E8 is 1000.
             b[18] = 0xE8, b[19] = 0x03;  // width, little-endian
             b[22] = 0xE8, b[23] = 0x03;  // height
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = c.bytes;
        c.patch(bytes);
        CImiBitmap bitmap = Sentinel();
        EXPECT_EQ(DecodeImage(bytes.data(), bytes.size(), bitmap), IMI_E_DECODE);
        ExpectSentinel(bitmap);
    }
}

TEST(CodecTest, LibrariesPrintNothing)
{
    std::vector<std::uint8_t> tiff = TestSupport::MakeTiff(Quadrants());
    PatchTiffEntry(tiff, 259, 7);  // claims JPEG compression for raw strips
    std::vector<std::uint8_t> jpeg = TestSupport::MakeJpeg(Quadrants());
    const std::size_t sos = FindJpegSegment(jpeg, 0xDA);
    ASSERT_NE(sos, 0u);
    // Begins past the scan header, which takes 14 bytes for three components, so the damage falls
    // in the compressed data. The last two bytes, the end marker, are kept.
    for (std::size_t i = sos + 20; i < jpeg.size() - 2; i += 7)
        jpeg[i] = static_cast<std::uint8_t>(jpeg[i] == 0xFF ? 0 : jpeg[i] ^ 0x5A);

    // Capturing begins once the fixtures are built, so just the decoding counts. The results of
    // the calls are ignored, as damaged data may or may not decode; only silence is required.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    CImiBitmap bitmap;
    DecodeImage(tiff.data(), tiff.size(), bitmap);
    DecodeImage(jpeg.data(), jpeg.size(), bitmap);
    tiff.resize(tiff.size() / 3);
    DecodeImage(tiff.data(), tiff.size(), bitmap);
    // Six bytes end in the middle of the offset to the first IFD.
    DecodeImage(tiff.data(), 6, bitmap);
    jpeg.resize(jpeg.size() / 2);
    DecodeImage(jpeg.data(), jpeg.size(), bitmap);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}

TEST(CodecTest, EncodesJpegThatDecodesBack)
{
    const std::vector<std::uint8_t> png = TestSupport::MakePng(Quadrants());
    CImiBitmap source;
    ASSERT_EQ(DecodeImage(png.data(), png.size(), source), S_OK);
    std::vector<std::uint8_t> jpeg;
    ASSERT_EQ(EncodeJpeg(source, 50, jpeg), S_OK);
    EXPECT_EQ(DetectImageFormat(jpeg.data(), jpeg.size()), ImiImageFormat::Jpeg);
    CImiBitmap decoded;
    ASSERT_EQ(DecodeImage(jpeg.data(), jpeg.size(), ImiImageFormat::Jpeg, decoded), S_OK);
    EXPECT_EQ(decoded.GetWidth(), 64u);
    EXPECT_EQ(decoded.GetHeight(), 48u);
    // Twice the tolerance of the JPEG fixture, as quality 50 loses more detail.
    ExpectQuadrants(decoded, 24);

    std::vector<std::uint8_t> lower;
    ASSERT_EQ(EncodeJpeg(source, 10, lower), S_OK);
    // A smaller result shows that the quality value takes effect.
    EXPECT_LT(lower.size(), jpeg.size());
}

TEST(CodecTest, EncodeRefusesWhatItCannotEncode)
{
    const std::vector<std::uint8_t> before = {9, 9};
    struct Case
    {
        const char* name;
        CImiBitmap bitmap;
        int quality;
    };
    // Each row is wrong in one respect: the empty bitmap comes with a usable quality, and the
    // qualities just outside 1 to 100 come with a usable bitmap.
    Case cases[] = {
        {"empty", CImiBitmap(), 50},
        {"quality 0", Sentinel(), 0},
        {"quality 101", Sentinel(), 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> out = before;
        EXPECT_EQ(EncodeJpeg(c.bitmap, c.quality, out), E_INVALIDARG);
        EXPECT_EQ(out, before);
    }
}

TEST(CodecTest, ResamplesToTheGivenSizeKeepingTheLayout)
{
    const std::vector<std::uint8_t> png = TestSupport::MakePng(Quadrants());
    CImiBitmap source;
    ASSERT_EQ(DecodeImage(png.data(), png.size(), source), S_OK);
    struct Case
    {
        std::uint32_t width;
        std::uint32_t height;
    };
    // Smaller, larger and unchanged sizes, and 7 x 31, which drops the proportions and so needs
    // each axis scaled on its own.
    const Case cases[] = {{16, 12}, {160, 120}, {64, 48}, {7, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        CImiBitmap out;
        ASSERT_EQ(ResampleBicubic(source, c.width, c.height, out), S_OK);
        EXPECT_EQ(out.GetWidth(), c.width);
        EXPECT_EQ(out.GetHeight(), c.height);
        ExpectQuadrants(out, 3);
    }
}

TEST(CodecTest, ResampleRefusesEmptySizes)
{
    const CImiBitmap source = Sentinel();
    struct Case
    {
        std::uint32_t width;
        std::uint32_t height;
    };
    // The last pair is 2^15 * 2^14 = 2^29 pixels: each side is acceptable alone, but the product
    // exceeds 2^28.
    const Case cases[] = {{0, 10}, {10, 0}, {1u << 15, 1u << 14}};
    for (const Case& c : cases) {
        CImiBitmap out = Sentinel();
        EXPECT_EQ(ResampleBicubic(source, c.width, c.height, out), E_INVALIDARG);
        ExpectSentinel(out);
    }
    CImiBitmap out;
    // Here the target size is fine and the empty source is the reason for the refusal.
    EXPECT_EQ(ResampleBicubic(CImiBitmap(), 10, 10, out), E_INVALIDARG);
}

TEST(CImiBitmapTest, AssignChecksTheSizes)
{
    CImiBitmap bitmap = Sentinel();
    // Two by two pixels need 12 bytes, so 11 is one short.
    EXPECT_FALSE(bitmap.Assign(2, 2, std::vector<std::uint8_t>(11)));
    // No bytes is the right amount for a width of 0, so the zero side needs a check of its own.
    EXPECT_FALSE(bitmap.Assign(0, 2, {}));
    EXPECT_FALSE(bitmap.Assign(1u << 16, 1u << 13, {}));
    ExpectSentinel(bitmap);
    EXPECT_TRUE(bitmap.Assign(2, 1, {1, 2, 3, 4, 5, 6}));
    // Pixel (1,0) starts at byte 3, which holds the value 4.
    EXPECT_EQ(bitmap.GetPixel(1, 0)[0], 4);
    bitmap.Clear();
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_EQ(bitmap.GetWidth(), 0u);
}

}  // namespace
}  // namespace IMILib
