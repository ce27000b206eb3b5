/*
 * Stores a GPS coordinate as rationals, normally degrees, minutes and seconds, and converts it to
 * and from raw bytes, decimal degrees, separate units and text. All methods work on m_items.
 * ReadRaw can leave a number of components other than three there, so the conversions check for
 * three before they index. The setters check their ranges first and replace the items as a whole,
 * so a refused input changes nothing. FromString counts the numbers in the text and passes them to
 * the matching setter. The angle has no sign, and the hemisphere is not part of this value.
 */
#include "imilib/vargps.h"

#include "imilib/helpers.h"
#include "imilib/numscan.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace IMILib {

IMI_IMPLEMENT_CLASS(CImiVarExifGpsCoord, CImiVar)

namespace {

// One rational is two 32-bit words, the numerator followed by the denominator, so a full
// coordinate takes 24 bytes.
constexpr int kComponentSize = 8;
// The degree sign as a single Latin-1 byte. FromString has the same byte among its separators; if
// the two differed, it could not read what ToString writes.
constexpr char kDegreeSign = '\xB0';

// The whole part of a parsed number as the setters' unsigned argument. The conversion would
// wrap a negative or huge number into range, so those are refused here instead.
bool WholeNumber(double x, std::uint32_t& out)
{
    const double whole = std::trunc(x);
    // Truncation comes first, so 52.9 gives 52 and -0.5 still passes as 0, while -1 is refused.
    // The negated test refuses NaN too.
    if (!(whole >= 0.0 && whole <= 4294967295.0))
        return false;
    out = static_cast<std::uint32_t>(whole);
    return true;
}

}  // namespace

CImiPtr<CImiVarExifGpsCoord> CImiVarExifGpsCoord::CreateInstance()
{
    return CImiPtr<CImiVarExifGpsCoord>(new CImiVarExifGpsCoord);
}

ImiRational CImiVarExifGpsCoord::GetAt(int index) const
{
    // An index out of range gives a default rational instead of an error, so a caller that must
    // tell the two apart has to check GetCount first.
    if (index < 0 || index >= GetCount())
        return ImiRational{};
    return m_items[static_cast<std::size_t>(index)];
}

bool CImiVarExifGpsCoord::SetAt(ImiRational value, int index)
{
    if (index < 0 || index >= GetCount())
        return false;
    m_items[static_cast<std::size_t>(index)] = value;
    return true;
}

bool CImiVarExifGpsCoord::GetDecimalDegrees(double& degrees) const
{
    if (m_items.size() != 3) {
        degrees = 0.0;
        return false;
    }
    // For 52, 30 and 36 this is 52 + (30 + 36/60) / 60 = 52 + 30.6 / 60 = 52.51.
    degrees = RationalToDouble(m_items[0]) + (RationalToDouble(m_items[1]) + RationalToDouble(m_items[2]) / 60.0) / 60.0;
    return true;
}

bool CImiVarExifGpsCoord::ShowsWholeUnits() const
{
    if (m_items.size() != 3)
        return false;
    // Tells ToString whether it may print bare numerators. The degrees are printed that way in
    // both of its plain forms, so they need denominator 1. The minutes are printed that way only
    // beside nonzero seconds; with zero seconds they appear as a decimal, and 52/1, 611/20, 0/1 is
    // fine.
    return m_items[0].denominator == 1 && (m_items[2].numerator == 0 || m_items[1].denominator == 1);
}

bool CImiVarExifGpsCoord::GetDegMinSec(std::uint32_t& degrees, std::uint32_t& minutes, double& seconds) const
{
    if (m_items.size() != 3)
        return false;
    // Whole parts and remainders in integers, so that 4045/100 degrees give 27 minutes exactly.
    std::uint64_t wholeDegrees = 0;
    std::uint64_t wholeMinutes = 0;
    double rest = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
        const ImiRational& r = m_items[i];
        // A zero part adds nothing, whatever its denominator. This test must come before the next
        // one, so that 0/0 counts as zero and does not fail the whole coordinate.
        if (r.numerator == 0)
            continue;
        if (r.denominator == 0)
            return false;
        const std::uint64_t whole = r.numerator / r.denominator;
        const std::uint64_t remainder = r.numerator % r.denominator;
        if (i == 0) {
            wholeDegrees += whole;
            // For 404461/10000 degrees the remainder is 4461. 4461 * 60 = 267660 gives 26 minutes
            // with 7660 left over, and 7660 * 60 / 10000 makes 45.96 seconds. The 64-bit type
            // matters: a 32-bit remainder times 60 could overflow.
            wholeMinutes += remainder * 60 / r.denominator;
            rest += static_cast<double>(remainder * 60 % r.denominator) * 60.0 / r.denominator;
        } else if (i == 1) {
            wholeMinutes += whole;
            rest += static_cast<double>(remainder) * 60.0 / r.denominator;
        } else {
            rest += static_cast<double>(r.numerator) / r.denominator;
        }
    }
    // The parts may add up to more than a unit holds, so the excess is carried upward: 75 seconds
    // leave 15 and add one minute, and then 75 minutes leave 15 and add one degree.
    const double left = std::fmod(rest, 60.0);
    wholeMinutes += static_cast<std::uint64_t>((rest - left) / 60.0);
    wholeDegrees += wholeMinutes / 60;
    // A huge degree value plus the carry can pass the 32-bit range. The outputs are written only
    // after this test, so they stay untouched on false.
    if (wholeDegrees > 0xFFFFFFFFu)
        return false;
    degrees = static_cast<std::uint32_t>(wholeDegrees);
    minutes = static_cast<std::uint32_t>(wholeMinutes % 60);
    seconds = left;
    return true;
}

bool CImiVarExifGpsCoord::GetDegreesMinutes(std::uint32_t& degrees, double& minutes) const
{
    std::uint32_t wholeMinutes = 0;
    double seconds = 0.0;
    if (!GetDegMinSec(degrees, wholeMinutes, seconds))
        return false;
    // 26 minutes and 45.96 seconds become 26 + 0.766 = 26.766 minutes.
    minutes = wholeMinutes + seconds / 60.0;
    return true;
}

bool CImiVarExifGpsCoord::SetDegMinSec(std::uint32_t degrees, std::uint32_t minutes, double seconds)
{
    // Written so that NaN is refused too.
    if (degrees > 180 || minutes > 60 || !(seconds >= 0.0 && seconds <= 60.0))
        return false;
    ImiRational secondsRational;
    DoubleToRational(secondsRational, seconds, 3);
    m_items = {ImiRational{degrees, 1}, ImiRational{minutes, 1}, secondsRational};
    return true;
}

bool CImiVarExifGpsCoord::SetDegMin(std::uint32_t degrees, double minutes)
{
    if (degrees > 180 || !(minutes >= 0.0 && minutes <= 60.0))
        return false;
    ImiRational minutesRational;
    DoubleToRational(minutesRational, minutes, 3);
    // The fraction stays in the minutes and the seconds are 0/1, a form that ShowsWholeUnits
    // accepts, so ToString prints it without recalculating.
    m_items = {ImiRational{degrees, 1}, minutesRational, ImiRational{0, 1}};
    return true;
}

bool CImiVarExifGpsCoord::SetDecimalDegrees(double degrees)
{
    if (!(degrees >= 0.0 && degrees <= 180.0))
        return false;
    const double whole = std::floor(degrees);
    // 52.51 is split into 52 degrees and 0.51 * 60 = 30.6 minutes. The range test above must come
    // first, because converting NaN or a negative number to unsigned would be undefined.
    return SetDegMin(static_cast<std::uint32_t>(whole), (degrees - whole) * 60.0);
}

bool CImiVarExifGpsCoord::IsValid() const
{
    // Three components are what ToString needs before it indexes m_items. Denominators are not
    // examined here.
    return GetCount() == 3 && GetType().IsValid();
}

CImiVarPtr CImiVarExifGpsCoord::Clone() const
{
    CImiPtr<CImiVarExifGpsCoord> copy = CreateInstance();
    copy->CopyFrom(*this);
    return copy;
}

void CImiVarExifGpsCoord::CopyTo(CImiVarPtr& target) const
{
    if (target && IsOfClass(target.Get(), s_classDescriptor))
        static_cast<CImiVarExifGpsCoord&>(*target).CopyFrom(*this);
    else
        target = Clone();
}

int CImiVarExifGpsCoord::GetCount() const
{
    return static_cast<int>(m_items.size());
}

int CImiVarExifGpsCoord::GetSize() const
{
    return GetCount() * kComponentSize;
}

int CImiVarExifGpsCoord::Compare(const CImiVar& other) const
{
    if (!IsOfClass(&other, s_classDescriptor))
        return 1;
    double mine = 0.0;
    double theirs = 0.0;
    // Angles are compared, not components, so 52/1, 30/1, 0/1 equals 105/2, 0/1, 0/1. A value
    // without three components gives 1 on either side.
    if (!GetDecimalDegrees(mine) || !static_cast<const CImiVarExifGpsCoord&>(other).GetDecimalDegrees(theirs))
        return 1;
    const double d = mine - theirs;
    if (d == 0.0)
        return 0;
    return d < 0.0 ? -1 : 1;
}

bool CImiVarExifGpsCoord::GetUInt(std::uint32_t*, int) const
{
    return false;
}

bool CImiVarExifGpsCoord::SetUInt(std::uint32_t, int)
{
    return false;
}

bool CImiVarExifGpsCoord::ReadRaw(const void* data, int size, int count, int byteOrder)
{
    // The product is taken in 64 bits because a count of 268435456 times 8 no longer fits an int,
    // and the wrapped result could pass the size test.
    if (!data || count < 0 || static_cast<std::int64_t>(size) < static_cast<std::int64_t>(count) * kComponentSize)
        return false;
    const auto* words = static_cast<const std::uint32_t*>(data);  // needs no alignment
    const auto order = static_cast<std::uint32_t>(byteOrder);
    m_items.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        m_items[i].numerator = GetUInt32(words + 2 * i, order);
        m_items[i].denominator = GetUInt32(words + 2 * i + 1, order);
        // Reducing turns 5200/100 into 52/1, which lets ShowsWholeUnits recognise whole degrees.
        // WriteRaw may therefore write other numbers than were read, though with the same ratio.
        ReduceRational(m_items[i]);
    }
    return true;
}

bool CImiVarExifGpsCoord::WriteRaw(void* buffer, int size, int byteOrder) const
{
    // Writes as many components as there are, so a coordinate read with another count than three
    // can still be written back.
    if (!buffer || size < GetSize())
        return false;
    auto* words = static_cast<std::uint32_t*>(buffer);
    const auto order = static_cast<std::uint32_t>(byteOrder);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        PutUInt32(words + 2 * i, m_items[i].numerator, order);
        PutUInt32(words + 2 * i + 1, m_items[i].denominator, order);
    }
    return true;
}

bool CImiVarExifGpsCoord::ToString(CStringA& out, int) const
{
    if (!IsValid())
        return false;
    char buffer[128];
    std::uint32_t degrees = 0;
    double minutes = 0.0;
    // The numerators alone would show 404461/10000 degrees as 404461; the edit pages and the
    // exports read this text back, so it carries the true angle.
    if (!ShowsWholeUnits() && GetDegreesMinutes(degrees, minutes)) {
        // 404461/10000 degrees become 40 degrees and 26.766000 minutes. If a zero denominator
        // makes GetDegreesMinutes fail, one of the branches below prints the numerators.
        std::snprintf(buffer, sizeof buffer, "%u%c %lf'", degrees, kDegreeSign, minutes);
    } else if (m_items[2].numerator != 0) {
        // Prints 52/1, 30/1, 36/1 as 52 degrees, 30 minutes and 36.000000 seconds.
        std::snprintf(buffer, sizeof buffer, "%u%c %u' %lf\"", m_items[0].numerator, kDegreeSign, m_items[1].numerator,
                      RationalToDouble(m_items[2]));
    } else {
        std::snprintf(buffer, sizeof buffer, "%u%c %lf'", m_items[0].numerator, kDegreeSign,
                      RationalToDouble(m_items[1]));
    }
    out = buffer;
    return true;
}

bool CImiVarExifGpsCoord::FromString(const CStringA& text, int)
{
    // The unit signs only separate the numbers and are not checked against them. The order alone
    // gives the meaning, so "52 30 36" reads the same as the text with signs.
    constexpr std::string_view separators = " \xB0'\"";
    const std::string_view view(text);
    double numbers[3] = {};
    int n = 0;
    std::size_t pos = 0;
    // Every part must be one number, and there are at most three: a text with more, or with
    // letters after a number, is no coordinate.
    for (;;) {
        pos = view.find_first_not_of(separators, pos);
        if (pos == std::string_view::npos)
            break;
        std::size_t end = view.find_first_of(separators, pos);
        if (end == std::string_view::npos)
            end = view.size();
        // The test for n == 3 has to stand first: it stops a fourth number before numbers[n] would
        // reach past the array.
        if (n == 3 || !ScanWholeDouble(view.substr(pos, end - pos), numbers[n]))
            return false;
        ++n;
        pos = end;
    }
    std::uint32_t degrees = 0;
    std::uint32_t minutes = 0;
    switch (n) {
    case 1:
        // A single number is decimal degrees, so "52.51" is stored as 52 degrees and 30.6 minutes.
        return SetDecimalDegrees(numbers[0]);
    case 2:
        // Once minutes follow, only the whole part of the degrees counts: "52.9 30" is stored as
        // 52 degrees and 30 minutes.
        return WholeNumber(numbers[0], degrees) && SetDegMin(degrees, numbers[1]);
    case 3:
        return WholeNumber(numbers[0], degrees) && WholeNumber(numbers[1], minutes) &&
               SetDegMinSec(degrees, minutes, numbers[2]);
    default:
        // Reached with no number at all, for an empty text or one made of separators only; the old
        // coordinate stays.
        return false;
    }
}

bool CImiVarExifGpsCoord::ToShortString(CStringA& out) const
{
    return ToString(out, 16);
}

}  // namespace IMILib
