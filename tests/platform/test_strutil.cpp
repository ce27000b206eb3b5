#include "platform/strutil.h"

#include <gtest/gtest.h>

#include <unordered_map>

namespace {

TEST(StrUtilTest, Formatting)
{
    EXPECT_EQ(FormatString("%04d:%02d %s %.2f", 7, 3, "x", 2.5), "0007:03 x 2.50");
    EXPECT_EQ(FormatString("%s", ""), "");
    EXPECT_EQ(FormatString("a%cb", 0), CStringA("a\0b", 3));
    const CStringA longText(5000, 'q');
    EXPECT_EQ(FormatString("<%s>", longText.c_str()), "<" + longText + ">");
    CStringA out = "n=";
    AppendFormat(out, "%u", 4294967295u);
    AppendFormat(out, " %X", 0xABu);
    EXPECT_EQ(out, "n=4294967295 AB");
}

TEST(StrUtilTest, CaseFoldingTouchesAToZOnly)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Photo.JPG", "photo.jpg", 0},
        {"abc", "ABD", -1},
        {"abd", "ABC", 1},
        {"ab", "ABC", -1},
        {"", "", 0},
        {"[", "a", -1},        // '[' sits between 'Z' and 'a': folding to lower puts it before
        {"\xC9", "\xE9", -1},  // É and é are different bytes in every locale
        {"\xE9", "a", 1},      // bytes compare unsigned
    };
    for (const Case& c : cases) {
        const int result = CompareNoCase(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.sign == 0) << c.a << " " << c.b;
    }
    EXPECT_TRUE(EndsWithNoCase("/photos/IMG_1.JPEG", ".jpeg"));
    EXPECT_FALSE(EndsWithNoCase("jpeg", ".jpeg"));
    EXPECT_TRUE(StartsWithNoCase("odbc;DSN=x", "ODBC;"));
    EXPECT_FALSE(StartsWithNoCase("ODBC", "ODBC;"));

    CStringA text = "Ab\xC9z";
    EXPECT_EQ(MakeUpper(text), "AB\xC9Z");
    EXPECT_EQ(MakeLower(text), "ab\xC9z");

    std::unordered_map<CStringA, int, NoCaseHash, NoCaseEqual> keys;
    keys["Software"] = 1;
    EXPECT_EQ(keys.count("SOFTWARE"), 1u);
    EXPECT_EQ(keys.count("Softwar"), 0u);
}

TEST(StrUtilTest, Trimming)
{
    struct Case
    {
        const char* text;
        const char* left;
        const char* right;
        const char* both;
    };
    const Case cases[] = {
        {"  a b \t", "a b \t", "  a b", "a b"},
        {"\r\n\v\f", "", "", ""},
        {"", "", "", ""},
        {"x", "x", "x", "x"},
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},  // no-break space is no white space here
    };
    for (const Case& c : cases) {
        CStringA left = c.text, right = c.text, both = c.text;
        EXPECT_EQ(TrimLeft(left), c.left);
        EXPECT_EQ(TrimRight(right), c.right);
        EXPECT_EQ(Trim(both), c.both);
    }
}

}  // namespace
