/*
 * Checks the unsigned and signed rational values, together with the free functions that reduce a
 * pair and convert it to and from floating point. A recurring theme is that pairs are stored
 * exactly as they were given: reduction happens for display, and comparison goes by numeric value.
 * Zero denominators run through nearly every test, because they are accepted as data and each
 * operation treats them in its own way. As in the integer tests, refused calls must leave values
 * and outputs unchanged.
 */
#include "imilib/varint.h"
#include "imilib/varrational.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace IMILib {
namespace {

// Returns "unchanged" if ToString refuses, as it does for a value without pairs.
CStringA Text(const CImiVar& value, int max = 0)
{
    CStringA out = "unchanged";
    value.ToString(out, max);
    return out;
}

// Gives the pairs as stored, so a test can see whether 6/4 was kept or became 3/2, which the text
// would not tell.
std::vector<ImiRational> Pairs(const CImiVarRational& value)
{
    std::vector<ImiRational> out;
    for (int i = 0; i < value.GetCount(); ++i)
        out.push_back(value.GetAt(i));
    return out;
}

std::vector<ImiSRational> Pairs(const CImiVarSRational& value)
{
    std::vector<ImiSRational> out;
    for (int i = 0; i < value.GetCount(); ++i)
        out.push_back(value.GetAt(i));
    return out;
}

// The constructor repeats one pair, so a list of different pairs has to be set one by one
// afterwards.
CImiVarRational Rationals(std::initializer_list<ImiRational> pairs)
{
    CImiVarRational value(static_cast<int>(pairs.size()), ImiRational{});
    int i = 0;
    for (const ImiRational& r : pairs)
        value.SetAt(r, i++);
    return value;
}

// Both parts are divided by their greatest common divisor: 6/4 by 2 gives 3/2, and 0/5 by 5 gives
// 0/1. A zero denominator leaves the pair as it is, so 5/0 does not become 1/0.
TEST(RationalHelpersTest, Reduce)
{
    struct Case {
        ImiRational in;
        ImiRational out;
    };
    const Case cases[] = {
        {{6, 4}, {3, 2}}, {{0, 5}, {0, 1}}, {{7, 7}, {1, 1}}, {{5, 0}, {5, 0}},
        {{0, 0}, {0, 0}}, {{4294967295u, 4294967295u}, {1, 1}}, {{1, 3}, {1, 3}},
    };
    for (const Case& c : cases) {
        ImiRational r = c.in;
        ReduceRational(r);
        EXPECT_EQ(r, c.out) << c.in.numerator << "/" << c.in.denominator;
    }

    struct SCase {
        ImiSRational in;
        ImiSRational out;
    };
    // Each part keeps its own sign, so 4/-6 becomes 2/-3 and not -2/3. The smallest 32-bit number
    // is written as -2147483647 - 1 because 2147483648 does not fit an int. Its magnitude does not
    // fit one either, so a divisor worked out in signed 32-bit arithmetic would overflow on these
    // entries.
    const SCase signedCases[] = {
        {{-4, 6}, {-2, 3}},
        {{4, -6}, {2, -3}},
        {{-2147483647 - 1, 2}, {-1073741824, 1}},
        {{-2147483647 - 1, -2147483647 - 1}, {-1, -1}},
        {{0, -2147483647 - 1}, {0, -1}},
        {{-3, 0}, {-3, 0}},
    };
    for (const SCase& c : signedCases) {
        ImiSRational r = c.in;
        ReduceSRational(r);
        EXPECT_EQ(r, c.out) << c.in.numerator << "/" << c.in.denominator;
    }
}

// A zero denominator gives infinity with the sign of the numerator, but 0/0 gives 0 and not NaN.
// The finite quotients are exact in binary, which is why plain equality is enough.
TEST(RationalHelpersTest, ToFloatingPoint)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(RationalToDouble({0, 0}), 0.0);
    EXPECT_EQ(RationalToDouble({1, 0}), inf);
    EXPECT_EQ(RationalToDouble({3, 4}), 0.75);
    EXPECT_EQ(RationalToFloat({0, 0}), 0.0f);
    EXPECT_EQ(RationalToFloat({1, 4}), 0.25f);
    EXPECT_EQ(SRationalToDouble({-1, 0}), -inf);
    EXPECT_EQ(SRationalToDouble({-3, 4}), -0.75);
    EXPECT_EQ(SRationalToDouble({0, 0}), 0.0);
    EXPECT_EQ(SRationalToFloat({3, -4}), -0.75f);
}

// The result is a reduced decimal fraction, not the exact binary value of the float: 0.1f gives
// 1/10. For a third, 16666667/50000000 is 33333334/100000000 with 2 divided out. Very small,
// infinite, NaN and huge inputs all give 0/1.
TEST(RationalHelpersTest, FloatToRational)
{
    struct Case {
        float x;
        ImiRational out;
    };
    const Case cases[] = {
        {0.5f, {1, 2}},
        {2.0f, {2, 1}},
        {0.1f, {1, 10}},
        {0.3f, {3, 10}},
        {1.0f / 3.0f, {16666667, 50000000}},
        {0.0000001f, {0, 1}},
        {0.0f, {0, 1}},
        {std::numeric_limits<float>::infinity(), {0, 1}},
        {std::numeric_limits<float>::quiet_NaN(), {0, 1}},
        {3.0e38f, {0, 1}},  // beyond a 64-bit integer
    };
    for (const Case& c : cases) {
        // The 9/9 start shows that 0/1 is really written for inputs that cannot be converted.
        ImiRational out{9, 9};
        EXPECT_EQ(FloatToRational(out, c.x), c.out) << c.x;
    }
    ImiRational negative;
    FloatToRational(negative, -2.0f);
    EXPECT_EQ(negative.numerator, 4294967294u);  // the pattern of -2, over 1
    EXPECT_EQ(negative.denominator, 1u);
}

// ToString reduces a copy, so the stored 6/4 survives being shown as 3/2. Here 0/0 is shown as
// infinite, although RationalToDouble makes it 0.
TEST(CImiVarRationalTest, TextOutReducesACopy)
{
    CImiVarRational value = Rationals({{6, 4}, {5, 0}, {0, 0}});
    EXPECT_EQ(Text(value), "3/2 <infinite> <infinite>");
    EXPECT_EQ(Pairs(value), (std::vector<ImiRational>{{6, 4}, {5, 0}, {0, 0}}));
    EXPECT_EQ(Text(value, 1), "3/2  ...");

    CImiVarSRational s(2, ImiSRational{-4, 6});
    s.SetAt({4, -6}, 1);
    EXPECT_EQ(Text(s), "-2/3 2/-3");
    EXPECT_EQ(Text(CImiVarRational()), "unchanged");
}

TEST(CImiVarRationalTest, TextIn)
{
    struct Case {
        const char* what;
        const char* text;
        // The value starts with this many default pairs, which are 0/1; they show whether a
        // refused text left the old content alone.
        int startCount;
        bool ok;
        std::vector<ImiRational> pairs;
    };
    // In "7/2 5 9/1" the first token is good, yet it must not be stored, since the second has no
    // slash. A part may be as large as 4294967295; one more is refused rather than clamped.
    const Case cases[] = {
        {"stored unreduced", "300/100 1/3", 0, true, {{300, 100}, {1, 3}}},
        {"zero denominator accepted", "5/0", 0, true, {{5, 0}}},
        {"no slash stops, empty value", "5", 0, false, {}},
        // One token that is not a pair of numbers of the type refuses the whole text.
        {"no slash refuses, pairs kept", "7/2 5 9/1", 2, false, {{0, 1}, {0, 1}}},
        {"nothing after the slash", "5/", 1, false, {{0, 1}}},
        {"minus refused", "-1/2", 0, false, {}},
        {"negative over zero", "-5/0", 0, false, {}},
        {"trailing word", "1/0 2/3 x", 0, false, {}},
        {"letters after a number", "1/2x", 0, false, {}},
        {"too large", "4294967296/1", 0, false, {}},
        {"largest", "4294967295/4294967295", 0, true, {{4294967295u, 4294967295u}}},
        {"separators", " 1/2,\t3/4\n", 0, true, {{1, 2}, {3, 4}}},
    };
    for (const Case& c : cases) {
        CImiVarRational value(c.startCount, ImiRational{});
        EXPECT_EQ(value.FromString(c.text, 0), c.ok) << c.what;
        EXPECT_EQ(Pairs(value), c.pairs) << c.what;
    }

    CImiVarSRational s;
    // The signed parts choose their base by prefix, each for itself: 0x10 is 16 and 010 is 8.
    EXPECT_TRUE(s.FromString("-3/4 0x10/010", 0));
    EXPECT_EQ(Pairs(s), (std::vector<ImiSRational>{{-3, 4}, {16, 8}}));
    EXPECT_FALSE(s.FromString("2147483648/1", 0));
    EXPECT_FALSE(s.FromString("1/-2147483649", 0));
    EXPECT_EQ(Pairs(s), (std::vector<ImiSRational>{{-3, 4}, {16, 8}}));
}

// The numerator comes first, and each 4-byte part is swapped on its own. Read in the wrong order,
// 1 and 2 become 1 * 2^24 = 16777216 and 2 * 2^24 = 33554432, whose ratio is still 1/2. The text
// therefore cannot reveal a wrong byte order, and the test looks at the stored pair.
TEST(CImiVarRationalTest, RawBothByteOrders)
{
    const std::uint8_t bytes[] = {0, 0, 0, 1, 0, 0, 0, 2};
    CImiVarRational big;
    ASSERT_TRUE(big.ReadRaw(bytes, 8, 1, 2));
    EXPECT_EQ(big.GetAt(0), (ImiRational{1, 2}));
    CImiVarRational little;
    ASSERT_TRUE(little.ReadRaw(bytes, 8, 1, 1));
    EXPECT_EQ(little.GetAt(0), (ImiRational{16777216, 33554432}));
    EXPECT_EQ(Text(little), "1/2");
    EXPECT_EQ(little.GetSize(), 8);

    std::uint8_t out[8] = {};
    ASSERT_TRUE(big.WriteRaw(out, 8, 2));
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 8), std::vector<std::uint8_t>(bytes, bytes + 8));
    // A pair takes 8 bytes, so 7 are too few in either direction, and the failed reads must keep
    // 1/2.
    EXPECT_FALSE(big.WriteRaw(out, 7, 2));
    EXPECT_FALSE(big.ReadRaw(bytes, 7, 1, 1));
    EXPECT_FALSE(big.ReadRaw(nullptr, 8, 1, 1));
    EXPECT_EQ(big.GetAt(0), (ImiRational{1, 2}));

    const std::uint8_t minus[] = {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0};
    CImiVarSRational s;
    ASSERT_TRUE(s.ReadRaw(minus, 8, 1, 1));
    EXPECT_EQ(s.GetAt(0), (ImiSRational{-1, 2}));
}

// Pairs compare by quotient, so 1/2 equals 2/4 without being reduced. Another class or an empty
// side gives 1 whichever way round the two are compared, so 1 alone does not prove that a value is
// greater.
TEST(CImiVarRationalTest, CompareAndNoIntegerView)
{
    CImiVarRational half(1, ImiRational{1, 2});
    CImiVarRational twoQuarters(1, ImiRational{2, 4});
    CImiVarRational threeQuarters(1, ImiRational{3, 4});
    CImiVarRational infinite(1, ImiRational{1, 0});
    CImiVarRational empty;
    CImiVarSRational signedHalf(1, ImiSRational{1, 2});
    CImiVarSRational minusHalf(1, ImiSRational{-1, 2});
    CImiVarLong one(1, 1);

    EXPECT_EQ(half.Compare(twoQuarters), 0);
    EXPECT_EQ(half.Compare(threeQuarters), -1);
    EXPECT_EQ(threeQuarters.Compare(half), 1);
    EXPECT_EQ(half.Compare(signedHalf), 1);
    EXPECT_EQ(half.Compare(one), 1);
    EXPECT_EQ(infinite.Compare(infinite), 1);  // inf - inf is not a number
    EXPECT_EQ(half.Compare(empty), 1);
    EXPECT_EQ(empty.Compare(half), 1);
    EXPECT_EQ(minusHalf.Compare(signedHalf), -1);
    EXPECT_EQ(signedHalf.Compare(half), 1);

    // Rationals have no integer view, even for an index that exists, and the preset 5 must survive
    // the refusal.
    std::uint32_t out = 5;
    EXPECT_FALSE(half.GetUInt(&out, 0));
    EXPECT_FALSE(half.SetUInt(1, 0));
    EXPECT_FALSE(signedHalf.GetUInt(&out, 0));
    EXPECT_EQ(out, 5u);
}

}  // namespace
}  // namespace IMILib
