// Result codes of the metadata layer (32-bit, negative means failure). Failures of files come
// back as HRESULT_FROM_WIN32 of the matching Windows error instead.
#pragma once

#include "platform/result.h"

namespace IMILib {

// A position or range lies outside a buffer.
constexpr HRESULT IMI_E_OUTOFRANGE = MakeHResult(0x80040210);
// The file is not open, or exiv2 failed to open its bytes.
constexpr HRESULT IMI_E_NOTOPEN = MakeHResult(0x80040250);
// A stream is already open.
constexpr HRESULT IMI_E_ALREADYOPEN = MakeHResult(0x80040251);
// A memory stream has no buffer.
constexpr HRESULT IMI_E_NOBUFFER = MakeHResult(0x80040252);
// exiv2 cannot write this image type.
constexpr HRESULT IMI_E_WRITEUNSUPPORTED = MakeHResult(0x80040261);
// exiv2 found no image.
constexpr HRESULT IMI_E_NOIMAGE = MakeHResult(0x80040262);
// exiv2 failed to read the metadata.
constexpr HRESULT IMI_E_READMETADATA = MakeHResult(0x80040271);
// exiv2 failed to write the metadata.
constexpr HRESULT IMI_E_WRITEMETADATA = MakeHResult(0x80040272);
// The new image would not hold all of its metadata: exiv2 left out a datum that it writes when
// the datum is small (a JPEG's Exif block is at most 64 KB), or cannot read back what it wrote
// (a PNG's profile texts). Nothing of the new image has been written.
constexpr HRESULT IMI_E_METADATATOOLARGE = MakeHResult(0x80040273);
// The image data cannot be decoded.
constexpr HRESULT IMI_E_DECODE = MakeHResult(0x80040301);

}  // namespace IMILib
