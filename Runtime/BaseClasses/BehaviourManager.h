#pragma once
// The four behaviour update managers. Each keeps, per execution-order key, a main list and a
// pending list of intrusive nodes. Joining appends to the pending list, so a behaviour that joins
// during an update is first called by the next update. An update walks each main list with a
// cursor on the node it visits next; a node that leaves (its owner disabled or destroyed) while it
// is that next node moves the cursor on, so it is simply not met. Main thread only.

#include <map>
#include <cstddef>
#include <utility>

namespace Tarne
{
class Behaviour;
struct BehaviourListNode;

namespace Detail
{
// The next node of each running update walk, innermost first (walks nest when a hook ticks
// another manager).
struct BehaviourWalkCursor
{
    BehaviourListNode* next;
    BehaviourWalkCursor* outer;
};
extern BehaviourWalkCursor* g_BehaviourWalks;
} // namespace Detail

// Owned by the behaviour, one per manager it uses. Linked while previous is not null; unlinks
// itself when it ends, so a destroyed behaviour never stays in a list.
struct BehaviourListNode
{
    explicit BehaviourListNode(Behaviour* owner = nullptr) : behaviour(owner) {}
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;
    ~BehaviourListNode() { Unlink(); }

    bool IsLinked() const { return previous != nullptr; }
    void Unlink()
    {
        if (previous == nullptr)
            return;
        for (Detail::BehaviourWalkCursor* walk = Detail::g_BehaviourWalks; walk != nullptr; walk = walk->outer)
            if (walk->next == this)
                walk->next = next;
        previous->next = next;
        next->previous = previous;
        previous = nullptr;
        next = nullptr;
    }

    BehaviourListNode* previous = nullptr;
    BehaviourListNode* next = nullptr;
    Behaviour* behaviour;
};

// Circular around a sentinel node.
class BehaviourList
{
public:
    BehaviourList() { m_Root.previous = m_Root.next = &m_Root; }
    BehaviourList(const BehaviourList&) = delete;
    BehaviourList& operator=(const BehaviourList&) = delete;
    ~BehaviourList() { Clear(); }

    bool Empty() const { return m_Root.next == &m_Root; }
    BehaviourListNode* Begin() { return m_Root.next; }
    const BehaviourListNode* End() const { return &m_Root; }
    // Unlinks the node from wherever it is first; the sentinel itself is never appended.
    void PushBack(BehaviourListNode& node);
    // Moves all of other's nodes, in order, to the end of this list.
    void SpliceBack(BehaviourList& other);
    void Clear();
    // Whether every node's neighbours point back at it and the walk from the sentinel returns to
    // it within maximumNodes steps.
    bool Validate(size_t maximumNodes = kValidateNodeLimit) const;

    static constexpr size_t kValidateNodeLimit = size_t{1} << 24;

private:
    BehaviourListNode m_Root;
};

class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;
    virtual ~BaseBehaviourManager();
    virtual void Update() = 0;

    void AddBehaviour(BehaviourListNode& node, int executionOrder);
    void IntegrateLists();
    size_t KeyCount() const { return m_Lists.size(); }
    // Every main and pending list is well formed (BehaviourList::Validate).
    bool Validate() const;

protected:
    template <void (Behaviour::*Hook)()>
    void CommonUpdate();

private:
    struct Lists
    {
        BehaviourList* main;
        BehaviourList* pending;
    };
    std::map<int, Lists> m_Lists; // ascending execution order; never pruned
};

class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};
class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};
class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};
class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Null before the Behaviour class initialise callback has run.
BehaviourManager* GetBehaviourManager();
FixedBehaviourManager* GetFixedBehaviourManager();
LateBehaviourManager* GetLateBehaviourManager();
UpdateManager* GetUpdateManager();
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
} // namespace Tarne
