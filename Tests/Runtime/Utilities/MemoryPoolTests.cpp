/*
 * Checks fixed-size element pools from rounding and block growth up to the registry of shared
 * pools. A pool takes no block until its first allocation, hands out elements from that block, and
 * fetches another when it is full. Freed elements are reused before untouched ones, and blocks go
 * back to the manager together. Shared pools are looked up by rounded size and live until the
 * registry is destroyed, after which pointers to them are dead.
 */
#include "Runtime/Utilities/MemoryPool.h"

#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace Tarne
{
namespace
{
class MemoryPoolTest : public ::testing::Test
{
protected:
    void SetUp() override { MemoryManagerThreadInitialize(); }
};

TEST_F(MemoryPoolTest, ElementSizesHoldAnAlignedPointerAndBlocksGrowOnTheNextAllocation)
{
    // With 8-byte pointers, the 12-byte record of 4-byte pointers is 24 bytes.
    const struct
    {
        int requested;
        int elementSize;
        int blockSize;
        int perBlock;
    } cases[] = {{2, 8, 4096, 512}, {8, 8, 4096, 512}, {12, 16, 4096, 256}, {24, 24, 4096, 170},
                 {28, 32, 16384, 512}, {236, 240, 32768, 136}};
    for (const auto& c : cases)
    {
        MemoryPool pool(true, "test", c.requested, c.blockSize, kMemPoolAlloc);
        EXPECT_EQ(pool.GetElementSize(), c.elementSize) << c.requested;
        EXPECT_EQ(pool.GetElementsPerBlock(), c.perBlock) << c.requested;
        EXPECT_EQ(pool.GetBlockCount(), 0u);
        std::set<uintptr_t> seen;
        for (int i = 0; i < c.perBlock; ++i)
        {
            void* element = pool.Allocate();
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(element) % sizeof(void*), 0u);
            // Overwrites the requested bytes of an element in use. If the pool still kept its own
            // links there, later allocations would go astray.
            memset(element, 0xEE, static_cast<size_t>(c.requested));
            seen.insert(reinterpret_cast<uintptr_t>(element));
        }
        EXPECT_EQ(pool.GetBlockCount(), 1u) << c.requested;
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.perBlock)) << "every element is distinct";
        // The block is exactly full at this point, so one more element must bring in the second.
        pool.Allocate();
        EXPECT_EQ(pool.GetBlockCount(), 2u) << "allocation " << c.perBlock + 1 << " takes a second block";
    }
}

TEST_F(MemoryPoolTest, AmountUpToTheElementSizeIsServedAndLargerIsRefused)
{
    MemoryPool pool(true, "EventManager", 24, 4096, kMemPoolAlloc);
    EXPECT_NE(pool.Allocate(24), nullptr);
    EXPECT_NE(pool.Allocate(1), nullptr);
    TestSupport::LogCapture capture;
    // One byte over the element size is refused with null and an error, and is not served from a
    // larger block.
    EXPECT_EQ(pool.Allocate(25), nullptr);
    EXPECT_TRUE(capture.Contains("requested larger amount than block size! requested: 25, blocksize: 24"));
}

TEST_F(MemoryPoolTest, FreedElementsComeBackLastInFirstOut)
{
    MemoryPool pool(true, "test", 16, 4096, kMemPoolAlloc);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    // Freed in the order a, c, so c comes back first and then a. Freeing null in between must not
    // disturb that list.
    pool.Deallocate(a);
    pool.Deallocate(c);
    pool.Deallocate(nullptr);
    EXPECT_EQ(pool.Allocate(), c);
    EXPECT_EQ(pool.Allocate(), a);
    // Still in use, so it must not be handed out a second time.
    EXPECT_NE(pool.Allocate(), b);
}

TEST_F(MemoryPoolTest, DeleteBlocksReturnsTheMemoryAndTheNextAllocationStartsAFreshBlock)
{
    MemoryPool pool(true, "test", 64, 4096, kMemPoolAlloc);
    // A 4096-byte block holds 64 elements of 64 bytes: three blocks serve 192 and the last 8 need
    // a fourth.
    for (int i = 0; i < 200; ++i)
        pool.Allocate();
    EXPECT_EQ(pool.GetBlockCount(), 4u);
    BaseAllocator* allocator = MemoryManager::Get().GetAllocator(kMemPoolAlloc);
    const size_t used = allocator->GetAllocatedMemorySize();
    // Releases the blocks although none of the 200 elements was given back, so every pointer into
    // them is invalid from here on.
    pool.DeleteBlocks();
    EXPECT_EQ(pool.GetBlockCount(), 0u);
    // At least 4 * 4096 = 16384 bytes must be gone; the allocator may also count overhead per
    // block. Adding on the left avoids an unsigned subtraction that could wrap.
    EXPECT_LE(allocator->GetAllocatedMemorySize() + 4 * 4096, used);
    EXPECT_NE(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetBlockCount(), 1u);
}

TEST_F(MemoryPoolTest, BlockAllocationFailureIsReported)
{
    // Constructing a pool with 1 GiB blocks succeeds because memory is only requested by the first
    // allocation.
    MemoryPool huge(true, "test", 16, 1 << 30, kMemPoolAlloc);
    TestSupport::LogCapture capture;
    LowLevelAllocator::SetFailureThreshold(1 << 20);
    EXPECT_EQ(huge.Allocate(), nullptr);
    // Restored right here, because this fixture has no teardown that would do it.
    LowLevelAllocator::SetFailureThreshold(SIZE_MAX);
    EXPECT_TRUE(capture.Contains("out of memory!"));
    EXPECT_TRUE(capture.Contains("MemoryLabel: PoolAlloc"));
}

TEST_F(MemoryPoolTest, SharedPoolsAreOnePerSizeAndDestroyedWithTheRegistry)
{
    MemoryPool::StaticInitialize();
    const size_t registered = MemoryPool::GetRegisteredPoolCount();
    // Sizes no other pooled container of the test program uses, so that both pools are new here.
    MemoryPool* a = GetSharedMemoryPool(196);
    // 196 rounds up to 200, so both sizes lead to the same pool, while 440 needs one of its own.
    EXPECT_EQ(GetSharedMemoryPool(200), a) << "sizes that round alike share a pool";
    MemoryPool* b = GetSharedMemoryPool(440);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetBlockSize(), 32768);
    EXPECT_EQ(a->GetLabel(), kMemPoolAlloc);
    EXPECT_EQ(GetSharedMemoryPool(kSharedPoolMaxElementSize + 1), nullptr);
    // Four lookups add only two pools: one is shared by two sizes, and the oversized request
    // registers nothing.
    EXPECT_EQ(MemoryPool::GetRegisteredPoolCount(), registered + 2);
    EXPECT_NE(a->Allocate(), nullptr);
    // Destroys the pools even though an element is still allocated, so neither a nor b may be used
    // afterwards.
    MemoryPool::StaticDestroy();
    EXPECT_EQ(MemoryPool::GetRegisteredPoolCount(), 0u);
    EXPECT_NE(GetSharedMemoryPool(196), nullptr) << "a later use creates the pool again";
    // Removes the pool that the line above created again, leaving the registry empty.
    MemoryPool::StaticDestroy();
}
} // namespace
} // namespace Tarne
