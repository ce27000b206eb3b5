// An image's EXIF thumbnail: decoded from the bytes exiv2 hands out, resampled from a full
// image, and encoded again as JPEG for exiv2 to store.
#pragma once

#include "imilib/codec/bitmap.h"
#include "imilib/refcounted.h"

#include <cstdint>
#include <vector>

namespace IMILib {

class CImiThumbnail : public CImiRefCounted
{
    IMI_DECLARE_CLASS()

public:
    // Fills the image from encoded bytes of this kind's format; false leaves it as it was.
    virtual bool Decode(const std::uint8_t* data, std::uint32_t size) = 0;
    // Encodes the image into out; false leaves out unchanged.
    virtual bool Encode(std::vector<std::uint8_t>& out) const = 0;

    // Resamples source into this thumbnail at width x height (bicubic).
    bool ResampleFrom(const CImiBitmap& source, std::uint32_t width, std::uint32_t height);

    const CImiBitmap& GetBitmap() const { return m_bitmap; }

protected:
    CImiThumbnail() = default;

    CImiBitmap m_bitmap;
};

// A JPEG thumbnail; it is encoded again at quality 50.
class CImiThumbnailCompressed : public CImiThumbnail
{
    IMI_DECLARE_CLASS()

public:
    static constexpr int kEncodeQuality = 50;

    static CImiPtr<CImiThumbnailCompressed> CreateInstance();

    bool Decode(const std::uint8_t* data, std::uint32_t size) override;
    bool Encode(std::vector<std::uint8_t>& out) const override;
};

// An uncompressed thumbnail, which exiv2 hands out as a small TIFF file; never re-encoded.
class CImiThumbnailUncompressed : public CImiThumbnail
{
    IMI_DECLARE_CLASS()

public:
    static CImiPtr<CImiThumbnailUncompressed> CreateInstance();

    bool Decode(const std::uint8_t* data, std::uint32_t size) override;
    bool Encode(std::vector<std::uint8_t>& out) const override;
};

// The side of the square that a new thumbnail fits into.
constexpr std::uint32_t kThumbnailBox = 160;

// The size of a thumbnail of a width x height image: the longer side kThumbnailBox, the
// other in proportion, truncated, but at least 1. False when either side given is 0.
bool FitThumbnailSize(std::uint32_t width, std::uint32_t height, std::uint32_t& fitWidth, std::uint32_t& fitHeight);

}  // namespace IMILib
