// The image data of a TIFF as DescribeTiffImageData gives them: the same wherever a rewrite puts
// the blocks, different when a page or a byte of its image is lost, and no answer for a structure
// that cannot be walked.
#include "imilib/tiffimagedata.h"

#include "support/exiv2fixtures.h"
#include "support/images.h"

#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>


namespace IMILib {
namespace {

using TestSupport::TiffDirectorySpec;

// Builds one directory with an image of the given size. The pixels have to be the same for the
// same size on every call, since the tests compare files that were built separately.
TiffDirectorySpec Page(int width, int height)
{
    TiffDirectorySpec spec;
    spec.pixels = TestSupport::NoisyPixels(width, height);
    spec.subfileType = -1;
    return spec;
}

// The chain is IFD0 with 16 by 12 pixels, then a page of 6 by 4; an 8 by 6 image hangs below IFD0
// as a SubIFD. The sizes differ, so no directory can stand in for another one that was lost.
std::vector<std::uint8_t> TwoPagesWithASubIfd()
{
    TiffDirectorySpec first = Page(16, 12);
    first.artist = "Ann";
    first.subImages = {Page(8, 6)};
    return TestSupport::MakeTiffDirectories({first, Page(6, 4)});
}

bool Describe(const std::vector<std::uint8_t>& bytes, std::vector<std::string>& out)
{
    return DescribeTiffImageData(bytes.data(), bytes.size(), out);
}

// The offset of the first IFD and the number of its entries.
std::uint32_t FirstIfd(const std::vector<std::uint8_t>& bytes)
{
    // Reads bytes 4 to 7 of the TIFF header as a little-endian number and returns just the offset.
    // The bytes 08 00 00 00 give 8. It holds only for little-endian files of at least eight bytes.
    return bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (bytes[7] << 24);
}

TEST(TiffImageData, TheSameImageDataWhereverTheyLie)
{
    const std::vector<std::uint8_t> tiff = TwoPagesWithASubIfd();
    std::vector<std::string> original;
    ASSERT_TRUE(Describe(tiff, original));
    // One text for each directory: IFD0, its SubIFD and the second page. If the walk skipped
    // SubIFDs there would be 2.
    EXPECT_EQ(original.size(), 3u);

    // exiv2 lays the file out anew for a tag it adds.
    TestSupport::Exiv2Metadata m;
    m.exif = {{"Exif.Image.Copyright", "(c) Ann", ""}};
    const std::vector<std::uint8_t> rewritten = TestSupport::AddExiv2Metadata(tiff, m);
    // Without a real change to the file, the equality below would prove nothing.
    ASSERT_NE(rewritten, tiff);
    std::vector<std::string> after;
    ASSERT_TRUE(Describe(rewritten, after));
    EXPECT_EQ(after, original);
}

TEST(TiffImageData, ALostOrChangedDirectoryShows)
{
    std::vector<std::string> original;
    ASSERT_TRUE(Describe(TwoPagesWithASubIfd(), original));
    TiffDirectorySpec first = Page(16, 12);
    first.artist = "Ann";
    TiffDirectorySpec withSubIfd = first;
    withSubIfd.subImages = {Page(8, 6)};
    TiffDirectorySpec changedPage = Page(6, 4);
    // Flipping all bits of the last byte guarantees a different value whatever the noise put
    // there.
    changedPage.pixels.rgb.back() ^= 0xff;
    TiffDirectorySpec otherArtist = withSubIfd;
    otherArtist.artist = "Bob";
    // Each chain differs from the original in one respect. The artist is metadata and not image
    // data, so changing it must leave the description equal; the other three rows touch pixels or
    // directories and must be noticed.
    const struct
    {
        const char* name;
        std::vector<TiffDirectorySpec> chain;
        bool same;
    } cases[] = {
        {"another artist in IFD0", {otherArtist, Page(6, 4)}, true},
        {"a byte of the last page's pixels", {withSubIfd, changedPage}, false},
        {"a page less", {withSubIfd}, false},
        {"a SubIFD less", {first, Page(6, 4)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> other;
        // Every variant is still a valid TIFF, so the description must succeed; a loss shows in
        // its content and not as a failure.
        ASSERT_TRUE(Describe(TestSupport::MakeTiffDirectories(c.chain), other));
        EXPECT_EQ(other == original, c.same);
    }
}

TEST(TiffImageData, AStructureThatCannotBeWalkedGivesNoAnswer)
{
    const std::vector<std::uint8_t> tiff = TwoPagesWithASubIfd();
    const std::uint32_t ifd0 = FirstIfd(tiff);
    // An IFD begins with its entry count in two bytes, low byte first here.
    const std::uint32_t entries = tiff[ifd0] | (tiff[ifd0 + 1] << 8);
    // The link to the next directory follows the 2-byte count and the 12-byte entries. With IFD0
    // at offset 8 and 10 entries it would lie at 8 + 2 + 120 = 130.
    const std::size_t next = ifd0 + 2 + 12 * entries;
    // Returns a copy of the file with just that link overwritten, low byte first, so a failure can
    // only come from the link.
    auto withNext = [&](std::uint32_t offset) {
        std::vector<std::uint8_t> bytes = tiff;
        for (int i = 0; i < 4; ++i)
            bytes[next + i] = static_cast<std::uint8_t>(offset >> (8 * i));
        return bytes;
    };
    // The self-reference would make a walk without loop detection run forever. The outside offset
    // points 100 bytes past the end. The cut leaves 20 bytes of IFD0, which is the count and one
    // and a half entries, so the entry count promises more than the buffer holds.
    const struct
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"no TIFF", {'n', 'o', 't', ' ', 'a', ' ', 'T', 'I', 'F', 'F'}},
        {"IFD0 followed by itself", withNext(ifd0)},
        {"a next directory outside the file", withNext(static_cast<std::uint32_t>(tiff.size() + 100))},
        {"cut inside IFD0", std::vector<std::uint8_t>(tiff.begin(), tiff.begin() + ifd0 + 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> out;
        EXPECT_FALSE(Describe(c.bytes, out));
    }
}

}  // namespace
}  // namespace IMILib
