// The OLE date and date span: a double counting days from 30 December 1899 (the fraction
// is the time of day) with a status, and their fixed-form texts.
#pragma once

#include "platform/result.h"
#include "platform/strings.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <ctime>

using DATE = double;

// 100-nanosecond intervals since 1 January 1601; all zero stands for "no time".
struct FILETIME
{
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

// Flags of the text conversions: the time of day or the date alone.
constexpr DWORD VAR_TIMEVALUEONLY = 0x00000001;
constexpr DWORD VAR_DATEVALUEONLY = 0x00000002;
// Accepted for the callers' sake; the texts have one fixed form whatever the locale.
constexpr DWORD LANG_USER_DEFAULT = 0x0400;
constexpr DWORD LOCALE_USER_DEFAULT = 0x0400;

class COleDateTimeSpan;

class COleDateTime
{
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    // 0100-01-01 and 9999-12-31: the first and last days of the range.
    static constexpr double kMinDate = -657434.0;
    static constexpr double kMaxDate = 2958465.0;

    COleDateTime() = default;  // 30 December 1899 00:00:00, valid
    COleDateTime(DATE value);  // invalid when out of range
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    COleDateTime(const SYSTEMTIME& time);
    // The file time as it stands (no zone conversion); all zero or unconvertible gives invalid.
    COleDateTime(const FILETIME& time);
    // Seconds since 1970 as a local date and time.
    static COleDateTime FromUnixTime(std::time_t time);
    static COleDateTime GetCurrentTime();  // local time, whole seconds

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }

    // Each sets the status and returns 0 when the date is valid, 1 when not: fields that do
    // not name a real date and time (30 February, 24:00, a year outside 100-9999) make the
    // date invalid with the value 0.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day);  // at 00:00:00
    int SetTime(int hour, int minute, int second);  // on 30 December 1899

    // Fields, rounded to the nearest second; -1 when the date is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 Sunday to 7 Saturday
    int GetDayOfYear() const;  // 1 for 1 January
    bool GetAsSystemTime(SYSTEMTIME& out) const;

    // "YYYY-MM-DD HH:MM:SS"; VAR_DATEVALUEONLY "YYYY-MM-DD"; VAR_TIMEVALUEONLY "HH:MM:SS".
    // An invalid date gives "Invalid DateTime", a null date the empty text.
    CStringA Format(DWORD flags = 0, DWORD locale = LANG_USER_DEFAULT) const;
    // strftime codes in the C locale; %Y always has four digits.
    CStringA Format(const char* format) const;

    // Reads "YYYY-MM-DD", "YYYY:MM:DD", "D.M.YYYY" or "M/D/YYYY" and a time "H:MM[:SS]"
    // with an optional AM or PM, either or both (blanks between). VAR_DATEVALUEONLY keeps the
    // date alone, VAR_TIMEVALUEONLY the time alone. On failure the date is invalid with the
    // value 0 when the text holds no date or time, -1 when it holds one that does not exist.
    bool ParseDateTime(const char* text, DWORD flags = 0, DWORD locale = LANG_USER_DEFAULT);

    // Arithmetic on the continuous time scale; a result outside the range is invalid.
    // Null operands give null, invalid ones invalid.
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span);
    COleDateTime& operator-=(const COleDateTimeSpan& span);
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    // Compare the points in time; the status is not looked at.
    bool operator==(const COleDateTime& other) const;
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

    DATE m_dt = 0;
    DateTimeStatus m_status = valid;
};

class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;  // zero, valid
    COleDateTimeSpan(double days);
    COleDateTimeSpan(long days, int hours, int minutes, int seconds);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    operator double() const { return m_span; }

    void SetDateTimeSpan(long days, int hours, int minutes, int seconds);

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24.0; }
    double GetTotalMinutes() const { return m_span * 1440.0; }
    double GetTotalSeconds() const { return m_span * 86400.0; }
    // Parts of the span rounded to whole seconds; negative spans give negative parts.
    long GetDays() const;
    long GetHours() const;
    long GetMinutes() const;
    long GetSeconds() const;

    // %D whole days, %H %M %S two digits at least, %% a percent sign; the rest is copied.
    // A null span gives the empty text, an invalid one "Invalid DateTimeSpan".
    CStringA Format(const char* format) const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;

    bool operator==(const COleDateTimeSpan& other) const { return m_span == other.m_span; }
    bool operator!=(const COleDateTimeSpan& other) const { return m_span != other.m_span; }
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const { return m_span > other.m_span; }

    double m_span = 0;
    DateTimeSpanStatus m_status = valid;
};

// Windows' conversions between UTC and local file times (through localtime_r).
bool FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
// The file time of a POSIX time (seconds and nanoseconds since 1970, UTC); all zero ("no time")
// before 1601 or beyond the file-time range.
FILETIME FileTimeFromUnixTime(std::int64_t seconds, std::int64_t nanoseconds);
