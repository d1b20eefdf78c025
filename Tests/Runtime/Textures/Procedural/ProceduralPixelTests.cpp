// OpenGL ES 2.0 end to end: a procedural material with a checker output, rebuilt through the queue
// and its worker, shows the checker in its texture on a headless device; a changed colour input
// and a rebuild change the pixels.

#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Tests/Runtime/Textures/Procedural/ProceduralFixture.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/TextureSampling.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
constexpr int kSide = 8; // the package's "$outputsize" (log2 3)

class ProceduralPixelTest : public ::testing::Test, public TestSupport::ProceduralTestBase
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetDeviceCaps();
        m_Previous = GetGfxDevicePtr();
    }
    // The textures give their names back to the device before it and its context go.
    void TearDown() override
    {
        DestroyAll();
        SetGfxDevice(m_Previous);
        m_Device.reset();
        m_GL.reset();
        GetDeviceCaps() = m_SavedCaps;
    }

    std::unique_ptr<TestSupport::HeadlessGLContext> m_GL;
    std::unique_ptr<GfxDeviceGLES20> m_Device;
    DeviceCaps m_SavedCaps;
    GfxDevice* m_Previous = nullptr;
};

// RGBA of texel (x, y) as drawn.
std::vector<uint8_t> At(const std::vector<uint8_t>& pixels, int x, int y)
{
    const size_t at = size_t(y * kSide + x) * 4;
    return std::vector<uint8_t>(pixels.begin() + std::ptrdiff_t(at), pixels.begin() + std::ptrdiff_t(at + 4));
}

TEST_F(ProceduralPixelTest, GLES20ShowsTheGeneratedCheckerAndItsChangedColour)
{
    m_GL = std::make_unique<TestSupport::HeadlessGLContext>(TestSupport::HeadlessGLContext::API::kGLES20, kSide, kSide);
    ASSERT_TRUE(m_GL->IsValid()) << m_GL->Error();
    InitCapsGLES20(GetDeviceCaps());
    m_Device = std::make_unique<GfxDeviceGLES20>();
    GfxDeviceGLES20& device = *m_Device;
    SetGfxDevice(&device);
    CreateQueue();

    ProceduralTexture* texture = NewOutput(100);
    ProceduralMaterial* material = NewMaterial(NewArchive(), {texture});
    material->RebuildTextures();
    int updates = 0;
    ASSERT_TRUE(UpdateUntil([&] {
        ++updates;
        return texture->GetUploadState() == ProceduralTexture::kStateGenerated;
    }));
    auto draw = [&] {
        device.SetTexture(kShaderFragment, 0, 0, texture->GetTextureID(), kTexDim2D, 0.0f);
        return TestSupport::DrawBoundTexture2D(kSide, kSide);
    };
    const std::vector<uint8_t> red = {255, 0, 0, 255}, blue = {0, 0, 255, 255}, green = {0, 255, 0, 255};
    std::vector<uint8_t> pixels = draw();
    // 2 x 2 cells of 4 x 4 texels: red where the cell indices add up even.
    EXPECT_EQ(At(pixels, 1, 1), red);
    EXPECT_EQ(At(pixels, 6, 6), red);
    EXPECT_EQ(At(pixels, 5, 1), blue);
    EXPECT_EQ(At(pixels, 2, 7), blue);
    EXPECT_EQ(texture->GetDataWidth(), kSide);

    const float newColour[4] = {0, 1, 0, 1};
    material->SetProceduralValue("colorA", newColour);
    material->RebuildTextures();
    ASSERT_TRUE(UpdateUntil([&] { return m_Queue->IsIdle(); }));
    pixels = draw();
    EXPECT_EQ(At(pixels, 1, 1), green);
    EXPECT_EQ(At(pixels, 5, 1), blue);
}
} // namespace
} // namespace Tarne
