// The unsigned and signed fractions of rational values: a zero denominator stands for infinity.
#pragma once

#include <cstdint>

namespace IMILib {

struct ImiRational
{
    std::uint32_t numerator = 0;
    std::uint32_t denominator = 1;
};

struct ImiSRational
{
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;
};

}  // namespace IMILib
