/*
 * Checks the memory layer below the animation data: the typed allocation routines, the
 * engine-backed allocator, the chained block allocator and the self-relative OffsetPtr.
 * RecordingAllocator logs the calls the typed routines make, so their order, sizes and refusals
 * can be compared. The other allocators are judged by the addresses they return and by writing to
 * the blocks. The OffsetPtr tests cover both near references, which survive a byte copy of their
 * blob, and far ones across heap and stack.
 */
#include "Runtime/Utilities/MemoryLabels.h"
#include "Runtime/Velkado/ChainedAllocator.h"
#include "Runtime/Velkado/MathTypes.h"
#include "Runtime/Velkado/Memory.h"
#include "Runtime/Velkado/OffsetPtr.h"
#include "Runtime/Velkado/TarneVelkadoAllocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace velkado
{
namespace
{
// Records every call and serves blocks from the heap.
class RecordingAllocator final : public memory::Allocator
{
public:
    // One logged call; fields that a call does not supply are stored as 0 or an empty string.
    struct Call
    {
        std::string what;
        size_t bytes, count, alignment;
        std::string typeName;
    };
    std::vector<Call> calls;
    // Keeps the blocks alive until the allocator itself goes, since Deallocate merely logs.
    // Results therefore stay readable through a whole test.
    std::vector<std::unique_ptr<unsigned char[]>> blocks;

    void* Allocate(size_t size, size_t alignment) override
    {
        calls.push_back({"Allocate", size, 0, alignment, ""});
        // Aligning moves the address forward by at most alignment - 1 bytes, so this much room
        // still holds the full size after the move.
        blocks.emplace_back(new unsigned char[size + alignment]);
        // The fill makes untouched memory visible: a zero or default value found later must have
        // been written by the typed routine.
        std::memset(blocks.back().get(), 0xAB, size + alignment);
        return reinterpret_cast<void*>(Align(reinterpret_cast<uintptr_t>(blocks.back().get()), alignment));
    }
    void Deallocate(void*) override { calls.push_back({"Deallocate", 0, 0, 0, ""}); }
    void Track(size_t bytes, size_t count, size_t alignment, const char* typeName, const char* file, int line) override
    {
        EXPECT_EQ(nullptr, file);
        EXPECT_EQ(0, line);
        calls.push_back({"Track", bytes, count, alignment, typeName});
    }
};

// A 4-byte count followed directly by an 8-byte reference, 12 bytes in all. Padding before the
// reference would change the layout that the size checks below pin down.
struct SkeletonPoseHeader
{
    uint32_t count = 0;
    OffsetPtr<math::xform> x;
};
} // namespace

TEST(VelkadoMemory, AlignRoundsUpToThePowerOfTwo)
{
    RecordingAllocator allocator;
    // 0x1003 rounds up to 0x1010, while an address already on the boundary stays put instead of
    // moving on by 16.
    EXPECT_EQ(0x1010u, allocator.Align(0x1003, 16));
    EXPECT_EQ(0x1010u, allocator.Align(0x1010, 16));
    EXPECT_EQ(0x1004u, allocator.Align(0x1001, 4));
}

TEST(VelkadoMemory, TypedRoutinesTrackThenAllocateAndInitialise)
{
    RecordingAllocator allocator;
    math::xform* xforms = memory::AllocateArray<math::xform>(allocator, 3);
    ASSERT_NE(nullptr, xforms);
    ASSERT_EQ(2u, allocator.calls.size());
    EXPECT_EQ("Track", allocator.calls[0].what);
    // An xform takes 48 bytes, so three make 144. Track must be logged before Allocate and report
    // the same byte total.
    EXPECT_EQ(144u, allocator.calls[0].bytes);
    EXPECT_EQ(3u, allocator.calls[0].count);
    EXPECT_EQ(16u, allocator.calls[0].alignment);
    EXPECT_EQ("unknow", allocator.calls[0].typeName);
    EXPECT_EQ("Allocate", allocator.calls[1].what);
    EXPECT_EQ(144u, allocator.calls[1].bytes);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(math::xform{}, xforms[i]);
    // The default transform is not all zero bits: the rotation's w is 1, so clearing the memory
    // would not be enough. Index 2 is the last element, which shows that the whole array was
    // initialised.
    EXPECT_EQ(1.0f, xforms[2].q.w);
    EXPECT_EQ(0.0f, xforms[2].t.w);

    OffsetPtr<int>* references = memory::AllocateArray<OffsetPtr<int>>(allocator, 2);
    // The xform array used log entries 0 and 1, so entry 2 is the Track call of this array.
    EXPECT_EQ(16u, allocator.calls[2].bytes); // 8 bytes each, whatever the pointer size
    EXPECT_TRUE(references[1].IsNull());
    memory::WordPair* pairs = memory::AllocateArray<memory::WordPair>(allocator, 1);
    EXPECT_EQ(0u, pairs[0].first + pairs[0].second);
    // Pointer arrays take the native pointer size.
    memory::AllocateArray<void*>(allocator, 4);
    // Allocate is logged after Track, so the last entry holds the size really requested.
    EXPECT_EQ(4 * sizeof(void*), allocator.calls.back().bytes);

    const size_t before = allocator.calls.size();
    EXPECT_EQ(nullptr, memory::AllocateArray<float>(allocator, 0));
    // SIZE_MAX / 8 elements of 48 bytes exceed what size_t can hold. The product must be refused,
    // not wrapped to a small size, and the unchanged log shows that neither Track nor Allocate
    // ran, here or for the zero count.
    EXPECT_EQ(nullptr, memory::AllocateArray<math::xform>(allocator, SIZE_MAX / 8));
    EXPECT_EQ(before, allocator.calls.size());
    SkeletonPoseHeader* header = memory::AllocateObject<SkeletonPoseHeader>(allocator);
    EXPECT_EQ(12u, allocator.calls.back().bytes);
    EXPECT_EQ(0u, header->count);
    EXPECT_TRUE(header->x.IsNull());
}

TEST(VelkadoMemory, EngineAllocatorFreesTheBlockItWasGivenWhateverTheAlignment)
{
    Tarne::TarneVelkadoAllocator allocator(Tarne::kMemAnimation);
    // Alignments below and above the size of a pointer are both covered, and size 0 still has to
    // return a real block.
    for (size_t alignment : {size_t(1), size_t(4), size_t(16), size_t(64), size_t(256)})
    {
        for (size_t size : {size_t(0), size_t(3), size_t(100)})
        {
            void* block = allocator.Allocate(size, alignment);
            ASSERT_NE(nullptr, block);
            EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % alignment);
            std::memset(block, 0x5A, size);
            // The full address of the engine's block sits in the word before the result (a
            // truncated one would free a wild pointer, which the sanitizer build reports).
            void* stored = nullptr;
            // With alignment 1 the stored word may itself be unaligned, so it is read bytewise
            // through memcpy.
            std::memcpy(&stored, static_cast<char*>(block) - sizeof(void*), sizeof(void*));
            // The result may lie past the engine's block by the stored word plus the alignment, at
            // most 264 bytes for an alignment of 256.
            EXPECT_LE(static_cast<char*>(block) - static_cast<char*>(stored), static_cast<ptrdiff_t>(alignment + 8));
            allocator.Deallocate(block);
        }
    }
    allocator.Deallocate(nullptr);
}

TEST(VelkadoMemory, OffsetPtrBlobsStayValidWhenCopied)
{
    struct Blob
    {
        BlobArray<float> values;
        float storage[2];
    } blob;
    blob.storage[0] = 1.5f;
    blob.storage[1] = 2.5f;
    blob.values.count = 2;
    // The distance is counted from the data field itself, not from the start of the blob. Field
    // and storage move together in a copy, so the offset still fits there.
    blob.values.data = blob.storage;
    EXPECT_EQ(static_cast<int32_t>(offsetof(Blob, storage) - offsetof(Blob, values.data)), blob.values.data.GetOffset());

    alignas(Blob) unsigned char copy[sizeof(Blob)];
    std::memcpy(copy, &blob, sizeof(Blob));
    const Blob* moved = reinterpret_cast<const Blob*>(copy);
    EXPECT_EQ(2.5f, moved->values[1]);
    // Nothing but the offset is stored: the second word stays 0.
    uint32_t words[2];
    std::memcpy(words, copy + offsetof(Blob, values.data), sizeof(words));
    EXPECT_EQ(0u, words[1]);
    EXPECT_EQ(12u, sizeof(BlobArray<float>));
    EXPECT_EQ(12u, sizeof(SkeletonPoseHeader));
}

TEST(ChainedAllocator, BumpsThroughChainedBlocks)
{
    memory::ChainedAllocator allocator(4096);
    void* first = allocator.Allocate(16, 16);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1, allocator.GetBlockCount());
    EXPECT_EQ(4096u, allocator.GetCurrentBlockCapacity());
    // A new block starts on a 16-byte boundary, so the first allocation needs no padding.
    EXPECT_EQ(allocator.GetCurrentBlockStart(), reinterpret_cast<uintptr_t>(first));
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(first) % 16);

    void* second = allocator.Allocate(4, 4);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) + 16, reinterpret_cast<uintptr_t>(second));
    const uintptr_t cursor = allocator.GetCursor();
    allocator.Deallocate(second);
    // Freeing a single piece does not move the cursor back; the memory is given up as a whole by
    // Release.
    EXPECT_EQ(cursor, allocator.GetCursor());

    // 5000 bytes do not fit the 4096-byte block, so a second one is chained with exactly the
    // capacity asked for.
    void* large = allocator.Allocate(5000, 16);
    EXPECT_EQ(2, allocator.GetBlockCount());
    EXPECT_EQ(5000u, allocator.GetCurrentBlockCapacity());
    std::memset(large, 1, 5000);
    // A wide alignment gets room to move the result inside its block.
    char* wide = static_cast<char*>(allocator.Allocate(8000, 256));
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(wide) % 256);
    EXPECT_LE(reinterpret_cast<uintptr_t>(wide) + 8000,
              allocator.GetCurrentBlockStart() + allocator.GetCurrentBlockCapacity());
    std::memset(wide, 2, 8000);

    // Reserving 0 bytes adds no block, so the count is still the 3 reached by the wide allocation.
    allocator.Reserve(0);
    EXPECT_EQ(3, allocator.GetBlockCount());
    allocator.Reserve(10000);
    EXPECT_EQ(4, allocator.GetBlockCount());
    // A reserved block becomes the current one at once, with nothing used yet.
    EXPECT_EQ(allocator.GetCurrentBlockStart(), allocator.GetCursor());
    allocator.Release();
    EXPECT_EQ(0, allocator.GetBlockCount());
    EXPECT_EQ(0u, allocator.GetCursor());

    memory::ChainedAllocator reserved(4096);
    reserved.Reserve(100);
    EXPECT_EQ(100u, reserved.GetCurrentBlockCapacity());
    // 85 bytes plus up to 15 of padding make exactly 100, so the request fits the reserved block
    // and no second one is chained.
    EXPECT_NE(nullptr, reserved.Allocate(85, 16)); // with room for the worst alignment
    EXPECT_EQ(1, reserved.GetBlockCount());
}
} // namespace velkado

namespace velkado
{
// Run-time structures link blocks of different heaps (the stack and the heap here lie far more
// than 4 GiB apart): such references hold; near ones keep their second word 0, as written blobs
// need.
TEST(VelkadoMemory, OffsetPtrsReachTargetsBeyondA32BitDistance)
{
    auto target = std::make_unique<int>(5);
    OffsetPtr<int> far;
    ASSERT_TRUE(far.Set(target.get()));
    EXPECT_EQ(target.get(), far.Get());
    // The stored distance depends on where the reference itself lives, so copying has to work it
    // out anew for the new address. Duplicating the words would point elsewhere.
    const OffsetPtr<int> copy = far;
    EXPECT_EQ(target.get(), copy.Get());
    struct Near
    {
        OffsetPtr<int> reference;
        int value = 7;
    } near;
    near.reference = &near.value;
    uint32_t words[2];
    std::memcpy(words, &near.reference, sizeof(words));
    // The reference is the first member, so its distance to the value equals the value's offset in
    // the struct.
    EXPECT_EQ(uint32_t(offsetof(Near, value)), words[0]);
    EXPECT_EQ(0u, words[1]);
    OffsetPtr<int> none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(nullptr, none.Get());
}
} // namespace velkado
