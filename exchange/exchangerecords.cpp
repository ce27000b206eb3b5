#include "exchange/exchangerecords.h"

#include "catalogue/rows.h"
#include "imilib/registry.h"
#include "imilib/varfactory.h"

namespace IMILib {

CTagsRegNodeTag* FindExchangeNode(TagId id)
{
    CTagsRegistry* registry = CTagsRegistry::GetInstance();
    CTagsRegNode* node = registry ? registry->GetTagNode(id) : nullptr;
    if (!node || !IsKindOfClass(node, CTagsRegNodeTag::s_classDescriptor))
        return nullptr;
    auto* tag = static_cast<CTagsRegNodeTag*>(node);
    return (tag->GetFlags() & catalogue::kInternal) ? nullptr : tag;
}

bool ParseRecordValue(CTagsRegNodeTag& node, const CImiVarPtr& current, const CStringA& text, CImiVarPtr& out)
{
    if (current && current->GetType().GetCode() != node.GetType()) {
        out = CreateVarForType(current->GetType());
        return out && out->FromString(text, 0);
    }
    return node.ParseValue(out, text);
}

bool CRecordPairing::Apply(CTagsRegNodeTag& node, TagId id, const CStringA& text)
{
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
        if (!ParseRecordValue(node, nullptr, text, parsed))
            return false;
        m_metadata.AddItem(id, parsed);
        cursor.last = m_metadata.FindItem(id, cursor.last);
        return true;
    }
    CImiMetadataItem& item = m_metadata.GetItemAt(pos);
    if (!ParseRecordValue(node, item.GetValue(), text, parsed))
        return false;
    item.CopyValueFrom(parsed);
    return true;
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

}  // namespace IMILib
