// Render textures on a device double with masked capabilities: the checks and fallbacks of
// creation, the surfaces' names and flags, the memory statistic, loading, the setters that refuse
// once created, binding targets, grabbing, release and the stored form.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Runtime/Textures/RenderTargetTestDevice.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;

// Drives RenderTexture against the fixture's m_Device, a double that records what it is asked to
// do, and against device capabilities that the tests overwrite in place. A texture from
// NewRenderTexture has no surfaces yet; Create, SetActive, GetCreated or GrabPixels makes them,
// and Release takes them away. The tests then compare three things: the texture's own state, the
// double's records of surfaces, viewports and grabs, and the captured log. The records accumulate
// within a test, so indices and counts depend on the order of the calls before them.
class RenderTextureTest : public TestSupport::RenderTargetTest
{
};

// Each row asks for one texture under its own capabilities and expects either a logged refusal or
// a created size. Oversized powers of two are halved on both sides until they fit: 4096 x 16 goes
// to 2048 x 8 and then 1024 x 4. A side of 3000, not a power of two, is refused instead of shrunk.
TEST_F(RenderTextureTest, CreationChecksAndSizeFallbacks)
{
    struct Case
    {
        const char* name;
        int width, height, dimension, format;
        // Null leaves the capabilities as they are.
        std::function<void(DeviceCaps&)> mask;
        const char* error; // null: created
        // Compared only for rows that are created; the refused rows hold 0.
        int createdWidth, createdHeight;
        // Last and with a default, so that a row names it only when the depth format is what it
        // tests.
        int depthFormat = kDepthFormat24;
    };
    const Case cases[] = {
        {"zero width", 0, 16, kTexDim2D, 0, nullptr, "width & height must be larger than 0", 0, 0},
        {"300 cube", 300, 300, kTexDimCUBE, 0, nullptr, "cube maps must be power of two and width must match height", 0, 0},
        {"256 cube", 256, 256, kTexDimCUBE, 0, nullptr, nullptr, 256, 256},
        {"cube of a depth format", 256, 256, kTexDimCUBE, kRTFormatDepth, nullptr, "cubemap not supported.", 0, 0},
        {"cube without cube targets", 64, 64, kTexDimCUBE, 0, [](DeviceCaps& c) { c.hasRenderToCubemap = false; },
         "cubemap not supported.", 0, 0},
        {"4096 on a 1024 device", 4096, 4096, kTexDim2D, 0, nullptr, nullptr, 1024, 1024},
        {"4096 x 16 halves both sides", 4096, 16, kTexDim2D, 0, nullptr, nullptr, 1024, 4},
        {"3000 on a 1024 device", 3000, 3000, kTexDim2D, 0, nullptr, "requested size is too large.", 0, 0},
        {"limit of 3", 64, 64, kTexDim2D, 0, [](DeviceCaps& c) { c.maxRenderTextureSize = 3; },
         "maxRenderTextureSize is too small", 0, 0},
        {"unsupported format", 64, 64, kTexDim2D, 16, [](DeviceCaps& c) { c.supportsRenderTextureFormat[16] = false; },
         "format unsupported.", 0, 0},
        {"npot without npot targets", 100, 64, kTexDim2D, 0, [](DeviceCaps& c) { c.npotRT = kNPOTNone; },
         "non-power-of-two sizes not supported.", 0, 0},
        {"volume", 32, 32, kTexDim3D, 0, nullptr, "volume texture not supported.", 0, 0},
        {"unknown depth format", 32, 32, kTexDim2D, 0, nullptr, "format unsupported.", 0, 0, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Capabilities are global, so a row's mask would carry over into the rows after it without
        // this copy.
        const DeviceCaps saved = GetDeviceCaps();
        if (c.mask)
            c.mask(GetDeviceCaps());
        RenderTexture* texture = NewRenderTexture(c.width, c.height, c.dimension, c.format, c.depthFormat);
        // Starts after the texture is made, so the text compared below comes from Create.
        LogCapture log;
        EXPECT_EQ(texture->Create(), c.error == nullptr);
        if (c.error != nullptr)
        {
            EXPECT_TRUE(log.Contains(std::string("RenderTexture.Create failed: ") + c.error)) << log.Text();
            EXPECT_FALSE(texture->IsCreated());
        }
        else
        {
            EXPECT_EQ(log.Text(), "") << "fallbacks are silent";
            EXPECT_TRUE(texture->IsCreated());
            EXPECT_EQ(texture->GetWidth(), c.createdWidth);
            EXPECT_EQ(texture->GetHeight(), c.createdHeight);
            // The texel size must follow the size that was created: a request for 4096 that ends
            // at 1024 has texels of 1/1024.
            EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / float(c.createdWidth));
        }
        texture->Release();
        GetDeviceCaps() = saved;
    }
}

// A device without render textures is not an error: unlike the refusals in the table above, this
// failure logs nothing, and the device is not asked for a surface.
TEST_F(RenderTextureTest, WithoutRenderTexturesNothingIsMadeOrSaid)
{
    GetDeviceCaps().hasRenderToTexture = false;
    RenderTexture* texture = NewRenderTexture(64, 64);
    LogCapture log;
    EXPECT_FALSE(texture->Create());
    EXPECT_EQ(RenderTexture::GetCreated(texture), nullptr);
    EXPECT_EQ(log.Text(), "");
    EXPECT_TRUE(m_Device.made.empty());
}

// Each Create appends its colour surface and then its depth surface to the double's list. The
// three textures stay created, so they own entries 0 and 1, 2 and 3, and 4 and 5. The capabilities
// switched on for one texture also hold for those after it.
TEST_F(RenderTextureTest, SurfacesGetTheirNamesAndFlags)
{
    // A colour texture: the colour surface samples under the texture's name; depth has no name
    // on a device without depth render textures, and its own name with them.
    RenderTexture* plain = NewRenderTexture(64, 64);
    plain->SetDepthSurfaceFlag(1);
    ASSERT_TRUE(plain->Create());
    // Stops here if the count is off, because the lines below index into the list.
    ASSERT_EQ(m_Device.made.size(), 2u);
    EXPECT_EQ(m_Device.made[0].texture, plain->GetTextureID());
    EXPECT_EQ(m_Device.made[1].texture, TextureID());
    EXPECT_EQ(m_Device.made[1].flags, 16u) << "the depth-surface flag is passed on";
    EXPECT_FALSE(plain->IsDepthTexture());

    GetDeviceCaps().hasNativeDepthTexture = true;
    GetDeviceCaps().generalFlags[3] = true; // mipmapped render textures
    RenderTexture* sampledDepth = NewRenderTexture(64, 64);
    sampledDepth->SetMipMap(true);
    ASSERT_TRUE(sampledDepth->Create());
    // Compared for equality, so a further flag on the colour surface would fail as well.
    EXPECT_EQ(m_Device.made[2].flags, uint32_t(kSurfaceCreateMipmap));
    EXPECT_EQ(m_Device.made[3].texture, sampledDepth->GetDepthTextureID());
    EXPECT_TRUE(sampledDepth->IsDepthTexture());
    EXPECT_EQ(sampledDepth->GetAnisoLevel(), 0);

    // A shadow map on a device with native shadow maps has no colour name; depth takes the
    // texture's name and samples with comparison.
    GetDeviceCaps().hasNativeShadowMap = true;
    RenderTexture* shadow = NewRenderTexture(64, 64, kTexDim2D, kRTFormatShadowMap);
    ASSERT_TRUE(shadow->Create());
    // The colour surface is still made for a shadow map; it just has no name to be sampled by.
    EXPECT_EQ(m_Device.made[4].texture, TextureID());
    EXPECT_EQ(m_Device.made[5].texture, shadow->GetTextureID());
    EXPECT_EQ(m_Device.made[5].flags, uint32_t(kSurfaceCreateShadowMap));
}

TEST_F(RenderTextureTest, FailedSurfacesLeaveNothingCreated)
{
    RenderTexture* texture = NewRenderTexture(64, 64);
    // Makes the double refuse surfaces, so that Create gets past its own checks and fails at the
    // device.
    m_Device.failSurfaces = true;
    LogCapture log;
    EXPECT_FALSE(texture->Create());
    EXPECT_TRUE(log.Contains("RenderTexture.Create failed")) << log.Text();
    EXPECT_FALSE(texture->IsCreated());
    // Bytes counted for a failed creation would show memory that no surface holds.
    EXPECT_EQ(m_Device.GetFrameStats().renderTextureBytes, 0);
}

TEST_F(RenderTextureTest, MemoryStatisticFollowsCreationAndReleaseIn64Bits)
{
    RenderTexture* texture = NewRenderTexture(64, 32);
    texture->SetDiscardFlag(true);
    ASSERT_TRUE(texture->Create());
    // 2048 pixels with 4 bytes of colour and 4 of depth each: 16384 bytes.
    EXPECT_EQ(m_Device.GetFrameStats().renderTextureBytes, 64 * 32 * (4 + 4));
    EXPECT_EQ(m_Device.usages, (std::vector<std::vector<int>>{{2, -4}, {2, -4}})) << "discard flag";
    ASSERT_TRUE(texture->Create()) << "creating again replaces the surfaces";
    // The old surfaces' bytes must come off when the new ones are added; otherwise this would read
    // 32768.
    EXPECT_EQ(m_Device.GetFrameStats().renderTextureBytes, 64 * 32 * (4 + 4));
    texture->Release();
    EXPECT_EQ(m_Device.GetFrameStats().renderTextureBytes, 0);

    // A 4096 x 4096 float cube map with mips passes 2 GB: 16 bytes x 6 faces, a third more for
    // mips, and 4 depth bytes per pixel.
    GetDeviceCaps().generalFlags[3] = true;
    // The 64-bit literals keep the expected value itself from overflowing in the sums below.
    const int64_t pixels = 4096ll * 4096ll;
    // Colour takes 1,610,612,736 bytes, mips 536,870,912 and depth 67,108,864, together
    // 2,214,592,512, which is past the 32-bit maximum of 2,147,483,647. Depth is counted once, not
    // per face.
    EXPECT_EQ(RenderTexture::GetMemorySize(4096, 4096, 1, 11, kDepthFormat24, kTexDimCUBE, true),
              pixels * 16 * 6 + pixels * 16 * 6 / 3 + pixels * 4);
    EXPECT_GT(RenderTexture::GetMemorySize(4096, 4096, 1, 11, kDepthFormat24, kTexDimCUBE, true),
              int64_t(std::numeric_limits<int32_t>::max()));
    // Native depth samples count no colour bytes; a volume counts its slices.
    GetDeviceCaps().hasNativeDepthTexture = true;
    // 64 pixels with 2 bytes of 16-bit depth give 128. Counting colour as well would give more.
    EXPECT_EQ(RenderTexture::GetMemorySize(8, 8, 1, kRTFormatDepth, kDepthFormat16, kTexDim2D, false), 64 * 2);
    EXPECT_EQ(RenderTexture::GetMemorySize(8, 8, 3, 0, kDepthFormatNone, kTexDim3D, false), 64 * 4 * 3);
    // Sizes from a file saturate instead of wrapping.
    EXPECT_EQ(RenderTexture::GetMemorySize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 1 << 30,
                                           11, kDepthFormat24, kTexDim3D, true),
              std::numeric_limits<int64_t>::max());
}

// AwakeFromLoad corrects stored values in place instead of rejecting them, and it does so before
// any surface exists. Each texture here is given a value that loading has to change.
TEST_F(RenderTextureTest, LoadingClampsSizesAndSampling)
{
    RenderTexture* zero = NewRenderTexture(0, 1);
    zero->AwakeFromLoad(0);
    EXPECT_EQ(zero->GetWidth(), 1);
    EXPECT_EQ(zero->GetHeight(), 1);

    RenderTexture* npot = NewRenderTexture(100, 64);
    // Written straight into the settings, as a loaded file would leave it, so that the correction
    // has to come from AwakeFromLoad.
    npot->GetSettings().m_WrapMode = kTexWrapRepeat;
    npot->AwakeFromLoad(0);
    EXPECT_EQ(npot->GetWrapMode(), kTexWrapClamp);

    RenderTexture* cube = NewRenderTexture(64, 32, kTexDimCUBE);
    cube->AwakeFromLoad(0);
    // The width wins when a cube map's sides differ.
    EXPECT_EQ(cube->GetHeight(), 64);

    // Cleared before the depth texture loads, because the filter is chosen during AwakeFromLoad.
    GetDeviceCaps().hasHalfFloatLinear = false;
    RenderTexture* depth = NewRenderTexture(64, 64, kTexDim2D, kRTFormatDepth);
    depth->SetMipMap(true);
    depth->GetSettings().m_WrapMode = kTexWrapRepeat;
    depth->AwakeFromLoad(0);
    EXPECT_FALSE(depth->HasMipMap());
    EXPECT_EQ(depth->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(depth->GetFilterMode(), kTexFilterNearest) << "no filtering for depth on this device";
}

// The rows share one created texture and run in order. The last one counts as no change only
// because the cube dimension before it was refused and the texture is still 2D.
TEST_F(RenderTextureTest, SettersRefuseOnceCreated)
{
    RenderTexture* texture = NewRenderTexture(64, 64);
    ASSERT_TRUE(texture->Create());
    struct Case
    {
        std::function<void()> set;
        const char* error;
    };
    const Case cases[] = {
        {[&] { texture->SetWidth(32); }, "Resizing of render texture that is loaded not supported!"},
        {[&] { texture->SetHeight(32); }, "Resizing of render texture that is loaded not supported!"},
        {[&] { texture->SetDepthFormat(0); }, "Setting depth of render texture that is loaded not supported!"},
        {[&] { texture->SetColorFormat(4); }, "Changing format of render texture that is loaded not supported!"},
        {[&] { texture->SetDimension(kTexDimCUBE); },
         "Setting dimension of already created render texture is not supported!"},
        {[&] { texture->SetSRGBReadWrite(true); },
         "Changing srgb mode of render texture that is loaded not supported!"},
        {[&] { texture->SetDimension(kTexDim2D); }, nullptr},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        c.set();
        if (c.error != nullptr)
            EXPECT_TRUE(log.Contains(c.error)) << log.Text();
        else
            EXPECT_EQ(log.Text(), "") << "an unchanged dimension is no change";
    }
    // A logged error does not prove that the value was kept, so the fields are read back after all
    // the attempts.
    EXPECT_EQ(texture->GetWidth(), 64);
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormat24);
    EXPECT_EQ(texture->GetColorFormat(), 0);
    EXPECT_EQ(texture->GetDimension(), kTexDim2D);

    // Releasing the surfaces lifts the refusal, so the same setter now takes effect.
    texture->Release();
    texture->SetColorFormat(kRTFormatDefault);
    EXPECT_EQ(texture->GetColorFormat(), int(kRTFormatARGB32)) << "Default becomes the device's format";
}

// SetActive returns whether it changed the target. The test covers a first bind, a repeated one,
// the back buffer, and a bind that keeps the viewport.
TEST_F(RenderTextureTest, BindingTheSameTextureTwiceChangesNothingTheSecondTime)
{
    RenderTexture* texture = NewRenderTexture(64, 32);
    EXPECT_TRUE(RenderTexture::SetActive(texture));
    EXPECT_TRUE(texture->IsCreated()) << "first use creates";
    EXPECT_EQ(RenderTexture::GetActive(), texture);
    EXPECT_EQ(m_Device.viewport, (std::vector<int>{0, 0, 64, 32}));
    EXPECT_EQ(m_Device.activeColor, texture->GetColorSurfaceHandle());

    const int viewportSets = m_Device.viewportSets;
    // Clears the device's active record behind SetActive's back. The next call still returns
    // false, so the shortcut does not rest on this record, and a write to it would show.
    m_Device.SetActiveRenderTexture(nullptr);
    EXPECT_FALSE(RenderTexture::SetActive(texture));
    EXPECT_EQ(m_Device.viewportSets, viewportSets);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr) << "the active record is left alone";

    // The back buffer's viewport is the window rectangle.
    m_Rendering.window = Rectf(10.0f, 20.0f, 300.0f, 150.0f);
    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    // The window's offset is passed on together with its size.
    EXPECT_EQ(m_Device.viewport, (std::vector<int>{10, 20, 300, 150}));
    // An invalid colour handle stands for the back buffer.
    EXPECT_FALSE(m_Device.activeColor.IsValid());
    // Keeping the viewport.
    m_Device.viewport = {1, 2, 3, 4};
    // The viewport was set to values that fit neither the window nor the 64 x 32 texture, so an
    // unwanted update would be noticed.
    EXPECT_TRUE(RenderTexture::SetActive(texture, 0, RenderTexture::kActiveKeepViewport));
    EXPECT_EQ(m_Device.viewport, (std::vector<int>{1, 2, 3, 4}));
}

// Releasing the bound texture by itself logs an error and unbinds it. ReleaseAll does the same
// work silently, because nothing it releases is still bound.
TEST_F(RenderTextureTest, ReleasingTheActiveTextureAndReleaseAll)
{
    RenderTexture* a = NewRenderTexture(16, 16);
    RenderTexture* b = NewRenderTexture(32, 32);
    a->AwakeFromLoad(0);
    b->AwakeFromLoad(0);
    ASSERT_TRUE(b->Create());
    // One texture is created by binding and the other by Create, so ReleaseAll meets both a bound
    // and an idle one.
    ASSERT_TRUE(RenderTexture::SetActive(a));
    {
        // The block ends this capture before ReleaseAll is tested, so that the expected error
        // cannot reach the later check for an empty log.
        LogCapture log;
        a->Release();
        EXPECT_TRUE(log.Contains("Releasing render texture that is set to be RenderTexture.active!")) << log.Text();
        EXPECT_EQ(RenderTexture::GetActive(), nullptr);
        EXPECT_FALSE(a->IsCreated());
    }
    ASSERT_TRUE(RenderTexture::SetActive(a));
    LogCapture log;
    RenderTexture::ReleaseAll();
    EXPECT_EQ(log.Text(), "") << "the back buffer is bound first";
    EXPECT_FALSE(a->IsCreated());
    EXPECT_FALSE(b->IsCreated());
    EXPECT_EQ(m_Device.GetFrameStats().renderTextureBytes, 0);
    // ReleaseAll takes away the surfaces but not the objects, so the pointer is still good.
    EXPECT_NE(RenderTexture::GetCreated(b), nullptr) << "created again after";
}

TEST_F(RenderTextureTest, GrabPixelsClipsToTheTexture)
{
    RenderTexture* texture = NewRenderTexture(32, 16);
    const int grabs = m_Device.GetFrameStats().frame.renderTargetChanges;
    // The request spans x from -4 to 96 and y from -2 to 8. Cut to the 32 x 16 texture it leaves
    // 32 x 8 at the origin; the height is 8, not 10, because the part below zero is lost.
    texture->GrabPixels(-4, -2, 100, 10);
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(m_Device.grabs, (std::vector<std::vector<int>>{{0, 0, 32, 8}}));
    // A grab counts as one change of render target.
    EXPECT_EQ(m_Device.GetFrameStats().frame.renderTargetChanges, grabs + 1);

    GetDeviceCaps().hasRenderToTexture = false;
    RenderTexture* none = NewRenderTexture(32, 16);
    none->GrabPixels(0, 0, 8, 8);
    // The count of 1 is left from the first grab.
    EXPECT_EQ(m_Device.grabs.size(), 1u) << "nothing without a texture";
}

TEST_F(RenderTextureTest, StoredFormRoundTrips)
{
    RenderTexture* source = NewRenderTexture(128, 64, kTexDim2D, 4, kDepthFormat16);
    source->SetMipMap(true);
    source->GetSettings().m_FilterMode = kTexFilterNearest;
    const std::vector<uint8_t> bytes = TestSupport::WriteObjectBytes(*source);
    // Starts at 1 x 1 with colour format 0 and 24-bit depth, so the matching values below can only
    // have come from the bytes.
    RenderTexture* loaded = NewRenderTexture(1, 1);
    ASSERT_TRUE(TestSupport::ReadObjectBytes(*loaded, bytes));
    EXPECT_EQ(loaded->GetWidth(), 128);
    EXPECT_EQ(loaded->GetHeight(), 64);
    EXPECT_EQ(loaded->GetColorFormat(), 4);
    EXPECT_EQ(loaded->GetDepthFormat(), kDepthFormat16);
    EXPECT_TRUE(loaded->HasMipMap());
    EXPECT_EQ(loaded->GetFilterMode(), kTexFilterNearest);
}
} // namespace
} // namespace Tarne
