// One frame of the level context with the local hero's upkeep and his stat recomputation against the
// same arithmetic in a plain managed loop, both in one run with the runtime hosted over the game's
// assemblies (goal: at most 2 times). A steady frame allocates nothing managed: the run aborts when
// the managed heap grows over 1000 frames.
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace Tarne
{
namespace
{

double s_Now = 1.0;
double Clock() { return s_Now; }

struct Environment
{
    MonoManager* manager = nullptr;
    TimeManager* time = nullptr;
    MonoClass* scripts = nullptr;

    Environment()
    {
        const std::filesystem::path managed = TestSupport::StartBenchmarkRuntime(
            {TARNE_ENGINE_DLL, TARNE_TEST_DLL, TARNE_GAME_KITS_DLL, TARNE_GAME_DLL, TARNE_GAME_DEBUG_DLL, TARNE_GAME_TESTS_DLL});
        time = TestSupport::StartGameBenchmarkScripting(&Clock);
        scripts = TestSupport::LoadGameBenchmarkClass(
            manager, {"TarneEngine.dll", "", "TarneKits.dll", "TarneGame.dll", "TarneGameDebug.dll", "TarneGameTests.dll"}, 5,
            "TarneGame.Tests", "HeroFrameBenchmarkScripts");
        TestSupport::RemoveBenchmarkManagedFolder(managed);
        Tick();
        TestSupport::InvokeGameBenchmark(Method("MakeHero"));
        int frames = 1000;
        void* arguments[] = {&frames};
        MonoObject* growth = TestSupport::InvokeGameBenchmark(Method("HeapGrowth"), arguments);
        const int64_t bytes = *static_cast<int64_t*>(mono_object_unbox(growth));
        if (bytes != 0)
        {
            std::fprintf(stderr, "a steady hero frame allocates: the managed heap grew by %lld bytes over 1000 frames\n",
                         static_cast<long long>(bytes));
            std::abort();
        }
    }

    void Tick()
    {
        s_Now += 1.0 / 60.0;
        time->Update();
    }

    MonoMethod* Method(const char* name) const { return TestSupport::GameBenchmarkMethod(scripts, name); }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void RunFrames(benchmark::State& state, const char* name)
{
    Environment& env = Env();
    MonoMethod* method = env.Method(name);
    for (auto _ : state)
    {
        MonoObject* thrown = nullptr;
        benchmark::DoNotOptimize(mono_runtime_invoke(method, nullptr, nullptr, &thrown));
        if (thrown != nullptr)
            std::abort();
    }
}

void BM_HeroFrame_Game(benchmark::State& state)
{
    RunFrames(state, "HeroFrame");
}
BENCHMARK(BM_HeroFrame_Game)->Unit(benchmark::kMicrosecond);

void BM_HeroFrame_PlainLoop(benchmark::State& state)
{
    RunFrames(state, "PlainLoop");
}
BENCHMARK(BM_HeroFrame_PlainLoop)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
