// The widget kit's tweens for a frame: 200 running position, scale and alpha tweens on the real
// clock, stepped by the kit's tween driver in the update phase (BM_Tweens200), against one managed
// loop setting the same values on the same objects by plain interpolation (BM_LerpLoop200). The
// goal is at most 1.5x. Each frame advances the clock by 1/60 s and the time manager by a frame,
// on both sides.
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdlib>
#include <filesystem>

namespace Tarne
{
namespace
{
constexpr int kCount = 200;

double s_Now = 0.0;
double Clock()
{
    return s_Now;
}

struct Environment
{
    MonoManager* manager = nullptr;
    MonoClass* bench = nullptr;

    Environment()
    {
        const std::filesystem::path managed =
            TestSupport::StartBenchmarkRuntime({TARNE_ENGINE_DLL, TARNE_GAME_KITS_DLL, TARNE_GAME_BENCH_DLL});
        if (!TestSupport::StartObjectModel([] {
                RegisterScriptingClasses();
                RegisterClassCallbacks<TimeManager>();
            }))
            std::abort();
        InstallComponentRules();
        TagManager::RegisterDefaultTagsAndLayers();
        GetManagerContext().SetManager(ManagerContext::kDelayedCallManager, CreateObject<DelayedCallManager>());
        TimeManager::SetPlatformClock(&Clock);
        GetManagerContext().SetManager(ManagerContext::kTimeManager, CreateObject<TimeManager>());
        manager = CreateObject<MonoManager>();
        manager->AssemblyNames() = {"TarneEngine.dll", "", "TarneKits.dll", "TarneGameBenchmarks.dll"};
        manager->AwakeAfterLoad();
        bench = mono_class_from_name(manager->GetImage(3), "TarneGame.Benchmarks", "WidgetTweenBench");
        if (bench == nullptr)
            std::abort();
        TestSupport::RemoveBenchmarkManagedFolder(managed);
    }

    void Call(const char* method, int count)
    {
        MonoMethod* found = mono_class_get_method_from_name(bench, method, count < 0 ? 0 : 1);
        if (found == nullptr)
            std::abort();
        void* args[] = {&count};
        MonoObject* exception = nullptr;
        mono_runtime_invoke(found, nullptr, count < 0 ? nullptr : args, &exception);
        if (exception != nullptr)
            std::abort();
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void NextFrame()
{
    s_Now += 1.0 / 60.0;
    GetTimeManager()->Update();
}

void BM_Tweens200(benchmark::State& state)
{
    Environment& env = Env();
    env.Call("MakeTweens", kCount);
    BehaviourManager& updates = *GetBehaviourManager();
    NextFrame();
    updates.Update(); // joins the lists and starts the tweens
    for (auto _ : state)
    {
        NextFrame();
        updates.Update();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    env.Call("DestroyAll", -1);
}
BENCHMARK(BM_Tweens200)->Unit(benchmark::kMicrosecond);

void BM_LerpLoop200(benchmark::State& state)
{
    Environment& env = Env();
    env.Call("MakeLoop", kCount);
    BehaviourManager& updates = *GetBehaviourManager();
    NextFrame();
    updates.Update();
    for (auto _ : state)
    {
        NextFrame();
        updates.Update();
        env.Call("LerpFrame", -1);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    env.Call("DestroyAll", -1);
}
BENCHMARK(BM_LerpLoop200)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
