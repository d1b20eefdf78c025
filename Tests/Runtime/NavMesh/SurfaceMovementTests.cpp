/*
 * Checks movement and rays that start on a known polygon and spread over the surface from there.
 * MoveOnSurface slides towards a target and stops at walls, CastRay returns the hit position and
 * the polygons crossed, and TraceRay returns the cost of the way and the flags of a polygon that
 * blocks it. The two ray calls report a free way differently: CastRay sets t to FLT_MAX, TraceRay
 * sets it to 1. Most tests use a row of unit squares, where hits and costs can be worked out by
 * hand.
 */
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class SurfaceMovement : public ::testing::Test
{
protected:
    void LoadRow(NavMeshBaking::TileBlockContent content)
    {
        base = nav.LoadTile(content);
        ASSERT_NE(base, 0u);
    }
    LoadedNavMesh nav;
    dtPolyHandle base = 0;
    dtPolyHandle visited[8];
    int count = -1;
};

TEST_F(SurfaceMovement, MoveInsideTheStartPolygonReachesTheTarget)
{
    LoadRow(SquareRowTile(0, 3, 0, 0, false));
    Vector3f out;
    ASSERT_EQ(nav.query->MoveOnSurface(base, {0.2f, 0, 0.2f}, {0.8f, 0, 0.6f}, nav.filter, out, visited, &count, 8),
              kResultSucceeded);
    EXPECT_EQ(out, Vector3f(0.8f, 0, 0.6f));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(visited[0], base);
}

TEST_F(SurfaceMovement, MoveTowardsAWallStopsOnItsEdge)
{
    LoadRow(SquareRowTile(0, 3, 0, 0, false));
    Vector3f out;
    ASSERT_EQ(nav.query->MoveOnSurface(base, {0.5f, 0, 0.5f}, {2.5f, 0, 3}, nav.filter, out, visited, &count, 8),
              kResultSucceeded);
    // The row ends at z = 1, so the nearest point to the target (2.5, 0, 3) is straight below it
    // on the third square's edge.
    EXPECT_EQ(out, Vector3f(2.5f, 0, 1));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(visited[2], base | 2);
    // Three visited squares fill a buffer of three, which sets the flag though none is missing.
    EXPECT_EQ(nav.query->MoveOnSurface(base, {0.5f, 0, 0.5f}, {2.5f, 0, 3}, nav.filter, out, visited, &count, 3),
              kResultSucceeded | kResultBufferFull);
}

TEST_F(SurfaceMovement, MoveStaysInTheCircleThroughStartAndTarget)
{
    LoadRow(SquareRowTile(0, 3, 0, 0, false));
    Vector3f out;
    // West of the row: the edge to the second square lies 1.25 from the circle's centre, beyond its radius.
    ASSERT_EQ(nav.query->MoveOnSurface(base, {0.5f, 0, 0.5f}, {-1, 0, 0.5f}, nav.filter, out, visited, &count, 8),
              kResultSucceeded);
    // The circle's centre is x = (0.5 - 1) / 2 = -0.25 and its radius 0.75, half the distance from
    // start to target. It keeps the move from wandering far off through neighbours that cannot
    // bring it closer.
    EXPECT_EQ(out, Vector3f(0, 0, 0.5f));
    EXPECT_EQ(count, 1);
    // Moves keep their nodes in smallNodePool, apart from the nodePool of the path search.
    const dtSearchNode* second = nav.query->smallNodePool->Find(base | 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->flags & kNodeClosed, 0u) << "seen, but never queued";
}

TEST_F(SurfaceMovement, CastRayThroughToItsEndAndIntoAWall)
{
    NavMeshBaking::BakeDescription d = FloorDescription(0, 0, 0, 0);
    // Removes the floor so that the ramp is the only surface. It rises 3 over a length of 3, so
    // its height equals x.
    d.walkable.clear();
    d.ramps.push_back({Vector3f(0, 0, 0), Vector3f(3, 3, 1), 0, false});
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(d)), kResultSucceeded);
    const dtPolyHandle start = nav.PolygonAt({0.5f, 0.5f, 0.5f});
    float t = -1;
    Vector3f hit(9, 9, 9), normal;
    dtPolyHandle path[8];
    ASSERT_EQ(nav.query->CastRay(start, {0.5f, 0.5f, 0.5f}, {2.5f, 2.5f, 0.5f}, nav.filter, t, hit, normal, path, &count, 8),
              kResultSucceeded);
    // FLT_MAX means that no wall was hit. The hit position is not written then, so t has to be
    // tested before hit is read.
    EXPECT_EQ(t, FLT_MAX);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(hit, Vector3f(9, 9, 9)) << "no hit position for a ray that ends inside";

    // The wall at z = 1 is 0.5 away on a ray that covers 2.5 in z, so t = 0.2 and x = 0.5 + 0.2 =
    // 0.7. The ray's own height there would be 0.4; the result takes the ramp's, 0.7.
    ASSERT_EQ(nav.query->CastRay(start, {0.5f, 0.5f, 0.5f}, {1.5f, 0, 3.0f}, nav.filter, t, hit, normal, path, &count, 8),
              kResultSucceeded);
    EXPECT_NEAR(t, 0.2f, 1e-5f);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(normal, Vector3f(0, 0, -1));
    EXPECT_NEAR(hit.x, 0.7f, 1e-5f);
    EXPECT_NEAR(hit.y, 0.7f, 1e-5f) << "the wall edge's height at the hit";
    EXPECT_NEAR(hit.z, 1.0f, 1e-5f);
    EXPECT_EQ(nav.query->CastRay(start, {0.5f, 0.5f, 0.5f}, {2.5f, 2.5f, 0.5f}, nav.filter, t, hit, normal, path, &count, 2),
              kResultSucceeded | kResultBufferFull);
}

TEST_F(SurfaceMovement, CastRayCrossesATileBorderOnlyWhereTheNeighbourCoversIt)
{
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(2.0f), {NavMeshBaking::WriteTileBlock(SquareRowTile(0, 2, 0, 0, true)),
                                                         NavMeshBaking::WriteTileBlock(SquareRowTile(1, 2, 2, 0, true, 0.5f))})),
              kResultSucceeded);
    const dtPolyHandle start = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(0));
    float t;
    Vector3f hit, normal;
    // No path buffer: every crossed polygon adds kResultBufferFull.
    EXPECT_EQ(nav.query->CastRay(start, {0.5f, 0, 0.75f}, {2.5f, 0, 0.75f}, nav.filter, t, hit, normal, nullptr, nullptr, 0),
              kResultSucceeded | kResultBufferFull);
    EXPECT_EQ(t, FLT_MAX);
    // The east tile's square covers only z = 0.5 to 1 of the border. At z = 0.25 the border is a
    // wall at x = 2, and t = 1.5 / 2 = 0.75.
    EXPECT_EQ(nav.query->CastRay(start, {0.5f, 0, 0.25f}, {2.5f, 0, 0.25f}, nav.filter, t, hit, normal, nullptr, nullptr, 0),
              kResultSucceeded | kResultBufferFull);
    EXPECT_NEAR(t, 0.75f, 1e-5f);
    EXPECT_EQ(normal, Vector3f(-1, 0, 0));
}

TEST_F(SurfaceMovement, TraceRayWeighsLengthByAreaCost)
{
    NavMeshBaking::TileBlockContent row = SquareRowTile(0, 2, 0, 0, false);
    // The second square gets area type 1, whose cost is raised to 3 below, so the two halves of
    // the ray differ in price.
    row.polygons[1].areaType = 1;
    LoadRow(row);
    nav.filter.areaCost[1] = 3.0f;
    float t = -1, cost = -1;
    Vector3f normal;
    uint32_t blocking = 7;
    ASSERT_EQ(nav.query->TraceRay(base, {0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}, nav.filter, t, normal, blocking, cost),
              kResultSucceeded);
    EXPECT_EQ(t, 1.0f);
    // Half a unit in each square: 0.5 at cost 1 plus 0.5 at cost 3 gives 2.
    EXPECT_FLOAT_EQ(cost, 0.5f * 1 + 0.5f * 3);
    EXPECT_EQ(normal, Vector3f::zero);
    EXPECT_EQ(blocking, 0u);
    ASSERT_EQ(nav.query->TraceRay(base, {0.2f, 0, 0.5f}, {0.6f, 0, 0.5f}, nav.filter, t, normal, blocking, cost),
              kResultSucceeded);
    EXPECT_EQ(t, 1.0f);
    EXPECT_FLOAT_EQ(cost, 0.4f);
}

TEST_F(SurfaceMovement, TraceRayStopsAtARefusedPolygonOrAWall)
{
    NavMeshBaking::TileBlockContent row = SquareRowTile(0, 2, 0, 0, false);
    row.polygons[1].flags = 2 | 1;
    LoadRow(row);
    nav.filter.excludeFlags = 2;
    float t = -1, cost = -1;
    Vector3f normal;
    uint32_t blocking = 0;
    ASSERT_EQ(nav.query->TraceRay(base, {0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}, nav.filter, t, normal, blocking, cost),
              kResultSucceeded);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_EQ(normal, Vector3f(-1, 0, 0)) << "the border edge's normal, facing the ray";
    // The refused polygon's whole flag set comes back, 2 | 1 = 3, and not just the excluded bit.
    EXPECT_EQ(blocking, 3u);
    // A solid wall: t at the wall and no blocking flags.
    ASSERT_EQ(nav.query->TraceRay(base, {0.5f, 0, 0.5f}, {0.5f, 0, 2.5f}, nav.filter, t, normal, blocking, cost),
              kResultSucceeded);
    // The wall at z = 1 is 0.5 into a ray of length 2. A blocking value of 0 with t below 1 tells
    // a wall from a polygon refused by the filter.
    EXPECT_FLOAT_EQ(t, 0.25f);
    EXPECT_EQ(normal, Vector3f(0, 0, -1));
    EXPECT_EQ(blocking, 0u);
    EXPECT_EQ(nav.query->TraceRay(0, {}, {}, nav.filter, t, normal, blocking, cost), kResultFailed | kResultBadArgument);
}
} // namespace
} // namespace Tarne
