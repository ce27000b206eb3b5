// Fractions, and the value classes that hold arrays of them (EXIF types 5 and 10).
#pragma once

#include "imilib/vararray.h"

#include <cstdint>

namespace IMILib {

// A zero denominator is data: it stands for an infinite value.
struct ImiRational
{
    std::uint32_t numerator = 0;
    std::uint32_t denominator = 1;

    friend bool operator==(const ImiRational&, const ImiRational&) = default;
};

struct ImiSRational
{
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;

    friend bool operator==(const ImiSRational&, const ImiSRational&) = default;
};

// Divide both fields by their greatest common divisor; nothing when the denominator is 0.
void ReduceRational(ImiRational& r);
// The same on the magnitudes; each field keeps its sign (4/-6 gives 2/-3).
void ReduceSRational(ImiSRational& r);

// 0 whenever the numerator is 0; a zero denominator otherwise gives an infinity.
double RationalToDouble(const ImiRational& r);
float RationalToFloat(const ImiRational& r);
double SRationalToDouble(const ImiSRational& r);
float SRationalToFloat(const ImiSRational& r);

// x as a reduced decimal fraction found in single precision (0.3 gives 3/10). A value that
// is not finite, or too large for a 64-bit integer, gives 0/1.
ImiRational& FloatToRational(ImiRational& out, float x);

class CImiVarRational final : public CImiVarArray<CImiVarRational, ImiRational, kTypeURational>
{
    IMI_DECLARE_CLASS()

public:
    CImiVarRational() = default;
    CImiVarRational(int count, ImiRational value) : CImiVarArray(count, value) {}

    static CImiPtr<CImiVarRational> CreateInstance();

    int Compare(const CImiVar& other) const override;
    bool GetUInt(std::uint32_t* out, int index) const override;
    bool SetUInt(std::uint32_t value, int index) override;
    bool ReadRaw(const void* data, int size, int count, int byteOrder) override;
    bool WriteRaw(void* buffer, int size, int byteOrder) const override;
    bool ToString(CStringA& out, int max) const override;
    bool FromString(const CStringA& text, int max) override;
};

class CImiVarSRational final : public CImiVarArray<CImiVarSRational, ImiSRational, kTypeSRational>
{
    IMI_DECLARE_CLASS()

public:
    CImiVarSRational() = default;
    CImiVarSRational(int count, ImiSRational value) : CImiVarArray(count, value) {}

    static CImiPtr<CImiVarSRational> CreateInstance();

    int Compare(const CImiVar& other) const override;
    bool GetUInt(std::uint32_t* out, int index) const override;
    bool SetUInt(std::uint32_t value, int index) override;
    bool ReadRaw(const void* data, int size, int count, int byteOrder) override;
    bool WriteRaw(void* buffer, int size, int byteOrder) const override;
    bool ToString(CStringA& out, int max) const override;
    bool FromString(const CStringA& text, int max) override;
};

}  // namespace IMILib
