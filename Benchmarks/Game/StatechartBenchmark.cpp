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

TestSupport::KitBenchmark& Env()
{
    static TestSupport::KitBenchmark environment("StatechartBench", &Clock);
    return environment;
}

void RunFrames(benchmark::State& state, const char* make)
{
    TestSupport::KitBenchmark& env = Env();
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
