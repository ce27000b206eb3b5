// Number conversions with the results of scanf's "%u", "%d", "%i", "%x" and "%lf", but
// defined for every input: out-of-range numbers saturate instead of being undefined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace IMILib {

// Each reads one number at the start of text (after leading white space and an optional
// sign) and returns the count of characters used, or 0 when no number begins there (out
// untouched). base 10 or 16, or 0 for "%i" (0x.. hexadecimal, 0.. octal, else decimal).
// Unsigned: a minus sign negates modulo 2^32 ("-1" gives 4294967295); too large saturates.
std::size_t ScanUInt32(std::string_view text, int base, std::uint32_t& out);
// Signed: saturates at the 32-bit limits.
std::size_t ScanInt32(std::string_view text, int base, std::int32_t& out);
// "%lf" in the C locale; infinities and NaN are refused.
std::size_t ScanDouble(std::string_view text, double& out);

}  // namespace IMILib
