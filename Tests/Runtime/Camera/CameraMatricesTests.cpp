/*
 * Checks the camera's geometry without rendering: viewport to pixel rectangle, projection
 * matrices, conversions between world, screen and viewport space, and the planes extracted from a
 * projection. The expected numbers follow from the window given to the RenderManagerScope and from
 * a reset camera with a 60 degree field of view, near 0.3 and far 1000. Conversions that have no
 * answer must report failure and give zeros.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"

#include "Tests/Runtime/Camera/CameraFixture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

TEST(CameraMatrices, ViewportGivesPixelRectangleClippedToTheWindowAndItsAspect)
{
    RenderManagerScope scope;
    CameraObject object;
    Camera& camera = *object.camera;
    camera.SetNormalizedViewportRect(Rectf(0.5f, 0, 0.5f, 1));
    // Half of 480 is 240, and 240 / 320 gives the aspect of 0.75.
    EXPECT_EQ(camera.GetCameraRect(true), Rectf(240, 0, 240, 320));
    EXPECT_FLOAT_EQ(camera.GetAspect(), 0.75f);
    camera.SetNormalizedViewportRect(Rectf(0.75f, 0, 0.5f, 1));
    // The viewport would run from 360 to 600; the window ends at 480, which leaves a width of 120.
    EXPECT_EQ(camera.GetCameraRect(true), Rectf(360, 0, 120, 320));

    // The window's origin is kept unless zero origin is asked for.
    scope.manager->SetWindowRect(Rectf(10, 20, 480, 320));
    EXPECT_EQ(camera.GetCameraRect(false), Rectf(370, 20, 120, 320));
    EXPECT_EQ(camera.GetCameraRect(true), Rectf(360, 0, 120, 320));

    // A viewport without height has no ratio, so the aspect becomes 1 instead of a division by
    // zero.
    camera.SetNormalizedViewportRect(Rectf(0, 0, 1, 0));
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.0f);
}

TEST(CameraMatrices, RectfToRectIntRoundsPositionsAndNeverGivesNegativeSizes)
{
    // Halves round up: -0.5 gives 0 and 2.5 gives 3. The size is rounded by itself and not taken
    // from the rounded edges, as the right edge at 2.0 would give a width of 2. A negative size
    // becomes 0.
    EXPECT_EQ(RectfToRectInt(Rectf(-0.5f, 1.49f, 2.5f, -3.0f)), (RectInt{0, 1, 3, 0}));
    EXPECT_EQ(RectfToRectInt(Rectf(-1.6f, -0.4f, 0.49f, 7.5f)), (RectInt{-2, 0, 0, 8}));
}

TEST(CameraMatrices, ProjectionFollowsTheModeAndCustomMatricesStay)
{
    // An aspect of 2 makes the x and y scales differ, so swapped axes would show.
    RenderManagerScope scope(Rectf(0, 0, 200, 100));
    CameraObject object;
    Camera& camera = *object.camera;
    const Matrix4x4f& perspective = camera.GetProjectionMatrix();
    const float f = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(perspective.Get(0, 0), f / 2.0f, 1e-5f);
    EXPECT_NEAR(perspective.Get(1, 1), f, 1e-5f);
    EXPECT_FLOAT_EQ(perspective.Get(3, 2), -1.0f);
    EXPECT_NEAR(camera.GetProjectionNear(), 0.3f, 1e-6f);

    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.0f);
    const Matrix4x4f& ortho = camera.GetProjectionMatrix();
    // The orthographic size is half the height: 5 gives a height of 10 and, at aspect 2, a width
    // of 20.
    EXPECT_FLOAT_EQ(ortho.Get(0, 0), 2.0f / 20.0f);
    EXPECT_FLOAT_EQ(ortho.Get(1, 1), 2.0f / 10.0f);
    EXPECT_FLOAT_EQ(ortho.Get(3, 3), 1.0f);

    // A custom standard projection: near and far are read back from the matrix.
    Matrix4x4f custom;
    custom.SetPerspective(45.0f, 1.0f, 2.0f, 50.0f);
    camera.SetProjectionMatrix(custom);
    // Must not rebuild the matrix: 90 degrees would put 1 at (1, 1), while the custom 45 degrees
    // has about 2.414 there.
    camera.SetFov(90.0f);
    EXPECT_FLOAT_EQ(camera.GetProjectionMatrix().Get(1, 1), custom.Get(1, 1));
    EXPECT_NEAR(camera.GetProjectionNear(), 2.0f, 1e-3f);
    EXPECT_NEAR(camera.GetProjectionFar(), 50.0f, 1e-2f);
    // An oblique one: the stored planes.
    custom.Get(0, 2) = 0.25f;
    camera.SetProjectionMatrix(custom);
    EXPECT_FLOAT_EQ(camera.GetProjectionNear(), 0.3f);
    EXPECT_FLOAT_EQ(camera.GetProjectionFar(), 1000.0f);

    // Other clip distances leave the cache alone.
    camera.ResetProjectionMatrix();
    Matrix4x4f withNear;
    // The camera is still orthographic, so the depth scale is -2 / (far - near). The result goes
    // to the caller's matrix, and the camera's own keeps 0.3 and 1000.
    camera.CalculateProjectionMatrixWithNearFar(1.0f, 2.0f, withNear);
    EXPECT_FLOAT_EQ(withNear.Get(2, 2), -2.0f / 1.0f);
    EXPECT_FLOAT_EQ(camera.GetProjectionMatrix().Get(2, 2), -2.0f / (1000.0f - 0.3f));
}

TEST(CameraMatrices, WorldToScreenAndBackForBothModes)
{
    RenderManagerScope scope;
    CameraObject object;
    Camera& camera = *object.camera;
    object.transform->SetPosition(Vector3f(1, 2, -10));
    const Vector3f points[] = {{1, 2, 0}, {3, -1, 25}, {-4, 5, 2}};
    for (bool orthographic : {false, true})
    {
        camera.SetOrthographic(orthographic);
        camera.SetOrthographicSize(8.0f);
        for (const Vector3f& p : points)
        {
            bool ok = false;
            const Vector3f screen = camera.WorldToScreenPoint(p, &ok);
            ASSERT_TRUE(ok);
            // Screen z is the distance along the view direction, in world units for both modes;
            // the camera stands at z -10, hence the 10.
            EXPECT_NEAR(screen.z, p.z + 10.0f, 1e-3f);
            ExpectNear(camera.ScreenToWorldPoint(screen, &ok), p, 2e-3f);
            EXPECT_TRUE(ok);
            const Vector3f viewport = camera.WorldToViewportPoint(p);
            ExpectNear(camera.ViewportToWorldPoint(viewport), p, 2e-3f);
        }
    }
    // The middle of the screen is straight ahead.
    camera.SetOrthographic(false);
    ExpectNear(camera.WorldToScreenPoint(Vector3f(1, 2, 0)), Vector3f(240, 160, 10));
    const Ray ray = camera.ScreenPointToRay(240, 160);
    // The ray starts on the near plane, 0.3 ahead of the camera, and not at the camera itself.
    ExpectNear(ray.origin, Vector3f(1, 2, -10 + 0.3f));
    ExpectNear(ray.direction, Vector3f(0, 0, 1));
}

TEST(CameraMatrices, ConversionsWithoutAnAnswerFailWithZero)
{
    RenderManagerScope scope;
    CameraObject object;
    Camera& camera = *object.camera;
    object.transform->SetPosition(Vector3f(0, 0, -10));

    // A point in the camera's own plane has w 0.
    bool ok = true;
    ExpectNear(camera.WorldToScreenPoint(Vector3f(3, 1, -10), &ok), Vector3f(0, 0, 0), 0.0f);
    EXPECT_FALSE(ok);

    // An empty pixel rectangle: nothing to divide by.
    camera.SetNormalizedViewportRect(Rectf(0.5f, 0.5f, 0, 0));
    ok = true;
    ExpectNear(camera.ScreenToWorldPoint(Vector3f(10, 10, 5), &ok), Vector3f(0, 0, 0), 0.0f);
    EXPECT_FALSE(ok);
    ExpectNear(camera.ScreenToViewportPoint(Vector3f(10, 10, 5)), Vector3f(0, 0, 0), 0.0f);
    ExpectNear(camera.WorldToViewportPoint(Vector3f(0, 0, 0)), Vector3f(0, 0, 0), 0.0f);
    // Without a usable rectangle the ray falls back to the camera's position, not the near plane,
    // and its forward direction.
    const Ray ray = camera.ScreenPointToRay(10, 10);
    ExpectNear(ray.origin, Vector3f(0, 0, -10));
    ExpectNear(ray.direction, Vector3f(0, 0, 1));

    // Starts at ones, so the zeros below show that a failure overwrites the output. One empty side
    // of the rectangle is enough to fail.
    Vector3f out(1, 1, 1);
    Matrix4x4f identity;
    identity.SetIdentity();
    EXPECT_FALSE(UnprojectScreenPoint(Vector3f(1, 1, 1), identity, identity, RectInt{0, 0, 0, 10}, out));
    ExpectNear(out, Vector3f(0, 0, 0), 0.0f);
}

TEST(CameraMatrices, ExtractedPlanesBoundTheOrthographicBox)
{
    Matrix4x4f ortho;
    ortho.SetOrtho(-2, 2, -1, 1, 0.5f, 10);
    Vector4f planes[kPlaneFrustumCount];
    ExtractProjectionPlanes(ortho, planes);
    // View space looks down -z: near at z -0.5, far at z -10.
    const Vector4f expected[kPlaneFrustumCount] = {{1, 0, 0, 2},  {-1, 0, 0, 2},   {0, 1, 0, 1},
                                                   {0, -1, 0, 1}, {0, 0, -1, -0.5f}, {0, 0, 1, 10}};
    // A point is inside when its dot product with the normal plus w is not negative: the first
    // plane gives x + 2 >= 0, so x >= -2. Normals point inwards and have length 1. The matrix rows
    // give (0.5, 0, 0, 1) for that plane, which scales to (1, 0, 0, 2).
    for (int i = 0; i < kPlaneFrustumCount; ++i)
    {
        EXPECT_NEAR(planes[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(planes[i].y, expected[i].y, 1e-5f) << i;
        EXPECT_NEAR(planes[i].z, expected[i].z, 1e-5f) << i;
        EXPECT_NEAR(planes[i].w, expected[i].w, 1e-4f) << i;
    }
}
} // namespace
} // namespace Tarne
