// What a Texture2D hands the device: its own data when the device takes the size, else a
// resampled copy at the GL size and an unscaled copy with repeated edges; reloads and the uploads
// that loading threads queue.

#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Runtime/Textures/TextureTestDevice.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <thread>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;
using Bytes = std::vector<uint8_t>;

// Sets what the device can do with sizes that are not powers of two, uploads a texture and
// inspects what the device recorded. Where a texture needs two uploads, the resampled one comes
// first and the unscaled one second, and the tests index them in that order. SetNPOT has to come
// before the texture is created, since the GL size and the wrap mode are read before any upload.
// The later tests cover dropped CPU data, reloading, the queue filled by loading threads and
// awaking.
class Texture2DUploadTest : public TestSupport::TextureDeviceTest
{
protected:
    static void SetNPOT(int level) { GetDeviceCaps().npot = level; }

    // 100 x 60 RGBA32 whose texel (x, y) is (x, y, 7, 255).
    Texture2D* NewGradient(uint32_t flags)
    {
        Texture2D* texture = NewTexture(100, 60, kTexFormatRGBA32, flags);
        uint8_t* data = texture->GetRawImageData();
        // Coordinates stay below 100, so each fits a byte, and a texel found in an upload tells
        // which source column and row it came from.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
            {
                uint8_t* texel = data + (y * 100 + x) * 4;
                texel[0] = uint8_t(x);
                texel[1] = uint8_t(y);
                texel[2] = 7;
                texel[3] = 255;
            }
        return texture;
    }
    // Rows are stepped by the width of the upload, which may be the padded 128 and not the
    // source's 100. It reads level 0 at 4 bytes per texel, so it suits RGBA32 uploads only.
    static const uint8_t* Texel(const TestSupport::RecordedUpload& upload, int x, int y)
    {
        return upload.data.data() + (size_t(y) * size_t(upload.width) + size_t(x)) * 4;
    }
};

TEST_F(Texture2DUploadTest, RestrictedDeviceTakesUnmippedNPOTDataAsItIs)
{
    SetNPOT(kNPOTRestricted);
    Texture2D* texture = NewGradient(0);
    EXPECT_EQ(texture->GetWrapMode(), kTexWrapClamp) << "restricted support samples NPOT with clamp only";
    texture->UploadTexture(false);
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    const auto& upload = m_Device.uploads[0];
    EXPECT_EQ(upload.texture, texture->GetTextureID());
    EXPECT_EQ(upload.width, 100);
    EXPECT_EQ(upload.height, 60);
    EXPECT_EQ(upload.data.size(), 100u * 60u * 4u);
    EXPECT_EQ(Texel(upload, 99, 59)[0], 99);
    EXPECT_EQ(upload.flags, 1u) << "first upload is full";
    EXPECT_FALSE(texture->IsUnscaledUploaded());
    // Without a separate unscaled copy the getter falls back to the main texture's id, so callers
    // can bind it in either case.
    EXPECT_EQ(texture->GetUnscaledTextureID(), texture->GetTextureID());
    EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / 100.0f);
}

TEST_F(Texture2DUploadTest, MippedNPOTIsResampledAndPaddedForLimitedDevices)
{
    for (int npot : {int(kNPOTRestricted), int(kNPOTNone)})
    {
        SetNPOT(npot);
        // The device keeps recording across both passes, and the checks below use indices 0 and 1.
        m_Device.uploads.clear();
        Texture2D* texture = NewGradient(Texture2D::kInitMipMaps);
        // Each side goes up to the next power of two, 100 to 128 and 60 to 64. Texel sizes follow
        // these GL sides, unlike the unmipped texture above, which keeps 1 / 100.
        EXPECT_EQ(texture->GetGLWidth(), 128);
        EXPECT_EQ(texture->GetGLHeight(), 64);
        EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / 128.0f);
        EXPECT_FLOAT_EQ(texture->GetTexelSizeY(), 1.0f / 64.0f);
        EXPECT_EQ(texture->GetWrapMode(), kTexWrapRepeat) << "mipmapped textures keep their wrap mode";
        texture->UploadTexture(false);
        ASSERT_EQ(m_Device.uploads.size(), 2u) << npot;

        const auto& scaled = m_Device.uploads[0];
        EXPECT_EQ(scaled.texture, texture->GetTextureID());
        EXPECT_EQ(scaled.width, 128);
        EXPECT_EQ(scaled.height, 64);
        // The longer side sets the count: 128, 64, 32, 16, 8, 4, 2, 1 are 8 levels.
        EXPECT_EQ(scaled.mipCount, 8);
        EXPECT_EQ(scaled.data.size(), size_t(CalculateImageMipMapSize(128, 64, kTexFormatRGBA32)));
        // Resampled: the right edge of 128 reaches the data's right edge, the middle its middle.
        EXPECT_NEAR(Texel(scaled, 127, 0)[0], 99, 1);
        // Column 64 of 128 maps to 64 * 100 / 128 = 50 and row 32 of 64 to 32 * 60 / 64 = 30. The
        // tolerance leaves room for the filter.
        EXPECT_NEAR(Texel(scaled, 64, 32)[0], 50, 2);
        EXPECT_NEAR(Texel(scaled, 64, 32)[1], 30, 2);

        ASSERT_TRUE(texture->IsUnscaledUploaded());
        const auto& unscaled = m_Device.uploads[1];
        EXPECT_EQ(unscaled.texture, texture->GetUnscaledTextureID());
        EXPECT_NE(unscaled.texture, texture->GetTextureID());
        EXPECT_EQ(unscaled.width, 128);
        EXPECT_EQ(unscaled.height, 64);
        // The data in the top-left, the last column and row repeated.
        EXPECT_EQ(Texel(unscaled, 42, 17)[0], 42);
        EXPECT_EQ(Texel(unscaled, 42, 17)[1], 17);
        // Column 120 lies past the last source column, 99, and takes its value, while the row
        // stays 10. Row 63 likewise repeats row 59.
        EXPECT_EQ(Texel(unscaled, 120, 10)[0], 99);
        EXPECT_EQ(Texel(unscaled, 120, 10)[1], 10);
        EXPECT_EQ(Texel(unscaled, 30, 63)[1], 59);
        EXPECT_EQ(Texel(unscaled, 127, 63)[0], 99);
        // The settings reach both device textures.
        EXPECT_EQ(m_Device.params.back().texture, texture->GetUnscaledTextureID());
    }
}

TEST_F(Texture2DUploadTest, BlockFormatsPadToWholeBlocksAndKeepTheirBlocks)
{
    // With full support the device takes any side, so the padding from 30 to 32 in this test comes
    // from the 4 x 4 blocks alone.
    SetNPOT(kNPOTFull);
    Texture2D* texture = NewTexture(30, 30, kTexFormatDXT1, 0);
    EXPECT_EQ(texture->GetGLWidth(), 32);
    EXPECT_EQ(texture->GetGLHeight(), 32);
    ASSERT_EQ(texture->GetCompleteImageSize(), 8 * 8 * 8);
    // Opaque solid blocks, each a different colour 0 word.
    for (int block = 0; block < 64; ++block)
    {
        uint8_t* bytes = texture->GetRawImageData() + block * 8;
        // The largest word is 63 * 1000 = 63000, which still fits 16 bits, so every block has its
        // own value. Equal end points and zero indices make the block one opaque colour.
        const uint16_t colour = uint16_t(block * 1000);
        std::memcpy(bytes, &colour, 2);
        std::memcpy(bytes + 2, &colour, 2);
        std::memset(bytes + 4, 0, 4);
    }
    texture->UploadTexture(false);
    ASSERT_EQ(m_Device.uploads.size(), 2u);
    const auto& scaled = m_Device.uploads[0];
    EXPECT_EQ(scaled.format, kTexFormatRGBA32) << "the scaled copy is decoded";
    EXPECT_EQ(scaled.width, 30) << "RGBA32 needs no whole blocks";
    EXPECT_EQ(scaled.data.size(), 30u * 30u * 4u);
    EXPECT_EQ(scaled.data[0] | scaled.data[1] | scaled.data[2], 0) << "block 0 is black";
    EXPECT_EQ(scaled.data[3], 255);
    const auto& unscaled = m_Device.uploads[1];
    EXPECT_EQ(unscaled.format, kTexFormatDXT1);
    EXPECT_EQ(unscaled.width, 32);
    // 30 texels already occupy 8 whole blocks per side, so the data covers 32 x 32 and goes up
    // byte for byte, with no edge to repeat.
    EXPECT_EQ(unscaled.data, Bytes(texture->GetRawImageData(), texture->GetRawImageData() + 512));
}

TEST_F(Texture2DUploadTest, UnreadableTexturesDropTheirCPUCopy)
{
    SetNPOT(kNPOTFull);
    Texture2D* texture = NewGradient(0);
    texture->SetIsReadable(false);
    texture->UploadTexture(false);
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_EQ(texture->GetCompleteImageSize(), 0);
    LogCapture log;
    // The first upload released the pixels, so the second finds none: it logs, and the device's
    // count stays at 1.
    texture->UploadTexture(false);
    EXPECT_TRUE(log.Contains("No Texture memory available to upload")) << log.Text();
    EXPECT_EQ(m_Device.uploads.size(), 1u);
}

TEST_F(Texture2DUploadTest, ScriptMadeUnreadableTexturesAreNeverReloaded)
{
    SetNPOT(kNPOTFull);
    Texture2D* kept = NewGradient(0);
    Texture2D* dropped = NewGradient(0);
    kept->UploadTexture(false);
    // The second argument gives up the CPU copy after the upload. No pixels remain to fill a new
    // device texture from, so this one has to be left out of the reload.
    dropped->Apply(false, true);
    EXPECT_TRUE(dropped->IsUnreloadable());
    m_Device.uploads.clear();
    m_Device.deleted.clear();
    Texture::ReloadAll();
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    EXPECT_EQ(m_Device.uploads[0].texture, kept->GetTextureID());
    EXPECT_EQ(m_Device.uploads[0].flags & 1u, 1u);
    // The kept texture's device object is deleted and filled again under the same id. The dropped
    // one must not appear here, because deleting it would lose its only pixels.
    EXPECT_EQ(m_Device.deleted, std::vector<TextureID>{kept->GetTextureID()});
}

TEST_F(Texture2DUploadTest, LargePendingBatchesHoldTheLoadingThreadOff)
{
    SetNPOT(kNPOTFull);
    struct Case
    {
        int width, height; // RGBA32, two textures of this size
        bool held;
    };
    // The pair adds up to 600 KiB in the held case and to 400 KiB in the other.
    const Case cases[] = {{320, 240, true}, {256, 200, false}}; // 300 KiB and 200 KiB each
    for (const Case& c : cases)
    {
        Texture2D* first = NewTexture(c.width, c.height, kTexFormatRGBA32, 0);
        Texture2D* second = NewTexture(c.width, c.height, kTexFormatRGBA32, 0);
        Texture2D* late = NewTexture(4, 4, kTexFormatRGBA32, 0);
        first->AwakeFromLoadThreaded();
        second->AwakeFromLoadThreaded();
        m_Device.uploads.clear();

        // While the first upload runs, a loading thread queues another texture.
        std::future<void> queued;
        bool finishedDuringUploads = false;
        m_Device.onUpload = [&] {
            // The hook runs for both uploads of the batch; a valid future means the thread was
            // already started by the first.
            if (queued.valid())
                return;
            queued = std::async(std::launch::async, [late] { late->AwakeFromLoadThreaded(); });
            // A held thread can't finish while this hook blocks the upload, so the wait must be
            // bounded: 50 ms is enough to see it stuck. The other case returns as soon as the
            // thread is done, and 5 s is merely its upper limit.
            finishedDuringUploads =
                queued.wait_for(c.held ? std::chrono::milliseconds(50) : std::chrono::seconds(5)) ==
                std::future_status::ready;
        };
        Texture2D::ProcessPendingUploads();
        // The hook captures locals of this pass by reference, so it must go before they do, and
        // before the uploads processed below.
        m_Device.onUpload = nullptr;
        // Makes sure the late texture is in the queue before the next ProcessPendingUploads; a
        // held thread may still be running at this point.
        queued.wait();
        EXPECT_EQ(finishedDuringUploads, !c.held) << c.width << "x" << c.height;
        // The late texture stays out of the batch that was running when it was queued, even if its
        // thread finished in time.
        EXPECT_EQ(m_Device.uploads.size(), 2u);

        m_Device.uploads.clear();
        Texture2D::ProcessPendingUploads();
        ASSERT_EQ(m_Device.uploads.size(), 1u);
        EXPECT_EQ(m_Device.uploads[0].texture, late->GetTextureID());
    }
}

TEST_F(Texture2DUploadTest, AwakeUploadsUnlessNothingIsNeeded)
{
    SetNPOT(kNPOTFull);
    Texture2D* empty = NewTexture();
    empty->AwakeFromLoad(4);
    empty->AwakeFromLoad(0);
    EXPECT_TRUE(m_Device.uploads.empty());
    Texture2D* texture = NewTexture(4, 4, kTexFormatRGBA32, 0);
    texture->AwakeFromLoad(4);
    EXPECT_EQ(m_Device.uploads.size(), 1u);
    texture->AwakeFromLoad(2);
    EXPECT_EQ(m_Device.uploads.size(), 1u) << "already uploaded";
}
} // namespace
} // namespace Tarne
