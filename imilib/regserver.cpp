/*
 * Keeps the tree of tag nodes, finds nodes in it by path or by numbers, and turns a node's place
 * back into a path or an identifier. The Add methods hang new nodes under the container on top of
 * the cursor stack, where relative paths start as well. The list of live servers, the current one
 * and one mutex are shared by the whole process. Constructing and destroying a server takes the
 * change lock, but the lookups and the Add methods take no lock, which is left to their callers.
 */
#include "imilib/regserver.h"

#include "imilib/numscan.h"
#include "platform/result.h"

#include <algorithm>
#include <cstring>
#include <shared_mutex>
#include <string_view>
#include <utility>

namespace IMILib {

namespace {

CTagsRegistryServer* g_tagsRegistryServer = nullptr;

// Made on first use: a registry may be built by another global object's constructor.
std::shared_mutex& RegistryMutex()
{
    static std::shared_mutex mutex;
    return mutex;
}

// The change locks this thread holds. Initial-exec: the module is loaded and unloaded with
// dlopen, and a dynamic TLS block of an unloaded module is left in LeakSanitizer's thread
// records, whose exit-time scan then reads freed memory.
thread_local int t_changeDepth __attribute__((tls_model("initial-exec"))) = 0;

// Every live server in construction order; when the current one goes, the newest other
// one takes its place.
std::vector<CTagsRegistryServer*>& LiveServers()
{
    static std::vector<CTagsRegistryServer*> servers;
    return servers;
}

bool IsRootNode(const CTagsRegNode* node)
{
    return node && !node->GetParent();
}

// The next step of a path: the next run between "/" separators, empty steps skipped.
// Empty when no step is left.
std::string_view NextStep(std::string_view& rest)
{
    // For "/a//b" the calls give "a", then "b", then an empty step.
    const std::size_t start = rest.find_first_not_of('/');
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    std::size_t end = rest.find('/', start);
    if (end == std::string_view::npos)
        end = rest.size();
    const std::string_view step = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return step;
}

// A step that begins with a digit names a child by number: "0x1A" reads as "%x" does,
// anything else as "%i" (decimal, 0.. octal, 0x.. or 0X.. hexadecimal).
std::uint32_t StepNumber(std::string_view step)
{
    const int base = (step.size() > 2 && step[1] == 'x') ? 16 : 0;
    std::uint32_t number = 0;
    ScanUInt32(step, base, number);
    return number;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

[[noreturn]] void ThrowEmptyCursor()
{
    throw CResultException(E_FAIL);
}

}  // namespace

// Works once per object, while the thread's depth decides when the mutex itself is touched. A
// registry under construction holds depth 1, its server's constructor raises that to 2 and drops
// it back, and the registry's Unlock reaches 0 and frees the mutex. Without the count the inner
// lock would wait for its own thread.
void CTagsRegistryChangeLock::Lock()
{
    if (m_held)
        return;
    if (t_changeDepth == 0)
        RegistryMutex().lock();
    ++t_changeDepth;
    m_held = true;
}

void CTagsRegistryChangeLock::Unlock()
{
    if (!m_held)
        return;
    m_held = false;
    // The mutex belongs to the thread that locked it and the depth is per thread, so Unlock has to
    // run on the same thread as Lock.
    if (--t_changeDepth == 0)
        RegistryMutex().unlock();
}

CTagsRegistryReadLock::CTagsRegistryReadLock()
{
    // A std::shared_mutex is not recursive: a thread that holds the change lock, or another read
    // lock, must not take this one.
    RegistryMutex().lock_shared();
}

CTagsRegistryReadLock::~CTagsRegistryReadLock()
{
    RegistryMutex().unlock_shared();
}

CTagsRegistryServer::CTagsRegistryServer()
{
    CTagsRegistryChangeLock change;
    LiveServers().push_back(this);
    g_tagsRegistryServer = this;
    try {
        m_root = new CTagsRegNodeContainer(0xFFFFFFFFu, "dbroot", nullptr, nullptr);
        m_cursor.emplace_back(m_root.Get());
    } catch (...) {
        // The destructor does not run when the constructor throws, so the server gives up its
        // place in the list here.
        Unlist();
        throw;
    }
}

CTagsRegistryServer::~CTagsRegistryServer()
{
    CTagsRegistryChangeLock change;
    m_cursor.clear();
    m_root.Reset();
    Unlist();
}

void CTagsRegistryServer::Unlist()
{
    std::vector<CTagsRegistryServer*>& servers = LiveServers();
    std::erase(servers, this);
    if (g_tagsRegistryServer == this)
        g_tagsRegistryServer = servers.empty() ? nullptr : servers.back();
}

CTagsRegistryServer* CTagsRegistryServer::GetInstance()
{
    return g_tagsRegistryServer;
}

void CTagsRegistryServer::SetInstance(CTagsRegistryServer* server)
{
    g_tagsRegistryServer = server;
}

// Walks one step per round, from the root for a leading "/", else from the cursor. Each node
// reached adds its number to numbers, so a failed search leaves those of the part that matched.
// "/a/b" visits the root, a and b and yields three numbers.
CTagsRegNode* CTagsRegistryServer::FindNode(const char* path, std::vector<std::uint32_t>* numbers)
{
    if (!path || !*path)
        return nullptr;
    // The whole path is walked: no work buffer, so nothing is cut at any length.
    std::string_view rest(path);
    CTagsRegNode* node = rest.front() == '/' ? m_root.Get() : GetCursor();
    while (node) {
        if (numbers)
            numbers->push_back(node->GetNumber());
        const std::string_view step = NextStep(rest);
        if (step.empty())
            return node;
        // An alias is resolved only when another step follows, so a path ending on one returns the
        // alias itself. Its own number, not the target's, is already recorded.
        if (IsOfClass(node, CTagsRegNodeAlias::s_classDescriptor)) {
            node = static_cast<CTagsRegNodeAlias*>(node)->GetTarget();
            if (!node)
                return nullptr;
        }
        // Steps after a tag are ignored.
        if (!IsOfClass(node, CTagsRegNodeContainer::s_classDescriptor))
            return node;
        auto* container = static_cast<CTagsRegNodeContainer*>(node);
        node = IsDigit(step.front()) ? container->FindChildByNumber(StepNumber(step))
                                     : container->FindChildByName(step);
    }
    return nullptr;
}

CTagsRegNodeTag* CTagsRegistryServer::FindTagByPath(const char* path)
{
    CTagsRegNode* node = FindNode(path);
    if (!node || !IsKindOfClass(node, CTagsRegNodeTag::s_classDescriptor))
        return nullptr;
    return static_cast<CTagsRegNodeTag*>(node);
}

// Follows the rules of FindNode but starts at the root: an alias is resolved when a number is
// left, and numbers after a tag are ignored. With {1, 2, 3}, if 2 is already a tag, that tag is
// the result. An empty list gives the root.
CTagsRegNode* CTagsRegistryServer::FindNodeByNumbers(std::initializer_list<std::uint32_t> numbers) const
{
    CTagsRegNode* node = m_root.Get();
    for (const std::uint32_t number : numbers) {
        if (IsOfClass(node, CTagsRegNodeAlias::s_classDescriptor)) {
            node = static_cast<CTagsRegNodeAlias*>(node)->GetTarget();
            if (!node)
                return nullptr;
        }
        if (!IsOfClass(node, CTagsRegNodeContainer::s_classDescriptor))
            return node;
        node = static_cast<CTagsRegNodeContainer*>(node)->FindChildByNumber(number);
        if (!node)
            return nullptr;
    }
    return node;
}

CTagsRegNodeTag* CTagsRegistryServer::FindTagById(TagId id) const
{
    if (!IsTagLevelId(id))
        return nullptr;
    CTagsRegNode* node = FindNodeByNumbers(
        {GetTagIdFamily(id), static_cast<std::uint32_t>(GetTagIdGroup(id)), GetTagIdNumber(id)});
    if (!node || !IsKindOfClass(node, CTagsRegNodeTag::s_classDescriptor))
        return nullptr;
    return static_cast<CTagsRegNodeTag*>(node);
}

CTagsRegNodeTag* FindCurrentTagById(TagId id)
{
    const CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    return server ? server->FindTagById(id) : nullptr;
}

CStringA& CTagsRegistryServer::GetNodePath(CStringA& out, const CTagsRegNode* node)
{
    // The exports ask for a path per record: written into out at once, in out's own room.
    const char* names[3];
    int levels = 0;
    std::size_t length = 0;
    // Names are collected upwards and written in reverse: a tag c in group b of family a stores c,
    // b, a, counts 6 characters and gives "/a/b/c". The root's name is left out, unless the root
    // itself is asked for, which gives "/dbroot".
    while (node && levels < 3) {
        const char* name = node->GetName();
        names[levels] = name ? name : "";
        length += 1 + std::strlen(names[levels]);
        ++levels;
        node = node->GetParent();
        if (IsRootNode(node))
            break;
    }
    out.clear();
    out.reserve(length);
    while (levels > 0) {
        out += '/';
        out += names[--levels];
    }
    return out;
}

TagId CTagsRegistryServer::GetNodeId(const CTagsRegNode* node)
{
    if (!node)
        return 0;
    const CTagsRegNode* parent = node->GetParent();
    if (!parent || IsRootNode(parent))
        return node->GetNumber();
    const CTagsRegNode* grandparent = parent->GetParent();
    if (!grandparent || IsRootNode(grandparent))
        return MakeGroupId(parent->GetNumber(), node->GetNumber());
    return MakeTagId(grandparent->GetNumber(), parent->GetNumber(), node->GetNumber());
}

TagId CTagsRegistryServer::GetIdByPath(const char* path)
{
    std::vector<std::uint32_t> numbers;
    if (!FindNode(path, &numbers))
        return 0;
    // FindNode records at least the starting node, so k is not 0. An absolute path has the root in
    // front: root, family, group and tag make k 4, and numbers[1] to numbers[3] form the
    // identifier. An alias on the way contributes its own number.
    const std::size_t k = numbers.size();
    if (k <= 2)
        return numbers[k - 1];
    if (k == 3)
        return MakeGroupId(numbers[1], numbers[2]);
    return MakeTagId(numbers[k - 3], numbers[k - 2], numbers[k - 1]);
}

CTagsRegNode* CTagsRegistryServer::GetCursor() const
{
    if (m_cursor.empty())
        ThrowEmptyCursor();
    return m_cursor.back().Get();
}

void CTagsRegistryServer::SetCursor(CTagsRegNode* node)
{
    if (m_cursor.empty())
        ThrowEmptyCursor();
    m_cursor.back() = node;
}

CTagsRegNode* CTagsRegistryServer::PopCursor()
{
    if (m_cursor.empty())
        ThrowEmptyCursor();
    // The pointer carries no reference, so after the pop the node lives only as long as the tree
    // or another holder keeps it.
    CTagsRegNode* node = m_cursor.back().Get();
    m_cursor.pop_back();
    return node;
}

void CTagsRegistryServer::PushCursor(CTagsRegNode* node)
{
    m_cursor.emplace_back(node);
}

CTagsRegNodeContainer* CTagsRegistryServer::CursorContainer() const
{
    CTagsRegNode* top = GetCursor();
    // The top can be a tag, an alias or null, since SetCursor and PushCursor do not check the
    // node. The Add methods then add nothing and return null.
    if (!top || !IsOfClass(top, CTagsRegNodeContainer::s_classDescriptor))
        return nullptr;
    return static_cast<CTagsRegNodeContainer*>(top);
}

template <class Node>
Node* CTagsRegistryServer::Adopt(CImiPtr<Node> node, CTagsRegNodeContainer* parent)
{
    // node keeps its own reference until the function returns, so the child stays alive through
    // the handover.
    parent->AddChild(node.Get());
    return node.Get();  // owned by the parent from here on
}

CTagsRegNodeContainer* CTagsRegistryServer::AddContainer(std::uint32_t number, const char* name,
                                                         const char* description)
{
    CTagsRegNodeContainer* parent = CursorContainer();
    if (!parent)
        return nullptr;
    // The new container does not become the cursor; it has to be pushed before nodes can be added
    // under it.
    return Adopt(CImiPtr<CTagsRegNodeContainer>(new CTagsRegNodeContainer(number, name, parent, description)),
                 parent);
}

CTagsRegNodeTag* CTagsRegistryServer::AddTag(std::uint32_t number, const char* name, std::uint32_t type,
                                             std::uint32_t flags, std::uint32_t min, std::uint32_t max,
                                             const char* description)
{
    CTagsRegNodeContainer* parent = CursorContainer();
    if (!parent)
        return nullptr;
    return Adopt(CImiPtr<CTagsRegNodeTag>(
                     new CTagsRegNodeTag(number, name, parent, type, flags, min, max, description)),
                 parent);
}

CTagsRegNodeEnum* CTagsRegistryServer::AddEnum(std::uint32_t number, const char* name, std::uint32_t type,
                                               std::uint32_t flags, std::uint32_t min, std::uint32_t max,
                                               const char* description)
{
    CTagsRegNodeContainer* parent = CursorContainer();
    if (!parent)
        return nullptr;
    return Adopt(CImiPtr<CTagsRegNodeEnum>(
                     new CTagsRegNodeEnum(number, name, parent, type, flags, min, max, description)),
                 parent);
}

CTagsRegNodeAlias* CTagsRegistryServer::AddAlias(std::uint32_t number, const char* name, CTagsRegNode* target,
                                                 const char* description)
{
    CTagsRegNodeContainer* parent = CursorContainer();
    if (!parent)
        return nullptr;
    // The alias hangs under the cursor like the other nodes; its target stays where it is and is
    // not checked here.
    return Adopt(CImiPtr<CTagsRegNodeAlias>(new CTagsRegNodeAlias(number, name, parent, target, description)),
                 parent);
}

}  // namespace IMILib
