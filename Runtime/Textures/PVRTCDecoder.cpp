// PVRTC version 1. Each 64-bit little-endian block covers 4x4 pixels (4 bits per pixel) or 8x4
// (2 bits per pixel) and holds 32 bits of modulation (low word) and two colours (high word):
//   bit 0 the modulation mode; bits 1-14 colour A, bit 15 its opacity; bits 16-30 colour B,
//   bit 31 its opacity. Opaque colours are RGB555 (colour A: RGB554), translucent ones ARGB3444
//   (colour A: ARGB3443).
// A pixel's A and B are the bilinear mix of the colours of the four blocks whose centres
// surround it (wrapping at the image's edges), and its modulation weight w of 8 mixes them:
// (A * (8 - w) + B * w) / 8. Blocks are stored in Morton order of their block coordinates, y in
// the lower bit of each pair; the larger side's remaining bits sit above the interleaved ones.
//
// Modulation, 4 bits per pixel: 2 bits per pixel, row-major; mode 0 weights 0, 3, 5, 8; mode 1
// (punch-through) 0, 4, 4 with alpha 0, 8.
// Modulation, 2 bits per pixel: mode 0 is 1 bit per pixel, row-major (weights 0 and 8); mode 1
// stores 2-bit values (weights 0, 3, 5, 8) for the pixels with x + y even, in row-major order,
// and the others take the mean of their stored neighbours: all four when bit 0 of the
// modulation word is clear, else the vertical pair when bit 20 is set, else the horizontal pair.

#include "Runtime/Textures/BlockDecoding.h"
#include "Runtime/Textures/TextureDecoders.h"

#include <vector>

namespace Tarne
{
namespace
{
struct RGBA8
{
    uint8_t r, g, b, a;
};

struct Colour
{
    int r, g, b, a; // 5-bit colour channels, 4-bit alpha
};

struct Block
{
    Colour colourA;
    Colour colourB;
    uint32_t modulation;
    bool modeFlag;
};

int Widen4To5(uint32_t v)
{
    return int((v << 1) | (v >> 3));
}
int Widen3To5(uint32_t v)
{
    return int((v << 2) | (v >> 1));
}

Colour UnpackColourB(uint32_t bits)
{
    if (bits & 0x8000)
        return {int((bits >> 10) & 31), int((bits >> 5) & 31), int(bits & 31), 15};
    return {Widen4To5((bits >> 8) & 15), Widen4To5((bits >> 4) & 15), Widen4To5(bits & 15), int((bits >> 12) & 7) << 1};
}

Colour UnpackColourA(uint32_t bits)
{
    if (bits & 0x8000)
        return {int((bits >> 10) & 31), int((bits >> 5) & 31), Widen4To5((bits >> 1) & 15), 15};
    return {Widen4To5((bits >> 8) & 15), Widen4To5((bits >> 4) & 15), Widen3To5((bits >> 1) & 7),
            int((bits >> 12) & 7) << 1};
}

uint32_t NextPowerOfTwo(uint32_t v)
{
    uint32_t p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

uint32_t MortonIndex(uint32_t x, uint32_t y, uint32_t interleavedBits)
{
    uint32_t index = 0;
    for (uint32_t i = 0; i < interleavedBits; ++i)
    {
        index |= ((y >> i) & 1) << (2 * i);
        index |= ((x >> i) & 1) << (2 * i + 1);
    }
    return index | (((x | y) >> interleavedBits) << (2 * interleavedBits));
}

class PVRTCImage
{
public:
    PVRTCImage(int width, int height, const uint8_t* source, size_t sourceSize, bool twoBitsPerPixel)
        : m_BlockWidth(twoBitsPerPixel ? 8 : 4), m_TwoBitsPerPixel(twoBitsPerPixel)
    {
        m_Width = std::max(width, twoBitsPerPixel ? 16 : 8);
        m_Height = std::max(height, 8);
        m_BlocksX = (m_Width + m_BlockWidth - 1) / m_BlockWidth;
        m_BlocksY = (m_Height + kBlockHeight - 1) / kBlockHeight;
        uint32_t bits = 0;
        while ((1u << (bits + 1)) <= std::min(NextPowerOfTwo(uint32_t(m_BlocksX)), NextPowerOfTwo(uint32_t(m_BlocksY))))
            ++bits;
        m_Blocks.resize(size_t(m_BlocksX) * size_t(m_BlocksY));
        for (int by = 0; by < m_BlocksY; ++by)
        {
            for (int bx = 0; bx < m_BlocksX; ++bx)
            {
                // Grids of sides that are not powers of two reach past the data; those blocks
                // read as zero.
                const size_t index = MortonIndex(uint32_t(bx), uint32_t(by), bits);
                uint8_t raw[8] = {};
                if (index < sourceSize / 8)
                    std::memcpy(raw, source + index * 8, 8);
                const uint32_t colours = BlockDecoding::Load32(raw + 4);
                Block& block = m_Blocks[size_t(by) * m_BlocksX + bx];
                block.modulation = BlockDecoding::Load32(raw);
                block.modeFlag = (colours & 1) != 0;
                block.colourA = UnpackColourA(colours & 0xFFFF);
                block.colourB = UnpackColourB(colours >> 16);
            }
        }
    }

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    RGBA8 Pixel(int x, int y) const
    {
        // Blocks whose centres surround the pixel, and its position between them.
        const int px = x - m_BlockWidth / 2, py = y - kBlockHeight / 2;
        const int bx0 = FloorDivide(px, m_BlockWidth), by0 = FloorDivide(py, kBlockHeight);
        const int fx = px - bx0 * m_BlockWidth, fy = py - by0 * kBlockHeight;
        const Block& p = BlockAt(bx0, by0);
        const Block& q = BlockAt(bx0 + 1, by0);
        const Block& r = BlockAt(bx0, by0 + 1);
        const Block& s = BlockAt(bx0 + 1, by0 + 1);
        const int wp = (m_BlockWidth - fx) * (kBlockHeight - fy), wq = fx * (kBlockHeight - fy);
        const int wr = (m_BlockWidth - fx) * fy, ws = fx * fy;
        auto mix = [&](int Colour::*channel, Colour Block::*which) {
            return p.*which.*channel * wp + q.*which.*channel * wq + r.*which.*channel * wr + s.*which.*channel * ws;
        };
        bool punchThrough = false;
        const int w = ModulationWeight(x, y, punchThrough);
        // Channels are now in units of 5 (alpha 4) bits x block area x 8.
        const int scale = m_BlockWidth * kBlockHeight * 8;
        auto finish = [&](int Colour::*channel, int maximum) {
            const int value = mix(channel, &Block::colourA) * (8 - w) + mix(channel, &Block::colourB) * w;
            const int full = maximum * scale;
            return uint8_t((value * 255 + full / 2) / full);
        };
        return {finish(&Colour::r, 31), finish(&Colour::g, 31), finish(&Colour::b, 31),
                punchThrough ? uint8_t(0) : finish(&Colour::a, 15)};
    }

private:
    static constexpr int kBlockHeight = 4;

    static int FloorDivide(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

    const Block& BlockAt(int bx, int by) const
    {
        bx = ((bx % m_BlocksX) + m_BlocksX) % m_BlocksX;
        by = ((by % m_BlocksY) + m_BlocksY) % m_BlocksY;
        return m_Blocks[size_t(by) * m_BlocksX + bx];
    }

    // Weight of a stored 2-bit value, and of any pixel of a 2-bit-per-pixel block.
    int StoredWeight(int x, int y) const
    {
        static constexpr int kWeights[4] = {0, 3, 5, 8};
        const int bx = FloorDivide(x, m_BlockWidth), by = FloorDivide(y, kBlockHeight);
        const Block& block = BlockAt(bx, by);
        const int lx = x - bx * m_BlockWidth, ly = y - by * kBlockHeight;
        const int bit = ly * m_BlockWidth + lx;
        if (!block.modeFlag)
            return (block.modulation >> bit) & 1 ? 8 : 0;
        return kWeights[(block.modulation >> (2 * (bit / 2))) & 3];
    }

    int ModulationWeight(int x, int y, bool& punchThrough) const
    {
        const Block& block = BlockAt(x / m_BlockWidth, y / kBlockHeight);
        const int lx = x % m_BlockWidth, ly = y % kBlockHeight;
        if (!m_TwoBitsPerPixel)
        {
            const uint32_t value = (block.modulation >> (2 * (ly * 4 + lx))) & 3;
            if (!block.modeFlag)
            {
                static constexpr int kWeights[4] = {0, 3, 5, 8};
                return kWeights[value];
            }
            static constexpr int kPunchThroughWeights[4] = {0, 4, 4, 8};
            punchThrough = value == 2;
            return kPunchThroughWeights[value];
        }
        if (!block.modeFlag || ((lx + ly) & 1) == 0)
            return StoredWeight(x, y);
        const int left = StoredWeight(x - 1, y), right = StoredWeight(x + 1, y);
        const int up = StoredWeight(x, y - 1), down = StoredWeight(x, y + 1);
        if ((block.modulation & 1) == 0)
            return (left + right + up + down + 2) / 4;
        if (block.modulation & (1u << 20))
            return (up + down + 1) / 2;
        return (left + right + 1) / 2;
    }

    int m_Width = 0;
    int m_Height = 0;
    int m_BlockWidth;
    bool m_TwoBitsPerPixel;
    int m_BlocksX = 0;
    int m_BlocksY = 0;
    std::vector<Block> m_Blocks;
};
} // namespace

void DecodePVRTC(int width, int height, const uint8_t* source, size_t sourceSize, bool twoBitsPerPixel, bool hasAlpha,
                 int destinationWidth, int destinationHeight, uint8_t* destination)
{
    const PVRTCImage image(width, height, source, sourceSize, twoBitsPerPixel);
    const int columns = std::min(image.Width(), destinationWidth), rows = std::min(image.Height(), destinationHeight);
    for (int y = 0; y < rows; ++y)
    {
        uint8_t* out = destination + size_t(y) * size_t(destinationWidth) * 4;
        for (int x = 0; x < columns; ++x, out += 4)
        {
            RGBA8 pixel = image.Pixel(x, y);
            if (!hasAlpha)
                pixel.a = 255;
            std::memcpy(out, &pixel, 4);
        }
    }
}
} // namespace Tarne
