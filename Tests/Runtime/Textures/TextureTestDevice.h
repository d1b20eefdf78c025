/*
 * Keeps a copy of the texture uploads, parameter settings and deletions that reach the current
 * graphics device, so a test can compare them with what it expects. The fixture saves the caps and
 * the previous device, installs its own recorder, and undoes both in TearDown. Textures made
 * through NewTexture are listed and destroyed while the recorder is still installed. A derived
 * fixture that overrides SetUp or TearDown has to call these versions too.
 */
#pragma once
// Texture objects over a device double that records what they hand the device, with the object
// model started for this test executable and the device's caps put back after each test.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Textures/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Tarne::TestSupport
{
// The upload methods fill this by position in a braced list, so a new or moved member means
// changing all three of them.
struct RecordedUpload
{
    TextureID texture;
    std::vector<uint8_t> data;
    int width = 0;
    int height = 0;
    int32_t format = 0;
    int mipCount = 0;
    uint32_t flags = 0;
    int skipMipLevels = 0;
    TextureColorSpace colorSpace = kTexColorSpaceLinear;
};

struct RecordedParams
{
    TextureID texture;
    int filter = 0;
    int wrap = 0;
    int aniso = 0;
    bool hasMipMap = false;
};

class TextureRecordingDevice : public NullGfxDevice
{
public:
    void SetTextureParams(TextureID texture, TextureDimension, TextureFilterMode filter, TextureWrapMode wrap,
                          int aniso, bool hasMipMap) override
    {
        params.push_back({texture, int(filter), int(wrap), aniso, hasMipMap});
    }
    void UploadTexture2D(TextureID texture, TextureDimension, const uint8_t* data, int dataSize, int width, int height,
                         TextureFormat format, int mipCount, uint32_t flags, int skipMipLevels,
                         TextureColorSpace colorSpace) override
    {
        // The bytes are copied because the pointer belongs to the caller and need not outlive the
        // call.
        uploads.push_back({texture, std::vector<uint8_t>(data, data + dataSize), width, height, int32_t(format),
                           mipCount, flags, skipMipLevels, colorSpace});
        // Runs after the record is stored, so the callback finds the current upload in
        // uploads.back(). Cube and volume uploads do not call it.
        if (onUpload)
            onUpload();
    }
    // A cube upload is recorded with its face size as width and height, a volume upload with its depth.
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           TextureFormat format, int mipCount, uint32_t flags, TextureColorSpace colorSpace) override
    {
        // Holds the value of the latest cube upload only; a second one overwrites it.
        cubeFaceBytes = faceDataSize;
        cubeUploads.push_back({texture, std::vector<uint8_t>(data, data + dataSize), size, size, int32_t(format),
                               mipCount, flags, 0, colorSpace});
    }
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         TextureFormat format, int mipCount, uint32_t flags) override
    {
        // The call carries no color space, so the record always says linear.
        volumeUploads.push_back({texture, std::vector<uint8_t>(data, data + dataSize), width, height, int32_t(format),
                                 mipCount, flags, depth, kTexColorSpaceLinear});
    }
    void DeleteTexture(TextureID texture) override { deleted.push_back(texture); }

    std::vector<RecordedUpload> uploads;
    std::vector<RecordedParams> params;
    std::vector<TextureID> deleted;
    std::vector<RecordedUpload> cubeUploads;
    std::vector<RecordedUpload> volumeUploads; // skipMipLevels holds the depth
    int cubeFaceBytes = 0;
    std::function<void()> onUpload;
};

// Installs the recording device as the current one for the test's lifetime.
class TextureDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetDeviceCaps();
        m_Previous = GetGfxDevicePtr();
        // The device is a member of the fixture, so TearDown has to uninstall it before the
        // fixture and its recorder go away.
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        // Must come before the device is switched back: what a dying texture asks of the current
        // device then still lands in m_Device.
        for (Texture2D* texture : m_Textures)
            Object::DestroyAndUnregister(texture);
        SetGfxDevice(m_Previous);
        // The caps go back last, so nothing done while switching devices can alter the restored
        // values.
        GetDeviceCaps() = m_SavedCaps;
    }

    // Destroyed after the test.
    Texture2D* NewTexture()
    {
        Texture2D* texture = CreateObject<Texture2D>();
        texture->Reset();
        // From here TearDown destroys the texture, so a test must not destroy it itself.
        m_Textures.push_back(texture);
        return texture;
    }
    Texture2D* NewTexture(int width, int height, int32_t format, uint32_t flags, int imageCount = 1)
    {
        Texture2D* texture = NewTexture();
        // A failed init marks the test as failed but still returns the texture, so the caller
        // carries on with it.
        EXPECT_TRUE(texture->InitTexture(width, height, format, flags, imageCount));
        return texture;
    }

    TextureRecordingDevice m_Device;
    DeviceCaps m_SavedCaps;
    GfxDevice* m_Previous = nullptr;
    std::vector<Texture2D*> m_Textures;
};
} // namespace Tarne::TestSupport
