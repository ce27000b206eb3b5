/*
 * Builds the tag catalogue and answers questions about tags by identifier. A construction makes
 * the new registry and its server current, runs the four catalogue builders and then lists the
 * registry as live; a destruction hands both roles to the newest registry left. Name, title and
 * description come from the catalogue tree first, then from exiv2's tables for Exif and IPTC
 * identifiers the tree lacks. Lookups go through the current server, not the object's own, so the
 * registry pointer and the server pointer have to move together.
 */
#include "imilib/registry.h"

#include "catalogue/build.h"
#include "imilib/exiv2adapter.h"
#include "imilib/image.h"
#include "platform/strutil.h"

#include <sys/stat.h>

#include <utility>
#include <vector>

namespace IMILib {

namespace {

// Does not own the registry. It is set before the build starts, so during a build it points at an
// unfinished registry, while LiveRegistries holds finished ones.
CTagsRegistry* g_tagsRegistry = nullptr;

// The fully built registries in construction order; the newest other one becomes current
// when the current one goes.
std::vector<CTagsRegistry*>& LiveRegistries()
{
    static std::vector<CTagsRegistry*> registries;
    return registries;
}

constexpr const char kUndefinedText[] = "<undefined>";
// Every XMP identifier counts as displayable.
constexpr const char kXmpUnknownName[] = "xmp unknown tag";
constexpr const char kXmpUnknownTitle[] = "XMP_UNKOWN_TAG";

CStringA UnknownTagText(TagId id)
{
    return FormatString("Unknown tag [%08x]", static_cast<unsigned>(id));
}

// exiv2's dataset table answers for IPTC identifiers the catalogue lacks.
enum class DatasetText { Name, Title, Description };

CStringA IptcDatasetText(DatasetText which, TagId id)
{
    const auto number = static_cast<std::uint16_t>(GetTagIdNumber(id));
    const auto record = static_cast<std::uint16_t>(GetTagIdGroup(id));
    switch (which) {
    case DatasetText::Name: return Exiv2IptcDataSetName(record, number);
    case DatasetText::Title: return Exiv2IptcDataSetTitle(record, number);
    case DatasetText::Description: return Exiv2IptcDataSetDescription(record, number);
    }
    return {};
}

// exiv2's tag table answers for Exif identifiers the catalogue lacks, through the exiv2 group
// table: the label serves as name and title.
CStringA ExifTagText(DatasetText which, TagId id)
{
    if (!IsTagLevelId(id))
        return {};
    const auto group = static_cast<std::uint32_t>(GetTagIdGroup(id));
    const auto number = static_cast<std::uint16_t>(GetTagIdNumber(id));
    return which == DatasetText::Description ? Exiv2ExifTagDescription(group, number)
                                             : Exiv2ExifTagLabel(group, number);
}

// exiv2's printed text of an Exif value whose tag the catalogue lacks; empty when exiv2 cannot
// print it.
CStringA ExifValueText(TagId id, const CImiVar& value)
{
    std::uint32_t type = 0;
    const int size = value.GetSize();
    if (!IsTagLevelId(id) || size <= 0 || !TypeToExiv2(value.GetType().GetCode(), type))
        return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    CStringA text;
    // exiv2 prints from raw bytes, so the value is first written to a buffer of its own size.
    // Returning a new empty text keeps anything a failed print left in text from the caller.
    if (!value.WriteRaw(bytes.data(), size, 1) ||
        !Exiv2PrintExifValue(static_cast<std::uint32_t>(GetTagIdGroup(id)), static_cast<std::uint16_t>(GetTagIdNumber(id)),
                             type, bytes.data(), bytes.size(), text))
        return {};
    return text;
}

CTagsRegNodeTag* AsTag(CTagsRegNode* node)
{
    if (!node || !IsKindOfClass(node, CTagsRegNodeTag::s_classDescriptor))
        return nullptr;
    return static_cast<CTagsRegNodeTag*>(node);
}

CTagsRegNode* FindByTagNumbers(TagId id)
{
    CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    if (!server || !IsTagLevelId(id))
        return nullptr;
    return server->FindNodeByNumbers(
        {GetTagIdFamily(id), static_cast<std::uint32_t>(GetTagIdGroup(id)), GetTagIdNumber(id)});
}

}  // namespace

CTagsRegistry::CTagsRegistry()
{
    // m_server has made itself the current server already.
    CTagsRegistry* const previous = g_tagsRegistry;
    g_tagsRegistry = this;
    try {
        catalogue::BuildFileTags();
        catalogue::BuildExifTags();
        catalogue::BuildIptcTags();
        catalogue::BuildXmpTags();
        // Listed after the four builders succeeded, so that falling back to the newest live
        // registry cannot pick a half-built one. This comes before Unlock, while the change lock
        // still guards the list.
        LiveRegistries().push_back(this);
        m_change.Unlock();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the pointer is put back here. The
        // members are still destroyed, m_server before m_change, so the server goes while the
        // change lock is held.
        g_tagsRegistry = previous;
        // Without a previous registry the server picks the one to fall back to when it goes.
        if (previous)
            CTagsRegistryServer::SetInstance(&previous->m_server);
        throw;
    }
}

CTagsRegistry::~CTagsRegistry()
{
    // The constructor released the lock at its end, so it is taken again. m_change is declared
    // before m_server and therefore destroyed after it, which keeps readers out until the tree is
    // gone.
    m_change.Lock();
    std::vector<CTagsRegistry*>& registries = LiveRegistries();
    // Removed first, or back() could choose the registry that is going. With A, B and C live and C
    // current, destroying C makes B current, while destroying A leaves C in place.
    std::erase(registries, this);
    if (g_tagsRegistry == this) {
        g_tagsRegistry = registries.empty() ? nullptr : registries.back();
        // The server moves along with the registry. m_server is then no longer current, so its
        // destructor leaves this choice alone.
        if (g_tagsRegistry)
            CTagsRegistryServer::SetInstance(&g_tagsRegistry->m_server);
    }
}

CTagsRegistry* CTagsRegistry::GetInstance()
{
    return g_tagsRegistry;
}

CTagsRegNode* CTagsRegistry::GetTagNode(TagId id) const
{
    CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    if (!server)
        return nullptr;
    const std::uint32_t family = GetTagIdFamily(id);
    const auto group = static_cast<std::uint32_t>(GetTagIdGroup(id));
    if (IsTagLevelId(id))
        return server->FindNodeByNumbers({family, group, GetTagIdNumber(id)});
    if (IsGroupLevelId(id))
        return server->FindNodeByNumbers({family, group});
    return server->FindNodeByNumbers({family});
}

bool CTagsRegistry::IsDisplayableTag(TagId id) const
{
    if (GetTagNode(id))
        return true;
    CStringA text;
    switch (GetTagIdFamily(id)) {
    case kFamilyExif:
        text = ExifTagText(DatasetText::Name, id);
        break;
    case kFamilyIptc:
        text = IptcDatasetText(DatasetText::Name, id);
        break;
    case kFamilyXmp:
        text = kXmpUnknownName;
        break;
    default:
        break;
    }
    // exiv2 names a dataset it does not know "0x" and its number.
    const bool hexName = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // A name such as "0x00fa" is refused, and so is the empty text that families without a case
    // above end up with.
    return !text.empty() && !hexName;
}

CStringA& CTagsRegistry::GetTagName(CStringA& out, TagId id) const
{
    CStringA text;
    if (CTagsRegNode* node = GetTagNode(id))
        text = node->GetName();
    else if (GetTagIdFamily(id) == kFamilyExif)
        text = ExifTagText(DatasetText::Name, id);
    else if (GetTagIdFamily(id) == kFamilyIptc)
        text = IptcDatasetText(DatasetText::Name, id);
    // An XMP identifier without a node also ends here: its name is the numbered text, while
    // GetTagTitle has a fixed XMP title.
    if (text.empty())
        text = UnknownTagText(id);
    out = std::move(text);
    return out;
}

CStringA& CTagsRegistry::GetTagTitle(CStringA& out, TagId id) const
{
    CStringA text;
    if (CTagsRegNode* node = GetTagNode(id)) {
        text = node->GetTitle().empty() ? CStringA(node->GetName()) : node->GetTitle();
    } else {
        switch (GetTagIdFamily(id)) {
        case kFamilyExif:
            text = ExifTagText(DatasetText::Title, id);
            break;
        case kFamilyIptc:
            text = IptcDatasetText(DatasetText::Title, id);
            break;
        case kFamilyXmp:
            text = kXmpUnknownTitle;
            break;
        default:
            break;
        }
    }
    if (text.empty())
        text = UnknownTagText(id);
    out = std::move(text);
    return out;
}

CStringA& CTagsRegistry::GetTagDescription(CStringA& out, TagId id) const
{
    if (CTagsRegNode* node = GetTagNode(id))
        out = node->GetDescription();
    else if (GetTagIdFamily(id) == kFamilyExif)
        out = ExifTagText(DatasetText::Description, id);
    else if (GetTagIdFamily(id) == kFamilyIptc)
        out = IptcDatasetText(DatasetText::Description, id);
    else
        out.clear();
    return out;
}

std::uint32_t CTagsRegistry::GetTagType(TagId id) const
{
    const CTagsRegNodeTag* tag = FindCurrentTagById(id);
    return tag ? tag->GetType() : 0;
}

std::uint32_t CTagsRegistry::GetTagFlags(TagId id) const
{
    const CTagsRegNodeTag* tag = FindCurrentTagById(id);
    return tag ? (tag->GetFlags() & 0xFFFF) : 0;
}

CStringA& CTagsRegistry::GetValueText(CStringA& out, TagId id, CImiVarPtr value) const
{
    CTagsRegNode* node = FindByTagNumbers(id);
    if (!value) {
        out = kUndefinedText;
        return out;
    }
    // A node in the catalogue settles the matter: when it is not a tag or cannot format the value,
    // the text is "<undefined>" and exiv2 is not asked.
    if (node) {
        CTagsRegNodeTag* tag = AsTag(node);
        CStringA text;
        if (tag && tag->FormatDisplay(std::move(value), text))
            out = std::move(text);
        else
            out = kUndefinedText;
        return out;
    }
    CStringA text;
    if (GetTagIdFamily(id) == kFamilyExif)
        text = ExifValueText(id, *value);
    // ToString runs only when exiv2 gave no text or the tag is not Exif. If it fails too, the
    // result is empty, not "<undefined>".
    if (text.empty() && !value->ToString(text, 0))
        text.clear();
    out = std::move(text);
    return out;
}

CImiPtr<CImiImage>& CTagsRegistry::OpenImageFile(CImiPtr<CImiImage>& out, const char* path,
                                                 ImiReadExtent extent) const
{
    out = nullptr;
    if (!IsRegularFile(path))
        return out;
    CImiPtr<CImiImage> image = CImiImage::CreateInstance();
    if (SUCCEEDED(image->Open(path, extent)))
        out = std::move(image);
    return out;
}

bool CTagsRegistry::IsRegularFile(const char* path)
{
    struct stat info;
    // The tests run left to right, so stat is not reached with a null or empty path. stat follows
    // symbolic links, so a link to a regular file passes, while a directory or a pipe does not.
    return path && *path && ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace IMILib
