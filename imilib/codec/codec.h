// The image codecs: JPEG through libturbojpeg, TIFF through libtiff, PNG, PSD, BMP and GIF
// through stb_image, and bicubic resampling through stb_image_resize. The rest of the system
// sees only CImiBitmap and result codes; the libraries print nothing.
#pragma once

#include "imilib/codec/bitmap.h"
#include "platform/result.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace IMILib {

enum class ImiImageFormat { Unknown, Jpeg, Tiff, Png, Psd, Bmp, Gif };

// The format that the first bytes announce.
ImiImageFormat DetectImageFormat(const void* data, std::size_t size);

// Decodes encoded bytes of any supported format. IMI_E_DECODE when the bytes are no image
// of a supported format, are truncated or damaged, or hold an image of a size that
// IsAcceptedImageSize refuses; out is left unchanged then.
HRESULT DecodeImage(const void* data, std::size_t size, CImiBitmap& out);
// Decodes bytes of the given format only; other bytes fail as above.
HRESULT DecodeImage(const void* data, std::size_t size, ImiImageFormat format, CImiBitmap& out);

// Encodes the bitmap as a baseline JPEG (quality 1 to 100, 4:2:0). E_INVALIDARG for an empty
// bitmap or a quality outside that range, E_FAIL when the encoder fails; out changes only
// on success.
HRESULT EncodeJpeg(const CImiBitmap& bitmap, int quality, std::vector<std::uint8_t>& out);

// Resamples source to width x height with a bicubic (Catmull-Rom) filter. E_INVALIDARG for
// an empty source or a size that IsAcceptedImageSize refuses; out changes only on success.
HRESULT ResampleBicubic(const CImiBitmap& source, std::uint32_t width, std::uint32_t height, CImiBitmap& out);

}  // namespace IMILib
