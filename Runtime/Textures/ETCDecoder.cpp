// ETC1 blocks: 64 bits, big-endian. The upper half holds two base colours (individual: two
// RGB444; differential: an RGB555 and a signed 3-bit delta per channel), two 3-bit table
// codewords, the differential bit (33) and the flip bit (32: the two sub-blocks are 2x4 side by
// side, or with flip 4x2 one above the other). The lower half holds a 2-bit index per pixel,
// column-major (pixel x, y at bit x * 4 + y), most significant bits in bits 16-31.

#include "Runtime/Textures/BlockDecoding.h"
#include "Runtime/Textures/TextureDecoders.h"

namespace Tarne
{
using namespace BlockDecoding;

namespace
{
inline uint32_t Clamp255(int v)
{
    return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

void DecodeETC1Block(const uint8_t* block, BlockOut pixels)
{
    const uint32_t high = ReadBigEndian32(block), low = ReadBigEndian32(block + 4);
    // Both readings of the base colours, selected without a branch (blocks of either kind mix
    // freely in a texture).
    const uint32_t differential = 0u - ((high >> 1) & 1);
    int base[2][3];
    for (int c = 0; c < 3; ++c)
    {
        const int shift = 24 - 8 * c;
        const uint32_t first = (high >> (shift + 3)) & 31;
        const int delta = int(((high >> shift) & 7) ^ 4) - 4;
        // The sum stays in 0..31 in valid data; damaged data wraps within 5 bits.
        const uint32_t second = uint32_t(int(first) + delta) & 31;
        const uint32_t individual0 = ((high >> (shift + 4)) & 15) * 17, individual1 = ((high >> shift) & 15) * 17;
        base[0][c] = int((Expand5(first) & differential) | (individual0 & ~differential));
        base[1][c] = int((Expand5(second) & differential) | (individual1 & ~differential));
    }
    const bool flip = (high & 1) != 0;
    const int modifiers[2][2] = {{kETC1Modifiers[(high >> 5) & 7][0], kETC1Modifiers[(high >> 5) & 7][1]},
                                 {kETC1Modifiers[(high >> 2) & 7][0], kETC1Modifiers[(high >> 2) & 7][1]}};
    // The four colours of each sub-block, by pixel index: 0 +small, 1 +large, 2 -small, 3 -large.
    auto subBlock = [&](int sub) {
        auto colour = [&](int offset) {
            return Pack(Clamp255(base[sub][0] + offset), Clamp255(base[sub][1] + offset),
                        Clamp255(base[sub][2] + offset), 255);
        };
        return Palette4(colour(modifiers[sub][0]), colour(modifiers[sub][1]), colour(-modifiers[sub][0]),
                        colour(-modifiers[sub][1]));
    };
    const Palette8 palette = {subBlock(0), subBlock(1)};
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            const int bit = x * 4 + y;
            const uint32_t sub = flip ? (y >= 2) : (x >= 2);
            const uint32_t index = (((low >> (bit + 16)) & 1) << 1) | ((low >> bit) & 1);
            pixels.Store(x, y, palette[sub * 4 + index]);
        }
    }
}
} // namespace

void DecodeETC1(int width, int height, const uint8_t* source, int destinationWidth, int destinationHeight,
                uint8_t* destination)
{
    if (UseAVX2())
        return DecodeBlocks(width, height, source, 8, destinationWidth, destinationHeight, destination,
                            [](const uint8_t* block, BlockOut pixels) { DecodeETC1BlockAVX2(block, pixels); });
    DecodeBlocks(width, height, source, 8, destinationWidth, destinationHeight, destination,
                 [](const uint8_t* block, BlockOut pixels) { DecodeETC1Block(block, pixels); });
}
} // namespace Tarne
