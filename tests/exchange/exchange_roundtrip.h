// The round trip that both exchange documents must survive: export a loaded JPEG, import the
// document into the same file (which it leaves as it is) and into a copy without metadata, save,
// reload. The fixture holds one tag per value class and per text hook, values with blanks, commas
// and accents, and repeated keywords.
#pragma once

#include "exchange_support.h"
#include "imilib/image.h"
#include "support/exiv2fixtures.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace ExchangeTest {

struct RoundTripTag
{
    const char* path;  // the registry's path of the tag
    const char* key;   // exiv2's key of the datum in the fixture
    const char* value;
    const char* type;  // exiv2's type name; empty: the key's own
};

// A value of each class and each hook that the exchange texts pass through.
inline const std::vector<RoundTripTag>& RoundTripTags()
{
    static const std::vector<RoundTripTag> tags = {
        {"/Exif/Image/Make", "Exif.Image.Make", "Canon", ""},                            // ascii
        {"/Exif/Image/Artist", "Exif.Image.Artist", "Doe, \"John\"  ", ""},             // trailing blanks, quotes
        {"/Exif/Image/Copyright", "Exif.Image.Copyright", "  (c)  Caf\xe9 ", ""},      // leading and doubled
        {"/Exif/Image/Description", "Exif.Image.ImageDescription", "line one\r\nline two", ""},
        {"/Exif/Image/ImageWidth", "Exif.Image.ImageWidth", "640", "Short"},             // SHORT under a LONG tag
        {"/Exif/Image/ImageLength", "Exif.Image.ImageLength", "480", "Long"},            // ulong
        {"/Exif/Image/Orientation", "Exif.Image.Orientation", "6", ""},                  // ushort enumeration
        {"/Exif/Image/XResolution", "Exif.Image.XResolution", "300/1", ""},              // urational
        {"/Exif/Image/DateTime", "Exif.Image.DateTime", "2020:01:02 03:04:05", ""},      // EXIF date
        {"/Exif/Photo/ExposureBiasValue", "Exif.Photo.ExposureBiasValue", "-1/3", ""},  // srational
        {"/Exif/Photo/FNumber", "Exif.Photo.FNumber", "28/10", ""},                      // display hook
        {"/Exif/Photo/ExifVersion", "Exif.Photo.ExifVersion", "48 50 51 48", ""},        // version text hook
        {"/Exif/Photo/UserComment", "Exif.Photo.UserComment", "charset=Ascii Nice  day ", ""},  // comment
        {"/Exif/Gps/VersionID", "Exif.GPSInfo.GPSVersionID", "2 2 0 0", ""},             // byte, GPS version hook
        {"/Exif/Gps/LatitudeRef", "Exif.GPSInfo.GPSLatitudeRef", "N", ""},
        {"/Exif/Gps/Latitude", "Exif.GPSInfo.GPSLatitude", "50/1 30/1 1512/100", ""},    // GPS coordinate
        {"/Exif/Gps/Altitude", "Exif.GPSInfo.GPSAltitude", "12345/100", ""},             // altitude hooks
        {"/Exif/Gps/TimeStamp", "Exif.GPSInfo.GPSTimeStamp", "10/1 20/1 30/1", ""},      // time stamp hooks
        {"/Exif/Gps/MapDatum", "Exif.GPSInfo.GPSMapDatum", "WGS-84", ""},
        {"/Iptc/Application/Headline", "Iptc.Application2.Headline", "Caf\xe9 au lait", ""},
        {"/Iptc/Application/Caption", "Iptc.Application2.Caption", "  two  blanks  ", ""},
        {"/Iptc/Application/DateCreated", "Iptc.Application2.DateCreated", "2020-01-02", ""},  // iptcdate
        {"/Iptc/Application/TimeCreated", "Iptc.Application2.TimeCreated", "10:20:30+01:00", ""},  // iptctime
        {"/Iptc/Application/Keywords", "Iptc.Application2.Keywords", "k1", ""},         // repeated
        {"/Iptc/Application/Keywords", "Iptc.Application2.Keywords", "k2", ""},
        {"/Iptc/Application/Keywords", "Iptc.Application2.Keywords", "k3", ""},
    };
    return tags;
}

inline TestSupport::Exiv2Metadata RoundTripMetadata()
{
    TestSupport::Exiv2Metadata metadata;
    for (const RoundTripTag& tag : RoundTripTags()) {
        auto& family = std::string(tag.key).rfind("Iptc.", 0) == 0 ? metadata.iptc : metadata.exif;
        family.push_back({tag.key, tag.value, tag.type});
    }
    metadata.xmp.push_back({"Xmp.dc.source", "scan 7", ""});
    return metadata;
}

// A maker note: tag names with a trailing blank, and the signed-long class.
inline TestSupport::Exiv2Metadata MakerNoteMetadata()
{
    TestSupport::Exiv2Metadata metadata;
    metadata.exif = {
        {"Exif.Image.Make", "NIKON CORPORATION", ""},
        {"Exif.Image.Model", "NIKON D70", ""},
        {"Exif.Nikon3.AutoBracketRelease", "1", "Short"},  // "AutoBracketRelease "
        {"Exif.Nikon3.WhiteBalanceBias", "-3", "SLong"},
    };
    return metadata;
}

// The path and full text of every Exif and Iptc item in order, without the internal offset
// tags, which move when the file is written, and the aperture, which loading makes.
inline std::vector<std::string> ExifAndIptcItems(const CImiMetadata& metadata)
{
    const TagId aperture = IdOf("/Exif/Photo/Aperture");
    std::vector<std::string> items;
    for (std::uint16_t family : {kFamilyExif, kFamilyIptc}) {
        for (POSITION pos = metadata.GetFirstItemPosition(family); pos; metadata.GetNextItemPosition(pos, family)) {
            const CImiMetadataItem& item = metadata.GetItemAt(pos);
            CTagsRegNode* node = CTagsRegistry::GetInstance()->GetTagNode(item.GetTagId());
            if (item.GetTagId() == aperture || (CTagsRegistry::GetInstance()->GetTagFlags(item.GetTagId()) & 8))
                continue;
            CStringA path;
            CStringA text;
            if (node)
                CTagsRegistryServer::GetNodePath(path, node);
            if (node && IsKindOfClass(node, CTagsRegNodeTag::s_classDescriptor))
                static_cast<CTagsRegNodeTag*>(node)->FormatValue(item.GetValue(), text);
            items.push_back(path + "=" + text);
        }
    }
    return items;
}

// The fractions of an exiv2 value text reduced: the text forms of the values write them so.
inline std::string ReducedFractions(const std::string& text)
{
    std::istringstream tokens(text);
    std::string result;
    for (std::string token; tokens >> token;) {
        long long numerator = 0;
        long long denominator = 0;
        char slash = 0;
        std::istringstream fraction(token);
        if (fraction >> numerator >> slash >> denominator && slash == '/' && denominator != 0) {
            const long long divisor = std::gcd(numerator, denominator);
            token = std::to_string(numerator / divisor) + "/" + std::to_string(denominator / divisor);
        }
        result += (result.empty() ? "" : " ") + token;
    }
    return result;
}

// Every exiv2 datum as key, type, count and value, the fractions reduced; the offsets of the
// sub-IFDs without their values, which move when the file is written.
inline std::vector<std::string> Exiv2Data(const std::vector<TestSupport::Exiv2Entry>& entries)
{
    std::vector<std::string> data;
    for (const TestSupport::Exiv2Entry& entry : entries) {
        const bool offset = entry.key == "Exif.Image.ExifTag" || entry.key == "Exif.Image.GPSTag";
        const bool fractions = entry.type == "Rational" || entry.type == "SRational";
        data.push_back(entry.key + " " + entry.type + " " + std::to_string(entry.count) + " " +
                       (offset ? "" : fractions ? ReducedFractions(entry.value) : entry.value));
    }
    return data;
}

inline CImiPtr<CImiImage> LoadImage(const std::string& path)
{
    CImiPtr<CImiImage> image;
    CTagsRegistry::GetInstance()->OpenImageFile(image, path.c_str());
    EXPECT_TRUE(image) << path;
    if (image) {
        EXPECT_EQ(image->Load(), S_OK) << path;
    }
    return image;
}

using ExportFunction = HRESULT (*)(CImiImage*, const char*);
using ImportFunction = HRESULT (*)(CImiImage*, const char*);

// The items of ExifAndIptcItems that a document carries into another image: neither those of
// notCarried nor those of a maker note, which an image without that maker's note does not take.
inline std::vector<std::string> CarriedItems(const CImiMetadata& metadata, const std::vector<std::string>& notCarried)
{
    std::vector<std::string> items = ExifAndIptcItems(metadata);
    std::erase_if(items, [&](const std::string& item) {
        const std::string path = item.substr(0, item.find('='));
        const bool makerNote = !path.starts_with("/Iptc/") && !path.starts_with("/Exif/Image/") &&
                               !path.starts_with("/Exif/Photo/") && !path.starts_with("/Exif/Gps/") &&
                               !path.starts_with("/Exif/Iop/");
        return makerNote || std::find(notCarried.begin(), notCarried.end(), path) != notCarried.end();
    });
    return items;
}

// Runs the round trip. Imported into the image itself, the document gives every item back as it
// holds it: nothing is set, so nothing would be written. Imported into a copy of the image
// without metadata, every value is parsed anew and comes back as it was, saved and reloaded too.
// notCarried names the tags whose values the document leaves out (besides the internal offset
// tags, which no document carries).
inline void CheckRoundTrip(const TestSupport::Exiv2Metadata& fixture, ExportFunction exportFile,
                           ImportFunction importFile, const char* extension,
                           const std::vector<std::string>& notCarried = {})
{
    TestSupport::TempDir dir;
    const std::vector<std::uint8_t> original = TestSupport::MakeJpegWithMetadata(fixture);
    const std::string source = dir.Write("source.jpg", original);
    const std::string document = source + extension;

    CImiPtr<CImiImage> exported = LoadImage(source);
    ASSERT_TRUE(exported);
    ASSERT_EQ(exportFile(exported.Get(), document.c_str()), S_OK);

    // Loading marks the aperture that it makes; the import marks nothing more.
    CImiPtr<CImiImage> itself = LoadImage(source);
    ASSERT_TRUE(itself);
    const std::vector<std::string> loaded = ChangedItems(*itself->GetMetadata());
    EXPECT_EQ(importFile(itself.Get(), document.c_str()), S_FALSE);
    EXPECT_EQ(ChangedItems(*itself->GetMetadata()), loaded);
    EXPECT_EQ(ExifAndIptcItems(*itself->GetMetadata()), ExifAndIptcItems(*exported->GetMetadata()));

    const std::string blank = dir.Write("blank.jpg", TestSupport::MakeJpegWithMetadata({}));
    CImiPtr<CImiImage> imported = LoadImage(blank);
    ASSERT_TRUE(imported);
    const std::vector<std::string> expected = CarriedItems(*exported->GetMetadata(), notCarried);
    ASSERT_EQ(importFile(imported.Get(), document.c_str()), expected.empty() ? S_FALSE : S_OK);
    EXPECT_EQ(ExifAndIptcItems(*imported->GetMetadata()), expected);

    const std::string saved = dir.FilePath("saved.jpg");
    ASSERT_EQ(imported->Save(saved.c_str()), S_OK);
    CImiPtr<CImiImage> reloaded = LoadImage(saved);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(ExifAndIptcItems(*reloaded->GetMetadata()), expected);
}

}  // namespace ExchangeTest
