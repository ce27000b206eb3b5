/*
 * Runs COdbcSystem, COdbcDatabase and COdbcError against unixODBC and the SQLite3 driver, so the
 * expected states and messages are the ones these really give. The error tests need no connection:
 * they call Set on an error and read the pieces back. The system and open tests build their own
 * environment and connection, while the OdbcDatabaseTest ones get an open, empty database from the
 * fixture. Control runs from an initialized system to a database opened on it and then to
 * statements; a failure shows in the return value and leaves its diagnostics in the database's
 * error collection, which Read copies out for comparison.
 */
#include "exchange/db/odbcdatabase.h"
#include "exchange/db/odbcerrors.h"
#include "exchange/db/odbcrecordset.h"
#include "support/odbc_env.h"
#include "test_db_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>

namespace {

// Owns copies of an error's texts, so a test can still compare them after the next failure has
// replaced the error they came from.
struct ErrorText {
    std::string state, source, description, message;
};

// Copies the texts through the same caller-sized buffers that clients use. The error must really
// be a COdbcError: the SQL state is fetched through that class, and the static_cast checks
// nothing.
ErrorText Read(IDbError& error)
{
    // 600 bytes must stay larger than COdbcError::kMaxMessage, or the cutting test would measure
    // these buffers instead of the error's own limit. The state buffer has room for more than five
    // characters, so a state stored too long would show.
    char source[600], description[600], message[600], state[8];
    error.GetSource(source, sizeof source);
    error.GetDescription(description, sizeof description);
    error.GetMessage(message, sizeof message);
    static_cast<COdbcError&>(error).GetSqlState(state, sizeof state);
    return {state, source, description, message};
}

// Returns the number in the first column of the first row, not how many rows came back, so the
// query has to be a SELECT COUNT(*). A query that does not open gives -1, which no real count can
// equal.
std::int32_t CountRows(IDbDatabase& database, const char* sql)
{
    // The recordset wants the concrete class, so the caller must pass a COdbcDatabase behind the
    // interface.
    COdbcRecordset recordset(static_cast<COdbcDatabase*>(&database));
    std::int32_t count = -1;
    if (recordset.Open(sql, kDbForwardReadOnly, 0)) {
        recordset.GetField(0, &count);
    }
    return count;
}

// Pins how a message is split. The source is the unbroken run of bracket groups at the start; the
// description begins after the last leading group and the blanks that follow it. In "[a]  [b]
// text [c]" the blanks end the source at "[a]", "[b]" is skipped and belongs to neither half, and
// "[c]" stays because text precedes it.
TEST(COdbcErrorTest, MessageHalves)
{
    struct Case {
        const char* message;
        const char* source;
        const char* description;
    };
    const Case cases[] = {
        {"[unixODBC][Driver Manager] Data source name not found",
         "[unixODBC][Driver Manager]", "Data source name not found"},
        {"[SQLite]near \"x\": syntax error (1)", "[SQLite]", "near \"x\": syntax error (1)"},
        {"[a]  [b]   text [c]", "[a]", "text [c]"},
        {"no source [x]", "", "no source [x]"},
        {"", "", ""},
        {"[]", "[]", ""},
        // A "[" without its "]" ends the source instead of running past the text.
        {"[unclosed", "", "[unclosed"},
        {"[Driver][unclosed text", "[Driver]", "[unclosed text"},
    };
    for (const Case& c : cases) {
        COdbcError error;
        // The native number 7 must come back from GetNativeError alone; GetErrorCode stays 0
        // whatever the driver reported.
        error.Set("HY000", 7, c.message);
        const ErrorText text = Read(error);
        EXPECT_EQ(text.source, c.source) << c.message;
        EXPECT_EQ(text.description, c.description) << c.message;
        EXPECT_EQ(text.message, c.message);
        EXPECT_EQ(error.GetNativeError(), 7);
        EXPECT_EQ(error.GetErrorCode(), 0);
    }
}

// Covers two separate limits: what the error itself keeps, and what the caller's buffer can take.
TEST(COdbcErrorTest, CutsToTheBufferAndToItsOwnSizes)
{
    COdbcError error;
    const std::string longMessage = "[Src] " + std::string(600, 'm');
    // Nine characters of state are cut to the five that an SQLSTATE has, giving "HY000".
    error.Set("HY0001234", -5, longMessage.c_str());
    const ErrorText text = Read(error);
    EXPECT_EQ(text.state, "HY000");
    EXPECT_EQ(text.message, longMessage.substr(0, COdbcError::kMaxMessage));
    // "[Src] " takes six characters, so the description starts at index 6 and ends where the kept
    // message ends. It is therefore six characters shorter than kMaxMessage, not a full
    // kMaxMessage of its own.
    EXPECT_EQ(text.description, longMessage.substr(6, COdbcError::kMaxMessage - 6));

    struct Case {
        std::uint32_t size;
        const char* expected;
    };
    // The size includes the terminator: 5 leaves room for "[Src", and 6 is the first that fits the
    // whole source. The last size is larger than the real buffer, so the getter must write the
    // text and its terminator, six bytes, and not pad up to the size.
    const Case cases[] = {{1, ""}, {2, "["}, {5, "[Src"}, {6, "[Src]"}, {100, "[Src]"}};
    for (const Case& c : cases) {
        // The x's make a missing terminator visible, since they would then show up behind the
        // copied text.
        char buffer[8] = "xxxxxxx";
        error.GetSource(buffer, c.size);
        EXPECT_STREQ(buffer, c.expected) << c.size;
    }
    // Size 0 writes nothing at all, and a null buffer is not touched.
    char untouched[4] = "abc";
    error.GetMessage(untouched, 0);
    error.GetDescription(untouched, 0);
    error.GetSource(untouched, 0);
    error.GetSqlState(untouched, 0);
    EXPECT_STREQ(untouched, "abc");
    error.GetMessage(nullptr, 10);
}

TEST(COdbcSystemTest, InitializeTerminateAndCreate)
{
    // Called for its effect, with the result unused. Each test here that creates an environment
    // calls it before Initialize, so keep that order in new tests.
    TestSupport::OdbcTestFolder();
    COdbcSystem system;
    EXPECT_EQ(system.GetEnvironment(), nullptr);
    EXPECT_TRUE(system.Initialize());
    EXPECT_TRUE(system.Initialize());  // starts over
    EXPECT_NE(system.GetEnvironment(), nullptr);

    // What the Create operations hand out is deleted through the interface.
    std::unique_ptr<IDbDatabase> database(system.CreateDatabase());
    ASSERT_NE(database, nullptr);
    const std::string path = TestSupport::NewSqliteDatabasePath();
    // A null user and password are accepted here, where other tests pass empty strings. The
    // temporary connect string lives until Open returns, so its c_str() stays valid for the call.
    ASSERT_TRUE(database->Open(nullptr, TestSupport::SqliteConnectString(path).c_str(), nullptr,
                               nullptr, kDbOpenNoPrompt));
    std::unique_ptr<IDbRecordset> recordset(system.CreateRecordset(database.get()));
    std::unique_ptr<IDbCommand> command(system.CreateCommand(database.get()));
    ASSERT_NE(recordset, nullptr);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(recordset->Open("SELECT 1", kDbForwardReadOnly, 0));
    EXPECT_TRUE(command->Create("SELECT 1", kDbForwardReadOnly, 0));
    // Without a database there is nothing to create a statement on, so the answer is null rather
    // than an object that fails later.
    EXPECT_EQ(system.CreateRecordset(nullptr), nullptr);
    EXPECT_EQ(system.CreateCommand(nullptr), nullptr);
    // ODBC wants statements freed before their connection and connections before their
    // environment. The unique_ptrs would do this by themselves at the end of the scope, but
    // Terminate runs before that, so the resets have to be explicit.
    recordset.reset();
    command.reset();
    database.reset();

    // The second call finds no environment left and must do nothing.
    system.Terminate();
    system.Terminate();
    EXPECT_EQ(system.GetEnvironment(), nullptr);
}

// Pooling is process-wide, so it is switched on in a child process of its own.
TEST(COdbcSystemDeathTest, ConnectionPoolingBeforeAnyEnvironment)
{
    // GoogleTest runs suites whose names end in DeathTest before the others, so the child is
    // forked before the other tests have created environments.
    TestSupport::OdbcTestFolder();
    // The block runs in the child, where a failed EXPECT would not reach the parent. Hence
    // everything is gathered in one flag and handed over as the exit code. The inner braces
    // matter: _exit runs no destructors, so the database and the system must go out of scope
    // before it, which also exercises closing a pooled connection.
    EXPECT_EXIT(
        {
            bool works = COdbcSystem::EnableConnectionPooling();
            {
                COdbcSystem system;
                COdbcDatabase database(&system);
                works = works && system.Initialize() &&
                        database.Open(nullptr,
                                      TestSupport::SqliteConnectString(
                                          TestSupport::NewSqliteDatabasePath())
                                          .c_str(),
                                      "", "", kDbOpenNoPrompt);
            }
            // Pooled connections outlive the program; skip the leak check.
            _exit(works ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Tries each way to name a connection: the "ODBC;" prefix in any case followed by driver
// attributes, or otherwise a data source name. The cases share one database file.
TEST(COdbcDatabaseOpenTest, OpenForms)
{
    TestSupport::OdbcTestFolder();
    COdbcSystem system;
    ASSERT_TRUE(system.Initialize());
    const std::string path = TestSupport::NewSqliteDatabasePath();
    const std::string attributes = "Driver=SQLite3;Database=" + path;

    struct Case {
        std::string connect;
        std::uint32_t options;
        bool opens;
        const char* state;  // of the first diagnostic when it does not open
    };
    const Case cases[] = {
        {"ODBC;" + attributes, kDbOpenNoPrompt, true, ""},
        // The driver may complete the string (no window to prompt in).
        {"ODBC;" + attributes, 0, true, ""},
        {"odbc;" + attributes, kDbOpenReadOnly | kDbOpenNoPrompt, true, ""},
        {"OdBc;" + attributes, kDbOpenCursorLibrary | kDbOpenNoPrompt, true, ""},
        // A data source name goes to SQLConnect with user and password.
        {TestSupport::kOdbcTestDsn, 0, true, ""},
        {"NoSuchSource", 0, false, "IM002"},
        // Without the semicolon the text is a data source name, which does not exist.
        {"ODBC", 0, false, "IM002"},
        {"ODBC;Driver=NoSuchDriver;Database=" + path, kDbOpenNoPrompt, false, "01000"},
        {"", 0, false, "IM002"},
    };
    for (const Case& c : cases) {
        COdbcDatabase database(&system);
        // Makes sure that diagnostics found below come from this Open.
        database.GetErrors()->Clear();
        EXPECT_EQ(database.Open(nullptr, c.connect.c_str(), "", "", c.options), c.opens)
            << c.connect << "\n" << Diagnostics(database);
        EXPECT_EQ(database.IsOpen(), c.opens) << c.connect;
        if (c.opens) {
            // SQLite creates the file on the first write and not when it is opened, so a statement
            // has to run before the file can be expected to exist. IF NOT EXISTS is needed because
            // later cases meet the table that the first one made.
            EXPECT_TRUE(database.ExecuteSQL("CREATE TABLE IF NOT EXISTS t (a INTEGER)", 0, 0,
                                            nullptr))
                << c.connect << "\n" << Diagnostics(database);
        } else {
            // Has to stop the test: with no diagnostic GetError(0) is null, and the next line
            // dereferences it.
            ASSERT_GE(database.GetErrors()->GetCount(), 1) << c.connect;
            EXPECT_EQ(Read(*database.GetErrors()->GetError(0)).state, c.state) << c.connect;
        }
        database.Close();
        database.Close();  // harmless when closed
        EXPECT_FALSE(database.IsOpen());
    }
    // The attributes after the prefix reached the driver: the database file is there.
    EXPECT_TRUE(std::filesystem::exists(path));
    // This one belongs to the case that opened by data source name; the path above covers the
    // cases with attributes.
    EXPECT_TRUE(std::filesystem::exists(TestSupport::OdbcTestFolder() + "/dsn.db"));
}

// Checks the split on a message the driver manager wrote itself, not on one made up for the test.
TEST(COdbcDatabaseOpenTest, ManagerDiagnosticsSplitTheirSource)
{
    TestSupport::OdbcTestFolder();
    COdbcSystem system;
    ASSERT_TRUE(system.Initialize());
    COdbcDatabase database(&system);
    ASSERT_FALSE(database.Open(nullptr, "NoSuchSource", "user", "password", 0));
    ASSERT_EQ(database.GetErrors()->GetCount(), 1);
    const ErrorText text = Read(*database.GetErrors()->GetError(0));
    EXPECT_EQ(text.state, "IM002");
    EXPECT_EQ(text.source, "[unixODBC][Driver Manager]");
    // The manager puts no blank between its brackets and the text, so the two halves joined give
    // back the whole message. With a blank there, as in the "[Src] " message above, this would not
    // hold.
    EXPECT_EQ(text.message, text.source + text.description);
    EXPECT_NE(text.description.find("Data source name not found"), std::string::npos)
        << text.description;
}

// Operations on a database that was never opened must return failure instead of handing a missing
// connection to ODBC.
TEST(COdbcDatabaseOpenTest, ClosedConnectionFailsQuietly)
{
    TestSupport::OdbcTestFolder();
    COdbcSystem system;
    ASSERT_TRUE(system.Initialize());
    COdbcDatabase database(&system);
    // Starts at 5 to show that the row count is set to 0 even when the call fails. TranslateSQL
    // below does the opposite and leaves its output as it was.
    std::int32_t rows = 5;
    EXPECT_FALSE(database.ExecuteSQL("SELECT 1", 0, 0, &rows));
    EXPECT_EQ(rows, 0);
    EXPECT_FALSE(database.BeginTrans());
    EXPECT_FALSE(database.CommitTrans());
    EXPECT_FALSE(database.RollbackTrans());
    // 0 stands for no level; ConnectionOptions relies on an open connection giving something else.
    EXPECT_EQ(database.GetTransactionLevel(), 0u);
    char out[16] = "untouched";
    EXPECT_FALSE(database.TranslateSQL("SELECT 1", out, sizeof out));
    EXPECT_STREQ(out, "untouched");
}

TEST_F(OdbcDatabaseTest, ExecuteCountsRows)
{
    Execute("CREATE TABLE t (a INTEGER, b TEXT)");
    struct Case {
        const char* sql;
        bool succeeds;
        std::int32_t rows;
    };
    // The order matters, since each statement works on what the earlier ones left: two inserts, an
    // update that touches both rows, and a delete that takes one of them. One row is left for the
    // count after the loop.
    const Case cases[] = {
        {"INSERT INTO t VALUES (1, 'x')", true, 1},
        {"INSERT INTO t VALUES (2, 'y')", true, 1},
        {"UPDATE t SET b = 'z'", true, 2},
        // No matching row: the driver answers SQL_NO_DATA, which is a success.
        {"UPDATE t SET b = 'w' WHERE a = 99", true, 0},
        {"DELETE FROM t WHERE a = 99", true, 0},
        {"DELETE FROM t WHERE a = 1", true, 1},
        {"SELEC nonsense", false, 0},
        {"INSERT INTO missing VALUES (1)", false, 0},
    };
    for (const Case& c : cases) {
        for (std::uint32_t type : {0u, kDbForwardNoCursor}) {
            // Cases that change or report no rows run under both types, as repeating them alters
            // nothing. A second INSERT would add a row and upset the counts that follow.
            if (type != 0 && c.rows != 0) {
                continue;  // run each changing statement once
            }
            // No case expects -7, so a count that was not written shows up, also for the failing
            // statements, which must report 0.
            std::int32_t rows = -7;
            EXPECT_EQ(m_database.ExecuteSQL(c.sql, type, 0, &rows), c.succeeds)
                << c.sql << "\n" << Diagnostics(m_database);
            EXPECT_EQ(rows, c.rows) << c.sql;
        }
    }
    EXPECT_EQ(CountRows(m_database, "SELECT COUNT(*) FROM t"), 1);
    // A query's cursor is closed by the next statement.
    EXPECT_TRUE(m_database.ExecuteSQL("SELECT * FROM t", kDbForwardReadOnly, 0, nullptr));
    EXPECT_TRUE(m_database.ExecuteSQL("SELECT * FROM t", kDbStaticReadOnly, 0, nullptr));
    EXPECT_TRUE(m_database.ExecuteSQL("INSERT INTO t VALUES (3, 'q')", 0, 0, nullptr))
        << Diagnostics(m_database);
}

TEST_F(OdbcDatabaseTest, FailureLeavesDiagnosticsUntilTheNextFailure)
{
    ASSERT_FALSE(m_database.ExecuteSQL("SELEC nonsense", 0, 0, nullptr));
    // Fetched once and used to the end: the collection belongs to the database and stays the same
    // object while its contents change.
    IDbErrors* errors = m_database.GetErrors();
    ASSERT_GE(errors->GetCount(), 1);
    ASSERT_LE(errors->GetCount(), COdbcErrors::kMaxErrors);
    EXPECT_EQ(errors->GetError(-1), nullptr);
    // The first index past the last error. Together with -1 and kMaxErrors it covers both ends of
    // the used range and the end of the capacity.
    EXPECT_EQ(errors->GetError(static_cast<std::int16_t>(errors->GetCount())), nullptr);
    EXPECT_EQ(errors->GetError(COdbcErrors::kMaxErrors), nullptr);

    const ErrorText text = Read(*errors->GetError(0));
    EXPECT_EQ(text.state, "HY000");
    EXPECT_EQ(text.source, "[SQLite]");
    EXPECT_EQ(text.description, "near \"SELEC\": syntax error (1)");
    EXPECT_EQ(text.message, "[SQLite]near \"SELEC\": syntax error (1)");
    // The driver's own number, the same one that it prints in parentheses at the end of the text.
    EXPECT_EQ(errors->GetError(0)->GetNativeError(), 1);

    // A success does not clear them; the next failure replaces them.
    Execute("CREATE TABLE t (a INTEGER)");
    EXPECT_EQ(Read(*errors->GetError(0)).description, "near \"SELEC\": syntax error (1)");
    ASSERT_FALSE(m_database.ExecuteSQL("INSERT INTO missing VALUES (1)", 0, 0, nullptr));
    ASSERT_GE(errors->GetCount(), 1);
    EXPECT_NE(Read(*errors->GetError(0)).description.find("missing"), std::string::npos);

    errors->Clear();
    EXPECT_EQ(errors->GetCount(), 0);
    EXPECT_EQ(errors->GetError(0), nullptr);
}

// Follows the rows through commit, rollback and reopening. Reopen is what proves a commit, because
// a new connection sees just what reached the file.
TEST_F(OdbcDatabaseTest, TransactionsCommitAndRollBack)
{
    Execute("CREATE TABLE t (a INTEGER)");

    ASSERT_TRUE(m_database.BeginTrans());
    Execute("INSERT INTO t VALUES (1)");
    // The same connection sees its own uncommitted row, so the 0 after the rollback is a real
    // change.
    EXPECT_EQ(CountRows(m_database, "SELECT COUNT(*) FROM t"), 1);
    EXPECT_TRUE(m_database.RollbackTrans());
    EXPECT_EQ(CountRows(m_database, "SELECT COUNT(*) FROM t"), 0);

    ASSERT_TRUE(m_database.BeginTrans());
    Execute("INSERT INTO t VALUES (2)");
    EXPECT_TRUE(m_database.CommitTrans());
    // Automatic commit is on again: this row survives the reopening without a commit.
    Execute("INSERT INTO t VALUES (3)");
    Reopen();
    // Rows 2 and 3; row 1 went with the rollback.
    EXPECT_EQ(CountRows(m_database, "SELECT COUNT(*) FROM t"), 2);

    // Closing with an open transaction rolls it back.
    ASSERT_TRUE(m_database.BeginTrans());
    Execute("DELETE FROM t");
    Reopen();
    // Still two rows, so the DELETE was undone by the close.
    EXPECT_EQ(CountRows(m_database, "SELECT COUNT(*) FROM t"), 2);
}

TEST_F(OdbcDatabaseTest, ConnectionOptions)
{
    const std::uint32_t level = m_database.GetTransactionLevel();
    EXPECT_NE(level, 0u);
    // Sets the level the connection already has, so the test does not depend on which other levels
    // the driver supports.
    EXPECT_TRUE(m_database.SetTransactionLevel(level));
    EXPECT_EQ(m_database.GetTransactionLevel(), level);
    // A level that does not exist is refused with a diagnostic.
    m_database.GetErrors()->Clear();
    EXPECT_FALSE(m_database.SetTransactionLevel(12345));
    ASSERT_GE(m_database.GetErrors()->GetCount(), 1);
    EXPECT_EQ(Read(*m_database.GetErrors()->GetError(0)).state, "HY024");
    // A refused level must leave the old one in force.
    EXPECT_EQ(m_database.GetTransactionLevel(), level);

    // Timeouts are kept and used by the next statements.
    m_database.SetQueryTimeout(5);
    EXPECT_EQ(m_database.GetQueryTimeout(), 5u);
    Execute("CREATE TABLE t (a INTEGER)");
    // A login timeout takes effect while connecting, so it needs the Reopen to be used at all. The
    // INSERT then shows that the new connection works with both timeouts set.
    m_database.SetLoginTimeout(5);
    Reopen();
    Execute("INSERT INTO t VALUES (1)");
}

}  // namespace
