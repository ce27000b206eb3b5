/*
 * Holds the arithmetic of 32-bit fractions and the two array classes built on it, one unsigned and
 * one signed. Both classes hand raw data and text to the same templates, which differ only by the
 * field type. Fractions are stored exactly as read or parsed; reducing happens on a copy when text
 * is made. Comparison goes through single-precision quotients, and a zero denominator is carried
 * along as data, so each division or reduction has to allow for it.
 */
#include "imilib/varrational.h"

#include "imilib/helpers.h"
#include "imilib/numscan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace IMILib {

IMI_IMPLEMENT_CLASS(CImiVarRational, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarSRational, CImiVar)

namespace {

// Greatest common divisor by repeated remainders; 0 only when both are 0.
std::uint32_t CommonDivisor(std::uint32_t a, std::uint32_t b)
{
    // For 12 and 18: 18 % 12 leaves 6, then 12 % 6 leaves 0, and the answer is 6.
    while (a != 0 && b != 0) {
        if (a < b)
            b %= a;
        else
            a %= b;
    }
    // At least one of the two is 0 here, so the sum is simply the other and cannot overflow.
    return a + b;
}

std::uint32_t Magnitude(std::int32_t v)
{
    // Subtracted as unsigned because the magnitude of -2147483648 does not fit the signed type;
    // this way it gives 2147483648.
    return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
}

// The low 32 bits of x truncated to a 64-bit integer; 0 where that conversion is undefined.
std::uint32_t TruncateLow32(float x)
{
    // As a float this limit rounds to exactly 2^63, the first value too large for the signed
    // 64-bit cast below.
    if (!std::isfinite(x) || std::fabs(x) >= 9.2233720e18f)
        return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(x));
}

// The caller must have checked that data holds count pairs, 8 bytes each.
template <class Pair>
void ReadPairs(std::vector<Pair>& items, const void* data, int count, int byteOrder)
{
    using Field = decltype(Pair::numerator);
    const auto* words = static_cast<const std::uint32_t*>(data);  // needs no alignment
    const auto order = static_cast<std::uint32_t>(byteOrder);
    items.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Pair i takes words 2i and 2i + 1, numerator first, so pair 1 starts at byte 8. The cast
        // keeps the bit pattern for signed fields.
        items[i].numerator = static_cast<Field>(GetUInt32(words + 2 * i, order));
        items[i].denominator = static_cast<Field>(GetUInt32(words + 2 * i + 1, order));
    }
}

// Writes the fields without reducing them, so pairs that were read and not changed go out as the
// same bytes when the byte order is the same.
template <class Pair>
void WritePairs(const std::vector<Pair>& items, void* buffer, int byteOrder)
{
    auto* words = static_cast<std::uint32_t*>(buffer);
    const auto order = static_cast<std::uint32_t>(byteOrder);
    for (std::size_t i = 0; i < items.size(); ++i) {
        PutUInt32(words + 2 * i, static_cast<std::uint32_t>(items[i].numerator), order);
        PutUInt32(words + 2 * i + 1, static_cast<std::uint32_t>(items[i].denominator), order);
    }
}

int CompareFloats(float mine, float theirs)
{
    // Neither operand can be NaN itself, since the conversions to float return 0 for a zero
    // numerator.
    const float d = mine - theirs;
    if (d == 0.0f)
        return 0;
    return d < 0.0f ? -1 : 1;  // not a number (two infinities) gives 1
}

// "%u/%u" or "%i/%i" over one token: both numbers must be there, fill the token whole and fit
// the field (an unsigned field takes no minus sign).
template <class Field>
bool ScanPair(std::string_view token, Field& numerator, Field& denominator)
{
    constexpr int base = std::is_signed_v<Field> ? 0 : 10;
    constexpr auto low = std::numeric_limits<Field>::min();
    constexpr auto high = std::numeric_limits<Field>::max();
    // Splits at the first slash. In "1/2/3" the second part is "2/3", which is no whole integer,
    // so the token is refused.
    const std::size_t slash = token.find('/');
    std::int64_t n = 0;
    std::int64_t d = 0;
    // A denominator of 0 is within the range and is accepted. The outputs are written only after
    // both scans succeed.
    if (slash == std::string_view::npos || !ScanWholeInteger(token.substr(0, slash), base, low, high, n) ||
        !ScanWholeInteger(token.substr(slash + 1), base, low, high, d))
        return false;
    numerator = static_cast<Field>(n);
    denominator = static_cast<Field>(d);
    return true;
}

// Every token must be a pair; otherwise the value stays as it was.
template <class Pair>
bool ParsePairs(std::vector<Pair>& items, const CStringA& text, int max)
{
    // Work on a copy: it makes a refusal harmless and keeps the pairs that lie beyond the end of a
    // shorter text.
    std::vector<Pair> parsed = items;
    const int tokens = ParseNumericTokens(text, 0, [](std::string_view, int) { return true; });
    const int taken = ParseNumericTokens(text, max, [&](std::string_view token, int i) {
        Pair pair;
        if (!ScanPair(token, pair.numerator, pair.denominator))
            return false;
        if (static_cast<std::size_t>(i) >= parsed.size())
            parsed.resize(static_cast<std::size_t>(i) + 1);
        parsed[static_cast<std::size_t>(i)] = pair;
        return true;
    });
    // A shortfall against the counted tokens means that one was refused. With three tokens, max 2
    // needs two pairs and max 0 needs all three.
    if (taken < (max > 0 ? std::min(max, tokens) : tokens) || parsed.empty())
        return false;
    items = std::move(parsed);
    return true;
}

}  // namespace

void ReduceRational(ImiRational& r)
{
    if (r.denominator == 0)
        return;
    // The denominator is not 0, so the divisor is at least 1. 6/4 becomes 3/2, and 0/5 becomes
    // 0/1.
    const std::uint32_t g = CommonDivisor(r.numerator, r.denominator);
    r.numerator /= g;
    r.denominator /= g;
}

void ReduceSRational(ImiSRational& r)
{
    if (r.denominator == 0)
        return;
    // In 64 bits, so that -2147483648 and a divisor of 2^31 divide without overflow.
    const std::int64_t g = CommonDivisor(Magnitude(r.numerator), Magnitude(r.denominator));
    // The divisor is positive, so both signs survive: -2147483648/-2147483648 becomes -1/-1.
    r.numerator = static_cast<std::int32_t>(r.numerator / g);
    r.denominator = static_cast<std::int32_t>(r.denominator / g);
}

double RationalToDouble(const ImiRational& r)
{
    // Tested before dividing, because 0/0 would give NaN.
    if (r.numerator == 0)
        return 0.0;
    return static_cast<double>(r.numerator) / static_cast<double>(r.denominator);
}

float RationalToFloat(const ImiRational& r)
{
    if (r.numerator == 0)
        return 0.0f;
    // Each field is rounded to a float before the division, so fields above 2^24 may lose their
    // low digits.
    return static_cast<float>(r.numerator) / static_cast<float>(r.denominator);
}

double SRationalToDouble(const ImiSRational& r)
{
    if (r.numerator == 0)
        return 0.0;
    // A negative numerator over 0 gives minus infinity.
    return static_cast<double>(r.numerator) / static_cast<double>(r.denominator);
}

float SRationalToFloat(const ImiSRational& r)
{
    if (r.numerator == 0)
        return 0.0f;
    return static_cast<float>(r.numerator) / static_cast<float>(r.denominator);
}

// Multiplies x by growing powers of ten until no fraction is left, then reduces. 0.25 goes through
// 2.5 to 25, and 25/100 becomes 1/4. The reference returned is out itself.
ImiRational& FloatToRational(ImiRational& out, float x)
{
    out = ImiRational{};
    // The loop below never ends for an infinity or NaN.
    if (!std::isfinite(x))
        return out;
    float scale = 1.0f;
    float v = x;
    for (;;) {
        const float a = std::fabs(v);
        // The tolerance absorbs rounding noise, and it also turns a positive x below 0.000001 into
        // 0/1. The loop ends for every finite x, because a float of 2^23 or more has no fraction.
        if (a - std::floor(a) < 1e-6f)
            break;
        scale *= 10.0f;
        // Computed from x each time, not from the previous v, so that rounding errors do not pile
        // up.
        v = x * scale;
    }
    out.numerator = TruncateLow32(v);
    out.denominator = TruncateLow32(scale);
    ReduceRational(out);
    return out;
}

CImiPtr<CImiVarRational> CImiVarRational::CreateInstance()
{
    return CImiPtr<CImiVarRational>(new CImiVarRational);
}

int CImiVarRational::Compare(const CImiVar& other) const
{
    // The class test has to come first, since the cast below relies on it; the count tests keep
    // index 0 within both arrays. As in the integer classes, 1 also stands for "cannot be
    // compared".
    if (!IsOfClass(&other, s_classDescriptor) || m_items.empty() || other.GetCount() < 1)
        return 1;
    // Fractions that agree in single precision count as equal: 16777217/1 against 16777216/1 gives
    // 0.
    return CompareFloats(RationalToFloat(m_items[0]),
                         RationalToFloat(static_cast<const CImiVarRational&>(other).m_items[0]));
}

// A fraction is not offered as an integer, and the output is left untouched.
bool CImiVarRational::GetUInt(std::uint32_t*, int) const
{
    return false;
}

bool CImiVarRational::SetUInt(std::uint32_t, int)
{
    return false;
}

bool CImiVarRational::ReadRaw(const void* data, int size, int count, int byteOrder)
{
    // Refusal comes before ReadPairs resizes the array, so the old fractions remain.
    if (!RawFits(data, size, count))
        return false;
    ReadPairs(m_items, data, count, byteOrder);
    return true;
}

bool CImiVarRational::WriteRaw(void* buffer, int size, int byteOrder) const
{
    if (!RawFitsBuffer(buffer, size))
        return false;
    WritePairs(m_items, buffer, byteOrder);
    return true;
}

bool CImiVarRational::ToString(CStringA& out, int max) const
{
    return FormatArrayText(*this, out, max, [this](CStringA& text, int i) {
        // A copy is reduced, not the stored fraction: 10/20 is shown as 1/2 while WriteRaw still
        // writes 10 and 20.
        ImiRational r = m_items[static_cast<std::size_t>(i)];
        // Any numerator over 0 ends here, even 0, although RationalToFloat gives 0 for that one.
        if (r.denominator == 0) {
            text += "<infinite>";
            return;
        }
        ReduceRational(r);
        text += std::to_string(r.numerator) + '/' + std::to_string(r.denominator);
    });
}

bool CImiVarRational::FromString(const CStringA& text, int max)
{
    return ParsePairs(m_items, text, max);
}

CImiPtr<CImiVarSRational> CImiVarSRational::CreateInstance()
{
    return CImiPtr<CImiVarSRational>(new CImiVarSRational);
}

int CImiVarSRational::Compare(const CImiVar& other) const
{
    // Only another signed array compares; an unsigned one gives 1 even when the numbers are equal.
    if (!IsOfClass(&other, s_classDescriptor) || m_items.empty() || other.GetCount() < 1)
        return 1;
    return CompareFloats(SRationalToFloat(m_items[0]),
                         SRationalToFloat(static_cast<const CImiVarSRational&>(other).m_items[0]));
}

bool CImiVarSRational::GetUInt(std::uint32_t*, int) const
{
    return false;
}

bool CImiVarSRational::SetUInt(std::uint32_t, int)
{
    return false;
}

bool CImiVarSRational::ReadRaw(const void* data, int size, int count, int byteOrder)
{
    if (!RawFits(data, size, count))
        return false;
    ReadPairs(m_items, data, count, byteOrder);
    return true;
}

bool CImiVarSRational::WriteRaw(void* buffer, int size, int byteOrder) const
{
    if (!RawFitsBuffer(buffer, size))
        return false;
    // Negative fields go out as their two's-complement pattern, -1 as 0xFFFFFFFF, which ReadPairs
    // turns back into -1.
    WritePairs(m_items, buffer, byteOrder);
    return true;
}

bool CImiVarSRational::ToString(CStringA& out, int max) const
{
    return FormatArrayText(*this, out, max, [this](CStringA& text, int i) {
        ImiSRational r = m_items[static_cast<std::size_t>(i)];
        if (r.denominator == 0) {
            text += "<infinite>";
            return;
        }
        // The sign is not moved to the numerator, so 4/-6 is shown as 2/-3.
        ReduceSRational(r);
        text += std::to_string(r.numerator) + '/' + std::to_string(r.denominator);
    });
}

bool CImiVarSRational::FromString(const CStringA& text, int max)
{
    return ParsePairs(m_items, text, max);
}

}  // namespace IMILib
