#include "Runtime/Textures/TextureDecompression.h"
#include "Runtime/Textures/TextureFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Tarne
{
namespace
{
using Bytes = std::vector<uint8_t>;
using Pixel = std::array<int, 4>;

// Decodes a whole level into a destination of its own size, at least 4 x 4.
std::vector<Pixel> Decode(int32_t format, int width, int height, const Bytes& data)
{
    const int destinationWidth = std::max(width, 4), destinationHeight = std::max(height, 4);
    Bytes rgba(size_t(destinationWidth) * destinationHeight * 4, 0xCD);
    EXPECT_TRUE(DecompressNativeTextureFormat(format, width, height, data.data(), data.size(), destinationWidth,
                                              destinationHeight, rgba.data()));
    std::vector<Pixel> pixels;
    for (size_t i = 0; i < rgba.size(); i += 4)
        pixels.push_back({rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
    return pixels;
}

Bytes Repeat(const Bytes& block, int count)
{
    Bytes data;
    for (int i = 0; i < count; ++i)
        data.insert(data.end(), block.begin(), block.end());
    return data;
}

// Indices 0, 1, 2, 3 across every row of a 2-bit-index block.
constexpr uint8_t kColumnIndices = 0xE4;

TEST(TextureDecoders, DXT1DecodesBothColourModes)
{
    // Red over blue (c0 > c1): four colours at thirds.
    const auto four = Decode(kTexFormatDXT1, 4, 4,
                             {0x00, 0xF8, 0x1F, 0x00, kColumnIndices, kColumnIndices, kColumnIndices, kColumnIndices});
    const Pixel fourColours[4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}};
    // Blue under red (c0 <= c1): the mean and black, which stays opaque as the native RGB form shows it.
    const auto three = Decode(kTexFormatDXT1, 4, 4,
                              {0x1F, 0x00, 0x00, 0xF8, kColumnIndices, kColumnIndices, kColumnIndices, kColumnIndices});
    const Pixel threeColours[4] = {{0, 0, 255, 255}, {255, 0, 0, 255}, {128, 0, 128, 255}, {0, 0, 0, 255}};
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(fourColours[i % 4], four[size_t(i)]) << "pixel " << i;
        EXPECT_EQ(threeColours[i % 4], three[size_t(i)]) << "pixel " << i;
    }
}

TEST(TextureDecoders, DXT3HasExplicitAlphaAndAlwaysFourColours)
{
    // Alpha nibble i for pixel i; the colour end points in three-colour order still give thirds.
    const Bytes block = {0x10, 0x32, 0x54, 0x76, 0x98,           0xBA,           0xDC,           0xFE,
                         0x1F, 0x00, 0x00, 0xF8, kColumnIndices, kColumnIndices, kColumnIndices, kColumnIndices};
    const auto pixels = Decode(kTexFormatDXT3, 4, 4, block);
    const Pixel colours[4] = {{0, 0, 255, 0}, {255, 0, 0, 0}, {85, 0, 170, 0}, {170, 0, 85, 0}};
    for (int i = 0; i < 16; ++i)
    {
        Pixel expected = colours[i % 4];
        expected[3] = i * 17;
        EXPECT_EQ(expected, pixels[size_t(i)]) << "pixel " << i;
    }
}

TEST(TextureDecoders, DXT5InterpolatesAlphaInBothModes)
{
    // Alpha indices 0..7 twice; colour is plain white (c0 = c1 = 0xFFFF, index 0).
    const Bytes indices = {0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA};
    const Bytes white = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    struct Case
    {
        uint8_t a0, a1;
        int palette[8];
    };
    const Case cases[] = {
        {255, 0, {255, 0, 219, 182, 146, 109, 73, 36}}, // eight alphas at sevenths
        {0, 255, {0, 255, 51, 102, 153, 204, 0, 255}},  // six alphas at fifths, then 0 and 255
    };
    for (const Case& c : cases)
    {
        Bytes block = {c.a0, c.a1};
        block.insert(block.end(), indices.begin(), indices.end());
        block.insert(block.end(), white.begin(), white.end());
        const auto pixels = Decode(kTexFormatDXT5, 4, 4, block);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ((Pixel{255, 255, 255, c.palette[i % 8]}), pixels[size_t(i)]) << int(c.a0) << " pixel " << i;
    }
}

TEST(TextureDecoders, ETC1DecodesIndividualAndDifferentialBlocks)
{
    // Individual, side by side: left base red (codeword 0: 2, 8), right base green (codeword 1:
    // 5, 17); column 0 takes +large, column 1 -large, columns 2 and 3 +large.
    const auto individual = Decode(kTexFormatETC_RGB4, 4, 4, {0xF0, 0x0F, 0x00, 0x04, 0x00, 0xF0, 0xFF, 0xFF});
    const Pixel columns[4] = {{255, 8, 8, 255}, {247, 0, 0, 255}, {17, 255, 17, 255}, {17, 255, 17, 255}};
    // Differential, flipped: top base (82, 255, 0), bottom base red -2 and blue +3: (66, 255, 24);
    // every index +small (2).
    const auto differential = Decode(kTexFormatETC_RGB4, 4, 4, {0x56, 0xF8, 0x03, 0x03, 0, 0, 0, 0});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            EXPECT_EQ(columns[x], individual[size_t(y * 4 + x)]) << x << "," << y;
            const Pixel expected = y < 2 ? Pixel{84, 255, 2, 255} : Pixel{68, 255, 26, 255};
            EXPECT_EQ(expected, differential[size_t(y * 4 + x)]) << x << "," << y;
        }
}

TEST(TextureDecoders, ATCDecodesBothMethodsAndItsAlphaBlock)
{
    // Method 0: red (RGB555) to blue (RGB565) at 3/8 and 5/8.
    const Bytes interpolated = {0x00, 0x7C, 0x1F, 0x00, kColumnIndices, kColumnIndices, kColumnIndices, kColumnIndices};
    const Pixel method0[4] = {{255, 0, 0, 255}, {159, 0, 96, 255}, {96, 0, 159, 255}, {0, 0, 255, 255}};
    // Method 1: black, c0 - c1 / 4, c0 = (132, 132, 132), c1 = (66, 65, 66).
    const Bytes method1Block = {0x10, 0xC2, 0x08, 0x42, kColumnIndices, kColumnIndices, kColumnIndices, kColumnIndices};
    const Pixel method1[4] = {{0, 0, 0, 255}, {116, 116, 116, 255}, {132, 132, 132, 255}, {66, 65, 66, 255}};
    const auto rgb0 = Decode(kTexFormatATC_RGB4, 4, 4, interpolated);
    const auto rgb1 = Decode(kTexFormatATC_RGB4, 4, 4, method1Block);
    Bytes withAlpha = {255, 0, 0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA};
    withAlpha.insert(withAlpha.end(), interpolated.begin(), interpolated.end());
    const auto rgba = Decode(kTexFormatATC_RGBA8, 4, 4, withAlpha);
    const int alphas[8] = {255, 0, 219, 182, 146, 109, 73, 36};
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(method0[i % 4], rgb0[size_t(i)]) << "pixel " << i;
        EXPECT_EQ(method1[i % 4], rgb1[size_t(i)]) << "pixel " << i;
        Pixel expected = method0[i % 4];
        expected[3] = alphas[i % 8];
        EXPECT_EQ(expected, rgba[size_t(i)]) << "pixel " << i;
    }
}

// A PVRTC block: modulation word, then colour word (colour A in the low half, B in the high).
Bytes PVRTCBlock(uint32_t modulation, uint32_t colours)
{
    Bytes block;
    for (uint32_t word : {modulation, colours})
        for (int i = 0; i < 4; ++i)
            block.push_back(uint8_t(word >> (8 * i)));
    return block;
}

// Opaque colour A blue (RGB554), opaque colour B red (RGB555); bit 0 the modulation mode.
constexpr uint32_t kBlueAndRed = 0xFC00801Eu;

TEST(TextureDecoders, PVRTC4ModulatesBetweenItsColours)
{
    // Weights 0, 3, 5, 8 across each row of every block of an 8 x 8 image (2 x 2 blocks).
    const auto standard = Decode(kTexFormatPVRTC_RGBA4, 8, 8, Repeat(PVRTCBlock(0xE4E4E4E4u, kBlueAndRed), 4));
    const Pixel weights[4] = {{0, 0, 255, 255}, {96, 0, 159, 255}, {159, 0, 96, 255}, {255, 0, 0, 255}};
    // Punch-through: 0, 4, 4 with alpha 0, 8.
    const auto punch = Decode(kTexFormatPVRTC_RGBA4, 8, 8, Repeat(PVRTCBlock(0xE4E4E4E4u, kBlueAndRed | 1), 4));
    const Pixel punched[4] = {{0, 0, 255, 255}, {128, 0, 128, 255}, {128, 0, 128, 0}, {255, 0, 0, 255}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            EXPECT_EQ(weights[x % 4], standard[size_t(y * 8 + x)]) << x << "," << y;
            EXPECT_EQ(punched[x % 4], punch[size_t(y * 8 + x)]) << x << "," << y;
        }

    // Translucent colour A (alpha 7 of 3 bits, red 15 of 4): alpha only with the RGBA format.
    const Bytes translucent = Repeat(PVRTCBlock(0, 0xFC007F00u), 4);
    EXPECT_EQ((Pixel{255, 0, 0, 238}), Decode(kTexFormatPVRTC_RGBA4, 8, 8, translucent)[0]);
    EXPECT_EQ((Pixel{255, 0, 0, 255}), Decode(kTexFormatPVRTC_RGB4, 8, 8, translucent)[0]);
}

TEST(TextureDecoders, PVRTCInterpolatesBetweenMortonOrderedBlocks)
{
    // Stored order of a 2 x 2 grid: (0,0), (0,1), (1,0), (1,1). Only block (1,0) is red.
    const Bytes blue = PVRTCBlock(0, 0x0000801Eu), red = PVRTCBlock(0, 0x0000FC00u | 0x8000u);
    Bytes data = blue;
    data.insert(data.end(), blue.begin(), blue.end());
    data.insert(data.end(), red.begin(), red.end());
    data.insert(data.end(), blue.begin(), blue.end());
    const auto pixels = Decode(kTexFormatPVRTC_RGB4, 8, 8, data);
    auto at = [&](int x, int y) { return pixels[size_t(y * 8 + x)]; };
    EXPECT_EQ((Pixel{255, 0, 0, 255}), at(6, 2)); // centre of block (1, 0)
    EXPECT_EQ((Pixel{0, 0, 255, 255}), at(2, 2));
    EXPECT_EQ((Pixel{0, 0, 255, 255}), at(6, 6));
    EXPECT_EQ((Pixel{0, 0, 255, 255}), at(2, 6));
    // Half way between block (0, 0) and block (1, 0), and wrapping past the right edge.
    EXPECT_EQ((Pixel{128, 0, 128, 255}), at(4, 2));
    EXPECT_EQ((Pixel{128, 0, 128, 255}), at(0, 2));
}

TEST(TextureDecoders, PVRTC2DecodesDirectAndInterpolatedModulation)
{
    // 16 x 8 is 2 x 2 blocks of 8 x 4. Mode 0: one bit per pixel, rows 0 and 1 set (colour B).
    const auto direct = Decode(kTexFormatPVRTC_RGBA2, 16, 8, Repeat(PVRTCBlock(0x0000FFFFu, kBlueAndRed), 4));
    // Mode 1: every stored value 1 (weight 3), and so every interpolated one.
    const auto interpolated = Decode(kTexFormatPVRTC_RGB2, 16, 8, Repeat(PVRTCBlock(0x55555555u, kBlueAndRed | 1), 4));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const Pixel expected = (y % 4) < 2 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255};
            EXPECT_EQ(expected, direct[size_t(y * 16 + x)]) << x << "," << y;
            EXPECT_EQ((Pixel{96, 0, 159, 255}), interpolated[size_t(y * 16 + x)]) << x << "," << y;
        }
}

TEST(TextureDecoders, SmallAndUnevenLevelsDecodeIntoTheirPaddedDestination)
{
    // A 2 x 2 DXT1 level decodes its whole block into the 4 x 4 destination.
    const Bytes red = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
    for (const Pixel& pixel : Decode(kTexFormatDXT1, 2, 2, red))
        EXPECT_EQ((Pixel{255, 0, 0, 255}), pixel);

    // A 6 x 6 ETC1 level is four blocks (32 bytes), clipped to a 6 x 6 destination.
    const Bytes etcBlock = {0xFF, 0x00, 0x00, 0x00, 0, 0, 0, 0}; // red in both halves
    Bytes rgba(6 * 6 * 4 + 4, 0xCD);                             // four bytes past the destination must stay untouched
    ASSERT_TRUE(
        DecompressNativeTextureFormat(kTexFormatETC_RGB4, 6, 6, Repeat(etcBlock, 4).data(), 32, 6, 6, rgba.data()));
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(255, rgba[size_t(i * 4)]) << "pixel " << i;
    EXPECT_EQ(0xCD, rgba[36 * 4]);

    // A 4 x 4 level into an 8 x 8 destination leaves the rest as it was.
    Bytes big(8 * 8 * 4, 0xCD);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatDXT1, 4, 4, red.data(), red.size(), 8, 8, big.data()));
    EXPECT_EQ(255, big[3 * 32 + 3 * 4]);
    EXPECT_EQ(0xCD, big[3 * 32 + 4 * 4]);
    EXPECT_EQ(0xCD, big[4 * 32]);
}

TEST(TextureDecoders, RefusesShortSourcesSmallDestinationsAndFormatsWithoutDecoder)
{
    const Bytes data(64, 0x55);
    Bytes rgba(16 * 16 * 4, 0xCD);
    struct Case
    {
        int32_t format;
        int width, height;
        size_t sourceSize;
        int destinationWidth, destinationHeight;
    };
    const Case cases[] = {
        {kTexFormatDXT5, 4, 4, 15, 4, 4},       // one byte short of the block
        {kTexFormatETC_RGB4, 6, 6, 24, 8, 8},   // the old rule's size for 6 x 6 is short of four blocks
        {kTexFormatPVRTC_RGB4, 4, 4, 31, 8, 8}, // PVRTC levels are at least 8 x 8
        {kTexFormatDXT1, 8, 8, 32, 4, 8},       // destination narrower than the level
        {kTexFormatDXT1, 0, 4, 64, 4, 4},       // empty level
        {kTexFormatRGBA32, 4, 4, 64, 4, 4},     // nothing to decode
        {kTexFormatCompressedReserved38, 4, 4, 64, 4, 4},
        {kTexFormatDXT1, 0x40000000, 0x40000000, 64, 0x40000000, 0x40000000}, // size saturates, source short
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(DecompressNativeTextureFormat(c.format, c.width, c.height, data.data(), c.sourceSize,
                                                   c.destinationWidth, c.destinationHeight, rgba.data()))
            << "format " << c.format << " " << c.width << "x" << c.height;
    }
    EXPECT_EQ(Bytes(rgba.size(), 0xCD), rgba);
    EXPECT_TRUE(CanDecompressTextureFormat(kTexFormatATC_RGBA8));
    EXPECT_FALSE(CanDecompressTextureFormat(kTexFormatBGRA32));
}

TEST(TextureDecoders, VectorAndPortableFormsGiveTheSameBytes)
{
    // Random blocks (every mode of every format turns up) at a size with partial edge blocks.
    for (int32_t format : {kTexFormatDXT1, kTexFormatDXT3, kTexFormatDXT5, kTexFormatETC_RGB4, kTexFormatATC_RGB4,
                           kTexFormatATC_RGBA8, kTexFormatPVRTC_RGBA4, kTexFormatPVRTC_RGBA2})
    {
        Bytes data(size_t(CalculateImageSize(14, 10, format)));
        uint32_t seed = 0xC0FFEEu + uint32_t(format);
        for (uint8_t& b : data)
        {
            seed = seed * 1664525u + 1013904223u;
            b = uint8_t(seed >> 24);
        }
        Bytes vectorForm(14 * 10 * 4), portableForm(14 * 10 * 4);
        ASSERT_TRUE(DecompressNativeTextureFormat(format, 14, 10, data.data(), data.size(), 14, 10, vectorForm.data()));
        SetTextureDecodersUseSIMD(false);
        const bool decoded =
            DecompressNativeTextureFormat(format, 14, 10, data.data(), data.size(), 14, 10, portableForm.data());
        SetTextureDecodersUseSIMD(true);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(portableForm, vectorForm) << "format " << format;
    }
}
} // namespace
} // namespace Tarne
