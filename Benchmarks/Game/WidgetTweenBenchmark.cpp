// The widget kit's tweens for a frame: 200 running position, scale and alpha tweens on the real
// clock, stepped by the kit's tween driver in the update phase (BM_Tweens200), against one managed
// loop setting the same values on the same objects by plain interpolation (BM_LerpLoop200). The
// goal is at most 1.5x. Each frame advances the clock by 1/60 s and the time manager by a frame,
// on both sides.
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
double Clock()
{
    return s_Now;
}

TestSupport::KitBenchmark& Env()
{
    static TestSupport::KitBenchmark environment("WidgetTweenBench", &Clock);
    return environment;
}

void NextFrame()
{
    s_Now += 1.0 / 60.0;
    GetTimeManager()->Update();
}

void BM_Tweens200(benchmark::State& state)
{
    TestSupport::KitBenchmark& env = Env();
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
    TestSupport::KitBenchmark& env = Env();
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
