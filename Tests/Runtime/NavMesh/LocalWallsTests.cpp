/*
 * Checks how the walls around an agent are gathered, from the sorted lists up to whole updates.
 * CollectLocalPolygons finds the polygons in reach, CollectWallSegments splits their edges into
 * walls and portals, and dtLocalWalls keeps the nearest segments. The first tests feed the lists
 * directly. The later ones load small tiles made by hand, in which each edge's role follows from
 * the neighbour entries and polygon flags.
 */
#include "Runtime/NavMesh/LocalWalls.h"
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace Tarne
{
namespace
{
using namespace TestSupport;

TEST(LocalWalls, NoPolygonGivesAnEmptySetFarAway)
{
    dtLocalWalls walls{};
    // A leftover count shows that the update empties the set. The query is null, so handle 0 has
    // to be dealt with before the query is used.
    walls.segmentCount = 3;
    walls.Update(0, Vector3f::zero, 2.0f, nullptr, NavQueryFilter());
    EXPECT_EQ(walls.segmentCount, 0);
    EXPECT_EQ(walls.centre, Vector3f(FLT_MAX, FLT_MAX, FLT_MAX));
}

TEST(LocalWalls, AddWallKeepsTheEightNearestInOrder)
{
    dtLocalWalls walls{};
    walls.Reset();
    // Six floats make a segment, start then end. The start's y serves as a tag, to tell which
    // segment landed where.
    float s[6] = {0, 0, 0, 1, 0, 0};
    for (float d : {5.0f, 1.0f, 3.0f, 7.0f, 2.0f, 6.0f, 4.0f, 8.0f})
    {
        s[1] = d; // tag each segment by its distance
        walls.AddWall(d, s, 1);
    }
    s[1] = 9;
    // The set is full and 9 is farther than all of it, so nothing changes.
    walls.AddWall(9.0f, s, 1);
    ASSERT_EQ(walls.segmentCount, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(walls.segments[i].distanceSq, static_cast<float>(i + 1));
    // Equal to an earlier one: goes before it, and the last (8) falls off.
    s[1] = -3;
    // Distance 3 is already at index 2. The new segment takes that place, the old one moves to
    // index 3, and 7 becomes the last.
    walls.AddWall(3.0f, s, 0);
    EXPECT_EQ(walls.segments[2].start.y, -3.0f);
    EXPECT_EQ(walls.segments[2].solid, 0);
    EXPECT_EQ(walls.segments[3].start.y, 3.0f);
    EXPECT_EQ(walls.segments[7].distanceSq, 7.0f);

    // Equal to the last stored one: appended after it while there is room.
    dtLocalWalls few{};
    few.Reset();
    s[1] = 1;
    few.AddWall(2.0f, s, 1);
    s[1] = 2;
    // A tie with the last entry goes behind it, unlike the tie with an earlier entry above. The
    // order of equal walls therefore depends on where the tie occurs.
    few.AddWall(2.0f, s, 1);
    ASSERT_EQ(few.segmentCount, 2);
    EXPECT_EQ(few.segments[1].start.y, 2.0f);
}

TEST(LocalWalls, PortalIntervalsInsertInOrderUpToSixteen)
{
    dtPortalInterval list[kMaxPortalIntervals];
    int count = 0;
    InsertPortalInterval(list, count, 100, 200, 1);
    InsertPortalInterval(list, count, 0, 50, 2);
    InsertPortalInterval(list, count, 220, 255, 3);
    ASSERT_EQ(count, 3);
    // The intervals are ordered by where they start: 0, 100, 220, whatever the order of insertion.
    EXPECT_EQ(list[0].handle, 2u);
    EXPECT_EQ(list[1].handle, 1u);
    EXPECT_EQ(list[2].handle, 3u);
    for (int i = 0; i < 20; ++i)
        InsertPortalInterval(list, count, 0, 0, 9);
    // Three are in already, so 13 of the 20 fit and the other seven are dropped without writing
    // past the array.
    EXPECT_EQ(count, kMaxPortalIntervals);
}

TEST(LocalWalls, RefusedNeighbourIsANonSolidWallAndTheBorderSolid)
{
    LoadedNavMesh nav;
    const dtPolyHandle base = nav.LoadTile(SquareRowTile(0, 2, 0, 0, false));
    ASSERT_NE(base, 0u);
    // The second square now carries only flag 2, which a filter for flag 1 refuses. Its shared
    // edge then has to act as a wall even though the mesh goes on behind it.
    nav.mesh->TileSlotAt(0)->polygons[1].flags = 2;
    const NavQueryFilter filter(1);
    dtLocalWalls walls{};
    walls.Reset();
    walls.Update(base, Vector3f(0.5f, 0, 0.5f), 2.0f, nav.query, filter);
    EXPECT_EQ(walls.centre, Vector3f(0.5f, 0, 0.5f));
    ASSERT_EQ(walls.segmentCount, 4);
    int solid = 0;
    for (int i = 0; i < 4; ++i)
    {
        const dtWallSegment& w = walls.segments[i];
        // The position is the centre of the square, 0.5 from each side, and distances are stored
        // squared: 0.25.
        EXPECT_NEAR(w.distanceSq, 0.25f, 1e-6f);
        const bool shared = w.start.x == 1.0f && w.end.x == 1.0f;
        EXPECT_EQ(w.solid, shared ? 0 : 1);
        solid += w.solid;
    }
    EXPECT_EQ(solid, 3);

    // With the neighbour accepted the shared edge is no wall, and the range leaves out the far ones.
    walls.Reset();
    // From x 0.9 the west side is 0.9 away and the far east side 1.1, both beyond 0.6. The second
    // square's north and south sides start at x 1, about 0.51 away, so they count.
    walls.Update(base, Vector3f(0.9f, 0, 0.5f), 0.6f, nav.query, NavQueryFilter());
    for (int i = 0; i < walls.segmentCount; ++i)
        EXPECT_FALSE(walls.segments[i].start.x == 1.0f && walls.segments[i].end.x == 1.0f);
    EXPECT_EQ(walls.segmentCount, 4) << "north and south of both squares";
}

TEST(LocalWalls, HalfCoveredBorderEdgeSplitsIntoPortalAndWall)
{
    // Square 0..1 in tile 0 and, across its east border, a half-height square (z 0 to 0.5) in tile 1.
    NavMeshBaking::TileBlockContent west = SquareRowTile(0, 1, 0, 0, true);
    NavMeshBaking::TileBlockContent east;
    east.tileX = 1;
    east.vertices = {Vector3f(1, 0, 0), Vector3f(1, 0, 0.5f), Vector3f(2, 0, 0.5f), Vector3f(2, 0, 0)};
    // Neighbour entries go by edge. Edge 0 runs from vertex 0 to vertex 1 along x 1, the border
    // with the other tile, and the other three lead nowhere.
    east.AddGroundPolygon({0, 1, 2, 3}, {uint16_t(kPortalEdge | 4), 0, 0, 0});
    east.AddFanDetail();
    east.FitBounds();
    east.linkCapacity = 16;
    LoadedNavMesh nav;
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(), {NavMeshBaking::WriteTileBlock(west), NavMeshBaking::WriteTileBlock(east)})),
              kResultSucceeded);
    const dtPolyHandle square = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(0));
    const dtPolyHandle half = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(1));
    float segments[6 * 8];
    dtPolyHandle handles[8];
    int count = 0;
    ASSERT_EQ(nav.query->CollectWallSegments(square, nav.filter, segments, handles, &count, 8), kResultSucceeded);
    int portals = 0, eastWalls = 0;
    for (int i = 0; i < count; ++i)
    {
        const float* s = segments + 6 * i;
        // Only pieces of the shared border matter here, and those have x 1 at both ends.
        if (s[0] != 1.0f || s[3] != 1.0f)
            continue;
        if (handles[i] == half)
        {
            ++portals;
            // Portal limits are kept in whole steps from 0 to 255, and half an edge is 127.5
            // steps. One step is about 0.004 of this edge, hence the tolerance of 0.01.
            EXPECT_NEAR(std::fmin(s[2], s[5]), 0.0f, 0.01f);
            EXPECT_NEAR(std::fmax(s[2], s[5]), 0.5f, 0.01f);
        }
        else
        {
            ++eastWalls;
            EXPECT_EQ(handles[i], 0u);
            EXPECT_NEAR(std::fmin(s[2], s[5]), 0.5f, 0.01f);
            EXPECT_NEAR(std::fmax(s[2], s[5]), 1.0f, 0.01f);
        }
    }
    EXPECT_EQ(portals, 1);
    EXPECT_EQ(eastWalls, 1);
    // Without handles only the walls come back: three sides and the uncovered half.
    ASSERT_EQ(nav.query->CollectWallSegments(square, nav.filter, segments, nullptr, &count, 8), kResultSucceeded);
    EXPECT_EQ(count, 4);
    // With room for two, the call still succeeds and keeps two walls, and the extra flag tells the
    // caller that some were left out.
    EXPECT_EQ(nav.query->CollectWallSegments(square, nav.filter, segments, nullptr, &count, 2),
              kResultSucceeded | kResultBufferFull);
    EXPECT_EQ(count, 2);
}

TEST(LocalWalls, StackedPolygonIsNotCollectedTwice)
{
    // A and B side by side; C lies on top of B (2 m up), reached from B.
    NavMeshBaking::TileBlockContent c;
    c.vertices = {Vector3f(0, 0, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 1), Vector3f(1, 0, 0),
                  Vector3f(1, 0, 1), Vector3f(2, 0, 1), Vector3f(2, 0, 0), Vector3f(1, 0, 0),
                  Vector3f(1, 2, 0), Vector3f(1, 2, 1), Vector3f(2, 2, 1), Vector3f(2, 2, 0)};
    // An entry is the neighbour's index plus one, and 0 means none. Edge 2 of A holds 2 and so
    // leads to B, whose entries 3 and 1 lead to C and back to A.
    c.AddGroundPolygon({0, 1, 2, 3}, {0, 0, 2, 0});
    c.AddGroundPolygon({4, 5, 6, 7}, {0, 3, 0, 1});
    c.AddGroundPolygon({8, 9, 10, 11}, {0, 2, 0, 0});
    c.AddFanDetail();
    c.FitBounds();
    c.linkCapacity = 16;
    LoadedNavMesh nav;
    const dtPolyHandle a = nav.LoadTile(c);
    ASSERT_NE(a, 0u);
    dtPolyHandle found[8];
    dtPolyHandle parents[8];
    int count = 0;
    // A radius of 5 m takes in C as well, so distance isn't what leaves it out. C covers the same
    // ground as B seen from above, and B was collected first.
    ASSERT_EQ(nav.query->CollectLocalPolygons(a, Vector3f(0.5f, 0, 0.5f), 5.0f, nav.filter, found, parents, &count, 8),
              kResultSucceeded);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(found[0], a);
    // The starting polygon has no parent, which handle 0 stands for.
    EXPECT_EQ(parents[0], 0u);
    EXPECT_EQ(found[1], a | 1);
    EXPECT_EQ(parents[1], a);
    EXPECT_EQ(nav.query->CollectLocalPolygons(a, Vector3f(0.5f, 0, 0.5f), 5.0f, nav.filter, found, nullptr, &count, 1),
              kResultSucceeded | kResultBufferFull);
    EXPECT_EQ(count, 1);
}
} // namespace
} // namespace Tarne
