/*
 * Checks how the heap allocator spreads requests over pools and separate large allocations, and
 * that both are given back. The tests read the result from the counters: pools, large allocations,
 * reserved bytes and allocated bytes. Two tests make the low-level allocator refuse big requests
 * through a global threshold, which they must put back before anything can end them early.
 */
#include "Runtime/Utilities/DynamicHeapAllocator.h"

#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
constexpr size_t kPoolSize = 1048576;

TEST(DynamicHeapAllocator, RequestSizesKeepFiveSignificantBits)
{
    // Sizes below 64 stay as they are. Above that the step is 1/32 of the largest power of two not
    // over the size: 1000 lies above 512, so the step is 16 and the result 1008; 4097 lies above
    // 4096, so the step is 128 and the result 4224.
    const struct
    {
        size_t raw;
        size_t rounded;
    } cases[] = {{1, 1}, {27, 27}, {32, 32}, {33, 33}, {63, 63}, {64, 64}, {65, 66},
                 {1000, 1008}, {1025, 1056}, {4097, 4224}, {size_t(1) << 40, size_t(1) << 40}};
    for (const auto& c : cases)
        EXPECT_EQ(DynamicHeapAllocator::RoundedRequestSize(c.raw), c.rounded) << c.raw;
}

TEST(DynamicHeapAllocator, QuarterPoolRequestBecomesALargeAllocation)
{
    DynamicHeapAllocator heap(kPoolSize, 0, true, "test");
    // A quarter of the pool is 262144 bytes, so 300000 is over the limit and gets memory of its
    // own, with exactly that size reserved and no pool made.
    char* p = static_cast<char*>(heap.Allocate(300000, 16));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 1);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 300000u);
    EXPECT_TRUE(heap.Contains(p));
    // For a large allocation only the start address is recognized, not one inside the block.
    EXPECT_FALSE(heap.Contains(p + 16));
    memset(p, 1, 300000);
    heap.Deallocate(p);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
}

TEST(DynamicHeapAllocator, PoolAppearsOnDemandAndGoesWithItsLastBlock)
{
    DynamicHeapAllocator heap(kPoolSize, 0, false, "test");
    char* a = static_cast<char*>(heap.Allocate(100, 16));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    EXPECT_EQ(heap.GetReservedSizeTotal(), kPoolSize);
    // Counts the bytes asked for, without the block's header, while the reserved size is that of
    // the whole pool.
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 100u);
    EXPECT_TRUE(heap.Contains(a));
    char* b = static_cast<char*>(heap.Allocate(200, 64));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 64, 0u);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    heap.Deallocate(a);
    // One live block is enough to keep the pool.
    EXPECT_EQ(heap.GetPoolCount(), 1);
    heap.Deallocate(b);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
}

TEST(DynamicHeapAllocator, SmallAndLargeBlocksUseSeparatePools)
{
    // With 256 as the second argument, the 16-byte and the 1000-byte request fall on different
    // sides and get a pool each, though one pool could hold both.
    DynamicHeapAllocator heap(65536, 256, true, "test");
    void* small = heap.Allocate(16, 16);
    void* large = heap.Allocate(1000, 16);
    EXPECT_EQ(heap.GetPoolCount(), 2);
    int used[16] = {};
    heap.GetUsedBlockCount(used, 16);
    // The sum is what matters here, not which size class each block is counted in.
    int total = 0;
    for (int count : used)
        total += count;
    EXPECT_EQ(total, 2);
    int free[16];
    heap.GetFreeBlockCount(free, 16);
    EXPECT_EQ(free[15], 2) << "each pool's remainder is one block above 32 KB";
    EXPECT_TRUE(heap.CheckIntegrity());
    heap.Deallocate(small);
    heap.Deallocate(large);
    EXPECT_EQ(heap.GetPoolCount(), 0);
}

TEST(DynamicHeapAllocator, FullPoolsAddAnotherAndOlderPoolsWithRoomAreSearched)
{
    // 10000 bytes round to 10240 with the header: six fill a 64 KB pool.
    DynamicHeapAllocator heap(65536, 0, true, "test");
    std::vector<void*> blocks;
    // Six blocks take 61440 of 65536 bytes and the remaining 4096 cannot hold a seventh, so twelve
    // blocks fill two pools.
    for (int i = 0; i < 12; ++i)
        blocks.push_back(heap.Allocate(10000, 16));
    EXPECT_EQ(heap.GetPoolCount(), 2);
    heap.Deallocate(blocks[0]);
    blocks[0] = heap.Allocate(10000, 16);
    EXPECT_EQ(heap.GetPoolCount(), 2) << "the older pool's freed room is found";
    // Both pools are full again, so the thirteenth block needs a third.
    blocks.push_back(heap.Allocate(10000, 16));
    EXPECT_EQ(heap.GetPoolCount(), 3);
    for (void* block : blocks)
        heap.Deallocate(block);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
}

TEST(DynamicHeapAllocator, ReallocateKeepsContentInPlaceAndAcrossPools)
{
    DynamicHeapAllocator heap(kPoolSize, 0, true, "test");
    char* p = static_cast<char*>(heap.Allocate(100, 16));
    for (int i = 0; i < 100; ++i)
        p[i] = static_cast<char>(i);
    char* grown = static_cast<char*>(heap.Reallocate(p, 150, 16));
    EXPECT_EQ(grown, p) << "the free rest of the pool follows the block";
    // 400000 is over the quarter-pool limit for a new request, but growing in place does not apply
    // that limit.
    char* inPool = static_cast<char*>(heap.Reallocate(grown, 400000, 16));
    EXPECT_EQ(inPool, p) << "a block in a pool grows within the pool when it can";
    // Twice the pool size cannot fit in any pool, so the block moves out, and its old pool, now
    // empty, is released.
    char* large = static_cast<char*>(heap.Reallocate(inPool, 2 * kPoolSize, 16));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 1);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    char* back = static_cast<char*>(heap.Reallocate(large, 50, 32));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(back) % 32, 0u);
    // The first 50 bytes have now been through two moves, from pool to large allocation and back.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(back[i], static_cast<char>(i));
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 50u);
    heap.Deallocate(back);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0);
}

TEST(DynamicHeapAllocator, LargeAllocationFailureIsPrintedAndReturnsNull)
{
    DynamicHeapAllocator heap(kPoolSize, 0, true, "test");
    LowLevelAllocator::SetFailureThreshold(1 << 20);
    TestSupport::LogCapture capture;
    EXPECT_EQ(heap.Allocate(2 << 20, 16), nullptr);
    // Put back before the checks, so no later allocation in the process is refused.
    LowLevelAllocator::SetFailureThreshold(SIZE_MAX);
    EXPECT_EQ(capture.Text(), "DynamicHeapAllocator out of memory - Could not get memory for large allocation");
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
}

TEST(DynamicHeapAllocator, SmallerPoolIsTriedWhenTheFullSizeCannotBeHad)
{
    DynamicHeapAllocator heap(kPoolSize, 0, true, "test");
    // Refuses the full 1048576 bytes and also half of it, so the pool ends up at a quarter,
    // 262144.
    LowLevelAllocator::SetFailureThreshold(kPoolSize / 2);
    void* p = heap.Allocate(1000, 16);
    // Has to come before the ASSERT, which would leave the test and keep the threshold in force.
    LowLevelAllocator::SetFailureThreshold(SIZE_MAX);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    EXPECT_EQ(heap.GetReservedSizeTotal(), kPoolSize / 4);
    heap.Deallocate(p);
}
} // namespace
} // namespace Tarne
