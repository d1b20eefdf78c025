// One frame's behaviour updates, side by side: 10k script behaviours with an empty Update (the cost
// of crossing into managed code) against 10k native behaviours with an empty Update, and 10k
// coroutines that yield null each frame (their update-phase delayed-call pass). Then the engine's
// whole frame without rendering (the player loop with no GL work) over a scene of 1k objects with
// one script behaviour each, against the same scene with native behaviours.
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace Tarne
{
namespace
{

constexpr int kBehaviours = 10000;
constexpr int kSceneObjects = 1000;

int g_Work = 0;

class EmptyNativeBehaviour : public Behaviour
{
public:
    static constexpr std::string_view kClassName = "EmptyNativeBehaviour";
    static constexpr int kClassID = 212;
    using Super = Behaviour;
    EmptyNativeBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void Update() override { benchmark::DoNotOptimize(++g_Work); }
    void AddToManager() override { GetBehaviourManager()->AddBehaviour(node, 0); }
    void RemoveFromManager() override { node.Unlink(); }
    BehaviourListNode node{this};
};

double s_Now = 0.0;
double Clock() { return s_Now; }

// The engine with the test assembly's script classes, one time manager and one delayed-call
// manager, made once for the whole run.
struct Environment
{
    MonoManager* manager = nullptr;
    TimeManager* time = nullptr;

    Environment()
    {
        const std::filesystem::path managed = TestSupport::StartBenchmarkRuntime();
        if (!TestSupport::StartObjectModel([] {
                RegisterScriptingClasses();
                RegisterClassCallbacks<TimeManager>();
                RegisterClassCallbacks<EmptyNativeBehaviour>();
            }))
            std::abort();
        InstallComponentRules();
        TagManager::RegisterDefaultTagsAndLayers();
        GetManagerContext().SetManager(ManagerContext::kDelayedCallManager, CreateObject<DelayedCallManager>());
        TimeManager::SetPlatformClock(&Clock);
        time = CreateObject<TimeManager>();
        GetManagerContext().SetManager(ManagerContext::kTimeManager, time);
        manager = CreateObject<MonoManager>();
        manager->AssemblyNames() = {"TarneEngine.dll", "", "TarneEngineTests.dll"};
        manager->AwakeAfterLoad();
        TestSupport::RemoveBenchmarkManagedFolder(managed);
    }

    MonoScript* Script(const char* name)
    {
        MonoClass* klass = mono_class_from_name(manager->GetImage(2), "GameScripts", name);
        if (klass == nullptr)
            std::abort();
        MonoScript* script = manager->FindRuntimeScript(klass);
        return script != nullptr ? script : CreateRuntimeMonoScript(klass);
    }

    // Game objects with one component each; destroyed when the benchmark ends.
    std::vector<GameObject*> Populate(int classID, MonoScript* script, int count = kBehaviours)
    {
        std::vector<GameObject*> made;
        for (int i = 0; i < count; ++i)
        {
            GameObject* go = CreateGameObjectWithTransform("bench");
            std::string error;
            if (AddComponent(*go, classID, script, &error) == nullptr)
                std::abort();
            made.push_back(go);
        }
        return made;
    }

    // A frame's time step, then the delayed calls of the update phase.
    void Tick()
    {
        s_Now += 0.02;
        time->Update();
        GetDelayedCallManager()->Update(DelayedCallManager::kAfterUpdate);
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void DestroyAll(std::vector<GameObject*>& made)
{
    for (GameObject* go : made)
        DestroyObjectChecked(go, false);
    made.clear();
}

void RunUpdates(benchmark::State& state, std::vector<GameObject*> made)
{
    BehaviourManager& updates = *GetBehaviourManager();
    updates.Update(); // joins the lists and runs every pending Start
    for (auto _ : state)
        updates.Update();
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    DestroyAll(made);
}

void BM_EmptyUpdate_Native(benchmark::State& state)
{
    RunUpdates(state, Env().Populate(EmptyNativeBehaviour::kClassID, nullptr));
}
BENCHMARK(BM_EmptyUpdate_Native)->Unit(benchmark::kMicrosecond);

// Argument 0: each script update is its own crossing into the runtime (the managers' batches taken
// away for the run), the baseline of argument 1, the engine's way: one crossing per run of updates.
class ScriptUpdateCalls
{
public:
    explicit ScriptUpdateCalls(const benchmark::State& state)
    {
        if (state.range(0) != 0)
            return;
        Env(); // the managers exist once the environment does, whichever benchmark runs first
        for (BaseBehaviourManager* manager : Managers())
        {
            m_Batches.push_back(manager->GetUpdateBatch());
            manager->SetUpdateBatch(nullptr);
        }
    }
    ~ScriptUpdateCalls()
    {
        for (size_t i = 0; i < m_Batches.size(); ++i)
            Managers()[i]->SetUpdateBatch(m_Batches[i]);
    }
    ScriptUpdateCalls(const ScriptUpdateCalls&) = delete;
    ScriptUpdateCalls& operator=(const ScriptUpdateCalls&) = delete;

private:
    static std::vector<BaseBehaviourManager*> Managers()
    {
        return {GetBehaviourManager(), GetFixedBehaviourManager(), GetLateBehaviourManager()};
    }
    std::vector<BehaviourUpdateBatch*> m_Batches;
};

void BM_EmptyUpdate_Script(benchmark::State& state)
{
    ScriptUpdateCalls calls(state);
    RunUpdates(state, Env().Populate(MonoBehaviour::kClassID, Env().Script("EmptyUpdate")));
}
BENCHMARK(BM_EmptyUpdate_Script)->ArgName("runs")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CoroutinesYieldingNull(benchmark::State& state)
{
    Environment& env = Env();
    std::vector<GameObject*> made = env.Populate(MonoBehaviour::kClassID, env.Script("NullYielder"));
    env.Tick(); // Start runs and each coroutine makes its first yield
    env.Tick();
    for (auto _ : state)
        env.Tick();
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    DestroyAll(made);
}
BENCHMARK(BM_CoroutinesYieldingNull)->Unit(benchmark::kMicrosecond);

void RunPlayerFrames(benchmark::State& state, std::vector<GameObject*> made)
{
    // The first frames join the lists and run every Start.
    for (int i = 0; i < 2; ++i)
    {
        s_Now += 0.02;
        PlayerLoop(true, false, nullptr);
    }
    for (auto _ : state)
    {
        s_Now += 0.02;
        PlayerLoop(true, false, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kSceneObjects);
    DestroyAll(made);
}

void BM_PlayerFrame_NativeUpdates(benchmark::State& state)
{
    RunPlayerFrames(state, Env().Populate(EmptyNativeBehaviour::kClassID, nullptr, kSceneObjects));
}
BENCHMARK(BM_PlayerFrame_NativeUpdates)->Unit(benchmark::kMicrosecond);

void BM_PlayerFrame_ScriptUpdates(benchmark::State& state)
{
    ScriptUpdateCalls calls(state);
    RunPlayerFrames(state, Env().Populate(MonoBehaviour::kClassID, Env().Script("EmptyUpdate"), kSceneObjects));
}
BENCHMARK(BM_PlayerFrame_ScriptUpdates)->ArgName("runs")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
