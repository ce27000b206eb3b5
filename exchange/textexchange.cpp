#include "exchange/textexchange.h"

#include "exchange/exchangefile.h"
#include "exchange/exchangerecords.h"
#include "exchange/recordimport.h"
#include "imilib/image.h"
#include "imilib/metadata.h"
#include "imilib/regserver.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

using namespace IMILib;

namespace {

constexpr std::string_view kHeaderLine =
    "ExifExport ver = 2.0; program = Varnolix; ProgramVersion = 2.0; Firm = Ostrevan.\r\n";
constexpr std::string_view kBlanks = " \t\v\f";

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The text is taken from its blanks outside the quotes, and without its one pair of enclosing
// quotes: quotes, blanks and tabs inside stay. An unquoted text is taken as it stands.
CStringA Unquote(std::string_view text)
{
    text = Trim(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return CStringA(text);
}

using TextLine = ImportRecord;

// Whether the first line of text is the header line that the export writes.
bool StartsWithHeaderLine(std::string_view text)
{
    const std::string_view header = kHeaderLine.substr(0, kHeaderLine.size() - 2);
    return text.starts_with(header) &&
           (text.size() == header.size() || text[header.size()] == '\r' || text[header.size()] == '\n');
}

// Whether a tag text is a path of a family that the document carries: the one test that tells a
// text document from any other file.
bool IsImportedTagPath(std::string_view tag)
{
    return tag.starts_with("/Exif/") || tag.starts_with("/Iptc/") || tag.starts_with("/Xmp/");
}

// The lines of a document, in file order; which of them set a tag is the import pipeline's
// to say. Lines end at every CR and LF; a line is split at its first comma.
std::vector<TextLine> ParseLines(std::string_view text)
{
    std::vector<TextLine> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty())
            continue;

        const std::size_t comma = line.find(',');
        const std::string_view tag = Trim(line.substr(0, comma));
        const std::string_view value = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
        lines.push_back({Unquote(tag), Unquote(value)});
    }
    return lines;
}

template <class WriteFamily>
HRESULT SaveDocument(CImiImage* image, const char* path, WriteFamily&& writeFamily)
{
    CExchangeFileWriter file(path);
    if (FAILED(file.Create()))
        return file.Close();
    file.Write(kHeaderLine.data(), kHeaderLine.size());
    if (CImiPtr<CImiMetadata> metadata = image ? image->GetMetadata() : nullptr) {
        for (std::uint16_t family : {kFamilyFile, kFamilyExif, kFamilyIptc, kFamilyXmp})
            writeFamily(*metadata, static_cast<HANDLE>(&file), family);
    }
    return file.Close();
}

}  // namespace

// ---- Lines of CImiMetadata ----

namespace IMILib {

namespace {

// Writes the line of an item to the file; the scratch texts hold its path and value meanwhile.
void WriteLine(HANDLE handle, CTagsRegNodeTag& node, const CImiMetadataItem& item, CStringA* scratch)
{
    CScratchClearer clearer(scratch, 2);
    CStringA& path = scratch[0];
    CStringA& valueText = scratch[1];
    CTagsRegistryServer::GetNodePath(path, &node);
    if (!node.FormatValue(item.GetValue(), valueText))
        return;
    // The format has no escaping: a line break would end the line early and could start one
    // that sets another tag.
    if (valueText.find_first_of("\r\n") != CStringA::npos)
        return;
    CStringA line;
    line.reserve(path.size() + valueText.size() + 8);
    line.append("\"").append(path).append("\", \"").append(valueText).append("\"\r\n");
    static_cast<CExchangeFileWriter*>(handle)->Write(line);
}

}  // namespace

std::uint32_t CImiMetadata::ExportText(HANDLE file, std::uint16_t key)
{
    if (!file)
        return 0;
    ForEachExchangeItem(*this, key, [&](CTagsRegNodeTag& node, const CImiMetadataItem& item) {
        WriteLine(file, node, item, m_workText);
    });
    return 0;
}

std::uint32_t CImiMetadata::ExportTextTags(HANDLE file, const std::vector<TagId>& tagIds, std::uint16_t key)
{
    if (!file)
        return 0;
    ForEachChosenExchangeItem(*this, tagIds, key, [&](CTagsRegNodeTag& node, const CImiMetadataItem& item) {
        WriteLine(file, node, item, m_workText);
    });
    return 0;
}

}  // namespace IMILib

// ---- The document ----

HRESULT ExportTextFile(CImiImage* image, const char* path)
{
    return SaveDocument(image, path, [](CImiMetadata& metadata, HANDLE file, std::uint16_t family) {
        metadata.ExportText(file, family);
    });
}

HRESULT ExportTextFileTags(CImiImage* image, const char* path, std::vector<TagId> tagIds)
{
    return SaveDocument(image, path, [&tagIds](CImiMetadata& metadata, HANDLE file, std::uint16_t family) {
        metadata.ExportTextTags(file, tagIds, family);
    });
}

HRESULT CTextExchangeDocument::Load(const char* path)
{
    m_lines.clear();
    CStringA bytes;
    const HRESULT hr = ReadExchangeFile(path, bytes);
    if (FAILED(hr))
        return hr;
    std::vector<TextLine> lines = ParseLines(bytes);
    // The export of an image without Exif, Iptc and Xmp holds its header and File lines alone.
    if (!StartsWithHeaderLine(bytes) &&
        std::none_of(lines.begin(), lines.end(), [](const TextLine& line) { return IsImportedTagPath(line.path); }))
        return IMI_E_BADDOCUMENT;
    m_lines = std::move(lines);
    return S_OK;
}

HRESULT CTextExchangeDocument::ApplyTo(CImiImage* image) const
{
    return ImportIntoImage(image, [&](CImiMetadata& working) { CRecordImport(working, image).ApplyAll(m_lines); });
}

HRESULT ImportTextFile(CImiImage* image, const char* path)
{
    if (!image || !image->GetMetadata())
        return IMI_E_NOMETADATA;
    CTextExchangeDocument document;
    const HRESULT hr = document.Load(path);
    return FAILED(hr) ? hr : document.ApplyTo(image);
}
