#include "Runtime/Utilities/MemoryPresenceTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace Tarne
{
namespace
{
const void* At(uintptr_t address)
{
    return reinterpret_cast<const void*>(address);
}

constexpr uintptr_t kGiB = uintptr_t(1) << 30;
constexpr uintptr_t kTop = (uintptr_t(1) << MemoryPresenceTable::kAddressBits) - 16;

TEST(MemoryPresenceTable, MarksAnswerForTheirGranuleAcrossTheWholeSpace)
{
    MemoryPresenceTable table;
    // The first and last granule, both sides of a leaf boundary, the second granule of one cell and
    // of the next, the start of a table page. The granules beside each stay unmarked.
    const uintptr_t addresses[] = {0x10, 16 * kGiB - 16, 16 * kGiB + 32, 0x55550000 + 1008, 0x55550000 + 1040,
                                   0x7FFF00000000 + 4096 * 128, kTop};
    size_t bytes = 0;
    for (uintptr_t address : addresses)
        ASSERT_TRUE(table.Mark(At(address), bytes)) << std::hex << address;
    for (uintptr_t address : addresses)
    {
        EXPECT_TRUE(table.Contains(At(address))) << std::hex << address;
        EXPECT_TRUE(table.Contains(At(address + 15))) << std::hex << address;
        EXPECT_FALSE(table.Contains(At(address - 16))) << std::hex << address;
        EXPECT_FALSE(table.Contains(At(address + 16))) << std::hex << address;
    }
    EXPECT_FALSE(table.Contains(At(32 * kGiB))) << "a leaf never created";
    EXPECT_FALSE(table.Mark(At(kTop + 16), bytes)) << "above the covered space";
    EXPECT_EQ(bytes, 0u);
    EXPECT_FALSE(table.Contains(At(uintptr_t(1) << 62)));
    EXPECT_FALSE(table.TestAndClear(At(uintptr_t(1) << 62)));

    for (uintptr_t address : addresses)
    {
        EXPECT_TRUE(table.TestAndClear(At(address + 8))) << std::hex << address;
        EXPECT_FALSE(table.TestAndClear(At(address))) << "cleared once";
        EXPECT_FALSE(table.Contains(At(address)));
    }
}

TEST(MemoryPresenceTable, CountsOnlyThePagesItWrites)
{
    MemoryPresenceTable table;
    EXPECT_EQ(table.GetNodeBytes(), 0u);
    size_t bytes = 0;
    // A new leaf: its mask page, a directory page and the cell page (one page covers 128 KiB).
    ASSERT_TRUE(table.Mark(At(0x40000000 + 0x10), bytes));
    EXPECT_EQ(bytes, 3 * MemoryPresenceTable::kPageBytes);
    ASSERT_TRUE(table.Mark(At(0x40000000 + 0x1FFF0), bytes));
    EXPECT_EQ(bytes, 0u) << "the same cell page";
    ASSERT_TRUE(table.Mark(At(0x40000000 + 0x20000), bytes));
    EXPECT_EQ(bytes, MemoryPresenceTable::kPageBytes) << "the next cell page";
    ASSERT_TRUE(table.Mark(At(0x80000000), bytes));
    EXPECT_EQ(bytes, 2 * MemoryPresenceTable::kPageBytes) << "a leaf in the same directory page";
    EXPECT_EQ(table.GetNodeBytes(), 6 * MemoryPresenceTable::kPageBytes);
    table.Clear(At(0x40000000 + 0x20000));
    EXPECT_EQ(table.GetNodeBytes(), 6 * MemoryPresenceTable::kPageBytes) << "pages stay committed";
}

// Threads mark and clear neighbouring blocks 32 bytes apart (the closest live blocks can be), in
// one page and across a leaf boundary: no update may be lost, and a mark taken back once answers
// false the second time (a double free is caught).
TEST(MemoryPresenceTable, ConcurrentMarksAndClearsLoseNoUpdate)
{
    MemoryPresenceTable table;
    constexpr int kThreads = 4;
    constexpr uintptr_t kBlocks = 4096;
    const uintptr_t base = 3 * kGiB - kBlocks * 32 / 2; // straddles a leaf boundary
    std::atomic<size_t> committed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            size_t bytes = 0;
            for (int round = 0; round < 8; ++round)
            {
                for (uintptr_t g = static_cast<uintptr_t>(t); g < kBlocks; g += kThreads)
                {
                    ASSERT_TRUE(table.Mark(At(base + g * 32), bytes));
                    committed.fetch_add(bytes);
                }
                for (uintptr_t g = static_cast<uintptr_t>(t); g < kBlocks; g += 2 * kThreads)
                    ASSERT_TRUE(table.TestAndClear(At(base + g * 32)));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (uintptr_t g = 0; g < kBlocks; ++g)
    {
        ASSERT_EQ(table.Contains(At(base + g * 32)), (g % (2 * kThreads)) >= kThreads) << g;
        ASSERT_FALSE(table.Contains(At(base + g * 32 + 16))) << g;
    }
    EXPECT_EQ(committed.load(), table.GetNodeBytes());

    threads.clear();
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            for (uintptr_t g = kThreads + static_cast<uintptr_t>(t); g < kBlocks; g += 2 * kThreads)
                ASSERT_TRUE(table.TestAndClear(At(base + g * 32))) << g;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (uintptr_t g = 0; g < kBlocks; ++g)
    {
        ASSERT_FALSE(table.Contains(At(base + g * 32))) << g;
        ASSERT_FALSE(table.TestAndClear(At(base + g * 32))) << g;
    }
}
} // namespace
} // namespace Tarne
