/*
 * Drives COdbcRecordset over live SQLite queries: the mapping from SQL types to C types and buffer
 * sizes, reading fields in each form, and moving the cursor. The mapping test needs no database.
 * The others share a table of four rows that SetUp fills, each row made for certain tests: 1 is
 * full, 2 is all NULL, 3 holds short and awkward values, and 4 has a text longer than its column.
 * A test opens a query, which already stands on the first row, moves, and reads the current row
 * with GetField. Moving past the end counts as success, so IsEOF has to be checked apart from the
 * return value.
 */
#include "exchange/db/odbcrecordset.h"
#include "test_db_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// ODBC's numbers, spelled out here since tests do not include <sql.h>.
enum : std::int16_t {
    // Dates and times have two sets of codes, 9 to 11 from ODBC 2 and 91 to 93 from ODBC 3. A
    // driver may report either, so the mapping has to accept both.
    kSqlChar = 1, kSqlNumeric = 2, kSqlDecimal = 3, kSqlInteger = 4, kSqlSmallint = 5,
    kSqlFloat = 6, kSqlReal = 7, kSqlDouble = 8, kSqlDate = 9, kSqlTime = 10, kSqlTimestamp = 11,
    kSqlVarchar = 12, kSqlTypeDate = 91, kSqlTypeTime = 92, kSqlTypeTimestamp = 93,
    kSqlLongvarchar = -1, kSqlVarbinary = -3, kSqlBigint = -5, kSqlTinyint = -6, kSqlBit = -7,
    kSqlWchar = -8, kSqlWvarchar = -9, kSqlWlongvarchar = -10,
};
// The buffer types that columns are bound to. Dates use the older codes 9 to 11 here, whichever
// set the SQL type came from.
enum : std::int16_t {
    kCChar = 1, kCLong = 4, kCFloat = 7, kCDouble = 8, kCDate = 9, kCTime = 10, kCTimestamp = 11,
    kCBit = -7,
};

// A date with every field set, to show which fields a read clears.
constexpr SYSTEMTIME kStale{0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB};

// Turns the struct into something EXPECT_EQ can compare and print in one go. The order is that of
// SYSTEMTIME, so the third number is the day of the week and the fourth the day of the month.
std::vector<int> Fields(const SYSTEMTIME& t)
{
    return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

// Calls the static mapping directly, which reaches types and sizes that SQLite would not report.
TEST(COdbcRecordsetTypeMapTest, CTypesAndBufferSizes)
{
    constexpr std::uint32_t cap = COdbcRecordset::kMaxTextSize;
    struct Case {
        std::int16_t sqlType;
        std::uint64_t columnSize;
        std::int16_t cType;
        // In bytes. For text it leaves out the terminator: a VARCHAR(255) gives 255 and still
        // holds 255 characters.
        std::uint32_t size;
    };
    // Numeric columns travel as text and get two characters more than their digits, so 10 becomes
    // 12, but at the cap nothing is added. Text sizes above the cap are lowered to it. Types
    // without a form of their own, such as REAL and BIGINT, are read as text in 256 bytes,
    // whatever size the column claims.
    const Case cases[] = {
        {kSqlBit, 1, kCBit, 1},
        // Small integers are integers, not bits: 300 must survive.
        {kSqlSmallint, 5, kCLong, 4},
        {kSqlTinyint, 3, kCLong, 4},
        {kSqlInteger, 10, kCLong, 4},
        // Ten digits, a sign and a decimal point.
        {kSqlNumeric, 10, kCChar, 12},
        {kSqlDecimal, 5, kCChar, 7},
        {kSqlNumeric, cap, kCChar, cap},
        {kSqlVarchar, 255, kCChar, 255},
        {kSqlChar, 10, kCChar, 10},
        // Long and wide texts get buffers that fit, up to the cap.
        {kSqlLongvarchar, 65536, kCChar, cap},
        {kSqlLongvarchar, 1000, kCChar, 1000},
        {kSqlWvarchar, 20, kCChar, 20},
        {kSqlWchar, 4, kCChar, 4},
        {kSqlWlongvarchar, 1ull << 40, kCChar, cap},
        {kSqlVarchar, 0xFFFFFFFFull, kCChar, cap},
        {kSqlVarchar, 0, kCChar, cap},  // size unknown
        {kSqlFloat, 15, kCFloat, 4},
        {kSqlDouble, 15, kCDouble, 8},
        {kSqlDate, 10, kCDate, 6},
        {kSqlTypeDate, 10, kCDate, 6},
        {kSqlTime, 8, kCTime, 6},
        {kSqlTypeTime, 8, kCTime, 6},
        {kSqlTimestamp, 23, kCTimestamp, 16},
        {kSqlTypeTimestamp, 23, kCTimestamp, 16},
        {kSqlReal, 7, kCChar, 256},
        {kSqlBigint, 20, kCChar, 256},
        {kSqlVarbinary, 1u << 30, kCChar, 256},
    };
    for (const Case& c : cases) {
        // No case expects 0 for either output, so one that the call leaves unwritten fails the
        // comparison.
        std::int16_t cType = 0;
        std::uint32_t size = 0;
        COdbcRecordset::GetCTypeForSqlType(c.sqlType, c.columnSize, cType, size);
        EXPECT_EQ(cType, c.cType) << c.sqlType << " " << c.columnSize;
        EXPECT_EQ(size, c.size) << c.sqlType << " " << c.columnSize;
    }
}

// Adds a filled table and a recordset to the open database of the base class.
class OdbcRecordsetTest : public OdbcDatabaseTest
{
protected:
    void SetUp() override
    {
        // Comes first because it opens the database that Execute needs.
        OdbcDatabaseTest::SetUp();
        // A failed ASSERT leaves just the function it stands in, so the base SetUp returns here
        // even when it failed. Without this check the statements below would run on a closed
        // database and bury the real cause.
        if (HasFatalFailure()) {
            return;
        }
        // The tests address these columns by index: id 0, small 1, body 2, name 3, day 4, clock 5,
        // stamp 6, real 7, flag 8. A new column belongs at the end, and the column count of 9 in
        // the tests changes with it.
        Execute("CREATE TABLE t (id INTEGER, small SMALLINT, body TEXT, name VARCHAR(255), "
                "day DATE, clock TIME, stamp TIMESTAMP, real DOUBLE, flag BIT)");
        // Each value probes a limit: 300 does not fit a byte, the name fills its 255 characters
        // exactly, and the timestamp carries a fraction of a second.
        Execute("INSERT INTO t VALUES (1, 300, '" + m_long + "', '" + m_full + "', '2024-02-29', "
                "'13:14:15', '2024-02-29 13:14:15.250', 2.5, 1)");
        Execute("INSERT INTO t VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
        // An empty text beside a NULL one, and a number stored as text, for the conversion tests.
        Execute("INSERT INTO t VALUES (3, -7, '', '2.5', NULL, NULL, NULL, -0.125, 0)");
        // SQLite does not enforce the length of a VARCHAR, so 1,000 characters go into a column
        // declared for 255.
        Execute("INSERT INTO t VALUES (4, 0, 'x', '" + m_long + "', NULL, NULL, NULL, 0, 0)");
    }

    // Opens the table ordered by id and moves to the row with that id.
    void OpenAt(std::int32_t id, std::uint32_t type = kDbForwardReadOnly)
    {
        ASSERT_TRUE(m_recordset.Open("SELECT * FROM t ORDER BY id", type, 0))
            << Diagnostics(m_database);
        // Open stands on the first row already, so id 1 takes no move and id 4 takes three. This
        // works because the ids run from 1 to 4 without a gap.
        for (std::int32_t i = 1; i < id; ++i) {
            ASSERT_TRUE(m_recordset.MoveNext());
        }
        ASSERT_FALSE(m_recordset.IsEOF());
    }

    // Reads column 0, so the query must select id first. The -1 it starts from matches no row. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    std::int32_t CurrentId()
    {
        std::int32_t id = -1;
        EXPECT_TRUE(m_recordset.GetField(0, &id));
        return id;
    }

    const std::string m_long = std::string(1000, 'L');
    const std::string m_full = std::string(255, 'F');
    // Derived members are destroyed before those of the base class, so the recordset is gone
    // before the database it points to.
    COdbcRecordset m_recordset{&m_database};
};

TEST_F(OdbcRecordsetTest, ColumnsAndTheirKinds)
{
    OpenAt(1);
    ASSERT_EQ(m_recordset.GetColumnCount(), 9);
    struct Case {
        const char* name;
        std::uint32_t kind;
        std::uint32_t size;
    };
    // The body gets the capped size and not its actual length, while name keeps its declared 255.
    // A bit has no kind of its own and counts as kDbKindOther with one byte.
    const Case cases[] = {
        {"id", kDbKindInteger, 4},   {"small", kDbKindInteger, 4},
        {"body", kDbKindText, COdbcRecordset::kMaxTextSize},
        {"name", kDbKindText, 255},  {"day", kDbKindDate, 6},
        {"clock", kDbKindTime, 6},   {"stamp", kDbKindTimestamp, 16},
        {"real", kDbKindDouble, 8},  {"flag", kDbKindOther, 1},
    };
    for (std::int16_t i = 0; i < 9; ++i) {
        char name[64];
        ASSERT_TRUE(m_recordset.GetColumnName(i, name, sizeof name));
        EXPECT_STREQ(name, cases[i].name);
        EXPECT_EQ(m_recordset.GetColumnType(i), cases[i].kind) << cases[i].name;
        EXPECT_EQ(m_recordset.GetColumnSize(i), cases[i].size) << cases[i].name;
        EXPECT_EQ(m_recordset.GetColumnIndex(cases[i].name), i);
    }
    EXPECT_EQ(m_recordset.GetColumnIndex("Body"), -1);  // case counts
    EXPECT_EQ(m_recordset.GetColumnIndex("missing"), -1);
    EXPECT_EQ(m_recordset.GetColumnIndex(nullptr), -1);

    char cut[4] = "xyz";
    // The size includes the terminator, so 3 leaves "bo" of "body". Size 0 also succeeds but
    // writes nothing, which is why the earlier "bo" is still there.
    EXPECT_TRUE(m_recordset.GetColumnName(2, cut, 3));
    EXPECT_STREQ(cut, "bo");
    EXPECT_TRUE(m_recordset.GetColumnName(2, cut, 0));
    EXPECT_STREQ(cut, "bo");
    // A bad index gives kDbKindOther, which the flag column has as well; the size of 0 is what
    // tells the two apart. The casts give the list the type that the calls take.
    for (std::int16_t bad : {std::int16_t(-1), std::int16_t(9)}) {
        EXPECT_FALSE(m_recordset.GetColumnName(bad, cut, sizeof cut));
        EXPECT_EQ(m_recordset.GetColumnType(bad), kDbKindOther);
        EXPECT_EQ(m_recordset.GetColumnSize(bad), 0u);
    }
}

TEST_F(OdbcRecordsetTest, EveryFieldFormOnAFullRow)
{
    OpenAt(1);
    std::int32_t integer = 0;
    EXPECT_TRUE(m_recordset.GetField(1, &integer));
    EXPECT_EQ(integer, 300);
    bool flag = false;
    // An integer column may be read as a bool: 300 is not zero, so it is true.
    EXPECT_TRUE(m_recordset.GetField(1, &flag));
    EXPECT_TRUE(flag);
    // Reset so that the next read has to set it.
    flag = false;
    EXPECT_TRUE(m_recordset.GetField(8, &flag));
    EXPECT_TRUE(flag);

    CStringA text;
    EXPECT_TRUE(m_recordset.GetField(2, text));
    EXPECT_EQ(text, m_long);
    EXPECT_TRUE(m_recordset.GetField(3, text));
    EXPECT_EQ(text, m_full);
    char buffer[300];
    EXPECT_TRUE(m_recordset.GetField(3, buffer, sizeof buffer));
    EXPECT_EQ(std::string(buffer), m_full);
    // Room for five characters and the terminator. A text cut to the caller's buffer is still a
    // success, unlike one that was cut to its column when it was fetched.
    EXPECT_TRUE(m_recordset.GetField(3, buffer, 6));
    EXPECT_STREQ(buffer, "FFFFF");
    EXPECT_TRUE(m_recordset.GetField(3, buffer, 1));
    EXPECT_STREQ(buffer, "");
    buffer[0] = 'q';
    // Size 0 succeeds without writing even a terminator.
    EXPECT_TRUE(m_recordset.GetField(3, buffer, 0));
    EXPECT_EQ(buffer[0], 'q');

    // Fields that the column's kind lacks are cleared, and so is the fraction of a second.
    SYSTEMTIME time = kStale;
    EXPECT_TRUE(m_recordset.GetField(4, &time));
    // The third number stays 0 although this date was a Thursday, so the day of the week is not
    // worked out. Callers must not rely on it.
    EXPECT_EQ(Fields(time), (std::vector<int>{2024, 2, 0, 29, 0, 0, 0, 0}));
    time = kStale;
    EXPECT_TRUE(m_recordset.GetField(5, &time));
    EXPECT_EQ(Fields(time), (std::vector<int>{0, 0, 0, 0, 13, 14, 15, 0}));
    time = kStale;
    EXPECT_TRUE(m_recordset.GetField(6, &time));
    EXPECT_EQ(Fields(time), (std::vector<int>{2024, 2, 0, 29, 13, 14, 15, 0}));

    double real = 0;
    EXPECT_TRUE(m_recordset.GetField(7, &real));
    EXPECT_EQ(real, 2.5);
}

// Shows which conversions are refused and what a refused read leaves behind. Text turns into float
// or double but not into an integer, bool or time, and a number does not turn into text.
TEST_F(OdbcRecordsetTest, FormsThatDoNotFitTheColumnFail)
{
    OpenAt(3);
    std::int32_t integer = 77;
    bool flag = true;
    float single = 9;
    double real = 9;
    CStringA text = "kept";
    SYSTEMTIME time = kStale;

    EXPECT_FALSE(m_recordset.GetField(3, &integer));  // text
    EXPECT_FALSE(m_recordset.GetField(3, &flag));
    EXPECT_FALSE(m_recordset.GetField(3, &time));
    // Times are the exception: they are cleared before the column is checked, whereas integer,
    // real and text keep their old values on failure.
    EXPECT_EQ(time.wYear, 0);  // cleared all the same
    EXPECT_FALSE(m_recordset.GetField(0, text));  // integer
    // A double column is not narrowed to float, although a text column can be read as one.
    EXPECT_FALSE(m_recordset.GetField(7, &single));  // double
    EXPECT_FALSE(m_recordset.GetField(7, &integer));
    EXPECT_FALSE(m_recordset.GetField(1, &real));  // integer
    EXPECT_EQ(integer, 77);
    EXPECT_EQ(real, 9);
    EXPECT_EQ(text, "kept");

    // Text that holds a number reads as one; text that does not reads as 0.
    EXPECT_TRUE(m_recordset.GetField(3, &real));
    EXPECT_EQ(real, 2.5);
    EXPECT_TRUE(m_recordset.GetField(3, &single));
    EXPECT_EQ(single, 2.5f);
    // The body of row 3 is an empty text. That gives 0 and success, so the return value does not
    // tell whether there was a number.
    EXPECT_TRUE(m_recordset.GetField(2, &real));
    EXPECT_EQ(real, 0);

    for (std::int16_t bad : {std::int16_t(-1), std::int16_t(9)}) {
        char buffer[8];
        EXPECT_FALSE(m_recordset.GetField(bad, text));
        EXPECT_FALSE(m_recordset.GetField(bad, &time));
        EXPECT_FALSE(m_recordset.GetField(bad, buffer, sizeof buffer));
        EXPECT_FALSE(m_recordset.GetField(bad, &flag));
        EXPECT_FALSE(m_recordset.GetField(bad, &real));
        EXPECT_FALSE(m_recordset.GetField(bad, &single));
        EXPECT_FALSE(m_recordset.GetField(bad, &integer));
    }
}

// A NULL counts as a successful read of 0, an empty text or an empty time. A caller cannot tell it
// from a stored zero by these calls, and the starting values show that the output really is
// overwritten.
TEST_F(OdbcRecordsetTest, NullsReadAsClearedValues)
{
    OpenAt(2);
    std::int32_t integer = 77;
    EXPECT_TRUE(m_recordset.GetField(1, &integer));
    EXPECT_EQ(integer, 0);
    CStringA text = "old";
    EXPECT_TRUE(m_recordset.GetField(2, text));
    EXPECT_EQ(text, "");
    for (std::int16_t column : {4, 5, 6}) {
        SYSTEMTIME time = kStale;
        EXPECT_TRUE(m_recordset.GetField(column, &time));
        EXPECT_EQ(Fields(time), Fields(SYSTEMTIME{})) << column;
    }
    double real = 1;
    EXPECT_TRUE(m_recordset.GetField(7, &real));
    EXPECT_EQ(real, 0);
}

// The false return here reports lost characters, not a missing value: the first 255 are still
// delivered.
TEST_F(OdbcRecordsetTest, TextCutToItsColumnIsReported)
{
    // 1,000 characters in a VARCHAR(255) column: the driver cuts them to the buffer.
    OpenAt(4);
    CStringA text;
    EXPECT_FALSE(m_recordset.GetField(3, text));
    EXPECT_EQ(text, std::string(255, 'L'));
    char buffer[16];
    // The value was cut when the row was fetched, so each later read of it reports the loss,
    // whatever the size of the destination. The read as a number below fails for the same reason.
    EXPECT_FALSE(m_recordset.GetField(3, buffer, sizeof buffer));
    double real = 0;
    EXPECT_FALSE(m_recordset.GetField(3, &real));
    // The next row's values are whole again.
    ASSERT_TRUE(m_recordset.MoveNext());
    // Row 4 is the last one, so this move goes past the end. A field read there succeeds and is
    // empty, and the previous row's cut is no longer reported.
    EXPECT_TRUE(m_recordset.IsEOF());
    EXPECT_TRUE(m_recordset.GetField(3, text));
    EXPECT_EQ(text, "");
}

// The SQLite3 driver describes every TEXT column as 65,536 bytes, whatever it holds: such a
// column is read whole, in parts, and so are the columns after it.
TEST_F(OdbcRecordsetTest, LongTextsAreReadWhole)
{
    // Cycles through the 75 characters from '0' to 'z'. None of them is a quote, so the text can
    // stand in an SQL literal as it is, and a part that is lost or put in the wrong place shifts
    // the pattern and shows in the comparison.
    const auto pattern = [](std::size_t length) {
        std::string text(length, ' ');
        for (std::size_t i = 0; i < length; ++i) {
            text[i] = static_cast<char>('0' + i % 75);
        }
        return text;
    };
    constexpr std::size_t part = COdbcRecordset::kMaxTextSize;
    // One below, at and above a whole number of parts, where forgetting the terminator's byte
    // would lose or double a character.
    const std::size_t kLengths[] = {0, 1, part - 1, part, part + 1, 2 * part, 2 * part + 1, 100 * 1024};
    Execute("CREATE TABLE big (id INTEGER, body TEXT, after INTEGER, tail VARCHAR(10), note TEXT)");
    for (std::size_t i = 0; i < std::size(kLengths); ++i) {
        const std::string n = std::to_string(i);
        // Appending a "0" to the row's index makes the after value ten times the index: row 3 gets
        // 30. The note is a second long text behind short columns, at half the length of the
        // first.
        Execute("INSERT INTO big VALUES (" + n + ", '" + pattern(kLengths[i]) + "', " + n +
                "0, 'tail" + n + "', '" + pattern(kLengths[i] / 2) + "')");
    }
    // The id of 99 sorts this row last, behind the eight with text.
    Execute("INSERT INTO big VALUES (99, NULL, NULL, NULL, NULL)");

    // Static because the test scrolls back later on.
    ASSERT_TRUE(m_recordset.Open("SELECT * FROM big ORDER BY id", kDbStaticReadOnly, 0))
        << Diagnostics(m_database);
    EXPECT_EQ(m_recordset.GetColumnSize(1), part);
    EXPECT_EQ(m_recordset.GetColumnType(1), kDbKindText);
    // The move is part of the loop header, so after the eighth text the recordset stands on the
    // row of NULLs, which the checks after the loop read.
    for (std::size_t i = 0; i < std::size(kLengths); ++i, m_recordset.MoveNext()) {
        SCOPED_TRACE(kLengths[i]);
        ASSERT_FALSE(m_recordset.IsEOF());
        CStringA body;
        ASSERT_TRUE(m_recordset.GetField(1, body));
        EXPECT_EQ(body.size(), kLengths[i]);
        // Compared inside EXPECT_TRUE so that a failure does not print up to 100 KB of text; the
        // size check above says enough.
        EXPECT_TRUE(body == pattern(kLengths[i]));
        std::int32_t after = -1;
        EXPECT_TRUE(m_recordset.GetField(2, &after));
        EXPECT_EQ(after, static_cast<std::int32_t>(i * 10));
        CStringA tail;
        EXPECT_TRUE(m_recordset.GetField(3, tail));
        EXPECT_EQ(tail, "tail" + std::to_string(i));
        CStringA note;
        EXPECT_TRUE(m_recordset.GetField(4, note));
        EXPECT_TRUE(note == pattern(kLengths[i] / 2));
        // A buffer of the caller's size gets the start of the whole text.
        char start[8] = "";
        // Column 1 is read a second time, after columns 2 to 4. Reads must therefore be repeatable
        // and free of any column order, even for a value that was fetched in parts.
        EXPECT_TRUE(m_recordset.GetField(1, start, sizeof start));
        EXPECT_EQ(std::string(start), pattern(kLengths[i]).substr(0, 7));
    }
    // NULLs read as cleared values here too.
    CStringA body = "old";
    EXPECT_TRUE(m_recordset.GetField(1, body));
    EXPECT_EQ(body, "");
    std::int32_t after = 5;
    EXPECT_TRUE(m_recordset.GetField(2, &after));
    EXPECT_EQ(after, 0);

    // Scrolling back reads the long value again, whole.
    ASSERT_TRUE(m_recordset.MoveAbs(8)) << Diagnostics(m_database);
    ASSERT_TRUE(m_recordset.GetField(1, body));
    EXPECT_TRUE(body == pattern(100 * 1024));
    ASSERT_TRUE(m_recordset.MovePrev());
    ASSERT_TRUE(m_recordset.GetField(1, body));
    EXPECT_TRUE(body == pattern(2 * part + 1));

    // A number in a long text column.
    ASSERT_TRUE(m_recordset.Open("SELECT body FROM t WHERE id = 4", kDbForwardReadOnly, 0));
    double real = 1;
    EXPECT_TRUE(m_recordset.GetField(0, &real));
    EXPECT_EQ(real, 0);
    // The body of row 3 is empty, so the joined text is just "2.5".
    ASSERT_TRUE(m_recordset.Open("SELECT '2.5' || body FROM t WHERE id = 3", kDbForwardReadOnly, 0));
    EXPECT_TRUE(m_recordset.GetField(0, &real));
    EXPECT_EQ(real, 2.5);
}

TEST_F(OdbcRecordsetTest, ForwardOnlyCursor)
{
    // Leaves rows 3 and 4, enough for one move inside the result and one past its end.
    ASSERT_TRUE(m_recordset.Open("SELECT id FROM t WHERE id > 2 ORDER BY id", kDbForwardReadOnly,
                                 0));
    EXPECT_TRUE(m_recordset.IsOpen());
    EXPECT_EQ(CurrentId(), 3);
    ASSERT_TRUE(m_recordset.MoveNext());
    EXPECT_EQ(CurrentId(), 4);
    // Past the end is a success that leaves no current row, and stays so.
    EXPECT_TRUE(m_recordset.MoveNext());
    EXPECT_TRUE(m_recordset.IsEOF());
    EXPECT_TRUE(m_recordset.MoveNext());
    EXPECT_TRUE(m_recordset.IsEOF());

    m_database.GetErrors()->Clear();
    // A forward-only cursor refuses to go back or to jump. Clearing the errors before each call
    // proves that the refusal itself left the diagnostic.
    EXPECT_FALSE(m_recordset.MovePrev());
    EXPECT_GE(m_database.GetErrors()->GetCount(), 1);
    m_database.GetErrors()->Clear();
    EXPECT_FALSE(m_recordset.MoveAbs(1));
    EXPECT_GE(m_database.GetErrors()->GetCount(), 1);
    // A single statement has no further result.
    EXPECT_FALSE(m_recordset.NextResultset());

    m_recordset.Close();
    EXPECT_FALSE(m_recordset.IsOpen());
    // A closed recordset counts as being at the end, but its moves and reads fail, while on an
    // open one at the end they succeed.
    EXPECT_TRUE(m_recordset.IsEOF());
    EXPECT_EQ(m_recordset.GetColumnCount(), 0);
    EXPECT_EQ(m_recordset.GetRowCount(), 0);
    EXPECT_FALSE(m_recordset.MoveNext());
    std::int32_t id = 0;
    EXPECT_FALSE(m_recordset.GetField(0, &id));
    m_recordset.Close();
}

TEST_F(OdbcRecordsetTest, StaticCursorScrolls)
{
    ASSERT_TRUE(m_recordset.Open("SELECT id FROM t ORDER BY id", kDbStaticReadOnly, 0))
        << Diagnostics(m_database);
    EXPECT_EQ(CurrentId(), 1);
    struct Step {
        // The moves return int and not bool, as does IsEOF, which is therefore compared with 0
        // below. MoveAbs takes an argument, so it cannot stand in the table.
        int (COdbcRecordset::*move)();
        std::int32_t id;  // 0: past an end
    };
    // Starts on row 1 and crosses both ends. MovePrev from row 1 leaves no current row, and the
    // MoveNext after it comes back to row 1 rather than 2.
    const Step steps[] = {
        {&COdbcRecordset::MoveLast, 4},  {&COdbcRecordset::MovePrev, 3},
        {&COdbcRecordset::MoveFirst, 1}, {&COdbcRecordset::MovePrev, 0},
        {&COdbcRecordset::MoveNext, 1},  {&COdbcRecordset::MoveNext, 2},
        {&COdbcRecordset::MoveLast, 4},  {&COdbcRecordset::MoveNext, 0},
    };
    for (const Step& step : steps) {
        EXPECT_TRUE((m_recordset.*step.move)()) << Diagnostics(m_database);
        // IsEOF also answers true before the first row, so it means no current row and not just
        // the end.
        EXPECT_EQ(m_recordset.IsEOF() != 0, step.id == 0);
        if (step.id != 0) {
            EXPECT_EQ(CurrentId(), step.id);
        }
    }
    ASSERT_TRUE(m_recordset.MoveAbs(3));
    EXPECT_EQ(CurrentId(), 3);
    // A row number beyond the result behaves like a move past the end: success with no current
    // row.
    EXPECT_TRUE(m_recordset.MoveAbs(99));
    EXPECT_TRUE(m_recordset.IsEOF());
    m_recordset.Close();
    EXPECT_EQ(m_recordset.GetRowNumber(), -1);
}

TEST_F(OdbcRecordsetTest, OpenResults)
{
    // No row: success with no current row at once.
    m_database.SetQueryTimeout(3);
    ASSERT_TRUE(m_recordset.Open("SELECT * FROM t WHERE id > 99", kDbForwardReadOnly, 0));
    EXPECT_TRUE(m_recordset.IsEOF());
    // The columns are known even when no row came back, so a caller can still read the headings.
    EXPECT_EQ(m_recordset.GetColumnCount(), 9);

    // A failing query leaves its diagnostics.
    m_database.GetErrors()->Clear();
    EXPECT_FALSE(m_recordset.Open("SELECT * FROM missing", kDbForwardReadOnly, 0));
    ASSERT_GE(m_database.GetErrors()->GetCount(), 1);
    char source[32];
    m_database.GetErrors()->GetError(0)->GetSource(source, sizeof source);
    EXPECT_STREQ(source, "[SQLite]");
    // After a failed Open there is no current row, so a loop that runs until IsEOF ends at once.
    EXPECT_TRUE(m_recordset.IsEOF());

    // Reopening replaces the columns.
    ASSERT_TRUE(m_recordset.Open("SELECT name, id FROM t WHERE id = 3", kDbForwardReadOnly, 0));
    EXPECT_EQ(m_recordset.GetColumnCount(), 2);
    CStringA name;
    EXPECT_TRUE(m_recordset.GetField(0, name));
    EXPECT_EQ(name, "2.5");

    // The SQLite3 driver names no cursors: the refusal leaves the manager's diagnostic.
    m_database.GetErrors()->Clear();
    EXPECT_FALSE(m_recordset.SetCursorName("listing"));
    EXPECT_GE(m_database.GetErrors()->GetCount(), 1);
    char cursor[64] = "";
    // ODBC makes up a name for a cursor that was given none, so the text is not empty even after
    // the refused SetCursorName.
    EXPECT_TRUE(m_recordset.GetCursorName(cursor, sizeof cursor));
    EXPECT_STRNE(cursor, "");
    // Size 0 is a failure here, whereas GetColumnName and the text form of GetField accept it and
    // write nothing.
    EXPECT_FALSE(m_recordset.GetCursorName(cursor, 0));
    EXPECT_TRUE(m_recordset.Cancel());
}

}  // namespace
