#include "Runtime/Utilities/IntSet.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Tarne
{
namespace
{
TEST(IntSet, NodesComeOneAtATimeFromTheSharedNodePool)
{
    MemoryPool* pool = GetIntSetNodePool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetBlockSize(), 32768);
    // The pool hands back the element freed last: the set's first node takes that place.
    void* freed = pool->Allocate();
    ASSERT_NE(freed, nullptr);
    pool->Deallocate(freed);
    IntSet set;
    set.insert(42);
    const auto* value = reinterpret_cast<const uint8_t*>(&*set.begin());
    const auto* node = static_cast<const uint8_t*>(freed);
    EXPECT_TRUE(value >= node && value < node + pool->GetElementSize());
    // Many nodes, in order, and back to the pool on erase.
    for (int i = 0; i < 5000; ++i)
        set.insert(4999 - i);
    EXPECT_EQ(set.size(), 5000u); // 42 was there already
    EXPECT_EQ(*set.begin(), 0);
    EXPECT_EQ(*set.rbegin(), 4999);
    set.clear();
    EXPECT_TRUE(set.empty());
}
} // namespace
} // namespace Tarne
