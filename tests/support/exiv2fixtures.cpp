/*
 * Builds image files with chosen Exif, IPTC and XMP content through exiv2, and reads such content
 * back as plain lists for tests to compare. Most writers start from a small generated image, open
 * it in memory, let FillMetadata turn the text of each datum into a typed exiv2 value, and copy
 * the finished file out with ImageBytes. Two routes differ: one lays out the Exif segment by hand,
 * the other stores an XMP packet as given. An exception from exiv2 becomes a test failure, and the
 * caller gets back an empty or partly filled result.
 */
#include "support/exiv2fixtures.h"

#include "support/images.h"

#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>

#include <exception>
#include <memory>

namespace TestSupport {

namespace {

// The static initialiser runs once, even with several threads, and sets the log level for the
// whole process. The functions that open images or lay out Exif data call this first, so exiv2's
// messages stay out of the test output.
void MuteExiv2()
{
    static const bool muted = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        return true;
    }();
    (void)muted;
}

// An empty datum.type selects the key's default type; otherwise the name is looked up, as with
// "XmpSeq". Text that cannot be parsed marks the test as failed, but the value is still returned,
// so the caller goes on.
std::unique_ptr<Exiv2::Value> MakeValue(Exiv2::TypeId defaultType, const Exiv2Datum& datum)
{
    const Exiv2::TypeId type = datum.type.empty() ? defaultType : Exiv2::TypeInfo::typeId(datum.type);
    std::unique_ptr<Exiv2::Value> value(Exiv2::Value::create(type).release());
    if (value->read(datum.value) != 0)
        ADD_FAILURE() << "exiv2 cannot read \"" << datum.value << "\" as " << Exiv2::TypeInfo::typeName(type)
                      << " for " << datum.key;
    return value;
}

void AddExif(Exiv2::ExifData& exif, const Exiv2Datum& datum)
{
    const Exiv2::ExifKey key(datum.key);
    const std::unique_ptr<Exiv2::Value> value = MakeValue(key.defaultTypeId(), datum);
    exif.add(key, value.get());
}

// Compression 1 with the strip tags; the pixels travel as the strip offsets' data area, which
// exiv2 writes after the thumbnail's IFD and points the offset at.
void AddTiffThumbnail(Exiv2::ExifData& exif, int width, int height)
{
    const TestPixels pixels = QuadrantPixels(width, height, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255});
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    // One strip holds the whole picture, since RowsPerStrip equals the height. At 160 x 120 with
    // three 8-bit samples per pixel that is 160 * 120 * 3 = 57600 bytes.
    const std::string bytes = std::to_string(pixels.rgb.size());
    for (const Exiv2Datum& datum : {
             Exiv2Datum{"Exif.Thumbnail.ImageWidth", w, "Long"},
             Exiv2Datum{"Exif.Thumbnail.ImageLength", h, "Long"},
             Exiv2Datum{"Exif.Thumbnail.BitsPerSample", "8 8 8", "Short"},
             Exiv2Datum{"Exif.Thumbnail.Compression", "1", "Short"},
             Exiv2Datum{"Exif.Thumbnail.PhotometricInterpretation", "2", "Short"},
             Exiv2Datum{"Exif.Thumbnail.SamplesPerPixel", "3", "Short"},
             Exiv2Datum{"Exif.Thumbnail.RowsPerStrip", h, "Long"},
             Exiv2Datum{"Exif.Thumbnail.StripByteCounts", bytes, "Long"},
             Exiv2Datum{"Exif.Thumbnail.PlanarConfiguration", "1", "Short"},
             Exiv2Datum{"Exif.Thumbnail.XResolution", "72/1", "Rational"},
             Exiv2Datum{"Exif.Thumbnail.YResolution", "72/1", "Rational"},
             Exiv2Datum{"Exif.Thumbnail.ResolutionUnit", "2", "Short"},
         }) {
        AddExif(exif, datum);
    }
    // The 0 is a placeholder that gives the tag its single offset, matching the single
    // StripByteCounts value; the real position is known only when the file is written.
    Exiv2::ULongValue offsets;
    offsets.read("0");
    offsets.setDataArea(pixels.rgb.data(), static_cast<long>(pixels.rgb.size()));
    exif.add(Exiv2::ExifKey("Exif.Thumbnail.StripOffsets"), &offsets);
}

// Adds to whatever the image already holds, in the order namespaces, Exif, thumbnail, IPTC, XMP.
// The namespaces have to be registered before the XMP loop, because XmpKey throws for a prefix it
// does not know.
void FillMetadata(Exiv2::Image& image, const Exiv2Metadata& metadata)
{
    for (const auto& [uri, prefix] : metadata.xmpNamespaces)
        Exiv2::XmpProperties::registerNs(uri, prefix);

    Exiv2::ExifData& exif = image.exifData();
    for (const Exiv2Datum& datum : metadata.exif)
        AddExif(exif, datum);
    if (metadata.thumbnail == FixtureThumbnail::Jpeg) {
        // Given thumbnailBytes are stored unchanged and the width and height are then ignored;
        // without them a four-colour JPEG of that size is drawn. The TIFF branch below always
        // draws its own pixels.
        const std::vector<std::uint8_t> jpeg =
            !metadata.thumbnailBytes.empty()
                ? metadata.thumbnailBytes
                : MakeJpeg(QuadrantPixels(metadata.thumbnailWidth, metadata.thumbnailHeight, {255, 0, 0},
                                          {0, 255, 0}, {0, 0, 255}, {255, 255, 255}),
                           90);
        // This also sets the thumbnail's Compression tag and the tags for the JPEG's offset and
        // length, so a fixture need not list them.
        Exiv2::ExifThumb(exif).setJpegThumbnail(jpeg.data(), static_cast<long>(jpeg.size()));
    } else if (metadata.thumbnail == FixtureThumbnail::Tiff) {
        AddTiffThumbnail(exif, metadata.thumbnailWidth, metadata.thumbnailHeight);
    }

    Exiv2::IptcData& iptc = image.iptcData();
    for (const Exiv2Datum& datum : metadata.iptc) {
        const Exiv2::IptcKey key(datum.key);
        // The default type depends on both the data set and its record, since data set numbers are
        // reused between records.
        const std::unique_ptr<Exiv2::Value> value =
            MakeValue(Exiv2::IptcDataSets::dataSetType(key.tag(), key.record()), datum);
        // exiv2 returns non-zero when a data set that may not repeat is added twice. Keywords may
        // repeat, so three of them stay three separate entries.
        EXPECT_EQ(iptc.add(key, value.get()), 0) << "exiv2 refuses " << datum.key;
    }

    Exiv2::XmpData& xmp = image.xmpData();
    for (const Exiv2Datum& datum : metadata.xmp) {
        const Exiv2::XmpKey key(datum.key);
        // A repeated key of an array adds an item to it.
        if (auto it = xmp.findKey(key); it != xmp.end() && it->count() > 0 &&
                                         dynamic_cast<const Exiv2::XmpValue*>(&it->value()) &&
                                         it->typeId() != Exiv2::xmpText) {
            // getValue returns a copy, and reading into an array value appends instead of
            // replacing. With "harbour" already in Xmp.dc.subject, a second datum "dawn" leaves
            // one bag of two items. The extended copy has to be put back with setValue, and the
            // type named in the repeated datum is not used.
            Exiv2::Value::AutoPtr value = it->getValue();
            EXPECT_EQ(value->read(datum.value), 0) << datum.key;
            it->setValue(value.get());
            continue;
        }
        // A property that exiv2 does not list, such as Xmp.dc.zetaNote, gets plain XMP text as its
        // default type.
        const std::unique_ptr<Exiv2::Value> value = MakeValue(Exiv2::XmpProperties::propertyType(key), datum);
        EXPECT_EQ(xmp.add(key, value.get()), 0) << "exiv2 refuses " << datum.key;
    }
}

// Works on the image's in-memory file after writeMetadata. The bytes are copied before munmap and
// close, after which the data pointer must not be used.
std::vector<std::uint8_t> ImageBytes(Exiv2::Image& image)
{
    Exiv2::BasicIo& io = image.io();
    io.open();
    const Exiv2::byte* data = io.mmap();
    std::vector<std::uint8_t> bytes(data, data + io.size());
    io.munmap();
    io.close();
    return bytes;
}

template <class Data>
void ListData(const Data& data, std::vector<Exiv2Entry>& out)
{
    // typeName may return null, and building a std::string from null is undefined, so an empty
    // name is stored instead.
    for (const auto& datum : data)
        out.push_back({datum.key(), datum.typeName() ? datum.typeName() : "", datum.toString(), datum.count()});
}

}  // namespace

// Reading first keeps the metadata already in the image, because writeMetadata writes the full set
// held in memory. On an exception the test is marked as failed and the result is empty, so a
// caller that goes on has to cope with an empty file.
std::vector<std::uint8_t> AddExiv2Metadata(const std::vector<std::uint8_t>& image, const Exiv2Metadata& metadata)
{
    MuteExiv2();
    try {
        Exiv2::Image::AutoPtr target = Exiv2::ImageFactory::open(image.data(), static_cast<long>(image.size()));
        target->readMetadata();
        FillMetadata(*target, metadata);
        target->writeMetadata();
        return ImageBytes(*target);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "exiv2 cannot write the fixture's metadata: " << e.what();
    }
    return {};
}

std::vector<std::uint8_t> MakeJpegWithMetadata(const Exiv2Metadata& metadata, int width, int height)
{
    return AddExiv2Metadata(MakeJpeg(width, height, {200, 120, 40}), metadata);
}

std::vector<std::uint8_t> MakeTiffWithMetadata(const Exiv2Metadata& metadata, int width, int height)
{
    return AddExiv2Metadata(MakeTiff(width, height, {200, 120, 40}), metadata);
}

std::vector<std::uint8_t> MakePngWithMetadata(const Exiv2Metadata& metadata, int width, int height)
{
    return AddExiv2Metadata(MakePng(width, height, {200, 120, 40}), metadata);
}

// Encodes the Exif data as a TIFF structure and wraps it in an APP1 segment here, instead of
// leaving the layout to exiv2's JPEG writer. Only Exif data is placed; the IPTC and XMP arguments
// are empty.
std::vector<std::uint8_t> MakeJpegWithTiffLaidExif(const std::vector<Exiv2Datum>& exif, int width, int height)
{
    MuteExiv2();
    std::vector<std::uint8_t> jpeg = MakeJpeg(width, height, {200, 120, 40});
    try {
        Exiv2::ExifData data;
        for (const Exiv2Datum& datum : exif)
            AddExif(data, datum);
        Exiv2::MemIo block;
        // With no existing block passed in (null and size 0), exiv2 lays out a new structure and
        // does not try to patch an old one.
        Exiv2::TiffParser::encode(block, nullptr, 0, Exiv2::littleEndian, data, Exiv2::IptcData(), Exiv2::XmpData());
        // The segment length counts its own 2 bytes and the 6 bytes of "Exif" with two zeros, but
        // not the marker. A block of 1000 bytes gives 1008, 0x03F0, written as 03 F0 with the high
        // byte first.
        const std::size_t length = 2 + 6 + static_cast<std::size_t>(block.size());
        // The length field has 16 bits, so the largest block that fits is 65535 - 8 = 65527 bytes.
        // A larger one would be written with a truncated length and make the rest of the file
        // unreadable.
        if (length > 0xFFFF) {
            ADD_FAILURE() << "the Exif block does not fit into one segment";
            return {};
        }
        const Exiv2::byte* tiff = block.mmap();
        std::vector<std::uint8_t> segment = {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8),
                                             static_cast<std::uint8_t>(length & 0xFF), 'E', 'x', 'i', 'f', 0, 0};
        segment.insert(segment.end(), tiff, tiff + block.size());
        // Right after the start-of-image marker.
        jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
        return jpeg;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "exiv2 cannot lay out the Exif data: " << e.what();
    }
    return {};
}

// Stores the packet text without parsing it into properties, so a test can use XMP that exiv2
// would not itself produce.
std::vector<std::uint8_t> WithRawXmpPacket(const std::vector<std::uint8_t>& image, const std::string& packet)
{
    MuteExiv2();
    try {
        Exiv2::Image::AutoPtr target = Exiv2::ImageFactory::open(image.data(), static_cast<long>(image.size()));
        // This has to come before the packet is set, since reading replaces the packet and the XMP
        // data with those of the file.
        target->readMetadata();
        // A JPEG writes the image's packet, a TIFF the XMP data's.
        target->xmpPacket() = packet;
        target->xmpData().setPacket(packet);
        // Without this flag the writer would build a new packet from the parsed properties and the
        // given text would be lost.
        target->writeXmpFromPacket(true);
        target->writeMetadata();
        return ImageBytes(*target);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "exiv2 cannot write the packet: " << e.what();
    }
    return {};
}

// An empty string means that the file has no packet or that reading failed; in the second case the
// test is also marked as failed.
std::string RawXmpPacket(const std::vector<std::uint8_t>& file)
{
    MuteExiv2();
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(file.data(), static_cast<long>(file.size()));
        image->readMetadata();
        return image->xmpData().xmpPacket();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "exiv2 cannot read the file: " << e.what();
    }
    return {};
}

// A broad, consistent set of camera tags that tests can extend before writing. Most types are left
// empty, so MakeValue takes exiv2's default for the key.
Exiv2Metadata CameraLikeMetadata()
{
    Exiv2Metadata m;
    // Values that depend on each other agree: FNumber 56/10 is 5.6 and ApertureValue 4.970854 is 2
    // * log2(5.6); ExposureTime 1/250 matches ShutterSpeedValue 7.965784, which is log2(250).
    // Change such pairs together. The GPS latitude reads as 47 degrees, 22 minutes and 12.34
    // seconds.
    m.exif = {
        {"Exif.Image.ImageDescription", "Harbour at dawn", ""},
        {"Exif.Image.Make", "Ostrevan Optics", ""},
        {"Exif.Image.Model", "OX-400", ""},
        {"Exif.Image.Orientation", "1", ""},
        {"Exif.Image.XResolution", "300/1", ""},
        {"Exif.Image.YResolution", "300/1", ""},
        {"Exif.Image.ResolutionUnit", "2", ""},
        {"Exif.Image.Software", "Firmware 1.2.0", ""},
        {"Exif.Image.DateTime", "2024:05:17 06:12:40", ""},
        {"Exif.Image.Artist", "A. Photographer", ""},
        {"Exif.Image.YCbCrPositioning", "2", ""},
        {"Exif.Image.Copyright", "(c) 2024 A. Photographer", ""},
        {"Exif.Photo.ExposureTime", "1/250", ""},
        {"Exif.Photo.FNumber", "56/10", ""},
        {"Exif.Photo.ExposureProgram", "3", ""},
        {"Exif.Photo.ISOSpeedRatings", "200", ""},
        {"Exif.Photo.ExifVersion", "48 50 51 48", ""},
        {"Exif.Photo.DateTimeOriginal", "2024:05:17 06:12:40", ""},
        {"Exif.Photo.DateTimeDigitized", "2024:05:17 06:12:40", ""},
        {"Exif.Photo.ComponentsConfiguration", "1 2 3 0", ""},
        {"Exif.Photo.CompressedBitsPerPixel", "4/1", ""},
        {"Exif.Photo.ShutterSpeedValue", "7965784/1000000", ""},
        {"Exif.Photo.ApertureValue", "4970854/1000000", ""},
        {"Exif.Photo.BrightnessValue", "5/10", ""},
        {"Exif.Photo.ExposureBiasValue", "-1/3", ""},
        {"Exif.Photo.MaxApertureValue", "3/1", ""},
        {"Exif.Photo.SubjectDistance", "1250/100", ""},
        {"Exif.Photo.MeteringMode", "5", ""},
        {"Exif.Photo.LightSource", "0", ""},
        {"Exif.Photo.Flash", "16", ""},
        {"Exif.Photo.FocalLength", "350/10", ""},
        {"Exif.Photo.UserComment", "charset=Ascii Morning light", ""},
        {"Exif.Photo.SubSecTime", "20", ""},
        {"Exif.Photo.SubSecTimeOriginal", "20", ""},
        {"Exif.Photo.SubSecTimeDigitized", "20", ""},
        {"Exif.Photo.FlashpixVersion", "48 49 48 48", ""},
        {"Exif.Photo.ColorSpace", "1", ""},
        {"Exif.Photo.PixelXDimension", "32", ""},
        {"Exif.Photo.PixelYDimension", "24", ""},
        {"Exif.Photo.FocalPlaneXResolution", "4000/1", ""},
        {"Exif.Photo.FocalPlaneYResolution", "4000/1", ""},
        {"Exif.Photo.FocalPlaneResolutionUnit", "3", ""},
        {"Exif.Photo.SensingMethod", "2", ""},
        {"Exif.Photo.FileSource", "3", ""},
        {"Exif.Photo.SceneType", "1", ""},
        {"Exif.Photo.CustomRendered", "0", ""},
        {"Exif.Photo.ExposureMode", "0", ""},
        {"Exif.Photo.WhiteBalance", "0", ""},
        {"Exif.Photo.DigitalZoomRatio", "1/1", ""},
        {"Exif.Photo.FocalLengthIn35mmFilm", "52", ""},
        {"Exif.Photo.SceneCaptureType", "0", ""},
        {"Exif.Photo.Contrast", "0", ""},
        {"Exif.Photo.Saturation", "0", ""},
        {"Exif.Photo.Sharpness", "0", ""},
        {"Exif.Iop.InteroperabilityIndex", "R98", ""},
        {"Exif.GPSInfo.GPSVersionID", "2 2 0 0", ""},
        {"Exif.GPSInfo.GPSLatitudeRef", "N", ""},
        {"Exif.GPSInfo.GPSLatitude", "47/1 22/1 1234/100", ""},
        {"Exif.GPSInfo.GPSLongitudeRef", "E", ""},
        {"Exif.GPSInfo.GPSLongitude", "8/1 32/1 5678/100", ""},
    };
    m.iptc = {
        {"Iptc.Envelope.CharacterSet", "\x1b%G", ""},
        {"Iptc.Application2.ObjectName", "Harbour", ""},
        {"Iptc.Application2.Keywords", "harbour", ""},
        {"Iptc.Application2.Keywords", "dawn", ""},
        {"Iptc.Application2.Keywords", "boats", ""},
        {"Iptc.Application2.DateCreated", "2024-05-17", ""},
        {"Iptc.Application2.Byline", "A. Photographer", ""},
        {"Iptc.Application2.City", "Lakeside", ""},
        {"Iptc.Application2.CountryName", "Nowhere", ""},
        {"Iptc.Application2.Caption", "Boats leaving the harbour at dawn", ""},
    };
    // The title is a language alternative, so its text starts with the language it belongs to. The
    // creator and subject name their array types explicitly.
    m.xmp = {
        {"Xmp.dc.title", "lang=x-default Harbour at dawn", ""},
        {"Xmp.dc.creator", "A. Photographer", "XmpSeq"},
        {"Xmp.dc.subject", "harbour", "XmpBag"},
        {"Xmp.xmp.Rating", "4", ""},
        {"Xmp.xmp.CreatorTool", "Firmware 1.2.0", ""},
        {"Xmp.photoshop.City", "Lakeside", ""},
        {"Xmp.photoshop.Headline", "Harbour at dawn", ""},
        {"Xmp.xmpRights.WebStatement", "https://example.org/rights", ""},
    };
    // thumbnailBytes is not set here, so FillMetadata draws the JPEG at the size given below.
    m.thumbnail = FixtureThumbnail::Jpeg;
    m.thumbnailWidth = 160;
    m.thumbnailHeight = 120;
    return m;
}

// The lists are filled one after another, so if exiv2 throws part of the way, the entries read up
// to then are still returned along with the test failure.
Exiv2Contents ReadExiv2Metadata(const std::vector<std::uint8_t>& file)
{
    MuteExiv2();
    Exiv2Contents contents;
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(file.data(), static_cast<long>(file.size()));
        image->readMetadata();
        ListData(image->exifData(), contents.exif);
        ListData(image->iptcData(), contents.iptc);
        ListData(image->xmpData(), contents.xmp);
        // The thumbnail reader refers to the image's Exif data and does not copy it, so the image
        // has to stay alive while it is used.
        const Exiv2::ExifThumbC thumb(image->exifData());
        contents.thumbnailExtension = thumb.extension();
        const Exiv2::DataBuf bytes = thumb.copy();
        // Without a thumbnail the buffer is empty and its pointer null; the thumbnail bytes then
        // stay empty.
        if (bytes.size_ > 0)
            contents.thumbnail.assign(bytes.pData_, bytes.pData_ + bytes.size_);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "exiv2 cannot read the file: " << e.what();
    }
    return contents;
}

// Writes the byte n times in decimal with single spaces, the text form exiv2 reads for undefined
// data: n = 3 and byte = 7 give "7 7 7", and n = 0 gives an empty string.
std::string UndefinedText(std::size_t n, std::uint8_t byte)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += i ? " " : "";
        text += std::to_string(byte);
    }
    return text;
}

// Keeps the order of the entries, so a repeated key such as Iptc.Application2.Keywords can be
// compared as a list. An absent key gives an empty vector.
std::vector<std::string> ValuesOf(const std::vector<Exiv2Entry>& entries, const std::string& key)
{
    std::vector<std::string> values;
    for (const Exiv2Entry& entry : entries) {
        if (entry.key == key)
            values.push_back(entry.value);
    }
    return values;
}

// Returns the first match or null. The pointer leads into the caller's vector, so it must not
// outlive that vector or a change to it; passing a temporary would leave it dangling.
const Exiv2Entry* FindEntry(const std::vector<Exiv2Entry>& entries, const std::string& key)
{
    for (const Exiv2Entry& entry : entries) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

}  // namespace TestSupport
