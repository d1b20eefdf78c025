/*
 * Checks how a corridor of polygons becomes a short list of corner points. Most tests get the
 * corridor from FindPath on a baked floor and pass it to StraightenPath; others write the handles
 * by hand to include a link or a broken step. Each point comes with a flag and with the handle of
 * the polygon entered there, in three arrays that run in parallel. The end point, when reached,
 * carries the end flag and handle 0, because nothing is entered after it.
 */
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class StraightPath : public ::testing::Test
{
protected:
    // maxPoints may not exceed 8, the size of the three output arrays. The tests lower it to fill
    // the buffer early.
    dtResult Straighten(const Vector3f& start, const Vector3f& end, const std::vector<dtPolyHandle>& path, int maxPoints = 8)
    {
        return nav.query->StraightenPath(start, end, path.data(), static_cast<int>(path.size()), points, flags, handles,
                                         &count, maxPoints);
    }
    LoadedNavMesh nav;
    Vector3f points[8];
    uint8_t flags[8];
    dtPolyHandle handles[8];
    int count = -1;
};
using StraightPathHandles = StraightPath;

TEST_F(StraightPath, OnePolygonGivesStartAndEnd)
{
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(FloorDescription(0, 0, 1, 1))), kResultSucceeded);
    const dtPolyHandle only = nav.PolygonAt({0.5f, 0, 0.5f});
    ASSERT_EQ(Straighten({0.2f, 0, 0.2f}, {0.8f, 0, 0.7f}, {only}), kResultSucceeded);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(flags[0], kStraightPathStart);
    EXPECT_EQ(handles[0], only);
    EXPECT_EQ(points[1], Vector3f(0.8f, 0, 0.7f));
    EXPECT_EQ(flags[1], kStraightPathEnd);
    EXPECT_EQ(handles[1], 0u);
    // Start and end at one point: the end replaces the start.
    ASSERT_EQ(Straighten({0.4f, 0, 0.4f}, {0.4f, 0, 0.4f}, {only}), kResultSucceeded);
    // One point is left, with the end's flag and handle. A caller cannot count on the first point
    // having the start flag.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(flags[0], kStraightPathEnd);
    EXPECT_EQ(handles[0], 0u);
}

TEST_F(StraightPath, StraightCorridorHasNoCorners)
{
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(FloorDescription(0, 0, 6, 1))), kResultSucceeded);
    // The slight slope from z = 0.5 to 0.6 stays inside the corridor, so the five portals on the
    // way add no points.
    const Vector3f start(0.5f, 0, 0.5f), end(5.5f, 0, 0.6f);
    const std::vector<dtPolyHandle> path = nav.FindPath(start, end);
    ASSERT_EQ(path.size(), 6u);
    ASSERT_EQ(Straighten(start, end, path), kResultSucceeded);
    EXPECT_EQ(count, 2);
}

TEST_F(StraightPath, BendsAndAFullBuffer)
{
    // An L: along x, then up along z at its far end.
    NavMeshBaking::BakeDescription d = FloorDescription(0, 0, 4, 1);
    // This arm leaves x = 3 to 4 open above z = 1, so the inside of the bend, and the only corner,
    // is at (3, 0, 1).
    d.walkable.push_back({Vector3f(3, -0.5f, 1), Vector3f(4, 0, 4)});
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(d)), kResultSucceeded);
    const Vector3f start(0.5f, 0, 0.5f), end(3.5f, 0, 3.5f);
    const std::vector<dtPolyHandle> path = nav.FindPath(start, end);
    ASSERT_EQ(Straighten(start, end, path), kResultSucceeded);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(points[1], Vector3f(3, 0, 1));
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[2], kStraightPathEnd);
    // Start and corner take both places and the end is dropped. The points that were written stay
    // valid, so the caller can follow them and ask again from there.
    ASSERT_EQ(Straighten(start, end, path, 2), kResultSucceeded | kResultBufferFull);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(points[1], Vector3f(3, 0, 1));
}

// Each corner carries the polygon entered there: the one behind the last portal that ends at it.
TEST_F(StraightPathHandles, EachCornerOfAUTurnCarriesThePolygonEnteredThere)
{
    // A U: along x, up z at the far end, back along -x.
    NavMeshBaking::BakeDescription d = FloorDescription(0, 0, 4, 1);
    d.walkable.push_back({Vector3f(3, -0.5f, 1), Vector3f(4, 0, 3)});
    d.walkable.push_back({Vector3f(0, -0.5f, 3), Vector3f(4, 0, 4)});
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(d)), kResultSucceeded);
    const Vector3f start(0.5f, 0, 0.5f), end(0.5f, 0, 3.5f);
    const std::vector<dtPolyHandle> path = nav.FindPath(start, end);
    ASSERT_EQ(Straighten(start, end, path), kResultSucceeded);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(points[1], Vector3f(3, 0, 1));
    EXPECT_EQ(points[2], Vector3f(3, 0, 3));
    for (int corner = 1; corner <= 2; ++corner)
    {
        dtPolyHandle entered = 0;
        // Several portals can end at one corner, since the polygons around it fan out from that
        // point. Each match overwrites the one before, which leaves the polygon behind the last
        // such portal. Writing k + 1 < size keeps the unsigned arithmetic from wrapping on an
        // empty path.
        for (size_t k = 0; k + 1 < path.size(); ++k)
        {
            Vector3f left, right;
            ASSERT_EQ(nav.query->PortalBetween(path[k], path[k + 1], left, right, nullptr, nullptr), kResultSucceeded);
            if (left == points[corner] || right == points[corner])
                entered = path[k + 1];
        }
        EXPECT_NE(entered, 0u) << corner;
        EXPECT_EQ(handles[corner], entered) << corner;
    }
}

TEST_F(StraightPath, OffMeshLinkStartIsACorner)
{
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(),
                                 {NavMeshBaking::WriteTileBlock(TwoSquaresWithLink({0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}, true))})),
              kResultSucceeded);
    const dtPolyHandle base = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(0));
    // The straight line from start to end passes x = 0.5 at z = 0.75, away from the link's start
    // at z = 0.5. The link's two ends become points all the same, because a link has to be entered
    // and left exactly there.
    ASSERT_EQ(Straighten({0.2f, 0, 0.9f}, {1.8f, 0, 0.1f}, {base | 0, base | 2, base | 1}), kResultSucceeded);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(points[1], Vector3f(0.5f, 0, 0.5f));
    EXPECT_EQ(flags[1], kStraightPathOffMeshLink);
    EXPECT_EQ(handles[1], base | 2);
    EXPECT_EQ(points[2], Vector3f(1.5f, 0, 0.5f));
    EXPECT_EQ(handles[2], base | 1);
}

TEST_F(StraightPath, BrokenPathEndsAtTheLastGoodPolygon)
{
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(), {NavMeshBaking::WriteTileBlock(SquareRowTile(0, 3, 0, 0, false))})),
              kResultSucceeded);
    const dtPolyHandle base = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(0));
    // Squares 0 and 2 share no edge, so the corridor breaks after square 0. The end is moved to
    // the nearest point of that square, x = 1, and lacks the end flag. That missing flag is how a
    // caller notices, since the result is plain success.
    ASSERT_EQ(Straighten({0.5f, 0, 0.5f}, {2.5f, 0, 0.5f}, {base | 0, base | 2}), kResultSucceeded);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(points[1], Vector3f(1, 0, 0.5f));
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(handles[1], base | 0);
    // A bad first handle leaves no polygon to fall back on, so this fails and resets the count.
    EXPECT_EQ(Straighten({0.5f, 0, 0.5f}, {2.5f, 0, 0.5f}, {0u}), kResultFailed | kResultBadArgument);
    EXPECT_EQ(count, 0);
}
} // namespace
} // namespace Tarne
