/*
 * Checks the conversion helpers against tables of inputs and exact expected outputs: rationals,
 * byte orders, path pieces, date texts, character sets and time shifts. A typical test runs one
 * helper over its local table and prints the failing input. Where a helper has an inverse, one's
 * output is fed to the other, so a text or byte form can only change in both together. Outputs are
 * often preset to a marker, which shows whether a failing call left them alone or overwrote them.
 * The tests share no state and can run in any order.
 */
#include "imilib/helpers.h"
#include "imilib/varrational.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace IMILib {
namespace {

// The numerator is the value times the denominator, rounded to the nearest integer, and the
// fraction is not reduced. 12.3456 with 3 decimals is 12345.6, so 12346/1000; 2.5 with 1 decimal
// stays 25/10.
TEST(HelpersTest, DoubleToRational)
{
    struct Case
    {
        double value;
        // A negative count acts like zero, so 1.0 with -3 gives 1/1. A large one wraps the
        // denominator: 10^40 is a multiple of 2^32 and leaves 0.
        int decimals;
        // Both are unsigned, so a negative value is expected in two's complement: -3 becomes 2^32
        // - 3 = 4294967293.
        std::uint32_t numerator, denominator;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {12.3456, 3, 12346, 1000},
        {30.5, 0, 30, 1},  // exactly one half keeps the lower value
        {2.5, 1, 25, 10},
        {0.04, 1, 0, 10},
        {7.96, 1, 80, 10},
        {1.0, -3, 1, 1},
        {4294967295.0, 0, 4294967295u, 1},
        {4294967296.0, 0, 0, 1},  // the low 32 bits
        {-3.0, 0, 4294967293u, 1},
        {1.0, 10, 1410065408u, 1410065408u},  // 10^10 wraps like its 32-bit product
        {1.0, 40, 0, 0},
        // Beyond what a 64-bit integer holds: 0 as a backstop.
        {nan, 2, 0, 100},
        {inf, 2, 0, 100},
        {-inf, 0, 0, 1},
        {9223372036854775808.0, 0, 0, 1},
        {-9223372036854775808.0 * 2, 0, 0, 1},
        {1e300, 3, 0, 1000},
    };
    for (const Case& c : cases) {
        // No row expects a 7 in either field, so a helper that left one of them unwritten would
        // fail.
        ImiRational r{7, 7};
        ImiRational& result = DoubleToRational(r, c.value, c.decimals);
        EXPECT_EQ(&result, &r);
        EXPECT_EQ(r.numerator, c.numerator) << c.value << " " << c.decimals;
        EXPECT_EQ(r.denominator, c.denominator) << c.value << " " << c.decimals;
    }
}

TEST(HelpersTest, NumbersAndBytes)
{
    // The base is the first argument; with the two swapped the result would be one third.
    EXPECT_DOUBLE_EQ(LogBase(2, 8), 3.0);
    EXPECT_NEAR(2 * LogBase(2, 2.8), 2.97, 0.01);  // the APEX aperture of f/2.8
    EXPECT_EQ(GetByteOf(0x04030201u, 0), 1u);
    EXPECT_EQ(GetByteOf(0x04030201u, 3), 4u);
    // The index wraps at four bytes: 4 reads the same byte as 0, and 6 the same as 2.
    EXPECT_EQ(GetByteOf(0x04030201u, 4), 1u);
    EXPECT_EQ(GetByteOf(0x04030201u, 6), 3u);

    std::uint16_t s = 0x1234;
    SwapBytes16(s);
    EXPECT_EQ(s, 0x3412);
    std::uint32_t l = 0x01020304u;
    SwapBytes32(l);
    EXPECT_EQ(l, 0x04030201u);
}

TEST(HelpersTest, ByteOrderReadsAndWrites)
{
    struct Case
    {
        // Big-endian is the number 2, not the TIFF mark: 0x4D4D, which opens big-endian TIFF data,
        // still reads as little-endian here.
        std::uint32_t byteOrder;
        std::uint32_t value32;
        std::uint16_t value16;
    };
    // Bytes 1, 2, 3, 4 in memory; any order other than 2 reads as little-endian.
    const Case cases[] = {
        {1, 0x04030201u, 0x0201}, {2, 0x01020304u, 0x0102}, {0, 0x04030201u, 0x0201},
        {3, 0x04030201u, 0x0201}, {0x4D4D, 0x04030201u, 0x0201},
    };
    // Odd offsets into a byte buffer, as the buffer stream reads them.
    alignas(4) unsigned char memory[6] = {0, 1, 2, 3, 4, 0};
    // The array starts on a multiple of 4, so this address is certainly odd. Without alignas the
    // array itself might start at an odd address, and offset 1 would then be even.
    unsigned char* bytes = memory + 1;
    for (const Case& c : cases) {
        EXPECT_EQ(GetUInt32(reinterpret_cast<const std::uint32_t*>(bytes), c.byteOrder), c.value32) << c.byteOrder;
        EXPECT_EQ(GetUInt16(reinterpret_cast<const std::uint16_t*>(bytes), c.byteOrder), c.value16) << c.byteOrder;

        // The written value has a spare byte on either side; both stay 0 only if the write keeps
        // to its four bytes.
        unsigned char written[6] = {};
        PutUInt32(reinterpret_cast<std::uint32_t*>(written + 1), c.value32, c.byteOrder);
        EXPECT_EQ(std::memcmp(written + 1, bytes, 4), 0) << c.byteOrder;
        EXPECT_EQ(written[0], 0);
        EXPECT_EQ(written[5], 0);
        unsigned char written16[3] = {};
        PutUInt16(reinterpret_cast<std::uint16_t*>(written16 + 1), c.value16, c.byteOrder);
        EXPECT_EQ(std::memcmp(written16 + 1, bytes, 2), 0) << c.byteOrder;
    }
    // Signed values go through bit for bit.
    unsigned char buffer[4];
    // -2 is 0xFFFFFFFE, so in big-endian order the first byte is 0xFF and the last 0xFE.
    PutUInt32(reinterpret_cast<std::uint32_t*>(buffer), static_cast<std::uint32_t>(-2), kBigEndian);
    EXPECT_EQ(static_cast<std::int32_t>(GetUInt32(reinterpret_cast<std::uint32_t*>(buffer), kBigEndian)), -2);
    EXPECT_EQ(buffer[0], 0xFF);
    EXPECT_EQ(buffer[3], 0xFE);
}

TEST(HelpersTest, PathTexts)
{
    struct ExtensionCase
    {
        const char* path;
        const char* extension;
    };
    // The extension is what follows the last dot of the whole path, without the dot, and a dot at
    // index 0 does not count. Directories are not told apart from names: in "/photos.2009/photo"
    // the last dot belongs to the directory, so "2009/photo" comes out.
    const ExtensionCase extensions[] = {
        {"photo.jpeg", "jpeg"}, {".hidden", ""}, {"photo", ""}, {"/photos.2009/photo", "2009/photo"},
        {"a.b.c", "c"},         {"photo.", ""},  {"", ""},
    };
    for (const ExtensionCase& c : extensions) {
        // Filled beforehand, so that a row without an extension fails if the old text comes back.
        CStringA out = "unchanged";
        EXPECT_EQ(GetFileExtension(out, c.path), c.extension) << c.path;
    }

    struct FindCase
    {
        const char* text;
        // A set of single characters, not a substring: "/:" finds the colon at index 3 of "a/b:c",
        // the later of the two matches.
        const char* set;
        int index;
    };
    const FindCase finds[] = {
        {"a/b/c", "/", 3},
        // Index 0 counts: on POSIX an absolute path starts with its separator.
        {"/abc", "/", 0},
        {"/photo.jpg", "/", 0},
        {"abc", "/", -1},
        {"", "/", -1},
        {"a/b:c", "/:", 3},
        {"abc", "", -1},
    };
    for (const FindCase& c : finds)
        EXPECT_EQ(FindLastOf(c.text, c.set), c.index) << c.text;
    EXPECT_EQ(FindLastOf(nullptr, "/"), -1);
}

// Parsing has three outcomes. A real date returns true; six numbers that form no date return false
// and mark the output invalid; a text that cannot be read as six numbers returns false and leaves
// the output untouched. Callers that look at the date after a failure depend on this difference.
TEST(HelpersTest, ExifDateTimeTexts)
{
    COleDateTime date;
    ASSERT_TRUE(ParseExifDateTime("2008:12:31 23:59:59", date));
    EXPECT_EQ(date, COleDateTime(2008, 12, 31, 23, 59, 59));
    CStringA text;
    EXPECT_TRUE(FormatExifDateTime(date, text));
    EXPECT_EQ(text, "2008:12:31 23:59:59");

    // Blanks before a number are skipped, so fields padded with spaces read like fields padded
    // with zeros.
    ASSERT_TRUE(ParseExifDateTime(" 2008: 1: 2  3: 4: 5", date));
    EXPECT_EQ(date, COleDateTime(2008, 1, 2, 3, 4, 5));

    date = COleDateTime(2001, 1, 1, 0, 0, 0);
    EXPECT_FALSE(ParseExifDateTime("2008:02:30 10:00:00", date));
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
    EXPECT_FALSE(ParseExifDateTime("2008:12:31 24:00:00", date));
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);

    // The placeholder for a blank date, and texts with fewer than six numbers: out unchanged.
    for (const char* unread : {"    :  :     :  :  ", "2008:12:31", "2008-12-31 10:00:00", "", "20081:12:31 10:00:00"}) {
        // Set anew for each text, so that a write during an earlier round cannot be mistaken for
        // one in this round. A five-digit year belongs to this group: it counts as unreadable, not
        // as a date out of range.
        date = COleDateTime(2001, 1, 1, 0, 0, 0);
        EXPECT_FALSE(ParseExifDateTime(unread, date)) << unread;
        EXPECT_EQ(date, COleDateTime(2001, 1, 1, 0, 0, 0)) << unread;
        EXPECT_EQ(date.GetStatus(), COleDateTime::valid) << unread;
    }

    // Formatting does not refuse an invalid date. Every field comes out as -1 padded to its own
    // width, hence -001 for the year, and the call still returns true.
    COleDateTime invalid(2008, 2, 30, 0, 0, 0);
    EXPECT_TRUE(FormatExifDateTime(invalid, text));
    EXPECT_EQ(text, "-001:-1:-1 -1:-1:-1");
}

TEST(HelpersTest, AnsiIsWindows1252BothWays)
{
    struct Case
    {
        unsigned char byte;
        char16_t wide;
    };
    // The bytes 0x80 to 0x9F are where the page differs from Latin-1, such as 0x80 for the euro
    // sign. The five that it leaves unassigned, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, map to the code
    // points of the same number; otherwise they would be lost on the way back.
    const Case cases[] = {
        {0x41, u'A'},     {0x7F, 0x007F},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x8A, 0x0160},
        {0x8D, 0x008D},   {0x8F, 0x008F},   {0x90, 0x0090}, {0x92, 0x2019}, {0x99, 0x2122}, {0x9D, 0x009D},
        {0x9F, 0x0178},   {0xA0, 0x00A0},   {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        const CStringA ansi(1, static_cast<char>(c.byte));
        CStringW wide;
        ASSERT_TRUE(AnsiToWide(ansi, wide));
        EXPECT_EQ(wide, CStringW(1, c.wide)) << int(c.byte);
        CStringA back;
        ASSERT_TRUE(WideToAnsi(wide, back));
        EXPECT_EQ(back, ansi) << int(c.byte);
    }
    // Every byte but 0 survives the round trip.
    CStringA all;
    // Starts at 1 because a zero byte would end the text during conversion.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    CStringW wide;
    CStringA back;
    ASSERT_TRUE(AnsiToWide(all, wide));
    ASSERT_TRUE(WideToAnsi(wide, back));
    EXPECT_EQ(back, all);

    // What the page lacks becomes '?', a surrogate pair one '?'.
    const char16_t lacking[] = {u'a', 0x0080, 0x0100, 0x4E2D, 0xD83D, 0xDE00, 0xDC00, u'z', 0};
    ASSERT_TRUE(WideToAnsi(lacking, back));
    // Five marks come from six units: U+0080, U+0100, U+4E2D, the pair D83D DE00 and the lone
    // DC00. U+0080 is lacking because byte 0x80 is the euro sign, and U+0100 is not approximated
    // by a plain A.
    EXPECT_EQ(back, "a????\?z");
}

TEST(HelpersTest, Utf8Conversions)
{
    CStringA ansi;
    ASSERT_TRUE(Utf8ToAnsi("\xC3\xA9", 2, ansi));
    EXPECT_EQ(ansi, "\xE9");
    // The exchange import passes the terminator along.
    const CStringA text = "caf\xC3\xA9 \xE2\x82\xAC";
    ASSERT_TRUE(Utf8ToAnsi(text.c_str(), static_cast<int>(text.size()) + 1, ansi));
    EXPECT_EQ(ansi, "caf\xE9 \x80");

    std::vector<char> utf8;
    ASSERT_TRUE(AnsiToUtf8("caf\xE9 \x80\x81", utf8));
    // The vector includes the terminator: 3 + 2 + 1 + 3 + 2 bytes of text and one zero make 12.
    // The explicit length keeps that zero in the expected string.
    EXPECT_EQ(std::string(utf8.begin(), utf8.end()), std::string("caf\xC3\xA9 \xE2\x82\xAC\xC2\x81\0", 12));
    ASSERT_TRUE(Utf8ArrayToAnsi(utf8, ansi));
    EXPECT_EQ(ansi, "caf\xE9 \x80\x81");
    CStringW wide;
    ASSERT_TRUE(Utf8ArrayToWide(utf8, wide));
    EXPECT_EQ(wide, u"caf\u00E9 \u20AC\u0081");

    ASSERT_TRUE(AnsiToUtf8("", utf8));
    EXPECT_EQ(utf8, std::vector<char>{'\0'});
    // ASCII and non-ASCII texts alike keep what stands before an embedded zero.
    for (const CStringA& embedded : {CStringA("ab\0cd", 5), CStringA("\xE9\0cd", 4)}) {
        ASSERT_TRUE(AnsiToUtf8(embedded, utf8));
        EXPECT_EQ(utf8.back(), '\0');
        // This holds only if the first zero is also the last element, so nothing behind the
        // embedded zero was converted.
        EXPECT_EQ(std::strlen(utf8.data()) + 1, utf8.size());
    }
    // The vector still holds the result of the loop's last text, the one that starts with E9.
    EXPECT_EQ(std::string(utf8.data()), "\xC3\xA9");

    // Invalid UTF-8 becomes U+FFFD, which the ANSI page lacks.
    struct Case
    {
        std::string utf8;
        std::u16string wide;
    };
    // A sequence that is cut short counts as one error, and the character after it is kept, as the
    // z after C3. Bytes that cannot form a valid sequence count one each: two for the overlong C0
    // AF, four for F4 90 80 80, which lies beyond U+10FFFF.
    const Case cases[] = {
        {"a\x80z", u"a\uFFFDz"},
        {"\xC3", u"\uFFFD"},
        {"\xC3z", u"\uFFFDz"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},          // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xE2\x82", u"\uFFFD"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Utf8ToWide(c.utf8.data(), static_cast<int>(c.utf8.size()), wide));
        EXPECT_EQ(wide, c.wide) << c.utf8;
    }
    ASSERT_TRUE(Utf8ToAnsi("a\x80z", 3, ansi));
    EXPECT_EQ(ansi, "a?z");
}

TEST(HelpersTest, ConversionsEndAtTheFirstZeroAndFailWithoutInput)
{
    // Converted with their terminator, texts end at an embedded zero.
    CStringW wide;
    ASSERT_TRUE(AnsiToWide(CStringA("ab\0cd", 5), wide));
    EXPECT_EQ(wide, u"ab");
    CStringA ansi;
    ASSERT_TRUE(WideToAnsi(CStringW(u"ab\0cd", 5), ansi));
    EXPECT_EQ(ansi, "ab");
    ASSERT_TRUE(Utf8ToWide("ab\0cd", 5, wide));
    EXPECT_EQ(wide, u"ab");
    // Bytes without a terminator all convert.
    ASSERT_TRUE(Utf8ToWide("abcd", 3, wide));
    EXPECT_EQ(wide, u"abc");

    // Nothing to convert is a failure that leaves the output as it was.
    wide = u"kept";
    EXPECT_FALSE(Utf8ToWide("abc", 0, wide));
    EXPECT_FALSE(Utf8ToWide(nullptr, 3, wide));
    // An empty vector lacks even a terminator and counts as no input, whereas an empty text given
    // to AnsiToUtf8 succeeds and yields a single zero.
    EXPECT_FALSE(Utf8ArrayToWide({}, wide));
    EXPECT_EQ(wide, u"kept");
    ansi = "kept";
    EXPECT_FALSE(Utf8ToAnsi("abc", 0, ansi));
    EXPECT_FALSE(Utf8ArrayToAnsi({}, ansi));
    EXPECT_EQ(ansi, "kept");
}

TEST(HelpersTest, DateTimeTextsRoundTrip)
{
    CStringA text = "unchanged";
    const COleDateTime date(2009, 3, 5, 14, 7, 9);
    EXPECT_TRUE(FormatDateTimeText(date, text));
    EXPECT_EQ(text, "2009-03-05 14:07:09");
    COleDateTime back;
    ASSERT_TRUE(ParseDateTimeText(text, back));
    EXPECT_EQ(back, date);

    // Formatting returns true for dates without a value too, so only the text tells them apart: a
    // fixed phrase for invalid, nothing for null.
    EXPECT_TRUE(FormatDateTimeText(COleDateTime(2009, 2, 30, 0, 0, 0), text));
    EXPECT_EQ(text, "Invalid DateTime");
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    EXPECT_TRUE(FormatDateTimeText(null, text));
    EXPECT_EQ(text, "");

    // Both failures mark the date invalid, unlike ParseExifDateTime, which leaves it alone when it
    // cannot read the text. The number tells them apart: 0 when no date was found, -1 when the
    // fields name a day that does not exist.
    EXPECT_FALSE(ParseDateTimeText("no date", back));
    EXPECT_EQ(back.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(back.m_dt, 0.0);
    EXPECT_FALSE(ParseDateTimeText("2009-02-30 10:00:00", back));
    EXPECT_EQ(back.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(back.m_dt, -1.0);
}

TEST(HelpersTest, FormatShiftText)
{
    struct Case
    {
        COleDateTimeSpan span;
        std::uint32_t sign;
        const char* text;
    };
    // The sign is printed as given and does not depend on the span's own sign. Days are rounded
    // down and the rest is a positive time: -2 days and -3 hours are -51 hours, which is -3 days
    // plus 21 hours.
    const Case cases[] = {
        {COleDateTimeSpan(3, 4, 5, 6), '+', "+ 3 / 04:05:06"},
        {COleDateTimeSpan(0, 1, 0, 0), '-', "- 0 / 01:00:00"},
        {COleDateTimeSpan(1234, 0, 0, 59), '+', "+ 1234 / 00:00:59"},
        {COleDateTimeSpan(1, 23, 59, 59), '+', "+ 1 / 23:59:59"},
        // A negative span keeps a positive time of day so that it reads back.
        {COleDateTimeSpan(0, -1, 0, 0), '+', "+ -1 / 23:00:00"},
        {COleDateTimeSpan(-2, -3, 0, 0), '-', "- -3 / 21:00:00"},
    };
    for (const Case& c : cases) {
        CStringA text;
        EXPECT_TRUE(FormatShiftText(c.span, c.sign, text));
        EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(std::strlen("+ 3 / 04:05:06"), 14u);

    // With a sign other than plus or minus the call returns true but writes nothing, so a caller
    // has to preset the text.
    CStringA text = "unchanged";
    EXPECT_TRUE(FormatShiftText(COleDateTimeSpan(1.0), '=', text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(FormatShiftText(COleDateTimeSpan(1.0), 0, text));
    EXPECT_EQ(text, "unchanged");
    COleDateTimeSpan null;
    null.SetStatus(COleDateTimeSpan::null);
    EXPECT_TRUE(FormatShiftText(null, '+', text));
    EXPECT_EQ(text, "");
}

TEST(HelpersTest, ParseShiftText)
{
    struct Case
    {
        const char* text;
        bool read;
        std::uint32_t sign = 0;
        long days = 0, hours = 0, minutes = 0, seconds = 0;
    };
    // Time fields are added up rather than checked against a range: 1 day and 99 hours give 5 days
    // and 3 hours. With 123 hours the third digit stands where the colon is due, so the text is
    // refused, as is a blank before a colon.
    const Case cases[] = {
        {"-10 / 1:2:3", true, '-', 10, 1, 2, 3},
        {"+ 3 / 04:05:06", true, '+', 3, 4, 5, 6},
        {"+3/04:05:06", true, '+', 3, 4, 5, 6},
        {"+ 0 /  1: 2: 3", true, '+', 0, 1, 2, 3},
        // The first character is the sign, whatever it is.
        {" 5 / 01:00:00", true, ' ', 5, 1, 0, 0},
        {"x5 / 01:00:00", true, 'x', 5, 1, 0, 0},
        // At most two characters per time field, a sign among them.
        {"+ 1 / 99:00:00", true, '+', 5, 3, 0, 0},
        {"+ -1 / 23:00:00", true, '+', 0, -1, 0, 0},
        {"+ 1 / 123:00:00", false},
        {"+ 1 04:05:06", false},
        {"+ 1 / 04:05", false},
        {"+ 1 / 04 :05:06", false},
        {"+ / 04:05:06", false},
        {"+", false},
        {"", false},
        {"+ 99999999999 / 00:00:00", false},  // beyond any date range
    };
    for (const Case& c : cases) {
        // No row expects 7 days or an equals sign. The sign comes first in the text, yet it must
        // not be stored until the rest has been read, or failing rows would change it.
        COleDateTimeSpan span(7.0);
        std::uint32_t sign = '=';
        EXPECT_EQ(ParseShiftText(c.text, span, sign), c.read) << c.text;
        if (!c.read) {
            EXPECT_EQ(span.GetTotalDays(), 7.0) << c.text;
            EXPECT_EQ(sign, static_cast<std::uint32_t>('=')) << c.text;
            continue;
        }
        EXPECT_EQ(sign, c.sign) << c.text;
        EXPECT_EQ(span.GetDays(), c.days) << c.text;
        EXPECT_EQ(span.GetHours(), c.hours) << c.text;
        EXPECT_EQ(span.GetMinutes(), c.minutes) << c.text;
        EXPECT_EQ(span.GetSeconds(), c.seconds) << c.text;
    }
}

TEST(HelpersTest, ShiftTextsRoundTrip)
{
    // Fractions such as 59/86400 have no exact binary form, so a formatter that cut off instead of
    // rounding could print one second too few.
    const double spans[] = {0.0, 1.0, 3 + (4 * 3600 + 5 * 60 + 6) / 86400.0, 0.5, 59 / 86400.0, 86399 / 86400.0,
                            3615899.0, -1 / 24.0, -(2 + 3 / 24.0), -3615899.0};
    for (double days : spans) {
        for (std::uint32_t sign : {std::uint32_t{'+'}, std::uint32_t{'-'}}) {
            const COleDateTimeSpan span(days);
            CStringA text;
            ASSERT_TRUE(FormatShiftText(span, sign, text));
            COleDateTimeSpan back;
            std::uint32_t backSign = 0;
            ASSERT_TRUE(ParseShiftText(text, back, backSign)) << text;
            EXPECT_EQ(backSign, sign) << text;
            // Compared in whole seconds, the resolution of the text, because the two doubles may
            // differ in their last bits.
            EXPECT_EQ(std::llround(back.GetTotalSeconds()), std::llround(span.GetTotalSeconds())) << text;
        }
    }
}

}  // namespace
}  // namespace IMILib
