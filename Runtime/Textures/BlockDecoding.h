#pragma once
// Shared by the 4x4-block decoders: the walk over blocks that clips each decoded block to the
// destination, and the colour helpers they share. Pixels are packed 32-bit words whose bytes
// in memory are red, green, blue, alpha (little-endian: red in the low byte). Internal to
// Runtime/Textures.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Tarne::BlockDecoding
{
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "packed pixels are stored as little-endian words");

constexpr uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}
constexpr uint32_t kAlphaBits = 0xFF000000u;

inline uint32_t Expand5(uint32_t v)
{
    return (v << 3) | (v >> 2);
}
inline uint32_t Expand6(uint32_t v)
{
    return (v << 2) | (v >> 4);
}
inline uint16_t Load16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t Load32(const uint8_t* p)
{
    uint32_t value;
    std::memcpy(&value, p, 4);
    return value;
}

inline uint32_t ReadBigEndian32(const uint8_t* p)
{
    return __builtin_bswap32(Load32(p));
}

// ETC1's intensity modifiers (small, large) by table codeword.
constexpr int kETC1Modifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};

struct RGB
{
    uint32_t r, g, b;
};
inline RGB Expand565(uint32_t c)
{
    return {Expand5((c >> 11) & 31), Expand6((c >> 5) & 63), Expand5(c & 31)};
}
// (a * wa + b * wb) / sum, rounded, per channel; opaque.
inline uint32_t MixOpaque(const RGB& a, const RGB& b, uint32_t wa, uint32_t wb, uint32_t sum)
{
    return Pack((a.r * wa + b.r * wb + sum / 2) / sum, (a.g * wa + b.g * wb + sum / 2) / sum,
                (a.b * wa + b.b * wb + sum / 2) / sum, 255);
}
inline uint32_t PackOpaque(const RGB& c)
{
    return Pack(c.r, c.g, c.b, 255);
}

// Where a decoder writes the 4x4 pixels of one block: row y starts at out + y * pitch bytes.
struct BlockOut
{
    uint8_t* out;
    size_t pitch;

    void Store(int x, int y, uint32_t pixel) const { std::memcpy(out + size_t(y) * pitch + size_t(x) * 4, &pixel, 4); }
    uint32_t Load(int x, int y) const
    {
        uint32_t pixel;
        std::memcpy(&pixel, out + size_t(y) * pitch + size_t(x) * 4, 4);
        return pixel;
    }
};

// Four palette colours as two words, colour i in the (i & 1) half of word i / 2: passed in
// registers, so that the vector forms load no palette from memory just stored by halves.
struct Palette4
{
    uint64_t low = 0;  // colours 0 and 1
    uint64_t high = 0; // colours 2 and 3

    Palette4() = default;
    Palette4(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3)
        : low(c0 | uint64_t(c1) << 32), high(c2 | uint64_t(c3) << 32)
    {
    }
    uint32_t operator[](uint32_t i) const { return uint32_t((i < 2 ? low : high) >> (32 * (i & 1))); }
    Palette4 WithoutAlpha() const
    {
        constexpr uint64_t kColourBits = ~(uint64_t(kAlphaBits) << 32 | kAlphaBits);
        Palette4 p;
        p.low = low & kColourBits;
        p.high = high & kColourBits;
        return p;
    }
};

// ETC1's two sub-blocks: colour sub-block * 4 + index.
struct Palette8
{
    Palette4 first, second;
    uint32_t operator[](uint32_t i) const { return i < 4 ? first[i] : second[i - 4]; }
};

// Whether the AVX2 forms below run: set once from the CPU's features (tests switch it off to
// compare them with the portable forms, which give the same bytes).
extern bool g_UseAVX2;
inline bool UseAVX2()
{
    return g_UseAVX2;
}
void ApplyColourIndicesAVX2(uint32_t indices, Palette4 palette, BlockOut pixels);
void ApplyColourAndAlphaIndicesAVX2(uint32_t colourIndices, Palette4 colours, uint64_t alphas, uint64_t alphaIndices,
                                    BlockOut pixels);
enum class DXTKind
{
    kDXT1,
    kDXT3,
    kDXT5,
};
// A whole DXT block (colour block at 0 for DXT1, at 8 behind the alpha block otherwise).
void DecodeDXTBlockAVX2(const uint8_t* block, DXTKind kind, BlockOut pixels);
// A whole ETC1 block.
void DecodeETC1BlockAVX2(const uint8_t* block, BlockOut pixels);

// Sixteen 2-bit palette indices, row-major, lowest bits first (DXT and ATC colour blocks).
inline void ApplyColourIndices(uint32_t indices, Palette4 palette, BlockOut pixels)
{
    if (UseAVX2())
        return ApplyColourIndicesAVX2(indices, palette, pixels);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x, indices >>= 2)
            pixels.Store(x, y, palette[indices & 3]);
}

// The alpha block of DXT5 and ATC RGBA: two end points and sixteen 3-bit indices, row-major,
// lowest bits first. Returns the eight alphas, alpha i in byte i; indices receives the 48 index bits.
inline uint64_t DecodeAlphaPalette(const uint8_t* block, uint64_t& indices)
{
    const uint32_t a0 = block[0], a1 = block[1];
    uint64_t alphas = a0 | a1 << 8;
    if (a0 > a1)
    {
        for (uint32_t i = 1; i < 7; ++i)
            alphas |= uint64_t(((7 - i) * a0 + i * a1 + 3) / 7) << (8 * (i + 1));
    }
    else
    {
        for (uint32_t i = 1; i < 5; ++i)
            alphas |= uint64_t(((5 - i) * a0 + i * a1 + 2) / 5) << (8 * (i + 1));
        alphas |= uint64_t(255) << 56; // alpha 6 is 0
    }
    std::memcpy(&indices, block, 8);
    indices >>= 16;
    return alphas;
}

// Colours (alpha bits clear) under the alphas of an interpolated alpha block.
inline void ApplyColourAndAlphaIndices(uint32_t colourIndices, Palette4 colours, const uint8_t* alphaBlock,
                                       BlockOut pixels)
{
    uint64_t alphaIndices;
    const uint64_t alphas = DecodeAlphaPalette(alphaBlock, alphaIndices);
    if (UseAVX2())
        return ApplyColourAndAlphaIndicesAVX2(colourIndices, colours, alphas, alphaIndices, pixels);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x, colourIndices >>= 2, alphaIndices >>= 3)
            pixels.Store(x, y, colours[colourIndices & 3] | uint32_t(alphas >> (8 * (alphaIndices & 7))) << 24);
}

// Walks the blocks of a width x height level (blockBytes per 4x4 block, row-major blocks) and
// has decode(block, BlockOut) write each block: straight into the destination where the whole
// block fits, else into a scratch block that is copied out clipped. The caller has checked the
// source size.
template <class DecodeBlock>
void DecodeBlocks(int width, int height, const uint8_t* source, size_t blockBytes, int destinationWidth,
                  int destinationHeight, uint8_t* destination, DecodeBlock&& decode)
{
    const int blocksX = (width + 3) / 4, blocksY = (height + 3) / 4;
    const size_t pitch = size_t(destinationWidth) * 4;
    uint8_t scratch[64];
    for (int by = 0; by < blocksY && by * 4 < destinationHeight; ++by)
    {
        const int rows = std::min(4, destinationHeight - by * 4);
        const uint8_t* block = source + size_t(by) * size_t(blocksX) * blockBytes;
        uint8_t* out = destination + size_t(by) * 4 * pitch;
        for (int bx = 0; bx < blocksX && bx * 4 < destinationWidth; ++bx, block += blockBytes, out += 16)
        {
            const size_t columnBytes = size_t(std::min(4, destinationWidth - bx * 4)) * 4;
            if (rows == 4 && columnBytes == 16)
            {
                decode(block, BlockOut{out, pitch});
                continue;
            }
            decode(block, BlockOut{scratch, 16});
            for (int row = 0; row < rows; ++row)
                std::memcpy(out + size_t(row) * pitch, scratch + row * 16, columnBytes);
        }
    }
}
} // namespace Tarne::BlockDecoding
