#pragma once
// A concrete renderer for tests (no drawing renderer exists yet): fixed local bounds, counted
// transform updates. Test executables register it beside the camera classes.

#include "Runtime/Camera/Renderer.h"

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
    void Render(int, const ChannelAssigns&) override {}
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
};
} // namespace Tarne::TestSupport
