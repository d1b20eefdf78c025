// The game's per-frame polling against the engine reads it is made of, each pair in one run with
// the runtime hosted over the game's assemblies: one frame polling 500 cooldown timers against 500
// reads of Time.time with the same compare (goal: at most 1.5 times), and recycling a pool of 200
// copies none of which has expired against a loop reading activeSelf of the same 200 objects
// (goal: at most 2 times), and one frame of value-pool regeneration of 200 units against polling
// 200 cooldown timers (goal: at most 2 times; each regeneration asks its delay timer and the
// session). Each iteration is one crossing into managed code.
#include "Runtime/BaseClasses/TagManager.h"
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>


namespace Tarne
{
namespace
{

constexpr int kTimers = 500;
constexpr int kCopies = 200;
constexpr int kUnits = 200;
// The pool root's tag, as the game's content declares it (GameLiterals.Tags.Pool).
constexpr const char* kPoolTag = "ObjectPool";

double s_Now = 1.0;
double Clock() { return s_Now; }

struct Environment : TestSupport::GameScriptsBenchmark
{
    Environment()
        : GameScriptsBenchmark("GameTimersBenchmarkScripts", &Clock, [] { TagManager::RegisterTag(kFirstUserTag, kPoolTag); })
    {
        Tick();
        Call("MakeTimers", kTimers);
        Call("MakePool", kCopies);
        Call("MakeUnits", kUnits);
    }

    void Tick()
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

void RunFrames(benchmark::State& state, const char* name, int items)
{
    TestSupport::RunGameBenchmark(state, Env().Method(name), items);
}

void BM_TimeRead500(benchmark::State& state)
{
    RunFrames(state, "ReadTime", kTimers);
}
BENCHMARK(BM_TimeRead500)->Unit(benchmark::kMicrosecond);

void BM_CooldownPoll500(benchmark::State& state)
{
    RunFrames(state, "PollCooldowns", kTimers);
}
BENCHMARK(BM_CooldownPoll500)->Unit(benchmark::kMicrosecond);

void BM_ActiveSelf200(benchmark::State& state)
{
    RunFrames(state, "ReadActiveSelf", kCopies);
}
BENCHMARK(BM_ActiveSelf200)->Unit(benchmark::kMicrosecond);

void BM_PoolRecycle200(benchmark::State& state)
{
    RunFrames(state, "RecycleExpired", kCopies);
}
BENCHMARK(BM_PoolRecycle200)->Unit(benchmark::kMicrosecond);

void BM_CooldownPoll200(benchmark::State& state)
{
    RunFrames(state, "PollUnitCooldowns", kUnits);
}
BENCHMARK(BM_CooldownPoll200)->Unit(benchmark::kMicrosecond);

void BM_Regenerate200(benchmark::State& state)
{
    RunFrames(state, "Regenerate", kUnits);
}
BENCHMARK(BM_Regenerate200)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
