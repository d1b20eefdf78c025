#include "Runtime/Utilities/IphoneNewLabelAllocator.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
// The presence table keeps one mark per 32 bytes of address space: the smallest blocks, which a
// C library could place 16 bytes apart, must each stay owned.
TEST(IphoneNewLabelAllocator, EveryTinyBlockIsOwnedUntilFreed)
{
    IphoneNewLabelAllocator allocator;
    std::vector<char*> blocks;
    for (int i = 0; i < 256; ++i)
        blocks.push_back(static_cast<char*>(allocator.Allocate(static_cast<size_t>(i % 17), 16)));
    for (char* block : blocks)
    {
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(allocator.Contains(block));
        EXPECT_FALSE(allocator.Contains(block + 16));
    }
    for (size_t i = 0; i < blocks.size(); i += 2)
        allocator.Deallocate(blocks[i]);
    for (size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(allocator.Contains(blocks[i]), i % 2 == 1) << i;
    for (size_t i = 1; i < blocks.size(); i += 2)
        EXPECT_TRUE(allocator.TryDeallocate(blocks[i]));
}
} // namespace
} // namespace Tarne
