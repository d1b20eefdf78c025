#include "Runtime/Textures/MipMaps.h"
#include "Runtime/Textures/TextureFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
// A chain buffer of exactly the chain's size, level 0 filled from bytes and the rest 0xEE.
std::vector<uint8_t> Chain(int width, int height, int depth, int32_t format, const std::vector<uint8_t>& level0)
{
    size_t size = 0;
    for (int i = 0, count = CalculateMipMapCount(width, height, depth); i < count; ++i)
        size += size_t(CalculateImageSize(std::max(width >> i, 1), std::max(height >> i, 1), format)) *
                size_t(std::max(depth >> i, 1));
    std::vector<uint8_t> chain(size, 0xEE);
    std::copy(level0.begin(), level0.end(), chain.begin());
    return chain;
}

TEST(MipMapTest, TwoDimensionalChainHalvesBilinearly)
{
    // 4x2 Alpha8: the 2x1 level averages 2x2 blocks, the 1x1 level the two of them.
    std::vector<uint8_t> chain = Chain(4, 2, 1, kTexFormatAlpha8, {0, 100, 200, 40, 20, 60, 10, 30});
    ASSERT_EQ(11u, chain.size());
    CreateMipMaps(chain.data(), 4, 2, 1, kTexFormatAlpha8);
    // (50 + 40) / 2 = 45, (120 + 20) / 2 = 70, (45 + 70) / 2 = 57.
    EXPECT_EQ((std::vector<uint8_t>{0, 100, 200, 40, 20, 60, 10, 30, 45, 70, 57}), chain);

    // A 8x1 RGBA32 strip keeps height 1 down to 1x1; every level is written.
    std::vector<uint8_t> strip = Chain(8, 1, 1, kTexFormatRGBA32, std::vector<uint8_t>(32, 80));
    CreateMipMaps(strip.data(), 8, 1, 1, kTexFormatRGBA32);
    EXPECT_EQ(std::vector<uint8_t>(strip.size(), 80), strip);
}

TEST(MipMapTest, VolumeLevelsAverageHalvedSlicePairs)
{
    // 2x2 Alpha8 slices of constant values: halving keeps each value, so the levels below 0
    // show the byte-wise means of slice pairs.
    struct Case
    {
        int depth;
        std::vector<uint8_t> slices;
        std::vector<uint8_t> levelsBelow;
    };
    const Case cases[] = {
        {2, {10, 10, 10, 10, 31, 31, 31, 31}, {20}},                     // (10 + 31) >> 1
        {3, {10, 10, 10, 10, 31, 31, 31, 31, 250, 250, 250, 250}, {20}}, // the third slice left out
        // Level 1 is 1x1x2 (50 and 6), level 2 their mean.
        {4, {0, 0, 0, 0, 100, 100, 100, 100, 8, 8, 8, 8, 4, 4, 4, 4}, {50, 6, 28}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> chain = Chain(2, 2, c.depth, kTexFormatAlpha8, c.slices);
        CreateMipMaps(chain.data(), 2, 2, c.depth, kTexFormatAlpha8);
        EXPECT_EQ(c.levelsBelow, std::vector<uint8_t>(chain.begin() + std::ptrdiff_t(c.slices.size()), chain.end()))
            << "depth " << c.depth;
    }
}

TEST(MipMapTest, CompressedChainsAreLeftAlone)
{
    std::vector<uint8_t> chain = Chain(8, 8, 1, kTexFormatDXT1, std::vector<uint8_t>(32, 1));
    const std::vector<uint8_t> before = chain;
    CreateMipMaps(chain.data(), 8, 8, 1, kTexFormatDXT1);
    EXPECT_EQ(before, chain);
}
} // namespace
} // namespace Tarne
