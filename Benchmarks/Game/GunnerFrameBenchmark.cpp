// One frame of 30 troopers under fire among 40 pillars: each released from its cover, its cover
// search (the tag search, the height band, occupancy, firing range and axis, two sight rays), a
// shot at the hero with its tracer and its state's update, against the same cover scoring, rays
// and state tests in a plain managed loop, both in one run over the game's assemblies (goal: at
// most 1.5 times). The run stops when the two halves do not find covers for the same gunners.
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace Tarne
{
namespace
{

double s_Now = 1.0;
double Clock() { return s_Now; }

// The physics and the two tags of the game's that the range uses: its pool's and the covers'.
void StartRange()
{
    TestSupport::StartGameBenchmarkPhysics();
    TagManager::RegisterTag(kFirstUserTag, "ObjectPool");
    TagManager::RegisterTag(kFirstUserTag + 1, "Cover");
}

struct Environment : TestSupport::GameScriptsBenchmark
{
    Environment() : GameScriptsBenchmark("GunnerFrameBenchmarkScripts", &Clock, &StartRange, &RegisterPhysicsClasses)
    {
        Tick();
        Call("MakeRange");
        Tick();
        const int covered = *static_cast<int*>(mono_object_unbox(Call("Covered")));
        if (covered / 100 != covered % 100 || covered % 100 == 0)
        {
            std::fprintf(stderr, "the halves differ: the game finds covers for %d gunners, the plain loop for %d\n", covered / 100,
                         covered % 100);
            std::abort();
        }
    }

    void Tick()
    {
        TestSupport::StepBenchmarkClock(s_Now);
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void RunFrames(benchmark::State& state, const char* name)
{
    Environment& env = Env();
    MonoMethod* method = env.Method(name);
    for (auto _ : state)
    {
        env.Tick();
        benchmark::DoNotOptimize(TestSupport::InvokeGameBenchmark(method));
    }
}

void BM_GunnerFrame_Game(benchmark::State& state)
{
    RunFrames(state, "GameFrame");
}
BENCHMARK(BM_GunnerFrame_Game)->Unit(benchmark::kMicrosecond);

void BM_GunnerFrame_PlainLoop(benchmark::State& state)
{
    RunFrames(state, "PlainLoop");
}
BENCHMARK(BM_GunnerFrame_PlainLoop)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
