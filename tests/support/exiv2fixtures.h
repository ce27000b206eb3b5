// Image fixtures with metadata written through exiv2's API at test time: any JPEG, TIFF or PNG
// from support/images.h with chosen Exif, Iptc and Xmp keys and values, with or without an EXIF
// thumbnail in JPEG or in TIFF form; and exiv2's own reading of a file, to check what was saved.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// One metadatum: an exiv2 key ("Exif.Photo.FNumber", "Iptc.Application2.Keywords", "Xmp.dc.title"),
// its value as exiv2 reads it from text ("28/10", "1 2 3", "lang=x-default Title"), and an exiv2
// type name ("Short", "Long", "Ascii", "Undefined", "XmpBag", "LangAlt", ...); an empty type name
// takes the key's own type. A key given several times gives several data (repeated datasets), or
// for an XMP array or language alternative one datum with several items.
struct Exiv2Datum
{
    std::string key;
    std::string value;
    std::string type;
};

enum class FixtureThumbnail {
    None,
    Jpeg,  // a JPEG thumbnail (Compression 6 and the JPEG interchange tags)
    Tiff,  // an uncompressed one: Compression 1, the strip tags and the RGB pixels as the strip's data area
};

struct Exiv2Metadata
{
    std::vector<Exiv2Datum> exif;
    std::vector<Exiv2Datum> iptc;
    std::vector<Exiv2Datum> xmp;
    // Namespaces to register before the XMP data is set, as {uri, prefix}.
    std::vector<std::pair<std::string, std::string>> xmpNamespaces;
    FixtureThumbnail thumbnail = FixtureThumbnail::None;
    int thumbnailWidth = 16;
    int thumbnailHeight = 12;
    // Bytes stored as the JPEG thumbnail as they are (a damaged one); empty: a JPEG of the size above.
    std::vector<std::uint8_t> thumbnailBytes;
};

// image (any format exiv2 writes) with metadata added to what it holds already. The test fails
// when exiv2 refuses a key, a value or the image.
std::vector<std::uint8_t> AddExiv2Metadata(const std::vector<std::uint8_t>& image, const Exiv2Metadata& metadata);

// A small image of each format with metadata.
std::vector<std::uint8_t> MakeJpegWithMetadata(const Exiv2Metadata& metadata, int width = 32, int height = 24);
std::vector<std::uint8_t> MakeTiffWithMetadata(const Exiv2Metadata& metadata, int width = 32, int height = 24);
std::vector<std::uint8_t> MakePngWithMetadata(const Exiv2Metadata& metadata, int width = 32, int height = 24);

// A JPEG whose APP1 segment holds Exif data laid out as exiv2 writes them into a TIFF, so that
// it may hold what exiv2's JPEG writer leaves out (IFD0's strip tags, further image directories).
// The test fails when exiv2 refuses a datum or the block passes the segment's 64 KB.
std::vector<std::uint8_t> MakeJpegWithTiffLaidExif(const std::vector<Exiv2Datum>& exif, int width = 32,
                                                   int height = 24);

// image with its XMP packet replaced by packet, byte for byte, as exiv2 writes a packet it holds
// raw (a JPEG's XMP segment, a TIFF's XMLPacket tag); the packet need not be one exiv2 can decode.
std::vector<std::uint8_t> WithRawXmpPacket(const std::vector<std::uint8_t>& image, const std::string& packet);
// The XMP packet of a file as exiv2 reads it, byte for byte; empty without one.
std::string RawXmpPacket(const std::vector<std::uint8_t>& file);

// n bytes of the value byte as exiv2 reads an undefined value from text ("90 90 ..."), for a
// large datum such as a maker note.
std::string UndefinedText(std::size_t n, std::uint8_t byte);

// What a camera writes into a JPEG: 60 Exif tags (image, photo, GPS and interoperability groups),
// ten IPTC datasets with three keywords, eight XMP properties, and a JPEG thumbnail.
Exiv2Metadata CameraLikeMetadata();

// exiv2's reading of a file, one entry per datum in exiv2's order.
struct Exiv2Entry
{
    std::string key;
    std::string type;   // exiv2's type name
    std::string value;  // exiv2's toString of the value
    long count = 0;
};

struct Exiv2Contents
{
    std::vector<Exiv2Entry> exif;
    std::vector<Exiv2Entry> iptc;
    std::vector<Exiv2Entry> xmp;
    std::string thumbnailExtension;  // ".jpg", ".tif", or empty without a thumbnail
    std::vector<std::uint8_t> thumbnail;
};

// The test fails when exiv2 cannot read the bytes.
Exiv2Contents ReadExiv2Metadata(const std::vector<std::uint8_t>& file);

// The values of every entry with key, in order.
std::vector<std::string> ValuesOf(const std::vector<Exiv2Entry>& entries, const std::string& key);
// The first entry with key, or null.
const Exiv2Entry* FindEntry(const std::vector<Exiv2Entry>& entries, const std::string& key);

}  // namespace TestSupport
