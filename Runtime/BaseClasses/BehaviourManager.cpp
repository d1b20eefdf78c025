#include "Runtime/BaseClasses/BehaviourManager.h"

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/Utilities/Assertion.h"

namespace Tarne
{
Detail::BehaviourWalkCursor* Detail::g_BehaviourWalks = nullptr;
Detail::BehaviourBatchRun* Detail::g_BehaviourBatchRuns = nullptr;
uint64_t Detail::g_LastBehaviourBatchRun = 0;
uint64_t Detail::g_BehaviourListChanges = 1;

namespace
{
// A recorded order ends in this many entries naming the list's end, so that the walk reads the next
// entry and asks for the behaviour this far ahead without testing for the end.
constexpr size_t kPrefetchDistance = 16;

BehaviourManager* s_BehaviourManager = nullptr;
FixedBehaviourManager* s_FixedBehaviourManager = nullptr;
LateBehaviourManager* s_LateBehaviourManager = nullptr;
UpdateManager* s_UpdateManager = nullptr;
} // namespace

size_t BehaviourUpdateBatch::AddRecorded(const Detail::BehaviourWalkEntry* entries, size_t count, size_t ahead)
{
    const bool readsOwners = ReadsOwners();
    size_t taken = 0;
    for (; taken < count; ++taken)
    {
        Detail::PrefetchWalkEntry(entries[taken + ahead], readsOwners);
        if (!entries[taken].batchable || !Add(*entries[taken].node))
            break;
    }
    return taken;
}

void BehaviourListNode::LeaveBatchRun()
{
    for (Detail::BehaviourBatchRun* run = Detail::g_BehaviourBatchRuns; run != nullptr; run = run->outer)
        if (run->id == batchRun)
        {
            run->pending[batchIndex] = 0;
            break;
        }
    batchRun = 0;
}

void BehaviourList::PushBack(BehaviourListNode& node)
{
    if (&node == &m_Root)
        return;
    node.Unlink();
    ++Detail::g_BehaviourListChanges;
    node.previous = m_Root.previous;
    node.next = &m_Root;
    m_Root.previous->next = &node;
    m_Root.previous = &node;
}

void BehaviourList::SpliceBack(BehaviourList& other)
{
    if (other.Empty() || &other == this)
        return;
    ++Detail::g_BehaviourListChanges;
    BehaviourListNode* first = other.m_Root.next;
    BehaviourListNode* last = other.m_Root.previous;
    other.m_Root.previous = other.m_Root.next = &other.m_Root;
    first->previous = m_Root.previous;
    last->next = &m_Root;
    m_Root.previous->next = first;
    m_Root.previous = last;
}

void BehaviourList::Clear()
{
    while (!Empty())
        m_Root.next->Unlink();
}

bool BehaviourList::Validate(size_t maximumNodes) const
{
    const BehaviourListNode* node = &m_Root;
    for (size_t steps = 0; steps <= maximumNodes; ++steps)
    {
        const BehaviourListNode* next = node->next;
        if (next == nullptr || next->previous != node)
            return false;
        if (next == &m_Root)
            return true;
        node = next;
    }
    return false;
}

bool BaseBehaviourManager::Validate() const
{
    for (const auto& [key, lists] : m_Lists)
        if (!lists.main->Validate() || !lists.pending->Validate())
            return false;
    return true;
}

BaseBehaviourManager::~BaseBehaviourManager()
{
    for (auto& [key, lists] : m_Lists)
    {
        delete lists.main; // unlinks every node: outliving behaviours hold unlinked nodes
        delete lists.pending;
    }
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int executionOrder)
{
    auto it = m_Lists.find(executionOrder);
    if (it == m_Lists.end())
        it = m_Lists.emplace(executionOrder, Lists{new BehaviourList, new BehaviourList, {}, 0}).first;
    it->second.pending->PushBack(node);
}

void BaseBehaviourManager::IntegrateLists()
{
    for (auto& [key, lists] : m_Lists)
        lists.main->SpliceBack(*lists.pending);
    TARNE_ASSERT(Validate());
}

template <void (Behaviour::*Hook)()>
void BaseBehaviourManager::CommonUpdate()
{
    IntegrateLists();
    // Entries created by a hook are visited in turn; their main lists stay empty until the next
    // integration. std::map iterators survive insertions. Nothing joins a main list during the
    // walk (joins go to the pending lists), so the cursor only ever has to step over leavers.
    // A batch's run ends at the first node it does not take: the run is called first, then that node
    // is visited again (or its successor, when the run made it leave).
    BehaviourUpdateBatch* const batch = m_Batch;
    bool batched = false;
    Detail::BehaviourWalkCursor walk{nullptr, Detail::g_BehaviourWalks};
    Detail::g_BehaviourWalks = &walk;
    for (auto it = m_Lists.begin(); it != m_Lists.end(); ++it)
    {
        Lists& lists = it->second;
        BehaviourList& main = *lists.main;
        BehaviourListNode* const end = main.End();
        const uint64_t stamp = Detail::g_BehaviourListChanges;
        const bool recorded = lists.orderStamp == stamp;
        // The recorded order is the list's own while nothing changes: walk it until a call changes a
        // list, then go on along the list from the cursor. Nothing reads the array after a change:
        // a nested walk may record it anew.
        walk.next = recorded ? main.Begin() : end;
        const Lists::Entry* const order = lists.order.data();
        size_t i = 0;
        const size_t count = recorded ? lists.order.size() - kPrefetchDistance : 0;
        // Without a batch each entry is one call: the loop keeps to the cursor, the prefetch and
        // the change check.
        if (batch == nullptr)
            for (; i < count; ++i)
            {
                walk.next = order[i + 1].node;
                __builtin_prefetch(order[i + kPrefetchDistance].behaviour);
                (order[i].behaviour->*Hook)();
                if (Detail::g_BehaviourListChanges != stamp)
                    break;
            }
        for (; batch != nullptr && i < count;)
        {
            // Nothing runs while a batch takes: the cursor is set again before any call.
            if (const size_t taken = order[i].batchable ? batch->AddRecorded(order + i, count - i, kPrefetchDistance) : 0;
                taken != 0)
            {
                batched = true;
                i += taken;
                walk.next = order[i].node;
                if (i == count)
                    break;
            }
            const Lists::Entry& entry = order[i];
            walk.next = order[i + 1].node;
            Detail::PrefetchWalkEntry(order[i + kPrefetchDistance], batch->ReadsOwners());
            if (batched)
            {
                batched = false;
                walk.next = entry.node;
                batch->Flush();
            }
            else
            {
                (entry.behaviour->*Hook)();
                ++i;
            }
            if (Detail::g_BehaviourListChanges != stamp)
                break;
        }
        if (!recorded)
        {
            lists.order.clear();
            walk.next = main.Begin();
        }
        for (BehaviourListNode* node = walk.next; node != end; node = walk.next)
        {
            walk.next = node->next;
            // A node visited again after a run is recorded once.
            if (!recorded && (lists.order.empty() || lists.order.back().node != node))
                lists.order.push_back({node, node->behaviour, node->batchable,
                                       node->batchable && batch != nullptr ? batch->ReadsBeside(*node) : nullptr});
            if (node->batchable && batch != nullptr && batch->Add(*node))
            {
                batched = true;
                continue;
            }
            if (batched)
            {
                batched = false;
                walk.next = node;
                batch->Flush();
                continue;
            }
            (node->behaviour->*Hook)();
        }
        // What a walk records holds only when no call changed a list meanwhile.
        if (!recorded)
        {
            lists.order.insert(lists.order.end(), kPrefetchDistance, Lists::Entry{end, nullptr, false, nullptr});
            lists.orderStamp = Detail::g_BehaviourListChanges == stamp ? stamp : 0;
        }
    }
    if (batched)
        batch->Flush();
    Detail::g_BehaviourWalks = walk.outer;
}

void BehaviourManager::Update() { CommonUpdate<&Behaviour::Update>(); }
void FixedBehaviourManager::Update() { CommonUpdate<&Behaviour::FixedUpdate>(); }
void LateBehaviourManager::Update() { CommonUpdate<&Behaviour::LateUpdate>(); }
void UpdateManager::Update() { CommonUpdate<&Behaviour::Update>(); }

BehaviourManager* GetBehaviourManager() { return s_BehaviourManager; }
FixedBehaviourManager* GetFixedBehaviourManager() { return s_FixedBehaviourManager; }
LateBehaviourManager* GetLateBehaviourManager() { return s_LateBehaviourManager; }
UpdateManager* GetUpdateManager() { return s_UpdateManager; }

void CreateBehaviourManagers()
{
    s_BehaviourManager = new BehaviourManager;
    s_FixedBehaviourManager = new FixedBehaviourManager;
    s_LateBehaviourManager = new LateBehaviourManager;
    s_UpdateManager = new UpdateManager;
}

void DestroyBehaviourManagers()
{
    delete s_BehaviourManager;
    s_BehaviourManager = nullptr;
    delete s_FixedBehaviourManager;
    s_FixedBehaviourManager = nullptr;
    delete s_LateBehaviourManager;
    s_LateBehaviourManager = nullptr;
    delete s_UpdateManager;
    s_UpdateManager = nullptr;
}
} // namespace Tarne
