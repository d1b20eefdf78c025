// Reading serialized data through the block cache, side by side with the physical limit (memcpy
// of the same bytes) and with a hand-written reader of the same layout. Goals: large byte arrays
// at least half of memcpy's bandwidth; many small objects within 3x of the hand-written reader.

#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace Tarne;

namespace
{
// A small object like a transform: a few floats, an int, a flag.
struct Small
{
    // The Transfer method fixes the stream layout: 12 bytes of position, 16 of rotation, 4 of
    // layer, then the flag. HandWritten repeats these offsets by hand, so a change to a field or
    // to the order must be made in both places.
    static constexpr std::string_view kTypeName = "Small";
    Vector3f position{0, 0, 0};
    Quaternionf rotation{0, 0, 0, 1};
    int32_t layer = 0;
    bool active = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(position, "m_Position");
        transfer.Transfer(rotation, "m_Rotation");
        transfer.Transfer(layer, "m_Layer");
        transfer.Transfer(active, "m_Active");
        // Pads the one-byte flag to a 4-byte boundary, so 12 + 16 + 4 + 1 = 33 bytes become 36,
        // the stride HandWritten steps by.
        transfer.Align();
    }
};

struct Stream
{
    static constexpr std::string_view kTypeName = "Stream";
    std::vector<Small> objects;
    std::vector<std::vector<uint8_t>> payloads;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(objects, "m_Objects");
        transfer.Transfer(payloads, "m_Payloads");
    }
};

// The block layout of a file opened from memory.
constexpr int kBlockSize = 102400;

// Cuts the stream into separately allocated blocks, so that a read has to cope with block ends.
// With a 4-byte count in front, 2,844 objects end at byte 102,388; the next object's position
// fills the last 12 bytes and its rotation starts in the second block. The pointers refer into
// this object's own storage, so a copy would still point at the blocks of its source.
struct BlockedBytes
{
    explicit BlockedBytes(const std::vector<uint8_t>& bytes) : size(bytes.size())
    {
        // The last block holds only what is left. 20,000 objects and two counts make 720,008
        // bytes: seven full blocks and one of 3,208.
        for (size_t start = 0; start < bytes.size(); start += kBlockSize)
            storage.emplace_back(bytes.begin() + start, bytes.begin() + std::min(start + kBlockSize, bytes.size()));
        for (auto& block : storage)
            pointers.push_back(block.data());
    }
    std::vector<std::vector<uint8_t>> storage;
    std::vector<uint8_t*> pointers;
    size_t size;
};

std::vector<uint8_t> MakeStream(size_t smallCount, size_t payloadCount, size_t payloadSize)
{
    Stream stream;
    stream.objects.resize(smallCount);
    // Gives each object a different layer; the other fields keep their defaults.
    for (size_t i = 0; i < smallCount; ++i)
        stream.objects[i].layer = static_cast<int32_t>(i);
    stream.payloads.assign(payloadCount, std::vector<uint8_t>(payloadSize, 0x5A));
    std::vector<uint8_t> bytes;
    WriteToVector(stream, bytes);
    return bytes;
}

void ReadThroughTransfer(benchmark::State& state, const std::vector<uint8_t>& bytes)
{
    BlockedBytes blocked(bytes);
    Stream stream;
    // The cacher and the transfer are made anew in each iteration, so their set-up is part of the
    // measured time. The cacher is declared first and so outlives the transfer that reads from it.
    for (auto _ : state)
    {
        MemoryCacherReadBlocks cacher(blocked.pointers.data(), blocked.size, kBlockSize);
        BinaryReadTransfer transfer;
        // InitRead has to come before the transfer, since it gives the reader its cacher and its
        // byte range; End closes the read while the cacher still exists.
        transfer.GetCachedReader().InitRead(cacher, 0, blocked.size);
        transfer.Transfer(stream, "Base");
        transfer.GetCachedReader().End();
        benchmark::DoNotOptimize(stream.objects.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void Memcpy(benchmark::State& state, const std::vector<uint8_t>& bytes)
{
    BlockedBytes blocked(bytes);
    std::vector<uint8_t> out(bytes.size());
    for (auto _ : state)
    {
        size_t done = 0;
        // Copies from the same scattered blocks that the transfer reads, so both pay for the same
        // source memory.
        for (const auto& block : blocked.storage)
        {
            std::memcpy(out.data() + done, block.data(), block.size());
            done += block.size();
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// What a programmer would write for this one layout over one contiguous buffer.
void HandWritten(benchmark::State& state, const std::vector<uint8_t>& bytes)
{
    Stream stream;
    for (auto _ : state)
    {
        // Nothing here checks a length, so the bytes must have exactly the layout MakeStream
        // writes. The stream lives outside the loop, so after the first iteration the resizes find
        // the memory already allocated.
        const uint8_t* p = bytes.data();
        int32_t count;
        std::memcpy(&count, p, 4);
        p += 4;
        stream.objects.resize(count);
        for (Small& s : stream.objects)
        {
            std::memcpy(&s.position, p, 12);
            std::memcpy(&s.rotation, p + 12, 16);
            std::memcpy(&s.layer, p + 28, 4);
            // Compares the byte with zero instead of copying it into the bool, which may only hold
            // 0 or 1.
            s.active = p[32] != 0;
            p += 36;
        }
        std::memcpy(&count, p, 4);
        p += 4;
        stream.payloads.resize(count);
        for (auto& payload : stream.payloads)
        {
            int32_t size;
            std::memcpy(&size, p, 4);
            p += 4;
            payload.resize(size);
            std::memcpy(payload.data(), p, size);
            // Rounds the payload up to a multiple of four to skip its padding: 5 bytes advance by
            // 8, while 4 MiB stays as it is.
            p += (size + 3) & ~3;
        }
        benchmark::DoNotOptimize(stream.objects.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

const std::vector<uint8_t>& SmallObjects()
{
    static const std::vector<uint8_t> bytes = MakeStream(20000, 0, 0);
    return bytes;
}
const std::vector<uint8_t>& LargeArrays()
{
    static const std::vector<uint8_t> bytes = MakeStream(0, 4, 4 << 20);
    return bytes;
}
} // namespace

// The macro wraps the call in a function, so the stream is made when a benchmark first runs, ahead
// of its timed loop, and the static keeps it for the other two.
BENCHMARK_CAPTURE(ReadThroughTransfer, SmallObjects, SmallObjects());
BENCHMARK_CAPTURE(HandWritten, SmallObjects, SmallObjects());
BENCHMARK_CAPTURE(Memcpy, SmallObjects, SmallObjects());
BENCHMARK_CAPTURE(ReadThroughTransfer, LargeArrays, LargeArrays());
BENCHMARK_CAPTURE(HandWritten, LargeArrays, LargeArrays());
BENCHMARK_CAPTURE(Memcpy, LargeArrays, LargeArrays());
