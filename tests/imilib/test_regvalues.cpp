// Value factories, and the tag nodes' parsing and formatting through them.
#include "catalogue/build.h"
#include "imilib/regserver.h"
#include "imilib/vardatetime.h"
#include "imilib/varfactory.h"
#include "imilib/vargps.h"
#include "imilib/varint.h"
#include "imilib/varrational.h"
#include "imilib/vartext.h"

#include <gtest/gtest.h>

#include <vector>

namespace IMILib {
namespace {

// The Exif tags the factory treats by identifier, beside a few plain ones, with the real
// File and Iptc families.
class RegValuesTest : public ::testing::Test
{
protected:
    // The catalogue builders take no server argument: they fill the current one, which is the
    // member constructed before SetUp runs. Both are called with only the root on the cursor
    // stack, so their families land directly below it.
    void SetUp() override
    {
        catalogue::BuildFileTags();
        server.PushCursor(server.AddContainer(2, "Exif", nullptr));
        server.PushCursor(server.AddContainer(1, "Image", nullptr));
        server.AddTag(0x0110, "Model", kTypeAscii, 0, 0, 0, nullptr);
        server.AddTag(0x0132, "DateTime", kTypeAscii, 0, 20, 20, nullptr);
        server.AddTag(0x0102, "BitsPerSample", kTypeUShort, 0, 2, 0, nullptr);
        server.AddTag(0x011a, "XResolution", kTypeURational, 0, 1, 1, nullptr);
        server.AddTag(0x02bc, "XMLPacket", kTypeByte, 0, 3, 0, nullptr);
        server.AddTag(0x0201, "JPEGInterchangeFormat", kTypeULong, 8, 1, 1, nullptr);
        server.AddTag(0xc621, "ColorMatrix1", kTypeSRational, 0, 2, 0, nullptr);
        // No value class exists for type code 6, so this tag provides the failing case for the
        // factory and for ParseValue.
        server.AddTag(0x9999, "Odd", 6, 0, 1, 1, nullptr);
        orientation = server.AddEnum(0x0112, "Orientation", kTypeUShort, 0, 1, 1, nullptr);
        // Only value 1 gets a label, which leaves values such as 7 for the tests of a missing
        // label.
        orientation->AddEnumValue(1, "top, left");
        server.PopCursor();
        server.PushCursor(server.AddContainer(2, "Photo", nullptr));
        server.AddTag(0x9003, "DateTimeOriginal", kTypeAscii, 0, 20, 20, nullptr);
        server.AddTag(0x9004, "DateTimeDigitized", kTypeAscii, 0, 20, 20, nullptr);
        server.AddTag(0x9286, "UserComment", kTypeUndefined, 0, 0, 0, nullptr);
        server.AddTag(0x9201, "ShutterSpeedValue", kTypeSRational, 0, 1, 1, nullptr);
        server.AddTag(0x9000, "ExifVersion", kTypeUndefined, 0, 4, 4, nullptr);
        server.PopCursor();
        server.PushCursor(server.AddContainer(3, "Gps", nullptr));
        // The four tags share one name, so by name only the last can be found. The tests reach
        // them by number, through their identifiers.
        for (std::uint32_t number : {0x0002u, 0x0004u, 0x0014u, 0x0016u})
            server.AddTag(number, "Coordinate", kTypeURational, 0, 3, 3, nullptr);
        // Same group and type as the coordinates, but its number gets no special treatment, so a
        // plain rational is expected.
        server.AddTag(0x0006, "Altitude", kTypeURational, 0, 1, 1, nullptr);
        server.PopCursor();
        server.PopCursor();
        catalogue::BuildIptcTags();
        server.PushCursor(server.AddContainer(4, "Xmp", nullptr));
        server.PushCursor(server.AddContainer(1, "Schema", nullptr));
        server.AddTag(1, "Text", kTypeXmpText, 0, 0, 0, nullptr);
        server.AddTag(2, "Array", kTypeXmpArray, 0, 0, 0, nullptr);
        server.PopCursor();
        server.PopCursor();
    }

    // Being alive makes this the current server, and CreateVarForTag searches that one.
    CTagsRegistryServer server;
    CTagsRegNodeEnum* orientation = nullptr;
};

// The factory finds the tag's node by identifier and picks a class. Some tags get a special class,
// such as date and time for 0x0132, although their type alone would give plain text. For the
// others the type decides, and the minimum sets the starting count.
TEST_F(RegValuesTest, CreateVarForTagChoosesClassAndCount)
{
    struct Case {
        TagId id;
        const CImiClassDescriptor* cls;  // null: no value
        std::uint16_t code;
        // -1 skips the checks of the count and of the raw bytes.
        int count;
    };
    // BitsPerSample has a minimum of 2 and so starts with two shorts, while Model has a minimum of
    // 0 and starts empty. The rows without a class cover identifiers that are too short, that have
    // no node, or whose type has no value class.
    const Case cases[] = {
        {0x02010110, &CImiVarAscii::s_classDescriptor, kTypeAscii, 0},
        {0x02010132, &CImiVarExifDateTime::s_classDescriptor, kTypeAscii, -1},
        {0x02029003, &CImiVarExifDateTime::s_classDescriptor, kTypeAscii, -1},
        {0x02029004, &CImiVarExifDateTime::s_classDescriptor, kTypeAscii, -1},
        {0x02010102, &CImiVarShort::s_classDescriptor, kTypeUShort, 2},
        {0x0201011a, &CImiVarRational::s_classDescriptor, kTypeURational, 1},
        {0x020102bc, &CImiVarByte::s_classDescriptor, kTypeByte, 3},
        {0x02010201, &CImiVarLong::s_classDescriptor, kTypeULong, 1},
        {0x0201c621, &CImiVarSRational::s_classDescriptor, kTypeSRational, 2},
        {0x02010112, &CImiVarShort::s_classDescriptor, kTypeUShort, 1},  // enumerations qualify
        {0x02029286, &CImiVarExifComment::s_classDescriptor, kTypeUndefined, -1},
        {0x02029000, &CImiVarUndefined::s_classDescriptor, kTypeUndefined, 4},
        {0x02030002, &CImiVarExifGpsCoord::s_classDescriptor, kTypeURational, -1},
        {0x02030004, &CImiVarExifGpsCoord::s_classDescriptor, kTypeURational, -1},
        {0x02030014, &CImiVarExifGpsCoord::s_classDescriptor, kTypeURational, -1},
        {0x02030016, &CImiVarExifGpsCoord::s_classDescriptor, kTypeURational, -1},
        {0x02030006, &CImiVarRational::s_classDescriptor, kTypeURational, 1},
        {0x01010005, &CImiVarLong::s_classDescriptor, kTypeULong, 0},
        {0x01010006, &CImiVarSysDateTime::s_classDescriptor, kTypeSysDateTime, -1},
        {0x04010001, &CImiVarXmpText::s_classDescriptor, kTypeXmpText, -1},
        {0x04010002, &CImiVarXmpArray::s_classDescriptor, kTypeXmpArray, -1},
        // An IPTC minimum is a byte length: an ushort of 2 bytes is one component.
        {0x03010000, &CImiVarShort::s_classDescriptor, kTypeUShort, 1},
        {0x03010028, &CImiVarAscii::s_classDescriptor, kTypeAscii, 8},
        {0x0302007D, &CImiVarUndefined::s_classDescriptor, kTypeUndefined, 7360},
        {0x03010046, &CImiVarIptcDate::s_classDescriptor, kTypeIptcDate, -1},
        {0x03010050, &CImiVarIptcTime::s_classDescriptor, kTypeIptcTime, -1},
        {0x0201, nullptr, 0, 0},       // group level
        {0x02, nullptr, 0, 0},         // family level
        {0x02010111, nullptr, 0, 0},   // no node
        {0x02019999, nullptr, 0, 0},   // a type without a class
        {0x03020000 | 221, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id);
        CImiVarPtr value = CreateVarForTag(c.id);
        if (!c.cls) {
            EXPECT_FALSE(value);
            continue;
        }
        ASSERT_TRUE(value);
        // The returned pointer must hold the only reference; a higher count would mean the value
        // outlives its last user.
        EXPECT_EQ(value->GetRefCount(), 1u);
        // Descriptors are compared by address, so a derived class would not pass for its base.
        EXPECT_EQ(value->GetClassDescriptor(), c.cls) << value->GetClassDescriptor()->name;
        EXPECT_EQ(value->GetType().GetCode(), c.code);
        if (c.count >= 0) {
            EXPECT_EQ(value->GetCount(), c.count);
            // The filling of 0xEE differs from the 0 and 1 expected below, so a byte that was
            // never written shows up. The extra byte keeps the buffer from being empty when the
            // size is 0; the loop leaves it out.
            std::vector<std::uint8_t> raw(static_cast<std::size_t>(value->GetSize()) + 1, 0xEE);
            if (c.count > 0 && value->WriteRaw(raw.data(), static_cast<int>(raw.size()), 1)) {
                // Fresh components are zero, but a fresh rational is 0/1 and takes 8 bytes, with
                // the low byte first. Its denominator starts at byte 4, so for the two rationals
                // of ColorMatrix1 bytes 4 and 12 are 1.
                for (std::size_t i = 0; i + 1 < raw.size(); ++i)
                    EXPECT_EQ(raw[i], (c.code == kTypeURational || c.code == kTypeSRational) && i % 8 == 4 ? 1 : 0);
            }
        }
    }
}

// The inner server hides the fixture's one while it lives, so the tag is not found although its
// node still exists. When the scope ends the fixture's server is current again and the same call
// succeeds.
TEST_F(RegValuesTest, CreateVarForTagNeedsACurrentServer)
{
    {
        CTagsRegistryServer other;  // current, and holds nothing
        EXPECT_FALSE(CreateVarForTag(0x02010110));
    }
    EXPECT_TRUE(CreateVarForTag(0x02010110));
}

// With only a type code there is no tag to consult and no server is needed. Code 2 therefore
// always gives plain text and code 7 plain bytes, without the special classes that some
// identifiers lead to, and with no minimum the value starts empty.
TEST(CreateVarForTypeTest, PlainClassesWithoutComponents)
{
    struct Case {
        std::uint16_t code;
        const CImiClassDescriptor* cls;
    };
    const Case cases[] = {
        {1, &CImiVarByte::s_classDescriptor},         {2, &CImiVarAscii::s_classDescriptor},
        {3, &CImiVarShort::s_classDescriptor},        {4, &CImiVarLong::s_classDescriptor},
        {5, &CImiVarRational::s_classDescriptor},     {7, &CImiVarUndefined::s_classDescriptor},
        {9, &CImiVarSLong::s_classDescriptor},        {10, &CImiVarSRational::s_classDescriptor},
        {11, &CImiVarIptcDate::s_classDescriptor},    {12, &CImiVarIptcTime::s_classDescriptor},
        {13, &CImiVarSysDateTime::s_classDescriptor}, {15, &CImiVarXmpText::s_classDescriptor},
        {16, &CImiVarXmpArray::s_classDescriptor},    {0, nullptr},
        {6, nullptr},                                 {8, nullptr},
        {14, nullptr},                                {17, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CImiVarPtr value = CreateVarForType(CImiVarType(c.code));
        if (!c.cls) {
            EXPECT_FALSE(value);
            continue;
        }
        ASSERT_TRUE(value);
        EXPECT_EQ(value->GetClassDescriptor(), c.cls);
        EXPECT_EQ(value->GetType().GetCode(), c.code);
        // Codes 11, 12, 13 and 16 are left out, so the count of a fresh date, time or array is not
        // checked here.
        if (c.code <= 10 || c.code == 15) {
            EXPECT_EQ(value->GetCount(), 0);
        }
    }
}

// ParseValue first replaces the caller's pointer with a new value of the tag's class and minimum
// count, then reads the text into it. If the text is refused the result is false, but the pointer
// still holds that new value with its starting components.
TEST_F(RegValuesTest, ParseValueMakesAFreshValueOfTheTag)
{
    struct Case {
        const char* path;
        const char* text;
        bool ok;
        std::vector<std::uint32_t> components;  // through GetUInt
    };
    // With a minimum of 2, "7" fills only the first component and "8 8 8" makes the value grow to
    // three. "8 8 x" leaves {0, 0}, so no number is stored from a text that fails part way. 70000
    // is refused because a SHORT ends at 65535, and 258 shows that both bytes of a ushort are
    // used.
    const Case cases[] = {
        {"/Exif/Image/BitsPerSample", "7", true, {7, 0}},
        {"/Exif/Image/BitsPerSample", "x", false, {0, 0}},  // no number: refused, though it has components
        {"/Exif/Image/BitsPerSample", "8 8 x", false, {0, 0}},
        {"/Exif/Image/Orientation", "99999999999999999999", false, {0}},  // too large for a SHORT
        {"/Exif/Image/Orientation", "70000", false, {0}},
        {"/Exif/Image/Orientation", "-1", false, {0}},  // no minus sign in an unsigned type
        {"/Exif/Image/BitsPerSample", "8 8 8", true, {8, 8, 8}},
        {"/Exif/Image/Orientation", "3", true, {3}},
        {"/Iptc/Envelope/ModelVersion", "4", true, {4}},  // one ushort, not four
        {"/Iptc/Envelope/ARMIdentifier", "258", true, {258}},
        {"/File/Main/FileSize", "x", false, {}},  // no components to keep
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.path << " " << c.text);
        CTagsRegNodeTag* tag = server.FindTagByPath(c.path);
        ASSERT_NE(tag, nullptr);
        CImiVarPtr value;
        EXPECT_EQ(tag->ParseValue(value, c.text), c.ok);
        // The value must exist even where the text was refused.
        ASSERT_TRUE(value);
        ASSERT_EQ(value->GetCount(), static_cast<int>(c.components.size()));
        for (std::size_t i = 0; i < c.components.size(); ++i) {
            // The 99 makes a call that reports success without writing anything fail the
            // comparison with 0.
            std::uint32_t n = 99;
            EXPECT_TRUE(value->GetUInt(&n, static_cast<int>(i)));
            EXPECT_EQ(n, c.components[i]);
        }
    }
    CImiVarPtr value;
    CTagsRegNodeTag* modelVersion = server.FindTagByPath("/Iptc/Envelope/ModelVersion");
    ASSERT_TRUE(modelVersion->ParseValue(value, "4"));
    // The size is in bytes: one ushort of 2 bytes.
    EXPECT_EQ(value->GetSize(), 2);

    // No value class for the tag's type: false, and nothing made.
    CTagsRegNodeTag* odd = server.FindTagByPath("/Exif/Image/Odd");
    // The pointer starts with an old value to show that it is cleared on failure. Here a caller
    // gets null, unlike after a refused text, so it must not use the pointer without testing it.
    value = CImiVarPtr(new CImiVarLong(1, 5));
    EXPECT_FALSE(odd->ParseValue(value, "1"));
    EXPECT_FALSE(value);
}

// FormatDisplay gives the text for people and FormatValue the text for exchange, so for value 1
// the first gives the label and the second the number.
TEST_F(RegValuesTest, EnumerationShowsLabelsAndExchangesNumbers)
{
    CStringA out = "untouched";
    EXPECT_TRUE(orientation->FormatDisplay(CImiVarPtr(new CImiVarShort(1, 1)), out));
    EXPECT_EQ(out, "top, left");
    out = "untouched";
    // A number without a label is not shown as a number instead: the call fails and the output
    // stays as it was.
    EXPECT_FALSE(orientation->FormatDisplay(CImiVarPtr(new CImiVarShort(1, 7)), out));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(orientation->FormatValue(CImiVarPtr(new CImiVarShort(1, 1)), out));
    EXPECT_EQ(out, "1");
    // Without an integer view the label cannot be looked up: the short text.
    EXPECT_TRUE(orientation->FormatDisplay(CImiVarPtr(new CImiVarRational(1, ImiRational{1, 2})), out));
    EXPECT_EQ(out, "1/2");
    // An empty value has no component 0 either.
    EXPECT_FALSE(orientation->FormatDisplay(CImiVarPtr(new CImiVarShort()), out));
}

// The hooks are plain functions and cannot capture a test's variables, so they count their calls
// here. The test sets the counter to 0 before it installs them.
int g_hookCalls = 0;

// The parameter is a copy of the caller's pointer, so with the caller's own there are at least two
// references. If the value were passed on without being counted, the hook would return false and
// the test would fail.
bool FormatHook(CImiVarPtr value, CStringA& out)
{
    ++g_hookCalls;
    out = "formatted";
    return value->GetRefCount() >= 2;  // the hook holds its own reference
}

// This hook gets the pointer by reference, after the value has been made, and only has to fill it
// in. It refuses a value that is not a SHORT with two components.
bool ParseHook(CImiVarPtr& value, const CStringA& text)
{
    ++g_hookCalls;
    // A fresh value of the tag's class with its minimum count.
    if (!IsOfClass(value.Get(), CImiVarShort::s_classDescriptor) || value->GetCount() != 2)
        return false;
    // The text's length goes into component 1, not 0, so the test can tell the hook's work from
    // ordinary parsing.
    return value->SetUInt(static_cast<std::uint32_t>(text.size()), 1);
}

// It writes text and still returns false, so the test can check that both the text and the result
// reach the caller unchanged.
bool DisplayHook(CImiVarPtr value, CStringA& out)
{
    ++g_hookCalls;
    out = "shown";
    return false;
}

// The same value is formatted before, during and after the hooks are set, which shows that they
// take over completely and leave nothing behind once removed.
TEST_F(RegValuesTest, TextHooksReplaceTheValuesOwnTexts)
{
    CTagsRegNodeTag* tag = server.FindTagByPath("/Exif/Image/BitsPerSample");
    CImiVarPtr value(new CImiVarShort(2, 8));
    CStringA out;
    EXPECT_TRUE(tag->FormatValue(value, out));
    EXPECT_EQ(out, "8 8");
    EXPECT_TRUE(tag->FormatDisplay(value, out));
    EXPECT_EQ(out, "8 8");

    g_hookCalls = 0;
    // The order is format, parse, display. The first and last have the same signature, so swapping
    // them would still compile.
    tag->SetTextHooks(FormatHook, ParseHook, DisplayHook);
    EXPECT_TRUE(tag->FormatValue(value, out));
    EXPECT_EQ(out, "formatted");
    EXPECT_FALSE(tag->FormatDisplay(value, out));  // the hook's result is passed on
    EXPECT_EQ(out, "shown");
    CImiVarPtr parsed;
    EXPECT_TRUE(tag->ParseValue(parsed, "abc"));
    std::uint32_t second = 0;
    EXPECT_TRUE(parsed->GetUInt(&second, 1));
    // "abc" has three characters, and the parse hook stored that length.
    EXPECT_EQ(second, 3u);
    // One call for each hook: showing a value goes to the display hook alone and does not pass
    // through the format hook as well.
    EXPECT_EQ(g_hookCalls, 3);

    // Null hooks bring back the value's own texts.
    tag->SetTextHooks(nullptr, nullptr, nullptr);
    EXPECT_TRUE(tag->FormatValue(value, out));
    EXPECT_EQ(out, "8 8");
}

}  // namespace
}  // namespace IMILib
