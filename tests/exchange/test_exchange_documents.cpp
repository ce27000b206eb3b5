// The exchange documents of an import, read and checked once and then applied to each image: what
// Load refuses, and what applying does to collections, the one document serving many.
#include "exchange/exchangefile.h"
#include "exchange/textexchange.h"
#include "exchange/xmlexchange.h"
#include "exchange_support.h"
#include "imilib/image.h"
#include "support/texts.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ExchangeTest {
namespace {

using TestSupport::Utf16;

// Both documents hold the same three entries, Artist, Model and one keyword, so one set of
// expectations fits either form. Cutting this text at half its length leaves elements open, which
// the truncated case relies on.
const std::string kXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<ExifExport ver=\"2.0\">\n<FileInfo />\n<ExifInfo>"
    "<Property><tag>/Exif/Image/Artist</tag><type>ascii</type><count>3</count><Value>Roe</Value></Property>"
    "<Property><tag>/Exif/Image/Model</tag><type>ascii</type><count>1</count><Value>M</Value></Property>"
    "</ExifInfo>\n<IptcInfo><Property><tag>/Iptc/Application/Keywords</tag><type>ascii</type><count>1</count>"
    "<Value>k</Value></Property></IptcInfo>\n</ExifExport>\n";
// The header contains no quotation mark. The first '"' is therefore where the item lines begin,
// and the first '\r' is where the header text ends. The cases below cut the text at these two
// places, so a quotation mark put into the header would shift them.
const std::string kText =
    "ExifExport ver = 2.0; program = Varnolix; ProgramVersion = 2.0; Firm = Ostrevan.\r\n"
    "\"/Exif/Image/Artist\", \"Roe\"\r\n\"/Exif/Image/Model\", \"M\"\r\n\"/Iptc/Application/Keywords\", \"k\"\r\n";

// What the tests need to treat both forms alike: make returns a new document with nothing loaded,
// and importFile does the whole import from a path in one call, as the yardstick for ApplyTo.
struct Form
{
    const char* name;
    std::string document;
    std::unique_ptr<CExchangeDocument> (*make)();
    HRESULT (*importFile)(CImiImage*, const char*);
};

// The static is built at the first call and lives to the end of the run, so the cases can hold
// references to it and the loops can take its address.
const Form& XmlForm()
{
    static const Form form{"XML", kXml, [] { return std::unique_ptr<CExchangeDocument>(new CXmlExchangeDocument); },
                           ImportXmlFile};
    return form;
}
const Form& TextForm()
{
    static const Form form{"text", kText, [] { return std::unique_ptr<CExchangeDocument>(new CTextExchangeDocument); },
                           ImportTextFile};
    return form;
}

class ExchangeDocumentTest : public ::testing::Test
{
protected:
    // An image as loading leaves it: items unchanged but for one that loading marks (as it does
    // the file information).
    CImiPtr<CImiImage> LoadedImage(const char* artist)
    {
        CImiPtr<CImiImage> image = CImiImage::CreateInstance();
        CImiPtr<CImiMetadata> metadata = CImiMetadata::CreateInstance();
        // This item goes in through AddItem and not AddLoaded, which makes it the one entry that
        // ChangedItems lists before a document is applied.
        metadata->AddItem(IdOf("/File/Main/FileName"), Parsed("/File/Main/FileName", "photo.jpg"));
        AddLoaded(*metadata, "/Exif/Image/Artist", artist);
        AddLoaded(*metadata, "/Iptc/Application/Keywords", "k1");
        // The second keyword shows how far applying reaches: the documents carry a single keyword,
        // which takes the place of "k1" and leaves "k2" at index 1.
        AddLoaded(*metadata, "/Iptc/Application/Keywords", "k2");
        image->SetMetadata(metadata);
        return image;
    }

    CTagsRegistry registry;
    TestSupport::TempDir dir;
};

TEST_F(ExchangeDocumentTest, LoadRefusesWhatIsNoDocumentOfItsForm)
{
    struct Case
    {
        const char* what;
        const Form& form;
        std::string content;
        HRESULT expected;
    };
    // The text cases pin down when a header is needed. Item lines load without it, and it loads
    // without item lines, but File lines alone are refused. It has to be the whole first line: LF
    // or no line end at all is accepted, one extra "x" is not. The first 30 characters stop just
    // after "program ", inside the header.
    const Case cases[] = {
        {"XML", XmlForm(), kXml, S_OK},
        {"text", TextForm(), kText, S_OK},
        {"text without its header", TextForm(), kText.substr(kText.find('"')), S_OK},
        {"empty XML", XmlForm(), "", IMI_E_BADDOCUMENT},
        {"empty text", TextForm(), "", IMI_E_BADDOCUMENT},
        {"truncated XML", XmlForm(), kXml.substr(0, kXml.size() / 2), IMI_E_BADDOCUMENT},
        {"text cut off in its header", TextForm(), kText.substr(0, 30), IMI_E_BADDOCUMENT},
        {"XML of another root", XmlForm(), "<Export><ExifInfo /></Export>", IMI_E_BADDOCUMENT},
        {"UTF-16 XML", XmlForm(), Utf16(kXml), IMI_E_BADDOCUMENT},
        {"UTF-16 text", TextForm(), Utf16(kText), IMI_E_BADDOCUMENT},
        {"XML as text", TextForm(), kXml, IMI_E_BADDOCUMENT},
        {"text as XML", XmlForm(), kText, IMI_E_BADDOCUMENT},
        {"text of File lines alone", TextForm(), "\"/File/Main/FileName\", \"x.jpg\"\r\n", IMI_E_BADDOCUMENT},
        // The export of an image without Exif, Iptc and Xmp.
        {"text of its header and File lines", TextForm(), kText.substr(0, kText.find('"')) +
             "\"/File/Main/FileName\", \"x.jpg\"\r\n", S_OK},
        {"text of its header alone", TextForm(), kText.substr(0, kText.find('"')), S_OK},
        {"text of its header ending in LF", TextForm(), kText.substr(0, kText.find('\r')) + "\n", S_OK},
        {"text of its header and no line end", TextForm(), kText.substr(0, kText.find('\r')), S_OK},
        {"text of a longer first line", TextForm(), kText.substr(0, kText.find('\r')) + "x\r\n", IMI_E_BADDOCUMENT},
        {"text whose header is not its first line", TextForm(), "\r\n" + kText.substr(0, kText.find('"')),
         IMI_E_BADDOCUMENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteText(dir, "document", c.content);
        // Every case loads into a new document, so the result cannot depend on what an earlier
        // case left behind.
        EXPECT_EQ(c.form.make()->Load(path.c_str()), c.expected);
    }
    for (const Form* form : {&XmlForm(), &TextForm()}) {
        SCOPED_TRACE(form->name);
        // A path that gives no readable file has its own codes, apart from IMI_E_BADDOCUMENT,
        // which stands for content that was read and refused.
        EXPECT_EQ(form->make()->Load(dir.Path().c_str()), HRESULT_FROM_WIN32(ERROR_FILE_INVALID)) << "a folder";
        EXPECT_EQ(form->make()->Load(dir.FilePath("missing").c_str()), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
        EXPECT_EQ(form->make()->Load(nullptr), E_POINTER);
        // Permission bits do not stop root from reading, so the check would fail there for a
        // reason that has nothing to do with Load.
        if (::geteuid() != 0) {
            // The content is a valid document, so a refusal can come from the file's mode alone.
            const std::string locked = WriteText(dir, "locked", form->document);
            ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
            EXPECT_EQ(form->make()->Load(locked.c_str()), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
        }
    }
}

TEST_F(ExchangeDocumentTest, OneLoadServesEveryImageAsASeparateImportWould)
{
    for (const Form* form : {&XmlForm(), &TextForm()}) {
        SCOPED_TRACE(form->name);
        const std::string path = WriteText(dir, "document", form->document);
        std::unique_ptr<CExchangeDocument> document = form->make();
        ASSERT_EQ(document->Load(path.c_str()), S_OK);
        // Read once: the file is not needed again.
        std::filesystem::remove(path);

        // None of these names equals the document's "Roe", so the Artist has to change in every
        // round.
        for (const char* artist : {"Doe", "Poe", "Zoe"}) {
            SCOPED_TRACE(artist);
            CImiPtr<CImiImage> applied = LoadedImage(artist);
            // The same document object serves all three images. If applying used up what Load had
            // read, the second image would already go without its items.
            ASSERT_EQ(document->ApplyTo(applied.Get()), S_OK);

            CImiPtr<CImiImage> alone = LoadedImage(artist);
            // The one-step import reads from disk, so the file has to be back under the same name.
            // It is removed again at the end of the round, and the next ApplyTo runs without it.
            WriteText(dir, "document", form->document);
            ASSERT_EQ(form->importFile(alone.Get(), path.c_str()), S_OK);
            EXPECT_EQ(ChangedItems(*applied->GetMetadata()), ChangedItems(*alone->GetMetadata()));
            EXPECT_EQ(ItemText(*applied->GetMetadata(), "/Exif/Image/Artist"), "Roe");
            EXPECT_EQ(ItemText(*applied->GetMetadata(), "/Iptc/Application/Keywords", 1), "k2");
            std::filesystem::remove(path);
        }
    }
}

TEST_F(ExchangeDocumentTest, ApplyingTellsWhetherItSetAnythingAndKeepsTheLoadedMarks)
{
    // Well-formed but naming an unknown tag: Load accepts it, and the lack of effect shows only
    // when it is applied.
    const std::string nothingXml = "<ExifExport><ExifInfo><Property><tag>/Exif/Image/NoSuchTag</tag><type>ascii"
                                   "</type><count>1</count><Value>x</Value></Property></ExifInfo></ExifExport>";
    const std::string nothingText = "\"/Exif/Image/NoSuchTag\", \"x\"\r\n";
    struct Case
    {
        const char* what;
        const Form& form;
        std::string content;
        HRESULT expected;
        std::vector<std::string> changed;
    };
    // The expected lists follow the order of the items in the image: those it had come first, and
    // the added Model comes last. "k2" is absent because it stays unchanged. In the last case the
    // document's "x.jpg" does not replace "photo.jpg".
    const Case cases[] = {
        {"XML that sets the Artist", XmlForm(), kXml, S_OK,
         {"/File/Main/FileName=photo.jpg", "/Exif/Image/Artist=Roe", "/Iptc/Application/Keywords=k",
          "/Exif/Image/Model=M"}},
        {"text that sets the Artist", TextForm(), kText, S_OK,
         {"/File/Main/FileName=photo.jpg", "/Exif/Image/Artist=Roe", "/Iptc/Application/Keywords=k",
          "/Exif/Image/Model=M"}},
        {"XML that sets nothing", XmlForm(), nothingXml, S_FALSE, {"/File/Main/FileName=photo.jpg"}},
        {"text that sets nothing", TextForm(), nothingText, S_FALSE, {"/File/Main/FileName=photo.jpg"}},
        {"text of its header and File lines", TextForm(),
         kText.substr(0, kText.find('"')) + "\"/File/Main/FileName\", \"x.jpg\"\r\n", S_FALSE,
         {"/File/Main/FileName=photo.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteText(dir, "document", c.content);
        std::unique_ptr<CExchangeDocument> document = c.form.make();
        ASSERT_EQ(document->Load(path.c_str()), S_OK);
        CImiPtr<CImiImage> image = LoadedImage("Doe");
        EXPECT_EQ(document->ApplyTo(image.Get()), c.expected);
        EXPECT_EQ(ChangedItems(*image->GetMetadata()), c.changed);
        // Four items are what LoadedImage put in: the file name, the Artist and two keywords. A
        // higher count would mean that an item was added although S_FALSE was returned.
        if (c.expected == S_FALSE) {
            EXPECT_EQ(ItemText(*image->GetMetadata(), "/Exif/Image/Artist"), "Doe");
            EXPECT_EQ(image->GetMetadata()->GetItemCount(), 4);
        }
        EXPECT_EQ(document->ApplyTo(nullptr), IMI_E_NOMETADATA);
        // This image never had SetMetadata called, and it gets the same code as a null image.
        CImiPtr<CImiImage> unloaded = CImiImage::CreateInstance();
        EXPECT_EQ(document->ApplyTo(unloaded.Get()), IMI_E_NOMETADATA);
    }
    // A document that was never loaded, or whose load failed, sets nothing.
    for (const Form* form : {&XmlForm(), &TextForm()}) {
        std::unique_ptr<CExchangeDocument> document = form->make();
        CImiPtr<CImiImage> image = LoadedImage("Doe");
        EXPECT_EQ(document->ApplyTo(image.Get()), S_FALSE);
        // The same document object is used before and after the failed load, so both states are
        // checked against one image that has to keep its "Doe".
        EXPECT_EQ(document->Load(WriteText(dir, "bad", "").c_str()), IMI_E_BADDOCUMENT);
        EXPECT_EQ(document->ApplyTo(image.Get()), S_FALSE);
        EXPECT_EQ(ItemText(*image->GetMetadata(), "/Exif/Image/Artist"), "Doe");
    }
}

}  // namespace
}  // namespace ExchangeTest
