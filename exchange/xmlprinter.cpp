/*
 * Builds the indented XML text in one string while TinyXML walks a document and calls the visitor
 * methods in document order. Entering an element writes its start tag and raises the depth;
 * leaving it lowers the depth and writes the end tag, and the other nodes write themselves at the
 * depth they find. The depth and the single-text flag carry over from call to call. The buffer is
 * never cleared, so a second walk with the same printer would append to the first.
 */
#include "exchange/xmlprinter.h"

#include <array>

namespace {

// The bytes that TinyXML escapes: the five markup characters and every byte below 32.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (int c = 0; c < 32; ++c)
        escaped[c] = true;
    for (const unsigned char c : {'&', '<', '>', '"', '\''})
        escaped[c] = true;
    return escaped;
}();

}  // namespace

bool CXmlDocumentPrinter::VisitEnter(const TiXmlDocument&)
{
    return true;
}

bool CXmlDocumentPrinter::VisitExit(const TiXmlDocument&)
{
    return true;
}

void CXmlDocumentPrinter::Indent()
{
    m_buffer.append(static_cast<std::size_t>(m_depth) * 4, ' ');
}

void CXmlDocumentPrinter::AppendEncoded(const std::string& text)
{
    // A text without a byte to escape goes as it is.
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up, negative where char is signed, from indexing before
        // the table.
        if (kEscaped[static_cast<unsigned char>(c)]) {
            // Encodes the whole text, not just the rest: nothing of it has been appended yet.
            TiXmlBase::EncodeString(text, &m_buffer);
            return;
        }
    }
    m_buffer += text;
}

bool CXmlDocumentPrinter::VisitEnter(const TiXmlElement& element, const TiXmlAttribute* firstAttribute)
{
    Indent();
    m_buffer += '<';
    m_buffer += element.Value();
    for (const TiXmlAttribute* attribute = firstAttribute; attribute; attribute = attribute->Next()) {
        m_buffer += ' ';
        // Without a file, Print only appends the name and the quoted, escaped value to the string.
        attribute->Print(nullptr, 0, &m_buffer);
    }
    const TiXmlNode* first = element.FirstChild();
    if (!first) {
        m_buffer += " />";
        LineBreak();
    } else {
        m_buffer += '>';
        // A single plain text stays on the element's line.
        if (first->ToText() && element.LastChild() == first && !first->ToText()->CDATA())
            m_simpleTextPrint = true;
        else
            LineBreak();
    }
    // Raised for a childless element too, because VisitExit lowers it before looking for children.
    ++m_depth;
    return true;
}

bool CXmlDocumentPrinter::VisitExit(const TiXmlElement& element)
{
    --m_depth;
    if (!element.FirstChild())
        return true;
    // The flagged text is the only child, so no other element can come between setting and
    // clearing the flag.
    if (m_simpleTextPrint)
        m_simpleTextPrint = false;
    else
        Indent();
    m_buffer += "</";
    m_buffer += element.Value();
    m_buffer += '>';
    LineBreak();
    return true;
}

bool CXmlDocumentPrinter::Visit(const TiXmlDeclaration& declaration)
{
    Indent();
    declaration.Print(nullptr, 0, &m_buffer);
    LineBreak();
    return true;
}

bool CXmlDocumentPrinter::Visit(const TiXmlText& text)
{
    if (text.CDATA()) {
        Indent();
        m_buffer += "<![CDATA[";
        // As TinyXML does, up to a NUL byte: only escaped texts go whole.
        m_buffer += text.Value();
        m_buffer += "]]>";
        LineBreak();
    } else if (m_simpleTextPrint) {
        AppendEncoded(text.ValueStr());
    } else {
        Indent();
        AppendEncoded(text.ValueStr());
        LineBreak();
    }
    return true;
}

bool CXmlDocumentPrinter::Visit(const TiXmlComment& comment)
{
    Indent();
    m_buffer += "<!--";
    m_buffer += comment.Value();
    m_buffer += "-->";
    LineBreak();
    return true;
}

bool CXmlDocumentPrinter::Visit(const TiXmlUnknown& unknown)
{
    Indent();
    m_buffer += '<';
    m_buffer += unknown.Value();
    m_buffer += '>';
    LineBreak();
    return true;
}
