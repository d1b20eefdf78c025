#pragma once
// Shared by the 4x4-block decoders: the walk over blocks that clips each decoded block to the
// destination, and the colour helpers they share. Internal to Runtime/Textures.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Tarne::BlockDecoding
{
struct RGBA8
{
    uint8_t r, g, b, a;
};
static_assert(sizeof(RGBA8) == 4);

inline uint8_t Expand5(uint32_t v)
{
    return uint8_t((v << 3) | (v >> 2));
}
inline uint8_t Expand6(uint32_t v)
{
    return uint8_t((v << 2) | (v >> 4));
}
inline RGBA8 Expand565(uint32_t c)
{
    return {Expand5((c >> 11) & 31), Expand6((c >> 5) & 63), Expand5(c & 31), 255};
}
inline uint16_t Load16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t Load32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Sixteen 2-bit palette indices, row-major, lowest bits first (DXT and ATC colour blocks).
inline void ApplyColourIndices(const uint8_t* indexBytes, const RGBA8 palette[4], RGBA8 pixels[16])
{
    uint32_t indices = Load32(indexBytes);
    for (int i = 0; i < 16; ++i, indices >>= 2)
        pixels[i] = palette[indices & 3];
}

// The alpha block of DXT5 and ATC RGBA: two end points and sixteen 3-bit indices, row-major.
inline void DecodeInterpolatedAlpha(const uint8_t* block, RGBA8 pixels[16])
{
    const uint32_t a0 = block[0], a1 = block[1];
    uint8_t palette[8] = {uint8_t(a0), uint8_t(a1)};
    if (a0 > a1)
    {
        for (uint32_t i = 1; i < 7; ++i)
            palette[i + 1] = uint8_t(((7 - i) * a0 + i * a1 + 3) / 7);
    }
    else
    {
        for (uint32_t i = 1; i < 5; ++i)
            palette[i + 1] = uint8_t(((5 - i) * a0 + i * a1 + 2) / 5);
        palette[6] = 0;
        palette[7] = 255;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i, bits >>= 3)
        pixels[i].a = palette[bits & 7];
}

// Walks the blocks of a width x height level (blockBytes per 4x4 block, row-major blocks) and
// stores each decoded block, pixels row-major, clipped to the destination. The caller has
// checked the source size.
template <class DecodeBlock>
void DecodeBlocks(int width, int height, const uint8_t* source, size_t blockBytes, int destinationWidth,
                  int destinationHeight, uint8_t* destination, DecodeBlock&& decode)
{
    const int blocksX = (width + 3) / 4, blocksY = (height + 3) / 4;
    const size_t pitch = size_t(destinationWidth) * 4;
    RGBA8 pixels[16];
    for (int by = 0; by < blocksY && by * 4 < destinationHeight; ++by)
    {
        const int rows = std::min(4, destinationHeight - by * 4);
        for (int bx = 0; bx < blocksX && bx * 4 < destinationWidth; ++bx)
        {
            decode(source + (size_t(by) * blocksX + bx) * blockBytes, pixels);
            const size_t columnBytes = size_t(std::min(4, destinationWidth - bx * 4)) * 4;
            uint8_t* out = destination + size_t(by) * 4 * pitch + size_t(bx) * 16;
            for (int row = 0; row < rows; ++row, out += pitch)
                std::memcpy(out, pixels + row * 4, columnBytes);
        }
    }
}
} // namespace Tarne::BlockDecoding
