// The widget kit's panel frame: 150 sliced sprites and 50 labels, all changed, regenerated and
// written into their two meshes (BM_PanelRebuild200), against a managed loop writing arrays of the
// same sizes through the same mesh setters (BM_QuadLoop200; goal: the panel at most 1.5 times the
// loop), and the same panel with nothing changed (BM_PanelUnchanged200; goal: at most 0.05 times
// the loop). The project's shaders are registered by name, as the player's shader table does. Each
// iteration is one crossing into managed code; a headless OpenGL ES 2.0 device, no draw.
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Filters/Mesh/RegisterMeshFilterClasses.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/BenchmarkRuntime.h"
#include "Tests/Support/GameBenchmarkHost.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Tarne
{
namespace
{
constexpr int kWidgets = 200;

struct Environment
{
    // A real device, so that the shader's subshader for it is the one materials read.
    TestSupport::HeadlessGLContext context{TestSupport::HeadlessGLContext::API::kGLES20, 16, 16};
    std::unique_ptr<GfxDevice> device;
    MonoManager* manager = nullptr;
    MonoClass* bench = nullptr;

    Environment()
    {
        const std::filesystem::path managed =
            TestSupport::StartBenchmarkRuntime({TARNE_ENGINE_DLL, TARNE_GAME_KITS_DLL, TARNE_GAME_BENCH_DLL});
        if (!TestSupport::StartObjectModel([] {
                RegisterScriptingClasses();
                RegisterShaderClasses();
                RegisterTextureClasses();
                RegisterMeshClasses();
                RegisterMeshFilterClasses();
                RegisterCameraClasses();
            }))
            std::abort();
        if (!context.IsValid())
            std::abort();
        SetConsoleWriter([](int, const char*) {}); // the driver strings and extension list
        device.reset(CreateGfxDeviceGLES20());
        SetConsoleWriter(nullptr);
        SetGfxDevice(device.get());
        InstallComponentRules();
        TagManager::RegisterDefaultTagsAndLayers();
        TestSupport::RegisterGameShaders();
        bench = TestSupport::LoadGameBenchmarkClass(manager, {"TarneEngine.dll", "", "TarneKits.dll", "TarneGameBenchmarks.dll"},
                                                    3, "TarneGame.Benchmarks", "WidgetPanelBench");
        TestSupport::RemoveBenchmarkManagedFolder(managed);
        Call("Make");
    }

    int Call(const char* name)
    {
        MonoObject* result = TestSupport::InvokeGameBenchmark(TestSupport::GameBenchmarkMethod(bench, name, 0));
        return result != nullptr ? *static_cast<int*>(mono_object_unbox(result)) : 0;
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

void RunFrames(benchmark::State& state, const char* frame)
{
    Environment& env = Env();
    const int uploadsBefore = env.Call("UploadCount");
    for (auto _ : state)
        env.Call(frame);
    state.counters["quads"] = env.Call("QuadCount");
    state.counters["uploads/frame"] =
        static_cast<double>(env.Call("UploadCount") - uploadsBefore) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kWidgets);
}

void BM_PanelRebuild200(benchmark::State& state)
{
    RunFrames(state, "RebuildFrame");
}
BENCHMARK(BM_PanelRebuild200)->Unit(benchmark::kMicrosecond);

void BM_QuadLoop200(benchmark::State& state)
{
    RunFrames(state, "QuadLoop");
}
BENCHMARK(BM_QuadLoop200)->Unit(benchmark::kMicrosecond);

void BM_PanelUnchanged200(benchmark::State& state)
{
    RunFrames(state, "UnchangedFrame");
}
BENCHMARK(BM_PanelUnchanged200)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
