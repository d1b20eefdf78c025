/*
 * Copies, converts, scales and filters rectangles of pixels between image views whose layouts are
 * given as channel masks. Blit reduces a request to a set of kind bits, copies rows directly when
 * no bit is set, and otherwise calls Prepare, which stores the channel moves and picks one row
 * loop. Blit then fills a Row for each destination row and runs that loop on it. Loops with
 * layouts known at compile time fold the moves into constants, while the generic ones read them
 * back from the blitter, so Prepare must come before a loop runs. Sampling positions are 16.16
 * fixed point.
 */
#include "Runtime/Textures/Blitter.h"

#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include <immintrin.h>

namespace Tarne
{
static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian integers");

// The views of a conversion never overlap: without this promise GCC's vectorizer wants run-time
// alias checks, which it does not make at -O2 (clang makes them itself).
#if defined(__clang__)
#define TARNE_NO_LOOP_ALIASING
#else
#define TARNE_NO_LOOP_ALIASING _Pragma("GCC ivdep")
#endif

namespace
{
using ChannelMove = Blitter::ChannelMove;
using Row = Blitter::Row;

struct LuminanceTable
{
    // Byte 0 holds blue's share of gray, byte 1 green's and byte 2 red's; byte 3 stays zero.
    // ConvertPixel relies on this order.
    uint8_t entries[256][4];
};

constexpr LuminanceTable MakeLuminanceTable()
{
    LuminanceTable table{};
    for (int i = 0; i < 256; ++i)
    {
        table.entries[i][0] = uint8_t(int(float(i) * 0.114f));
        table.entries[i][1] = uint8_t(int(float(i) * 0.587f));
        table.entries[i][2] = uint8_t(int(float(i) * 0.299f));
    }
    return table;
}

// Built at compile time: every blit reads the same values, no first-use flag is needed.
constexpr LuminanceTable kLuminance = MakeLuminanceTable();
// Each share is truncated before the sum, so white gives 76 + 149 + 29 = 254. No other colour
// gives more, so a gray value fits the eight bits that the luminance move takes from it.
static_assert(kLuminance.entries[255][2] + kLuminance.entries[255][1] + kLuminance.entries[255][0] == 254);

// One above the highest set bit; 0 for an empty mask.
constexpr int TopPosition(uint32_t mask)
{
    return mask == 0 ? 0 : 32 - std::countl_zero(mask);
}

// Both positions lie in 1..32, so no shift reaches 32.
constexpr ChannelMove MakeMove(uint32_t sourceMask, uint32_t destinationMask)
{
    if (sourceMask == 0 || destinationMask == 0)
        return {};
    // Aligning the top bits keeps the most significant bits of a channel. Red 0xFF (top 8) to
    // 0xF800 (top 16) gives delta 8 and a left shift of 8; blue 0xFF0000 (top 24) to 0x001F (top
    // 5) gives delta -19 and a right shift of 19.
    const int delta = TopPosition(destinationMask) - TopPosition(sourceMask);
    ChannelMove move;
    move.lshift = uint32_t(std::max(delta, 0));
    move.rshift = uint32_t(std::max(-delta, 0));
    // The mask keeps just the destination bits that source bits can reach. Widening 0x1F to 0xFF
    // shifts left by 3 and leaves mask 0xF8, so the lowest three bits stay zero and full intensity
    // becomes 248.
    move.mask = destinationMask & ((sourceMask >> move.rshift) << move.lshift);
    return move.mask == 0 ? ChannelMove{} : move;
}

[[gnu::always_inline]] constexpr uint32_t Move(uint32_t pixel, const ChannelMove& move)
{
    return ((pixel >> move.rshift) << move.lshift) & move.mask;
}

// The per-pixel rule of a conversion, with the filter's per-channel extraction in the same
// slots (see MakeFilterRule).
struct BlitRule
{
    ChannelMove moves[Blitter::kMoveCount];
    uint32_t alphaFill = 0;
};

constexpr BlitRule MakeConversionRule(const PixelLayout& destination, const PixelLayout& source)
{
    BlitRule rule;
    // A single-channel source holds its value under the blue mask; using that mask for all three
    // colours spreads gray over red, green and blue.
    const bool singleSource = source.IsSingleChannel();
    const uint32_t sourceColour[3] = {singleSource ? source.m_BlueMask : source.m_RedMask,
                                      singleSource ? source.m_BlueMask : source.m_GreenMask, source.m_BlueMask};
    if (destination.IsSingleChannel())
    {
        // Colour channels become 8-bit table indices; gray goes into the luminance mask.
        for (int c = 0; c < 3; ++c)
            rule.moves[c] = MakeMove(sourceColour[c], 0xFF);
        rule.moves[Blitter::kMoveLuminance] = MakeMove(0xFF, destination.m_BlueMask);
    }
    else
    {
        const uint32_t destinationColour[3] = {destination.m_RedMask, destination.m_GreenMask, destination.m_BlueMask};
        for (int c = 0; c < 3; ++c)
            rule.moves[c] = MakeMove(sourceColour[c], destinationColour[c]);
    }
    // Alpha comes from one place only: a source with alpha bits uses the move and a zero fill, one
    // without fills every alpha bit of the destination and so becomes opaque. A destination
    // without alpha gets neither.
    rule.moves[Blitter::kMoveAlpha] = MakeMove(source.m_AlphaMask, destination.m_AlphaMask);
    rule.alphaFill = source.m_AlphaMask == 0 ? destination.m_AlphaMask : 0;
    return rule;
}

// Per channel, rshift and lshift pick the eight pixel bits that end at the channel's top bit
// and put them back; the mask keeps only the channel's own bits of the result.
constexpr BlitRule MakeFilterRule(const PixelLayout& layout)
{
    BlitRule rule;
    const uint32_t masks[4] = {layout.m_RedMask, layout.m_GreenMask, layout.m_BlueMask, layout.m_AlphaMask};
    for (int c = 0; c < 4; ++c)
    {
        if (masks[c] == 0)
            continue;
        // RGB565 red has top 16, so it shifts right by 8 and reads bits 8 to 15, with three green
        // bits below the five red ones; blue has top 5 and shifts left by 3. The foreign bits take
        // part in the filter until the mask drops them.
        const int top = TopPosition(masks[c]);
        rule.moves[c].rshift = uint32_t(std::max(top - 8, 0));
        rule.moves[c].lshift = uint32_t(std::max(8 - top, 0));
        rule.moves[c].mask = masks[c];
    }
    return rule;
}

template <int Bytes> [[gnu::always_inline]] inline uint32_t Load(const uint8_t* p)
{
    // Three bytes are joined one by one, so this form never touches a byte outside the pixel and
    // can read the last one of a row.
    if constexpr (Bytes == 3)
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    else
    {
        using Word = std::conditional_t<Bytes == 1, uint8_t, std::conditional_t<Bytes == 2, uint16_t, uint32_t>>;
        Word value;
        std::memcpy(&value, p, Bytes);
        return value;
    }
}

// Loads a pixel that is not the last of its row: a 3-byte pixel is then read as one word.
template <int Bytes> [[gnu::always_inline]] inline uint32_t LoadInside(const uint8_t* p)
{
    if constexpr (Bytes == 3)
    {
        // The fourth byte belongs to the next pixel and is masked off. On the last pixel of an
        // image it could lie past the end of the buffer.
        uint32_t value;
        std::memcpy(&value, p, 4);
        return value & 0xFFFFFFu;
    }
    else
        return Load<Bytes>(p);
}

template <int Bytes> [[gnu::always_inline]] inline void Store(uint8_t* p, uint32_t value)
{
    if constexpr (Bytes == 3)
    {
        p[0] = uint8_t(value);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value >> 16);
    }
    else
    {
        using Word = std::conditional_t<Bytes == 1, uint8_t, std::conditional_t<Bytes == 2, uint16_t, uint32_t>>;
        const Word word = Word(value);
        std::memcpy(p, &word, Bytes);
    }
}

template <bool SingleChannel> [[gnu::always_inline]] inline uint32_t ConvertPixel(uint32_t pixel, const BlitRule& rule)
{
    const uint32_t out = rule.alphaFill | Move(pixel, rule.moves[Blitter::kMoveAlpha]);
    if constexpr (SingleChannel)
    {
        const auto& table = kLuminance.entries;
        // The three moves yield table indices from 0 to 255 here, because MakeConversionRule aims
        // them at 0xFF for a single-channel destination. The template flag must therefore agree
        // with the layout the rule was made for, or an index could exceed the table.
        const uint32_t gray = uint32_t(table[Move(pixel, rule.moves[Blitter::kMoveRed])][2]) +
                              table[Move(pixel, rule.moves[Blitter::kMoveGreen])][1] +
                              table[Move(pixel, rule.moves[Blitter::kMoveBlue])][0];
        return out | Move(gray, rule.moves[Blitter::kMoveLuminance]);
    }
    else
        return out | Move(pixel, rule.moves[Blitter::kMoveRed]) | Move(pixel, rule.moves[Blitter::kMoveGreen]) |
               Move(pixel, rule.moves[Blitter::kMoveBlue]);
}

// ARGB4444 into BGRA32 repeats the alpha nibble instead of leaving its low bits zero.
constexpr uint32_t RepeatAlphaNibble(uint32_t source, uint32_t converted)
{
    // A nibble of 0xA becomes 0xAA and 0xF becomes 0xFF, where the plain move would give 0xA0 and
    // 0xF0. Full alpha thus stays fully opaque; the colour bits pass through as converted.
    return (converted & 0x00FFFFFFu) | ((source >> 12) & 0xFu) * 0x11u << 24;
}

// Converts one row by rule, which the dedicated loops pass as a constant so that the compiler
// folds their shifts and masks. Unscaled rows go in fixed-size chunks of views that do not
// overlap, which the vectorizer takes at -O2.
template <int SourceBytes, int DestinationBytes, bool Point, bool SingleChannel, bool AlphaNibble = false>
[[gnu::always_inline]] inline void ConvertRow(const Row& row, const BlitRule rule)
{
    const auto convert = [rule](uint32_t pixel) {
        const uint32_t out = ConvertPixel<SingleChannel>(pixel, rule);
        return AlphaNibble ? RepeatAlphaNibble(pixel, out) : out;
    };
    uint8_t* __restrict out = row.destination;
    if constexpr (Point)
    {
        int64_t x = row.x;
        for (int k = 0; k < row.count; ++k, x += row.step, out += DestinationBytes)
            Store<DestinationBytes>(out, convert(Load<SourceBytes>(row.source + (x >> 16) * SourceBytes)));
    }
    else
    {
        constexpr int kChunk = 16;
        const uint8_t* __restrict in = row.source;
        // The strict comparison below leaves at least one pixel to the tail loop: a row of 16 runs
        // no chunk at all, a row of 17 runs one chunk and a single tail pixel.
        int k = 0;
        // Every pixel of a chunk has a successor in the row: LoadInside may read into it.
        for (; k + kChunk < row.count; k += kChunk)
            TARNE_NO_LOOP_ALIASING
            for (int i = 0; i < kChunk; ++i)
                Store<DestinationBytes>(out + (k + i) * DestinationBytes,
                                        convert(LoadInside<SourceBytes>(in + (k + i) * SourceBytes)));
        for (; k < row.count; ++k)
            Store<DestinationBytes>(out + k * DestinationBytes, convert(Load<SourceBytes>(in + k * SourceBytes)));
    }
}

BlitRule RuleOf(const Blitter& blitter)
{
    BlitRule rule;
    for (int c = 0; c < Blitter::kMoveCount; ++c)
        rule.moves[c] = blitter.GetMove(Blitter::MoveIndex(c));
    rule.alphaFill = blitter.GetAlphaFill();
    return rule;
}

template <int SourceBytes, int DestinationBytes, bool Point, bool SingleChannel>
void GenericConvertRow(const Blitter& blitter, const Row& row)
{
    ConvertRow<SourceBytes, DestinationBytes, Point, SingleChannel>(row, RuleOf(blitter));
}

template <uint32_t SourceFormat, uint32_t DestinationFormat, bool Point>
[[gnu::always_inline]] inline void DedicatedConvert(const Row& row)
{
    constexpr PixelLayout kSource = GetPixelLayout(SourceFormat);
    constexpr PixelLayout kDestination = GetPixelLayout(DestinationFormat);
    static constexpr BlitRule kRule = MakeConversionRule(kDestination, kSource);
    // Just this pair repeats its alpha nibble; the generic loops leave the low alpha bits zero, so
    // their result for it differs.
    constexpr bool kAlphaNibble = SourceFormat == kTexFormatARGB4444 && DestinationFormat == kTexFormatBGRA32;
    ConvertRow<kSource.BytesPerPixel(), kDestination.BytesPerPixel(), Point, kDestination.IsSingleChannel(),
               kAlphaNibble>(row, kRule);
}

template <uint32_t SourceFormat, uint32_t DestinationFormat, bool Point>
void DedicatedConvertRow(const Blitter&, const Row& row)
{
    DedicatedConvert<SourceFormat, DestinationFormat, Point>(row);
}

// The same loop vectorized eight pixels wide, for CPUs that have AVX2.
template <uint32_t SourceFormat, uint32_t DestinationFormat>
[[gnu::target("avx2")]] void DedicatedConvertRowAVX2(const Blitter&, const Row& row)
{
    DedicatedConvert<SourceFormat, DestinationFormat, false>(row);
}

// RGB24 to RGBA32 (or BGR24 to BGRA32) by byte shuffles, eight pixels a step: compilers do
// not vectorize 3-byte loads on their own.
[[gnu::target("avx2")]] void RGB24ToRGBA32RowAVX2(const Blitter&, const Row& row)
{
    // The shuffle works within each 128-bit half, hence the same pattern twice. An index of -1
    // writes a zero byte, which the OR with opaque turns into full alpha.
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0, 1, 2, -1, 3, 4,
                                            5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    const uint8_t* in = row.source;
    uint8_t* out = row.destination;
    int k = 0;
    // Each half loads 16 bytes for its 4 pixels: the 4 bytes past the second half must still
    // lie in the row, which holds count pixels.
    for (; k + 10 <= row.count; k += 8)
    {
        // At k = 0 the second load covers bytes 12 to 27, which 9 pixels (27 bytes) do not hold
        // but 10 pixels (30 bytes) do.
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * k));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * k + 12));
        const __m256i pixels = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * k),
                            _mm256_or_si256(_mm256_shuffle_epi8(pixels, spread), opaque));
    }
    for (; k < row.count; ++k)
        Store<4>(out + 4 * k, Load<3>(in + 3 * k) | 0xFF000000u);
}

// Eight RGBA32 pixels as RGB565 in the low halves of 32-bit lanes: the generic moves.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i RGBA32ToRGB565Lanes(__m256i p)
{
    // The shifts and masks equal the ones MakeMove derives for this pair: 8 left, 5 right and 19
    // right. No lane exceeds 0xFFFF, so the unsigned saturation of packus leaves it unchanged.
    const __m256i red = _mm256_and_si256(_mm256_slli_epi32(p, 8), _mm256_set1_epi32(0xF800));
    const __m256i green = _mm256_and_si256(_mm256_srli_epi32(p, 5), _mm256_set1_epi32(0x07E0));
    const __m256i blue = _mm256_and_si256(_mm256_srli_epi32(p, 19), _mm256_set1_epi32(0x001F));
    return _mm256_or_si256(_mm256_or_si256(red, green), blue);
}

// RGBA32 to RGB565, sixteen pixels a step.
[[gnu::target("avx2")]] void RGBA32ToRGB565RowAVX2(const Blitter&, const Row& row)
{
    const uint8_t* in = row.source;
    uint8_t* out = row.destination;
    int k = 0;
    for (; k + 16 <= row.count; k += 16)
    {
        const __m256i first = RGBA32ToRGB565Lanes(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * k)));
        const __m256i second =
            RGBA32ToRGB565Lanes(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * k + 32)));
        // packus interleaves the 128-bit halves of its operands: put them back in order.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(first, second), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * k), packed);
    }
    if (k < row.count)
    {
        // The 1 to 15 pixels left go through the constant-rule loop with the same moves. The
        // copied row skips 4 source bytes and 2 destination bytes per finished pixel: after 16
        // pixels, 64 and 32.
        Row rest = row;
        rest.source += 4 * k;
        rest.destination += 2 * k;
        rest.count -= k;
        DedicatedConvert<kTexFormatRGBA32, kTexFormatRGB565, false>(rest);
    }
}

template <int Bytes> void PointCopyRow(const Blitter&, const Row& row)
{
    int64_t x = row.x;
    uint8_t* out = row.destination;
    // Bytes are copied without looking at channels, which works because Blit asks for scaling
    // without conversion just when the two layouts are equal.
    for (int k = 0; k < row.count; ++k, x += row.step, out += Bytes)
        std::memcpy(out, row.source + (x >> 16) * Bytes, Bytes);
}

// The four neighbours of one bilinear sample.
struct Quad
{
    uint32_t topLeft, topRight, bottomLeft, bottomRight;
};

template <int Bytes> [[gnu::always_inline]] inline Quad LoadQuad(const Row& row, int64_t x)
{
    const int64_t left = x >> 16;
    // Magnifying samples the last pixel with a zero weight on its right neighbour: never read
    // past the row for it.
    const int64_t right = std::min<int64_t>(left + 1, row.lastSourceX);
    return {Load<Bytes>(row.source + left * Bytes), Load<Bytes>(row.source + right * Bytes),
            Load<Bytes>(row.sourceBelow + left * Bytes), Load<Bytes>(row.sourceBelow + right * Bytes)};
}

[[gnu::always_inline]] inline uint32_t Lerp16(uint32_t a, uint32_t b, uint32_t weight)
{
    // The weights add up to 65536, so equal inputs come back unchanged. With bytes the sum stays
    // at or below 255 * 65536, which fits 32 bits. 0 and 255 at weight 32768 give 127, as the
    // fraction is cut off.
    return (a * (65536u - weight) + b * weight) >> 16;
}

[[gnu::always_inline]] inline uint32_t FilterPixel(const Quad& q, uint32_t fx, uint32_t fy, const BlitRule& rule)
{
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c)
    {
        const ChannelMove& move = rule.moves[c];
        if (move.mask == 0)
            continue;
        // Brings the channel to the top of a byte, which lets narrow and wide channels share one
        // filter; the line that builds out undoes the shifts in reverse order.
        const auto byte = [&move](uint32_t pixel) { return ((pixel >> move.rshift) << move.lshift) & 0xFFu; };
        // Both rows are blended across first, then the two results downwards. Each blend
        // truncates, so swapping the order could change the low bit of a result.
        const uint32_t upper = Lerp16(byte(q.topLeft), byte(q.topRight), fx);
        const uint32_t lower = Lerp16(byte(q.bottomLeft), byte(q.bottomRight), fx);
        out |= ((Lerp16(upper, lower, fy) >> move.lshift) << move.rshift) & move.mask;
    }
    return out;
}

template <int Bytes> [[gnu::always_inline]] inline void FilterRow(const Row& row, const BlitRule& rule)
{
    int64_t x = row.x;
    uint8_t* out = row.destination;
    for (int k = 0; k < row.count; ++k, x += row.step, out += Bytes)
        Store<Bytes>(out, FilterPixel(LoadQuad<Bytes>(row, x), uint32_t(x & 0xFFFF), row.fraction, rule));
}

template <int Bytes> void GenericFilterRow(const Blitter& blitter, const Row& row)
{
    FilterRow<Bytes>(row, RuleOf(blitter));
}

template <uint32_t Format> void DedicatedFilterRow(const Blitter&, const Row& row)
{
    static constexpr BlitRule kRule = MakeFilterRule(GetPixelLayout(Format));
    FilterRow<GetPixelLayout(Format).BytesPerPixel()>(row, kRule);
}

// Filters each channel at its own width with WeightBits-bit weights, horizontal first: the
// packed 16-bit layouts and BGRA32 filter so.
template <uint32_t Format, int WeightBits> void NarrowWeightFilterRow(const Blitter&, const Row& row)
{
    constexpr PixelLayout kLayout = GetPixelLayout(Format);
    constexpr int kBytes = kLayout.BytesPerPixel();
    constexpr uint32_t kMasks[4] = {kLayout.m_RedMask, kLayout.m_GreenMask, kLayout.m_BlueMask, kLayout.m_AlphaMask};
    // This is the full weight: with 5 bits it is 32, and weights run from 0 to 31. A fraction of
    // 32768 becomes 32768 >> 11 = 16, so a red of 31 blended with 0 gives 31 * 16 >> 5 = 15.
    constexpr uint32_t kOne = 1u << WeightBits;
    const auto lerp = [](uint32_t a, uint32_t b, uint32_t w) { return (a * (kOne - w) + b * w) >> WeightBits; };
    const uint32_t wy = row.fraction >> (16 - WeightBits);
    int64_t x = row.x;
    uint8_t* out = row.destination;
    for (int k = 0; k < row.count; ++k, x += row.step, out += kBytes)
    {
        const Quad q = LoadQuad<kBytes>(row, x);
        const uint32_t wx = uint32_t(x & 0xFFFF) >> (16 - WeightBits);
        uint32_t result = 0;
        for (uint32_t mask : kMasks)
        {
            if (mask == 0)
                continue;
            const int low = std::countr_zero(mask);
            // Unlike FilterPixel, this masks the channel out before blending, so no bits of a
            // neighbouring channel influence it.
            const auto value = [mask, low](uint32_t pixel) { return (pixel & mask) >> low; };
            const uint32_t upper = lerp(value(q.topLeft), value(q.topRight), wx);
            const uint32_t lower = lerp(value(q.bottomLeft), value(q.bottomRight), wx);
            result |= (lerp(upper, lower, wy) << low) & mask;
        }
        Store<kBytes>(out, result);
    }
}

template <bool Point, bool SingleChannel> Blitter::RowLoop SelectGenericConvert(int sourceBytes, int destinationBytes)
{
    // Indexed [source - 1][destination - 1].
    static constexpr Blitter::RowLoop kLoops[4][4] = {
        {&GenericConvertRow<1, 1, Point, SingleChannel>, &GenericConvertRow<1, 2, Point, SingleChannel>,
         &GenericConvertRow<1, 3, Point, SingleChannel>, &GenericConvertRow<1, 4, Point, SingleChannel>},
        {&GenericConvertRow<2, 1, Point, SingleChannel>, &GenericConvertRow<2, 2, Point, SingleChannel>,
         &GenericConvertRow<2, 3, Point, SingleChannel>, &GenericConvertRow<2, 4, Point, SingleChannel>},
        {&GenericConvertRow<3, 1, Point, SingleChannel>, &GenericConvertRow<3, 2, Point, SingleChannel>,
         &GenericConvertRow<3, 3, Point, SingleChannel>, &GenericConvertRow<3, 4, Point, SingleChannel>},
        {&GenericConvertRow<4, 1, Point, SingleChannel>, &GenericConvertRow<4, 2, Point, SingleChannel>,
         &GenericConvertRow<4, 3, Point, SingleChannel>, &GenericConvertRow<4, 4, Point, SingleChannel>},
    };
    // There is no range check here: both sizes have to lie in 1 to 4, which Prepare tests before
    // it calls.
    return kLoops[sourceBytes - 1][destinationBytes - 1];
}

template <bool Point> Blitter::RowLoop SelectGenericConvert(const PixelLayout& destination, int sourceBytes)
{
    const int destinationBytes = destination.BytesPerPixel();
    return destination.IsSingleChannel() ? SelectGenericConvert<Point, true>(sourceBytes, destinationBytes)
                                         : SelectGenericConvert<Point, false>(sourceBytes, destinationBytes);
}

struct DedicatedLoop
{
    uint32_t sourceFormat;
    uint32_t destinationFormat; // the source format again for filters
    int kind;
    Blitter::RowLoop loop;
    Blitter::RowLoop loopAVX2 = nullptr; // the same results on CPUs with AVX2
};

template <uint32_t From, uint32_t To>
constexpr DedicatedLoop Unscaled(Blitter::RowLoop loopAVX2 = &DedicatedConvertRowAVX2<From, To>)
{
    return {From, To, Blitter::kKindConvert, &DedicatedConvertRow<From, To, false>, loopAVX2};
}
template <uint32_t From, uint32_t To> constexpr DedicatedLoop PointScaled()
{
    return {From, To, Blitter::kKindConvert | Blitter::kKindScale, &DedicatedConvertRow<From, To, true>};
}
template <uint32_t Format> constexpr DedicatedLoop Filter(Blitter::RowLoop loop)
{
    return {Format, Format, Blitter::kKindScale | Blitter::kKindFilter, loop};
}

// Raw24 shares RGB24's layout and so its loops.
constexpr DedicatedLoop kDedicatedLoops[] = {
    Unscaled<kTexFormatRGBA32, kTexFormatBGRA32>(),
    Unscaled<kTexFormatBGRA32, kTexFormatRGBA32>(),
    Unscaled<kTexFormatRGB24, kTexFormatRGBA32>(&RGB24ToRGBA32RowAVX2),
    Unscaled<kTexFormatRGB24, kTexFormatBGRA32>(),
    Unscaled<kTexFormatRGBA32, kTexFormatRGB565>(&RGBA32ToRGB565RowAVX2),
    Unscaled<kTexFormatRGBA32, kTexFormatARGB32>(),
    Unscaled<kTexFormatARGB32, kTexFormatRGBA32>(),
    Unscaled<kTexFormatARGB4444, kTexFormatBGRA32>(),
    PointScaled<kTexFormatARGB4444, kTexFormatBGRA32>(),
    PointScaled<kTexFormatRGBA32, kTexFormatBGRA32>(),
    PointScaled<kTexFormatRGB24, kTexFormatRGBA32>(),
    Filter<kTexFormatAlpha8>(&DedicatedFilterRow<kTexFormatAlpha8>),
    Filter<kTexFormatRGB24>(&DedicatedFilterRow<kTexFormatRGB24>),
    Filter<kTexFormatRGBA32>(&DedicatedFilterRow<kTexFormatRGBA32>),
    Filter<kTexFormatARGB32>(&DedicatedFilterRow<kTexFormatARGB32>),
    Filter<kTexFormatRGB565>(&NarrowWeightFilterRow<kTexFormatRGB565, 5>),
    Filter<kTexFormatARGB4444>(&NarrowWeightFilterRow<kTexFormatARGB4444, 4>),
    Filter<kTexFormatBGRA32>(&NarrowWeightFilterRow<kTexFormatBGRA32, 8>),
};

bool HasAVX2()
{
    // The CPU's features may be asked for before the runtime's start-up code has read them.
    static const bool supported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return supported;
}

Blitter::RowLoop FindDedicatedLoop(const PixelLayout& destination, const PixelLayout& source, int kind, bool useAVX2)
{
    // Layouts are compared, not format numbers, so a format whose layout equals a listed one gets
    // its loop too. The kind has to match exactly, and the first match wins.
    for (const DedicatedLoop& entry : kDedicatedLoops)
        if (entry.kind == kind && GetPixelLayout(entry.sourceFormat) == source &&
            GetPixelLayout(entry.destinationFormat) == destination)
            return useAVX2 && entry.loopAVX2 != nullptr ? entry.loopAVX2 : entry.loop;
    return nullptr;
}

// 16.16 sampling of one axis from source extent S to destination extent D.
struct Axis
{
    int64_t start;
    int64_t step;
};

Axis Stepping(int source, int destination, bool filter)
{
    const int64_t scaled = int64_t(source) << 16;
    // Point sampling reads at the centres of the destination pixels: 4 to 2 gives start 1.0 and
    // step 2.0, so pixels 1 and 3; 2 to 4 gives start 0.25 and step 0.5, so pixels 0, 0, 1 and 1.
    if (!filter)
        return {scaled / destination / 2, scaled / destination};
    // Shrinking also uses centres, moved back by half a source pixel (32768) because the blend
    // weighs from a pixel's own position. 4 to 2 starts at 0.5 with step 2.0 and averages pixels 0
    // and 1, then 2 and 3. The step is at least 1.0 here, so the start is never negative.
    if (destination < source)
        return {scaled / destination / 2 - 32768, scaled / destination};
    // Enlarging maps the end pixels onto each other: 3 to 5 steps by 0.5 from 0 to 2. An axis of
    // several pixels that keeps its size steps by exactly 1.0 with zero fractions. The max avoids
    // a division by zero when the destination is one pixel long.
    return {0, (int64_t(source - 1) << 16) / std::max(destination - 1, 1)};
}
} // namespace

const uint8_t (&Blitter::GetLuminanceTable())[256][4]
{
    return kLuminance.entries;
}

void Blitter::Prepare(const PixelLayout& destination, const PixelLayout& source, int kind)
{
    m_Destination = destination;
    m_Source = source;
    m_Kind = kind;
    // A null loop is the sign that nothing fits; Blit tests it and then draws nothing.
    m_Loop = nullptr;
    // Filtering keeps the layout, so its rule comes from the source alone. The moves are stored
    // for every kind, as the generic loops fetch them through RuleOf when they run.
    const BlitRule rule = (kind & kKindFilter) != 0 ? MakeFilterRule(source) : MakeConversionRule(destination, source);
    std::copy(std::begin(rule.moves), std::end(rule.moves), m_Moves);
    m_AlphaFill = rule.alphaFill;

    const int sourceBytes = source.BytesPerPixel();
    const int destinationBytes = destination.BytesPerPixel();
    // The loop tables are indexed by size minus one, so sizes outside 1 to 4 have to stop here.
    if (sourceBytes < 1 || sourceBytes > 4 || destinationBytes < 1 || destinationBytes > 4)
        return;
    // Dedicated loops are tried first unless m_Loops is kGenericLoops; their AVX2 versions need
    // both kFastestLoops and a CPU that has AVX2.
    if (m_Loops != kGenericLoops)
        m_Loop = FindDedicatedLoop(destination, source, kind, m_Loops == kFastestLoops && HasAVX2());
    if (m_Loop != nullptr)
        return;
    switch (kind)
    {
    case kKindScale:
    {
        static constexpr RowLoop kCopies[4] = {&PointCopyRow<1>, &PointCopyRow<2>, &PointCopyRow<3>, &PointCopyRow<4>};
        m_Loop = kCopies[sourceBytes - 1];
        break;
    }
    case kKindConvert: m_Loop = SelectGenericConvert<false>(destination, sourceBytes); break;
    case kKindConvert | kKindScale: m_Loop = SelectGenericConvert<true>(destination, sourceBytes); break;
    case kKindScale | kKindFilter:
    {
        static constexpr RowLoop kFilters[4] = {&GenericFilterRow<1>, &GenericFilterRow<2>, &GenericFilterRow<3>,
                                                &GenericFilterRow<4>};
        m_Loop = kFilters[sourceBytes - 1];
        break;
    }
    // Kind 0 and a filter bit joined with the convert bit have no loop. Blit never passes either:
    // it handles the first itself and clears the filter bit for the second.
    default: break;
    }
}

void Blitter::Blit(const BlitView& destination, const BlitView& source, BlitMode mode)
{
    const ImageView& to = destination.view;
    const ImageView& from = source.view;
    if (!to.HasPixels() || !from.HasPixels() || to.m_Width <= 0 || to.m_Height <= 0 || from.m_Width <= 0 ||
        from.m_Height <= 0)
        return;

    // Zero means equal layouts and no scaling. When sizes differ under a mode that is neither
    // point nor bilinear scaling, no scale bit is set and just the overlap, counted from the first
    // pixel and row, is transferred.
    int kind = destination.layout == source.layout ? 0 : kKindConvert;
    if (to.m_Width != from.m_Width || to.m_Height != from.m_Height)
    {
        if (mode == kBlitPointScale)
            kind |= kKindScale;
        else if (mode == kBlitBilinearScale)
            kind |= kKindScale | kKindFilter;
    }
    const int rows = std::min(to.m_Height, from.m_Height);
    if (kind == 0)
    {
        // Any layout, the float one included, copies row by row.
        const size_t rowBytes = size_t(std::min(to.m_Width, from.m_Width)) * size_t(source.layout.BytesPerPixel());
        // memmove tolerates a source row that overlaps its own destination row. The offset is
        // computed as ptrdiff_t so that large images do not overflow int.
        for (int y = 0; y < rows; ++y)
            std::memmove(to.m_Image + std::ptrdiff_t(y) * to.m_RowBytes,
                         from.m_Image + std::ptrdiff_t(y) * from.m_RowBytes, rowBytes);
        return;
    }
    if (!destination.layout.IsInteger() || !source.layout.IsInteger())
    {
        ErrorAtLine("Float blitting is not supported in the standalone player", __LINE__);
        return;
    }
    // A conversion never filters: it point-samples instead.
    if ((kind & kKindConvert) != 0)
        kind &= ~kKindFilter;
    Prepare(destination.layout, source.layout, kind);
    if (m_Loop == nullptr)
        return;

    Row row{};
    row.lastSourceX = from.m_Width - 1;
    if ((kind & kKindScale) == 0)
    {
        row.count = std::min(to.m_Width, from.m_Width);
        row.step = 65536;
        for (int y = 0; y < rows; ++y)
        {
            row.destination = to.m_Image + std::ptrdiff_t(y) * to.m_RowBytes;
            row.source = row.sourceBelow = from.m_Image + std::ptrdiff_t(y) * from.m_RowBytes;
            m_Loop(*this, row);
        }
        return;
    }

    const bool filter = (kind & kKindFilter) != 0;
    const Axis horizontal = Stepping(from.m_Width, to.m_Width, filter);
    const Axis vertical = Stepping(from.m_Height, to.m_Height, filter);
    row.count = to.m_Width;
    row.x = horizontal.start;
    row.step = horizontal.step;
    for (int y = 0; y < to.m_Height; ++y)
    {
        // Computed afresh from y, in 64 bits. With 4 rows filtered to 2, y = 1 gives v = 2.5: rows
        // 2 and 3 are blended with fraction 32768.
        const int64_t v = vertical.start + int64_t(y) * vertical.step;
        const int sourceY = int(v >> 16);
        // Enlarging can land exactly on the last source row with fraction zero; the clamp keeps
        // the row below inside the image.
        const int belowY = std::min(sourceY + 1, from.m_Height - 1);
        row.destination = to.m_Image + std::ptrdiff_t(y) * to.m_RowBytes;
        row.source = from.m_Image + std::ptrdiff_t(sourceY) * from.m_RowBytes;
        row.sourceBelow = from.m_Image + std::ptrdiff_t(belowY) * from.m_RowBytes;
        row.fraction = uint32_t(v & 0xFFFF);
        m_Loop(*this, row);
    }
}
} // namespace Tarne
