// The text of a TinyXML document exactly as TiXmlPrinter writes it (four blanks of indent, "\n"
// line breaks), made without TinyXML's character-by-character escaping of texts that need none:
// the exports' maker-note dumps run to many kilobytes.
#pragma once

#include <tinyxml.h>

#include <string>

class CXmlDocumentPrinter : public TiXmlVisitor
{
public:
    bool VisitEnter(const TiXmlDocument& document) override;
    bool VisitExit(const TiXmlDocument& document) override;
    bool VisitEnter(const TiXmlElement& element, const TiXmlAttribute* firstAttribute) override;
    bool VisitExit(const TiXmlElement& element) override;
    bool Visit(const TiXmlDeclaration& declaration) override;
    bool Visit(const TiXmlText& text) override;
    bool Visit(const TiXmlComment& comment) override;
    bool Visit(const TiXmlUnknown& unknown) override;

    const std::string& Str() const { return m_buffer; }

private:
    void Indent();
    void LineBreak() { m_buffer += '\n'; }
    void AppendEncoded(const std::string& text);

    int m_depth = 0;
    bool m_simpleTextPrint = false;
    std::string m_buffer;
};
