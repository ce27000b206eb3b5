// The one place where the metadata layer speaks exiv2: opening an image over bytes, reading its
// Exif, Iptc and Xmp data as plain records, writing changed records back, clearing, the Exif
// thumbnail, the conversions between Exif or Iptc and Xmp, and exiv2's texts for Exif tags that
// the catalogue lacks. exiv2's errors and every std::exception it lets out come back as the result
// codes of imilib/results.h; exiv2's log is muted before the first call. Exif groups are the
// system's group numbers, paired with exiv2's group names by catalogue/exiv2_groups.h.
#pragma once

#include "platform/result.h"
#include "platform/strings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Exiv2 {
class Image;
}

namespace IMILib {

struct CImiExiv2ImageDeleter
{
    void operator()(Exiv2::Image* image) const noexcept;
};
using CImiExiv2ImagePtr = std::unique_ptr<Exiv2::Image, CImiExiv2ImageDeleter>;

// exiv2 type numbers that the metadata layer names.
constexpr std::uint32_t kExiv2AsciiType = 2;
constexpr std::uint32_t kExiv2UShortType = 3;
constexpr std::uint32_t kExiv2UndefinedType = 7;
constexpr std::uint32_t kExiv2StringType = 0x10000;
constexpr std::uint32_t kExiv2DateType = 0x10001;
constexpr std::uint32_t kExiv2TimeType = 0x10002;

// ---- Opening and reading ----

// Starts exiv2's XMP toolkit with a lock for its namespace registrations, once; opening an image
// calls it too. A batch calls it before its first worker thread starts, since starting the
// toolkit is not safe against other threads, and uses no workers when it fails
// (IMI_E_READMETADATA).
HRESULT Exiv2InitXmpToolkit();

// exiv2's parsers may read past the end of what they are given (a CRW text without its NUL):
// every buffer handed to exiv2 carries this many zero bytes past its size.
constexpr std::uint32_t kExiv2ZeroPadding = 8;

// Whether exiv2 takes the bytes for an image of a type that one of the supported extensions
// names. exiv2 treats a file by its content, whatever its name, and some types that it detects
// (EPS, ISO media, WebP, GIF, BMP, an XMP sidecar) crash it or pass for written while nothing is.
bool Exiv2IsSupportedContent(const std::uint8_t* data, std::uint32_t size);

// An image over data without copying it; data must outlive the image, carry kExiv2ZeroPadding
// zero bytes past size, and exiv2 may write into it while it rewrites some formats.
// IMI_E_NOTOPEN when exiv2 throws (an unknown image type included), IMI_E_NOIMAGE when it gives
// no image.
HRESULT Exiv2OpenImage(std::uint8_t* data, std::uint32_t size, CImiExiv2ImagePtr& out);
// IMI_E_READMETADATA when exiv2 fails.
HRESULT Exiv2ReadMetadata(Exiv2::Image& image);

// One Exif or Iptc datum. Its bytes, in little-endian order, are bytes[offset, offset + size)
// of the list that holds it.
struct ImiExiv2Record
{
    std::uint32_t group = 0;     // Exif: the system's group number, 0 when the table lacks exiv2's group; Iptc: the record
    std::uint16_t tag = 0;       // the tag or dataset number
    std::uint32_t type = 0;      // exiv2's type number
    std::uint32_t typeSize = 0;  // bytes per component of that type, 0 when exiv2 has no size for it
    std::uint32_t count = 0;
    std::size_t offset = 0;
    std::uint32_t size = 0;
};

struct ImiExiv2RecordList
{
    std::vector<ImiExiv2Record> records;  // in exiv2's order
    std::vector<std::uint8_t> bytes;
    std::uint32_t unreadable = 0;         // data that exiv2 could not hand out, left out of records

    const std::uint8_t* DataOf(const ImiExiv2Record& record) const { return bytes.data() + record.offset; }
};

// One Xmp property.
struct ImiExiv2XmpRecord
{
    CStringA prefix;  // exiv2's group name: the namespace prefix
    CStringA name;    // the key's last part, without prefix
    CStringA text;    // exiv2's text of the whole value
    std::vector<CStringA> items;  // the items of an array or language alternative (x-default first); a simple value's text alone
};

struct ImiExiv2XmpList
{
    std::vector<ImiExiv2XmpRecord> records;
    std::uint32_t unreadable = 0;
};

// Each fills out from the data that the image read; empty when it holds none.
HRESULT Exiv2ReadExif(const Exiv2::Image& image, ImiExiv2RecordList& out);
HRESULT Exiv2ReadIptc(const Exiv2::Image& image, ImiExiv2RecordList& out);
HRESULT Exiv2ReadXmp(const Exiv2::Image& image, ImiExiv2XmpList& out);

enum class ImiThumbnailForm {
    None,
    Jpeg,  // exiv2 calls it ".jpg"
    Tiff,  // an uncompressed one, which exiv2 hands out as a small TIFF file (".tif")
};

// The Exif thumbnail's bytes and form; None, bytes empty, when there is none or exiv2 cannot
// make it out.
void Exiv2ReadThumbnail(const Exiv2::Image& image, ImiThumbnailForm& form, std::vector<std::uint8_t>& bytes);

// ---- Writing ----

// A change of one Exif or Iptc datum. The ordinal pairs the change with the n-th datum of its key
// in the image (0 the first); a key with fewer data gains one.
struct ImiExiv2Change
{
    std::uint32_t group = 0;  // as in ImiExiv2Record
    std::uint16_t tag = 0;
    std::uint32_t ordinal = 0;
    bool erase = false;       // erase that datum; a missing one is nothing to erase
    std::uint32_t type = 0;   // exiv2's type number of the new value
    std::vector<std::uint8_t> bytes;  // the new value in little-endian order
};

// Applies the changes in order. A change that exiv2 refuses (no such group, a value that its
// type does not read, a key it rejects) is passed over, and so is an Exif change of a directory
// that holds image data: any of a TIFF-based image's (its pages and SubIFDs), and elsewhere
// the thumbnail's of an image without a thumbnail and every other. An Exif change that replaces a datum
// stored with another type of the same component size (SShort for Short, SRational for Rational)
// is written with the stored type and the change's bytes. ASCII Exif values gain the terminating
// NUL that exiv2 does not add to bytes. IMI_E_WRITEMETADATA only when exiv2 fails as a whole.
HRESULT Exiv2ApplyExifChanges(Exiv2::Image& image, const std::vector<ImiExiv2Change>& changes);
HRESULT Exiv2ApplyIptcChanges(Exiv2::Image& image, const std::vector<ImiExiv2Change>& changes);

// In a TIFF-based image IFD1 is a page or the camera's own image: both leave it (S_OK).
HRESULT Exiv2SetJpegThumbnail(Exiv2::Image& image, const std::vector<std::uint8_t>& jpeg);
HRESULT Exiv2EraseThumbnail(Exiv2::Image& image);

// Of a TIFF-based image (TIFF and the raw formats built on it) these leave the image data: every
// directory beside IFD0 and its Exif, GPS and interoperability directories (the next pages, the
// SubIFDs with previews or the full raw image) and IFD0's tags that describe its image.
HRESULT Exiv2ClearExif(Exiv2::Image& image);
HRESULT Exiv2ClearIptc(Exiv2::Image& image);
// Exif, Iptc and Xmp.
HRESULT Exiv2ClearAll(Exiv2::Image& image);
// exiv2 drops only the first XMP segment of a JPEG that it writes without XMP: this removes
// the others (an extended-XMP part, a second packet) from the image as written. Other image
// types are left as they are. IMI_E_WRITEMETADATA when exiv2 fails.
HRESULT Exiv2RemoveXmpSegments(Exiv2::Image& image);

// Builds the new image in exiv2's memory and reads it back. IMI_E_WRITEUNSUPPORTED when exiv2
// cannot write this image type, IMI_E_METADATATOOLARGE when the new image lacks Exif data that the
// image holds (exiv2 leaves out data over a format's limit) or cannot be read back,
// IMI_E_WRITEMETADATA when a TIFF-based image comes out with other image data than it held
// (DescribeTiffImageData: a page or SubIFD that exiv2 does not hold is lost when it lays the file
// out anew), and for any other failure.
HRESULT Exiv2WriteMetadata(Exiv2::Image& image);
// The whole image as exiv2 holds it, valid until the image next changes.
HRESULT Exiv2GetImageBytes(Exiv2::Image& image, const std::uint8_t*& data, std::size_t& size);

// Each replaces the target data of the image with exiv2's conversion of the source data.
HRESULT Exiv2CopyExifToXmp(Exiv2::Image& image);
HRESULT Exiv2CopyXmpToExif(Exiv2::Image& image);
HRESULT Exiv2CopyIptcToXmp(Exiv2::Image& image);
HRESULT Exiv2CopyXmpToIptc(Exiv2::Image& image);

// ---- exiv2's tag texts, for Exif tags that the catalogue lacks ----

// exiv2's label (title) and description of a tag; empty when exiv2 does not know it.
CStringA Exiv2ExifTagLabel(std::uint32_t group, std::uint16_t tag);
CStringA Exiv2ExifTagDescription(std::uint32_t group, std::uint16_t tag);
// exiv2's printed text of a value of the tag given as type and little-endian bytes; false,
// out unchanged, when exiv2 cannot read the bytes as that type or print them.
bool Exiv2PrintExifValue(std::uint32_t group, std::uint16_t tag, std::uint32_t type, const std::uint8_t* data,
                         std::size_t size, CStringA& out);

// Frees the process-wide tables of exiv2's XMP toolkit; a later use initialises it again. No
// other thread may use exiv2 meanwhile.
void Exiv2ReleaseXmpToolkit();

// ---- exiv2's dataset texts, for IPTC datasets that the catalogue lacks ----

// exiv2's name of a dataset ("0x" and its number when exiv2 does not know it), its title and
// its description (empty when exiv2 has none).
CStringA Exiv2IptcDataSetName(std::uint16_t record, std::uint16_t number);
CStringA Exiv2IptcDataSetTitle(std::uint16_t record, std::uint16_t number);
CStringA Exiv2IptcDataSetDescription(std::uint16_t record, std::uint16_t number);

}  // namespace IMILib
