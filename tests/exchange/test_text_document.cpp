// The text document as written: its exact bytes, the chosen-tags form, and the failures of
// writing it.
#include "exchange/exchangefile.h"
#include "exchange/textexchange.h"
#include "exchange_support.h"
#include "imilib/image.h"
#include "imilib/varint.h"
#include "support/devices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ExchangeTest {
namespace {

// Checks the text export by comparing whole files with the expected bytes. A test fills the
// fixture's collection, gets the image through Image(), which attaches that collection, exports
// into the temporary folder and reads the file back. The expected text starts with this header,
// followed by one line per tag: quoted path, comma, blank, quoted value, CR LF. The remaining
// tests cover an export limited to chosen tags, paths that cannot be written and a file that
// exists already.
constexpr const char kHeader[] = "ExifExport ver = 2.0; program = Varnolix; ProgramVersion = 2.0; Firm = Ostrevan.\r\n";

class TextDocumentTest : public ::testing::Test
{
protected:
    // Attaches the collection only when called, so a test that uses the image member directly
    // still has an image without one.
    CImiImage* Image()
    {
        image->SetMetadata(metadata);
        return image.Get();
    }

    // Members are built in the order of declaration and destroyed in reverse, so the registry is
    // there before the image and the collection and outlives both pointers.
    CTagsRegistry registry;
    TestSupport::TempDir dir;
    CImiPtr<CImiImage> image = CImiImage::CreateInstance();
    CImiPtr<CImiMetadata> metadata = CImiMetadata::CreateInstance();
};

TEST_F(TextDocumentTest, WritesFamiliesInOrderExactly)
{
    // Added out of family order: the lines come family by family, each in the collection's order.
    AddLoaded(*metadata, "/Xmp/Dublin Core Schema/Source", "scan 7");
    AddLoaded(*metadata, "/Iptc/Application/Keywords", "one");
    AddLoaded(*metadata, "/File/Main/FileName", "photo.jpg");
    AddLoaded(*metadata, "/Exif/Image/Make", "Canon");
    AddLoaded(*metadata, "/Exif/Image/ExifIFD", "26");
    AddLoaded(*metadata, "/Exif/Image/Artist", "Doe, \"John\"  ");
    // CR LF here and a lone line feed in the next item: either break is enough to leave the item
    // out.
    AddLoaded(*metadata, "/Exif/Image/Description", "two\r\nlines");
    AddLoaded(*metadata, "/Exif/Image/Copyright", "one\nline feed");
    AddLoaded(*metadata, "/Exif/Photo/ExifVersion", "0230");
    metadata->AddItem(IdOf("/Exif/Gps/VersionID"), CImiVarPtr(new CImiVarByte(3, 2)));
    // No value at all, so no line. The empty keyword added next does have a value and is written
    // as a pair of quotes.
    metadata->AddItem(IdOf("/Exif/Image/Software"), nullptr);
    AddLoaded(*metadata, "/Iptc/Application/Keywords", "");
    AddLoaded(*metadata, "/Iptc/Application/Headline", "Caf\xe9");
    // Added last but expected on the second line, because the File family comes first and FileName
    // was added before it.
    AddLoaded(*metadata, "/File/Main/FileSize", "1234");

    const std::string path = dir.FilePath("photo.jpg.txt");
    ASSERT_EQ(ExportTextFile(Image(), path.c_str()), S_OK);

    // Internal offset tags, items without value, values that their formatter refuses and values
    // with a line break are left out; nothing is escaped; the ANSI text is written as it is.
    EXPECT_EQ(ReadText(path), std::string(kHeader) +
                                  "\"/File/Main/FileName\", \"photo.jpg\"\r\n"
                                  "\"/File/Main/FileSize\", \"1234\"\r\n"
                                  "\"/Exif/Image/Make\", \"Canon\"\r\n"
                                  "\"/Exif/Image/Artist\", \"Doe, \"John\"  \"\r\n"
                                  "\"/Exif/Photo/ExifVersion\", \"0230\"\r\n"
                                  "\"/Iptc/Application/Keywords\", \"one\"\r\n"
                                  "\"/Iptc/Application/Keywords\", \"\"\r\n"
                                  "\"/Iptc/Application/Headline\", \"Caf\xe9\"\r\n"
                                  "\"/Xmp/Dublin Core Schema/Source\", \"scan 7\"\r\n");
}

TEST_F(TextDocumentTest, ImageWithoutCollectionGivesTheHeaderAlone)
{
    // Uses the member instead of Image(), which would attach the collection.
    const std::string path = dir.FilePath("empty.txt");
    ASSERT_EQ(ExportTextFile(image.Get(), path.c_str()), S_OK);
    EXPECT_EQ(ReadText(path), kHeader);
}

TEST_F(TextDocumentTest, ChosenTagsWithValueAreWrittenAndMissingOnesAdded)
{
    AddLoaded(*metadata, "/File/Main/FileName", "photo.jpg");
    AddLoaded(*metadata, "/Exif/Image/Make", "Canon");
    AddLoaded(*metadata, "/Exif/Image/Model", "EOS");
    AddLoaded(*metadata, "/Iptc/Application/Headline", "News");
    AddLoaded(*metadata, "/Xmp/Dublin Core Schema/Source", "scan");
    // Listed against the family order, yet the output runs Exif, Iptc, Xmp. FileName and Make have
    // values but are not chosen, so they get no line; Artist and ExifIFD are not in the collection
    // yet.
    const std::vector<TagId> chosen = {IdOf("/Xmp/Dublin Core Schema/Source"), IdOf("/Iptc/Application/Headline"),
                                       IdOf("/Exif/Image/Artist"), IdOf("/Exif/Image/ExifIFD"),
                                       IdOf("/Exif/Image/Model")};

    const std::string path = dir.FilePath("chosen.txt");
    ASSERT_EQ(ExportTextFileTags(Image(), path.c_str(), chosen), S_OK);
    EXPECT_EQ(ReadText(path), std::string(kHeader) +
                                  "\"/Exif/Image/Model\", \"EOS\"\r\n"
                                  "\"/Iptc/Application/Headline\", \"News\"\r\n"
                                  "\"/Xmp/Dublin Core Schema/Source\", \"scan\"\r\n");
    EXPECT_EQ(ItemText(*metadata, "/Exif/Image/Artist"), "<no value>");
    EXPECT_EQ(ItemText(*metadata, "/Exif/Image/ExifIFD"), "<no value>");
    // The five loaded items plus Artist and ExifIFD, which the export added without a value. As
    // the next check shows, such additions do not count as changes.
    EXPECT_EQ(metadata->GetItemCount(), 7);
    EXPECT_TRUE(ChangedItems(*metadata).empty());
}

TEST_F(TextDocumentTest, FileThatCannotBeWrittenGivesItsCode)
{
    AddLoaded(*metadata, "/Exif/Image/Model", "EOS");
    struct Case {
        std::string path;
        HRESULT expected;
    };
    // The first path lies in a folder that does not exist, the second is a folder itself.
    std::vector<Case> cases = {
        {dir.FilePath("missing/photo.txt"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {dir.Path(), HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
    };
    // A device holds no exchange file: refused before anything is written. The node is made in
    // the test's folder, so that no slip can write or rename anything in /dev.
    if (const auto device = TestSupport::MakeDeviceNode(dir.FilePath("full.txt"), TestSupport::DeviceKind::Full))
        cases.push_back({*device, HRESULT_FROM_WIN32(ERROR_FILE_INVALID)});
    // Both export functions have to give the same code for the same path.
    for (const Case& c : cases) {
        EXPECT_EQ(ExportTextFile(Image(), c.path.c_str()), c.expected) << c.path;
        EXPECT_EQ(ExportTextFileTags(Image(), c.path.c_str(), {IdOf("/Exif/Image/Model")}), c.expected) << c.path;
    }
    EXPECT_EQ(ExportTextFile(Image(), nullptr), E_POINTER);
}

TEST_F(TextDocumentTest, ExistingFileIsReplaced)
{
    AddLoaded(*metadata, "/Exif/Image/Model", "EOS");
    // Much longer than the new document, so a write over the old bytes that did not cut the file
    // would leave a tail of '#' and fail the comparison.
    const std::string path = WriteText(dir, "old.txt", std::string(10000, '#'));
    ASSERT_EQ(ExportTextFile(Image(), path.c_str()), S_OK);
    EXPECT_EQ(ReadText(path), std::string(kHeader) + "\"/Exif/Image/Model\", \"EOS\"\r\n");
}

}  // namespace
}  // namespace ExchangeTest
