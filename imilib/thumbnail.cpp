/*
 * Turns encoded thumbnail bytes into the bitmap held by the base class and back, leaving the pixel
 * work to the codec functions and reducing their HRESULTs to a bool. Both kinds share that bitmap:
 * Decode or ResampleFrom fills it, and the JPEG kind's Encode writes whatever the last of them
 * left there. FitThumbnailSize works out a width and height that suit ResampleFrom.
 */
#include "imilib/thumbnail.h"

#include "imilib/codec/codec.h"

#include <algorithm>

namespace IMILib {

IMI_IMPLEMENT_CLASS(CImiThumbnail, CImiRefCounted)
IMI_IMPLEMENT_CLASS(CImiThumbnailCompressed, CImiThumbnail)
IMI_IMPLEMENT_CLASS(CImiThumbnailUncompressed, CImiThumbnail)

bool CImiThumbnail::ResampleFrom(const CImiBitmap& source, std::uint32_t width, std::uint32_t height)
{
    return SUCCEEDED(ResampleBicubic(source, width, height, m_bitmap));
}

CImiPtr<CImiThumbnailCompressed> CImiThumbnailCompressed::CreateInstance()
{
    return CImiPtr<CImiThumbnailCompressed>(new CImiThumbnailCompressed);
}

bool CImiThumbnailCompressed::Decode(const std::uint8_t* data, std::uint32_t size)
{
    return SUCCEEDED(DecodeImage(data, size, ImiImageFormat::Jpeg, m_bitmap));
}

bool CImiThumbnailCompressed::Encode(std::vector<std::uint8_t>& out) const
{
    return SUCCEEDED(EncodeJpeg(m_bitmap, kEncodeQuality, out));
}

CImiPtr<CImiThumbnailUncompressed> CImiThumbnailUncompressed::CreateInstance()
{
    return CImiPtr<CImiThumbnailUncompressed>(new CImiThumbnailUncompressed);
}

bool CImiThumbnailUncompressed::Decode(const std::uint8_t* data, std::uint32_t size)
{
    return SUCCEEDED(DecodeImage(data, size, ImiImageFormat::Tiff, m_bitmap));
}

bool CImiThumbnailUncompressed::Encode(std::vector<std::uint8_t>&) const
{
    return false;
}

bool FitThumbnailSize(std::uint32_t width, std::uint32_t height, std::uint32_t& fitWidth, std::uint32_t& fitHeight)
{
    if (width == 0 || height == 0)
        return false;
    // The short side is the exact quotient truncated, but never 0 (a 10000 x 10 image).
    if (width > height) {
        fitWidth = kThumbnailBox;
        // Multiplied in 64 bits, since 160 times a height above 26,843,545 would wrap in 32. For
        // 4000 x 3000 this gives 160 * 3000 / 4000 = 120.
        fitHeight = static_cast<std::uint32_t>(std::max<std::uint64_t>(1, std::uint64_t{kThumbnailBox} * height / width));
    } else {
        // A square image comes here too and gets 160 on both sides.
        fitHeight = kThumbnailBox;
        fitWidth = static_cast<std::uint32_t>(std::max<std::uint64_t>(1, std::uint64_t{kThumbnailBox} * width / height));
    }
    return true;
}

}  // namespace IMILib
