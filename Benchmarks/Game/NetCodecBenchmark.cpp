// The game's network codec in one frame's share of online play, with the runtime hosted over the
// game's assemblies: 60 PoseRequests framed and 60 HeartbeatReplys read through the game's message
// classes, against the same fields written and read by hand-rolled shifts in plain C# (goal: at
// most 3 times). Each iteration is one crossing into managed code.
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/GameBenchmarkHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace Tarne
{
namespace
{

constexpr int kFrames = 60;

// Nothing here reads the time; scripting starts on a clock all the same.
double Clock() { return 0.0; }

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
            "TarneGame.Tests", "NetCodecBenchmarkScripts");
        TestSupport::RemoveBenchmarkManagedFolder(managed);
        TestSupport::InvokeGameBenchmark(Method("Prepare"));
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
    MonoMethod* method = Env().Method(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(TestSupport::InvokeGameBenchmark(method));
    state.SetItemsProcessed(state.iterations() * 2 * kFrames);
}

void BM_NetFrames_Game(benchmark::State& state)
{
    RunFrames(state, "Game");
}
BENCHMARK(BM_NetFrames_Game)->Unit(benchmark::kMicrosecond);

void BM_NetFrames_Baseline(benchmark::State& state)
{
    RunFrames(state, "Baseline");
}
BENCHMARK(BM_NetFrames_Baseline)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
