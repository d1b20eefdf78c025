/*
 * Exercises the pool allocator on memory that each test owns in a vector, which must outlive the
 * use of its pool. Tlsf's own consistency check, where 0 means no error, is combined with a walk
 * that tallies free and used blocks. Together they show that freed memory merges back into a
 * single block. The last test adds a long random workload that also watches the contents of the
 * blocks.
 */
#include "Runtime/Utilities/Tlsf.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace Tarne
{
namespace
{
struct Tally
{
    size_t freeBlocks = 0;
    size_t usedBlocks = 0;
    size_t freeBytes = 0;
};

// Callback for tlsf_walk, run once per block with the Tally passed through as user data. Bytes are
// summed for free blocks only.
void Count(void*, size_t size, int used, void* user)
{
    Tally& tally = *static_cast<Tally*>(user);
    if (used != 0)
        tally.usedBlocks++;
    else
    {
        tally.freeBlocks++;
        tally.freeBytes += size;
    }
}

Tally Walk(TlsfHandle pool)
{
    Tally tally;
    tlsf_walk(pool, &Count, &tally);
    return tally;
}

TEST(Tlsf, CreateRefusesPoolsOutsideTheSizeRange)
{
    // Elements of uint32_t give the pool memory the 4-byte alignment it needs.
    std::vector<uint32_t> memory(kTlsfMinPoolBytes / 4);
    TestSupport::LogCapture capture;
    EXPECT_EQ(tlsf_create(memory.data(), kTlsfMinPoolBytes - 4), nullptr);
    // The buffer is far smaller than the size claimed here, so the pool has to be refused on its
    // size alone, before any of its memory is written.
    EXPECT_EQ(tlsf_create(memory.data(), kTlsfMaxPoolBytes + 1), nullptr);
    const std::string expected = "tlsf_create: Pool size must be between 3208 and 1073745020 bytes.\n";
    EXPECT_EQ(capture.Text(), expected + expected);

    TlsfHandle pool = tlsf_create(memory.data(), kTlsfMinPoolBytes);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(Walk(pool).freeBytes, 12u) << "the smallest pool holds one minimum block";
    // These 12 bytes take the whole pool, so the next request must fail, even for one byte.
    void* block = tlsf_allocate(pool, 12);
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(tlsf_allocate(pool, 1), nullptr);
    tlsf_free(pool, block);
    EXPECT_EQ(tlsf_check(pool), 0);
}

TEST(Tlsf, FreedNeighboursCoalesceBackIntoOneBlock)
{
    std::vector<uint32_t> memory(65536 / 4);
    TlsfHandle pool = tlsf_create(memory.data(), 65536);
    // Taken before the first allocation as the figure to return to; anything lost to a missed
    // merge would show as a difference at the end.
    const size_t total = Walk(pool).freeBytes;
    void* blocks[6];
    // The sizes run from 100 to 1600 in steps of 300, so the blocks fall into different size
    // classes.
    for (int i = 0; i < 6; ++i)
        blocks[i] = tlsf_allocate(pool, 100 + i * 300);
    // Free in an order that merges with the previous, the next and both neighbours.
    for (int i : {1, 3, 2, 5, 0, 4})
    {
        // Blocks 1 and 3 are freed between used neighbours, block 2 then joins both, block 5 joins
        // the free rest of the pool, block 0 joins the run 1 to 3, and block 4 closes the last
        // gap.
        tlsf_free(pool, blocks[i]);
        ASSERT_EQ(tlsf_check(pool), 0) << i;
    }
    const Tally tally = Walk(pool);
    EXPECT_EQ(tally.freeBlocks, 1u);
    EXPECT_EQ(tally.usedBlocks, 0u);
    EXPECT_EQ(tally.freeBytes, total);
}

TEST(Tlsf, ReallocateGrowsInPlaceIntoAFreeNeighbourAndShrinksInPlace)
{
    std::vector<uint32_t> memory(65536 / 4);
    TlsfHandle pool = tlsf_create(memory.data(), 65536);
    char* a = static_cast<char*>(tlsf_allocate(pool, 200));
    char* b = static_cast<char*>(tlsf_allocate(pool, 200));
    // Stays in use behind b, so once b is freed, a can grow by b's space and no further.
    void* c = tlsf_allocate(pool, 200);
    memset(a, 1, 200);
    tlsf_free(pool, b);
    // The 200 bytes of a and the 200 of b hold 380, so the pointer must not change.
    EXPECT_EQ(tlsf_reallocate(pool, a, 380), a);
    EXPECT_GE(tlsf_block_size(a), 380u);
    EXPECT_EQ(tlsf_reallocate(pool, a, 40), a);
    EXPECT_EQ(a[39], 1);
    // 4000 bytes don't fit in front of c, so the block has to move. After the shrink only 40 bytes
    // are content, and index 39 is the last of them.
    char* moved = static_cast<char*>(tlsf_reallocate(pool, a, 4000));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, a);
    EXPECT_EQ(moved[0], 1);
    EXPECT_EQ(moved[39], 1);
    // 1 MiB is more than the whole 64 KiB pool, so this has to fail.
    EXPECT_EQ(tlsf_reallocate(pool, moved, 1 << 20), nullptr);
    EXPECT_EQ(moved[39], 1) << "a failed reallocation keeps the block";
    tlsf_free(pool, moved);
    tlsf_free(pool, c);
    EXPECT_EQ(tlsf_check(pool), 0);
    EXPECT_EQ(Walk(pool).freeBlocks, 1u);
}

TEST(Tlsf, RandomWorkloadKeepsThePoolConsistentAndContentIntact)
{
    std::vector<uint32_t> memory((1 << 20) / 4);
    TlsfHandle pool = tlsf_create(memory.data(), 1 << 20);
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(1234);
    // The test's own record of a block in use: its size and the byte that fills it.
    struct Live
    {
        unsigned char* block;
        size_t size;
        unsigned char fill;
    };
    std::vector<Live> live;
    for (int step = 0; step < 20000; ++step)
    {
        const int action = static_cast<int>(random() % 3);
        // Allocation, free and reallocation are equally likely, but with no live block only
        // allocation is possible.
        if (action == 0 || live.empty())
        {
            // About one request in eight may reach 20000 bytes and the others stay within 300,
            // which mixes large and small blocks in the pool.
            const size_t size = 1 + random() % (random() % 8 == 0 ? 20000 : 300);
            auto* block = static_cast<unsigned char*>(tlsf_allocate(pool, size));
            // A full pool is a valid outcome here, so the step is just skipped.
            if (block == nullptr)
                continue;
            ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % 4, 0u);
            const unsigned char fill = static_cast<unsigned char>(random());
            memset(block, fill, size);
            live.push_back({block, size, fill});
        }
        else
        {
            const size_t index = random() % live.size();
            Live& entry = live[index];
            // Checked before the block is freed or resized: a wrong byte means that another block
            // or the pool's own data was written over it.
            for (size_t i = 0; i < entry.size; ++i)
                ASSERT_EQ(entry.block[i], entry.fill);
            if (action == 1)
            {
                tlsf_free(pool, entry.block);
                // The last entry takes the freed one's place; the order of the list has no
                // meaning.
                live[index] = live.back();
                live.pop_back();
            }
            else
            {
                const size_t size = 1 + random() % 5000;
                auto* moved = static_cast<unsigned char*>(tlsf_reallocate(pool, entry.block, size));
                // The old block is still valid after a failure, so its entry stays as it is.
                if (moved == nullptr)
                    continue;
                entry.block = moved;
                // Only the new tail is filled. The front must already hold the fill byte, so the
                // next check of this entry proves that the reallocation kept it.
                if (size > entry.size)
                    memset(moved + entry.size, entry.fill, size - entry.size);
                entry.size = size;
            }
        }
        if (step % 1000 == 0)
        {
            ASSERT_EQ(tlsf_check(pool), 0) << step;
        }
    }
    for (const Live& entry : live)
        tlsf_free(pool, entry.block);
    EXPECT_EQ(tlsf_check(pool), 0);
    EXPECT_EQ(Walk(pool).freeBlocks, 1u);
}
} // namespace
} // namespace Tarne
