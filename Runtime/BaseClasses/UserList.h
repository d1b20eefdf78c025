#pragma once
// Who depends on an engine object: the object owns a UserList, and each user joins it either with
// a UserListNode (one-way membership held by the user) or with its own UserList (a mutual link).
// The object notifies its users through the list, and either side lets go of the other in
// constant time when it is destroyed. A Motion's list, joined by its animators' nodes, is the
// typical use. Main thread only.
//
// Invariants: a linked node's index is the position of its entry in its list; for a mutual link
// each list's entry names the other list and the position of the reciprocal entry there.

#include "Runtime/Utilities/StlAllocator.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Tarne
{
class Object;
class UserList;

class UserListNode
{
public:
    explicit UserListNode(Object* owner) : m_Owner(owner) {}
    ~UserListNode() { Clear(); }
    UserListNode(const UserListNode&) = delete;
    UserListNode& operator=(const UserListNode&) = delete;

    // Leaves the list it is in, if any.
    void Clear();

    Object* GetOwner() const { return m_Owner; }
    bool IsLinked() const { return m_List != nullptr; }
    UserList* GetList() const { return m_List; }
    int GetIndex() const { return m_Index; } // -1 when unlinked

private:
    friend class UserList;

    Object* m_Owner;
    UserList* m_List = nullptr;
    int m_Index = -1;
};

class UserList
{
public:
    explicit UserList(Object* owner) : m_Owner(owner) {}
    ~UserList() { Clear(); }
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    // Moves the node here from any list it is in.
    void AddUser(UserListNode& node);
    void AddMutualLink(UserList& other);
    // Swap-removes entry index and repairs the back-reference of the entry moved into its place.
    // Removing a mutual entry leaves its reciprocal to the caller.
    void RemoveAt(int index);
    // Unlinks every node and removes the reciprocal entry of every mutual link from the other
    // list, then frees the entries.
    void Clear();
    void Reserve(std::size_t count);

    // Calls deliver(Object* owner) with the owner of each entry's target (the node's or the other
    // list's owner), from the last entry to the first. Receivers may remove entries while the
    // walk runs: after position k the walk goes on at min(k, size now) - 1, so removing the
    // entry just delivered, or one delivered before it, never skips an entry. The object
    // model's message path passes a deliverer that calls MessageHandler::DeliverToObject with
    // its message and data.
    template <class Deliver>
    void SendMessage(Deliver&& deliver)
    {
        for (int k = GetSize() - 1; k >= 0; k = std::min(k, GetSize()) - 1)
            deliver(TargetOwner(k));
    }

    Object* GetOwner() const { return m_Owner; }
    int GetSize() const { return static_cast<int>(m_Entries.size()); }
    std::size_t GetCapacity() const { return m_Entries.capacity(); }
    bool IsNodeEntry(int index) const { return m_Entries[static_cast<std::size_t>(index)].backIndex < 0; }
    UserListNode* GetNode(int index) const; // null for a mutual entry
    UserList* GetLinkedList(int index) const; // null for a node entry
    int GetBackIndex(int index) const { return m_Entries[static_cast<std::size_t>(index)].backIndex; }

    // Whether the invariants above hold for every entry of this list and, for mutual entries,
    // their reciprocals. Between the removal of a mutual entry and that of its reciprocal (the
    // caller's second step) they do not.
    bool Validate() const;

private:
    struct Entry
    {
        union
        {
            UserListNode* node; // backIndex < 0
            UserList* list;     // backIndex >= 0
        };
        int backIndex;
    };

    void Append(const Entry& entry);
    Object* TargetOwner(int index) const;

    using EntryArray = std::vector<Entry, StlAllocator<Entry, kMemDynamicArray>>;

    Object* m_Owner;
    EntryArray m_Entries;
};
} // namespace Tarne
