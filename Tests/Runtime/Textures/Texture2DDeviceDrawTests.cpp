// A 100 x 60 RGBA32 texture with mips, uploaded by the texture itself through a real GL ES device
// and drawn over a target of the same size by a test-only textured quad: every pixel shows its
// texel, also after the GL texture was lost and the device reloaded its resources.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/opengles11/CapsGLES.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureObjectServices.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/TextureSampling.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kWidth = 100;
constexpr int kHeight = 60;

uint8_t TexelChannel(int x, int y, int channel)
{
    switch (channel)
    {
    case 0: return uint8_t(x * 2);
    case 1: return uint8_t(y * 4);
    case 2: return uint8_t((x * 7 + y * 13) & 0xFF);
    default: return 255;
    }
}

// Uploads the pattern texture through the current device, bound on unit 0 (the texture is
// destroyed by the caller).
Texture2D* UploadPatternTexture(GfxDevice& device)
{
    Texture2D* texture = CreateObject<Texture2D>();
    texture->Reset();
    EXPECT_TRUE(texture->InitTexture(kWidth, kHeight, kTexFormatRGBA32, Texture2D::kInitMipMaps, 1));
    uint8_t* data = texture->GetRawImageData();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 4; ++c)
                data[(y * kWidth + x) * 4 + c] = TexelChannel(x, y, c);
    texture->Apply(true, false);
    device.SetTexture(kShaderFragment, 0, 0, texture->GetTextureID(), kTexDim2D, 0.0f);
    return texture;
}

void ExpectTexels(const std::vector<uint8_t>& pixels)
{
    ASSERT_EQ(pixels.size(), size_t(kWidth) * kHeight * 4);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 4; ++c)
                if (pixels[(y * kWidth + x) * 4 + c] != TexelChannel(x, y, c) && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << ": "
                                  << int(pixels[(y * kWidth + x) * 4 + c]) << " != " << int(TexelChannel(x, y, c));
    EXPECT_EQ(wrong, 0);
}

class Texture2DDeviceDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetDeviceCaps();
        m_Previous = GetGfxDevicePtr();
        EngineServices services = GetEngineServices();
        m_PreviousTextures = services.textures;
        services.textures = &m_TextureServices;
        SetEngineServices(services);
    }
    void TearDown() override
    {
        if (m_Texture != nullptr)
            Object::DestroyAndUnregister(m_Texture);
        EngineServices services = GetEngineServices();
        services.textures = m_PreviousTextures;
        SetEngineServices(services);
        SetGfxDevice(m_Previous);
        GetDeviceCaps() = m_SavedCaps;
    }

    // Uploads through the device, draws, then loses the GL texture as a recreated context would
    // and draws again after the device reloaded its resources.
    void CheckDrawAndReload(GfxDevice& device, std::vector<uint8_t> (*draw)())
    {
        SetGfxDevice(&device);
        m_Texture = UploadPatternTexture(device);
        ASSERT_TRUE(m_Texture->IsUploaded());
        ExpectTexels(draw());

        const GLuint name = GLuint(m_Texture->GetTextureID().id);
        GetGLES().DeleteTextures(1, &name);
        device.ReloadResources();
        device.SetTexture(kShaderFragment, 0, 0, m_Texture->GetTextureID(), kTexDim2D, 0.0f);
        ExpectTexels(draw());

        Object::DestroyAndUnregister(m_Texture);
        m_Texture = nullptr;
    }

    DeviceCaps m_SavedCaps;
    GfxDevice* m_Previous = nullptr;
    TextureServices* m_PreviousTextures = nullptr;
    TextureObjectServices m_TextureServices;
    Texture2D* m_Texture = nullptr;
};

TEST_F(Texture2DDeviceDraw, GLES20ShowsTheTexelsAtTheirPixels)
{
    TestSupport::HeadlessGLContext gl(TestSupport::HeadlessGLContext::API::kGLES20, kWidth, kHeight);
    ASSERT_TRUE(gl.IsValid()) << gl.Error();
    InitCapsGLES20(GetDeviceCaps());
    GfxDeviceGLES20 device;
    CheckDrawAndReload(device, [] { return TestSupport::DrawBoundTexture2D(kWidth, kHeight); });
}

TEST_F(Texture2DDeviceDraw, GLES11ShowsTheTexelsAtTheirPixels)
{
    TestSupport::HeadlessGLContext gl(TestSupport::HeadlessGLContext::API::kGLES11, kWidth, kHeight);
    ASSERT_TRUE(gl.IsValid()) << gl.Error();
    InitCapsGLES(GetDeviceCaps());
    GfxDeviceGLES device;
    CheckDrawAndReload(device, [] { return TestSupport::DrawBoundTexture2DFixedFunction(kWidth, kHeight); });
}
} // namespace
} // namespace Tarne
