/*
 * Builds registry nodes from table rows by moving the server's cursor: whatever is added lands
 * below the cursor top. A family is opened at the root, each group is pushed while its rows are
 * added and popped afterwards, and the family is popped last. Pushes and pops must therefore pair
 * up, or later nodes end up under the wrong parent. A node that the server does not deliver ends
 * the build with an exception.
 */
#include "catalogue/builder.h"

#include "platform/result.h"

namespace catalogue {

using namespace IMILib;

namespace {

// A refused Add means the cursor is not on a container: the build is going wrong.
template <class Node>
Node* Checked(Node* node)
{
    if (!node)
        throw CResultException(E_FAIL);
    return node;
}

}  // namespace

CTagsRegistryServer& CurrentServer()
{
    return *Checked(CTagsRegistryServer::GetInstance());
}

CTagsRegNodeContainer* BeginFamily(CTagsRegistryServer& server, std::uint32_t number, const char* name,
                                   const char* description)
{
    server.SetCursor(server.FindNode("/"));
    CTagsRegNodeContainer* family = Checked(server.AddContainer(number, name, description));
    server.PushCursor(family);
    return family;
}

void EndFamily(CTagsRegistryServer& server)
{
    server.PopCursor();
}

CTagsRegNodeTag* AddRow(CTagsRegistryServer& server, const TagRow& row)
{
    CTagsRegNodeTag* tag = nullptr;
    // The label pointer alone picks the node class: a row with a label table becomes an
    // enumeration even if the table's count is 0.
    if (row.labels.items) {
        CTagsRegNodeEnum* enumTag = Checked(
            server.AddEnum(row.number, row.name, row.type, row.flags, row.min, row.max, row.description));
        for (std::size_t i = 0; i < row.labels.count; ++i)
            enumTag->AddEnumValue(row.labels.items[i].value, row.labels.items[i].label);
        tag = enumTag;
    } else {
        tag = Checked(server.AddTag(row.number, row.name, row.type, row.flags, row.min, row.max, row.description));
    }
    // Hooks are optional; a row without them leaves the node as the server made it.
    if (row.hooks)
        tag->SetTextHooks(row.hooks->format, row.hooks->parse, row.hooks->display);
    return tag;
}

CTagsRegNodeContainer* BuildGroup(CTagsRegistryServer& server, const GroupDef& group)
{
    CTagsRegNodeContainer* container = Checked(server.AddContainer(group.number, group.name, group.description));
    server.PushCursor(container);
    for (std::size_t i = 0; i < group.count; ++i)
        AddRow(server, group.rows[i]);
    // Without this pop the next group would become a child of this one instead of its sibling.
    server.PopCursor();
    return container;
}

void BuildFamily(CTagsRegistryServer& server, std::uint32_t number, const char* name, const char* description,
                 std::span<const GroupDef> groups)
{
    BeginFamily(server, number, name, description);
    for (const GroupDef& group : groups)
        BuildGroup(server, group);
    EndFamily(server);
}

}  // namespace catalogue
