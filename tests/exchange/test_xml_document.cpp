// The XML document as written: its exact bytes, the chosen-tags form, and the failures of
// writing it.
#include "exchange/exchangefile.h"
#include "exchange/xmlexchange.h"
#include "exchange_support.h"
#include "imilib/image.h"
#include "imilib/varint.h"
#include "support/devices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ExchangeTest {
namespace {

// Compares what the XML exports write, byte for byte, with the text expected, and their return
// codes with the expected codes. A test fills the collection in metadata, and Image() hands it to
// the image just before the export; a test that passes image.Get() instead exports an image that
// has no collection. Image and test share one collection, so a test can also look at what an
// export left in it. Expected documents are built from kDocumentStart, the three sections and the
// closing root tag.
class XmlDocumentTest : public ::testing::Test
{
protected:
    // An image that was never opened, holding the collection of the test.
    CImiImage* Image()
    {
        // Runs on each call and with the same collection each time, so the failure test can call
        // it once per path.
        image->SetMetadata(metadata);
        // The pointer is borrowed: the fixture's own image pointer keeps the object for the length
        // of the test.
        return image.Get();
    }

    // Members are constructed in this order and destroyed in reverse, so the registry is there
    // before the image and the collection are created and is still there when they go.
    CTagsRegistry registry;
    TestSupport::TempDir dir;
    CImiPtr<CImiImage> image = CImiImage::CreateInstance();
    CImiPtr<CImiMetadata> metadata = CImiMetadata::CreateInstance();
};

// Ends with the root element still open, so each expectation has to append its sections and the
// closing tag. Lines end in a bare line feed, where the text document uses a carriage return as
// well.
constexpr const char kDocumentStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<ExifExport ver=\"2.0\" program=\"Varnolix\" ProgramVersion=\"2.0\" Firm=\"Ostrevan\">\n";

// The whole file is compared, so indentation, section order and the final line break count as much
// as the values. The sections come as File, Exif, Iptc, and within a section the records keep the
// order in which the items were added.
TEST_F(XmlDocumentTest, WritesSectionsAndRecordsExactly)
{
    AddLoaded(*metadata, "/File/Main/FileName", "photo.jpg");
    AddLoaded(*metadata, "/File/Main/FileSize", "1234");
    // Blanks in front, in the middle and at the end must all survive: 2 + 3 + 2 + 2 + 1 gives the
    // count of 10.
    AddLoaded(*metadata, "/Exif/Image/Model", "  EOS  5D ");
    AddLoaded(*metadata, "/Exif/Image/ExifIFD", "26");
    // The document shows the date with dashes, 2020-01-02, while the time keeps its colons; the
    // count stays 19.
    AddLoaded(*metadata, "/Exif/Image/DateTime", "2020:01:02 03:04:05");
    AddLoaded(*metadata, "/Exif/Image/Artist", "   ");
    // One value with every character that needs escaping here. The count of 14 is that of the
    // value itself, not of the much longer escaped text, and the line break becomes a character
    // reference so that it stays within the element's line.
    AddLoaded(*metadata, "/Exif/Image/Description", "a<b>\n\"c\" & 'd'");
    // A GPS version of three bytes, which its formatter refuses.
    metadata->AddItem(IdOf("/Exif/Gps/VersionID"), CImiVarPtr(new CImiVarByte(3, 2)));
    // No value at all, as opposed to the empty keyword below: this item gets no record, the
    // keyword gets one with a count of 0 and an empty Value element.
    metadata->AddItem(IdOf("/Exif/Image/Copyright"), nullptr);
    AddLoaded(*metadata, "/Xmp/Dublin Core Schema/Source", "scan");
    // Windows-1252 bytes, converted because the collection has no designation of UTF-8 for IPTC.
    // The count stays 6 although the UTF-8 text takes 9 bytes: 0xE9 becomes two and 0x80, the euro
    // sign, becomes three.
    AddLoaded(*metadata, "/Iptc/Application/Headline", "Caf\xe9 \x80");
    // The tag occurs twice and must give two records in this order, neither merged nor reduced to
    // the last one.
    AddLoaded(*metadata, "/Iptc/Application/Keywords", "one");
    AddLoaded(*metadata, "/Iptc/Application/Keywords", "");

    const std::string path = dir.FilePath("photo.jpg.xml");
    // Asserted, since without a written file the comparison below would only report a second,
    // misleading failure.
    ASSERT_EQ(ExportXmlFile(Image(), path.c_str()), S_OK);

    // Internal offset tags, items without value and XMP items are left out; the type is the
    // tag's, so the date says "ascii"; blanks alone go into a CDATA section.
    EXPECT_EQ(ReadText(path), std::string(kDocumentStart) +
                                  "    <FileInfo>\n"
                                  "        <Property>\n"
                                  "            <tag>/File/Main/FileName</tag>\n"
                                  "            <type>ascii</type>\n"
                                  "            <count>9</count>\n"
                                  "            <Value>photo.jpg</Value>\n"
                                  "        </Property>\n"
                                  "        <Property>\n"
                                  "            <tag>/File/Main/FileSize</tag>\n"
                                  "            <type>ulong</type>\n"
                                  "            <count>1</count>\n"
                                  "            <Value>1234</Value>\n"
                                  "        </Property>\n"
                                  "    </FileInfo>\n"
                                  "    <ExifInfo>\n"
                                  "        <Property>\n"
                                  "            <tag>/Exif/Image/Model</tag>\n"
                                  "            <type>ascii</type>\n"
                                  "            <count>10</count>\n"
                                  "            <Value>  EOS  5D </Value>\n"
                                  "        </Property>\n"
                                  "        <Property>\n"
                                  "            <tag>/Exif/Image/DateTime</tag>\n"
                                  "            <type>ascii</type>\n"
                                  "            <count>19</count>\n"
                                  "            <Value>2020-01-02 03:04:05</Value>\n"
                                  "        </Property>\n"
                                  "        <Property>\n"
                                  "            <tag>/Exif/Image/Artist</tag>\n"
                                  "            <type>ascii</type>\n"
                                  "            <count>3</count>\n"
                                  "            <Value>\n"
                                  "                <![CDATA[   ]]>\n"
                                  "            </Value>\n"
                                  "        </Property>\n"
                                  "        <Property>\n"
                                  "            <tag>/Exif/Image/Description</tag>\n"
                                  "            <type>ascii</type>\n"
                                  "            <count>14</count>\n"
                                  "            <Value>a&lt;b&gt;&#x0A;&quot;c&quot; &amp; &apos;d&apos;</Value>\n"
                                  "        </Property>\n"
                                  "        <Property>\n"
                                  "            <tag>/Exif/Gps/VersionID</tag>\n"
                                  "            <type>byte</type>\n"
                                  "            <count>3</count>\n"
                                  "        </Property>\n"
                                  "    </ExifInfo>\n"
                                  "    <IptcInfo>\n"
                                  "        <Property>\n"
                                  "            <tag>/Iptc/Application/Headline</tag>\n"
                                  "            <type>ascii</type>\n"
                                  "            <count>6</count>\n"
                                  "            <Value>Caf\xc3\xa9 \xe2\x82\xac</Value>\n"
                                  "        </Property>\n"
                                  "        <Property>\n"
                                  "            <tag>/Iptc/Application/Keywords</tag>\n"
                                  "            <type>ascii</type>\n"
                                  "            <count>3</count>\n"
                                  "            <Value>one</Value>\n"
                                  "        </Property>\n"
                                  "        <Property>\n"
                                  "            <tag>/Iptc/Application/Keywords</tag>\n"
                                  "            <type>ascii</type>\n"
                                  "            <count>0</count>\n"
                                  "            <Value />\n"
                                  "        </Property>\n"
                                  "    </IptcInfo>\n"
                                  "</ExifExport>\n");
}

// An image that has no collection is no error: the export succeeds and writes the three sections
// as self-closing elements. The test therefore passes image.Get() and not Image(), which would set
// the fixture's collection.
TEST_F(XmlDocumentTest, ImageWithoutCollectionGivesThreeEmptySections)
{
    const std::string path = dir.FilePath("empty.xml");
    ASSERT_EQ(ExportXmlFile(image.Get(), path.c_str()), S_OK);
    EXPECT_EQ(ReadText(path), std::string(kDocumentStart) +
                                  "    <FileInfo />\n"
                                  "    <ExifInfo />\n"
                                  "    <IptcInfo />\n"
                                  "</ExifExport>\n");
}

// The chosen-tags form writes a record for a chosen tag even when it has no value: Artist appears
// with a count of 0 and no Value element. An internal offset tag stays out even when it is chosen,
// and so do FileName and Make, which the image has but nobody chose.
TEST_F(XmlDocumentTest, ChosenTagsGoToTheirSectionsAndMissingOnesAreAdded)
{
    AddLoaded(*metadata, "/File/Main/FileName", "photo.jpg");
    AddLoaded(*metadata, "/Exif/Image/Make", "Canon");
    AddLoaded(*metadata, "/Exif/Image/Model", "EOS");
    AddLoaded(*metadata, "/Iptc/Application/Headline", "News");
    // Headline stands first here but last in the document, because each tag goes to the section of
    // its family. ExifIFD and Artist are the two that the collection lacks.
    const std::vector<TagId> chosen = {IdOf("/Iptc/Application/Headline"), IdOf("/Exif/Image/Model"),
                                       IdOf("/Exif/Image/ExifIFD"), IdOf("/Exif/Image/Artist")};

    const std::string path = dir.FilePath("chosen.xml");
    ASSERT_EQ(ExportXmlFileTags(Image(), path.c_str(), chosen), S_OK);
    EXPECT_EQ(ReadText(path), std::string(kDocumentStart) +
                                  "    <FileInfo />\n"
                                  "    <ExifInfo>\n"
                                  "        <Property>\n"
                                  "            <tag>/Exif/Image/Model</tag>\n"
                                  "            <type>ascii</type>\n"
                                  "            <count>3</count>\n"
                                  "            <Value>EOS</Value>\n"
                                  "        </Property>\n"
                                  "        <Property>\n"
                                  "            <tag>/Exif/Image/Artist</tag>\n"
                                  "            <type>ascii</type>\n"
                                  "            <count>0</count>\n"
                                  "        </Property>\n"
                                  "    </ExifInfo>\n"
                                  "    <IptcInfo>\n"
                                  "        <Property>\n"
                                  "            <tag>/Iptc/Application/Headline</tag>\n"
                                  "            <type>ascii</type>\n"
                                  "            <count>4</count>\n"
                                  "            <Value>News</Value>\n"
                                  "        </Property>\n"
                                  "    </IptcInfo>\n"
                                  "</ExifExport>\n");
    // The chosen tags that the collection lacked are there now, without value and unchanged.
    EXPECT_EQ(ItemText(*metadata, "/Exif/Image/Artist"), "<no value>");
    EXPECT_EQ(ItemText(*metadata, "/Exif/Image/ExifIFD"), "<no value>");
    // The 4 items added above plus ExifIFD and Artist. ExifIFD counts too, although the document
    // has no record for it.
    EXPECT_EQ(metadata->GetItemCount(), 6);
    // An export must not leave marks of an edit, so the two items it added have to count as
    // unchanged.
    EXPECT_TRUE(ChangedItems(*metadata).empty());
}

// Both exports must report the same code for the same path. A missing folder and an empty path
// both count as a file not found, while a folder in place of a file is an invalid file.
TEST_F(XmlDocumentTest, FileThatCannotBeWrittenGivesItsCode)
{
    // The tag that the second export chooses below, so that call finds it in the collection and
    // adds nothing.
    AddLoaded(*metadata, "/Exif/Image/Model", "EOS");
    struct Case {
        std::string path;
        HRESULT expected;
    };
    std::vector<Case> cases = {
        {dir.FilePath("missing/photo.xml"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {dir.Path(), HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
        {"", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
    };
    // A device holds no exchange file: refused before anything is written. The node is made in
    // the test's folder, so that no slip can write or rename anything in /dev.
    if (const auto device = TestSupport::MakeDeviceNode(dir.FilePath("full.xml"), TestSupport::DeviceKind::Full))
        cases.push_back({*device, HRESULT_FROM_WIN32(ERROR_FILE_INVALID)});
    // The path is printed with a failure, since one loop covers all cases. The device case is
    // present only where the node could be made.
    for (const Case& c : cases) {
        EXPECT_EQ(ExportXmlFile(Image(), c.path.c_str()), c.expected) << c.path;
        EXPECT_EQ(ExportXmlFileTags(Image(), c.path.c_str(), {IdOf("/Exif/Image/Model")}), c.expected) << c.path;
    }
    // Kept out of the table because a std::string cannot hold a null pointer.
    EXPECT_EQ(ExportXmlFile(Image(), nullptr), E_POINTER);
}

TEST_F(XmlDocumentTest, ExistingFileIsReplaced)
{
    // Far longer than the document of an image without a collection, so an export that wrote over
    // the start without cutting the file would leave a tail of # characters.
    const std::string path = WriteText(dir, "old.xml", std::string(10000, '#'));
    const std::string fresh = dir.FilePath("fresh.xml");
    ASSERT_EQ(ExportXmlFile(image.Get(), path.c_str()), S_OK);
    ASSERT_EQ(ExportXmlFile(image.Get(), fresh.c_str()), S_OK);
    // Comparing with a second export to a new path shows that nothing of the old content is left,
    // without spelling the document out again.
    EXPECT_EQ(ReadText(path), ReadText(fresh));
}

}  // namespace
}  // namespace ExchangeTest
