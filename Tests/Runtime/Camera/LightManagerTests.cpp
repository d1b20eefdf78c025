/*
 * Drives the light manager's choice of lights, for the whole scene and for one object, and checks
 * which lights come back, in what order and with what fade. The fixture owns one object at the
 * origin and the lights a test adds. Most per-object tests add lights, copy them into the
 * manager's shared visible list and run a query that writes into the fixture's buffers. The main
 * light and visibility tests skip that copy: they ask the manager directly, the latter through a
 * camera's cull data. The list outlives a test, so the fixture empties it on the way out.
 */
#include "Runtime/Camera/LightManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Tests/Runtime/Camera/CameraFixture.h"
#include "Tests/Runtime/Camera/LightFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Lights placed by hand into the manager's visible list around an object at the origin whose
// bounds are the unit box, so that a point light at the centre has importance = its colour's
// luminance × intensity.
class LightSelection : public ::testing::Test
{
protected:
    LightSelection() : m_Renderer(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)))
    {
        // The node points at m_Renderer, and its transform data is filled in by hand. With an
        // identity matrix, the local and world boxes are the same.
        m_Node = std::make_unique<VisibleNode>(&m_Renderer, 0.0f);
        TransformInfo& info = m_Node->transformInfo;
        info.worldMatrix.SetIdentity();
        info.worldAABB = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
        info.localAABB = info.worldAABB;
        info.invScale = 1.0f;
        info.transformType = 0;
    }
    // The visible list holds plain pointers to lights that m_Objects owns. This body runs before
    // the members are destroyed, so the manager never keeps a pointer to a dead light.
    ~LightSelection() override { GetLightManager().GetVisibleLightsForWriting().clear(); }

    // A point light at position with importance = grey × intensity (1) at the origin.
    Light& AddPoint(float importance, int renderMode = kLightRenderAuto, const Vector3f& position = Vector3f(0, 0, 0))
    {
        // The three channels are equal, so the luminance is the grey value itself: AddPoint(8.0f)
        // gives importance 8. Moving the light off the centre or changing its intensity afterwards
        // breaks that equality.
        Light& light = Add(kLightPoint, position);
        light.SetColor(ColorRGBAf(importance, importance, importance, 1.0f));
        light.SetRenderMode(renderMode);
        return light;
    }
    Light& Add(int type, const Vector3f& position = Vector3f(0, 0, 0))
    {
        // LightObject can't be copied, so the vector holds pointers. References returned earlier
        // stay valid as more lights are added.
        m_Objects.push_back(std::make_unique<LightObject>(type, position));
        Light& light = *m_Objects.back()->light;
        // Wide enough to reach the object from the positions used here. Tests about range or
        // screen size narrow it afterwards.
        light.SetRange(100.0f);
        return light;
    }
    // Every light into the visible list, on screen, with unbounded volumes.
    void MakeAllVisible()
    {
        const float inf = std::numeric_limits<float>::infinity();
        LightManager::ActiveLights& visible = GetLightManager().GetVisibleLightsForWriting();
        // Clearing first lets a test call this twice, directly or through FindForward, without
        // listing a light twice.
        visible.clear();
        for (const auto& object : m_Objects)
            visible.push_back({object->light, true, true, 0.0f, Vector3f(0, 0, 0), Vector3f(inf, inf, inf)});
    }
    // Runs the forward selection for the node and returns the block it wrote. The reference points
    // into m_Blocks, so it holds only until the next call, which rewinds that buffer to offset 0
    // and writes over it. m_Gather is scratch space and must come back empty.
    const ForwardLightBlock& FindForward(int pixelLights, bool lightmapped = false, bool vertexLit = false)
    {
        m_Blocks.Resize(0);
        MakeAllVisible();
        GetLightManager().FindForwardLights(*m_Node, lightmapped, false, vertexLit, pixelLights, false,
                                            ColorRGBAf(0, 0, 0, 0), m_Blocks, m_Gather);
        EXPECT_EQ(m_Gather.size(), 0u);
        return *m_Blocks.At<ForwardLightBlock>(0);
    }

    FakeRenderer m_Renderer;
    std::unique_ptr<VisibleNode> m_Node;
    std::vector<std::unique_ptr<LightObject>> m_Objects;
    LightByteBuffer m_Blocks;
    LightByteBuffer m_Gather;
};

// The visible list isn't filled here: the manager answers from the lights themselves, and each
// setter call must show in the next answer.
TEST_F(LightSelection, MainLightIsTheBrightestDirectionalThatMayBe)
{
    LightManager& manager = GetLightManager();
    Light& dim = Add(kLightDirectional);
    dim.SetIntensity(0.5f);
    Light& bright = Add(kLightDirectional);
    bright.SetIntensity(2.0f);
    EXPECT_EQ(manager.GetMainLight(), &bright);

    bright.SetIntensity(4.0f); // raising keeps it
    EXPECT_EQ(manager.GetMainLight(), &bright);
    bright.SetIntensity(0.25f); // below the other one hands over
    EXPECT_EQ(manager.GetMainLight(), &dim);

    bright.SetIntensity(8.0f);
    // At intensity 8 it would win easily, but a light marked not important can't be the main
    // light, so the 0.5 one stays.
    bright.SetRenderMode(kLightRenderNotImportant);
    EXPECT_EQ(manager.GetMainLight(), &dim);
    dim.SetLightmapping(kLightmappingBakedOnly);
    // The last candidate is now baked only and actually lightmapped, which leaves no light to
    // choose.
    dim.SetActuallyLightmapped(true);
    EXPECT_EQ(manager.GetMainLight(), nullptr);

    // A shadow caster counts sixteen times.
    Light& shadowed = Add(kLightDirectional);
    shadowed.SetIntensity(0.6f);
    Light& plain = Add(kLightDirectional);
    plain.SetIntensity(8.0f);
    EXPECT_EQ(manager.GetMainLight(), &plain);
    // 0.6 × 16 = 9.6 beats 8. Without the shadow the same light lost, 0.6 against 8.
    shadowed.SetShadowType(1);
    EXPECT_EQ(manager.GetMainLight(), &shadowed);
}

TEST_F(LightSelection, VisibleLightsSkipDimBakedAndMaskedLightsAndRectPointLights)
{
    RenderManagerScope renderManager;
    CameraObject cameraObject;
    Camera& camera = *cameraObject.camera;
    ShadowCullData data;
    SetupShadowCullData(camera, camera.GetPosition(), data);

    // This light and the masked one stand in front of the camera, so only the low intensity and
    // the empty culling mask can drop them.
    Light& dim = AddPoint(1.0f, kLightRenderAuto, Vector3f(0, 0, 10));
    dim.SetIntensity(0.005f);
    Light& baked = Add(kLightDirectional);
    baked.SetLightmapping(kLightmappingBakedOnly);
    baked.SetActuallyLightmapped(true);
    Light& masked = AddPoint(1.0f, kLightRenderAuto, Vector3f(0, 0, 10));
    masked.SetCullingMask(0);
    Light& ahead = AddPoint(1.0f, kLightRenderAuto, Vector3f(0, 0, 20));
    ahead.SetRange(1.0f);
    Light& behind = AddPoint(1.0f, kLightRenderAuto, Vector3f(0, 0, -20));
    behind.SetRange(1.0f);
    Light& sun = Add(kLightDirectional);

    LightManager::ActiveLights visible;
    GetLightManager().ComputeVisibleLights(data, visible);
    // Six lights go in. The dim, the baked and the masked one are dropped.
    ASSERT_EQ(visible.size(), 3u);
    EXPECT_EQ(visible[0].light, &ahead);
    EXPECT_TRUE(visible[0].visibleOnScreen);
    EXPECT_NEAR(visible[0].viewDepth, 20.0f, 1e-4f);
    const Rectf& rect = ahead.GetScreenRect();
    // The light lies on the view axis, so its rectangle is centred at 0.5. A range of 1 at depth
    // 20 covers only a small part of the width.
    EXPECT_NEAR(rect.x + rect.width * 0.5f, 0.5f, 1e-3f);
    EXPECT_GT(rect.width, 0.0f);
    EXPECT_LT(rect.width, 0.2f);
    // Behind the camera: listed for vertex and SH lighting, but not on screen.
    EXPECT_EQ(visible[1].light, &behind);
    EXPECT_FALSE(visible[1].visibleOnScreen);
    EXPECT_EQ(behind.GetScreenRect(), Rectf(0, 0, 0, 0));
    EXPECT_EQ(visible[2].light, &sun);
    EXPECT_EQ(sun.GetScreenRect(), Rectf(0, 0, 1, 1));
    // A directional light has no position to measure from: it covers the whole screen at infinite
    // depth.
    EXPECT_TRUE(std::isinf(visible[2].viewDepth));
}

// Two pixel lights are allowed and three lights compete, so the second one fades towards the third
// to avoid a jump when they change places.
TEST_F(LightSelection, PixelLightFadeBetweenTheLastPixelLightAndTheNext)
{
    Light& first = AddPoint(10.0f);
    Light& second = AddPoint(8.0f);
    Light& third = AddPoint(7.5f);
    const ForwardLightBlock& block = FindForward(2);
    EXPECT_EQ(block.mainLight, nullptr);
    ASSERT_EQ(block.pixelLightCount, 2);
    ASSERT_EQ(block.vertexLightCount, 2);
    // One array holds the pixel lights first and the vertex lights after them, so index 2 is the
    // first vertex light.
    Light* const* lights = block.GetLights();
    EXPECT_EQ(lights[0], &first);
    EXPECT_EQ(lights[1], &second);
    // The fading pixel light is also the first vertex light, with the remaining weight.
    EXPECT_EQ(lights[2], &second);
    EXPECT_EQ(lights[3], &third);
    // The gap from the last pixel light to the next light, 0.5, is divided by 10 - 7.5 + 0.001 =
    // 2.501, giving about 0.19992. Leaving out the 0.001 would give 0.2, which is outside the
    // tolerance.
    EXPECT_NEAR(block.pixelLightFade, (8.0f - 7.5f) / 2.501f, 1e-5f);
    EXPECT_FLOAT_EQ(block.vertexLightFade, 1.0f);
}

// Same importances as the fade test, but the first light is marked important. The second keeps
// full weight, so it isn't repeated per vertex and only the 7.5 light remains there.
TEST_F(LightSelection, AnImportantNeighbourKeepsThePixelLightUnfaded)
{
    AddPoint(10.0f, kLightRenderImportant);
    AddPoint(8.0f);
    AddPoint(7.5f);
    const ForwardLightBlock& block = FindForward(2);
    EXPECT_EQ(block.pixelLightCount, 2);
    EXPECT_FLOAT_EQ(block.pixelLightFade, 1.0f);
    EXPECT_EQ(block.vertexLightCount, 1);
}

TEST_F(LightSelection, FourNotImportantLightsGoPerVertexAndTheFifthIntoSH)
{
    // Importance falls from 5 to 1, so the last light added is the weakest and the one left for
    // SH. Sitting at z = 0.5 instead of the centre gives it a direction.
    for (int i = 0; i < 5; ++i)
        AddPoint(5.0f - float(i), kLightRenderNotImportant, Vector3f(0, 0, 0.5f));
    const ForwardLightBlock& block = FindForward(4);
    EXPECT_EQ(block.pixelLightCount, 0);
    EXPECT_EQ(block.vertexLightCount, 4);
    EXPECT_GT(block.sh[0], 0.0f);
    // Coefficients are stored as k * 3 + channel, so index 6 is the red channel of k = 2, the term
    // linear in z.
    EXPECT_GT(block.sh[2 * 3], 0.0f); // the fifth light sits along +z
}

TEST_F(LightSelection, LightmappedObjectsGetNoVertexOrSHLightAndNoAutomaticBakedLight)
{
    Light& baked = AddPoint(9.0f);
    baked.SetActuallyLightmapped(true); // automatic lightmapping: already in the lightmap
    AddPoint(3.0f, kLightRenderNotImportant);
    Add(kLightDirectional).SetRenderMode(kLightRenderNotImportant);
    const ForwardLightBlock& block = FindForward(4, true);
    EXPECT_EQ(block.pixelLightCount, 0);
    EXPECT_EQ(block.vertexLightCount, 0);
    for (float coefficient : block.sh)
        EXPECT_EQ(coefficient, 0.0f);

    // Gathering reads the visible list FindForward left behind. Only the automatically baked light
    // is missing here, so the two not important ones are dropped later, in the forward selection.
    const int gathered = GetLightManager().GatherObjectLights(m_Node->transformInfo, 1u, m_Gather, true);
    EXPECT_EQ(gathered, 2);
    for (int i = 0; i < gathered; ++i)
        EXPECT_NE(m_Gather.At<LightCandidate>(0)[i].light, &baked);
    // Candidates stay in the buffer for the caller to read, so the caller empties it.
    m_Gather.Resize(0);
}

TEST_F(LightSelection, ALightAtTheObjectCentreAddsOnlyConstantAndZonalSH)
{
    Light& light = AddPoint(1.0f);
    // With no extent the object is a point exactly at the light, so there is no direction between
    // them.
    m_Node->transformInfo.localAABB.m_Extent = Vector3f(0, 0, 0);
    ForwardLightBlock block = {};
    AddLightToSH(*m_Node, light, block, 1.0f);
    const float scale = 2.0f * 2.956793f;
    for (int k = 0; k < 9; ++k)
        for (int ch = 0; ch < 3; ++ch)
        {
            // A zero direction cancels the terms that are products of x, y and z. What remains is
            // the constant, 0.282095 × 5.913586 ≈ 1.66819, and the -1/3 part of the z² term at k =
            // 6, about -1.86510.
            const float expected = k == 0 ? 0.282095f * scale : k == 6 ? 0.946175f * (-1.0f / 3.0f) * scale : 0.0f;
            EXPECT_NEAR(block.sh[k * 3 + ch], expected, 1e-5f) << k;
        }
}

TEST_F(LightSelection, VertexLitModeOnAFourLightDeviceTakesTheFourMostImportant)
{
    // Sets the device limit to four lights and restores the old device and limit when the test
    // body ends.
    LightRecordingDevice device(4);
    std::vector<Light*> lights;
    for (int i = 0; i < 6; ++i)
        lights.push_back(&AddPoint(1.0f + float(i)));
    const ForwardLightBlock& block = FindForward(2, false, true);
    EXPECT_EQ(block.mainLight, nullptr);
    EXPECT_EQ(block.pixelLightCount, 0);
    ASSERT_EQ(block.vertexLightCount, 4);
    // Importances run from 1 to 6 in order of creation, so the block must list lights 5, 4, 3 and
    // 2. The two pixel lights asked for are ignored in this mode.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(block.GetLights()[i], lights[5 - i]);

    LightByteBuffer list;
    MakeAllVisible();
    GetLightManager().FindVertexLitLights(*m_Node, false, list, m_Gather);
    ASSERT_EQ(*list.At<int32_t>(0), 4);
    // The list starts with a 32-bit count, and the light pointers begin one pointer size in, which
    // keeps them aligned.
    EXPECT_EQ(list.At<Light*>(sizeof(Light*))[0], lights[5]);
    EXPECT_EQ(m_Gather.size(), 0u);
}

TEST_F(LightSelection, SpotAndPointLightsReachOnlyObjectsInsideTheirVolume)
{
    // Looking along +z from z = -5 with range 10, the cone reaches z = 5 and contains the object.
    // The point light is 50 away and the second spot about 20.6, both beyond their range of 10.
    Light& spot = Add(kLightSpot, Vector3f(0, 0, -5));
    spot.SetRange(10.0f);
    Light& far = Add(kLightPoint, Vector3f(50, 0, 0));
    far.SetRange(10.0f);
    Light& aside = Add(kLightSpot, Vector3f(20, 0, -5)); // parallel to the first, beside the object
    aside.SetRange(10.0f);
    MakeAllVisible();
    const int n = GetLightManager().GatherObjectLights(m_Node->transformInfo, 1u, m_Gather, false);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(m_Gather.At<LightCandidate>(0)[0].light, &spot);
    m_Gather.Resize(0);
}

// Sizes round up to multiples of 8, and Grow returns the offset where the new bytes start. When
// space runs out the capacity doubles (16 to 32 for 24 bytes). If doubling is too little it
// becomes twice the new size: 100 rounds to 104, more than 64, so 208. Resizing to 0 keeps the
// memory.
TEST(LightByteBuffer, GrowsByDoublingOrToTwiceTheNeed)
{
    LightByteBuffer buffer;
    EXPECT_EQ(buffer.Grow(4), 0u);
    EXPECT_EQ(buffer.size(), 8u);
    EXPECT_EQ(buffer.capacity(), 16u);
    buffer.Grow(8);
    EXPECT_EQ(buffer.capacity(), 16u);
    buffer.Grow(1);
    EXPECT_EQ(buffer.size(), 24u);
    EXPECT_EQ(buffer.capacity(), 32u);
    buffer.Resize(0);
    EXPECT_EQ(buffer.capacity(), 32u);
    buffer.Grow(100);
    EXPECT_EQ(buffer.capacity(), 208u);
}
} // namespace
} // namespace Tarne
