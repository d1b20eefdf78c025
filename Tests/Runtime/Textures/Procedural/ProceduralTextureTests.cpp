// Procedural textures on the recording device: generated uploads (in place or anew, mip counts,
// the CPU copy), baked data (and baked data that holds less than its parameters say), the
// placeholder, and what loading does to Format and the lightmap format.

#include "Runtime/Textures/Procedural/ProceduralTexture.h"

#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Runtime/Textures/Procedural/ProceduralFixture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;

// Every upload here lands in m_Device.uploads, so the tests read size, flags and bytes from the
// last record rather than from the texture.
class ProceduralTextureTest : public TestSupport::ProceduralDeviceTest
{
protected:
    // An image of the size with every level the mip count asks for (0: the whole chain).
    void Generate(ProceduralTexture& texture, int width, int height, int mipCount = 0)
    {
        // The chain length is worked out here just to size the buffer. The image still carries the
        // raw mipCount, so a 0 reaches the texture and it has to count the levels itself.
        const int levels = mipCount != 0 ? mipCount : CalculateMipMapCount(width, height, 1);
        // The offset of the level after the last one is the byte size of the levels before it: 4x4
        // with 3 levels gives 64 + 16 + 4 = 84 bytes.
        std::vector<uint8_t> pixels(size_t(CalculateMipMapOffset(width, height, kTexFormatARGB32, levels)), 0x7F);
        ProceduralGeneratedImage image;
        image.data = pixels.data();
        image.width = uint16_t(width);
        image.height = uint16_t(height);
        image.mipCount = uint8_t(mipCount);
        image.byteSize = pixels.size();
        // The pixels die when this function returns, so a texture that keeps a CPU copy has to
        // hold its own bytes.
        texture.UploadGeneratedImage(image);
    }
};

// Making the texture already causes one upload, a single ARGB32 texel. The data width stays 0
// because the placeholder's size does not count as data.
TEST_F(ProceduralTextureTest, NewTextureShowsThePlaceholderWithoutDataSize)
{
    ProceduralTexture* texture = NewOutput(100);
    EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kStatePlaceholder);
    EXPECT_EQ(texture->GetDataWidth(), 0);
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    const TestSupport::RecordedUpload& upload = m_Device.uploads[0];
    EXPECT_EQ(upload.data, (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(upload.format, kTexFormatARGB32);
    EXPECT_EQ(upload.flags, kTextureUploadFull);
}

// Flags of 0 mark an upload into the existing texture, kTextureUploadFull one that makes it anew.
// The first image replaces the placeholder and is full, the second has the same 16x16 size and
// overwrites, and 32x16 is full again.
TEST_F(ProceduralTextureTest, SameSizeOverwritesAndAnotherSizeRecreates)
{
    ProceduralTexture* texture = NewOutput(100);
    // Drops the placeholder's own records, so that uploads[0] is the first generated image.
    m_Device.uploads.clear();
    m_Device.deleted.clear();
    Generate(*texture, 16, 16);
    Generate(*texture, 16, 16);
    ASSERT_EQ(m_Device.uploads.size(), 2u);
    EXPECT_EQ(m_Device.uploads[0].flags, kTextureUploadFull);
    EXPECT_EQ(m_Device.uploads[1].flags, 0u);
    // Taken after the first two images, so that whatever they deleted does not count and the
    // change of size has to account for exactly one deletion.
    const size_t deletedBefore = m_Device.deleted.size();
    Generate(*texture, 32, 16);
    EXPECT_EQ(m_Device.uploads.back().flags, kTextureUploadFull);
    EXPECT_EQ(m_Device.deleted.size(), deletedBefore + 1);
    EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kStateGenerated);
    EXPECT_EQ(texture->GetDataWidth(), 32);
}

// 256 halves down to 1 in 9 levels (256, 128, 64, 32, 16, 8, 4, 2, 1). A 1x1 image has a chain of
// one level, which does not count as having mipmaps.
TEST_F(ProceduralTextureTest, MipCountZeroMeansTheWholeChain)
{
    ProceduralTexture* texture = NewOutput(100);
    Generate(*texture, 256, 256);
    EXPECT_EQ(m_Device.uploads.back().mipCount, 9);
    EXPECT_EQ(m_Device.uploads.back().data.size(), size_t(CalculateMipMapOffset(256, 256, kTexFormatARGB32, 9)));
    EXPECT_TRUE(texture->HasMipMap());
    Generate(*texture, 1, 1);
    EXPECT_EQ(texture->CountMipmaps(), 1);
    EXPECT_FALSE(texture->HasMipMap());
}

// A copy needs both conditions: a material with the keep flag and an uncompressed output. Both
// outputs hang on the same material here, so the format alone makes the difference.
TEST_F(ProceduralTextureTest, KeepsTheTopLevelForMaterialsThatAskAndOnlyForUncompressed)
{
    ProceduralTexture* kept = NewOutput(100);
    ProceduralTexture* compressed = NewOutput(101, 0);
    // Attached before the images arrive, since the wish for a CPU copy comes from the material and
    // not from the texture.
    NewMaterial(NewArchive(), {kept, compressed}, TestSupport::CheckerPackage(), ProceduralMaterial::kFlagKeepCPUCopy);
    Generate(*kept, 64, 32);
    // 64 * 32 * 4 = 8192 bytes: the top level without the six smaller ones.
    EXPECT_EQ(kept->GetBakedData().size(), 8192u);
    // The parameters still say 7 levels (64 down to 1) although one is held, so the byte count
    // must not be derived from mipLevels.
    const TextureParameters& p = kept->GetBakedParameters();
    EXPECT_EQ(std::vector<int>({p.width, p.height, p.mipLevels, p.textureFormat}), std::vector<int>({64, 32, 7, 5}));
    EXPECT_EQ(compressed->GetOutputTextureFormat(), kTexFormatPVRTC_RGBA4);
    // A PVRTC-sized image for the compressed output.
    std::vector<uint8_t> pixels(size_t(CalculateMipMapOffset(64, 32, kTexFormatPVRTC_RGBA4, 7)));
    // A mip count of 0 again means the whole chain, which is why the buffer above is sized for 7
    // levels.
    ProceduralGeneratedImage image{pixels.data(), 64, 32, 0, pixels.size()};
    compressed->UploadGeneratedImage(image);
    EXPECT_TRUE(compressed->GetBakedData().empty());
}

// An 8x4 image has 4 levels (8x4, 4x2, 2x1, 1x1), 43 texels or 172 bytes in ARGB32. The bytes are
// gone after the upload, so the size has to be asked from the texture.
TEST_F(ProceduralTextureTest, BakedDataIsUploadedAndDropped)
{
    ProceduralTexture* texture = NewOutput(100);
    texture->GetBakedParameters() = {8, 4, 4, kTexFormatARGB32};
    texture->GetBakedData().assign(size_t(CalculateMipMapOffset(8, 4, kTexFormatARGB32, 4)), 0x11);
    texture->UploadBakedData();
    EXPECT_TRUE(texture->GetBakedData().empty());
    EXPECT_EQ(texture->GetDataWidth(), 8);
    EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kStateBaked);
    EXPECT_EQ(m_Device.uploads.back().mipCount, 4);
}

// The bytes and their parameters are stored apart: a CPU copy keeps only the top level while its
// parameters name the generated mip count, and a file may say anything.
TEST_F(ProceduralTextureTest, BakedDataUploadsOnlyTheLevelsItHolds)
{
    ProceduralTexture* texture = NewOutput(100);
    texture->GetBakedParameters() = {64, 32, 7, kTexFormatARGB32};
    // Level 0 takes 8192 bytes and level 1 takes 2048. The 5 bytes left over cannot fill the 16x8
    // level, which needs 512, so two levels go up and the tail is dropped.
    texture->GetBakedData().assign(64 * 32 * 4 + 32 * 16 * 4 + 5, 0x22);
    texture->UploadBakedData();
    const TestSupport::RecordedUpload& upload = m_Device.uploads.back();
    EXPECT_EQ(upload.mipCount, 2);
    EXPECT_EQ(upload.data.size(), size_t(64 * 32 * 4 + 32 * 16 * 4));
    // The texture reports the levels that were uploaded, not the 7 its parameters name.
    EXPECT_EQ(texture->CountMipmaps(), 2);

    // Inputs without a usable top level. The first is one byte short of 8192; the huge size would
    // need 2^62 bytes, which overflows 32-bit arithmetic; the other two give no valid size at all.
    struct Case
    {
        const char* what;
        TextureParameters parameters;
        size_t bytes;
    } missingTop[] = {
        {"shorter than the top level", {64, 32, 1, kTexFormatARGB32}, 64 * 32 * 4 - 1},
        {"negative width", {-4, 4, 1, kTexFormatARGB32}, 64},
        {"huge size", {1 << 30, 1 << 30, 1, kTexFormatARGB32}, 64},
        {"unknown format", {4, 4, 1, 99}, 64},
    };
    for (const Case& c : missingTop)
    {
        // A new capture for each case, so that the message of an earlier one cannot satisfy the
        // check below.
        LogCapture log;
        texture->GetBakedParameters() = c.parameters;
        texture->GetBakedData().assign(c.bytes, 0x33);
        texture->UploadBakedData();
        EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kStatePlaceholder) << c.what;
        EXPECT_EQ(m_Device.uploads.back().data, (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0xFF})) << c.what;
        EXPECT_TRUE(log.Contains("does not hold its top level")) << c.what;
    }
}

TEST_F(ProceduralTextureTest, LoadingBringsFormatAndLightmapFormatIntoRange)
{
    // Stored values first, then what loading makes of them. Formats 7 and -1 both become 0, and a
    // stored lightmap format 3 comes back as 4, while format 1 and lightmap formats 0 and 2 pass
    // unchanged.
    struct Case
    {
        int format, lightmap;
        int expectedFormat, expectedOutput, expectedLightmap;
    } cases[] = {{7, 3, 0, kTexFormatPVRTC_RGBA4, 4}, {1, 2, 1, kTexFormatARGB32, 2}, {-1, 0, 0, 33, 0}};
    for (const Case& c : cases)
    {
        ProceduralTexture* source = NewOutput(100);
        // Markers of four equal bytes look the same in either byte order, so the search below does
        // not depend on how integers are written.
        source->SetType(0x5A5A5A5A);
        source->SetAlphaSource(0x6B6B6B6B);
        source->SetLightmapFormat(c.lightmap);
        std::vector<uint8_t> bytes = TestSupport::WriteObjectBytes(*source);
        // Format follows Type and AlphaSource; the setter would not store an out-of-range value.
        const uint8_t marker[8] = {0x5A, 0x5A, 0x5A, 0x5A, 0x6B, 0x6B, 0x6B, 0x6B};
        auto at = std::search(bytes.begin(), bytes.end(), marker, marker + 8);
        ASSERT_NE(at, bytes.end());
        // Steps over the two 4-byte markers onto Format. memcpy is used because that position in
        // the byte vector need not be aligned for an int.
        std::memcpy(&*(at + 8), &c.format, 4);
        // Starts with UID 0, so the 100 checked at the end can have come from nowhere but the
        // bytes.
        ProceduralTexture* read = NewOutput(0);
        ASSERT_TRUE(TestSupport::ReadObjectBytes(*read, bytes));
        read->AwakeFromLoadThreaded();
        EXPECT_EQ(read->GetFormat(), c.expectedFormat) << c.format;
        EXPECT_EQ(read->GetOutputTextureFormat(), c.expectedOutput) << c.format;
        EXPECT_EQ(read->GetLightmapFormat(), c.expectedLightmap) << c.lightmap;
        EXPECT_EQ(read->GetPackageUID(), 100u);
    }
}

// The clone carries the package identity and settings of its source but belongs to the material it
// is given. Its rebind flag stays set until the first upload and is cleared by it.
TEST_F(ProceduralTextureTest, CloneCopiesIdentityAndRebindsTheMaterialAfterItsFirstUpload)
{
    ProceduralTexture* source = NewOutput(100);
    source->SetType(2);
    source->SetAlphaSource(3);
    source->SetLightmapFormat(4);
    ProceduralMaterial* material = NewMaterial(NewArchive(), {source});
    ProceduralTexture* clone = ProceduralTexture::Clone(*source, material);
    // Clone makes the object without NewOutput, so it is entered in the fixture's list by hand.
    m_Outputs.push_back(clone);
    EXPECT_EQ(clone->GetSubstanceTextureUID(), source->GetSubstanceTextureUID());
    EXPECT_EQ(clone->GetType(), 2);
    EXPECT_EQ(clone->GetAlphaSource(), 3);
    // Not set above: this is the format NewOutput gives by default, the one that yields ARGB32.
    EXPECT_EQ(clone->GetFormat(), 1);
    EXPECT_EQ(clone->GetLightmapFormat(), 4);
    EXPECT_EQ(clone->GetSubstanceMaterialID(), material->GetInstanceID());
    EXPECT_EQ(clone->GetSourceTextureName(), source->GetTextureID());
    EXPECT_NE(clone->GetUploadFlags() & ProceduralTexture::kFlagRebind, 0u);
    Generate(*clone, 4, 4);
    EXPECT_EQ(clone->GetUploadFlags() & ProceduralTexture::kFlagRebind, 0u);
}
} // namespace
} // namespace Tarne
