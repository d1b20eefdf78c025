// Side by side over one scene of 10 000 renderers along x at z = 20, some in view of a
// perspective camera looking along +z: a directional light's caster selection (its culling
// planes and the scene's cull through the directional caster callback) and the camera's own
// cull of the same scene. Selection should stay within twice the camera's cull.

#include "Benchmarks/Runtime/Camera/BoxRowScene.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Camera/ShadowCasters.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Utilities/Rotations.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace Tarne
{
namespace
{
using BenchmarkSupport::BoxRenderer;

// The camera classes and the quality settings that hold the shadow distance.
void RegisterShadowBenchmarkClasses()
{
    RegisterCameraClasses();
    RegisterClassCallbacks<QualitySettings, &QualitySettings::InitializeClass, nullptr, &QualitySettings::CleanupClass>();
}

GameObject* MakeObject(Transform*& transform)
{
    GameObject* go = CreateObject<GameObject>();
    go->Reset();
    transform = CreateObject<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    return go;
}

struct ShadowWorld
{
    ShadowWorld()
    {
        static const bool started = TestSupport::StartObjectModel(&RegisterShadowBenchmarkClasses);
        benchmark::DoNotOptimize(started);
        quality = CreateObject<QualitySettings>();
        quality->Reset();
        quality->GetLevels()[size_t(quality->GetCurrentIndex())].shadowDistance = 50.0f;
        GetManagerContext().SetManager(ManagerContext::kQualitySettings, quality);
        BenchmarkSupport::AddBoxRow(renderers);
        Transform* transform = nullptr;
        cameraObject = MakeObject(transform);
        camera = CreateObject<Camera>();
        camera->Reset();
        cameraObject->AddComponentInternal(camera);
        cameraObject->Activate();
        // Down and to the side, so that planes face the light and silhouette edges count.
        lightObject = MakeObject(transform);
        transform->SetLocalRotation(EulerToQuaternion(Vector3f(0.7f, 0.5f, 0.0f)));
        light = CreateObject<Light>();
        light->Reset();
        light->SetType(kLightDirectional);
        lightObject->AddComponentInternal(light);
        lightObject->Activate();
        SetupShadowCullData(*camera, camera->GetPosition(), cullData);
    }
    std::vector<std::unique_ptr<BoxRenderer>> renderers;
    QualitySettings* quality = nullptr;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    GameObject* lightObject = nullptr;
    Light* light = nullptr;
    ShadowCullData cullData;
};

ShadowWorld& World()
{
    static ShadowWorld world;
    return world;
}

void DirectionalCasterSelection(benchmark::State& state)
{
    ShadowWorld& world = World();
    std::vector<ShadowCaster> casters;
    std::vector<ShadowCasterPart> parts;
    int planeCount = 0;
    for (auto _ : state)
    {
        casters.clear();
        parts.clear();
        ShadowCasterCullContext context;
        context.cullData = &world.cullData;
        context.casters = &casters;
        context.parts = &parts;
        context.cullingMask = world.camera->GetCullingMask() & world.light->GetCullingMask();
        ShadowCasterPlanes planes;
        CalculateLightShadowCullPlanes(world.cullData, *world.light, planes);
        CullingParameters parameters = {};
        world.camera->SetupCullingParameters(parameters, false, planes.planes, planes.count);
        GetRendererScene().CullScene(parameters, &CullDirectionalShadowCaster, &context);
        planeCount = planes.count;
        benchmark::DoNotOptimize(context.casterBounds);
    }
    state.counters["planes"] = planeCount;
}
BENCHMARK(DirectionalCasterSelection);

void CameraCull(benchmark::State& state)
{
    ShadowWorld& world = World();
    for (auto _ : state)
    {
        world.camera->Cull(0, false);
        benchmark::DoNotOptimize(world.camera->GetVisibleNodes().data());
    }
    state.counters["visible"] = double(world.camera->GetVisibleNodes().size());
}
BENCHMARK(CameraCull);
} // namespace
} // namespace Tarne
