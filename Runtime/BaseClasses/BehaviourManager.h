#pragma once
// The four behaviour update managers. Each keeps, per execution-order key, a main list and a
// pending list of intrusive nodes. Joining appends to the pending list, so a behaviour that joins
// during an update is first called by the next update. An update walks each main list with a
// cursor on the node it visits next; a node that leaves (its owner disabled or destroyed) while it
// is that next node moves the cursor on, so it is simply not met. A manager may be given a batch
// that takes a run of its nodes' updates and calls them together (script updates cross into the
// script runtime once per run); a node leaving while its update waits in a batch is marked there,
// so it is not called either. A walk that changed no list leaves the order of its nodes in an
// array, and the next walk reads it from there while no list changes: the nodes' loads no longer
// wait on each other. Main thread only.

#include <map>
#include <vector>
#include <cstddef>
#include <cstdint>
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

// The batch runs being called, innermost first: a node that leaves clears its flag in its run.
struct BehaviourBatchRun
{
    uint64_t id;
    int32_t* pending;
    BehaviourBatchRun* outer;
};
extern BehaviourBatchRun* g_BehaviourBatchRuns;
extern uint64_t g_LastBehaviourBatchRun;

// Counts every change of any behaviour list (a link, an unlink, a splice); never 0, so that a
// recorded order stamped 0 is never current.
extern uint64_t g_BehaviourListChanges;

// One node of a recorded walk order. The owner and flag beside the node spare the walk a load from
// the node itself; batchReads is what a batch reads besides the owner, for a batchable node.
struct BehaviourWalkEntry
{
    BehaviourListNode* node;
    Behaviour* behaviour;
    bool batchable;
    const void* batchReads;
};

// Thousands of behaviours outgrow the core's cache: the walk asks for the entry this far ahead
// while it visits one. A batch that reads into the owners (and beside them) asks for more of them
// than a hook call needs; one that remembers what it took writes only the node's take mark.
inline void PrefetchWalkEntry(const BehaviourWalkEntry& ahead, bool batchReadsOwners)
{
    if (ahead.batchReads == nullptr)
        __builtin_prefetch(ahead.behaviour);
    else if (batchReadsOwners)
    {
        __builtin_prefetch(ahead.behaviour);
        __builtin_prefetch(ahead.node);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead.behaviour) + 64);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead.behaviour) + 128);
        __builtin_prefetch(ahead.batchReads);
    }
    else
        __builtin_prefetch(ahead.node);
}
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
        ++Detail::g_BehaviourListChanges;
        for (Detail::BehaviourWalkCursor* walk = Detail::g_BehaviourWalks; walk != nullptr; walk = walk->outer)
            if (walk->next == this)
                walk->next = next;
        previous->next = next;
        next->previous = previous;
        previous = nullptr;
        next = nullptr;
        if (batchRun != 0)
            LeaveBatchRun();
    }

    BehaviourListNode* previous = nullptr;
    BehaviourListNode* next = nullptr;
    Behaviour* behaviour;
    // Set by owners whose updates a manager's batch may take, before the node first joins a list: a
    // walk over a recorded order reads the flag recorded with it.
    bool batchable = false;
    // The batch run that last took this node's update (0: none), at `batchIndex`. Stale, and then
    // harmless, once that run is over.
    uint64_t batchRun = 0;
    uint32_t batchIndex = 0;

private:
    void LeaveBatchRun();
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
    BehaviourListNode* End() { return &m_Root; }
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

// Takes updates of batchable nodes and calls them together, in the order taken.
class BehaviourUpdateBatch
{
public:
    BehaviourUpdateBatch() : m_Run{++Detail::g_LastBehaviourBatchRun, nullptr, nullptr} {}
    BehaviourUpdateBatch(const BehaviourUpdateBatch&) = delete;
    BehaviourUpdateBatch& operator=(const BehaviourUpdateBatch&) = delete;
    virtual ~BehaviourUpdateBatch() = default;
    // Takes the node's update instead of its owner's hook being called now; false leaves the call to
    // the walk. Nothing runs between the takes of one run, so the nodes are all still linked when
    // the run is called.
    virtual bool Add(BehaviourListNode& node) = 0;
    // Add for entries[0], entries[1], ... of a recorded order up to the first it does not take
    // (or count), answering how many it took; entries has `ahead` readable entries past count, for
    // PrefetchWalkEntry. One call for a whole run: a batch may take its common case in one loop.
    virtual size_t AddRecorded(const Detail::BehaviourWalkEntry* entries, size_t count, size_t ahead);
    // Calls the updates taken, skipping those whose nodes have left their lists by then.
    virtual void Flush() = 0;
    // An address outside the node's owner that Add reads, for the walk to fetch ahead of time; asked
    // when the walk records its order. Null: only the owner.
    virtual const void* ReadsBeside(BehaviourListNode&) { return nullptr; }
    // Whether Add is likely to read into the owners (and beside them) of the nodes it is handed
    // next: fetching those ahead is wasted on a batch that remembers what it took.
    bool ReadsOwners() const { return m_ReadsOwners; }

protected:
    void SetReadsOwners(bool reads) { m_ReadsOwners = reads; }
    // Takes a node into the current run at `index`.
    void Take(BehaviourListNode& node, uint32_t index)
    {
        node.batchRun = m_Run.id;
        node.batchIndex = index;
    }
    // While the current run is being called: its flags, one per node taken, which a node clears
    // when it leaves its list. Runs nest; each ends before the one it is nested in.
    void BeginCalls(int32_t* pending)
    {
        m_Run.pending = pending;
        m_Run.outer = Detail::g_BehaviourBatchRuns;
        Detail::g_BehaviourBatchRuns = &m_Run;
    }
    // The run is over; the next one takes nodes under a new id.
    void EndCalls()
    {
        Detail::g_BehaviourBatchRuns = m_Run.outer;
        m_Run = {++Detail::g_LastBehaviourBatchRun, nullptr, nullptr};
    }

private:
    Detail::BehaviourBatchRun m_Run;
    bool m_ReadsOwners = true;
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
    // Null: every update is called by the walk. The batch must outlive its installation.
    void SetUpdateBatch(BehaviourUpdateBatch* batch) { m_Batch = batch; }
    BehaviourUpdateBatch* GetUpdateBatch() const { return m_Batch; }

protected:
    template <void (Behaviour::*Hook)()>
    void CommonUpdate();

private:
    struct Lists
    {
        BehaviourList* main;
        BehaviourList* pending;
        // The main list's nodes in order, then a tail naming the list's end; current while
        // `orderStamp` equals the change count.
        using Entry = Detail::BehaviourWalkEntry;
        std::vector<Entry> order;
        uint64_t orderStamp = 0;
    };
    std::map<int, Lists> m_Lists; // ascending execution order; never pruned
    BehaviourUpdateBatch* m_Batch = nullptr;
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
