// Grab passes: the shared and named grab textures borrowed from the pool, their size, the copied
// rectangle, the global binding with eye-linear coordinates, releasing and forgetting them at the
// end of a frame; and on both GL ES devices the grabbed texture shows the screen that was below.

#include "External/quenbrill/Library/GrabTextures.h"
#include "External/quenbrill/Library/ShaderPass.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Runtime/Textures/RenderTargetTestDevice.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectModelStartup.h"
#include "Tests/Support/TextureSampling.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>

namespace Tarne::Quenbrill
{
namespace
{
class GrabPassTest : public TestSupport::RenderTargetTest
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartObjectModel(&RegisterTextureClasses)); }
    static void TearDownTestSuite() { TestSupport::StopObjectModel(); }

    void SetUp() override
    {
        TestSupport::RenderTargetTest::SetUp();
        CreateBuiltinPropertySheets();
        CreateTempRenderTexturePool();
        m_Rendering.hasCamera = true;
        m_Rendering.camera.pixelRect = Rectf(10.4f, 5.6f, 100.6f, 50.2f);
        m_Rendering.camera.projection.SetIdentity();
        m_Grab = new Pass(kPassGrab);
    }
    void TearDown() override
    {
        m_Grab->Release();
        ResetGrabTextures();
        DestroyTempRenderTexturePool();
        CleanupShaderSystem();
        TestSupport::RenderTargetTest::TearDown();
    }
    const TexEnv* GlobalEnv(const char* name) const
    {
        return GetGlobalPropertySheet()->GetTexEnv(FastPropertyName(name));
    }

    Pass* m_Grab = nullptr;
};

TEST_F(GrabPassTest, WithoutACurrentCameraNothingIsBound)
{
    m_Rendering.hasCamera = false;
    EXPECT_EQ(m_Grab->Apply(nullptr), nullptr);
    EXPECT_EQ(GlobalEnv("_GrabTexture"), nullptr);
    EXPECT_TRUE(m_Device.grabs.empty());
    EXPECT_EQ(GetSharedGrabTexture(), nullptr);
}

TEST_F(GrabPassTest, UnnamedPassesCopyEveryTimeAndKeepTheLatestTexture)
{
    EXPECT_EQ(m_Grab->Apply(nullptr), nullptr);
    RenderTexture* first = GetSharedGrabTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 101);
    EXPECT_EQ(first->GetHeight(), 50);
    EXPECT_EQ(first->GetFilterMode(), kTexFilterBilinear);
    // x, y rounded by flooring; the size by truncation after adding a half.
    EXPECT_EQ(m_Device.grabs, (std::vector<std::vector<int>>{{10, 6, 101, 50}}));

    const TexEnv* env = GlobalEnv("_GrabTexture");
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->GetTextureID(), first->GetTextureID());
    EXPECT_EQ(env->GetTexGen(), kTexGenEyeLinear);
    // Bias and scale by a half over an identity projection; y not flipped on GL-convention devices.
    const Matrix4x4f& m = env->GetMatrix();
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_FLOAT_EQ(m.Get(axis, axis), 0.5f);
        EXPECT_FLOAT_EQ(m.Get(axis, 3), 0.5f);
    }

    m_Grab->Apply(nullptr);
    EXPECT_EQ(m_Device.grabs.size(), 2u) << "copied again";
    EXPECT_EQ(GetTempRenderTexturePool()->GetLentCount(), 1u) << "the previous one went back to the pool";
    ReleaseGrabTextures();
    EXPECT_EQ(GetSharedGrabTexture(), nullptr);
    EXPECT_EQ(GetTempRenderTexturePool()->GetLentCount(), 0u);
}

TEST_F(GrabPassTest, NamedPassesCopyOncePerFrame)
{
    const FastPropertyName name("_BelowWater");
    m_Grab->grabTextureName = name.index;
    Pass* second = new Pass(kPassGrab);
    second->grabTextureName = name.index;
    m_Grab->Apply(nullptr);
    second->Apply(nullptr);
    second->Release();
    EXPECT_EQ(m_Device.grabs.size(), 1u);
    RenderTexture* named = GetNamedGrabTexture(name.index);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(GlobalEnv("_BelowWater")->GetTextureID(), named->GetTextureID());
    EXPECT_EQ(GlobalEnv("_GrabTexture"), nullptr);

    // The size follows the active render texture when there is one.
    ReleaseGrabTextures();
    EXPECT_EQ(GetTempRenderTexturePool()->GetLentCount(), 0u);
    RenderTexture* target = NewRenderTexture(32, 16);
    ASSERT_TRUE(RenderTexture::SetActive(target));
    m_Grab->Apply(nullptr);
    EXPECT_EQ(m_Device.grabs.size(), 2u) << "a new frame copies again";
    ASSERT_NE(GetNamedGrabTexture(name.index), nullptr);
    EXPECT_EQ(GetNamedGrabTexture(name.index)->GetWidth(), 32);
    EXPECT_EQ(GetNamedGrabTexture(name.index)->GetHeight(), 16);

    // Forgetting leaves the textures with the pool as lent.
    ResetGrabTextures();
    EXPECT_EQ(GetNamedGrabTexture(name.index), nullptr);
    EXPECT_EQ(GetTempRenderTexturePool()->GetLentCount(), 1u);
}

// At shutdown the pool destroys every texture before the frame's grab textures are released.
TEST_F(GrabPassTest, ReleasingAfterThePoolDestroyedThemTouchesNothing)
{
    const FastPropertyName name("_Refraction");
    m_Grab->Apply(nullptr);
    m_Grab->grabTextureName = name.index;
    m_Grab->Apply(nullptr);
    GetTempRenderTexturePool()->ReleaseAll();
    EXPECT_EQ(GetSharedGrabTexture(), nullptr);
    EXPECT_EQ(GetNamedGrabTexture(name.index), nullptr);
    TestSupport::LogCapture log;
    ReleaseGrabTextures();
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(GetTempRenderTexturePool()->GetFreeCount(), 0u);
}

// The bottom half of the screen red and the top half blue, grabbed; the screen cleared green, then
// the grab texture drawn over it shows red below blue again.
void GrabAndDrawBack(GfxDevice& device, std::vector<uint8_t> (*draw)(int, int))
{
    constexpr int kSize = 32;
    const GLESFunctions& gl = GetGLES();
    device.SetViewport(0, 0, kSize, kSize);
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(0, 0, kSize, kSize / 2);
    device.Clear(kGfxClearColor, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    gl.Scissor(0, kSize / 2, kSize, kSize / 2);
    device.Clear(kGfxClearColor, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    gl.Disable(GL_SCISSOR_TEST);

    Pass* grab = new Pass(kPassGrab);
    grab->Apply(nullptr);
    grab->Release();
    const TexEnv* env = GetGlobalPropertySheet()->GetTexEnv(FastPropertyName("_GrabTexture"));
    ASSERT_NE(env, nullptr);
    device.Clear(kGfxClearColor, ColorRGBAf(0, 1, 0, 1), 1.0f, 0);
    device.SetTexture(kShaderFragment, 0, 0, env->GetTextureID(), kTexDim2D, 0.0f);
    const std::vector<uint8_t> pixels = draw(kSize, kSize);
    const auto at = [&](int y) {
        const uint8_t* p = &pixels[(size_t(y) * kSize + kSize / 2) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(kSize / 4), (std::vector<int>{255, 0, 0})) << "below";
    EXPECT_EQ(at(3 * kSize / 4), (std::vector<int>{0, 0, 255})) << "above";
}

TEST_F(GrabPassTest, GrabbedTextureShowsTheScreenBelowOnBothDevices)
{
    struct Kind
    {
        const char* name;
        TestSupport::HeadlessGLContext::API api;
        GfxDevice* (*create)();
        std::vector<uint8_t> (*draw)(int, int);
    };
    const Kind kinds[] = {
        {"GLES20", TestSupport::HeadlessGLContext::API::kGLES20, &CreateGfxDeviceGLES20,
         &TestSupport::DrawBoundTexture2D},
        {"GLES11", TestSupport::HeadlessGLContext::API::kGLES11, &CreateGfxDeviceGLES,
         &TestSupport::DrawBoundTexture2DFixedFunction},
    };
    for (const Kind& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        const DeviceCaps saved = GetDeviceCaps();
        {
            TestSupport::HeadlessGLContext context(kind.api, 32, 32);
            ASSERT_TRUE(context.IsValid()) << context.Error();
            SetDefaultFramebufferGLES(-1);
            SetConsoleWriter([](int, const char*) {});
            std::unique_ptr<GfxDevice> device(kind.create());
            SetConsoleWriter(nullptr);
            SetGfxDevice(device.get());
            m_Rendering.window = Rectf(0.0f, 0.0f, 32.0f, 32.0f);
            m_Rendering.camera.pixelRect = Rectf(0.0f, 0.0f, 32.0f, 32.0f);
            GrabAndDrawBack(*device, kind.draw);
            ReleaseGrabTextures();
            GetTempRenderTexturePool()->ReleaseAll();
            SetGfxDevice(&m_Device);
        }
        GetDeviceCaps() = saved;
    }
}
} // namespace
} // namespace Tarne::Quenbrill
