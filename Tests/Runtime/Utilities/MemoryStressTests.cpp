/*
 * Checks the memory manager by random load: blocks are allocated, reallocated and freed under
 * mixed labels, and their bytes are compared with a pattern that can be recomputed. RandomWorkload
 * keeps the list of live blocks, while Fill writes the pattern and Intact reads it back, so damage
 * done by one operation shows up when the block is next used. The tests run that workload on one
 * initialised thread, on five threads at once, and on the fallback heap alone. Seeds are fixed, so
 * each thread draws the same sequence of operations in every run.
 */
#include "Runtime/Utilities/DynamicHeapAllocator.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace Tarne
{
namespace
{
// The expected bytes follow from seed and size, so no second copy of the content is kept.
struct LiveBlock
{
    unsigned char* data;
    size_t size;
    MemLabelId label;
    unsigned char seed;
};

// Writes the pattern from offset from to the end, leaving earlier bytes alone. Byte i is seed + 31
// * i modulo 256: with seed 250, byte 1 is 281 - 256 = 25. As 31 is odd, the pattern repeats only
// after 256 bytes, so content copied to a slightly wrong offset is noticed.
void Fill(const LiveBlock& block, size_t from)
{
    for (size_t i = from; i < block.size; ++i)
        block.data[i] = static_cast<unsigned char>(block.seed + i * 31);
}

bool Intact(const LiveBlock& block)
{
    for (size_t i = 0; i < block.size; ++i)
    {
        if (block.data[i] != static_cast<unsigned char>(block.seed + i * 31))
            return false;
    }
    return true;
}

// Allocates, reallocates (often across allocators) and frees at random under a mix of labels,
// checking every block's content before it is touched.
void RandomWorkload(unsigned seed, int steps)
{
    const MemLabelId labels[] = {kMemDefault, kMemNewDelete, kMemStaticString, kMemTexture, kMemBaseObject,
                                 kMemProfiler, kMemFileTemp, kMemStringTemp};
    std::mt19937 random(seed);
    std::vector<LiveBlock> live;
    for (int step = 0; step < steps; ++step)
    {
        // Four in ten steps allocate, three free and three reallocate, so the list grows by about
        // one block in ten steps. An empty list forces an allocation, which also keeps the modulo
        // by live.size() below from dividing by zero.
        const unsigned action = random() % 10;
        if (action < 4 || live.empty())
        {
            // Either range can yield 0, so a request for zero bytes must return a usable, non-null
            // pointer too.
            const size_t size = random() % 16 == 0 ? random() % 300000 : random() % 2000;
            const MemLabelId label = labels[random() % std::size(labels)];
            const size_t align = size_t(1) << (random() % 8);
            auto* data = static_cast<unsigned char*>(MallocAlignedWithLabel(size, align, label, 0, "", 0));
            ASSERT_NE(data, nullptr);
            ASSERT_EQ(reinterpret_cast<uintptr_t>(data) % MemoryManager::RoundAlignment(align), 0u);
            LiveBlock block{data, size, label, static_cast<unsigned char>(random())};
            Fill(block, 0);
            live.push_back(block);
            continue;
        }
        const size_t index = random() % live.size();
        LiveBlock& block = live[index];
        ASSERT_TRUE(Intact(block)) << "step " << step << " label " << block.label;
        if (action < 7)
        {
            // One free in four picks a random label, so freeing has to work even when the label is
            // not the one the block was allocated with.
            FreeWithLabel(block.data, random() % 4 == 0 ? labels[random() % std::size(labels)] : block.label);
            // Moves the last entry into the gap. The reference block is stale after the pop and
            // must not be used again.
            live[index] = live.back();
            live.pop_back();
            continue;
        }
        const size_t size = random() % 8 == 0 ? random() % 100000 : random() % 3000;
        const MemLabelId label = random() % 2 == 0 ? block.label : labels[random() % std::size(labels)];
        auto* data = static_cast<unsigned char*>(ReallocWithLabel(block.data, size, 16, label, 0, "", 0));
        ASSERT_NE(data, nullptr);
        const size_t kept = std::min(size, block.size);
        block.data = data;
        // The size is cut to the shared bytes so that Intact reads only what the reallocation had
        // to preserve. Growing from 100 to 3000 checks 100 bytes; Fill then writes the other 2900.
        block.size = kept;
        ASSERT_TRUE(Intact(block)) << "content survives the move, step " << step;
        block.size = size;
        block.label = label;
        Fill(block, kept);
    }
    for (const LiveBlock& block : live)
    {
        ASSERT_TRUE(Intact(block));
        FreeWithLabel(block.data, block.label);
    }
}

TEST(MemoryStress, RandomAllocateReallocateFreeKeepsEveryBlockIntact)
{
    MemoryManagerThreadInitialize();
    RandomWorkload(42, 40000);
    EXPECT_TRUE(MemoryManager::Get().GetFallbackAllocator()->CheckIntegrity());
}

TEST(MemoryStress, ThreadsAllocatingAtOnceKeepEveryBlockIntact)
{
    MemoryManagerThreadInitialize();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < 4; ++t)
    {
        workers.emplace_back([t] {
            // Each worker initialises its own thread before its first allocation and cleans up
            // only after the workload has freed its blocks.
            MemoryManagerThreadInitialize();
            RandomWorkload(100 + t, 8000);
            MemoryManagerThreadCleanup();
        });
    }
    RandomWorkload(7, 8000);
    for (std::thread& worker : workers)
        worker.join();
    // Done after the joins, when no worker can still add a deferred free, so the count read next
    // is final.
    MemoryManager::Get().ReleaseDeferredFrees();
    EXPECT_EQ(MemoryManager::Get().GetDeferredFreeCount(), 0u);
}

TEST(MemoryStress, FallbackHeapServesAllLabelsBeforeTheMainThreadInitialises)
{
    // Before the main thread's initialisation every label is the fallback heap; this test does not
    // initialise, so it runs the whole workload through TLSF pools and large allocations.
    if (MemoryManager::Get().IsInitialized())
        GTEST_SKIP() << "another test of this process initialised the manager";
    RandomWorkload(9, 20000);
    EXPECT_TRUE(MemoryManager::Get().GetFallbackAllocator()->CheckIntegrity());
}
} // namespace
} // namespace Tarne
