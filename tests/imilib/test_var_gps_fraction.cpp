// Coordinates whose shown units are not whole: the text carries the true angle and reads back
// to it; whole units show and read back as they always did.
#include "imilib/vargps.h"

#include "support/gpscoords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace IMILib {
namespace {

using TestSupport::GpsCoordCase;
using TestSupport::kThousandthOfAMinute;

CImiVarExifGpsCoord FromRaw(const std::array<ImiRational, 3>& components)
{
    const std::vector<std::uint8_t> bytes = TestSupport::StoredBytes(components);
    CImiVarExifGpsCoord value;
    // EXPECT is used because ASSERT returns without a value and so does not compile in a function
    // that returns one. After a failure the value is still handed back.
    EXPECT_TRUE(value.ReadRaw(bytes.data(), 24, 3, 1));
    return value;
}

std::array<ImiRational, 3> Components(const CImiVarExifGpsCoord& value)
{
    // GetAt gives 0/1 for an index outside the value, so a coordinate with too few components
    // would show zeros here instead of failing.
    return {value.GetAt(0), value.GetAt(1), value.GetAt(2)};
}

TEST(CImiVarExifGpsCoordFractionTest, TextShowsTheTrueAngleAndReadsBackToIt)
{
    for (const GpsCoordCase& c : TestSupport::GpsCoordCases()) {
        SCOPED_TRACE(c.name);
        const CImiVarExifGpsCoord value = FromRaw(c.stored);
        EXPECT_EQ(value.ShowsWholeUnits(), c.whole);
        CStringA text;
        ASSERT_TRUE(value.ToString(text, 0));
        EXPECT_EQ(text, c.text);
        ASSERT_TRUE(value.ToShortString(text));
        EXPECT_EQ(text, c.text);

        // Reads the text that ToShortString has just left in the variable, so the way back is
        // tested on real output and not on the table's copy.
        CImiVarExifGpsCoord reread;
        ASSERT_TRUE(reread.FromString(text, 0));
        EXPECT_EQ(Components(reread), c.reread);
        double degrees = 0;
        ASSERT_TRUE(reread.GetDecimalDegrees(degrees));
        // The text setters round to a thousandth of a minute, so the angle read back can only be
        // expected to agree that closely.
        EXPECT_NEAR(degrees, c.degrees, kThousandthOfAMinute);
    }
}

TEST(CImiVarExifGpsCoordFractionTest, DegreesAndMinutesOfTheTrueAngle)
{
    // The units are summed to one angle and split again: 40.4461 degrees leaves 0.4461 * 60 =
    // 26.766 minutes, and 10 degrees 90 minutes becomes 11 degrees 30. 0/0 counts as zero, but 1/0
    // has no finite value and the call is refused.
    struct Case
    {
        const char* name;
        std::array<ImiRational, 3> stored;
        bool ok;
        std::uint32_t degrees;
        double minutes;
    } const cases[] = {
        {"fractional degrees", {{{404461, 10000}, {0, 1}, {0, 1}}}, true, 40, 26.766},
        {"seconds carried", {{{40, 1}, {2677, 100}, {5, 1}}}, true, 40, 26.77 + 5.0 / 60},
        {"minutes over 60 carried into the degrees", {{{10, 1}, {90, 1}, {0, 1}}}, true, 11, 30.0},
        {"a zero denominator under a zero numerator counts 0", {{{0, 0}, {30, 1}, {0, 1}}}, true, 0, 30.0},
        {"an infinite component has no angle", {{{1, 0}, {0, 1}, {0, 1}}}, false, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint32_t degrees = 0;
        double minutes = 0;
        ASSERT_EQ(FromRaw(c.stored).GetDegreesMinutes(degrees, minutes), c.ok);
        // After a refusal the two outputs are not looked at, so the zeros in that row are only
        // fillers.
        if (c.ok) {
            EXPECT_EQ(degrees, c.degrees);
            EXPECT_NEAR(minutes, c.minutes, 1e-9);
        }
    }
    std::uint32_t degrees = 0;
    double minutes = 0;
    EXPECT_FALSE(CImiVarExifGpsCoord().GetDegreesMinutes(degrees, minutes));  // no components
}

// A component that cannot be turned into an angle keeps the text of the numerators.
TEST(CImiVarExifGpsCoordFractionTest, ComponentWithoutAngleKeepsItsText)
{
    CStringA text;
    // 7/0 gives no angle, so the text falls back to the stored 7 and 30 and no carrying between
    // units takes place.
    ASSERT_TRUE(FromRaw({{{7, 0}, {30, 1}, {0, 1}}}).ToString(text, 0));
    EXPECT_EQ(text, "7\xB0 30.000000'");
}

}  // namespace
}  // namespace IMILib
