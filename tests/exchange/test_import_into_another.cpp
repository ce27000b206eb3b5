// An export imported into another image: undefined values and the IPTC character set arrive with
// their bytes, texts keep every character (a caption beyond Windows-1252 makes the image's IPTC
// UTF-8, a comment beyond it is written as Unicode), and a Unicode comment stays Unicode.
#include "exchange/textexchange.h"
#include "exchange/xmlexchange.h"
#include "exchange_roundtrip.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ExchangeTest {
namespace {

using Strings = std::vector<std::string>;

// "Zürich ☃ 東京" and "café ü € Ω" in UTF-8.
const std::string kCaption = "Z\xC3\xBCrich \xE2\x98\x83 \xE6\x9D\xB1\xE4\xBA\xAC";
const std::string kComment = "caf\xC3\xA9 \xC3\xBC \xE2\x82\xAC \xCE\xA9";

struct Form
{
    const char* name;
    ExportFunction exportFile;
    ImportFunction importFile;
    const char* extension;
};

const Form kForms[] = {
    {"XML", ExportXmlFile, ImportXmlFile, ".xml"},
    {"text", ExportTextFile, ImportTextFile, ".txt"},
};

// The datum of key in exiv2's reading as type, count and value; "<missing>" without one.
std::string Datum(const std::vector<TestSupport::Exiv2Entry>& entries, const std::string& key)
{
    const TestSupport::Exiv2Entry* entry = TestSupport::FindEntry(entries, key);
    return entry ? entry->type + " " + std::to_string(entry->count) + " " + entry->value : "<missing>";
}

// Exports source, imports the document into a new image of target's metadata and saves it;
// exiv2's reading of the saved file.
TestSupport::Exiv2Contents Carried(const Form& form, const TestSupport::Exiv2Metadata& source,
                                   const std::vector<std::uint8_t>& target, HRESULT expected = S_OK)
{
    TestSupport::TempDir dir;
    const std::string sourcePath = dir.Write("source.jpg", TestSupport::MakeJpegWithMetadata(source));
    const std::string document = sourcePath + form.extension;
    CImiPtr<CImiImage> exported = LoadImage(sourcePath);
    EXPECT_EQ(form.exportFile(exported.Get(), document.c_str()), S_OK);

    const std::string targetPath = dir.Write("target.jpg", target);
    CImiPtr<CImiImage> imported = LoadImage(targetPath);
    EXPECT_EQ(form.importFile(imported.Get(), document.c_str()), expected);
    const std::string saved = dir.FilePath("saved.jpg");
    EXPECT_EQ(imported->Save(saved.c_str()), S_OK);
    return TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(saved));
}

TEST(ImportIntoAnotherTest, UndefinedValuesCharacterSetAndTextsArriveWhole)
{
    TestSupport::Exiv2Metadata source;
    source.exif = {
        {"Exif.Image.Make", "Ostrevan", ""},
        {"Exif.Photo.ComponentsConfiguration", "1 2 3 0", ""},
        {"Exif.Photo.FileSource", "3", ""},
        {"Exif.Photo.SceneType", "1", ""},
        {"Exif.Photo.CFAPattern", "2 0 2 0 0 1 1 2", ""},
        {"Exif.Photo.UserComment", "charset=Unicode " + kComment, ""},
    };
    source.iptc = {
        {"Iptc.Envelope.CharacterSet", "\x1b%G", ""},
        {"Iptc.Application2.Caption", kCaption, ""},
        {"Iptc.Application2.Keywords", "k1", ""},
        {"Iptc.Application2.Keywords", "k2", ""},
    };
    TestSupport::Exiv2Metadata other;
    other.exif = {{"Exif.Image.Make", "Ostrevan", ""}};
    other.iptc = {{"Iptc.Application2.Headline", "Caf\xE9", ""}};  // Windows-1252, no 1:90
    struct Target
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string headline;  // what the target's headline holds afterwards
    };
    const Target targets[] = {
        {"a cleared image", TestSupport::MakeJpegWithMetadata({}), "<missing>"},
        {"an image of Windows-1252 IPTC", TestSupport::MakeJpegWithMetadata(other), "String 5 Caf\xC3\xA9"},
    };
    CTagsRegistry registry;
    for (const Form& form : kForms) {
        for (const Target& target : targets) {
            SCOPED_TRACE(std::string(form.name) + " into " + target.name);
            const TestSupport::Exiv2Contents after = Carried(form, source, target.bytes);
            EXPECT_EQ(Datum(after.exif, "Exif.Photo.ComponentsConfiguration"), "Undefined 4 1 2 3 0");
            EXPECT_EQ(Datum(after.exif, "Exif.Photo.FileSource"), "Undefined 1 3");
            EXPECT_EQ(Datum(after.exif, "Exif.Photo.SceneType"), "Undefined 1 1");
            EXPECT_EQ(Datum(after.exif, "Exif.Photo.CFAPattern"), "Undefined 8 2 0 2 0 0 1 1 2");
            // UNICODE\0 and ten UCS-2 units.
            EXPECT_EQ(Datum(after.exif, "Exif.Photo.UserComment"), "Undefined 28 charset=Unicode " + kComment);
            EXPECT_EQ(Datum(after.iptc, "Iptc.Envelope.CharacterSet"), "String 3 \x1b%G");
            EXPECT_EQ(TestSupport::ValuesOf(after.iptc, "Iptc.Application2.Caption"), Strings{kCaption});
            EXPECT_EQ(TestSupport::ValuesOf(after.iptc, "Iptc.Application2.Keywords"), (Strings{"k1", "k2"}));
            EXPECT_EQ(Datum(after.iptc, "Iptc.Application2.Headline"), target.headline);
        }
    }
}

// Without a character set in the document, IPTC text that Windows-1252 holds goes in as it did;
// text beyond it gives the image ESC % G and its other IPTC texts in UTF-8.
TEST(ImportIntoAnotherTest, IptcBeyondWindows1252)
{
    TestSupport::Exiv2Metadata target;
    target.iptc = {{"Iptc.Application2.Headline", "Caf\xE9", ""}, {"Iptc.Application2.City", "Lakeside", ""}};
    struct Case
    {
        const char* name;
        std::string caption;  // the document's UTF-8
        std::string stored;   // the caption's bytes in the saved file
        std::string charset;
        std::string headline;
    };
    const Case cases[] = {
        {"within Windows-1252", "Z\xC3\xBCrich", "Z\xFCrich", "<missing>", "Caf\xE9"},
        {"beyond Windows-1252", kCaption, kCaption, "String 3 \x1b%G", "Caf\xC3\xA9"},
    };
    CTagsRegistry registry;
    TestSupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string image = dir.Write("target.jpg", TestSupport::MakeJpegWithMetadata(target));
        const std::string document = WriteText(
            dir, "caption.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<ExifExport><ExifInfo /><IptcInfo><Property>"
            "<tag>/Iptc/Application/Caption</tag><type>ascii</type><count>1</count><Value>" +
                c.caption + "</Value></Property></IptcInfo></ExifExport>\n");
        CImiPtr<CImiImage> imported = LoadImage(image);
        ASSERT_EQ(ImportXmlFile(imported.Get(), document.c_str()), S_OK);
        const std::string saved = dir.FilePath("saved.jpg");
        ASSERT_EQ(imported->Save(saved.c_str()), S_OK);
        const TestSupport::Exiv2Contents after = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(saved));
        EXPECT_EQ(TestSupport::ValuesOf(after.iptc, "Iptc.Application2.Caption"), Strings{c.stored});
        EXPECT_EQ(Datum(after.iptc, "Iptc.Envelope.CharacterSet"), c.charset);
        EXPECT_EQ(TestSupport::ValuesOf(after.iptc, "Iptc.Application2.Headline"), Strings{c.headline});
        EXPECT_EQ(TestSupport::ValuesOf(after.iptc, "Iptc.Application2.City"), Strings{"Lakeside"});
    }
}

// Into an image whose IPTC is UTF-8, a document's texts arrive as UTF-8 in either form (the text
// document holds its image's own bytes), and a character set of the document that is not UTF-8
// is passed over: under it, the image's UTF-8 texts would read as other characters.
TEST(ImportIntoAnotherTest, IntoAnImageOfUtf8Iptc)
{
    TestSupport::Exiv2Metadata target;
    target.iptc = {{"Iptc.Envelope.CharacterSet", "\x1b%G", ""}, {"Iptc.Application2.City", kCaption, ""}};
    struct Source
    {
        const char* name;
        TestSupport::Exiv2Metadata metadata;
    };
    Source sources[] = {{"Windows-1252 IPTC", {}}, {"IPTC of another character set", {}}};
    sources[0].metadata.iptc = {{"Iptc.Application2.Headline", "Caf\xE9", ""}};
    sources[1].metadata.iptc = {{"Iptc.Envelope.CharacterSet", "\x1b%@", ""},
                                {"Iptc.Application2.Headline", "Caf\xE9", ""}};
    CTagsRegistry registry;
    for (const Form& form : kForms) {
        for (const Source& source : sources) {
            SCOPED_TRACE(std::string(form.name) + " of " + source.name);
            const TestSupport::Exiv2Contents after =
                Carried(form, source.metadata, TestSupport::MakeJpegWithMetadata(target));
            EXPECT_EQ(Datum(after.iptc, "Iptc.Envelope.CharacterSet"), "String 3 \x1b%G");
            EXPECT_EQ(TestSupport::ValuesOf(after.iptc, "Iptc.Application2.Headline"), Strings{"Caf\xC3\xA9"});
            EXPECT_EQ(TestSupport::ValuesOf(after.iptc, "Iptc.Application2.City"), Strings{kCaption});
        }
    }
}

// A JPEG whose Exif is big-endian.
std::vector<std::uint8_t> BigEndianJpeg(const TestSupport::Exiv2Metadata& metadata)
{
    const std::vector<std::uint8_t> bytes = TestSupport::MakeJpegWithMetadata(metadata);
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(bytes.data(), static_cast<long>(bytes.size()));
    image->readMetadata();
    image->setByteOrder(Exiv2::bigEndian);
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf written = io.read(static_cast<long>(io.size()));
    return std::vector<std::uint8_t>(written.pData_, written.pData_ + written.size_);
}

// The comment's code after a new text: Unicode for a comment that was Unicode or a text beyond
// Windows-1252, in either byte order of the file; ASCII otherwise.
TEST(ImportIntoAnotherTest, UserCommentCode)
{
    struct Case
    {
        const char* name;
        std::string loaded;  // exiv2's text of the image's comment
        bool bigEndian;
        std::string text;    // the document's UTF-8
        std::string saved;   // exiv2's text of the saved comment
    };
    const Case cases[] = {
        {"an ASCII comment set within Windows-1252", "charset=Ascii old", false, "caf\xC3\xA9",
         "charset=Ascii caf\xE9"},
        {"an ASCII comment set beyond it", "charset=Ascii old", false, kComment, "charset=Unicode " + kComment},
        {"a Unicode comment set to ASCII", "charset=Unicode old \xCE\xA9", false, "plain", "charset=Unicode plain"},
        {"a Unicode comment set within Windows-1252", "charset=Unicode old", false, "caf\xC3\xA9",
         "charset=Unicode caf\xC3\xA9"},
        {"a Unicode comment beyond Windows-1252 set within it", "charset=Unicode old \xCE\xA9", false,
         "caf\xC3\xA9", "charset=Unicode caf\xC3\xA9"},
        {"a Unicode comment of Windows-1252 bytes that read as UTF-8", "charset=Unicode \xC3\x83\xC2\xA9", false,
         "\xC3\x83\xC2\xA9!", "charset=Unicode \xC3\x83\xC2\xA9!"},
        {"a big-endian ASCII comment set beyond it", "charset=Ascii old", true, kComment,
         "charset=Unicode " + kComment},
        {"a big-endian Unicode comment set to ASCII", "charset=Unicode old", true, "plain", "charset=Unicode plain"},
    };
    CTagsRegistry registry;
    TestSupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::Exiv2Metadata fixture;
        fixture.exif = {{"Exif.Image.Make", "Ostrevan", ""}, {"Exif.Photo.UserComment", c.loaded, ""}};
        const std::vector<std::uint8_t> bytes =
            c.bigEndian ? BigEndianJpeg(fixture) : TestSupport::MakeJpegWithMetadata(fixture);
        const std::string image = dir.Write("comment.jpg", bytes);
        const std::string document = WriteText(
            dir, "comment.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<ExifExport><ExifInfo><Property>"
            "<tag>/Exif/Photo/UserComment</tag><type>undefined</type><count>8</count><Value>" +
                c.text + "</Value></Property></ExifInfo><IptcInfo /></ExifExport>\n");
        CImiPtr<CImiImage> imported = LoadImage(image);
        ASSERT_TRUE(imported);
        ASSERT_EQ(ImportXmlFile(imported.Get(), document.c_str()), S_OK);
        const std::string saved = dir.FilePath("saved.jpg");
        ASSERT_EQ(imported->Save(saved.c_str()), S_OK);
        const TestSupport::Exiv2Contents after = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(saved));
        EXPECT_EQ(TestSupport::ValuesOf(after.exif, "Exif.Photo.UserComment"), Strings{c.saved});

        // Exported and imported into itself, the comment is left as it is.
        CImiPtr<CImiImage> reloaded = LoadImage(saved);
        const std::string exported = saved + ".xml";
        ASSERT_EQ(ExportXmlFile(reloaded.Get(), exported.c_str()), S_OK);
        EXPECT_EQ(ImportXmlFile(reloaded.Get(), exported.c_str()), S_FALSE);
    }
}

}  // namespace
}  // namespace ExchangeTest
