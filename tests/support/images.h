// Image fixtures made at test time: pixels, and those pixels encoded as JPEG (libturbojpeg),
// TIFF (libtiff), PNG and BMP (stb_image_write) or PSD. Metadata is added by the tests that
// need it; these give the bare image files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

struct Rgb
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// 8-bit RGB pixels, rows top down.
struct TestPixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    Rgb At(int x, int y) const;
};

TestPixels SolidPixels(int width, int height, Rgb colour);
// Four colours in the four quadrants, so that a flipped or mirrored decode shows.
TestPixels QuadrantPixels(int width, int height, Rgb topLeft, Rgb topRight, Rgb bottomLeft, Rgb bottomRight);
// Pixels that JPEG cannot squeeze much, for an image far larger than its metadata; the same
// pixels at every call.
TestPixels NoisyPixels(int width, int height);

// Baseline JPEG, 4:4:4 so that small areas keep their colour.
std::vector<std::uint8_t> MakeJpeg(const TestPixels& pixels, int quality = 95);
std::vector<std::uint8_t> MakeJpeg(int width, int height, Rgb colour, int quality = 95);
// RGB TIFF, one strip; compression is a TIFF compression number (1 none, 5 LZW, 8 deflate).
std::vector<std::uint8_t> MakeTiff(const TestPixels& pixels, int compression = 1);
std::vector<std::uint8_t> MakeTiff(int width, int height, Rgb colour, int compression = 1);
std::vector<std::uint8_t> MakePng(const TestPixels& pixels);
std::vector<std::uint8_t> MakePng(int width, int height, Rgb colour);
std::vector<std::uint8_t> MakeBmp(const TestPixels& pixels);
// 8-bit RGB PSD with raw (uncompressed) image data and no layers.
std::vector<std::uint8_t> MakePsd(const TestPixels& pixels);

// A Minolta raw (MRW) file holding the TIFF bytes as its TTW block: a type that exiv2 reads
// but cannot write.
std::vector<std::uint8_t> MakeMrw(const std::vector<std::uint8_t>& tiff);

// One directory of a TIFF made by MakeTiffDirectories: an uncompressed RGB image in one strip.
struct TiffDirectorySpec
{
    TestPixels pixels;
    // NewSubfileType: 0 a full-resolution image or page, 1 a reduced-resolution one; negative
    // leaves the tag out.
    int subfileType = 0;
    std::string make;          // Make, when not empty
    std::string artist;        // Artist, when not empty
    bool dngVersion = false;   // DNGVersion 1.4.0.0
    // Written as this directory's SubIFDs (libtiff writes them for directories of the chain only).
    std::vector<TiffDirectorySpec> subImages;
};

// A TIFF of the directories as one IFD chain (pages), each followed by its SubIFDs.
std::vector<std::uint8_t> MakeTiffDirectories(const std::vector<TiffDirectorySpec>& chain);

// A CRW (CIFF) file of 74 bytes, big-endian, whose comment entry is its last byte: a text that
// the file cuts off before its terminating NUL.
std::vector<std::uint8_t> MakeCutCrw();

// Writes bytes to path (see also TempDir::Write) and returns path.
std::string WriteImage(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace TestSupport
