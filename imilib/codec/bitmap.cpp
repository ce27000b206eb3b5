/*
 * Checks image sizes and moves pixel buffers in and out of bitmaps, so that the sides and the
 * buffer of a bitmap change together.
 */
#include "imilib/codec/bitmap.h"

#include <utility>

namespace IMILib {

bool IsAcceptedImageSize(std::uint64_t width, std::uint64_t height)
{
    // Each side is held to 2^28 first, so the 64-bit product is at most 2^56 and cannot wrap.
    return width > 0 && height > 0 && width <= CImiBitmap::kMaxPixels && height <= CImiBitmap::kMaxPixels
           && width * height <= CImiBitmap::kMaxPixels;
}

bool CImiBitmap::Assign(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> rgb)
{
    if (!IsAcceptedImageSize(width, height) || rgb.size() != std::size_t{width} * height * kBytesPerPixel)
        return false;
    m_width = width;
    m_height = height;
    m_pixels = std::move(rgb);
    return true;
}

void CImiBitmap::Clear()
{
    m_width = 0;
    m_height = 0;
    m_pixels.clear();
    m_pixels.shrink_to_fit();
}

void CImiBitmap::Swap(CImiBitmap& other) noexcept
{
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    m_pixels.swap(other.m_pixels);
}

}  // namespace IMILib
