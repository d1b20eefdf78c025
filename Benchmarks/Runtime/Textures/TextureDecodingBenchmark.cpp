// Software decoding of one 1024 x 1024 level (DXT5 and ETC1, the formats devices most often
// lack) beside a memcpy of the decoded 4 MiB, the floor any decoder's output costs. Target:
// decoding within 8 times the copy.

#include "Runtime/Textures/TextureDecompression.h"
#include "Runtime/Textures/TextureFormat.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
// Pseudo-random blocks of a compressed format are expanded into one reused buffer, and copying a
// constant-filled buffer of the decoded size is timed the same way. Sources and destinations are
// allocated before the timed loops, so the allocator stays out of the figures. Both sides report
// the decoded size as bytes processed, which makes their bytes-per-second rates directly
// comparable.
constexpr int kSide = 1024;
constexpr size_t kDecodedBytes = size_t(kSide) * kSide * 4;

// The fixed seed repeats the same blocks on every run. Each byte comes from the generator's top 8
// bits, because the low bits of a power-of-two congruential generator repeat after short periods.
std::vector<uint8_t> Blocks(int32_t format)
{
    std::vector<uint8_t> data(size_t(CalculateImageSize(kSide, kSide, format)));
    uint32_t seed = 12345;
    for (uint8_t& b : data)
    {
        seed = seed * 1664525u + 1013904223u;
        b = uint8_t(seed >> 24);
    }
    return data;
}

void Decode(benchmark::State& state, int32_t format)
{
    const std::vector<uint8_t> source = Blocks(format);
    std::vector<uint8_t> destination(kDecodedBytes);
    for (auto _ : state)
    {
        DecompressNativeTextureFormat(format, kSide, kSide, source.data(), source.size(), kSide, kSide,
                                      destination.data());
        benchmark::DoNotOptimize(destination.data());
        // Makes the compiler treat the pixels as read, so their stores cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDecodedBytes));
}

void DecodeDXT5(benchmark::State& state)
{
    Decode(state, kTexFormatDXT5);
}
void DecodeETC1(benchmark::State& state)
{
    Decode(state, kTexFormatETC_RGB4);
}

void CopyDecodedBytes(benchmark::State& state)
{
    const std::vector<uint8_t> source(kDecodedBytes, 0x5A);
    std::vector<uint8_t> destination(kDecodedBytes);
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), kDecodedBytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDecodedBytes));
}

BENCHMARK(CopyDecodedBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeDXT5)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeETC1)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
