// The state-machine kit's frame cost: 200 machines running one action each against 200 plain
// behaviours calling the same action's OnUpdate from their Update, one frame of update phases
// (Update, then LateUpdate, which a chart without late work leaves alone). The goal is at most 1.5x.
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/GameBenchmarkHost.h"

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
double Clock() { return s_Now; }

// The engine with the kit and the benchmark's classes, made once for the run.
struct Environment
{
    MonoManager* manager = nullptr;
    MonoClass* bench = nullptr;

    Environment()
    {
        const std::filesystem::path managed =
            TestSupport::StartBenchmarkRuntime({TARNE_ENGINE_DLL, TARNE_GAME_KITS_DLL, TARNE_GAME_BENCH_DLL});
        TestSupport::StartGameBenchmarkScripting(&Clock);
        bench = TestSupport::LoadGameBenchmarkClass(manager, {"TarneEngine.dll", "", "TarneKits.dll", "TarneGameBenchmarks.dll"},
                                                    3, "TarneGame.Benchmarks", "StatechartBench");
        TestSupport::RemoveBenchmarkManagedFolder(managed);
    }

    // `count` < 0 calls the method without arguments.
    void Call(const char* method, int count)
    {
        void* args[] = {&count};
        TestSupport::InvokeGameBenchmark(TestSupport::GameBenchmarkMethod(bench, method, count < 0 ? 0 : 1),
                                         count < 0 ? nullptr : args);
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void RunFrames(benchmark::State& state, const char* make)
{
    Environment& env = Env();
    env.Call(make, kCount);
    BehaviourManager& updates = *GetBehaviourManager();
    LateBehaviourManager& late = *GetLateBehaviourManager();
    updates.Update(); // joins the lists
    late.Update();
    for (auto _ : state)
    {
        updates.Update();
        late.Update();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    env.Call("DestroyAll", -1);
}

void BM_Behaviours200(benchmark::State& state)
{
    RunFrames(state, "MakeBehaviours");
}
BENCHMARK(BM_Behaviours200)->Unit(benchmark::kMicrosecond);

void BM_Charts200(benchmark::State& state)
{
    RunFrames(state, "MakeCharts");
}
BENCHMARK(BM_Charts200)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
