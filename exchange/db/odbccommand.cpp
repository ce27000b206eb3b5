/*
 * Runs one ODBC statement through its life: Create allocates it and prepares or stores the SQL,
 * the SetParam forms tie the caller's variables to its markers, and Execute runs it and can hand
 * the result to a recordset. Parameters therefore have to be bound after Create, which starts with
 * Close and forgets earlier ones. The SetParam forms meet in Bind, which records each parameter in
 * m_params. Dates and times take a second path: the driver asks for them during Execute, and
 * SendDataAtExecution and PutData convert them at that moment. ODBC failures go through
 * CollectErrors to the diagnostics of the connection.
 */
#include "exchange/db/odbccommand.h"

#include "exchange/db/odbcdatabase.h"
#include "exchange/db/odbcrecordset.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <new>
#include <type_traits>

// The header spells these ODBC types with standard ones to stay free of the ODBC includes; handles
// and the address of lengthOrIndicator are passed on without casts, so the types have to be
// identical.
static_assert(std::is_same_v<SQLHANDLE, OdbcHandle>);
static_assert(std::is_same_v<SQLLEN, std::int64_t>);
static_assert(std::is_same_v<SQLRETURN, std::int16_t>);
// Param::buffer has 16 bytes, and the timestamp is the largest structure copied into it: six
// 2-byte fields and a 4-byte fraction make 16.
static_assert(sizeof(TIMESTAMP_STRUCT) <= 16);

COdbcCommand::COdbcCommand(COdbcDatabase* database) : m_database(database) {}

COdbcCommand::~COdbcCommand()
{
    Close();
}

int COdbcCommand::Create(const char* sql, std::uint32_t type, std::uint32_t options)
{
    // Drops a statement from an earlier Create, so that one command object can be used again
    // without leaking the handle.
    Close();
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (SQLAllocStmt(m_database->GetConnection(), &statement) != SQL_SUCCESS) {
        return CollectErrors();
    }
    m_statement = statement;
    // Cursor type and concurrency have to be set before the statement is prepared or executed;
    // ODBC refuses to change them afterwards.
    SetCursorOptions(statement, type, options);
    sql = sql != nullptr ? sql : "";
    if (options & kDbCommandPrepared) {
        if (!SQL_SUCCEEDED(SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)),
                                      SQL_NTS))) {
            return CollectErrors();
        }
    } else {
        try {
            // Direct execution needs the text only in Execute, so a copy is kept and the caller's
            // buffer may go after Create. Running out of memory becomes the result 0, as the
            // interface throws nothing.
            m_sql = sql;
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }
    m_paramCount = 0;
    m_options = options;
    return 1;
}

int COdbcCommand::Execute(IDbRecordset* recordset)
{
    if (m_statement == nullptr) {
        return 0;
    }
    if (m_queryTimeout != kNoTimeout) {
        SQLSetStmtOption(m_statement, SQL_QUERY_TIMEOUT, m_queryTimeout);
    }
    SQLRETURN result = SQL_ERROR;
    if (m_options & kDbCommandPrepared) {
        if (m_executed) {
            // A prepared statement can still have the cursor of its last run open, and SQLExecute
            // would fail on it. SQL_CLOSE discards the pending rows but keeps the prepared plan
            // and the bound parameters.
            SQLFreeStmt(m_statement, SQL_CLOSE);
        }
        result = SQLExecute(m_statement);
    } else {
        result = SQLExecDirect(m_statement, reinterpret_cast<SQLCHAR*>(m_sql.data()), SQL_NTS);
    }
    result = SendDataAtExecution(result);
    // Under ODBC 3 an UPDATE or DELETE that matches no row reports SQL_NO_DATA; that counts as
    // success here.
    if (result == SQL_NO_DATA) {
        result = SQL_SUCCESS;
    }
    if (!SQL_SUCCEEDED(result)) {
        return CollectErrors();
    }
    m_executed = 1;
    if (recordset == nullptr) {
        return 1;
    }
    // The statement has already run at this point. A recordset of another class gives 0 although
    // the SQL took effect.
    auto* odbc = dynamic_cast<COdbcRecordset*>(recordset);
    return odbc != nullptr && odbc->AttachStatement(m_statement);
}

// Passes other results through unchanged. With two dates bound, SQLParamData asks for the first,
// then for the second, and the third call returns the result of the execution itself, which ends
// the loop.
std::int16_t COdbcCommand::SendDataAtExecution(std::int16_t result)
{
    // Each parameter sent at execution is asked for once; a driver that keeps asking would
    // otherwise hold the loop for ever.
    int requests = 0;
    while (result == SQL_NEED_DATA) {
        SQLPOINTER token = nullptr;
        result = SQLParamData(m_statement, &token);
        if (result != SQL_NEED_DATA) {
            break;
        }
        // Cancelling ends the need-data state; until then the statement would accept hardly any
        // other call.
        if (++requests > m_paramCount) {
            SQLCancel(m_statement);
            return SQL_ERROR;
        }
        for (std::int16_t i = 0; i < m_paramCount; ++i) {
            // The token is the data pointer given to SQLBindParameter, so comparing addresses
            // finds the slot that belongs to the request.
            if (m_params[i].data == token) {
                PutData(m_params[i]);
                break;
            }
        }
    }
    return result;
}

void COdbcCommand::PutData(Param& param)
{
    // Only dates, times and timestamps are sent at execution; their data is a SYSTEMTIME.
    const auto* time = static_cast<const SYSTEMTIME*>(param.data);
    switch (param.cType) {
    case SQL_C_DATE: {
        // Whether a date is NULL was settled when it was bound. Here the driver already expects a
        // value, so a year of 0 has to be replaced by a real date.
        DATE_STRUCT date{static_cast<SQLSMALLINT>(time->wYear), time->wMonth, time->wDay};
        // The caller may have cleared the date after binding it.
        if (time->wYear == 0) {
            date = DATE_STRUCT{1970, 1, 1};
        }
        std::memcpy(param.buffer, &date, sizeof date);
        SQLPutData(m_statement, param.buffer, sizeof date);
        break;
    }
    case SQL_C_TIME: {
        const TIME_STRUCT clock{time->wHour, time->wMinute, time->wSecond};
        std::memcpy(param.buffer, &clock, sizeof clock);
        SQLPutData(m_statement, param.buffer, sizeof clock);
        break;
    }
    case SQL_C_TIMESTAMP: {
        // ODBC counts the fraction in nanoseconds: 250 milliseconds become 250000000. The largest
        // value, 999000000, fits in 32 bits.
        const TIMESTAMP_STRUCT stamp{static_cast<SQLSMALLINT>(time->wYear),
                                     time->wMonth,
                                     time->wDay,
                                     time->wHour,
                                     time->wMinute,
                                     time->wSecond,
                                     static_cast<SQLUINTEGER>(time->wMilliseconds) * 1000000u};
        std::memcpy(param.buffer, &stamp, sizeof stamp);
        SQLPutData(m_statement, param.buffer, sizeof stamp);
        break;
    }
    default:
        break;
    }
}

void COdbcCommand::Close()
{
    m_sql.clear();
    m_sql.shrink_to_fit();
    if (m_statement != nullptr) {
        // Pending results are discarded; SQL_NO_DATA or an error ends the walk.
        while (SQL_SUCCEEDED(SQLMoreResults(m_statement))) {
        }
        // SQL_DROP frees the handle together with its cursor and bindings, so the pointer is
        // cleared at once and a second Close does nothing.
        SQLFreeStmt(m_statement, SQL_DROP);
        m_statement = nullptr;
    }
    m_paramCount = 0;
    m_executed = 0;
}

int COdbcCommand::IsOpen()
{
    return m_statement != nullptr;
}

std::int32_t COdbcCommand::GetRowCount()
{
    if (m_statement == nullptr) {
        return 0;
    }
    SQLLEN count = 0;
    return SQL_SUCCEEDED(SQLRowCount(m_statement, &count)) ? NarrowCount(count) : 0;
}

// Common end of the SetParam forms. The driver keeps the addresses of data and of
// param.lengthOrIndicator and reads both at execution, which is why the indicator lives in the
// member array and not in a local variable.
int COdbcCommand::Bind(std::int16_t index, const void* data, std::int16_t cType,
                       std::int16_t sqlType, std::uint64_t columnSize, std::int64_t bufferLength,
                       std::int64_t lengthOrIndicator)
{
    if (m_statement == nullptr || index < 0 || index >= kDbMaxParams) {
        return 0;
    }
    Param& param = m_params[index];
    param.data = data;
    param.cType = cType;
    param.lengthOrIndicator = lengthOrIndicator;
    // ODBC numbers parameters from 1, the interface from 0.
    if (!SQL_SUCCEEDED(SQLBindParameter(m_statement, static_cast<SQLUSMALLINT>(index + 1),
                                        SQL_PARAM_INPUT, cType, sqlType, columnSize, 0,
                                        const_cast<void*>(data), bufferLength,
                                        &param.lengthOrIndicator))) {
        return CollectErrors();
    }
    // The count is the highest bound index plus one, not the number of calls: binding index 4
    // first gives 5, and binding index 1 afterwards leaves it at 5.
    if (index >= m_paramCount) {
        m_paramCount = static_cast<std::int16_t>(index + 1);
    }
    return 1;
}

int COdbcCommand::SetParam(std::int16_t index, const CStringA& value)
{
    return SetParam(index, value.c_str(), kDbNullTerminated);
}

int COdbcCommand::SetParam(std::int16_t index, SYSTEMTIME* value, std::uint16_t kind)
{
    if (value == nullptr) {
        return 0;
    }
    // The driver names the parameter it wants by its data pointer: the caller's SYSTEMTIME.
    switch (kind) {
    // SQL_NULL_DATA sends NULL and the driver requests nothing; SQL_DATA_AT_EXEC makes it come
    // back for the value during Execute.
    case kDbKindDate:
        return Bind(index, value, SQL_C_DATE, SQL_DATE, 0, 0,
                    value->wYear == 0 ? SQL_NULL_DATA : SQL_DATA_AT_EXEC);
    case kDbKindTime:
        return Bind(index, value, SQL_C_TIME, SQL_TIME, 0, 0, SQL_DATA_AT_EXEC);
    default:
        return Bind(index, value, SQL_C_TIMESTAMP, SQL_TIMESTAMP, 0, 0, SQL_DATA_AT_EXEC);
    }
}

int COdbcCommand::SetParam(std::int16_t index, double* value)
{
    return value != nullptr && Bind(index, value, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, sizeof(double));
}

int COdbcCommand::SetParam(std::int16_t index, float* value)
{
    return value != nullptr && Bind(index, value, SQL_C_FLOAT, SQL_FLOAT, 0, 0, sizeof(float));
}

int COdbcCommand::SetParam(std::int16_t index, bool* value)
{
    static_assert(sizeof(bool) == 1, "SQL_C_BIT reads one byte");
    return value != nullptr && Bind(index, value, SQL_C_BIT, SQL_BIT, 0, 0, 1);
}

int COdbcCommand::SetParam(std::int16_t index, const char* value, std::uint32_t length)
{
    if (value == nullptr) {
        return 0;
    }
    // A column size below the text's length lets drivers cut the text.
    const std::uint64_t textLength = length == kDbNullTerminated ? std::strlen(value) : length;
    // An empty text gets the column size 1, because drivers may reject 0 as a precision; its
    // length still goes out as zero characters. "abc" gets the column size 3.
    return Bind(index, value, SQL_C_CHAR, SQL_CHAR, textLength != 0 ? textLength : 1, 0,
                length == kDbNullTerminated ? SQL_NTS : static_cast<std::int64_t>(length));
}

int COdbcCommand::SetParam(std::int16_t index, std::int32_t* value)
{
    // Ten is the number of decimal digits in the largest 32-bit value, 2147483647.
    return value != nullptr && Bind(index, value, SQL_C_LONG, SQL_INTEGER, 10, 4, 4);
}

int COdbcCommand::SetOption(std::uint16_t option, std::uint64_t value)
{
    if (m_statement != nullptr && SQL_SUCCEEDED(SQLSetStmtOption(m_statement, option, value))) {
        return 1;
    }
    // Without a statement the handle passed on is null, so the diagnostics are read from the
    // connection instead.
    return CollectErrors();
}

int COdbcCommand::SetCursorName(const char* name)
{
    if (m_statement != nullptr &&
        SQL_SUCCEEDED(SQLSetCursorName(
            m_statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(name != nullptr ? name : "")),
            SQL_NTS))) {
        return 1;
    }
    return CollectErrors();
}

int COdbcCommand::CollectErrors()
{
    return m_database->CollectErrors(m_statement);
}
