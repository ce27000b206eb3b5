/*
 * Turns text into numbers without reading past the given length. ScanMagnitude does the shared
 * integer work of white space, sign, base prefix and digits in 64 bits, and its callers narrow the
 * result to their own range. The whole-token forms add the demand that the count used equals the
 * token's size. CImiScanReader keeps a position in the text and moves it by the counts that
 * ScanInt32 returns.
 */
#include "imilib/numscan.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace IMILib {

namespace {

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    // Larger than any base in use, so the single test against the base also rejects characters
    // that are no digits.
    return 99;
}

// Reads sign and magnitude; magnitude saturates at 2^64-1. Returns characters used.
std::size_t ScanMagnitude(std::string_view text, int base, bool& negative, std::uint64_t& magnitude)
{
    std::size_t i = 0;
    while (i < text.size() && IsScanSpace(text[i]))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // A hexadecimal digit must follow the x. In "0xg" only the 0 is read as a number, and the
    // count used is 1.
    auto hasHexPrefix = [&](std::size_t at) {
        return at + 2 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
               DigitValue(text[at + 2]) < 16;
    };
    if (base == 0) {
        if (hasHexPrefix(i)) {
            base = 16;
            i += 2;
        } else if (i < text.size() && text[i] == '0') {
            // The 0 is not skipped, since it may be the whole number. With base 0, "010" gives 8,
            // and "08" gives 0 with one character used.
            base = 8;
        } else {
            base = 10;
        }
    } else if (base == 16 && hasHexPrefix(i)) {
        i += 2;
    }
    const std::size_t numberStart = i;
    magnitude = 0;
    bool saturated = false;
    while (i < text.size() && DigitValue(text[i]) < base) {
        const std::uint64_t d = static_cast<std::uint64_t>(DigitValue(text[i]));
        if (!saturated) {
            // Asks whether the next step would pass 2^64-1 without computing it. In base 10,
            // 1844674407370955161 may still take the digit 5, but a 6 saturates.
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / static_cast<std::uint64_t>(base))
                saturated = true;
            else
                magnitude = magnitude * static_cast<std::uint64_t>(base) + d;
        }
        // Digits are consumed even after saturation, so the returned count covers the whole number
        // and a reader does not resume in its middle.
        ++i;
    }
    if (saturated)
        magnitude = std::numeric_limits<std::uint64_t>::max();
    // White space or a sign alone is no number, so "-" returns 0 even though a character was read.
    if (i == numberStart)
        return 0;
    return i;
}

}  // namespace

bool IsScanSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::size_t ScanUInt32(std::string_view text, int base, std::uint32_t& out)
{
    bool negative = false;
    std::uint64_t magnitude = 0;
    const std::size_t used = ScanMagnitude(text, base, negative, magnitude);
    if (used == 0)
        return 0;
    // Limited before the cast, which would otherwise turn 4294967296 into 0.
    const std::uint32_t value = magnitude > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(magnitude);
    out = negative ? static_cast<std::uint32_t>(0u - value) : value;
    return used;
}

std::size_t ScanInt32(std::string_view text, int base, std::int32_t& out)
{
    bool negative = false;
    std::uint64_t magnitude = 0;
    const std::size_t used = ScanMagnitude(text, base, negative, magnitude);
    if (used == 0)
        return 0;
    // A magnitude of 2147483648 has no positive 32-bit form to negate, so from there on the
    // minimum is given directly.
    if (negative)
        out = magnitude >= 0x80000000ull ? std::numeric_limits<std::int32_t>::min()
                                         : -static_cast<std::int32_t>(magnitude);
    else
        out = magnitude > 0x7FFFFFFFull ? std::numeric_limits<std::int32_t>::max()
                                        : static_cast<std::int32_t>(magnitude);
    return used;
}

std::size_t ScanDouble(std::string_view text, double& out)
{
    std::size_t i = 0;
    while (i < text.size() && IsScanSpace(text[i]))
        ++i;
    // Only the characters of a decimal number go to strtod, so "inf", "nan" and hex floats
    // are refused and the text needs no terminator.
    std::size_t j = i;
    if (j < text.size() && (text[j] == '+' || text[j] == '-'))
        ++j;
    // Counts digits on both sides of the point, so "5." and ".5" are numbers while "." is not.
    std::size_t mantissa = 0;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
        ++j;
        ++mantissa;
    }
    if (j < text.size() && text[j] == '.') {
        ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            ++j;
            ++mantissa;
        }
    }
    if (mantissa == 0)
        return 0;
    if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
        // The exponent is tried with a separate index, and j follows only once a digit is found:
        // "1e+" reads as 1 with one character used.
        std::size_t k = j + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-'))
            ++k;
        if (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) {
            while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])))
                ++k;
            j = k;
        }
    }
    const std::string number(text.substr(i, j - i));
    const double value = std::strtod(number.c_str(), nullptr);
    // Overflow is refused here rather than saturated as for integers: "1e999" returns 0 and leaves
    // out untouched.
    if (!std::isfinite(value))
        return 0;
    out = value;
    return j;
}

bool ScanWholeInteger(std::string_view token, int base, std::int64_t min, std::int64_t max, std::int64_t& out)
{
    bool negative = false;
    std::uint64_t magnitude = 0;
    // The empty token is refused first, because its size would equal the 0 that means failure.
    // Leading white space needs its own test, as ScanMagnitude skips it and counts it as used.
    if (token.empty() || IsScanSpace(token[0]) || ScanMagnitude(token, base, negative, magnitude) != token.size())
        return false;
    // The magnitude saturates at 2^64-1, far beyond any 32-bit component.
    if (magnitude > (std::uint64_t{1} << 32))
        return false;
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < min || value > max)
        return false;
    out = value;
    return true;
}

bool ScanWholeDouble(std::string_view token, double& out)
{
    // Scanned into a local, since "1.5x" converts well enough to be stored before the size
    // comparison refuses it.
    double value = 0;
    if (token.empty() || IsScanSpace(token[0]) || ScanDouble(token, value) != token.size())
        return false;
    out = value;
    return true;
}

bool CImiScanReader::Int(std::size_t width, int& out)
{
    // Skipped before the field is cut, so blanks do not use up the width, though a sign does. Two
    // calls of width 2 read "2024" as 20 and 24. The skipped blanks stay consumed even if no
    // number follows.
    SkipSpace();
    const std::string_view field = m_text.substr(m_pos, width > 0 ? width : std::string_view::npos);
    std::int32_t value = 0;
    const std::size_t used = ScanInt32(field, 10, value);
    if (used == 0)
        return false;
    m_pos += used;
    out = value;
    return true;
}

bool CImiScanReader::Char(char& out)
{
    if (m_pos >= m_text.size())
        return false;
    out = m_text[m_pos++];
    return true;
}

// A mismatch leaves the position alone, so another literal can be tried at the same place.
bool CImiScanReader::Literal(char c)
{
    if (m_pos >= m_text.size() || m_text[m_pos] != c)
        return false;
    ++m_pos;
    return true;
}

void CImiScanReader::SkipSpace()
{
    while (m_pos < m_text.size() && IsScanSpace(m_text[m_pos]))
        ++m_pos;
}

}  // namespace IMILib
