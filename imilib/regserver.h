// The tag registry tree with its build cursor, and the conversions between tag paths,
// identifiers and nodes. Nodes are handed out as plain pointers that stay valid while the
// server lives.
#pragma once

#include "imilib/regnode.h"
#include "imilib/tagid.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace IMILib {

class CTagsRegistry;

// Held while a server or a registry is built, made current or destroyed: it waits for every
// CTagsRegistryReadLock to go. Nests on one thread (a registry builds its server).
class CTagsRegistryChangeLock
{
public:
    CTagsRegistryChangeLock() { Lock(); }
    ~CTagsRegistryChangeLock()
    {
        if (m_held)
            Unlock();
    }
    CTagsRegistryChangeLock(const CTagsRegistryChangeLock&) = delete;
    CTagsRegistryChangeLock& operator=(const CTagsRegistryChangeLock&) = delete;

    void Lock();
    void Unlock();

private:
    bool m_held = false;
};

// Keeps every registry, the current ones and the XMP property-name maps as they are while it
// lives, so that a batch may read them from worker threads: a registry built or destroyed on
// another thread meanwhile waits. The thread that holds it must not build or destroy one.
class CTagsRegistryReadLock
{
public:
    CTagsRegistryReadLock();
    ~CTagsRegistryReadLock();
    CTagsRegistryReadLock(const CTagsRegistryReadLock&) = delete;
    CTagsRegistryReadLock& operator=(const CTagsRegistryReadLock&) = delete;
};

class CTagsRegistryServer
{
public:
    // Becomes the current server first, then creates the root "dbroot" and pushes it. When
    // the current server is destroyed, the newest other live server becomes current.
    CTagsRegistryServer();
    virtual ~CTagsRegistryServer();

    CTagsRegistryServer(const CTagsRegistryServer&) = delete;
    CTagsRegistryServer& operator=(const CTagsRegistryServer&) = delete;

    // The current server; null when there is none.
    static CTagsRegistryServer* GetInstance();

    // The node a path names, or null. When numbers is given, the number of every node the
    // walk stands on is appended to it, the start node's first.
    CTagsRegNode* FindNode(const char* path, std::vector<std::uint32_t>* numbers = nullptr);
    // FindNode, and the node must be a tag (an enumeration counts).
    CTagsRegNodeTag* FindTagByPath(const char* path);
    // Descends from the root by numbers: {family}, {family, group} or {family, group, tag}.
    CTagsRegNode* FindNodeByNumbers(std::initializer_list<std::uint32_t> numbers) const;
    // The tag (an enumeration counts) of a tag-level identifier, or null.
    CTagsRegNodeTag* FindTagById(TagId id) const;

    // At most three names: "/Exif/Image/Model"; the root gives "/dbroot".
    static CStringA& GetNodePath(CStringA& out, const CTagsRegNode* node);
    // From the numbers of the node, its parent and its grandparent; the root is the node
    // without parent, so a node of any server gives its own identifier.
    static TagId GetNodeId(const CTagsRegNode* node);
    // 0 when the path names no node.
    TagId GetIdByPath(const char* path);

    // The cursor stack. Each of these throws CResultException(E_FAIL) on an empty stack.
    CTagsRegNode* GetCursor() const;
    void SetCursor(CTagsRegNode* node);
    CTagsRegNode* PopCursor();
    void PushCursor(CTagsRegNode* node);

    // Each adds a node as the last child of the cursor top and returns it (the parent owns
    // it), or null when the top is not a container. The node keeps the name pointer itself;
    // description may be null.
    CTagsRegNodeContainer* AddContainer(std::uint32_t number, const char* name, const char* description);
    CTagsRegNodeTag* AddTag(std::uint32_t number, const char* name, std::uint32_t type, std::uint32_t flags,
                            std::uint32_t min, std::uint32_t max, const char* description);
    CTagsRegNodeEnum* AddEnum(std::uint32_t number, const char* name, std::uint32_t type, std::uint32_t flags,
                              std::uint32_t min, std::uint32_t max, const char* description);
    CTagsRegNodeAlias* AddAlias(std::uint32_t number, const char* name, CTagsRegNode* target,
                                const char* description);

    CTagsRegNodeContainer* GetRoot() const { return m_root.Get(); }

private:
    friend class CTagsRegistry;  // keeps the current-server reference on a live registry
    static void SetInstance(CTagsRegistryServer* server);
    void Unlist();

    CTagsRegNodeContainer* CursorContainer() const;
    template <class Node>
    Node* Adopt(CImiPtr<Node> node, CTagsRegNodeContainer* parent);

    CImiPtr<CTagsRegNodeContainer> m_root;
    std::vector<CImiPtr<CTagsRegNode>> m_cursor;
};

// FindTagById in the current server; null when there is none.
CTagsRegNodeTag* FindCurrentTagById(TagId id);

}  // namespace IMILib
