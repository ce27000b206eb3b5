// Reading the text document: how lines are split, unquoted and applied, and files that cannot
// be read.
#include "exchange/exchangefile.h"
#include "exchange/textexchange.h"
#include "exchange_support.h"
#include "imilib/image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

namespace ExchangeTest {
namespace {

// Checks how a text document changes the collection of a loaded image. Line() builds the
// document's lines, Import() writes them to a temporary file and imports it into the fixture's
// image, and the tests then compare the result code, the changed items and their flags. S_OK means
// that something was set, S_FALSE that the document was read but set nothing, and an error code
// that the file or the image could not be used, with the collection left as it was.
std::string Line(const std::string& tag, const std::string& value)
{
    // Nothing is escaped, so quotes and commas in the value reach the import as they are.
    return "\"" + tag + "\", \"" + value + "\"\r\n";
}

// Entry i belongs to the i-th item of the collection, so a test can address an item's flag by the
// order in which SetUp added it.
std::vector<std::uint32_t> Flags(const CImiMetadata& metadata)
{
    std::vector<std::uint32_t> flags;
    for (POSITION pos = metadata.GetFirstItemPosition(); pos; metadata.GetNextItemPosition(pos))
        flags.push_back(metadata.GetItemAt(pos).IsChanged());
    return flags;
}

class TextImportTest : public ::testing::Test
{
protected:
    // Runs before each test, and the table test also calls it by hand before each case, hence the
    // Clear(). The order of the items matters: the flag test relies on Artist at index 2 and the
    // first keyword at index 4.
    void SetUp() override
    {
        metadata->Clear();
        AddLoaded(*metadata, "/File/Main/FileName", "photo.jpg");
        AddLoaded(*metadata, "/Exif/Image/Model", "EOS");
        AddLoaded(*metadata, "/Exif/Image/Artist", "Doe");
        AddLoaded(*metadata, "/Exif/Photo/ExifVersion", "0230");
        AddLoaded(*metadata, "/Iptc/Application/Keywords", "k1");
        AddLoaded(*metadata, "/Iptc/Application/Keywords", "k2");
        image->SetMetadata(metadata);
    }

    HRESULT Import(const std::string& document)
    {
        return ImportTextFile(image.Get(), WriteText(dir, "import.txt", document).c_str());
    }

    CTagsRegistry registry;
    TestSupport::TempDir dir;
    CImiPtr<CImiImage> image = CImiImage::CreateInstance();
    CImiPtr<CImiMetadata> metadata = CImiMetadata::CreateInstance();
};

TEST_F(TextImportTest, LinesApplyByTheirTagAndValue)
{
    const std::string header = "ExifExport ver = 2.0; program = Varnolix; ProgramVersion = 2.0; Firm = Ostrevan.\r\n";
    // With 4000 blanks in front, the case that uses this value has a line of 9026 bytes, and the
    // value starts at byte 4023 of it.
    const std::string longValue(5000, 'v');
    struct Case {
        const char* name;
        std::string document;
        // Path and value of each changed item in the collection's order, not the document's: a
        // document that sets Artist before Model still lists Model first.
        std::vector<std::string> changed;
    };
    // A line is cut at its first comma, so "Doe, John" stays whole. Each part is then trimmed and
    // loses its outer quotes only as a pair: "Roe without a closing quote keeps the one it has.
    // That is also why a value such as a", "/Exif/Image/Model", "x ends up in Artist and leaves
    // Model alone. A line that cannot be applied does not stop the ones after it. With two
    // keywords loaded, three keyword lines replace k1 and k2 and add a third item.
    const Case cases[] = {
        {"with the header", header + Line("/Exif/Image/Artist", "Roe"), {"/Exif/Image/Artist=Roe"}},
        {"without the header", Line("/Exif/Image/Artist", "Roe"), {"/Exif/Image/Artist=Roe"}},
        {"line feeds, carriage returns and blank lines",
         "\n\n\"/Exif/Image/Artist\", \"Roe\"\n\r\r\n\"/Exif/Image/Model\", \"M\"\r", {"/Exif/Image/Model=M",
                                                                                     "/Exif/Image/Artist=Roe"}},
        {"last line without line end", "\"/Exif/Image/Artist\", \"Roe\"", {"/Exif/Image/Artist=Roe"}},
        {"comma in the value", Line("/Exif/Image/Artist", "Doe, John"), {"/Exif/Image/Artist=Doe, John"}},
        {"quotes inside stay", Line("/Exif/Image/Artist", "\"quoted\" and \"said\""),
         {"/Exif/Image/Artist=\"quoted\" and \"said\""}},
        {"blanks and tabs inside stay", Line("/Exif/Image/Artist", "  Roe\t and  Poe "),
         {"/Exif/Image/Artist=  Roe\t and  Poe "}},
        {"blanks outside go", "  \t\"/Exif/Image/Artist\"  ,   \"Roe\" \t \r\n", {"/Exif/Image/Artist=Roe"}},
        {"unquoted parts are trimmed", " /Exif/Image/Artist ,  Roe  Poe \r\n", {"/Exif/Image/Artist=Roe  Poe"}},
        {"an unpaired quote stays", "\"/Exif/Image/Artist\", \"Roe\r\n", {"/Exif/Image/Artist=\"Roe"}},
        {"no comma: empty value", "\"/Exif/Image/Artist\"\r\n", {"/Exif/Image/Artist="}},
        {"ANSI bytes as they are", Line("/Exif/Image/Artist", "Caf\xe9 \x81\xff"),
         {"/Exif/Image/Artist=Caf\xe9 \x81\xff"}},
        {"long line across the read chunks", std::string(4000, ' ') + Line("/Exif/Image/Artist", longValue),
         {"/Exif/Image/Artist=" + longValue}},
        {"a line cannot set another tag",
         Line("/Exif/Image/Artist", "a\", \"/Exif/Image/Model\", \"x"),
         {"/Exif/Image/Artist=a\", \"/Exif/Image/Model\", \"x"}},
        {"File lines are ignored",
         Line("/File/Main/FileName", "x.jpg") + Line("/File/Main/FileSize", "1") + Line("/Exif/Image/Model", "M"),
         {"/Exif/Image/Model=M"}},
        {"unknown path among good lines",
         Line("/Exif/Image/Artiste", "x") + Line("/Exif/Image/Artist", "Roe") + Line("/Exif/Nowhere/Model", "y"),
         {"/Exif/Image/Artist=Roe"}},
        {"family marker inside a longer text", Line("x/Exif/Image/Artist", "Roe") + Line("/Exif/Image/Model", "M"),
         {"/Exif/Image/Model=M"}},
        {"names are case-sensitive",
         Line("/exif/image/artist", "Roe") + Line("/EXIF/Image/Artist", "Roe") + Line("/Exif/Image/Model", "M"),
         {"/Exif/Image/Model=M"}},
        {"lines that set nothing", Line("/Exif/Image/Artiste", "x") + Line("/Exif/Photo/ExifVersion", "02301"), {}},
        {"value that does not parse, then one that does",
         Line("/Exif/Photo/ExifVersion", "02301") + Line("/Exif/Image/Artist", "Roe"), {"/Exif/Image/Artist=Roe"}},
        {"tag the image lacks is added", Line("/Exif/Image/Make", "Canon"), {"/Exif/Image/Make=Canon"}},
        // Saving writes neither XMP nor read-only and internal tags: such lines set nothing.
        {"XMP line", Line("/Xmp/Dublin Core Schema/Source", "scan"), {}},
        {"internal offset tag", Line("/Exif/Image/ExifIFD", "8"), {}},
        {"read-only tag", Line("/Exif/Image/SamplesPerPixel", "3"), {}},
        {"a tag that does not repeat keeps one item",
         Line("/Exif/Image/Model", "A") + Line("/Exif/Image/Model", "B"), {"/Exif/Image/Model=B"}},
        {"the k-th line of a repeatable tag sets its k-th item",
         Line("/Iptc/Application/Keywords", "a") + Line("/Iptc/Application/Keywords", "b") +
             Line("/Iptc/Application/Keywords", "c"),
         {"/Iptc/Application/Keywords=a", "/Iptc/Application/Keywords=b", "/Iptc/Application/Keywords=c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs the fresh collection; otherwise the changes of earlier cases would show
        // up in ChangedItems.
        SetUp();
        EXPECT_EQ(Import(c.document), c.changed.empty() ? S_FALSE : S_OK);
        // The comparison covers the full list, so a change to an item that the document does not
        // name fails as well.
        EXPECT_EQ(ChangedItems(*metadata), c.changed);
    }
}

TEST_F(TextImportTest, OtherItemsKeepTheirValuesAndFlags)
{
    // As loading leaves them, the file items are changed; so is an item edited before.
    metadata->GetItemAt(metadata->FindItem(IdOf("/File/Main/FileName"))).SetChanged(1);
    metadata->GetItemAt(metadata->FindItem(IdOf("/Exif/Image/Model"))).SetChanged(1);
    // Taken after both flags are set, so the comparison below fails if the import clears a flag as
    // well as if it sets one too many.
    std::vector<std::uint32_t> flags = Flags(*metadata);

    // One keyword line against two keyword items: only the first is set, and k2 is neither changed
    // nor removed.
    ASSERT_EQ(Import(Line("/Exif/Image/Artist", "Roe") + Line("/Iptc/Application/Keywords", "a")), S_OK);
    flags[2] = 1;  // Artist
    flags[4] = 1;  // the first keyword
    EXPECT_EQ(Flags(*metadata), flags);
    EXPECT_EQ(ItemText(*metadata, "/Exif/Image/Model"), "EOS");
    EXPECT_EQ(ItemText(*metadata, "/Exif/Image/Artist"), "Roe");
    EXPECT_EQ(ItemText(*metadata, "/Iptc/Application/Keywords", 0), "a");
    EXPECT_EQ(ItemText(*metadata, "/Iptc/Application/Keywords", 1), "k2");
    EXPECT_EQ(metadata->GetItemCount(), 6);
}

TEST_F(TextImportTest, RepeatableLinesBeyondTheItemsAreAppended)
{
    // Four lines against two items: a and b replace k1 and k2, c and d are appended in the
    // document's order.
    ASSERT_EQ(Import(Line("/Iptc/Application/Keywords", "a") + Line("/Iptc/Application/Keywords", "b") +
                     Line("/Iptc/Application/Keywords", "c") + Line("/Iptc/Application/Keywords", "d")),
              S_OK);
    EXPECT_EQ(metadata->GetItemCount(3), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ItemText(*metadata, "/Iptc/Application/Keywords", i), std::string(1, static_cast<char>('a' + i)));
}

TEST_F(TextImportTest, UnreadableFileChangesNothing)
{
    // Starts with a zero byte, so the string is built below from pointer and length; from the
    // pointer alone it would be empty. The size less one drops only the terminator.
    static constexpr char kBinary[] = "\x00\x01\x02,\xff\r\n<xml/>";
    const std::string fifo = dir.FilePath("fifo.txt");
    // Opening a FIFO for reading normally waits for a writer, and there is none here: an import
    // that did so would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        HRESULT expected;
    };
    const Case cases[] = {
        {"missing file", dir.FilePath("missing.txt"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {"folder", dir.Path(), HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
        {"FIFO, which would block", fifo, HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
        // No line of an Exif, Iptc or Xmp tag: no text document.
        {"empty file", WriteText(dir, "empty.txt", ""), IMI_E_BADDOCUMENT},
        {"not a text document", WriteText(dir, "binary.txt", std::string(kBinary, sizeof kBinary - 1)),
         IMI_E_BADDOCUMENT},
        {"File lines alone", WriteText(dir, "file.txt", Line("/File/Main/FileName", "x.jpg")), IMI_E_BADDOCUMENT},
        {"family marker inside a longer text", WriteText(dir, "marker.txt", Line("x/Exif/Image/Artist", "Roe")),
         IMI_E_BADDOCUMENT},
    };
    // There is no reset between the cases, since none of them may change anything.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImportTextFile(image.Get(), c.path.c_str()), c.expected);
        EXPECT_TRUE(ChangedItems(*metadata).empty());
    }
    EXPECT_EQ(ImportTextFile(image.Get(), nullptr), E_POINTER);

    // A valid document, so that the failures below can come only from the image: one that has no
    // collection, then a null pointer.
    const std::string path = WriteText(dir, "valid.txt", Line("/Exif/Image/Artist", "Roe"));
    CImiPtr<CImiImage> unloaded = CImiImage::CreateInstance();
    EXPECT_EQ(ImportTextFile(unloaded.Get(), path.c_str()), IMI_E_NOMETADATA);
    EXPECT_EQ(ImportTextFile(nullptr, path.c_str()), IMI_E_NOMETADATA);
}

}  // namespace
}  // namespace ExchangeTest
