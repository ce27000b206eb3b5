#include "exchange/xmlnesting.h"

#include <tinyxml.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The parser's readers of names, white space and fixed texts (protected members of its base).
struct ParserReaders : TiXmlBase
{
    using TiXmlBase::IsAlpha;
    using TiXmlBase::ReadName;
    using TiXmlBase::SkipWhiteSpace;
    using TiXmlBase::StringEqual;
};

// What a "<" starts, told as TiXmlNode::Identify tells it, in the same order.
enum class Markup { Declaration, Comment, Cdata, Unknown, Element };

Markup Classify(const char* p, TiXmlEncoding encoding)
{
    if (ParserReaders::StringEqual(p, "<?xml", true, encoding))
        return Markup::Declaration;
    if (ParserReaders::StringEqual(p, "<!--", false, encoding))
        return Markup::Comment;
    if (ParserReaders::StringEqual(p, "<![CDATA[", false, encoding))
        return Markup::Cdata;
    if (ParserReaders::StringEqual(p, "<!", false, encoding))
        return Markup::Unknown;
    if (ParserReaders::IsAlpha(static_cast<unsigned char>(p[1]), encoding) || p[1] == '_')
        return Markup::Element;
    return Markup::Unknown;
}

// The bytes after the text: the parser's UTF-8 reading takes up to three bytes after a lead byte
// without looking at them, so a character cut off by the end would carry it past the end.
constexpr std::size_t kPadding = 4;

class CNestingScan
{
public:
    CNestingScan(const char* end, int limit) : m_end(end), m_limit(limit) {}

    int Measure(const char* p)
    {
        // The parser takes a UTF-8 byte-order mark for UTF-8; without one, the declaration decides.
        const auto* bytes = reinterpret_cast<const unsigned char*>(p);
        if (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
            m_encoding = TIXML_ENCODING_UTF8;
        p = Skip(p);
        while (p && *p && *p == '<') {
            const Markup markup = Classify(p, m_encoding);
            if (markup == Markup::Element) {
                p = ReadElement(p);
            } else {
                TiXmlDeclaration declaration;
                p = ReadLeaf(markup, p, &declaration);
                if (p && m_encoding == TIXML_ENCODING_UNKNOWN && markup == Markup::Declaration)
                    m_encoding = EncodingOf(declaration);
            }
            if (m_deepest > m_limit)
                return m_limit + 1;
            if (m_failed)
                return -1;
            // A node that the parser cannot finish at this level ends its reading.
            if (!p)
                return m_deepest;
            p = Skip(p);
        }
        // Text outside the elements ends the parser's reading, without an error.
        return m_deepest;
    }

private:
    const char* Skip(const char* p) const { return ParserReaders::SkipWhiteSpace(p, m_encoding); }

    // The parser stops here with an error, inside an element, or has run past the end.
    const char* Fail()
    {
        m_failed = true;
        return nullptr;
    }
    // What one of the parser's readers gave: null where the parser stops.
    const char* Checked(const char* p) { return p && p > m_end ? Fail() : p; }

    static TiXmlEncoding EncodingOf(const TiXmlDeclaration& declaration)
    {
        const char* name = declaration.Encoding();
        if (!*name || ParserReaders::StringEqual(name, "UTF-8", true, TIXML_ENCODING_UNKNOWN) ||
            ParserReaders::StringEqual(name, "UTF8", true, TIXML_ENCODING_UNKNOWN))
            return TIXML_ENCODING_UTF8;
        return TIXML_ENCODING_LEGACY;
    }

    // Everything but an element is read by the parser's own node of that kind, none of which nests.
    const char* ReadLeaf(Markup markup, const char* p, TiXmlDeclaration* declaration)
    {
        switch (markup) {
        case Markup::Declaration:
            return Checked(declaration->Parse(p, nullptr, m_encoding));
        case Markup::Comment: {
            TiXmlComment comment;
            return Checked(comment.Parse(p, nullptr, m_encoding));
        }
        case Markup::Cdata: {
            TiXmlText cdata("");
            cdata.SetCDATA(true);
            return Checked(cdata.Parse(p, nullptr, m_encoding));
        }
        case Markup::Unknown:
        case Markup::Element: {
            TiXmlUnknown unknown;
            return Checked(unknown.Parse(p, nullptr, m_encoding));
        }
        }
        return Fail();
    }

    // The start tag at p, as TiXmlElement::Parse reads it up to its '>' or "/>"; sets empty for
    // the latter and gives the element's end tag.
    const char* ReadStartTag(const char* p, std::string* endTag, bool* empty)
    {
        p = Skip(p);
        if (!p || *p != '<')
            return Fail();
        std::string name;
        p = Skip(p + 1);
        if (!p || !(p = ParserReaders::ReadName(p, &name, m_encoding)) || !*p)
            return Fail();
        *endTag = "</" + name;
        for (;;) {
            p = Skip(p);
            if (!p || !*p)
                return Fail();
            if (*p == '/') {
                if (p[1] != '>')
                    return Fail();
                *empty = true;
                return p + 2;
            }
            if (*p == '>') {
                *empty = false;
                return p + 1;
            }
            TiXmlAttribute attribute;
            p = Checked(attribute.Parse(p, nullptr, m_encoding));
            if (!p || !*p)
                return Fail();
        }
    }

    // The element at p with everything in it, as TiXmlElement::Parse and ReadValue read it, but
    // with the open elements in a list instead of on the stack.
    const char* ReadElement(const char* p)
    {
        std::vector<std::string> open;
        for (;;) {
            // At the start tag of an element inside the open ones.
            m_deepest = std::max(m_deepest, static_cast<int>(open.size()) + 1);
            if (m_deepest > m_limit)
                return Fail();
            std::string endTag;
            bool empty = false;
            p = ReadStartTag(p, &endTag, &empty);
            if (!p)
                return Fail();
            if (empty && open.empty())
                return p;
            if (!empty)
                open.push_back(std::move(endTag));

            // The content of the innermost open element, up to the next element start.
            for (;;) {
                const char* withWhiteSpace = p;
                p = Skip(p);
                if (!p || !*p)
                    return Fail();
                if (*p != '<') {
                    TiXmlText text("");
                    p = Checked(text.Parse(TiXmlBase::IsWhiteSpaceCondensed() ? p : withWhiteSpace, nullptr,
                                           m_encoding));
                    if (!p)
                        return Fail();
                    continue;
                }
                if (ParserReaders::StringEqual(p, "</", false, m_encoding)) {
                    if (!ParserReaders::StringEqual(p, open.back().c_str(), false, m_encoding))
                        return Fail();
                    p = Skip(p + open.back().size());
                    if (!p || *p != '>')
                        return Fail();
                    ++p;
                    open.pop_back();
                    if (open.empty())
                        return p;
                    continue;
                }
                const Markup markup = Classify(p, m_encoding);
                if (markup == Markup::Element)
                    break;
                TiXmlDeclaration declaration;
                p = ReadLeaf(markup, p, &declaration);
                if (!p)
                    return Fail();
            }
        }
    }

    const char* m_end;
    int m_limit;
    TiXmlEncoding m_encoding = TIXML_ENCODING_UNKNOWN;
    int m_deepest = 0;
    bool m_failed = false;
};

}  // namespace

int MeasureXmlNesting(const CStringA& text, int limit)
{
    if (text.find('\0') != CStringA::npos)
        return -1;
    CStringA padded = text;
    padded.append(kPadding, '\0');
    CNestingScan scan(padded.data() + text.size(), limit);
    return scan.Measure(padded.c_str());
}
