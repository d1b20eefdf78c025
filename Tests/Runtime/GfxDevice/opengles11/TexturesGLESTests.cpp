/*
 * Uploads images to one texture, draws it or reads the screen back, and checks the result against
 * the GL calls and log messages. The fixture creates m_Texture anew for each test and deletes it
 * before the base fixture is torn down. Limits and format support come from GetDeviceCaps(), which
 * a test may lower first and which an upload may change itself when GL refuses a compressed
 * format. Uploads with a wrong dimension or too little data have to log a message without reaching
 * TexImage2D.
 */
#include "Runtime/Textures/Image.h"
#include "Tests/Runtime/GfxDevice/opengles11/DeviceGLESTest.h"
#include "Tests/Support/GLCallLog.h"
#include "Tests/Support/LogCapture.h"

#include <GLES2/gl2ext.h>

#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::GLCallLog;
using TestSupport::LogCapture;

class TexturesGLES : public DeviceGLESTest
{
protected:
    void SetUp() override
    {
        DeviceGLESTest::SetUp();
        UseIdentityMatrices();
        m_Texture = m_Device->CreateTextureID();
    }
    void TearDown() override
    {
        m_Device->DeleteTexture(m_Texture);
        DeviceGLESTest::TearDown();
    }

    // The quad textured on unit 0 (GL's default replace-free modulate with white), sampled with
    // mip maps so that an incomplete chain shows as no texture at all.
    void DrawTextured()
    {
        m_Device->SetColor(ColorRGBAf(1, 1, 1, 1));
        m_Device->SetTexture(kShaderFragment, 0, 0, m_Texture, kTexDim2D, 0.0f);
        m_Device->SetTextureParams(m_Texture, kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, true);
        ClearTo(0, 0, 0);
        DrawQuad();
    }

    TextureID m_Texture;
};

// Level after level of one RGBA32 colour each, largest first.
std::vector<uint8_t> MipChain(int size, const std::vector<std::array<uint8_t, 4>>& colors)
{
    // The number of colours sets the number of levels, and the side halves but stops at 1. Size 8
    // with four colours gives 64 + 16 + 4 + 1 = 85 texels, or 340 bytes.
    std::vector<uint8_t> data;
    for (const auto& c : colors)
    {
        for (int i = 0; i < size * size; ++i)
            data.insert(data.end(), c.begin(), c.end());
        size = std::max(1, size / 2);
    }
    return data;
}

TEST_F(TexturesGLES, LevelsOverTheSizeLimitAreDroppedAndTheRestMoveUp)
{
    // With a limit of 4 the 8 x 8 level, the red one, is skipped; 4, 2 and 1 become GL levels 0, 1
    // and 2. Red in the drawn pixel would mean that the dropped level was used.
    GetDeviceCaps().maxTextureSize = 4;
    const std::vector<uint8_t> data = MipChain(8, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                                                   {0, 0, 255, 255}});
    GLCallLog log;
    m_Device->UploadTexture2D(m_Texture, kTexDim2D, data.data(), int(data.size()), 8, 8, kTexFormatRGBA32, 4, 0, 0,
                              kTexColorSpaceLinear);
    EXPECT_EQ(3, log.Count("TexImage2D")) << log.Describe();
    EXPECT_TRUE(log.Has("TexImage2D", {GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, 0}))
        << log.Describe();
    EXPECT_TRUE(log.Has("TexImage2D", {GL_TEXTURE_2D, 2, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, 0}));
    // GL level 0 is the 4 x 4 level: the chain is complete and samples green.
    DrawTextured();
    EXPECT_EQ(255, Center().g);
    EXPECT_EQ(0, Center().r);
    EXPECT_EQ(GLenum(GL_NO_ERROR), GetGLES().GetError());
}

TEST_F(TexturesGLES, CompressedFormatGLRefusesIsDecodedAndUnmarked)
{
    // Mesa's ES 1.1 contexts list DXT1 and then refuse it.
    if (!GetDeviceCaps().SupportsTextureFormat(kTexFormatDXT1))
        GTEST_SKIP() << "this driver does not list DXT1";
    // One 4 x 4 block of pure red (both end colours 0xF800, every index 0).
    const uint8_t block[8] = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
    LogCapture capture;
    GLCallLog log;
    m_Device->UploadTexture2D(m_Texture, kTexDim2D, block, 8, 4, 4, kTexFormatDXT1, 1, 0, 0, kTexColorSpaceLinear);
    // Asked again after the upload, because a refusal by GL takes the format out of the caps. A
    // driver that accepts DXT1 leaves it there, and then the decoding checks do not apply.
    const bool refused = !GetDeviceCaps().SupportsTextureFormat(kTexFormatDXT1);
    if (refused)
    {
        EXPECT_TRUE(capture.Contains("WARNING: DXT texture format is not supported, decompressing texture"))
            << capture.Text();
        EXPECT_TRUE(log.Has("TexImage2D", {GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, 0}))
            << log.Describe();
    }
    // If GL refused the data it raised an error, which the device must have read before this
    // point.
    EXPECT_EQ(GLenum(GL_NO_ERROR), GetGLES().GetError());
    // There is one level only, so it is sampled without mip maps; the chain would be incomplete
    // otherwise.
    m_Device->SetTextureParams(m_Texture, kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false);
    m_Device->SetColor(ColorRGBAf(1, 1, 1, 1));
    m_Device->SetTexture(kShaderFragment, 0, 0, m_Texture, kTexDim2D, 0.0f);
    ClearTo(0, 0, 0);
    DrawQuad();
    EXPECT_EQ(255, Center().r) << "the block's colour shows";
    EXPECT_EQ(0, Center().g);

    // Later uploads decode straight away.
    log.Clear();
    m_Device->UploadTexture2D(m_Texture, kTexDim2D, block, 8, 4, 4, kTexFormatDXT1, 1, 0, 0, kTexColorSpaceLinear);
    if (refused)
    {
        EXPECT_EQ(0, log.Count("CompressedTexImage2D")) << log.Describe();
    }
}

TEST_F(TexturesGLES, UploadsRefuseWhatTheyCannotTake)
{
    const std::vector<uint8_t> data = MipChain(4, {{1, 2, 3, 4}});
    LogCapture capture;
    GLCallLog log;
    m_Device->UploadTexture2D(m_Texture, kTexDimCUBE, data.data(), int(data.size()), 4, 4, kTexFormatRGBA32, 1, 0, 0,
                              kTexColorSpaceLinear);
    EXPECT_TRUE(capture.Contains("Incorrect texture dimension! (dimension = 4)")) << capture.Text();
    // A 4 x 4 RGBA32 level needs 64 bytes and only 10 are declared.
    m_Device->UploadTexture2D(m_Texture, kTexDim2D, data.data(), 10, 4, 4, kTexFormatRGBA32, 1, 0, 0,
                              kTexColorSpaceLinear);
    EXPECT_TRUE(capture.Contains("Texture data ends before mip level 0")) << capture.Text();
    m_Device->UploadTextureCube(m_Texture, data.data(), int(data.size()), int(data.size()), 4, kTexFormatRGBA32, 1, 0,
                                kTexColorSpaceLinear);
    EXPECT_TRUE(capture.Contains("Cube textures are not supported by OpenGLES!"));
    EXPECT_EQ(0, log.Count("TexImage2D")) << log.Describe();

    // A sub-image converts to the upload format: BGR24 goes as RGB24, into an RGB24 texture.
    const std::vector<uint8_t> rgb(4 * 4 * 3, 9);
    // Gives the texture a level 0 for the sub-image to land in; the uploads above were refused, so
    // it had none. GL also wants the sub-image in the same format.
    m_Device->UploadTexture2D(m_Texture, kTexDim2D, rgb.data(), int(rgb.size()), 4, 4, kTexFormatRGB24, 1, 0, 0,
                              kTexColorSpaceLinear);
    const uint8_t bgr[2 * 2 * 3] = {};
    log.Clear();
    m_Device->UploadTextureSubData2D(m_Texture, bgr, sizeof(bgr), 0, 1, 1, 2, 2, kTexFormatBGR24, kTexColorSpaceLinear);
    EXPECT_TRUE(log.Has("TexSubImage2D", {GL_TEXTURE_2D, 0, 1, 1, 2, 2, GL_RGB, GL_UNSIGNED_BYTE, 0}))
        << log.Describe();
    EXPECT_EQ(GLenum(GL_NO_ERROR), GetGLES().GetError());
}

TEST_F(TexturesGLES, ReadbackFillsTheImageAtItsDestination)
{
    ClearTo(1, 0.5f, 0);
    Image rgba(kSize, kSize, kTexFormatRGBA32);
    ASSERT_TRUE(m_Device->ReadbackImage(rgba, 0, 0, kSize, kSize, 0, 0));
    EXPECT_EQ(255, rgba.GetImageData()[0]);
    EXPECT_NEAR(128, rgba.GetImageData()[1], 1);

    // A wider image of another format reads through the RGBA buffer, and only its right half.
    Image rgb(2 * kSize, kSize, kTexFormatRGB24);
    std::fill(rgb.GetImageData(), rgb.GetImageData() + rgb.GetRowBytes() * kSize, uint8_t(7));
    // The last two arguments are the destination in the image. Writing at x = kSize leaves the
    // left half at the filler 7, and byte kSize * 3 is the first red value of the right half.
    ASSERT_TRUE(m_Device->ReadbackImage(rgb, 0, 0, kSize, kSize, kSize, 0));
    EXPECT_EQ(7, rgb.GetImageData()[0]);
    EXPECT_EQ(255, rgb.GetImageData()[kSize * 3]);

    Image dxt(kSize, kSize, kTexFormatDXT1);
    EXPECT_FALSE(m_Device->ReadbackImage(dxt, 0, 0, kSize, kSize, 0, 0));
    // kSize columns from x = 1 would end at kSize + 1, so the whole read is refused, not clipped.
    EXPECT_FALSE(m_Device->ReadbackImage(rgba, 0, 0, kSize, kSize, 1, 0)) << "past the image's right edge";
}
} // namespace
} // namespace Tarne
