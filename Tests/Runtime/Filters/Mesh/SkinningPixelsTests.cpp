// Skinned meshes drawn on each GL ES device over a headless context: the skinning pass writes the
// device's own mapped buffers, which are then drawn.

#include "Runtime/Camera/RenderManager.h"
#include "Tests/Runtime/Filters/Mesh/HeadlessMeshScene.h"
#include "Tests/Runtime/Filters/Mesh/MeshRendererTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessMeshScene;
using TestSupport::MeshObject;
using TestSupport::SkinnedBar;

// Pi / 2 in radians: it swings the half of the bar beyond the joint from +x to +y.
constexpr float kQuarterTurn = 1.5707964f;

class SkinningPixels : public HeadlessMeshScene
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp here, and the test body does not run, but TearDown still
        // does. m_Bar is then null, which reset() accepts.
        if (!SetUpDevice())
            GTEST_SKIP() << "no headless context for " << GetParam().name;
        m_Bar = std::make_unique<SkinnedBar>();
        // The bar runs from (-1, -0.5) to (1, -0.5), 0.5 high; its joint is at x = 0.
        m_Bar->transform->SetLocalPosition(Vector3f(-1.0f, -0.5f, 0.0f));
        m_Bar->renderer->SetQuality(2);
    }
    void TearDown() override
    {
        // The bar goes while the device still exists, since skinning has written into that
        // device's buffers.
        m_Bar.reset();
        TearDownDevice();
    }

    // Draws one renderer by hand: its inverse scale and world matrix go to the device first, and
    // then it renders. As a template it takes both the skinned and the plain mesh renderer, so
    // both images come about in the same way.
    template <class R>
    void Draw(R& renderer)
    {
        // Must come first, as the info read next would otherwise miss transform changes made since
        // the last update.
        renderer.UpdateTransformInfo();
        const TransformInfo& info = renderer.GetTransformInfo();
        m_Device->SetInverseScale(info.invScale);
        ApplyObjectMatrix(info.worldMatrix, uint32_t(info.transformType));
        renderer.Render(0, m_Channels);
    }

    bool CoveredAt(float x, float y) const { return Covered(PixelOf(x), PixelOf(y)); }

    std::unique_ptr<SkinnedBar> m_Bar;
};

TEST_P(SkinningPixels, ABarBentAtItsJointCoversTheBentShapeAndNotTheStraightOne)
{
    m_Bar->renderer->BecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    Clear();
    Draw(*m_Bar->renderer);
    EXPECT_TRUE(CoveredAt(0.75f, -0.5f)) << "straight: the far end lies along x";
    // This point lies above the straight bar and is covered only after the bend, so the checks
    // before and after together show that the vertices moved.
    EXPECT_FALSE(CoveredAt(0.0f, 0.25f));

    m_Bar->Bend(kQuarterTurn);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    // Without this the straight bar's pixels would remain and the last check would fail.
    Clear();
    Draw(*m_Bar->renderer);
    EXPECT_TRUE(CoveredAt(-0.75f, -0.5f)) << "the part before the joint stays";
    EXPECT_TRUE(CoveredAt(0.0f, 0.25f)) << "the far end points up";
    // Turned about the joint at (0, -0.5), the far half of length 1 reaches up to y = 0.5, so this
    // point is near its end and to the side of its middle.
    EXPECT_TRUE(CoveredAt(-0.2f, 0.4f));
    EXPECT_FALSE(CoveredAt(0.75f, -0.5f)) << "nothing is left where the straight bar was";
}

TEST_P(SkinningPixels, ABakedMeshDrawnByAMeshRendererGivesTheSamePixels)
{
    m_Bar->Bend(kQuarterTurn);
    m_Bar->renderer->BecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    Clear();
    Draw(*m_Bar->renderer);
    const std::vector<RGBA> skinned = Pixels();

    Mesh* baked = CreateObject<Mesh>();
    baked->Reset();
    m_Bar->renderer->BakeMesh(*baked);
    {
        // The inner scope destroys the object before the mesh its filter points to.
        MeshObject object;
        // The baked vertices are relative to the bar's transform, so the object stands where SetUp
        // put the bar.
        object.transform->SetLocalPosition(Vector3f(-1.0f, -0.5f, 0.0f));
        object.filter->SetSharedMeshPointer(baked);
        Clear();
        Draw(*object.renderer);
    }
    const std::vector<RGBA> drawn = Pixels();
    Object::DestroyAndUnregister(baked);

    // The covered count keeps two blank images from passing as equal. Red and green may differ by
    // up to 2 steps through rounding.
    int covered = 0, differing = 0;
    for (size_t i = 0; i < skinned.size(); ++i)
    {
        covered += TestSupport::Brightness(skinned[i]) > 0;
        differing += std::abs(skinned[i].r - drawn[i].r) > 2 || std::abs(skinned[i].g - drawn[i].g) > 2;
    }
    EXPECT_GT(covered, 40);
    EXPECT_EQ(differing, 0);
}

TEST_P(SkinningPixels, ATrailIsDrawnInItsHeadColourAndFadesTowardItsTail)
{
    TestSupport::ManualClock clock;
    TestSupport::TrailObject object;
    TrailRenderer* trail = object.trail;
    trail->SetStartWidth(0.5f);
    trail->SetEndWidth(0.5f);
    // Bright red at the head fading to black at the tail (no blending: the fade is in the colour).
    const ColorRGBA32 ramp[5] = {{255, 0, 0, 255}, {192, 0, 0, 255}, {128, 0, 0, 255}, {64, 0, 0, 255}, {0, 0, 0, 255}};
    for (int i = 0; i < 5; ++i)
        trail->SetColor(i, ramp[i]);
    // Along x at depth 5, from the tail at x = -1.5 to the head at x = 1.5.
    for (int step = 0; step <= 12; ++step)
    {
        clock.now = 0.01 * step;
        // Each step moves 0.25, far enough for a point, so 13 frames leave 13 points.
        object.Frame(Vector3f(-1.5f + 0.25f * float(step), 0.0f, 5.0f));
    }
    ASSERT_EQ(trail->GetPoints().size(), 13u);

    GfxDevice& device = *m_Device;
    device.SetFixedLighting(false, false, 0);
    GfxRasterState noCulling;
    noCulling.cullMode = kCullOff;
    device.SetRasterState(device.CreateRasterState(noCulling));
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    Clear();
    // Called directly and not through Draw, which would apply an object matrix: the points are
    // already world positions.
    trail->Render(0, channels);
    // With four equal ramp sections over 3 units, red comes to about 251 at x = 1.45, 128 at 0 and
    // 17 at -1.3, which leaves room for the margins of 60.
    const RGBA head = m_GL->ReadPixel(PixelOf(1.45f), PixelOf(0.0f));
    const RGBA middle = m_GL->ReadPixel(PixelOf(0.0f), PixelOf(0.0f));
    const RGBA tail = m_GL->ReadPixel(PixelOf(-1.3f), PixelOf(0.0f));
    EXPECT_GE(head.r, 240) << "the head has colour 0";
    EXPECT_LE(head.g, 8);
    EXPECT_LT(middle.r, head.r - 60);
    EXPECT_GT(middle.r, tail.r + 60) << "fading toward the tail";
    EXPECT_FALSE(Covered(PixelOf(0.0f), PixelOf(0.5f))) << "half a unit wide";
}

INSTANTIATE_TEST_SUITE_P(, SkinningPixels, ::testing::ValuesIn(TestSupport::kHeadlessDevices),
    TestSupport::DeviceKindName);
} // namespace
} // namespace Tarne
