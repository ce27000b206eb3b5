/*
 * Converts typed metadata values to readable text and, for some tags, text back to values. Each
 * function first checks that the value is exactly the class it works on, and where needed that it
 * has enough components. A formatter that returns false leaves its output untouched. A parser
 * reads and checks the whole text before it writes, so refused text leaves the old value in place.
 * The functions share no state.
 */
#include "catalogue/hooks.h"

#include "imilib/helpers.h"
#include "imilib/numscan.h"
#include "imilib/varint.h"
#include "imilib/varrational.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace catalogue {

using IMILib::CImiVarByte;
using IMILib::CImiVarRational;
using IMILib::CImiVarSRational;
using IMILib::CImiVarUndefined;
using IMILib::ImiRational;

namespace {

// The value as exactly class T (derived classes such as the GPS coordinate are refused).
template <class T>
T* ExactlyOf(const CImiVarPtr& value)
{
    // The null test comes first, as the class test reads the object. The cast below relies on this
    // comparison.
    if (!value || !IMILib::IsOfClass(value.Get(), T::s_classDescriptor))
        return nullptr;
    return static_cast<T*>(value.Get());
}

// The same, with at least one component to read.
template <class T>
const T* WithFirstComponent(const CImiVarPtr& value)
{
    const T* typed = ExactlyOf<T>(value);
    return typed && typed->GetCount() >= 1 ? typed : nullptr;
}

[[gnu::format(printf, 1, 2)]] CStringA Printf(const char* format, ...)
{
    // vsnprintf returns the length without the terminating zero, so up to 127 characters fit here
    // and 128 already take the second path.
    char buffer[128];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0)
        return CStringA();
    if (static_cast<std::size_t>(length) < sizeof buffer)
        return CStringA(buffer, static_cast<std::size_t>(length));
    // Only "%f" of a huge number gets this long.
    std::vector<char> large(static_cast<std::size_t>(length) + 1);
    // The first vsnprintf has used up the argument list; it must be started again before a second
    // pass.
    va_start(args, format);
    std::vsnprintf(large.data(), large.size(), format, args);
    va_end(args);
    return CStringA(large.data(), static_cast<std::size_t>(length));
}

// One number as "%lf" reads it, refused when negative, since the components are unsigned
// (ScanDouble already refuses infinities and NaN).
// The number must fill the text, but for blanks around it.
bool ScanUnsigned(std::string_view text, double& out)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    // Cuts the blanks on both sides: in " 12.5 " the first character kept is at 1 and the last at
    // 4, which leaves the four characters "12.5".
    text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    double number = 0;
    if (!IMILib::ScanWholeDouble(text, number) || !(number >= 0.0))
        return false;
    out = number;
    return true;
}

// Whether the number's integer part fits 32 bits.
bool FitsWhole(double number)
{
    // The fraction is cut off later, so 4294967295.9 still fits and 4294967296 does not.
    // Converting a larger double to a 32-bit integer would be undefined.
    return number < 4294967296.0;
}

// Whether its two-decimal rational fits 32 bits; DoubleToRational keeps an exact .5 down.
bool FitsTwoDecimals(double number)
{
    return number * 100.0 <= 4294967295.5;
}

// The one or three digit numbers of a version, at most 255.
bool ScanVersionByte(std::string_view text, std::size_t& pos, std::uint8_t& out)
{
    // Up to four digits are read so that a number that is too long is noticed and refused, not
    // split: "1234" fails instead of giving 123. The limit also keeps the sum from overflowing. On
    // success pos stands behind the last digit.
    unsigned number = 0;
    std::size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 4) {
        number = number * 10 + static_cast<unsigned>(text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0 || digits > 3 || number > 255)
        return false;
    out = static_cast<std::uint8_t>(number);
    return true;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Hours and minutes keep their integer part only.
bool FillTimeStamp(CImiVarRational& rational, const double (&numbers)[3])
{
    // All three limits are tested before Assign, so a time that does not fit leaves the value
    // unchanged.
    if (!FitsWhole(numbers[0]) || !FitsWhole(numbers[1]) || !FitsTwoDecimals(numbers[2]))
        return false;
    ImiRational seconds;
    IMILib::DoubleToRational(seconds, numbers[2], 2);
    rational.Assign(3, ImiRational{});
    rational.SetAt(ImiRational{static_cast<std::uint32_t>(numbers[0]), 1}, 0);
    rational.SetAt(ImiRational{static_cast<std::uint32_t>(numbers[1]), 1}, 1);
    rational.SetAt(seconds, 2);
    return true;
}

}  // namespace

bool FormatExposureTime(CImiVarPtr value, CStringA& out)
{
    const auto* rational = WithFirstComponent<CImiVarRational>(value);
    if (!rational)
        return false;
    const float f = IMILib::RationalToFloat(rational->GetAt(0));
    // The limit lies just above 0.25 so that 1/4 still prints as a fraction. For 1/125 the inverse
    // is about 125.5 after adding a half, cut to 125: "1/125 sec". A time of 3/10 prints "0.30
    // sec", and zero, kept away from the division, prints "0.00 sec".
    if (f > 0.0f && f < 0.25001f) {
        // 1/f reaches 2^32 for the shortest time a rational holds: a 64-bit integer keeps it.
        const float inverse = 0.5f + 1.0f / f;
        out = Printf("1/%lld sec", static_cast<long long>(inverse));
    } else {
        out = Printf("%.2f sec", f);
    }
    return true;
}

bool FormatFNumber(CImiVarPtr value, CStringA& out)
{
    const auto* rational = WithFirstComponent<CImiVarRational>(value);
    if (!rational)
        return false;
    out = Printf("f/%.1f", IMILib::RationalToFloat(rational->GetAt(0)));
    return true;
}

bool FormatVersionText(CImiVarPtr value, CStringA& out)
{
    const auto* bytes = ExactlyOf<CImiVarUndefined>(value);
    if (!bytes)
        return false;
    CStringA text;
    const std::uint8_t* data = bytes->GetData();
    // Ends at the first zero byte or at the count, whichever comes first, so the data needs no
    // terminator.
    for (int i = 0; i < bytes->GetCount() && data[i] != 0; ++i)
        text += static_cast<char>(data[i]);
    out = std::move(text);
    return true;
}

bool ParseVersionText(CImiVarPtr& value, const CStringA& text)
{
    auto* bytes = ExactlyOf<CImiVarUndefined>(value);
    // Text is taken as it stands, without trimming: "0230" is stored as its four characters and no
    // zero byte, while "2.3" or "0230" with a blank after it is refused.
    if (!bytes || text.size() != 4)
        return false;
    bytes->SetData(reinterpret_cast<const std::uint8_t*>(text.data()), 4);
    return true;
}

bool FormatGpsVersion(CImiVarPtr value, CStringA& out)
{
    const auto* bytes = ExactlyOf<CImiVarByte>(value);
    if (!bytes || bytes->GetCount() != 4)
        return false;
    const std::uint8_t* data = bytes->GetData();
    out = Printf("%u.%u.%u.%u", data[0], data[1], data[2], data[3]);
    return true;
}

// The version has no parser of its own otherwise, and the byte class would read "2.2.0.0" as
// the single hexadecimal number 2: every import stored {2, 0, 0, 0}.
bool ParseGpsVersion(CImiVarPtr& value, const CStringA& text)
{
    auto* bytes = ExactlyOf<CImiVarByte>(value);
    if (!bytes)
        return false;
    const std::string_view view(text);
    std::size_t pos = view.find_first_not_of(" \t");
    if (pos == std::string_view::npos)
        return false;
    // Collected aside first, so that text failing at the third number or after the fourth changes
    // nothing in the value.
    std::uint8_t version[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            // One dot, or a run of blanks, between two numbers.
            if (pos < view.size() && view[pos] == '.') {
                ++pos;
            } else if (pos < view.size() && IsBlank(view[pos])) {
                while (pos < view.size() && IsBlank(view[pos]))
                    ++pos;
            } else {
                return false;
            }
        }
        if (!ScanVersionByte(view, pos, version[i]))
            return false;
    }
    if (view.find_first_not_of(" \t", pos) != std::string_view::npos)
        return false;
    bytes->SetData(version, 4);
    return true;
}

bool FormatComponentsConfiguration(CImiVarPtr value, CStringA& out)
{
    const auto* bytes = ExactlyOf<CImiVarUndefined>(value);
    if (!bytes)
        return false;
    static constexpr const char* kChannels[] = {"", "Y", "Cb", "Cr", "R", "G", "B"};
    CStringA text;
    const std::uint8_t* data = bytes->GetData();
    // Each byte indexes the channel names; 0 adds nothing and 7 or more adds "?". The bytes {1, 2,
    // 3, 0} become "YCbCr".
    for (int i = 0; i < bytes->GetCount(); ++i)
        text += data[i] < std::size(kChannels) ? kChannels[data[i]] : "?";
    out = std::move(text);
    return true;
}

bool FormatShutterSpeed(CImiVarPtr value, CStringA& out)
{
    const auto* rational = WithFirstComponent<CImiVarSRational>(value);
    if (!rational)
        return false;
    const double v = IMILib::SRationalToDouble(rational->GetAt(0));
    // The value is a base-2 logarithm, so t is 2 to the power v. For v = 7, t is 128 and the text
    // "1/128 s"; for v = -1, t is 0.5 and the text "2.0 s". At v = 0 the second form gives "1.0
    // s".
    const double t = std::exp(std::log(2.0) * v);
    out = t > 1.0 ? Printf("1/%.0f s", t) : Printf("%.1f s", 1.0 / t);
    return true;
}

bool FormatExposureBias(CImiVarPtr value, CStringA& out)
{
    const auto* rational = WithFirstComponent<CImiVarSRational>(value);
    if (!rational)
        return false;
    out = Printf("%.01f EV", IMILib::SRationalToFloat(rational->GetAt(0)));
    return true;
}

bool FormatAperture(CImiVarPtr value, CStringA& out)
{
    const auto* rational = WithFirstComponent<CImiVarRational>(value);
    if (!rational)
        return false;
    const double a = IMILib::RationalToDouble(rational->GetAt(0));
    // The f-number is 2 to the power a / 2: an aperture value of 4 gives "f/4.0", and 5 gives
    // "f/5.7".
    out = Printf("f/%.1f", std::exp(std::log(2.0) * a * 0.5));
    return true;
}

bool FormatFocalLength(CImiVarPtr value, CStringA& out)
{
    const auto* rational = WithFirstComponent<CImiVarRational>(value);
    if (!rational)
        return false;
    out = Printf("%.2f mm", IMILib::RationalToDouble(rational->GetAt(0)));
    return true;
}

bool FormatAltitude(CImiVarPtr value, CStringA& out)
{
    const auto* rational = WithFirstComponent<CImiVarRational>(value);
    if (!rational)
        return false;
    out = Printf("%.2f m", IMILib::RationalToFloat(rational->GetAt(0)));
    return true;
}

bool ParseAltitude(CImiVarPtr& value, const CStringA& text)
{
    auto* rational = ExactlyOf<CImiVarRational>(value);
    // The unit that FormatAltitude writes may follow the number.
    std::string_view number(text);
    // The "m" is dropped just when a blank precedes it: "12.50 m" becomes "12.50 ", and
    // ScanUnsigned trims the rest. In "12.50m" it stays and the number is refused. Testing last >
    // 0 keeps a lone "m" from reading before the start of the text.
    if (const std::size_t last = number.find_last_not_of(" \t");
        last != std::string_view::npos && number[last] == 'm' && last > 0 && IsBlank(number[last - 1]))
        number = number.substr(0, last);
    double altitude = 0;
    // The order matters: altitude holds the parsed number only once ScanUnsigned has succeeded,
    // and the range test reads it.
    if (!rational || !ScanUnsigned(number, altitude) || !FitsTwoDecimals(altitude))
        return false;
    ImiRational r;
    rational->Assign(1, IMILib::DoubleToRational(r, altitude, 2));
    return true;
}

bool FormatGpsTimeStamp(CImiVarPtr value, CStringA& out)
{
    const auto* rational = ExactlyOf<CImiVarRational>(value);
    if (!rational || rational->GetCount() != 3)
        return false;
    const float h = IMILib::RationalToFloat(rational->GetAt(0));
    const float m = IMILib::RationalToFloat(rational->GetAt(1));
    const float s = IMILib::RationalToFloat(rational->GetAt(2));
    // The time is summed to seconds and split again, so fractions of an hour or minute carry over:
    // 12.5 h, 0 min, 0 s sum to 45000, which splits into 12 hours, 30 minutes and no seconds,
    // "12:30:00".
    const float total = 3600.0f * h + 60.0f * m + s;
    if (!std::isfinite(total)) {
        // A zero denominator: no hours or minutes can be taken from an infinite time.
        out = Printf("%.0f", total);
        return true;
    }
    // Hours are not reduced modulo 24, so the largest stamp has about 4.4e9 of them: 64 bits.
    const auto hours = static_cast<long long>(total / 3600.0f);
    const float rest = total - 3600.0f * static_cast<float>(hours);
    const auto minutes = static_cast<long long>(rest / 60.0f);
    const float seconds = rest - 60.0f * static_cast<float>(minutes);
    // Whole seconds print as two digits. Otherwise one decimal is shown in a width of four with a
    // leading zero, so 5.5 becomes "05.5".
    const bool fractional = total != static_cast<float>(static_cast<long long>(total));
    out = Printf("%02lld:%02lld:", hours, minutes) + Printf(fractional ? "%04.1f" : "%02.0f", seconds);
    return true;
}

bool ParseGpsTimeStamp(CImiVarPtr& value, const CStringA& text)
{
    auto* rational = ExactlyOf<CImiVarRational>(value);
    if (!rational)
        return false;
    const std::string_view view(text);
    double numbers[3] = {};
    std::size_t pos = 0;
    // Three passes read a number each and the fourth looks for leftovers. In "12:30:15" the
    // numbers start at 0, 3 and 6, and the fourth pass finds the end and stores the time. A run of
    // colons counts as one, and colons at either end are skipped. "12:30" fails in the third pass,
    // "1:2:3:4" in the fourth.
    for (int i = 0; i < 4; ++i) {
        pos = view.find_first_not_of(':', pos);
        // Three numbers, and nothing after the third.
        if (i == 3)
            return pos == std::string_view::npos && FillTimeStamp(*rational, numbers);
        if (pos == std::string_view::npos)
            return false;
        std::size_t end = view.find(':', pos);
        if (end == std::string_view::npos)
            end = view.size();
        if (!ScanUnsigned(view.substr(pos, end - pos), numbers[i]))
            return false;
        pos = end;
    }
    return false;
}

}  // namespace catalogue
