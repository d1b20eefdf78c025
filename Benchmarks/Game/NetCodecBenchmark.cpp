// The game's network codec in one frame's share of online play, with the runtime hosted over the
// game's assemblies: 60 PoseRequests framed and 60 HeartbeatReplys read through the game's message
// classes, against the same fields written and read by hand-rolled shifts in plain C# (goal: at
// most 3 times). Each iteration is one crossing into managed code.
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace Tarne
{
namespace
{

constexpr int kFrames = 60;

struct Environment
{
    MonoManager* manager = nullptr;
    MonoClass* scripts = nullptr;

    Environment()
    {
        const std::filesystem::path managed = TestSupport::StartBenchmarkRuntime(
            {TARNE_ENGINE_DLL, TARNE_TEST_DLL, TARNE_GAME_KITS_DLL, TARNE_GAME_DLL, TARNE_GAME_DEBUG_DLL, TARNE_GAME_TESTS_DLL});
        if (!TestSupport::StartObjectModel([] { RegisterScriptingClasses(); }))
            std::abort();
        InstallComponentRules();
        manager = CreateObject<MonoManager>();
        manager->AssemblyNames() = {"TarneEngine.dll", "", "TarneKits.dll", "TarneGame.dll", "TarneGameDebug.dll",
                                    "TarneGameTests.dll"};
        manager->AwakeAfterLoad();
        scripts = mono_class_from_name(manager->GetImage(5), "TarneGame.Tests", "NetCodecBenchmarkScripts");
        if (scripts == nullptr)
            std::abort();
        TestSupport::RemoveBenchmarkManagedFolder(managed);
        Invoke(Method("Prepare"));
    }

    MonoMethod* Method(const char* name) const
    {
        MonoMethod* method = mono_class_get_method_from_name(scripts, name, -1);
        if (method == nullptr)
            std::abort();
        return method;
    }

    static MonoObject* Invoke(MonoMethod* method)
    {
        MonoObject* thrown = nullptr;
        MonoObject* result = mono_runtime_invoke(method, nullptr, nullptr, &thrown);
        if (thrown != nullptr)
            std::abort();
        return result;
    }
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
        benchmark::DoNotOptimize(Environment::Invoke(method));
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
