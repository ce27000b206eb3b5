// The Excel exchange as a whole: workbooks written and read through the SQLite3 driver (the
// profile pointed at it), and the Excel driver's profile, which this machine cannot open.
#include "exchange/db/odbccommand.h"
#include "exchange/excelexchange.h"
#include "exchange/exchangefile.h"
#include "imilib/image.h"
#include "imilib/metadata.h"
#include "platform/eventlog.h"
#include "platform/faults.h"
#include "support/exiv2fixtures.h"
#include "support/tempdir.h"
#include "test_excel_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>

using namespace IMILib;

namespace {

// Exports image metadata to workbook files and imports it back, judging a run by its HRESULT, the
// message boxes it recorded, the rows in the file, the names left in the folder and the changed
// flags of the collection. A typical test fills a collection, resets its flags with
// SetChangedFlags(0), runs the exchange and reads the outcome through SqliteFile, FolderNames and
// Messages. The workbook profile, the recorded messages and the injected file faults live outside
// the fixture object, so tests set or clear them before the calls that depend on them.
class ExcelWorkbookTest : public ExcelSqliteTest
{
protected:
    void SetUp() override
    {
        ExcelSqliteTest::SetUp();
        ClearFileFaults();
    }
    // GoogleTest runs this even after a failed ASSERT, so a fault that was injected but never used
    // up cannot hit the file operations of the next test.
    void TearDown() override
    {
        ExcelSqliteTest::TearDown();
        ClearFileFaults();
    }

    // An item that holds no value comes back as the word none in angle brackets, not as empty
    // text, so tests can tell the two apart.
    static std::vector<std::string> Texts(const CImiPtr<CImiImage>& image, const std::string& path)
    {
        return ExcelRegistryEnvironment::Texts(*image->GetMetadata(), path);
    }
    static TagId IdOf(const std::string& path) { return ExcelRegistryEnvironment::IdOf(path); }

    static std::vector<ShownMessage> Messages() { return ShownMessages(); }

    // A JPEG with that metadata, opened and loaded; null (and a failure) when it cannot be.
    CImiPtr<CImiImage> LoadJpeg(const char* name, const TestSupport::Exiv2Metadata& metadata)
    {
        // The metadata goes through a real file, so the loaded items carry the types stored in the
        // JPEG and the image can be saved again later.
        const std::string path = m_folder.Write(name, TestSupport::MakeJpegWithMetadata(metadata));
        CImiPtr<CImiImage> image;
        CTagsRegistry::GetInstance()->OpenImageFile(image, path.c_str());
        // EXPECT is used because ASSERT contains a plain return and does not compile in a function
        // that returns a value; callers check the pointers with their own ASSERT.
        EXPECT_TRUE(image && image->Load() == S_OK) << path;
        return image;
    }

    // Changed flags of the whole collection, in order.
    static std::vector<std::uint32_t> ChangedFlags(const CImiPtr<CImiImage>& image)
    {
        // A list instead of a count pins which items an import touched and where new ones were
        // appended.
        std::vector<std::uint32_t> flags;
        const CImiMetadata& metadata = *image->GetMetadata();
        for (POSITION pos = metadata.GetFirstItemPosition(); pos; metadata.GetNextItemPosition(pos))
            flags.push_back(metadata.GetItemAt(pos).IsChanged());
        return flags;
    }
};

TEST_F(ExcelWorkbookTest, RoundTripOfEveryKindOfText)
{
    // Long enough to show that neither the column nor the buffers cut a value short.
    const std::string kLong(1000, 'x');
    CImiPtr<CImiImage> source = NewImage();
    Add(source, "/File/Main/FileName", "a.jpg");
    // The apostrophe also delimits text in SQL, so this value arrives only if the export keeps it
    // apart from the statement's own quotes.
    Add(source, "/Exif/Image/Artist", "5 o'clock");
    // Mixes CR LF with a lone LF; both must come back as they were, with no line end normalized.
    Add(source, "/Exif/Image/Description", "line one\r\nline two\nline three");
    // Empty text is a value: it gets a row, and the import creates an item with empty text from
    // it.
    Add(source, "/Exif/Image/Copyright", "");
    Add(source, "/Exif/Image/Software", kLong);
    Add(source, "/Iptc/Application/Keywords", "one");
    Add(source, "/Iptc/Application/Keywords", "it's two");
    Add(source, "/Iptc/Application/Keywords", "three");
    // Here the apostrophe is in the tag path, so the Tag column needs the same care as the value
    // column.
    Add(source, "/Xmp/Iptc/Creator's Contact Info", "Main Street");

    const std::string book = m_folder.FilePath("book.xls");
    ASSERT_EQ(ExportExcelFile(source.Get(), book.c_str()), S_OK);
    EXPECT_EQ(Messages(), std::vector<ShownMessage>{});
    // The new file took the path's place; nothing else is left beside it.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"book.xls"});
    // Rows come in the order of the collection, with one row for each repeated keyword; the import
    // depends on that order to pair keywords.
    EXPECT_EQ(SqliteFile(book).Rows(), (ExcelRows{
                                           {"/File/Main/FileName", "a.jpg"},
                                           {"/Exif/Image/Artist", "5 o'clock"},
                                           {"/Exif/Image/Description", "line one\r\nline two\nline three"},
                                           {"/Exif/Image/Copyright", ""},
                                           {"/Exif/Image/Software", kLong},
                                           {"/Iptc/Application/Keywords", "one"},
                                           {"/Iptc/Application/Keywords", "it's two"},
                                           {"/Iptc/Application/Keywords", "three"},
                                           {"/Xmp/Iptc/Creator's Contact Info", "Main Street"},
                                       }));

    // The target has two keywords of its own and an item that the table does not name.
    CImiPtr<CImiImage> target = NewImage();
    Add(target, "/Exif/Image/Make", "Maker");
    Add(target, "/Exif/Image/Artist", "someone");
    Add(target, "/Iptc/Application/Keywords", "old one");
    Add(target, "/Iptc/Application/Keywords", "old two");
    // Adding items may mark them as changed, so the flags are reset here and whatever is set later
    // comes from the import.
    target->GetMetadata()->SetChangedFlags(0);

    EXPECT_EQ(ImportExcelFile(target.Get(), book.c_str()), S_OK);
    EXPECT_EQ(Messages(), std::vector<ShownMessage>{});
    EXPECT_EQ(Texts(target, "/Exif/Image/Artist"), std::vector<std::string>{"5 o'clock"});
    EXPECT_EQ(Texts(target, "/Exif/Image/Description"), std::vector<std::string>{"line one\r\nline two\nline three"});
    EXPECT_EQ(Texts(target, "/Exif/Image/Copyright"), std::vector<std::string>{""});
    EXPECT_EQ(Texts(target, "/Exif/Image/Software"), std::vector<std::string>{kLong});
    // The k-th row of a tag went to the k-th item, the row beyond the items to a new one.
    EXPECT_EQ(Texts(target, "/Iptc/Application/Keywords"), (std::vector<std::string>{"one", "it's two", "three"}));
    EXPECT_EQ(Texts(target, "/Exif/Image/Make"), std::vector<std::string>{"Maker"});
    // File and Xmp rows are not applied.
    EXPECT_EQ(target->GetMetadata()->GetItemCount(kFamilyFile), 0);
    EXPECT_EQ(target->GetMetadata()->GetItemCount(kFamilyXmp), 0);
    // Make, Artist, Keywords x2, then the four added items in table order.
    EXPECT_EQ(ChangedFlags(target), (std::vector<std::uint32_t>{0, 1, 1, 1, 1, 1, 1, 1}));
}

// Follows the imported values one step further, through Save and back out of the JPEG with Exiv2,
// so the check does not rest on the image classes reading their own output.
TEST_F(ExcelWorkbookTest, RepeatedDatasetsReachTheSavedImage)
{
    using TestSupport::Exiv2Metadata;
    Exiv2Metadata sourceData;
    sourceData.exif = {{"Exif.Image.Artist", "5 o'clock", "Ascii"}, {"Exif.Image.ImageWidth", "640", "Short"}};
    sourceData.iptc = {{"Iptc.Application2.Keywords", "one", ""},
                       {"Iptc.Application2.Keywords", "it's two", ""},
                       {"Iptc.Application2.Keywords", "three", ""}};
    Exiv2Metadata targetData;
    targetData.exif = {{"Exif.Image.Artist", "someone", "Ascii"},
                       {"Exif.Image.Make", "Maker", "Ascii"},
                       {"Exif.Image.ImageWidth", "100", "Short"}};
    // Two keywords against three in the source: "a" and "b" are overwritten, and "three" needs a
    // dataset that the target file did not have.
    targetData.iptc = {{"Iptc.Application2.Keywords", "a", ""}, {"Iptc.Application2.Keywords", "b", ""}};

    const CImiPtr<CImiImage> source = LoadJpeg("source.jpg", sourceData);
    const CImiPtr<CImiImage> target = LoadJpeg("target.jpg", targetData);
    ASSERT_TRUE(source && target);

    const std::string book = m_folder.FilePath("book.xls");
    ASSERT_EQ(ExportExcelFile(source.Get(), book.c_str()), S_OK);
    ASSERT_EQ(ImportExcelFile(target.Get(), book.c_str()), S_OK);
    const std::string saved = m_folder.FilePath("saved.jpg");
    // Saved under a new name, so what is read below can only come from this Save and not from
    // target.jpg.
    ASSERT_EQ(target->Save(saved.c_str()), S_OK);

    const TestSupport::Exiv2Contents contents = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(saved));
    EXPECT_EQ(TestSupport::ValuesOf(contents.iptc, "Iptc.Application2.Keywords"),
              (std::vector<std::string>{"one", "it's two", "three"}));
    EXPECT_EQ(TestSupport::ValuesOf(contents.exif, "Exif.Image.Artist"), std::vector<std::string>{"5 o'clock"});
    EXPECT_EQ(TestSupport::ValuesOf(contents.exif, "Exif.Image.Make"), std::vector<std::string>{"Maker"});
    // The width keeps the type the file stored it in, not the tag's.
    const TestSupport::Exiv2Entry* width = TestSupport::FindEntry(contents.exif, "Exif.Image.ImageWidth");
    // The pointer is dereferenced next, so a missing entry has to end the test here.
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->type, "Short");
    EXPECT_EQ(width->value, "640");
}

TEST_F(ExcelWorkbookTest, ChosenTagsExport)
{
    CImiPtr<CImiImage> image = NewImage();
    Add(image, "/Exif/Image/Make", "Maker");
    Add(image, "/Iptc/Application/Headline", "News");
    const std::string book = m_folder.FilePath("chosen.xls");
    // The order is mixed on purpose: Headline is chosen first but its family comes last, while
    // Artist stays ahead of Make as chosen.
    const std::vector<TagId> chosen = {IdOf("/Iptc/Application/Headline"), IdOf("/Exif/Image/Artist"),
                                       IdOf("/Exif/Image/Make")};

    ASSERT_EQ(ExportExcelFileTags(image.Get(), book.c_str(), chosen), S_OK);
    // Families in their order, each in the order chosen; a tag the image lacks gets an empty value.
    EXPECT_EQ(SqliteFile(book).Rows(), (ExcelRows{
                                           {"/Exif/Image/Artist", ""},
                                           {"/Exif/Image/Make", "Maker"},
                                           {"/Iptc/Application/Headline", "News"},
                                       }));
    // The export itself adds the missing Artist to the image as an item without value. The
    // workbook shows it as empty text, yet the image still tells it from an empty string.
    EXPECT_EQ(Texts(image, "/Exif/Image/Artist"), std::vector<std::string>{"<none>"});
}

TEST_F(ExcelWorkbookTest, ExportReplacesAnExistingWorkbook)
{
    const std::string book = m_folder.FilePath("book.xls");
    CImiPtr<CImiImage> image = NewImage();
    Add(image, "/Exif/Image/Make", "first");
    // The first export makes the file that the second one has to replace.
    ASSERT_EQ(ExportExcelFile(image.Get(), book.c_str()), S_OK);
    image->GetMetadata()->SetValueFromText(IdOf("/Exif/Image/Make"), "second");
    // A file left over from an earlier attempt does not stand in the way.
    TestSupport::WriteFileBytes(m_folder.FilePath("book.~1.xls"), {'x'});

    // Had the second export added to the old file, its table would already exist; the single row
    // with "second" shows that the workbook was built anew.
    ASSERT_EQ(ExportExcelFile(image.Get(), book.c_str()), S_OK);
    EXPECT_EQ(Messages(), std::vector<ShownMessage>{});
    EXPECT_EQ(SqliteFile(book).Rows(), (ExcelRows{{"/Exif/Image/Make", "second"}}));
    // The names are in byte order, where x sorts before the tilde, so book.xls comes first.
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"book.xls", "book.~1.xls"}));
    // The leftover file is neither reused nor deleted: its single byte is still there.
    EXPECT_EQ(TestSupport::ReadFileBytes(m_folder.FilePath("book.~1.xls")), std::vector<std::uint8_t>{'x'});
}

// The workbook is replaced as the other exchange files are: a private book of another user keeps
// its owner, group and mode, a linked one stays a link, and one that a link leads nowhere to is
// not made.
TEST_F(ExcelWorkbookTest, TheReplacedWorkbookKeepsItsOwnerModeAndLinks)
{
    const std::string book = m_folder.FilePath("book.xls");
    CImiPtr<CImiImage> image = NewImage();
    Add(image, "/Exif/Image/Make", "first");
    ASSERT_EQ(ExportExcelFile(image.Get(), book.c_str()), S_OK);
    // Giving a file to another user needs privileges, so the owner and group are checked as root
    // only; the mode and the link are checked for any user.
    const bool root = ::geteuid() == 0;
    if (root) {
        // An id that differs from the running user's, because a file newly made by this process
        // would otherwise have the right owner by chance.
        ASSERT_EQ(::chown(book.c_str(), 65534, 65534), 0);
    }
    // A narrower mode than new files usually get, so a replacement that kept its default
    // permissions would be noticed.
    ASSERT_EQ(::chmod(book.c_str(), 0600), 0);
    // The link's target is relative and is resolved from the link's own folder, not from the
    // working directory.
    ASSERT_EQ(::symlink("book.xls", m_folder.FilePath("link.xls").c_str()), 0);
    image->GetMetadata()->SetValueFromText(IdOf("/Exif/Image/Make"), "second");

    // The export is given the link's path, but the new rows must land in book.xls behind it.
    ASSERT_EQ(ExportExcelFile(image.Get(), m_folder.FilePath("link.xls").c_str()), S_OK);
    EXPECT_EQ(SqliteFile(book).Rows(), (ExcelRows{{"/Exif/Image/Make", "second"}}));
    struct stat info;
    // lstat describes the link itself and stat follows it, so the first call proves that the link
    // survived and the second reads the attributes of the book.
    ASSERT_EQ(::lstat(m_folder.FilePath("link.xls").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat(book.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions together with the set-id and
    // sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(info.st_uid, 65534u);
        EXPECT_EQ(info.st_gid, 65534u);
    }

    ASSERT_EQ(::symlink("made.xls", m_folder.FilePath("dangling.xls").c_str()), 0);
    EXPECT_EQ(ExportExcelFile(image.Get(), m_folder.FilePath("dangling.xls").c_str()),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    // made.xls is absent from the list, so the refused export created nothing at the link's
    // target.
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"book.xls", "dangling.xls", "link.xls"}));
}

TEST_F(ExcelWorkbookTest, PathsThatWouldChangeTheConnectionAreRefused)
{
    const std::string folder = m_folder.Path();
    // The path is put into an ODBC connection string, where a semicolon ends a keyword and braces
    // enclose a value. With the third path the driver manager would see a further Driver keyword
    // after the database name. The empty path names no file.
    const std::string kPaths[] = {
        "",
        folder + "/a;b.xls",
        folder + "/x.xls;Driver=" + folder + "/evil.so",
        folder + "/{x}.xls",
        folder + "/x}.xls",
    };
    CImiPtr<CImiImage> image = NewImage();
    Add(image, "/Exif/Image/Make", "Maker");
    image->GetMetadata()->SetChangedFlags(0);

    for (const std::string& path : kPaths) {
        // The messages pile up across calls, so without this the second path would be compared
        // with six messages instead of three.
        ClearPlatformEvents();
        EXPECT_EQ(ExportExcelFile(image.Get(), path.c_str()), E_INVALIDARG) << path;
        EXPECT_EQ(ExportExcelFileTags(image.Get(), path.c_str(), {IdOf("/Exif/Image/Make")}), E_INVALIDARG) << path;
        EXPECT_EQ(ImportExcelFile(image.Get(), path.c_str()), E_INVALIDARG) << path;
        // One message for each of the three calls, in call order: the two exports share their text
        // but differ in the caption, and only the import names the path.
        EXPECT_EQ(Messages(), (std::vector<ShownMessage>{
                                  {"Error! Can not Open MSExel File", "Varnolix Pro", MB_ICONINFORMATION},
                                  {"Error! Can not Open MSExel File", "Varnolix", MB_ICONINFORMATION},
                                  {"The file " + path + " cannot be opened.", "Varnolix", MB_OK},
                              }))
            << path;
    }
    EXPECT_EQ(ImportExcelFile(image.Get(), nullptr), E_INVALIDARG);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{});
    // A single zero shows both that Make was not changed and that no item was added.
    EXPECT_EQ(ChangedFlags(image), std::vector<std::uint32_t>{0});
}

TEST_F(ExcelWorkbookTest, TheExcelDriverIsNotOnThisMachine)
{
    // Swaps the SQLite3 connection for the default one, whose driver cannot be loaded here, so the
    // three calls fail while opening.
    SetExcelWorkbookProfile(DefaultExcelWorkbookProfile());
    const std::string book = m_folder.Write("book.xls", {'o', 'l', 'd'});
    CImiPtr<CImiImage> image = NewImage();
    Add(image, "/Exif/Image/Make", "Maker");
    image->GetMetadata()->SetChangedFlags(0);

    // The messages match those for a refused path, so only the returned code tells a failed
    // connection from a bad argument.
    EXPECT_EQ(ExportExcelFile(image.Get(), book.c_str()), IMI_E_WORKBOOKOPEN);
    EXPECT_EQ(ExportExcelFileTags(image.Get(), book.c_str(), {IdOf("/Exif/Image/Make")}), IMI_E_WORKBOOKOPEN);
    EXPECT_EQ(ImportExcelFile(image.Get(), book.c_str()), IMI_E_WORKBOOKOPEN);
    EXPECT_EQ(Messages(), (std::vector<ShownMessage>{
                              {"Error! Can not Open MSExel File", "Varnolix Pro", MB_ICONINFORMATION},
                              {"Error! Can not Open MSExel File", "Varnolix", MB_ICONINFORMATION},
                              {"The file " + book + " cannot be opened.", "Varnolix", MB_OK},
                          }));
    // The old bytes are no database at all; finding them intact shows that the exports did not
    // touch the path before they had a workbook to put there.
    EXPECT_EQ(TestSupport::ReadFileBytes(book), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"book.xls"});
    EXPECT_EQ(ChangedFlags(image), std::vector<std::uint32_t>{0});
}

TEST_F(ExcelWorkbookTest, FailedExportsKeepTheOldWorkbook)
{
    const std::string book = m_folder.Write("book.xls", {'o', 'l', 'd'});
    CImiPtr<CImiImage> image = NewImage();
    Add(image, "/Exif/Image/Make", "Maker");

    // The table cannot be made: a connection that ignores the path reaches a database that has it.
    const std::string other = m_folder.FilePath("other.db");
    // The table has the very name the export wants to create, so its CREATE TABLE must fail.
    SqliteFile(other).Execute("CREATE TABLE Varnolix (Tag TEXT, ValueOfTag TEXT)");
    // There is no %s in this connection string, so the workbook's path has no place in it and the
    // export lands in other.db.
    SetExcelWorkbookProfile({"ODBC;Driver=SQLite3;Database=" + other, "Varnolix"});
    EXPECT_EQ(ExportExcelFile(image.Get(), book.c_str()), IMI_E_WORKBOOKTABLE);

    // The new workbook was written but cannot take the old one's place.
    SetExcelWorkbookProfile({"ODBC;Driver=SQLite3;Database=%s", "Varnolix"});
    // The fault strikes only the final replacement: the table and its row are written first, and
    // EACCES then comes back as ERROR_ACCESS_DENIED.
    InjectFileFault(FileFault::Replace, EACCES);
    EXPECT_EQ(ExportExcelFileTags(image.Get(), book.c_str(), {IdOf("/Exif/Image/Make")}),
              HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));

    EXPECT_EQ(Messages(), (std::vector<ShownMessage>{
                              {"The table Varnolix already exists in the Excel file.", "Varnolix", MB_OK},
                              {"Error! Can not Open MSExel File", "Varnolix", MB_ICONINFORMATION},
                          }));
    // Both failures, before the rows and after them, leave the old bytes in place.
    EXPECT_EQ(TestSupport::ReadFileBytes(book), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"book.xls", "other.db"}));
    // The export stopped at the existing table and put no row into it.
    EXPECT_EQ(SqliteFile(other).Rows(), ExcelRows{});
}

// Files of this process cannot grow past a size while it lives: a write beyond fails (EFBIG).
class CScopedFileSizeLimit
{
public:
    explicit CScopedFileSizeLimit(rlim_t bytes)
    {
        // By default SIGXFSZ ends the process. It is ignored before the limit is lowered, so that
        // an oversized write returns an error instead.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit stays as it was, which lets the
        // destructor raise the soft one again without privileges.
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~CScopedFileSizeLimit()
    {
        // The limit is lifted before the handler returns; the other way round, a write in between
        // could still end the process.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the limit and the handler a second time, possibly in the middle of
    // another scope.
    CScopedFileSizeLimit(const CScopedFileSizeLimit&) = delete;
    CScopedFileSizeLimit& operator=(const CScopedFileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

TEST_F(ExcelWorkbookTest, RowsThatDoNotArriveKeepTheOldWorkbook)
{
    const std::string book = m_folder.Write("book.xls", {'o', 'l', 'd'});
    CImiPtr<CImiImage> image = NewImage();
    Add(image, "/Exif/Image/Make", "Maker");
    Add(image, "/Exif/Image/Software", std::string(256 * 1024, 's'));  // does not fit the file
    // A small row follows the one that fails, so an export that went by the result of its last row
    // alone would wrongly report success.
    Add(image, "/Exif/Image/Artist", "Doe");

    HRESULT hr = S_OK;
    {
        // 64 KiB against a value of 256 KiB. The limit holds for the whole process, so the block
        // ends before the checks, which read files and may print to one.
        CScopedFileSizeLimit limit(64 * 1024);
        hr = ExportExcelFile(image.Get(), book.c_str());
    }
    // The connection and the table were fine, so the code names the rows, although the message is
    // the one for a failed open.
    EXPECT_EQ(hr, IMI_E_WORKBOOKROWS);
    EXPECT_EQ(Messages(), (std::vector<ShownMessage>{
                              {"Error! Can not Open MSExel File", "Varnolix Pro", MB_ICONINFORMATION}}));
    EXPECT_EQ(TestSupport::ReadFileBytes(book), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"book.xls"});
}

TEST_F(ExcelWorkbookTest, ImportWithoutTheTable)
{
    const std::string book = m_folder.FilePath("notable.xls");
    // A readable database with the right columns but another table name, so it is the missing
    // table that fails the import and not the file.
    SqliteFile(book).Execute("CREATE TABLE Other (Tag TEXT, ValueOfTag TEXT)");
    CImiPtr<CImiImage> image = NewImage();
    Add(image, "/Exif/Image/Make", "Maker");
    image->GetMetadata()->SetChangedFlags(0);

    EXPECT_EQ(ImportExcelFile(image.Get(), book.c_str()), IMI_E_WORKBOOKTABLE);
    EXPECT_EQ(Messages(), (std::vector<ShownMessage>{{"Invalid format file " + book, "Varnolix", MB_OK}}));
    EXPECT_EQ(ChangedFlags(image), std::vector<std::uint32_t>{0});

    // The table's name comes from the profile together with the connection.
    ClearPlatformEvents();
    // The brackets quote the name in SQL, and SQLite accepts them as well, so the bracketed name
    // finds the table Other.
    SetExcelWorkbookProfile({"ODBC;Driver=SQLite3;Database=%s", "[Other]"});
    // Its empty table sets nothing.
    EXPECT_EQ(ImportExcelFile(image.Get(), book.c_str()), S_FALSE);
    EXPECT_EQ(Messages(), std::vector<ShownMessage>{});
}

TEST_F(ExcelWorkbookTest, ImportPassesOverRowsItCannotUse)
{
    const std::string book = m_folder.FilePath("rows.xls");
    {
        // The block closes this connection before the import opens the same file.
        SqliteFile file(book);
        file.Execute("CREATE TABLE Varnolix (Tag TEXT, ValueOfTag TEXT)");
        file.Insert({
            {"/Exif/Image/Make", "New maker"},
            {"/Exif/Image/NoSuchTag", "x"},
            {"/Exif/Image/ImageWidth", "wide"},                // does not parse
            {" /Exif/Image/Model", "untrimmed"},               // names no tag
            {"x/Iptc/y", "z"},                                 // passes the family test only
            {"/File/Main/FileName", "b.jpg"},                  // File rows are not applied
            {"/Xmp/Iptc/Creator's Contact Info", "Elsewhere"},  // nor Xmp rows
            {"/Exif/Image/Artist", std::string(70 * 1024, 'a')},  // longer than a bound buffer
            {"/Iptc/Application/Headline", "News"},
            {"/Exif/Image/Make", "Newer maker"},  // a tag that does not repeat keeps one item
        });
        file.Execute("INSERT INTO Varnolix VALUES ('/Exif/Image/Copyright', NULL)");
    }
    CImiPtr<CImiImage> image = NewImage();
    Add(image, "/Exif/Image/Make", "Maker");
    Add(image, "/Exif/Image/ImageWidth", "640");
    Add(image, "/Exif/Image/Artist", "Doe");
    image->GetMetadata()->SetChangedFlags(0);

    // One usable row is enough for S_OK; the rows passed over neither stop the import nor show a
    // message.
    EXPECT_EQ(ImportExcelFile(image.Get(), book.c_str()), S_OK);
    EXPECT_EQ(Messages(), std::vector<ShownMessage>{});
    // Both Make rows go to the same item, one after the other, so the later one wins.
    EXPECT_EQ(Texts(image, "/Exif/Image/Make"), std::vector<std::string>{"Newer maker"});
    EXPECT_EQ(Texts(image, "/Exif/Image/ImageWidth"), std::vector<std::string>{"640"});
    // The 71680 characters arrive whole, so the value has to be fetched in more than one piece.
    EXPECT_EQ(Texts(image, "/Exif/Image/Artist"), std::vector<std::string>{std::string(70 * 1024, 'a')});
    EXPECT_EQ(Texts(image, "/Iptc/Application/Headline"), std::vector<std::string>{"News"});
    EXPECT_EQ(Texts(image, "/Exif/Image/Copyright"), std::vector<std::string>{""});
    EXPECT_EQ(ChangedFlags(image), (std::vector<std::uint32_t>{1, 0, 1, 1, 1}));
}

TEST_F(ExcelWorkbookTest, ImportSkipsRowsWhoseFieldsAreNotText)
{
    const std::string book = m_folder.FilePath("numbers.xls");
    {
        SqliteFile file(book);
        // The value column is declared as INTEGER, so its field does not arrive as text.
        file.Execute("CREATE TABLE Varnolix (Tag TEXT, ValueOfTag INTEGER)");
        file.Execute("INSERT INTO Varnolix VALUES ('/Exif/Image/ImageWidth', 320)");
    }
    CImiPtr<CImiImage> image = NewImage();
    Add(image, "/Exif/Image/ImageWidth", "640");
    image->GetMetadata()->SetChangedFlags(0);

    // The row that could not be read is skipped and told of.
    EXPECT_EQ(ImportExcelFile(image.Get(), book.c_str()), S_FALSE);
    EXPECT_EQ(Messages(), std::vector<ShownMessage>{});
    // 320 would be a valid width, so the old 640 shows that the number was not converted on the
    // way.
    EXPECT_EQ(Texts(image, "/Exif/Image/ImageWidth"), std::vector<std::string>{"640"});
    EXPECT_EQ(ChangedFlags(image), std::vector<std::uint32_t>{0});
}

TEST_F(ExcelWorkbookTest, AnImageWithoutCollection)
{
    // No collection is ever attached to this image, unlike the ones from NewImage.
    CImiPtr<CImiImage> image = CImiImage::CreateInstance();
    const std::string book = m_folder.FilePath("empty.xls");
    EXPECT_EQ(ImportExcelFile(image.Get(), book.c_str()), IMI_E_NOMETADATA);
    // A null image is answered with the same code as an image without collection.
    EXPECT_EQ(ImportExcelFile(nullptr, book.c_str()), IMI_E_NOMETADATA);
    // SQLite creates a missing database when it opens one, so the empty folder shows that the
    // import gave up before connecting.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{});

    // The export still makes the workbook with its table.
    EXPECT_EQ(ExportExcelFile(image.Get(), book.c_str()), S_OK);
    // Rows finds a table to read, and it is empty.
    EXPECT_EQ(SqliteFile(book).Rows(), ExcelRows{});
    EXPECT_EQ(Messages(), std::vector<ShownMessage>{});
}

}  // namespace
