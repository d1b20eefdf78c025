/*
 * Checks the heights that a HeightMeshQuery reads from a tile's detail triangles and off-mesh
 * links. Each test builds a tile by hand, loads it and sets up the query with a height offset. It
 * then asks for the height at a position on a given polygon, so the handle picks the surface and
 * the position's own y decides between stacked layers.
 */
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// One square whose detail triangles are a road at y 0 and a bridge at y 5 over the same ground.
NavMeshBaking::TileBlockContent BridgeOverRoad()
{
    NavMeshBaking::TileBlockContent c = SquareRowTile(0, 1, 0, 0, false);
    c.tileFlags = kTileHasHeightMesh;
    c.detailVertices = {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0, 5, 0}, {0, 5, 2}, {2, 5, 0}};
    // Detail vertices are numbered after the square's own four, so 4 to 6 are the road and 7 to 9
    // the bridge. With legs of 2 m, both triangles cover the whole unit square.
    c.detailTriangles = {{{4, 5, 6}, 0}, {{7, 8, 9}, 0}};
    c.detailRanges = {{0, 0, 6, 2}};
    return c;
}

TEST(HeightMeshQuery, StackedTrianglesGiveTheOneNearestTheRaisedPoint)
{
    LoadedNavMesh nav;
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(), {NavMeshBaking::WriteTileBlock(BridgeOverRoad())})), kResultSucceeded);
    HeightMeshQuery heights;
    heights.Setup(nav.query, nullptr, 0.4f);
    EXPECT_FLOAT_EQ(heights.RaiseHeight(), 0.42f);
    const dtPolyHandle square = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(0));
    float height = -1;
    // The raised point is at y 5.42, which is 0.42 from the bridge and 5.42 from the road. The
    // next query is raised to 0.52 and so gets the road.
    ASSERT_EQ(heights.GetHeight(square, {0.3f, 5.0f, 0.3f}, &height), kResultSucceeded);
    EXPECT_FLOAT_EQ(height, 5.0f) << "on the bridge, although the road lies below";
    ASSERT_EQ(heights.GetHeight(square, {0.3f, 0.1f, 0.3f}, &height), kResultSucceeded);
    EXPECT_FLOAT_EQ(height, 0.0f);
    // Through the mesh query, whose ground heights then come from it.
    nav.query->heightQuery = &heights;
    ASSERT_EQ(nav.query->SurfaceHeightAt(square, {0.3f, 4.9f, 0.3f}, &height), kResultSucceeded);
    EXPECT_FLOAT_EQ(height, 5.0f);
    // The query holds a plain pointer to a local that is destroyed before the mesh, so it is
    // cleared first.
    nav.query->heightQuery = nullptr;
}

TEST(HeightMeshQuery, OffMeshLinkHeightFollowsTheDistancesToItsEnds)
{
    LoadedNavMesh nav;
    NavMeshBaking::TileBlockContent c = TwoSquaresWithLink({0.5f, 0, 0.5f}, {1.5f, 2, 0.5f}, true);
    // Far from the ground at its end, so that it keeps its stored height.
    c.offMeshLinks[0].radius = 0.1f;
    c.agentClimb = 0.1f;
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(), {NavMeshBaking::WriteTileBlock(c)})), kResultSucceeded);
    HeightMeshQuery heights;
    heights.Setup(nav.query, nullptr, 0.0f);
    const dtPolyHandle link = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(0)) | 2;
    float height = -1;
    // The point is halfway between the ends at heights 0 and 2, so both distances weigh the same
    // and the result is 1.
    ASSERT_EQ(heights.GetHeight(link, {1.0f, 1.0f, 0.5f}, &height), kResultSucceeded);
    EXPECT_FLOAT_EQ(height, 1.0f);
}

TEST(HeightMeshQuery, NoTrianglesAndNoTerrainsGiveNoHeight)
{
    LoadedNavMesh nav;
    NavMeshBaking::TileBlockContent c = SquareRowTile(0, 1, 0, 0, false);
    // The count and the list are emptied together, so the range doesn't point at triangles that
    // are gone.
    c.detailRanges[0].triangleCount = 0;
    c.detailTriangles.clear();
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(), {NavMeshBaking::WriteTileBlock(c)})), kResultSucceeded);
    HeightMeshQuery heights;
    const std::vector<HeightmapData> none;
    heights.Setup(nav.query, &none, 0.5f);
    float height = -1;
    EXPECT_EQ(heights.GetHeight(nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(0)), {0.5f, 3.0f, 0.5f}, &height),
              kResultFailed);
    // The output is written even though the call fails, so a caller gets the y it passed in, not
    // an untouched -1.
    EXPECT_FLOAT_EQ(height, 3.0f) << "the position's own height, not the raised one";
    EXPECT_EQ(heights.GetHeight(0, {0.5f, 3.0f, 0.5f}, &height), kResultFailed);
}
} // namespace
} // namespace Tarne
