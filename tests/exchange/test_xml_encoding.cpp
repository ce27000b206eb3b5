// The text encodings of values in the XML document: UTF-8 values pass as they are, ANSI values
// are converted, and an export imported back gives the image the bytes it had.
#include "exchange/textexchange.h"
#include "exchange/xmlexchange.h"
#include "exchange/xmlvaluetext.h"
#include "exchange_roundtrip.h"
#include "imilib/varint.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace ExchangeTest {
namespace {

// Follows text values in known encodings through the XML and text documents and checks the bytes
// that come out. Some tests build a JPEG from exiv2 data, load and export it, import the document
// and read the saved file with exiv2 again, so the result is judged by a second reader; another
// imports into a bare collection. For IPTC the image's 1:90 designation, which this constant sets
// to ESC % G, decides how bytes are read. For EXIF the bytes themselves decide, and on import also
// the value that the item held before.
const TestSupport::Exiv2Datum kUtf8Designation = {"Iptc.Envelope.CharacterSet", "\x1b%G", ""};

// The "Value" text of the record of path in an XML document; "<none>" for a record without
// one, "<missing>" without a record.
std::string XmlValue(const std::string& document, const std::string& path)
{
    // A static setting of TinyXML, so it stays in force for later parses in the process. With
    // condensing on, runs of blanks in a text would be folded into one and the result would not be
    // what the file says.
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument xml;
    xml.Parse(document.c_str(), nullptr, TIXML_ENCODING_UTF8);
    // A function that returns a value cannot use ASSERT, so after a parse error the walk goes on
    // with whatever was read; the checks for null below allow for that.
    EXPECT_FALSE(xml.Error()) << document;
    const TiXmlElement* root = xml.FirstChildElement();
    // A document without a root gives a null section, which skips the loop and ends in
    // "<missing>".
    for (const TiXmlElement* section = root ? root->FirstChildElement() : nullptr; section;
         section = section->NextSiblingElement()) {
        // The section is not checked, only the tag path, and the first record that matches wins.
        for (const TiXmlElement* record = section->FirstChildElement(); record; record = record->NextSiblingElement()) {
            const TiXmlElement* tag = record->FirstChildElement("tag");
            if (!tag || !tag->GetText() || tag->GetText() != path)
                continue;
            const TiXmlElement* value = record->FirstChildElement("Value");
            return !value ? "<none>" : value->GetText() ? value->GetText() : "";
        }
    }
    return "<missing>";
}

// One value as the JPEG holds it and as the document must show it. The two differ where the bytes
// are ANSI: "Jos\xE9" is shown as "Jos\xC3\xA9".
struct EncodingCase
{
    const char* name;
    bool utf8Iptc;     // the image's 1:90 is ESC % G
    const char* key;   // exiv2's key of the value
    const char* path;  // its tag path
    std::string bytes;
    std::string xml;   // the "Value" that the document shows
};

// Each value in a JPEG of its own, exported to XML, imported back into the file and saved.
TEST(XmlEncodingTest, ValuesShowTheirCharactersAndComeBackByteForByte)
{
    // "Grüße – “Zitat” 日本"
    const std::string quoted =
        "Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x93 \xE2\x80\x9CZitat\xE2\x80\x9D \xE6\x97\xA5\xE6\x9C\xAC";
    // The 32 bytes in which Windows-1252 differs from Latin-1, in ascending order.
    std::string highBytes;
    for (int byte = 0x80; byte < 0xA0; ++byte)
        highBytes += static_cast<char>(byte);
    // The characters of those bytes in the same order, starting with 0x80 as U+20AC. The five
    // bytes without a character of their own, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, become the control
    // characters of the same number; dropping or replacing them would lose the byte on the way
    // back.
    const std::string highCharacters = Utf16ToUtf8(
        u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
        u"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178");
    // EXIF bytes that are well-formed UTF-8 are taken as UTF-8, so C3 A9 shows as one character
    // even if two Windows-1252 characters were meant; the bytes still come back unchanged. IPTC
    // under ESC % G is never tried as ANSI: a lone 0xE9 there gives a record without a value, and
    // the import then leaves the item as it is.
    const EncodingCase cases[] = {
        {"UTF-8 IPTC under ESC % G", true, "Iptc.Application2.Caption", "/Iptc/Application/Caption", quoted, quoted},
        {"UTF-8 EXIF", false, "Exif.Image.Artist", "/Exif/Image/Artist", "\xC2\xA9 Jos\xC3\xA9",
         "\xC2\xA9 Jos\xC3\xA9"},
        {"UTF-8 EXIF in an image whose IPTC is UTF-8", true, "Exif.Image.Artist", "/Exif/Image/Artist",
         "\xC2\xA9 Jos\xC3\xA9", "\xC2\xA9 Jos\xC3\xA9"},
        {"Windows-1252 EXIF", false, "Exif.Image.Artist", "/Exif/Image/Artist", "Jos\xE9", "Jos\xC3\xA9"},
        {"Windows-1252 IPTC", false, "Iptc.Application2.Caption", "/Iptc/Application/Caption", "Jos\xE9",
         "Jos\xC3\xA9"},
        {"Windows-1252 EXIF of the page's own characters", false, "Exif.Image.Copyright", "/Exif/Image/Copyright",
         "\x93Zitat\x94 \x80 5", "\xE2\x80\x9CZitat\xE2\x80\x9D \xE2\x82\xAC 5"},
        {"Windows-1252 EXIF of every byte from 0x80 to 0x9F", false, "Exif.Image.Artist", "/Exif/Image/Artist",
         highBytes, highCharacters},
        {"Windows-1252 IPTC of every byte from 0x80 to 0x9F", false, "Iptc.Application2.Caption",
         "/Iptc/Application/Caption", highBytes, highCharacters},
        {"Windows-1252 bytes that read as UTF-8 too", false, "Exif.Image.Artist", "/Exif/Image/Artist",
         "\xC3\xA9", "\xC3\xA9"},
        {"ASCII EXIF", false, "Exif.Image.Artist", "/Exif/Image/Artist", "Jose Doe", "Jose Doe"},
        {"ASCII IPTC under ESC % G", true, "Iptc.Application2.Caption", "/Iptc/Application/Caption", "plain",
         "plain"},
        {"EXIF of blanks and tabs", false, "Exif.Image.Artist", "/Exif/Image/Artist", " \t  \t ", " \t  \t "},
        {"IPTC of blanks and tabs", true, "Iptc.Application2.Caption", "/Iptc/Application/Caption", "\t \t",
         "\t \t"},
        // Read as ANSI it would come back as other bytes: the record carries no value.
        {"IPTC under ESC % G that is not UTF-8", true, "Iptc.Application2.Caption", "/Iptc/Application/Caption",
         "Jos\xE9", "<none>"},
    };
    CTagsRegistry registry;
    TestSupport::TempDir dir;
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::Exiv2Metadata fixture;
        // Present in every case, so the file has EXIF data next to an IPTC value too, and the
        // comparison of the saved file covers a tag the case is not about.
        fixture.exif = {{"Exif.Image.Make", "Ostrevan", ""}};
        if (c.utf8Iptc)
            fixture.iptc.push_back(kUtf8Designation);
        // A test for the prefix: rfind with position 0 can only match at the start. The reference
        // makes the value below land in the fixture itself.
        auto& family = std::string(c.key).rfind("Iptc.", 0) == 0 ? fixture.iptc : fixture.exif;
        family.push_back({c.key, c.bytes, ""});
        const std::vector<std::uint8_t> original = TestSupport::MakeJpegWithMetadata(fixture);
        const std::string source = dir.Write("source.jpg", original);
        // Guards the fixture: exactly one value must be stored under the key, counted over both
        // families, or the comparisons below would prove nothing.
        ASSERT_EQ(TestSupport::ValuesOf(TestSupport::ReadExiv2Metadata(original).exif, c.key).size() +
                      TestSupport::ValuesOf(TestSupport::ReadExiv2Metadata(original).iptc, c.key).size(),
                  1u);

        CImiPtr<CImiImage> exported = LoadImage(source);
        ASSERT_TRUE(exported);
        const std::string document = source + ".xml";
        ASSERT_EQ(ExportXmlFile(exported.Get(), document.c_str()), S_OK);
        EXPECT_EQ(XmlValue(ReadText(document), c.path), c.xml);

        // A second load of the same file, so the import meets the values as the file has them and
        // not an object the export has worked on.
        CImiPtr<CImiImage> imported = LoadImage(source);
        ASSERT_TRUE(imported);
        // Every record gives its item back as it holds it.
        ASSERT_EQ(ImportXmlFile(imported.Get(), document.c_str()), S_FALSE);
        // A separate file, because the source is loaded once more for the text document below.
        const std::string saved = dir.FilePath("saved.jpg");
        ASSERT_EQ(imported->Save(saved.c_str()), S_OK);
        const TestSupport::Exiv2Contents before = TestSupport::ReadExiv2Metadata(original);
        const TestSupport::Exiv2Contents after = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(saved));
        // Compares the whole family and not just the value under test, so a change to a
        // neighbouring tag or to the 1:90 designation shows as well.
        EXPECT_EQ(Exiv2Data(after.exif), Exiv2Data(before.exif));
        EXPECT_EQ(Exiv2Data(after.iptc), Exiv2Data(before.iptc));
        const std::vector<std::string> values =
            TestSupport::ValuesOf(c.key[0] == 'I' ? after.iptc : after.exif, c.key);
        // One element, so a second value under the key would fail as much as a changed one.
        EXPECT_EQ(values, std::vector<std::string>{c.bytes});

        // The text document carries the bytes as they are.
        const std::string text = source + ".txt";
        ASSERT_EQ(ExportTextFile(exported.Get(), text.c_str()), S_OK);
        // The text document converts nothing: a Windows-1252 0xE9 stands in the line as that one
        // byte, between quotes, and the line ends in a carriage return and a line feed.
        EXPECT_NE(ReadText(text).find("\"" + std::string(c.path) + "\", \"" + c.bytes + "\"\r\n"), std::string::npos);
        CImiPtr<CImiImage> fromText = LoadImage(source);
        // S_FALSE again, as with the XML document: the import succeeded but found no item to
        // change.
        ASSERT_EQ(ImportTextFile(fromText.Get(), text.c_str()), S_FALSE);
        EXPECT_EQ(ItemText(*fromText->GetMetadata(), c.path), c.bytes);
    }
}

// The state before the import, the text that the document brings and the bytes expected
// afterwards. A null in loaded means no item at all, which is not the same as an item with an
// empty value.
struct ImportCase
{
    const char* name;
    bool utf8Iptc;
    const char* path;
    const char* loaded;  // the item's bytes before the import; null: the image lacks the tag
    std::string xml;     // the document's "Value"
    std::string bytes;   // what the item holds afterwards
};

// Values that the image did not have: which bytes a document's text becomes.
TEST(XmlEncodingTest, ImportChoosesTheBytesByTheImageAndTheText)
{
    // EXIF the image lacks is stored as Windows-1252 if every character fits, so "Jos\xC3\xA9"
    // becomes "Jos\xE9"; one character beyond the page keeps the whole value in UTF-8. An old
    // value with non-ASCII characters settles the encoding, whereas plain ASCII such as "Jose"
    // says nothing and is treated like a missing item. An ill-formed byte becomes a question mark
    // in Windows-1252 and U+FFFD, the bytes EF BF BD, in UTF-8.
    const ImportCase cases[] = {
        {"EXIF the image lacks, within Windows-1252", false, "/Exif/Image/Artist", nullptr, "Jos\xC3\xA9",
         "Jos\xE9"},
        {"EXIF the image lacks, beyond Windows-1252", false, "/Exif/Image/Artist", nullptr,
         "\xE6\x97\xA5\xE6\x9C\xAC Jos\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC Jos\xC3\xA9"},
        {"EXIF that held UTF-8", false, "/Exif/Image/Artist", "\xC2\xA9", "Zo\xC3\xAB", "Zo\xC3\xAB"},
        {"EXIF that held Windows-1252", false, "/Exif/Image/Artist", "Jos\xE9", "Zo\xC3\xAB", "Zo\xEB"},
        {"EXIF that held ASCII", false, "/Exif/Image/Artist", "Jose", "\xE2\x80\x9CZo\xC3\xAB\xE2\x80\x9D",
         "\x93Zo\xEB\x94"},
        {"EXIF that held ASCII, beyond Windows-1252", false, "/Exif/Image/Artist", "Jose", "\xC4\x8C",
         "\xC4\x8C"},
        // An ill-formed part of the text is no character beyond the page: it goes as before.
        {"EXIF text that is not UTF-8", false, "/Exif/Image/Artist", nullptr, "Jos\xE9xy", "Jos?xy"},
        {"EXIF text that is not UTF-8 for a UTF-8 item", false, "/Exif/Image/Artist", "\xC2\xA9", "Jos\xE9xy",
         "Jos\xEF\xBF\xBDxy"},
        {"IPTC under ESC % G", true, "/Iptc/Application/Headline", "Jos\xC3\xA9", "Zo\xC3\xAB \xE6\x97\xA5",
         "Zo\xC3\xAB \xE6\x97\xA5"},
        {"IPTC under ESC % G the image lacks", true, "/Iptc/Application/Headline", nullptr, "Zo\xC3\xAB",
         "Zo\xC3\xAB"},
        {"IPTC within Windows-1252 without 1:90", false, "/Iptc/Application/Headline", nullptr, "Zo\xC3\xAB",
         "Zo\xEB"},
        // The image is made to declare UTF-8 instead (see IptcBeyondWindows1252).
        {"IPTC beyond Windows-1252 without 1:90", false, "/Iptc/Application/Headline", nullptr,
         "Zo\xC3\xAB \xE6\x97\xA5", "Zo\xC3\xAB \xE6\x97\xA5"},
        {"an empty value", false, "/Exif/Image/Artist", "Doe", "", ""},
    };
    CTagsRegistry registry;
    TestSupport::TempDir dir;
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.name);
        CImiPtr<CImiMetadata> metadata = CImiMetadata::CreateInstance();
        if (c.utf8Iptc) {
            CImiPtr<CImiVarUndefined> designation = CImiVarUndefined::CreateInstance();
            static constexpr std::uint8_t kEscPercentG[] = {0x1B, 0x25, 0x47};
            designation->SetData(kEscPercentG, sizeof kEscPercentG);
            // Marked unchanged, so the designation looks like one that came with the image and not
            // like an edit.
            metadata->AddItem(IdOf("/Iptc/Envelope/CodedCharacterSet"), designation).SetChanged(0);
        }
        if (c.loaded)
            AddLoaded(*metadata, c.path, c.loaded);
        CImiPtr<CImiImage> image = CImiImage::CreateInstance();
        // The image works on this same collection, which is why the result can be read from
        // metadata after the import.
        image->SetMetadata(metadata);
        const bool iptc = std::string(c.path).rfind("/Iptc/", 0) == 0;
        // The count says 1 whatever the length of the value, and the expected bytes are complete
        // all the same: the text decides, not the count.
        const std::string record = "<Property><tag>" + std::string(c.path) +
                                   "</tag><type>ascii</type><count>1</count><Value>" + c.xml + "</Value></Property>";
        // The record goes into the section of its family and the other section stays empty.
        const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<ExifExport><ExifInfo>" +
                                     std::string(iptc ? "" : record) + "</ExifInfo><IptcInfo>" +
                                     (iptc ? record : "") + "</IptcInfo></ExifExport>\n";
        // S_OK and not S_FALSE, since in each case the text differs from what the item held
        // before.
        ASSERT_EQ(ImportXmlFile(image.Get(), WriteText(dir, "import.xml", document).c_str()), S_OK);
        EXPECT_EQ(ItemText(*metadata, c.path), c.bytes);
    }
}

// An empty value of either document empties the text in the saved file too.
TEST(TextEncodingTest, AnEmptyQuotedValueImportsAsEmpty)
{
    // The flag chooses the importer; both documents must lead to the same saved file.
    struct Case
    {
        const char* name;
        bool xml;
        const char* file;
        std::string document;
    };
    // Both spellings of an empty element, with a closing tag and self-closing. Each carries an
    // empty value, unlike a record that has no Value element.
    const std::string xmlRecords =
        "<Property><tag>/Exif/Image/Artist</tag><type>ascii</type><count>0</count><Value></Value></Property>"
        "<Property><tag>/Exif/Image/Model</tag><type>ascii</type><count>0</count><Value /></Property>";
    // The text lines cover the separator with and without a blank after the comma.
    const Case cases[] = {
        {"text", false, "empty.txt",
         "\"/Exif/Image/Artist\", \"\"\r\n\"/Exif/Image/Model\",\"\"\r\n\"/Iptc/Application/Byline\", \"\"\r\n"},
        {"XML", true, "empty.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<ExifExport><ExifInfo>" + xmlRecords +
             "</ExifInfo><IptcInfo><Property><tag>/Iptc/Application/Byline</tag><type>ascii</type>"
             "<count>0</count><Value></Value></Property></IptcInfo></ExifExport>\n"},
    };
    CTagsRegistry registry;
    TestSupport::TempDir dir;
    TestSupport::Exiv2Metadata fixture;
    // Make here and City below are named in neither document, so they show that an import leaves
    // other tags alone.
    fixture.exif = {{"Exif.Image.Artist", "Doe", ""}, {"Exif.Image.Model", "M", ""}, {"Exif.Image.Make", "Ostrevan", ""}};
    fixture.iptc = {{"Iptc.Application2.Byline", "Bob", ""}, {"Iptc.Application2.City", "Lakeside", ""}};
    const std::string source = dir.Write("source.jpg", TestSupport::MakeJpegWithMetadata(fixture));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded afresh for each case, so the values emptied by the first document are back for
        // the second.
        CImiPtr<CImiImage> image = LoadImage(source);
        ASSERT_TRUE(image);
        const std::string path = WriteText(dir, c.file, c.document);
        ASSERT_EQ(c.xml ? ImportXmlFile(image.Get(), path.c_str()) : ImportTextFile(image.Get(), path.c_str()), S_OK);
        // The entries have nothing after the equals sign because the values are empty. Model comes
        // before Artist although both documents name Artist first, so the order is not that of the
        // import.
        EXPECT_EQ(ChangedItems(*image->GetMetadata(), kFamilyExif),
                  (std::vector<std::string>{"/Exif/Image/Model=", "/Exif/Image/Artist="}));

        const std::string saved = dir.FilePath("saved.jpg");
        ASSERT_EQ(image->Save(saved.c_str()), S_OK);
        const TestSupport::Exiv2Contents after = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(saved));
        using Strings = std::vector<std::string>;
        // One empty string, not an empty list: the tag must still be in the file with no text in
        // it. A tag that was removed would give no element at all.
        EXPECT_EQ(TestSupport::ValuesOf(after.exif, "Exif.Image.Artist"), Strings{""});
        EXPECT_EQ(TestSupport::ValuesOf(after.exif, "Exif.Image.Model"), Strings{""});
        EXPECT_EQ(TestSupport::ValuesOf(after.iptc, "Iptc.Application2.Byline"), Strings{""});
        EXPECT_EQ(TestSupport::ValuesOf(after.exif, "Exif.Image.Make"), Strings{"Ostrevan"});
        EXPECT_EQ(TestSupport::ValuesOf(after.iptc, "Iptc.Application2.City"), Strings{"Lakeside"});
    }
}

// Only ESC % G declares UTF-8: ESC % @ returns to the ISO 2022 sets, and a designation that merely
// begins like it is another one.
TEST(XmlEncodingTest, OnlyEscPercentGDeclaresUtf8Iptc)
{
    // The designation is written to 1:90 of the fixture; the flag says whether it makes the IPTC
    // text UTF-8.
    struct Case
    {
        const char* name;
        std::string designation;
        bool utf8;
    };
    // The match must be exact in length, in case and in each byte: a fourth byte, a missing third
    // one or a small g all leave the IPTC text in Windows-1252.
    const Case cases[] = {
        {"ESC % G", "\x1b%G", true},
        {"ESC % @", "\x1b%@", false},
        {"ESC % G and one more byte", "\x1b%GG", false},
        {"ESC %", "\x1b%", false},
        {"ESC % g", "\x1b%g", false},
        {"ESC ( B", "\x1b(B", false},
    };
    // "José" in UTF-8: shown as it is under UTF-8, else as the Windows-1252 characters of its bytes.
    const std::string caption = "Jos\xC3\xA9";
    CTagsRegistry registry;
    TestSupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::Exiv2Metadata fixture;
        fixture.iptc = {{"Iptc.Envelope.CharacterSet", c.designation, ""}, {"Iptc.Application2.Caption", caption, ""}};
        const std::string source = dir.Write("source.jpg", TestSupport::MakeJpegWithMetadata(fixture));
        CImiPtr<CImiImage> image = LoadImage(source);
        ASSERT_TRUE(image);
        // Checked on its own first, so a failure shows whether the designation was misread or the
        // conversion went wrong.
        EXPECT_EQ(DeclaresUtf8Iptc(*image->GetMetadata()), c.utf8);
        const std::string document = source + ".xml";
        ASSERT_EQ(ExportXmlFile(image.Get(), document.c_str()), S_OK);
        // Without the designation each byte is a character of its own: C3 is written as C3 83 and
        // A9 as C2 A9. Unlike in EXIF, the fact that the bytes would be well-formed UTF-8 does not
        // count here.
        EXPECT_EQ(XmlValue(ReadText(document), "/Iptc/Application/Caption"),
                  c.utf8 ? caption : "Jos\xC3\x83\xC2\xA9");

        // A tag that the image lacks, so no earlier value can influence the choice and only the
        // designation is left to decide.
        const std::string record = "<Property><tag>/Iptc/Application/Headline</tag><type>ascii</type><count>1</count>"
                                   "<Value>Zo\xC3\xAB</Value></Property>";
        const std::string import = WriteText(dir, "import.xml",
                                             "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<ExifExport><ExifInfo />"
                                             "<IptcInfo>" + record + "</IptcInfo></ExifExport>\n");
        ASSERT_EQ(ImportXmlFile(image.Get(), import.c_str()), S_OK);
        // The same text is stored as the two bytes C3 AB under UTF-8 and as the single byte EB
        // otherwise, so import and export follow the same rule.
        EXPECT_EQ(ItemText(*image->GetMetadata(), "/Iptc/Application/Headline"), c.utf8 ? "Zo\xC3\xAB" : "Zo\xEB");
    }
}

}  // namespace
}  // namespace ExchangeTest
