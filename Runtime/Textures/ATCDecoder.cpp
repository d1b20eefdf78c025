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
Palette4 DecodeATCPalette(const uint8_t* block)
{
    const uint16_t raw0 = Load16(block);
    const RGB c0 = {Expand5((raw0 >> 10) & 31), Expand5((raw0 >> 5) & 31), Expand5(raw0 & 31)};
    const RGB c1 = Expand565(Load16(block + 2));
    if (raw0 & 0x8000)
    {
        auto lessQuarter = [](uint32_t a, uint32_t b) { return a > b / 4 ? a - b / 4 : 0; };
        return {Pack(0, 0, 0, 255),
                Pack(lessQuarter(c0.r, c1.r), lessQuarter(c0.g, c1.g), lessQuarter(c0.b, c1.b), 255), PackOpaque(c0),
                PackOpaque(c1)};
    }
    return {PackOpaque(c0), MixOpaque(c0, c1, 5, 3, 8), MixOpaque(c0, c1, 3, 5, 8), PackOpaque(c1)};
}
} // namespace

void DecodeATCRGB(int width, int height, const uint8_t* source, int destinationWidth, int destinationHeight,
                  uint8_t* destination)
{
    DecodeBlocks(width, height, source, 8, destinationWidth, destinationHeight, destination,
                 [](const uint8_t* block, BlockOut pixels) {
                     ApplyColourIndices(Load32(block + 4), DecodeATCPalette(block), pixels);
                 });
}

void DecodeATCRGBA(int width, int height, const uint8_t* source, int destinationWidth, int destinationHeight,
                   uint8_t* destination)
{
    DecodeBlocks(width, height, source, 16, destinationWidth, destinationHeight, destination,
                 [](const uint8_t* block, BlockOut pixels) {
                     ApplyColourAndAlphaIndices(Load32(block + 12), DecodeATCPalette(block + 8).WithoutAlpha(), block,
                                                pixels);
                 });
}
} // namespace Tarne
