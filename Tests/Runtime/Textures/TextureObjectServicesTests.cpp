// The texture services that screenshots, the cursor and context reloads reach textures through.

#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureObjectServices.h"
#include "Tests/Runtime/Textures/TextureTestDevice.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using TextureObjectServicesTest = TestSupport::TextureDeviceTest;

TEST_F(TextureObjectServicesTest, MipBiasesAreListedAndSetPerTexture)
{
    TextureObjectServices services;
    Texture2D* mipped = NewTexture(8, 8, kTexFormatRGBA32, Texture2D::kInitMipMaps);
    Texture2D* plain = NewTexture(8, 8, kTexFormatRGBA32, 0);
    // Writing the field through the settings reference changes the stored bias without passing
    // through a setter, so the list has to read the texture's own settings.
    mipped->GetSettings().m_MipBias = 0.5f;

    std::vector<ScreenshotTextureBias> biases;
    services.GetTextureMipBiases(biases);
    ASSERT_EQ(biases.size(), 2u);
    EXPECT_LT(biases[0].instanceID, biases[1].instanceID) << "ascending instance ids";
    // Only the ascending order is asserted, not which of the two textures has the smaller id. If
    // the mipped one came second, first would be biases[1] and second biases[0].
    const bool mippedFirst = biases[0].instanceID == mipped->GetInstanceID();
    const ScreenshotTextureBias& first = biases[mippedFirst ? 0 : 1];
    const ScreenshotTextureBias& second = biases[mippedFirst ? 1 : 0];
    EXPECT_EQ(first.instanceID, mipped->GetInstanceID());
    EXPECT_EQ(first.mipBias, 0.5f);
    EXPECT_TRUE(first.hasMipMaps);
    EXPECT_EQ(second.instanceID, plain->GetInstanceID());
    EXPECT_FALSE(second.hasMipMaps);

    // Parameters recorded while the textures were created are dropped, so the single entry
    // expected below belongs to SetTextureMipBias.
    m_Device.params.clear();
    services.SetTextureMipBias(plain->GetInstanceID(), -1.0f);
    EXPECT_EQ(plain->GetMipMapBias(), -1.0f);
    EXPECT_EQ(m_Device.params.size(), 1u) << "the settings are applied again";
    services.SetTextureMipBias(plain->GetInstanceID() + 1000, 2.0f); // no such texture: nothing
}

TEST_F(TextureObjectServicesTest, LookupAnswersTheFullImageNameAndDataSize)
{
    // Without non-power-of-two support a 100 x 60 image has to be resampled for upload, which is
    // the case where the texture's size and its data size can differ.
    GetDeviceCaps().npot = kNPOTNone;
    TextureObjectServices services;
    Texture2D* texture = NewTexture(100, 60, kTexFormatRGBA32, 0);
    texture->UploadTexture(false);
    // The lookup below is meaningful only once the upload has also produced the unscaled copy, so
    // the test stops here if there is none.
    ASSERT_TRUE(texture->IsUnscaledUploaded());
    DrawableTexture drawable;
    ASSERT_TRUE(services.LookupTexture(texture->GetInstanceID(), drawable));
    EXPECT_EQ(drawable.textureID, texture->GetTextureID()) << "the resampled copy spans 0..1";
    EXPECT_EQ(drawable.width, 100);
    EXPECT_EQ(drawable.height, 60);
    EXPECT_FALSE(services.LookupTexture(0, drawable));
}

TEST_F(TextureObjectServicesTest, ReloadAndQueuedUploadsReachTheTextures)
{
    TextureObjectServices services;
    Texture2D* texture = NewTexture(4, 4, kTexFormatRGBA32, 0);
    // Awaking and draining the queue must produce one upload between them. Two entries here would
    // mean the same texture was sent twice.
    texture->AwakeFromLoadThreaded();
    services.UploadQueuedTextures();
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    services.ReloadAllTextures();
    ASSERT_EQ(m_Device.uploads.size(), 2u);
    // Index 1 is the upload made by the reload. Bit 0 of the flags marks a full upload.
    EXPECT_EQ(m_Device.uploads[1].flags & 1u, 1u);
}
} // namespace
} // namespace Tarne
