#include "exchange/xmlexchange.h"

#include "catalogue/rows.h"
#include "exchange/exchangefile.h"
#include "exchange/exchangerecords.h"
#include "exchange/recordimport.h"
#include "exchange/xmlnesting.h"
#include "exchange/xmlprinter.h"
#include "exchange/xmlvaluetext.h"
#include "imilib/helpers.h"
#include "imilib/image.h"
#include "imilib/metadata.h"
#include "imilib/numscan.h"
#include "imilib/registry.h"
#include "imilib/regserver.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

using namespace IMILib;

namespace {

// Condensing would change values with leading, trailing or doubled blanks. The setting is the
// parser's, for the whole process: made once, when this code is loaded, not by every load.
[[maybe_unused]] const bool g_whiteSpaceKept = [] {
    TiXmlBase::SetCondenseWhiteSpace(false);
    return true;
}();

// The sections that a document holds, in their order, with the family each carries.
struct Section
{
    const char* name;
    std::uint16_t family;
};
constexpr Section kSections[] = {
    {"FileInfo", kFamilyFile},
    {"ExifInfo", kFamilyExif},
    {"IptcInfo", kFamilyIptc},
};

TiXmlElement* AppendElement(TiXmlNode* parent, const char* name)
{
    return parent->LinkEndChild(new TiXmlElement(name))->ToElement();
}

void AppendTextElement(TiXmlNode* parent, const char* name, const CStringA& text)
{
    TiXmlElement* element = AppendElement(parent, name);
    if (text.empty())
        return;
    auto* node = new TiXmlText(text);
    // The parser drops a text node of white space alone; a CDATA section keeps it.
    if (text.find_first_not_of(" \t\n\r\v\f") == CStringA::npos)
        node->SetCDATA(true);
    element->LinkEndChild(node);
}

// The document with its declaration, root and three sections; fill writes one section.
template <class FillSection>
HRESULT SaveDocument(CImiImage* image, const char* path, FillSection&& fill)
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* root = AppendElement(&document, "ExifExport");
    root->SetAttribute("ver", "2.0");
    root->SetAttribute("program", "Varnolix");
    root->SetAttribute("ProgramVersion", "2.0");
    root->SetAttribute("Firm", "Ostrevan");

    CImiPtr<CImiMetadata> metadata = image ? image->GetMetadata() : nullptr;
    for (const Section& section : kSections) {
        TiXmlElement* element = AppendElement(root, section.name);
        if (metadata)
            fill(*metadata, element, section.family);
    }

    CXmlDocumentPrinter printer;
    document.Accept(&printer);
    return WriteExchangeFile(path, printer.Str());
}

}  // namespace

// ---- Records of CImiMetadata ----

namespace IMILib {

namespace {

// Appends the "Property" record of an item (value may be null) to parent; the scratch texts
// hold the record's texts meanwhile. utf8Iptc: the collection's IPTC texts are UTF-8.
void AppendRecord(TiXmlElement* parent, CTagsRegNodeTag& node, const CImiMetadataItem& item, bool utf8Iptc,
                  CStringA* scratch)
{
    CScratchClearer clearer(scratch, 4);
    CStringA& path = scratch[0];
    CStringA& typeName = scratch[1];
    CStringA& countText = scratch[2];
    CStringA& valueText = scratch[3];

    TiXmlElement* record = AppendElement(parent, "Property");
    AppendTextElement(record, "tag", CTagsRegistryServer::GetNodePath(path, &node));
    typeName = CImiVarType(static_cast<std::uint16_t>(node.GetType())).GetName();
    AppendTextElement(record, "type", typeName);
    const CImiVarPtr value = item.GetValue();
    countText = std::to_string(item.HasValue() ? static_cast<unsigned>(value->GetCount()) : 0u);
    AppendTextElement(record, "count", countText);

    if (!node.FormatValue(value, valueText))
        return;
    // Up to a NUL byte, as every conversion takes it, an ASCII text is its own UTF-8 and goes into
    // the document as it is; most values are ASCII (numbers, dates, byte dumps).
    valueText.resize(std::strlen(valueText.c_str()));
    if (std::all_of(valueText.begin(), valueText.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        AppendTextElement(record, "Value", valueText);
        return;
    }
    CStringA documentText;
    if (ValueTextToXml(item.GetTagId(), valueText, utf8Iptc, documentText))
        AppendTextElement(record, "Value", documentText);
}

// Whether the first item of id holds UTF-8 text (see HoldsUtf8).
bool ItemHoldsUtf8(const CImiMetadata& metadata, CTagsRegNodeTag& node, TagId id)
{
    const POSITION pos = metadata.FindItem(id);
    CStringA text;
    return pos && node.FormatValue(metadata.GetItemAt(pos).GetValue(), text) && HoldsUtf8(text);
}

// Appends the usable "Property" records from firstRecord on to records: those with a tag, a
// "Value" (an empty one sets the empty text), a count that reads as a number and a known type
// name. The scratch texts hold each record's fields meanwhile.
void ReadXmlRecords(TiXmlElement* firstRecord, CStringA* scratch, std::vector<ImportRecord>& records)
{
    for (TiXmlElement* record = firstRecord; record; record = record->NextSiblingElement()) {
        CScratchClearer clearer(scratch, 4);
        CStringA& path = scratch[0];
        CStringA& typeName = scratch[1];
        CStringA& countText = scratch[2];
        CStringA& valueText = scratch[3];

        bool hasValue = false;
        for (TiXmlElement* field = record->FirstChildElement(); field; field = field->NextSiblingElement()) {
            const std::string& name = field->ValueStr();
            const char* text = field->GetText();
            if (name == "Value") {
                hasValue = true;
                if (text && *text)
                    valueText = text;
            } else if (!text) {
                continue;
            } else if (name == "tag") {
                path = text;
            } else if (name == "type") {
                typeName = text;
            } else if (name == "count") {
                countText = text;
            }
        }

        std::uint32_t count = 0;
        CImiVarType type;
        if (path.empty() || !hasValue || countText.empty() || typeName.empty() ||
            ScanUInt32(countText, 10, count) == 0 || !CImiVarType::FromName(typeName, type))
            continue;
        records.push_back({path, valueText});
    }
}

// Applies records, whose value texts are the document's UTF-8, to metadata through the import
// pipeline, each text converted to the bytes its item holds (exchange/xmlvaluetext.h).
void ApplyXmlRecords(CImiMetadata& metadata, const CImiImage* image, const std::vector<ImportRecord>& records)
{
    // Per EXIF tag: whether its item held UTF-8 before the first record of the tag changed it.
    std::unordered_map<TagId, bool> heldUtf8;
    CRecordImport import(metadata, image);
    import.ApplyAll(records, [&](TagId id, const CStringA& text, CStringA& out) {
        bool loadedUtf8 = false;
        if (GetTagIdFamily(id) == kFamilyIptc && !import.IptcIsUtf8() && NeedsUtf8(text))
            import.DeclareUtf8Iptc();
        if (GetTagIdFamily(id) == kFamilyExif) {
            const auto [held, first] = heldUtf8.try_emplace(id, false);
            if (first) {
                CTagsRegNodeTag* node = FindExchangeNode(id);
                held->second = node && ItemHoldsUtf8(metadata, *node, id);
            }
            loadedUtf8 = held->second;
        }
        return ValueTextFromXml(id, text, import.IptcIsUtf8(), loadedUtf8, out);
    });
}

}  // namespace

std::uint32_t CImiMetadata::ExportXml(TiXmlElement* parent, std::uint16_t key)
{
    if (!parent)
        return 0;
    const bool utf8Iptc = DeclaresUtf8Iptc(*this);
    ForEachExchangeItem(*this, key, [&](CTagsRegNodeTag& node, const CImiMetadataItem& item) {
        AppendRecord(parent, node, item, utf8Iptc, m_workText);
    });
    return 0;
}

std::uint32_t CImiMetadata::ExportXmlTags(TiXmlElement* parent, const std::vector<TagId>& tagIds, std::uint16_t key)
{
    if (!parent)
        return 0;
    const bool utf8Iptc = DeclaresUtf8Iptc(*this);
    ForEachChosenExchangeItem(*this, tagIds, key, [&](CTagsRegNodeTag& node, const CImiMetadataItem& item) {
        AppendRecord(parent, node, item, utf8Iptc, m_workText);
    });
    return 0;
}

std::uint32_t CImiMetadata::ImportXml(TiXmlElement* firstRecord)
{
    std::vector<ImportRecord> records;
    ReadXmlRecords(firstRecord, m_workText, records);
    ApplyXmlRecords(*this, nullptr, records);
    return 0;
}

}  // namespace IMILib

// ---- The document ----

HRESULT ExportXmlFile(CImiImage* image, const char* path)
{
    return SaveDocument(image, path, [](CImiMetadata& metadata, TiXmlElement* section, std::uint16_t family) {
        metadata.ExportXml(section, family);
    });
}

HRESULT ExportXmlFileTags(CImiImage* image, const char* path, std::vector<TagId> tagIds)
{
    return SaveDocument(image, path, [&tagIds](CImiMetadata& metadata, TiXmlElement* section, std::uint16_t family) {
        metadata.ExportXmlTags(section, tagIds, family);
    });
}

CXmlExchangeDocument::CXmlExchangeDocument() = default;
CXmlExchangeDocument::~CXmlExchangeDocument() = default;

HRESULT CXmlExchangeDocument::Load(const char* path)
{
    m_document.reset();
    CStringA bytes;
    const HRESULT hr = ReadExchangeFile(path, bytes);
    if (FAILED(hr))
        return hr;

    const int nesting = MeasureXmlNesting(bytes, kMaxXmlNesting);
    if (nesting < 0 || nesting > kMaxXmlNesting)
        return IMI_E_BADDOCUMENT;
    // The parser reads up to three bytes past a UTF-8 lead byte without looking at them.
    bytes.append(4, '\0');
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(bytes.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    const TiXmlElement* root = document->RootElement();
    if (document->Error() || !root || root->ValueStr() != "ExifExport")
        return IMI_E_BADDOCUMENT;
    m_document = std::move(document);
    return S_OK;
}

HRESULT CXmlExchangeDocument::ApplyTo(CImiImage* image) const
{
    TiXmlElement* root = m_document ? m_document->RootElement() : nullptr;
    return ImportIntoImage(image, [&](CImiMetadata& working) {
        if (!root)
            return;
        // Records are the section's child elements: a comment or text before the first one
        // does not hide the section.
        std::vector<ImportRecord> records;
        CStringA scratch[4];
        for (const char* name : {"ExifInfo", "IptcInfo"}) {
            if (TiXmlElement* section = root->FirstChildElement(name))
                ReadXmlRecords(section->FirstChildElement(), scratch, records);
        }
        ApplyXmlRecords(working, image, records);
    });
}

HRESULT ImportXmlFile(CImiImage* image, const char* path)
{
    if (!image || !image->GetMetadata())
        return IMI_E_NOMETADATA;
    CXmlExchangeDocument document;
    const HRESULT hr = document.Load(path);
    return FAILED(hr) ? hr : document.ApplyTo(image);
}
