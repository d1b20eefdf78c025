// AVX2 forms of the block decoders: palettes computed in vector lanes, then eight pixels per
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
namespace
{
// The CPU's features may be asked for before the runtime's own start-up code has read them.
bool HasAVX2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

// Eight fields of a word, lane i being (bits >> shifts[i]) & mask.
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

// The four colours of a DXT colour block as RGBA bytes, all in 32-bit lanes: lanes 0-3 hold
// the red, green, blue and alpha of one colour, lanes 4-7 of another.
TARNE_AVX2 inline __m128i DXTPalette(const uint8_t* colourBlock, bool threeColourMode)
{
    const uint32_t ends = Load32(colourBlock);
    const __m256i fields =
        _mm256_and_si256(_mm256_srlv_epi32(_mm256_set1_epi32(int(ends)), _mm256_setr_epi32(11, 5, 0, 0, 27, 21, 16, 0)),
                         _mm256_setr_epi32(31, 63, 31, 0, 31, 63, 31, 0));
    const __m256i endPoints =
        _mm256_or_si256(_mm256_or_si256(_mm256_sllv_epi32(fields, _mm256_setr_epi32(3, 2, 3, 0, 3, 2, 3, 0)),
                                        _mm256_srlv_epi32(fields, _mm256_setr_epi32(2, 4, 2, 0, 2, 4, 2, 0))),
                        _mm256_setr_epi32(0, 0, 0, 255, 0, 0, 0, 255));
    const __m256i e0 = _mm256_permute4x64_epi64(endPoints, 0x44), e1 = _mm256_permute4x64_epi64(endPoints, 0xEE);
    const __m256i sum = _mm256_add_epi32(_mm256_add_epi32(e0, e1), _mm256_set1_epi32(1));
    // (2 e0 + e1 + 1) / 3 and (e0 + 2 e1 + 1) / 3 (x * 21846 >> 16 is x / 3 for x < 767); or
    // (e0 + e1 + 1) / 2 and opaque black.
    const __m256i thirds = _mm256_srli_epi32(
        _mm256_mullo_epi32(_mm256_add_epi32(sum, _mm256_blend_epi32(e0, e1, 0xF0)), _mm256_set1_epi32(21846)), 16);
    const __m256i halves =
        _mm256_blend_epi32(_mm256_srli_epi32(sum, 1), _mm256_setr_epi32(0, 0, 0, 0, 0, 0, 0, 255), 0xF0);
    const bool fourColours = !threeColourMode || (ends & 0xFFFF) > (ends >> 16);
    const __m256i mids = _mm256_blendv_epi8(halves, thirds, _mm256_set1_epi32(-int(fourColours)));
    // Lanes of 16 bits: [c0, c2 | c1, c3]; then bytes [c0, c2, c0, c2 | c1, c3, c1, c3].
    const __m256i words = _mm256_packus_epi32(endPoints, mids);
    const __m256i bytes = _mm256_packus_epi16(words, words);
    return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 0, 0, 0, 0)));
}

// The eight alphas of an interpolated alpha block in the top bytes of eight pixel words.
// x * 9363 >> 16 is x / 7 for x < 1789, x * 13108 >> 16 is x / 5 for x < 1278.
TARNE_AVX2 inline __m256i AlphaPalette(const uint8_t* block)
{
    // Both modes, selected without a branch (either turns up in any texture).
    const __m128i a0 = _mm_set1_epi16(block[0]), a1 = _mm_set1_epi16(block[1]);
    const __m128i eight = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a0, _mm_setr_epi16(7, 0, 6, 5, 4, 3, 2, 1)),
                                                      _mm_mullo_epi16(a1, _mm_setr_epi16(0, 7, 1, 2, 3, 4, 5, 6))),
                                        _mm_set1_epi16(3));
    const __m128i six = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a0, _mm_setr_epi16(5, 0, 4, 3, 2, 1, 0, 0)),
                                                    _mm_mullo_epi16(a1, _mm_setr_epi16(0, 5, 1, 2, 3, 4, 0, 0))),
                                      _mm_set1_epi16(2));
    const __m128i alphas = _mm_blendv_epi8(
        _mm_or_si128(_mm_mulhi_epu16(six, _mm_set1_epi16(13108)), _mm_setr_epi16(0, 0, 0, 0, 0, 0, 0, 255)),
        _mm_mulhi_epu16(eight, _mm_set1_epi16(9363)), _mm_cmpgt_epi16(a0, a1));
    return _mm256_slli_epi32(_mm256_cvtepu16_epi32(alphas), 24);
}

// The small (0) or large (1) ETC1 modifiers of the eight table codewords.
TARNE_AVX2 inline __m256i ModifierColumn(int which)
{
    const auto& m = kETC1Modifiers;
    return _mm256_setr_epi32(m[0][which], m[1][which], m[2][which], m[3][which], m[4][which], m[5][which], m[6][which],
                             m[7][which]);
}

TARNE_AVX2 inline __m256i ColourLookup(__m256i colours, uint32_t indices, int half)
{
    return _mm256_permutevar8x32_epi32(colours, Fields(indices >> (16 * half), TwoBitShifts(), 3));
}
} // namespace

bool g_UseAVX2 = HasAVX2();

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
    const __m256i alphas = _mm256_slli_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(int64_t(alphaBytes))), 24);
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
    // One 8-byte load: two narrower copies into a word would stall the load behind them.
    uint64_t alphaIndices;
    std::memcpy(&alphaIndices, block, 8);
    alphaIndices >>= 16;
    const __m256i threeBitShifts = _mm256_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21);
    for (int half = 0; half < 2; ++half)
    {
        const __m256i alpha =
            _mm256_permutevar8x32_epi32(alphas, Fields(uint32_t(alphaIndices >> (24 * half)), threeBitShifts, 7));
        StoreRows(pixels.out + size_t(half) * 2 * pixels.pitch, pixels.pitch,
                  _mm256_or_si256(ColourLookup(colours, indices, half), alpha));
    }
}

TARNE_AVX2 void DecodeETC1BlockAVX2(const uint8_t* block, BlockOut pixels)
{
    const uint32_t high = ReadBigEndian32(block), low = ReadBigEndian32(block + 4);
    // Lanes 0-2 the red, green and blue of sub-block 0, lanes 4-6 those of sub-block 1.
    const __m256i word = _mm256_set1_epi32(int(high));
    const __m256i individual =
        _mm256_mullo_epi32(_mm256_and_si256(_mm256_srlv_epi32(word, _mm256_setr_epi32(28, 20, 12, 0, 24, 16, 8, 0)),
                                            _mm256_set1_epi32(15)),
                           _mm256_set1_epi32(17));
    const __m256i first = _mm256_and_si256(_mm256_srlv_epi32(word, _mm256_setr_epi32(27, 19, 11, 0, 27, 19, 11, 0)),
                                           _mm256_set1_epi32(31));
    const __m256i delta = _mm256_sub_epi32(
        _mm256_xor_si256(_mm256_and_si256(_mm256_srlv_epi32(word, _mm256_setr_epi32(0, 0, 0, 0, 24, 16, 8, 0)),
                                          _mm256_set1_epi32(7)),
                         _mm256_set1_epi32(4)),
        _mm256_set1_epi32(4));
    // Sub-block 0 takes no delta; the sum wraps within 5 bits as the portable form does.
    const __m256i fiveBits =
        _mm256_and_si256(_mm256_add_epi32(first, _mm256_and_si256(delta, _mm256_setr_epi32(0, 0, 0, 0, -1, -1, -1, 0))),
                         _mm256_set1_epi32(31));
    const __m256i differential = _mm256_or_si256(_mm256_slli_epi32(fiveBits, 3), _mm256_srli_epi32(fiveBits, 2));
    const __m256i isDifferential = _mm256_set1_epi32(-int((high >> 1) & 1));
    const __m256i opaque = _mm256_setr_epi32(0, 0, 0, 255, 0, 0, 0, 255);
    const __m256i rgbLanes = _mm256_setr_epi32(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m256i base = _mm256_or_si256(
        _mm256_and_si256(_mm256_blendv_epi8(individual, differential, isDifferential), rgbLanes), opaque);
    // Each lane's modifiers from its sub-block's table codeword.
    const __m256i codewords =
        _mm256_blend_epi32(_mm256_set1_epi32(int((high >> 5) & 7)), _mm256_set1_epi32(int((high >> 2) & 7)), 0xF0);
    const __m256i small = _mm256_and_si256(_mm256_permutevar8x32_epi32(ModifierColumn(0), codewords), rgbLanes);
    const __m256i large = _mm256_and_si256(_mm256_permutevar8x32_epi32(ModifierColumn(1), codewords), rgbLanes);
    // Pixel indices 0 +small, 1 +large, 2 -small, 3 -large; the two saturating packs clamp to
    // 0..255 and leave colour sub-block * 4 + index in lane order.
    const __m256i plus = _mm256_packus_epi32(_mm256_add_epi32(base, small), _mm256_add_epi32(base, large));
    const __m256i minus = _mm256_packus_epi32(_mm256_sub_epi32(base, small), _mm256_sub_epi32(base, large));
    const __m256i colours = _mm256_packus_epi16(plus, minus);
    const bool flip = (high & 1) != 0;
    // Pixel x, y has its index bits at x * 4 + y and x * 4 + y + 16.
    const __m256i shifts[2] = {_mm256_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13),
                               _mm256_setr_epi32(2, 6, 10, 14, 3, 7, 11, 15)};
    for (int half = 0; half < 2; ++half)
    {
        const __m256i bits = _mm256_srlv_epi32(_mm256_set1_epi32(int(low)), shifts[half]);
        const __m256i index = _mm256_or_si256(_mm256_and_si256(bits, _mm256_set1_epi32(1)),
                                              _mm256_and_si256(_mm256_srli_epi32(bits, 15), _mm256_set1_epi32(2)));
        // Sub-block 1 is the right half, or with flip the lower half (rows 2 and 3).
        const __m256i sub = _mm256_blendv_epi8(_mm256_setr_epi32(0, 0, 4, 4, 0, 0, 4, 4), _mm256_set1_epi32(half * 4),
                                               _mm256_set1_epi32(-int(flip)));
        StoreRows(pixels.out + size_t(half) * 2 * pixels.pitch, pixels.pitch,
                  _mm256_permutevar8x32_epi32(colours, _mm256_or_si256(index, sub)));
    }
}
} // namespace BlockDecoding

void SetTextureDecodersUseSIMD(bool enabled)
{
    BlockDecoding::g_UseAVX2 = enabled && BlockDecoding::HasAVX2();
}
} // namespace Tarne
