/*
 * Recognises an encoded image by its first bytes and decodes it into packed RGB; it also encodes
 * JPEG and resizes bitmaps. DecodeImage picks one of three decoders by format. Each decoder checks
 * the size in the header before it makes room for the pixels, then hands a filled vector to a
 * local bitmap, which is swapped into the caller's only on success. The TIFF and stb decoders read
 * through callbacks over a small source struct that tracks a position in the caller's bytes, so
 * those bytes must stay in place during the call.
 */
#include "imilib/codec/codec.h"

#include "imilib/results.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <new>

#include <tiffio.h>
#include <turbojpeg.h>

// stb is compiled here, file-local, with only the decoders that this adapter serves.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_PSD
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#include <stb/stb_image.h>
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb/stb_image_resize.h>
#pragma GCC diagnostic pop

namespace IMILib {

namespace {

bool StartsWith(const std::uint8_t* p, std::size_t size, const char* magic, std::size_t length)
{
    // The size is tested first, so memcmp does not read past the end of short data.
    return size >= length && std::memcmp(p, magic, length) == 0;
}

// --- JPEG ---

// libjpeg fills whatever a truncated JPEG lacks with grey and calls it decoded; a complete
// one holds an end-of-image marker after its first scan header.
bool JpegEndsAfterScan(const std::uint8_t* p, std::size_t size)
{
    std::size_t i = 2;  // past the start-of-image marker
    // Four bytes are a marker and its length field; fewer cannot start another segment.
    while (i + 4 <= size) {
        if (p[i] != 0xFF)
            return false;
        const std::uint8_t marker = p[i + 1];
        if (marker == 0xFF) {  // fill byte
            // Moves one byte only, since the second 0xFF may itself begin the real marker.
            ++i;
            continue;
        }
        // The image ends here before any scan has started, so there is no picture to decode.
        if (marker == 0xD9)
            return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length field
            i += 2;
            continue;
        }
        // The length is big-endian and counts its own two bytes: 00 10 gives 16, and the next
        // marker lies 18 bytes on. A value below 2 is therefore malformed.
        const std::size_t length = std::size_t{p[i + 2]} << 8 | p[i + 3];
        if (length < 2)
            return false;
        // This may land past the end of the data; both loops test against size, so the answer is
        // then false.
        i += 2 + length;
        if (marker == 0xDA) {
            // Inside scan data a 0xFF byte is followed by a stuffed 0x00, so FF D9 is a marker
            // there and not picture data. Later scans are passed over, and bytes after the marker
            // do not matter.
            for (std::size_t j = i; j + 1 < size; ++j) {
                if (p[j] == 0xFF && p[j + 1] == 0xD9)
                    return true;
            }
            return false;
        }
    }
    return false;
}

struct TjHandleDeleter
{
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjHandleDeleter>;

HRESULT DecodeJpeg(const std::uint8_t* data, std::size_t size, CImiBitmap& out)
{
    if (!JpegEndsAfterScan(data, size))
        return IMI_E_DECODE;
    TjHandle handle(tjInitDecompress());
    if (!handle)
        return E_OUTOFMEMORY;
    // turbojpeg keeps its messages in the handle (tjGetErrorStr2); it prints nothing.
    auto* jpeg = const_cast<unsigned char*>(data);
    const auto jpegSize = static_cast<unsigned long>(size);
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(handle.get(), jpeg, jpegSize, &width, &height, &subsampling, &colourspace) != 0)
        return IMI_E_DECODE;
    // A negative side becomes 0, which the size check refuses. This has to come before the buffer
    // below is sized from the header.
    if (!IsAcceptedImageSize(static_cast<std::uint64_t>(std::max(width, 0)), static_cast<std::uint64_t>(std::max(height, 0))))
        return IMI_E_DECODE;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * CImiBitmap::kBytesPerPixel);
    // A warning (such as stray bytes before a marker, common in camera files) still yields
    // the whole image.
    if (tjDecompress2(handle.get(), jpeg, jpegSize, rgb.data(), width, 0, height, TJPF_RGB, 0) != 0
        && tjGetErrorCode(handle.get()) != TJERR_WARNING)
        return IMI_E_DECODE;
    // The pitch of 0 above made turbojpeg pack the rows without padding, which gives the exact
    // length that Assign demands.
    return out.Assign(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), std::move(rgb))
               ? S_OK
               : IMI_E_DECODE;
}

// --- TIFF ---

struct TiffSource
{
    const std::uint8_t* data;
    std::uint64_t size;
    // Kept at or below size by TiffRead and TiffSeek, so size - position does not wrap.
    std::uint64_t position;
};

tmsize_t TiffRead(thandle_t handle, void* buffer, tmsize_t count)
{
    auto* source = static_cast<TiffSource*>(handle);
    if (count <= 0 || source->position >= source->size)
        return 0;
    // With 10 bytes left, a request for 16 copies 10 and returns 10; libtiff sees the short count
    // and treats the read as failed.
    const std::uint64_t n = std::min<std::uint64_t>(static_cast<std::uint64_t>(count), source->size - source->position);
    std::memcpy(buffer, source->data + source->position, static_cast<std::size_t>(n));
    source->position += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t TiffWrite(thandle_t, void*, tmsize_t)
{
    // The source is read-only, so every write is reported as an error.
    return -1;
}

toff_t TiffSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* source = static_cast<TiffSource*>(handle);
    std::uint64_t base = 0;
    switch (whence) {
    case SEEK_SET: break;
    case SEEK_CUR: base = source->position; break;
    case SEEK_END: base = source->size; break;
    default: return static_cast<toff_t>(-1);
    }
    // A negative offset arrives as its two's complement: the wrapped sum moves back.
    const std::uint64_t target = base + offset;
    // The target may equal the size, where reads return 0. From position 100 an offset of -20
    // wraps round to 80, while -120 wraps to a huge value and is refused here.
    if (target > source->size)
        return static_cast<toff_t>(-1);
    source->position = target;
    return target;
}

int TiffClose(thandle_t)
{
    // Nothing is released, because the bytes belong to the caller of DecodeTiff.
    return 0;
}

toff_t TiffSize(thandle_t handle)
{
    return static_cast<TiffSource*>(handle)->size;
}

int TiffMap(thandle_t, void**, toff_t*)
{
    // Zero tells libtiff that the source cannot be mapped, so it reads through TiffRead instead.
    return 0;
}

void TiffUnmap(thandle_t, void*, toff_t)
{
}

// Taking every message for the handle keeps libtiff's default handlers from printing it.
int TiffSwallowMessage(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

struct TiffDeleter
{
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

HRESULT DecodeTiff(const std::uint8_t* data, std::size_t size, CImiBitmap& out)
{
    // Declared before tiff and so destroyed after it: TIFFClose still calls back with this
    // address.
    TiffSource source{data, size, 0};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return E_OUTOFMEMORY;
    TIFFOpenOptionsSetErrorHandlerExtR(options, TiffSwallowMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, TiffSwallowMessage, nullptr);
    std::unique_ptr<TIFF, TiffDeleter> tiff(TIFFClientOpenExt("memory", "rm", &source, TiffRead, TiffWrite, TiffSeek,
                                                              TiffClose, TiffSize, TiffMap, TiffUnmap, options));
    // libtiff has taken over the handler settings while opening, so the options can go whether or
    // not the open succeeded.
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return IMI_E_DECODE;

    std::uint32_t width = 0, height = 0;
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height)
        || !IsAcceptedImageSize(width, height))
        return IMI_E_DECODE;
    std::uint16_t compression = 0, bitsPerSample = 0, samplesPerPixel = 0;
    // The defaulted getters supply the TIFF default where a tag is absent, so a file without these
    // tags still gets usable numbers.
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    // Uncompressed pixels that the bytes cannot hold are refused before the raster is made.
    const std::uint64_t rawBits = std::uint64_t{width} * height * samplesPerPixel * bitsPerSample;
    // 4000 x 3000 pixels of three 8-bit samples need 36,000,000 bytes, so a 1 MB file claiming
    // them uncompressed is refused. The product stays below 2^60 and fits 64 bits. Compressed data
    // may rightly be smaller than its pixels, so it is not tested.
    if (compression == COMPRESSION_NONE && rawBits / 8 > size)
        return IMI_E_DECODE;
    // TIFFRGBAImageOK writes its reason into a buffer of this size; only its yes or no is used.
    char message[1024];
    if (!TIFFRGBAImageOK(tiff.get(), message))
        return IMI_E_DECODE;

    const std::size_t pixels = std::size_t{width} * height;
    std::unique_ptr<std::uint32_t[]> raster(new (std::nothrow) std::uint32_t[pixels]);
    if (!raster)
        return E_OUTOFMEMORY;
    // The top-left orientation gives the top-down rows that CImiBitmap holds. The last argument
    // makes libtiff stop at the first error, so a damaged strip fails the decode instead of
    // leaving part of the raster unfilled.
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.get(), ORIENTATION_TOPLEFT, 1))
        return IMI_E_DECODE;
    std::vector<std::uint8_t> rgb(pixels * CImiBitmap::kBytesPerPixel);
    // Each raster element packs four channels into 32 bits; the macros pick out the colours and
    // the alpha is dropped.
    for (std::size_t i = 0; i < pixels; ++i) {
        rgb[3 * i] = static_cast<std::uint8_t>(TIFFGetR(raster[i]));
        rgb[3 * i + 1] = static_cast<std::uint8_t>(TIFFGetG(raster[i]));
        rgb[3 * i + 2] = static_cast<std::uint8_t>(TIFFGetB(raster[i]));
    }
    return out.Assign(width, height, std::move(rgb)) ? S_OK : IMI_E_DECODE;
}

// --- PNG, PSD, BMP, GIF ---

// stb feeds zero bytes once the data ends, so a truncated BMP or GIF would decode into a
// black remainder: the source notes every read past its end and the decode is refused.
struct StbSource
{
    const std::uint8_t* data;
    std::size_t size;
    // Stays at or below size in the callbacks, which lets them subtract it from size without
    // wrapping.
    std::size_t position;
    bool overrun;

    // Needed between the header pass and the full decode: the second pass starts at the first
    // byte, and only its own overrun counts.
    void Rewind()
    {
        position = 0;
        overrun = false;
    }
};

int StbRead(void* user, char* buffer, int count)
{
    auto* source = static_cast<StbSource*>(user);
    const std::size_t left = source->size - source->position;
    if (count <= 0)
        return 0;
    // Only a read that starts at the end is an overrun. stb fills its buffer in fixed-size chunks,
    // so the last chunk of a complete file is normally short and must not be flagged.
    if (left == 0) {
        source->overrun = true;
        return 0;
    }
    const std::size_t n = std::min(left, static_cast<std::size_t>(count));
    std::memcpy(buffer, source->data + source->position, n);
    source->position += n;
    return static_cast<int>(n);
}

void StbSkip(void* user, int count)
{
    auto* source = static_cast<StbSource*>(user);
    const std::size_t left = source->size - source->position;
    if (count < 0) {
        // stb passes a negative count to step back; the position stops at 0. The count is widened
        // before it is negated because the negative of the smallest int does not fit an int.
        source->position -= std::min(source->position, static_cast<std::size_t>(-static_cast<long long>(count)));
    } else if (static_cast<std::size_t>(count) > left) {
        // Skipping exactly to the end is allowed, but one byte more marks the data as truncated.
        // The position is held at the end so that later subtractions stay valid.
        source->overrun = true;
        source->position = source->size;
    } else {
        source->position += static_cast<std::size_t>(count);
    }
}

int StbEof(void* user)
{
    const auto* source = static_cast<StbSource*>(user);
    return source->position >= source->size;
}

HRESULT DecodeWithStb(const std::uint8_t* data, std::size_t size, CImiBitmap& out)
{
    const stbi_io_callbacks callbacks{StbRead, StbSkip, StbEof};
    StbSource source{data, size, 0, false};
    int width = 0, height = 0, channels = 0;
    // This pass reads only the header, so an oversized image is refused before stb allocates its
    // pixels.
    if (!stbi_info_from_callbacks(&callbacks, &source, &width, &height, &channels)
        || !IsAcceptedImageSize(static_cast<std::uint64_t>(std::max(width, 0)), static_cast<std::uint64_t>(std::max(height, 0))))
        return IMI_E_DECODE;
    source.Rewind();
    // Asking for three channels makes stb expand grey and drop alpha, while channels receives the
    // file's own count. The buffer is stb's, so it is released through stbi_image_free on every
    // return.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_callbacks(&callbacks, &source, &width, &height, &channels, CImiBitmap::kBytesPerPixel),
        &stbi_image_free);
    // Pixels may exist even though the data ran out, so the flag is tested as well as the pointer.
    if (!pixels || source.overrun)
        return IMI_E_DECODE;
    // The load has written width and height again, so they are checked again before the byte count
    // is derived from them.
    if (!IsAcceptedImageSize(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)))
        return IMI_E_DECODE;
    const std::size_t bytes = static_cast<std::size_t>(width) * height * CImiBitmap::kBytesPerPixel;
    std::vector<std::uint8_t> rgb(pixels.get(), pixels.get() + bytes);
    return out.Assign(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), std::move(rgb))
               ? S_OK
               : IMI_E_DECODE;
}

}  // namespace

ImiImageFormat DetectImageFormat(const void* data, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (!p)
        return ImiImageFormat::Unknown;
    if (StartsWith(p, size, "\xFF\xD8\xFF", 3))
        return ImiImageFormat::Jpeg;
    // II marks little-endian and MM big-endian files; the * (42) is classic TIFF and the + (43)
    // BigTIFF. The lengths are given explicitly because the signatures contain NUL bytes.
    if (StartsWith(p, size, "II*\0", 4) || StartsWith(p, size, "MM\0*", 4) || StartsWith(p, size, "II+\0", 4)
        || StartsWith(p, size, "MM\0+", 4))
        return ImiImageFormat::Tiff;
    if (StartsWith(p, size, "\x89PNG\r\n\x1A\n", 8))
        return ImiImageFormat::Png;
    if (StartsWith(p, size, "8BPS", 4))
        return ImiImageFormat::Psd;
    if (StartsWith(p, size, "GIF87a", 6) || StartsWith(p, size, "GIF89a", 6))
        return ImiImageFormat::Gif;
    if (StartsWith(p, size, "BM", 2))
        return ImiImageFormat::Bmp;
    // No signature here is the beginning of another, so the order of the tests does not affect the
    // result.
    return ImiImageFormat::Unknown;
}

HRESULT DecodeImage(const void* data, std::size_t size, CImiBitmap& out)
{
    // Unrecognised bytes pass on as Unknown, match that format in the overload and leave its
    // switch with IMI_E_DECODE.
    return DecodeImage(data, size, DetectImageFormat(data, size), out);
}

HRESULT DecodeImage(const void* data, std::size_t size, ImiImageFormat format, CImiBitmap& out)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    // The decoders rely on this match: JpegEndsAfterScan, for one, starts at offset 2 without
    // looking at the bytes before it.
    if (!p || size == 0 || DetectImageFormat(p, size) != format)
        return IMI_E_DECODE;
    try {
        // The decoders fill this bitmap, so a failure or an exception partway leaves out as it
        // was.
        CImiBitmap decoded;
        HRESULT hr = IMI_E_DECODE;
        switch (format) {
        case ImiImageFormat::Jpeg: hr = DecodeJpeg(p, size, decoded); break;
        case ImiImageFormat::Tiff: hr = DecodeTiff(p, size, decoded); break;
        case ImiImageFormat::Png:
        case ImiImageFormat::Psd:
        case ImiImageFormat::Bmp:
        case ImiImageFormat::Gif: hr = DecodeWithStb(p, size, decoded); break;
        case ImiImageFormat::Unknown: break;
        }
        if (SUCCEEDED(hr))
            out.Swap(decoded);
        return hr;
    } catch (const std::bad_alloc&) {
        // The pixel vectors in the decoders throw when memory runs out; the exception is turned
        // into a result code here.
        return E_OUTOFMEMORY;
    }
}

HRESULT EncodeJpeg(const CImiBitmap& bitmap, int quality, std::vector<std::uint8_t>& out)
{
    if (bitmap.IsEmpty() || quality < 1 || quality > 100)
        return E_INVALIDARG;
    TjHandle handle(tjInitCompress());
    if (!handle)
        return E_OUTOFMEMORY;
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    // A null jpeg pointer with no flags lets turbojpeg allocate and grow the output itself, so it
    // must be released with tjFree. The pitch of 0 means packed rows, as CImiBitmap stores them.
    if (tjCompress2(handle.get(), bitmap.GetPixels().data(), static_cast<int>(bitmap.GetWidth()), 0,
                    static_cast<int>(bitmap.GetHeight()), TJPF_RGB, &jpeg, &jpegSize, TJSAMP_420, quality, 0)
        != 0) {
        // A failed compression may already have allocated output, so the buffer is released on
        // this path too.
        tjFree(jpeg);
        return E_FAIL;
    }
    // Takes ownership before the copy below, which can throw.
    std::unique_ptr<unsigned char, decltype(&tjFree)> owned(jpeg, &tjFree);
    try {
        out.assign(jpeg, jpeg + jpegSize);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT ResampleBicubic(const CImiBitmap& source, std::uint32_t width, std::uint32_t height, CImiBitmap& out)
{
    if (source.IsEmpty() || !IsAcceptedImageSize(width, height))
        return E_INVALIDARG;
    try {
        // The result gets its own buffer, so source and out may be the same bitmap.
        std::vector<std::uint8_t> rgb(std::size_t{width} * height * CImiBitmap::kBytesPerPixel);
        // Both strides of 0 mean packed rows. Clamping repeats the border pixels where the filter
        // reaches outside the image, and the linear colour space means the stored values are
        // weighted as they are, without an sRGB conversion.
        if (!stbir_resize_uint8_generic(source.GetPixels().data(), static_cast<int>(source.GetWidth()),
                                        static_cast<int>(source.GetHeight()), 0, rgb.data(), static_cast<int>(width),
                                        static_cast<int>(height), 0, CImiBitmap::kBytesPerPixel,
                                        STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_CATMULLROM,
                                        STBIR_COLORSPACE_LINEAR, nullptr))
            return E_FAIL;
        CImiBitmap resampled;
        if (!resampled.Assign(width, height, std::move(rgb)))
            return E_FAIL;
        out.Swap(resampled);
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

}  // namespace IMILib
