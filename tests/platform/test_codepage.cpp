/*
 * Checks the conversions between Windows-1252, UTF-8 and UTF-16 from two sides: the Windows-style
 * calls with their length and error rules, and the helpers that convert or judge whole strings.
 * Expected values are spelled as byte and code point escapes, so a comparison shows the exact
 * encoding. The tests share no state and can run in any order.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePageTest, WindowsCallsReportLengthsLikeWindows)
{
    // Asking with an output size of 0 gives the length, the terminator counted with -1.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
    // With an explicit length no terminator is counted: the two bytes C3 A9 make one UTF-16 unit,
    // so the answer is 1 and not 2.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA9", 2, nullptr, 0), 1);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20AC", 1, nullptr, 0), 3);
    // One byte for the euro sign plus the terminator. A result of 2 also shows that CP_ACP stands
    // for a single-byte code page here, not for UTF-8, which would need 4.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u20AC", -1, nullptr, 0), 2);

    char16_t wide[4] = {};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80\x9F", 2, wide, 4), 2);
    EXPECT_EQ(wide[0], 0x20AC);
    EXPECT_EQ(wide[1], 0x0178);
    // Too small a buffer, an unknown code page, flags or a bad length: 0.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, wide, 2), 0);
    EXPECT_EQ(MultiByteToWideChar(437, 0, "abc", 3, wide, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 1, "abc", 3, wide, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -2, wide, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, 3, wide, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 0, nullptr, 0), 0);

    char bytes[4] = {};
    const char dash = '-';
    int used = 0;
    // U+4E2D has no Windows-1252 byte, so the dash takes its place and the flag is set.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a\u4E2D", 2, bytes, 4, &dash, &used), 2);
    EXPECT_EQ(CStringA(bytes, 2), "a-");
    EXPECT_EQ(used, 1);
    // The flag still holds 1 from the call before; reading 0 afterwards shows that a call with
    // nothing to replace clears it.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"ab", 2, bytes, 4, nullptr, &used), 2);
    EXPECT_EQ(used, 0);
    // UTF-8 takes no default character.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, bytes, 4, &dash, nullptr), 0);
}

TEST(CodePageTest, Utf8AndUtf16RoundTrip)
{
    // One character for each UTF-8 length from one to four bytes. U+1F600 is a surrogate pair in
    // UTF-16 and has to be joined into the single sequence F0 9F 98 80. U+FFFD is here as an
    // ordinary character that must survive the trip.
    const CStringW text = u"A\u00E9\u20AC\U0001F600\uFFFD";
    const CStringA utf8 = Utf16ToUtf8(text);
    EXPECT_EQ(utf8, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToUtf16(utf8), text);
    // Unpaired surrogates cannot go to UTF-8 as they stand.
    const char16_t lone[] = {0xD800, u'x', 0xDC00, 0};
    EXPECT_EQ(Utf16ToUtf8(lone), "\xEF\xBF\xBDx\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToCp1252(lone), "?x?");
    // The length is given because the text starts with a zero character, at which a plain literal
    // would end.
    EXPECT_EQ(Cp1252ToUtf16(CStringA("\0\x81", 2)), CStringW(u"\0\u0081", 2));
}

TEST(CodePageTest, EveryByteFrom0x80To0x9FBothWays)
{
    // Windows' own table, the five bytes it leaves undefined passing through as C1 controls.
    constexpr char16_t kExpected[32] = {
        u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
        u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
        u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
        u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
    };
    for (int i = 0; i < 32; ++i) {
        const CStringA byte(1, static_cast<char>(0x80 + i));
        const CStringW character(1, kExpected[i]);
        SCOPED_TRACE(0x80 + i);
        EXPECT_EQ(Cp1252ToUtf16(byte), character);
        EXPECT_EQ(Utf16ToCp1252(character), byte);
        EXPECT_TRUE(FitsCp1252(character));
        // And through UTF-8, as the XML document carries it.
        EXPECT_EQ(Utf16ToCp1252(Utf8ToUtf16(Utf16ToUtf8(Cp1252ToUtf16(byte)))), byte);
    }
}

TEST(CodePageTest, WellFormedUtf8AndWhatWindows1252Holds)
{
    struct Utf8Case
    {
        const char* name;
        // A std::string rather than a pointer, so that the case with a zero byte keeps all three
        // of its bytes.
        std::string bytes;
        bool wellFormed;
    };
    const Utf8Case utf8Cases[] = {
        {"empty", "", true},
        {"ASCII", "abc", true},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
        {"the highest code point", "\xF4\x8F\xBF\xBF", true},
        {"a zero byte", std::string("a\0b", 3), true},
        {"Windows-1252 letter", "Jos\xE9", false},
        {"stray continuation byte", "\x80", false},
        {"sequence cut at the end", "\xE2\x82", false},
        {"overlong form", "\xC0\xAF", false},
        {"overlong three-byte form", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead byte above F4", "\xF5\x80\x80\x80", false},
    };
    for (const Utf8Case& c : utf8Cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.wellFormed) << c.name;

    EXPECT_TRUE(FitsCp1252(u""));
    // The dash and the curly quotes lie above U+00FF yet fit, because they have bytes between 0x80
    // and 0x9F. A simple test for values up to 0xFF would wrongly refuse them.
    EXPECT_TRUE(FitsCp1252(u"Gr\u00FC\u00DFe \u2013 \u201CZitat\u201D \u00FF"));
    EXPECT_FALSE(FitsCp1252(u"\u65E5"));
    // The first code point past Latin-1: it resembles an A, but a near match does not count as
    // fitting.
    EXPECT_FALSE(FitsCp1252(u"\u0100"));
    EXPECT_FALSE(FitsCp1252(u"\U0001F600"));
    EXPECT_FALSE(FitsCp1252(u"\uFFFD"));
    const char16_t lone[] = {0xD800, 0};
    EXPECT_FALSE(FitsCp1252(lone));
}

}  // namespace
