// Cube maps: six square faces made and uploaded whole, clamped, and the stored form with its checks.

#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Runtime/Textures/TextureTestDevice.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;

// Runs cube maps against the recording device of the base fixture, with cube support switched on.
class CubemapTest : public TestSupport::TextureDeviceTest
{
protected:
    void SetUp() override
    {
        // The base is set up first, so that the capability set here is the one the test starts
        // with. One test switches it off again half-way.
        TextureDeviceTest::SetUp();
        GetDeviceCaps().hasCubeTextures = true;
    }
    // Brings the new object to its reset state and enters it in the base fixture's list of
    // textures; the tests here do not delete their cubes.
    Cubemap* NewCubemap()
    {
        Cubemap* cube = CreateObject<Cubemap>();
        cube->Reset();
        m_Textures.push_back(cube);
        return cube;
    }
};

TEST_F(CubemapTest, InitTextureMakesSixSquarePowerOfTwoFaces)
{
    struct Case
    {
        int width, height;
        const char* error;
    };
    // Each bad size breaks one rule only: 64 and 32 are both powers of two, and 48 by 48 is
    // square. The last case passes an image count of 1 and must still get six faces.
    const Case cases[] = {
        {64, 32, "Cubemap faces must be square"},
        {48, 48, "Texture has non-power of two size"},
        {64, 64, nullptr},
    };
    for (const Case& c : cases)
    {
        Cubemap* cube = NewCubemap();
        LogCapture log;
        EXPECT_EQ(cube->InitTexture(c.width, c.height, kTexFormatRGBA32, 0, 1), c.error == nullptr);
        if (c.error != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.error)) << log.Text();
            EXPECT_EQ(cube->GetRawImageData(), nullptr);
        }
        else
        {
            EXPECT_EQ(cube->GetImageCount(), 6) << "whatever count was passed";
            EXPECT_EQ(cube->GetDimension(), kTexDimCUBE);
            EXPECT_EQ(cube->GetSourceTextures().size(), 6u);
        }
    }
}

TEST_F(CubemapTest, UploadHandsOverSixFacesAndClampsEvenARepeatingCube)
{
    Cubemap* cube = NewCubemap();
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatRGBA32, 0, 6));
    // A 4 x 4 RGBA32 face takes 64 bytes, so every byte holds the number of its face and the order
    // of the faces can be read from the upload.
    for (int i = 0; i < 6 * 64; ++i)
        cube->GetRawImageData()[i] = uint8_t(i / 64);
    // Repeat is set so that the clamp found after the upload must come from the upload itself.
    cube->GetSettings().m_WrapMode = kTexWrapRepeat;
    // Has to precede the upload, which is the step that releases the CPU copy of an unreadable
    // texture.
    cube->SetIsReadable(false);
    cube->UpdateImageDataDontTouchMipmap();

    ASSERT_EQ(m_Device.cubeUploads.size(), 1u);
    const TestSupport::RecordedUpload& upload = m_Device.cubeUploads[0];
    EXPECT_EQ(upload.data.size(), 6u * 64u);
    EXPECT_EQ(m_Device.cubeFaceBytes, 64);
    EXPECT_EQ(upload.width, 4);
    EXPECT_EQ(upload.data[5 * 64], 5) << "face 5 last";
    EXPECT_EQ(upload.flags & kTextureUploadFull, kTextureUploadFull);
    EXPECT_TRUE(m_Device.uploads.empty()) << "no 2D or unscaled upload";
    EXPECT_EQ(cube->GetWrapMode(), kTexWrapClamp);
    ASSERT_FALSE(m_Device.params.empty());
    EXPECT_EQ(m_Device.params.back().wrap, kTexWrapClamp);
    EXPECT_EQ(cube->GetRawImageData(), nullptr) << "not readable: the CPU copy goes";
    EXPECT_EQ(cube->GetCompleteImageSize(), 0);

    GetDeviceCaps().hasCubeTextures = false;
    Cubemap* unsupported = NewCubemap();
    ASSERT_TRUE(unsupported->InitTexture(4, 4, kTexFormatRGBA32, 0, 6));
    unsupported->UpdateImageDataDontTouchMipmap();
    // The count is still the one from the first cube: without cube support the image is made as
    // usual but nothing is sent to the device.
    EXPECT_EQ(m_Device.cubeUploads.size(), 1u);
}

TEST_F(CubemapTest, StoredCubeWithFewerThanSixFacesIsNotUploaded)
{
    Cubemap* source = NewCubemap();
    ASSERT_TRUE(source->InitTexture(4, 4, kTexFormatRGBA32, 0, 6));
    source->SetName("c");
    std::memset(source->GetRawImageData(), 7, 6 * 64);
    std::vector<uint8_t> stored = TestSupport::WriteObjectBytes(*source);

    Cubemap* copy = NewCubemap();
    ASSERT_TRUE(TestSupport::ReadObjectBytes(*copy, stored));
    EXPECT_EQ(copy->GetImageCount(), 6);
    EXPECT_EQ(copy->GetSourceTextures().size(), 6u);
    // Writing the copy again must give the same bytes, so no field is lost or altered on the way
    // through.
    EXPECT_EQ(TestSupport::WriteObjectBytes(*copy), stored);
    const TypeTree tree = TestSupport::BuildTypeTree(*copy);
    EXPECT_EQ(TestSupport::ChildNames(tree).back(), "m_SourceTextures");

    // Two faces whose fields and bytes agree with each other: the stored image is accepted, the
    // upload is refused after its error instead of reading four faces past the buffer.
    Cubemap* two = NewCubemap();
    // Calls the base class's version by name, because the cube's own InitTexture would make six
    // faces whatever count it is given.
    ASSERT_TRUE(two->Texture2D::InitTexture(4, 4, kTexFormatRGBA32, 0, 2));
    two->SetName("c");
    const std::vector<uint8_t> twoFaces = TestSupport::WriteObjectBytes(*two);
    Cubemap* loaded = NewCubemap();
    ASSERT_TRUE(TestSupport::ReadObjectBytes(*loaded, twoFaces));
    ASSERT_NE(loaded->GetRawImageData(), nullptr);
    LogCapture log;
    // Loading ends with the upload, and that is where the face count is checked; reading alone
    // kept the two-face image.
    loaded->AwakeFromLoad(1);
    EXPECT_TRUE(log.Contains("GetGLWidth() != GetGLHeight() || m_ImageCount != 6")) << log.Text();
    EXPECT_TRUE(m_Device.cubeUploads.empty());
    EXPECT_FALSE(loaded->IsUploaded());

    // Faces whose bytes run short of the fields are refused at reading, like any 2D image.
    std::vector<uint8_t> sevenFaces = stored;
    const int32_t seven = 7;
    // Byte 28 is right only for this one-letter name and the present order of the stored fields.
    // The count now asks for 7 * 64 = 448 bytes while 384 are stored.
    std::memcpy(&sevenFaces[28], &seven, 4); // m_ImageCount, after the name "c"
    Cubemap* refused = NewCubemap();
    LogCapture readLog;
    TestSupport::ReadObjectBytes(*refused, sevenFaces);
    EXPECT_TRUE(readLog.Contains("is loaded without its image")) << readLog.Text();
    EXPECT_EQ(refused->GetRawImageData(), nullptr);
}

TEST_F(CubemapTest, MipRebuildNeedsSixUncompressedFaces)
{
    Cubemap* cube = NewCubemap();
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatRGBA32, Texture2D::kInitMipMaps, 6));
    // The size is for one face with all its levels: 64 + 16 + 4 = 84 bytes. Faces follow each
    // other at that distance.
    const int faceBytes = cube->GetCompleteImageSize();
    for (int face = 0; face < 6; ++face)
        std::memset(cube->GetRawImageData() + face * faceBytes, face * 10, 64);
    cube->RebuildMipMap();
    // The 1 x 1 level of each face averages its own face only.
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(cube->GetRawImageData()[face * faceBytes + 64 + 16], face * 10) << face;

    // A stored cube of oblong faces (its fields agree with its bytes) is not rebuilt as square.
    Cubemap* oblong = NewCubemap();
    // The base class's version accepts 8 x 4 faces, which the cube's own InitTexture refuses.
    ASSERT_TRUE(oblong->Texture2D::InitTexture(8, 4, kTexFormatRGBA32, Texture2D::kInitMipMaps, 6));
    // Copies all six faces with their levels, so the comparison afterwards shows that the refused
    // rebuild wrote nothing.
    std::vector<uint8_t> before(oblong->GetRawImageData(), oblong->GetRawImageData() + 6 * oblong->GetCompleteImageSize());
    {
        // The inner scope ends this capture before the next one, for the compressed cube, begins.
        LogCapture log;
        oblong->RebuildMipMap();
        EXPECT_TRUE(log.Contains("Cubemap faces must be square")) << log.Text();
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), oblong->GetRawImageData()));

    Cubemap* compressed = NewCubemap();
    ASSERT_TRUE(compressed->InitTexture(8, 8, kTexFormatDXT1, Texture2D::kInitMipMaps, 6));
    LogCapture log;
    compressed->RebuildMipMap();
    EXPECT_TRUE(log.Contains("Rebuilding mipmaps of compressed textures is not supported")) << log.Text();
}
} // namespace
} // namespace Tarne
