// Decoding a 20 MB LZMA web stream payload through the payload store against liblzma's raw LZMA
// decoder on the same bytes, and the stream CRC against zlib's crc32.

#include "Runtime/Utilities/CRC32.h"
#include "Runtime/Utilities/CompressedFileStream.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

#include <benchmark/benchmark.h>
#include <lzma.h>
#include <zlib.h>

#include <random>

namespace
{
using namespace Tarne;
using namespace Tarne::WebStreamWriter;

// Compares the engine's LZMA decoding and CRC with those of liblzma and zlib over one generated
// payload. The payload and its compressed form are each built once, on first use and outside the
// timed loops, so both sides of a comparison work on identical bytes. Rates are counted in payload
// bytes, for the decoders too, so their figures compare directly whatever the compression ratio.
constexpr size_t kPayloadSize = 20 << 20;
constexpr size_t kFeedChunk = 131072; // what a web stream hands its store at a time

const Bytes& Payload()
{
    static const Bytes payload = [] {
        Bytes data(kPayloadSize);
        std::mt19937 random(5);
        // The fixed seed makes the bytes repeat from run to run. Each 4096-byte block draws from
        // 13 neighbouring values: block 2 from 2 to 14, block 49 from 49 to 61, and block 50
        // starts at 0 again.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<uint8_t>((random() % 13) + (i / 4096) % 50); // mildly compressible
        return BuildPayload({{"CAB-bench", data}});
    }();
    return payload;
}

const Bytes& Compressed()
{
    static const Bytes compressed = CompressLzma(Payload(), 1u << 23);
    return compressed;
}

void DecodeWithStore(benchmark::State& state)
{
    const Bytes& input = Compressed();
    for (auto _ : state)
    {
        CompressedFileStreamMemory store;
        // The last piece is cut to what is left: 300000 bytes would go in as 131072, 131072 and
        // 37856.
        for (size_t at = 0; at < input.size(); at += kFeedChunk)
            store.FeedData(input.data() + at, std::min<size_t>(kFeedChunk, input.size() - at));
        store.Finish();
        benchmark::DoNotOptimize(store.GetProcessedSize());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Payload().size()));
}

void DecodeWithLiblzma(benchmark::State& state)
{
    const Bytes& input = Compressed();
    Bytes output(Payload().size());
    for (auto _ : state)
    {
        lzma_stream stream = LZMA_STREAM_INIT;
        if (lzma_alone_decoder(&stream, UINT64_MAX) != LZMA_OK)
            state.SkipWithError("liblzma decoder");
        stream.next_in = input.data();
        stream.avail_in = input.size();
        stream.next_out = output.data();
        stream.avail_out = output.size();
        // Input and output room are supplied whole, so a single call with LZMA_FINISH has to reach
        // the end of the stream; other results are reported as an error.
        if (lzma_code(&stream, LZMA_FINISH) != LZMA_STREAM_END)
            state.SkipWithError("liblzma decoding");
        lzma_end(&stream);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Payload().size()));
}

void CRCEngine(benchmark::State& state)
{
    const Bytes& data = Payload();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeCRC32(data.data(), data.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}

void CRCZlib(benchmark::State& state)
{
    const Bytes& data = Payload();
    // zlib takes the length as a uInt, which a payload of about 20 MiB fits.
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, data.data(), static_cast<uInt>(data.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
} // namespace

BENCHMARK(DecodeWithStore)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeWithLiblzma)->Unit(benchmark::kMillisecond);
BENCHMARK(CRCEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(CRCZlib)->Unit(benchmark::kMillisecond);
