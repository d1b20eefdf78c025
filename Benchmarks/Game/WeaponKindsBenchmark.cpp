// Two weapon kinds over a range of 50 enemy bodies, against the same work in plain managed code,
// both in one run over the game's assemblies (goal: at most 1.5 times): the scatter gun's shot
// (eight ray tests, the first wall and one summed blow per enemy) and 20 damage zones ticking.
#include "Runtime/Camera/RegisterCameraClasses.h"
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

// The weapons look for the main camera.
void RegisterClasses()
{
    RegisterPhysicsClasses();
    RegisterCameraClasses();
}

struct Environment : TestSupport::GameScriptsBenchmark
{
    Environment() : GameScriptsBenchmark("WeaponKindsBenchmarkScripts", &Clock, &TestSupport::StartGameBenchmarkPhysics, &RegisterClasses)
    {
        s_Now += 1.0 / 60.0;
        time->Update();
        Call("MakeRange");
        const int seen = *static_cast<int*>(mono_object_unbox(Call("Check")));
        if (seen / 10000 == 0 || seen / 10000 != seen / 100 % 100 || seen % 100 != 1)
        {
            std::fprintf(stderr, "the range is not as built: the shot hits %d enemies, the plain shot %d, the zones cover %s\n",
                         seen / 10000, seen / 100 % 100, seen % 100 == 1 ? "enemies" : "none");
            std::abort();
        }
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void BM_ScatterShot_Game(benchmark::State& state)
{
    TestSupport::RunGameBenchmark(state, Env().Method("ScatterGame"));
}
BENCHMARK(BM_ScatterShot_Game)->Unit(benchmark::kMicrosecond);

void BM_ScatterShot_DirectQuery(benchmark::State& state)
{
    TestSupport::RunGameBenchmark(state, Env().Method("ScatterDirect"));
}
BENCHMARK(BM_ScatterShot_DirectQuery)->Unit(benchmark::kMicrosecond);

void BM_ZoneTicks_Game(benchmark::State& state)
{
    TestSupport::RunGameBenchmark(state, Env().Method("ZonesGame"));
}
BENCHMARK(BM_ZoneTicks_Game)->Unit(benchmark::kMicrosecond);

void BM_ZoneTicks_DirectQuery(benchmark::State& state)
{
    TestSupport::RunGameBenchmark(state, Env().Method("ZonesDirect"));
}
BENCHMARK(BM_ZoneTicks_DirectQuery)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
