// Side by side over the same 10 000 boxes, a third of them inside the frustum: the renderer
// scene's whole culling pass in a steady frame (dirty list, plane test, node filter, callback,
// visibility bits and the scan for became-visible calls) and a plain frustum-test loop over the bounds, its floor. The pass
// should stay within 1.5 times the loop.

#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Utilities/Intersection.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kNodeCount = 10000;

class BoxRenderer final : public BaseRenderer
{
public:
    explicit BoxRenderer(const AABB& bounds) : BaseRenderer(kRendererMesh) { m_TransformInfo.worldAABB = bounds; }
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
};

// Boxes along x from -150 to 150; the frustum keeps |x| <= 50.
AABB BoxFor(int i)
{
    const float x = -150.0f + 300.0f * static_cast<float>(i) / kNodeCount;
    return AABB(Vector3f(x, static_cast<float>(i % 7), 0.0f), Vector3f(0.25f, 0.25f, 0.25f));
}

CullingParameters Parameters()
{
    CullingParameters p = {};
    const Vector4f planes[6] = {{1, 0, 0, 50}, {-1, 0, 0, 50}, {0, 1, 0, 100},
                                {0, -1, 0, 100}, {0, 0, 1, 100}, {0, 0, -1, 100}};
    for (int i = 0; i < 6; ++i)
        p.cullingPlanes[i] = planes[i];
    p.cullingPlaneCount = 6;
    p.cullingMask = ~0u;
    return p;
}

int Accept(void* count, const SceneNode&, const AABB&)
{
    ++*static_cast<int*>(count);
    return 1;
}

void CullScene(benchmark::State& state)
{
    RendererScene scene;
    std::vector<std::unique_ptr<BoxRenderer>> renderers;
    for (int i = 0; i < kNodeCount; ++i)
    {
        renderers.push_back(std::make_unique<BoxRenderer>(BoxFor(i)));
        scene.AddRenderer(*renderers.back());
    }
    int visible = 0;
    for (auto _ : state)
    {
        visible = 0;
        CullingParameters parameters = Parameters();
        scene.CullScene(parameters, &Accept, &visible);
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
}
BENCHMARK(CullScene);

void PlainFrustumLoop(benchmark::State& state)
{
    std::vector<AABB> bounds;
    for (int i = 0; i < kNodeCount; ++i)
        bounds.push_back(BoxFor(i));
    std::vector<int> indices(kNodeCount);
    const CullingParameters parameters = Parameters();
    int visible = 0;
    for (auto _ : state)
    {
        visible = 0;
        for (int i = 0; i < kNodeCount; ++i)
        {
            indices[static_cast<size_t>(visible)] = i;
            visible += IntersectAABBFrustum(bounds[static_cast<size_t>(i)], parameters.cullingPlanes) ? 1 : 0;
        }
        benchmark::DoNotOptimize(indices.data());
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
}
BENCHMARK(PlainFrustumLoop);
} // namespace
} // namespace Tarne
