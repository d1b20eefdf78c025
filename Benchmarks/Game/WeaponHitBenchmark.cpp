// The weapon base's hit test with 50 enemy bodies in view: its one ray test, the nearest eligible
// hit and ApplyHit without effects, against the same ray test and a nearest-hit loop in plain
// managed code, both in one run over the game's assemblies (goal: at most 1.3 times).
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

struct Environment : TestSupport::GameScriptsBenchmark
{
    Environment() : GameScriptsBenchmark("WeaponHitBenchmarkScripts", &Clock, &TestSupport::StartGameBenchmarkPhysics, &RegisterPhysicsClasses)
    {
        TestSupport::StepBenchmarkClock(s_Now);
        Call("MakeRange");
        const int seen = *static_cast<int*>(mono_object_unbox(Call("Hits")));
        if (seen != 5001)
        {
            std::fprintf(stderr, "the range is not as built: %d bodies on the line, %d hit by the shot\n", seen / 100, seen % 100);
            std::abort();
        }
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void BM_WeaponHit_Game(benchmark::State& state)
{
    TestSupport::RunGameBenchmark(state, Env().Method("GameHit"));
}
BENCHMARK(BM_WeaponHit_Game)->Unit(benchmark::kMicrosecond);

void BM_WeaponHit_DirectQuery(benchmark::State& state)
{
    TestSupport::RunGameBenchmark(state, Env().Method("DirectQuery"));
}
BENCHMARK(BM_WeaponHit_DirectQuery)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
