/*
 * Manages the ODBC environment and connections, and holds the cursor and row count helpers that
 * the layer shares. Initialize has to succeed before a connection can open, and connections have
 * to be closed before Terminate, since ODBC does not free an environment that still has some. An
 * open connection owns one statement, which ExecuteSQL uses again for each call; commands allocate
 * their own from the connection handle. Statements commit by themselves except between BeginTrans
 * and CommitTrans or RollbackTrans. Diagnostics are gathered by CollectErrors while the failing
 * handle still exists.
 */
#include "exchange/db/odbcdatabase.h"

#include "exchange/db/odbccommand.h"
#include "exchange/db/odbcrecordset.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <strings.h>
#include <type_traits>

// Lets the void-pointer handles of the headers be passed to ODBC without casts.
static_assert(std::is_same_v<SQLHANDLE, OdbcHandle>);

namespace {

// The ANSI calls of ODBC take unsigned, non-const text even where they only read it. Null becomes
// an empty text, so callers need no check.
SQLCHAR* Sql(const char* text)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text != nullptr ? text : ""));
}

// SQLConnect takes 16-bit lengths. A plain cast would turn 40000 into -25536, so longer texts are
// cut to 32767 instead.
SQLSMALLINT TextLength(const char* text)
{
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    return static_cast<SQLSMALLINT>(
        length < static_cast<std::size_t>(std::numeric_limits<SQLSMALLINT>::max())
            ? length
            : std::numeric_limits<SQLSMALLINT>::max());
}

}  // namespace

// Has to run before the statement is prepared or executed. A type outside 1 to 4 keeps the
// starting values: forward-only with locking, so type 0 can still update through its cursor.
// Results of the two calls are ignored; a driver that refuses a setting does not fail the caller.
void SetCursorOptions(OdbcHandle statement, std::uint32_t type, std::uint32_t options)
{
    SQLULEN cursor = SQL_CURSOR_FORWARD_ONLY;
    SQLULEN concurrency = SQL_CONCUR_LOCK;
    switch (type) {
    case kDbKeysetLocked:
        cursor = SQL_CURSOR_KEYSET_DRIVEN;
        break;
    case kDbStaticReadOnly:
        cursor = SQL_CURSOR_STATIC;
        concurrency = SQL_CONCUR_READ_ONLY;
        break;
    case kDbForwardReadOnly:
    case kDbForwardNoCursor:
        concurrency = SQL_CONCUR_READ_ONLY;
        break;
    default:
        break;
    }
    SQLSetStmtOption(statement, SQL_CURSOR_TYPE, cursor);
    SQLSetStmtOption(statement, SQL_CONCURRENCY, concurrency);
}

COdbcSystem::~COdbcSystem()
{
    Terminate();
}

int COdbcSystem::Initialize()
{
    // Calling Initialize twice must not leak the first environment.
    Terminate();
    SQLHENV environment = SQL_NULL_HENV;
    if (SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment) != SQL_SUCCESS) {
        return 0;
    }
    m_environment = environment;
    // ODBC requires the version before a connection can be allocated. Version 3 behaviour also
    // decides that statements matching no rows report SQL_NO_DATA, which the execution methods
    // accept.
    return SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION,
                         reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), SQL_IS_INTEGER) == SQL_SUCCESS;
}

void COdbcSystem::Terminate()
{
    if (m_environment != nullptr) {
        SQLFreeEnv(m_environment);
        m_environment = nullptr;
    }
}

IDbDatabase* COdbcSystem::CreateDatabase()
{
    return new (std::nothrow) COdbcDatabase(this);
}

IDbRecordset* COdbcSystem::CreateRecordset(IDbDatabase* database)
{
    // The new object needs the ODBC connection behind the interface; the cast gives null for a
    // null pointer and for another implementation.
    auto* odbc = dynamic_cast<COdbcDatabase*>(database);
    return odbc != nullptr ? new (std::nothrow) COdbcRecordset(odbc) : nullptr;
}

IDbCommand* COdbcSystem::CreateCommand(IDbDatabase* database)
{
    auto* odbc = dynamic_cast<COdbcDatabase*>(database);
    return odbc != nullptr ? new (std::nothrow) COdbcCommand(odbc) : nullptr;
}

int COdbcSystem::EnableConnectionPooling()
{
    // With a null environment handle the setting applies to the whole process, so environments
    // allocated later share it.
    return SQL_SUCCEEDED(SQLSetEnvAttr(SQL_NULL_HENV, SQL_ATTR_CONNECTION_POOLING,
                                       reinterpret_cast<SQLPOINTER>(SQL_CP_ONE_PER_DRIVER),
                                       SQL_IS_INTEGER));
}

COdbcDatabase::COdbcDatabase(COdbcSystem* system) : m_system(system) {}

COdbcDatabase::~COdbcDatabase()
{
    Close();
}

int COdbcDatabase::Open(HWND window, const char* connect, const char* user, const char* password,
                        std::uint32_t options)
{
    Close();
    // unixODBC reads a non-null window as a structure of its own, so the driver gets no owner
    // window and the window given here is not used.
    (void)window;

    SQLHDBC connection = SQL_NULL_HDBC;
    if (m_system == nullptr ||
        !SQL_SUCCEEDED(SQLAllocConnect(m_system->GetEnvironment(), &connection))) {
        return 0;
    }
    // Stored before connecting, so that CollectErrors and Close can reach the handle if a later
    // step fails.
    m_connection = connection;

    // The options are set before the connection is made because some work only then: the login
    // timeout limits the connecting itself, and the choice of cursor library cannot change
    // afterwards.
    SQLSetConnectOption(connection, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_ON);
    if (m_loginTimeout != kNoTimeout) {
        SQLSetConnectOption(connection, SQL_LOGIN_TIMEOUT, m_loginTimeout);
    }
    if (options & kDbOpenReadOnly) {
        SQLSetConnectOption(connection, SQL_ACCESS_MODE, SQL_MODE_READ_ONLY);
    }
    // Read-only connections read without waiting for writers' locks and may therefore see rows
    // that are later rolled back.
    SQLSetConnectOption(connection, SQL_TXN_ISOLATION,
                        (options & kDbOpenReadOnly) ? SQL_TXN_READ_UNCOMMITTED
                                                    : SQL_TXN_READ_COMMITTED);
    SQLSetConnectOption(connection, SQL_ODBC_CURSORS,
                        (options & kDbOpenCursorLibrary) ? SQL_CUR_USE_ODBC
                                                         : SQL_CUR_USE_IF_NEEDED);

    constexpr char kDriverPrefix[] = "ODBC;";
    constexpr std::size_t kPrefixLength = sizeof kDriverPrefix - 1;
    connect = connect != nullptr ? connect : "";
    SQLRETURN result = SQL_ERROR;
    // The prefix is compared without regard to case. "sales" is taken as a data source name;
    // "odbc;DSN=sales" takes the other branch, which skips the 5 prefix characters and passes
    // "DSN=sales".
    if (strncasecmp(connect, kDriverPrefix, kPrefixLength) != 0) {
        result = SQLConnect(connection, Sql(connect), TextLength(connect), Sql(user),
                            TextLength(user), Sql(password), TextLength(password));
    } else {
        SQLUSMALLINT completion = SQL_DRIVER_COMPLETE;
        // No-prompt wins when both bits are set: options 12 (4 + 8) gives SQL_DRIVER_NOPROMPT.
        // With neither bit the driver asks only for what the string lacks.
        if (options & kDbOpenNoPrompt) {
            completion = SQL_DRIVER_NOPROMPT;
        } else if (options & kDbOpenPrompt) {
            completion = SQL_DRIVER_PROMPT;
        }
        // unixODBC takes the prefix for the first attribute and drops what follows it up to
        // the next ";", so the driver manager gets the attributes alone.
        SQLCHAR completed[257] = {};
        // The completed string is not kept. If it exceeds the buffer, ODBC reports success with
        // information, which still passes the check below.
        SQLSMALLINT completedLength = 0;
        result = SQLDriverConnect(connection, nullptr, Sql(connect + kPrefixLength), SQL_NTS,
                                  completed, sizeof completed, &completedLength, completion);
    }
    if (!SQL_SUCCEEDED(result)) {
        // Diagnostics belong to the connection handle, so they have to be read before Close frees
        // it.
        CollectErrors(nullptr);
        Close();
        return 0;
    }

    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (SQLAllocStmt(connection, &statement) != SQL_SUCCESS) {
        CollectErrors(nullptr);
        Close();
        return 0;
    }
    m_statement = statement;
    return 1;
}

void COdbcDatabase::Close()
{
    // The order matters: the statement belongs to the connection, and SQLDisconnect refuses while
    // a transaction is open. Work not committed by now is rolled back.
    if (m_statement != nullptr) {
        SQLFreeStmt(m_statement, SQL_DROP);
        m_statement = nullptr;
    }
    if (m_connection != nullptr) {
        SQLTransact(m_system->GetEnvironment(), m_connection, SQL_ROLLBACK);
        SQLDisconnect(m_connection);
        SQLFreeConnect(m_connection);
        m_connection = nullptr;
    }
}

int COdbcDatabase::ExecuteSQL(const char* sql, std::uint32_t type, std::uint32_t options,
                              std::int32_t* rows)
{
    if (rows != nullptr) {
        *rows = 0;
    }
    if (m_statement == nullptr) {
        return 0;
    }
    // Types 1 to 3 leave their cursor open after the call. It has to be closed before the
    // statement can take new cursor options or run again.
    SQLFreeStmt(m_statement, SQL_CLOSE);
    if (m_queryTimeout != kNoTimeout) {
        SQLSetStmtOption(m_statement, SQL_QUERY_TIMEOUT, m_queryTimeout);
    }
    SetCursorOptions(m_statement, type, options);

    const SQLRETURN result = SQLExecDirect(m_statement, Sql(sql), SQL_NTS);
    // SQL_NO_DATA means that the statement ran but matched no row, so it is not a failure.
    if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA) {
        return CollectErrors(m_statement);
    }
    if (rows != nullptr) {
        SQLLEN count = 0;
        if (SQL_SUCCEEDED(SQLRowCount(m_statement, &count))) {
            *rows = NarrowCount(count);
        }
    }
    // Every type with this bit (4 to 7) keeps no cursor.
    if (type & kDbForwardNoCursor) {
        SQLFreeStmt(m_statement, SQL_CLOSE);
    }
    return 1;
}

// ODBC has no call to begin a transaction: with autocommit off, the next statement starts one.
int COdbcDatabase::BeginTrans()
{
    return m_connection != nullptr &&
           SQLSetConnectOption(m_connection, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF) == SQL_SUCCESS;
}

int COdbcDatabase::CommitTrans()
{
    return EndTransaction(SQL_COMMIT);
}

int COdbcDatabase::RollbackTrans()
{
    return EndTransaction(SQL_ROLLBACK);
}

// Both endings also turn autocommit on again, so later statements commit on their own until the
// next BeginTrans. The result tells only how the commit or rollback went.
int COdbcDatabase::EndTransaction(std::int16_t completion)
{
    if (m_connection == nullptr) {
        return 0;
    }
    const SQLRETURN result = SQLEndTran(SQL_HANDLE_DBC, m_connection, completion);
    SQLSetConnectOption(m_connection, SQL_AUTOCOMMIT, SQL_AUTOCOMMIT_ON);
    return result == SQL_SUCCESS;
}

int COdbcDatabase::IsOpen()
{
    return m_connection != nullptr;
}

IDbErrors* COdbcDatabase::GetErrors()
{
    return &m_errors;
}

int COdbcDatabase::SetOption(std::uint16_t option, std::uint64_t value)
{
    // A null connection is refused by the driver manager as an invalid handle, so the call gives 0
    // when nothing is open.
    if (SQL_SUCCEEDED(SQLSetConnectOption(m_connection, option, value))) {
        return 1;
    }
    return CollectErrors(nullptr);
}

int COdbcDatabase::SetTransactionLevel(std::uint64_t level)
{
    return SetOption(SQL_TXN_ISOLATION, level);
}

std::uint32_t COdbcDatabase::GetTransactionLevel()
{
    // Drivers write a 32-bit or a 64-bit value; the variable holds either.
    SQLULEN level = 0;
    if (!SQL_SUCCEEDED(SQLGetConnectOption(m_connection, SQL_TXN_ISOLATION, &level))) {
        // The isolation levels are single bits from 1 up, so 0 cannot be mistaken for one.
        return 0;
    }
    return static_cast<std::uint32_t>(level);
}

int COdbcDatabase::TranslateSQL(const char* sql, char* out, std::uint32_t size)
{
    if (m_connection == nullptr || out == nullptr || size == 0) {
        return 0;
    }
    // ODBC takes the buffer size as a signed number; a larger unsigned size would turn negative.
    const auto capacity = static_cast<SQLINTEGER>(
        size < static_cast<std::uint32_t>(std::numeric_limits<SQLINTEGER>::max())
            ? size
            : std::numeric_limits<SQLINTEGER>::max());
    SQLINTEGER length = 0;
    // A translation cut to fit the buffer still counts as success, because ODBC reports it as
    // success with information.
    return SQL_SUCCEEDED(SQLNativeSql(m_connection, Sql(sql), SQL_NTS,
                                      reinterpret_cast<SQLCHAR*>(out), capacity, &length));
}

int COdbcDatabase::CollectErrors(OdbcHandle statement)
{
    m_errors.Fill(m_system != nullptr ? m_system->GetEnvironment() : nullptr, m_connection,
                  statement);
    return 0;
}

std::int32_t NarrowCount(std::int64_t count)
{
    // Saturating keeps the sign and order of magnitude: 3000000000 becomes 2147483647, where a
    // plain cast would give -1294967296. Small values such as -1 pass unchanged.
    if (count > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (count < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(count);
}
