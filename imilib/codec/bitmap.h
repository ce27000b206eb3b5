// Decoded pixels as the codec adapter hands them out: 8-bit RGB, rows top down, no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace IMILib {

class CImiBitmap
{
public:
    static constexpr std::uint32_t kBytesPerPixel = 3;
    // The largest pixel count that decoding and resampling accept.
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;

    CImiBitmap() = default;

    // Takes width * height RGB pixels; false (and no change) when either side is 0, the image
    // is larger than kMaxPixels or rgb does not hold exactly that many pixels.
    bool Assign(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> rgb);
    void Clear();

    bool IsEmpty() const { return m_pixels.empty(); }
    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }
    const std::vector<std::uint8_t>& GetPixels() const { return m_pixels; }
    // The three bytes of pixel (x, y); x and y must lie inside the image.
    const std::uint8_t* GetPixel(std::uint32_t x, std::uint32_t y) const
    {
        return m_pixels.data() + (std::size_t{y} * m_width + x) * kBytesPerPixel;
    }

    void Swap(CImiBitmap& other) noexcept;

private:
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

// Whether a width x height image is one the codecs accept: both sides positive and at most
// kMaxPixels pixels.
bool IsAcceptedImageSize(std::uint64_t width, std::uint64_t height);

}  // namespace IMILib
