#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePageTest, WindowsCallsReportLengthsLikeWindows)
{
    // Asking with an output size of 0 gives the length, the terminator counted with -1.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA9", 2, nullptr, 0), 1);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20AC", 1, nullptr, 0), 3);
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
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a\u4E2D", 2, bytes, 4, &dash, &used), 2);
    EXPECT_EQ(CStringA(bytes, 2), "a-");
    EXPECT_EQ(used, 1);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"ab", 2, bytes, 4, nullptr, &used), 2);
    EXPECT_EQ(used, 0);
    // UTF-8 takes no default character.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, bytes, 4, &dash, nullptr), 0);
}

TEST(CodePageTest, Utf8AndUtf16RoundTrip)
{
    const CStringW text = u"A\u00E9\u20AC\U0001F600\uFFFD";
    const CStringA utf8 = Utf16ToUtf8(text);
    EXPECT_EQ(utf8, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToUtf16(utf8), text);
    // Unpaired surrogates cannot go to UTF-8 as they stand.
    const char16_t lone[] = {0xD800, u'x', 0xDC00, 0};
    EXPECT_EQ(Utf16ToUtf8(lone), "\xEF\xBF\xBDx\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToCp1252(lone), "?x?");
    EXPECT_EQ(Cp1252ToUtf16(CStringA("\0\x81", 2)), CStringW(u"\0\u0081", 2));
}

}  // namespace
