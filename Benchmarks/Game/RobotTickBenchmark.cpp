// One update phase of 50 robots playing with nothing due (their timers not ready, nothing
// received) against 50 empty scripts' update phase, with the runtime hosted over the game's
// assemblies (goal: at most 10 times).
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>


namespace Tarne
{
namespace
{

constexpr int kCount = 50;

double s_Now = 1.0;
double Clock() { return s_Now; }

struct Environment : TestSupport::GameScriptsBenchmark
{
    Environment() : GameScriptsBenchmark("RobotTickBenchmarkScripts", &Clock)
    {
        s_Now += 0.02;
        time->Update();
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void RunFrames(benchmark::State& state, const char* make, const char* ready)
{
    Environment& env = Env();
    env.Call(make, kCount);
    BehaviourManager& updates = *GetBehaviourManager();
    updates.Update(); // joins the list and starts the scripts
    if (ready != nullptr)
        env.Call(ready);
    for (auto _ : state)
        updates.Update();
    state.SetItemsProcessed(state.iterations() * kCount);
    env.Call("DestroyAll");
}

void BM_RobotTick_Game(benchmark::State& state)
{
    RunFrames(state, "MakeRobots", "StartPlaying");
}
BENCHMARK(BM_RobotTick_Game)->Unit(benchmark::kMicrosecond);

void BM_RobotTick_Baseline(benchmark::State& state)
{
    RunFrames(state, "MakeScripts", nullptr);
}
BENCHMARK(BM_RobotTick_Baseline)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
