/*
 * Converts date and time values between the COleDateTime held in memory, the fixed-width character
 * data stored in an image, and display text. ReadRaw and FromString fill the members; WriteRaw and
 * ToString build their output from them. WriteRaw goes through the Format helpers in the unnamed
 * namespace, which refuse a date that does not fit the raw width. CopyTo overwrites a target of
 * the same class in place and puts a clone in any other target, but an EXIF value in shift mode
 * moves the target's date instead of replacing it. The file time is the exception: it has no raw
 * form and no parser, so its date comes from a constructor, a setter or a copy.
 */
#include "imilib/vardatetime.h"

#include "imilib/helpers.h"
#include "imilib/numscan.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace IMILib {

IMI_IMPLEMENT_CLASS(CImiVarExifDateTime, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarIptcDate, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarIptcTime, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarSysDateTime, CImiVar)

namespace {

// The characters of "YYYY:MM:DD HH:MM:SS", for example "2024:05:01 14:30:05". A terminating zero
// is not counted, and WriteRaw does not add one.
constexpr int kExifRawSize = 19;
// YYYYMMDD without separators: 1 May 2024 is "20240501".
constexpr int kIptcDateRawSize = 8;
// HHMMSS, the sign, then the zone as HHMM: "143005+0200" is 14:30:05 at two hours ahead of UTC.
constexpr int kIptcTimeRawSize = 11;

// Exactly the given bytes as a terminated text: the raw data need not end in a zero byte.
CStringA RawText(const void* data, int count)
{
    return CStringA(static_cast<const char*>(data), static_cast<std::size_t>(count));
}

int CompareDates(const COleDateTime& mine, const COleDateTime& theirs)
{
    if (mine < theirs)
        return -1;
    return mine > theirs ? 1 : 0;
}

bool IsValidDate(const COleDateTime& date)
{
    // Any status other than valid counts as no date, so the formatters never ask such a value for
    // its year or hour.
    return date.GetStatus() == COleDateTime::valid;
}

// The zone's hours and minutes; false for a zone that the raw form's two digits cannot hold.
bool ZoneFields(const COleDateTimeSpan& zone, int& hours, int& minutes)
{
    if (zone.GetStatus() != COleDateTimeSpan::valid)
        return false;
    // The span's total is a floating-point number, so a zone of two hours may come out a hair
    // under 120 minutes. Without rounding, the conversion to int would cut that to 119 and show
    // 01:59.
    const double total = std::round(zone.GetTotalMinutes());
    // Written as a negated range test so that NaN is refused as well. The largest zone that passes
    // is 5999 minutes, which is 99:59.
    if (!(total >= 0 && total < 100 * 60))
        return false;
    // A zone of 5:30 is 330 minutes: 330 / 60 gives 5 hours and 330 % 60 leaves 30 minutes.
    hours = static_cast<int>(total) / 60;
    minutes = static_cast<int>(total) % 60;
    return true;
}

// The IPTC time's 11 raw bytes; false when the time or the zone has none.
bool FormatIptcTimeRaw(const COleDateTime& time, std::uint32_t sign, const COleDateTimeSpan& zone, CStringA& out)
{
    int zoneHours = 0;
    int zoneMinutes = 0;
    if (!IsValidDate(time) || !ZoneFields(zone, zoneHours, zoneMinutes))
        return false;
    char buffer[32];
    // Any sign other than '+' is written as '-'. The unset sign 0 would therefore pass here, which
    // is why IsValid tests the sign before it calls this function.
    const int n = std::snprintf(buffer, sizeof buffer, "%02d%02d%02d%c%02d%02d", time.GetHour(), time.GetMinute(),
                                time.GetSecond(), sign == '+' ? '+' : '-', zoneHours, zoneMinutes);
    // %02d sets a least width, not a greatest one, so a field that needs more digits would
    // lengthen the text. Comparing the length keeps such a text from being cut to 11 bytes with
    // its fields out of place.
    if (n != kIptcTimeRawSize)
        return false;
    out.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

bool FormatIptcDateRaw(const COleDateTime& date, CStringA& out)
{
    if (!IsValidDate(date))
        return false;
    char buffer[32];
    // The year is padded to four digits, so the month always starts at the fifth character: the
    // year 850 is written as "0850".
    const int n = std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    if (n != kIptcDateRawSize)
        return false;
    out.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

bool FormatExifRaw(const COleDateTime& date, CStringA& out)
{
    CStringA text;
    // The text is built in a local string, so out keeps its old content when the date is invalid
    // or the result is not 19 characters long.
    if (!IsValidDate(date) || !FormatExifDateTime(date, text) || text.size() != kExifRawSize)
        return false;
    out = text;
    return true;
}

// A trailing zone "+ HH:MM" or "- HH:MM" (blanks optional, one or two digits for the hours).
// On a match, timeText is what precedes the sign.
bool SplitZone(const CStringA& text, CStringA& timeText, std::uint32_t& sign, COleDateTimeSpan& zone)
{
    // The last sign is taken, so an earlier dash inside the time text does no harm. For "14:30:05
    // - 05:00" the sign is at index 9, and timeText becomes "14:30:05 " with its blank.
    const std::size_t at = text.find_last_of("+-");
    if (at == CStringA::npos)
        return false;
    std::string_view rest = std::string_view(text).substr(at + 1);
    while (!rest.empty() && IsScanSpace(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && IsScanSpace(rest.back()))
        rest.remove_suffix(1);
    const std::size_t colon = rest.find(':');
    auto allDigits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Demands one or two digits, a colon and exactly two digits. "5:30" has its colon at index 1
    // and a length of 4, which is 1 + 3. A date such as "2024-05-01" fails because no colon
    // follows its last dash.
    if (colon == std::string_view::npos || colon < 1 || colon > 2 || rest.size() != colon + 3 ||
        !allDigits(rest.substr(0, colon)) || !allDigits(rest.substr(colon + 1)))
        return false;
    std::uint32_t hours = 0;
    std::uint32_t minutes = 0;
    // The results need no check: both parts are known to be digits and at most two long, so they
    // can neither fail to parse nor overflow.
    ScanUInt32(rest.substr(0, colon), 10, hours);
    ScanUInt32(rest.substr(colon + 1), 10, minutes);
    if (minutes >= 60)
        return false;
    // The outputs are assigned only after every check has passed. FromString relies on this: on
    // false, its defaults for the time text, the sign and the zone still stand.
    timeText = text.substr(0, at);
    sign = static_cast<unsigned char>(text[at]);
    // The span holds only the size of the offset; the direction is kept apart in sign, so the zone
    // is not negative here.
    zone = COleDateTimeSpan(0, static_cast<int>(hours), static_cast<int>(minutes), 0);
    return true;
}

}  // namespace

// ---- EXIF date

CImiPtr<CImiVarExifDateTime> CImiVarExifDateTime::CreateInstance()
{
    return CImiPtr<CImiVarExifDateTime>(new CImiVarExifDateTime);
}

bool CImiVarExifDateTime::SetDateTime(const COleDateTime& date)
{
    m_date = date;
    // The mode must change along with the date, or a value that held a shift before would still
    // act as one. m_shift keeps its old content, which mode '=' does not use.
    m_mode = '=';
    return true;
}

bool CImiVarExifDateTime::SetShift(std::uint32_t mode, const COleDateTimeSpan& shift)
{
    m_mode = mode;
    m_shift = shift;
    return true;
}

void CImiVarExifDateTime::CopyFrom(const CImiVarExifDateTime& other)
{
    m_date = other.m_date;
    m_mode = other.m_mode;
    m_shift = other.m_shift;
}

bool CImiVarExifDateTime::IsValid() const
{
    return m_mode == '=' && IsValidDate(m_date);
}

CImiVarPtr CImiVarExifDateTime::Clone() const
{
    CImiPtr<CImiVarExifDateTime> copy = CreateInstance();
    copy->CopyFrom(*this);
    return copy;
}

void CImiVarExifDateTime::CopyTo(CImiVarPtr& target) const
{
    // With no EXIF date to work on, the target becomes a clone. A clone of a shift is still a
    // shift, so it stays without a raw form.
    if (!target || !IsOfClass(target.Get(), s_classDescriptor)) {
        target = Clone();
        return;
    }
    auto& other = static_cast<CImiVarExifDateTime&>(*target);
    switch (m_mode) {
    case '+':
        // The target's own date is the starting point: a shift of one hour turns 14:30 into 15:30.
        // Applying the same shift twice therefore moves the date twice.
        other.m_date += m_shift;
        break;
    case '-':
        other.m_date -= m_shift;
        break;
    case '=':
        other.m_date = m_date;
        break;
    default:
        // An unknown mode leaves the target as it was, its mode included.
        return;
    }
    // Whatever the target held before, it now counts as an absolute date, so WriteRaw accepts it
    // if the date is valid.
    other.m_mode = '=';
}

int CImiVarExifDateTime::GetCount() const
{
    // The value has the ASCII type, whose components are single characters, so the count equals
    // the size in bytes. The IPTC and file time classes count as one component instead.
    return kExifRawSize;
}

int CImiVarExifDateTime::GetSize() const
{
    return kExifRawSize;
}

int CImiVarExifDateTime::Compare(const CImiVar& other) const
{
    if (!IsOfClass(&other, s_classDescriptor))
        return 0;
    // Only the dates are compared; mode and shift take no part.
    return CompareDates(m_date, static_cast<const CImiVarExifDateTime&>(other).m_date);
}

bool CImiVarExifDateTime::GetUInt(std::uint32_t*, int) const
{
    return false;
}

bool CImiVarExifDateTime::SetUInt(std::uint32_t, int)
{
    return false;
}

bool CImiVarExifDateTime::ReadRaw(const void* data, int size, int count, int)
{
    // The count is the number of characters to use, and size must cover them. More than 19 are
    // accepted, so data that includes its terminating zero can be read.
    if (!data || size < count || count < kExifRawSize)
        return false;
    // The blank placeholder of the standard reads fewer than six numbers: false, unchanged.
    return ParseExifDateTime(RawText(data, count).c_str(), m_date);
}

bool CImiVarExifDateTime::WriteRaw(void* buffer, int size, int) const
{
    CStringA raw;
    // IsValid turns away a shift, whose m_date is not the value it stands for. The size test comes
    // before any formatting, and the buffer is untouched on every false.
    if (!buffer || size < kExifRawSize || !IsValid() || !FormatExifRaw(m_date, raw))
        return false;
    std::memcpy(buffer, raw.data(), kExifRawSize);
    return true;
}

bool CImiVarExifDateTime::ToString(CStringA& out, int) const
{
    if (m_mode == '=')
        return FormatDateTimeText(m_date, out);
    if (m_mode == '+' || m_mode == '-')
        return FormatShiftText(m_shift, m_mode, out);
    return false;
}

bool CImiVarExifDateTime::FromString(const CStringA& text, int)
{
    std::size_t start = 0;
    while (start < text.size() && IsScanSpace(text[start]))
        ++start;
    if (start == text.size())
        return false;
    // The first character that is not blank decides the form: a digit starts an absolute date, a
    // sign starts a shift. This matches ToString, which writes one form or the other by mode.
    const char first = text[start];
    if (first >= '0' && first <= '9')
        return ParseDateTimeText(text, m_date);
    if (first == '+' || first == '-')
        return ParseShiftText(text.substr(start), m_shift, m_mode);
    return false;
}

bool CImiVarExifDateTime::ToShortString(CStringA& out) const
{
    return ToString(out, 0);
}

// ---- IPTC date

CImiPtr<CImiVarIptcDate> CImiVarIptcDate::CreateInstance()
{
    return CImiPtr<CImiVarIptcDate>(new CImiVarIptcDate);
}

bool CImiVarIptcDate::SetDate(const COleDateTime& date)
{
    m_date = date;
    return true;
}

bool CImiVarIptcDate::IsValid() const
{
    return IsValidDate(m_date);
}

CImiVarPtr CImiVarIptcDate::Clone() const
{
    CImiPtr<CImiVarIptcDate> copy = CreateInstance();
    copy->CopyFrom(*this);
    return copy;
}

void CImiVarIptcDate::CopyTo(CImiVarPtr& target) const
{
    if (target && IsOfClass(target.Get(), s_classDescriptor))
        static_cast<CImiVarIptcDate&>(*target).CopyFrom(*this);
    else
        target = Clone();
}

int CImiVarIptcDate::GetCount() const
{
    return 1;
}

int CImiVarIptcDate::GetSize() const
{
    return kIptcDateRawSize;
}

int CImiVarIptcDate::Compare(const CImiVar& other) const
{
    // The answer is 1 for a value of another type, whichever side it is on, so the result gives no
    // order between different types. The class test also makes the cast below correct.
    if (other.GetType() != kTypeIptcDate || !IsOfClass(&other, s_classDescriptor))
        return 1;
    return CompareDates(m_date, static_cast<const CImiVarIptcDate&>(other).m_date);
}

bool CImiVarIptcDate::GetUInt(std::uint32_t*, int) const
{
    return false;
}

bool CImiVarIptcDate::SetUInt(std::uint32_t, int)
{
    return false;
}

bool CImiVarIptcDate::ReadRaw(const void* data, int size, int, int)
{
    // Reading wants exactly 8 bytes, while WriteRaw accepts a larger buffer and fills only its
    // first 8.
    if (!data || size != kIptcDateRawSize)
        return false;
    const CStringA raw = RawText(data, size);
    CImiScanReader reader(raw);
    int year = 0;
    int month = 0;
    int day = 0;
    // The fields are taken by width: "20240501" gives 2024, 5 and 1. If one is missing, m_date is
    // still unchanged.
    if (!reader.Int(4, year) || !reader.Int(2, month) || !reader.Int(2, day))
        return false;
    // Here m_date is replaced before the result is known. For a day that does not exist, such as
    // "20240231", the function returns false and the old date is gone.
    m_date.SetDate(year, month, day);
    return IsValidDate(m_date);
}

bool CImiVarIptcDate::WriteRaw(void* buffer, int size, int) const
{
    CStringA raw;
    if (!buffer || size < kIptcDateRawSize || !FormatIptcDateRaw(m_date, raw))
        return false;
    std::memcpy(buffer, raw.data(), kIptcDateRawSize);
    return true;
}

bool CImiVarIptcDate::ToString(CStringA& out, int) const
{
    // The text follows the user's locale, so its order of day and month varies between systems.
    // FromString parses with the same locale and flag, which is what lets the two fit together.
    out = m_date.Format(VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT);
    return true;
}

bool CImiVarIptcDate::FromString(const CStringA& text, int)
{
    return m_date.ParseDateTime(text.c_str(), VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT);
}

bool CImiVarIptcDate::ToShortString(CStringA& out) const
{
    return ToString(out, 0);
}

// ---- IPTC time

CImiPtr<CImiVarIptcTime> CImiVarIptcTime::CreateInstance()
{
    return CImiPtr<CImiVarIptcTime>(new CImiVarIptcTime);
}

bool CImiVarIptcTime::SetTime(const COleDateTime& time)
{
    m_time = time;
    return true;
}

void CImiVarIptcTime::CopyFrom(const CImiVarIptcTime& other)
{
    m_time = other.m_time;
    m_sign = other.m_sign;
    m_zone = other.m_zone;
}

bool CImiVarIptcTime::IsValid() const
{
    CStringA raw;
    // Validity is tested by a trial run of the raw formatting, so it covers the time, the zone and
    // the length at once. A new value has sign 0 and stays invalid after SetTime alone; ReadRaw,
    // FromString or CopyFrom can give it a sign.
    return (m_sign == '+' || m_sign == '-') && FormatIptcTimeRaw(m_time, m_sign, m_zone, raw);
}

CImiVarPtr CImiVarIptcTime::Clone() const
{
    CImiPtr<CImiVarIptcTime> copy = CreateInstance();
    copy->CopyFrom(*this);
    return copy;
}

void CImiVarIptcTime::CopyTo(CImiVarPtr& target) const
{
    if (target && IsOfClass(target.Get(), s_classDescriptor))
        static_cast<CImiVarIptcTime&>(*target).CopyFrom(*this);
    else
        target = Clone();
}

int CImiVarIptcTime::GetCount() const
{
    return 1;
}

int CImiVarIptcTime::GetSize() const
{
    return kIptcTimeRawSize;
}

int CImiVarIptcTime::Compare(const CImiVar& other) const
{
    if (other.GetType() != kTypeIptcTime || !IsOfClass(&other, s_classDescriptor))
        return 1;
    // Compares the clock times as they stand, without converting to UTC: 14:00 at +02:00 and 14:00
    // at -05:00 are equal here.
    return CompareDates(m_time, static_cast<const CImiVarIptcTime&>(other).m_time);
}

bool CImiVarIptcTime::GetUInt(std::uint32_t*, int) const
{
    return false;
}

bool CImiVarIptcTime::SetUInt(std::uint32_t, int)
{
    return false;
}

bool CImiVarIptcTime::ReadRaw(const void* data, int size, int, int)
{
    if (!data || size != kIptcTimeRawSize)
        return false;
    const CStringA raw = RawText(data, size);
    CImiScanReader reader(raw);
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    char sign = 0;
    int zoneHours = 0;
    int zoneMinutes = 0;
    // "143005+0200" gives 14, 30, 5, '+', 2 and 0. All six fields are read into locals first, so a
    // text that ends early leaves the members alone.
    if (!reader.Int(2, hours) || !reader.Int(2, minutes) || !reader.Int(2, seconds) || !reader.Char(sign) ||
        !reader.Int(2, zoneHours) || !reader.Int(2, zoneMinutes))
        return false;
    m_zone = COleDateTimeSpan(0, zoneHours, zoneMinutes, 0);
    // The sign is stored as read; IsValid is where anything but '+' or '-' is turned down.
    m_sign = static_cast<unsigned char>(sign);
    m_time.SetTime(hours, minutes, seconds);
    // An impossible time such as hour 25 is noticed only now, when the zone, the sign and the time
    // have all been replaced.
    return IsValidDate(m_time);
}

bool CImiVarIptcTime::WriteRaw(void* buffer, int size, int) const
{
    CStringA raw;
    // IsValid only tries the formatting and throws its text away, so the raw bytes are built a
    // second time for the copy.
    if (!buffer || size < kIptcTimeRawSize || !IsValid() || !FormatIptcTimeRaw(m_time, m_sign, m_zone, raw))
        return false;
    std::memcpy(buffer, raw.data(), kIptcTimeRawSize);
    return true;
}

bool CImiVarIptcTime::ToString(CStringA& out, int) const
{
    CStringA text = m_time.Format(VAR_TIMEVALUEONLY, LOCALE_USER_DEFAULT);
    // The sign stands between the time and the zone, as in "14:30:05 + 02:00", where SplitZone
    // looks for it.
    text += m_sign == '+' ? " + " : " - ";
    int hours = 0;
    int minutes = 0;
    if (ZoneFields(m_zone, hours, minutes)) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", hours, minutes);
        text += buffer;
    } else {
        // A zone that ZoneFields refuses is formatted by the span itself, so ToString succeeds
        // even where WriteRaw fails.
        text += m_zone.Format("%H:%M");
    }
    out = text;
    return true;
}

bool CImiVarIptcTime::FromString(const CStringA& text, int)
{
    // The zone that ToString writes is read back; without one the time is at +00:00.
    CStringA timeText = text;
    std::uint32_t sign = '+';
    COleDateTimeSpan zone;
    // The result can be ignored: without a zone at its end, the whole text is the time, and the
    // sign and the zone keep their defaults.
    SplitZone(text, timeText, sign, zone);
    if (!m_time.ParseDateTime(timeText.c_str(), VAR_TIMEVALUEONLY, LOCALE_USER_DEFAULT))
        return false;
    // Sign and zone follow only after the time has been parsed, so a bad time text does not attach
    // a new zone to the old time.
    m_sign = sign;
    m_zone = zone;
    return true;
}

bool CImiVarIptcTime::ToShortString(CStringA& out) const
{
    return ToString(out, 0);
}

// ---- file time

CImiPtr<CImiVarSysDateTime> CImiVarSysDateTime::CreateInstance()
{
    return CImiPtr<CImiVarSysDateTime>(new CImiVarSysDateTime);
}

bool CImiVarSysDateTime::SetDateTime(const COleDateTime& date)
{
    m_date = date;
    return true;
}

bool CImiVarSysDateTime::IsValid() const
{
    // Does not look at m_date: true says nothing about whether the date itself is valid.
    return true;
}

CImiVarPtr CImiVarSysDateTime::Clone() const
{
    CImiPtr<CImiVarSysDateTime> copy = CreateInstance();
    copy->CopyFrom(*this);
    return copy;
}

void CImiVarSysDateTime::CopyTo(CImiVarPtr& target) const
{
    if (target && IsOfClass(target.Get(), s_classDescriptor))
        static_cast<CImiVarSysDateTime&>(*target).CopyFrom(*this);
    else
        target = Clone();
}

int CImiVarSysDateTime::GetCount() const
{
    return 1;
}

int CImiVarSysDateTime::GetSize() const
{
    // The size comes from the type table, since there is no raw layout here to measure.
    return static_cast<int>(GetTypeSize(kTypeSysDateTime));
}

int CImiVarSysDateTime::Compare(const CImiVar& other) const
{
    if (other.GetType() != kTypeSysDateTime || !IsOfClass(&other, s_classDescriptor))
        return 1;
    return CompareDates(m_date, static_cast<const CImiVarSysDateTime&>(other).m_date);
}

bool CImiVarSysDateTime::GetUInt(std::uint32_t*, int) const
{
    return false;
}

bool CImiVarSysDateTime::SetUInt(std::uint32_t, int)
{
    return false;
}

bool CImiVarSysDateTime::ReadRaw(const void*, int, int, int)
{
    return false;
}

bool CImiVarSysDateTime::WriteRaw(void*, int, int) const
{
    return false;
}

bool CImiVarSysDateTime::ToString(CStringA& out, int) const
{
    out = m_date.Format("%d.%m.%Y %H:%M:%S");
    return true;
}

bool CImiVarSysDateTime::FromString(const CStringA&, int)
{
    return false;
}

bool CImiVarSysDateTime::ToShortString(CStringA& out) const
{
    return ToString(out, 0);
}

}  // namespace IMILib
