// Texture2D on the CPU: creation, pixel writes, mips, extraction and its stored form, including
// stored images whose fields or bytes do not agree.

#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Runtime/Textures/TextureTestDevice.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;
using Bytes = std::vector<uint8_t>;

// Exercises a texture's CPU side by building one through the fixture's NewTexture, running an
// operation on it, and checking the raw buffer, the returned value or the captured log.
// NewPatternTexture gives the write, round-trip and refusal tests known starting texels. A
// LogCapture has to be alive before the call whose message is tested. The stored-form tests turn a
// texture into bytes and read them into a fresh one; the last test first damages those bytes at
// fixed offsets.
class Texture2DTest : public TestSupport::TextureDeviceTest
{
protected:
    // A 4 x 4 RGBA32 texture named "t" whose texel i holds bytes (i, 2i, 3i, 255).
    Texture2D* NewPatternTexture(uint32_t flags = 0)
    {
        Texture2D* texture = NewTexture(4, 4, kTexFormatRGBA32, flags);
        texture->SetName("t");
        uint8_t* data = texture->GetRawImageData();
        // The largest value is 3 * 15 = 45, so no byte wraps, and the three colour bytes differ in
        // every texel but 0.
        for (int i = 0; i < 16; ++i)
        {
            data[i * 4 + 0] = uint8_t(i);
            data[i * 4 + 1] = uint8_t(2 * i);
            data[i * 4 + 2] = uint8_t(3 * i);
            data[i * 4 + 3] = 255;
        }
        return texture;
    }
};

TEST_F(Texture2DTest, InitTextureChecksSizeAndFormat)
{
    struct Case
    {
        int width, height;
        int32_t format;
        const char* error; // null: succeeds
    };
    // 10000 is the longest side accepted and 10001 the first refused, while a negative side gets
    // the same message as one that is too long. Format 38 is accepted here although its images
    // take 0 bytes, which the end of the test relies on.
    const Case cases[] = {
        {10000, 1, kTexFormatAlpha8, nullptr},
        {1, 10000, kTexFormatAlpha8, nullptr},
        {10001, 1, kTexFormatAlpha8, "Texture has out of range widht / height"},
        {1, -1, kTexFormatAlpha8, "Texture has out of range widht / height"},
        {4, 4, 20, "TextureFormat is invalid!"},
        {4, 4, 38, nullptr},
    };
    for (const Case& c : cases)
    {
        // A new capture and a new, empty texture for each case: a message from an earlier case
        // can't satisfy this one, and a width of 0 afterwards proves that the refused call stored
        // nothing.
        LogCapture log;
        Texture2D* texture = NewTexture();
        EXPECT_EQ(texture->InitTexture(c.width, c.height, c.format, 0, 1), c.error == nullptr)
            << c.width << "x" << c.height << " format " << c.format;
        if (c.error != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.error)) << log.Text();
            EXPECT_EQ(texture->GetRawImageData(), nullptr) << "nothing changes";
            EXPECT_EQ(texture->GetDataWidth(), 0);
        }
        else
        {
            EXPECT_EQ(texture->GetDataWidth(), c.width);
            EXPECT_EQ(texture->GetDimension(), 2);
        }
    }
    Texture2D* reserved = NewTexture(4, 4, 38, 0);
    EXPECT_EQ(reserved->GetCompleteImageSize(), 0);
    // Nothing stored, nothing copied: the caller sized its buffer for the format's 0 bytes.
    uint8_t guard[32];
    // The buffer is filled with a marker so that a write by the refused extraction would show. The
    // return value alone would not reveal it.
    std::memset(guard, 0x5A, sizeof(guard));
    EXPECT_FALSE(reserved->ExtractCompressedImage(guard, 8, 8, 0));
    EXPECT_EQ(guard[0], 0x5A);
}

TEST_F(Texture2DTest, MipmappedImageSizeAndSlack)
{
    Texture2D* texture = NewTexture(4, 4, kTexFormatRGBA32, Texture2D::kInitMipMaps, 2);
    // Three levels of 4 bytes per texel: 64 for 4 x 4, 16 for 2 x 2 and 4 for 1 x 1 make 84. The
    // size covers one image, so a texture with two images holds twice that.
    EXPECT_EQ(texture->GetCompleteImageSize(), 84);
    EXPECT_EQ(texture->CountMipmaps(), 3);
    // The whole buffer (two images and one pixel of slack) is writable.
    std::memset(texture->GetRawImageData(), 0xAB, 84 * 2 + 4);
    // DXT blocks are 4 texels wide and 30 leaves a remainder of 2, so returning the side unchanged
    // would fail here.
    EXPECT_EQ(Texture2D::GetGLSize(30, false, kTexFormatDXT1) % 4, 0);
}

TEST_F(Texture2DTest, PixelWritesCheckImageAndMip)
{
    Texture2D* texture = NewPatternTexture(Texture2D::kInitMipMaps);
    // Copies the levels below 0 as well, 84 bytes in all, so the comparison after the refused
    // writes also notices a stray write into a lower mip.
    const Bytes before(texture->GetRawImageData(), texture->GetRawImageData() + texture->GetCompleteImageSize());
    {
        LogCapture log;
        // The texture has one image, so index 1 is the first one out of range; the message prints
        // the valid range as 0 - 0.
        texture->SetPixel(1, 0, 0, ColorRGBAf(1, 1, 1, 1));
        EXPECT_TRUE(log.Contains("SetPixel called on an undefined image (valid values are 0 - 0")) << log.Text();
        const ColorRGBAf one(1, 1, 1, 1);
        // Levels run from 0 to CountMipmaps() - 1, here 0 to 2, so passing the count itself asks
        // for the first level that doesn't exist.
        texture->SetPixels(0, 0, 1, 1, 1, &one, texture->CountMipmaps(), 0);
        EXPECT_TRUE(log.Contains("Invalid mip level")) << log.Text();
    }
    EXPECT_EQ(Bytes(texture->GetRawImageData(), texture->GetRawImageData() + before.size()), before);

    // Repeat wraps, clamp clamps.
    texture->SetPixel(0, 5, -1, ColorRGBAf(1, 0, 0, 1));
    // Under repeat, x = 5 becomes 1 and y = -1 becomes 3 on a side of 4, which is texel 13. The
    // pattern left 13 in its red byte, so 255 can only come from this write.
    const uint8_t* wrapped = texture->GetRawImageData() + (3 * 4 + 1) * 4;
    EXPECT_EQ(wrapped[0], 255);
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    texture->SetPixel(0, 9, 9, ColorRGBAf(0, 1, 0, 1));
    // Under clamp both 9s become 3, the last texel, number 15. Repeat would have sent them to (1,
    // 1) instead, so the position tells the two modes apart.
    const uint8_t* clamped = texture->GetRawImageData() + (3 * 4 + 3) * 4;
    EXPECT_EQ(clamped[1], 255);

    // Mip 1 (2 x 2) is written at its own offset.
    const ColorRGBAf blue[4] = {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
    texture->SetPixels(0, 0, 2, 2, 4, blue, 1, 0);
    // Level 0 takes 4 * 4 * 4 = 64 bytes, so mip 1 starts at byte 64. The two checks read the blue
    // byte of its first texel and of its fourth, which lies 3 * 4 = 12 bytes further on.
    EXPECT_EQ(texture->GetRawImageData()[64 + 2], 255);
    EXPECT_EQ(texture->GetRawImageData()[64 + 12 + 2], 255);
}

TEST_F(Texture2DTest, PixelWritesNeedData)
{
    Texture2D* texture = NewTexture();
    texture->SetName("empty");
    LogCapture log;
    texture->SetPixel(0, 0, 0, ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(log.Contains("Texture 'empty' has no data")) << log.Text();
    // Cleared so that the next check can't be met by text from the SetPixel call; both messages
    // begin with the same texture name.
    log.Clear();
    texture->SetIsReadable(false);
    EXPECT_FALSE(texture->CheckReadable());
    EXPECT_TRUE(log.Contains("Texture 'empty' is not readable, the texture memory can not be accessed from scripts."))
        << log.Text();
}

TEST_F(Texture2DTest, CompressedTexturesUploadWithoutRebuildingMips)
{
    Texture2D* texture = NewTexture(8, 8, kTexFormatDXT5, Texture2D::kInitMipMaps);
    {
        LogCapture log;
        // Asks for a mip rebuild on a compressed texture. Apply has to pass over the rebuild
        // silently and still upload once; the same request made directly through RebuildMipMap,
        // below, is reported.
        texture->Apply(true, false);
        EXPECT_TRUE(log.Entries().empty()) << log.Text();
        EXPECT_EQ(m_Device.uploads.size(), 1u);
    }
    LogCapture log;
    texture->RebuildMipMap();
    EXPECT_TRUE(log.Contains("Rebuilding mipmaps of compressed textures is not supported")) << log.Text();
}

TEST_F(Texture2DTest, RebuildMipMapAveragesLevelZero)
{
    Texture2D* texture = NewTexture(2, 2, kTexFormatRGBA32, Texture2D::kInitMipMaps);
    // Each row is a texel of 0 followed by one of 200, so the single texel of mip 1 averages to (0
    // + 200 + 0 + 200) / 4 = 100. It sits right after the 16 bytes of level 0.
    const uint8_t level0[16] = {0, 0, 0, 0, 200, 200, 200, 200, 0, 0, 0, 0, 200, 200, 200, 200};
    std::memcpy(texture->GetRawImageData(), level0, 16);
    texture->RebuildMipMap();
    EXPECT_EQ(texture->GetRawImageData()[16], 100);
}

TEST_F(Texture2DTest, ExtractionReadsTheSmallestSufficientMip)
{
    Texture2D* mipped = NewTexture(256, 256, kTexFormatRGBA32, Texture2D::kInitMipMaps);
    Texture2D* single = NewTexture(256, 256, kTexFormatRGBA32, 0);
    // Level 2 is the last one that still covers the request: 256 >> 2 = 64.
    EXPECT_EQ(mipped->GetExtractionMipLevel(64, 64), 2);
    // One side that fits is enough. Level 2 is 64 x 64, shorter than the 256 asked for, and is
    // chosen all the same; a rule that needed both sides to fit would give level 0.
    EXPECT_EQ(mipped->GetExtractionMipLevel(64, 256), 2);
    // A request larger than the texture falls back to level 0, as does any request on a texture
    // without mips.
    EXPECT_EQ(mipped->GetExtractionMipLevel(512, 512), 0);
    EXPECT_EQ(single->GetExtractionMipLevel(64, 64), 0);

    // Fill mip 2 with one colour and level 0 with another: a 64 x 64 extraction sees mip 2.
    std::memset(mipped->GetRawImageData(), 10, size_t(CalculateImageSize(256, 256, kTexFormatRGBA32)));
    uint8_t* mip2 = mipped->GetRawImageData() + CalculateMipMapOffset(256, 256, kTexFormatRGBA32, 2);
    std::memset(mip2, 90, size_t(CalculateImageSize(64, 64, kTexFormatRGBA32)));
    Image image(64, 64, kTexFormatRGBA32);
    ASSERT_TRUE(mipped->ExtractImage(image, 0));
    EXPECT_EQ(image.GetImageData()[0], 90);

    std::memset(single->GetRawImageData(), 40, size_t(single->GetCompleteImageSize()));
    // The image still holds 90 from the extraction above, so reading 40 also proves that this call
    // overwrote it.
    ASSERT_TRUE(single->ExtractImage(image, 0));
    EXPECT_EQ(image.GetImageData()[0], 40) << "level 0 scaled down";
}

TEST_F(Texture2DTest, ExtractionOfCompressedFormats)
{
    Texture2D* etc = NewTexture(8, 8, kTexFormatETC_RGB4, 0);
    std::memset(etc->GetRawImageData(), 0, size_t(etc->GetCompleteImageSize()));
    Image image(8, 8, kTexFormatRGBA32);
    EXPECT_FALSE(etc->ExtractImage(image, 0));

    // Every PVRTC block red (colour words of the decoder tests), opaque modulation 0.
    Texture2D* pvrtc = NewTexture(8, 8, kTexFormatPVRTC_RGB4, 0);
    const uint32_t block[2] = {0, 0xFC007F00u};
    // PVRTC blends the colours of neighbouring blocks, so the result is pure red only when every
    // block holds the same words. A block at 4 bits per pixel takes 8 bytes, hence the step.
    for (int offset = 0; offset < pvrtc->GetCompleteImageSize(); offset += 8)
        std::memcpy(pvrtc->GetRawImageData() + offset, block, 8);
    ASSERT_TRUE(pvrtc->ExtractImage(image, 0));
    EXPECT_EQ(image.GetImageData()[0], 255);
    EXPECT_EQ(image.GetImageData()[1], 0);
    EXPECT_EQ(image.GetImageData()[3], 255);

    Texture2D* empty = NewTexture();
    LogCapture log;
    EXPECT_FALSE(empty->ExtractImage(image, 0));
    EXPECT_TRUE(log.Contains("Texture is not accessible.")) << log.Text();
}

TEST_F(Texture2DTest, TransferRoundTrip)
{
    Texture2D* source = NewPatternTexture(Texture2D::kInitMipMaps);
    source->GetSettings().m_FilterMode = kTexFilterTrilinear;
    source->GetSettings().m_Aniso = 3;
    // A quarter is exact in binary floating point, so the copy's bias can be compared with ==
    // after the trip through bytes.
    source->GetSettings().m_MipBias = -0.25f;
    source->GetSettings().m_WrapMode = kTexWrapClamp;
    source->SetLightmapFormat(2);
    source->SetColorSpace(1);
    const Bytes stored = TestSupport::WriteObjectBytes(*source);

    Texture2D* copy = NewTexture();
    LogCapture log;
    ASSERT_TRUE(TestSupport::ReadObjectBytes(*copy, stored));
    // A sound image has to load without a word in the log; the refusal test relies on a message to
    // tell a dropped image.
    EXPECT_TRUE(log.Entries().empty()) << log.Text();
    EXPECT_STREQ(copy->GetName(), "t");
    EXPECT_EQ(copy->GetDataWidth(), 4);
    EXPECT_EQ(copy->GetDataHeight(), 4);
    EXPECT_EQ(copy->GetTextureFormat(), kTexFormatRGBA32);
    EXPECT_TRUE(copy->HasMipMap());
    EXPECT_EQ(copy->GetImageCount(), 1);
    EXPECT_EQ(copy->GetCompleteImageSize(), 84);
    EXPECT_EQ(copy->GetFilterMode(), kTexFilterTrilinear);
    EXPECT_EQ(copy->GetAnisoLevel(), 3);
    EXPECT_EQ(copy->GetMipMapBias(), -0.25f);
    EXPECT_EQ(copy->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(copy->GetLightmapFormat(), 2);
    EXPECT_EQ(copy->GetColorSpace(), 1);
    ASSERT_NE(copy->GetRawImageData(), nullptr);
    EXPECT_EQ(std::memcmp(copy->GetRawImageData(), source->GetRawImageData(), 84), 0);
    // Writing the copy again covers the stored fields that no getter above looks at, such as
    // m_ReadAllowed.
    EXPECT_EQ(TestSupport::WriteObjectBytes(*copy), stored);

    const TypeTree tree = TestSupport::BuildTypeTree(*copy);
    // Compared as an ordered list, so moving a field fails the test just as adding or renaming one
    // does. The byte offsets in the next test depend on this order.
    const std::vector<std::string> expected = {"m_Name", "m_Width", "m_Height", "m_CompleteImageSize",
                                               "m_TextureFormat", "m_MipMap", "m_IsReadable", "m_ReadAllowed",
                                               "m_ImageCount", "m_TextureDimension", "m_TextureSettings",
                                               "m_LightmapFormat", "m_ColorSpace", "image data"};
    EXPECT_EQ(TestSupport::ChildNames(tree), expected);
}

TEST_F(Texture2DTest, RefusesStoredImagesWhoseFieldsOrBytesDisagree)
{
    Texture2D* source = NewPatternTexture(0);
    const Bytes stored = TestSupport::WriteObjectBytes(*source);
    // Offsets after the name "t" (length, one byte, padding).
    constexpr size_t kWidth = 8, kCompleteSize = 16, kFormat = 20, kImageCount = 28;
    // Changes one 32-bit field in a fresh copy of the good bytes, so that each case has a single
    // cause. The three flags after the format share the aligned word at 24, which puts the image
    // count at 28.
    auto withInt = [&](size_t offset, int32_t value) {
        Bytes bytes = stored;
        std::memcpy(&bytes[offset], &value, 4);
        return bytes;
    };
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    // The good image is 4 * 4 * 4 = 64 bytes. A width of 8 would need 128 and so would a second
    // image, so neither agrees with what is stored.
    const Case cases[] = {
        {"short image", Bytes(stored.begin(), stored.end() - 1)},
        {"format not valid", withInt(kFormat, 20)},
        {"side above 10000", withInt(kWidth, 10001)},
        {"size disagrees with the sides", withInt(kWidth, 8)},
        {"complete size too large", withInt(kCompleteSize, 1 << 30)},
        {"more images than bytes", withInt(kImageCount, 2)},
        {"negative image count", withInt(kImageCount, -1)},
    };
    for (const Case& c : cases)
    {
        Texture2D* copy = NewTexture();
        LogCapture log;
        // The result is left unchecked because the test is about the state of the object
        // afterwards: the name has been read, as the message shows, but the texture has no image
        // and its width is back at 0.
        TestSupport::ReadObjectBytes(*copy, c.bytes);
        EXPECT_TRUE(log.Contains("Texture2D 't' is loaded without its image")) << c.what << ": " << log.Text();
        EXPECT_EQ(copy->GetRawImageData(), nullptr) << c.what;
        EXPECT_EQ(copy->GetDataWidth(), 0) << c.what;
        Image image(4, 4, kTexFormatRGBA32);
        EXPECT_FALSE(copy->ExtractImage(image, 0)) << c.what;
    }
}
} // namespace
} // namespace Tarne
