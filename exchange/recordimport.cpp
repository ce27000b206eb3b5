#include "exchange/recordimport.h"

#include "catalogue/exiv2_groups.h"
#include "catalogue/rows.h"
#include "exchange/exchangefile.h"
#include "imilib/image.h"
#include "imilib/regserver.h"
#include "imilib/varfactory.h"

namespace IMILib {

namespace {

constexpr TagId kExifMake = MakeTagId(kFamilyExif, 1, 0x010f);
constexpr TagId kExifMakerNote = MakeTagId(kFamilyExif, 2, 0x927c);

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

bool CRecordPairing::Apply(CTagsRegNodeTag& node, TagId id, const CStringA& text)
{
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
        if (!ParseRecordValue(node, nullptr, text, parsed) || !KeepsMake(id, *parsed))
            return false;
        m_metadata.AddItem(id, parsed);
        cursor.last = m_metadata.FindItem(id, cursor.last);
        return true;
    }
    CImiMetadataItem& item = m_metadata.GetItemAt(pos);
    if (!ParseRecordValue(node, item.GetValue(), text, parsed) || !KeepsMake(id, *parsed))
        return false;
    item.CopyValueFrom(parsed);
    return true;
}

CRecordImport::CRecordImport(CImiMetadata& metadata, const CImiImage* image)
    : m_metadata(metadata), m_image(image), m_pairing(metadata)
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

void CRecordImport::ApplyAll(const std::vector<ImportRecord>& records, const TextConversion& convert)
{
    for (const ImportRecord& record : records) {
        TagId id = 0;
        CTagsRegNodeTag* node = Accept(record.path, id);
        if (!node)
            continue;
        if (!convert) {
            m_pairing.Apply(*node, id, record.text);
            continue;
        }
        CStringA text;
        if (convert(id, record.text, text))
            m_pairing.Apply(*node, id, text);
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
