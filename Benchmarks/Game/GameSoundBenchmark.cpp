// The sound manager's play-if-idle request against what it is made of, in one run with the runtime
// hosted over the game's assemblies: 200 PlayForIfIdle requests over 20 paths whose sounds all
// still play (each a registry lookup, a liveness test and an owner compare, and no play) against
// 200 lookups of the same paths in a plain managed table with the same liveness and owner tests
// (goal: at most 2 times). Each iteration is one crossing into managed code.
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>

namespace Tarne
{
namespace
{

constexpr int kPaths = 20;
constexpr int kRequests = 200;

double s_Now = 1.0;
double Clock() { return s_Now; }

struct Environment : TestSupport::GameScriptsBenchmark
{
    Environment() : GameScriptsBenchmark("GameSoundBenchmarkScripts", &Clock)
    {
        Call("MakeSounds", kPaths);
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void Run(benchmark::State& state, const char* name)
{
    TestSupport::RunGameBenchmark(state, Env().Method(name), kRequests);
}

void BM_LiveLookup200(benchmark::State& state)
{
    Run(state, "LiveLookup200");
}
BENCHMARK(BM_LiveLookup200)->Unit(benchmark::kMicrosecond);

void BM_SoundIfIdle200(benchmark::State& state)
{
    Run(state, "PlayIfIdle200");
}
BENCHMARK(BM_SoundIfIdle200)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
