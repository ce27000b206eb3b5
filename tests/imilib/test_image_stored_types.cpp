// Data stored with another type than the catalogue's, of the same component size (a signed
// maker-note value under an unsigned tag, a signed GPS coordinate): an XML export imported back,
// or an edit, rewrites the item, and the file keeps the datum's stored type with the item's
// bytes, so other readers still see -1 and not 65535.

#include "test_image_support.h"

#include "exchange/xmlexchange.h"
#include "imilib/varint.h"

namespace IMILib::ImageTesting {
namespace {

using TestSupport::Exiv2Datum;
using TestSupport::Exiv2Entry;
using TestSupport::Exiv2Metadata;

class StoredTypes : public ImageTest
{
protected:
    // exiv2's entry for key in the file, or a failure.
    static Exiv2Entry EntryOf(const TestSupport::Exiv2Contents& contents, const std::string& key)
    {
        const Exiv2Entry* entry = TestSupport::FindEntry(contents.exif, key);
        EXPECT_TRUE(entry) << key;
        return entry ? *entry : Exiv2Entry{};
    }
};

TEST_F(StoredTypes, AnImportOfTheFilesOwnExportKeepsEveryStoredType)
{
    struct Check
    {
        const char* key;
        const char* type;
        const char* value;
    };
    struct Case
    {
        const char* name;
        std::vector<Exiv2Datum> exif;
        std::vector<Check> checks;
    };
    const Case cases[] = {
        // The catalogue has the Nikon saturation as ushort; Nikon stores it signed.
        {"a Nikon maker note",
         {{"Exif.Image.Make", "NIKON CORPORATION", ""},
          {"Exif.Image.Model", "NIKON D700", ""},
          {"Exif.Nikon3.Version", "48 50 49 48", "Undefined"},
          {"Exif.Nikon3.Quality", "FINE", "Ascii"},
          {"Exif.Nikon3.Saturation", "-1", "SShort"},
          {"Exif.Nikon3.ISOSpeed", "0 200", "Short"}},
         {{"Exif.Nikon3.Saturation", "SShort", "-1"},
          {"Exif.Nikon3.ISOSpeed", "Short", "0 200"},
          {"Exif.Nikon3.Quality", "Ascii", "FINE"}}},
        // And the other way round: an unsigned datum under a signed tag stays unsigned.
        {"an unsigned exposure bias",
         {{"Exif.Image.Model", "OX-400", ""}, {"Exif.Photo.ExposureBiasValue", "1/3", "Rational"}},
         {{"Exif.Photo.ExposureBiasValue", "Rational", "1/3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exiv2Metadata m;
        m.exif = c.exif;
        const std::string path = dir.Write("stored.jpg", TestSupport::MakeJpegWithMetadata(m));
        const TestSupport::Exiv2Contents original = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(path));
        for (const Check& check : c.checks) {
            ASSERT_EQ(EntryOf(original, check.key).type, check.type) << check.key << ": the fixture";
        }

        const std::string xml = dir.FilePath("stored.jpg.xml");
        CImiPtr<CImiImage> exported = Load(path);
        ASSERT_TRUE(exported);
        ASSERT_EQ(ExportXmlFile(exported.Get(), xml.c_str()), S_OK);
        exported = nullptr;

        CImiPtr<CImiImage> image = Load(path);
        ASSERT_TRUE(image);
        // Every record gives its item back as it holds it: nothing is set.
        ASSERT_EQ(ImportXmlFile(image.Get(), xml.c_str()), S_FALSE);
        const std::string saved = dir.FilePath("saved.jpg");
        ASSERT_EQ(image->Save(saved.c_str()), S_OK);

        const TestSupport::Exiv2Contents after = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(saved));
        for (const Check& check : c.checks) {
            const Exiv2Entry entry = EntryOf(after, check.key);
            EXPECT_EQ(entry.type, check.type) << check.key;
            EXPECT_EQ(entry.value, check.value) << check.key;
        }
    }
}

TEST_F(StoredTypes, AnEditedValueTakesTheStoredTypeOnlyWhenItsComponentsAreAsWide)
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Model", "OX-400", ""},
              {"Exif.GPSInfo.GPSLatitude", "-45/1 30/1 0/1", "SRational"},
              // Stored narrower than the catalogue's long: an edit writes a long.
              {"Exif.Photo.PixelXDimension", "640", "Short"}};
    CImiPtr<CImiImage> image = LoadBytes("edited.jpg", TestSupport::MakeJpegWithMetadata(m));
    ASSERT_TRUE(image);
    CImiMetadata& metadata = *image->GetMetadata();
    CImiPtr<CImiVarRational> latitude(new CImiVarRational(3, {0, 1}));
    latitude->SetAt({12, 1}, 0);
    latitude->SetAt({0xFFFFFFFF, 1}, 1);
    latitude->SetAt({0, 1}, 2);
    EXPECT_TRUE(metadata.SetValue(Id("/Exif/Gps/Latitude"), latitude));
    // A new item pairs with no datum: it is written with its own type.
    EXPECT_TRUE(metadata.SetValue(Id("/Exif/Gps/Longitude"), CImiVarPtr(new CImiVarRational(3, {7, 1}))));
    EXPECT_TRUE(metadata.SetValue(Id("/Exif/Photo/PixelXDimension"), CImiVarPtr(new CImiVarLong(1, 800))));

    const std::string saved = dir.FilePath("saved.jpg");
    ASSERT_EQ(image->Save(saved.c_str()), S_OK);
    const TestSupport::Exiv2Contents after = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(saved));
    EXPECT_EQ(EntryOf(after, "Exif.GPSInfo.GPSLatitude").type, "SRational");
    EXPECT_EQ(EntryOf(after, "Exif.GPSInfo.GPSLatitude").value, "12/1 -1/1 0/1");
    EXPECT_EQ(EntryOf(after, "Exif.GPSInfo.GPSLongitude").type, "Rational");
    EXPECT_EQ(EntryOf(after, "Exif.Photo.PixelXDimension").type, "Long");
    EXPECT_EQ(EntryOf(after, "Exif.Photo.PixelXDimension").value, "800");
}

// A text tag stored as Undefined keeps that type when it is edited, and gains no NUL: a NUL ends
// an ASCII value, but in an undefined one every byte is data.
TEST_F(StoredTypes, AnAsciiTagStoredAsUndefinedIsEditedWithoutANul)
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Model", "OX-400", ""}, {"Exif.Image.Artist", "65 110 110", "Undefined"}};
    const std::string path = dir.Write("undefined.jpg", TestSupport::MakeJpegWithMetadata(m));
    ASSERT_EQ(EntryOf(TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(path)), "Exif.Image.Artist").type,
              "Undefined");
    CImiPtr<CImiImage> image = Load(path);
    ASSERT_TRUE(image);
    // As the edit dialog parses a typed text.
    auto* node = static_cast<CTagsRegNodeTag*>(CTagsRegistry::GetInstance()->GetTagNode(Id("/Exif/Image/Artist")));
    ASSERT_TRUE(node);
    CImiVarPtr bob;
    ASSERT_TRUE(node->ParseValue(bob, "Bob"));
    ASSERT_TRUE(image->GetMetadata()->SetValue(Id("/Exif/Image/Artist"), bob));

    const std::string saved = dir.FilePath("saved.jpg");
    ASSERT_EQ(image->Save(saved.c_str()), S_OK);
    const Exiv2Entry artist =
        EntryOf(TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(saved)), "Exif.Image.Artist");
    EXPECT_EQ(artist.type, "Undefined");
    EXPECT_EQ(artist.value, "66 111 98");
    EXPECT_EQ(artist.count, 3);
}

}  // namespace
}  // namespace IMILib::ImageTesting
