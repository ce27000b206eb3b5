// The XML and the text document as written, one table over both forms: their exact bytes, the
// chosen-tags form, and the failures of writing them.
#include "exchange/exchangefile.h"
#include "exchange/textexchange.h"
#include "exchange/xmlexchange.h"
#include "exchange_support.h"
#include "imilib/image.h"
#include "imilib/varint.h"
#include "support/devices.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ExchangeTest {
namespace {

// Runs the same tests over the XML and the text export and compares the files byte by byte with
// documents spelled out here. A DocumentForm bundles the export functions of one format with its
// input collection and expected documents; Forms builds the two rows, and the parameterized
// fixture runs its tests once for each. A test loads items into the fixture's collection, Image
// attaches that collection to the image, and the export writes into a temporary folder. A change
// in either format therefore has to be repeated in the strings of its row.
constexpr const char kXmlStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<ExifExport ver=\"2.0\" program=\"Varnolix\" ProgramVersion=\"2.0\" Firm=\"Ostrevan\">\n";
// The text form ends its lines with CR LF, while the XML form uses a bare LF.
constexpr const char kTextHeader[] =
    "ExifExport ver = 2.0; program = Varnolix; ProgramVersion = 2.0; Firm = Ostrevan.\r\n";

// Internal offset tags, items without value and XMP items are left out; the type is the tag's,
// so the date says "ascii"; blanks alone go into a CDATA section.
void FillXmlCollection(CImiMetadata& metadata)
{
    AddLoaded(metadata, "/File/Main/FileName", "photo.jpg");
    AddLoaded(metadata, "/File/Main/FileSize", "1234");
    // The blanks count and are kept: 2 + 3 + 2 + 2 + 1 gives the count of 10 in the document.
    AddLoaded(metadata, "/Exif/Image/Model", "  EOS  5D ");
    AddLoaded(metadata, "/Exif/Image/ExifIFD", "26");
    // The value is written through its formatter, which turns the colons of the date into hyphens
    // and leaves those of the time: 2020-01-02 03:04:05.
    AddLoaded(metadata, "/Exif/Image/DateTime", "2020:01:02 03:04:05");
    AddLoaded(metadata, "/Exif/Image/Artist", "   ");
    // Covers the five characters that XML escapes and a line feed, which is written as a character
    // reference. The count of 14 is that of the raw text, not of the escaped one.
    AddLoaded(metadata, "/Exif/Image/Description", "a<b>\n\"c\" & 'd'");
    // A GPS version of three bytes, which its formatter refuses.
    metadata.AddItem(IdOf("/Exif/Gps/VersionID"), CImiVarPtr(new CImiVarByte(3, 2)));
    // An item without value gives no property at all, unlike the GPS version above, which keeps
    // its type and count and lacks only the Value element.
    metadata.AddItem(IdOf("/Exif/Image/Copyright"), nullptr);
    AddLoaded(metadata, "/Xmp/Dublin Core Schema/Source", "scan");
    // The ANSI bytes become UTF-8: E9 turns into C3 A9 and 80, the euro sign, into E2 82 AC. The
    // count stays 6, the length before the conversion.
    AddLoaded(metadata, "/Iptc/Application/Headline", "Caf\xe9 \x80");
    AddLoaded(metadata, "/Iptc/Application/Keywords", "one");
    // Empty text is still a value: it is written with count 0 and an empty Value element.
    AddLoaded(metadata, "/Iptc/Application/Keywords", "");
}

// Internal offset tags, items without value, values that their formatter refuses and values with
// a line break are left out; nothing is escaped; the ANSI text is written as it is.
void FillTextCollection(CImiMetadata& metadata)
{
    // Added out of family order: the lines come family by family, each in the collection's order.
    AddLoaded(metadata, "/Xmp/Dublin Core Schema/Source", "scan 7");
    // This keyword is loaded before the Headline, so it also comes before it in the document,
    // although a File and several Exif items stand between them here.
    AddLoaded(metadata, "/Iptc/Application/Keywords", "one");
    AddLoaded(metadata, "/File/Main/FileName", "photo.jpg");
    AddLoaded(metadata, "/Exif/Image/Make", "Canon");
    AddLoaded(metadata, "/Exif/Image/ExifIFD", "26");
    // The inner quotes are written bare and the two trailing blanks stay inside the closing quote.
    AddLoaded(metadata, "/Exif/Image/Artist", "Doe, \"John\"  ");
    // Together with the next item this shows that CR LF and a lone LF both drop the whole line,
    // since a value must fit on one line of the document.
    AddLoaded(metadata, "/Exif/Image/Description", "two\r\nlines");
    AddLoaded(metadata, "/Exif/Image/Copyright", "one\nline feed");
    AddLoaded(metadata, "/Exif/Photo/ExifVersion", "0230");
    // The same refused value as in the XML collection, but here nothing is written for it, not
    // even the tag.
    metadata.AddItem(IdOf("/Exif/Gps/VersionID"), CImiVarPtr(new CImiVarByte(3, 2)));
    metadata.AddItem(IdOf("/Exif/Image/Software"), nullptr);
    // Gives a line with an empty pair of quotes, whereas the Software item without value gives
    // none.
    AddLoaded(metadata, "/Iptc/Application/Keywords", "");
    AddLoaded(metadata, "/Iptc/Application/Headline", "Caf\xe9");
    // Loaded last but written second, right after FileName, because the File family comes first.
    AddLoaded(metadata, "/File/Main/FileSize", "1234");
}

// One row of the test table. It is filled by position in Forms, so a field added or moved here has
// to be added or moved in both rows there. The documents are std::string because they are joined
// at run time; the plain pointers refer to string literals, which live as long as the program.
struct DocumentForm
{
    // Becomes the last part of the test's name, so it has to be unique and may hold only letters
    // and digits.
    const char* name;
    // Includes the dot, since FilePath appends it to the stem as it is.
    const char* extension;
    HRESULT (*exportFile)(CImiImage* image, const char* path);
    HRESULT (*exportTags)(CImiImage* image, const char* path, std::vector<TagId> tagIds);
    // The collection of the exact-bytes case and the document it gives.
    void (*fill)(CImiMetadata& metadata);
    std::string filledDocument;
    // An image without collection.
    std::string emptyDocument;
    // The chosen-tags case: the items loaded, the tags chosen, the document, the items after.
    std::vector<std::pair<const char*, const char*>> chosenLoaded;
    // Deliberately not in family order, and it names two tags that chosenLoaded does not supply:
    // Artist and the offset tag ExifIFD.
    std::vector<const char*> chosen;
    std::string chosenDocument;
    // The loaded items plus the two missing tags that the export adds: 4 + 2 = 6 for XML and 5 + 2
    // = 7 for text.
    std::size_t chosenItemCount;
    // The collection of /Exif/Image/Model "EOS" alone.
    std::string modelDocument;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DocumentForm. Without it a failure would print the raw bytes of the structure.
void PrintTo(const DocumentForm& form, std::ostream* out)
{
    *out << form.name;
}

const std::vector<DocumentForm>& Forms()
{
    // Built at the first call, so the table does not depend on the order in which objects at
    // namespace scope are initialized.
    static const std::vector<DocumentForm> forms = {
        {
            "Xml",
            ".xml",
            &ExportXmlFile,
            &ExportXmlFileTags,
            &FillXmlCollection,
            std::string(kXmlStart) +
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
                "</ExifExport>\n",
            std::string(kXmlStart) +
                "    <FileInfo />\n"
                "    <ExifInfo />\n"
                "    <IptcInfo />\n"
                "</ExifExport>\n",
            {{"/File/Main/FileName", "photo.jpg"},
             {"/Exif/Image/Make", "Canon"},
             {"/Exif/Image/Model", "EOS"},
             {"/Iptc/Application/Headline", "News"}},
            {"/Iptc/Application/Headline", "/Exif/Image/Model", "/Exif/Image/ExifIFD", "/Exif/Image/Artist"},
            std::string(kXmlStart) +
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
                "</ExifExport>\n",
            6,
            std::string(kXmlStart) +
                "    <FileInfo />\n"
                "    <ExifInfo>\n"
                "        <Property>\n"
                "            <tag>/Exif/Image/Model</tag>\n"
                "            <type>ascii</type>\n"
                "            <count>3</count>\n"
                "            <Value>EOS</Value>\n"
                "        </Property>\n"
                "    </ExifInfo>\n"
                "    <IptcInfo />\n"
                "</ExifExport>\n",
        },
        {
            "Text",
            ".txt",
            &ExportTextFile,
            &ExportTextFileTags,
            &FillTextCollection,
            std::string(kTextHeader) +
                "\"/File/Main/FileName\", \"photo.jpg\"\r\n"
                "\"/File/Main/FileSize\", \"1234\"\r\n"
                "\"/Exif/Image/Make\", \"Canon\"\r\n"
                "\"/Exif/Image/Artist\", \"Doe, \"John\"  \"\r\n"
                "\"/Exif/Photo/ExifVersion\", \"0230\"\r\n"
                "\"/Iptc/Application/Keywords\", \"one\"\r\n"
                "\"/Iptc/Application/Keywords\", \"\"\r\n"
                "\"/Iptc/Application/Headline\", \"Caf\xe9\"\r\n"
                "\"/Xmp/Dublin Core Schema/Source\", \"scan 7\"\r\n",
            kTextHeader,
            {{"/File/Main/FileName", "photo.jpg"},
             {"/Exif/Image/Make", "Canon"},
             {"/Exif/Image/Model", "EOS"},
             {"/Iptc/Application/Headline", "News"},
             {"/Xmp/Dublin Core Schema/Source", "scan"}},
            {"/Xmp/Dublin Core Schema/Source", "/Iptc/Application/Headline", "/Exif/Image/Artist",
             "/Exif/Image/ExifIFD", "/Exif/Image/Model"},
            std::string(kTextHeader) +
                "\"/Exif/Image/Model\", \"EOS\"\r\n"
                "\"/Iptc/Application/Headline\", \"News\"\r\n"
                "\"/Xmp/Dublin Core Schema/Source\", \"scan\"\r\n",
            7,
            std::string(kTextHeader) + "\"/Exif/Image/Model\", \"EOS\"\r\n",
        },
    };
    return forms;
}

// GoogleTest makes a new fixture object for each test and form, so the folder, the image and the
// collection start fresh every time.
class DocumentWritingTest : public ::testing::TestWithParam<DocumentForm>
{
protected:
    // An image that was never opened, holding the collection of the test.
    CImiImage* Image()
    {
        // The collection is attached only here. A test that passes image.Get() directly therefore
        // exports an image without one, and calling this again just attaches the same collection.
        image->SetMetadata(metadata);
        return image.Get();
    }

    std::string FilePath(const char* stem) const { return dir.FilePath(std::string(stem) + GetParam().extension); }

    // Declared first, so it exists before the image and the collection are created and is
    // destroyed after them.
    CTagsRegistry registry;
    TestSupport::TempDir dir;
    CImiPtr<CImiImage> image = CImiImage::CreateInstance();
    CImiPtr<CImiMetadata> metadata = CImiMetadata::CreateInstance();
};

TEST_P(DocumentWritingTest, WritesFamiliesInOrderExactly)
{
    const DocumentForm& form = GetParam();
    form.fill(*metadata);
    // The extension is appended to a stem that already has one, which gives names such as
    // photo.jpg.xml.
    const std::string path = FilePath("photo.jpg");
    // Ends the test if the export fails, so that no missing file is compared with the expected
    // document.
    ASSERT_EQ(form.exportFile(Image(), path.c_str()), S_OK);
    EXPECT_EQ(ReadText(path), form.filledDocument);
}

TEST_P(DocumentWritingTest, ImageWithoutCollectionGivesTheEmptyDocument)
{
    const std::string path = FilePath("empty");
    // Uses the bare image instead of Image(), so no collection is attached. The export succeeds
    // all the same and writes the frame of the document.
    ASSERT_EQ(GetParam().exportFile(image.Get(), path.c_str()), S_OK);
    EXPECT_EQ(ReadText(path), GetParam().emptyDocument);
}

TEST_P(DocumentWritingTest, ChosenTagsWithValueAreWrittenAndMissingOnesAdded)
{
    const DocumentForm& form = GetParam();
    // The tag and its text come in pairs, and the items enter the collection in the order of the
    // table.
    for (const auto& [tag, text] : form.chosenLoaded)
        AddLoaded(*metadata, tag, text);
    std::vector<TagId> chosen;
    for (const char* tag : form.chosen)
        chosen.push_back(IdOf(tag));

    const std::string path = FilePath("chosen");
    ASSERT_EQ(form.exportTags(Image(), path.c_str(), chosen), S_OK);
    // The chosen order yields to the family order: in the text form Source, Headline and Model
    // come out as Model, Headline, Source. Artist, which has no value, gives an XML property with
    // count 0 but no text line, and ExifIFD appears in neither document.
    EXPECT_EQ(ReadText(path), form.chosenDocument);
    // The chosen tags that the collection lacked are there now, without value and unchanged.
    EXPECT_EQ(ItemText(*metadata, "/Exif/Image/Artist"), "<no value>");
    // The offset tag is never written, yet the export adds it to the collection like any other
    // missing tag.
    EXPECT_EQ(ItemText(*metadata, "/Exif/Image/ExifIFD"), "<no value>");
    EXPECT_EQ(metadata->GetItemCount(), form.chosenItemCount);
    // The collection has grown, but that must not look like an edit by the user.
    EXPECT_TRUE(ChangedItems(*metadata).empty());
}

TEST_P(DocumentWritingTest, FileThatCannotBeWrittenGivesItsCode)
{
    const DocumentForm& form = GetParam();
    AddLoaded(*metadata, "/Exif/Image/Model", "EOS");
    // A path and the code that both ways of exporting must give for it.
    struct Case {
        std::string path;
        HRESULT expected;
    };
    // A missing folder and an empty path count as a file not found, whereas a path that exists but
    // is no regular file, such as the folder itself, is invalid. The device case joins the list
    // only where its node could be made.
    std::vector<Case> cases = {
        {FilePath("missing/photo"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {dir.Path(), HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
        {"", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
    };
    // A device holds no exchange file: refused before anything is written. The node is made in
    // the test's folder, so that no slip can write or rename anything in /dev.
    if (const auto device = TestSupport::MakeDeviceNode(FilePath("full"), TestSupport::DeviceKind::Full))
        cases.push_back({*device, HRESULT_FROM_WIN32(ERROR_FILE_INVALID)});
    for (const Case& c : cases) {
        // The path is added to the output because one failing case does not stop the loop.
        EXPECT_EQ(form.exportFile(Image(), c.path.c_str()), c.expected) << c.path;
        EXPECT_EQ(form.exportTags(Image(), c.path.c_str(), {IdOf("/Exif/Image/Model")}), c.expected) << c.path;
    }
    // A null pointer is an error of its own, distinct from the empty path above.
    EXPECT_EQ(form.exportFile(Image(), nullptr), E_POINTER);
}

TEST_P(DocumentWritingTest, ExistingFileIsReplaced)
{
    const DocumentForm& form = GetParam();
    AddLoaded(*metadata, "/Exif/Image/Model", "EOS");
    // The old content is far longer than the new document, so a file that was overwritten without
    // being cut would show leftover # characters at its end.
    const std::string path = WriteText(dir, (std::string("old") + form.extension).c_str(), std::string(10000, '#'));
    const std::string fresh = FilePath("fresh");
    ASSERT_EQ(form.exportFile(Image(), path.c_str()), S_OK);
    ASSERT_EQ(form.exportFile(Image(), fresh.c_str()), S_OK);
    EXPECT_EQ(ReadText(path), form.modelDocument);
    // Replacing a file must give the same bytes as creating one.
    EXPECT_EQ(ReadText(path), ReadText(fresh));
}

// The lambda turns the row's name into the suffix, so a failing test ends in /Xml or /Text instead
// of an index.
INSTANTIATE_TEST_SUITE_P(BothForms, DocumentWritingTest, ::testing::ValuesIn(Forms()),
                         [](const ::testing::TestParamInfo<DocumentForm>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ExchangeTest
