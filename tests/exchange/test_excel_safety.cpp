// Workbooks that must not be lost: a read-only workbook is kept, two exports into one workbook at
// once leave one whole workbook, long values come back whole, and an import of a path without a
// file makes none. Through the SQLite3 driver (the profile pointed at it).
#include "exchange/excelexchange.h"
#include "imilib/image.h"
#include "imilib/metadata.h"
#include "platform/eventlog.h"
#include "support/filestate.h"
#include "support/tempdir.h"
#include "test_excel_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace IMILib;

namespace {

using TestSupport::ModeOf;

// Runs whole exports and imports on files in a temporary folder and checks results, message boxes,
// file bytes, modes, folder names and stored rows. Exports that must overlap or run as another
// user go through CChild, which forks, runs the work on a copy of the parent's memory and sends
// the result and messages back through a pipe for Wait to parse. Images and the registry therefore
// have to be ready before a CChild is made. Exports write a scratch file beside the workbook, such
// as book.~1.xls, and several tests watch that name or check that none is left behind.
const ShownMessage kExportFailure{"Error! Can not Open MSExel File", "Varnolix Pro", MB_ICONINFORMATION};
// The export of chosen tags shows the same text and style under another caption.
const ShownMessage kChosenExportFailure{"Error! Can not Open MSExel File", "Varnolix", MB_ICONINFORMATION};

// What a child process's work gave: its result and the messages it showed.
struct ChildResult
{
    // Stays E_FAIL if the child sent no report, so a child that died early is not taken for a
    // success.
    HRESULT hr = E_FAIL;
    std::vector<ShownMessage> messages;
};

// Runs work in a child process, which reports its result and messages through a pipe.
class CChild
{
public:
    // The work starts at once. What it changes in memory is lost with the child; only the report
    // comes back.
    explicit CChild(const std::function<HRESULT()>& work)
    {
        int fds[2];
        if (::pipe(fds) != 0) {
            ADD_FAILURE() << "pipe: " << errno;
            return;
        }
        // Output still buffered would be copied by the fork and could be printed twice.
        std::fflush(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            // Events that the parent logged before the fork were copied too and would be reported
            // as the child's own.
            ClearPlatformEvents();
            const HRESULT hr = work();
            std::ostringstream report;
            // Sent as an unsigned number, which std::stoul reads back in Wait: access denied,
            // 0x80070005, goes out as 2147942405 and not as a negative number.
            report << static_cast<std::uint32_t>(hr) << '\n';
            for (const ShownMessage& m : ShownMessages())
                report << m.text << '\t' << m.caption << '\t' << m.style << '\n';
            const std::string text = report.str();
            // A short report fits into the pipe's buffer, so the child can exit before anyone
            // reads, which HasEnded depends on. A partial write becomes exit status 1, which Wait
            // reports as a failure.
            const bool written = ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
            // No exit handlers: they belong to the test program.
            ::_exit(written ? 0 : 1);
        }
        ::close(fds[1]);
        // The parent's copy of the write end is closed by now; left open, it would keep the read
        // loop in Wait from ever seeing the end of the pipe.
        m_pipe = fds[0];
        if (m_pid < 0)
            ADD_FAILURE() << "fork: " << errno;
    }
    ~CChild()
    {
        // Reaps a child that no one waited for. After Wait or a successful HasEnded m_pid is -1,
        // so nothing is waited for twice.
        if (m_pid > 0)
            Wait();
    }
    // One object owns the process id and the read end; a copy would wait for and close them a
    // second time.
    CChild(const CChild&) = delete;
    CChild& operator=(const CChild&) = delete;

    pid_t Pid() const { return m_pid; }
    // Whether the child has exited already (its report stays readable through Wait).
    bool HasEnded()
    {
        int status = 0;
        // With WNOHANG waitpid returns 0 while the child lives, and a child stopped by a signal
        // counts as living too. An m_pid of -1 means there is no child left to wait for, which
        // counts as ended.
        if (m_pid <= 0 || ::waitpid(m_pid, &status, WNOHANG) != m_pid)
            return m_pid <= 0;
        // The child is reaped here, so its id must not be used again; Wait then only reads the
        // report and skips the exit status.
        m_pid = -1;
        return true;
    }

    // To be called once, as it closes the pipe. It reads to the end before waitpid, because a
    // child whose report overfills the pipe blocks in write until someone reads and would never
    // exit.
    ChildResult Wait()
    {
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = ::read(m_pipe, buffer, sizeof buffer)) != 0;) {
            // A signal may interrupt the read before data came; that is neither the end nor an
            // error.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(m_pipe);
        if (m_pid > 0) {
            int status = 0;
            ::waitpid(m_pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
            m_pid = -1;
        }
        ChildResult result;
        std::istringstream lines(text);
        std::string line;
        if (std::getline(lines, line))
            result.hr = static_cast<HRESULT>(std::stoul(line));
        while (std::getline(lines, line)) {
            // Splits text, caption and style at the two tabs: for "E\tV\t64" a is 1 and b is 3, so
            // the caption is the one character from 2 and the style starts at 4. Message texts
            // must hold no tab or line break.
            const std::size_t a = line.find('\t');
            const std::size_t b = line.find('\t', a + 1);
            result.messages.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1),
                                       static_cast<UINT>(std::stoul(line.substr(b + 1)))});
        }
        return result;
    }

private:
    // Positive only while there is a child to reap; -1 before the fork, after a failed one and
    // once the child was reaped.
    pid_t m_pid = -1;
    int m_pipe = -1;
};

// Whether some process holds a lock on the file at path.
bool IsLockedByAnother(const std::string& path)
{
    // flock locks belong to an open file description, so this separate open sees the lock of any
    // other holder. A file that is not there yet counts as not locked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A shared request without waiting is refused while someone holds an exclusive lock. If it is
    // granted, the lock goes with the close below.
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

// A text of that length whose parts of any power-of-two size all differ.
std::string PatternText(std::size_t length)
{
    // The characters run from '0' to 'z' and repeat every 75, which is odd and so never lines up
    // with a power of two. With parts of 65536 the second starts at 65536 % 75 = 61, an 'm', where
    // the first starts with '0', so swapped or repeated parts show.
    std::string text(length, ' ');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>('0' + i % 75);
    return text;
}

// Adds images whose expected rows are built along with them, and a reader with a connection of its
// own.
class ExcelSafetyTest : public ExcelSqliteTest
{
protected:
    // An image with a maker and that many keywords, and the rows its export gives.
    static CImiPtr<CImiImage> ImageWithKeywords(const std::string& make, int keywords, ExcelRows* rows)
    {
        CImiPtr<CImiImage> image = NewImage();
        Add(image, "/Exif/Image/Make", make);
        // Replaces what rows held. "first" with 3 keywords gives 4 rows: the maker, then "first 0"
        // to "first 2" in the order added.
        rows->assign({{"/Exif/Image/Make", make}});
        for (int i = 0; i < keywords; ++i) {
            const std::string keyword = make + " " + std::to_string(i);
            Add(image, "/Iptc/Application/Keywords", keyword);
            rows->push_back({"/Iptc/Application/Keywords", keyword});
        }
        return image;
    }

    // The table of a workbook, read as another program would.
    static ExcelRows RowsOf(const std::string& path)
    {
        // A new connection sees what is in the file, not the state of an export. The database is
        // declared after the system it points to and so is destroyed before it.
        COdbcSystem system;
        system.Initialize();
        COdbcDatabase database(&system);
        EXPECT_TRUE(database.Open(nullptr, TestSupport::SqliteConnectString(path).c_str(), "", "", kDbOpenNoPrompt))
            << Diagnostics(database);
        return ReadTableRows(database);
    }
};

TEST_F(ExcelSafetyTest, AReadOnlyWorkbookIsKept)
{
    struct Case {
        const char* name;
        unsigned mode;
        bool asAnotherUser;  // run by a user who may not write the root's file
    };
    // The first three modes have no write bit at all, and the export must refuse them even when
    // run by root, whom the system would let write. In the last the owner may write but the user
    // running the export may not.
    const Case cases[] = {
        {"no write bit", 0444, false},
        {"owner may only read", 0400, false},
        {"read and execute", 0555, false},
        {"another user's file", 0644, true},
    };
    const std::string book = m_folder.FilePath("book.xls");
    CImiPtr<CImiImage> image = NewImage();
    Add(image, "/Exif/Image/Make", "Maker");
    const std::vector<TagId> chosen = {ExcelRegistryEnvironment::IdOf("/Exif/Image/Make")};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asAnotherUser && ::geteuid() != 0) {
            // Only root can make a file that belongs to someone else.
            continue;
        }
        // Drops the file of the case before, so that each case starts from a newly exported
        // workbook.
        std::filesystem::remove(book);
        {
            CImiPtr<CImiImage> old = NewImage();
            // Differs from the "Maker" exported later, so an overwritten workbook would show in
            // its bytes.
            Add(old, "/Exif/Image/Make", "old");
            ASSERT_EQ(ExportExcelFile(old.Get(), book.c_str()), S_OK);
        }
        ASSERT_EQ(::chmod(book.c_str(), c.mode), 0);
        const std::vector<std::uint8_t> before = TestSupport::ReadFileBytes(book);

        ChildResult whole;
        ChildResult chosenTags;
        // Root cannot take its rights back after setuid, so the change of user has to happen in a
        // child.
        if (c.asAnotherUser) {
            // The folder is the other user's to write in; the driver's set-up is for all to read.
            ASSERT_EQ(::chmod(m_folder.Path().c_str(), 0777), 0);
            ASSERT_EQ(::chmod(TestSupport::OdbcTestFolder().c_str(), 0755), 0);
            const auto asNobody = [](const std::function<HRESULT()>& work) {
                return [work] {
                    // The group goes first, because after setuid the process may no longer change
                    // it. A failure gives a result that the checks below do not accept.
                    if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                        return E_UNEXPECTED;
                    return work();
                };
            };
            whole = CChild(asNobody([&] { return ExportExcelFile(image.Get(), book.c_str()); })).Wait();
            chosenTags = CChild(asNobody([&] { return ExportExcelFileTags(image.Get(), book.c_str(), chosen); })).Wait();
            ::chmod(TestSupport::OdbcTestFolder().c_str(), 0700);
            ::chmod(m_folder.Path().c_str(), 0700);
        } else {
            ClearPlatformEvents();
            whole.hr = ExportExcelFile(image.Get(), book.c_str());
            whole.messages = ShownMessages();
            // Otherwise the message of the first export would be counted for the second as well.
            ClearPlatformEvents();
            chosenTags.hr = ExportExcelFileTags(image.Get(), book.c_str(), chosen);
            chosenTags.messages = ShownMessages();
        }

        EXPECT_EQ(whole.hr, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
        EXPECT_EQ(whole.messages, std::vector<ShownMessage>{kExportFailure});
        EXPECT_EQ(chosenTags.hr, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
        EXPECT_EQ(chosenTags.messages, std::vector<ShownMessage>{kChosenExportFailure});
        EXPECT_TRUE(TestSupport::ReadFileBytes(book) == before) << "the workbook changed";
        EXPECT_EQ(ModeOf(book), c.mode);
        // A refused export must not leave its scratch file either.
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"book.xls"});
        ::chmod(book.c_str(), 0644);
    }
}

TEST_F(ExcelSafetyTest, ASecondExportWhileTheFirstRunsFails)
{
    // Three bytes that are no workbook, enough to tell whether the old file was replaced.
    const std::string book = m_folder.Write("book.xls", {'o', 'l', 'd'});
    // The name the first export is expected to write under until its workbook is complete.
    const std::string scratch = m_folder.FilePath("book.~1.xls");
    // Enough rows that the first export is still writing when it is stopped.
    ExcelRows firstRows;
    const CImiPtr<CImiImage> first = ImageWithKeywords("first", 300, &firstRows);
    ExcelRows secondRows;
    const CImiPtr<CImiImage> second = ImageWithKeywords("second", 3, &secondRows);

    CChild firstExport([&] { return ExportExcelFile(first.Get(), book.c_str()); });
    // Stopped while it holds its new workbook.
    bool stopped = false;
    // Polls for at least two seconds in all, 20000 times 100 microseconds, and gives up early if
    // the export ended before it was caught.
    for (int i = 0; i < 20000 && !stopped && !firstExport.HasEnded(); ++i) {
        // SIGSTOP leaves the child's files open, so the scratch file stays locked for as long as
        // it is stopped.
        if (IsLockedByAnother(scratch))
            stopped = ::kill(firstExport.Pid(), SIGSTOP) == 0;
        else
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_TRUE(stopped) << "the first export was not caught while it ran";

    const ChildResult secondResult = CChild([&] { return ExportExcelFile(second.Get(), book.c_str()); }).Wait();
    const ChildResult chosenResult = CChild([&] {
        return ExportExcelFileTags(second.Get(), book.c_str(), {ExcelRegistryEnvironment::IdOf("/Exif/Image/Make")});
    }).Wait();
    // The second export has to fail and not wait, since the stopped holder would never let go. The
    // checks up to SIGCONT are EXPECTs: an early return would destroy firstExport, whose Wait
    // would hang on the stopped child.
    EXPECT_EQ(secondResult.hr, HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(secondResult.messages, std::vector<ShownMessage>{kExportFailure});
    EXPECT_EQ(chosenResult.hr, HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(chosenResult.messages, std::vector<ShownMessage>{kChosenExportFailure});
    // Neither touched the first one's file nor the old workbook.
    EXPECT_TRUE(std::filesystem::exists(scratch));
    EXPECT_EQ(TestSupport::ReadFileBytes(book), (std::vector<std::uint8_t>{'o', 'l', 'd'}));

    EXPECT_EQ(::kill(firstExport.Pid(), SIGCONT), 0);
    const ChildResult firstResult = firstExport.Wait();
    // Once resumed, the first export must finish as if nothing had happened and replace the old
    // workbook.
    EXPECT_EQ(firstResult.hr, S_OK);
    EXPECT_EQ(firstResult.messages, std::vector<ShownMessage>{});
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"book.xls"});
    EXPECT_EQ(RowsOf(book), firstRows);
}

TEST_F(ExcelSafetyTest, ExportsStartedTogetherLeaveOneWholeWorkbook)
{
    const std::string book = m_folder.FilePath("book.xls");
    ExcelRows rows[2];
    // images[i] and rows[i] belong together; the check of the winner relies on it.
    const CImiPtr<CImiImage> images[2] = {ImageWithKeywords("first", 150, &rows[0]),
                                         ImageWithKeywords("second", 150, &rows[1])};
    // The workbook stays between rounds, so from the second round on the exports replace an
    // existing file.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        // Holds both children at a read that returns 0 only when the last write end is closed.
        // Each child closes its own copy first, or it would wait for itself. No byte is ever
        // written, so another result is an error.
        const auto exportAfterGo = [&](int which) {
            return [&, which] {
                char byte;
                ::close(go[1]);
                if (::read(go[0], &byte, 1) != 0)
                    return E_UNEXPECTED;
                return ExportExcelFile(images[which].Get(), book.c_str());
            };
        };
        CChild a(exportAfterGo(0));
        CChild b(exportAfterGo(1));
        ::close(go[0]);
        ::close(go[1]);  // both start at once
        const ChildResult results[2] = {a.Wait(), b.Wait()};

        // Each either wrote its whole workbook or failed with the message and left nothing.
        int won = 0;
        // The stored rows must be exactly those of an export that reported success. If both did,
        // either may have come last, so a match with one is enough.
        bool matchesAWinner = false;
        const ExcelRows stored = RowsOf(book);
        for (int i = 0; i < 2; ++i) {
            if (results[i].hr == S_OK) {
                ++won;
                EXPECT_EQ(results[i].messages, std::vector<ShownMessage>{});
                matchesAWinner = matchesAWinner || stored == rows[i];
            } else {
                EXPECT_EQ(results[i].hr, HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION));
                EXPECT_EQ(results[i].messages, std::vector<ShownMessage>{kExportFailure});
            }
        }
        // Both may succeed if one ends before the other begins, but they must not both fail.
        EXPECT_GE(won, 1);
        EXPECT_TRUE(matchesAWinner) << stored.size() << " rows";
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"book.xls"});
    }
}

TEST_F(ExcelSafetyTest, ExportsPassOverWhatOthersLeftBesideTheWorkbook)
{
    const std::string book = m_folder.FilePath("book.xls");
    // A file that an export which ended left, a link to a file, and a folder, in the first names.
    m_folder.Write("book.~1.xls", {'x'});
    // An export that wrote through the link would change this file.
    m_folder.Write("elsewhere", {'e'});
    std::filesystem::create_symlink(m_folder.FilePath("elsewhere"), m_folder.FilePath("book.~2.xls"));
    std::filesystem::create_directory(m_folder.FilePath("book.~3.xls"));
    ExcelRows rows;
    const CImiPtr<CImiImage> image = ImageWithKeywords("maker", 2, &rows);

    // The first three scratch names are taken, so the export has to find another and leave these
    // as they are.
    ASSERT_EQ(ExportExcelFile(image.Get(), book.c_str()), S_OK);
    EXPECT_EQ(ShownMessages(), std::vector<ShownMessage>{});
    EXPECT_EQ(RowsOf(book), rows);
    // In byte order 'x' comes before '~', so book.xls is first.
    EXPECT_EQ(FolderNames(),
              (std::vector<std::string>{"book.xls", "book.~1.xls", "book.~2.xls", "book.~3.xls", "elsewhere"}));
    EXPECT_EQ(TestSupport::ReadFileBytes(m_folder.FilePath("book.~1.xls")), std::vector<std::uint8_t>{'x'});
    EXPECT_EQ(TestSupport::ReadFileBytes(m_folder.FilePath("elsewhere")), std::vector<std::uint8_t>{'e'});
    EXPECT_TRUE(std::filesystem::is_symlink(m_folder.FilePath("book.~2.xls")));
}

TEST_F(ExcelSafetyTest, LongValuesRoundTrip)
{
    // Around the size of one part that a long text is read in, and well beyond.
    const std::size_t kLengths[] = {65535, 65536, 65537, 100 * 1024, 2 * 65536 + 1, 300 * 1024};
    // A length of 65537 leaves one character for a second part and 131073 one for a third. Each
    // length writes the same long.xls, so later ones replace an earlier workbook.
    for (const std::size_t length : kLengths) {
        SCOPED_TRACE(length);
        const std::string value = PatternText(length);
        CImiPtr<CImiImage> source = NewImage();
        Add(source, "/Exif/Image/Software", value);
        // Shows that the row after a long value is still read correctly.
        Add(source, "/Exif/Image/Artist", "after the long one");
        const std::string book = m_folder.FilePath("long.xls");
        ASSERT_EQ(ExportExcelFile(source.Get(), book.c_str()), S_OK);

        CImiPtr<CImiImage> target = NewImage();
        // The import must replace this value and not add a second item, while Artist, which the
        // target lacks, must be added.
        Add(target, "/Exif/Image/Software", "short");
        target->GetMetadata()->SetChangedFlags(0);
        ClearPlatformEvents();
        EXPECT_EQ(ImportExcelFile(target.Get(), book.c_str()), S_OK);
        EXPECT_EQ(ShownMessages(), std::vector<ShownMessage>{});
        const std::vector<std::string> texts = ExcelRegistryEnvironment::Texts(*target->GetMetadata(), "/Exif/Image/Software");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].size(), length);
        EXPECT_TRUE(texts[0] == value);
        EXPECT_EQ(ExcelRegistryEnvironment::Texts(*target->GetMetadata(), "/Exif/Image/Artist"),
                  std::vector<std::string>{"after the long one"});
    }
}

TEST_F(ExcelSafetyTest, ImportOfAPathWithoutAFileMakesNone)
{
    m_folder.Write("other.xls", {'o'});
    // Creating a file through this link would make gone.xls in the folder, which the comparison of
    // names would show.
    std::filesystem::create_symlink(m_folder.FilePath("gone.xls"), m_folder.FilePath("link.xls"));
    const std::vector<std::string> names = FolderNames();
    const std::string kPaths[] = {
        m_folder.FilePath("missing.xls"),
        m_folder.FilePath("no folder/missing.xls"),
        m_folder.FilePath("link.xls"),  // its target is not there
    };
    CImiPtr<CImiImage> image = NewImage();
    Add(image, "/Exif/Image/Make", "Maker");
    // Clears the change marks, so that one found at the end can only come from the imports.
    image->GetMetadata()->SetChangedFlags(0);

    for (const std::string& path : kPaths) {
        SCOPED_TRACE(path);
        ClearPlatformEvents();
        EXPECT_EQ(ImportExcelFile(image.Get(), path.c_str()), IMI_E_WORKBOOKOPEN);
        EXPECT_EQ(ShownMessages(), (std::vector<ShownMessage>{{"The file " + path + " cannot be opened.", "Varnolix", MB_OK}}));
        EXPECT_EQ(FolderNames(), names);
    }
    // The failed imports must leave the item's value as it was, and its change mark too.
    EXPECT_EQ(ExcelRegistryEnvironment::Texts(*image->GetMetadata(), "/Exif/Image/Make"), std::vector<std::string>{"Maker"});
    EXPECT_FALSE(image->GetMetadata()->GetItemAt(image->GetMetadata()->GetFirstItemPosition()).IsChanged());
}

}  // namespace
