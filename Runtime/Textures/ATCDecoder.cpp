// ATC blocks, laid out as DXT1 and DXT5: a colour block of two end points and sixteen 2-bit
// indices, row-major, lowest bits first, behind an interpolated alpha block for ATC RGBA. The
// first end point is RGB555 whose top bit selects the method: 0 interpolates the end points at
// 3/8 and 5/8; 1 gives black, c0 - c1 / 4, c0 and c1.

#include "Runtime/Textures/BlockDecoding.h"
#include "Runtime/Textures/TextureDecoders.h"

namespace Tarne
{
using namespace BlockDecoding;

namespace
{
void DecodeATCColorBlock(const uint8_t* block, RGBA8 pixels[16])
{
    const uint16_t raw0 = Load16(block);
    const RGBA8 c0 = {Expand5((raw0 >> 10) & 31), Expand5((raw0 >> 5) & 31), Expand5(raw0 & 31), 255};
    const RGBA8 c1 = Expand565(Load16(block + 2));
    RGBA8 palette[4];
    if (raw0 & 0x8000)
    {
        auto lessQuarter = [](uint8_t a, uint8_t b) { return uint8_t(std::max(int(a) - int(b) / 4, 0)); };
        palette[0] = {0, 0, 0, 255};
        palette[1] = {lessQuarter(c0.r, c1.r), lessQuarter(c0.g, c1.g), lessQuarter(c0.b, c1.b), 255};
        palette[2] = c0;
        palette[3] = c1;
    }
    else
    {
        auto mix = [](uint8_t a, uint8_t b, int wa) { return uint8_t((a * wa + b * (8 - wa) + 4) / 8); };
        palette[0] = c0;
        palette[1] = {mix(c0.r, c1.r, 5), mix(c0.g, c1.g, 5), mix(c0.b, c1.b, 5), 255};
        palette[2] = {mix(c0.r, c1.r, 3), mix(c0.g, c1.g, 3), mix(c0.b, c1.b, 3), 255};
        palette[3] = c1;
    }
    ApplyColourIndices(block + 4, palette, pixels);
}
} // namespace

void DecodeATCRGB(int width, int height, const uint8_t* source, int destinationWidth, int destinationHeight,
                  uint8_t* destination)
{
    DecodeBlocks(width, height, source, 8, destinationWidth, destinationHeight, destination, &DecodeATCColorBlock);
}

void DecodeATCRGBA(int width, int height, const uint8_t* source, int destinationWidth, int destinationHeight,
                   uint8_t* destination)
{
    DecodeBlocks(width, height, source, 16, destinationWidth, destinationHeight, destination,
                 [](const uint8_t* block, RGBA8 pixels[16]) {
                     DecodeATCColorBlock(block + 8, pixels);
                     DecodeInterpolatedAlpha(block, pixels);
                 });
}
} // namespace Tarne
