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

// Whole-token forms for value texts: the token must be one number and nothing else, and that
// number must lie in [min, max] (a "%u" minus sign is no wrap-around here). base as above.
bool ScanWholeInteger(std::string_view token, int base, std::int64_t min, std::int64_t max, std::int64_t& out);
// One finite "%lf" number that uses the whole token.
bool ScanWholeDouble(std::string_view token, double& out);

// The white space that scanf skips: blank, tab, line feed, carriage return, vertical tab, form feed.
bool IsScanSpace(char c);

// Reads one text field after another the way sscanf's "%d", "%Nd", "%c", white space and
// literal characters do, over a text of known length that needs no terminator.
class CImiScanReader
{
public:
    explicit CImiScanReader(std::string_view text) : m_text(text) {}

    // "%d" (width 0) or "%Nd": white space skipped, then at most width characters.
    bool Int(std::size_t width, int& out);
    // "%c": the next character as it stands.
    bool Char(char& out);
    bool Literal(char c);
    void SkipSpace();

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

}  // namespace IMILib
