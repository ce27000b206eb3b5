/*
 * Checks the GPS coordinate, which holds degrees, minutes and seconds as three fractions, through
 * its raw bytes, setters, texts and comparison. The tests compare the stored pairs themselves and
 * not just the angle, since raw data is reduced while the setters keep thousandths. A value needs
 * exactly three components to count as complete; with fewer it can be read and changed but gives
 * no text or angle. Input that is refused must leave the components as they were, which for a new
 * value means none.
 */
#include "imilib/vargps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace IMILib {
namespace {

using Pairs = std::vector<ImiRational>;

// Goes by GetCount(), so a value without components gives an empty list. The tables use {} to say
// that nothing was stored.
Pairs Components(const CImiVarExifGpsCoord& value)
{
    Pairs out;
    for (int i = 0; i < value.GetCount(); ++i)
        out.push_back(value.GetAt(i));
    return out;
}

std::vector<std::uint8_t> LittleEndian(const Pairs& pairs)
{
    std::vector<std::uint8_t> out;
    for (const ImiRational& r : pairs) {
        // Numerator first, then denominator, four bytes each with the lowest first: 2400 becomes
        // 60 09 00 00 in hex. A pair takes 8 bytes, so a full coordinate takes 24.
        for (std::uint32_t field : {r.numerator, r.denominator})
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<std::uint8_t>(field >> (8 * i)));
    }
    return out;
}

TEST(CImiVarExifGpsCoordTest, RawReducesAndShowsBothForms)
{
    struct Case {
        Pairs raw;
        Pairs stored;
        const char* text;
    };
    // 2400/100 reduces to 24/1, and 5124/100 divides by 4 to 1281/25, which is 51.24 minutes.
    // Seconds other than zero give the form with three units, zero seconds the form with decimal
    // minutes. The pairs 0/0 are stored as they are and shown as 0.
    const Case cases[] = {
        {{{48, 1}, {51, 1}, {2400, 100}}, {{48, 1}, {51, 1}, {24, 1}}, "48\xB0 51' 24.000000\""},
        {{{48, 1}, {5124, 100}, {0, 1}}, {{48, 1}, {1281, 25}, {0, 1}}, "48\xB0 51.240000'"},
        {{{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}, "0\xB0 0.000000'"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = LittleEndian(c.raw);
        CImiVarExifGpsCoord value;
        ASSERT_TRUE(value.ReadRaw(bytes.data(), 24, 3, 1));
        EXPECT_EQ(Components(value), c.stored);
        CStringA text;
        ASSERT_TRUE(value.ToString(text, 0));
        EXPECT_EQ(text, c.text);
        ASSERT_TRUE(value.ToShortString(text));
        EXPECT_EQ(text, c.text);
    }

    const std::vector<std::uint8_t> bytes = LittleEndian({{1, 1}, {2, 1}, {3, 1}});
    CImiVarExifGpsCoord value;
    // Three pairs need 24 bytes, so 23 are refused, as are a null pointer and a negative count.
    // The value was new, so it still has no components.
    EXPECT_FALSE(value.ReadRaw(bytes.data(), 23, 3, 1));
    EXPECT_FALSE(value.ReadRaw(nullptr, 24, 3, 1));
    EXPECT_FALSE(value.ReadRaw(bytes.data(), 24, -1, 1));
    EXPECT_EQ(value.GetCount(), 0);
    ASSERT_TRUE(value.ReadRaw(bytes.data(), 24, 2, 1));  // any count is taken ...
    EXPECT_FALSE(value.IsValid());                      // ... but only three make a value
    EXPECT_EQ(value.GetSize(), 16);
}

TEST(CImiVarExifGpsCoordTest, Setters)
{
    // NaN gives false in every ordered comparison, so a range check that only looks for values too
    // small or too large would let it through. The NaN rows guard against that.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    enum Setter { kDms, kDm, kDecimal };
    struct Case {
        const char* what;
        Setter setter;
        std::uint32_t d;
        std::uint32_t m;
        double x;
        bool ok;
        Pairs stored;
    };
    // The limits themselves, 180 degrees and 60 minutes or seconds, are accepted. Fractions are
    // kept in thousandths: 15.0005 minutes is 15000.5 and goes down to 15000, 15.0006 goes up to
    // 15001. For 48.8566 degrees the rest is 0.8566 * 60 = 51.396 minutes, stored as 51396/1000.
    const Case cases[] = {
        {"dms limits accepted", kDms, 180, 60, 60.0, true, {{180, 1}, {60, 1}, {60000, 1000}}},
        {"dms degrees 181", kDms, 181, 0, 0.0, false, {}},
        {"dms minutes 61", kDms, 0, 61, 0.0, false, {}},
        {"dms seconds above 60", kDms, 0, 0, 60.0001, false, {}},
        {"dms seconds negative", kDms, 0, 0, -1.0, false, {}},
        {"dms seconds NaN", kDms, 0, 0, nan, false, {}},
        {"dms whole minutes", kDms, 12, 30, 0.0, true, {{12, 1}, {30, 1}, {0, 1000}}},
        {"dm half thousandth rounds down", kDm, 10, 0, 15.0005, true, {{10, 1}, {15000, 1000}, {0, 1}}},
        {"dm rounds up", kDm, 10, 0, 15.0006, true, {{10, 1}, {15001, 1000}, {0, 1}}},
        {"dm minutes infinite", kDm, 10, 0, inf, false, {}},
        {"dm degrees 181", kDm, 181, 0, 1.0, false, {}},
        {"decimal", kDecimal, 0, 0, 48.8566, true, {{48, 1}, {51396, 1000}, {0, 1}}},
        {"decimal 180", kDecimal, 0, 0, 180.0, true, {{180, 1}, {0, 1000}, {0, 1}}},
        {"decimal 180.5", kDecimal, 0, 0, 180.5, false, {}},
        {"decimal negative", kDecimal, 0, 0, -0.1, false, {}},
        {"decimal NaN", kDecimal, 0, 0, nan, false, {}},
    };
    for (const Case& c : cases) {
        CImiVarExifGpsCoord value;
        bool ok = false;
        // Only SetDegMinSec takes the m column. The other two carry their fraction in x, so m is 0
        // in their rows.
        switch (c.setter) {
        case kDms: ok = value.SetDegMinSec(c.d, c.m, c.x); break;
        case kDm: ok = value.SetDegMin(c.d, c.x); break;
        case kDecimal: ok = value.SetDecimalDegrees(c.x); break;
        }
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(Components(value), c.stored) << c.what;
    }

    // A refused setter leaves a complete value as it was.
    CImiVarExifGpsCoord value;
    ASSERT_TRUE(value.SetDegMin(1, 2.0));
    EXPECT_FALSE(value.SetDegMinSec(181, 0, 0));
    EXPECT_EQ(Components(value), (Pairs{{1, 1}, {2000, 1000}, {0, 1}}));
}

TEST(CImiVarExifGpsCoordTest, TextIn)
{
    struct Case {
        const char* what;
        const char* text;
        bool ok;
        Pairs stored;
    };
    // The count of numbers decides the meaning: one is decimal degrees, two are degrees and
    // minutes, three add seconds. So 48.5 becomes 48 degrees and 0.5 * 60 = 30 minutes. 4294967301
    // is 2^32 + 5 and would pass as 5 degrees if it were cut to 32 bits before the range check.
    // One literal is split after \xB0 because the digits that follow would otherwise be taken into
    // the hex escape.
    const Case cases[] = {
        {"three numbers", "48\xB0 51' 24.5\"", true, {{48, 1}, {51, 1}, {24500, 1000}}},
        {"one number", "48.5", true, {{48, 1}, {30000, 1000}, {0, 1}}},
        {"two numbers", "48\xB0 51.24'", true, {{48, 1}, {51240, 1000}, {0, 1}}},
        {"runs of separators", "  48\xB0\xB0 '' 30\"\"", true, {{48, 1}, {30000, 1000}, {0, 1}}},
        {"fraction of degrees dropped", "48.9 30", true, {{48, 1}, {30000, 1000}, {0, 1}}},
        {"no blanks", "48\xB0" "51'24.5\"", true, {{48, 1}, {51, 1}, {24500, 1000}}},
        {"a fourth number refuses", "1 2 3 4", false, {}},
        {"a word refuses", "48 north 5", false, {}},
        {"letters after a number refuse", "48x 30", false, {}},
        {"no number", "north", false, {}},
        {"empty", "", false, {}},
        {"negative degrees", "-1 30", false, {}},
        {"huge degrees do not wrap", "4294967301 0", false, {}},
        {"enormous degrees", "1e300 0 0", false, {}},
        {"minutes out of range", "10 61 0", false, {}},
        {"infinity is no number", "inf", false, {}},
    };
    for (const Case& c : cases) {
        CImiVarExifGpsCoord value;
        EXPECT_EQ(value.FromString(c.text, 0), c.ok) << c.what;
        EXPECT_EQ(Components(value), c.stored) << c.what;
    }
}

TEST(CImiVarExifGpsCoordTest, IncompleteValues)
{
    CImiVarExifGpsCoord two;
    const std::vector<std::uint8_t> bytes = LittleEndian({{1, 1}, {2, 1}});
    ASSERT_TRUE(two.ReadRaw(bytes.data(), 16, 2, 1));
    CStringA text = "unchanged";
    EXPECT_FALSE(two.ToString(text, 0));
    EXPECT_EQ(text, "unchanged");
    // A refused GetDecimalDegrees sets its output to 0, unlike ToString, which leaves the text
    // alone. The preset 99 makes the difference visible.
    double degrees = 99.0;
    EXPECT_FALSE(two.GetDecimalDegrees(degrees));
    EXPECT_EQ(degrees, 0.0);
    EXPECT_EQ(two.GetAt(2), (ImiRational{0, 1}));  // outside the value
    EXPECT_EQ(two.GetAt(-1), (ImiRational{0, 1}));
    // SetAt replaces components that exist but cannot add one, so index 2 is refused for a value
    // with two.
    EXPECT_FALSE(two.SetAt({5, 1}, 2));
    EXPECT_TRUE(two.SetAt({5, 1}, 1));

    CImiVarExifGpsCoord complete(ImiRational{1, 1});
    // With an incomplete side the result is 1 in both directions, and also for two empty values.
    // It means "not equal" here and gives no order.
    EXPECT_EQ(complete.Compare(two), 1);
    EXPECT_EQ(two.Compare(complete), 1);
    EXPECT_EQ(CImiVarExifGpsCoord().Compare(CImiVarExifGpsCoord()), 1);
}

TEST(CImiVarExifGpsCoordTest, CompareByDecimalDegrees)
{
    CImiVarExifGpsCoord a;
    a.SetDegMinSec(48, 30, 0);
    CImiVarExifGpsCoord b;
    // 48 + 29/60 + 60/3600 is 48.5, the same angle as 48 degrees 30 minutes, so different
    // components must still compare as equal.
    const std::vector<std::uint8_t> bytes = LittleEndian({{48, 1}, {29, 1}, {60, 1}});
    ASSERT_TRUE(b.ReadRaw(bytes.data(), 24, 3, 1));
    EXPECT_EQ(a.Compare(b), 0);  // both 48.5 degrees
    double degrees = 0;
    ASSERT_TRUE(a.GetDecimalDegrees(degrees));
    EXPECT_DOUBLE_EQ(degrees, 48.5);

    CImiVarExifGpsCoord c;
    c.SetDecimalDegrees(48.6);
    EXPECT_EQ(a.Compare(c), -1);
    EXPECT_EQ(c.Compare(a), 1);
    // A value of another class gives 1, although 48 is less than 48.5.
    EXPECT_EQ(a.Compare(CImiVarRational(3, ImiRational{48, 1})), 1);

    std::uint32_t out = 7;
    EXPECT_FALSE(a.GetUInt(&out, 0));
    EXPECT_FALSE(a.SetUInt(1, 0));
    EXPECT_EQ(out, 7u);
}

}  // namespace
}  // namespace IMILib
