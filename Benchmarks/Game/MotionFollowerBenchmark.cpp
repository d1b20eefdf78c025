// Remote figures following their pose samples, with the runtime hosted over the game's
// assemblies: one NetworkMotionFollower.Update for each of 8 figures holding 50 samples each,
// against the same 8 transforms placed at their newest sample (goal: at most 4 times). Each
// iteration is one crossing into managed code.
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>

namespace Tarne
{
namespace
{

constexpr int kFigures = 8;

// The followers are handed the server time; scripting starts on a clock all the same.
double Clock() { return 1.0; }

struct Environment : TestSupport::GameScriptsBenchmark
{
    Environment() : GameScriptsBenchmark("MotionFollowerBenchmarkScripts", &Clock)
    {
        Call("MakeFigures", kFigures);
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void RunFrames(benchmark::State& state, const char* name)
{
    TestSupport::RunGameBenchmark(state, Env().Method(name), kFigures);
}

void BM_MotionFollower_Game(benchmark::State& state)
{
    RunFrames(state, "Follow");
}
BENCHMARK(BM_MotionFollower_Game)->Unit(benchmark::kMicrosecond);

void BM_MotionFollower_Baseline(benchmark::State& state)
{
    RunFrames(state, "PlaceAtNewest");
}
BENCHMARK(BM_MotionFollower_Baseline)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
