/*
 * Exercises the integer value classes through their typed calls and through what they share with
 * CImiVar: raw bytes, text, the unsigned integer view and comparison. Most tests walk a table
 * whose entries hold values by CImiVarPtr, so one loop can drive several classes, and the label of
 * an entry is printed when it fails. WriteAll, Text and Components turn a value into something
 * that can be compared with a literal. Refused calls matter as much as accepted ones: the tests
 * preset outputs and values, then check that a refusal left them alone.
 */
#include "imilib/varint.h"
#include "imilib/varrational.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace IMILib {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The buffer has exactly GetSize() bytes, so the write succeeds only if both calls agree on the
// size. A refusal is reported without ending the test, because the fatal gtest macros need a
// function that returns void.
Bytes WriteAll(const CImiVar& value, int byteOrder)
{
    Bytes out(static_cast<std::size_t>(value.GetSize()));
    EXPECT_TRUE(value.WriteRaw(out.data(), static_cast<int>(out.size()), byteOrder));
    return out;
}

// The preset text tells a refused ToString, which leaves its output alone, from one that yields an
// empty string. A max of 0 means no limit.
CStringA Text(const CImiVar& value, int max = 0)
{
    CStringA out = "unchanged";
    value.ToString(out, max);
    return out;
}

// T is the concrete class, so the components come through its typed GetAt and a fault in GetUInt
// cannot hide here.
template <class T>
std::vector<std::uint32_t> Components(const T& value)
{
    std::vector<std::uint32_t> out;
    for (int i = 0; i < value.GetCount(); ++i)
        out.push_back(static_cast<std::uint32_t>(value.GetAt(i)));
    return out;
}

TEST(CImiVarIntTest, LongTextSizeAndBothByteOrders)
{
    // The constructor takes the count first and then the fill, while SetAt takes the value first
    // and then the index: SetAt(3, 2) stores 3 in the last component.
    CImiVarLong value(3, 0);
    value.SetAt(1, 0);
    value.SetAt(2, 1);
    value.SetAt(3, 2);
    EXPECT_EQ(Text(value), "1 2 3");
    EXPECT_EQ(value.GetSize(), 12);
    EXPECT_EQ(WriteAll(value, 1), (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(WriteAll(value, 2), (Bytes{0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3}));
    EXPECT_EQ(WriteAll(value, 7), WriteAll(value, 1));  // any order but 2 is little-endian

    // Eleven bytes would hold two components and part of a third. The 0xEE fill shows that the
    // size is tested before the first byte is written, not when the room runs out.
    Bytes small(11, 0xEE);
    EXPECT_FALSE(value.WriteRaw(small.data(), 11, 1));
    EXPECT_EQ(small, Bytes(11, 0xEE));
    EXPECT_FALSE(value.WriteRaw(nullptr, 12, 1));

    // Bytes beyond the raw form stay as they were.
    Bytes large(14, 0xEE);
    EXPECT_TRUE(value.WriteRaw(large.data(), 14, 1));
    EXPECT_EQ(large[12], 0xEE);
    EXPECT_EQ(large[13], 0xEE);
}

// The type code belongs to the class, however the value was made. The test also fixes what the
// constructors do with odd arguments.
TEST(CImiVarIntTest, EveryConstructorGivesTheClassCode)
{
    EXPECT_EQ(CImiVarLong().GetType().GetCode(), 4);
    EXPECT_EQ(CImiVarLong(2, 9).GetType().GetCode(), 4);
    EXPECT_EQ(CImiVarLong::CreateInstance()->GetType().GetCode(), 4);
    EXPECT_EQ(CImiVarShort(1, 0).GetType().GetCode(), 3);
    EXPECT_EQ(CImiVarSLong(1, 0).GetType().GetCode(), 9);
    EXPECT_EQ(CImiVarByte(1, 0).GetType().GetCode(), 1);
    EXPECT_EQ(CImiVarUndefined(1, 0).GetType().GetCode(), 7);
    const std::uint8_t version[] = {2, 2, 0, 0};
    // With a pointer first, the second argument is the number of components, not the fill as in
    // CImiVarByte(1, 0).
    CImiVarByte gpsVersion(version, 4);
    EXPECT_EQ(gpsVersion.GetType().GetCode(), 1);
    EXPECT_EQ(std::memcmp(gpsVersion.GetData(), version, 4), 0);
    // A null pointer with a count still gives that many components, all zero.
    CImiVarByte zeros(nullptr, 3);
    EXPECT_EQ(Components(zeros), (std::vector<std::uint32_t>{0, 0, 0}));
    // A negative count is taken as 0. An empty value still has its type code but is not valid; one
    // component, even a zero, makes it valid.
    EXPECT_EQ(CImiVarLong(-2, 5).GetCount(), 0);
    EXPECT_FALSE(CImiVarLong().IsValid());
    EXPECT_TRUE(CImiVarLong(1, 0).IsValid());
}

// ReadRaw takes the size in bytes and the count in components, and needs size to cover count times
// the component width. Two shorts need 4 bytes, so a size of 3 is refused.
TEST(CImiVarIntTest, ReadRawByClass)
{
    const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFF};
    struct Case {
        const char* what;
        CImiVarPtr value;
        int size;
        int count;
        int byteOrder;
        bool ok;
        std::vector<std::uint32_t> components;  // through GetUInt
    };
    // The first two bytes, 01 02, give 1 * 256 + 2 = 258 in big-endian order and 2 * 256 + 1 = 513
    // in little-endian order. One-byte components have nothing to swap, so both orders read alike.
    // A count of 0 succeeds and drops the three old components, while a negative count fails.
    const Case cases[] = {
        {"short big-endian", new CImiVarShort, 2, 1, 2, true, {258}},
        {"short little-endian", new CImiVarShort, 2, 1, 1, true, {513}},
        {"short too small", new CImiVarShort, 3, 2, 1, false, {}},
        {"long both halves", new CImiVarLong, 8, 2, 2, true, {0x01020304, 0xFFFFFFFF}},
        {"long little-endian", new CImiVarLong, 4, 1, 1, true, {0x04030201}},
        {"slong -1 as its pattern", new CImiVarSLong, 8, 2, 1, true, {0x04030201, 0xFFFFFFFF}},
        {"byte ignores order", new CImiVarByte, 2, 2, 2, true, {1, 2}},
        {"undefined ignores order", new CImiVarUndefined, 3, 3, 2, true, {1, 2, 3}},
        {"count 0 empties", new CImiVarLong(3, 7), 0, 0, 1, true, {}},
        {"negative count", new CImiVarLong, 8, -1, 1, false, {}},
    };
    for (const Case& c : cases) {
        const bool ok = c.value->ReadRaw(bytes, c.size, c.count, c.byteOrder);
        EXPECT_EQ(ok, c.ok) << c.what;
        std::vector<std::uint32_t> got;
        for (int i = 0; i < c.value->GetCount(); ++i) {
            std::uint32_t v = 0;
            EXPECT_TRUE(c.value->GetUInt(&v, i));
            got.push_back(v);
        }
        EXPECT_EQ(got, c.components) << c.what;
    }
    // The refused table entries start out empty and so cannot show that old content survives; this
    // value can.
    CImiVarShort kept(1, 77);
    EXPECT_FALSE(kept.ReadRaw(bytes, 3, 2, 1));
    EXPECT_FALSE(kept.ReadRaw(nullptr, 8, 1, 1));
    EXPECT_EQ(Components(kept), std::vector<std::uint32_t>{77});
}

// SetUInt does not refuse a number that is too large but keeps its low bits: 0x1234 in a byte
// becomes 0x34. FromString is stricter and refuses such a number. The index has to name an
// existing component in both directions.
TEST(CImiVarIntTest, IntegerViewCutsToTheComponentWidth)
{
    struct Case {
        const char* what;
        CImiVarPtr value;
        std::uint32_t set;
        std::uint32_t got;
    };
    const Case cases[] = {
        {"byte", new CImiVarByte(1, 0), 0x1234, 0x34},
        {"undefined", new CImiVarUndefined(1, 0), 0x1FF, 0xFF},
        {"short", new CImiVarShort(1, 0), 0x12345678, 0x5678},
        {"long", new CImiVarLong(1, 0), 0xFFFFFFFF, 0xFFFFFFFF},
        {"slong", new CImiVarSLong(1, 0), 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.value->SetUInt(c.set, 0)) << c.what;
        std::uint32_t v = 0;
        EXPECT_TRUE(c.value->GetUInt(&v, 0)) << c.what;
        EXPECT_EQ(v, c.got) << c.what;
        EXPECT_FALSE(c.value->SetUInt(1, 1)) << c.what;  // never adds a component
        EXPECT_FALSE(c.value->SetUInt(1, -1)) << c.what;
        // A refused GetUInt must not touch its output, so a caller's preset value survives.
        v = 42;
        EXPECT_FALSE(c.value->GetUInt(&v, 1)) << c.what;
        EXPECT_EQ(v, 42u) << c.what;
        EXPECT_EQ(c.value->GetCount(), 1) << c.what;
    }
    // The integer view shows only the bit pattern; GetAt shows that the same 32 bits are held as a
    // signed -1.
    CImiVarSLong minusOne(1, 0);
    minusOne.SetUInt(0xFFFFFFFF, 0);
    EXPECT_EQ(minusOne.GetAt(0), -1);
}

TEST(CImiVarIntTest, TextOut)
{
    struct Case {
        const char* what;
        CImiVarPtr value;
        const char* text;
    };
    // The vector is gone once the lambda returns, so the case relies on the constructor having
    // taken the bytes into storage of its own.
    auto bytes = [](std::initializer_list<std::uint8_t> b) {
        const Bytes v(b);
        return new CImiVarByte(v.data(), static_cast<std::uint32_t>(v.size()));
    };
    // Bytes are written in hexadecimal, padded with a blank to two places and parted by another
    // blank: 5 gives " 5" and 171 gives "AB", as 10 * 16 + 11. The wider types are written in
    // decimal without padding.
    const Case cases[] = {
        {"bytes in padded hexadecimal", bytes({5, 171, 16}), " 5 AB 10"},
        {"slong signed", new CImiVarSLong(1, -5), "-5"},
        {"long unsigned", new CImiVarLong(1, 4294967295u), "4294967295"},
        {"short", new CImiVarShort(2, 65535), "65535 65535"},
        {"empty is refused", new CImiVarLong, "unchanged"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(*c.value), c.text) << c.what;
}

// ToShortString shows at most 16 components. The 17 bytes here are one more than that, the
// smallest count that brings in the marker.
TEST(CImiVarIntTest, ShortTextCutsAfterSixteen)
{
    CImiVarByte bytes(17, 0);
    for (int i = 0; i < 17; ++i)
        bytes.SetAt(static_cast<std::uint8_t>(i), i);
    CStringA shortText;
    ASSERT_TRUE(bytes.ToShortString(shortText));
    EXPECT_EQ(shortText, " 0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F  ...");

    CImiVarShort numbers(20, 0);
    for (int i = 0; i < 20; ++i)
        numbers.SetAt(static_cast<std::uint16_t>(i), i);
    ASSERT_TRUE(numbers.ToShortString(shortText));
    EXPECT_EQ(shortText, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15  ...");
    // The marker appears only when something was left out, so a limit equal to the count gives the
    // same text as no limit.
    EXPECT_EQ(Text(numbers, 20), Text(numbers, 0));
    EXPECT_EQ(Text(numbers, 2), "0 1  ...");
}

// FromString converts the whole text before it stores anything. Components past the end of the
// text keep their values, so "7" read into two shorts changes only the first. Numeric arrays grow
// to fit the text, but an undefined value that already has components keeps its count and refuses
// a longer text unless max cuts it.
TEST(CImiVarIntTest, TextIn)
{
    struct Case {
        const char* what;
        CImiVarPtr value;
        const char* text;
        int max;
        bool ok;
        // What the value must hold afterwards; for a refused text these are the components it
        // started with.
        std::vector<std::uint32_t> components;
    };
    // The slong entries choose their base by prefix: "0x10" is 16 and "010" is 8. Bytes are read
    // as hexadecimal without a prefix, the counterpart of their text output, so "10" is 16 and
    // "1A" is 26. A negative slong is listed as its pattern: -7 is 4294967296 - 7, or 0xFFFFFFF9.
    const Case cases[] = {
        {"slong hexadecimal", new CImiVarSLong, "0x10", 0, true, {16}},
        {"slong octal", new CImiVarSLong, "010", 0, true, {8}},
        {"slong negative", new CImiVarSLong, "-7", 0, true, {0xFFFFFFF9}},
        // A number that does not fit the type, or a token that is not one number, refuses the
        // whole text and leaves the value as it was.
        {"long minus one refused", new CImiVarLong, "-1", 0, false, {}},
        {"long digits then letters", new CImiVarLong, "12abc 9", 0, false, {}},
        {"long largest", new CImiVarLong, "4294967295", 0, true, {4294967295u}},
        {"long too large", new CImiVarLong, "4294967296", 0, false, {}},
        {"long far too large", new CImiVarLong(1, 5), "99999999999999999999", 0, false, {5}},
        {"slong smallest", new CImiVarSLong, "-2147483648", 0, true, {0x80000000u}},
        {"slong too small", new CImiVarSLong, "-2147483649", 0, false, {}},
        {"slong too large", new CImiVarSLong, "2147483648", 0, false, {}},
        {"long max limits", new CImiVarLong, "1 2 3", 2, true, {1, 2}},
        {"short largest", new CImiVarShort, "65535", 0, true, {65535}},
        {"short too large", new CImiVarShort, "65536", 0, false, {}},
        {"short partial overwrite", new CImiVarShort(2, 0), "7", 0, true, {7, 0}},
        {"short letter refused", new CImiVarShort(2, 0), "x", 0, false, {0, 0}},
        {"empty value and a letter", new CImiVarShort, "x", 0, false, {}},
        {"array grows", new CImiVarLong(1, 5), "1 2 3", 0, true, {1, 2, 3}},
        {"bytes read hexadecimal", new CImiVarByte, " 5 AB 10 1A", 0, true, {5, 171, 16, 26}},
        {"byte too large", new CImiVarByte, "1FF", 0, false, {}},
        {"undefined fixed count", new CImiVarUndefined(4, 9), "1 2", 0, true, {1, 2, 9, 9}},
        {"undefined refuses more bytes than it holds", new CImiVarUndefined(2, 9), "1 2 3", 0, false, {9, 9}},
        {"undefined refuses a bad byte", new CImiVarUndefined(2, 9), "1 zz", 0, false, {9, 9}},
        {"undefined max", new CImiVarUndefined(3, 9), "1 2 3", 1, true, {1, 9, 9}},
        {"undefined of no count takes the text's", new CImiVarUndefined, "1 2", 0, true, {1, 2}},
        {"undefined of no count, max", new CImiVarUndefined, "1 2 3", 2, true, {1, 2}},
        {"undefined of no count, nothing converts", new CImiVarUndefined, "zz", 0, false, {}},
        {"undefined of no count refuses a bad byte", new CImiVarUndefined, "1 zz", 0, false, {}},
        {"undefined of no count refuses a byte too large", new CImiVarUndefined, "1 100", 0, false, {}},
        {"undefined of no count, no text", new CImiVarUndefined, "  ", 0, false, {}},
        {"undefined nothing converts", new CImiVarUndefined(2, 9), "zz", 0, false, {9, 9}},
        {"undefined negative max", new CImiVarUndefined(2, 9), "1", -1, false, {9, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value->FromString(c.text, c.max), c.ok) << c.what;
        std::vector<std::uint32_t> got;
        for (int i = 0; i < c.value->GetCount(); ++i) {
            std::uint32_t v = 0;
            c.value->GetUInt(&v, i);
            got.push_back(v);
        }
        EXPECT_EQ(got, c.components) << c.what;
    }
}

// A result of 1 means greater, but it is also the answer when the two values cannot be compared:
// an empty side, a rational, or a long given to a slong. A slong 5 against a long 5 is therefore 1
// and not 0, whereas a byte 5 and a long 5 are equal.
TEST(CImiVarIntTest, Compare)
{
    CImiVarRational half(1, ImiRational{1, 2});
    struct Case {
        const char* what;
        CImiVarPtr mine;
        // A plain pointer that owns nothing: the locals it points to have to outlive the loop.
        const CImiVar* theirs;
        int sign;
    };
    CImiVarShort seven(1, 7);
    CImiVarLong zero(1, 0);
    CImiVarLong five(1, 5);
    CImiVarSLong minusOne(1, -1);
    CImiVarSLong one(1, 1);
    CImiVarLong empty;
    // The largest unsigned long against 0 tells an unsigned comparison from a subtraction read as
    // signed, which would give -1.
    const Case cases[] = {
        {"long 5 against short 7", new CImiVarLong(1, 5), &seven, -1},
        {"long against rational", new CImiVarLong(1, 5), &half, 1},
        {"slong against long", new CImiVarSLong(1, 5), &five, 1},
        {"unsigned order", new CImiVarLong(1, 4294967295u), &zero, 1},
        {"equal", new CImiVarByte(1, 5), &five, 0},
        {"signed order", new CImiVarSLong(1, -1), &one, -1},
        {"signed equal", new CImiVarSLong(1, -1), &minusOne, 0},
        {"other empty", new CImiVarLong(1, 5), &empty, 1},
        {"this empty", new CImiVarLong, &five, 1},
    };
    for (const Case& c : cases) {
        const int result = c.mine->Compare(*c.theirs);
        // Only the sign is compared, so Compare may return any positive or negative number.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.what;
    }
}

}  // namespace
}  // namespace IMILib
