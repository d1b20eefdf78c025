/*
 * Checks the two-way links between a UserList and its entries, which are either nodes or, through
 * AddMutualLink, entries in another list. An entry knows its position, and removal fills the gap
 * with the last entry, so the tests look at order, indices and Validate after a change. A link
 * must come apart on both sides, whichever side is moved, cleared or destroyed.
 */
#include "Runtime/BaseClasses/UserList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tarne
{
namespace
{
// The lists never look inside their owners: distinct addresses stand in for objects.
int g_Objects[16];
// The address is never dereferenced here; i must stay below 16, the size of the array.
Object* Owner(int i)
{
    return reinterpret_cast<Object*>(&g_Objects[i]);
}
} // namespace

TEST(UserList, AddingANodeOfAnotherListMovesIt)
{
    UserList a(Owner(0)), b(Owner(1));
    UserListNode n0(Owner(2)), n1(Owner(3)), n2(Owner(4));
    a.AddUser(n0);
    a.AddUser(n1);
    a.AddUser(n2);
    b.AddUser(n0);

    // The list a held n0, n1, n2. When n0 leaves, n2 fills slot 0, and a reads n2, n1.
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetNode(0), &n2);
    EXPECT_EQ(a.GetNode(1), &n1);
    EXPECT_EQ(b.GetNode(0), &n0);
    EXPECT_EQ(n0.GetList(), &b);
    EXPECT_TRUE(a.Validate());
    EXPECT_TRUE(b.Validate());
}

TEST(UserList, RemovingTheFirstNodeMovesTheLastIntoItsPlace)
{
    UserList list(Owner(0));
    UserListNode n0(Owner(1)), n1(Owner(2)), n2(Owner(3));
    list.AddUser(n0);
    list.AddUser(n1);
    list.AddUser(n2);
    n0.Clear();

    EXPECT_FALSE(n0.IsLinked());
    EXPECT_EQ(n0.GetIndex(), -1);
    EXPECT_EQ(list.GetNode(0), &n2);
    EXPECT_EQ(n2.GetIndex(), 0);
    EXPECT_TRUE(list.Validate());
}

TEST(UserList, ClearingRemovesReciprocalLinksAndLeavesTheOthersConsistent)
{
    // b holds the reciprocals of two links with a between its own entries, and a link to c last,
    // so that removing from b moves c's reciprocal and two of a's.
    UserList a(Owner(0)), b(Owner(1)), c(Owner(2));
    UserListNode na(Owner(3)), nb0(Owner(4)), nb1(Owner(5));
    const auto valid = [&] { return a.Validate() && b.Validate() && c.Validate(); };
    b.AddUser(nb0);
    a.AddUser(na);
    a.AddMutualLink(b);
    EXPECT_TRUE(valid());
    b.AddUser(nb1);
    b.AddMutualLink(a);
    EXPECT_TRUE(valid());
    c.AddMutualLink(b);
    EXPECT_TRUE(valid());

    // Before this call b reads nb0, a, nb1, a, c. Both entries for a go, leaving three, and an
    // entry that moves must have its new index recorded on its other side too. Clear also gives up
    // the storage.
    a.Clear();
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 0u);
    EXPECT_FALSE(na.IsLinked());
    EXPECT_EQ(b.GetSize(), 3);
    for (int i = 0; i < b.GetSize(); ++i)
        EXPECT_NE(b.GetLinkedList(i), &a);
    EXPECT_TRUE(b.Validate());
    EXPECT_TRUE(c.Validate());
}

TEST(UserList, ValidateFindsAMutualEntryWhoseReciprocalIsGone)
{
    UserList a(Owner(0)), b(Owner(1));
    UserListNode node(Owner(2));
    b.AddUser(node);
    a.AddMutualLink(b);
    EXPECT_TRUE(a.Validate() && b.Validate());
    // The first of the two removal steps: b's reciprocal now stands at a's removed entry.
    a.RemoveAt(0);
    // An empty a is valid by itself, but entry 1 of b still points at slot 0 of a, which is gone.
    // RemoveAt works on one side, so a mutual link takes two calls.
    EXPECT_TRUE(a.Validate());
    EXPECT_FALSE(b.Validate());
    b.RemoveAt(1);
    EXPECT_TRUE(b.Validate());
}

TEST(UserList, DestroyingEitherSideLetsGo)
{
    UserListNode survivor(Owner(1));
    UserList keeper(Owner(2));
    {
        UserList list(Owner(0));
        list.AddUser(survivor);
        list.AddMutualLink(keeper);
    }
    EXPECT_FALSE(survivor.IsLinked());
    EXPECT_EQ(keeper.GetSize(), 0);

    {
        UserListNode leaving(Owner(3));
        keeper.AddUser(leaving);
        keeper.AddUser(survivor);
    }
    EXPECT_EQ(keeper.GetSize(), 1);
    // The node leaving unlinks itself at the end of its scope, and survivor moves from slot 1 to
    // slot 0.
    EXPECT_EQ(keeper.GetNode(0), &survivor);
    EXPECT_TRUE(keeper.Validate());
}

TEST(UserList, SendMessageReachesEveryOwnerWhenReceiversUnlinkThemselves)
{
    UserList list(Owner(0)), linked(Owner(1));
    UserListNode n0(Owner(2)), n1(Owner(3)), n2(Owner(4));
    list.AddUser(n0);
    list.AddMutualLink(linked);
    list.AddUser(n1);
    list.AddUser(n2);

    std::vector<Object*> received;
    // Delivery runs from the last entry to the first. Clearing the entry just delivered can then
    // move only entries already visited, so none is skipped or served twice. The owner of a linked
    // list gets the message as well.
    list.SendMessage([&](Object* owner) {
        received.push_back(owner);
        if (owner == Owner(4))
            n2.Clear(); // the entry just delivered
        if (owner == Owner(3))
            n1.Clear();
    });
    EXPECT_EQ(received, (std::vector<Object*>{Owner(4), Owner(3), Owner(1), Owner(2)}));
    EXPECT_EQ(list.GetSize(), 2);
    EXPECT_TRUE(list.Validate());
}

TEST(UserList, CapacityDoublesFromOne)
{
    UserList list(Owner(0));
    std::vector<std::unique_ptr<UserListNode>> nodes;
    std::vector<std::size_t> capacities;
    for (int i = 0; i < 5; ++i)
    {
        // Held by pointer because the list keeps node addresses, which must not change when the
        // vector grows.
        nodes.push_back(std::make_unique<UserListNode>(Owner(1)));
        list.AddUser(*nodes.back());
        capacities.push_back(list.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<std::size_t>{1, 2, 4, 4, 8}));
    list.Reserve(20);
    EXPECT_GE(list.GetCapacity(), 20u);
    EXPECT_TRUE(list.Validate());
}
} // namespace Tarne
