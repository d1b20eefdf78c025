// The enemies' ordnance in flight, with the runtime hosted over the game's assemblies: a frame's
// steps of 100 EnemyProjectiles and 20 growing GroundHazards, against the same number of objects
// whose script only moves them by a velocity (goal: at most 2 times). Each iteration is one
// crossing into managed code.
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>

namespace Tarne
{
namespace
{

constexpr int kObjects = 120;

double Clock() { return 1.0; }

// The ordnance's trigger messages take colliders.
void RegisterClasses()
{
    RegisterPhysicsClasses();
}

struct Environment : TestSupport::GameScriptsBenchmark
{
    Environment() : GameScriptsBenchmark("OrdnanceFrameBenchmarkScripts", &Clock, &TestSupport::StartGameBenchmarkPhysics, &RegisterClasses)
    {
        Call("MakeOrdnance");
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void RunFrames(benchmark::State& state, const char* name)
{
    TestSupport::RunGameBenchmark(state, Env().Method(name), kObjects);
}

void BM_OrdnanceFrame_Game(benchmark::State& state)
{
    RunFrames(state, "GameFrame");
}
BENCHMARK(BM_OrdnanceFrame_Game)->Unit(benchmark::kMicrosecond);

void BM_OrdnanceFrame_PlainLoop(benchmark::State& state)
{
    RunFrames(state, "PlainFrame");
}
BENCHMARK(BM_OrdnanceFrame_PlainLoop)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
