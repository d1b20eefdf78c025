// A frame of 200 pickups lying in the world at 60 frames a second: the game's item pickup (its
// ground-recovery ray, the landing test, the fall limit and the spin and bob on their 0.03 s step)
// (BM_PickupFrame_Game), against 200 plain scripts casting the same ray and rotating every frame
// (BM_PickupFrame_DirectRay), both stepped by the behaviour manager's update in one run (goal: at
// most 1.5 times).
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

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
    static TestSupport::GameScriptsBenchmark environment("PickupFrameBenchmarkScripts", &Clock,
                                                         &TestSupport::StartGameBenchmarkPhysics, &RegisterPhysicsClasses);
    return environment;
}

void RunFrames(benchmark::State& state, const char* make)
{
    TestSupport::GameScriptsBenchmark& env = Env();
    env.Call("MakeGround");
    env.Call(make, kCount);
    TestSupport::RunBehaviourFrames(state, s_Now, kCount);
    // Both halves keep their objects lying and turning: a pickup that fell or stopped would make
    // the comparison one of different work. Two untimed frames give the game's pickup, which
    // turns every 0.03 s, a turn to show.
    env.Call("Mark");
    TestSupport::StepBehaviourFrame(s_Now);
    TestSupport::StepBehaviourFrame(s_Now);
    const int lying = *static_cast<int*>(mono_object_unbox(env.Call("Lying")));
    if (lying != kCount)
    {
        std::fprintf(stderr, "%s: %d of %d objects still lying and turning\n", make, lying, kCount);
        std::abort();
    }
    env.Call("DestroyAll");
}

void BM_PickupFrame_Game(benchmark::State& state)
{
    RunFrames(state, "MakeGame");
}
BENCHMARK(BM_PickupFrame_Game)->Unit(benchmark::kMicrosecond);

void BM_PickupFrame_DirectRay(benchmark::State& state)
{
    RunFrames(state, "MakeDirect");
}
BENCHMARK(BM_PickupFrame_DirectRay)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
