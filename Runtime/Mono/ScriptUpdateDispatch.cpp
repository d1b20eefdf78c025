#include "Runtime/Mono/ScriptUpdateDispatch.h"

#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingMethod.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
// ScriptUpdateDispatcher.Dispatch (slots, pending, first, end, released, releasedCount, stoppedAt)
// through the runtime's unmanaged thunk: the exception of the entry at stoppedAt, or null when the
// run is done.
using DispatchFunction = MonoObject* (*)(void*, void*, int32_t, int32_t, void*, int32_t, void*, MonoException**);

struct Dispatcher
{
    uint32_t generation = 1; // slots of another generation are stale; 0 is never current
    MonoMethod* registerMethod = nullptr;
    DispatchFunction dispatch = nullptr;
    int32_t nextSlot = 0;
    std::vector<int32_t> freeSlots; // cleared on the managed side, ready again
    std::mutex releasedMutex;
    std::vector<int32_t> released; // under releasedMutex: to clear with the next run
    // Counts slot releases and dispatcher restarts: a take made before one may hold a stale slot.
    std::atomic<uint64_t> releases{0};
};

Dispatcher& State()
{
    static Dispatcher dispatcher;
    return dispatcher;
}

class ScriptUpdateBatch final : public BehaviourUpdateBatch
{
public:
    explicit ScriptUpdateBatch(int methodIndex) : m_MethodIndex(methodIndex), m_Dispatcher(State()) {}

    bool Add(BehaviourListNode& node) override;
    size_t AddRecorded(const Detail::BehaviourWalkEntry* entries, size_t count, size_t ahead) override;
    void Flush() override;
    // Add asks the owner's game object whether it is active.
    const void* ReadsBeside(BehaviourListNode& node) override
    {
        const GameObject* object = node.behaviour->GetGameObjectPtr();
        return object != nullptr ? object->GetActiveCacheAddress() : nullptr;
    }

private:
    // Add's way for a behaviour it has to read: kept out of line so that the common way stays light.
    [[gnu::noinline]] bool AddChecked(BehaviourListNode& node, size_t index, uint64_t listChanges, uint64_t releases);
    int32_t SlotOf(Dispatcher& dispatcher, MonoBehaviour& behaviour, ScriptingObjectPtr instance);
    void CallRun();
    // The behaviours' own calls for the entries from `from` on that are still pending.
    void CallOneByOne(size_t from);

    const int m_MethodIndex;
    Dispatcher& m_Dispatcher;
    bool m_Running = false; // a walk nested in a running batch calls its updates one by one
    struct Taken
    {
        MonoBehaviour* behaviour; // to touch only while its entry is pending
        int instanceID;           // the context of an exception its update throws
        // The list changes and slot releases when it was taken. While both are unchanged, the same
        // behaviour at the same place passes the checks again with the same slot: what they test
        // changes only with a list change (disabling, deactivating, destroying unlink it), a
        // release (its instance going) or Start, which it had already run.
        uint64_t listChanges;
        uint64_t releases;
    };
    // One entry per update taken, as the managed dispatcher reads them; the first m_Count belong to
    // the current run, the rest to earlier runs, kept for a run that takes the same behaviours again.
    size_t m_Count = 0;
    size_t m_Checked = 0; // entries of the current run taken after reading their behaviours
    std::vector<int32_t> m_Slots;
    std::vector<int32_t> m_Pending; // cleared when the behaviour leaves its list before its turn
    std::vector<Taken> m_Taken;
    std::vector<int32_t> m_Released;
};

ScriptUpdateBatch s_UpdateBatch(kUpdateMethod);
ScriptUpdateBatch s_FixedUpdateBatch(kFixedUpdateMethod);
ScriptUpdateBatch s_LateUpdateBatch(kLateUpdateMethod);

int32_t AcquireSlot(Dispatcher& dispatcher)
{
    if (dispatcher.freeSlots.empty())
        return dispatcher.nextSlot++;
    const int32_t slot = dispatcher.freeSlots.back();
    dispatcher.freeSlots.pop_back();
    return slot;
}

int32_t ScriptUpdateBatch::SlotOf(Dispatcher& dispatcher, MonoBehaviour& behaviour, ScriptingObjectPtr instance)
{
    ScriptUpdateSlots& slots = behaviour.GetUpdateSlots();
    if (slots.generation != dispatcher.generation)
    {
        slots = ScriptUpdateSlots();
        slots.generation = dispatcher.generation;
    }
    int32_t& slot = slots.slots[m_MethodIndex];
    if (slot != ScriptUpdateSlots::kNone)
        return slot;
    ScriptingMethod* method = behaviour.GetMethod(m_MethodIndex);
    MonoReflectionMethod* info = method != nullptr && method->instance
                                     ? mono_method_get_object(mono_domain_get(), method->method, nullptr)
                                     : nullptr;
    if (info == nullptr)
        return slot = ScriptUpdateSlots::kNotDispatchable;
    int32_t chosen = AcquireSlot(dispatcher);
    void* arguments[] = {&chosen, instance, info};
    MonoObject* thrown = nullptr;
    MonoObject* made = mono_runtime_invoke(dispatcher.registerMethod, nullptr, arguments, &thrown);
    if (thrown != nullptr || made == nullptr || *static_cast<MonoBoolean*>(mono_object_unbox(made)) == 0)
    {
        dispatcher.freeSlots.push_back(chosen);
        return slot = ScriptUpdateSlots::kNotDispatchable;
    }
    return slot = chosen;
}

bool ScriptUpdateBatch::Add(BehaviourListNode& node)
{
    if (m_Running || m_Dispatcher.dispatch == nullptr)
        return false;
    const uint64_t listChanges = Detail::g_BehaviourListChanges;
    const uint64_t releases = m_Dispatcher.releases.load(std::memory_order_relaxed);
    const size_t index = m_Count;
    // A frame whose lists are as the last one left them takes the same behaviours in the same
    // places: the entry is still right, and the behaviour itself need not be read.
    if (index < m_Taken.size())
    {
        const Taken& earlier = m_Taken[index];
        if (earlier.behaviour == node.behaviour && earlier.listChanges == listChanges && earlier.releases == releases)
        {
            Take(node, static_cast<uint32_t>(index));
            m_Pending[index] = 1;
            m_Count = index + 1;
            return true;
        }
    }
    return AddChecked(node, index, listChanges, releases);
}

size_t ScriptUpdateBatch::AddRecorded(const Detail::BehaviourWalkEntry* entries, size_t count, size_t ahead)
{
    if (m_Running || m_Dispatcher.dispatch == nullptr)
        return 0;
    const uint64_t listChanges = Detail::g_BehaviourListChanges;
    const uint64_t releases = m_Dispatcher.releases.load(std::memory_order_relaxed);
    const bool readsOwners = ReadsOwners();
    // Add's test of the entry kept from the last run, in one loop over the run; the recorded owner
    // is the node's own (a node never changes owner).
    // The arrays in locals: the take's stores into the nodes would otherwise reload them each time.
    // AddChecked may grow them.
    const Taken* kept = m_Taken.data();
    size_t keptCount = m_Taken.size();
    int32_t* pending = m_Pending.data();
    size_t index = m_Count;
    size_t taken = 0;
    for (; taken < count; ++taken, ++index)
    {
        const Detail::BehaviourWalkEntry& entry = entries[taken];
        Detail::PrefetchWalkEntry(entries[taken + ahead], readsOwners);
        if (!entry.batchable)
            break;
        if (index < keptCount)
        {
            const Taken& earlier = kept[index];
            if (earlier.behaviour == entry.behaviour && earlier.listChanges == listChanges &&
                earlier.releases == releases)
            {
                Take(*entry.node, static_cast<uint32_t>(index));
                pending[index] = 1;
                continue;
            }
        }
        if (!AddChecked(*entry.node, index, listChanges, releases))
            break;
        kept = m_Taken.data();
        keptCount = m_Taken.size();
        pending = m_Pending.data();
    }
    m_Count = index;
    return taken;
}

bool ScriptUpdateBatch::AddChecked(BehaviourListNode& node, size_t index, uint64_t listChanges, uint64_t releases)
{
    // Batchable nodes belong to script behaviours.
    auto* const behaviour = static_cast<MonoBehaviour*>(node.behaviour);
    // The checks are those of the behaviour's own update call; what they test changes only through
    // leaving the list, which the run sees.
    ScriptingObjectPtr instance = behaviour->GetInstance();
    if (instance == nullptr || !behaviour->GetDidStart() || !behaviour->IsActive())
        return false;
    const int32_t slot = SlotOf(m_Dispatcher, *behaviour, instance);
    if (slot < 0)
        return false;
    Take(node, static_cast<uint32_t>(index));
    ++m_Checked;
    const Taken taken{behaviour, behaviour->GetInstanceID(), listChanges, releases};
    if (index < m_Taken.size())
    {
        m_Slots[index] = slot;
        m_Pending[index] = 1;
        m_Taken[index] = taken;
    }
    else
    {
        m_Slots.push_back(slot);
        m_Pending.push_back(1);
        m_Taken.push_back(taken);
    }
    m_Count = index + 1;
    return true;
}

void ScriptUpdateBatch::CallOneByOne(size_t from)
{
    for (size_t i = from; i < m_Count; ++i)
        if (m_Pending[i] != 0)
            m_Taken[i].behaviour->CallUpdateMethod(m_MethodIndex);
}

void ScriptUpdateBatch::CallRun()
{
    Dispatcher& dispatcher = State();
    {
        std::lock_guard<std::mutex> lock(dispatcher.releasedMutex);
        m_Released.swap(dispatcher.released);
    }
    const auto end = static_cast<int32_t>(m_Count);
    int32_t first = 0;
    while (first < end)
    {
        // A script update that threw may have stopped the dispatcher: the rest get their own calls.
        if (dispatcher.dispatch == nullptr)
        {
            m_Released.clear(); // slots of the stopped dispatcher
            CallOneByOne(static_cast<size_t>(first));
            return;
        }
        int32_t stoppedAt = first;
        MonoException* failed = nullptr;
        MonoObject* thrown = dispatcher.dispatch(m_Slots.data(), m_Pending.data(), first, end, m_Released.data(),
                                                 static_cast<int32_t>(m_Released.size()), &stoppedAt, &failed);
        dispatcher.freeSlots.insert(dispatcher.freeSlots.end(), m_Released.begin(), m_Released.end());
        m_Released.clear();
        if (failed != nullptr)
        {
            // The dispatcher itself failed before calling the entry at stoppedAt: that one and the
            // rest still get their calls.
            Scripting::LogException(failed, 0, std::string());
            CallOneByOne(static_cast<size_t>(std::max(first, stoppedAt)));
            return;
        }
        if (thrown == nullptr || stoppedAt < first || stoppedAt >= end)
            return;
        const int context = m_Taken[static_cast<size_t>(stoppedAt)].instanceID;
        Scripting::LogException(reinterpret_cast<MonoException*>(thrown), context, std::string());
        first = stoppedAt + 1;
    }
}

void ScriptUpdateBatch::Flush()
{
    if (m_Count == 0)
        return;
    m_Running = true;
    BeginCalls(m_Pending.data());
    CallRun();
    EndCalls();
    SetReadsOwners(m_Checked != 0);
    m_Count = 0; // the entries stay for the next run
    m_Checked = 0;
    m_Running = false;
}

void Install(BaseBehaviourManager* manager, BehaviourUpdateBatch* batch)
{
    if (manager != nullptr)
        manager->SetUpdateBatch(batch);
}

void Uninstall(BaseBehaviourManager* manager, BehaviourUpdateBatch* batch)
{
    if (manager != nullptr && manager->GetUpdateBatch() == batch)
        manager->SetUpdateBatch(nullptr);
}
} // namespace

namespace ScriptUpdateDispatch
{
bool Start()
{
    Stop();
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* klass = manager != nullptr ? manager->FindClass("TarneEngine", "ScriptUpdateDispatcher") : nullptr;
    MonoMethod* registerMethod = klass != nullptr ? mono_class_get_method_from_name(klass, "Register", 3) : nullptr;
    MonoMethod* dispatchMethod = klass != nullptr ? mono_class_get_method_from_name(klass, "Dispatch", 7) : nullptr;
    if (registerMethod == nullptr || dispatchMethod == nullptr || !Scripting::CheckCurrentThreadAttached())
        return false;
    Dispatcher& dispatcher = State();
    dispatcher.registerMethod = registerMethod;
    dispatcher.dispatch = reinterpret_cast<DispatchFunction>(mono_method_get_unmanaged_thunk(dispatchMethod));
    if (dispatcher.dispatch == nullptr)
        return false;
    Install(GetBehaviourManager(), &s_UpdateBatch);
    Install(GetFixedBehaviourManager(), &s_FixedUpdateBatch);
    Install(GetLateBehaviourManager(), &s_LateUpdateBatch);
    return true;
}

void Stop()
{
    Uninstall(GetBehaviourManager(), &s_UpdateBatch);
    Uninstall(GetFixedBehaviourManager(), &s_FixedUpdateBatch);
    Uninstall(GetLateBehaviourManager(), &s_LateUpdateBatch);
    Dispatcher& dispatcher = State();
    std::lock_guard<std::mutex> lock(dispatcher.releasedMutex);
    ++dispatcher.generation;
    if (dispatcher.generation == 0)
        ++dispatcher.generation;
    dispatcher.registerMethod = nullptr;
    dispatcher.dispatch = nullptr;
    dispatcher.nextSlot = 0;
    dispatcher.freeSlots.clear();
    dispatcher.released.clear();
    dispatcher.releases.fetch_add(1, std::memory_order_relaxed);
}

void ReleaseSlots(ScriptUpdateSlots& slots)
{
    Dispatcher& dispatcher = State();
    {
        std::lock_guard<std::mutex> lock(dispatcher.releasedMutex);
        if (slots.generation == dispatcher.generation)
            for (int32_t slot : slots.slots)
                if (slot >= 0)
                    dispatcher.released.push_back(slot);
    }
    dispatcher.releases.fetch_add(1, std::memory_order_relaxed);
    slots = ScriptUpdateSlots();
}
} // namespace ScriptUpdateDispatch
} // namespace Tarne
