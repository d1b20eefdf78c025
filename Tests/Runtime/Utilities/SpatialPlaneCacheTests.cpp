/*
 * Checks a hash table that stores a small value for each pair of spatial cell and main direction.
 * CellOf and DirectionIndex reduce a position and a direction to small integers, and MakeKey joins
 * them into one 64-bit key. Insert and Lookup therefore treat all points of a cell, and all
 * directions with the same dominant axis and sign, as equal. Fixed key values guard the hashing,
 * and the later tests cover replacing, growth and the reserved key.
 */
#include "Runtime/Utilities/SpatialPlaneCache.h"

#include <gtest/gtest.h>

#include <limits>

namespace Tarne
{
namespace
{
// Derives all four words from one tag, so a value read back shows which insertion it came from.
SpatialPlaneCacheValue Plane(uint32_t tag)
{
    return SpatialPlaneCacheValue{{tag, tag + 1, tag + 2, tag + 3}};
}

TEST(SpatialPlaneCache, KeyHashesTheCellAndXorsTheDirection)
{
    // Twelve bytes: one 8-byte block and a 4-byte tail.
    const SpatialPlaneCache::Cell cell = SpatialPlaneCache::CellOf(Vector3f(-0.5f, 9.0f, 2.5f), 1.0f);
    // Cells round down, not towards zero: -0.5 falls in cell -1. The y cell is four units tall
    // here, so 9 / 4 = 2.25 gives 2.
    EXPECT_EQ(cell.x, -1);
    EXPECT_EQ(cell.y, 2);
    EXPECT_EQ(cell.z, 2);
    EXPECT_EQ(SpatialPlaneCache::MakeKey(cell, 0), 0x2e1aef4541b9634eULL);
    // For a given cell, different direction indices give different keys, since XOR with distinct
    // numbers cannot produce the same result.
    EXPECT_EQ(SpatialPlaneCache::MakeKey(cell, 5), 0x2e1aef4541b9634eULL ^ 5);
    EXPECT_EQ(SpatialPlaneCache::MakeKey({1, 2, 3}, 0), 0xe8b38735b0b6f9ecULL);
}

TEST(SpatialPlaneCache, CellsAreFourTimesTallerThanWide)
{
    struct Case
    {
        Vector3f position;
        float cellSize;
        SpatialPlaneCache::Cell cell;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With cell size 2, cells are 8 tall: -8 / 8 gives -1, while 3.9 / 2 gives 1. Converting an
    // out-of-range float or NaN to an integer is undefined in C++, so CellOf must settle those
    // values first; NaN becomes 0.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 2.0f, {0, 0, 0}},
        {{1.9f, 7.8f, 0.1f}, 2.0f, {0, 0, 0}},   // y = 3.9 s is still the first cell
        {{2.0f, 8.0f, -0.1f}, 2.0f, {1, 1, -1}}, // y = 4 s is not
        {{-4.0f, -8.0f, 3.9f}, 2.0f, {-2, -1, 1}},
        {{1e30f, -1e30f, nan}, 1.0f, {kMax, kMin, 0}}, // saturated
    };
    for (const Case& c : cases)
    {
        const SpatialPlaneCache::Cell cell = SpatialPlaneCache::CellOf(c.position, c.cellSize);
        EXPECT_EQ(cell.x, c.cell.x) << c.position.x;
        EXPECT_EQ(cell.y, c.cell.y) << c.position.y;
        EXPECT_EQ(cell.z, c.cell.z) << c.position.z;
    }
}

TEST(SpatialPlaneCache, DirectionIndexPicksTheDominantAxisAndSign)
{
    struct Case
    {
        Vector3f direction;
        int index;
    };
    // The index is twice the axis number, plus one unless the component is positive. A zero vector
    // ties on all axes, goes to x and is not positive there, so it yields 1. Between y and z a tie
    // goes to y.
    const Case cases[] = {
        {{1, 0, 0}, 0},  {{-1, 0, 0}, 1}, {{0, 1, 0}, 2},   {{0, -1, 0}, 3}, {{0, 0, 1}, 4},
        {{0, 0, -1}, 5}, {{2, -2, 0}, 0}, {{-2, 2, 2}, 1},  // ties go to x
        {{0, 3, -3}, 2}, {{0, 0, 0}, 1},  {{0.1f, 0.5f, -0.6f}, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpatialPlaneCache::DirectionIndex(c.direction), c.index)
            << c.direction.x << "," << c.direction.y << "," << c.direction.z;
}

TEST(SpatialPlaneCache, InsertReplacesAndLookupFindsBySameCellAndDirection)
{
    SpatialPlaneCache cache;
    EXPECT_EQ(cache.BucketCount(), 32u);
    SpatialPlaneCacheValue out{};
    EXPECT_FALSE(cache.Lookup(Vector3f(0.5f, 0.5f, 0.5f), Vector3f(1, 0, 0), out, 1.0f));

    EXPECT_TRUE(cache.Insert(Vector3f(0.5f, 0.5f, 0.5f), Vector3f(1, 0.2f, 0), Plane(10), 1.0f));
    // Another point of the same cell, another direction along +x.
    ASSERT_TRUE(cache.Lookup(Vector3f(0.1f, 3.9f, 0.9f), Vector3f(3, -1, 1), out, 1.0f));
    EXPECT_EQ(out, Plane(10));
    // Each of these two lookups changes one thing: first the sign of the dominant axis, then y
    // from 3.9 to 4.0, which is the next cell.
    EXPECT_FALSE(cache.Lookup(Vector3f(0.1f, 3.9f, 0.9f), Vector3f(-3, -1, 1), out, 1.0f));
    EXPECT_FALSE(cache.Lookup(Vector3f(0.1f, 4.0f, 0.9f), Vector3f(3, -1, 1), out, 1.0f));

    EXPECT_TRUE(cache.Insert(Vector3f(0.9f, 0.0f, 0.0f), Vector3f(1, 0, 0), Plane(20), 1.0f));
    // The second insertion has the same cell and direction as the first, so it overwrites the
    // value and adds no entry.
    EXPECT_EQ(cache.Size(), 1u);
    ASSERT_TRUE(cache.Lookup(Vector3f(0.5f, 0.5f, 0.5f), Vector3f(1, 0, 0), out, 1.0f));
    EXPECT_EQ(out, Plane(20));
}

TEST(SpatialPlaneCache, GrowsAndKeepsEveryEntry)
{
    SpatialPlaneCache cache;
    constexpr int kCells = 1000;
    for (int i = 0; i < kCells; ++i)
        cache.Insert(Vector3f(static_cast<float>(i), 0, 0), Vector3f(0, 0, -1), Plane(static_cast<uint32_t>(i)), 1.0f);
    EXPECT_EQ(cache.Size(), static_cast<size_t>(kCells));
    // The table stays at most half full. It starts with 32 buckets, so it has to grow on the way,
    // and the lookups below check that growth loses nothing.
    EXPECT_GE(cache.BucketCount(), 2u * kCells);
    for (int i = 0; i < kCells; ++i)
    {
        SpatialPlaneCacheValue out{};
        // Uses another point of the cell and a longer direction than the insertion did, so a hit
        // relies on both being reduced to the same key.
        ASSERT_TRUE(cache.Lookup(Vector3f(i + 0.5f, 1.0f, 0.5f), Vector3f(0, 0, -2), out, 1.0f)) << i;
        EXPECT_EQ(out, Plane(static_cast<uint32_t>(i)));
    }
}

TEST(SpatialPlaneCache, KeyReservedByTheTableIsStillAnOrdinaryKey)
{
    SpatialPlaneCache cache;
    SpatialPlaneCacheValue out{};
    // An empty table must report a miss here rather than take a free bucket for a stored entry.
    EXPECT_FALSE(cache.LookupKey(SpatialPlaneCache::kEmptyKey, out));
    cache.InsertKey(SpatialPlaneCache::kEmptyKey, Plane(7));
    // The neighbouring key shows that the reserved one is kept apart from ordinary entries and
    // that both are counted.
    cache.InsertKey(SpatialPlaneCache::kEmptyKey - 1, Plane(8));
    ASSERT_TRUE(cache.LookupKey(SpatialPlaneCache::kEmptyKey, out));
    EXPECT_EQ(out, Plane(7));
    ASSERT_TRUE(cache.LookupKey(SpatialPlaneCache::kEmptyKey - 1, out));
    EXPECT_EQ(out, Plane(8));
    EXPECT_EQ(cache.Size(), 2u);
}
} // namespace
} // namespace Tarne
