// One frame of the level context with the local hero's upkeep and his stat recomputation against the
// same arithmetic in a plain managed script, which also makes the frame's engine calls (SameCalls) or
// reads the clock for eight timers (PlainLoop), all in one run with the runtime hosted over the game's
// assemblies. A steady frame allocates nothing managed: the run aborts when the managed heap grows
// over 1000 frames.
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Tarne
{
namespace
{

double s_Now = 1.0;
double Clock() { return s_Now; }

struct Environment : TestSupport::GameScriptsBenchmark
{
    Environment() : GameScriptsBenchmark("HeroFrameBenchmarkScripts", &Clock)
    {
        Tick();
        Call("MakeHero");
        MonoObject* growth = Call("HeapGrowth", 1000);
        const int64_t bytes = *static_cast<int64_t*>(mono_object_unbox(growth));
        if (bytes != 0)
        {
            std::fprintf(stderr, "a steady hero frame allocates: the managed heap grew by %lld bytes over 1000 frames\n",
                         static_cast<long long>(bytes));
            std::abort();
        }
    }

    void Tick()
    {
        s_Now += 1.0 / 60.0;
        time->Update();
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void RunFrames(benchmark::State& state, const char* name)
{
    TestSupport::RunGameBenchmark(state, Env().Method(name));
}

void BM_HeroFrame_Game(benchmark::State& state)
{
    RunFrames(state, "HeroFrame");
}
BENCHMARK(BM_HeroFrame_Game)->Unit(benchmark::kMicrosecond);

void BM_HeroFrame_PlainLoop(benchmark::State& state)
{
    RunFrames(state, "PlainLoop");
}
BENCHMARK(BM_HeroFrame_PlainLoop)->Unit(benchmark::kMicrosecond);

void BM_HeroFrame_SameCalls(benchmark::State& state)
{
    RunFrames(state, "SameCalls");
}
BENCHMARK(BM_HeroFrame_SameCalls)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
