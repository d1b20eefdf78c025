// A whole web-stream download handed to a stream in the pieces a network delivers, from the
// moment the first bytes arrive until the stream's worker has stored everything, against storing
// the same payload directly on one thread. What separates the two is the hand-over between the
// download and the worker: how soon the worker sees new bytes and the download sees free room.

#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Utilities/UncompressedFileStream.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
using namespace Tarne;
using namespace Tarne::WebStreamWriter;

constexpr size_t kNetworkPiece = 16384; // what one read from a socket typically brings

struct Download
{
    Bytes payload;
    Bytes stream; // a stored ("TarneRaw") web stream of the payload

    explicit Download(size_t size)
    {
        Bytes data(size);
        std::mt19937 random(9);
        for (uint8_t& b : data)
            b = static_cast<uint8_t>(random());
        payload = BuildPayload({{"CAB-bench", data}});
        StreamLayout layout;
        layout.compressed = false;
        stream = WriteWebStream(layout, payload);
    }
};

const Download& GetDownload(size_t size)
{
    static const Download small(64 << 10), large(4 << 20);
    return size <= small.payload.size() ? small : large;
}

void StreamThroughWorker(benchmark::State& state)
{
    const Bytes& bytes = GetDownload(size_t(state.range(0))).stream;
    for (auto _ : state)
    {
        auto* stream = new WebStreamData(nullptr, 0, 0);
        stream->Retain();
        for (size_t at = 0; at < bytes.size(); at += kNetworkPiece)
        {
            const size_t step = std::min(kNetworkPiece, bytes.size() - at);
            stream->FeedData(bytes.data() + at, step, at + step == bytes.size());
        }
        stream->WaitAndUpdate();
        if (!stream->IsReady() || !stream->GetErrorText().empty())
            state.SkipWithError("the stream did not complete");
        stream->Release();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void StoreDirectly(benchmark::State& state)
{
    const Download& download = GetDownload(size_t(state.range(0)));
    for (auto _ : state)
    {
        UncompressedFileStream store;
        store.SetTotalSize(int64_t(download.payload.size()));
        for (size_t at = 0; at < download.payload.size(); at += kNetworkPiece)
            store.FeedData(download.payload.data() + at, std::min(kNetworkPiece, download.payload.size() - at));
        store.Finish();
        benchmark::DoNotOptimize(store.GetProcessedSize());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(download.stream.size()));
}

// Arguments: payload bytes (about 64 KiB: one chunk; 4 MiB: more chunks than may be in flight).
BENCHMARK(StreamThroughWorker)->Arg(64 << 10)->Arg(4 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StoreDirectly)->Arg(64 << 10)->Arg(4 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
