// The sound manager's play-if-idle request against what it is made of, in one run with the runtime
// hosted over the game's assemblies: 200 PlayForIfIdle requests over 20 paths whose sounds all
// still play (each a registry lookup, a liveness test and an owner compare, and no play) against
// 200 lookups of the same paths in a plain managed table with the same liveness and owner tests
// (goal: at most 2 times). Each iteration is one crossing into managed code.
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace Tarne
{
namespace
{

constexpr int kPaths = 20;
constexpr int kRequests = 200;

double s_Now = 1.0;
double Clock() { return s_Now; }

struct Environment
{
    MonoManager* manager = nullptr;
    MonoClass* scripts = nullptr;

    Environment()
    {
        const std::filesystem::path managed = TestSupport::StartBenchmarkRuntime(
            {TARNE_ENGINE_DLL, TARNE_TEST_DLL, TARNE_GAME_KITS_DLL, TARNE_GAME_DLL, TARNE_GAME_DEBUG_DLL, TARNE_GAME_TESTS_DLL});
        TestSupport::StartGameBenchmarkScripting(&Clock);
        scripts = TestSupport::LoadGameBenchmarkClass(
            manager, {"TarneEngine.dll", "", "TarneKits.dll", "TarneGame.dll", "TarneGameDebug.dll", "TarneGameTests.dll"}, 5,
            "TarneGame.Tests", "GameSoundBenchmarkScripts");
        TestSupport::RemoveBenchmarkManagedFolder(managed);
        int paths = kPaths;
        void* arguments[] = {&paths};
        TestSupport::InvokeGameBenchmark(Method("MakeSounds"), arguments);
    }

    MonoMethod* Method(const char* name) const { return TestSupport::GameBenchmarkMethod(scripts, name); }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void Run(benchmark::State& state, const char* name)
{
    Environment& env = Env();
    MonoMethod* method = env.Method(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(TestSupport::InvokeGameBenchmark(method));
    state.SetItemsProcessed(state.iterations() * kRequests);
}

void BM_LiveLookup200(benchmark::State& state)
{
    Run(state, "LiveLookup200");
}
BENCHMARK(BM_LiveLookup200)->Unit(benchmark::kMicrosecond);

void BM_SoundIfIdle200(benchmark::State& state)
{
    Run(state, "PlayIfIdle200");
}
BENCHMARK(BM_SoundIfIdle200)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
