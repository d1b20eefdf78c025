/*
 * Checks a stack allocator that carves blocks from one fixed region and continues with separate
 * overflow blocks once that is full. Only the top block can be popped at once; a block freed
 * beneath it is marked and its space returns when the top goes. TryCarve and TryPopTop are the
 * short paths and refuse the harder cases, which Allocate and Deallocate handle. Many expectations
 * are exact addresses, so they depend on the header size and on rounding to 16 bytes.
 */
#include "Runtime/Utilities/StackAllocator.h"

#include "Runtime/Utilities/MemoryManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
constexpr size_t kBlockSize = 65536;

class StackAllocatorTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so every test here starts with an empty stack of
    // its own.
    void SetUp() override { MemoryManagerThreadInitialize(); }
    StackAllocator m_Stack{kBlockSize, "ALLOC_TEMP_THREAD"};
};

TEST_F(StackAllocatorTest, FillsTheBlockThenOverflowsAndPopsBackToTheStart)
{
    // 16-byte requests take 32 bytes with their header; the last slot would leave no room.
    std::vector<char*> blocks;
    while (true)
    {
        char* p = static_cast<char*>(m_Stack.Allocate(16, 16));
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
        // Recorded before the check, so the list includes the one overflow block that ends the
        // loop.
        blocks.push_back(p);
        if (!m_Stack.InBlock(p))
            break;
    }
    // 65536 / 32 = 2048: 2047 blocks inside and one outside.
    EXPECT_EQ(blocks.size(), kBlockSize / 32) << "the block holds all but one, then one overflows";
    EXPECT_TRUE(m_Stack.Contains(blocks.back()));
    // The statistic counts requested bytes without headers: 2048 * 16 = 32768.
    EXPECT_EQ(m_Stack.GetAllocatedMemorySize(), blocks.size() * 16);
    char* first = blocks.front();
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        m_Stack.Deallocate(*it);
    EXPECT_TRUE(m_Stack.IsEmpty());
    EXPECT_EQ(m_Stack.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(m_Stack.Allocate(16, 16), first) << "the top returned to the start";
}

TEST_F(StackAllocatorTest, OutOfOrderFreesOnlyMarkUntilTheTopGoes)
{
    void* a = m_Stack.Allocate(100, 16);
    void* b = m_Stack.Allocate(100, 16);
    void* c = m_Stack.Allocate(100, 16);
    m_Stack.Deallocate(a);
    m_Stack.Deallocate(b);
    // Marked blocks leave the count at once, although their space is still taken.
    EXPECT_EQ(m_Stack.GetNumberOfAllocations(), 1);
    EXPECT_FALSE(m_Stack.IsEmpty());
    void* d = m_Stack.Allocate(10, 16);
    EXPECT_GT(d, c) << "marked blocks keep their place";
    m_Stack.Deallocate(d);
    m_Stack.Deallocate(c);
    EXPECT_TRUE(m_Stack.IsEmpty()) << "popping the top pops the marked blocks beneath it";
    EXPECT_EQ(m_Stack.Allocate(10, 16), a);
}

TEST_F(StackAllocatorTest, ReallocatingTheTopInPlaceAndMovingOthers)
{
    char* a = static_cast<char*>(m_Stack.Allocate(64, 16));
    memset(a, 3, 64);
    char* top = static_cast<char*>(m_Stack.Allocate(64, 16));
    memset(top, 4, 64);
    // Nothing lies above the top block, so it can grow without moving.
    EXPECT_EQ(m_Stack.Reallocate(top, 4000, 16), top);
    EXPECT_EQ(m_Stack.GetPtrSize(top), 4000u);
    EXPECT_EQ(m_Stack.Reallocate(a, 32, 16), a) << "shrinking stays in place";
    char* moved = static_cast<char*>(m_Stack.Reallocate(a, 200, 16));
    EXPECT_GT(moved, top);
    // After the shrink only 32 bytes of a are sure to survive, and index 31 is the last of them.
    EXPECT_EQ(moved[31], 3);
    // The old place of a is only marked, since top lies above it. It goes when top is popped,
    // which is why the stack ends up empty without another free.
    EXPECT_EQ(m_Stack.GetNumberOfAllocations(), 2);
    m_Stack.Deallocate(moved);
    m_Stack.Deallocate(top);
    EXPECT_TRUE(m_Stack.IsEmpty());
}

TEST_F(StackAllocatorTest, InlineCarveAndPopKeepTheSameBlocksAndStatistics)
{
    char* a = static_cast<char*>(m_Stack.TryCarve(100, 16));
    ASSERT_NE(a, nullptr);
    char* b = static_cast<char*>(m_Stack.Allocate(40, 16));
    char* c = static_cast<char*>(m_Stack.TryCarve(8, 16));
    // 100 bytes round up to 112, and a 16-byte header makes 128. For b, 40 rounds to 48, so c
    // follows 64 bytes later.
    EXPECT_EQ(b, a + 128) << "a block starts at the previous one's rounded end plus its header";
    EXPECT_EQ(c, b + 64);
    // 100 + 40 + 8 requested bytes. This is also the peak, as the later carve of 1 byte happens
    // with only a on the stack.
    EXPECT_EQ(m_Stack.GetAllocatedMemorySize(), 148u);
    EXPECT_EQ(m_Stack.GetNumberOfAllocations(), 3);
    EXPECT_FALSE(m_Stack.TryPopTop(b)) << "only the top pops inline";
    m_Stack.Deallocate(b);
    EXPECT_EQ(m_Stack.GetNumberOfAllocations(), 2) << "the marked block is no longer counted";
    EXPECT_FALSE(m_Stack.TryPopTop(c)) << "a marked block beneath needs the full pop";
    m_Stack.Deallocate(c);
    EXPECT_EQ(m_Stack.TryCarve(1, 16), b) << "the marked block went with the top";
    EXPECT_TRUE(m_Stack.TryPopTop(b));
    EXPECT_TRUE(m_Stack.TryPopTop(a));
    EXPECT_TRUE(m_Stack.IsEmpty());
    EXPECT_EQ(m_Stack.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(m_Stack.GetPeakAllocatedMemorySize(), 148u);
}

TEST_F(StackAllocatorTest, ShrinkingABlockBeneathTheTopFreesItsTailWhenTheTopGoes)
{
    char* a = static_cast<char*>(m_Stack.Allocate(200, 16));
    char* top = static_cast<char*>(m_Stack.TryCarve(16, 16));
    ASSERT_EQ(m_Stack.Reallocate(a, 20, 16), a);
    // The top was placed at a + 224, from 208 + 16, but the shrunk block now ends at a + 32. The
    // full pop has to move the end back to there, so the next block starts at a + 48.
    EXPECT_FALSE(m_Stack.TryPopTop(top)) << "the top no longer starts at the end of the block beneath";
    m_Stack.Deallocate(top);
    EXPECT_EQ(m_Stack.TryCarve(16, 16), a + 48) << "the next block goes after the shrunk block";
}

TEST_F(StackAllocatorTest, OverflowBlocksMoveAndStayLinked)
{
    // A request as large as the whole block cannot fit, because its header needs room too.
    char* big = static_cast<char*>(m_Stack.Allocate(kBlockSize, 16));
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(m_Stack.InBlock(big));
    memset(big, 9, kBlockSize);
    char* above = static_cast<char*>(m_Stack.Allocate(16, 16));
    EXPECT_FALSE(m_Stack.InBlock(above)) << "once overflowed, the stack continues outside";
    EXPECT_EQ(m_Stack.TryCarve(16, 16), nullptr) << "nor inline above an overflow block";
    EXPECT_FALSE(m_Stack.TryPopTop(above)) << "an overflow block is freed by the full pop";
    // Here the block that moves is not the top, so the one above must afterwards refer to the new
    // address. Freeing above and then grown walks that link.
    char* grown = static_cast<char*>(m_Stack.Reallocate(big, 4 * kBlockSize, 16));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[kBlockSize - 1], 9);
    EXPECT_TRUE(m_Stack.Contains(grown));
    m_Stack.Deallocate(above);
    EXPECT_TRUE(m_Stack.Contains(grown));
    m_Stack.Deallocate(grown);
    EXPECT_TRUE(m_Stack.IsEmpty());
    EXPECT_EQ(m_Stack.GetAllocatedMemorySize(), 0u);
}

TEST_F(StackAllocatorTest, LargerAlignmentsWidenTheHeader)
{
    void* a = m_Stack.Allocate(1, 16);
    char* b = static_cast<char*>(m_Stack.Allocate(1, 256));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 256, 0u);
    // With 16-byte alignment b would lie only 32 bytes above a. Here the gap grows so that both
    // the header and the alignment fit.
    EXPECT_GE(b - static_cast<char*>(a), 256);
    m_Stack.Deallocate(b);
    m_Stack.Deallocate(a);
    EXPECT_TRUE(m_Stack.IsEmpty());
}

TEST(StackAllocatorLifetime, DestructorReleasesWhatIsStillOnTheStack)
{
    MemoryManagerThreadInitialize();
    // Created with new so that the destructor runs at a chosen point, with one block inside and
    // one overflow block still unfreed.
    auto* stack = new StackAllocator(4096, "test");
    stack->Allocate(100, 16);
    void* overflow = stack->Allocate(10000, 16);
    EXPECT_FALSE(stack->InBlock(overflow));
    // The overflow region starts one header before the block.
    void* region = static_cast<char*>(overflow) - StackAllocator::kHeaderSize;
    // The owner is looked up while the overflow block exists. After the delete, region is used
    // only as an address to ask about and is not read.
    BaseAllocator* owner = MemoryManager::Get().FindOwningAllocator(region);
    ASSERT_NE(owner, nullptr);
    delete stack;
    EXPECT_FALSE(owner->Contains(region)) << "the overflow block went back to TempOverflow";
}
} // namespace
} // namespace Tarne
