/*
 * Drives COdbcCommand against a SQLite database through ODBC, in the order Create, SetParam,
 * Execute, Close. Numbers, flags and times are bound by address: Execute reads the variables at
 * each run, so they must stay alive and a new value needs only an assignment. Results are checked
 * with a separate recordset or with one that Execute fills from the command's own statement.
 * Failures leave their diagnostics in the error list of the shared database object, which the
 * tests clear before they provoke one.
 */
#include "exchange/db/odbccommand.h"
#include "exchange/db/odbcrecordset.h"
#include "platform/oledate.h"
#include "test_db_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the time through COleDateTime, whose constructor takes whole seconds, so the milliseconds
// are put in afterwards. An impossible date fails the expectation, but the function still returns.
SYSTEMTIME MakeTime(int year, int month, int day, int hour, int minute, int second,
                    int milliseconds = 0)
{
    SYSTEMTIME time{};
    EXPECT_TRUE(COleDateTime(year, month, day, hour, minute, second).GetAsSystemTime(time));
    time.wMilliseconds = static_cast<WORD>(milliseconds);
    return time;
}

// Gives each test a table with a column for every kind of parameter. Both floating-point columns
// are DOUBLE, so the float values in the tests are ones that binary holds exactly, such as 0.25.
// The UNIQUE on num provides a row that the database refuses.
class OdbcCommandTest : public OdbcDatabaseTest
{
protected:
    void SetUp() override
    {
        OdbcDatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the connection is used.
        if (HasFatalFailure()) {
            return;
        }
        Execute("CREATE TABLE p (txt TEXT, num INTEGER UNIQUE, dbl DOUBLE, flt DOUBLE, flag BIT, "
                "day DATE, clock TIME, stamp TIMESTAMP)");
    }

    // The rows of a query as texts, each row's columns joined by "|".
    std::vector<std::string> Rows(const char* sql)
    {
        std::vector<std::string> rows;
        COdbcRecordset recordset(&m_database);
        EXPECT_TRUE(recordset.Open(sql, kDbForwardReadOnly, 0)) << sql << Diagnostics(m_database);
        for (; !recordset.IsEOF(); recordset.MoveNext()) {
            std::string row;
            for (std::int16_t i = 0; i < recordset.GetColumnCount(); ++i) {
                CStringA text;
                EXPECT_TRUE(recordset.GetField(i, text)) << sql << " column " << i;
                row += (i != 0 ? "|" : "") + text;
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The database is a member of the base class, so it is constructed before the command and
    // destroyed after it.
    COdbcCommand m_command{&m_database};
};

TEST_F(OdbcCommandTest, PreparedInsertWithEveryKindRunsAgainWithNewValues)
{
    ASSERT_TRUE(m_command.Create("INSERT INTO p VALUES (?, ?, ?, ?, ?, ?, ?, ?)", 0,
                                 kDbCommandPrepared))
        << Diagnostics(m_database);
    // Quotes, a line break, a semicolon and a comment mark would change a statement put together
    // from text. As a parameter, the value must come back unchanged, together with its thousand
    // further characters.
    CStringA text = "5 o'clock\r\n\"quoted\"; DROP TABLE p; --" + std::string(1000, 'x');
    std::int32_t number = -300;
    double real = 2.5;
    float single = 0.25f;
    bool flag = true;
    SYSTEMTIME day = MakeTime(2024, 2, 29, 0, 0, 0);
    // The kind chooses the part of the SYSTEMTIME that is stored: of this one only 13:14:15
    // arrives, and the date is dropped.
    SYSTEMTIME clock = MakeTime(2000, 1, 1, 13, 14, 15);
    SYSTEMTIME stamp = MakeTime(1999, 12, 31, 23, 59, 58, 250);
    // Parameter indexes count from zero, in the order of the question marks.
    ASSERT_TRUE(m_command.SetParam(0, text));
    ASSERT_TRUE(m_command.SetParam(1, &number));
    ASSERT_TRUE(m_command.SetParam(2, &real));
    ASSERT_TRUE(m_command.SetParam(3, &single));
    ASSERT_TRUE(m_command.SetParam(4, &flag));
    ASSERT_TRUE(m_command.SetParam(5, &day, kDbKindDate));
    ASSERT_TRUE(m_command.SetParam(6, &clock, kDbKindTime));
    ASSERT_TRUE(m_command.SetParam(7, &stamp, kDbKindTimestamp));
    ASSERT_TRUE(m_command.Execute(nullptr)) << Diagnostics(m_database);
    EXPECT_EQ(m_command.GetRowCount(), 1);

    // The bound storage is read again at each execution.
    const char fixed[] = "abcdef";
    // The explicit length binds "abc" out of the longer text. Only this parameter is bound again;
    // the other seven get their new values by assignment.
    ASSERT_TRUE(m_command.SetParam(0, fixed, 3));
    number = 7;
    real = -0.125;
    single = 1.5f;
    flag = false;
    day = MakeTime(1970, 1, 2, 0, 0, 0);
    clock = MakeTime(2000, 1, 1, 0, 0, 1);
    stamp = MakeTime(2024, 6, 1, 8, 0, 0);
    ASSERT_TRUE(m_command.Execute(nullptr)) << Diagnostics(m_database);
    m_command.Close();

    // The casts let the database write the values as text, so the check sees what was stored.
    // Ordering by num puts the first insert, with -300, before the second, with 7.
    const std::vector<std::string> rows = Rows(
        "SELECT txt, CAST(num AS TEXT), CAST(dbl AS TEXT), CAST(flt AS TEXT), CAST(flag AS TEXT), "
        "CAST(day AS TEXT), CAST(clock AS TEXT), CAST(stamp AS TEXT) FROM p ORDER BY num");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], text + "|-300|2.5|0.25|1|2024-02-29|13:14:15|1999-12-31 23:59:58.250");
    EXPECT_EQ(rows[1], "abc|7|-0.125|1.5|0|1970-01-02|00:00:01|2024-06-01 08:00:00.000");

    // Read back through the typed forms too.
    COdbcRecordset recordset(&m_database);
    ASSERT_TRUE(recordset.Open("SELECT num, dbl, flag, stamp FROM p ORDER BY num",
                               kDbForwardReadOnly, 0));
    std::int32_t readNumber = 0;
    double readReal = 0;
    bool readFlag = false;
    SYSTEMTIME readStamp{};
    EXPECT_TRUE(recordset.GetField(0, &readNumber));
    EXPECT_TRUE(recordset.GetField(1, &readReal));
    EXPECT_TRUE(recordset.GetField(2, &readFlag));
    EXPECT_TRUE(recordset.GetField(3, &readStamp));
    EXPECT_EQ(readNumber, -300);
    EXPECT_EQ(readReal, 2.5);
    EXPECT_TRUE(readFlag);
    // The expected value has whole seconds only; the 250 milliseconds are checked in the text form
    // above.
    EXPECT_EQ(COleDateTime(readStamp), COleDateTime(1999, 12, 31, 23, 59, 58));
}

// Whether a date is NULL is decided by its year at SetParam, while the date itself is read at
// Execute. A year of 0 therefore gives NULL in row 1, where it was there at binding, but
// 1970-01-01 in row 3, where it came later.
TEST_F(OdbcCommandTest, DatesSentAtExecution)
{
    ASSERT_TRUE(m_command.Create("INSERT INTO p (num, day) VALUES (?, ?)", 0, kDbCommandPrepared));
    std::int32_t number = 1;
    SYSTEMTIME day{};  // year 0 when bound: NULL
    ASSERT_TRUE(m_command.SetParam(0, &number));
    ASSERT_TRUE(m_command.SetParam(1, &day, kDbKindDate));
    ASSERT_TRUE(m_command.Execute(nullptr)) << Diagnostics(m_database);

    day = MakeTime(2010, 5, 6, 0, 0, 0);
    // The date is filled in before this call, because the year found here decides about NULL.
    ASSERT_TRUE(m_command.SetParam(1, &day, kDbKindDate));
    number = 2;
    ASSERT_TRUE(m_command.Execute(nullptr)) << Diagnostics(m_database);
    // Cleared after binding: sent as the first day of 1970.
    day.wYear = 0;
    number = 3;
    ASSERT_TRUE(m_command.Execute(nullptr)) << Diagnostics(m_database);

    // IFNULL turns a NULL into a visible word, so it cannot be mistaken for an empty text.
    EXPECT_EQ(Rows("SELECT CAST(num AS TEXT), IFNULL(CAST(day AS TEXT), 'NULL') FROM p ORDER BY num"),
              (std::vector<std::string>{"1|NULL", "2|2010-05-06", "3|1970-01-01"}));
}

TEST_F(OdbcCommandTest, ParameterIndexes)
{
    ASSERT_TRUE(m_command.Create("INSERT INTO p (txt, num, flt, day) VALUES (?, ?, ?, ?)", 0,
                                 kDbCommandPrepared));
    CStringA text = "t";
    std::int32_t number = 4;
    float single = 0.5f;
    double real = 1;
    bool flag = false;
    SYSTEMTIME day = MakeTime(2001, 2, 3, 0, 0, 0);
    // Valid indexes run from 0 to kDbMaxParams - 1, so the first two values lie just outside. Each
    // overload has to refuse them, and the same command must still accept the valid bindings that
    // follow.
    for (std::int16_t bad : {std::int16_t(-1), kDbMaxParams, std::int16_t(1000)}) {
        EXPECT_FALSE(m_command.SetParam(bad, text)) << bad;
        EXPECT_FALSE(m_command.SetParam(bad, &day, kDbKindDate)) << bad;
        EXPECT_FALSE(m_command.SetParam(bad, &real)) << bad;
        EXPECT_FALSE(m_command.SetParam(bad, &single)) << bad;
        EXPECT_FALSE(m_command.SetParam(bad, &flag)) << bad;
        EXPECT_FALSE(m_command.SetParam(bad, "x", kDbNullTerminated)) << bad;
        EXPECT_FALSE(m_command.SetParam(bad, &number)) << bad;
    }
    // Bound out of order: the date at 3 is found at execution, each keeps its own length.
    ASSERT_TRUE(m_command.SetParam(0, text));
    ASSERT_TRUE(m_command.SetParam(1, &number));
    ASSERT_TRUE(m_command.SetParam(3, &day, kDbKindDate));
    ASSERT_TRUE(m_command.SetParam(2, &single));
    ASSERT_TRUE(m_command.Execute(nullptr)) << Diagnostics(m_database);
    EXPECT_EQ(Rows("SELECT txt, CAST(num AS TEXT), CAST(flt AS TEXT), CAST(day AS TEXT) FROM p"),
              (std::vector<std::string>{"t|4|0.5|2001-02-03"}));
}

TEST_F(OdbcCommandTest, ResultsIntoARecordset)
{
    Execute("INSERT INTO p (txt, num) VALUES ('one', 1), ('two', 2), ('three', 3)");
    COdbcRecordset recordset(&m_database);
    std::int32_t limit = 1;

    // Direct execution from the kept text.
    ASSERT_TRUE(m_command.Create("SELECT txt FROM p WHERE num > ? ORDER BY num",
                                 kDbForwardReadOnly, 0));
    ASSERT_TRUE(m_command.SetParam(0, &limit));
    ASSERT_TRUE(m_command.Execute(&recordset)) << Diagnostics(m_database);
    CStringA text;
    ASSERT_FALSE(recordset.IsEOF());
    EXPECT_TRUE(recordset.GetField(0, text));
    EXPECT_EQ(text, "two");
    ASSERT_TRUE(recordset.MoveNext());
    EXPECT_TRUE(recordset.GetField(0, text));
    EXPECT_EQ(text, "three");
    // Stepping past the last row is itself a success. Only IsEOF tells that no row is left, so a
    // loop must not use the result of MoveNext as its end.
    ASSERT_TRUE(recordset.MoveNext());
    EXPECT_TRUE(recordset.IsEOF());
    // Closing the set ends the cursor, also one left before its end, so the kept text can
    // run again.
    for (std::int32_t newLimit : {0, 2}) {
        recordset.Close();
        limit = newLimit;
        ASSERT_TRUE(m_command.Execute(&recordset)) << Diagnostics(m_database);
        ASSERT_FALSE(recordset.IsEOF());
    }
    EXPECT_TRUE(recordset.GetField(0, text));
    EXPECT_EQ(text, "three");
    // The set reads from the command's statement, so it is closed before the command.
    recordset.Close();
    m_command.Close();

    // Prepared: executed again into the same set with a new parameter value.
    limit = 1;
    ASSERT_TRUE(m_command.Create("SELECT txt FROM p WHERE num = ?", kDbForwardReadOnly,
                                 kDbCommandPrepared));
    ASSERT_TRUE(m_command.SetParam(0, &limit));
    ASSERT_TRUE(m_command.Execute(&recordset));
    EXPECT_TRUE(recordset.GetField(0, text));
    EXPECT_EQ(text, "one");
    limit = 3;
    // Unlike the unprepared runs above, the set stays open here: executing again replaces its rows
    // and puts it on the first new one.
    ASSERT_TRUE(m_command.Execute(&recordset)) << Diagnostics(m_database);
    ASSERT_FALSE(recordset.IsEOF());
    EXPECT_TRUE(recordset.GetField(0, text));
    EXPECT_EQ(text, "three");
    limit = 99;
    // No row matches 99. The execution still succeeds, and the set is at its end at once.
    ASSERT_TRUE(m_command.Execute(&recordset));
    EXPECT_TRUE(recordset.IsEOF());
    // The set lets go of the command's statement; the command then runs without it.
    recordset.Close();
    EXPECT_TRUE(m_command.Execute(nullptr));
    m_command.Close();
    EXPECT_FALSE(m_command.IsOpen());
}

TEST_F(OdbcCommandTest, RowCountsAndFailures)
{
    Execute("INSERT INTO p (num) VALUES (1), (2)");
    // Without kDbCommandPrepared the command keeps the text and runs it directly at each Execute.
    ASSERT_TRUE(m_command.Create("UPDATE p SET txt = 'u' WHERE num >= ?", 0, 0));
    std::int32_t from = 1;
    ASSERT_TRUE(m_command.SetParam(0, &from));
    ASSERT_TRUE(m_command.Execute(nullptr));
    EXPECT_EQ(m_command.GetRowCount(), 2);
    from = 99;  // matches nothing: still a success
    // ODBC can answer an update that touches no row with SQL_NO_DATA, which must not be reported
    // as a failure.
    ASSERT_TRUE(m_command.Execute(nullptr)) << Diagnostics(m_database);
    EXPECT_EQ(m_command.GetRowCount(), 0);

    // A refused row leaves the driver's diagnostics, and the command closes after it.
    ASSERT_TRUE(m_command.Create("INSERT INTO p (num) VALUES (?)", 0, kDbCommandPrepared));
    // The number 2 is already in the table, so the UNIQUE constraint refuses the insert.
    std::int32_t duplicate = 2;
    ASSERT_TRUE(m_command.SetParam(0, &duplicate));
    // Clearing first makes sure that the error counted below comes from this execution.
    m_database.GetErrors()->Clear();
    EXPECT_FALSE(m_command.Execute(nullptr));
    // Asserted because the first error is read right after it.
    ASSERT_GE(m_database.GetErrors()->GetCount(), 1);
    char source[32], description[256];
    m_database.GetErrors()->GetError(0)->GetSource(source, sizeof source);
    m_database.GetErrors()->GetError(0)->GetDescription(description, sizeof description);
    EXPECT_STREQ(source, "[SQLite]");
    EXPECT_NE(std::string(description).find("UNIQUE"), std::string::npos) << description;
    m_command.Close();
    // A closed command refuses to run or to bind and reports no rows; the row count of an earlier
    // run does not linger.
    EXPECT_FALSE(m_command.Execute(nullptr));
    EXPECT_EQ(m_command.GetRowCount(), 0);
    EXPECT_FALSE(m_command.SetParam(0, &duplicate));

    m_database.GetErrors()->Clear();
    // An empty text is refused by Create itself, and the refusal also leaves an entry in the error
    // list.
    EXPECT_FALSE(m_command.Create("", 0, kDbCommandPrepared));
    EXPECT_GE(m_database.GetErrors()->GetCount(), 1);
    // Kept unprepared, a text fails only when it runs.
    ASSERT_TRUE(m_command.Create("INSERT INTO missing VALUES (1)", 0, 0));
    m_database.GetErrors()->Clear();
    EXPECT_FALSE(m_command.Execute(nullptr));
    EXPECT_GE(m_database.GetErrors()->GetCount(), 1);
    // Index 0 is in range, so the refusal is due to the null pointer, from which no length could
    // be counted.
    EXPECT_FALSE(m_command.SetParam(0, nullptr, kDbNullTerminated));
}

TEST_F(OdbcCommandTest, StatementOptions)
{
    ASSERT_TRUE(m_command.Create("SELECT 1", kDbStaticReadOnly, kDbCommandPrepared));
    m_command.SetQueryTimeout(2);
    // The first argument is ODBC's number of the statement option and the second its value, here
    // four seconds.
    EXPECT_TRUE(m_command.SetOption(0 /* SQL_QUERY_TIMEOUT */, 4)) << Diagnostics(m_database);
    // The SQLite3 driver names no cursors: the refusal leaves the manager's diagnostic.
    m_database.GetErrors()->Clear();
    EXPECT_FALSE(m_command.SetCursorName("named"));
    EXPECT_GE(m_database.GetErrors()->GetCount(), 1);
    // The refused cursor name must not spoil the prepared statement. Passing no recordset is
    // allowed for a SELECT too.
    EXPECT_TRUE(m_command.Execute(nullptr)) << Diagnostics(m_database);
}

}  // namespace
