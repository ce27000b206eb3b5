/*
 * Implements the registry tree's nodes: child lookup in containers, and the conversion between
 * values and text in tags. A container's child list owns the children, and its two indexes only
 * point at them. A tag turns to its hook when one is set and to the value's own conversion
 * otherwise; for display, an enumeration tag puts its label lookup before both.
 */
#include "imilib/regnode.h"

#include "imilib/regserver.h"
#include "imilib/varfactory.h"

#include <utility>

namespace IMILib {

// The second argument names the base class, so an enumeration also counts as a tag, while an alias
// does not.
IMI_IMPLEMENT_CLASS(CTagsRegNode, CImiRefCounted)
IMI_IMPLEMENT_CLASS(CTagsRegNodeContainer, CTagsRegNode)
IMI_IMPLEMENT_CLASS(CTagsRegNodeTag, CTagsRegNode)
IMI_IMPLEMENT_CLASS(CTagsRegNodeEnum, CTagsRegNodeTag)
IMI_IMPLEMENT_CLASS(CTagsRegNodeAlias, CTagsRegNode)

CTagsRegNode::CTagsRegNode(std::uint32_t number, const char* name, CTagsRegNode* parent,
                           const char* description)
    : m_number(number), m_name(name), m_parent(parent), m_description(description ? description : "")
{
}

CTagsRegNode* CTagsRegNodeContainer::FindChildByNumber(std::uint32_t number) const
{
    return m_numberIndex.Find(number);
}

CTagsRegNode* CTagsRegNodeContainer::FindChildByName(const char* name)
{
    // A string_view must not be made from a null pointer, hence the test.
    return name ? FindChildByName(std::string_view(name)) : nullptr;
}

CTagsRegNode* CTagsRegNodeContainer::FindChildByName(std::string_view key)
{
    if (key == ".")
        return this;
    if (key == "..")
        return GetParent();
    return m_nameIndex.Find(key);
}

void CTagsRegNodeContainer::AddChild(CTagsRegNode* child)
{
    // The list takes its reference before the indexes store the bare pointer.
    m_children.emplace_back(child);
    m_numberIndex.InsertOrAssign(child->GetNumber(), child);
    if (const char* name = child->GetName())
        m_nameIndex.InsertOrAssign(std::string_view(name), child);
}

CTagsRegNodeTag::CTagsRegNodeTag(std::uint32_t number, const char* name, CTagsRegNode* parent,
                                 std::uint32_t type, std::uint32_t flags, std::uint32_t min,
                                 std::uint32_t max, const char* description)
    : CTagsRegNode(number, name, parent, description), m_type(type), m_flags(flags), m_min(min), m_max(max)
{
}

void CTagsRegNodeTag::SetTextHooks(TagFormatHook format, TagParseHook parse, TagDisplayHook display)
{
    m_formatHook = format;
    m_parseHook = parse;
    m_displayHook = display;
}

bool CTagsRegNodeTag::ParseValue(CImiVarPtr& out, const CStringA& text)
{
    // The value's class follows from the tag's identifier, which GetNodeId derives from the parent
    // links. out is replaced even when the parsing then fails.
    out = CreateVarForTag(CTagsRegistryServer::GetNodeId(this));
    if (!out)
        return false;
    if (m_parseHook)
        return m_parseHook(out, text);
    return out->FromString(text, 0);
}

bool CTagsRegNodeTag::FormatValue(CImiVarPtr value, CStringA& out)
{
    if (!value)
        return false;
    if (m_formatHook)
        return m_formatHook(std::move(value), out);
    return value->ToString(out, 0);
}

bool CTagsRegNodeTag::FormatDisplay(CImiVarPtr value, CStringA& out)
{
    if (!value)
        return false;
    if (m_displayHook)
        return m_displayHook(std::move(value), out);
    return value->ToShortString(out);
}

void CTagsRegNodeEnum::AddEnumValue(std::uint32_t value, const CStringA& label)
{
    // List positions stay valid while entries are added, so the index can store them instead of
    // copies.
    m_valueIndex.InsertOrAssign(value, m_labels.AddTail(Entry{value, label}));
}

bool CTagsRegNodeEnum::LookupLabel(std::uint32_t value, CStringA& out) const
{
    const POSITION pos = m_valueIndex.Find(value);
    if (!pos)
        return false;
    out = m_labels.GetAt(pos).label;
    return true;
}

bool CTagsRegNodeEnum::FormatDisplay(CImiVarPtr value, CStringA& out)
{
    if (!value)
        return false;
    std::uint32_t number = 0;
    // An integer without a label gives false; it falls back neither to the display hook nor to the
    // number's own text.
    if (value->GetUInt(&number, 0))
        return LookupLabel(number, out);
    return CTagsRegNodeTag::FormatDisplay(std::move(value), out);
}

CTagsRegNodeAlias::CTagsRegNodeAlias(std::uint32_t number, const char* name, CTagsRegNode* parent,
                                     CTagsRegNode* target, const char* description)
    : CTagsRegNode(number, name, parent, description), m_target(target)
{
}

}  // namespace IMILib
