/*
 * Builds image files in memory from packed RGB pixels. JPEG, PNG and BMP come from library
 * encoders, TIFF from libtiff writing through callbacks into a growing buffer, and PSD, MRW and
 * CRW are put together byte by byte from big-endian fields. The size-and-colour overloads make
 * solid pixels and pass them to the pixel overloads. The makers return values, so they report
 * trouble through gtest's non-fatal checks and carry on; where an encoder fails, a caller may get
 * empty bytes in a test already marked as failed.
 */
#include "support/images.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <string_view>

#include <tiffio.h>
#include <turbojpeg.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace TestSupport {

// x and y must lie inside the image, as nothing checks them. With width 4, the pixel (1, 2) starts
// at byte (2 * 4 + 1) * 3 = 27.
Rgb TestPixels::At(int x, int y) const
{
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

TestPixels SolidPixels(int width, int height, Rgb colour)
{
    return QuadrantPixels(width, height, colour, colour, colour, colour);
}

TestPixels QuadrantPixels(int width, int height, Rgb topLeft, Rgb topRight, Rgb bottomLeft, Rgb bottomRight)
{
    TestPixels pixels{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer halves give the odd column or row to the right and bottom: width 5 has
            // columns 0 and 1 on the left, 2 to 4 on the right. An image of 1 x 1 shows
            // bottomRight alone.
            const bool right = x >= width / 2;
            const Rgb c = y < height / 2 ? (right ? topRight : topLeft) : (right ? bottomRight : bottomLeft);
            std::uint8_t* p = &pixels.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
    return pixels;
}

TestPixels NoisyPixels(int width, int height)
{
    TestPixels pixels{width, height, {}};
    // The fixed seed and the unsigned arithmetic, which wraps at 32 bits, make the sequence
    // repeatable on any platform.
    std::uint32_t state = 12345;
    for (int i = 0; i < width * height * 3; ++i) {
        state = state * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods, which an encoder could squeeze.
        pixels.rgb.push_back(static_cast<std::uint8_t>(state >> 24));
    }
    return pixels;
}

std::vector<std::uint8_t> MakeJpeg(const TestPixels& pixels, int quality)
{
    tjhandle handle = tjInitCompress();
    // A null buffer, with no flag against reallocation, lets the library allocate the output; it
    // must go back through tjFree, not free or delete.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // The pitch of 0 means rows packed without padding, width * 3 bytes each, which is how
    // TestPixels holds them.
    const int rc = tjCompress2(handle, pixels.rgb.data(), pixels.width, 0, pixels.height, TJPF_RGB, &jpeg, &size,
                               TJSAMP_444, quality, 0);
    EXPECT_EQ(rc, 0) << tjGetErrorStr2(handle);
    std::vector<std::uint8_t> bytes;
    // The buffer is copied only after a success, so a failed compression returns an empty vector.
    // The buffer and the handle are released on both paths.
    if (rc == 0)
        bytes.assign(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

std::vector<std::uint8_t> MakeJpeg(int width, int height, Rgb colour, int quality)
{
    return MakeJpeg(SolidPixels(width, height, colour), quality);
}

namespace {

// A growing buffer that libtiff writes a file into.
struct TiffSink
{
    std::vector<std::uint8_t> bytes;
    std::uint64_t position = 0;
};

// A position at or past the end reads as end of file, and a read across the end is cut short: at
// position 6 of 8 bytes, a request for 10 gives 2.
tmsize_t SinkRead(thandle_t handle, void* buffer, tmsize_t count)
{
    auto* sink = static_cast<TiffSink*>(handle);
    if (count <= 0 || sink->position >= sink->bytes.size())
        return 0;
    const std::uint64_t n = std::min<std::uint64_t>(static_cast<std::uint64_t>(count), sink->bytes.size() - sink->position);
    std::memcpy(buffer, sink->bytes.data() + sink->position, n);
    sink->position += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t SinkWrite(thandle_t handle, void* buffer, tmsize_t count)
{
    auto* sink = static_cast<TiffSink*>(handle);
    if (count <= 0)
        return 0;
    const std::uint64_t end = sink->position + static_cast<std::uint64_t>(count);
    // Bytes grow only when the write passes the end, so going back to patch an offset leaves the
    // rest in place. After a seek past the end the gap fills with zeros: 8 bytes held, position 10
    // and 4 bytes written give 14, with bytes 8 and 9 zero.
    if (end > sink->bytes.size())
        sink->bytes.resize(end);
    std::memcpy(sink->bytes.data() + sink->position, buffer, static_cast<std::size_t>(count));
    sink->position = end;
    return count;
}

toff_t SinkSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* sink = static_cast<TiffSink*>(handle);
    const std::uint64_t base = whence == SEEK_CUR ? sink->position : whence == SEEK_END ? sink->bytes.size() : 0;
    // A seek moves the position alone and never resizes the buffer. toff_t is unsigned, so a
    // negative offset arrives wrapped and the addition wraps it back.
    sink->position = base + offset;
    return sink->position;
}

// The sink belongs to the function that opened the TIFF and outlives the handle, so its bytes can
// still be read after TIFFClose.
int SinkClose(thandle_t)
{
    return 0;
}

toff_t SinkSize(thandle_t handle)
{
    return static_cast<TiffSink*>(handle)->bytes.size();
}

// 0 says that the file cannot be mapped, which makes libtiff use the read callback instead.
int SinkMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void SinkUnmap(thandle_t, void*, toff_t)
{
}

// Makes each libtiff error a test failure. Longer messages are cut to fit the buffer, and the
// result 1 marks the error as handled, so that libtiff's global handlers don't print it as well.
int ReportTiffError(TIFF*, void*, const char* module, const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    ADD_FAILURE() << "libtiff: " << (module ? module : "") << ": " << text;
    return 1;
}

int SwallowTiffWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// stb_image_write may hand over one image in several pieces, so each call appends to what is
// there.
void AppendStbBytes(void* context, void* data, int size)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), p, p + size);
}

// Writes the lowest bytes of value, highest first: 0x300a in 2 bytes gives 30 0a. Bits above the
// chosen width are dropped.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> MakeTiff(const TestPixels& pixels, int compression)
{
    TiffSink sink;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, ReportTiffError, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, SwallowTiffWarning, nullptr);
    TIFF* tiff = TIFFClientOpenExt("fixture", "w", &sink, SinkRead, SinkWrite, SinkSeek, SinkClose, SinkSize, SinkMap,
                                   SinkUnmap, options);
    // libtiff has taken the handlers over by now, so the options can go whether the open succeeded
    // or not.
    TIFFOpenOptionsFree(options);
    if (!tiff) {
        ADD_FAILURE() << "cannot start a TIFF";
        return {};
    }
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(pixels.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(pixels.height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    // As many rows per strip as the image has make strip 0 the whole image, so the single write
    // below covers it.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(pixels.height));
    const tmsize_t size = static_cast<tmsize_t>(pixels.rgb.size());
    const bool written = TIFFWriteEncodedStrip(tiff, 0, const_cast<std::uint8_t*>(pixels.rgb.data()), size) == size;
    EXPECT_TRUE(written);
    // Closing writes the directory and the header's offset to it; the sink holds a complete file
    // only from here on.
    TIFFClose(tiff);
    return written ? sink.bytes : std::vector<std::uint8_t>();
}

std::vector<std::uint8_t> MakeTiff(int width, int height, Rgb colour, int compression)
{
    return MakeTiff(SolidPixels(width, height, colour), compression);
}

namespace {

void WriteTiffDirectory(TIFF* tiff, const TiffDirectorySpec& spec)
{
    const TestPixels& pixels = spec.pixels;
    // TIFFSetField is variadic, so the compiler checks no argument types: each value must be
    // passed in the type that libtiff expects for its tag, hence the casts here and below.
    if (spec.subfileType >= 0)
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, static_cast<std::uint32_t>(spec.subfileType));
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(pixels.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(pixels.height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(pixels.height));
    if (!spec.make.empty())
        TIFFSetField(tiff, TIFFTAG_MAKE, spec.make.c_str());
    if (!spec.artist.empty())
        TIFFSetField(tiff, TIFFTAG_ARTIST, spec.artist.c_str());
    if (spec.dngVersion) {
        static const std::uint8_t kVersion[4] = {1, 4, 0, 0};
        TIFFSetField(tiff, TIFFTAG_DNGVERSION, kVersion);
    }
    if (!spec.subImages.empty()) {
        // The zeros are placeholders. Setting this tag makes libtiff take the next directories
        // written, as many as there are offsets, as SubIFDs and patch their real positions in.
        // With two sub-images, the next two directories go here and the one after them joins the
        // main chain again.
        const std::vector<toff_t> offsets(spec.subImages.size(), 0);
        TIFFSetField(tiff, TIFFTAG_SUBIFD, static_cast<std::uint16_t>(offsets.size()), offsets.data());
    }
    const tmsize_t size = static_cast<tmsize_t>(pixels.rgb.size());
    EXPECT_EQ(TIFFWriteEncodedStrip(tiff, 0, const_cast<std::uint8_t*>(pixels.rgb.data()), size), size);
    // Ends this directory and starts an empty one, so no tag carries over. It must come before the
    // loop, as the sub-images have to follow their parent directly.
    EXPECT_TRUE(TIFFWriteDirectory(tiff));
    for (const TiffDirectorySpec& sub : spec.subImages) {
        // The check does not stop the recursion; a nested list fails the test and is written all
        // the same.
        EXPECT_TRUE(sub.subImages.empty()) << "libtiff writes no SubIFDs of SubIFDs";
        WriteTiffDirectory(tiff, sub);
    }
}

}  // namespace

std::vector<std::uint8_t> MakeTiffDirectories(const std::vector<TiffDirectorySpec>& chain)
{
    TiffSink sink;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, ReportTiffError, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, SwallowTiffWarning, nullptr);
    TIFF* tiff = TIFFClientOpenExt("fixture", "w", &sink, SinkRead, SinkWrite, SinkSeek, SinkClose, SinkSize, SinkMap,
                                   SinkUnmap, options);
    TIFFOpenOptionsFree(options);
    if (!tiff) {
        ADD_FAILURE() << "cannot start a TIFF";
        return {};
    }
    for (const TiffDirectorySpec& spec : chain)
        WriteTiffDirectory(tiff, spec);
    TIFFClose(tiff);
    return sink.bytes;
}

std::vector<std::uint8_t> MakeCutCrw()
{
    // The header's length leaves room for padding, so that the file has the size of the one seen.
    constexpr std::uint32_t kHeaderLength = 43;
    // The root heap: its directory at offset 1, one subdirectory 0x300a from kSub to the end. Both
    // heaps end in the same four bytes, the offset 1 of their directories.
    constexpr std::uint32_t kDirectoryOffset = 1;
    // The root directory takes 2 bytes of count and one entry of 2 + 4 + 4, so 12 bytes at offsets
    // 1 to 12; offset 13 stays zero.
    constexpr std::uint32_t kSub = 14;
    // One leading byte, 12 bytes of directory and the closing 4 bytes make 17. The heap is then 14
    // + 17 = 31 bytes, and the file 43 + 31 = 74.
    constexpr std::uint32_t kSubSize = 17;
    std::vector<std::uint8_t> out = {'M', 'M'};
    PutBigEndian(out, kHeaderLength, 4);
    for (const char c : std::string_view("HEAPCCDR"))
        out.push_back(static_cast<std::uint8_t>(c));
    out.resize(kHeaderLength, 0);

    std::vector<std::uint8_t> root;
    PutBigEndian(root, 1, 2);
    PutBigEndian(root, 0x300a, 2);
    PutBigEndian(root, kSubSize, 4);
    PutBigEndian(root, kSub, 4);
    std::vector<std::uint8_t> sub;
    PutBigEndian(sub, 1, 2);
    PutBigEndian(sub, 0x0805, 2);  // the comment, a text of one byte: the heap's last
    PutBigEndian(sub, 1, 4);
    // Offsets count from the start of their own heap: 16 here is byte 14 + 16 = 30 of the whole
    // heap, its last. The text's one byte is therefore the final 01 of the closing offset.
    PutBigEndian(sub, kSubSize - 1, 4);

    std::vector<std::uint8_t> heap(kSub + kSubSize, 0);
    std::copy(root.begin(), root.end(), heap.begin() + kDirectoryOffset);
    std::copy(sub.begin(), sub.end(), heap.begin() + kSub + kDirectoryOffset);
    // Drops the last four zeros and puts the directory offset in their place, so the heap keeps
    // its 31 bytes and the sizes entered above stay true.
    heap.resize(heap.size() - 4);
    PutBigEndian(heap, kDirectoryOffset, 4);
    out.insert(out.end(), heap.begin(), heap.end());
    return out;
}

std::vector<std::uint8_t> MakePng(const TestPixels& pixels)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(stbi_write_png_to_func(AppendStbBytes, &bytes, pixels.width, pixels.height, 3, pixels.rgb.data(),
                                       pixels.width * 3));
    return bytes;
}

std::vector<std::uint8_t> MakePng(int width, int height, Rgb colour)
{
    return MakePng(SolidPixels(width, height, colour));
}

std::vector<std::uint8_t> MakeBmp(const TestPixels& pixels)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(stbi_write_bmp_to_func(AppendStbBytes, &bytes, pixels.width, pixels.height, 3, pixels.rgb.data()));
    return bytes;
}

std::vector<std::uint8_t> MakePsd(const TestPixels& pixels)
{
    std::vector<std::uint8_t> out = {'8', 'B', 'P', 'S'};
    PutBigEndian(out, 1, 2);  // version
    out.insert(out.end(), 6, 0);
    PutBigEndian(out, 3, 2);  // channels
    PutBigEndian(out, static_cast<std::uint32_t>(pixels.height), 4);
    PutBigEndian(out, static_cast<std::uint32_t>(pixels.width), 4);
    PutBigEndian(out, 8, 2);  // bits per channel
    PutBigEndian(out, 3, 2);  // RGB
    PutBigEndian(out, 0, 4);  // colour mode data
    PutBigEndian(out, 0, 4);  // image resources
    PutBigEndian(out, 0, 4);  // layers and masks
    PutBigEndian(out, 0, 2);  // raw image data: one plane per channel
    for (int channel = 0; channel < 3; ++channel) {
        // Splits the interleaved pixels into planes: two pixels 1 2 3 and 4 5 6 come out as 1 4, 2
        // 5, 3 6.
        for (std::size_t i = static_cast<std::size_t>(channel); i < pixels.rgb.size(); i += 3)
            out.push_back(pixels.rgb[i]);
    }
    return out;
}

std::vector<std::uint8_t> MakeMrw(const std::vector<std::uint8_t>& tiff)
{
    std::vector<std::uint8_t> out = {0, 'M', 'R', 'M'};
    // This length counts the TTW block with its own 8 bytes of tag and length, the next one the
    // TIFF alone: 100 bytes of TIFF give 108 and 100, in a file of 116.
    PutBigEndian(out, static_cast<std::uint32_t>(8 + tiff.size()), 4);
    out.insert(out.end(), {0, 'T', 'T', 'W'});
    PutBigEndian(out, static_cast<std::uint32_t>(tiff.size()), 4);
    out.insert(out.end(), tiff.begin(), tiff.end());
    return out;
}

std::string WriteImage(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    WriteFileBytes(path, bytes);
    return path;
}

}  // namespace TestSupport
