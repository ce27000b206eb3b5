// The imports' one pipeline: a document in XML, text and workbook form makes the same changes,
// passes over the same records, and sets nothing when it holds XMP records alone.
#include "exchange/excelexchange.h"
#include "exchange/textexchange.h"
#include "exchange/xmlexchange.h"
#include "imilib/image.h"
#include "imilib/metadata.h"
#include "test_excel_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace IMILib;

namespace {

// One line of a document: a tag path and the text of its value. The XML and text builders below
// paste both strings in unescaped, so a test value holding a less-than sign, an ampersand or a
// double quote would change the document's own syntax.
struct Record
{
    std::string path;
    std::string value;
};

class ImportPipelineTest : public ExcelSqliteTest
{
protected:
    // The import is a pointer to member because each builder writes through the fixture's
    // m_folder. It is called on the running test as (this->*form.import)(image, records).
    struct Form
    {
        const char* name;
        HRESULT (ImportPipelineTest::*import)(CImiImage*, const std::vector<Record>&);
    };

    // Walks the records twice, once for each section, so IPTC records land after all the others
    // whatever their place in the list. The text and workbook forms keep the list's own order, so
    // a test that expects one result from all three must not depend on an IPTC record coming
    // before another family's.
    HRESULT ImportXml(CImiImage* image, const std::vector<Record>& records)
    {
        std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<ExifExport><FileInfo>";
        auto section = [&](const char* family, const char* name) {
            document += std::string("<") + name + ">";
            for (const Record& r : records) {
                // With a start of 0, rfind can match only at the beginning, which makes this a
                // prefix test.
                const bool iptc = r.path.rfind("/Iptc/", 0) == 0;
                // Everything that is not IPTC goes into ExifInfo: for /File/Main/FileName both
                // sides are false in the Exif pass, so it is written there. The type ascii and
                // count 1 are the same for every record, numeric tags such as ImageWidth included.
                if (iptc == (std::string(family) == "Iptc"))
                    document += "<Property><tag>" + r.path + "</tag><type>ascii</type><count>1</count><Value>" +
                                r.value + "</Value></Property>";
            }
            document += std::string("</") + name + ">";
        };
        document += "</FileInfo>";
        section("Exif", "ExifInfo");
        section("Iptc", "IptcInfo");
        document += "</ExifExport>\n";
        return ImportXmlFile(image, Write("document.xml", document).c_str());
    }

    // One header line, then a line for each record, such as "/Exif/Image/Artist", "Roe", ended by
    // CR LF.
    HRESULT ImportText(CImiImage* image, const std::vector<Record>& records)
    {
        std::string document = "ExifExport ver = 2.0; program = Varnolix; ProgramVersion = 2.0; Firm = Ostrevan.\r\n";
        for (const Record& r : records)
            document += "\"" + r.path + "\", \"" + r.value + "\"\r\n";
        return ImportTextFile(image, Write("document.txt", document).c_str());
    }

    HRESULT ImportWorkbook(CImiImage* image, const std::vector<Record>& records)
    {
        const std::string book = m_folder.FilePath("document.xls");
        // A test calls this several times with the same folder, and the table of the previous call
        // would make CREATE TABLE fail.
        std::filesystem::remove(book);
        {
            // The inner block ends the life of this SQLite file object before ImportExcelFile
            // opens the same path.
            SqliteFile file(book);
            file.Execute("CREATE TABLE Varnolix (Tag TEXT, ValueOfTag TEXT)");
            ExcelRows rows;
            for (const Record& r : records)
                rows.emplace_back(r.path, r.value);
            file.Insert(rows);
        }
        return ImportExcelFile(image, book.c_str());
    }

    std::string Write(const char* name, const std::string& text)
    {
        return m_folder.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    static const std::vector<Form>& Forms()
    {
        static const std::vector<Form> forms = {
            {"XML", &ImportPipelineTest::ImportXml},
            {"text", &ImportPipelineTest::ImportText},
            {"workbook", &ImportPipelineTest::ImportWorkbook},
        };
        return forms;
    }

    // An image as loading leaves it: the file item marked changed, the others not.
    static CImiPtr<CImiImage> LoadedImage()
    {
        CImiPtr<CImiImage> image = NewImage();
        Add(image, "/File/Main/FileName", "photo.jpg");
        Add(image, "/Exif/Image/Artist", "Doe");
        Add(image, "/Exif/Image/ImageWidth", "640");
        Add(image, "/Iptc/Application/Keywords", "k1");
        Add(image, "/Iptc/Application/Keywords", "k2");
        // Has to follow the additions, since it resets the flags of the items present at that
        // moment. From here on a changed flag means the import set it, except for the file item
        // marked below.
        image->GetMetadata()->SetChangedFlags(0);
        CImiMetadata& metadata = *image->GetMetadata();
        // Reaches the file item by position, so FileName must stay the first item added above.
        metadata.GetItemAt(metadata.GetFirstItemPosition()).SetChanged(1);
        return image;
    }

    // Path, text and changed flag of every item, in order.
    static std::vector<std::string> Items(const CImiMetadata& metadata)
    {
        // Gives strings such as "/Exif/Image/Artist=Roe (changed)", so that one vector comparison
        // covers values, flags, order and the number of items. The tag node is used without a null
        // check: each item must belong to a tag that the registry knows.
        std::vector<std::string> items;
        for (POSITION pos = metadata.GetFirstItemPosition(); pos; metadata.GetNextItemPosition(pos)) {
            const CImiMetadataItem& item = metadata.GetItemAt(pos);
            auto* node = static_cast<CTagsRegNodeTag*>(CTagsRegistry::GetInstance()->GetTagNode(item.GetTagId()));
            CStringA path;
            CStringA text;
            CTagsRegistryServer::GetNodePath(path, node);
            node->FormatValue(item.GetValue(), text);
            items.push_back(path + "=" + text + (item.IsChanged() ? " (changed)" : ""));
        }
        return items;
    }
};

TEST_F(ImportPipelineTest, OneDocumentInThreeFormsMakesTheSameChanges)
{
    const std::vector<Record> records = {
        {"/Exif/Image/Artist", "Roe"},
        {"/Exif/Image/ImageWidth", "wide"},              // does not parse
        {"/Exif/Image/NoSuchTag", "x"},                  // names no tag
        {"/File/Main/FileName", "b.jpg"},                // File
        {"/Xmp/Dublin Core Schema/Source", "scan"},      // XMP, never written back
        {"/Exif/Image/ExifIFD", "8"},                    // internal
        {"/Exif/Image/SamplesPerPixel", "3"},            // read-only
        {"/Exif/Image/Model", "M"},                      // added
        {"/Iptc/Application/Keywords", "a"},
        {"/Iptc/Application/Keywords", "b"},
        {"/Iptc/Application/Keywords", "c"},             // beyond the image's keywords: added
        {"/Exif/Image/Model", "N"},                      // does not repeat: sets its one item again
    };
    // FileName carries its flag from LoadedImage, not from the import, as its value is still
    // photo.jpg. Keywords pair up by occurrence: a replaces k1, b replaces k2, and c finds no
    // third item and is appended. Model is appended as M and then set to N, which leaves one item.
    // Model stands before the third keyword in the list as well as in the XML sections, so the
    // appended items have one order in all forms.
    const std::vector<std::string> expected = {
        "/File/Main/FileName=photo.jpg (changed)",
        "/Exif/Image/Artist=Roe (changed)",
        "/Exif/Image/ImageWidth=640",
        "/Iptc/Application/Keywords=a (changed)",
        "/Iptc/Application/Keywords=b (changed)",
        "/Exif/Image/Model=N (changed)",
        "/Iptc/Application/Keywords=c (changed)",
    };
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        CImiPtr<CImiImage> image = LoadedImage();
        // S_OK although half of the records are passed over: some records having set an item is
        // enough.
        EXPECT_EQ((this->*form.import)(image.Get(), records), S_OK);
        EXPECT_EQ(Items(*image->GetMetadata()), expected);
    }
}

TEST_F(ImportPipelineTest, RecordsThatAreAllPassedOverSetNothing)
{
    // The first document holds XMP alone; the second mixes an internal tag, a read-only tag and a
    // File tag, so each of these reasons has to hold for the result to stay S_FALSE.
    const std::vector<std::vector<Record>> documents = {
        {{"/Xmp/Dublin Core Schema/Source", "scan"}, {"/Xmp/Dublin Core Schema/Creator", "Roe"}},
        {{"/Exif/Image/ExifIFD", "8"}, {"/Exif/Image/SamplesPerPixel", "3"}, {"/File/Main/FileName", "b.jpg"}},
    };
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        for (const std::vector<Record>& records : documents) {
            SCOPED_TRACE(records[0].path);
            CImiPtr<CImiImage> image = LoadedImage();
            // The snapshot includes the changed flags, so a record that rewrote an item with its
            // old value and marked it would fail the comparison too.
            const std::vector<std::string> before = Items(*image->GetMetadata());
            EXPECT_EQ((this->*form.import)(image.Get(), records), S_FALSE);
            EXPECT_EQ(Items(*image->GetMetadata()), before);
        }
    }
}

// A value text that does not parse whole, or whose numbers do not fit the tag's type, is passed
// over in every form: the item keeps its value, and nothing is set.
TEST_F(ImportPipelineTest, ValuesThatDoNotFitTheTagArePassedOver)
{
    struct Case
    {
        const char* path;
        const char* loaded;
        const char* text;
    };
    // The range cases sit one past the limit: 65536 after SHORT's 65535, 4294967296 after LONG's
    // 4294967295, 2147483648 after SLONG's 2147483647. The cases with trailing text begin with a
    // part that would parse, such as 300/1 in "300/1x", so a reader that stopped at the first
    // valid number would set the item and fail here.
    const Case cases[] = {
        {"/Exif/Image/XResolution", "72/1", "-5/0"},                      // negative into unsigned
        {"/Exif/Image/XResolution", "72/1", "4294967296/1"},              // beyond LONG
        {"/Exif/Image/XResolution", "72/1", "300/1x"},                    // trailing garbage
        {"/Exif/Image/Orientation", "1", "99999999999999999999"},         // beyond SHORT, far
        {"/Exif/Image/Orientation", "1", "65536"},                        // beyond SHORT
        {"/Exif/Image/Orientation", "1", "-1"},                           // negative into unsigned
        {"/Exif/Image/Orientation", "1", "3 x"},                          // a token that is no number
        {"/Exif/Image/ImageWidth", "640", "4294967296"},                  // beyond LONG
        {"/Exif/Photo/ExposureTime", "1/250", "1/0 2/3 x"},               // trailing garbage
        {"/Exif/Photo/ExposureBias", "-1/3", "2147483648/1"},        // beyond SLONG
        {"/Exif/Gps/Latitude", "48 51 24", "1 2 3 4"},              // too many parts
        {"/Exif/Gps/Latitude", "48 51 24", "48 north"},             // a word
        {"/Exif/Gps/TimeStamp", "12:30:15", "1:2:3:4"},             // too many parts
        {"/Exif/Gps/TimeStamp", "12:30:15", "12:30:15x"},           // trailing garbage
    };
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.path) + " = " + c.text);
            // A new image with a single item for each case and a document of a single record:
            // S_FALSE then speaks of that record alone.
            CImiPtr<CImiImage> image = NewImage();
            Add(image, c.path, c.loaded);
            image->GetMetadata()->SetChangedFlags(0);
            const std::vector<std::string> before = Items(*image->GetMetadata());
            EXPECT_EQ((this->*form.import)(image.Get(), {{c.path, c.text}}), S_FALSE);
            EXPECT_EQ(Items(*image->GetMetadata()), before);
        }
    }
}

}  // namespace
