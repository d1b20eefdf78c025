#pragma once
// A concrete renderer for tests: fixed local bounds, counted transform updates, draws reported to
// onRender. Test executables register it beside the camera classes.

#include "Runtime/Camera/Renderer.h"

#include <functional>

namespace Tarne::TestSupport
{
class TestRenderer : public Renderer
{
public:
    static constexpr std::string_view kClassName = "TestRenderer";
    static constexpr int kClassID = 200;
    using Super = Renderer;
    TestRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void Render(int subset, const ChannelAssigns&) override
    {
        if (onRender)
            onRender(subset);
    }
    void UpdateLocalAABB() override
    {
        ++localBoundsUpdates;
        m_TransformInfo.localAABB = localBounds;
    }
    void UpdateTransformInfo() override
    {
        ++transformUpdates;
        Renderer::UpdateTransformInfo();
    }

    AABB localBounds{Vector3f(0, 0, 0), Vector3f(1, 1, 1)};
    int localBoundsUpdates = 0;
    int transformUpdates = 0;
    std::function<void(int subset)> onRender;
};
} // namespace Tarne::TestSupport
