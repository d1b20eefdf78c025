#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Textures/TextureLevels.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace Tarne
{
namespace
{

TEST(TextureFormats, ValidCompressedAndBytesPerPixelFollowTheNumbers)
{
    for (int format : {0, 14, 29, 41, -1, 1000})
        EXPECT_FALSE(IsValidTextureFormat(format)) << format;
    for (int format = 1; format <= 13; ++format)
        EXPECT_TRUE(IsValidTextureFormat(format)) << format;
    for (int format = 30; format <= 40; ++format)
        EXPECT_TRUE(IsValidTextureFormat(format)) << format;

    for (int format = -1; format <= 41; ++format)
    {
        const bool compressed = (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || format >= 38;
        EXPECT_EQ(compressed && format <= 40, IsCompressedTextureFormat(format)) << format;
    }
    EXPECT_EQ(4, GetBytesPerPixel(kTexFormatBGRA32)); // answered in front of its empty table entry
    EXPECT_EQ(0, GetBytesPerPixel(kTexFormatDXT1));
    EXPECT_EQ(16, GetBytesPerPixel(kTexFormatARGBFloat));
    EXPECT_EQ(0, GetBytesPerPixel(41));
    EXPECT_EQ(0, GetBytesPerPixel(-5));
    EXPECT_EQ(16, GetMaxBytesPerPixel());
    EXPECT_EQ(12, GetRowBytes(3, kTexFormatBGRA32));
}

TEST(TextureFormats, BlockSizeIsFourOnlyForTheFourByFourBlockFormats)
{
    for (int format : {10, 11, 12, 34, 35, 36})
        EXPECT_EQ(4, GetBlockSize(format)) << format;
    for (int format : {1, 4, 30, 31, 32, 33, 38, 40, 0})
        EXPECT_EQ(1, GetBlockSize(format)) << format;
}

TEST(TextureFormats, ImageSizes)
{
    struct Case
    {
        int width, height;
        int32_t format;
        int bytes;
    };
    const Case cases[] = {
        {1, 1, kTexFormatDXT1, 8},
        {5, 5, kTexFormatDXT5, 64},
        {8, 8, kTexFormatDXT3, 64},
        {3, 7, kTexFormatATC_RGB4, 16},
        {4, 4, kTexFormatATC_RGBA8, 16},
        {1, 1, kTexFormatPVRTC_RGBA2, 32},
        {4, 4, kTexFormatPVRTC_RGB2, 32},
        {1, 1, kTexFormatPVRTC_RGB4, 32},
        {16, 8, kTexFormatPVRTC_RGBA4, 64},
        {1, 1, kTexFormatETC_RGB4, 8},
        {256, 256, kTexFormatRGB24, 196608},
        {3, 2, kTexFormatBGRA32, 24},
        {4, 4, 38, 0},
        {4, 4, 40, 0},
        {4, 4, 41, 0},
        {0, 4, kTexFormatRGBA32, 0},
        {-4, 4, kTexFormatDXT1, 0},
        // Whole blocks for ETC1 too: a 6 x 6 level is four blocks, as GL takes it.
        {6, 6, kTexFormatETC_RGB4, 32},
        {5, 4, kTexFormatETC_RGB4, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bytes, CalculateImageSize(c.width, c.height, c.format))
            << c.width << "x" << c.height << " format " << c.format;
    EXPECT_EQ(8, GetImageSize(1, 1, kTexFormatDXT1));
}

// A side of 0 or less is the smallest image for the formats that clamp their sides (PVRTC 32
// bytes, ETC one 8-byte block) and nothing for the others.
TEST(TextureFormatSizes, NonPositiveSidesGiveTheClampingFormatsTheirSmallestImage)
{
    for (const int side : {0, -1, INT_MIN})
    {
        for (int32_t format = kTexFormatPVRTC_RGB2; format <= kTexFormatPVRTC_RGBA4; ++format)
        {
            EXPECT_EQ(32, CalculateImageSize(side, side, format)) << side << " format " << format;
            EXPECT_EQ(32, CalculateImageSize(side, 1, format)) << side << " format " << format;
        }
        EXPECT_EQ(8, CalculateImageSize(side, side, kTexFormatETC_RGB4)) << side;
        EXPECT_EQ(16, CalculateImageSize(8, side, kTexFormatETC_RGB4)) << side;
        for (const int32_t format : {kTexFormatDXT1, kTexFormatATC_RGBA8, kTexFormatRGBA32, kTexFormatBGRA32})
            EXPECT_EQ(0, CalculateImageSize(side, 4, format)) << side << " format " << format;
    }
}

TEST(TextureFormats, SizesThatOverflowSaturateInsteadOfWrapping)
{
    EXPECT_EQ(INT_MAX, CalculateImageSize(INT_MAX, INT_MAX, kTexFormatARGBFloat));
    EXPECT_EQ(INT_MAX, CalculateImageSize(65536, 65536, kTexFormatRGBA32));
    EXPECT_EQ(INT_MAX, GetRowBytes(INT_MAX, kTexFormatARGBFloat));
    EXPECT_EQ(INT_MAX, CalculateImageMipMapSize(40000, 40000, kTexFormatARGBFloat));
}

TEST(TextureFormats, MipCountsAndOffsets)
{
    EXPECT_EQ(1, CalculateMipMapCount(1, 1, 1));
    EXPECT_EQ(9, CalculateMipMapCount(256, 64, 1));
    EXPECT_EQ(9, CalculateMipMapCount(300, 300, 1));
    EXPECT_EQ(5, CalculateMipMapCount(1, 1, 16));
    EXPECT_EQ(1, CalculateMipMapCount(0, -3, 0));

    EXPECT_EQ(349524, CalculateImageMipMapSize(256, 256, kTexFormatRGBA32));
    EXPECT_EQ(0, CalculateMipMapOffset(256, 256, kTexFormatRGBA32, 0));
    EXPECT_EQ(0, CalculateMipMapOffset(256, 256, kTexFormatRGBA32, -2));
    EXPECT_EQ(0, CalculateMipMapOffset(0, 256, kTexFormatRGBA32, 3));
    EXPECT_EQ(262144, CalculateMipMapOffset(256, 256, kTexFormatRGBA32, 1));
    // An 8x8 DXT1 level is four blocks; the 4x4, 2x2 and 1x1 levels one block each.
    EXPECT_EQ(32 + 8 + 8 + 8, CalculateImageMipMapSize(8, 8, kTexFormatDXT1));
    EXPECT_EQ(4 * 2 + 2 * 1 + 1 * 1, CalculateImageMipMapSize(4, 2, kTexFormatAlpha8));
    // Levels past the last one are each 1x1; a huge level number is summed without a long loop.
    EXPECT_EQ(262144 + 65536 + 16384 + 4096 + 1024 + 256 + 64 + 16 + 4 + 4 * 3,
              CalculateMipMapOffset(256, 256, kTexFormatRGBA32, 12));
    EXPECT_EQ(INT_MAX, CalculateMipMapOffset(4, 4, kTexFormatDXT5, INT_MAX));
}

TEST(TextureFormats, LevelWalkStopsBeforeTheFirstLevelThatPassesTheData)
{
    struct Walked
    {
        int index, width, height;
        size_t offset, size;
        bool operator==(const Walked&) const = default;
    };
    const std::vector<uint8_t> data(32 + 8 + 8 + 7); // an 8x8 DXT1 chain one byte short of its last level
    auto walk = [&](int width, int height, int mips, size_t dataSize, std::vector<Walked>& out) {
        return WalkMipLevels(
            kTexFormatDXT1, width, height, mips, data.data(), dataSize, [&](const TextureLevel& level) {
                out.push_back({level.index, level.width, level.height, size_t(level.data - data.data()), level.size});
            });
    };
    std::vector<Walked> levels;
    EXPECT_EQ(3, walk(8, 8, 4, data.size(), levels));
    EXPECT_EQ((std::vector<Walked>{{0, 8, 8, 0, 32}, {1, 4, 4, 32, 8}, {2, 2, 2, 40, 8}}), levels);

    // Sides never drop below 1 (an 8x2 chain: 8x2, 4x1, 2x1); counts are not trusted.
    levels.clear();
    EXPECT_EQ(3, walk(8, 2, 3, data.size(), levels));
    EXPECT_EQ(1, levels[1].height);
    levels.clear();
    EXPECT_EQ(0, walk(8, 8, 4, 31, levels));
    EXPECT_EQ(0, walk(0, 8, 4, data.size(), levels));
    EXPECT_EQ(0, walk(8, 8, -1, data.size(), levels));
    EXPECT_TRUE(levels.empty());
    // Levels of no bytes (the reserved formats) are walked at most kMaxMipLevels times.
    int reserved = 0;
    EXPECT_EQ(kMaxMipLevels, WalkMipLevels(kTexFormatCompressedReserved38, 4, 4, 1000, data.data(), 0,
                                           [&](const TextureLevel&) { ++reserved; }));
    EXPECT_EQ(kMaxMipLevels, reserved);
}
} // namespace
} // namespace Tarne
