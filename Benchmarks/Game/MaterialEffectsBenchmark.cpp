// The world's material effects for a frame at 60 frames a second: 200 renderers each with the
// game's texture scroller, flipbook animator and pulse (BM_MaterialEffects_Game), against 200 plain
// scripts writing the same material values every frame (BM_MaterialEffects_DirectWrite) and 200
// plain scripts making the same engine calls as the three effects (BM_MaterialEffects_SameCalls),
// all stepped by the behaviour manager's update in one run.
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>

namespace Tarne
{
namespace
{
constexpr int kCount = 200;

double s_Now = 1.0;
double Clock()
{
    return s_Now;
}

TestSupport::GameScriptsBenchmark& Env()
{
    // The materials are made of the level shader, found by name.
    static TestSupport::GameScriptsBenchmark environment("MaterialEffectsBenchmarkScripts", &Clock,
                                                         &TestSupport::RegisterGameShaders, &TestSupport::RegisterMeshRenderingClasses);
    return environment;
}

void RunFrames(benchmark::State& state, const char* make)
{
    TestSupport::GameScriptsBenchmark& env = Env();
    env.Call(make, kCount);
    TestSupport::RunBehaviourFrames(state, s_Now, kCount);
    env.Call("DestroyAll");
}

void BM_MaterialEffects_Game(benchmark::State& state)
{
    RunFrames(state, "MakeGame");
}
BENCHMARK(BM_MaterialEffects_Game)->Unit(benchmark::kMicrosecond);

void BM_MaterialEffects_DirectWrite(benchmark::State& state)
{
    RunFrames(state, "MakeDirect");
}
BENCHMARK(BM_MaterialEffects_DirectWrite)->Unit(benchmark::kMicrosecond);

void BM_MaterialEffects_SameCalls(benchmark::State& state)
{
    RunFrames(state, "MakeSameCalls");
}
BENCHMARK(BM_MaterialEffects_SameCalls)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
