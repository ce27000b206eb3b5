/*
 * Converts values between the forms the metadata code needs: doubles to rationals, integers to and
 * from bytes of either order, strings between the ANSI code page, UTF-16 and UTF-8, and dates and
 * time shifts to and from text. No state is kept between calls; results go into a reference or
 * pointer argument or the return value. The code page conversions pass through UTF-16 by way of
 * MultiByteToText and WideToBytes, except pure ASCII in AnsiToUtf8. They set their output only
 * after the last step has succeeded, so a false return leaves it as it was.
 */
#include "imilib/helpers.h"

#include "imilib/numscan.h"
#include "imilib/varrational.h"
#include "platform/codepage.h"
#include "platform/strutil.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace IMILib {

// Logarithm of b to the base a, by change of base: LogBase(2, 8) is log 8 / log 2, about 3.
double LogBase(double a, double b) { return std::log(b) / std::log(a); }

// Gives a fraction over a power of ten, not reduced: 1.256 with 2 decimals scales to 125.6 and
// becomes 126/100. Zero or negative decimals leave the denominator at 1.
ImiRational& DoubleToRational(ImiRational& out, double value, int decimals)
{
    // The multiplier wraps like the 32-bit product it stands for; from 10^32 on it is 0.
    std::uint32_t multiplier = 1;
    for (int i = 0; i < decimals && multiplier != 0; ++i)
        multiplier *= 10u;
    const double scaled = value * multiplier;
    const double whole = std::floor(scaled);
    // Converting NaN, an infinity or anything beyond the 64-bit range would be undefined.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (!std::isfinite(whole) || whole >= kLimit || whole < -kLimit) {
        // The denominator is still set below, so NaN with 2 decimals gives 0/100.
        out.numerator = 0;
    } else {
        // Going through the signed 64-bit type keeps negative values defined; the low 32 bits
        // remain, so -3 is stored as 0xFFFFFFFD.
        out.numerator = static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(whole)));
        // Floor plus this test rounds to the nearest, negatives included: -2.4 has floor -3 and
        // remainder 0.6, giving -2. An exact half stays at the floor, so 2.5 gives 2.
        if (scaled - whole > 0.5)
            ++out.numerator;
    }
    out.denominator = multiplier;
    return out;
}

// Byte 0 is the lowest, whatever the host's order, and the index wraps at 4: for 0x11223344 both
// index 1 and index 5 give 0x33.
std::uint32_t GetByteOf(std::uint32_t value, std::uint32_t index) { return (value >> (8 * (index % 4))) & 0xFFu; }

void SwapBytes16(std::uint16_t& value) { value = static_cast<std::uint16_t>((value >> 8) | (value << 8)); }

void SwapBytes32(std::uint32_t& value)
{
    value = (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

// Any byteOrder other than kBigEndian reads as little-endian: bytes 01 02 give 258 as big-endian,
// 513 otherwise. Copying bytes lets p point into a buffer at an odd offset and makes the host's
// own order irrelevant.
std::uint16_t GetUInt16(const std::uint16_t* p, std::uint32_t byteOrder)
{
    unsigned char b[2];
    std::memcpy(b, p, 2);
    return byteOrder == kBigEndian ? static_cast<std::uint16_t>(b[0] << 8 | b[1])
                                   : static_cast<std::uint16_t>(b[1] << 8 | b[0]);
}

std::uint32_t GetUInt32(const std::uint32_t* p, std::uint32_t byteOrder)
{
    unsigned char b[4];
    std::memcpy(b, p, 4);
    // Each byte is widened to unsigned before the shift; as a promoted int, a first byte of 0x80
    // or more would be shifted into the sign bit.
    if (byteOrder == kBigEndian)
        return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
    return std::uint32_t{b[3]} << 24 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[1]} << 8 | b[0];
}

void PutUInt16(std::uint16_t* p, std::uint16_t value, std::uint32_t byteOrder)
{
    const unsigned char low = static_cast<unsigned char>(value), high = static_cast<unsigned char>(value >> 8);
    const unsigned char b[2] = {byteOrder == kBigEndian ? high : low, byteOrder == kBigEndian ? low : high};
    std::memcpy(p, b, 2);
}

void PutUInt32(std::uint32_t* p, std::uint32_t value, std::uint32_t byteOrder)
{
    unsigned char b[4];
    for (int i = 0; i < 4; ++i) {
        // The first byte written takes bits 24 to 31 in big-endian order (shift 8 * 3) and bits 0
        // to 7 otherwise (shift 0).
        const int shift = byteOrder == kBigEndian ? 8 * (3 - i) : 8 * i;
        b[i] = static_cast<unsigned char>(value >> shift);
    }
    std::memcpy(p, b, 4);
}

CStringA& GetFileExtension(CStringA& out, const CStringA& path)
{
    const std::size_t dot = path.rfind('.');
    // The extension comes without its dot. A dot at index 0, as in ".profile", starts a name and
    // yields an empty result, as does a path without a dot. The new string is built before the
    // assignment, so out and path may be the same object.
    out = dot == CStringA::npos || dot == 0 ? CStringA() : path.substr(dot + 1);
    return out;
}

// Index of the last character of text that occurs anywhere in set, or -1 for no match or a null
// argument: "a/b\c" with both slashes in set gives 3.
int FindLastOf(const char* text, const char* set)
{
    if (!text || !set)
        return -1;
    // Index 0 counts too: "/photo.jpg" has its separator there.
    for (std::size_t i = std::strlen(text); i-- > 0;) {
        if (text[i] != '\0' && std::strchr(set, text[i]))
            return static_cast<int>(i);
    }
    return -1;
}

bool ParseExifDateTime(const char* text, COleDateTime& out)
{
    CImiScanReader scan(text ? text : "");
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!(scan.Int(4, year) && scan.Literal(':') && scan.Int(2, month) && scan.Literal(':') && scan.Int(2, day)))
        return false;
    scan.SkipSpace();
    if (!(scan.Int(2, hour) && scan.Literal(':') && scan.Int(2, minute) && scan.Literal(':') && scan.Int(2, second)))
        return false;
    // out is first touched here, once all six fields have been read. Text after the seconds is not
    // looked at.
    return out.SetDateTime(year, month, day, hour, minute, second) == 0;
}

// Writes the zero-padded form that ParseExifDateTime reads, such as "2021:03:05 07:08:09".
bool FormatExifDateTime(const COleDateTime& date, CStringA& out)
{
    out = FormatString("%04d:%02d:%02d %02d:%02d:%02d", date.GetYear(), date.GetMonth(), date.GetDay(),
                       date.GetHour(), date.GetMinute(), date.GetSecond());
    return true;
}

// The conversions follow the Windows pattern: ask for the length, convert into a buffer of
// exactly that length, and keep what stands before the first zero character.
namespace {

bool MultiByteToText(UINT codePage, const char* data, int length, CStringW& out)
{
    const int needed = MultiByteToWideChar(codePage, 0, data, length, nullptr, 0);
    if (needed == 0)
        return false;
    CStringW buffer(static_cast<std::size_t>(needed), u'\0');
    if (MultiByteToWideChar(codePage, 0, data, length, buffer.data(), needed) == 0)
        return false;
    // When length leaves out the input's terminator, the buffer holds no zero of its own; c_str()
    // supplies the one that ends this count.
    buffer.resize(std::char_traits<char16_t>::length(buffer.c_str()));
    out = std::move(buffer);
    return true;
}

bool WideToBytes(UINT codePage, const CStringW& text, std::string& bytes)
{
    // The terminator is converted too, so even empty text has length 1 and is not mistaken for a
    // failure by the test for 0. Callers bound the size so that the + 1 fits an int.
    const int length = static_cast<int>(text.size()) + 1;
    const int needed = WideCharToMultiByte(codePage, 0, text.c_str(), length, nullptr, 0);
    if (needed == 0)
        return false;
    std::string buffer(static_cast<std::size_t>(needed), '\0');
    if (WideCharToMultiByte(codePage, 0, text.c_str(), length, buffer.data(), needed) == 0)
        return false;
    bytes = std::move(buffer);
    return true;
}

}  // namespace

bool AnsiToWide(const CStringA& text, CStringW& out)
{
    // The largest size let through is 0x7FFFFFFE, which with the terminator just fits an int.
    if (text.size() >= 0x7FFFFFFF)
        return false;
    return MultiByteToText(CP_ACP, text.c_str(), static_cast<int>(text.size()) + 1, out);
}

bool WideToAnsi(const CStringW& text, CStringA& out)
{
    if (text.size() >= 0x7FFFFFFF)
        return false;
    std::string bytes;
    if (!WideToBytes(CP_ACP, text, bytes))
        return false;
    out.assign(bytes.c_str());
    return true;
}

bool Utf8ToWide(const char* data, int length, CStringW& out) { return MultiByteToText(CP_UTF8, data, length, out); }

// The result counts its closing zero byte in its size, so empty text gives a vector of one
// element.
bool WideToUtf8(const CStringW& text, std::vector<char>& out)
{
    if (text.size() >= 0x7FFFFFFF)
        return false;
    std::string bytes;
    if (!WideToBytes(CP_UTF8, text, bytes))
        return false;
    // The bytes up to the first zero, then one zero byte.
    const std::size_t length = std::strlen(bytes.c_str());
    out.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    out.push_back('\0');
    return true;
}

bool AnsiToUtf8(const CStringA& text, std::vector<char>& out)
{
    if (text.size() >= 0x7FFFFFFF)
        return false;
    // Windows-1252 and UTF-8 agree on ASCII, which most texts are: they need no conversion.
    const std::size_t length = std::strlen(text.c_str());
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(length);
    // The shortcut must match the long way round: cut at the first zero, then one zero byte.
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and
    // would pass as ASCII.
    if (std::all_of(text.begin(), end, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out.assign(text.begin(), end);
        out.push_back('\0');
        return true;
    }
    CStringW wide;
    return AnsiToWide(text, wide) && WideToUtf8(wide, out);
}

bool Utf8ToAnsi(const char* data, int length, CStringA& out)
{
    CStringW wide;
    return Utf8ToWide(data, length, wide) && WideToAnsi(wide, out);
}

bool Utf8ArrayToWide(const std::vector<char>& data, CStringW& out)
{
    // Here the full int range is allowed, unlike in the functions above, because no terminator is
    // added to the count.
    if (data.size() > 0x7FFFFFFF)
        return false;
    return Utf8ToWide(data.data(), static_cast<int>(data.size()), out);
}

bool Utf8ArrayToAnsi(const std::vector<char>& data, CStringA& out)
{
    CStringW wide;
    return Utf8ArrayToWide(data, wide) && WideToAnsi(wide, out);
}

// The text follows the user's locale, so ParseDateTimeText can be relied on to read it back only
// under the same settings; the Exif pair above has a fixed layout.
bool FormatDateTimeText(const COleDateTime& date, CStringA& out)
{
    out = date.Format(0, LOCALE_USER_DEFAULT);
    return true;
}

bool ParseDateTimeText(const CStringA& text, COleDateTime& out)
{
    return out.ParseDateTime(text.c_str(), 0, LOCALE_USER_DEFAULT);
}

bool FormatShiftText(const COleDateTimeSpan& span, std::uint32_t sign, CStringA& out)
{
    // Any other sign means there is no shift to write: out keeps its old content and the call
    // still succeeds, whereas a null span empties it.
    if (sign != '+' && sign != '-')
        return true;
    if (span.GetStatus() == COleDateTimeSpan::null) {
        out.clear();
        return true;
    }
    if (span.GetStatus() != COleDateTimeSpan::valid) {
        out = span.Format("%D");  // the span's own text for an invalid span
        return true;
    }
    // A negative span is written as whole days below it plus a positive time of day, the
    // only form the reader takes back ("- 0 / -01:00:00" would not read).
    const double totalSeconds = std::round(span.GetTotalSeconds());
    const double days = std::floor(totalSeconds / 86400.0);
    // Since days was rounded down, rest lies between 0 and 86399. Minus one hour is -3600 seconds:
    // days is -1, rest 82800, and with '+' the text reads "+ -1 / 23:00:00".
    const long rest = static_cast<long>(totalSeconds - days * 86400.0);
    out = FormatString("%c %ld / %02ld:%02ld:%02ld", static_cast<char>(sign), static_cast<long>(days), rest / 3600,
                       rest / 60 % 60, rest % 60);
    return true;
}

// Reverses FormatShiftText: "+ -1 / 23:00:00" gives sign '+' and a span of -1 day plus 23 hours,
// which is minus one hour. The first character is handed back as it stands, and span and sign
// change only on success.
bool ParseShiftText(const CStringA& text, COleDateTimeSpan& span, std::uint32_t& sign)
{
    // sscanf would stop at an embedded zero byte.
    CImiScanReader scan(std::string_view(text.c_str()));
    char first = 0;
    int days = 0, hours = 0, minutes = 0, seconds = 0;
    if (!scan.Char(first) || !scan.Int(0, days))
        return false;
    scan.SkipSpace();
    if (!(scan.Literal('/') && scan.Int(2, hours) && scan.Literal(':') && scan.Int(2, minutes) &&
          scan.Literal(':') && scan.Int(2, seconds)))
        return false;
    const COleDateTimeSpan read(days, hours, minutes, seconds);
    // A day count beyond any two dates of the range would make an invalid span.
    if (read.GetStatus() != COleDateTimeSpan::valid)
        return false;
    span = read;
    sign = static_cast<unsigned char>(first);
    return true;
}

}  // namespace IMILib
