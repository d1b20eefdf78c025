// One frame of 30 summons, 10 of each kind, beside 30 enemies: each summon's UpdateFrame (its
// state's step, shield regeneration and lifetime), the ranged ones searching and bursting at the
// enemies through physics rays, the support ones running their abilities for the hero, the traps
// waiting for an enemy in reach; against 60 objects whose script only moves them by a velocity,
// both in one run over the game's assemblies (goal: at most 3 times).
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/object.h>

#include <cstdio>
#include <cstdlib>

namespace Tarne
{
namespace
{

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPerKind = 10;
constexpr int kEnemies = 30;
constexpr int kMovers = 60;
double s_Now = 1.0;
double Clock() { return s_Now; }

struct Environment : TestSupport::GameScriptsBenchmark
{
    Environment()
        : GameScriptsBenchmark("SummonFrameBenchmarkScripts", &Clock, &TestSupport::StartGameBenchmarkPhysics, &RegisterPhysicsClasses)
    {
        Tick();
        Call("MakeEnemies", kEnemies);
        Call("MakeSummons", kPerKind);
        Call("MakeMovers", kMovers);
        // Past the spawn frames and the first searches: the ranged summons burst.
        for (int i = 0; i < 300; ++i)
            Frame(Method("SummonFrame"));
        const int fighting = *static_cast<int*>(mono_object_unbox(Call("Fighting")));
        if (fighting < kPerKind)
        {
            std::fprintf(stderr, "the ranged summons do not fight: %d of %d hold a target\n", fighting, kPerKind);
            std::abort();
        }
    }

    void Tick()
    {
        s_Now += kFrame;
        time->Update();
    }

    void Frame(MonoMethod* method)
    {
        Tick();
        benchmark::DoNotOptimize(TestSupport::InvokeGameBenchmark(method));
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void RunFrames(benchmark::State& state, const char* name, int items)
{
    Environment& env = Env();
    MonoMethod* method = env.Method(name);
    for (auto _ : state)
        env.Frame(method);
    state.SetItemsProcessed(state.iterations() * items);
}

void BM_SummonFrame_Game(benchmark::State& state)
{
    RunFrames(state, "SummonFrame", 3 * kPerKind);
}
BENCHMARK(BM_SummonFrame_Game)->Unit(benchmark::kMicrosecond);

void BM_SummonFrame_PlainLoop(benchmark::State& state)
{
    RunFrames(state, "MoveFrame", kMovers);
}
BENCHMARK(BM_SummonFrame_PlainLoop)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
