/*
 * Drives the sliced path search of the navmesh query directly, on small rows of squares and baked
 * floors. BeginPathSearch checks its arguments and sets the search up, ContinuePathSearch runs a
 * limited number of iterations, and FinishPathSearch or FinishPartialPathSearch writes the
 * polygons out. The state between these calls lives in the query object, so the order matters: a
 * failed begin makes the later calls fail too. Result values are bit sets, in which details such
 * as a partial path or a full buffer are added to the success bit.
 */
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class PathSearch : public ::testing::Test
{
protected:
    void LoadRow(int count)
    {
        base = nav.LoadTile(SquareRowTile(0, count, 0, 0, false));
        ASSERT_NE(base, 0u);
    }
    LoadedNavMesh nav;
    dtPolyHandle base = 0;
    dtPolyHandle path[16];
    int count = -1;
};

TEST_F(PathSearch, StartEqualsEnd)
{
    LoadRow(2);
    // Start and end share a polygon, so the search is over at once and can be finished without any
    // ContinuePathSearch.
    EXPECT_EQ(nav.query->BeginPathSearch(base, base, {0.2f, 0, 0.5f}, {0.8f, 0, 0.5f}, nav.filter), kResultSucceeded);
    EXPECT_EQ(nav.query->FinishPathSearch(path, &count, 16), kResultSucceeded);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(path[0], base);
}

TEST_F(PathSearch, BadHandlesFailTheSearch)
{
    LoadRow(2);
    EXPECT_EQ(nav.query->BeginPathSearch(0, base, {}, {}, nav.filter), kResultFailed | kResultBadArgument);
    // The row has polygons 0 and 1 only, so index 7 names nothing in a tile that does exist.
    EXPECT_EQ(nav.query->BeginPathSearch(base, base | 7, {}, {}, nav.filter), kResultFailed | kResultBadArgument);
    EXPECT_EQ(nav.query->ContinuePathSearch(10, nullptr), kResultFailed);
    EXPECT_EQ(nav.query->FinishPathSearch(path, &count, 16), kResultFailed);
    EXPECT_EQ(count, 0);
}

TEST_F(PathSearch, UnreachableEndGivesThePartialPathToTheNearestPolygon)
{
    NavMeshBaking::BakeDescription d = FloorDescription(0, 0, 3, 1);
    // A second floor from x = 5 to 8 leaves a gap of 2 after the first one, which ends at x = 3.
    // The end point is on a polygon, but no path leads to it.
    d.walkable.push_back({Vector3f(5, -0.5f, 0), Vector3f(8, 0, 1)});
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(d)), kResultSucceeded);
    dtResult result;
    const std::vector<dtPolyHandle> found = nav.FindPath({0.5f, 0, 0.5f}, {7.5f, 0, 0.5f}, &result);
    EXPECT_EQ(result, kResultSucceeded | kResultPartial);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.back(), nav.PolygonAt({2.5f, 0, 0.5f}));
}

TEST_F(PathSearch, PathOfExactlyMaxPathPolygonsReportsAFullBuffer)
{
    LoadRow(4);
    ASSERT_EQ(nav.query->BeginPathSearch(base, base | 3, {0.5f, 0, 0.5f}, {3.5f, 0, 0.5f}, nav.filter), kResultInProgress);
    EXPECT_EQ(nav.query->ContinuePathSearch(100, nullptr), kResultSucceeded);
    // The path has four polygons and the buffer four places. Nothing is cut off, yet the full flag
    // is set, so a caller cannot read that flag as proof of a shortened path.
    EXPECT_EQ(nav.query->FinishPathSearch(path, &count, 4), kResultSucceeded | kResultBufferFull);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(path[3], base | 3);
}

TEST_F(PathSearch, NeighbourReachedAtAPortalsEndStandsFivePercentIn)
{
    LoadRow(3);
    // The start is only 0.001 away from the portal's end at z = 1. Entry points are held 5% of the
    // portal's length away from its ends, which gives z = 1 - 0.05 = 0.95 for the neighbour.
    ASSERT_EQ(nav.query->BeginPathSearch(base, base | 2, {0.5f, 0, 0.999f}, {2.5f, 0, 0.5f}, nav.filter), kResultInProgress);
    int iterations = -1;
    EXPECT_EQ(nav.query->ContinuePathSearch(1, &iterations), kResultInProgress);
    EXPECT_EQ(iterations, 1);
    const dtSearchNode* second = nav.query->nodePool->Find(base | 1);
    ASSERT_NE(second, nullptr);
    // The portal runs from (1, 0, 1) to (1, 0, 0).
    EXPECT_FLOAT_EQ(second->position.x, 1.0f);
    EXPECT_FLOAT_EQ(second->position.z, 0.95f);
}

TEST_F(PathSearch, ContinueAlwaysWritesItsIterationCount)
{
    LoadRow(3);
    ASSERT_EQ(nav.query->BeginPathSearch(base, base | 2, {0.5f, 0, 0.5f}, {2.5f, 0, 0.5f}, nav.filter), kResultInProgress);
    int iterations = -1;
    EXPECT_EQ(nav.query->ContinuePathSearch(0, &iterations), kResultInProgress);
    EXPECT_EQ(iterations, 0);
    // Three squares take three iterations, the end square's own included, so 97 of the 100 stay
    // unused.
    EXPECT_EQ(nav.query->ContinuePathSearch(100, &iterations), kResultSucceeded);
    EXPECT_EQ(iterations, 3);
    iterations = -1;
    EXPECT_EQ(nav.query->ContinuePathSearch(100, &iterations), kResultSucceeded) << "finished: the status as it was";
    EXPECT_EQ(iterations, 0);
}

TEST_F(PathSearch, PartialFinishWithoutAReachedPolygonKeepsTheSearch)
{
    LoadRow(4);
    ASSERT_EQ(nav.query->BeginPathSearch(base, base | 3, {0.5f, 0, 0.5f}, {3.5f, 0, 0.5f}, nav.filter), kResultInProgress);
    const dtPolyHandle unreached[] = {base | 3};
    // Nothing but the start is known to the search yet, so the only polygon offered has not been
    // reached. The call fails without ending the search, and the next ContinuePathSearch still
    // runs.
    EXPECT_EQ(nav.query->FinishPartialPathSearch(unreached, 1, path, &count, 16), kResultFailed);
    EXPECT_EQ(nav.query->ContinuePathSearch(1, nullptr), kResultInProgress);
    // The one iteration expanded square 0 and thereby reached square 1, but not square 3. The list
    // is matched from its far end, so the path stops at square 1 with two polygons.
    const dtPolyHandle old[] = {base | 0, base | 1, base | 3};
    EXPECT_EQ(nav.query->FinishPartialPathSearch(old, 3, path, &count, 16), kResultSucceeded);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(path[1], base | 1) << "ends at the furthest old polygon the search reached";
}

TEST_F(PathSearch, ExhaustedNodePoolIsReportedThroughTheFinish)
{
    // Four search nodes for ten squares: the search gets a node for squares 0 to 3 and then runs
    // out.
    base = nav.LoadTile(SquareRowTile(0, 10, 0, 0, false), 4);
    ASSERT_NE(base, 0u);
    ASSERT_EQ(nav.query->BeginPathSearch(base, base | 9, {0.5f, 0, 0.5f}, {9.5f, 0, 0.5f}, nav.filter), kResultInProgress);
    EXPECT_EQ(nav.query->ContinuePathSearch(100, nullptr), kResultSucceeded | kResultNodePoolFull);
    EXPECT_EQ(nav.query->FinishPathSearch(path, &count, 16), kResultSucceeded | kResultNodePoolFull | kResultPartial);
    EXPECT_EQ(count, 4);
}

TEST_F(PathSearch, OffMeshLinkWithItsOwnCost)
{
    // The squares' centres are 1 apart. At cost 0.1 the link wins and the path is square, link,
    // square; at cost 5 walking over the shared edge wins and the path is the two squares.
    for (auto [cost, expected] : {std::pair{0.1f, 3u}, {5.0f, 2u}})
    {
        NavMeshBaking::TileBlockContent c = TwoSquaresWithLink({0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}, true);
        // Polygon 2 is the link, after the two squares. Its cost is stored apart from it, in the
        // tile's list of links.
        c.polygons[2].LinkState() = kOffMeshLinkEnabled | kOffMeshLinkUseOwnCost;
        c.offMeshLinks[0].cost = cost;
        LoadedNavMesh nav2;
        ASSERT_EQ(nav2.Load(TileSetOf(HandMadeParams(), {NavMeshBaking::WriteTileBlock(c)})), kResultSucceeded);
        dtResult result;
        EXPECT_EQ(nav2.FindPath({0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}, &result).size(), expected) << cost;
        EXPECT_EQ(result, kResultSucceeded);
    }
}
} // namespace
} // namespace Tarne
