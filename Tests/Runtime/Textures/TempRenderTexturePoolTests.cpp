// The temporary render-texture pool: lending by exact match, screen-sized requests through the
// current camera, names of new textures, releasing twice, expiry after 15 frames, and the whole
// pool released.

#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Tests/Runtime/Textures/RenderTargetTestDevice.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;

// Borrows textures from one pool per test and follows them through lending, release, expiry and
// destruction. GetTempBuffer takes a matching texture from the free list or makes a new one,
// ReleaseTempBuffer puts it back, and Update advances the frame count by which free textures age.
// The pool owns what it lends, so the tests hold plain pointers and check survival by instance ID.
// The pool is emptied before the base fixture is torn down, since destroying textures releases
// their surfaces.
class TempRenderTexturePoolTest : public TestSupport::RenderTargetTest
{
protected:
    void TearDown() override
    {
        m_Pool.ReleaseAll();
        TestSupport::RenderTargetTest::TearDown();
    }
    RenderTexture* Get(int width, int height, int colorFormat = 0, uint32_t flags = 0)
    {
        return m_Pool.GetTempBuffer(width, height, kDepthFormat24, colorFormat, flags, 0);
    }
    // Looks the object up by ID, so it can be asked about a texture that may already be destroyed.
    bool Alive(int instanceID) const { return Object::FindObjectInIDMap(instanceID) != nullptr; }

    TempRenderTexturePool m_Pool;
};

// A side of -1 is taken from the camera's pixel rectangle, each side on its own. The size is
// rounded, not cut off: 640.4 x 480.6 becomes 640 x 481, and the rectangle's position plays no
// part.
TEST_F(TempRenderTexturePoolTest, ScreenSizedRequestsTakeTheCurrentCamerasRoundedSize)
{
    EXPECT_EQ(Get(-1, -1), nullptr) << "no current camera";
    m_Rendering.hasCamera = true;
    m_Rendering.camera.pixelRect = Rectf(5.0f, 7.0f, 640.4f, 480.6f);
    RenderTexture* texture = Get(-1, -1);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 640);
    EXPECT_EQ(texture->GetHeight(), 481);
    RenderTexture* half = Get(-1, 100);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->GetWidth(), 640);
    EXPECT_EQ(half->GetHeight(), 100);
    EXPECT_EQ(m_Pool.GetTempBuffer(-1, -1, 0, 0, TempRenderTexturePool::kRequestCubeMap, 0), nullptr);
    EXPECT_FALSE(texture->IsCreated()) << "surfaces come on first use";
}

// While the first texture is the only free one, three requests that differ in size, format or
// depth-surface flag each make a new texture. With the two made at the start that is the count of
// 5 below.
TEST_F(TempRenderTexturePoolTest, ReleasedTexturesAreLentAgainOnlyOnAnExactMatch)
{
    RenderTexture* first = Get(64, 64);
    RenderTexture* second = Get(64, 64);
    ASSERT_NE(first, second);
    EXPECT_EQ(std::string(first->GetName()), "TempBuffer 1");
    EXPECT_EQ(std::string(second->GetName()), "TempBuffer 2");
    EXPECT_EQ(first->GetHideFlags(), 4u);

    // Changed by the borrower, so that the next loan has to reset them.
    first->SetWrapMode(kTexWrapRepeat);
    first->SetFilterMode(kTexFilterNearest);
    m_Pool.ReleaseTempBuffer(first);
    EXPECT_NE(Get(64, 32), first) << "another size";
    EXPECT_NE(Get(64, 64, 4), first) << "another format";
    EXPECT_NE(m_Pool.GetTempBuffer(64, 64, kDepthFormat24, 0, TempRenderTexturePool::kRequestDepthSurfaceFlag, 0),
              first)
        << "another depth-surface flag";
    // The discard flag is not part of the match; it is applied to the texture that is lent.
    EXPECT_EQ(Get(64, 64, 0, TempRenderTexturePool::kRequestDiscardContents), first);
    EXPECT_EQ(first->GetWrapMode(), kTexWrapClamp) << "settings reset";
    EXPECT_EQ(first->GetFilterMode(), kTexFilterBilinear);
    EXPECT_TRUE(first->GetDiscardFlag());
    EXPECT_EQ(m_Pool.GetCreatedCount(), 5);

    // Default formats match the device's format they stand for.
    m_Pool.ReleaseTempBuffer(second);
    EXPECT_EQ(Get(64, 64, kRTFormatDefault), second);
}

TEST_F(TempRenderTexturePoolTest, ReleasingTwiceOrAStrangerLogsAndChangesNothing)
{
    RenderTexture* texture = Get(32, 32);
    m_Pool.ReleaseTempBuffer(texture);
    // Null must leave the free list as it is; the count below confirms it.
    m_Pool.ReleaseTempBuffer(nullptr);
    LogCapture log;
    m_Pool.ReleaseTempBuffer(texture);
    EXPECT_TRUE(log.Contains("Attempting to release RenderTexture that were not gotten as a temp buffer"))
        << log.Text();
    // A texture listed twice could be lent to two borrowers at once.
    EXPECT_EQ(m_Pool.GetFreeCount(), 1u) << "listed once";

    RenderTexture* stranger = NewRenderTexture(32, 32);
    LogCapture second;
    m_Pool.ReleaseTempBuffer(stranger);
    EXPECT_TRUE(second.Contains("Attempting to release")) << second.Text();
    // Takes the one free texture of this size, so the request after it would get the stranger if
    // that had been pooled.
    EXPECT_EQ(Get(32, 32), texture) << "the stranger was not pooled";
    EXPECT_NE(Get(32, 32), stranger);
}

// A texture released at frame 10 is 15 frames old at 25 and stays; at 26 it is 16 frames old and
// is destroyed.
TEST_F(TempRenderTexturePoolTest, FreeTexturesExpireAfterFifteenFrames)
{
    while (m_Pool.GetFrame() < 10)
        m_Pool.Update();
    RenderTexture* texture = Get(16, 16);
    const int id = texture->GetInstanceID();
    m_Pool.ReleaseTempBuffer(texture);
    while (m_Pool.GetFrame() < 25)
        m_Pool.Update();
    EXPECT_TRUE(Alive(id)) << "still there at 25";
    m_Pool.Update();
    EXPECT_EQ(m_Pool.GetFrame(), 26);
    EXPECT_FALSE(Alive(id)) << "gone at 26";
    EXPECT_EQ(m_Pool.GetFreeCount(), 0u);

    // A lent texture never expires.
    RenderTexture* lent = Get(16, 16);
    // Far more than 15 frames, yet age counts only on the free list.
    for (int i = 0; i < 40; ++i)
        m_Pool.Update();
    EXPECT_TRUE(Alive(lent->GetInstanceID()));
}

TEST_F(TempRenderTexturePoolTest, ReleaseAllDestroysLentAndFreeTextures)
{
    RenderTexture* lent = Get(16, 16);
    RenderTexture* free = Get(32, 32);
    // Forces the surfaces into being, so that the byte count at the end has something to fall
    // from.
    ASSERT_NE(RenderTexture::GetCreated(free), nullptr);
    m_Pool.ReleaseTempBuffer(free);
    // The IDs are read first, because both pointers dangle after ReleaseAll.
    const int lentID = lent->GetInstanceID();
    const int freeID = free->GetInstanceID();
    m_Pool.ReleaseAll();
    EXPECT_FALSE(Alive(lentID));
    EXPECT_FALSE(Alive(freeID));
    EXPECT_EQ(m_Pool.GetLentCount(), 0u);
    EXPECT_EQ(m_Pool.GetFreeCount(), 0u);
    EXPECT_EQ(m_Device.GetFrameStats().renderTextureBytes, 0) << "destroyed textures release their surfaces";
}

TEST_F(TempRenderTexturePoolTest, CubeMapsAndSRGBRequests)
{
    // Cube maps need equal sides that are powers of two: 64 x 32 fails the first rule and 48 x 48
    // the second.
    EXPECT_EQ(m_Pool.GetTempBuffer(64, 32, 0, 0, TempRenderTexturePool::kRequestCubeMap, 0), nullptr);
    EXPECT_EQ(m_Pool.GetTempBuffer(48, 48, 0, 0, TempRenderTexturePool::kRequestCubeMap, 0), nullptr);
    RenderTexture* cube = m_Pool.GetTempBuffer(64, 64, 0, 0, TempRenderTexturePool::kRequestCubeMap, 0);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetDimension(), kTexDimCUBE);

    const int saved = GetActiveColorSpace();
    SetActiveColorSpace(kLinearColorSpace);
    RenderTexture* linearDefault = m_Pool.GetTempBuffer(8, 8, 0, 0, 0, TempRenderTexturePool::kSRGBDefault);
    RenderTexture* forcedLinear = m_Pool.GetTempBuffer(8, 8, 0, 0, 0, TempRenderTexturePool::kSRGBLinear);
    RenderTexture* hdr = m_Pool.GetTempBuffer(8, 8, 0, kRTFormatDefaultHDR, 0, TempRenderTexturePool::kSRGBOn);
    // The sRGB mode is settled when a texture is requested, so the global colour space can be put
    // back before the checks.
    SetActiveColorSpace(saved);
    EXPECT_TRUE(linearDefault->GetSRGB());
    EXPECT_FALSE(forcedLinear->GetSRGB());
    EXPECT_EQ(hdr->GetColorFormat(), int(kRTFormatARGBHalf));
    EXPECT_FALSE(hdr->GetSRGB()) << "the default HDR format is never sRGB";
}
} // namespace
} // namespace Tarne
