#pragma once
// The runtime hosted over the engine's and the game's assemblies for the game's benchmarks, started
// as the player starts scripting. A benchmark has no one to report a missing class or method or a
// managed exception to, so each of these aborts instead.
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Filters/Mesh/RegisterMeshFilterClasses.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Shaders/Assets/ScriptMapper.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Tarne::TestSupport
{
// The further engine classes a benchmark registers with the scripting ones (renderers, shaders).
inline void (*s_GameBenchmarkClasses)() = nullptr;

// The object model with the scripting classes (and `registerClasses`'s), the component rules and
// default tags, the delayed-call manager and a time manager on `clock`, which it returns.
inline TimeManager* StartGameBenchmarkScripting(double (*clock)(), void (*registerClasses)() = nullptr)
{
    s_GameBenchmarkClasses = registerClasses;
    if (!StartObjectModel([] {
            RegisterScriptingClasses();
            RegisterClassCallbacks<TimeManager>();
            if (s_GameBenchmarkClasses != nullptr)
                s_GameBenchmarkClasses();
        }))
        std::abort();
    InstallComponentRules();
    TagManager::RegisterDefaultTagsAndLayers();
    GetManagerContext().SetManager(ManagerContext::kDelayedCallManager, CreateObject<DelayedCallManager>());
    TimeManager::SetPlatformClock(clock);
    TimeManager* time = CreateObject<TimeManager>();
    GetManagerContext().SetManager(ManagerContext::kTimeManager, time);
    return time;
}

// The physics manager of benchmarks whose scripts cast rays: a `beforeLoad` of GameScriptsBenchmark
// (with the physics classes registered).
inline void StartGameBenchmarkPhysics()
{
    PhysicsManager* physics = CreateObject<PhysicsManager>();
    GetManagerContext().SetManager(ManagerContext::kPhysicsManager, physics);
    physics->Reset();
}

// The script manager over `assemblies` (as the data folder names them; the second slot is the
// engine's empty one), loaded; then the benchmark's class in the assembly at `image`.
inline MonoClass* LoadGameBenchmarkClass(MonoManager*& manager, std::vector<std::string> assemblies, int image,
                                         const char* space, const char* name)
{
    manager = CreateObject<MonoManager>();
    manager->AssemblyNames() = std::move(assemblies);
    manager->AwakeAfterLoad();
    MonoClass* klass = mono_class_from_name(manager->GetImage(image), space, name);
    if (klass == nullptr)
        std::abort();
    return klass;
}

// The classes of benchmarks whose scripts make renderers or widgets: shaders, textures, meshes and
// mesh filters; a `registerClasses` of GameScriptsBenchmark.
inline void RegisterMeshRenderingClasses()
{
    RegisterShaderClasses();
    RegisterTextureClasses();
    RegisterMeshClasses();
    RegisterMeshFilterClasses();
}

#ifdef TARNE_GAME_SHADERS_DIR
// Every shader of the game's content in a new shader table, named as its text declares, as the
// player's shader table finds them.
inline void RegisterGameShaders()
{
    ScriptMapper* mapper = CreateObject<ScriptMapper>();
    GetManagerContext().SetManager(ManagerContext::kScriptMapper, mapper);
    for (const auto& entry : std::filesystem::directory_iterator(TARNE_GAME_SHADERS_DIR))
    {
        if (entry.path().extension() != ".shader")
            continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        Shader* shader = CreateObject<Shader>();
        shader->SetScript(text.str());
        mapper->AddShader(shader, shader->GetDeclaredName());
    }
}
#endif

// A static method of the benchmark's class; `parameters` -1 takes the first of any arity.
inline MonoMethod* GameBenchmarkMethod(MonoClass* klass, const char* name, int parameters = -1)
{
    MonoMethod* method = mono_class_get_method_from_name(klass, name, parameters);
    if (method == nullptr)
        std::abort();
    return method;
}

inline MonoObject* InvokeGameBenchmark(MonoMethod* method, void** arguments = nullptr)
{
    MonoObject* thrown = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, &thrown);
    if (thrown != nullptr)
        std::abort();
    return result;
}
#ifdef TARNE_GAME_TESTS_DLL
// The engine with the game's assemblies and one class of the game's test assembly, made once for
// the run. `beforeLoad`, when given, runs once scripting is started and before the assemblies load;
// `registerClasses` registers further engine classes with the scripting ones.
struct GameScriptsBenchmark
{
    MonoManager* manager = nullptr;
    TimeManager* time = nullptr;
    MonoClass* scripts = nullptr;

    GameScriptsBenchmark(const char* name, double (*clock)(), void (*beforeLoad)() = nullptr,
                         void (*registerClasses)() = nullptr)
    {
        const std::filesystem::path managed = StartBenchmarkRuntime(
            {TARNE_ENGINE_DLL, TARNE_TEST_DLL, TARNE_GAME_KITS_DLL, TARNE_GAME_DLL, TARNE_GAME_DEBUG_DLL, TARNE_GAME_TESTS_DLL});
        time = StartGameBenchmarkScripting(clock, registerClasses);
        if (beforeLoad != nullptr)
            beforeLoad();
        scripts = LoadGameBenchmarkClass(
            manager, {"TarneEngine.dll", "", "TarneKits.dll", "TarneGame.dll", "TarneGameDebug.dll", "TarneGameTests.dll"}, 5,
            "TarneGame.Tests", name);
        RemoveBenchmarkManagedFolder(managed);
    }

    MonoMethod* Method(const char* name) const { return GameBenchmarkMethod(scripts, name); }

    MonoObject* Call(const char* name) const { return InvokeGameBenchmark(Method(name)); }

    MonoObject* Call(const char* name, int argument) const
    {
        void* arguments[] = {&argument};
        return InvokeGameBenchmark(Method(name), arguments);
    }
};
#endif

// Calls the static method without arguments once an iteration; `items` > 0 reports that many items
// an iteration.
inline void RunGameBenchmark(benchmark::State& state, MonoMethod* method, int64_t items = 0)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(InvokeGameBenchmark(method));
    if (items > 0)
        state.SetItemsProcessed(state.iterations() * items);
}

// The benchmark's clock `now` one frame on at 60 a second, and the time manager stepped to it.
inline void StepBenchmarkClock(double& now)
{
    now += 1.0 / 60.0;
    GetTimeManager()->Update();
}

// One frame at 60 a second on the benchmark's clock `now`: the time manager steps, then the
// behaviours update.
inline void StepBehaviourFrame(double& now)
{
    StepBenchmarkClock(now);
    GetBehaviourManager()->Update();
}

// A first frame that starts the components the benchmark made, then one frame an iteration,
// reporting `items` an iteration.
inline void RunBehaviourFrames(benchmark::State& state, double& now, int64_t items)
{
    StepBehaviourFrame(now);
    for (auto _ : state)
        StepBehaviourFrame(now);
    state.SetItemsProcessed(state.iterations() * items);
}

#ifdef TARNE_GAME_BENCH_DLL
// The engine with the kits and one class of the benchmarks' own assembly, made once for the run.
struct KitBenchmark
{
    MonoManager* manager = nullptr;
    MonoClass* bench = nullptr;

    KitBenchmark(const char* name, double (*clock)())
    {
        const std::filesystem::path managed =
            StartBenchmarkRuntime({TARNE_ENGINE_DLL, TARNE_GAME_KITS_DLL, TARNE_GAME_BENCH_DLL});
        StartGameBenchmarkScripting(clock);
        bench = LoadGameBenchmarkClass(manager, {"TarneEngine.dll", "", "TarneKits.dll", "TarneGameBenchmarks.dll"}, 3,
                                       "TarneGame.Benchmarks", name);
        RemoveBenchmarkManagedFolder(managed);
    }

    // `count` < 0 calls the method without arguments.
    void Call(const char* method, int count)
    {
        void* args[] = {&count};
        InvokeGameBenchmark(GameBenchmarkMethod(bench, method, count < 0 ? 0 : 1), count < 0 ? nullptr : args);
    }
};
#endif
} // namespace Tarne::TestSupport
