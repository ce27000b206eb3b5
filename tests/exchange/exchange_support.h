// What the XML and text exchange tests share: collections built from tag paths and value texts
// through the registry, the texts of their items, and whole files as text.
#pragma once

#include "imilib/metadata.h"
#include "imilib/registry.h"
#include "imilib/regserver.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ExchangeTest {

using namespace IMILib;

inline TagId IdOf(const char* path)
{
    const TagId id = CTagsRegistryServer::GetInstance()->GetIdByPath(path);
    EXPECT_NE(id, 0u) << path;
    return id;
}

inline CTagsRegNodeTag* NodeOf(const char* path)
{
    CTagsRegNodeTag* node = CTagsRegistryServer::GetInstance()->FindTagByPath(path);
    EXPECT_NE(node, nullptr) << path;
    return node;
}

// A value of the tag's class read from text by the tag's node.
inline CImiVarPtr Parsed(const char* path, const CStringA& text)
{
    CImiVarPtr value;
    CTagsRegNodeTag* node = NodeOf(path);
    EXPECT_TRUE(node && node->ParseValue(value, text)) << path << " from " << text;
    return value;
}

// An item as loading leaves it: the value held, the changed flag clear.
inline void AddLoaded(CImiMetadata& metadata, const char* path, const CStringA& text)
{
    metadata.AddItem(IdOf(path), Parsed(path, text)).SetChanged(0);
}

// The full text of the n-th item of path; "<missing>" without such an item, "<no value>" when it
// holds none.
inline std::string ItemText(const CImiMetadata& metadata, const char* path, int n = 0)
{
    const TagId id = IdOf(path);
    POSITION pos = metadata.FindItem(id);
    for (; pos && n > 0; --n)
        pos = metadata.FindItem(id, pos);
    if (!pos)
        return "<missing>";
    const CImiVarPtr value = metadata.GetItemAt(pos).GetValue();
    CStringA text;
    if (!value)
        return "<no value>";
    return NodeOf(path)->FormatValue(value, text) ? text : "<unformatted>";
}

// The path and full text of every item of a family whose changed flag is set, in order.
inline std::vector<std::string> ChangedItems(const CImiMetadata& metadata, std::uint16_t filter = 0)
{
    std::vector<std::string> changed;
    for (POSITION pos = metadata.GetFirstItemPosition(filter); pos; metadata.GetNextItemPosition(pos, filter)) {
        const CImiMetadataItem& item = metadata.GetItemAt(pos);
        if (!item.IsChanged())
            continue;
        CStringA path;
        CStringA text = "<no value>";
        CTagsRegNode* node = CTagsRegistry::GetInstance()->GetTagNode(item.GetTagId());
        if (node)
            CTagsRegistryServer::GetNodePath(path, node);
        if (node && IsKindOfClass(node, CTagsRegNodeTag::s_classDescriptor) && item.GetValue())
            static_cast<CTagsRegNodeTag*>(node)->FormatValue(item.GetValue(), text);
        changed.push_back(path + "=" + text);
    }
    return changed;
}

inline std::string ReadText(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = TestSupport::ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

inline std::string WriteText(const TestSupport::TempDir& dir, const char* name, const std::string& text)
{
    return dir.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace ExchangeTest
