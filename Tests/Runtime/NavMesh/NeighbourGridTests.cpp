/*
 * Exercises a hashed grid that answers which ids lie near a rectangle. Insert writes one pool
 * entry for each cell a box touches, cells hash into buckets, and Query gathers the ids of the
 * cells it covers without repeats. Clear has to follow Init to set the cell measure, and it also
 * empties the grid for the next round.
 */
#include "Runtime/NavMesh/NeighbourGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <vector>

namespace Tarne
{
namespace
{
class ProximityGrid : public ::testing::Test
{
protected:
    // Overwrites grid without freeing it, so a test that calls this twice has to destroy the first
    // grid itself. With 1 on both axes, coordinate 2.5 falls in cell 2.
    void Make(int pool)
    {
        grid = NeighbourGrid::Create();
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->Init(pool));
        grid->Clear(1.0f, 1.0f);
    }
    void TearDown() override { NeighbourGrid::Destroy(grid); }
    std::vector<uint16_t> Query(float x0, float y0, float x1, float y1, int maxIds = 16) const
    {
        std::vector<uint16_t> ids(static_cast<size_t>(maxIds));
        // Cut down to the returned count, so comparisons see just the ids that were found.
        ids.resize(static_cast<size_t>(grid->Query(x0, y0, x1, y1, ids.data(), maxIds)));
        return ids;
    }
    NeighbourGrid* grid = nullptr;
};

TEST_F(ProximityGrid, InitSizesBucketsToAPowerOfTwo)
{
    Make(20);
    // The pool keeps its exact size while the buckets round up, 20 to 32.
    EXPECT_EQ(grid->bucketCount, 32);
    EXPECT_EQ(grid->poolSize, 20);
    NeighbourGrid* one = NeighbourGrid::Create();
    ASSERT_TRUE(one->Init(1));
    EXPECT_EQ(one->bucketCount, 1);
    NeighbourGrid::Destroy(one);
    NeighbourGrid::Destroy(nullptr);
}

TEST_F(ProximityGrid, ClearedGridAnswersNothing)
{
    Make(16);
    EXPECT_TRUE(Query(-100, -100, 100, 100).empty());
    grid->Insert(3, 0.2f, 0.2f, 0.4f, 0.4f);
    grid->Clear(1.0f, 1.0f);
    EXPECT_TRUE(Query(-100, -100, 100, 100).empty());
}

TEST_F(ProximityGrid, IdSpanningCellsComesBackOnce)
{
    Make(16);
    // Touches cells 0 and 1 on both axes, so the id has four entries.
    grid->Insert(7, 0.5f, 0.5f, 1.5f, 1.5f);
    EXPECT_EQ(Query(0, 0, 2, 2), std::vector<uint16_t>{7});
    EXPECT_EQ(Query(1.2f, 1.2f, 1.3f, 1.3f), std::vector<uint16_t>{7});
    EXPECT_TRUE(Query(2.1f, 0, 3, 1).empty());
}

TEST_F(ProximityGrid, CellsSharingABucketAreToldApart)
{
    Make(1); // one bucket: every cell shares it
    grid->Insert(1, 0.5f, 0.5f, 0.5f, 0.5f);
    NeighbourGrid::Destroy(grid);
    Make(2);
    // Two buckets; cells (0, 0) and (2, 0) hash to the same one.
    ASSERT_EQ(grid->BucketOf(0, 0), grid->BucketOf(2, 0));
    grid->Insert(1, 0.5f, 0.5f, 0.5f, 0.5f);
    grid->Insert(2, 2.5f, 0.5f, 2.5f, 0.5f);
    // Both entries hang in the same bucket, so an entry has to be matched by its cell as well.
    EXPECT_EQ(Query(0.1f, 0.1f, 0.9f, 0.9f), std::vector<uint16_t>{1});
    EXPECT_EQ(Query(2.1f, 0.1f, 2.9f, 0.9f), std::vector<uint16_t>{2});
}

TEST_F(ProximityGrid, FullPoolDropsTheRestUntilCleared)
{
    Make(4);
    // 3 × 2 cells: row 0 whole, then the first cell of row 1.
    grid->Insert(5, 0.5f, 0.5f, 2.5f, 1.5f);
    // Six cells want an entry and the pool has four, so the last two are dropped without an error.
    EXPECT_EQ(grid->entryCount, 4);
    EXPECT_EQ(Query(1.1f, 1.1f, 2.9f, 1.9f), std::vector<uint16_t>{}) << "cells (1, 1) and (2, 1) have no entry";
    EXPECT_EQ(Query(0.1f, 1.1f, 0.9f, 1.9f), std::vector<uint16_t>{5});
    // Cell (0, 0) is in reach of the query below, yet id 6 stays unknown because no entry is left.
    grid->Insert(6, 0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(Query(0, 0, 3, 2), std::vector<uint16_t>{5});
    grid->Clear(1.0f, 1.0f);
    grid->Insert(6, 0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(Query(0, 0, 3, 2), std::vector<uint16_t>{6});
}

TEST_F(ProximityGrid, QueryStopsAtMaxIds)
{
    Make(16);
    for (uint16_t id : {5, 7, 9})
        grid->Insert(id, 0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(Query(0, 0, 1, 1, 2).size(), 2u);
    EXPECT_EQ(Query(0, 0, 1, 1), (std::vector<uint16_t>{9, 7, 5})) << "newest first";
}

TEST_F(ProximityGrid, CellsFloorAndClampIntoSixteenBits)
{
    Make(16);
    // Truncation would give 0 here and merge the cells on both sides of the origin.
    EXPECT_EQ(NeighbourGrid::CellOf(-0.5f, 1.0f), -1);
    EXPECT_EQ(NeighbourGrid::CellOf(-0.1f, 1.0f), -1);
    // The value has to be clamped before the conversion, since casting an out-of-range float to an
    // integer is undefined.
    EXPECT_EQ(NeighbourGrid::CellOf(1e30f, 1.0f), 32767);
    EXPECT_EQ(NeighbourGrid::CellOf(-FLT_MAX, 1.0f), -32768);
    grid->Insert(1, -0.5f, -0.5f, -0.1f, -0.1f);
    // The rectangle misses the inserted box but shares cell (-1, -1) with it: matching goes by
    // cell, so results are candidates and not exact overlaps.
    EXPECT_EQ(Query(-0.9f, -0.9f, -0.8f, -0.8f), std::vector<uint16_t>{1});
    EXPECT_TRUE(Query(0.1f, 0.1f, 0.2f, 0.2f).empty());
    // A far agent is still found in its own (clamped) cell.
    grid->Insert(2, 1e9f, 1e9f, 1e9f + 1, 1e9f + 1);
    EXPECT_EQ(Query(1e9f, 1e9f, 1e9f, 1e9f), std::vector<uint16_t>{2});
}
} // namespace
} // namespace Tarne
