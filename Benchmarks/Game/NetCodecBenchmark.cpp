// The game's network codec in one frame's share of online play, with the runtime hosted over the
// game's assemblies: 60 PoseRequests framed and 60 HeartbeatReplys read through the game's message
// classes, against the same fields written and read by hand-rolled shifts in plain C# (goal: at
// most 3 times). Each iteration is one crossing into managed code.
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>

namespace Tarne
{
namespace
{

constexpr int kFrames = 60;

// Nothing here reads the time; scripting starts on a clock all the same.
double Clock() { return 0.0; }

struct Environment : TestSupport::GameScriptsBenchmark
{
    Environment() : GameScriptsBenchmark("NetCodecBenchmarkScripts", &Clock)
    {
        Call("Prepare");
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void RunFrames(benchmark::State& state, const char* name)
{
    TestSupport::RunGameBenchmark(state, Env().Method(name), 2 * kFrames);
}

void BM_NetFrames_Game(benchmark::State& state)
{
    RunFrames(state, "Game");
}
BENCHMARK(BM_NetFrames_Game)->Unit(benchmark::kMicrosecond);

void BM_NetFrames_Baseline(benchmark::State& state)
{
    RunFrames(state, "Baseline");
}
BENCHMARK(BM_NetFrames_Baseline)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
