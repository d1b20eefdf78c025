/*
 * Keeps an object's user entries and the positions that point back at them in step, so either side
 * can unlink without a search. Adding appends an entry and records its position in the node or in
 * the reciprocal entry. Removal fills the gap with the last entry and rewrites that entry's
 * back-reference, so order is not kept.
 */
#include "Runtime/BaseClasses/UserList.h"

#include "Runtime/Utilities/Assertion.h"

namespace Tarne
{
void UserListNode::Clear()
{
    if (m_List != nullptr)
        m_List->RemoveAt(m_Index);
    // RemoveAt repairs only the entry it moves, never the removed node, so the node resets itself
    // here.
    m_List = nullptr;
    m_Index = -1;
}

void UserList::Append(const Entry& entry)
{
    // Capacity doubles from 1 so that growth does not depend on the library's policy.
    if (m_Entries.size() == m_Entries.capacity())
        m_Entries.reserve(std::max<std::size_t>(1, 2 * m_Entries.capacity()));
    m_Entries.push_back(entry);
}

void UserList::AddUser(UserListNode& node)
{
    // Must come before the size is read: re-adding a node to its own list of 3 first shrinks it to
    // 2, so the new index is 2.
    node.Clear();
    node.m_List = this;
    node.m_Index = GetSize();
    Entry entry;
    entry.node = &node;
    entry.backIndex = -1;
    Append(entry);
    TARNE_ASSERT(Validate());
}

void UserList::AddMutualLink(UserList& other)
{
    const int here = GetSize();
    // When a list links to itself, both entries land in the same array, so the reciprocal sits one
    // past the first.
    const int there = &other == this ? here + 1 : other.GetSize();
    Entry toOther;
    toOther.list = &other;
    toOther.backIndex = there;
    Append(toOther);
    Entry toThis;
    toThis.list = this;
    toThis.backIndex = here;
    other.Append(toThis);
    TARNE_ASSERT(Validate() && other.Validate());
}

void UserList::RemoveAt(int index)
{
    TARNE_ASSERT(index >= 0 && index < GetSize());
    const int last = GetSize() - 1;
    if (index != last)
    {
        // With 5 entries and index 1, entry 4 moves to position 1 and its node or reciprocal then
        // records 1.
        const Entry moved = m_Entries[static_cast<std::size_t>(last)];
        m_Entries[static_cast<std::size_t>(index)] = moved;
        if (moved.backIndex < 0)
            moved.node->m_Index = index;
        else
            moved.list->m_Entries[static_cast<std::size_t>(moved.backIndex)].backIndex = index;
    }
    m_Entries.pop_back();
}

void UserList::Clear()
{
    // The entries stay in place while the other lists repair their back-references into them.
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        // Read afresh each turn, because RemoveAt on another list may rewrite later entries here.
        // With two links to the same list, removing its entry 0 moves entry 1 down, and our second
        // entry's backIndex becomes 0.
        const Entry entry = m_Entries[i];
        if (entry.backIndex < 0)
        {
            entry.node->m_List = nullptr;
            entry.node->m_Index = -1;
        }
        else
        {
            entry.list->RemoveAt(entry.backIndex);
        }
    }
    // Swapping with an empty array releases the storage too, which clear() would not.
    EntryArray().swap(m_Entries);
}

void UserList::Reserve(std::size_t count)
{
    m_Entries.reserve(count);
}

bool UserList::Validate() const
{
    const int size = GetSize();
    for (int k = 0; k < size; ++k)
    {
        const Entry& entry = m_Entries[static_cast<std::size_t>(k)];
        if (entry.backIndex < 0)
        {
            if (entry.node == nullptr || entry.node->m_List != this || entry.node->m_Index != k)
                return false;
            continue;
        }
        if (entry.list == nullptr || entry.backIndex >= entry.list->GetSize())
            return false;
        const Entry& reciprocal = entry.list->m_Entries[static_cast<std::size_t>(entry.backIndex)];
        if (reciprocal.backIndex != k || reciprocal.list != this)
            return false;
    }
    return true;
}

UserListNode* UserList::GetNode(int index) const
{
    const Entry& entry = m_Entries[static_cast<std::size_t>(index)];
    return entry.backIndex < 0 ? entry.node : nullptr;
}

UserList* UserList::GetLinkedList(int index) const
{
    const Entry& entry = m_Entries[static_cast<std::size_t>(index)];
    return entry.backIndex >= 0 ? entry.list : nullptr;
}

Object* UserList::TargetOwner(int index) const
{
    const Entry& entry = m_Entries[static_cast<std::size_t>(index)];
    return entry.backIndex < 0 ? entry.node->m_Owner : entry.list->m_Owner;
}
} // namespace Tarne
