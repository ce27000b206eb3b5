// The exports' document printer against TinyXML's own: byte for byte the same text, for the
// documents the exports build from varied images and for every kind of node and text TinyXML has.
#include "exchange/xmlprinter.h"
#include "imilib/image.h"
#include "imilib/metadata.h"
#include "imilib/registry.h"
#include "support/exiv2fixtures.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>
#include <vector>

namespace {

// Prints the same TinyXML document through two visitors, TinyXML's own and the exports' printer,
// and requires equal strings. The documents come from three sources: nodes linked by hand, parsed
// text, and the metadata of images written to a temporary folder and loaded again. No expected
// output is spelled out, so the TinyXML that the tests are built with is the reference. Accept
// takes the document as const, so the order of the two printings does not matter.
std::string TinyXmlText(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

// Kept parallel to TinyXmlText so that the visitor is the sole difference. The printer is local,
// so no state passes from one document to the next, and the text is returned by value because the
// printer ends with the call.
std::string OurText(const TiXmlDocument& document)
{
    CXmlDocumentPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

// LinkEndChild takes ownership of the new element, so callers must not delete the pointer they get
// back; it stays valid as long as the document it hangs in.
TiXmlElement* Add(TiXmlNode* parent, const char* name)
{
    return parent->LinkEndChild(new TiXmlElement(name))->ToElement();
}

// With cdata set, the printers wrap the text in a CDATA section instead of escaping it. Taking a
// std::string keeps a NUL byte inside the text, where a C string would end.
void AddText(TiXmlNode* parent, const std::string& text, bool cdata = false)
{
    auto* node = new TiXmlText(text);
    node->SetCDATA(cdata);
    parent->LinkEndChild(node);
}

// Each text is placed alone in an element, as CDATA, and beside sibling nodes. TinyXML keeps a
// lone plain text on the line of its tags but breaks and indents lines around other children, so
// the same text can come out right in one place and wrong in another.
TEST(XmlPrinterTest, TextsThatNeedEscapingAndTextsThatDoNot)
{
    // The NUL text needs its explicit length of 10, or it would end after "nul". TinyXML copies a
    // hexadecimal reference such as "&#x41;" through without escaping its ampersand, and the
    // entries without the semicolon or cut off after "&#" probe where that rule ends.
    const std::string texts[] = {
        "",
        "plain text of some length, with blanks   and digits 0123456789",
        " A FF  0 10 ...",
        "a & b",
        "<tag>",
        "x > y",
        "say \"so\"",
        "it's",
        "tab\there",
        std::string("nul\0inside", 10),
        "\x01\x1f line",
        "\n",
        "&#x41; stays",
        "&#x41",
        "ends with &#",
        "ends with &",
        "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC",
        "\x80\xFF bytes above 127",
    };
    for (const std::string& text : texts) {
        TiXmlDocument document;
        document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
        TiXmlElement* root = Add(&document, "Root");
        AddText(Add(root, "Value"), text);
        AddText(Add(root, "Data"), text, true);
        TiXmlElement* mixed = Add(root, "Mixed");
        AddText(mixed, text);
        AddText(Add(mixed, "Inner"), text);
        AddText(mixed, text);
        EXPECT_EQ(OurText(document), TinyXmlText(document)) << "text \"" << text << "\"";
    }
}

// Each byte alone, between plain characters and beside the markup characters, in a text of its
// own and in a text with siblings: a byte that one printer escapes and the other does not shows.
TEST(XmlPrinterTest, EveryByteFrom1To255)
{
    // The counter is an int because a char could not hold the end value 256. NUL is left out here,
    // as the test above has a text containing it.
    for (int byte = 1; byte < 256; ++byte) {
        const std::string c(1, static_cast<char>(byte));
        // For the byte "<" the four texts are "<", "a<b", "<<&<" and "<<>".
        for (const std::string& text : {c, "a" + c + "b", c + c + "&" + c, "<" + c + ">"}) {
            TiXmlDocument document;
            TiXmlElement* root = Add(&document, "Root");
            AddText(Add(root, "Value"), text);
            TiXmlElement* mixed = Add(root, "Mixed");
            AddText(mixed, text);
            Add(mixed, "Inner");
            // Attribute values are also quoted, and TinyXML switches to single quotes when the
            // value holds a double one, which byte 34 brings about.
            root->SetAttribute("a", text);
            EXPECT_EQ(OurText(document), TinyXmlText(document)) << "byte " << byte;
        }
    }
}

TEST(XmlPrinterTest, EveryKindOfNode)
{
    // A static setting of TinyXML that holds for the whole process. With condensing on, the parser
    // would shorten runs of blanks in text before either printer saw them.
    TiXmlBase::SetCondenseWhiteSpace(false);
    const char* sources[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<!-- a comment -->\n"
        "<!DOCTYPE ExifExport>\n<ExifExport ver=\"2.0\" q='say \"x\"' amp=\"a &amp; &lt;b&gt;\">"
        "<Empty/><Empty2></Empty2><Nested><Deeper><Deepest>t</Deepest></Deeper></Nested>"
        "<Two>first<!-- between -->second</Two><Cdata><![CDATA[  ]]></Cdata>"
        "<CdataAndText><![CDATA[raw <x>]]>after</CdataAndText></ExifExport>",
        "<?xml version=\"1.0\"?><a><b><c/><d>text</d></b>tail</a>",
        "<only/>",
    };
    for (const char* source : sources) {
        TiXmlDocument document;
        document.Parse(source, nullptr, TIXML_ENCODING_UTF8);
        // After a parse error the document holds just a part of the source, and equal output for
        // it would prove little.
        ASSERT_FALSE(document.Error()) << source;
        EXPECT_EQ(OurText(document), TinyXmlText(document)) << source;
    }

    // TinyXML reports an error when it parses empty text, so a document without nodes has to be
    // made directly.
    TiXmlDocument empty;
    EXPECT_EQ(OurText(empty), TinyXmlText(empty));
    TiXmlDocument attributesOnly;
    TiXmlElement* root = Add(&attributesOnly, "ExifExport");
    root->SetAttribute("ver", "2.0");
    root->SetAttribute("odd", "<\"&'>");
    root->SetAttribute("n", 7);
    EXPECT_EQ(OurText(attributesOnly), TinyXmlText(attributesOnly));
}

// The document an export builds, as ExportXmlFile builds it.
void BuildExport(IMILib::CImiMetadata& metadata, TiXmlDocument& document)
{
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* root = Add(&document, "ExifExport");
    root->SetAttribute("ver", "2.0");
    root->SetAttribute("program", "Varnolix");
    root->SetAttribute("ProgramVersion", "2.0");
    root->SetAttribute("Firm", "Ostrevan");
    metadata.ExportXml(Add(root, "FileInfo"), IMILib::kFamilyFile);
    metadata.ExportXml(Add(root, "ExifInfo"), IMILib::kFamilyExif);
    metadata.ExportXml(Add(root, "IptcInfo"), IMILib::kFamilyIptc);
}

TEST(XmlPrinterTest, TheExportsOfVariedImages)
{
    IMILib::CTagsRegistry registry;
    TestSupport::TempDir dir;

    TestSupport::Exiv2Metadata camera = TestSupport::CameraLikeMetadata();
    TestSupport::Exiv2Metadata awkward;
    // These values bring hard cases through a real export: markup and both kinds of quotes, blanks
    // alone, a line break, bytes above 127, and binary data whose last values 38, 60 and 62 are
    // the codes of "&", "<" and ">".
    awkward.exif = {
        {"Exif.Image.Artist", "Tom & Jerry <cartoons> \"quoted\" 'single'", ""},
        {"Exif.Image.ImageDescription", "   ", ""},
        {"Exif.Image.Copyright", "line\none", ""},
        {"Exif.Image.Software", "caf\xE9 \x80", ""},
        {"Exif.Photo.OECF", "0 1 2 9 10 15 16 200 255 38 60 62", "Undefined"},
        {"Exif.Photo.MakerNote", "1 2 3", "Undefined"},
    };
    awkward.iptc = {{"Iptc.Application2.Caption", "a\tb &#x41; <c>", ""}};
    TestSupport::Exiv2Metadata nikon = TestSupport::CameraLikeMetadata();
    for (TestSupport::Exiv2Datum& datum : nikon.exif) {
        if (datum.key == "Exif.Image.Make")
            datum.value = "NIKON CORPORATION";
    }
    std::string dump = "57 57 57 57";
    // Since 37 is odd, the low byte runs through all 256 values before it repeats: 0, 37, 74 and
    // so on, with i = 7 giving 259, which becomes 3. With the four values before the loop the dump
    // has 3004 entries.
    for (int i = 0; i < 3000; ++i)
        dump += " " + std::to_string((i * 37) & 0xFF);
    nikon.exif.push_back({"Exif.Nikon3.0x0091", dump, "Undefined"});
    nikon.exif.push_back({"Exif.Nikon3.Quality", "FINE ", ""});

    const std::vector<std::uint8_t> images[] = {
        TestSupport::MakeJpegWithMetadata(camera),
        TestSupport::MakeJpegWithMetadata(awkward),
        TestSupport::MakeJpegWithMetadata(nikon),
        TestSupport::MakeTiffWithMetadata(camera),
        TestSupport::MakePngWithMetadata(awkward),
    };
    int n = 0;
    for (const std::vector<std::uint8_t>& bytes : images) {
        // The TIFF and the PNG get the .jpg extension too, as image3.jpg and image4.jpg, so
        // loading them cannot depend on the file name.
        const std::string path = dir.Write("image" + std::to_string(n++) + ".jpg", bytes);
        IMILib::CImiPtr<IMILib::CImiImage> image;
        registry.OpenImageFile(image, path.c_str());
        ASSERT_TRUE(image && SUCCEEDED(image->Load())) << path;
        TiXmlDocument document;
        BuildExport(*image->GetMetadata(), document);
        const std::string expected = TinyXmlText(document);
        // Two nearly empty documents would also be equal, so this makes sure that the export
        // really produced records.
        EXPECT_GT(expected.size(), 500u) << path;
        EXPECT_EQ(OurText(document), expected) << path;
    }
}

}  // namespace
