/*
 * Checks the planes, sphere and matrices that shadow culling derives from a camera and the current
 * quality level, and the screen rectangle of a spot light. The fixture installs its own quality
 * settings for the lifetime of a test; a test first picks projection and distance with SetQuality,
 * then calls Build and examines the result. Projection 0 bounds shadows by a far plane, projection
 * 1 by a sphere ahead of the camera.
 */
#include "Runtime/Camera/ShadowCullData.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Utilities/MatrixKernels.h"
#include "Tests/Runtime/Camera/CameraFixture.h"
#include "Tests/Runtime/Camera/LightFixture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// A camera at the origin looking along +z in a 480x320 window, with a quality level of
// the given shadow projection and distance.
class ShadowCulling : public ::testing::Test
{
protected:
    ShadowCulling()
    {
        m_Quality = CreateObject<QualitySettings>();
        m_Quality->Reset();
        GetManagerContext().SetManager(ManagerContext::kQualitySettings, m_Quality);
    }
    ~ShadowCulling() override
    {
        // The manager slot is emptied first, so that it does not point at destroyed settings.
        GetManagerContext().SetManager(ManagerContext::kQualitySettings, nullptr);
        Object::DestroyAndUnregister(m_Quality);
    }
    void SetQuality(int projection, float distance)
    {
        // Changes the level in use, so the next Build picks it up; data built earlier keeps its
        // old values.
        QualitySetting& level = m_Quality->GetLevels()[size_t(m_Quality->GetCurrentIndex())];
        level.shadowProjection = projection;
        level.shadowDistance = distance;
    }
    ShadowCullData Build()
    {
        ShadowCullData data;
        SetupShadowCullData(camera, camera.GetPosition(), data);
        return data;
    }

    RenderManagerScope m_RenderManager;
    CameraObject m_CameraObject;
    // Has to stay below m_CameraObject: members are initialised in order of declaration, and this
    // reference reads its pointer.
    Camera& camera = *m_CameraObject.camera;
    QualitySettings* m_Quality = nullptr;
};

TEST_F(ShadowCulling, CloseFitHasNoSphereAndTestsTheFarShadowPlaneOnly)
{
    SetQuality(0, 50.0f);
    const ShadowCullData data = Build();
    EXPECT_FALSE(data.useSphereFit);
    // A radius this large stands for no limit, so a sphere test would not cull anything of
    // ordinary size.
    EXPECT_FLOAT_EQ(data.shadowSphereRadius, 1e15f);
    EXPECT_FLOAT_EQ(data.shadowDistance, 50.0f);
    // The fraction is relative to the camera's far distance of 1000, which gives 0.05.
    EXPECT_FLOAT_EQ(data.shadowDistanceFraction, 50.0f / 1000.0f);
    EXPECT_NEAR(data.viewDir.z, 1.0f, 1e-6f);
    // Far beside the view but before the shadow distance: in range, for only the far plane counts.
    EXPECT_TRUE(IsInShadowRange(data, AABB(Vector3f(500, 0, 40), Vector3f(1, 1, 1))));
    EXPECT_FALSE(IsInShadowRange(data, AABB(Vector3f(0, 0, 60), Vector3f(1, 1, 1))));
    // The centre lies beyond 50, but the half-size of 11 reaches back to 49, so the box still
    // touches the range.
    EXPECT_TRUE(IsInShadowRange(data, AABB(Vector3f(0, 0, 60), Vector3f(11, 11, 11))));
    EXPECT_NEAR(data.cameraPlanes[kPlaneFar].w, 1000.0f, 1e-3f);
    // The camera sits at the origin and looks along +z, so the plane's w is simply its distance.
    EXPECT_NEAR(data.shadowPlanes[kPlaneFar].w, 50.0f, 1e-3f);
}

TEST_F(ShadowCulling, StableFitSphereSitsAheadByTheFieldOfViewOffset)
{
    SetQuality(1, 100.0f);
    struct Case
    {
        float fov, offset;
    };
    // The expected values fit 0.4 * (1 - fov / 180), which gives 0.2 at 90 degrees; above 180 the
    // offset stays at 0 and does not turn negative.
    for (const Case& c : {Case{180.0f, 0.0f}, Case{200.0f, 0.0f}, Case{0.0f, 0.4f}, Case{90.0f, 0.2f}})
    {
        camera.SetFov(c.fov);
        EXPECT_FLOAT_EQ(GetShadowSphereOffset(camera), c.offset) << c.fov;
    }
    camera.SetFov(90.0f);
    const ShadowCullData data = Build();
    EXPECT_TRUE(data.useSphereFit);
    // The offset is a share of the shadow distance: 0.2 * 100 puts the centre 20 ahead. The radius
    // is the remaining 80, so the sphere ends exactly at the shadow distance of 100.
    ExpectNear(data.shadowSphereCenter, Vector3f(0, 0, 20));
    EXPECT_FLOAT_EQ(data.shadowSphereRadius, 80.0f);
    EXPECT_FLOAT_EQ(data.shadowSphereRadiusSq, 6400.0f);
    EXPECT_TRUE(IsInShadowRange(data, AABB(Vector3f(0, 0, 99), Vector3f(1, 1, 1))));
    // This box begins at 101, past the sphere's end, while the one at 99 begins at 98.
    EXPECT_FALSE(IsInShadowRange(data, AABB(Vector3f(0, 0, 102), Vector3f(1, 1, 1))));

    Vector4f fade, centreAndType;
    EXPECT_TRUE(CalculateShadowFadeParams(camera, 0.75f, fade, centreAndType));
    // One minus the strength of 0.75.
    EXPECT_FLOAT_EQ(fade.x, 0.25f);
    EXPECT_FLOAT_EQ(fade.y, 10.0f);
    // Full shadow up to r - 0.2 d, none at r.
    EXPECT_NEAR(fade.z * 60.0f + fade.w, 0.0f, 1e-5f);
    // With r = 80 and d = 100 the fade runs from 60 to 80. The two conditions give z = 0.05 and w
    // = -3: 0.05 * 60 - 3 = 0 and 0.05 * 80 - 3 = 1.
    EXPECT_NEAR(fade.z * 80.0f + fade.w, 1.0f, 1e-5f);
    EXPECT_EQ(centreAndType.w, 1.0f);
}

TEST_F(ShadowCulling, ShadowDistanceStopsAtTheFarClip)
{
    SetQuality(0, 5000.0f);
    // The requested 5000 is cut to the far distance of 1000, so the fraction cannot pass 1.
    EXPECT_FLOAT_EQ(GetShadowDistance(camera), 1000.0f);
    EXPECT_FLOAT_EQ(Build().shadowDistanceFraction, 1.0f);
}

TEST_F(ShadowCulling, AnObliqueProjectionIsRebuiltFromTheCamerasOwn)
{
    Matrix4x4f oblique = camera.GetProjectionMatrix();
    oblique.Get(2, 0) = 0.5f; // a tilted near plane
    oblique.Get(2, 1) = 0.5f;
    camera.SetProjectionMatrix(oblique);
    const ShadowCullData data = Build();
    // Shows that the tilted matrix was not used. The comparison below then shows what replaced it:
    // a projection made from the camera's near and far values.
    EXPECT_FALSE(Matrix4x4f::CompareApproximately(data.worldToClip, camera.GetWorldToClipMatrix(), 1e-3f));
    Matrix4x4f projection, expected;
    camera.CalculateProjectionMatrixWithNearFar(camera.GetNear(), camera.GetFar(), projection);
    MultiplyMatrices4x4(projection, camera.GetWorldToCameraMatrix(), expected);
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(data.worldToClip, expected, 1e-5f));
}

TEST_F(ShadowCulling, ACustomOrthographicProjectionIsKept)
{
    // Orthographic edges are parallel: they never converge on the eye, whatever the near plane.
    camera.SetOrthographic(true);
    // A negative near plane lies behind the eye, which is valid for an orthographic view and must
    // not cause a rebuild.
    for (float nearPlane : {0.5f, -1.0f})
    {
        camera.SetNear(nearPlane);
        Matrix4x4f custom;
        custom.SetOrtho(-3, 5, -2, 2, nearPlane, 100.0f); // off-centre: not the camera's own
        camera.SetProjectionMatrix(custom);
        const ShadowCullData data = Build();
        EXPECT_TRUE(Matrix4x4f::CompareApproximately(data.worldToClip, camera.GetWorldToClipMatrix(), 1e-6f))
            << nearPlane;
    }
}

TEST_F(ShadowCulling, ASpotPartlyBehindTheCameraIsClippedAtTheNearPlane)
{
    LightObject spot(kLightSpot, Vector3f(0, 0, -1));
    spot.light->SetSpotAngle(10.0f);
    spot.light->SetRange(10.0f);
    Matrix4x4f lightToWorld;
    Matrix4x4f::InvertAffine(spot.light->GetWorldToLocalMatrix(), lightToWorld);
    Rectf rect;
    CalculateLightScreenRect(camera.GetWorldToClipMatrix(), *spot.light, lightToWorld, rect);
    // The cone's section at the near plane (1.3 from the apex, half-size 0.114) is what shows;
    // projecting the apex behind the eye would have left only the small far base.
    const float halfWidth = 1.3f * std::tan(5.0f * 3.14159265f / 180.0f) / (0.3f * std::tan(30.0f * 3.14159265f / 180.0f) * 1.5f);
    EXPECT_NEAR(rect.width, halfWidth, 0.02f);
    EXPECT_NEAR(rect.x + rect.width * 0.5f, 0.5f, 1e-4f);
    EXPECT_NEAR(rect.y + rect.height * 0.5f, 0.5f, 1e-4f);

    // Wholly behind: nothing on screen.
    spot.transform->SetPosition(Vector3f(0, 0, -20));
    // The matrix has to be computed again after the move; the earlier one still describes the old
    // position.
    Matrix4x4f::InvertAffine(spot.light->GetWorldToLocalMatrix(), lightToWorld);
    Matrix4x4f flipped = lightToWorld;
    // Reversing the z column turns the cone to run from z = -20 to -30, so no part of it comes
    // near the camera.
    for (int r = 0; r < 3; ++r)
        flipped.Get(r, 2) = -flipped.Get(r, 2); // pointing away from the camera
    CalculateLightScreenRect(camera.GetWorldToClipMatrix(), *spot.light, flipped, rect);
    EXPECT_LE(rect.width, 1e-5f);
}
} // namespace
} // namespace Tarne
