// S3TC blocks. The colour block: two RGB565 end points, then sixteen 2-bit indices, row-major,
// lowest bits first. In DXT1, c0 > c1 gives four colours (the end points and the points at a
// third and two thirds), otherwise three (the end points and their mean) and black; DXT3 and
// DXT5 always use four. DXT3 puts sixteen explicit 4-bit alphas in front, DXT5 an interpolated
// alpha block.

#include "Runtime/Textures/TextureDecoders.h"

#include "Runtime/Textures/BlockDecoding.h"

namespace Tarne
{
using namespace BlockDecoding;

namespace
{
RGBA8 Mix(const RGBA8& a, const RGBA8& b, uint32_t wa, uint32_t wb, uint32_t sum)
{
    return {uint8_t((a.r * wa + b.r * wb + sum / 2) / sum), uint8_t((a.g * wa + b.g * wb + sum / 2) / sum),
            uint8_t((a.b * wa + b.b * wb + sum / 2) / sum), 255};
}

// Writes red, green and blue of every pixel; alpha is 255.
void DecodeColorBlock(const uint8_t* block, bool threeColorMode, RGBA8 pixels[16])
{
    const uint16_t c0 = Load16(block), c1 = Load16(block + 2);
    RGBA8 palette[4] = {Expand565(c0), Expand565(c1)};
    if (!threeColorMode || c0 > c1)
    {
        palette[2] = Mix(palette[0], palette[1], 2, 1, 3);
        palette[3] = Mix(palette[0], palette[1], 1, 2, 3);
    }
    else
    {
        palette[2] = Mix(palette[0], palette[1], 1, 1, 2);
        // Format 10 is uploaded as RGB DXT1 where it is native: black stays opaque, so the
        // decoded picture matches the native one.
        palette[3] = {0, 0, 0, 255};
    }
    ApplyColourIndices(block + 4, palette, pixels);
}
} // namespace

void DecodeDXT1(int width, int height, const uint8_t* source, int destinationWidth, int destinationHeight,
                uint8_t* destination)
{
    DecodeBlocks(width, height, source, 8, destinationWidth, destinationHeight, destination,
                 [](const uint8_t* block, RGBA8 pixels[16]) { DecodeColorBlock(block, true, pixels); });
}

void DecodeDXT3(int width, int height, const uint8_t* source, int destinationWidth, int destinationHeight,
                uint8_t* destination)
{
    DecodeBlocks(width, height, source, 16, destinationWidth, destinationHeight, destination,
                 [](const uint8_t* block, RGBA8 pixels[16]) {
                     DecodeColorBlock(block + 8, false, pixels);
                     for (int i = 0; i < 16; ++i)
                     {
                         const uint32_t nibble = (block[i / 2] >> (4 * (i & 1))) & 0xF;
                         pixels[i].a = uint8_t(nibble * 0x11);
                     }
                 });
}

void DecodeDXT5(int width, int height, const uint8_t* source, int destinationWidth, int destinationHeight,
                uint8_t* destination)
{
    DecodeBlocks(width, height, source, 16, destinationWidth, destinationHeight, destination,
                 [](const uint8_t* block, RGBA8 pixels[16]) {
                     DecodeColorBlock(block + 8, false, pixels);
                     DecodeInterpolatedAlpha(block, pixels);
                 });
}
} // namespace Tarne
