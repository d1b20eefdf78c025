// Volume textures: sizes and their checks, mips, upload, extraction, and the stored form with its
// checks of the fields against the bytes.

#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/Texture3D.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Runtime/Textures/TextureTestDevice.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;
using Bytes = std::vector<uint8_t>;

// Checks volume textures from creation through upload and extraction to their stored bytes.
// Volumes come from Texture3D::Create and are held in a VolumePtr, whose deleter hands them to
// Object::DestroyAndUnregister, since a plain delete would bypass the unregistering. The fixture
// switches 3D support on for each test, and the upload test switches it off halfway to see an
// upload skipped. The stored-form test reads good bytes back first, then damaged copies of them.
struct DestroyObject
{
    void operator()(Object* object) const { Object::DestroyAndUnregister(object); }
};
using VolumePtr = std::unique_ptr<Texture3D, DestroyObject>;

class Texture3DTest : public TestSupport::TextureDeviceTest
{
protected:
    void SetUp() override
    {
        TextureDeviceTest::SetUp();
        // Set after the base SetUp so that this value stands whatever the base does to the caps.
        GetDeviceCaps().has3DTextures = true;
    }
    static VolumePtr NewVolume() { return VolumePtr(Texture3D::Create()); }
};

TEST_F(Texture3DTest, InitTextureChecksSidesFormatAndRangeInThatOrder)
{
    struct Case
    {
        int width, height, depth;
        int32_t format;
        bool mips;
        const char* error;
        uint32_t dataSize;
    };
    // With mips, 16384 + 2048 + 256 + 32 + 4 = 18724 bytes. The 3 x 4 x 4 DXT1 case is wrong in
    // both side and format and must report the side, which fixes the order of those two checks. A
    // depth of 0 counts as not a power of two.
    const Case cases[] = {
        {16, 16, 16, kTexFormatRGBA32, false, nullptr, 16384},
        {16, 16, 16, kTexFormatRGBA32, true, nullptr, 18724},
        {4, 4, 4, kTexFormatRGBA4444, false, "Invalid texture foramt for Texture3D", 0},
        {4, 4, 4, kTexFormatDXT1, false, "Invalid texture foramt for Texture3D", 0},
        {2048, 1, 1, kTexFormatAlpha8, false, "Texture3D has out of range widht / height / depth", 0},
        {3, 4, 4, kTexFormatDXT1, false, "Texture3D has non-power of two size", 0},
        {4, 4, 0, kTexFormatAlpha8, false, "Texture3D has non-power of two size", 0},
    };
    for (const Case& c : cases)
    {
        VolumePtr volume = NewVolume();
        LogCapture log;
        EXPECT_EQ(volume->InitTexture(c.width, c.height, c.depth, c.format, c.mips), c.error == nullptr);
        EXPECT_EQ(volume->GetDataSize(), c.dataSize) << c.width << "x" << c.height << "x" << c.depth;
        if (c.error != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.error)) << log.Text();
            // A single entry shows that InitTexture stops at the first failed check and doesn't go
            // on to report the others.
            EXPECT_EQ(log.Entries().size(), 1u) << "only the first failed check";
            EXPECT_EQ(volume->GetImageData(), nullptr);
        }
        else
        {
            EXPECT_EQ(volume->CountMipmaps(), c.mips ? 5 : 1);
            EXPECT_EQ(volume->GetTexelSizeX(), 1.0f / 16.0f);
            // The volume and one pixel of slack are writable.
            std::memset(volume->GetImageData(), 1, c.dataSize + 4);
        }
    }
}

TEST_F(Texture3DTest, UploadRebuildsMipsOnRequestAndNeedsVolumeSupport)
{
    VolumePtr volume = NewVolume();
    ASSERT_TRUE(volume->InitTexture(2, 2, 2, kTexFormatAlpha8, true));
    // Fills the 8 texels of level 0 and leaves the ninth byte, the 1 x 1 x 1 level, alone. That
    // byte can become 200 only if UpdateImageData averages the level above it.
    std::memset(volume->GetImageData(), 200, 8);
    volume->UpdateImageData(true);
    ASSERT_EQ(m_Device.volumeUploads.size(), 1u);
    const TestSupport::RecordedUpload& upload = m_Device.volumeUploads[0];
    EXPECT_EQ(upload.data.size(), 9u);
    EXPECT_EQ(upload.data[8], 200) << "the 1 x 1 x 1 level was rebuilt";
    // The recorder keeps a volume's depth in this field, so the 2 is the third side and not a
    // number of skipped levels.
    EXPECT_EQ(upload.skipMipLevels, 2) << "depth";
    EXPECT_EQ(upload.mipCount, 2);
    EXPECT_EQ(upload.flags & kTextureUploadFull, kTextureUploadFull);
    EXPECT_TRUE(volume->IsUploaded());
    volume->UpdateImageData(false);
    EXPECT_EQ(m_Device.volumeUploads.back().flags & kTextureUploadFull, 0u) << "replaces the uploaded volume";

    GetDeviceCaps().has3DTextures = false;
    VolumePtr unsupported = NewVolume();
    ASSERT_TRUE(unsupported->InitTexture(2, 2, 2, kTexFormatAlpha8, false));
    unsupported->UpdateImageData(false);
    // Still the two uploads of the first volume. Without 3D support the data can be created as
    // usual, but nothing reaches the device.
    EXPECT_EQ(m_Device.volumeUploads.size(), 2u);
    EXPECT_FALSE(unsupported->IsUploaded());
}

TEST_F(Texture3DTest, ExtractionReadsTheFirstSlice)
{
    VolumePtr volume = NewVolume();
    ASSERT_TRUE(volume->InitTexture(2, 2, 2, kTexFormatAlpha8, false));
    // The first four bytes are slice 0 and the last four slice 1. Blending the slices would give
    // 50 and reading the wrong one 90, so 10 proves that slice 0 was used.
    const uint8_t texels[8] = {10, 10, 10, 10, 90, 90, 90, 90};
    std::memcpy(volume->GetImageData(), texels, 8);
    Image image(2, 2, kTexFormatAlpha8);
    ASSERT_TRUE(volume->ExtractImage(image, 0));
    EXPECT_EQ(image.GetImageData()[0], 10);
    EXPECT_EQ(image.GetImageData()[3], 10);
    EXPECT_FALSE(NewVolume()->ExtractImage(image, 0)) << "no data";
}

TEST_F(Texture3DTest, StoredVolumeRoundTripsAndRefusesFieldsThatDisagreeWithItsBytes)
{
    VolumePtr source = NewVolume();
    source->SetName("v");
    ASSERT_TRUE(source->InitTexture(4, 2, 2, kTexFormatRGBA32, false));
    // 4 * 2 * 2 texels of 4 bytes make 64, so every byte gets its own value and a shifted or
    // swapped one would fail the comparison.
    for (uint32_t i = 0; i < source->GetDataSize(); ++i)
        source->GetImageData()[i] = uint8_t(i);
    source->GetSettings().m_WrapMode = kTexWrapClamp;
    const Bytes stored = TestSupport::WriteObjectBytes(*source);

    VolumePtr copy = NewVolume();
    {
        LogCapture log;
        ASSERT_TRUE(TestSupport::ReadObjectBytes(*copy, stored));
        EXPECT_TRUE(log.Entries().empty()) << log.Text();
    }
    EXPECT_EQ(copy->GetDepth(), 2);
    EXPECT_EQ(copy->GetDataSize(), 64u);
    EXPECT_EQ(copy->GetWrapMode(), kTexWrapClamp);
    ASSERT_NE(copy->GetImageData(), nullptr);
    EXPECT_EQ(std::memcmp(copy->GetImageData(), source->GetImageData(), 64), 0);
    // Also covers what the getters above leave out, such as the height, the format and the mip
    // flag.
    EXPECT_EQ(TestSupport::WriteObjectBytes(*copy), stored);
    const TypeTree tree = TestSupport::BuildTypeTree(*copy);
    EXPECT_EQ(TestSupport::ChildNames(tree),
              (std::vector<std::string>{"m_Name", "m_Width", "m_Height", "m_Depth", "m_Format", "m_MipMap",
                                        "m_DataSize", "m_TextureSettings", "image data"}));

    // Offsets after the name "v" (length, one byte, padding).
    constexpr size_t kWidth = 8, kDepth = 16, kFormat = 20, kMipMap = 24, kDataSize = 28;
    // Overwrites one 32-bit field in a copy of the good bytes, so each case differs from a
    // loadable volume in one respect.
    auto with = [&](size_t offset, int32_t value) {
        Bytes bytes = stored;
        std::memcpy(&bytes[offset], &value, 4);
        return bytes;
    };
    // The flag is one byte followed by padding up to the data size at 28, so it is set directly
    // and not through the four-byte helper.
    Bytes mipFlag = stored;
    mipFlag[kMipMap] = 1;
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    // The bytes hold 64. A width of 8 would need 8 * 2 * 2 * 4 = 128, and a mip chain 64 + 8 + 4 =
    // 76, so both ask for more than is there.
    const Case cases[] = {
        {"short volume", Bytes(stored.begin(), stored.end() - 4)},
        {"larger side than the bytes", with(kWidth, 8)},
        {"side not a power of two", with(kDepth, 3)},
        {"compressed format", with(kFormat, kTexFormatDXT1)},
        {"data size beyond the bytes", with(kDataSize, 1 << 30)},
        {"mips the bytes lack", mipFlag},
    };
    for (const Case& c : cases)
    {
        VolumePtr refused = NewVolume();
        LogCapture log;
        TestSupport::ReadObjectBytes(*refused, c.bytes);
        EXPECT_TRUE(log.Contains("Texture3D 'v' is loaded without its volume")) << c.what << ": " << log.Text();
        EXPECT_EQ(refused->GetImageData(), nullptr) << c.what;
        EXPECT_EQ(refused->GetDataSize(), 0u) << c.what;
        // Awaking is the step that would upload a loaded volume. One that was refused has no data,
        // so it has to come through this call without being marked as uploaded.
        refused->AwakeFromLoad(1);
        EXPECT_FALSE(refused->IsUploaded()) << c.what;
    }
}
} // namespace
} // namespace Tarne
