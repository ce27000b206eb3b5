/*
 * Checks the tables and scanners that the value classes can build on: type codes with their sizes
 * and names, the mapping to Exiv2 type numbers, and the conversion of text to numbers. The
 * scanners report how many characters they used and leave it to the caller to decide whether that
 * is enough. Failed lookups and conversions leave their output alone, which the tests show with
 * preset values such as 99, 77 and 7.
 */
#include "imilib/numscan.h"
#include "imilib/var.h"

#include <gtest/gtest.h>

#include <vector>

namespace IMILib {
namespace {

// The sweep also covers the gaps at 0, 6 and 8 and the codes past 13; a code that is not valid has
// size 0.
TEST(CImiVarTypeTest, ValidityAndSizes)
{
    const std::vector<std::uint16_t> valid = {1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13};
    for (std::uint16_t code = 0; code < 40; ++code) {
        const bool expected = std::find(valid.begin(), valid.end(), code) != valid.end();
        EXPECT_EQ(IsValidTypeCode(code), expected) << code;
        if (!expected) {
            EXPECT_EQ(GetTypeSize(code), 0u) << code;
        }
    }
    EXPECT_FALSE(IsValidTypeCode(65535));
    EXPECT_EQ(GetTypeSize(12), 11u);
    EXPECT_EQ(GetTypeSize(5), 8u);
}

TEST(CImiVarTypeTest, NameLookups)
{
    struct Case {
        const char* name;
        bool found;
        std::uint16_t code;
    };
    // Lookup is case-sensitive, and codes that are not valid can have names too: "invalid6" is
    // found. A successful FromName therefore does not mean that IsValidTypeCode accepts the code.
    const Case cases[] = {
        {"ulong", true, 4},    {"sysdatetime", true, 13}, {"ULONG", false, 0},
        {"invalid6", true, 6}, {"invalid0", true, 0},     {"", false, 0},
    };
    for (const Case& c : cases) {
        CImiVarType out(99);
        EXPECT_EQ(CImiVarType::FromName(c.name, out), c.found) << c.name;
        EXPECT_EQ(out.GetCode(), c.found ? c.code : 99) << c.name;
    }
    // The round trip works only if no two of these 14 codes share a name.
    for (std::uint16_t code = 0; code < 14; ++code) {
        CImiVarType out;
        ASSERT_TRUE(CImiVarType::FromName(CImiVarType(code).GetName(), out));
        EXPECT_EQ(out.GetCode(), code);
    }
    EXPECT_STREQ(CImiVarType(14).GetName(), "");
    EXPECT_STREQ(CImiVarType(16).GetName(), "");
}

// The two numberings agree for some types only: 5 stays 5, but 0x10001 becomes 11 while the Exiv2
// number 11 has no counterpart. A code therefore has to go through these functions and cannot be
// passed on as it is.
TEST(CImiVarTypeTest, Exiv2Pairs)
{
    std::uint16_t code = 77;
    EXPECT_TRUE(TypeFromExiv2(5, code));
    EXPECT_EQ(code, 5);
    EXPECT_TRUE(TypeFromExiv2(0x10001, code));
    EXPECT_EQ(code, 11);
    code = 77;
    EXPECT_FALSE(TypeFromExiv2(11, code));
    EXPECT_EQ(code, 77);
    std::uint32_t exiv2Type = 77;
    EXPECT_TRUE(TypeToExiv2(0, exiv2Type));
    EXPECT_EQ(exiv2Type, 0x1FFFEu);
    exiv2Type = 77;
    EXPECT_FALSE(TypeToExiv2(13, exiv2Type));
    EXPECT_EQ(exiv2Type, 77u);
}

TEST(ParseNumericTokensTest, Separators)
{
    struct Case {
        const char* text;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"1,2\t3\n4", {1, 2, 3, 4}},
        {" 5 , ,6", {5, 6}},
        {"", {}},
        {"7 x 8", {7}},
        {"12abc 9", {12, 9}},
        {"-1", {4294967295u}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> got;
        // Returning false ends the parse, so "7 x 8" yields only 7. The callback accepts a token
        // that converts in part, which is why "12abc" counts as 12 here.
        ParseNumericTokens(c.text, 0, [&](std::string_view token, int) {
            std::uint32_t v = 0;
            if (ScanUInt32(token, 10, v) == 0)
                return false;
            got.push_back(v);
            return true;
        });
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(NumScanTest, TableOfConversions)
{
    struct Case {
        const char* text;
        int base;
        std::size_t used;
        std::uint32_t value;
    };
    // The used count includes leading blanks, a sign and a prefix: "  8z" uses 3. A number that is
    // too large is clamped but uses all its digits, so the count does not reveal the overflow.
    // With "0x" only the zero is a number, hence 1.
    const Case cases[] = {
        {"42", 10, 2, 42},          {"99999999999", 10, 11, 0xFFFFFFFFu}, {"0x1F", 0, 4, 31},
        {"017", 0, 3, 15},          {"ff", 16, 2, 255},                   {"0x", 16, 1, 0},
        {"+3", 10, 2, 3},           {"abc", 10, 0, 7},                    {"  8z", 10, 3, 8},
    };
    for (const Case& c : cases) {
        std::uint32_t v = 7;
        EXPECT_EQ(ScanUInt32(c.text, c.base, v), c.used) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    std::int32_t s = 0;
    EXPECT_EQ(ScanInt32("-99999999999", 10, s), 12u);
    EXPECT_EQ(s, INT32_MIN);
    double d = 0;
    EXPECT_EQ(ScanDouble("1.5e3x", d), 5u);
    EXPECT_EQ(d, 1500.0);
    // Unlike the integer scanners, ScanDouble does not clamp: a number out of range counts as no
    // number, as does the word for infinity.
    EXPECT_EQ(ScanDouble("inf", d), 0u);
    EXPECT_EQ(ScanDouble("1e999", d), 0u);
}

}  // namespace
}  // namespace IMILib
