// The text hooks of the Exif catalogue, called directly on values of each class.
#include "catalogue/hooks.h"

#include "imilib/vargps.h"
#include "imilib/varint.h"
#include "imilib/varrational.h"
#include "imilib/vartext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace catalogue {
namespace {

using namespace IMILib;

// Put into the output before each call. It must be a text that no tested hook produces, or a
// refusal could not be told from a result.
constexpr const char* kSentinel = "untouched";

// Assign sets the number of components first, and SetAt then fills them one by one. An empty list
// leaves a value of the right class with no components, which the refusal tests need.
CImiVarPtr Rationals(std::initializer_list<ImiRational> items)
{
    CImiPtr<CImiVarRational> value = CImiVarRational::CreateInstance();
    value->Assign(static_cast<int>(items.size()), ImiRational{});
    int i = 0;
    for (const ImiRational& r : items)
        value->SetAt(r, i++);
    return value;
}

// The signed counterpart. The hooks tell the two classes apart, so 1/250 built this way is refused
// where the unsigned one is formatted.
CImiVarPtr SRationals(std::initializer_list<ImiSRational> items)
{
    CImiPtr<CImiVarSRational> value = CImiVarSRational::CreateInstance();
    value->Assign(static_cast<int>(items.size()), ImiSRational{});
    int i = 0;
    for (const ImiSRational& r : items)
        value->SetAt(r, i++);
    return value;
}

// With an empty list the size is 0 and data() may be null, so SetData has to cope with that pair;
// the "empty" format cases go this way.
CImiVarPtr Undefined(std::vector<std::uint8_t> bytes)
{
    CImiPtr<CImiVarUndefined> value = CImiVarUndefined::CreateInstance();
    value->SetData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return value;
}

// Can hold the same bytes as Undefined but in another class, which lets the tests show that hooks
// decide by class and not by content.
CImiVarPtr Bytes(std::vector<std::uint8_t> bytes)
{
    CImiPtr<CImiVarByte> value = CImiVarByte::CreateInstance();
    value->SetData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return value;
}

// Serves as a wrong class for the altitude hooks, which want rationals.
CImiVarPtr Shorts(std::initializer_list<std::uint16_t> items)
{
    CImiPtr<CImiVarShort> value = CImiVarShort::CreateInstance();
    value->Assign(static_cast<int>(items.size()), 0);
    int i = 0;
    for (std::uint16_t v : items)
        value->SetAt(v, i++);
    return value;
}

// The components as stored, fractions unreduced ("1250/100"), bytes in decimal.
CStringA Components(const CImiVarPtr& value)
{
    // Needs a non-null value, since it is dereferenced at once. Three times 7/7 gives "7/7 7/7
    // 7/7".
    CStringA text;
    auto append = [&text](const CStringA& item) { text += (text.empty() ? "" : " ") + item; };
    // Unsigned rationals are printed as numerator and denominator because a reduced or divided
    // form would hide the denominator the parse hooks choose, such as 1250/100 against 25/2.
    if (IsOfClass(value.Get(), CImiVarRational::s_classDescriptor)) {
        const auto& r = static_cast<const CImiVarRational&>(*value);
        for (int i = 0; i < r.GetCount(); ++i)
            append(std::to_string(r.GetAt(i).numerator) + "/" + std::to_string(r.GetAt(i).denominator));
    } else {
        for (int i = 0; i < value->GetCount(); ++i) {
            // Reset for each component, so one that GetUInt does not fill shows as 0 and not as
            // its predecessor's number.
            std::uint32_t v = 0;
            value->GetUInt(&v, i);
            append(std::to_string(v));
        }
    }
    return text;
}

// One call of a format hook. A null expected text means refusal, while an empty one means success
// with nothing to show, as for a version without bytes.
struct FormatCase
{
    const char* what;
    TagFormatHook hook;
    CImiVarPtr value;
    const char* expected;  // null: the hook refuses and leaves the output untouched
};

void RunFormatCases(const std::vector<FormatCase>& cases)
{
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        CStringA out = kSentinel;
        const bool ok = c.hook(c.value, out);
        // Tests the pointer, not the text, so that expecting "" still demands a return value of
        // true.
        if (c.expected) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(out, c.expected);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(out, kSentinel);
        }
    }
}

TEST(FormatHooks, ExposureApertureAndLengths)
{
    // Exposure times up to at least 1/4 are shown as a reciprocal and from 3/10 on as a decimal:
    // 10/1333 gives 1333/10 = 133.3, hence "1/133". Shutter speed and aperture are exponents: 13/2
    // gives 2^6.5 = 90.5, rounded to "1/91", and aperture 3 gives 2^1.5 = 2.83. Bias keeps one
    // decimal and shows no plus sign.
    RunFormatCases({
        {"1/250", FormatExposureTime, Rationals({{1, 250}}), "1/250 sec"},
        {"1/4 is below the threshold", FormatExposureTime, Rationals({{1, 4}}), "1/4 sec"},
        {"10/1333", FormatExposureTime, Rationals({{10, 1333}}), "1/133 sec"},
        {"3/10", FormatExposureTime, Rationals({{3, 10}}), "0.30 sec"},
        {"2/1", FormatExposureTime, Rationals({{2, 1}}), "2.00 sec"},
        {"0/1", FormatExposureTime, Rationals({{0, 1}}), "0.00 sec"},
        {"only the first component", FormatExposureTime, Rationals({{1, 60}, {1, 2}}), "1/60 sec"},
        {"28/10", FormatFNumber, Rationals({{28, 10}}), "f/2.8"},
        {"8/1", FormatShutterSpeed, SRationals({{8, 1}}), "1/256 s"},
        {"0/1", FormatShutterSpeed, SRationals({{0, 1}}), "1.0 s"},
        {"-1/1", FormatShutterSpeed, SRationals({{-1, 1}}), "2.0 s"},
        {"13/2", FormatShutterSpeed, SRationals({{13, 2}}), "1/91 s"},
        {"4/1", FormatAperture, Rationals({{4, 1}}), "f/4.0"},
        {"3/1", FormatAperture, Rationals({{3, 1}}), "f/2.8"},
        {"0/1", FormatAperture, Rationals({{0, 1}}), "f/1.0"},
        {"-2/3", FormatExposureBias, SRationals({{-2, 3}}), "-0.7 EV"},
        {"1/3", FormatExposureBias, SRationals({{1, 3}}), "0.3 EV"},
        {"0/1", FormatExposureBias, SRationals({{0, 1}}), "0.0 EV"},
        {"187/10", FormatFocalLength, Rationals({{187, 10}}), "18.70 mm"},
        {"0/1", FormatFocalLength, Rationals({{0, 1}}), "0.00 mm"},
        {"12345/100", FormatAltitude, Rationals({{12345, 100}}), "123.45 m"},
        {"0/1", FormatAltitude, Rationals({{0, 1}}), "0.00 m"},
    });
}

TEST(FormatHooks, VersionsAndComponents)
{
    // Version text stops at a zero byte, so 30 32 00 31 gives "02" and the last byte is dropped.
    // The GPS version needs exactly four bytes. For the components, 1 to 6 stand for Y, Cb, Cr, R,
    // G and B, 0 adds nothing, and other codes become "?", so 7, 1, 255 reads "?Y?".
    RunFormatCases({
        {"0220", FormatVersionText, Undefined({0x30, 0x32, 0x32, 0x30}), "0220"},
        {"ends at a zero byte", FormatVersionText, Undefined({0x30, 0x32, 0x00, 0x31}), "02"},
        {"empty", FormatVersionText, Undefined({}), ""},
        {"2.2.0.0", FormatGpsVersion, Bytes({2, 2, 0, 0}), "2.2.0.0"},
        {"255", FormatGpsVersion, Bytes({255, 0, 1, 2}), "255.0.1.2"},
        {"three bytes", FormatGpsVersion, Bytes({2, 2, 0}), nullptr},
        {"five bytes", FormatGpsVersion, Bytes({2, 2, 0, 0, 0}), nullptr},
        {"YCbCr", FormatComponentsConfiguration, Undefined({1, 2, 3, 0}), "YCbCr"},
        {"RGB", FormatComponentsConfiguration, Undefined({4, 5, 6, 0}), "RGB"},
        {"unknown channels", FormatComponentsConfiguration, Undefined({7, 1, 255}), "?Y?"},
        {"empty", FormatComponentsConfiguration, Undefined({}), ""},
    });
}

TEST(FormatHooks, GpsTimeStamp)
{
    // The three parts are combined before being split again, so 90 minutes become 01:30:00, but
    // hours are not wrapped at 24. The fraction of a second appears only when there is one, with
    // the seconds still padded to two digits: 3/2 gives "01.5".
    RunFormatCases({
        {"whole seconds", FormatGpsTimeStamp, Rationals({{12, 1}, {30, 1}, {15, 1}}), "12:30:15"},
        {"tenths", FormatGpsTimeStamp, Rationals({{12, 1}, {30, 1}, {155, 10}}), "12:30:15.5"},
        {"padded tenths", FormatGpsTimeStamp, Rationals({{14, 1}, {5, 1}, {3, 2}}), "14:05:01.5"},
        {"minutes carry", FormatGpsTimeStamp, Rationals({{0, 1}, {90, 1}, {0, 1}}), "01:30:00"},
        {"hours not reduced", FormatGpsTimeStamp, Rationals({{25, 1}, {0, 1}, {0, 1}}), "25:00:00"},
        {"two components", FormatGpsTimeStamp, Rationals({{12, 1}, {30, 1}}), nullptr},
        {"four components", FormatGpsTimeStamp, Rationals({{1, 1}, {2, 1}, {3, 1}, {4, 1}}), nullptr},
    });
}

// Numbers beyond what the hooks' integer conversions hold used to be undefined behaviour.
TEST(FormatHooks, ExtremeValuesStayDefined)
{
    // A zero denominator reaches the division and yields infinity, which must come out as text and
    // not pass through an integer conversion. The first row shows single precision: 4294967295 has
    // no float of its own and rounds to 4294967296. The huge aperture is a valid fraction whose
    // power of two overflows.
    RunFormatCases({
        {"shortest exposure", FormatExposureTime, Rationals({{1, 4294967295u}}), "1/4294967296 sec"},
        {"infinite exposure", FormatExposureTime, Rationals({{1, 0}}), "inf sec"},
        {"infinite time stamp", FormatGpsTimeStamp, Rationals({{1, 0}, {0, 1}, {0, 1}}), "inf"},
        {"infinite shutter speed", FormatShutterSpeed, SRationals({{1, 0}}), "1/inf s"},
        {"huge aperture", FormatAperture, Rationals({{4294967295u, 1}}), "f/inf"},
    });
}

TEST(FormatHooks, LargestTimeStampsKeepTheirHours)
{
    CStringA out;
    // Hours near the top of the 32-bit range have ten digits, so the comparison takes eleven
    // characters, up to the first colon.
    ASSERT_TRUE(FormatGpsTimeStamp(Rationals({{4294967295u, 1}, {0, 1}, {0, 1}}), out));
    // Single precision: 4294967295 hours become 2^32 of them.
    EXPECT_EQ(out.substr(0, 11), "4294967296:");
    ASSERT_TRUE(FormatGpsTimeStamp(Rationals({{4294967295u, 1}, {4294967295u, 1}, {4294967295u, 1}}), out));
    // Exactly, the sum is about 4367743131 hours: 4294967295, plus a sixtieth of it, plus a
    // 3600th. Floats of this size lie 512 apart, and 4367742976 is the nearest one. The digits
    // after the colon are left unchecked.
    EXPECT_EQ(out.substr(0, 11), "4367742976:");
}

TEST(FormatHooks, RefuseOtherClassesAndMissingComponents)
{
    // A null pointer has to be refused before the class is asked for.
    const CImiVarPtr none;
    // Right class but no component: the hooks must look at the count before they read the first
    // element.
    const CImiVarPtr emptyRational = Rationals({});
    const CImiVarPtr emptySigned = SRationals({});
    const CImiVarPtr gps = CImiPtr<CImiVarExifGpsCoord>(new CImiVarExifGpsCoord(ImiRational{12, 1}));
    CImiPtr<CImiVarExifComment> comment = CImiVarExifComment::CreateInstance();
    // The text would make a valid version, so the refusal below can come only from the class of
    // the value.
    comment->SetText("0220");
    // Many of these inputs are accepted elsewhere when they come in the right class: the bytes 30
    // 32 32 30 format as "0220" from an undefined value but are refused from a byte value. A hook
    // that checked the type code or the count alone would let the GPS coordinate through.
    RunFormatCases({
        {"null", FormatExposureTime, none, nullptr},
        {"null", FormatVersionText, none, nullptr},
        {"null", FormatGpsTimeStamp, none, nullptr},
        {"short under altitude", FormatAltitude, Shorts({12}), nullptr},
        {"signed under exposure time", FormatExposureTime, SRationals({{1, 250}}), nullptr},
        {"unsigned under shutter speed", FormatShutterSpeed, Rationals({{8, 1}}), nullptr},
        {"bytes under version text", FormatVersionText, Bytes({0x30, 0x32, 0x32, 0x30}), nullptr},
        {"undefined under GPS version", FormatGpsVersion, Undefined({2, 2, 0, 0}), nullptr},
        {"bytes under components", FormatComponentsConfiguration, Bytes({1, 2, 3}), nullptr},
        {"ascii under focal length", FormatFocalLength, CImiVarAscii::CreateInstance(), nullptr},
        // Same type code and three rationals, but a class of its own.
        {"GPS coordinate under time stamp", FormatGpsTimeStamp, gps, nullptr},
        {"GPS coordinate under altitude", FormatAltitude, gps, nullptr},
        {"comment under version text", FormatVersionText, comment, nullptr},
        {"comment under components", FormatComponentsConfiguration, comment, nullptr},
        {"no component", FormatExposureTime, emptyRational, nullptr},
        {"no component", FormatFNumber, emptyRational, nullptr},
        {"no component", FormatAperture, emptyRational, nullptr},
        {"no component", FormatFocalLength, emptyRational, nullptr},
        {"no component", FormatAltitude, emptyRational, nullptr},
        {"no component", FormatShutterSpeed, emptySigned, nullptr},
        {"no component", FormatExposureBias, emptySigned, nullptr},
    });
}

// One text for a parse hook, with the result written the way Components prints it.
struct ParseCase
{
    const char* text;
    const char* expected;  // the value's full text after the parse; null: refused, value as it was
};

// Each parse starts from a value holding a sentinel, so a refusal shows as an unchanged value.
void RunParseCases(TagParseHook hook, const CImiVarPtr& sentinel, const std::vector<ParseCase>& cases)
{
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case works on its own clone, so a successful parse cannot change the sentinel that
        // later cases start from and compare with.
        CImiVarPtr value = sentinel->Clone();
        const bool ok = hook(value, c.text);
        EXPECT_EQ(ok, c.expected != nullptr);
        // For a refusal the expected text is the sentinel's, which also catches a hook that writes
        // some components before it finds the error.
        EXPECT_EQ(Components(value), c.expected ? c.expected : Components(sentinel));
    }
}

TEST(ParseHooks, Altitude)
{
    // Altitudes are stored in hundredths: 12.5 becomes 1250/100, and 123.456 rounds to 12346/100.
    // The largest numerator, 4294967295, sets the limit, so 42949672.95 fits and 42949672.96 is
    // refused. The unit "m" may follow, but nothing after it. The sentinel 7/7 cannot be mistaken
    // for a result, as the denominator is 100.
    RunParseCases(ParseAltitude, Rationals({{7, 7}}),
                  {
                      {"12.5 m", "1250/100"},
                      {"123.456", "12346/100"},
                      {"100", "10000/100"},
                      {"  0.005", "0/100"},  // an exact half stays down
                      {"42949672.95", "4294967295/100"},
                      {"abc", nullptr},
                      {"", nullptr},
                      {"-5", nullptr},
                      {"-0.01", nullptr},
                      {"inf", nullptr},
                      {"nan", nullptr},
                      {"42949672.96", nullptr},
                      {"12.5x", nullptr},
                      {"12.5 mm", nullptr},
                      {"12.5 m x", nullptr},
                      {"1 2", nullptr},
                      {"1e300", nullptr},
                  });
}

TEST(ParseHooks, GpsTimeStamp)
{
    // Hours and minutes are cut to whole numbers over 1, seconds are kept in hundredths: 15.5
    // becomes 1550/100. Empty parts between colons are skipped, so "12::30:15" still has three
    // parts, while "7:5" has too few. Cutting explains why 4294967295.9 hours fit and 4294967296
    // do not.
    RunParseCases(ParseGpsTimeStamp, Rationals({{7, 7}, {7, 7}, {7, 7}}),
                  {
                      {"12:30:15", "12/1 30/1 1500/100"},
                      {"12:30:15.5", "12/1 30/1 1550/100"},
                      {"12::30:15", "12/1 30/1 1500/100"},
                      {":12:30:15", "12/1 30/1 1500/100"},
                      {"1:2:3:4", nullptr},  // a fourth part is no time stamp
                      {"12:30:15x", nullptr},
                      {"12:30:15 ", "12/1 30/1 1500/100"},
                      {"12.7:30:15", "12/1 30/1 1500/100"},
                      {"4294967295.9:0:0", "4294967295/1 0/1 0/100"},
                      {"7:5", nullptr},
                      {"a:b:c", nullptr},
                      {"12:x:15", nullptr},
                      {"", nullptr},
                      {"-1:0:0", nullptr},
                      {"0:-1:0", nullptr},
                      {"0:0:-1", nullptr},
                      {"4294967296:0:0", nullptr},
                      {"0:0:42949672.96", nullptr},
                      {"inf:0:0", nullptr},
                  });
}

TEST(ParseHooks, VersionText)
{
    // The length decides, not the content: four characters are stored as their codes, so "abcd"
    // passes and "221" does not. No terminating zero is added.
    RunParseCases(ParseVersionText, Undefined({9, 9, 9, 9}),
                  {
                      {"0221", "48 50 50 49"},
                      {"abcd", "97 98 99 100"},
                      {"221", nullptr},
                      {"02210", nullptr},
                      {"", nullptr},
                  });
}

// Without this hook an import read "2.2.0.0" as the single number 2.
TEST(ParseHooks, GpsVersion)
{
    // Four numbers separated by dots or blanks, each within a byte, so 256 is refused. Unlike the
    // time stamp, an empty part is an error here, and "0002" is refused although its value would
    // fit.
    RunParseCases(ParseGpsVersion, Bytes({9, 9, 9, 9}),
                  {
                      {"2.2.0.0", "2 2 0 0"},
                      {"2 2 0 0", "2 2 0 0"},
                      {" 2.3.0.0 ", "2 3 0 0"},
                      {"255.255.255.255", "255 255 255 255"},
                      {"2.2.0", nullptr},
                      {"2.2.0.0.0", nullptr},
                      {"2..2.0.0", nullptr},
                      {"2.2.0.256", nullptr},
                      {"2.2.0.0x", nullptr},
                      {"-2.2.0.0", nullptr},
                      {"0002.2.0.0", nullptr},
                      {"", nullptr},
                  });
}

TEST(ParseHooks, RefuseOtherClasses)
{
    struct Case
    {
        const char* what;
        TagParseHook hook;
        CImiVarPtr value;
        const char* text;
    };
    // The texts have the form each hook reads for its own class, so it is the class of the value
    // that must cause the refusal.
    const Case cases[] = {
        {"short under altitude", ParseAltitude, Shorts({1}), "12"},
        {"signed under time stamp", ParseGpsTimeStamp, SRationals({{1, 1}}), "1:2:3"},
        {"bytes under version text", ParseVersionText, Bytes({1, 2, 3, 4}), "0220"},
        {"undefined under GPS version", ParseGpsVersion, Undefined({1, 2, 3, 4}), "2.2.0.0"},
        {"GPS coordinate under time stamp", ParseGpsTimeStamp,
         CImiPtr<CImiVarExifGpsCoord>(new CImiVarExifGpsCoord(ImiRational{1, 1})), "1:2:3"},
        {"GPS coordinate under altitude", ParseAltitude,
         CImiPtr<CImiVarExifGpsCoord>(new CImiVarExifGpsCoord(ImiRational{1, 1})), "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is const, so the hook gets a copy of the pointer; both pointers still refer to
        // the same object.
        CImiVarPtr value = c.value;
        // Taken before the call because the object is shared: reading c.value afterwards would
        // compare the object with itself and hide a change.
        const CStringA before = Components(value);
        EXPECT_FALSE(c.hook(value, c.text));
        // The hook must not have put another object in place of the given one, even one with equal
        // content.
        EXPECT_EQ(value.Get(), c.value.Get());
        EXPECT_EQ(Components(value), before);
    }
    // With no object to fill, each hook has to return false; the texts are again well formed, so
    // null is the sole cause.
    CImiVarPtr none;
    EXPECT_FALSE(ParseAltitude(none, "12"));
    EXPECT_FALSE(ParseGpsTimeStamp(none, "1:2:3"));
    EXPECT_FALSE(ParseVersionText(none, "0220"));
    EXPECT_FALSE(ParseGpsVersion(none, "2.2.0.0"));
}

}  // namespace
}  // namespace catalogue
