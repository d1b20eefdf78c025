/*
 * Checks the allocator's block layout and its bookkeeping by reading the raw bytes around the
 * pointers it returns. A block has a header of size, allocator identifier and tag in the 8 bytes
 * before it and a four-byte guard right after its last requested byte. The tests follow blocks
 * through allocation, reallocation, failure and free, and compare the counters, Contains and the
 * log with what should have happened.
 */
#include "Runtime/Utilities/TarneDefaultAllocator.h"

#include "Runtime/Utilities/AllocatorBlockHeader.h"
#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
// Copies the bytes instead of casting the pointer, because the guard can start at an address that
// is not aligned for its type, such as p + 10.
template <class T>
T Read(const void* at)
{
    T value;
    memcpy(&value, at, sizeof(value));
    return value;
}

TEST(TarneDefaultAllocator, HeaderHoldsSizeIdentifierTagAndGuard)
{
    TarneDefaultAllocator allocator("test");
    char* p = static_cast<char*>(allocator.Allocate(10, 16));
    ASSERT_NE(p, nullptr);
    // The size is stored shifted left by one, 10 * 2 = 20. The lowest bit is not part of the size,
    // so both 20 and 21 are accepted.
    const uint32_t sizeWord = Read<uint32_t>(p - 8);
    EXPECT_TRUE(sizeWord == 20 || sizeWord == 21) << sizeWord;
    EXPECT_EQ(Read<int16_t>(p - 4), static_cast<int16_t>(allocator.GetAllocatorIdentifier()));
    EXPECT_EQ(Read<uint16_t>(p - 2), 0xDFA4);
    // The guard follows the requested size without rounding, so even the first byte past the 10 is
    // covered.
    EXPECT_EQ(Read<uint32_t>(p + 10), 0xFDFDFDFDu);
    EXPECT_EQ(allocator.GetPtrSize(p), 10u);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 10u);
    // The reserved size is the request plus the alignment plus 11 bytes: 10 + 16 + 11 = 37.
    EXPECT_EQ(allocator.GetReservedSizeTotal(), 10u + 16 + 11);
    allocator.Deallocate(p);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetReservedSizeTotal(), 0u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    // The peak survives the free, unlike the other counters.
    EXPECT_EQ(allocator.GetPeakAllocatedMemorySize(), 10u);
}

TEST(TarneDefaultAllocator, EveryAlignmentIsHonouredAndRecordedInTheTag)
{
    TarneDefaultAllocator allocator("test");
    // The last hex digit of the tag is log2 of the alignment: 16 gives 4, 4096 gives 12 (C) and
    // 32768 gives 15 (F), the largest that one digit can hold.
    const struct
    {
        int align;
        uint16_t tag;
    } cases[] = {{16, 0xDFA4}, {32, 0xDFA5}, {64, 0xDFA6}, {128, 0xDFA7}, {4096, 0xDFAC}, {32768, 0xDFAF}};
    for (const auto& c : cases)
    {
        // Size 0 still has to yield a real block, with its guard directly at p.
        for (size_t size : {size_t(0), size_t(1), size_t(100), size_t(5000)})
        {
            char* p = static_cast<char*>(allocator.Allocate(size, c.align));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % static_cast<uintptr_t>(c.align), 0u) << c.align;
            EXPECT_EQ(Read<uint16_t>(p - 2), c.tag);
            EXPECT_EQ(Read<uint32_t>(p + size), 0xFDFDFDFDu);
            EXPECT_EQ(AllocatorBlockHeader::GetAlign(p), c.align);
            memset(p, 0x5A, size);
            allocator.Deallocate(p);
        }
    }
    EXPECT_EQ(allocator.Allocate(16, 65536), nullptr) << "log2(A) has four bits";
}

TEST(TarneDefaultAllocator, ContainsAnswersForTheBlockGranuleOnly)
{
    TarneDefaultAllocator allocator("test");
    char* p = static_cast<char*>(allocator.Allocate(64, 16));
    EXPECT_TRUE(allocator.Contains(p));
    // Only the 16 bytes from the block's start count as contained. p + 16 is refused although it
    // lies inside the 64-byte block, so Contains can't be used to look up interior pointers.
    EXPECT_TRUE(allocator.Contains(p + 15));
    EXPECT_FALSE(allocator.Contains(p + 16));
    EXPECT_FALSE(allocator.Contains(p - 16));
    int onStack = 0;
    EXPECT_FALSE(allocator.Contains(&onStack));
    // An address far from any heap memory must be refused without being read.
    EXPECT_FALSE(allocator.Contains(reinterpret_cast<void*>(uintptr_t(1) << 62)));
    allocator.Deallocate(p);
    EXPECT_FALSE(allocator.Contains(p));
}

TEST(TarneDefaultAllocator, ReallocateKeepsContentAcrossSizesAndAlignments)
{
    TarneDefaultAllocator allocator("test");
    char* p = static_cast<char*>(allocator.Allocate(100, 16));
    for (int i = 0; i < 100; ++i)
        p[i] = static_cast<char>(i);
    // The steps grow, shrink, raise the alignment, lower it and grow again, each starting from the
    // block the step before returned.
    const struct
    {
        size_t size;
        int align;
    } steps[] = {{5000, 16}, {40, 16}, {300, 64}, {70, 32}, {100000, 16}};
    size_t kept = 100;
    for (const auto& step : steps)
    {
        char* moved = static_cast<char*>(allocator.Reallocate(p, step.size, step.align));
        ASSERT_NE(moved, nullptr);
        // Only bytes that fitted into every size so far are defined. The shrink to 40 lowers this
        // from 100 to 40, and it stays there when the block grows again.
        kept = std::min(kept, step.size);
        for (size_t i = 0; i < kept; ++i)
            ASSERT_EQ(moved[i], static_cast<char>(i)) << step.size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(moved) % static_cast<uintptr_t>(step.align), 0u);
        EXPECT_EQ(Read<uint32_t>(moved + step.size), 0xFDFDFDFDu);
        EXPECT_TRUE(allocator.Contains(moved));
        EXPECT_EQ(allocator.GetAllocatedMemorySize(), step.size);
        // The old block's share must be gone from the total: after the step to 300 bytes at
        // alignment 64 it is 300 + 64 + 11 = 375.
        EXPECT_EQ(allocator.GetReservedSizeTotal(), step.size + static_cast<size_t>(step.align) + 11) << step.size;
        p = moved;
    }
    allocator.Deallocate(p);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    EXPECT_EQ(allocator.GetReservedSizeTotal(), 0u);
}

TEST(TarneDefaultAllocator, FailedReallocateKeepsTheOldBlockOwned)
{
    TarneDefaultAllocator allocator("test");
    char* p = static_cast<char*>(allocator.Allocate(32, 16));
    memset(p, 7, 32);
    // With the threshold at 1 MiB the 2 MiB request below fails, while the block of 32 bytes
    // already exists.
    LowLevelAllocator::SetFailureThreshold(1 << 20);
    EXPECT_EQ(allocator.Reallocate(p, 2 << 20, 16), nullptr);
    // The threshold is static and would outlast this test, making large allocations in later ones
    // fail.
    LowLevelAllocator::SetFailureThreshold(SIZE_MAX);
    EXPECT_TRUE(allocator.Contains(p));
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 32u);
    EXPECT_EQ(p[31], 7);
    EXPECT_EQ(allocator.Allocate(size_t(1) << 31, 16), nullptr) << "the size field has 31 bits";
    allocator.Deallocate(p);
}
TEST(TarneDefaultAllocator, AWritePastABlocksEndIsToldAtItsFree)
{
    TarneDefaultAllocator allocator("ALLOC_OVERRUN_TEST");
    struct Case
    {
        size_t size;
        int align;
        bool tryPath; // freed through TryDeallocate, as the memory manager's fast path frees
    };
    const Case cases[] = {{24, 16, false}, {24, 16, true}, {100, 64, true}};
    for (const Case& c : cases)
    {
        TestSupport::LogCapture log;
        char* p = static_cast<char*>(allocator.Allocate(c.size, c.align));
        ASSERT_NE(p, nullptr);
        memset(p, 0x11, c.size);
        p[c.size] = 0x2a; // one byte too far, well inside the C library block's slack
        if (c.tryPath)
            EXPECT_TRUE(allocator.TryDeallocate(p));
        else
            allocator.Deallocate(p);
        const std::string text = log.Text();
        EXPECT_NE(text.find("Memory overrun: the " + std::to_string(c.size) + "-byte block"), std::string::npos) << text;
        // The guard is printed in memory order, so the overwritten byte comes first and the three
        // intact ones follow.
        EXPECT_NE(text.find("of ALLOC_OVERRUN_TEST was written past its end (2a fd fd fd"), std::string::npos) << text;
        // A damaged block is reported but still freed, on both paths.
        EXPECT_FALSE(allocator.Contains(p));
    }
    // A fresh capture, so the reports provoked in the loop don't count. Here all 24 bytes are
    // written and the guard stays whole.
    TestSupport::LogCapture log;
    char* intact = static_cast<char*>(allocator.Allocate(24, 16));
    memset(intact, 0x11, 24);
    allocator.Deallocate(intact);
    EXPECT_EQ(log.Text().find("Memory overrun"), std::string::npos) << log.Text();
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
}
} // namespace
} // namespace Tarne
