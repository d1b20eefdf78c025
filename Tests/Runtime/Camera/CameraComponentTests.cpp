/*
 * Tests the camera's stored settings, its clamping, its byte layout and its reactions to new
 * target buffers and a moved transform. A CameraObject supplies each camera with its transform.
 * The test of camera order also sets up a null graphics device and a render manager before its
 * cameras, because they enter the manager's list as they are created. Reset and CheckConsistency
 * change the camera in place, and the getters afterwards show the effect.
 */
#include "Runtime/Camera/Camera.h"

#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Tests/Runtime/Camera/CameraFixture.h"

#include <gtest/gtest.h>

#include <list>

namespace Tarne
{
namespace
{
using namespace TestSupport;

TEST(CameraComponent, ResetSetsTheDefaultsAndKeepsMaskAndDistances)
{
    CameraObject object;
    Camera& camera = *object.camera;
    // Mask and distances get values of their own that must survive, while the field of view and
    // the projection are moved off their defaults so that Reset has something to put back.
    camera.SetCullingMask(0x5);
    float distances[kCullingLayerCount] = {};
    distances[3] = 42.0f;
    camera.SetLayerCullDistances(distances);
    camera.SetFov(10.0f);
    camera.SetOrthographic(true);
    camera.Reset();

    EXPECT_EQ(camera.GetClearFlags(), 1u);
    const ColorRGBAf& color = camera.GetBackgroundColor();
    EXPECT_FLOAT_EQ(color.r, 0.19215687f);
    EXPECT_FLOAT_EQ(color.g, 0.30196080f);
    EXPECT_FLOAT_EQ(color.b, 0.47450981f);
    EXPECT_FLOAT_EQ(color.a, 0.019607844f);
    EXPECT_EQ(camera.GetNormalizedViewportRect(), Rectf(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(camera.GetNear(), 0.3f);
    EXPECT_FLOAT_EQ(camera.GetFar(), 1000.0f);
    EXPECT_FLOAT_EQ(camera.GetFov(), 60.0f);
    EXPECT_FLOAT_EQ(camera.GetOrthographicSize(), 100.0f);
    EXPECT_FALSE(camera.GetOrthographic());
    EXPECT_FLOAT_EQ(camera.GetDepth(), 0.0f);
    EXPECT_EQ(camera.GetStoredRenderingPath(), -1);
    EXPECT_FALSE(camera.GetHDR());
    EXPECT_EQ(camera.GetCullingMask(), 0x5u);
    EXPECT_FLOAT_EQ(camera.GetLayerCullDistances()[3], 42.0f);
}

TEST(CameraComponent, ConsistencyClampsNearFarAndRenderingPath)
{
    struct Case
    {
        bool orthographic;
        float nearPlane, farPlane;
        int path;
        float expectedNear, expectedFar;
        int expectedPath;
    };
    // Near is clamped first and far is derived from the result. In perspective, 0.001 rises to
    // 0.01, so far becomes 0.02 and not 0.011. An orthographic near may be negative, so -5 stays
    // and far goes from -10 to -4.99. The path is held between -1 and 2, as 7 and -3 show.
    const Case cases[] = {
        {false, 0.001f, 0.005f, 7, 0.01f, 0.02f, 2},
        {true, -5.0f, -10.0f, -3, -5.0f, -4.99f, -1},
        {false, 0.3f, 1000.0f, 1, 0.3f, 1000.0f, 1},
    };
    CameraObject object;
    Camera& camera = *object.camera;
    for (const Case& c : cases)
    {
        // Set again for each case because one camera serves them all and the lower limit for near
        // depends on the projection.
        camera.SetOrthographic(c.orthographic);
        camera.SetNear(c.nearPlane);
        camera.SetFar(c.farPlane);
        camera.SetRenderingPath(c.path);
        camera.CheckConsistency();
        EXPECT_FLOAT_EQ(camera.GetNear(), c.expectedNear) << c.nearPlane;
        EXPECT_FLOAT_EQ(camera.GetFar(), c.expectedFar) << c.farPlane;
        EXPECT_EQ(camera.GetStoredRenderingPath(), c.expectedPath) << c.path;
    }
}

TEST(CameraComponent, TransferAlignsAfterOrthographicButNotAfterHDR)
{
    CameraObject object;
    Camera& camera = *object.camera;
    // Both flags are true so that their bytes read 1 and stand out from the zero padding.
    camera.SetOrthographic(true);
    camera.SetHDR(true);
    camera.SetDepth(3.5f);
    camera.SetCullingMask(0xF0F0F0F0u);
    camera.SetNormalizedViewportRect(Rectf(0.25f, 0, 0.5f, 1));
    std::vector<uint8_t> bytes;
    WriteObjectToVector(camera, bytes);

    // From the end: "m_HDR" (1), target texture (8), path, mask, depth, size (4 each), then the
    // three alignment bytes and the "orthographic" byte.
    ASSERT_GE(bytes.size(), size_t(29));
    EXPECT_EQ(bytes.back(), 1);
    // The amounts subtracted add up to the 29 bytes asserted above, so the unsigned index cannot
    // wrap below zero.
    const size_t orthographic = bytes.size() - 1 - 8 - 16 - 4;
    EXPECT_EQ(bytes[orthographic], 1);
    EXPECT_EQ(bytes[orthographic + 1], 0);
    EXPECT_EQ(bytes[orthographic + 2], 0);
    EXPECT_EQ(bytes[orthographic + 3], 0);
    // A remainder of 1 shows that the HDR byte ends the data without padding, after fields that
    // fill whole groups of four.
    EXPECT_EQ(bytes.size() % 4, 1u);

    CameraObject other;
    ReadObjectFromVector(*other.camera, bytes);
    EXPECT_TRUE(other.camera->GetOrthographic());
    EXPECT_TRUE(other.camera->GetHDR());
    EXPECT_FLOAT_EQ(other.camera->GetDepth(), 3.5f);
    EXPECT_EQ(other.camera->GetCullingMask(), 0xF0F0F0F0u);
    EXPECT_EQ(other.camera->GetNormalizedViewportRect(), Rectf(0.25f, 0, 0.5f, 1));

    const TransferNameConversions* conversions = TransferNameConversions::Get();
    ASSERT_NE(conversions, nullptr);
    // The older name with spaces must map to the present field, so that data stored under it still
    // finds its place.
    const auto* oldNames = conversions->GetOldFieldNames("Camera", "orthographic");
    ASSERT_NE(oldNames, nullptr);
    EXPECT_EQ(oldNames->count("is ortho graphic"), 1u);
}

TEST(CameraComponent, SameTargetBuffersTwiceDoNotResortTheCamera)
{
    NullGfxDevice device;
    GfxDevice* previous = GetGfxDevicePtr();
    SetGfxDevice(&device);
    {
        // Declared before the cameras so that it outlives them, since locals are destroyed in
        // reverse order. The inner block ends while the null device is still the current one.
        RenderManagerScope scope;
        CameraObject first;
        CameraObject second;
        const auto order = [&] { return std::list<int>(scope.manager->GetOnscreenCameras()); };
        // Cameras of equal depth stand in the order in which they were added.
        ASSERT_EQ(order(), (std::list<int>{first.camera->GetInstanceID(), second.camera->GetInstanceID()}));

        RenderSurfaceBase colorSurface;
        RenderSurfaceBase depthSurface;
        const RenderSurfaceHandle color(&colorSurface);
        const RenderSurfaceHandle depth(&depthSurface);
        // New surfaces re-add the camera behind the other one of equal depth.
        first.camera->SetTargetBuffers(nullptr, color, depth, nullptr);
        EXPECT_EQ(order(), (std::list<int>{second.camera->GetInstanceID(), first.camera->GetInstanceID()}));
        first.camera->SetTargetBuffers(nullptr, color, depth, nullptr);
        EXPECT_EQ(order(), (std::list<int>{second.camera->GetInstanceID(), first.camera->GetInstanceID()}));
        EXPECT_EQ(first.camera->GetTargetColorBuffer(), color);
    }
    SetGfxDevice(previous);
}

TEST(CameraComponent, TransformChangeMarksTheViewDirty)
{
    CameraObject object;
    // Reading the matrix before the move lets the camera work out its view once, so the second
    // read shows whether the move made that result stale. Element 14 is the z translation, as the
    // matrix is stored by columns.
    const Matrix4x4f before = object.camera->GetWorldToCameraMatrix();
    object.transform->SetPosition(Vector3f(0, 0, 5));
    const Matrix4x4f after = object.camera->GetWorldToCameraMatrix();
    EXPECT_FLOAT_EQ(before[14], 0.0f);
    // World-to-local moves z by -5; the flip to a view that looks down -z makes it +5.
    EXPECT_FLOAT_EQ(after[14], 5.0f);
}
} // namespace
} // namespace Tarne
