// Blits of one 1024 x 1024 image beside a memcpy of the destination's bytes, the floor any
// conversion's output costs. Goal: each conversion within 3 times the copy of its destination
// size (RGBA32 -> BGRA32 and RGB24 -> RGBA32 beside 4 MiB, RGBA32 -> RGB565 beside 2 MiB). The
// bilinear halving to 512 x 512 is shown beside the copy of its 1 MiB. The fairer floor of
// RGBA32 -> RGB565 moves the same bytes as the blit, reading the 4 MiB source and writing the
// 2 MiB destination (keeping each pixel's low half); goal: that blit within 1.5 times it.

#include "Runtime/Textures/ImageView.h"
#include "Runtime/Textures/TextureFormat.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <emmintrin.h>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kSide = 1024;

struct Pixels
{
    Pixels(int side, uint32_t format) : side(side), format(format)
    {
        bytes.resize(size_t(CalculateImageSize(side, side, int32_t(format))));
        uint32_t seed = 12345;
        for (uint8_t& b : bytes)
        {
            seed = seed * 1664525u + 1013904223u;
            b = uint8_t(seed >> 24);
        }
    }
    ImageView View()
    {
        ImageView view;
        view.Init(side, side, GetRowBytes(side, int32_t(format)), format, bytes.data());
        return view;
    }

    int side;
    uint32_t format;
    std::vector<uint8_t> bytes;
};

void Blit(benchmark::State& state, uint32_t from, uint32_t to, int destinationSide, BlitMode mode)
{
    Pixels source(kSide, from);
    Pixels destination(destinationSide, to);
    const ImageView sourceView = source.View();
    const ImageView destinationView = destination.View();
    for (auto _ : state)
    {
        ImageView::BlitImage(destinationView, sourceView, mode);
        benchmark::DoNotOptimize(destination.bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(destination.bytes.size()));
}

void CopyDestinationBytes(benchmark::State& state)
{
    const std::vector<uint8_t> source(size_t(state.range(0)), 0x5A);
    std::vector<uint8_t> destination(source.size());
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), source.size());
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}

// Eight pixels a step: each 32-bit pixel's low half, sign-extended so that the saturating pack
// keeps it exactly.
void ReadSourceWriteDestination565(benchmark::State& state)
{
    Pixels source(kSide, kTexFormatRGBA32);
    std::vector<uint16_t> destination(size_t(kSide) * kSide);
    for (auto _ : state)
    {
        const uint8_t* from = source.bytes.data();
        uint8_t* to = reinterpret_cast<uint8_t*>(destination.data());
        for (size_t i = 0; i < destination.size(); i += 8, from += 32, to += 16)
        {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
            const __m128i packed = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(low, 16), 16),
                                                   _mm_srai_epi32(_mm_slli_epi32(high, 16), 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), packed);
        }
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(destination.size() * 2));
}

void BlitRGBA32ToBGRA32(benchmark::State& state)
{
    Blit(state, kTexFormatRGBA32, kTexFormatBGRA32, kSide, kBlitNoScale);
}
void BlitRGB24ToRGBA32(benchmark::State& state)
{
    Blit(state, kTexFormatRGB24, kTexFormatRGBA32, kSide, kBlitNoScale);
}
void BlitRGBA32ToRGB565(benchmark::State& state)
{
    Blit(state, kTexFormatRGBA32, kTexFormatRGB565, kSide, kBlitNoScale);
}
void BilinearHalvingRGBA32(benchmark::State& state)
{
    Blit(state, kTexFormatRGBA32, kTexFormatRGBA32, kSide / 2, kBlitBilinearScale);
}

BENCHMARK(CopyDestinationBytes)->Arg(kSide * kSide * 4)->Arg(kSide * kSide * 2)->Arg(kSide * kSide)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BlitRGBA32ToBGRA32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BlitRGB24ToRGBA32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BlitRGBA32ToRGB565)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadSourceWriteDestination565)->Unit(benchmark::kMicrosecond);
BENCHMARK(BilinearHalvingRGBA32)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
