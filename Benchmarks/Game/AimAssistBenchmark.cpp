// One aim-assist update with 50 training dummies in the level's table, its attack mode searching
// them all (two projections, the heading test and a line-of-sight ray each) and measuring the one
// it finds, against the same work in a plain managed loop, both in one run over the game's
// assemblies (goal: at most 1.5 times). A steady update allocates nothing managed: the run aborts
// when the managed heap grows over 1000 updates.
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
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

void RegisterClasses()
{
    RegisterPhysicsClasses();
    RegisterCameraClasses();
}

struct Environment : TestSupport::GameScriptsBenchmark
{
    Environment() : GameScriptsBenchmark("AimAssistBenchmarkScripts", &Clock, &TestSupport::StartGameBenchmarkPhysics, &RegisterClasses)
    {
        s_Now += 1.0 / 60.0;
        time->Update();
        Call("MakeRange");
        const int found = *static_cast<int*>(mono_object_unbox(Call("Found")));
        if (found != 149)
        {
            std::fprintf(stderr, "the range is not as built: the update found %d, the loop %d (both must take the last dummy, 49)\n",
                         found / 100, found % 100);
            std::abort();
        }
        MonoObject* growth = Call("HeapGrowth", 1000);
        const int64_t bytes = *static_cast<int64_t*>(mono_object_unbox(growth));
        if (bytes != 0)
        {
            std::fprintf(stderr, "a steady aim-assist update allocates: the managed heap grew by %lld bytes over 1000 updates\n",
                         static_cast<long long>(bytes));
            std::abort();
        }
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void BM_AimAssist_Game(benchmark::State& state)
{
    TestSupport::RunGameBenchmark(state, Env().Method("Game"));
}
BENCHMARK(BM_AimAssist_Game)->Unit(benchmark::kMicrosecond);

void BM_AimAssist_PlainLoop(benchmark::State& state)
{
    TestSupport::RunGameBenchmark(state, Env().Method("PlainLoop"));
}
BENCHMARK(BM_AimAssist_PlainLoop)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
