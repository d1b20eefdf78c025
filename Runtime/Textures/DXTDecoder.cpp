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
// The four colours of a colour block, opaque.
Palette4 DecodeColourPalette(const uint8_t* block, bool threeColorMode)
{
    const uint16_t c0 = Load16(block), c1 = Load16(block + 2);
    const RGB e0 = Expand565(c0), e1 = Expand565(c1);
    if (!threeColorMode || c0 > c1)
        return {PackOpaque(e0), PackOpaque(e1), MixOpaque(e0, e1, 2, 1, 3), MixOpaque(e0, e1, 1, 2, 3)};
    // Format 10 is uploaded as RGB DXT1 where it is native: black stays opaque, so the decoded
    // picture matches the native one.
    return {PackOpaque(e0), PackOpaque(e1), MixOpaque(e0, e1, 1, 1, 2), Pack(0, 0, 0, 255)};
}
} // namespace

void DecodeDXT1(int width, int height, const uint8_t* source, int destinationWidth, int destinationHeight,
                uint8_t* destination)
{
    if (UseAVX2())
        return DecodeBlocks(
            width, height, source, 8, destinationWidth, destinationHeight, destination,
            [](const uint8_t* block, BlockOut pixels) { DecodeDXTBlockAVX2(block, DXTKind::kDXT1, pixels); });
    DecodeBlocks(width, height, source, 8, destinationWidth, destinationHeight, destination,
                 [](const uint8_t* block, BlockOut pixels) {
                     ApplyColourIndices(Load32(block + 4), DecodeColourPalette(block, true), pixels);
                 });
}

void DecodeDXT3(int width, int height, const uint8_t* source, int destinationWidth, int destinationHeight,
                uint8_t* destination)
{
    if (UseAVX2())
        return DecodeBlocks(
            width, height, source, 16, destinationWidth, destinationHeight, destination,
            [](const uint8_t* block, BlockOut pixels) { DecodeDXTBlockAVX2(block, DXTKind::kDXT3, pixels); });
    DecodeBlocks(width, height, source, 16, destinationWidth, destinationHeight, destination,
                 [](const uint8_t* block, BlockOut pixels) {
                     ApplyColourIndices(Load32(block + 12), DecodeColourPalette(block + 8, false), pixels);
                     uint64_t alphas;
                     std::memcpy(&alphas, block, 8);
                     for (int y = 0; y < 4; ++y)
                         for (int x = 0; x < 4; ++x, alphas >>= 4)
                             pixels.Store(x, y,
                                          (pixels.Load(x, y) & ~kAlphaBits) | uint32_t((alphas & 0xF) * 0x11) << 24);
                 });
}

void DecodeDXT5(int width, int height, const uint8_t* source, int destinationWidth, int destinationHeight,
                uint8_t* destination)
{
    if (UseAVX2())
        return DecodeBlocks(
            width, height, source, 16, destinationWidth, destinationHeight, destination,
            [](const uint8_t* block, BlockOut pixels) { DecodeDXTBlockAVX2(block, DXTKind::kDXT5, pixels); });
    DecodeBlocks(width, height, source, 16, destinationWidth, destinationHeight, destination,
                 [](const uint8_t* block, BlockOut pixels) {
                     ApplyColourAndAlphaIndices(Load32(block + 12),
                                                DecodeColourPalette(block + 8, false).WithoutAlpha(), block, pixels);
                 });
}
} // namespace Tarne
