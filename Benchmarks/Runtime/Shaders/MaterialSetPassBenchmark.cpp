// Pass activation through a material with two shader keywords (saving and restoring the global
// keywords around the call) beside the same pass applied through the shader with the same sheet.
// Goal: the material's form within 1.1 times the shader's. Headless OpenGL ES 2.0 device; no draw,
// so the figures are the per-activation CPU cost.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
using namespace Tarne;

constexpr int kActivations = 1000;
const char* const kShaderText = "Shader \"Bench/Tinted\" { Properties { _Color (\"Main\", Color) = (1, 0, 0, 1) } "
                                "SubShader { Pass { Color [_Color] } } }";

// The context, device, object model and one material, made once for both figures.
struct Scene
{
    TestSupport::HeadlessGLContext context{TestSupport::HeadlessGLContext::API::kGLES20, 16, 16};
    std::unique_ptr<GfxDevice> device;
    Shader* shader = nullptr;
    Material* material = nullptr;

    Scene()
    {
        if (!context.IsValid() || !TestSupport::StartObjectModel([] {
                RegisterShaderClasses();
                RegisterTextureClasses();
            }))
            std::abort();
        SetConsoleWriter([](int, const char*) {}); // the driver strings and extension list
        device.reset(CreateGfxDeviceGLES20());
        SetConsoleWriter(nullptr);
        SetGfxDevice(device.get());
        shader = CreateObject<Shader>();
        shader->SetScript(kShaderText);
        material = Material::CreateMaterial(*shader, 0);
        material->SetShaderKeywords({"BENCH_ONE", "BENCH_TWO"});
    }
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void MaterialSetPass(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
        for (int i = 0; i < kActivations; ++i)
            benchmark::DoNotOptimize(scene.material->SetPass(0, 0));
}
BENCHMARK(MaterialSetPass)->Unit(benchmark::kMicrosecond);

void ShaderSetPassBaseline(benchmark::State& state)
{
    Scene& scene = GetScene();
    const Quenbrill::PropertySheet* sheet = &scene.material->GetProperties();
    for (auto _ : state)
        for (int i = 0; i < kActivations; ++i)
            benchmark::DoNotOptimize(scene.shader->SetPass(0, 0, sheet));
}
BENCHMARK(ShaderSetPassBaseline)->Unit(benchmark::kMicrosecond);
} // namespace
