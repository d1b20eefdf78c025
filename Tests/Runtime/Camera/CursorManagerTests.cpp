#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/CursorManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessGLContext;
using RGBA = HeadlessGLContext::RGBA;

constexpr int kSize = 16;
constexpr int kCursorTexture = 77; // the Texture2D's instance id
constexpr GLuint kCursorGLName = 60;

// A 2 x 2 cursor image: the bottom row (GL row 0) an orange and a half-transparent green, the top
// row blue and white.
constexpr unsigned char kTexels[16] = {200, 100, 50, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 255, 255};

class WindowRendering : public RenderingServices
{
public:
    Rectf GetWindowRect() override { return Rectf(0.0f, 0.0f, kSize, kSize); }
};

// Resolves the cursor's instance id once a texture is registered.
class CursorTextures : public TextureServices
{
public:
    bool LookupTexture(int instanceID, DrawableTexture& texture) override
    {
        if (!registered || instanceID != kCursorTexture)
            return false;
        texture = {TextureID(static_cast<int32_t>(kCursorGLName)), 2, 2};
        return true;
    }
    bool registered = true;
};

class CursorManagerTest : public ::testing::TestWithParam<GLESAPI>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_GL.IsValid()) << m_GL.Error();
        m_SavedCaps = GetDeviceCaps();
        m_Device.reset(GetParam() == GLESAPI::kGLES11 ? CreateGfxDeviceGLES() : CreateGfxDeviceGLES20());
        SetGfxDevice(m_Device.get());
        const GLESFunctions& gl = GetGLES();
        gl.BindTexture(GL_TEXTURE_2D, kCursorGLName);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, kTexels);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.BindTexture(GL_TEXTURE_2D, 0);
        m_Device->InvalidateState();

        m_Input = CreateObject<InputManager>();
        GetManagerContext().SetManager(ManagerContext::kInputManager, m_Input);
        EngineServices services{};
        services.rendering = &m_Rendering;
        services.textures = &m_Textures;
        SetEngineServices(services);
    }
    void TearDown() override
    {
        CursorManager::Cleanup();
        ResetEngineServices();
        GetManagerContext().ForgetManager(m_Input);
        Object::DestroyAndUnregister(m_Input);
        SetGfxDevice(nullptr);
        m_Device.reset();
        GetDeviceCaps() = m_SavedCaps;
    }

    void DrawAt(float x, float y)
    {
        m_Device->SetViewport(0, 0, kSize, kSize);
        m_Device->Clear(static_cast<GfxClearFlags>(kGfxClearColor | kGfxClearDepth), ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        m_Input->SetMousePosition(x, y);
        CursorManager::Get().Draw();
    }
    int CountLitPixels() const
    {
        int lit = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
            {
                const RGBA p = m_GL.ReadPixel(x, y);
                lit += (p.r | p.g | p.b) != 0 ? 1 : 0;
            }
        return lit;
    }

    HeadlessGLContext m_GL{GetParam(), kSize, kSize};
    DeviceCaps m_SavedCaps;
    std::unique_ptr<GfxDevice> m_Device;
    InputManager* m_Input = nullptr;
    WindowRendering m_Rendering;
    CursorTextures m_Textures;
};

void ExpectNear(const RGBA& expected, const RGBA& actual, const char* what)
{
    EXPECT_NEAR(expected.r, actual.r, 3) << what;
    EXPECT_NEAR(expected.g, actual.g, 3) << what;
    EXPECT_NEAR(expected.b, actual.b, 3) << what;
}

// The pointer is in bottom-up pixels; the image hangs down from it, top-left corner first, with
// its own colours (the colour 0.5 doubled) and its alpha blended over the frame.
TEST_P(CursorManagerTest, HotspotZeroPutsTheImagesTopLeftCornerAtThePointer)
{
    PlayerSettings::SetDefaultCursorInstaller(&CursorManager::InstallDefaultCursor);
    CursorManager::InstallDefaultCursor(kCursorTexture, Vector2f(0.0f, 0.0f));
    EXPECT_TRUE(CursorManager::Get().IsChanged());
    EXPECT_EQ(kCursorTexture, CursorManager::Get().GetCurrentCursor().textureInstanceID);

    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.1f, 10.0f);
    m_Device->SetProjectionMatrix(projection);
    DrawAt(4.0f, 12.0f);
    ExpectNear({0, 0, 255, 255}, m_GL.ReadPixel(4, 11), "top left");
    ExpectNear({255, 255, 255, 255}, m_GL.ReadPixel(5, 11), "top right");
    ExpectNear({200, 100, 50, 255}, m_GL.ReadPixel(4, 10), "bottom left keeps its colour");
    ExpectNear({0, 128, 0, 255}, m_GL.ReadPixel(5, 10), "bottom right half blended over black");
    EXPECT_EQ(4, CountLitPixels());
    EXPECT_EQ(0, memcmp(projection.m_Data, m_Device->GetProjectionMatrix().m_Data, sizeof(projection.m_Data)))
        << "the device's matrices are restored";

    // A hotspot moves the image left and up by its amount.
    CursorManager::Get().SetDefaultCursor(kCursorTexture, 1.0f, 2.0f);
    DrawAt(4.0f, 12.0f);
    ExpectNear({0, 0, 255, 255}, m_GL.ReadPixel(3, 13), "top left with hotspot (1, 2)");
    EXPECT_EQ(4, CountLitPixels());
    PlayerSettings::SetDefaultCursorInstaller(nullptr);
}

TEST_P(CursorManagerTest, WithoutATextureNothingIsDrawn)
{
    CursorManager::Get().SetDefaultCursor(0, 0.0f, 0.0f);
    EXPECT_FALSE(CursorManager::Get().IsChanged()) << "no texture changes nothing";
    DrawAt(4.0f, 12.0f);
    EXPECT_EQ(0, CountLitPixels());

    // A texture that does not resolve (no texture system yet) draws nothing either.
    CursorManager::Get().SetDefaultCursor(kCursorTexture, 0.0f, 0.0f);
    m_Textures.registered = false;
    DrawAt(4.0f, 12.0f);
    EXPECT_EQ(0, CountLitPixels());
}

INSTANTIATE_TEST_SUITE_P(Devices, CursorManagerTest, ::testing::Values(GLESAPI::kGLES11, GLESAPI::kGLES20),
                         [](const ::testing::TestParamInfo<GLESAPI>& info) {
                             return info.param == GLESAPI::kGLES11 ? std::string("GLES11") : std::string("GLES20");
                         });
} // namespace
} // namespace Tarne
