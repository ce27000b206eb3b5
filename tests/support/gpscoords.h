// GPS coordinates as files hold them, for the tests of the value, the coordinate dialog and the
// exchange documents: whole units, which show and read back as written, and the fractional
// degrees and minutes that some cameras and phones write, which keep their true angle.
#pragma once

#include "imilib/varrational.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace TestSupport {

struct GpsCoordCase
{
    const char* name;
    std::array<IMILib::ImiRational, 3> stored;  // degrees, minutes, seconds as a file holds them
    const char* text;                           // the value's text
    double degrees;                             // the true angle
    bool whole;                                 // every unit that the text shows is over 1
    // What reading the text back stores; for whole units exactly, else to the setters' 3 decimals.
    std::array<IMILib::ImiRational, 3> reread;
};

inline const std::vector<GpsCoordCase>& GpsCoordCases()
{
    static const std::vector<GpsCoordCase> cases = {
        {"seconds", {{{48, 1}, {51, 1}, {24, 1}}}, "48\xB0 51' 24.000000\"", 48.0 + 51.0 / 60 + 24.0 / 3600, true,
         {{{48, 1}, {51, 1}, {24000, 1000}}}},
        {"decimal minutes", {{{48, 1}, {5124, 100}, {0, 1}}}, "48\xB0 51.240000'", 48.0 + 51.24 / 60, true,
         {{{48, 1}, {51240, 1000}, {0, 1}}}},
        {"fractional degrees", {{{404461, 10000}, {0, 1}, {0, 1}}}, "40\xB0 26.766000'", 40.4461, false,
         {{{40, 1}, {26766, 1000}, {0, 1}}}},
        {"fractional minutes beside seconds", {{{40, 1}, {2677, 100}, {5, 1}}}, "40\xB0 26.853333'",
         40.0 + 26.77 / 60 + 5.0 / 3600, false, {{{40, 1}, {26853, 1000}, {0, 1}}}},
        {"degrees in hundred-thousandths", {{{4026766, 100000}, {0, 1}, {0, 1}}}, "40\xB0 16.059600'", 40.26766, false,
         {{{40, 1}, {16060, 1000}, {0, 1}}}},
        {"longitude over 90 degrees", {{{15121, 100}, {0, 1}, {0, 1}}}, "151\xB0 12.600000'", 151.21, false,
         {{{151, 1}, {12600, 1000}, {0, 1}}}},
    };
    return cases;
}

// The angle of three components, each numerator / denominator.
inline double AngleOf(const std::array<IMILib::ImiRational, 3>& c)
{
    return IMILib::RationalToDouble(c[0]) + IMILib::RationalToDouble(c[1]) / 60 + IMILib::RationalToDouble(c[2]) / 3600;
}

// The three components as a little-endian file stores them: 24 bytes, for ReadRaw.
inline std::vector<std::uint8_t> StoredBytes(const std::array<IMILib::ImiRational, 3>& components)
{
    std::vector<std::uint8_t> bytes;
    for (const IMILib::ImiRational& r : components)
        for (std::uint32_t field : {r.numerator, r.denominator})
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<std::uint8_t>(field >> (8 * i)));
    return bytes;
}

// A thousandth of a minute, the precision of the setters, in degrees.
inline constexpr double kThousandthOfAMinute = 0.001 / 60;

}  // namespace TestSupport
