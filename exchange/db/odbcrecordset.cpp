/*
 * Runs a query, or takes over a command's statement, and serves its rows one at a time through
 * typed getters. Open and AttachStatement both lead to BindColumns, which describes the columns
 * and gives each a buffer, and then to a first fetch, so a caller stands on a row or at the end as
 * soon as they succeed. Each move goes through Fetch, which empties the buffers, lets the driver
 * fill the bound ones and reads the remaining columns with SQLGetData. The getters touch only
 * these buffers, never the driver, and fail when the column's C type does not suit the requested
 * one. Columns count from 0 here and from 1 in ODBC.
 */
#include "exchange/db/odbcrecordset.h"

#include "exchange/db/odbcdatabase.h"
#include "imilib/numscan.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

static_assert(std::is_same_v<SQLHANDLE, OdbcHandle>);
// BindColumns hands the driver the address of lengthOrIndicator, an std::int64_t, where it expects
// an SQLLEN.
static_assert(std::is_same_v<SQLLEN, std::int64_t>);
// The structures must fit COdbcValue's 16 bytes in place, and the two sizes of 6 are those that
// GetCTypeForSqlType gives as buffer sizes.
static_assert(sizeof(TIMESTAMP_STRUCT) <= 16 && sizeof(DATE_STRUCT) == 6 && sizeof(TIME_STRUCT) == 6);

namespace {

// Copies at most size - 1 bytes and always terminates what it copies: "abcdef" into a buffer of 4
// gives "abc". Without a buffer it does nothing, and it does not report a cut.
void CopyCut(char* buffer, std::uint32_t size, const char* text, std::size_t length)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    const std::size_t count = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, text, count);
    buffer[count] = '\0';
}

// A text buffer is cleared before each fetch and one byte longer than the text can be. Either
// form ends at the first NUL.
std::string_view Text(const COdbcColumn& column)
{
    if (column.inParts) {
        const std::string_view text = column.longText;
        return text.substr(0, text.find('\0'));
    }
    const auto* text = static_cast<const char*>(column.value.GetData());
    return {text, strnlen(text, column.value.GetSize())};
}

// Text that ScanDouble does not accept counts as 0, so the getters that use this succeed with 0
// instead of failing.
double ReadNumber(std::string_view text)
{
    double value = 0;
    if (IMILib::ScanDouble(text, value) == 0) {
        return 0;
    }
    return value;
}

// The bytes are copied out because the buffer is raw storage, not an object of type T. The caller
// must have checked cType first, since nothing here ties T to what the driver wrote.
template <typename T>
T Fixed(const COdbcColumn& column)
{
    T value;
    std::memcpy(&value, column.value.GetData(), sizeof value);
    return value;
}

// Gives the text's room without its terminator, which Allocate adds. A DECIMAL of 10 digits with
// extra 2 gives 12 and so a buffer of 13 bytes; a column described as 1,000,000 gives
// kMaxTextSize.
std::uint32_t TextSize(std::uint64_t columnSize, std::uint32_t extra)
{
    // A driver that cannot tell the size of a text column gets the largest buffer.
    const std::uint64_t size = columnSize == 0 ? COdbcRecordset::kMaxTextSize : columnSize + extra;
    return size < COdbcRecordset::kMaxTextSize ? static_cast<std::uint32_t>(size)
                                               : COdbcRecordset::kMaxTextSize;
}

}  // namespace

bool COdbcValue::Allocate(std::int16_t cType, std::uint32_t size)
{
    m_cType = cType;
    // GetData chooses the heap buffer whenever there is one, so an old one has to go before the
    // value can hold a fixed type.
    m_text.reset();
    if (cType == SQL_C_CHAR) {
        m_size = size + 1;
        m_text.reset(new (std::nothrow) char[m_size]);
        if (!m_text) {
            m_size = 0;
            return false;
        }
    } else {
        m_size = size < sizeof m_fixed ? size : sizeof m_fixed;
    }
    Clear();
    return true;
}

void COdbcValue::Clear()
{
    // For fixed types all 16 bytes are cleared, not just m_size of them, so that Fixed never reads
    // a leftover byte.
    std::memset(GetData(), 0, m_text ? m_size : sizeof m_fixed);
}

// The database is a plain pointer that is not owned. Open and CollectErrors go through it, so it
// must still exist when they run.
COdbcRecordset::COdbcRecordset(COdbcDatabase* database) : m_database(database) {}

COdbcRecordset::~COdbcRecordset()
{
    Close();
}

// Decides how a column is fetched, and thereby which GetField forms can read it: each of them
// tests the C type chosen here. The size leaves out the terminator of a text.
void COdbcRecordset::GetCTypeForSqlType(std::int16_t sqlType, std::uint64_t columnSize,
                                        std::int16_t& cType, std::uint32_t& size)
{
    switch (sqlType) {
    case SQL_BIT:
        cType = SQL_C_BIT;
        size = 1;
        break;
    // Small integers hold values that a bit cannot.
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
        cType = SQL_C_LONG;
        size = 4;
        break;
    // The text of a number needs room for its sign and its decimal point besides the digits.
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        cType = SQL_C_CHAR;
        size = TextSize(columnSize, 2);
        break;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        cType = SQL_C_CHAR;
        size = TextSize(columnSize, 0);
        break;
    case SQL_FLOAT:
        cType = SQL_C_FLOAT;
        size = 4;
        break;
    case SQL_DOUBLE:
        cType = SQL_C_DOUBLE;
        size = 8;
        break;
    // Drivers report dates and times by the ODBC 2 codes or by the ODBC 3 ones (SQL_TYPE_...), so
    // both are accepted.
    case SQL_DATE:
    case SQL_TYPE_DATE:
        cType = SQL_C_DATE;
        size = 6;
        break;
    case SQL_TIME:
    case SQL_TYPE_TIME:
        cType = SQL_C_TIME;
        size = 6;
        break;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        cType = SQL_C_TIMESTAMP;
        size = 16;
        break;
    // Types not listed, such as SQL_BIGINT, are fetched as text. The text and floating-point
    // getters can read them, the integer one cannot.
    default:
        cType = SQL_C_CHAR;
        size = kDefaultTextSize;
        break;
    }
}

// A result of 1 does not promise a row: an empty result opens successfully with IsEOF already
// true.
int COdbcRecordset::Open(const char* sql, std::uint32_t type, std::uint32_t options)
{
    Close();
    m_type = type;
    m_options = options;
    m_queryTimeout = m_database->GetQueryTimeout();

    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (SQLAllocStmt(m_database->GetConnection(), &statement) != SQL_SUCCESS) {
        return CollectErrors();
    }
    // Stored before anything else can fail, since CollectErrors reads the diagnostics of
    // m_statement and Close can free only what is stored there.
    m_statement = statement;
    // Cursor options and the timeout apply to an execution, so they are set before SQLExecDirect.
    SetCursorOptions(statement, type, options);
    if (m_queryTimeout != COdbcDatabase::kNoTimeout) {
        SQLSetStmtOption(statement, SQL_QUERY_TIMEOUT, m_queryTimeout);
    }
    const SQLRETURN result = SQLExecDirect(
        statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql != nullptr ? sql : "")),
        SQL_NTS);
    // SQL_NO_DATA is no failure here: ODBC 3 returns it for an UPDATE or DELETE that touched no
    // row.
    if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA) {
        return CollectErrors();
    }
    if (!BindColumns()) {
        return 0;
    }
    return MoveNext();
}

// Expects an empty m_columns, which Close leaves behind. The vector holds pointers to the columns
// because the driver keeps the addresses of their buffers and indicators, which must not move.
int COdbcRecordset::BindColumns()
{
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(m_statement, &count))) {
        return CollectErrors();
    }
    if (count <= 0) {
        return 1;
    }
    try {
        m_columns.reserve(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (SQLSMALLINT i = 0; i < count; ++i) {
        std::unique_ptr<COdbcColumn> column(new (std::nothrow) COdbcColumn);
        if (!column) {
            return 0;
        }
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN columnSize = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        if (!SQL_SUCCEEDED(SQLDescribeCol(m_statement, i + 1,
                                          reinterpret_cast<SQLCHAR*>(column->name),
                                          sizeof column->name, &nameLength, &sqlType, &columnSize,
                                          &digits, &nullable))) {
            return CollectErrors();
        }
        // A longer name arrives cut to 63 characters, which still counts as success, and it is the
        // cut name that GetColumnIndex compares.
        column->name[sizeof column->name - 1] = '\0';
        column->sqlType = sqlType;
        GetCTypeForSqlType(sqlType, columnSize, column->cType, column->size);
        // A bound buffer would cut such a text (the SQLite3 driver describes every TEXT column
        // as 65,536 bytes, whatever it holds).
        column->inParts = column->cType == SQL_C_CHAR && column->size >= kMaxTextSize;
        // Once one column is read after the fetch, so are those behind it. With an integer, a text
        // of unknown size and another integer, the first is bound, the second is read in parts and
        // the third is read with a single SQLGetData.
        column->readAfterFetch = column->inParts || (i > 0 && m_columns.back()->readAfterFetch);
        if (!column->value.Allocate(column->cType, column->size)) {
            return 0;
        }
        if (!column->readAfterFetch) {
            SQLBindCol(m_statement, i + 1, column->cType, column->value.GetData(),
                       column->value.GetSize(), &column->lengthOrIndicator);
        }
        m_columns.push_back(std::move(column));  // capacity reserved: does not throw
        // Raised together with m_columns, so that a number below m_columnCount is a valid index
        // even when a later column fails.
        m_columnCount = static_cast<std::int16_t>(i + 1);
    }
    return 1;
}

// Returns 1 on a row and also when there is none in that direction; only IsEOF tells these apart.
// It returns 0 without a statement, and a real failure gives CollectErrors' result.
int COdbcRecordset::Fetch(std::uint16_t orientation, std::int32_t offset)
{
    if (m_statement == nullptr) {
        return 0;
    }
    // For a NULL the driver writes only the indicator, not the buffer. Without this clearing the
    // field would show the previous row's value; with it, a NULL reads as an empty text or as
    // zeros.
    for (const auto& column : m_columns) {
        column->value.Clear();
        column->lengthOrIndicator = 0;
        column->longText.clear();
        column->unreadable = false;
    }
    const SQLRETURN result = orientation == SQL_FETCH_NEXT
                                 ? SQLFetch(m_statement)
                                 : SQLFetchScroll(m_statement, orientation, offset);
    // Set for a failed fetch as well as for the end, so a loop on IsEOF stops after an error.
    // Moving back before the first row sets it too.
    m_end = SQL_SUCCEEDED(result) ? 0 : 1;
    if (SQL_SUCCEEDED(result)) {
        ReadAfterFetch();
    }
    if (SQL_SUCCEEDED(result) || result == SQL_NO_DATA) {
        return 1;
    }
    return CollectErrors();
}

// A value that cannot be read fails its field alone, so that the row and the rows after it stay
// readable; the diagnostics are kept.
void COdbcRecordset::ReadAfterFetch()
{
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        COdbcColumn& column = *m_columns[i];
        if (!column.readAfterFetch) {
            continue;
        }
        const auto number = static_cast<SQLUSMALLINT>(i + 1);
        if (column.inParts) {
            ReadInParts(number, column);
            continue;
        }
        SQLLEN length = 0;
        if (!SQL_SUCCEEDED(SQLGetData(m_statement, number, column.cType, column.value.GetData(),
                                      column.value.GetSize(), &length))) {
            column.unreadable = true;
            CollectErrors();
        }
        column.lengthOrIndicator = length;
    }
}

// Repeated SQLGetData calls on one column continue where the last one stopped. With the buffer of
// 65,537 bytes, a text of 100,000 bytes comes as 65,536 bytes with length 100,000, then as 34,464
// bytes with length 34,464, which is less than the buffer and ends the loop.
void COdbcRecordset::ReadInParts(std::uint16_t number, COdbcColumn& column)
{
    char* part = static_cast<char*>(column.value.GetData());
    const auto partSize = static_cast<SQLLEN>(column.value.GetSize());
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN result = SQLGetData(m_statement, number, SQL_C_CHAR, part, partSize, &length);
        // SQL_NO_DATA means that the parts read so far were the whole text. A NULL leaves longText
        // empty, as Fetch cleared it.
        if (result == SQL_NO_DATA || (SQL_SUCCEEDED(result) && length == SQL_NULL_DATA)) {
            return;
        }
        if (!SQL_SUCCEEDED(result)) {
            // The parts already read are dropped, so that a partial text is never taken for the
            // value.
            column.longText.clear();
            column.unreadable = true;
            CollectErrors();
            return;
        }
        // Each part but the last fills the buffer and is terminated; the length counts what
        // was left before this part, or is not known.
        const bool filled = length == SQL_NO_TOTAL || length >= partSize;
        try {
            // A filled part holds partSize - 1 bytes of text, because its last byte is the
            // terminator.
            column.longText.append(part, filled ? static_cast<std::size_t>(partSize - 1)
                                                : static_cast<std::size_t>(length));
        } catch (const std::bad_alloc&) {
            column.longText = std::string();
            column.unreadable = true;
            return;
        }
        if (result == SQL_SUCCESS || !filled) {
            return;
        }
    }
}

// May be called at any time and repeatedly; Open, AttachStatement and the destructor rely on that.
void COdbcRecordset::Close()
{
    if (m_statement != nullptr) {
        if (m_attached) {
            // The statement lives on in its command: its cursor ends with this set (a direct
            // command could not run again over it), and it must not keep pointers to the
            // buffers freed below.
            SQLFreeStmt(m_statement, SQL_CLOSE);
            SQLFreeStmt(m_statement, SQL_UNBIND);
        } else {
            // A statement that Open allocated belongs to this set, so the handle itself is freed,
            // and its bindings with it.
            SQLFreeStmt(m_statement, SQL_DROP);
        }
    }
    // Only now may the buffers go: until the calls above, the driver still holds their addresses.
    m_columns.clear();
    m_columnCount = 0;
    m_statement = nullptr;
    m_end = 1;
    m_attached = 0;
}

// A statement that is already attached keeps its columns and bindings, and the call just moves on
// to its next row. Any other one first closes what was open.
int COdbcRecordset::AttachStatement(OdbcHandle statement)
{
    if (m_attached && m_statement == statement) {
        return MoveNext();
    }
    Close();
    m_statement = statement;
    // Makes Close release only the cursor and the bindings, since the command still owns the
    // handle. It is set before BindColumns so that this also holds when binding fails.
    m_attached = 1;
    if (!BindColumns()) {
        return 0;
    }
    return MoveNext();
}

int COdbcRecordset::CollectErrors()
{
    return m_database->CollectErrors(m_statement);
}

int COdbcRecordset::IsOpen()
{
    return m_statement != nullptr;
}

// A closed set and a failed call both give 0, so 0 does not prove that there are no rows.
std::int32_t COdbcRecordset::GetRowCount()
{
    if (m_statement == nullptr) {
        return 0;
    }
    SQLLEN count = 0;
    return SQL_SUCCEEDED(SQLRowCount(m_statement, &count)) ? NarrowCount(count) : 0;
}

const COdbcColumn* COdbcRecordset::Column(std::int16_t column) const
{
    if (column < 0 || column >= m_columnCount) {
        return nullptr;
    }
    return m_columns[static_cast<std::size_t>(column)].get();
}

const COdbcColumn* COdbcRecordset::ReadColumn(std::int16_t column) const
{
    const COdbcColumn* c = Column(column);
    return c != nullptr && !c->unreadable ? c : nullptr;
}

// A bound text fits only if its length is below the buffer's size, which includes the terminator.
// With a size of 256 the buffer has 257 bytes: length 256 is whole, 257 is cut. SQL_NULL_DATA is
// negative and so does not count as cut.
bool COdbcRecordset::IsCut(const COdbcColumn& column)
{
    if (column.inParts) {
        return false;
    }
    return column.lengthOrIndicator == SQL_NO_TOTAL ||
           column.lengthOrIndicator >= static_cast<std::int64_t>(column.value.GetSize());
}

int COdbcRecordset::GetField(std::int16_t column, CStringA& value)
{
    const COdbcColumn* c = ReadColumn(column);
    if (c == nullptr || c->cType != SQL_C_CHAR) {
        return 0;
    }
    try {
        value.assign(Text(*c));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return !IsCut(*c);
}

// Only date, time and timestamp columns succeed. A NULL date, or one with year 0, gives an
// all-zero SYSTEMTIME and still returns 1, so the caller has to check for that. Fractions of a
// second are not carried over.
int COdbcRecordset::GetField(std::int16_t column, SYSTEMTIME* value)
{
    const COdbcColumn* c = ReadColumn(column);
    if (c == nullptr || value == nullptr) {
        return 0;
    }
    *value = SYSTEMTIME{};
    switch (c->cType) {
    case SQL_C_DATE: {
        const auto date = Fixed<DATE_STRUCT>(*c);
        if (date.year != 0) {
            value->wYear = static_cast<std::uint16_t>(date.year);
            value->wMonth = date.month;
            value->wDay = date.day;
        }
        return 1;
    }
    case SQL_C_TIME: {
        const auto time = Fixed<TIME_STRUCT>(*c);
        value->wHour = time.hour;
        value->wMinute = time.minute;
        value->wSecond = time.second;
        return 1;
    }
    case SQL_C_TIMESTAMP: {
        const auto stamp = Fixed<TIMESTAMP_STRUCT>(*c);
        // With year 0 the time of day is left out too, not just the date.
        if (stamp.year != 0) {
            value->wYear = static_cast<std::uint16_t>(stamp.year);
            value->wMonth = stamp.month;
            value->wDay = stamp.day;
            value->wHour = stamp.hour;
            value->wMinute = stamp.minute;
            value->wSecond = stamp.second;
        }
        return 1;
    }
    default:
        return 0;
    }
}

int COdbcRecordset::GetField(std::int16_t column, char* buffer, std::uint32_t size)
{
    const COdbcColumn* c = ReadColumn(column);
    if (c == nullptr || c->cType != SQL_C_CHAR) {
        return 0;
    }
    const std::string_view text = Text(*c);
    // The result tells only whether the column's own buffer cut the value. A text shortened to fit
    // the caller's buffer still returns 1.
    CopyCut(buffer, size, text.data(), text.size());
    return !IsCut(*c);
}

int COdbcRecordset::GetField(std::int16_t column, bool* value)
{
    const COdbcColumn* c = ReadColumn(column);
    if (c == nullptr || value == nullptr) {
        return 0;
    }
    switch (c->cType) {
    case SQL_C_LONG:
    case SQL_C_ULONG:
        *value = Fixed<std::int32_t>(*c) != 0;
        return 1;
    case SQL_C_BIT:
        *value = Fixed<unsigned char>(*c) != 0;
        return 1;
    default:
        return 0;
    }
}

// Reads SQL_C_DOUBLE columns and numbers kept as text, such as NUMERIC: "12.50" gives 12.5. A
// SQL_C_FLOAT column fails here, as a SQL_C_DOUBLE one does in the float form.
int COdbcRecordset::GetField(std::int16_t column, double* value)
{
    const COdbcColumn* c = ReadColumn(column);
    if (c == nullptr || value == nullptr) {
        return 0;
    }
    switch (c->cType) {
    case SQL_C_CHAR:
        // Lost digits would make a different number, so a cut text is refused instead of
        // converted.
        if (IsCut(*c)) {
            return 0;
        }
        *value = ReadNumber(Text(*c));
        return 1;
    case SQL_C_DOUBLE:
        *value = Fixed<double>(*c);
        return 1;
    default:
        return 0;
    }
}

int COdbcRecordset::GetField(std::int16_t column, float* value)
{
    const COdbcColumn* c = ReadColumn(column);
    if (c == nullptr || value == nullptr) {
        return 0;
    }
    switch (c->cType) {
    case SQL_C_CHAR:
        if (IsCut(*c)) {
            return 0;
        }
        *value = static_cast<float>(ReadNumber(Text(*c)));
        return 1;
    case SQL_C_FLOAT:
        *value = Fixed<float>(*c);
        return 1;
    default:
        return 0;
    }
}

int COdbcRecordset::GetField(std::int16_t column, std::int32_t* value)
{
    const COdbcColumn* c = ReadColumn(column);
    if (c == nullptr || value == nullptr) {
        return 0;
    }
    if (c->cType != SQL_C_LONG && c->cType != SQL_C_ULONG) {
        return 0;
    }
    *value = Fixed<std::int32_t>(*c);
    return 1;
}

// For a text read in parts this is the size of one part, not a limit on the value's length.
std::uint32_t COdbcRecordset::GetColumnSize(std::int16_t column)
{
    const COdbcColumn* c = Column(column);
    return c != nullptr ? c->size : 0;
}

int COdbcRecordset::GetColumnName(std::int16_t column, char* buffer, std::uint32_t size)
{
    const COdbcColumn* c = Column(column);
    if (c == nullptr) {
        return 0;
    }
    CopyCut(buffer, size, c->name, std::strlen(c->name));
    return 1;
}

// Goes by the described SQL type, not by how the value is held: NUMERIC is reported as
// kDbKindDouble although its buffer holds text. SQL_BIT has no kind of its own and gives
// kDbKindOther.
std::uint32_t COdbcRecordset::GetColumnType(std::int16_t column)
{
    const COdbcColumn* c = Column(column);
    if (c == nullptr) {
        return kDbKindOther;
    }
    switch (c->sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        return kDbKindText;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_DOUBLE:
        return kDbKindDouble;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
        return kDbKindInteger;
    case SQL_FLOAT:
        return kDbKindFloat;
    case SQL_DATE:
    case SQL_TYPE_DATE:
        return kDbKindDate;
    case SQL_TIME:
    case SQL_TYPE_TIME:
        return kDbKindTime;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        return kDbKindTimestamp;
    default:
        return kDbKindOther;
    }
}

// The comparison is case-sensitive, and of several columns with one name the first is found.
std::int16_t COdbcRecordset::GetColumnIndex(const char* name)
{
    if (name == nullptr) {
        return -1;
    }
    for (std::int16_t i = 0; i < m_columnCount; ++i) {
        if (std::strcmp(m_columns[static_cast<std::size_t>(i)]->name, name) == 0) {
            return i;
        }
    }
    return -1;
}

std::int16_t COdbcRecordset::GetColumnCount()
{
    return m_columnCount;
}

int COdbcRecordset::IsEOF()
{
    return m_end != 0;
}

int COdbcRecordset::MoveNext()
{
    return Fetch(SQL_FETCH_NEXT, 0);
}

int COdbcRecordset::MovePrev()
{
    return Fetch(SQL_FETCH_PRIOR, 0);
}

// The row goes to the driver unchanged. In ODBC 1 is the first row and a negative number counts
// from the end; a row outside the result returns 1 with IsEOF true.
int COdbcRecordset::MoveAbs(std::int32_t row)
{
    return Fetch(SQL_FETCH_ABSOLUTE, row);
}

int COdbcRecordset::MoveFirst()
{
    return Fetch(SQL_FETCH_FIRST, 0);
}

int COdbcRecordset::MoveLast()
{
    return Fetch(SQL_FETCH_LAST, 0);
}

std::int32_t COdbcRecordset::GetRowNumber()
{
    // Drivers write a 32-bit or a 64-bit value; the variable holds either.
    SQLULEN row = 0;
    if (m_statement == nullptr ||
        !SQL_SUCCEEDED(SQLGetStmtOption(m_statement, SQL_ROW_NUMBER, &row))) {
        return -1;
    }
    // Keeps the low 32 bits, which on a little-endian machine hold the number whichever width the
    // driver wrote.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(row));
}

int COdbcRecordset::NextResultset()
{
    if (m_statement != nullptr && SQL_SUCCEEDED(SQLMoreResults(m_statement))) {
        return MoveNext();
    }
    return CollectErrors();
}

int COdbcRecordset::Cancel()
{
    // Failure shows only in the result; no diagnostics are collected.
    return m_statement != nullptr && SQL_SUCCEEDED(SQLCancel(m_statement));
}

int COdbcRecordset::GetCursorName(char* buffer, std::uint32_t size)
{
    if (m_statement == nullptr || buffer == nullptr || size == 0) {
        return 0;
    }
    // ODBC takes this length as a signed 16-bit number, so a buffer of 40,000 bytes is offered as
    // 32,767 instead of as a negative size.
    const auto capacity = static_cast<SQLSMALLINT>(size < 0x7FFF ? size : 0x7FFF);
    SQLSMALLINT length = 0;
    return SQL_SUCCEEDED(
        SQLGetCursorName(m_statement, reinterpret_cast<SQLCHAR*>(buffer), capacity, &length));
}

int COdbcRecordset::SetCursorName(const char* name)
{
    if (m_statement != nullptr &&
        SQL_SUCCEEDED(SQLSetCursorName(
            m_statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(name != nullptr ? name : "")),
            SQL_NTS))) {
        return 1;
    }
    return CollectErrors();
}
