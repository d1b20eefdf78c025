// Side by side over one scene of 10 000 renderers, half of them in view of an orthographic
// camera: the camera's whole cull (parameters, "OnPreCull", the scene's cull, the visible nodes
// with their transform information), the renderer scene's cull alone with a counting callback,
// its floor, and the scene's cull collecting the same visible nodes and copying their transform
// information in a plain loop, the same work without the camera. The camera's cull should stay
// within 1.3 times the collecting one.

#include "Benchmarks/Runtime/Camera/BoxRowScene.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace Tarne
{
namespace
{
using BenchmarkSupport::BoxRenderer;

// The camera sees |x| <= 50 and |y| <= 50; the boxes run along x from -100 to 100 at z 20.
struct CullingWorld
{
    CullingWorld()
    {
        static const bool started = TestSupport::StartObjectModel(&RegisterCameraClasses);
        benchmark::DoNotOptimize(started);
        BenchmarkSupport::AddBoxRow(renderers);
        go = CreateObject<GameObject>();
        go->Reset();
        transform = CreateObject<Transform>();
        transform->Reset();
        go->AddComponentInternal(transform);
        camera = CreateObject<Camera>();
        camera->Reset();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(50.0f);
        go->AddComponentInternal(camera);
        go->Activate();
    }
    std::vector<std::unique_ptr<BoxRenderer>> renderers;
    GameObject* go = nullptr;
    Transform* transform = nullptr;
    Camera* camera = nullptr;
};

// One world for both benchmarks, alive until the process ends.
CullingWorld& World()
{
    static CullingWorld world;
    return world;
}

int Count(void* count, const SceneNode&, const AABB&)
{
    ++*static_cast<int*>(count);
    return 1;
}

void CameraCull(benchmark::State& state)
{
    CullingWorld& world = World();
    for (auto _ : state)
    {
        world.camera->Cull(0, false);
        benchmark::DoNotOptimize(world.camera->GetVisibleNodes().data());
    }
    state.counters["visible"] = double(world.camera->GetVisibleNodes().size());
}
BENCHMARK(CameraCull);

void SceneCullWithCountingCallback(benchmark::State& state)
{
    CullingWorld& world = World();
    int visible = 0;
    for (auto _ : state)
    {
        visible = 0;
        CullingParameters parameters = {};
        world.camera->CalculateCullingParameters(parameters, false);
        GetRendererScene().CullScene(parameters, &Count, &visible);
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
}
BENCHMARK(SceneCullWithCountingCallback);

int Collect(void* nodes, const SceneNode& node, const AABB&)
{
    static_cast<Camera::VisibleNodes*>(nodes)->emplace_back(node.renderer, kLODNoFade);
    return 1;
}

void SceneCullCollectingTransformInfo(benchmark::State& state)
{
    CullingWorld& world = World();
    Camera::VisibleNodes nodes;
    nodes.reserve(world.renderers.size());
    for (auto _ : state)
    {
        nodes.clear();
        CullingParameters parameters = {};
        world.camera->CalculateCullingParameters(parameters, false);
        GetRendererScene().CullScene(parameters, &Collect, &nodes);
        for (VisibleNode& node : nodes)
        {
            node.renderer->RefreshTransformInfo();
            node.transformInfo = node.renderer->GetTransformInfo();
        }
        benchmark::DoNotOptimize(nodes.data());
    }
    state.counters["visible"] = double(nodes.size());
}
BENCHMARK(SceneCullCollectingTransformInfo);
} // namespace
} // namespace Tarne
