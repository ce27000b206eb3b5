// The rows that the collection inserts into a workbook's table, written through the SQLite3
// driver and read back.
#include "imilib/metadata.h"
#include "test_excel_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace IMILib;

namespace {

// Exports a metadata collection into a SQLite3 table and compares the rows read back, in the order
// stored, with the expected ones. Each test fills m_metadata, then calls ExportSql with a family
// or group key, or ExportSqlTags with a list of tag ids. Both return the number of rows that did
// not arrive, so 0 is success. The suite's registry has to stand before a path can be turned into
// an id or a text into a value, and SetUp creates the table that the exports only append to.
class ExcelRowsTest : public OdbcDatabaseTest
{
protected:
    static void SetUpTestSuite() { ExcelRegistryEnvironment::Build(); }
    static void TearDownTestSuite() { ExcelRegistryEnvironment::Destroy(); }

    void SetUp() override
    {
        OdbcDatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before a statement is run on a connection that may not be open.
        if (HasFatalFailure())
            return;
        Execute("CREATE TABLE Varnolix (Tag TEXT, ValueOfTag TEXT)");
    }

    // The ASSERTs in the called helper end only the helper: after a bad path or text the test is
    // marked failed but runs on without the item.
    static void Add(CImiMetadata& metadata, const std::string& path, const std::string& text)
    {
        ExcelRegistryEnvironment::Add(metadata, path, text);
    }
    static TagId IdOf(const std::string& path) { return ExcelRegistryEnvironment::IdOf(path); }

    CImiMetadata m_metadata;
};

// A database that is not the ODBC connection: the rows cannot be inserted through it.
class CNotOdbcDatabase : public IDbDatabase
{
public:
    int Open(HWND, const char*, const char*, const char*, std::uint32_t) override { return 1; }
    void Close() override {}
    int ExecuteSQL(const char*, std::uint32_t, std::uint32_t, std::int32_t*) override
    {
        // Reports success and only counts, so an export that fell back to plain statements here
        // would show in the count.
        ++statements;
        return 1;
    }
    int BeginTrans() override { return 1; }
    int CommitTrans() override { return 1; }
    int RollbackTrans() override { return 1; }
    int IsOpen() override { return 1; }
    IDbErrors* GetErrors() override { return nullptr; }

    int statements = 0;
};

TEST_F(ExcelRowsTest, ValuesArriveAsTheyAre)
{
    // Texts that a statement pasted together from them would break on or be changed by.
    const std::string kLong(1000, 'x');
    // Pasted between quotes, this would end the literal after x, empty the table and add a Make
    // row with the value y. Bound as a parameter it is one Model row.
    const std::string kInjection = "x'); DELETE FROM Varnolix; INSERT INTO Varnolix VALUES ('/Exif/Image/Make', 'y";
    Add(m_metadata, "/Exif/Image/Artist", "5 o'clock");
    Add(m_metadata, "/Exif/Image/Description", "line one\r\nline two\nline three");
    // An empty text is still a value and gives a row with an empty second column.
    Add(m_metadata, "/Exif/Image/Copyright", "");
    Add(m_metadata, "/Exif/Image/Software", kLong);
    Add(m_metadata, "/Exif/Image/Model", kInjection);

    // Here the quote is in the path, so the Tag column has to be bound as well.
    Add(m_metadata, "/Xmp/Iptc/Creator's Contact Info", "Main Street");

    // The second export appends to the first, so the Xmp row comes last.
    EXPECT_EQ(m_metadata.ExportSql(&m_database, kFamilyExif), 0u) << Diagnostics(m_database);
    EXPECT_EQ(m_metadata.ExportSql(&m_database, kFamilyXmp), 0u) << Diagnostics(m_database);
    EXPECT_EQ(ReadTableRows(m_database), (ExcelRows{
                                             {"/Exif/Image/Artist", "5 o'clock"},
                                             {"/Exif/Image/Description", "line one\r\nline two\nline three"},
                                             {"/Exif/Image/Copyright", ""},
                                             {"/Exif/Image/Software", kLong},
                                             {"/Exif/Image/Model", kInjection},
                                             {"/Xmp/Iptc/Creator's Contact Info", "Main Street"},
                                         }));
}

TEST_F(ExcelRowsTest, OneFamilyOrGroupAtATimeWithoutUnwritableItems)
{
    Add(m_metadata, "/File/Main/FileName", "a.jpg");
    Add(m_metadata, "/Exif/Image/Make", "Maker");
    Add(m_metadata, "/Exif/Image/ExifIFD", "26");  // an internal offset
    m_metadata.GetOrAddItem(IdOf("/Exif/Image/Model"));  // no value
    m_metadata.AddItem(MakeTagId(kFamilyExif, 1, 0xFEFE), CImiVarPtr());  // unknown to the registry
    Add(m_metadata, "/Exif/Gps/MapDatum", "WGS-84");
    Add(m_metadata, "/Iptc/Application/Keywords", "one");
    Add(m_metadata, "/Iptc/Application/Keywords", "two");

    struct Case
    {
        // Holds a family or a group made by MakeGroupId; ExportSql takes both through the same
        // parameter.
        std::uint16_t key;
        ExcelRows rows;
    };
    // The group key brings MapDatum but not Make, which is in another Exif group. Repeated
    // keywords give a row each, in order, and a family without items gives no rows and still
    // returns 0.
    const Case kCases[] = {
        {kFamilyFile, {{"/File/Main/FileName", "a.jpg"}}},
        {MakeGroupId(kFamilyExif, 3), {{"/Exif/Gps/MapDatum", "WGS-84"}}},
        {kFamilyIptc, {{"/Iptc/Application/Keywords", "one"}, {"/Iptc/Application/Keywords", "two"}}},
        {kFamilyXmp, {}},
    };
    for (const Case& c : kCases) {
        // Without this the rows of the case before would still be in the table.
        Execute("DELETE FROM Varnolix");
        EXPECT_EQ(m_metadata.ExportSql(&m_database, c.key), 0u) << c.key;
        EXPECT_EQ(ReadTableRows(m_database), c.rows) << c.key;
    }
}

TEST_F(ExcelRowsTest, ChosenTagsInTheirOrderEvenWithoutValue)
{
    Add(m_metadata, "/Exif/Image/Make", "Maker");
    Add(m_metadata, "/Exif/Image/Artist", "Doe, John");
    // Artist stands before Make here but after it in the collection; the rows must follow this
    // list.
    const std::vector<TagId> chosen = {
        IdOf("/Exif/Image/Artist"),
        IdOf("/Iptc/Application/Headline"),  // another family
        IdOf("/Exif/Image/ExifIFD"),         // internal
        IdOf("/Exif/Image/Copyright"),       // not in the collection
        IdOf("/Exif/Image/Make"),
    };
    const int itemsBefore = m_metadata.GetItemCount();

    EXPECT_EQ(m_metadata.ExportSqlTags(&m_database, chosen, kFamilyExif), 0u) << Diagnostics(m_database);
    EXPECT_EQ(ReadTableRows(m_database), (ExcelRows{
                                             {"/Exif/Image/Artist", "Doe, John"},
                                             {"/Exif/Image/Copyright", ""},
                                             {"/Exif/Image/Make", "Maker"},
                                         }));
    // Every chosen tag that the collection lacked was added, without value and unchanged.
    EXPECT_EQ(m_metadata.GetItemCount(), itemsBefore + 3);
    for (const char* path : {"/Iptc/Application/Headline", "/Exif/Image/ExifIFD", "/Exif/Image/Copyright"}) {
        const POSITION pos = m_metadata.FindItem(IdOf(path));
        ASSERT_NE(pos, nullptr) << path;
        EXPECT_FALSE(m_metadata.GetItemAt(pos).HasValue()) << path;
        EXPECT_EQ(m_metadata.GetItemAt(pos).IsChanged(), 0u) << path;
    }
}

TEST_F(ExcelRowsTest, RowsThatDoNotArriveAreCounted)
{
    Add(m_metadata, "/Exif/Image/Make", "Maker");
    Add(m_metadata, "/Exif/Image/Artist", "Doe");
    const std::vector<TagId> chosen = {IdOf("/Exif/Image/Artist"), IdOf("/Exif/Image/Copyright")};

    Execute("DROP TABLE Varnolix");
    EXPECT_EQ(m_metadata.ExportSql(&m_database, kFamilyExif), 2u);
    EXPECT_EQ(m_metadata.ExportSqlTags(&m_database, chosen, kFamilyExif), 2u);

    // Only the ODBC connection can prepare the statement; nothing else is run through another.
    CNotOdbcDatabase other;
    EXPECT_EQ(m_metadata.ExportSql(&other, kFamilyExif), 2u);
    EXPECT_EQ(m_metadata.ExportSqlTags(&other, chosen, kFamilyExif), 2u);
    // A null database is counted the same way, as 2 lost rows.
    EXPECT_EQ(m_metadata.ExportSql(nullptr, kFamilyExif), 2u);
    EXPECT_EQ(other.statements, 0);
}

}  // namespace
