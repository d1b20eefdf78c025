// Cameras rendered by the render manager on both real devices, headless: what their clears leave
// in the target's pixels and the built-in values their set-up publishes.

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles11/CapsGLES.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Tests/Runtime/Camera/CameraDeviceTest.h"
#include "Tests/Runtime/Camera/CameraFixture.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::CameraObject;
using TestSupport::DeviceKind;
using TestSupport::HeadlessGLContext;
using RGBA = HeadlessGLContext::RGBA;

// Divisible by 4, so the quarter viewport used below starts on a whole pixel: 0.75 * 32 = 24.
constexpr int kSize = 32;

// A kSize square target with a fresh device of the kind on it as the current device, learnt as
// the screen, under a render manager whose window is the target.
class CameraRendering : public TestSupport::CameraDeviceTest<DeviceKind, kSize>
{
protected:
    void TearDown() override
    {
        // The cameras go first, while the render manager and the device that the base class stops
        // are still there.
        m_Cameras.clear();
        CameraDeviceTest::TearDown();
    }

    // The camera became active in the CameraObject constructor, before its depth was set, which is
    // why it is switched off and on again. Each one is held through a pointer, so the returned
    // reference stays valid when a later call makes the vector grow. They live until TearDown.
    Camera& MakeCamera(uint32_t clearFlags, const ColorRGBAf& background, float depth = 0.0f)
    {
        m_Cameras.push_back(std::make_unique<CameraObject>());
        Camera& camera = *m_Cameras.back()->camera;
        camera.SetClearFlags(clearFlags);
        camera.SetBackgroundColor(background);
        camera.SetDepth(depth);
        // Re-added at its depth.
        camera.SetEnabled(false);
        camera.SetEnabled(true);
        return camera;
    }

    // One step of tolerance per channel covers the rounding to 8 bits: 0.1 * 255 is 25.5, which
    // may be stored as 25 or 26.
    void ExpectPixel(int x, int y, const RGBA& expected) const
    {
        const RGBA actual = m_GL.ReadPixel(x, y);
        EXPECT_NEAR(actual.r, expected.r, 1) << x << "," << y;
        EXPECT_NEAR(actual.g, expected.g, 1) << x << "," << y;
        EXPECT_NEAR(actual.b, expected.b, 1) << x << "," << y;
        EXPECT_NEAR(actual.a, expected.a, 1) << x << "," << y;
    }

    // An unknown name records a failure and gives zeros, so the vector array is not indexed with
    // -1. A fatal ASSERT cannot be used in a function that returns a value.
    Vector4f BuiltinVector(const char* name) const
    {
        int index = -1;
        EXPECT_TRUE(LookupBuiltinVectorParam(name, index)) << name;
        return index >= 0 ? m_Device->GetBuiltinParamValues().vectors[index] : Vector4f(0, 0, 0, 0);
    }

    RenderManager& Manager() { return *m_Scope->manager; }

    std::vector<std::unique_ptr<CameraObject>> m_Cameras;
};

const RGBA kBlue{26, 77, 153, 255}; // (0.1, 0.3, 0.6, 1)
const RGBA kOrange{230, 153, 26, 255}; // (0.9, 0.6, 0.1, 1)

TEST_P(CameraRendering, SolidColorCameraClearsTheWholeTarget)
{
    MakeCamera(Camera::kSolidColor, ColorRGBAf(0.1f, 0.3f, 0.6f, 1.0f));
    Manager().RenderCameras();
    // Corners, edge middles and the centre, so a clear that stops short of a side is noticed.
    for (int y : {0, kSize / 2, kSize - 1})
        for (int x : {0, kSize / 2, kSize - 1})
            ExpectPixel(x, y, kBlue);
}

TEST_P(CameraRendering, SecondCameraFillsOnlyItsViewport)
{
    MakeCamera(Camera::kSolidColor, ColorRGBAf(0.1f, 0.3f, 0.6f, 1.0f));
    // Depth 1 puts this camera after the one at depth 0. In the opposite order the full-window
    // clear would wipe out the inset.
    Camera& overview = MakeCamera(Camera::kSolidColor, ColorRGBAf(0.9f, 0.6f, 0.1f, 1.0f), 1.0f);
    overview.SetNormalizedViewportRect(Rectf(0.75f, 0.75f, 0.25f, 0.25f));
    Manager().RenderCameras();
    // The inset is pixels 24..31 on both axes, y up.
    ExpectPixel(24, 24, kOrange);
    ExpectPixel(31, 31, kOrange);
    // Pixel 23 is the last one outside the inset, on x here and on y in the next check.
    ExpectPixel(23, 24, kBlue);
    ExpectPixel(24, 23, kBlue);
    ExpectPixel(16, 16, kBlue);
    ExpectPixel(0, 31, kBlue);
}

TEST_P(CameraRendering, ClearFlagsDecideWhetherTheColourIsCleared)
{
    struct Case
    {
        uint32_t clearFlags;
        bool clearsColour;
    };
    // Without a skybox material a skybox camera clears colour too.
    for (const Case c : {Case{Camera::kDontClear, false}, Case{Camera::kDepthOnly, false},
                         Case{Camera::kSkybox, true}, Case{Camera::kSolidColor, true}})
    {
        SCOPED_TRACE(c.clearFlags);
        // Red is in neither the background nor the other colours used, so a pixel that is still
        // red was not cleared by the camera.
        m_Device->Clear(kGfxClearAll, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        Camera& camera = MakeCamera(c.clearFlags, ColorRGBAf(0.1f, 0.3f, 0.6f, 1.0f));
        Manager().RenderCameras();
        ExpectPixel(kSize / 2, kSize / 2, c.clearsColour ? kBlue : RGBA{255, 0, 0, 255});
        // The camera stays in m_Cameras until TearDown; disabled, it takes no part in the
        // following cases.
        camera.SetEnabled(false);
    }
}

TEST_P(CameraRendering, LinearSpaceClearsTheLinearValueOfTheBackground)
{
    SetActiveColorSpace(kLinearColorSpace);
    MakeCamera(Camera::kSolidColor, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    Manager().RenderCameras();
    // 0.21404114 and 0.5 of 255, the alpha unconverted.
    ExpectPixel(kSize / 2, kSize / 2, RGBA{55, 55, 55, 128});
    // The sRGB curve applied to 0.5: ((0.5 + 0.055) / 1.055) ^ 2.4 = 0.2140, the same value the
    // colour channels were cleared with.
    EXPECT_NEAR(BuiltinVector("tarne_ColorSpaceGrey").x, 0.21404114f, 1e-6f);
}

TEST_P(CameraRendering, DeferredLightingFallsBackToTheDevicesPath)
{
    Camera& camera = MakeCamera(Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    camera.SetRenderingPath(Camera::kRenderPathDeferredLighting);
    // The getter gives the path the device can use, not the one that was set: forward on ES20 and
    // vertex lit on ES11.
    EXPECT_EQ(camera.GetRenderingPath(), GetParam().renderingPathOfDeferred);
}

TEST_P(CameraRendering, DepthBufferAndProjectionValuesFollowTheClipPlanes)
{
    struct Case
    {
        bool orthographic;
        float nearPlane, farPlane;
        Vector4f zBuffer;
        float inverseFar;
    };
    // An orthographic camera may hold near or far at 0: those terms are 0, never infinite.
    const Case cases[] = {
        {false, 0.3f, 1000.0f, Vector4f(-3332.3333f, 3333.3333f, -3.3323333f, 3.3333333f), 0.001f},
        {true, 0.0f, 10.0f, Vector4f(0, 0, 0, 0), 0.1f},
        {true, -10.0f, 0.0f, Vector4f(1, 0, 0, 0), 0.0f},
    };
    Camera& camera = MakeCamera(Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nearPlane) + " .. " + std::to_string(c.farPlane));
        camera.SetOrthographic(c.orthographic);
        camera.SetNear(c.nearPlane);
        camera.SetFar(c.farPlane);
        Manager().RenderCameras();
        const Vector4f z = BuiltinVector("_ZBufferParams");
        const float actual[4] = {z.x, z.y, z.z, z.w};
        const float expected[4] = {c.zBuffer.x, c.zBuffer.y, c.zBuffer.z, c.zBuffer.w};
        // The allowance grows with the value, about 0.0033 for 3333, and the fixed part keeps it
        // above zero where 0 is expected.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(actual[i], expected[i], std::abs(expected[i]) * 1e-6f + 1e-6f) << i;
        const Vector4f projection = BuiltinVector("_ProjectionParams");
        EXPECT_FLOAT_EQ(projection.y, c.nearPlane);
        EXPECT_FLOAT_EQ(projection.z, c.farPlane);
        EXPECT_NEAR(projection.w, c.inverseFar, 1e-7f);
    }
}

TEST_P(CameraRendering, ReflectionMatrixIsTheUnscaledCameraToWorldWithYMirrored)
{
    // The matrix is looked up in the global property sheet, so the sheets have to exist before the
    // camera renders.
    CreateBuiltinPropertySheets();
    MakeCamera(Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    CameraObject& object = *m_Cameras.back();
    // The quaternion (0, sin 45, 0, cos 45) turns by 90 degrees about y.
    object.transform->SetLocalTRS(Vector3f(1, 2, 3), Quaternionf(0, std::sqrt(0.5f), 0, std::sqrt(0.5f)),
                                  Vector3f(2, 2, 2));
    Manager().RenderCameras();
    const Quenbrill::ArrayLookup found =
        Quenbrill::GetArray(nullptr, FastPropertyName("_Reflection"), 16);
    // Fatal, because the loop below reads the values of the array that was found.
    ASSERT_EQ(found.source, Quenbrill::kPropertyFromGlobalSheet);
    // 90 degrees about y: x goes to -z, z to x; the scale of 2 is left out, y is mirrored.
    const float expected[16] = {0, 0, -1, 0, 0, -1, 0, 0, 1, 0, 0, 0, 1, 2, 3, 1};
    // Stored column by column: elements 0 to 2 are where x goes, 4 to 6 the mirrored y axis, 8 to
    // 10 where z goes, and 12 to 14 the position (1, 2, 3).
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(found.values[i], expected[i], 1e-6f) << i;
    CleanupShaderSystem();
}

// Runs each test once per device kind, with ES20 or ES11 as the last part of its name.
INSTANTIATE_TEST_SUITE_P(Devices, CameraRendering,
                         ::testing::ValuesIn(TestSupport::kDeviceKinds), TestSupport::DeviceKindName);
} // namespace
} // namespace Tarne
