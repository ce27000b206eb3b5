#include "exchange/recordimport.h"

#include "catalogue/exiv2_groups.h"
#include "catalogue/rows.h"
#include "exchange/exchangefile.h"
#include "exchange/xmlvaluetext.h"
#include "imilib/helpers.h"
#include "imilib/image.h"
#include "imilib/regserver.h"
#include "imilib/varfactory.h"
#include "imilib/varint.h"
#include "imilib/vartext.h"
#include "platform/codepage.h"

#include <algorithm>

namespace IMILib {

namespace {

constexpr TagId kExifMake = MakeTagId(kFamilyExif, 1, 0x010f);
constexpr TagId kExifMakerNote = MakeTagId(kFamilyExif, 2, 0x927c);
constexpr TagId kIptcCodedCharacterSet = MakeTagId(kFamilyIptc, 1, 90);

catalogue::MakerNote MakerNoteOf(TagId id)
{
    if (GetTagIdFamily(id) != kFamilyExif || !IsTagLevelId(id))
        return catalogue::MakerNote::None;
    return catalogue::Exiv2GroupMakerNote(static_cast<std::uint32_t>(GetTagIdGroup(id)));
}

std::uint32_t MakerNoteBit(catalogue::MakerNote makerNote)
{
    return 1u << static_cast<unsigned>(makerNote);
}

bool SameText(const CImiVar& a, const CImiVar& b)
{
    CStringA textA;
    CStringA textB;
    return a.ToString(textA, 0) && b.ToString(textB, 0) && textA == textB;
}

// Whether two values are one: the same class and type, the same components in the raw form and
// the same full text (which carries what the raw form lacks, as a date shift's mode or XMP).
// Compare cannot say it: it orders by the first component alone.
bool SameValue(const CImiVar& a, const CImiVar& b)
{
    if (a.GetClassDescriptor() != b.GetClassDescriptor() || a.GetType().GetCode() != b.GetType().GetCode() ||
        a.GetCount() != b.GetCount() || a.GetSize() != b.GetSize())
        return false;
    if (const int size = a.GetSize(); size > 0) {
        std::vector<std::uint8_t> rawA(static_cast<std::size_t>(size));
        std::vector<std::uint8_t> rawB(static_cast<std::size_t>(size));
        if (!a.WriteRaw(rawA.data(), size, kLittleEndian) || !b.WriteRaw(rawB.data(), size, kLittleEndian) ||
            rawA != rawB)
            return false;
    }
    CStringA textA;
    CStringA textB;
    const bool formattedA = a.ToString(textA, 0);
    return formattedA == b.ToString(textB, 0) && textA == textB;
}

}  // namespace

bool ParseRecordValue(CTagsRegNodeTag& node, const CImiVarPtr& current, const CStringA& text, CImiVarPtr& out)
{
    if (current && current->GetType().GetCode() != node.GetType()) {
        out = CreateVarForType(current->GetType());
        return out && out->FromString(text, 0);
    }
    return node.ParseValue(out, text);
}

CRecordPairing::CRecordPairing(CImiMetadata& metadata) : m_metadata(metadata)
{
    const auto exif = static_cast<std::uint16_t>(kFamilyExif);
    for (POSITION pos = metadata.GetFirstItemPosition(exif); pos; metadata.GetNextItemPosition(pos, exif)) {
        const CImiMetadataItem& item = metadata.GetItemAt(pos);
        if (!item.HasValue())
            continue;
        const TagId id = item.GetTagId();
        if (const catalogue::MakerNote makerNote = MakerNoteOf(id); makerNote != catalogue::MakerNote::None) {
            m_makerNotes |= MakerNoteBit(makerNote);
            m_hasMakerNote = true;
        } else if (id == kExifMakerNote) {
            m_hasMakerNote = true;
        } else if (id == kExifMake && !m_make) {
            m_make = item.GetValue();
        }
    }
}

// exiv2 puts another maker's tags into the maker note that the file holds, and reads a maker
// note with the reader of the Make beside it: either leaves the maker note unreadable, and the
// next save drops it.
bool CRecordPairing::FitsMakerNote(TagId id) const
{
    const catalogue::MakerNote makerNote = MakerNoteOf(id);
    return makerNote == catalogue::MakerNote::None || (m_makerNotes & MakerNoteBit(makerNote)) != 0;
}

bool CRecordPairing::KeepsMake(TagId id, const CImiVar& parsed) const
{
    return id != kExifMake || !m_hasMakerNote || (m_make && SameText(*m_make, parsed));
}

bool CRecordPairing::Apply(CTagsRegNodeTag& node, TagId id, const CStringA& text, const CStringA* parsedText)
{
    const CStringA& toParse = parsedText ? *parsedText : text;
    if (!FitsMakerNote(id))
        return false;
    Cursor& cursor = m_cursors[id];
    POSITION pos = cursor.beyondItems ? nullptr : m_metadata.FindItem(id, cursor.last);
    if (pos) {
        cursor.last = pos;
    } else {
        cursor.beyondItems = true;
        // A tag that does not repeat keeps one item: a further record sets the last one.
        if (!(node.GetFlags() & catalogue::kRepeatable))
            pos = cursor.last;
    }

    CImiVarPtr parsed;
    if (!pos) {
        if (!ParseRecordValue(node, nullptr, toParse, parsed) || !KeepsMake(id, *parsed))
            return false;
        m_metadata.AddItem(id, parsed);
        cursor.last = m_metadata.FindItem(id, cursor.last);
        return true;
    }
    CImiMetadataItem& item = m_metadata.GetItemAt(pos);
    const CImiVarPtr current = item.GetValue();
    // A record that gives the item back as it holds it (the text that the export writes for it,
    // or a text that parses to the same value) leaves the item alone: written anew, rationals
    // would come back reduced, GPS seconds cut, texts recounted and maker notes re-encoded.
    CStringA currentText;
    if (current && node.FormatValue(current, currentText) && currentText == text)
        return false;
    if (!ParseRecordValue(node, current, toParse, parsed) || !KeepsMake(id, *parsed))
        return false;
    if (current && SameValue(*current, *parsed))
        return false;
    item.CopyValueFrom(parsed);
    return true;
}

CRecordImport::CRecordImport(CImiMetadata& metadata, const CImiImage* image)
    : m_metadata(metadata), m_image(image), m_pairing(metadata), m_utf8Iptc(DeclaresUtf8Iptc(metadata))
{
}

CTagsRegNodeTag* CRecordImport::Accept(const CStringA& path, TagId& id) const
{
    CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    CTagsRegNodeTag* node = server ? server->FindTagByPath(path.c_str()) : nullptr;
    if (!node || (node->GetFlags() & (catalogue::kInternal | catalogue::kReadOnly)))
        return nullptr;
    id = server->GetIdByPath(path.c_str());
    // Saving writes Exif and Iptc alone: an Xmp record would mark a change that never reaches
    // the file.
    const std::uint32_t family = GetTagIdFamily(id);
    if (family != kFamilyExif && family != kFamilyIptc)
        return nullptr;
    return AcceptsGroup(id) ? node : nullptr;
}

// The one place that decides which of an image's groups an import may write into.
bool CRecordImport::AcceptsGroup(TagId) const
{
    return true;
}

// A character set that is not UTF-8 would make the UTF-8 texts of the image read as other
// characters.
bool CRecordImport::KeepsUtf8(CTagsRegNodeTag& node, const CStringA& text) const
{
    if (!m_utf8Iptc)
        return true;
    const POSITION pos = m_metadata.FindItem(kIptcCodedCharacterSet);
    CImiVarPtr parsed;
    return ParseRecordValue(node, pos ? m_metadata.GetItemAt(pos).GetValue() : nullptr, text, parsed) &&
           IsUtf8Designation(*parsed);
}

void CRecordImport::Apply(const ImportRecord& record, const TextConversion& convert)
{
    TagId id = 0;
    CTagsRegNodeTag* node = Accept(record.path, id);
    if (!node)
        return;
    CStringA converted;
    if (convert && !convert(id, record.text, converted))
        return;
    const CStringA& text = convert ? converted : record.text;

    if (id == kIptcCodedCharacterSet) {
        if (!KeepsUtf8(*node, text))
            return;
        m_pairing.Apply(*node, id, text);
        if (!m_utf8Iptc && DeclaresUtf8Iptc(m_metadata)) {
            ConvertIptcTextsToUtf8();
            m_utf8Iptc = true;
        }
        return;
    }
    // A text that is not UTF-8 (a text document's from an image without ESC % G) is Windows-1252:
    // stored as it stands, it would read as other characters under ESC % G.
    std::vector<char> utf8;
    if (GetTagIdFamily(id) == kFamilyIptc && m_utf8Iptc && !IsValidUtf8(text) && AnsiToUtf8(text, utf8)) {
        const CStringA asUtf8(utf8.data());
        m_pairing.Apply(*node, id, text, &asUtf8);
        return;
    }
    m_pairing.Apply(*node, id, text);
}

void CRecordImport::ApplyAll(const std::vector<ImportRecord>& records, const TextConversion& convert)
{
    const auto charset = std::find_if(records.begin(), records.end(), [this](const ImportRecord& record) {
        TagId id = 0;
        return Accept(record.path, id) && id == kIptcCodedCharacterSet;
    });
    if (charset != records.end())
        Apply(*charset, convert);
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it != charset)
            Apply(*it, convert);
    }
}

void CRecordImport::DeclareUtf8Iptc()
{
    if (m_utf8Iptc)
        return;
    static constexpr std::uint8_t kUtf8Designation[] = {0x1B, 0x25, 0x47};  // ESC % G
    CImiVarUndefined designation;
    designation.SetData(kUtf8Designation, sizeof kUtf8Designation);
    if (const POSITION pos = m_metadata.FindItem(kIptcCodedCharacterSet))
        m_metadata.GetItemAt(pos).CopyValueFrom(&designation);
    else
        m_metadata.AddItemClone(kIptcCodedCharacterSet, &designation);
    ConvertIptcTextsToUtf8();
    m_utf8Iptc = true;
}

// Under ESC % G every IPTC text is read as UTF-8: one left in Windows-1252 would come back as
// other characters.
void CRecordImport::ConvertIptcTextsToUtf8()
{
    const auto iptc = static_cast<std::uint16_t>(kFamilyIptc);
    for (POSITION pos = m_metadata.GetFirstItemPosition(iptc); pos; m_metadata.GetNextItemPosition(pos, iptc)) {
        CImiMetadataItem& item = m_metadata.GetItemAt(pos);
        const CImiVarPtr value = item.GetValue();
        if (!value || !IsOfClass(value.Get(), CImiVarAscii::s_classDescriptor))
            continue;
        const CStringA& text = static_cast<const CImiVarAscii&>(*value).GetText();
        if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            continue;
        std::vector<char> utf8;
        if (!AnsiToUtf8(text, utf8))
            continue;
        const CImiVarAscii converted(utf8.data(), 0);
        item.CopyValueFrom(&converted);
    }
}

void MergeByPosition(CImiMetadata& target, const CImiMetadata& source)
{
    POSITION targetPos = target.GetFirstItemPosition();
    for (POSITION pos = source.GetFirstItemPosition(); pos; source.GetNextItemPosition(pos)) {
        const CImiMetadataItem& item = source.GetItemAt(pos);
        if (targetPos) {
            if (item.IsChanged())
                target.GetItemAt(targetPos).CopyValueFrom(item.GetValue());
            target.GetNextItemPosition(targetPos);
        } else if (item.IsChanged()) {
            target.AddItem(item.GetTagId(), item.GetValue());
        }
    }
}

HRESULT ImportIntoImage(CImiImage* image, const std::function<void(CImiMetadata& working)>& fill)
{
    CImiPtr<CImiMetadata> metadata = image ? image->GetMetadata() : nullptr;
    if (!metadata)
        return IMI_E_NOMETADATA;
    CImiMetadata working(*metadata);
    working.SetChangedFlags(0);
    fill(working);
    bool set = false;
    for (POSITION pos = working.GetFirstItemPosition(); pos && !set; working.GetNextItemPosition(pos))
        set = working.GetItemAt(pos).IsChanged() != 0;
    if (!set)
        return S_FALSE;
    MergeByPosition(*metadata, working);
    return S_OK;
}

}  // namespace IMILib
