// The nesting of a document measured before TinyXML parses it: the scan must find the depth to
// which the parser recurses, markup the parser reads in its own way included, and refuse a deep
// document before the parser can overflow the stack.
#include "exchange/exchangefile.h"
#include "exchange/xmlexchange.h"
#include "exchange/xmlnesting.h"
#include "exchange_support.h"
#include "imilib/image.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <pthread.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace ExchangeTest {
namespace {

// The deepest element of a parsed document, walked without recursion.
int DomDepth(const TiXmlNode& document)
{
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> pending{{&document, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            if (child->ToElement()) {
                deepest = std::max(deepest, depth + 1);
                pending.emplace_back(child, depth + 1);
            }
        }
    }
    return deepest;
}

struct Parsed
{
    bool accepted;  // parsed without error, with a root element
    int depth;      // the depth of what the parser built, also when it stopped at an error
};

// What the parser itself makes of text (kept shallow by the callers), read as the import reads it.
Parsed ParseWithTinyXml(const std::string& text)
{
    TiXmlBase::SetCondenseWhiteSpace(false);
    std::string padded = text;
    padded.append(4, '\0');
    TiXmlDocument document;
    document.Parse(padded.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return {!document.Error() && document.RootElement() != nullptr, DomDepth(document)};
}

std::string Nested(int depth, const std::string& inner = "")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<n>";
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += "</n>";
    return text;
}

TEST(XmlNestingTest, EachConstructIsReadAsTheParserReadsIt)
{
    const std::string bom = "\xEF\xBB\xBF";
    struct Case
    {
        const char* what;
        std::string text;
        int depth;  // as the parser nests it
    };
    const Case cases[] = {
        {"one element", "<r/>", 1},
        {"empty-element tags add no level below them", "<r><a/><a /><a x='1'/></r>", 2},
        {"siblings do not add up", "<r><a><b/></a><a><b/></a></r>", 3},
        {"declaration and white space", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<r>\n <a>t</a>\n</r>\n", 2},
        {"a declaration's value may hold '>'", "<?xml version=\"1>0\"?><r><a/></r>", 2},
        {"comments hide their markup", "<r><!-- <a><a><a> --><a/></r>", 2},
        {"a comment before the root", "<!-- <a><b><c> --><r/>", 1},
        {"CDATA hides its markup", "<r><![CDATA[<a><a><a>]]><a/></r>", 2},
        {"quoted attribute values holding '>' and '/'", "<r a=\"x>y\" b='/>'><c d=\"</r>\"/></r>", 2},
        {"a quote of the other kind inside a value", "<r a=\"it's <b>\"><c/></r>", 2},
        {"end tags with blanks", "<r><a></a ></r\n>", 2},
        {"names with dots, dashes and colons", "<x:r><a.b-c><d_e/></a.b-c></x:r>", 3},
        {"names from non-ASCII bytes", "<r><\xC3\xA9><a/></\xC3\xA9></r>", 3},
        {"text with entities and bytes", "<r>a &amp; b &#60; \xE9 <a/></r>", 2},
        {"a processing instruction hides nothing after its first '>'", "<r><?pi a > <a><b/></a> ?></r>", 3},
        {"other \"<!\" markup ends at its first '>'", "<r><!x > <a><b/></a> ></r>", 3},
        // So the text after such a DOCTYPE ends the reading before the root.
        {"a DOCTYPE whose internal subset quotes a '>'", "<!DOCTYPE r [<!ENTITY e \"<a>\">]><r><a/></r>", 0},
        {"after a byte-order mark a UTF-8 lead byte takes the '<' after it", bom + "<r>\xC3<a/>\xE0<b/></r>", 1},
        {"without one, it does not", "<r>\xC3<a/>\xE0<b><c/></b></r>", 3},
        {"a declared legacy encoding reads bytes one by one",
         "<?xml version='1.0' encoding='ISO-8859-1'?><r>\xC3<a/></r>", 2},
        {"a declared UTF-8 encoding takes the bytes after a lead byte",
         "<?xml version='1.0' encoding='utf-8'?><r>\xC3<a/></r>", 1},
        {"text after the root ends the reading", "<r/> tail <a><a><a>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MeasureXmlNesting(c.text, kMaxXmlNesting), c.depth);
        const Parsed parsed = ParseWithTinyXml(c.text);
        EXPECT_EQ(parsed.depth, c.depth) << "the parser nests otherwise";
    }
}

TEST(XmlNestingTest, TextThatTheParserCannotReadToItsEnd)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string cases[] = {
        // A lead byte whose character the end cuts off: the parser would read past the end.
        bom + "<r>\xE0",
        bom + "<r a='\xF0",
        "<?xml version='1.0' encoding='UTF-8'?><r>\xC3",
        // A NUL byte, which the parser takes for the end.
        std::string("<r>\0<a/></r>", 12),
        // Errors inside an element.
        "<r><a></b></r>",
        "<r><a>",
        "<r a=1 b='2></r>",
        "<r/ >",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MeasureXmlNesting(text, kMaxXmlNesting), -1);
    }
}

TEST(XmlNestingTest, CountingStopsPastTheLimit)
{
    EXPECT_EQ(MeasureXmlNesting(Nested(3), 3), 3);
    EXPECT_EQ(MeasureXmlNesting(Nested(4), 3), 4);
    EXPECT_EQ(MeasureXmlNesting(Nested(100000), 256), 257);
    // Also when the deep part would end in an error.
    std::string unclosed;
    for (int i = 0; i < 100000; ++i)
        unclosed += "<a>";
    EXPECT_EQ(MeasureXmlNesting(unclosed, 256), 257);
}

// Documents made of fragments at random, many of them broken: wherever the parser accepts a
// document the scan finds its depth exactly, and wherever it stops at an error the scan has not
// stopped short of it.
TEST(XmlNestingTest, AgreesWithTheParserOnDocumentsMadeAtRandom)
{
    static const char* const kFragments[] = {
        "<a>", "</a>", "<b>", "</b>", "<a/>", "<b />", "<a x='1'>", "<a x=\">\">", "<b x='/'/>", "<a x=1>",
        "<a x='1' x='2'>", "<!-- <a> -->", "<!--", "-->", "<![CDATA[<a>]]>", "<![CDATA[", "]]>", "<?pi <a> ?>",
        "<?pi > <a>", "?>", "<?xml version='1.0'?>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
        "<?xml encoding='UTF-8' ?>", "<?XML version='1>'?>", "<!DOCTYPE r [<!ENTITY e '<a>'>]>", "<!x>", "<!",
        ">", "<", "/", "'", "\"", "=", "text", " ", "\n", "\t", "&amp;", "&#60;", "&#x3c;", "&#;", "&#x;", "&",
        "\xC3", "\xE0", "\xF0", "\xA9", "\xEF\xBB\xBF", "\xEF\xBF\xBE", "</ a>", "< a>", "<_a>", "</_a>",
        "<\xC3\xA9>", "</\xC3\xA9>", "<a\n>", "</a\t>", "<1>", "x", "</", "/>",
    };
    std::mt19937 random(20240517);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kFragments) - 1);
    std::uniform_int_distribution<int> length(0, 24);
    int accepted = 0;
    for (int round = 0; round < 40000; ++round) {
        std::string text = random() % 4 == 0 ? "\xEF\xBB\xBF" : "";
        const bool rooted = random() % 2 == 0;
        if (rooted)
            text += "<r>";
        for (int n = length(random); n > 0; --n)
            text += kFragments[pick(random)];
        if (rooted)
            text += "</r>";
        // Three blanks at the end, so that no character is cut off by it.
        text += "   ";

        const int scanned = MeasureXmlNesting(text, kMaxXmlNesting);
        const Parsed parsed = ParseWithTinyXml(text);
        if (parsed.accepted) {
            ++accepted;
            ASSERT_EQ(scanned, parsed.depth) << text;
        } else {
            ASSERT_TRUE(scanned == -1 || scanned >= parsed.depth) << scanned << " " << parsed.depth << " " << text;
        }
    }
    EXPECT_GT(accepted, 1000) << "too few documents that the parser accepts to tell anything";
}

// Runs body on a thread with a stack of the given size, as a shell thread may have.
void RunWithStack(std::size_t stackSize, const std::function<void()>& body)
{
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, stackSize), 0);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&body)), 0);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

class XmlNestingImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddLoaded(*metadata, "/Exif/Image/Artist", "Doe");
        image->SetMetadata(metadata);
    }

    // A document whose one record sets the Artist, with elements nested depth levels deep in all:
    // the chain hangs in a field that the record reader ignores.
    static std::string DocumentNested(int depth)
    {
        // ExifExport, ExifInfo, Property and the field itself are four levels.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<ExifExport><ExifInfo><Property><tag>/Exif/Image/Artist"
               "</tag><type>ascii</type><count>3</count><Value>Roe</Value><Note>" +
               Nested(depth - 4) + "</Note></Property></ExifInfo></ExifExport>\n";
    }

    CTagsRegistry registry;
    TestSupport::TempDir dir;
    CImiPtr<CImiImage> image = CImiImage::CreateInstance();
    CImiPtr<CImiMetadata> metadata = CImiMetadata::CreateInstance();
};

TEST_F(XmlNestingImportTest, DeepDocumentsAreRefusedBeforeParsingEvenOnASmallStack)
{
    std::string quirk = "<ExifExport><?pi >";
    for (int i = 0; i < 5000; ++i)
        quirk += "<a>";
    quirk += "?></ExifExport>";
    struct Case
    {
        const char* what;
        std::string document;
        HRESULT expected;
    };
    const Case cases[] = {
        {"256 levels", DocumentNested(256), S_OK},
        {"257 levels", DocumentNested(257), IMI_E_BADDOCUMENT},
        {"5,000 levels", DocumentNested(5000), IMI_E_BADDOCUMENT},
        {"100,000 levels", DocumentNested(100000), IMI_E_BADDOCUMENT},
        {"5,000 levels that XML would read as one instruction", quirk, IMI_E_BADDOCUMENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        metadata = CImiMetadata::CreateInstance();
        SetUp();
        const std::string path = WriteText(dir, "deep.xml", c.document);
        HRESULT result = E_UNEXPECTED;
        RunWithStack(1 << 20, [&] { result = ImportXmlFile(image.Get(), path.c_str()); });
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(ItemText(*metadata, "/Exif/Image/Artist"), c.expected == S_OK ? "Roe" : "Doe");
        if (c.expected != S_OK) {
            EXPECT_TRUE(ChangedItems(*metadata).empty()) << "nothing is changed";
        }
    }
}

}  // namespace
}  // namespace ExchangeTest
