// AVX2 forms of the block decoders: palettes computed in 16-bit lanes, then eight pixels per
// lookup (vpermd over a palette held in one register), two rows at a time. Chosen at run time;
// every form gives exactly the bytes of the portable one.

#include "Runtime/Textures/BlockDecoding.h"
#include "Runtime/Textures/TextureDecompression.h"

#include <immintrin.h>

#define TARNE_AVX2 __attribute__((target("avx2")))

namespace Tarne
{
namespace BlockDecoding
{
bool g_UseAVX2 = __builtin_cpu_supports("avx2");

namespace
{

// Eight fields of `width` bits each (lanes 0-7 from the lowest), of a word broadcast to all lanes.
TARNE_AVX2 inline __m256i Fields(uint32_t bits, __m256i shifts, int mask)
{
    return _mm256_and_si256(_mm256_srlv_epi32(_mm256_set1_epi32(int(bits)), shifts), _mm256_set1_epi32(mask));
}

TARNE_AVX2 inline void StoreRows(uint8_t* out, size_t pitch, __m256i rows)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(rows));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + pitch), _mm256_extracti128_si256(rows, 1));
}

TARNE_AVX2 inline __m256i FourColours(Palette4 palette)
{
    return _mm256_castsi128_si256(_mm_set_epi64x(int64_t(palette.high), int64_t(palette.low)));
}

TARNE_AVX2 inline __m256i TwoBitShifts()
{
    return _mm256_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14);
}
} // namespace

TARNE_AVX2 void ApplyColourIndicesAVX2(uint32_t indices, Palette4 palette, BlockOut pixels)
{
    const __m256i colours = FourColours(palette);
    StoreRows(pixels.out, pixels.pitch, _mm256_permutevar8x32_epi32(colours, Fields(indices, TwoBitShifts(), 3)));
    StoreRows(pixels.out + 2 * pixels.pitch, pixels.pitch,
              _mm256_permutevar8x32_epi32(colours, Fields(indices >> 16, TwoBitShifts(), 3)));
}

TARNE_AVX2 void ApplyColourAndAlphaIndicesAVX2(uint32_t colourIndices, Palette4 colourPalette, uint64_t alphaBytes,
                                               uint64_t alphaIndices, BlockOut pixels)
{
    const __m256i colours = FourColours(colourPalette);
    const __m256i alphas =
        _mm256_slli_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(int64_t(alphaBytes))), 24);
    const __m256i threeBitShifts = _mm256_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21);
    for (int half = 0; half < 2; ++half)
    {
        const __m256i colour =
            _mm256_permutevar8x32_epi32(colours, Fields(colourIndices >> (16 * half), TwoBitShifts(), 3));
        const __m256i alpha =
            _mm256_permutevar8x32_epi32(alphas, Fields(uint32_t(alphaIndices >> (24 * half)), threeBitShifts, 7));
        StoreRows(pixels.out + size_t(half) * 2 * pixels.pitch, pixels.pitch, _mm256_or_si256(colour, alpha));
    }
}

namespace
{
// The four colours of a DXT colour block as RGBA bytes. x * 21846 >> 16 is x / 3 for x < 767.
TARNE_AVX2 inline __m128i DXTPalette(const uint8_t* colourBlock, bool threeColourMode)
{
    const uint16_t c0 = Load16(colourBlock), c1 = Load16(colourBlock + 2);
    const RGB e0 = Expand565(c0), e1 = Expand565(c1);
    const __m128i v0 = _mm_setr_epi16(short(e0.r), short(e0.g), short(e0.b), 255, short(e0.r), short(e0.g),
                                      short(e0.b), 255);
    const __m128i v1 = _mm_setr_epi16(short(e1.r), short(e1.g), short(e1.b), 255, short(e1.r), short(e1.g),
                                      short(e1.b), 255);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(v0, v1), one);
    __m128i mids;
    if (!threeColourMode || c0 > c1)
    {
        // (2 e0 + e1 + 1) / 3 in lanes 0-3, (e0 + 2 e1 + 1) / 3 in lanes 4-7.
        mids = _mm_mulhi_epu16(_mm_add_epi16(sum, _mm_blend_epi16(v0, v1, 0xF0)), _mm_set1_epi16(21846));
    }
    else
    {
        // (e0 + e1 + 1) / 2, then opaque black.
        mids = _mm_blend_epi16(_mm_srli_epi16(sum, 1), _mm_setr_epi16(0, 0, 0, 0, 0, 0, 0, 255), 0xF0);
    }
    return _mm_packus_epi16(_mm_unpacklo_epi64(v0, v1), mids);
}

// The eight alphas of an interpolated alpha block in the top bytes of eight pixel words.
// x * 9363 >> 16 is x / 7 for x < 1789, x * 13108 >> 16 is x / 5 for x < 1278.
TARNE_AVX2 inline __m256i AlphaPalette(const uint8_t* block)
{
    const __m128i a0 = _mm_set1_epi16(block[0]), a1 = _mm_set1_epi16(block[1]);
    __m128i alphas;
    if (block[0] > block[1])
    {
        const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a0, _mm_setr_epi16(7, 0, 6, 5, 4, 3, 2, 1)),
                                                      _mm_mullo_epi16(a1, _mm_setr_epi16(0, 7, 1, 2, 3, 4, 5, 6))),
                                        _mm_set1_epi16(3));
        alphas = _mm_mulhi_epu16(t, _mm_set1_epi16(9363));
    }
    else
    {
        const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a0, _mm_setr_epi16(5, 0, 4, 3, 2, 1, 0, 0)),
                                                      _mm_mullo_epi16(a1, _mm_setr_epi16(0, 5, 1, 2, 3, 4, 0, 0))),
                                        _mm_set1_epi16(2));
        alphas = _mm_or_si128(_mm_mulhi_epu16(t, _mm_set1_epi16(13108)), _mm_setr_epi16(0, 0, 0, 0, 0, 0, 0, 255));
    }
    return _mm256_slli_epi32(_mm256_cvtepu16_epi32(alphas), 24);
}

TARNE_AVX2 inline __m256i ColourLookup(__m256i colours, uint32_t indices, int half)
{
    return _mm256_permutevar8x32_epi32(colours, Fields(indices >> (16 * half), TwoBitShifts(), 3));
}
} // namespace

TARNE_AVX2 void DecodeDXTBlockAVX2(const uint8_t* block, DXTKind kind, BlockOut pixels)
{
    const uint8_t* colourBlock = kind == DXTKind::kDXT1 ? block : block + 8;
    const __m128i palette = DXTPalette(colourBlock, kind == DXTKind::kDXT1);
    const uint32_t indices = Load32(colourBlock + 4);
    if (kind == DXTKind::kDXT1)
    {
        const __m256i colours = _mm256_castsi128_si256(palette);
        for (int half = 0; half < 2; ++half)
            StoreRows(pixels.out + size_t(half) * 2 * pixels.pitch, pixels.pitch, ColourLookup(colours, indices, half));
        return;
    }
    const __m256i colours = _mm256_castsi128_si256(_mm_and_si128(palette, _mm_set1_epi32(int(~kAlphaBits))));
    if (kind == DXTKind::kDXT3)
    {
        const __m256i nibbleShifts = _mm256_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28);
        for (int half = 0; half < 2; ++half)
        {
            const __m256i nibbles = Fields(Load32(block + 4 * half), nibbleShifts, 15);
            const __m256i alpha = _mm256_slli_epi32(_mm256_or_si256(nibbles, _mm256_slli_epi32(nibbles, 4)), 24);
            StoreRows(pixels.out + size_t(half) * 2 * pixels.pitch, pixels.pitch,
                      _mm256_or_si256(ColourLookup(colours, indices, half), alpha));
        }
        return;
    }
    const __m256i alphas = AlphaPalette(block);
    uint64_t alphaIndices = 0;
    std::memcpy(&alphaIndices, block + 2, 6);
    const __m256i threeBitShifts = _mm256_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21);
    for (int half = 0; half < 2; ++half)
    {
        const __m256i alpha =
            _mm256_permutevar8x32_epi32(alphas, Fields(uint32_t(alphaIndices >> (24 * half)), threeBitShifts, 7));
        StoreRows(pixels.out + size_t(half) * 2 * pixels.pitch, pixels.pitch,
                  _mm256_or_si256(ColourLookup(colours, indices, half), alpha));
    }
}

TARNE_AVX2 void DecodeETC1BlockAVX2(const int base[2][3], const int modifiers[2][2], uint32_t low, bool flip,
                                    BlockOut pixels)
{
    // Per sub-block base + {+small, +large, -small, -large}, clamped by the saturating pack.
    __m128i subBlocks[2];
    for (int sub = 0; sub < 2; ++sub)
    {
        const short r = short(base[sub][0]), g = short(base[sub][1]), b = short(base[sub][2]);
        const short small = short(modifiers[sub][0]), large = short(modifiers[sub][1]);
        const __m128i colour = _mm_setr_epi16(r, g, b, 255, r, g, b, 255);
        const __m128i plus = _mm_setr_epi16(small, small, small, 0, large, large, large, 0);
        subBlocks[sub] = _mm_packus_epi16(_mm_add_epi16(colour, plus), _mm_sub_epi16(colour, plus));
    }
    const __m256i colours = _mm256_set_m128i(subBlocks[1], subBlocks[0]);
    // Pixel x, y has its index bits at x * 4 + y and x * 4 + y + 16.
    const __m256i shifts[2] = {_mm256_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13), _mm256_setr_epi32(2, 6, 10, 14, 3, 7, 11, 15)};
    for (int half = 0; half < 2; ++half)
    {
        const __m256i bits = _mm256_srlv_epi32(_mm256_set1_epi32(int(low)), shifts[half]);
        const __m256i index = _mm256_or_si256(_mm256_and_si256(bits, _mm256_set1_epi32(1)),
                                              _mm256_and_si256(_mm256_srli_epi32(bits, 15), _mm256_set1_epi32(2)));
        // Sub-block 1 is the right half, or with flip the lower half (rows 2 and 3).
        const __m256i sub = flip ? _mm256_set1_epi32(half * 4) : _mm256_setr_epi32(0, 0, 4, 4, 0, 0, 4, 4);
        StoreRows(pixels.out + size_t(half) * 2 * pixels.pitch, pixels.pitch,
                  _mm256_permutevar8x32_epi32(colours, _mm256_or_si256(index, sub)));
    }
}
} // namespace BlockDecoding

void SetTextureDecodersUseSIMD(bool enabled)
{
    BlockDecoding::g_UseAVX2 = enabled && __builtin_cpu_supports("avx2");
}
} // namespace Tarne
