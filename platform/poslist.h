// The list walked by position: a doubly linked list whose position is the node itself, null
// at the end. A position stays valid until its own element is removed, whatever else changes.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

struct PositionHandle;
// An opaque position; each list gives out and takes back only its own.
using POSITION = PositionHandle*;

template <class T>
class CAtlList
{
    struct Node
    {
        template <class... Args>
        explicit Node(Args&&... args) : value(std::forward<Args>(args)...)
        {
        }
        Node* prev = nullptr;
        Node* next = nullptr;
        T value;
    };

public:
    CAtlList() = default;
    CAtlList(const CAtlList& other) { AddTailList(other); }
    CAtlList(CAtlList&& other) noexcept
        : m_head(std::exchange(other.m_head, nullptr)), m_tail(std::exchange(other.m_tail, nullptr)),
          m_count(std::exchange(other.m_count, 0))
    {
    }
    CAtlList& operator=(const CAtlList& other)
    {
        if (this != &other) {
            CAtlList copy(other);
            Swap(copy);
        }
        return *this;
    }
    CAtlList& operator=(CAtlList&& other) noexcept
    {
        if (this != &other) {
            RemoveAll();
            Swap(other);
        }
        return *this;
    }
    ~CAtlList() { RemoveAll(); }

    std::size_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    POSITION GetHeadPosition() const { return ToPosition(m_head); }
    POSITION GetTailPosition() const { return ToPosition(m_tail); }
    // The list must not be empty.
    T& GetHead() { return m_head->value; }
    const T& GetHead() const { return m_head->value; }
    T& GetTail() { return m_tail->value; }
    const T& GetTail() const { return m_tail->value; }

    // The element at pos; pos moves to the next (or previous) one, null after the last.
    T& GetNext(POSITION& pos) { return Step(pos, true); }
    const T& GetNext(POSITION& pos) const { return const_cast<CAtlList*>(this)->Step(pos, true); }
    T& GetPrev(POSITION& pos) { return Step(pos, false); }
    const T& GetPrev(POSITION& pos) const { return const_cast<CAtlList*>(this)->Step(pos, false); }

    // pos must be a position of this list.
    T& GetAt(POSITION pos) { return ToNode(pos)->value; }
    const T& GetAt(POSITION pos) const { return ToNode(pos)->value; }
    void SetAt(POSITION pos, const T& value) { ToNode(pos)->value = value; }

    template <class... Args>
    POSITION AddHead(Args&&... args)
    {
        return InsertNode(new Node(std::forward<Args>(args)...), nullptr, m_head);
    }
    template <class... Args>
    POSITION AddTail(Args&&... args)
    {
        return InsertNode(new Node(std::forward<Args>(args)...), m_tail, nullptr);
    }
    void AddTailList(const CAtlList& other)
    {
        for (const Node* n = other.m_head; n; n = n->next)
            AddTail(n->value);
    }

    // A null pos inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, const T& value)
    {
        Node* before = pos ? ToNode(pos) : m_head;
        return InsertNode(new Node(value), before ? before->prev : nullptr, before);
    }
    POSITION InsertAfter(POSITION pos, const T& value)
    {
        Node* after = pos ? ToNode(pos) : m_tail;
        return InsertNode(new Node(value), after, after ? after->next : nullptr);
    }

    // The list must not be empty.
    T RemoveHead()
    {
        T value = std::move(m_head->value);
        RemoveAt(GetHeadPosition());
        return value;
    }
    T RemoveTail()
    {
        T value = std::move(m_tail->value);
        RemoveAt(GetTailPosition());
        return value;
    }
    // A null pos removes nothing.
    void RemoveAt(POSITION pos)
    {
        Node* node = ToNode(pos);
        if (!node)
            return;
        (node->prev ? node->prev->next : m_head) = node->next;
        (node->next ? node->next->prev : m_tail) = node->prev;
        --m_count;
        delete node;
    }
    void RemoveAll()
    {
        while (m_head)
            delete std::exchange(m_head, m_head->next);
        m_tail = nullptr;
        m_count = 0;
    }

    // The first element equal to value after startAfter (null: from the head); null when none.
    POSITION Find(const T& value, POSITION startAfter = nullptr) const
    {
        for (Node* n = startAfter ? ToNode(startAfter)->next : m_head; n; n = n->next) {
            if (n->value == value)
                return ToPosition(n);
        }
        return nullptr;
    }
    // The position of element index (0 the head); null past the end.
    POSITION FindIndex(std::size_t index) const
    {
        Node* n = m_head;
        for (; n && index > 0; --index)
            n = n->next;
        return ToPosition(n);
    }

    void Swap(CAtlList& other) noexcept
    {
        std::swap(m_head, other.m_head);
        std::swap(m_tail, other.m_tail);
        std::swap(m_count, other.m_count);
    }

    // Walks for range-based loops.
    template <class Value, class NodePtr>
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        explicit Iterator(NodePtr node) : m_node(node) {}
        reference operator*() const { return m_node->value; }
        pointer operator->() const { return &m_node->value; }
        Iterator& operator++()
        {
            m_node = m_node->next;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            m_node = m_node->next;
            return old;
        }
        bool operator==(const Iterator& other) const { return m_node == other.m_node; }

    private:
        NodePtr m_node = nullptr;
    };
    using iterator = Iterator<T, Node*>;
    using const_iterator = Iterator<const T, const Node*>;

    iterator begin() { return iterator(m_head); }
    iterator end() { return iterator(); }
    const_iterator begin() const { return const_iterator(m_head); }
    const_iterator end() const { return const_iterator(); }

private:
    static Node* ToNode(POSITION pos) { return reinterpret_cast<Node*>(pos); }
    static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }

    T& Step(POSITION& pos, bool forward)
    {
        Node* node = ToNode(pos);
        pos = ToPosition(forward ? node->next : node->prev);
        return node->value;
    }

    POSITION InsertNode(Node* node, Node* prev, Node* next)
    {
        node->prev = prev;
        node->next = next;
        (prev ? prev->next : m_head) = node;
        (next ? next->prev : m_tail) = node;
        ++m_count;
        return ToPosition(node);
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    std::size_t m_count = 0;
};
