/*
 * Checks dates, time spans and file times against fixed calendar dates, day numbers and texts.
 * Many tests walk a local table and stream the failing row's input into the message. Dates are
 * compared as six calendar numbers, so a failure prints something readable. Days count from
 * 1899-12-30, and before that day the stored fraction still runs forward in time; construction,
 * arithmetic and file-time conversion are each tried across that point. The tests share no
 * objects, but the last one changes the TZ variable of the process and has to put it back.
 */
#include "platform/oledate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <limits>

namespace {

// Plain ints with no checks, so a table can also hold parts that do not exist, such as 30 February
// or hour -1.
struct Fields
{
    int year, month, day, hour, minute, second;
};

// Goes through the getters and not m_dt, so a comparison also covers the way from day number to
// calendar.
Fields FieldsOf(const COleDateTime& date)
{
    return {date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond()};
}

bool operator==(const Fields& a, const Fields& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

// Prints without zero padding: 5 March 2009, 14:07:09 comes out as 2009-3-5 14:7:9.
std::ostream& operator<<(std::ostream& os, const Fields& f)
{
    return os << f.year << '-' << f.month << '-' << f.day << ' ' << f.hour << ':' << f.minute << ':' << f.second;
}

TEST(COleDateTimeTest, FieldsThatDoNotExistMakeAnInvalidDate)
{
    struct Case
    {
        Fields fields;
        bool valid;
    };
    // Parts are refused, not carried over: 24:00:00 does not become the next day, nor 30 February
    // 1 March. 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 has
    // one. The years 100 and 9999 are the first and last accepted.
    const Case cases[] = {
        {{2008, 2, 29, 12, 0, 0}, true},    {{2009, 2, 29, 12, 0, 0}, false}, {{2008, 2, 30, 10, 0, 0}, false},
        {{1900, 2, 29, 0, 0, 0}, false},    {{2000, 2, 29, 0, 0, 0}, true},   {{2008, 4, 31, 0, 0, 0}, false},
        {{2008, 12, 31, 23, 59, 59}, true}, {{2008, 12, 31, 24, 0, 0}, false}, {{2008, 1, 1, 0, 60, 0}, false},
        {{2008, 1, 1, 0, 0, 60}, false},    {{2008, 13, 1, 0, 0, 0}, false},  {{2008, 0, 1, 0, 0, 0}, false},
        {{2008, 1, 0, 0, 0, 0}, false},     {{2008, 1, 1, -1, 0, 0}, false},  {{100, 1, 1, 0, 0, 0}, true},
        {{99, 12, 31, 23, 59, 59}, false},  {{9999, 12, 31, 23, 59, 59}, true}, {{10000, 1, 1, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        const Fields& f = c.fields;
        COleDateTime date(f.year, f.month, f.day, f.hour, f.minute, f.second);
        EXPECT_EQ(date.GetStatus() == COleDateTime::valid, c.valid) << f;
        // Only a date that exists can give its parts back; otherwise GetYear has to answer -1.
        if (c.valid)
            EXPECT_EQ(FieldsOf(date), f);
        else
            EXPECT_EQ(date.GetYear(), -1) << f;
    }
}

TEST(COleDateTimeTest, DaysCountFromThe30thOfDecember1899)
{
    struct Case
    {
        double value;
        Fields fields;
    };
    // The whole part is the day and the fraction the time: 2.25 is two days after day 0 plus 6
    // hours, hence 1900-01-01 06:00. The rows at -657434 and 2958465 are the first and last day of
    // the range.
    const Case cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0}},
        {1.0, {1899, 12, 31, 0, 0, 0}},
        {2.25, {1900, 1, 1, 6, 0, 0}},
        {39448.5, {2008, 1, 1, 12, 0, 0}},
        // Before day 0 the fraction is the time of day taken absolutely.
        {-1.25, {1899, 12, 29, 6, 0, 0}},
        {-0.5, {1899, 12, 30, 12, 0, 0}},
        {-657434.0, {100, 1, 1, 0, 0, 0}},
        {2958465.0 + 86399.0 / 86400.0, {9999, 12, 31, 23, 59, 59}},
        // Rounded to the nearest second, carrying into the next day.
        {39448.0 + 86399.6 / 86400.0, {2008, 1, 2, 0, 0, 0}},
        {39448.0 + 1.4 / 86400.0, {2008, 1, 1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        COleDateTime date(c.value);
        ASSERT_EQ(date.GetStatus(), COleDateTime::valid) << c.value;
        EXPECT_EQ(FieldsOf(date), c.fields) << c.value;
    }
    COleDateTime fromFields(2008, 1, 1, 12, 0, 0);
    EXPECT_DOUBLE_EQ(fromFields.m_dt, 39448.5);
    COleDateTime beforeZero(1899, 12, 29, 6, 0, 0);
    // Day -1 at 06:00 is stored as -(1 + 0.25). The plain sum -1 + 0.25 = -0.75 would read back as
    // day 0 at 18:00.
    EXPECT_DOUBLE_EQ(beforeZero.m_dt, -1.25);
}

TEST(COleDateTimeTest, ValuesOutsideTheRangeAreInvalid)
{
    // The first two lie one day outside either end. The third is on the last day, but 86399.7
    // seconds round up to 86400 and so into the year 10000. NaN compares false with any bound, so
    // a check for "below the first or above the last" would let it through.
    const double values[] = {-657435.0, 2958466.0, 2958465.0 + 86399.7 / 86400.0, 1e300,
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (double value : values) {
        COleDateTime date(value);
        EXPECT_EQ(date.GetStatus(), COleDateTime::invalid) << value;
        EXPECT_EQ(date.Format(), "Invalid DateTime") << value;
    }
}

TEST(COleDateTimeTest, WeekdaysAndDaysOfYear)
{
    EXPECT_EQ(COleDateTime(1899, 12, 30, 0, 0, 0).GetDayOfWeek(), 7);  // a Saturday
    EXPECT_EQ(COleDateTime(2008, 12, 31, 0, 0, 0).GetDayOfWeek(), 4);  // a Wednesday
    // Weekdays run from 1 for Sunday to 7 for Saturday, so this is a Friday. The day number is -1
    // here, and a C++ remainder of a negative number is not positive, which the weekday has to
    // allow for.
    EXPECT_EQ(COleDateTime(1899, 12, 29, 0, 0, 0).GetDayOfWeek(), 6);
    EXPECT_EQ(COleDateTime(2008, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
    SYSTEMTIME st{};
    ASSERT_TRUE(COleDateTime(2009, 3, 5, 14, 7, 9).GetAsSystemTime(st));
    EXPECT_EQ(st.wYear, 2009);
    EXPECT_EQ(st.wDay, 5);
    // SYSTEMTIME counts from 0 for Sunday, one less than GetDayOfWeek, which would give 5 for the
    // same day.
    EXPECT_EQ(st.wDayOfWeek, 4);  // a Thursday
    EXPECT_EQ(st.wSecond, 9);
    EXPECT_EQ(COleDateTime(st), COleDateTime(2009, 3, 5, 14, 7, 9));
    COleDateTime invalid(2009, 2, 30, 0, 0, 0);
    EXPECT_FALSE(invalid.GetAsSystemTime(st));
}

TEST(COleDateTimeTest, FixedTextForms)
{
    const COleDateTime date(2009, 3, 5, 14, 7, 9);
    EXPECT_EQ(date.Format(), "2009-03-05 14:07:09");
    EXPECT_EQ(date.Format(VAR_DATEVALUEONLY), "2009-03-05");
    EXPECT_EQ(date.Format(VAR_TIMEVALUEONLY), "14:07:09");
    // A date made without arguments is valid and stands at day 0, midnight; it is not null.
    EXPECT_EQ(COleDateTime().Format(), "1899-12-30 00:00:00");
    EXPECT_EQ(date.Format("%d.%m.%Y %H:%M:%S"), "05.03.2009 14:07:09");
    EXPECT_EQ(date.Format("%Y%m%d"), "20090305");
    EXPECT_EQ(COleDateTime(100, 1, 2, 0, 0, 0).Format("%Y:%m:%d"), "0100:01:02");
    // 5 March is day 31 + 28 + 5 = 64 of 2009, written with three digits.
    EXPECT_EQ(date.Format("%A %B %j %%"), "Thursday March 064 %");

    COleDateTime null;
    // Null comes out as an empty text and invalid as fixed words, whatever flags or format are
    // given.
    null.SetStatus(COleDateTime::null);
    EXPECT_EQ(null.Format(), "");
    EXPECT_EQ(null.Format("%Y"), "");
    COleDateTime invalid(2009, 2, 30, 0, 0, 0);
    EXPECT_EQ(invalid.Format(VAR_DATEVALUEONLY), "Invalid DateTime");
    EXPECT_EQ(invalid.Format("%Y"), "Invalid DateTime");
}

TEST(COleDateTimeTest, ParserReadsTheFormsFilesCarry)
{
    struct Case
    {
        const char* text;
        DWORD flags;
        Fields fields;
    };
    // The separator sets the order of the date parts: dashes and colons put the year first, dots
    // the day, slashes the month, so 5.3.2009 and 3/5/2009 are both 5 March. With AM and PM, 12:00
    // am is hour 0 and 12:30 PM stays hour 12. A half that is missing or dropped by a flag becomes
    // day 0 or midnight, and the parse still succeeds.
    const Case cases[] = {
        {"2009-03-05 14:07:09", 0, {2009, 3, 5, 14, 7, 9}},
        {"  2009-03-05   14:07:09  ", 0, {2009, 3, 5, 14, 7, 9}},
        {"2009-03-05", 0, {2009, 3, 5, 0, 0, 0}},
        {"14:07:09", 0, {1899, 12, 30, 14, 7, 9}},
        {"14:07", 0, {1899, 12, 30, 14, 7, 0}},
        {"2009:03:05 14:07:09", 0, {2009, 3, 5, 14, 7, 9}},
        {"5.3.2009", 0, {2009, 3, 5, 0, 0, 0}},
        {"05.03.2009 14:07:09", 0, {2009, 3, 5, 14, 7, 9}},
        {"3/5/2009 2:07:09 PM", 0, {2009, 3, 5, 14, 7, 9}},
        {"3/5/2009 12:00 am", 0, {2009, 3, 5, 0, 0, 0}},
        {"12:30 PM", 0, {1899, 12, 30, 12, 30, 0}},
        {"2009-03-05 14:07:09", VAR_DATEVALUEONLY, {2009, 3, 5, 0, 0, 0}},
        {"2009-03-05 14:07:09", VAR_TIMEVALUEONLY, {1899, 12, 30, 14, 7, 9}},
        {"2009-03-05", VAR_TIMEVALUEONLY, {1899, 12, 30, 0, 0, 0}},
        {"14:07:09", VAR_DATEVALUEONLY, {1899, 12, 30, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        COleDateTime date;
        ASSERT_TRUE(date.ParseDateTime(c.text, c.flags)) << c.text;
        EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(FieldsOf(date), c.fields) << c.text;
    }
}

TEST(COleDateTimeTest, ParserFailuresSayWhetherADateWasThere)
{
    struct Case
    {
        const char* text;
        double value;  // 0: no date in the text; -1: a date that does not exist
    };
    // Text of no known form gives 0, also when something follows a date or the time stands ahead
    // of it. Text of a known form with impossible numbers, such as hour 24, 13 PM or year 10000,
    // gives -1. The long run of digits before ":00" belongs to the first kind and must not wrap
    // into a believable hour.
    const Case cases[] = {
        {"", 0},
        {"   ", 0},
        {"tomorrow", 0},
        {"2009-03-05x", 0},
        {"2009-03-05 14", 0},
        {"14:07:09 2009-03-05", 0},
        {"2009-03", 0},
        {"1234567890123:00", 0},
        {"2009-02-30", -1},
        {"2009-03-05 24:00:00", -1},
        {"2009-03-05 23:60", -1},
        {"13:00 PM", -1},
        {"0:30 AM", -1},
        {"10000-01-01", -1},
        {"30.2.2009", -1},
    };
    for (const Case& c : cases) {
        // Starts valid with m_dt at 39814, so a failed parse that left the object alone would show
        // in both checks below.
        COleDateTime date(2009, 1, 1, 0, 0, 0);
        EXPECT_FALSE(date.ParseDateTime(c.text)) << c.text;
        EXPECT_EQ(date.GetStatus(), COleDateTime::invalid) << c.text;
        EXPECT_EQ(date.m_dt, c.value) << c.text;
    }
}

TEST(COleDateTimeTest, EveryFormattedTextParsesBack)
{
    const double values[] = {0.0, -1.25, 39448.5, 39813.0 + 82800.0 / 86400.0, -657434.0, 2958465.5};
    for (double value : values) {
        const COleDateTime date(value);
        // DWORD{0} keeps the list to one element type; a bare 0 is an int and the loop would not
        // compile.
        for (DWORD flags : {DWORD{0}, VAR_DATEVALUEONLY, VAR_TIMEVALUEONLY}) {
            COleDateTime back;
            ASSERT_TRUE(back.ParseDateTime(date.Format(flags).c_str(), flags)) << date.Format(flags);
            // Texts are compared because a flag drops half of the value: -1.25 written as a time
            // is 06:00:00 and comes back as 0.25.
            EXPECT_EQ(back.Format(flags), date.Format(flags));
        }
    }
}

TEST(COleDateTimeTest, ArithmeticRunsOnAContinuousScale)
{
    const COleDateTimeSpan dayAndTwoHours(1, 2, 0, 0);
    const COleDateTime late(2008, 12, 31, 23, 0, 0);
    EXPECT_EQ(FieldsOf(late + dayAndTwoHours), (Fields{2009, 1, 2, 1, 0, 0}));
    EXPECT_EQ(FieldsOf(late - dayAndTwoHours), (Fields{2008, 12, 30, 21, 0, 0}));

    // Across day 0, where the stored fraction turns round.
    const COleDateTime morning(1899, 12, 30, 6, 0, 0);
    // 0.25 less half a day is -0.25 on the continuous scale, which is day -1 at 18:00, stored as
    // -1.75.
    EXPECT_EQ(FieldsOf(morning - COleDateTimeSpan(0, 12, 0, 0)), (Fields{1899, 12, 29, 18, 0, 0}));
    const COleDateTime before(1899, 12, 29, 18, 0, 0);
    EXPECT_EQ(FieldsOf(before + COleDateTimeSpan(0, 12, 0, 0)), (Fields{1899, 12, 30, 6, 0, 0}));
    // Adding 0.125 straight to the stored -1.75 would give -1.625, which reads as 15:00: three
    // hours back, not forward.
    EXPECT_EQ(FieldsOf(before + COleDateTimeSpan(0, 3, 0, 0)), (Fields{1899, 12, 29, 21, 0, 0}));
    // On the continuous scale this is 0.25 - (-0.25) = 0.5 days; the stored numbers lie 2.0 apart.
    EXPECT_NEAR((morning - before).GetTotalHours(), 12.0, 1e-9);
    EXPECT_TRUE(before < morning);
    // Both numbers mean noon of day 0, so equality goes by the moment and not by m_dt.
    EXPECT_EQ(COleDateTime(-0.5), COleDateTime(0.5));

    COleDateTime moved = late;
    moved += COleDateTimeSpan(0, 1, 0, 0);
    EXPECT_EQ(FieldsOf(moved), (Fields{2009, 1, 1, 0, 0, 0}));
    moved -= COleDateTimeSpan(1.0);
    EXPECT_EQ(FieldsOf(moved), (Fields{2008, 12, 31, 0, 0, 0}));
}

TEST(COleDateTimeTest, ArithmeticLeavingTheRangeGivesAnInvalidDate)
{
    const COleDateTime last(9999, 12, 31, 23, 0, 0);
    const COleDateTime result = last + COleDateTimeSpan(0, 1, 0, 0);
    EXPECT_EQ(result.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(result.GetYear(), -1);
    const COleDateTime first(100, 1, 1, 0, 0, 0);
    EXPECT_EQ((first - COleDateTimeSpan(0, 0, 0, 1)).GetStatus(), COleDateTime::invalid);
    // From -657434 to 2958465 is 3615899 days, so this reaches the last day and one day more
    // leaves the range.
    EXPECT_EQ((first + COleDateTimeSpan(3615899.0)).GetStatus(), COleDateTime::valid);
    EXPECT_EQ((first + COleDateTimeSpan(3615900.0)).GetStatus(), COleDateTime::invalid);

    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    // Null and invalid operands pass their status on to the result, for sums and differences
    // alike.
    EXPECT_EQ((null + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
    COleDateTime invalid(2009, 2, 30, 0, 0, 0);
    EXPECT_EQ((invalid + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    COleDateTimeSpan badSpan(1e12);
    EXPECT_EQ(badSpan.GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((last + badSpan).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((null - last).GetStatus(), COleDateTimeSpan::null);
    EXPECT_EQ((invalid - last).GetStatus(), COleDateTimeSpan::invalid);
}

TEST(COleDateTimeSpanTest, PartsAndText)
{
    struct Case
    {
        COleDateTimeSpan span;
        long days, hours, minutes, seconds;
        const char* text;
    };
    // Parts are normalised, so 30 hours read as 1 day and 6 hours. In a negative span the parts
    // carry the sign themselves, and the minus uses one of the two places for the hours, giving
    // "-2".
    const Case cases[] = {
        {COleDateTimeSpan(3, 4, 5, 6), 3, 4, 5, 6, "3 / 04:05:06"},
        {COleDateTimeSpan(0, 1, 0, 0), 0, 1, 0, 0, "0 / 01:00:00"},
        {COleDateTimeSpan(0, 0, 0, 0), 0, 0, 0, 0, "0 / 00:00:00"},
        {COleDateTimeSpan(123, 23, 59, 59), 123, 23, 59, 59, "123 / 23:59:59"},
        {COleDateTimeSpan(0, 30, 0, 0), 1, 6, 0, 0, "1 / 06:00:00"},
        // A hair below a whole day rounds up to it.
        {COleDateTimeSpan(1.0 - 1e-9), 1, 0, 0, 0, "1 / 00:00:00"},
        {COleDateTimeSpan(-1, -2, 0, 0), -1, -2, 0, 0, "-1 / -2:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.GetDays(), c.days) << c.text;
        EXPECT_EQ(c.span.GetHours(), c.hours) << c.text;
        EXPECT_EQ(c.span.GetMinutes(), c.minutes) << c.text;
        EXPECT_EQ(c.span.GetSeconds(), c.seconds) << c.text;
        EXPECT_EQ(c.span.Format("%D / %H:%M:%S"), c.text);
    }
    COleDateTimeSpan null;
    null.SetStatus(COleDateTimeSpan::null);
    EXPECT_EQ(null.Format("%D"), "");
    EXPECT_EQ(COleDateTimeSpan(1e12).Format("%D"), "Invalid DateTimeSpan");
    EXPECT_EQ(COleDateTimeSpan(2, 0, 0, 0) - COleDateTimeSpan(0, 12, 0, 0), COleDateTimeSpan(1.5));
}

TEST(FileTimeTest, ConversionsToDates)
{
    // 2009-03-05 14:07:09 UTC.
    const FILETIME time = FileTimeFromUnixTime(1236262029, 500);
    const COleDateTime date(time);
    ASSERT_EQ(date.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(date.Format(), "2009-03-05 14:07:09");
    EXPECT_EQ(COleDateTime(FILETIME{0, 0}).GetStatus(), COleDateTime::invalid);
    // 1970-01-01 is day 25569, and 25569 * 86400 = 2209161600, so this is day 0. The next line
    // goes back 18 hours more and crosses to the day before.
    EXPECT_EQ(COleDateTime(FileTimeFromUnixTime(-2209161600LL, 0)).Format(), "1899-12-30 00:00:00");
    EXPECT_EQ(COleDateTime(FileTimeFromUnixTime(-2209161600LL - 64800, 0)).Format(), "1899-12-29 06:00:00");

    // The tests run with TZ=UTC, where local time is UTC.
    FILETIME local{};
    ASSERT_TRUE(FileTimeToLocalFileTime(&time, &local));
    EXPECT_EQ(COleDateTime(local).Format(), "2009-03-05 14:07:09");
    EXPECT_EQ(COleDateTime::FromUnixTime(1236262029).Format(), "2009-03-05 14:07:09");
    EXPECT_EQ(COleDateTime::GetCurrentTime().GetStatus(), COleDateTime::valid);
}

// tmpfs keeps file times of any 64-bit second count; those beyond the file-time range (about the
// years 1601 to 30828) are "no time", never a wrapped one.
TEST(FileTimeTest, TimesBeyondTheRangeAreNoTime)
{
    const struct Case
    {
        std::int64_t seconds;
        std::int64_t nanoseconds;
    } cases[] = {
        {99999999999999LL, 0},
        {-99999999999999LL, 0},
        {std::numeric_limits<std::int64_t>::max(), 999999999},
        {std::numeric_limits<std::int64_t>::min(), 0},
        {-11644473600LL, 0},  // 1601-01-01 itself is the zero of the scale
    };
    for (const Case& c : cases) {
        const FILETIME time = FileTimeFromUnixTime(c.seconds, c.nanoseconds);
        EXPECT_EQ(time.dwLowDateTime, 0u) << c.seconds;
        EXPECT_EQ(time.dwHighDateTime, 0u) << c.seconds;
    }
    // The last second that fits still converts.
    const FILETIME last = FileTimeFromUnixTime(910692730085LL, 0);
    EXPECT_NE(last.dwHighDateTime, 0u);

    // East of UTC, the local form of the last file time does not fit either.
    const char* zone = std::getenv("TZ");
    // Copied now, because setenv may change the text behind zone. After that zone is only tested
    // for null, which tells an unset variable from an empty one.
    const std::string saved = zone ? zone : "";
    ::setenv("TZ", "XST-14", 1);
    ::tzset();
    // The highest signed 64-bit file time. XST-14 in a TZ string means 14 hours ahead of UTC, so
    // the local form would need a larger number.
    const FILETIME highest{0xFFFFFFFFu, 0x7FFFFFFFu};
    FILETIME local{1, 1};
    // Checked only after TZ is restored. Each change of TZ is followed by tzset so that the C
    // library takes up the new zone.
    const bool converted = FileTimeToLocalFileTime(&highest, &local);
    if (zone)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    EXPECT_FALSE(converted);
}

}  // namespace
