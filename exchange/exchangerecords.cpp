#include "exchange/exchangerecords.h"

#include "catalogue/rows.h"
#include "imilib/registry.h"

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

}  // namespace IMILib
