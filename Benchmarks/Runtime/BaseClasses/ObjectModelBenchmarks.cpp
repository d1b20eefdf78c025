// Side by side: the instance-id map against std::unordered_map, derivation tests and component
// queries, the behaviour tick against a plain loop of virtual calls, and delayed calls against a
// std::multimap of the same work.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/InstanceIdMap.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/BaseClasses/TimeSource.h"
#include "Runtime/BaseClasses/Transform.h"

#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

namespace Tarne
{
namespace
{
// Measures the object model's containers and dispatch paths, mostly in pairs that do the same work
// on the same input, so that items per second can be compared directly. Benchmarks that need
// registered classes or a manager first call StartEngineCore, which performs the one-time start;
// the map benchmarks use bare containers and made-up pointers instead. Set-up and teardown sit
// outside the timed loops, except where building the container is part of the measured work. The
// two bench classes supply cheap objects, and their updates share one global counter. The
// delayed-call benchmark swaps in its own clock and must take it out again before returning.
class BenchComponent : public Component
{
public:
    static constexpr std::string_view kClassName = "BenchComponent";
    static constexpr int kClassID = 210;
    using Super = Component;
    BenchComponent(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
};

// Shared by the behaviour loops. Incrementing a global gives Update a side effect that costs
// almost nothing, so the timings show the dispatch and not the body.
int g_Work = 0;

// The list node is a member of the behaviour, so linking it allocates nothing, and its address
// must stay valid for as long as it is linked.
class BenchBehaviour : public Behaviour
{
public:
    static constexpr std::string_view kClassName = "BenchBehaviour";
    static constexpr int kClassID = 211;
    using Super = Behaviour;
    BenchBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void Update() override { benchmark::DoNotOptimize(++g_Work); }
    // Called by hand in the tick benchmark, since those behaviours are not attached to a game
    // object.
    void AddToManager() override { GetBehaviourManager()->AddBehaviour(node, 0); }
    void RemoveFromManager() override { node.Unlink(); }
    BehaviourListNode node{this};
};

// Time moves only when a benchmark assigns now, so delayed calls fall due at a chosen point and
// not by the speed of the machine. The frame count stays at 1.
struct Clock : TimeSource
{
    double GetCurTime() const override { return now; }
    int GetFrameCount() const override { return 1; }
    double now = 0.0;
};

void StartEngineCore()
{
    // A function-local static is initialised once per process, so the benchmarks can run in any
    // order or under a filter and still share one start. The bench classes have to be registered
    // here before CreateObject or a derivation test uses them.
    static const bool started = TestSupport::StartObjectModel([] {
        RegisterClassCallbacks<BenchComponent>();
        RegisterClassCallbacks<BenchBehaviour>();
    });
    benchmark::DoNotOptimize(started);
}

// Ids as the engine makes them: run-time ids descend in steps of 2. Shuffled by seed, so that
// lookups do not walk the nodes of std::unordered_map in the order they were allocated.
std::vector<int32_t> Ids(int count, unsigned seed = 7)
{
    std::vector<int32_t> ids(static_cast<size_t>(count));
    // For a count of 3 this gives -12, -14 and -16 before the shuffle, with no duplicates.
    for (int i = 0; i < count; ++i)
        ids[static_cast<size_t>(i)] = -12 - 2 * i;
    // The fixed seed gives both map types the same sequence. Another seed permutes the same set of
    // ids, so a second order still finds every id.
    std::shuffle(ids.begin(), ids.end(), std::mt19937(seed));
    return ids;
}

// Makes a distinct, non-null, 16-byte aligned pointer value without creating an object: -12
// becomes 192 and -14 becomes 224. The maps only store it; it must not be dereferenced. Widening
// to intptr_t before the multiplication keeps large ids from overflowing 32 bits.
Object* Fake(int32_t id) { return reinterpret_cast<Object*>(static_cast<intptr_t>(id) * -16); }

void BM_IdMapInsertFindErase(benchmark::State& state)
{
    const std::vector<int32_t> ids = Ids(static_cast<int>(state.range(0)));
    // Finds and erases run in a different order from the inserts, so neither benefits from
    // replaying the insertion sequence.
    const std::vector<int32_t> order = Ids(static_cast<int>(state.range(0)), 11);
    for (auto _ : state)
    {
        // The map is made inside the timed loop, so growing from empty and the final destruction
        // count towards the result.
        InstanceIdMap map;
        for (int32_t id : ids)
            map.Insert(id, Fake(id));
        for (int32_t id : order)
            benchmark::DoNotOptimize(map.Find(id));
        for (int32_t id : order)
            map.Erase(id);
    }
    // Three operations per id: 1,000 ids count as 3,000 items per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()) * 3);
}
BENCHMARK(BM_IdMapInsertFindErase)->Arg(1000)->Arg(100000);

void BM_UnorderedMapInsertFindErase(benchmark::State& state)
{
    const std::vector<int32_t> ids = Ids(static_cast<int>(state.range(0)));
    const std::vector<int32_t> order = Ids(static_cast<int>(state.range(0)), 11);
    for (auto _ : state)
    {
        std::unordered_map<int, Object*> map;
        for (int32_t id : ids)
            map.emplace(id, Fake(id));
        for (int32_t id : order)
        {
            auto it = map.find(id);
            // The end check yields null for a miss, so both maps deliver a plain pointer as their
            // result.
            benchmark::DoNotOptimize(it != map.end() ? it->second : nullptr);
        }
        for (int32_t id : order)
            map.erase(id);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()) * 3);
}
BENCHMARK(BM_UnorderedMapInsertFindErase)->Arg(1000)->Arg(100000);

// Lookups of 100,000 live ids: Arg 1 is one unbroken run, as a level load makes them; Arg 1024
// keeps one object of every 1024 made, the pattern that piles up in a table indexed by id bits.
std::vector<int32_t> LiveIds(int count, int spacing, unsigned seed)
{
    std::vector<int32_t> ids = Ids(count, seed);
    // Stretches the distance from -12 and leaves -12 itself in place. With a spacing of 1024, -14
    // lies 2 away and becomes -12 - 2 * 1024 = -2060. The farthest of 100,000 ids lands near -205
    // million, still well within int32_t.
    for (int32_t& id : ids)
        id = -12 - (-12 - id) * spacing;
    return ids;
}

void BM_IdMapFind(benchmark::State& state)
{
    const int spacing = static_cast<int>(state.range(0));
    const std::vector<int32_t> ids = LiveIds(100000, spacing, 7);
    const std::vector<int32_t> order = LiveIds(100000, spacing, 11);
    // Filled once before timing, so the loop measures lookups in a map that no longer changes.
    InstanceIdMap map;
    for (int32_t id : ids)
        map.Insert(id, Fake(id));
    for (auto _ : state)
        for (int32_t id : order)
            benchmark::DoNotOptimize(map.Find(id));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}
BENCHMARK(BM_IdMapFind)->Arg(1)->Arg(1024);

void BM_UnorderedMapFind(benchmark::State& state)
{
    const int spacing = static_cast<int>(state.range(0));
    const std::vector<int32_t> ids = LiveIds(100000, spacing, 7);
    const std::vector<int32_t> order = LiveIds(100000, spacing, 11);
    std::unordered_map<int, Object*> map;
    for (int32_t id : ids)
        map.emplace(id, Fake(id));
    for (auto _ : state)
        for (int32_t id : order)
        {
            auto it = map.find(id);
            benchmark::DoNotOptimize(it != map.end() ? it->second : nullptr);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}
BENCHMARK(BM_UnorderedMapFind)->Arg(1)->Arg(1024);

void BM_IsDerivedFrom(benchmark::State& state)
{
    StartEngineCore();
    // The last two entries are the ids of the bench classes. Every class is tested against every
    // class, itself included, which makes 10 * 10 = 100 tests per iteration and mixes positive
    // with negative answers.
    const int classes[] = {1, 2, 4, 8, 18, 78, 98, 130, 210, 211};
    for (auto _ : state)
        for (int derived : classes)
            for (int base : classes)
                benchmark::DoNotOptimize(ClassRegistry::IsDerivedFrom(derived, base));
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_IsDerivedFrom);

// 1000 game objects with a transform and 7 other components; the queried class sits last.
void BM_ComponentQueries(benchmark::State& state)
{
    StartEngineCore();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 1000; ++i)
    {
        GameObject* go = CreateObject<GameObject>();
        go->AddComponentInternal(CreateObject<Transform>());
        for (int c = 0; c < 6; ++c)
            go->AddComponentInternal(CreateObject<BenchComponent>());
        // Added after the transform and six plain components, so it has index 7 and a
        // front-to-back search passes seven others first.
        go->AddComponentInternal(CreateObject<BenchBehaviour>());
        objects.push_back(go);
    }
    for (auto _ : state)
        for (GameObject* go : objects)
        {
            benchmark::DoNotOptimize(go->QueryComponentByClassID(BenchBehaviour::kClassID));
            benchmark::DoNotOptimize(go->QueryComponentDerivedFrom(Behaviour::kClassID));
        }
    // Two queries on each of 1,000 objects.
    state.SetItemsProcessed(state.iterations() * 2000);
    for (GameObject* go : objects)
    {
        while (go->GetComponentCount() > 0)
        {
            // The pointer is fetched before the slot is removed, and the component is detached
            // before it is destroyed, so the game object does not hold a pointer to a dead
            // component. Taking index 0 repeatedly ends when the count reaches zero.
            Component* c = go->GetComponentAtIndex(0);
            go->RemoveComponentAtIndex(0);
            Object::DestroyAndUnregister(c);
        }
        Object::DestroyAndUnregister(go);
    }
}
BENCHMARK(BM_ComponentQueries);

void BM_BehaviourManagerTick(benchmark::State& state)
{
    StartEngineCore();
    std::vector<BenchBehaviour*> behaviours;
    for (int i = 0; i < 10000; ++i)
    {
        BenchBehaviour* b = new BenchBehaviour(kMemBaseObject, CreateNormal);
        b->AddToManager();
        behaviours.push_back(b);
    }
    for (auto _ : state)
        GetBehaviourManager()->Update();
    state.SetItemsProcessed(state.iterations() * 10000);
    for (BenchBehaviour* b : behaviours)
        delete b;
}
BENCHMARK(BM_BehaviourManagerTick);

// The floor: the same behaviours, one virtual Update each from a plain vector.
void BM_PlainVirtualLoop(benchmark::State& state)
{
    StartEngineCore();
    std::vector<Behaviour*> items;
    for (int i = 0; i < 10000; ++i)
        items.push_back(new BenchBehaviour(kMemBaseObject, CreateNormal));
    for (auto _ : state)
        for (Behaviour* item : items)
        {
            // Hides the pointer from the optimiser, so the call below is not resolved from
            // knowledge of how the object was made.
            benchmark::DoNotOptimize(item);
            item->Update();
        }
    state.SetItemsProcessed(state.iterations() * 10000);
    for (Behaviour* item : items)
        delete item;
}
BENCHMARK(BM_PlainVirtualLoop);

// The list alone: the same behaviours linked as the manager links them, walked without the
// manager's cursor. The gap to the plain loop is what walking intrusive nodes costs.
void BM_IntrusiveListLoop(benchmark::State& state)
{
    StartEngineCore();
    BehaviourList list;
    std::vector<BenchBehaviour*> items;
    for (int i = 0; i < 10000; ++i)
    {
        items.push_back(new BenchBehaviour(kMemBaseObject, CreateNormal));
        list.PushBack(items.back()->node);
    }
    // The next link is read after Update has run, which works because this Update neither unlinks
    // nor deletes its node.
    for (auto _ : state)
        for (BehaviourListNode* node = list.Begin(); node != list.End(); node = node->next)
        {
            benchmark::DoNotOptimize(node);
            node->behaviour->Update();
        }
    state.SetItemsProcessed(state.iterations() * 10000);
    // The nodes live inside the items, so the list lets go of them while they still exist.
    list.Clear();
    for (BenchBehaviour* item : items)
        delete item;
}
BENCHMARK(BM_IntrusiveListLoop);

// Ignores its object argument, which lets the multimap version pass a pointer that refers to
// nothing.
void NoOp(Object*, void* userData) { benchmark::DoNotOptimize(userData); }

// 10k calls added at spread times, then run by one update each.
void BM_DelayedCalls(benchmark::State& state)
{
    StartEngineCore();
    Clock clock;
    // The global time source now points at a local variable, so it must be reset before this
    // function returns.
    SetTimeSource(&clock);
    DelayedCallManager* manager = CreateObject<DelayedCallManager>();
    Object* owner = CreateObject<BenchComponent>();
    for (auto _ : state)
    {
        // Time goes back to zero before the calls are added; otherwise the delays of later
        // iterations would count from 10 seconds.
        clock.now = 0.0;
        // Delays run from 0.001 to 0.977 seconds. As 10,000 exceeds 977, each delay is used by 10
        // or 11 calls, so equal due times are part of the load.
        for (int i = 0; i < 10000; ++i)
            manager->CallDelayed(&NoOp, owner, 0.001f * static_cast<float>(i % 977 + 1), nullptr, 0.0f, nullptr,
                                 DelayedCallManager::kAfterUpdate);
        // Far beyond the longest delay, so one update finds the whole batch due.
        clock.now = 10.0;
        manager->Update(DelayedCallManager::kAfterUpdate);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    Object::DestroyAndUnregister(owner);
    Object::DestroyAndUnregister(manager);
    SetTimeSource(nullptr);
}
BENCHMARK(BM_DelayedCalls);

void BM_MultimapCalls(benchmark::State& state)
{
    struct Call
    {
        void (*callback)(Object*, void*);
        int object;
        void* userData;
    };
    // A placeholder that is passed on but never read through.
    Object* owner = reinterpret_cast<Object*>(16);
    for (auto _ : state)
    {
        std::multimap<double, Call> calls;
        for (int i = 0; i < 10000; ++i)
            calls.emplace(0.001 * (i % 977 + 1), Call{&NoOp, -12, nullptr});
        // Emptiness is tested first, because begin() of an empty map must not be dereferenced.
        while (!calls.empty() && calls.begin()->first <= 10.0)
        {
            // Copied out before the erase, which destroys the element, so the callback runs after
            // its entry has gone.
            const Call call = calls.begin()->second;
            calls.erase(calls.begin());
            call.callback(owner, call.userData);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_MultimapCalls);
} // namespace
} // namespace Tarne
