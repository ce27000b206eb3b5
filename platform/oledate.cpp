#include "platform/oledate.h"

#include "platform/strutil.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Day 0 of the OLE date counted in days since 1970-01-01.
constexpr std::int64_t kOleEpochFromUnix = -25569;
// Days from 1601-01-01 (the file-time epoch) to 1970-01-01.
constexpr std::int64_t kFileTimeEpochToUnixDays = 134774;
constexpr std::int64_t kFileTimeUnitsPerSecond = 10000000;
// The widest span between two dates of the range.
constexpr double kMaxSpanDays = COleDateTime::kMaxDate - COleDateTime::kMinDate + 1.0;

struct Fields
{
    int year, month, day, hour, minute, second;
    std::int64_t serialDay;  // OLE day number of the calendar date
};

// Howard Hinnant's civil-calendar conversions (proleptic Gregorian), days since 1970-01-01.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool FieldsExist(int year, int month, int day, int hour, int minute, int second)
{
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

// Before day 0 the fraction is the time of day taken absolutely: -1.25 is 29 December 06:00.
double DateFromDayAndSeconds(std::int64_t serialDay, std::int64_t seconds)
{
    const double time = static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
    const double day = static_cast<double>(serialDay);
    return serialDay >= 0 ? day + time : day - time;
}

bool DateFromFields(int year, int month, int day, int hour, int minute, int second, double& out)
{
    if (!FieldsExist(year, month, day, hour, minute, second))
        return false;
    const std::int64_t serial =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kOleEpochFromUnix;
    out = DateFromDayAndSeconds(serial, hour * 3600 + minute * 60 + second);
    return true;
}

// Splits a date into fields rounded to the nearest second; false outside the range.
bool SplitDate(double dt, Fields& out)
{
    if (!std::isfinite(dt) || dt <= COleDateTime::kMinDate - 1.0 || dt >= COleDateTime::kMaxDate + 1.0)
        return false;
    const double dayPart = std::trunc(dt);
    std::int64_t serial = static_cast<std::int64_t>(dayPart);
    std::int64_t seconds = std::llround(std::fabs(dt - dayPart) * static_cast<double>(kSecondsPerDay));
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++serial;
    }
    CivilFromDays(serial + kOleEpochFromUnix, out.year, out.month, out.day);
    if (out.year < 100 || out.year > 9999)
        return false;
    out.hour = static_cast<int>(seconds / 3600);
    out.minute = static_cast<int>(seconds / 60 % 60);
    out.second = static_cast<int>(seconds % 60);
    out.serialDay = serial;
    return true;
}

// The date on a scale where later is always more.
double ToContinuous(double dt)
{
    if (dt >= 0)
        return dt;
    const double day = std::trunc(dt);
    return day + (day - dt);
}

double FromContinuous(double value)
{
    if (value >= 0)
        return value;
    const double day = std::floor(value);
    const double time = value - day;
    return time == 0 ? day : day - time;
}

COleDateTime::DateTimeStatus CheckedStatus(double dt)
{
    Fields fields;
    return SplitDate(dt, fields) ? COleDateTime::valid : COleDateTime::invalid;
}

void AppendNumber(CStringA& out, long value, int width) { AppendFormat(out, "%0*ld", width, value); }

CStringA FormatFields(const Fields& f, DWORD flags)
{
    if (flags & VAR_TIMEVALUEONLY)
        return FormatString("%02d:%02d:%02d", f.hour, f.minute, f.second);
    if (flags & VAR_DATEVALUEONLY)
        return FormatString("%04d-%02d-%02d", f.year, f.month, f.day);
    return FormatString("%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
}

// ---- The date text parser ----

enum class ParseResult { ok, noDate, badDate };

class DateTextReader
{
public:
    explicit DateTextReader(std::string_view text) : m_text(text) {}

    ParseResult Read(bool& hasDate, int& year, int& month, int& day, bool& hasTime, int& hour, int& minute,
                     int& second)
    {
        hasDate = hasTime = false;
        bool fieldsExist = true;
        SkipBlanks();
        const std::size_t start = m_pos;
        if (ReadDate(year, month, day)) {
            hasDate = true;
            fieldsExist = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                          day <= DaysInMonth(year, month);
            if (SkipBlanks() == 0 && !AtEnd())
                return ParseResult::noDate;
        } else {
            m_pos = start;
        }
        if (!AtEnd()) {
            if (!ReadTime(hour, minute, second, fieldsExist))
                return ParseResult::noDate;
            hasTime = true;
            SkipBlanks();
        }
        if (!AtEnd() || (!hasDate && !hasTime))
            return ParseResult::noDate;
        return fieldsExist ? ParseResult::ok : ParseResult::badDate;
    }

private:
    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }

    std::size_t SkipBlanks()
    {
        const std::size_t start = m_pos;
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n'))
            ++m_pos;
        return m_pos - start;
    }

    // A run of at most nine digits (so it fits an int); the digit count goes to digits.
    bool ReadNumber(int& value, int& digits)
    {
        value = 0;
        digits = 0;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
            if (digits == 9)
                return false;
            value = value * 10 + (Peek() - '0');
            ++digits;
            ++m_pos;
        }
        return digits > 0;
    }

    bool ReadDate(int& year, int& month, int& day)
    {
        int a = 0, b = 0, c = 0, digitsA = 0, digitsB = 0, digitsC = 0;
        if (!ReadNumber(a, digitsA))
            return false;
        const char separator = Peek();
        if (separator != '-' && separator != ':' && separator != '.' && separator != '/')
            return false;
        // "HH:MM:SS" is a time; only a year of three digits or more starts a date with colons.
        if (separator == ':' && digitsA < 3)
            return false;
        ++m_pos;
        if (!ReadNumber(b, digitsB) || Peek() != separator)
            return false;
        ++m_pos;
        if (!ReadNumber(c, digitsC))
            return false;
        switch (separator) {
        case '.': year = c, month = b, day = a; break;
        case '/': year = c, month = a, day = b; break;
        default: year = a, month = b, day = c; break;
        }
        return true;
    }

    bool ReadTime(int& hour, int& minute, int& second, bool& fieldsExist)
    {
        int digits = 0;
        second = 0;
        if (!ReadNumber(hour, digits) || Peek() != ':')
            return false;
        ++m_pos;
        if (!ReadNumber(minute, digits))
            return false;
        if (Peek() == ':') {
            ++m_pos;
            if (!ReadNumber(second, digits))
                return false;
        }
        const std::size_t beforeMarker = m_pos;
        SkipBlanks();
        int marker = ReadDayHalf();
        if (marker == 0)
            m_pos = beforeMarker;
        if (marker != 0) {
            if (hour < 1 || hour > 12)
                fieldsExist = false;
            hour = hour % 12 + (marker == 2 ? 12 : 0);
        }
        if (hour > 23 || minute > 59 || second > 59)
            fieldsExist = false;
        return true;
    }

    // 1 for AM, 2 for PM (either case), 0 for neither.
    int ReadDayHalf()
    {
        if (m_pos + 2 > m_text.size())
            return 0;
        const char first = static_cast<char>(m_text[m_pos] | 0x20);
        const char second = static_cast<char>(m_text[m_pos + 1] | 0x20);
        if ((first != 'a' && first != 'p') || second != 'm')
            return 0;
        const std::size_t after = m_pos + 2;
        if (after < m_text.size() && std::isalnum(static_cast<unsigned char>(m_text[after])))
            return 0;
        m_pos = after;
        return first == 'a' ? 1 : 2;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

std::int64_t FileTimeUnits(const FILETIME& time)
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

FILETIME FileTimeFromUnits(std::uint64_t units)
{
    return FILETIME{static_cast<DWORD>(units & 0xFFFFFFFFu), static_cast<DWORD>(units >> 32)};
}

}  // namespace

// ---- COleDateTime ----

COleDateTime::COleDateTime(DATE value) : m_dt(value), m_status(CheckedStatus(value)) {}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const SYSTEMTIME& time)
{
    SetDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

COleDateTime::COleDateTime(const FILETIME& time)
{
    const std::int64_t units = FileTimeUnits(time);
    if (units <= 0) {
        m_dt = 0;
        m_status = invalid;
        return;
    }
    const std::int64_t seconds = units / kFileTimeUnitsPerSecond;
    const std::int64_t serial = seconds / kSecondsPerDay - kFileTimeEpochToUnixDays - kOleEpochFromUnix;
    m_dt = DateFromDayAndSeconds(serial, seconds % kSecondsPerDay);
    m_status = CheckedStatus(m_dt);
}

COleDateTime COleDateTime::FromUnixTime(std::time_t time)
{
    COleDateTime result;
    std::tm local{};
    if (!localtime_r(&time, &local)) {
        result.m_status = invalid;
        return result;
    }
    // A leap second counts as the second before it.
    result.SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       local.tm_sec > 59 ? 59 : local.tm_sec);
    return result;
}

COleDateTime COleDateTime::GetCurrentTime() { return FromUnixTime(std::time(nullptr)); }

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (DateFromFields(year, month, day, hour, minute, second, m_dt)) {
        m_status = valid;
        return 0;
    }
    m_dt = 0;
    m_status = invalid;
    return 1;
}

int COleDateTime::SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }

int COleDateTime::SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

namespace {

// One field of a valid date, -1 for any other.
int FieldOf(const COleDateTime& date, int Fields::*field)
{
    Fields f;
    if (date.GetStatus() != COleDateTime::valid || !SplitDate(date.m_dt, f))
        return -1;
    return f.*field;
}

}  // namespace

int COleDateTime::GetYear() const { return FieldOf(*this, &Fields::year); }
int COleDateTime::GetMonth() const { return FieldOf(*this, &Fields::month); }
int COleDateTime::GetDay() const { return FieldOf(*this, &Fields::day); }
int COleDateTime::GetHour() const { return FieldOf(*this, &Fields::hour); }
int COleDateTime::GetMinute() const { return FieldOf(*this, &Fields::minute); }
int COleDateTime::GetSecond() const { return FieldOf(*this, &Fields::second); }

int COleDateTime::GetDayOfWeek() const
{
    Fields f;
    if (m_status != valid || !SplitDate(m_dt, f))
        return -1;
    // Day 0 (30 December 1899) was a Saturday.
    const std::int64_t weekday = ((f.serialDay + 6) % 7 + 7) % 7;
    return static_cast<int>(weekday) + 1;
}

int COleDateTime::GetDayOfYear() const
{
    Fields f;
    if (m_status != valid || !SplitDate(m_dt, f))
        return -1;
    return static_cast<int>(DaysFromCivil(f.year, static_cast<unsigned>(f.month), static_cast<unsigned>(f.day)) -
                            DaysFromCivil(f.year, 1, 1)) +
           1;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& out) const
{
    Fields f;
    if (m_status != valid || !SplitDate(m_dt, f))
        return false;
    out.wYear = static_cast<std::uint16_t>(f.year);
    out.wMonth = static_cast<std::uint16_t>(f.month);
    out.wDayOfWeek = static_cast<std::uint16_t>(GetDayOfWeek() - 1);
    out.wDay = static_cast<std::uint16_t>(f.day);
    out.wHour = static_cast<std::uint16_t>(f.hour);
    out.wMinute = static_cast<std::uint16_t>(f.minute);
    out.wSecond = static_cast<std::uint16_t>(f.second);
    out.wMilliseconds = 0;
    return true;
}

CStringA COleDateTime::Format(DWORD flags, DWORD /*locale*/) const
{
    if (m_status == null)
        return CStringA();
    Fields f;
    if (m_status != valid || !SplitDate(m_dt, f))
        return "Invalid DateTime";
    return FormatFields(f, flags);
}

CStringA COleDateTime::Format(const char* format) const
{
    if (m_status == null)
        return CStringA();
    Fields f;
    if (m_status != valid || !SplitDate(m_dt, f))
        return "Invalid DateTime";
    std::tm tm{};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month - 1;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    tm.tm_wday = GetDayOfWeek() - 1;
    tm.tm_yday = GetDayOfYear() - 1;
    tm.tm_isdst = -1;

    CStringA out;
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%' || p[1] == '\0') {
            out += *p;
            continue;
        }
        const char code = *++p;
        switch (code) {
        case 'Y': AppendNumber(out, f.year, 4); break;
        case 'm': AppendNumber(out, f.month, 2); break;
        case 'd': AppendNumber(out, f.day, 2); break;
        case 'H': AppendNumber(out, f.hour, 2); break;
        case 'M': AppendNumber(out, f.minute, 2); break;
        case 'S': AppendNumber(out, f.second, 2); break;
        case '%': out += '%'; break;
        default: {
            const char one[] = {'%', code, '\0'};
            char buffer[128];
            const std::size_t length = std::strftime(buffer, sizeof buffer, one, &tm);
            out.append(buffer, length);
            break;
        }
        }
    }
    return out;
}

bool COleDateTime::ParseDateTime(const char* text, DWORD flags, DWORD /*locale*/)
{
    bool hasDate = false, hasTime = false;
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
    const ParseResult result =
        DateTextReader(text ? text : "").Read(hasDate, year, month, day, hasTime, hour, minute, second);
    if (result == ParseResult::ok) {
        if (!hasDate || (flags & VAR_TIMEVALUEONLY))
            year = 1899, month = 12, day = 30;
        if (!hasTime || (flags & VAR_DATEVALUEONLY))
            hour = minute = second = 0;
        if (DateFromFields(year, month, day, hour, minute, second, m_dt)) {
            m_status = valid;
            return true;
        }
    }
    m_dt = result == ParseResult::noDate ? 0.0 : -1.0;
    m_status = invalid;
    return false;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result;
    if (m_status == null || span.GetStatus() == COleDateTimeSpan::null) {
        result.m_status = null;
        return result;
    }
    if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid) {
        result.m_status = invalid;
        return result;
    }
    const double sum = FromContinuous(ToContinuous(m_dt) + span.m_span);
    result.m_status = CheckedStatus(sum);
    // A date that left the range is invalid, never wrapped or clamped into it.
    result.m_dt = result.m_status == valid ? sum : 0.0;
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + (-span); }

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan result;
    if (m_status == null || other.m_status == null) {
        result.m_status = COleDateTimeSpan::null;
        return result;
    }
    if (m_status != valid || other.m_status != valid) {
        result.m_status = COleDateTimeSpan::invalid;
        return result;
    }
    result = COleDateTimeSpan(ToContinuous(m_dt) - ToContinuous(other.m_dt));
    return result;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    return ToContinuous(m_dt) == ToContinuous(other.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& other) const
{
    return ToContinuous(m_dt) < ToContinuous(other.m_dt);
}

// ---- COleDateTimeSpan ----

namespace {

COleDateTimeSpan::DateTimeSpanStatus CheckedSpanStatus(double days)
{
    return std::isfinite(days) && std::fabs(days) <= kMaxSpanDays ? COleDateTimeSpan::valid
                                                                   : COleDateTimeSpan::invalid;
}

// The span in whole seconds, rounded half away from zero; 0 for a span out of any range.
std::int64_t RoundedSeconds(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 1e9)
        return 0;
    return std::llround(days * static_cast<double>(kSecondsPerDay));
}

}  // namespace

COleDateTimeSpan::COleDateTimeSpan(double days) : m_span(days), m_status(CheckedSpanStatus(days)) {}

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    m_span = static_cast<double>(days) + hours / 24.0 + minutes / 1440.0 + seconds / 86400.0;
    m_status = CheckedSpanStatus(m_span);
}

long COleDateTimeSpan::GetDays() const { return static_cast<long>(RoundedSeconds(m_span) / kSecondsPerDay); }

long COleDateTimeSpan::GetHours() const { return static_cast<long>(RoundedSeconds(m_span) / 3600 % 24); }

long COleDateTimeSpan::GetMinutes() const { return static_cast<long>(RoundedSeconds(m_span) / 60 % 60); }

long COleDateTimeSpan::GetSeconds() const { return static_cast<long>(RoundedSeconds(m_span) % 60); }

CStringA COleDateTimeSpan::Format(const char* format) const
{
    if (m_status == null)
        return CStringA();
    if (m_status != valid)
        return "Invalid DateTimeSpan";
    CStringA out;
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%' || p[1] == '\0') {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'D': AppendNumber(out, GetDays(), 1); break;
        case 'H': AppendNumber(out, GetHours(), 2); break;
        case 'M': AppendNumber(out, GetMinutes(), 2); break;
        case 'S': AppendNumber(out, GetSeconds(), 2); break;
        case '%': out += '%'; break;
        default:
            out += '%';
            out += *p;
            break;
        }
    }
    return out;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result;
    if (m_status == null || other.m_status == null)
        result.m_status = null;
    else if (m_status != valid || other.m_status != valid)
        result.m_status = invalid;
    else
        result = COleDateTimeSpan(m_span + other.m_span);
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const { return *this + (-other); }

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result(*this);
    result.m_span = -m_span;
    return result;
}

// ---- File times ----

FILETIME FileTimeFromUnixTime(std::int64_t seconds, std::int64_t nanoseconds)
{
    // File systems such as tmpfs keep times far beyond what a file time can hold.
    std::int64_t units = 0;
    if (__builtin_add_overflow(seconds, kFileTimeEpochToUnixDays * kSecondsPerDay, &units)
        || __builtin_mul_overflow(units, kFileTimeUnitsPerSecond, &units)
        || __builtin_add_overflow(units, nanoseconds / 100, &units) || units <= 0)
        return FILETIME{0, 0};
    return FileTimeFromUnits(static_cast<std::uint64_t>(units));
}

bool FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local)
{
    if (!utc || !local)
        return false;
    const std::int64_t units = FileTimeUnits(*utc);
    if (units < 0)
        return false;
    const std::time_t unixSeconds =
        static_cast<std::time_t>(units / kFileTimeUnitsPerSecond - kFileTimeEpochToUnixDays * kSecondsPerDay);
    std::tm tm{};
    if (!localtime_r(&unixSeconds, &tm))
        return false;
    std::int64_t shifted = 0;
    if (__builtin_add_overflow(units, static_cast<std::int64_t>(tm.tm_gmtoff) * kFileTimeUnitsPerSecond, &shifted)
        || shifted < 0)
        return false;
    *local = FileTimeFromUnits(static_cast<std::uint64_t>(shifted));
    return true;
}
