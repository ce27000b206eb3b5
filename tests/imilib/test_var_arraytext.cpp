// The array texts of the integer classes against the printf conversions they stand for: "%2X" per
// byte, "%u" and "%i" per number, joined by one blank, a cut list ending in " ...".
#include "imilib/varint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace IMILib {
namespace {

// The text as the printf-based writer made it, one conversion per component.
template <class Component>
CStringA ReferenceText(const std::vector<Component>& items, int max, const char* conversion)
{
    // A max of zero or less, or one that reaches the count, shows the whole list. Bytes are padded
    // to two places by "%2X", so {5, 255} reads " 5 FF".
    CStringA text;
    const int count = static_cast<int>(items.size());
    const int shown = (max <= 0 || max >= count) ? count : max;
    for (int i = 0; i < shown; ++i) {
        // Room for the longest number, "-2147483648", which takes 11 characters and the
        // terminator.
        char buf[16];
        // The cast gives snprintf the argument type that the conversion expects; a mismatch in a
        // variable argument list would be undefined.
        if constexpr (std::is_signed_v<Component>)
            std::snprintf(buf, sizeof buf, conversion, static_cast<int>(items[static_cast<std::size_t>(i)]));
        else
            std::snprintf(buf, sizeof buf, conversion, static_cast<unsigned>(items[static_cast<std::size_t>(i)]));
        text += buf;
        // The test is against count and not shown, so a cut list also gets a blank after its last
        // shown item. With {1, 2, 3} and max 2 the loop leaves "1 2 " and the ending makes it "1 2
        // ...", with two blanks before the dots. A writer that joins only the shown items would
        // differ here.
        if (i < count - 1)
            text += ' ';
    }
    if (shown < count)
        text += " ...";
    return text;
}

std::vector<std::uint8_t> EveryByte(std::size_t count)
{
    // The sequence starts 11, 48, 85. As 37 is odd, 256 steps in a row reach each byte value
    // exactly once, so counts from 256 up cover all values, while neighbours still differ enough
    // to reveal a wrong order.
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 37 + 11) & 0xFF);
    return bytes;
}

// Counts around the short text's 16 and a maker-note sized dump, against limits below, at and
// above each count.
constexpr int kCounts[] = {1, 2, 15, 16, 17, 256, 16384};
// 0 and -1 both mean no limit, and 20000 lies above the largest count. The pairs 15/16/17 and
// 255/256/257 catch a cut that is off by one.
constexpr int kLimits[] = {0, -1, 1, 2, 15, 16, 17, 255, 256, 257, 20000};

// Runs every count against every limit for a class whose components are bytes, and compares the
// result with ReferenceText.
template <class Value>
void ExpectByteTextsAsPrintf()
{
    for (const int count : kCounts) {
        const std::vector<std::uint8_t> bytes = EveryByte(static_cast<std::size_t>(count));
        Value value;
        value.SetData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        for (const int max : kLimits) {
            // The output starts longer than many of the results, so text that is appended to, or a
            // length that is not reset, shows up as a difference.
            CStringA out = "a longer text that was here before the value wrote its own";
            ASSERT_TRUE(value.ToString(out, max));
            ASSERT_EQ(out, ReferenceText(bytes, max, "%2X")) << "count " << count << " max " << max;
        }
        // The short text must equal the full writer with a limit of 16: a count of 16 is shown
        // whole and 17 gets the dots.
        CStringA shortText;
        ASSERT_TRUE(value.ToShortString(shortText));
        EXPECT_EQ(shortText, ReferenceText(bytes, 16, "%2X")) << "count " << count;
    }
}

TEST(ArrayTextTest, ByteTextsEqualThePrintfForm)
{
    ExpectByteTextsAsPrintf<CImiVarByte>();
}

TEST(ArrayTextTest, UndefinedTextsEqualThePrintfForm)
{
    ExpectByteTextsAsPrintf<CImiVarUndefined>();
}

TEST(ArrayTextTest, EveryByteValueAlone)
{
    // Covers both padding and upper-case digits: 5 must give " 5", 10 must give " A" and 255 must
    // give "FF". The loop variable is an int because a byte could never reach 256 to end it.
    for (int b = 0; b < 256; ++b) {
        const std::uint8_t byte = static_cast<std::uint8_t>(b);
        CImiVarByte value(&byte, 1);
        CStringA out;
        ASSERT_TRUE(value.ToString(out, 0));
        char expected[8];
        std::snprintf(expected, sizeof expected, "%2X", static_cast<unsigned>(b));
        EXPECT_EQ(out, expected);
    }
}

TEST(ArrayTextTest, AnEmptyArrayWritesNothing)
{
    CImiVarByte bytes;
    CImiVarUndefined undefined;
    CImiVarLong longs;
    // ToString reports an empty array by returning false and leaves the caller's text alone, so a
    // caller must look at the result before using the text.
    CStringA out = "unchanged";
    EXPECT_FALSE(bytes.ToString(out, 0));
    EXPECT_FALSE(undefined.ToString(out, 16));
    EXPECT_FALSE(longs.ToString(out, 0));
    EXPECT_EQ(out, "unchanged");
}

// Creates the value at its full size and then fills it by index. SetAt takes the component first
// and the index second; both are integers, so swapped arguments would compile.
template <class Value, class Component>
void ExpectNumberTextsAsPrintf(const std::vector<Component>& items, const char* conversion)
{
    Value value(static_cast<int>(items.size()), 0);
    for (std::size_t i = 0; i < items.size(); ++i)
        value.SetAt(items[i], static_cast<int>(i));
    for (const int max : {0, 1, 2, 16, 17}) {
        CStringA out = "unchanged";
        ASSERT_TRUE(value.ToString(out, max));
        EXPECT_EQ(out, ReferenceText(items, max, conversion)) << "max " << max;
    }
}

TEST(ArrayTextTest, NumberTextsEqualThePrintfForm)
{
    // The values sit where the number of digits changes (9 and 10) and at the ends of the 16-bit
    // range. With 7 items, the limits 16 and 17 show the whole list.
    ExpectNumberTextsAsPrintf<CImiVarShort, std::uint16_t>({0, 1, 9, 10, 255, 256, 65535}, "%u");
    // The 18 items make both 16 and 17 cut the list, and 4294967295 would come out as -1 if the
    // writer treated it as signed.
    ExpectNumberTextsAsPrintf<CImiVarLong, std::uint32_t>(
        {0, 7, 4294967295u, 1000000, 65536, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "%u");
    // The minimum is the value whose negation does not fit in 32 bits, so a writer that prints a
    // minus sign and then the negated number must handle it separately.
    ExpectNumberTextsAsPrintf<CImiVarSLong, std::int32_t>(
        {-5, 0, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), -1, 42}, "%i");
}

}  // namespace
}  // namespace IMILib
