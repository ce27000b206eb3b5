#include "imilib/varint.h"
#include "imilib/vartext.h"

#include <gtest/gtest.h>

#include <vector>

namespace IMILib {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes WriteAll(const CImiVar& value)
{
    Bytes out(static_cast<std::size_t>(value.GetSize()), 0xEE);
    EXPECT_TRUE(value.WriteRaw(out.data(), static_cast<int>(out.size()), 1));
    return out;
}

Bytes Raw(const char* code, std::initializer_list<std::uint8_t> body)
{
    Bytes out(code, code + 8);
    out.insert(out.end(), body);
    return out;
}

TEST(CImiVarAsciiTest, RawFormHasNoTerminator)
{
    const char canon[] = "Canon";  // six bytes with the zero
    CImiVarAscii value;
    ASSERT_TRUE(value.ReadRaw(canon, 6, 6, 1));
    EXPECT_EQ(value.GetText(), "Canon");
    EXPECT_EQ(value.GetCount(), 5);
    EXPECT_EQ(WriteAll(value), (Bytes{'C', 'a', 'n', 'o', 'n'}));

    // The count bounds the read even when the data has no zero byte in it.
    const char unterminated[3] = {'a', 'b', 'c'};
    ASSERT_TRUE(value.ReadRaw(unterminated, 3, 2, 1));
    EXPECT_EQ(value.GetText(), "ab");
    EXPECT_FALSE(value.ReadRaw(unterminated, 3, 4, 1));
    EXPECT_FALSE(value.ReadRaw(nullptr, 3, 1, 1));
    EXPECT_EQ(value.GetText(), "ab");

    char small[1];
    EXPECT_FALSE(value.WriteRaw(small, 1, 1));
}

TEST(CImiVarAsciiTest, Constructors)
{
    CImiVarAscii zeros(4, '\0');
    EXPECT_EQ(zeros.GetCount(), 4);
    EXPECT_TRUE(zeros.IsValid());
    EXPECT_EQ(WriteAll(zeros), Bytes(4, 0));
    EXPECT_EQ(CImiVarAscii(0u, 'x').GetCount(), 0);
    EXPECT_EQ(CImiVarAscii("Photo\0graph", 11).GetText(), "Photo");
    EXPECT_EQ(CImiVarAscii("Photograph", 5).GetText(), "Photo");
    EXPECT_EQ(CImiVarAscii("Photograph", 0).GetText(), "Photograph");
    EXPECT_FALSE(CImiVarAscii().IsValid());
    EXPECT_EQ(CImiVarAscii().GetType().GetCode(), 2);
}

TEST(CImiVarAsciiTest, TextIsCutWithoutMarker)
{
    struct Case {
        int max;
        const char* out;
    };
    const Case cases[] = {{3, "Pho"}, {0, "Photograph"}, {10, "Photograph"}, {99, "Photograph"}};
    CImiVarAscii value("Photograph", 0);
    for (const Case& c : cases) {
        CStringA out;
        EXPECT_TRUE(value.ToString(out, c.max));
        EXPECT_EQ(out, c.out) << c.max;
        CImiVarAscii parsed;
        EXPECT_TRUE(parsed.FromString("Photograph", c.max));
        EXPECT_EQ(parsed.GetText(), c.out) << c.max;
    }
    CStringA shortText;
    EXPECT_TRUE(CImiVarAscii(std::string(40, 'x').c_str(), 0).ToShortString(shortText));
    EXPECT_EQ(shortText.size(), 40u);
}

TEST(CImiVarAsciiTest, CharactersAndIntegerView)
{
    CImiVarAscii value("\xE9", 0);
    std::uint32_t out = 0;
    ASSERT_TRUE(value.GetUInt(&out, 0));
    EXPECT_EQ(out, 4294967273u);  // the byte 233 sign-extended
    EXPECT_FALSE(value.GetUInt(&out, 1));
    EXPECT_TRUE(value.SetUInt(0x141, 0));
    EXPECT_EQ(value.GetText(), "A");
    EXPECT_FALSE(value.SetUInt('B', 1));
    EXPECT_TRUE(value.SetAt('z', 0));
    EXPECT_FALSE(value.SetAt('z', 1));
    EXPECT_EQ(value.GetAt(0), 'z');
}

TEST(CImiVarAsciiTest, CompareFoldsOnlyLatinLetters)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Canon", "CANON", 0}, {"abc", "abd", -1}, {"abc", "ab", 1},
        {"\xC9", "\xE9", -1},  // accented letters are not folded
        {"[", "a", -1},        // '[' sorts before the folded 'a'
        {"\x80", "z", 1},      // bytes compare unsigned
    };
    for (const Case& c : cases) {
        const int r = CImiVarAscii(c.a, 0).Compare(CImiVarAscii(c.b, 0));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " " << c.b;
    }
    EXPECT_EQ(CImiVarAscii("a", 0).Compare(CImiVarXmpText("b", 0)), 0);
    EXPECT_EQ(CImiVarAscii("a", 0).Compare(CImiVarLong(1, 1)), 0);
}

TEST(CImiVarXmpTextTest, NeverValidNeverWritten)
{
    CImiVarXmpText value("Sunset", 0);
    EXPECT_EQ(value.GetType().GetCode(), 15);
    EXPECT_FALSE(value.IsValid());
    EXPECT_EQ(value.GetCount(), 6);
    EXPECT_EQ(value.GetSize(), 0);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_TRUE(value.WriteRaw(buffer, 0, 1));
    EXPECT_EQ(buffer[0], 'x');

    // The size test uses the text's own length: a size below the count is refused.
    const char text[] = {'a', 'b', 'c'};
    EXPECT_FALSE(value.ReadRaw(text, 2, 3, 1));
    EXPECT_EQ(value.GetText(), "Sunset");
    EXPECT_TRUE(value.ReadRaw(text, 3, 3, 1));
    EXPECT_EQ(value.GetText(), "abc");
    std::uint32_t out = 0;
    EXPECT_TRUE(value.GetUInt(&out, 0));
    EXPECT_EQ(out, static_cast<std::uint32_t>('a'));
}

TEST(CImiVarExifCommentTest, ReadRaw)
{
    const char ascii[] = {'A', 'S', 'C', 'I', 'I', 0, 0, 0};
    const char asciiLoose[] = {'A', 'S', 'C', 'I', 'I', 'x', 'y', 'z'};
    const char jis[] = {'J', 'I', 'S', 0, 0, 0, 0, 0};
    const char unicode[] = {'U', 'N', 'I', 'C', 'O', 'D', 'E', 0};
    const char unicodeMixed[] = {'U', 'n', 'i', 'c', 'o', 'd', 'e', 0};
    const char zero[8] = {};
    struct Case {
        const char* what;
        Bytes raw;
        int count;  // -1: the raw size
        bool ok;
        const char* text;
    };
    const Case cases[] = {
        {"ascii", Raw(ascii, {'H', 'e', 'l', 'l', 'o'}), -1, true, "Hello"},
        {"ascii ends at zero", Raw(ascii, {'H', 'i', 0, 'x'}), -1, true, "Hi"},
        {"ascii by five letters", Raw(asciiLoose, {'O', 'k'}), -1, true, "Ok"},
        {"ascii empty", Raw(ascii, {}), -1, true, ""},
        {"jis", Raw(jis, {'x', 'y'}), -1, true, "Unsupported JIS string"},
        {"unicode terminated", Raw(unicode, {'H', 0, 'i', 0, 0, 0}), -1, true, "Hi"},
        {"unicode unterminated", Raw(unicode, {'H', 0, 'i', 0}), -1, true, "Hi"},
        {"unicode odd last byte", Raw(unicodeMixed, {'H', 0, 'i'}), -1, true, "Hi"},
        {"unicode latin-1", Raw(unicode, {0xE9, 0}), -1, true, "\xE9"},
        {"unicode of Windows-1252's own characters", Raw(unicode, {0xAC, 0x20, 0x1C, 0x20}), -1, true, "\x80\x93"},
        // A character that Windows-1252 lacks makes the whole text UTF-8: "é Ω".
        {"unicode beyond Windows-1252", Raw(unicode, {0xE9, 0, ' ', 0, 0xA9, 0x03}), -1, true, "\xC3\xA9 \xCE\xA9"},
        // "\xC3\xA9" in Windows-1252 would read as UTF-8 "\xE9": the text is UTF-8.
        {"unicode whose Windows-1252 reads as UTF-8", Raw(unicode, {0xC3, 0, 0xA9, 0}), -1, true, "\xC3\x83\xC2\xA9"},
        {"zero code", Raw(zero, {'H', 'i'}), -1, false, "old"},
        {"count below the code", Raw(ascii, {'H', 'i'}), 4, false, "old"},
        {"size below the count", Raw(ascii, {}), 12, false, "old"},
    };
    for (const Case& c : cases) {
        CImiVarExifComment value;
        value.SetText("old");
        const int count = c.count < 0 ? static_cast<int>(c.raw.size()) : c.count;
        EXPECT_EQ(value.ReadRaw(c.raw.data(), static_cast<int>(c.raw.size()), count, 1), c.ok) << c.what;
        EXPECT_EQ(value.GetText(), c.text) << c.what;
    }
    CImiVarExifComment value;
    EXPECT_FALSE(value.ReadRaw(nullptr, 16, 16, 1));
    EXPECT_FALSE(value.ReadRaw(ascii, 7, 7, 1));
}

// Read as Unicode, a comment stays Unicode, whatever text is read or copied into it; a text that
// Windows-1252 cannot hold makes any comment Unicode. The units are little-endian, as every raw
// form of a value: saving turns them to the file's order.
TEST(CImiVarExifCommentTest, WritesTheUnicodeCode)
{
    const Bytes unicode = Raw("UNICODE", {'H', 0, 'i', 0});
    CImiVarExifComment fromUnicode;
    ASSERT_TRUE(fromUnicode.ReadRaw(unicode.data(), 12, 12, 2));
    EXPECT_EQ(fromUnicode.GetCount(), 12);
    EXPECT_EQ(WriteAll(fromUnicode), unicode);
    ASSERT_TRUE(fromUnicode.FromString("\xE9!", 0));
    EXPECT_EQ(WriteAll(fromUnicode), Raw("UNICODE", {0xE9, 0, '!', 0}));
    // A Unicode comment takes a UTF-8 text as UTF-8, within Windows-1252 too.
    ASSERT_TRUE(fromUnicode.FromString("\xC3\xA9!", 0));
    EXPECT_EQ(WriteAll(fromUnicode), Raw("UNICODE", {0xE9, 0, '!', 0}));
    CStringA shownLatin;
    EXPECT_TRUE(fromUnicode.ToShortString(shownLatin));
    EXPECT_EQ(shownLatin, "\xE9!");
    // Read back, its Windows-1252 bytes that would read as UTF-8 keep their characters.
    const Bytes lookalike = Raw("UNICODE", {0xC3, 0, 0xA9, 0});
    ASSERT_TRUE(fromUnicode.ReadRaw(lookalike.data(), 12, 12, 2));
    EXPECT_EQ(WriteAll(fromUnicode), lookalike);
    EXPECT_TRUE(fromUnicode.ToShortString(shownLatin));
    EXPECT_EQ(shownLatin, "\xC3\xA9");

    CImiVarExifComment beyond;
    beyond.SetText("\xCE\xA9 \xF0\x9F\x98\x80");  // Omega, blank and a character of two units
    EXPECT_EQ(beyond.GetCount(), 16);
    EXPECT_EQ(WriteAll(beyond), Raw("UNICODE", {0xA9, 0x03, ' ', 0, 0x3D, 0xD8, 0x00, 0xDE}));
    CStringA shown;
    EXPECT_TRUE(beyond.ToShortString(shown));
    EXPECT_EQ(shown, "? ?");
    CStringA full;
    EXPECT_TRUE(beyond.ToString(full, 0));
    EXPECT_EQ(full, "\xCE\xA9 \xF0\x9F\x98\x80");

    // Copied into a Unicode comment, an ASCII comment's text keeps the Unicode code; copied into
    // an ASCII comment, a Unicode one's code comes along.
    CImiVarExifComment ascii;
    ascii.SetText("Hi");
    CImiVarPtr target = fromUnicode.Clone();
    ascii.CopyTo(target);
    EXPECT_EQ(WriteAll(static_cast<const CImiVarExifComment&>(*target)), unicode);
    CImiVarPtr asciiTarget = ascii.Clone();
    fromUnicode.CopyTo(asciiTarget);
    EXPECT_TRUE(static_cast<const CImiVarExifComment&>(*asciiTarget).IsUnicode());
    EXPECT_FALSE(ascii.IsUnicode());
}

TEST(CImiVarExifCommentTest, WritesTheAsciiCode)
{
    CImiVarExifComment hello;
    hello.SetText("Hello");
    EXPECT_EQ(hello.GetCount(), 13);
    EXPECT_EQ(hello.GetSize(), 13);
    EXPECT_EQ(WriteAll(hello), (Bytes{'A', 'S', 'C', 'I', 'I', 0, 0, 0, 'H', 'e', 'l', 'l', 'o'}));

    // A UTF-8 text of characters that Windows-1252 holds is no Unicode text: the bytes are
    // Windows-1252 ones.
    CImiVarExifComment latin;
    latin.SetText("\xC3\xA9");
    EXPECT_EQ(WriteAll(latin), (Bytes{'A', 'S', 'C', 'I', 'I', 0, 0, 0, 0xC3, 0xA9}));

    CImiVarExifComment empty;
    EXPECT_TRUE(empty.IsValid());
    EXPECT_EQ(empty.GetType().GetCode(), 7);
    EXPECT_EQ(WriteAll(empty), (Bytes{'A', 'S', 'C', 'I', 'I', 0, 0, 0}));
    char small[12];
    EXPECT_FALSE(hello.WriteRaw(small, 12, 1));

    CStringA text;
    EXPECT_TRUE(hello.ToString(text, 0));
    EXPECT_EQ(text, "Hello");
    std::uint32_t out = 0;
    EXPECT_FALSE(hello.GetUInt(&out, 0));
    EXPECT_FALSE(hello.SetUInt(1, 0));
}

TEST(CImiVarXmpArrayTest, ItemsAndText)
{
    CImiVarXmpArray value;
    CStringA text = "x";
    EXPECT_TRUE(value.ToString(text, 0));
    EXPECT_EQ(text, "");
    value.SetItems({"a", "b"});
    EXPECT_TRUE(value.ToString(text, 1));  // max is not used
    EXPECT_EQ(text, "a; b");
    EXPECT_EQ(value.GetCount(), 2);
    EXPECT_FALSE(value.IsValid());
    EXPECT_EQ(value.GetType().GetCode(), 16);

    EXPECT_TRUE(value.FromString("c; d", 0));
    EXPECT_TRUE(value.ToShortString(text));
    EXPECT_EQ(text, "a; b");

    CStringA item = "x";
    value.GetAt(item, 1);
    EXPECT_EQ(item, "b");
    value.GetAt(item, 2);
    EXPECT_EQ(item, "");
    EXPECT_TRUE(value.SetAt("B", 1));
    EXPECT_FALSE(value.SetAt("C", 2));
    EXPECT_EQ(value.GetItems(), (std::vector<CStringA>{"a", "B"}));

    char buffer[16];
    EXPECT_FALSE(value.WriteRaw(buffer, 16, 1));
    EXPECT_FALSE(value.ReadRaw(buffer, 16, 2, 1));
    EXPECT_EQ(value.Compare(CImiVarXmpArray()), 0);
}

}  // namespace
}  // namespace IMILib
