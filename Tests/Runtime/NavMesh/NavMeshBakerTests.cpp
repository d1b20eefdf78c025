/*
 * Bakes small box scenes and checks the resulting mesh through queries: which points are walkable,
 * which places connect, how high the surface lies and how neighbouring tiles are linked. Each test
 * describes a floor, adds walls, steps or ramps where needed, bakes it and loads the result into a
 * LoadedNavMesh. Loading must succeed before a query is made. The expected numbers follow from
 * cell size, agent radius and box positions, so changing a description means working them out
 * again.
 */
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include "Runtime/NavMesh/NavGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarne
{
namespace
{
using namespace TestSupport;
using NavMeshBaking::BakeDescription;

BakeDescription FloorWithWall()
{
    BakeDescription d = FloorDescription(0, 0, 10, 10, 0.5f, 8);
    d.agentRadius = 0.4f;
    // A wall across x 4..6 from z 0 to 7: the way from west to east leads round its end.
    d.blocking.push_back({Vector3f(4, -1, 0), Vector3f(6, 3, 7)});
    return d;
}

TEST(NavMeshBaker, PathOnFloorWithWallGoesAroundTheWall)
{
    LoadedNavMesh nav;
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(FloorWithWall())), kResultSucceeded);
    // The nearest walkable point lies off the wall and off the margin the radius keeps free.
    const auto offset = [&](const Vector3f& p) {
        Vector3f nearest;
        return nav.PolygonAt(p, &nearest, Vector3f(2, 1, 2)) != 0 ? std::sqrt(DistanceSq2D(p, nearest)) : 1e9f;
    };
    // The wall spans x 4 to 6, and the radius of 0.4 also removes the half-unit cell on either
    // side. The nearest walkable x is therefore 3.5 or 6.5, both 1.5 from 5.
    EXPECT_NEAR(offset(Vector3f(5, 0, 3)), 1.5f, 1e-4f) << "the wall's cells are not walkable";
    // The point lies outside the wall but in the removed cell from 3.5 to 4, so it is 3.8 - 3.5 =
    // 0.3 from the edge.
    EXPECT_NEAR(offset(Vector3f(3.8f, 0, 3)), 0.3f, 1e-4f) << "cells within the radius of the wall drop out";

    const Vector3f start(1, 0, 1), end(9, 0, 1);
    dtResult result;
    const std::vector<dtPolyHandle> path = nav.FindPath(start, end, &result);
    ASSERT_EQ(result, kResultSucceeded);
    Vector3f points[16];
    int count = 0;
    ASSERT_FALSE(ResultFailed(nav.query->StraightenPath(start, end, path.data(), static_cast<int>(path.size()), points,
                                                        nullptr, nullptr, &count, 16)));
    // Start, end and at least two corners round the end of the wall.
    ASSERT_GE(count, 4);
    float furthestZ = 0;
    for (int i = 0; i < count; ++i)
        furthestZ = std::max(furthestZ, points[i].z);
    EXPECT_GT(furthestZ, 7.0f) << "the corners lead past the wall's end";
    EXPECT_NEAR(points[count - 1].x, 9.0f, 1e-4f);
}

TEST(NavMeshBaker, StepConnectsOnlyWithinTheClimb)
{
    struct Case
    {
        float stepHeight;
        bool connected;
    } cases[] = {{0.3f, true}, {0.39f, true}, {0.6f, false}};
    for (const Case& c : cases)
    {
        BakeDescription d = FloorDescription(0, 0, 10, 4, 0.5f, 8);
        // A raised block over the eastern half, whose top lies stepHeight above the floor. The
        // heights 0.39 and 0.6 lie on either side of the climb limit.
        d.walkable.push_back({Vector3f(5, -0.5f, 0), Vector3f(10, c.stepHeight, 4)});
        LoadedNavMesh nav;
        ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(d)), kResultSucceeded);
        Vector3f onStep;
        ASSERT_NE(nav.PolygonAt(Vector3f(8, c.stepHeight, 2), &onStep), 0u);
        EXPECT_NEAR(onStep.y, c.stepHeight, 1e-5f);
        dtResult result;
        const std::vector<dtPolyHandle> path = nav.FindPath(Vector3f(1, 0, 2), Vector3f(8, c.stepHeight, 2), &result);
        // Compares with plain success and not merely with failure, so a path that stops short of
        // the target counts as unconnected.
        EXPECT_EQ(result == kResultSucceeded, c.connected) << "step " << c.stepHeight << " result " << std::hex << result;
    }
}

// The ramp rises 2 over the 4 units from x 2 to 6, so the height at x is 0.5 * (x - 2); at x 3
// that is 0.5.
TEST(NavMeshBaker, RampHeightsFollowTheRamp)
{
    BakeDescription d = FloorDescription(0, 0, 2, 4, 0.5f, 8);
    d.ramps.push_back({Vector3f(2, 0, 0), Vector3f(6, 2, 4), 0, false});
    d.walkable.push_back({Vector3f(6, 0, 0), Vector3f(8, 2, 4)});
    LoadedNavMesh nav;
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(d)), kResultSucceeded);
    for (float x : {2.25f, 3.0f, 4.0f, 5.5f})
    {
        const Vector3f point(x, 0.5f * (x - 2), 2);
        const dtPolyHandle handle = nav.PolygonAt(point);
        ASSERT_NE(handle, 0u) << x;
        // Starts at a value no point of the ramp has, so an output left unwritten is noticed.
        float height = -1;
        ASSERT_EQ(nav.query->SurfaceHeightAt(handle, point, &height), kResultSucceeded);
        EXPECT_NEAR(height, 0.5f * (x - 2), 1e-4f) << x;
    }
    dtResult result;
    nav.FindPath(Vector3f(1, 0, 2), Vector3f(7, 2, 2), &result);
    EXPECT_EQ(result, kResultSucceeded) << "floor, ramp and landing are one walkable surface";
}

// Eight cells of size 1 at four per tile make two tiles that meet at x 4. The probes at 3.5 and
// 4.5 lie in the cells on either side of that border.
TEST(NavMeshBaker, PortalsAcrossTilesLinkBothWays)
{
    LoadedNavMesh nav;
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(FloorDescription(0, 0, 8, 2, 1.0f, 4))), kResultSucceeded);
    ASSERT_EQ(nav.mesh->tileCount, 2);
    const dtPolyHandle west = nav.PolygonAt(Vector3f(3.5f, 0, 0.5f));
    const dtPolyHandle east = nav.PolygonAt(Vector3f(4.5f, 0, 0.5f));
    ASSERT_NE(nav.mesh->SlotIndexOf(west), nav.mesh->SlotIndexOf(east));
    // Walks the polygon's linked list of links, which ends at kNoLink, and returns the one leading
    // to the wanted polygon, or null if there is none.
    const auto linkTo = [&](dtPolyHandle from, dtPolyHandle to) -> const dtPolyLink* {
        const dtTileSlot* slot;
        const dtPolygon* polygon;
        nav.mesh->ResolveHandle(from, &slot, &polygon);
        for (uint32_t k = polygon->firstLinkIndex; k != kNoLink; k = slot->links[k].nextLink)
            if (slot->links[k].target == to)
                return &slot->links[k];
        return nullptr;
    };
    const dtPolyLink* eastward = linkTo(west, east);
    const dtPolyLink* westward = linkTo(east, west);
    ASSERT_NE(eastward, nullptr);
    ASSERT_NE(westward, nullptr);
    // Side 0 faces +x and side 4 faces -x, so the two links of one border carry opposite sides.
    EXPECT_EQ(eastward->side, 0);
    EXPECT_EQ(westward->side, 4);
    EXPECT_EQ(eastward->portalMin, 0);
    // The range 0 to 255 means that the portal covers the whole shared edge.
    EXPECT_EQ(eastward->portalMax, 255);
}
} // namespace
} // namespace Tarne
