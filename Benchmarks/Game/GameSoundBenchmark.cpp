// The sound manager's play-if-idle request against what it is made of, in one run with the runtime
// hosted over the game's assemblies: 200 PlayForIfIdle requests over 20 paths whose sounds all
// still play (each a registry lookup, a liveness test and an owner compare, and no play) against
// 200 lookups of the same paths in a plain managed table with the same liveness and owner tests
// (goal: at most 2 times). Each iteration is one crossing into managed code.
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Input/TimeManager.h"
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
        if (!TestSupport::StartObjectModel([] {
                RegisterScriptingClasses();
                RegisterClassCallbacks<TimeManager>();
            }))
            std::abort();
        InstallComponentRules();
        TagManager::RegisterDefaultTagsAndLayers();
        GetManagerContext().SetManager(ManagerContext::kDelayedCallManager, CreateObject<DelayedCallManager>());
        TimeManager::SetPlatformClock(&Clock);
        GetManagerContext().SetManager(ManagerContext::kTimeManager, CreateObject<TimeManager>());
        manager = CreateObject<MonoManager>();
        manager->AssemblyNames() = {"TarneEngine.dll", "", "TarneKits.dll", "TarneGame.dll", "TarneGameDebug.dll",
                                    "TarneGameTests.dll"};
        manager->AwakeAfterLoad();
        scripts = mono_class_from_name(manager->GetImage(5), "TarneGame.Tests", "GameSoundBenchmarkScripts");
        if (scripts == nullptr)
            std::abort();
        TestSupport::RemoveBenchmarkManagedFolder(managed);
        int paths = kPaths;
        void* arguments[] = {&paths};
        Invoke(Method("MakeSounds"), arguments);
    }

    MonoMethod* Method(const char* name) const
    {
        MonoMethod* method = mono_class_get_method_from_name(scripts, name, -1);
        if (method == nullptr)
            std::abort();
        return method;
    }

    static MonoObject* Invoke(MonoMethod* method, void** arguments)
    {
        MonoObject* thrown = nullptr;
        MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, &thrown);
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

void Run(benchmark::State& state, const char* name)
{
    Environment& env = Env();
    MonoMethod* method = env.Method(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(Environment::Invoke(method, nullptr));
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
