#pragma once
// A doubly linked list whose links live in the listed objects: linking and unlinking allocate
// nothing and an object knows whether it is listed. The list is circular through a sentinel, so
// an unlinked node is the only one with null links. A node unlinks itself when destroyed and a
// list unlinks every node it still holds. Not thread-safe.

#include <cstddef>

namespace Tarne
{
template <class T>
class List;

template <class T>
class ListNode
{
public:
    explicit ListNode(T* owner = nullptr) : m_Owner(owner) {}
    ~ListNode() { RemoveFromList(); }
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;

    bool IsInList() const { return m_Prev != nullptr; }
    void RemoveFromList()
    {
        if (!IsInList())
            return;
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = nullptr;
        m_Next = nullptr;
    }
    T* GetOwner() const { return m_Owner; }
    void SetOwner(T* owner) { m_Owner = owner; }
    ListNode* GetNext() const { return m_Next; }

private:
    friend class List<T>;
    ListNode* m_Prev = nullptr;
    ListNode* m_Next = nullptr;
    T* m_Owner;
};

template <class T>
class List
{
public:
    List() { m_Root.m_Prev = m_Root.m_Next = &m_Root; }
    ~List() { clear(); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    bool empty() const { return m_Root.m_Next == &m_Root; }
    size_t size() const
    {
        size_t n = 0;
        for (const ListNode<T>* node = m_Root.m_Next; node != &m_Root; node = node->m_Next)
            ++n;
        return n;
    }
    // Moves node to the end, out of any list it was in.
    void push_back(ListNode<T>& node)
    {
        node.RemoveFromList();
        node.m_Prev = m_Root.m_Prev;
        node.m_Next = &m_Root;
        m_Root.m_Prev->m_Next = &node;
        m_Root.m_Prev = &node;
    }
    ListNode<T>* front() { return empty() ? nullptr : m_Root.m_Next; }
    // The sentinel: iteration ends when GetNext() returns it.
    const ListNode<T>* end() const { return &m_Root; }
    // Unlinks every node.
    void clear()
    {
        while (!empty())
            m_Root.m_Next->RemoveFromList();
    }
    // Exchanges the nodes of the two lists.
    void swap(List& other)
    {
        List<T> temp;
        MoveAllTo(temp);
        other.MoveAllTo(*this);
        temp.MoveAllTo(other);
    }

private:
    void MoveAllTo(List& target)
    {
        while (ListNode<T>* node = front())
            target.push_back(*node);
    }

    ListNode<T> m_Root;
};
} // namespace Tarne
