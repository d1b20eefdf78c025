// A camera with a native image filter, rendered by the render manager on both real devices,
// headless: the scene goes into a pooled texture and the filter's tinting blit brings it to the
// screen.

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Tests/Runtime/Camera/CameraDeviceTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace Tarne
{
namespace
{
using TestSupport::CameraObject;
using TestSupport::HeadlessGLContext;

// The name becomes part of the test's name; the API picks the headless context and the device.
struct DeviceKind
{
    const char* name;
    HeadlessGLContext::API api;
};

constexpr int kSize = 16;

// The render manager's current camera sizes the pool's screen-sized textures; the screen's viewport
// is the window's.
class CurrentCameraRendering : public RenderingServices
{
public:
    Rectf GetWindowRect() override { return Rectf(0, 0, kSize, kSize); }
    bool GetCurrentCamera(CurrentCameraState& camera) override { return GetCurrentCameraState(camera); }
};

// TintFilter is registered as a plain function and carries no data of its own, so its material and
// its call count live in globals that SetUp resets.
Material* g_Tint = nullptr;
int g_TintCalls = 0;

void TintFilter(Component*, RenderTexture* source, RenderTexture* destination)
{
    ++g_TintCalls;
    EXPECT_NE(nullptr, source) << "the scene went into a texture";
    // Pass -1 draws all the passes of the material, here just one.
    Blit(source, destination, *g_Tint, -1, true);
}

class ImageFilterPixels : public TestSupport::CameraDeviceTest<DeviceKind, kSize>
{
protected:
    void SetUp() override
    {
        CameraDeviceTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested for here. TearDown still runs afterwards, which is why it checks its pointers for
        // null.
        if (HasFatalFailure())
            return;
        // Only the rendering service is exchanged. It points into this fixture, so TearDown has to
        // put the previous one back before the fixture goes.
        EngineServices services = GetEngineServices();
        m_PreviousRendering = services.rendering;
        services.rendering = &m_Rendering;
        SetEngineServices(services);
        CreateTempRenderTexturePool();
        m_Shader = CreateObject<Shader>();
        // Fixed-function commands let the same script run on both devices. Depth test, culling,
        // depth writes and fog are off, so the scene texture times the constant alone decides each
        // pixel.
        ASSERT_TRUE(m_Shader->SetScript(
            "Shader \"Test/Tint\" { Properties { _MainTex (\"Scene\", 2D) = \"white\" {} } SubShader { Pass { "
            "ZTest Always Cull Off ZWrite Off Fog { Mode Off } "
            "SetTexture [_MainTex] { constantColor (0.5, 1, 0.25, 1) combine texture * constant } } } }"));
        g_Tint = Material::CreateMaterial(*m_Shader, Material::kDefaultMaterialHideFlags);
        g_TintCalls = 0;
        m_Camera = std::make_unique<CameraObject>();
    }
    void TearDown() override
    {
        // Users go before what they use: the camera with its filter, then the material, then the
        // shader it was made from. The active target is cleared before the pool that may own it is
        // destroyed, and the device goes last.
        m_Camera.reset();
        if (g_Tint != nullptr)
            Object::DestroyAndUnregister(g_Tint);
        g_Tint = nullptr;
        if (m_Shader != nullptr)
            Object::DestroyAndUnregister(m_Shader);
        Shader::ShutdownQuenbrill();
        RenderTexture::SetActive(nullptr);
        DestroyTempRenderTexturePool();
        EngineServices services = GetEngineServices();
        services.rendering = m_PreviousRendering;
        SetEngineServices(services);
        CameraDeviceTest::TearDown();
    }

    CurrentCameraRendering m_Rendering;
    RenderingServices* m_PreviousRendering = nullptr;
    Shader* m_Shader = nullptr;
    std::unique_ptr<CameraObject> m_Camera;
};

TEST_P(ImageFilterPixels, TintFilterTintsEveryPixelOfTheScreen)
{
    Camera& camera = *m_Camera->camera;
    camera.SetClearFlags(Camera::kSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.8f, 0.6f, 0.4f, 1.0f));
    // The filter hangs on the camera's own transform, since it needs a component but no behaviour
    // from it.
    camera.AddImageFilter(ImageFilter{camera.GetGameObjectPtr()->QueryTransform(), &TintFilter, false, false});

    m_Scope->manager->RenderCameras();
    ASSERT_EQ(1, g_TintCalls);
    EXPECT_EQ(0u, GetTempRenderTexturePool()->GetLentCount()) << "the filter textures went back";
    // (0.8, 0.6, 0.4) * (0.5, 1, 0.25).
    int wrong = 0;
    // In bytes the expected colour is 0.4 * 255 = 102, 0.6 * 255 = 153 and 0.1 * 255 = 25.5, taken
    // as 26. The tolerance of 2 absorbs rounding in the texture and on the screen.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const HeadlessGLContext::RGBA p = m_GL.ReadPixel(x, y);
            // wrong++ is reached only for a pixel that is off, so it counts them all while just
            // the first four are printed.
            if ((std::abs(p.r - 102) > 2 || std::abs(p.g - 153) > 2 || std::abs(p.b - 26) > 2) && wrong++ < 4)
                ADD_FAILURE() << x << "," << y << ": " << int(p.r) << " " << int(p.g) << " " << int(p.b);
        }
    EXPECT_EQ(0, wrong);
}

const DeviceKind kDevices[] = {{"GLES20", HeadlessGLContext::API::kGLES20}, {"GLES11", HeadlessGLContext::API::kGLES11}};

// Googletest needs these names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(, ImageFilterPixels, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<DeviceKind>& info) { return std::string(info.param.name); });
} // namespace
} // namespace Tarne
