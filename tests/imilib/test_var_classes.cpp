// What holds across all value classes: the class tree, Clone and CopyTo, and the round trip
// of every class through its raw form and its text.
#include "imilib/vardatetime.h"
#include "imilib/vargps.h"
#include "imilib/varint.h"
#include "imilib/varrational.h"
#include "imilib/vartext.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace IMILib {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One row for each value class. The descriptor is kept by reference since the tests compare its
// address, and create makes a new value without the loop having to know the type.
struct ClassRow {
    const char* name;
    const CImiClassDescriptor& descriptor;
    CImiVarPtr (*create)();
    std::uint16_t code;
};

// Gives the factories one common signature, so that they fit the function pointer in ClassRow
// although each class returns a pointer to its own type.
template <class T>
CImiVarPtr Create()
{
    return T::CreateInstance();
}

// The codes are not unique: 2, 5 and 7 each occur twice. A value must therefore be told apart by
// its descriptor and not by its type code. A new value class needs a row here to be covered by the
// class tree and copy tests.
const ClassRow kClasses[] = {
    {"CImiVarByte", CImiVarByte::s_classDescriptor, Create<CImiVarByte>, 1},
    {"CImiVarShort", CImiVarShort::s_classDescriptor, Create<CImiVarShort>, 3},
    {"CImiVarLong", CImiVarLong::s_classDescriptor, Create<CImiVarLong>, 4},
    {"CImiVarSLong", CImiVarSLong::s_classDescriptor, Create<CImiVarSLong>, 9},
    {"CImiVarUndefined", CImiVarUndefined::s_classDescriptor, Create<CImiVarUndefined>, 7},
    {"CImiVarRational", CImiVarRational::s_classDescriptor, Create<CImiVarRational>, 5},
    {"CImiVarSRational", CImiVarSRational::s_classDescriptor, Create<CImiVarSRational>, 10},
    {"CImiVarAscii", CImiVarAscii::s_classDescriptor, Create<CImiVarAscii>, 2},
    {"CImiVarExifComment", CImiVarExifComment::s_classDescriptor, Create<CImiVarExifComment>, 7},
    {"CImiVarXmpText", CImiVarXmpText::s_classDescriptor, Create<CImiVarXmpText>, 15},
    {"CImiVarXmpArray", CImiVarXmpArray::s_classDescriptor, Create<CImiVarXmpArray>, 16},
    {"CImiVarExifDateTime", CImiVarExifDateTime::s_classDescriptor, Create<CImiVarExifDateTime>, 2},
    {"CImiVarIptcDate", CImiVarIptcDate::s_classDescriptor, Create<CImiVarIptcDate>, 11},
    {"CImiVarIptcTime", CImiVarIptcTime::s_classDescriptor, Create<CImiVarIptcTime>, 12},
    {"CImiVarSysDateTime", CImiVarSysDateTime::s_classDescriptor, Create<CImiVarSysDateTime>, 13},
    {"CImiVarExifGpsCoord", CImiVarExifGpsCoord::s_classDescriptor, Create<CImiVarExifGpsCoord>, 5},
};

TEST(CImiVarClassesTest, ClassTree)
{
    for (const ClassRow& row : kClasses) {
        EXPECT_EQ(row.descriptor.name, std::string("IMILib::") + row.name);
        EXPECT_EQ(row.descriptor.base, &CImiVar::s_classDescriptor) << row.name;

        // Tested through the base pointer, so the descriptor and the type code must come from
        // virtual calls.
        CImiVarPtr value = row.create();
        ASSERT_TRUE(value) << row.name;
        EXPECT_EQ(value->GetRefCount(), 1u) << row.name;
        EXPECT_EQ(value->GetClassDescriptor(), &row.descriptor) << row.name;
        EXPECT_EQ(value->GetType().GetCode(), row.code) << row.name;
        EXPECT_TRUE(IsKindOfClass(value.Get(), CImiVar::s_classDescriptor)) << row.name;
        EXPECT_TRUE(IsKindOfClass(value.Get(), CImiRefCounted::s_classDescriptor)) << row.name;
        EXPECT_FALSE(IsOfClass(value.Get(), CImiVar::s_classDescriptor)) << row.name;
        // Compares every class with every other one, which proves that they are all siblings
        // directly below CImiVar and that none derives from another.
        for (const ClassRow& other : kClasses) {
            if (&other != &row) {
                EXPECT_FALSE(IsKindOfClass(value.Get(), other.descriptor)) << row.name << " " << other.name;
            }
        }

        // The clone must be a separate object of the same class with a single reference of its
        // own. A Clone that merely added a reference would fail the pointer comparison.
        CImiVarPtr clone = value->Clone();
        ASSERT_TRUE(clone) << row.name;
        EXPECT_NE(clone.Get(), value.Get()) << row.name;
        EXPECT_EQ(clone->GetRefCount(), 1u) << row.name;
        EXPECT_TRUE(IsOfClass(clone.Get(), row.descriptor)) << row.name;
        EXPECT_EQ(clone->GetType().GetCode(), row.code) << row.name;
    }

    // The special classes share a code with a plain class but are none of its kind.
    CImiVarExifDateTime date;
    CImiVarExifGpsCoord coordinate;
    CImiVarExifComment comment;
    EXPECT_FALSE(IsKindOfClass(&date, CImiVarAscii::s_classDescriptor));
    EXPECT_FALSE(IsKindOfClass(&coordinate, CImiVarRational::s_classDescriptor));
    EXPECT_FALSE(IsKindOfClass(&comment, CImiVarUndefined::s_classDescriptor));
    EXPECT_FALSE(IsKindOfClass(&comment, CImiVarAscii::s_classDescriptor));
    EXPECT_TRUE(IsKindOfClass(&date, CImiVar::s_classDescriptor));
}

TEST(CImiVarClassesTest, CopyToSameClassInPlaceOtherClassReplaced)
{
    const std::uint8_t data[] = {1, 2, 3};
    CImiVarByte source(data, 3);

    // Another holder of the target sees the new bytes: the object itself is changed.
    CImiPtr<CImiVarByte> target = new CImiVarByte(1, 9);
    // A second reference to the same object, hence the count of 2 further down. CopyTo may change
    // what held points to, but here it has to write into the shared object.
    CImiVarPtr held = target;
    source.CopyTo(held);
    EXPECT_EQ(held.Get(), target.Get());
    // The target had one component with the value 9; the copy brings both the new count and the
    // new bytes.
    EXPECT_EQ(target->GetCount(), 3);
    EXPECT_EQ(target->GetAt(2), 3);
    EXPECT_EQ(target->GetRefCount(), 2u);

    // Same code, other class: the pointer is given a new value and the old one released.
    CImiPtr<CImiVarUndefined> undefined = new CImiVarUndefined(3, 0);
    // Undefined and byte values both hold bytes, but the classes differ, so copying in place would
    // leave a value of the wrong class.
    held = undefined;
    source.CopyTo(held);
    EXPECT_NE(held.Get(), undefined.Get());
    EXPECT_TRUE(IsOfClass(held.Get(), CImiVarByte::s_classDescriptor));
    // Back to 1 because held let go of the object, and its first byte is still 0: replacing the
    // pointer must not write to the old value.
    EXPECT_EQ(undefined->GetRefCount(), 1u);
    EXPECT_EQ(undefined->GetAt(0), 0);

    // A null target is allowed and is given a new object with one reference.
    CImiVarPtr empty;
    source.CopyTo(empty);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetRefCount(), 1u);

    // Every class copies into itself in place and replaces a value of another class.
    for (const ClassRow& row : kClasses) {
        CImiVarPtr value = row.create();
        CImiVarPtr sameClass = row.create();
        // A plain address for comparison; it takes no reference, so it does not affect the counts.
        const CImiVar* before = sameClass.Get();
        value->CopyTo(sameClass);
        EXPECT_EQ(sameClass.Get(), before) << row.name;
        // For the CImiVarLong row this target is of the same class, so only the resulting class is
        // checked here and not that the pointer changed.
        CImiVarPtr otherClass = new CImiVarLong(1, 0);
        value->CopyTo(otherClass);
        EXPECT_TRUE(IsOfClass(otherClass.Get(), row.descriptor)) << row.name;
    }
}

// Writes a text into a value that already has three components, then compares the whole array.
// Parsed numbers replace components from the front and the rest stay: "1 2" read into 9 9 9 gives
// 1 2 9.
TEST(CImiVarClassesTest, NumericTextInputOverwritesThePrefix)
{
    struct Case {
        const char* what;
        CImiVarPtr value;
        const char* text;
        const char* after;
        // Rows that leave this out expect success; the refused texts set it to false.
        bool ok = true;
    };
    // Blank and comma both separate numbers. Byte and undefined texts are hexadecimal, so "A"
    // stores 10 and is shown as " A", padded to two places. In "1 x 2" the first token is valid,
    // yet the value must not change, so parsing has to finish before the first component is
    // stored.
    const Case cases[] = {
        {"long", new CImiVarLong(3, 9), "1 2", "1 2 9"},
        {"slong", new CImiVarSLong(3, 9), "-1", "-1 9 9"},
        {"short", new CImiVarShort(3, 9), "1,2", "1 2 9"},
        {"byte", new CImiVarByte(3, 9), "A", " A  9  9"},
        {"undefined", new CImiVarUndefined(3, 9), "A", " A  9  9"},
        {"rational", new CImiVarRational(3, ImiRational{1, 1}), "1/2", "1/2 1/1 1/1"},
        {"srational", new CImiVarSRational(3, ImiSRational{1, 1}), "-1/2", "-1/2 1/1 1/1"},
        // A text that is not numbers throughout is refused whole; the value stays as it was.
        {"bad token refuses", new CImiVarLong(3, 9), "1 x 2", "9 9 9", false},
        {"trailing letters refuse", new CImiVarLong(3, 9), "1 2x", "9 9 9", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value->FromString(c.text, 0), c.ok) << c.what;
        CStringA out;
        ASSERT_TRUE(c.value->ToString(out, 0)) << c.what;
        EXPECT_EQ(out, c.after) << c.what;
    }
}

// ---- round trip

// A value's key for comparing: its raw bytes, or its text for a class without a raw form.
std::string RawBytes(const CImiVar& value, int byteOrder)
{
    // Sized by GetSize beforehand, since WriteRaw fills a buffer of the caller. Byte order 1 is
    // little-endian and 2 is big-endian.
    std::string out(static_cast<std::size_t>(value.GetSize()), '\0');
    if (!value.WriteRaw(out.data(), static_cast<int>(out.size()), byteOrder))
        return "<no raw form>";
    return out;
}

CStringA TextOf(const CImiVar& value)
{
    // The placeholder remains when ToString writes nothing, as it does for an empty array.
    CStringA out = "<no text>";
    value.ToString(out, 0);
    return out;
}

struct RoundTripCase {
    const char* what;
    // A fresh target for a read; count is the source's (the undefined class keeps its count).
    std::function<CImiVarPtr(int count)> fresh;
    // A function and not a value, so that each byte order starts from a new object that no earlier
    // pass has changed.
    std::function<CImiVarPtr()> seed;
    bool hasRaw;  // false: shifts and XMP text have no raw form, compared by text alone
};

// Writes the source and reads the bytes into a fresh target in the same byte order. A mismatch
// between the two orders would swap the numbers.
CImiVarPtr ReadBackRaw(const RoundTripCase& c, const CImiVar& source, int byteOrder)
{
    const std::string raw = RawBytes(source, byteOrder);
    CImiVarPtr target = c.fresh(source.GetCount());
    // A comment is read with its length in bytes, including the 8-byte character code in front, so
    // its count is taken from the raw size. For the other classes the count is the number of
    // components: three rationals are 24 bytes but count 3.
    const int count = IsOfClass(&source, CImiVarExifComment::s_classDescriptor) ? static_cast<int>(raw.size())
                                                                                  : source.GetCount();
    EXPECT_TRUE(target->ReadRaw(raw.data(), static_cast<int>(raw.size()), count, byteOrder)) << c.what;
    return target;
}

CImiVarPtr ReadBackText(const RoundTripCase& c, const CImiVar& source)
{
    // The target gets the source's count first, because an undefined value does not grow to fit a
    // text. A target that is too small would lose the end of the list.
    CImiVarPtr target = c.fresh(source.GetCount());
    EXPECT_TRUE(target->FromString(TextOf(source), 0)) << c.what << ": " << TextOf(source);
    return target;
}

// A comment read under the Unicode code, which a text read into it keeps.
CImiVarPtr UnicodeComment(int)
{
    CImiPtr<CImiVarExifComment> comment = CImiVarExifComment::CreateInstance();
    // Seven letters and a zero fill the 8-byte code exactly. The comment read from it has a
    // character code and no text yet.
    const char code[8] = {'U', 'N', 'I', 'C', 'O', 'D', 'E', 0};
    EXPECT_TRUE(comment->ReadRaw(code, 8, 8, 1));
    return comment;
}

template <class T>
std::function<CImiVarPtr(int)> Fresh()
{
    // Ignores the count; it is for classes that take their size from what they read.
    return [](int) { return CImiVarPtr(T::CreateInstance()); };
}

// Makes a seed by setting the components directly, without any parsing. The lambda keeps its own
// copy of the items, as the argument is gone by the time it runs.
template <class T, class Component>
std::function<CImiVarPtr()> ArrayOf(std::vector<Component> items)
{
    return [items] {
        CImiPtr<T> value = new T(static_cast<int>(items.size()), Component{});
        for (std::size_t i = 0; i < items.size(); ++i)
            value->SetAt(items[i], static_cast<int>(i));
        return CImiVarPtr(value);
    };
}

// Makes a seed by reading raw bytes as little-endian. A count of -1 stands for the number of
// bytes; dates and times pass 1 and coordinates 3, because their bytes form larger components. The
// IPTC date "20081231" is 8 bytes but one value.
template <class T>
std::function<CImiVarPtr()> FromRaw(std::string raw, int count = -1)
{
    return [raw, count] {
        CImiVarPtr value = T::CreateInstance();
        const int n = count < 0 ? static_cast<int>(raw.size()) : count;
        EXPECT_TRUE(value->ReadRaw(raw.data(), static_cast<int>(raw.size()), n, 1)) << raw;
        return value;
    };
}

// Makes a seed by parsing a text. The lambda keeps just the pointer, so the text must live as long
// as the case does; the callers pass string literals.
template <class T>
std::function<CImiVarPtr()> FromText(const char* text)
{
    return [text] {
        CImiVarPtr value = T::CreateInstance();
        EXPECT_TRUE(value->FromString(text, 0)) << text;
        return value;
    };
}

std::vector<std::uint8_t> AllBytes()
{
    std::vector<std::uint8_t> out;
    // The counter is an int, as a byte would wrap from 255 to 0 and the loop would not end.
    for (int i = 0; i < 256; ++i)
        out.push_back(static_cast<std::uint8_t>(i));
    return out;
}

// Writes 32-bit fields low byte first, to match the little-endian read in FromRaw: 2400 is 0x960
// and becomes 60 09 00 00. Numerators and denominators alternate, so six fields make the three
// fractions of a coordinate.
std::string Pairs(std::initializer_list<std::uint32_t> fields)
{
    std::string out;
    for (std::uint32_t f : fields)
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>(f >> (8 * i));
    return out;
}

std::vector<RoundTripCase> RoundTripCases()
{
    // Makes a seed that holds a shift instead of a date. The mode is the character '+' or '-', and
    // the span is given as days, hours, minutes and seconds.
    auto shift = [](std::uint32_t mode, COleDateTimeSpan span) {
        return [mode, span] {
            CImiPtr<CImiVarExifDateTime> value = CImiVarExifDateTime::CreateInstance();
            value->SetShift(mode, span);
            return CImiVarPtr(value);
        };
    };
    // Creates the target with the source's number of zero bytes, since this class keeps the count
    // it was created with.
    const auto undefinedOfCount = [](int count) { return CImiVarPtr(new CImiVarUndefined(count, 0)); };
    // The length is passed because the text contains zeros, and a plain literal would end at the
    // first one. The 8-byte code and two 16-bit characters, low byte first, make 12.
    const std::string unicodeHi = std::string("UNICODE\0H\0i\0", 12);
    // Five letters padded with three zeros to the 8-byte code, then five characters of text: 13
    // bytes.
    const std::string asciiHello = std::string("ASCII\0\0\0Hello", 13);
    // The values sit at the edges of their types or need normalising: 6/4 has to be reduced,
    // negative signs occur in the numerator and in the denominator, and some texts end in a zero
    // byte. Among the signed longs, 010 is octal and means 8, while 0x10 means 16. The first
    // coordinate is 48 degrees, 51 minutes and 2400/100 = 24 seconds; the second has 5124/100 =
    // 51.24 minutes and zero seconds.
    return {
        {"bytes 0 to 255", Fresh<CImiVarByte>(), ArrayOf<CImiVarByte, std::uint8_t>(AllBytes()), true},
        {"undefined 0 to 255", undefinedOfCount, ArrayOf<CImiVarUndefined, std::uint8_t>(AllBytes()), true},
        {"shorts", Fresh<CImiVarShort>(), ArrayOf<CImiVarShort, std::uint16_t>({0, 1, 258, 65535}), true},
        {"longs", Fresh<CImiVarLong>(), ArrayOf<CImiVarLong, std::uint32_t>({0, 1, 0x01020304, 4294967295u}), true},
        {"signed longs", Fresh<CImiVarSLong>(),
         ArrayOf<CImiVarSLong, std::int32_t>({INT_MIN, -1, 0, 1, INT_MAX, 010, 0x10}), true},
        {"rationals, reduced once", Fresh<CImiVarRational>(),
         ArrayOf<CImiVarRational, ImiRational>({{6, 4}, {1, 3}, {0, 1}, {0, 7}, {4294967295u, 1}}), true},
        {"signed rationals", Fresh<CImiVarSRational>(),
         ArrayOf<CImiVarSRational, ImiSRational>({{-4, 6}, {4, -6}, {INT_MIN, 1}, {INT_MAX, -1}, {0, 1}}), true},
        {"ascii with terminator", Fresh<CImiVarAscii>(), FromRaw<CImiVarAscii>(std::string("Canon\0", 6)), true},
        {"ascii high bytes", Fresh<CImiVarAscii>(), FromText<CImiVarAscii>("Caf\xE9 \x80 12"), true},
        {"comment unicode", UnicodeComment, FromRaw<CImiVarExifComment>(unicodeHi), true},
        {"comment ascii", Fresh<CImiVarExifComment>(), FromRaw<CImiVarExifComment>(asciiHello), true},
        {"xmp text", Fresh<CImiVarXmpText>(), FromText<CImiVarXmpText>("Sunset, 2008"), false},
        {"exif date", Fresh<CImiVarExifDateTime>(), FromRaw<CImiVarExifDateTime>("2008:12:31 23:59:59"), true},
        {"exif date with terminator", Fresh<CImiVarExifDateTime>(),
         FromRaw<CImiVarExifDateTime>(std::string("2000:02:29 00:00:00\0", 20)), true},
        {"exif shift +", Fresh<CImiVarExifDateTime>(), shift('+', COleDateTimeSpan(3, 4, 5, 6)), false},
        {"exif shift -", Fresh<CImiVarExifDateTime>(), shift('-', COleDateTimeSpan(0, 1, 0, 0)), false},
        {"iptc date", Fresh<CImiVarIptcDate>(), FromRaw<CImiVarIptcDate>("20081231", 1), true},
        {"iptc time west", Fresh<CImiVarIptcTime>(), FromRaw<CImiVarIptcTime>("143000-0530", 1), true},
        {"iptc time east", Fresh<CImiVarIptcTime>(), FromRaw<CImiVarIptcTime>("235959+1400", 1), true},
        {"iptc time text without zone", Fresh<CImiVarIptcTime>(), FromText<CImiVarIptcTime>("07:08:09"), true},
        {"coordinate, seconds form", Fresh<CImiVarExifGpsCoord>(),
         FromRaw<CImiVarExifGpsCoord>(Pairs({48, 1, 51, 1, 2400, 100}), 3), true},
        {"coordinate, minutes form", Fresh<CImiVarExifGpsCoord>(),
         FromRaw<CImiVarExifGpsCoord>(Pairs({48, 1, 5124, 100, 0, 1}), 3), true},
        {"coordinate from decimal degrees", Fresh<CImiVarExifGpsCoord>(), FromText<CImiVarExifGpsCoord>("48.8566"),
         true},
    };
}

// The one normalisation that the raw form does not do itself: fractions reduced.
void ReduceFractions(CImiVar& value)
{
    // The exact class is checked before the cast. A coordinate also has the type code of a
    // rational but is no CImiVarRational, so choosing by the code would make this cast invalid.
    if (IsOfClass(&value, CImiVarRational::s_classDescriptor)) {
        auto& rationals = static_cast<CImiVarRational&>(value);
        for (int i = 0; i < rationals.GetCount(); ++i) {
            // Works on a local copy, so the reduced fraction must be written back: 6/4 becomes 3/2
            // in r and reaches the value through SetAt. Values of other classes pass through
            // unchanged.
            ImiRational r = rationals.GetAt(i);
            ReduceRational(r);
            rationals.SetAt(r, i);
        }
    } else if (IsOfClass(&value, CImiVarSRational::s_classDescriptor)) {
        auto& rationals = static_cast<CImiVarSRational&>(value);
        for (int i = 0; i < rationals.GetCount(); ++i) {
            ImiSRational r = rationals.GetAt(i);
            ReduceSRational(r);
            rationals.SetAt(r, i);
        }
    }
}

// Normalises each seed once and then demands that a further trip, through bytes or through text,
// changes nothing. Comparing with the seed's own bytes would not work, because a dropped
// terminator or a reduced fraction alters them rightly.
TEST(CImiVarClassesTest, RoundTripReachesAFixedPoint)
{
    for (const RoundTripCase& c : RoundTripCases()) {
        // Both orders run for every case. The seed is built the same way each time; the order
        // applies to the bytes written and read from here on.
        for (int byteOrder : {1, 2}) {
            SCOPED_TRACE(std::string(c.what) + (byteOrder == 2 ? ", big-endian" : ", little-endian"));
            const CImiVarPtr seed = c.seed();
            ASSERT_TRUE(seed);
            // One normalising pass: the raw read drops the terminator and reduces coordinates;
            // fractions are reduced here. It changes no text.
            CImiVarPtr value = c.hasRaw ? ReadBackRaw(c, *seed, byteOrder) : seed;
            ReduceFractions(*value);
            // The text already shows fractions in reduced form, so 6/4 and 3/2 must read alike.
            // For a case without a raw form, value and seed are the same object.
            EXPECT_EQ(TextOf(*value), TextOf(*seed));

            if (c.hasRaw) {
                EXPECT_TRUE(value->IsValid());
                // The second raw trip starts from the normalised value, so bytes and text must now
                // both match exactly.
                const CImiVarPtr viaRaw = ReadBackRaw(c, *value, byteOrder);
                EXPECT_EQ(RawBytes(*viaRaw, byteOrder), RawBytes(*value, byteOrder));
                EXPECT_EQ(TextOf(*viaRaw), TextOf(*value));
            }
            // The text has to carry everything the class stores, or the raw comparison further
            // down would fail.
            const CImiVarPtr viaText = ReadBackText(c, *value);
            EXPECT_TRUE(IsOfClass(viaText.Get(), *value->GetClassDescriptor()));
            EXPECT_EQ(TextOf(*viaText), TextOf(*value));
            if (c.hasRaw) {
                // The coordinate's text read stores seconds over 1000; its raw read reduces them.
                EXPECT_EQ(RawBytes(*ReadBackRaw(c, *viaText, byteOrder), byteOrder), RawBytes(*value, byteOrder));
            }
        }
    }
}

TEST(CImiVarClassesTest, FormsThatDoNotRoundTripByDesign)
{
    // A file time's text is not read back: file times are not edited.
    CImiVarSysDateTime fileTime(COleDateTime(2009, 3, 5, 14, 7, 9));
    // Empty before the call; the text comes from a valid file time, so the refusal is due to the
    // class and not to a malformed date.
    CImiVarSysDateTime fileTimeTarget;
    EXPECT_FALSE(fileTimeTarget.FromString(TextOf(fileTime), 0));
    EXPECT_EQ(RawBytes(fileTime, 1), "<no raw form>");

    // An XMP array's text input does nothing, and it has no raw form.
    CImiVarXmpArray array;
    array.SetItems({"a", "b"});
    CImiVarXmpArray arrayTarget;
    // The call reports success although nothing is stored, so for this class a true result does
    // not mean that the text was taken over. The count of 0 shows it.
    EXPECT_TRUE(arrayTarget.FromString(TextOf(array), 0));
    EXPECT_EQ(arrayTarget.GetCount(), 0);
    EXPECT_EQ(RawBytes(array, 1), "<no raw form>");

    // A zero denominator is shown as "<infinite>", which reads back as nothing.
    CImiVarRational infinite(1, ImiRational{5, 0});
    // The text drops the numerator: 5/0 and 7/0 would look the same, so there is nothing to read
    // back.
    EXPECT_EQ(TextOf(infinite), "<infinite>");
    CImiVarRational infiniteTarget;
    EXPECT_FALSE(infiniteTarget.FromString(TextOf(infinite), 0));
    CImiVarSRational signedInfinite(1, ImiSRational{-5, 0});
    // A default ImiSRational is 0/1, as the check of the pair shows, so a target left alone can be
    // told from one that received -5/0.
    CImiVarSRational signedTarget(1, ImiSRational{});
    EXPECT_FALSE(signedTarget.FromString(TextOf(signedInfinite), 0));  // its pair stays
    EXPECT_EQ(signedTarget.GetAt(0), (ImiSRational{0, 1}));
    // ... though its raw form keeps it.
    CImiVarRational rawTarget;
    const std::string raw = RawBytes(infinite, 1);
    // One fraction is 8 bytes: the numerator 5 and the denominator 0, both little-endian. The raw
    // read accepts a zero denominator and leaves it to later steps to deal with it.
    ASSERT_TRUE(rawTarget.ReadRaw(raw.data(), 8, 1, 1));
    EXPECT_EQ(rawTarget.GetAt(0), (ImiRational{5, 0}));

    // A shift has no raw form: only an absolute date is written to a file.
    CImiVarExifDateTime shift;
    // Mode '+' with a span of one day. The value does have a text, as the round trip cases show,
    // so WriteRaw must look at the mode and refuse.
    shift.SetShift('+', COleDateTimeSpan(1, 0, 0, 0));
    EXPECT_EQ(RawBytes(shift, 1), "<no raw form>");
}

}  // namespace
}  // namespace IMILib
