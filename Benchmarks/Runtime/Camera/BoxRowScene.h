#pragma once
// The renderer scene of the camera benchmarks: kBoxRowCount renderers of fixed bounds that draw
// nothing, along x from -100 to 100 at z = 20 with heights cycling through 0 to 6.

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/RendererScene.h"

#include <memory>
#include <vector>

namespace Tarne::BenchmarkSupport
{
constexpr int kBoxRowCount = 10000;

class BoxRenderer final : public BaseRenderer
{
public:
    explicit BoxRenderer(const AABB& bounds) : BaseRenderer(kRendererMesh)
    {
        m_TransformInfo.worldAABB = bounds;
        m_TransformDirty = m_BoundsDirty = false;
    }
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
};

inline void AddBoxRow(std::vector<std::unique_ptr<BoxRenderer>>& renderers)
{
    for (int i = 0; i < kBoxRowCount; ++i)
    {
        const float x = -100.0f + 200.0f * (float(i) + 0.5f) / float(kBoxRowCount);
        renderers.push_back(
            std::make_unique<BoxRenderer>(AABB(Vector3f(x, float(i % 7), 20.0f), Vector3f(0.01f, 0.25f, 0.25f))));
        GetRendererScene().AddRenderer(*renderers.back());
    }
}
} // namespace Tarne::BenchmarkSupport
