// One frame of the full heads-up display at 60 frames a second: the heading strip over 8 tracked
// enemies and 4 party members, 4 party frames, the status panel, the reticle, the message feed and
// the floating-entry pump, driven by their own components under one panel (BM_HudFrame), against
// one plain script writing the same widget values through the same setters (BM_HudFrameDirect),
// both stepped by the behaviour manager's updates in one run (goal: at most 2x).
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>

namespace Tarne
{
namespace
{
double s_Now = 1.0;
double Clock()
{
    return s_Now;
}

TestSupport::GameScriptsBenchmark& Env()
{
    static TestSupport::GameScriptsBenchmark environment("HudFrameBenchmarkScripts", &Clock);
    return environment;
}

void RunFrames(benchmark::State& state, const char* make)
{
    TestSupport::GameScriptsBenchmark& env = Env();
    env.Call(make);
    TestSupport::StepBehaviourFrame(s_Now); // starts the components
    int frame = 0;
    for (auto _ : state)
    {
        env.Call("Post", ++frame);
        TestSupport::StepBehaviourFrame(s_Now);
        GetLateBehaviourManager()->Update();
    }
    state.SetItemsProcessed(state.iterations());
    env.Call("DestroyAll");
}

void BM_HudFrame(benchmark::State& state)
{
    RunFrames(state, "MakeGame");
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

void BM_HudFrameDirect(benchmark::State& state)
{
    RunFrames(state, "MakeDirect");
}
BENCHMARK(BM_HudFrameDirect)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
