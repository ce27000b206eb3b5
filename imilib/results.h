// The system's own result codes (32-bit, negative means failure), all numbered here: those of the
// metadata layer and those of the exchange documents. Failures of files come back as
// HRESULT_FROM_WIN32 of the matching Windows error instead.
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

// The file holds no exchange document of its kind: for XML one that is not well-formed, is nested
// too deep for the parser or has another root than "ExifExport"; for text one without a line of
// an Exif, Iptc or Xmp tag.
constexpr HRESULT IMI_E_BADDOCUMENT = MakeHResult(0x80040401);
// The image has no metadata collection (it was not loaded), so there is nothing to import into.
constexpr HRESULT IMI_E_NOMETADATA = MakeHResult(0x80040402);
// The workbook cannot be opened: its path was refused, no file is there to import, no name is
// free for a new one, or the driver could not connect to it.
constexpr HRESULT IMI_E_WORKBOOKOPEN = MakeHResult(0x80040411);
// The export could not create the table; the import found no table to read.
constexpr HRESULT IMI_E_WORKBOOKTABLE = MakeHResult(0x80040412);
// The export could not insert every row, so the old workbook was kept.
constexpr HRESULT IMI_E_WORKBOOKROWS = MakeHResult(0x80040413);

}  // namespace IMILib
