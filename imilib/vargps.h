// A GPS coordinate's magnitude as EXIF stores it: degrees, minutes and seconds as three
// unsigned rationals (type 5). The hemisphere is a separate reference tag.
#pragma once

#include "imilib/varrational.h"

#include <cstdint>
#include <vector>

namespace IMILib {

class CImiVarExifGpsCoord final : public CImiVar
{
    IMI_DECLARE_CLASS()

public:
    CImiVarExifGpsCoord() : CImiVar(CImiVarType(kTypeURational)) {}
    explicit CImiVarExifGpsCoord(ImiRational r) : CImiVarExifGpsCoord() { m_items.assign(3, r); }
    CImiVarExifGpsCoord(const CImiVarExifGpsCoord&) = default;

    static CImiPtr<CImiVarExifGpsCoord> CreateInstance();

    void CopyFrom(const CImiVarExifGpsCoord& other) { m_items = other.m_items; }
    // Component 0 degrees, 1 minutes, 2 seconds; 0/1 for an index outside the value.
    ImiRational GetAt(int index) const;
    bool SetAt(ImiRational value, int index);
    // degrees + (minutes + seconds / 60) / 60; false and 0 unless the value is complete.
    bool GetDecimalDegrees(double& degrees) const;
    // Whether the text form shows every component as it is: the degrees, and beside seconds
    // that are not 0 the minutes, are whole numbers over 1.
    bool ShowsWholeUnits() const;
    // The true angle as whole degrees, whole minutes and seconds, or as whole degrees and
    // minutes: each unit's fraction carried into the next smaller one, and 60 of a unit into
    // the next larger. False when the value is not complete, a component has a zero denominator
    // under another numerator than 0, or the degrees do not fit 32 bits.
    bool GetDegMinSec(std::uint32_t& degrees, std::uint32_t& minutes, double& seconds) const;
    bool GetDegreesMinutes(std::uint32_t& degrees, double& minutes) const;

    // Each writes all three components, the fractional number with three decimals, or
    // refuses (false, value unchanged) degrees above 180, minutes or seconds outside 0 to 60.
    bool SetDegMinSec(std::uint32_t degrees, std::uint32_t minutes, double seconds);
    bool SetDegMin(std::uint32_t degrees, double minutes);
    bool SetDecimalDegrees(double degrees);

    bool IsValid() const override;  // exactly three components
    CImiVarPtr Clone() const override;
    void CopyTo(CImiVarPtr& target) const override;
    int GetCount() const override;
    int GetSize() const override;
    int Compare(const CImiVar& other) const override;
    bool GetUInt(std::uint32_t* out, int index) const override;
    bool SetUInt(std::uint32_t value, int index) override;
    bool ReadRaw(const void* data, int size, int count, int byteOrder) override;
    bool WriteRaw(void* buffer, int size, int byteOrder) const override;
    // D° M' S.SSSSSS" when the seconds are not 0, else D° M.MMMMMM' (0xB0 is the degree sign);
    // a value whose shown units are not whole (404461/10000 degrees, as some cameras write)
    // shows its true angle in the second form.
    bool ToString(CStringA& out, int max) const override;
    // One, two or three numbers: decimal degrees, degrees and minutes, or all three.
    bool FromString(const CStringA& text, int max) override;
    bool ToShortString(CStringA& out) const override;

private:
    std::vector<ImiRational> m_items;
};

}  // namespace IMILib
