// Reading the XML document: which records apply and how, and documents that cannot be read.
#include "exchange/exchangefile.h"
#include "exchange/xmlexchange.h"
#include "exchange_support.h"
#include "imilib/image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

namespace ExchangeTest {
namespace {

// Builds import documents as plain text, runs ImportXmlFile on them and checks the result code
// together with the items that the collection then reports as changed. The builders nest: an
// element goes into a record, records go into a document, and the fixture's Import writes that
// document to a temporary file and imports it. The fixture loads a known set of unchanged items
// first, so whatever ChangedItems lists afterwards comes from the import. Text goes into the
// markup unescaped, so a case that needs an entity or a CDATA section writes it itself.
std::string Field(const char* name, const std::string& text)
{
    return "<" + std::string(name) + ">" + text + "</" + name + ">";
}

// The count is passed as text and not as a number, so that cases can also give "n/a", " -7x" or
// nothing at all. An empty argument still produces its element; a case that needs the element to
// be absent spells out its Property by hand.
std::string Record(const std::string& tag, const std::string& type, const std::string& count, const std::string& value)
{
    return "<Property>" + Field("tag", tag) + Field("type", type) + Field("count", count) + Field("Value", value) +
           "</Property>";
}

// Both sections are written even when they hold no records, so a case for one family still has the
// other section present but empty.
std::string Document(const std::string& exifRecords, const std::string& iptcRecords = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<ExifExport ver=\"2.0\">\n<FileInfo />\n<ExifInfo>" +
           exifRecords + "</ExifInfo>\n<IptcInfo>" + iptcRecords + "</IptcInfo>\n</ExifExport>\n";
}

// The count stays "3" whatever the length of value. That works because the import checks that a
// count is there and starts as a number, but does not measure the value by it.
std::string Artist(const std::string& value)
{
    return Record("/Exif/Image/Artist", "ascii", "3", value);
}

class XmlImportTest : public ::testing::Test
{
protected:
    // The table test calls this again for each of its cases, so it must leave the same six items
    // whenever it starts from an empty collection.
    void SetUp() override
    {
        // As loading leaves a collection: every item unchanged.
        AddLoaded(*metadata, "/File/Main/FileName", "photo.jpg");
        AddLoaded(*metadata, "/Exif/Image/Model", "EOS");
        AddLoaded(*metadata, "/Exif/Image/Artist", "Doe");
        AddLoaded(*metadata, "/Exif/Photo/ExifVersion", "0230");
        // Two items share this path so that repeated records have something to pair with: the
        // first two records set k1 and k2, and a third one has to add an item.
        AddLoaded(*metadata, "/Iptc/Application/Keywords", "k1");
        AddLoaded(*metadata, "/Iptc/Application/Keywords", "k2");
        image->SetMetadata(metadata);
    }

    // The path that WriteText returns lives until the end of the full expression, so the pointer
    // from c_str() stays valid for the whole import. The file name is the same for each call, so
    // one call replaces the document of the one before.
    HRESULT Import(const std::string& document)
    {
        return ImportXmlFile(image.Get(), WriteText(dir, "import.xml", document).c_str());
    }

    // Members are built in this order and destroyed in reverse, so the registry exists before the
    // image and the metadata and outlives both.
    CTagsRegistry registry;
    TestSupport::TempDir dir;
    CImiPtr<CImiImage> image = CImiImage::CreateInstance();
    // The image is given this same collection in SetUp, which is why the tests can look for the
    // import's changes here without asking the image.
    CImiPtr<CImiMetadata> metadata = CImiMetadata::CreateInstance();
};

// A case lists the items it expects to change, and the result code follows from that list: S_FALSE
// when a readable document changes nothing, S_OK when it changes something. A refused record is
// therefore no error, and the records after it still apply.
TEST_F(XmlImportTest, RecordsApplyByTheirFields)
{
    // Three tags and three values in one record. The second tag replaces the first and y replaces
    // x, while the empty elements at the end take nothing away, so the outcome is Artist=y and
    // Model stays as loaded.
    const std::string doubled = "<Property><tag>/Exif/Image/Model</tag><tag>/Exif/Image/Artist</tag><tag />"
                                "<type>ascii</type><count>1</count><Value>x</Value><Value>y</Value><Value />"
                                "</Property>";
    // Far longer than the declared count of 3, so a value cut to its count or to a fixed buffer
    // would show.
    const std::string longValue(100000, 'v');
    struct Case {
        const char* name;
        std::string document;
        // Path and text joined by "=", in the order ChangedItems gives them, since the vectors are
        // compared element by element.
        std::vector<std::string> changed;
    };
    const Case cases[] = {
        {"plain record", Document(Artist("Roe")), {"/Exif/Image/Artist=Roe"}},
        {"blanks kept", Document(Artist("  Roe  and  Poe ")), {"/Exif/Image/Artist=  Roe  and  Poe "}},
        {"blanks alone in CDATA", Document(Artist("<![CDATA[   ]]>")), {"/Exif/Image/Artist=   "}},
        {"escapes and line break", Document(Artist("a&lt;b&amp;&#x0A;c")), {"/Exif/Image/Artist=a<b&\nc"}},
        {"UTF-8 to ANSI", Document(Artist("Caf\xc3\xa9 \xe2\x82\xac")), {"/Exif/Image/Artist=Caf\xe9 \x80"}},
        {"invalid UTF-8", Document(Artist("a\xff\xc3 b")), {"/Exif/Image/Artist=a?? b"}},
        {"very long value", Document(Artist(longValue)), {"/Exif/Image/Artist=" + longValue}},
        {"empty Value applies the empty text", Document(Record("/Exif/Image/Artist", "ascii", "0", "")),
         {"/Exif/Image/Artist="}},
        {"no Value", Document("<Property><tag>/Exif/Image/Artist</tag><type>ascii</type><count>0</count></Property>"),
         {}},
        {"later fields with text win", Document(doubled), {"/Exif/Image/Artist=y"}},
        {"tag the image lacks is added", Document(Record("/Exif/Image/Make", "ascii", "5", "Canon")),
         {"/Exif/Image/Make=Canon"}},
        {"type and count are only checked", Document(Record("/Exif/Image/Artist", "sysdatetime", " -7x", "Roe")),
         {"/Exif/Image/Artist=Roe"}},
        {"type in capitals", Document(Record("/Exif/Image/Artist", "ASCII", "3", "Roe")), {}},
        {"unknown type name", Document(Record("/Exif/Image/Artist", "string", "3", "Roe")), {}},
        {"count not a number", Document(Record("/Exif/Image/Artist", "ascii", "n/a", "Roe")), {}},
        {"no count", Document("<Property><tag>/Exif/Image/Artist</tag><type>ascii</type><Value>R</Value></Property>"),
         {}},
        {"empty count", Document(Record("/Exif/Image/Artist", "ascii", "", "Roe")), {}},
        {"no tag", Document("<Property><type>ascii</type><count>3</count><Value>Roe</Value></Property>"), {}},
        {"unknown path", Document(Record("/Exif/Image/Artiste", "ascii", "3", "Roe")), {}},
        {"names are case-sensitive", Document(Record("/exif/image/artist", "ascii", "3", "Roe")), {}},
        {"group path", Document(Record("/Exif/Image", "ascii", "3", "Roe")), {}},
        {"read-only File tag", Document(Record("/File/Main/FileName", "ascii", "3", "x.jpg")), {}},
        {"read-only Exif tag", Document(Record("/Exif/Image/SamplesPerPixel", "ushort", "1", "3")), {}},
        {"internal offset tag", Document(Record("/Exif/Image/ExifIFD", "ulong", "1", "8")), {}},
        {"value that does not parse, then one that does",
         Document(Record("/Exif/Photo/ExifVersion", "undefined", "4", "02301") + Artist("Roe")),
         {"/Exif/Image/Artist=Roe"}},
        {"comment and text before the first record", Document("<!-- made by hand --> text " + Artist("Roe")),
         {"/Exif/Image/Artist=Roe"}},
        {"records of any element name", Document("<Item>" + Field("tag", "/Exif/Image/Artist") +
                                                 Field("type", "ascii") + Field("count", "3") + Field("Value", "Roe") +
                                                 "</Item>"),
         {"/Exif/Image/Artist=Roe"}},
        {"a tag that does not repeat keeps one item",
         Document(Record("/Exif/Image/Model", "ascii", "1", "A") + Record("/Exif/Image/Model", "ascii", "1", "B")),
         {"/Exif/Image/Model=B"}},
        {"the k-th record of a repeatable tag sets its k-th item",
         Document("", Record("/Iptc/Application/Keywords", "ascii", "1", "a") +
                          Record("/Iptc/Application/Keywords", "ascii", "1", "b") +
                          Record("/Iptc/Application/Keywords", "ascii", "1", "c")),
         {"/Iptc/Application/Keywords=a", "/Iptc/Application/Keywords=b", "/Iptc/Application/Keywords=c"}},
        {"FileInfo and XmpInfo are not read",
         "<ExifExport><FileInfo>" + Artist("Roe") + "</FileInfo><XmpInfo>" + Artist("Poe") + "</XmpInfo></ExifExport>",
         {}},
        {"no sections", "<ExifExport />", {}},
        {"only the first ExifInfo", "<ExifExport><ExifInfo /><ExifInfo>" + Artist("Roe") + "</ExifInfo></ExifExport>",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest runs SetUp once for the whole test, not once for each case. Without emptying
        // and reloading the collection here, the changes of one case would be listed again in the
        // next.
        metadata->Clear();
        SetUp();
        EXPECT_EQ(Import(c.document), c.changed.empty() ? S_FALSE : S_OK);
        EXPECT_EQ(ChangedItems(*metadata), c.changed);
    }
}

// Reads the items back by index, which shows that a, b and c landed in positions 0, 1 and 2 and
// not merely that three items changed.
TEST_F(XmlImportTest, RepeatableRecordsPairWithItemsInOrder)
{
    ASSERT_EQ(Import(Document("", Record("/Iptc/Application/Keywords", "ascii", "1", "a") +
                                      Record("/Iptc/Application/Keywords", "ascii", "1", "b") +
                                      Record("/Iptc/Application/Keywords", "ascii", "1", "c"))),
              S_OK);
    EXPECT_EQ(ItemText(*metadata, "/Iptc/Application/Keywords", 0), "a");
    EXPECT_EQ(ItemText(*metadata, "/Iptc/Application/Keywords", 1), "b");
    EXPECT_EQ(ItemText(*metadata, "/Iptc/Application/Keywords", 2), "c");
    EXPECT_EQ(metadata->GetItemCount(3), 3);
    // The six items from SetUp plus one: a and b took over the existing keywords, and c alone was
    // added.
    EXPECT_EQ(metadata->GetItemCount(), 7);
}

// Many of the broken documents carry a well-formed Artist record ahead of the error. An import
// that applied records while still reading would leave "Roe" behind, so the checks for no changes
// and for "Doe" show that the whole document is judged first.
TEST_F(XmlImportTest, UnreadableDocumentChangesNothing)
{
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test.
    // The import has to find out that the path is no regular file before it waits on it.
    const std::string fifo = dir.FilePath("fifo.xml");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string valid = Document(Artist("Roe"));
    struct Case {
        const char* name;
        std::string path;
        HRESULT expected;
    };
    // The files are written while this array is built, so each needs a name of its own. The NUL
    // bytes are made with std::string(1, '\0') because a "\0" literal appended as a C string would
    // add nothing.
    const Case cases[] = {
        {"empty file", WriteText(dir, "empty.xml", ""), IMI_E_BADDOCUMENT},
        {"blanks only", WriteText(dir, "blank.xml", " \r\n\t "), IMI_E_BADDOCUMENT},
        {"declaration only", WriteText(dir, "decl.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"),
         IMI_E_BADDOCUMENT},
        {"comment only", WriteText(dir, "comment.xml", "<!-- nothing -->"), IMI_E_BADDOCUMENT},
        {"cut short", WriteText(dir, "cut.xml", valid.substr(0, valid.find("</Value>"))), IMI_E_BADDOCUMENT},
        {"wrong end tag", WriteText(dir, "end.xml", "<ExifExport><ExifInfo>" + Artist("Roe") + "</IptcInfo>"),
         IMI_E_BADDOCUMENT},
        {"bad attribute", WriteText(dir, "attr.xml", "<ExifExport a=\"1\" a=\"2\"><ExifInfo>" + Artist("R") +
                                                         "</ExifInfo></ExifExport>"),
         IMI_E_BADDOCUMENT},
        {"not XML", WriteText(dir, "text.xml", "\"/Exif/Image/Artist\", \"Roe\"\r\n"), IMI_E_BADDOCUMENT},
        {"wrong root name", WriteText(dir, "root.xml", "<Other><ExifInfo>" + Artist("Roe") + "</ExifInfo></Other>"),
         IMI_E_BADDOCUMENT},
        {"root name in other case", WriteText(dir, "case.xml", "<exifexport><ExifInfo>" + Artist("Roe") +
                                                                   "</ExifInfo></exifexport>"),
         IMI_E_BADDOCUMENT},
        // The parser stops at a NUL byte: what follows it would go unread.
        {"a NUL byte after the document", WriteText(dir, "nul.xml", valid + std::string(1, '\0')),
         IMI_E_BADDOCUMENT},
        {"a NUL byte and more after the document",
         WriteText(dir, "nul-more.xml", valid + std::string(1, '\0') + Document(Artist("Poe"))), IMI_E_BADDOCUMENT},
        {"missing file", dir.FilePath("missing.xml"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {"folder", dir.Path(), HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
        {"FIFO, which would block", fifo, HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
    };
    // The collection is not reloaded between cases, since none of them may change it. If one does,
    // the cases after it fail as well, so the first failure is the one to look at.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImportXmlFile(image.Get(), c.path.c_str()), c.expected);
        EXPECT_TRUE(ChangedItems(*metadata).empty());
        EXPECT_EQ(ItemText(*metadata, "/Exif/Image/Artist"), "Doe");
    }
    EXPECT_EQ(ImportXmlFile(image.Get(), nullptr), E_POINTER);

    // Without a collection there is nothing to import into.
    const std::string path = WriteText(dir, "valid.xml", valid);
    CImiPtr<CImiImage> unloaded = CImiImage::CreateInstance();
    EXPECT_EQ(ImportXmlFile(unloaded.Get(), path.c_str()), IMI_E_NOMETADATA);
    // The path names a readable, valid document in both calls, so the code can come only from the
    // image: a null image is answered like one without a collection.
    EXPECT_EQ(ImportXmlFile(nullptr, path.c_str()), IMI_E_NOMETADATA);
}

}  // namespace
}  // namespace ExchangeTest
