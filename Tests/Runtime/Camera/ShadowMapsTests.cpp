// The shadow code without a GL device: keyword switches, caster planes and the caster filter,
// shadow map sizes and the memory budget, and directional cascades (two and four cascades are
// never drawn on OpenGL ES 2.0, which always has one).

#include "Runtime/Camera/ShadowCasters.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Camera/ScreenShadows.h"

#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Utilities/MinMaxAABB.h"
#include "Runtime/Camera/SceneNode.h"
#include "Tests/Runtime/Camera/CameraFixture.h"
#include "Tests/Runtime/Camera/CameraTestEnvironment.h"
#include "Tests/Runtime/Camera/LightFixture.h"
#include "Tests/Support/ShadowCasterSelection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// A camera at the origin looking along +z in a 480x320 window, under a quality level whose
// shadow settings a test picks.
class ShadowFixture : public ::testing::Test
{
protected:
    // Installing the quality settings in the manager context puts a test's changes through Level()
    // where the shadow code looks them up. The keywords are global state, so they are reset before
    // and after each test.
    ShadowFixture()
    {
        m_Quality = CreateObject<QualitySettings>();
        m_Quality->Reset();
        GetManagerContext().SetManager(ManagerContext::kQualitySettings, m_Quality);
        g_ShaderKeywords.Reset();
    }
    // The manager slot is cleared before the settings object is destroyed, so the context never
    // points at a dead object. The body runs before the members are destroyed, so the saved caps
    // are back by the time the camera goes away.
    ~ShadowFixture() override
    {
        g_ShaderKeywords.Reset();
        GetDeviceCaps() = m_SavedCaps;
        GetManagerContext().SetManager(ManagerContext::kQualitySettings, nullptr);
        Object::DestroyAndUnregister(m_Quality);
    }
    // Returns a reference into the levels, so writing through it changes the current level in
    // place.
    QualitySetting& Level() { return m_Quality->GetLevels()[size_t(m_Quality->GetCurrentIndex())]; }
    // Takes a snapshot of the camera and quality state. Tests therefore set the shadow distance
    // first and call this afterwards; fields they change later, such as the cascade count, are
    // written straight into the result.
    ShadowCullData Build()
    {
        ShadowCullData data;
        SetupShadowCullData(camera, camera.GetPosition(), data);
        return data;
    }

    // A copy, not a reference, and the first member: it is taken before any other member or the
    // test body can change the caps.
    DeviceCaps m_SavedCaps = GetDeviceCaps();
    RenderManagerScope m_RenderManager;
    CameraObject m_CameraObject;
    // Bound to a member of m_CameraObject, so it has to stay declared after it.
    Camera& camera = *m_CameraObject.camera;
    QualitySettings* m_Quality = nullptr;
};

using ShadowKeywords = ShadowFixture;

// Reads the global keyword set, so the answer reflects the last SetShadowKeywords or reset.
bool On(ShaderKeyword k)
{
    return g_ShaderKeywords.IsEnabled(k);
}

// ShadowKeywords is an alias of ShadowFixture: TEST_F uses the name both as base class and as
// suite name, so the alias gives these tests a suite of their own.
TEST_F(ShadowKeywords, EachCaseEnablesOneMapKindAndNativeOnlyWhereItMay)
{
    struct Case
    {
        int lightType, shadowType;
        bool screen, soft, native, stable;
        ShaderKeyword kind;
        bool expectSoft, expectSplit, expectNative;
    };
    // Soft needs both shadow type 2 and the soft flag: the third row has the type without the
    // flag, the spot row the flag with type 1, and both expect it off. Split spheres are expected
    // in the second row alone, where a directional light, real shadows and the stable projection
    // meet.
    const Case cases[] = {
        // Shadow type 0 still picks a map kind; soft and split spheres stay off.
        {kLightDirectional, 0, false, true, false, true, kShadowKeywordDepth, false, false, false},
        {kLightDirectional, 2, true, true, true, true, kShadowKeywordScreen, true, true, true},
        {kLightDirectional, 2, true, false, false, false, kShadowKeywordScreen, false, false, false},
        {kLightSpot, 1, false, true, true, true, kShadowKeywordDepth, false, false, true},
        // A point light never gets native maps.
        {kLightPoint, 2, false, true, true, true, kShadowKeywordCube, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lightType << " " << c.shadowType << " " << c.screen);
        GetDeviceCaps().hasNativeShadowMap = c.native;
        Level().shadowProjection = c.stable ? 1 : 0;
        SetShadowKeywords(c.lightType, c.shadowType, c.screen, c.soft);
        int kinds = 0;
        for (ShaderKeyword k : {kShadowKeywordDepth, kShadowKeywordScreen, kShadowKeywordCube})
        {
            kinds += On(k);
            EXPECT_EQ(k == c.kind, On(k)) << k;
        }
        // The comparisons in the loop would also pass if a row named a kind outside the three and
        // none were on; the count rules that out.
        EXPECT_EQ(1, kinds);
        EXPECT_FALSE(On(kShadowKeywordOff));
        EXPECT_EQ(c.expectSoft, On(kShadowKeywordSoft));
        EXPECT_EQ(c.expectSplit, On(kShadowKeywordSplitSpheres));
        EXPECT_EQ(c.expectNative, On(kShadowKeywordNative));
    }
    ResetShadowKeywords();
    EXPECT_TRUE(On(kShadowKeywordOff));
    // The walk relies on the keywords from Depth to Native being numbered in sequence, with Off
    // outside that range, since Off has just been expected to be on.
    for (ShaderKeyword k = kShadowKeywordDepth; k <= kShadowKeywordNative; ++k)
        EXPECT_FALSE(On(k)) << k;
    // The screen path leaves native maps off on a device that collects in screen space.
    GetDeviceCaps().hasNativeShadowMap = true;
    GetDeviceCaps().hasShadowCollectorPass = true;
    SetShadowKeywords(kLightDirectional, 1, true, false);
    EXPECT_FALSE(On(kShadowKeywordNative));
}

// Starts from caps that support shadows and takes one away at a time, so a refusal has a single
// cause.
TEST_F(ShadowKeywords, SupportNeedsShaderLevelTwentyAndDepthAndCubeTargets)
{
    DeviceCaps& caps = GetDeviceCaps();
    caps.hasRenderToTexture = true;
    caps.shaderCaps = 30;
    caps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    caps.hasRenderToCubemap = true;
    caps.npot = kNPOTRestricted;
    EXPECT_TRUE(SupportsShadows());
    caps.shaderCaps = 6; // the OpenGL ES 1.1 device's level
    EXPECT_FALSE(SupportsShadows());
    // The shader level goes back to 30 first; otherwise the next refusal would say nothing about
    // cube targets.
    caps.shaderCaps = 30;
    caps.hasRenderToCubemap = false;
    EXPECT_FALSE(SupportsShadows());
    LightObject light;
    EXPECT_EQ(-1, light.light->GetShadowSettings().m_Resolution) << "a light made in code takes the quality's";
}

using ShadowCasters = ShadowFixture;

TEST_F(ShadowCasters, APointLightOnAFrustumPlaneAddsItButNoEdgeThroughIt)
{
    Level().shadowDistance = 50.0f;
    const ShadowCullData data = Build();
    // All zeros: no plane is skipped, which the count of six below depends on.
    const uint8_t skip[6] = {};
    // 0.005 inside the left plane: that plane faces the light, but is no edge.
    const Vector4f left = data.shadowPlanes[0];
    // Slides the point (0, 0, 10) along the plane's unit normal until its signed distance is
    // 0.005. A point 4 units inside the plane moves by 4 - 0.005 = 3.995 against the normal and
    // ends 0.005 inside.
    const Vector3f onLeft = Vector3f(0, 0, 10) - Vector3f(left.x, left.y, left.z) *
                                                      (Dot(Vector3f(left.x, left.y, left.z), Vector3f(0, 0, 10)) + left.w - 0.005f);
    ShadowCasterPlanes planes;
    CalculateShadowCasterCullPlanes(data.shadowPlanes, data.clipToWorld, data.eyePosition, 1.0f,
                                    data.shadowDistanceFraction, kLightPoint, onLeft, skip, planes);
    // All six planes face a light inside the frustum; no silhouette edges then.
    EXPECT_EQ(6, planes.count);
    // The exact float comparison works because a frustum plane facing the light is passed on
    // unchanged.
    bool hasLeft = false;
    for (int i = 0; i < planes.count; ++i)
        hasLeft = hasLeft || (planes.planes[i].x == left.x && planes.planes[i].w == left.w);
    EXPECT_TRUE(hasLeft);

    // Behind the camera: the near plane faces away, its silhouette edges bound the region; never
    // more than ten planes.
    CalculateShadowCasterCullPlanes(data.shadowPlanes, data.clipToWorld, data.eyePosition, 1.0f,
                                    data.shadowDistanceFraction, kLightPoint, Vector3f(0, 20, -30), skip, planes);
    EXPECT_GT(planes.count, 4);
    EXPECT_LE(planes.count, kMaxCullingPlanes);
    // The light itself lies inside every plane (it can shadow the view).
    for (int i = 0; i < planes.count; ++i)
        EXPECT_GE(Dot(Vector3f(planes.planes[i].x, planes.planes[i].y, planes.planes[i].z), Vector3f(0, 20, -30)) +
                      planes.planes[i].w,
                  -0.02f)
            << i;
}

// Each condition is switched on by itself and put back before the next one, so a refusal can be
// traced to one cause.
TEST_F(ShadowCasters, TheFilterTakesDistanceZeroAndRefusesLightmappedAndMaskedRenderers)
{
    Level().shadowDistance = 50.0f;
    ShadowCasterSelection selection(camera);
    // The filter gets just the context, yet changing this data changes its answers: the context
    // refers to the selection's data, so edits made here count without building it again.
    ShadowCullData& data = selection.data;
    ShadowCasterCullContext& context = selection.context;
    FakeRenderer renderer;
    SceneNode node;
    node.renderer = &renderer;
    node.layer = 3;
    // Around z = 45, so inside the shadow distance of 50 but beyond the layer distance of 10 tried
    // below. The box at z = 5 passes under both.
    const AABB farBox(Vector3f(0, 0, 45), Vector3f(1, 1, 1));
    EXPECT_TRUE(IsShadowCasterCandidate(context, node, farBox)) << "layer distance 0 never culls";
    data.layerCullDistances[3] = 10.0f;
    EXPECT_FALSE(IsShadowCasterCandidate(context, node, farBox)) << "beyond its layer's distance";
    EXPECT_TRUE(IsShadowCasterCandidate(context, node, AABB(Vector3f(0, 0, 5), Vector3f(1, 1, 1))));
    data.layerCullDistances[3] = 0.0f;
    renderer.SetLightmapIndex(2);
    context.excludeLightmapped = true;
    EXPECT_FALSE(IsShadowCasterCandidate(context, node, farBox)) << "lightmapped, with the exclusion";
    context.excludeLightmapped = false;
    EXPECT_TRUE(IsShadowCasterCandidate(context, node, farBox));
    // Clears bit 3 alone, the node's layer; the other layers stay visible.
    context.cullingMask = ~(1u << 3);
    EXPECT_FALSE(IsShadowCasterCandidate(context, node, farBox)) << "masked layer";
    context.cullingMask = ~0u;
    renderer.SetCastShadows(false);
    EXPECT_FALSE(IsShadowCasterCandidate(context, node, farBox));
    renderer.SetCastShadows(true);
    // Without materials (so without a caster pass) the directional callback adds nothing.
    EXPECT_FALSE(AddShadowCaster(node, farBox, context, true));
    EXPECT_TRUE(selection.casters.empty());
    // A refused renderer must not grow the bounds either, or light matrices fitted to them would
    // cover things that cast nothing.
    EXPECT_FALSE(context.casterBounds.IsValid());
}

using ShadowMaps = ShadowFixture;

TEST_F(ShadowMaps, SizesFollowTheViewTheResolutionTheBoundsAndTheMemory)
{
    // A reference to the global caps. The fixture restores them, so the test can change the limits
    // freely between calls.
    DeviceCaps& caps = GetDeviceCaps();
    caps.maxRenderTextureSize = 4096;
    caps.maxCubeMapSize = 2048;
    caps.hasRenderToCubemap = true;
    caps.hasNativeShadowMap = false;
    caps.videoMemoryMB = 256.0f;
    ShadowCullData data = Build();
    data.viewWidth = 480;
    data.viewHeight = 320;
    LightObject sun(kLightDirectional);
    data.cascadeCount = 1;
    data.resolutionShift = 0;
    // nextPow2(480 × 3.8) = 2048, the bound without 480 MB.
    ShadowMapRequest r = ChooseShadowMapSize(data, *sun.light, caps, 0);
    EXPECT_EQ(2048, r.width);
    EXPECT_EQ(2048, r.height);
    EXPECT_EQ(kRTFormatDepth, r.format);
    data.cascadeCount = 2;
    r = ChooseShadowMapSize(data, *sun.light, caps, 0);
    // One row of two square tiles, the layout that GetCascadeTile uses for two cascades.
    EXPECT_EQ(r.width, 2 * r.height) << "two cascades sit side by side";
    data.cascadeCount = 1;
    // Each step of the shift halves the side: 2048 >> 3 = 256.
    data.resolutionShift = 3; // resolution 0
    EXPECT_EQ(256, ChooseShadowMapSize(data, *sun.light, caps, 0).width);
    caps.videoMemoryMB = 480.0f;
    data.resolutionShift = 0;
    // 1200 × 3.8 = 4560 rounds up to 8192, which is then cut to the doubled bound of 4096. The
    // former width of 480 would stop at 2048 and not show the difference.
    data.viewWidth = 1200;
    EXPECT_EQ(4096, ChooseShadowMapSize(data, *sun.light, caps, 0).width) << "480 MB doubles the bound";
    // Halved until the map takes less than 30 % of the memory left: 16 MB free here.
    caps.videoMemoryMB = 256.0f;
    // 256 MB minus the 240 MB in use leaves 16384 KB, and 30 % of that, truncated, is 4915 KB.
    const int budgetKB = int(0.3 * 16384.0);
    const int side = ChooseShadowMapSize(data, *sun.light, caps, int64_t(240) << 20).width;
    const auto kb = [](int n) { return RenderTexture::GetMemorySize(n, n, 1, kRTFormatDepth, 1, kTexDim2D, false) / 1024; };
    EXPECT_LT(side, 2048);
    EXPECT_LT(kb(side), budgetKB);
    // Together with the check above this pins the first size that fits: the side chosen is under
    // the budget and twice that side is not.
    EXPECT_GE(kb(side * 2), budgetKB);
    // Nothing left: halved until a side is below 10 and then refused below 5.
    EXPECT_EQ(0, ChooseShadowMapSize(data, *sun.light, caps, int64_t(256) << 20).width);

    LightObject point(kLightPoint);
    // A hundredth of the view in each direction, so that the size from coverage falls below the
    // smallest cube.
    point.light->SetScreenRect(Rectf(0, 0, 0.01f, 0.01f));
    r = ChooseShadowMapSize(data, *point.light, caps, 0);
    EXPECT_TRUE(r.cube);
    EXPECT_EQ(16, r.width) << "the minimum";
    EXPECT_EQ(kRTFormatARGB32, r.format);
    // Width 0 is the refusal, the same answer as when the memory has run out.
    caps.hasRenderToCubemap = false;
    EXPECT_EQ(0, ChooseShadowMapSize(data, *point.light, caps, 0).width) << "no cube targets";
}

TEST_F(ShadowMaps, EmptyReceiversOrNoCastersGiveNoMap)
{
    Level().shadowDistance = 50.0f;
    ShadowCullData data = Build();
    LightObject sun(kLightDirectional);
    Matrix4x4f matrices[4];
    // A default MinMaxAABB contains no point, so there is nothing to fit a light to. Callers have
    // to accept a null map.
    EXPECT_EQ(nullptr, RenderShadowMap(data, MinMaxAABB(), false, *sun.light, matrices));
    // One entry more than the four cascades, because the distances include both ends: index 0 is
    // the near clip and index 4 the shadow distance.
    float distances[5], fractions[5];
    CalculateCascadeSplits(0.3f, 50.0f, 4, distances, fractions);
    // Each slice is twice as deep as the one before. Four slices of 1, 2, 4 and 8 parts make 15,
    // so the second starts at 1/15 and the fourth at 7/15; two slices of 1 and 2 parts give 1/3.
    EXPECT_FLOAT_EQ(0.06666667f, fractions[1]);
    EXPECT_FLOAT_EQ(0.46666667f, fractions[3]);
    EXPECT_FLOAT_EQ(50.0f, distances[4]);
    EXPECT_FLOAT_EQ(0.3f, distances[0]);
    CalculateCascadeSplits(0.3f, 50.0f, 2, distances, fractions);
    EXPECT_FLOAT_EQ(1.0f / 3.0f, fractions[1]);
}

using ShadowCascades = ShadowFixture;

// A light shining straight down. World x is the map's horizontal axis and world z its vertical
// one, which lets tests read a texel position directly from a world coordinate.
CascadeFitInput LightFromAbove(const MinMaxAABB& receivers, int width, int height, int projection)
{
    CascadeFitInput input;
    input.receiverBounds = receivers;
    // Casters fill the same box as the receivers, so they do not extend the depth range.
    input.casterBounds = receivers;
    input.right = Vector3f(1, 0, 0);
    input.up = Vector3f(0, 0, 1);
    input.forward = Vector3f(0, -1, 0);
    input.textureWidth = width;
    input.textureHeight = height;
    input.shadowProjection = projection;
    return input;
}

TEST_F(ShadowCascades, TilesLayOutTheCascadesWithABorderAroundASingleOne)
{
    Matrix4x4f tile;
    int viewport[4];
    GetCascadeTile(1, 2, 1024, 512, tile, viewport);
    EXPECT_EQ(512, viewport[0]);
    EXPECT_EQ(0, viewport[1]);
    EXPECT_EQ(512, viewport[2]);
    EXPECT_EQ(512, viewport[3]);
    // Scale 0.5 and offset 0.5 in x map the range 0 to 1 onto 0.5 to 1, the right half that the
    // viewport above describes.
    EXPECT_FLOAT_EQ(0.5f, tile.Get(0, 0));
    EXPECT_FLOAT_EQ(0.5f, tile.Get(0, 3));
    GetCascadeTile(3, 4, 1024, 1024, tile, viewport);
    // Four cascades form a 2 x 2 grid: index 3 is column 1, row 1, so both offsets are 512.
    EXPECT_EQ(512, viewport[0]);
    EXPECT_EQ(512, viewport[1]);
    GetCascadeTile(0, 1, 1024, 1024, tile, viewport);
    // One texel is kept free on each side: 1024 - 2 = 1022.
    EXPECT_EQ(1, viewport[0]);
    EXPECT_EQ(1022, viewport[2]);
    int columns = 0, rows = 0;
    GetCascadeLayout(3, columns, rows);
    EXPECT_EQ(1, columns * rows) << "three cascades: only the first is drawn";
}

TEST_F(ShadowCascades, FitsDisableTinyFractionsAndSnapStableCentresToWholeTexels)
{
    Level().shadowDistance = 40.0f;
    ShadowCullData data = Build();
    data.cascadeCount = 4;
    // Has to follow the change of the cascade count and precede the fit, which works from these
    // splits.
    CalculateCascadeSplits(data.nearClip, data.shadowDistance, 4, data.splitDistances, data.splitFractions);
    const MinMaxAABB receivers(Vector3f(-20, 0, 0), Vector3f(20, 1, 40));
    ShadowCascadeInfo cascades[4];
    FitShadowCascades(data, LightFromAbove(receivers, 1024, 1024, 1), cascades);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(cascades[i].enabled);
        EXPECT_GT(cascades[i].outerSphere.w, 0.0f);
        // The fit also writes into data: splitSpheres holds the squared radius where outerSphere
        // holds the plain one, so a radius of 3 is stored there as 9.
        EXPECT_FLOAT_EQ(data.splitSpheres[i].w, cascades[i].outerSphere.w * cascades[i].outerSphere.w);
        // The centre moves along right and up only in whole texels of its 512 tile.
        const float width = 2.0f / cascades[i].projMatrix.Get(0, 0);
        const float texel = width / 512.0f;
        const Vector3f eye = cascades[i].lightMatrix.GetPosition();
        // The light's right axis is world x, so the eye's x divided by the texel size has to be a
        // whole number, up to rounding. Without the snapping, shadow edges would crawl as the
        // camera moves.
        const float steps = eye.x / texel;
        EXPECT_NEAR(steps, std::round(steps), 1e-2f);
    }
    // The shadow distance at the near clip: f is not above 1e-5 and every cascade stays off.
    data.shadowDistance = data.nearClip;
    // Reuses the array whose cascades were all enabled above, so this also shows that the fit
    // clears the flag instead of leaving it as it was.
    FitShadowCascades(data, LightFromAbove(receivers, 1024, 1024, 1), cascades);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(cascades[i].enabled) << i;
}

TEST_F(ShadowCascades, AFlatOrPointBoxGivesFiniteMatrices)
{
    Level().shadowDistance = 40.0f;
    ShadowCullData data = Build();
    data.cascadeCount = 1;
    CalculateCascadeSplits(data.nearClip, data.shadowDistance, 1, data.splitDistances, data.splitFractions);
    // One point: no depth; with the close fit the clipped slice has no width either.
    const MinMaxAABB point(Vector3f(0, 0, 10), Vector3f(0, 0, 10));
    for (int projection : {0, 1, 2})
    {
        SCOPED_TRACE(projection);
        ShadowCascadeInfo cascades[4];
        FitShadowCascades(data, LightFromAbove(point, 512, 512, projection), cascades);
        // Just the first cascade is read, since the count is 1. A zero width or depth used as a
        // divisor would give infinities or NaN, and isfinite rejects both.
        for (int k = 0; k < 16; ++k)
        {
            EXPECT_TRUE(std::isfinite(cascades[0].shadowMatrix.m_Data[k])) << k;
            EXPECT_TRUE(std::isfinite(cascades[0].lightMatrix.m_Data[k])) << k;
        }
    }
}

TEST_F(ShadowCascades, MasksKeepCastersToTheCascadesTheyReach)
{
    Level().shadowDistance = 40.0f;
    ShadowCullData data = Build();
    data.cascadeCount = 2;
    CalculateCascadeSplits(data.nearClip, data.shadowDistance, 2, data.splitDistances, data.splitFractions);
    // Reaches across z from 0 to 40, so both cascades have receivers. The split lies about a third
    // of the way, near z = 13, between the two casters below.
    const MinMaxAABB receivers(Vector3f(-30, 0, 0), Vector3f(30, 1, 40));
    const CascadeFitInput input = LightFromAbove(receivers, 1024, 512, 1);
    ShadowCascadeInfo cascades[4];
    FitShadowCascades(data, input, cascades);
    std::vector<ShadowCaster> casters = {
        ShadowCaster{nullptr, AABB(Vector3f(0, 0.5f, 2), Vector3f(0.5f, 0.5f, 0.5f)), 0, 0, 1},
        ShadowCaster{nullptr, AABB(Vector3f(0, 0.5f, 38), Vector3f(0.5f, 0.5f, 0.5f)), 0, 0, 1},
    };
    // Needs the fitted cascades, so it comes last. Bit i of a mask stands for cascade i: 1 is the
    // first, 2 the second.
    CalculateCascadeMasks(data, input, cascades, casters);
    EXPECT_TRUE((casters[0].cascadeMask & 1u) != 0) << "near the camera: the first cascade";
    EXPECT_TRUE((casters[1].cascadeMask & 2u) != 0) << "far: the second";
    EXPECT_TRUE((casters[1].cascadeMask & 1u) == 0) << "far casters leave the first cascade";
}
TEST(ScreenShadows, TheBlurRadiusScalesWithTheScreenAreaFromOneToTwo)
{
    struct Case
    {
        float width, height, scale;
    };
    // The scale is the area relative to 640 x 480, held between 1 and 2. 800 x 600 gives 480000 /
    // 307200 = 1.5625; 1280 x 960 gives 4 and is cut to 2; 320 x 240 gives 0.25 and is raised to
    // 1.
    for (const Case& c : {Case{640, 480, 1.0f}, Case{320, 240, 1.0f}, Case{1, 1, 1.0f}, Case{800, 600, 1.5625f},
                          Case{1280, 960, 2.0f}, Case{4096, 4096, 2.0f}})
        EXPECT_NEAR(c.scale, ScreenShadowBlurScale(c.width, c.height), 1e-4f) << c.width << " x " << c.height;
}
} // namespace
} // namespace Tarne
