/*
 * Checks the queries that relate points and boxes to polygons: projection, surface height,
 * polygons in a box, nearest polygon and the portal between two neighbours. Hand-made tiles give
 * exact coordinates and known polygon indices, while baked floors supply ramps and larger numbers
 * of polygons. The later tests aim at the walk over tile columns and rows, with boxes and tile
 * coordinates at the limits of float and int. Outputs are often preset to values that a correct
 * call must overwrite, so a result left unwritten shows up.
 */
#include "Runtime/NavMesh/NavGeometry.h"
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class PolygonPointQueries : public ::testing::Test
{
protected:
    void LoadLinkTile(const Vector3f& start, const Vector3f& end)
    {
        // The tile holds two unit squares side by side, polygons 0 and 1, and the link from start
        // to end as polygon 2.
        ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(), {NavMeshBaking::WriteTileBlock(TwoSquaresWithLink(start, end, true))})),
                  kResultSucceeded);
        base = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(0));
    }
    LoadedNavMesh nav;
    dtPolyHandle base = 0;
};

TEST_F(PolygonPointQueries, ProjectionOntoAnOffMeshLinkTakesAnEnd)
{
    LoadLinkTile({0.5f, 0, 0.5f}, {1.5f, 0, 0.5f});
    Vector3f out;
    ASSERT_EQ(nav.query->ProjectOntoPolygon(base | 2, {1.0f, 0, 0.5f}, out), kResultSucceeded);
    EXPECT_EQ(out, Vector3f(1.5f, 0, 0.5f)) << "halfway: the end vertex";
    // x = 0.8 is 0.3 from the link's start and 0.7 from its end, so the start is taken. Points
    // between the two ends are never returned for a link.
    ASSERT_EQ(nav.query->ProjectOntoPolygon(base | 2, {0.8f, 0, 0.5f}, out), kResultSucceeded);
    EXPECT_EQ(out, Vector3f(0.5f, 0, 0.5f));
}

TEST_F(PolygonPointQueries, ProjectionInsideAGroundPolygonKeepsXZAndTakesTheHeight)
{
    NavMeshBaking::BakeDescription d = FloorDescription(0, 0, 2, 2);
    d.ramps.push_back({Vector3f(2, 0, 0), Vector3f(6, 2, 2), 0, false});
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(d)), kResultSucceeded);
    const dtPolyHandle handle = nav.PolygonAt({4.2f, 1.1f, 0.7f});
    Vector3f out;
    // The ramp rises 2 over the 4 units from x = 2 to 6, so at x = 4.2 the surface is at 2.2 / 4 *
    // 2 = 1.1. The query's own height of 5 plays no part in the result.
    ASSERT_EQ(nav.query->ProjectOntoPolygon(handle, {4.2f, 5.0f, 0.7f}, out), kResultSucceeded);
    EXPECT_FLOAT_EQ(out.x, 4.2f);
    EXPECT_FLOAT_EQ(out.z, 0.7f);
    EXPECT_NEAR(out.y, 1.1f, 1e-5f);
    // Outside: the nearest edge point.
    ASSERT_EQ(nav.query->ProjectOntoPolygon(nav.PolygonAt({0.5f, 0, 0.5f}), {-3, 0, 0.5f}, out), kResultSucceeded);
    EXPECT_FLOAT_EQ(out.x, 0.0f);
    EXPECT_FLOAT_EQ(out.z, 0.5f);
}

TEST_F(PolygonPointQueries, HeightOverAnOffMeshLink)
{
    LoadLinkTile({0.5f, 0, 0.5f}, {1.5f, 0, 0.5f});
    float height = -1;
    ASSERT_EQ(nav.query->SurfaceHeightAt(base | 2, {0.5f, 0, 0.5f}, &height), kResultSucceeded);
    EXPECT_FLOAT_EQ(height, 0.0f);
}

TEST_F(PolygonPointQueries, ZeroLengthOffMeshLinkHasItsStartsHeight)
{
    LoadLinkTile({0.5f, 0, 0.5f}, {0.5f, 0, 0.5f});
    float height = -1;
    // With both ends at one point, the position along the link would be a zero distance divided by
    // a zero length. The NaN from that would fail the comparison below, since NaN equals nothing.
    ASSERT_EQ(nav.query->SurfaceHeightAt(base | 2, {0.5f, 0, 0.5f}, &height), kResultSucceeded);
    EXPECT_EQ(height, 0.0f) << "not 0/0";
}

TEST_F(PolygonPointQueries, CollectingIntoAnExactlyFullBufferReportsIt)
{
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(FloorDescription(0, 0, 2, 1))), kResultSucceeded);
    dtPolyHandle found[2];
    int count = 0;
    // The floor has two polygons and the buffer two places. As with paths, the flag says that the
    // buffer is full, not that something was left out.
    EXPECT_EQ(nav.query->CollectPolygonsInBox({1, 0, 0.5f}, {2, 1, 2}, nav.filter, found, &count, 2),
              kResultSucceeded | kResultBufferFull);
    EXPECT_EQ(count, 2);
}

TEST_F(PolygonPointQueries, BoxTouchingAPolygonsFaceCollectsItWithoutATree)
{
    LoadLinkTile({0.5f, 0, 0.5f}, {1.5f, 0, 0.5f});
    dtPolyHandle found[4];
    int count = 0;
    // The box ends exactly at x = 0, the first square's west face.
    ASSERT_EQ(nav.query->CollectPolygonsInBox({-0.5f, 0, 0.5f}, {0.5f, 0.5f, 0.5f}, nav.filter, found, &count, 4),
              kResultSucceeded);
    // Touching counts as overlapping: the box reaches to x = -0.5 + 0.5 = 0. Square 1 begins at x
    // = 1 and the link at x = 0.5, so neither is in it.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(found[0], base | 0);
}

TEST_F(PolygonPointQueries, NearestPolygonTieGoesToTheFirstCollected)
{
    LoadLinkTile({0.5f, 0, 0.5f}, {1.5f, 0, 0.5f});
    dtPolyHandle nearest = 0;
    Vector3f point;
    // On the shared edge x = 1: both squares are at distance 0.
    ASSERT_EQ(nav.query->FindNearestPolygon({1, 0.5f, 0.5f}, {1, 1, 1}, nav.filter, &nearest, &point), kResultSucceeded);
    // A later polygon has to be strictly nearer to replace the one held, so square 0 stays. This
    // makes the answer depend on the order of collection.
    EXPECT_EQ(nearest, base | 0);
    // An empty box is not an error. The call succeeds and writes handle 0, so callers have to test
    // the handle as well as the result. The point output may be null.
    ASSERT_EQ(nav.query->FindNearestPolygon({9, 0, 9}, {1, 1, 1}, nav.filter, &nearest, nullptr), kResultSucceeded);
    EXPECT_EQ(nearest, 0u) << "nothing in the box";
    ASSERT_EQ(nav.query->FindNearestPolygon({-5, 0, 0.5f}, {1, 1, 1}, nav.filter, &nearest, nullptr), kResultSucceeded);
    EXPECT_EQ(nearest, 0u) << "west of the tile's column";
}

TEST_F(PolygonPointQueries, NearestPolygonOfABoxHoldingMoreThanTheCandidateListIsTheNearest)
{
    // 1600 quads of 0.5 m; a box of 16 m holds about a thousand of them.
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(FloorDescription(-10, -10, 10, 10, 0.5f, 16))), kResultSucceeded);
    // The floor is 40 by 40 quads, and the box around the first centre spans about 32 by 32. Each
    // centre lies on the floor, so the nearest point must have the centre's own x and z; a polygon
    // picked from an incomplete set of candidates could lie metres away.
    for (const Vector3f& centre : {Vector3f(1.1f, 0, 1.1f), Vector3f(-6.3f, 0, 7.7f), Vector3f(9.8f, 0, -9.8f)})
    {
        dtPolyHandle nearest = 0;
        Vector3f point;
        ASSERT_EQ(nav.query->FindNearestPolygon(centre, {8, 6, 8}, nav.filter, &nearest, &point), kResultSucceeded);
        ASSERT_NE(nearest, 0u);
        EXPECT_NEAR(point.x, centre.x, 1e-4f);
        EXPECT_NEAR(point.z, centre.z, 1e-4f);
    }
}

TEST_F(PolygonPointQueries, PortalAcrossTilesCoveringTheWholeEdgeIsTheEdge)
{
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(2.0f), {NavMeshBaking::WriteTileBlock(SquareRowTile(0, 2, 0, 0, true)),
                                                         NavMeshBaking::WriteTileBlock(SquareRowTile(1, 2, 2, 0, true))})),
              kResultSucceeded);
    // Square 1 is the last of the west tile and square 0 the first of the east tile, and they meet
    // at x = 2.
    const dtPolyHandle west = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(0)) | 1;
    const dtPolyHandle east = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(1)) | 0;
    Vector3f left, right;
    uint8_t fromType = 9, toType = 9;
    ASSERT_EQ(nav.query->PortalBetween(west, east, left, right, &fromType, &toType), kResultSucceeded);
    // Seen when walking from west to east, the end at z = 1 is the left one. Swapping left and
    // right would turn the portal around for path straightening.
    EXPECT_EQ(left, Vector3f(2, 0, 1));
    EXPECT_EQ(right, Vector3f(2, 0, 0));
    EXPECT_EQ(fromType, kPolyTypeGround);
    // A polygon has no portal to itself, which is reported as a bad argument. The two type outputs
    // may be null.
    EXPECT_EQ(nav.query->PortalBetween(west, west, left, right, nullptr, nullptr), kResultFailed | kResultBadArgument);
}

TEST_F(PolygonPointQueries, HugeOrNonFiniteBoxesStayBounded)
{
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(FloorDescription(0, 0, 4, 4, 1.0f, 2))), kResultSucceeded);
    dtPolyHandle found[64];
    int count = -1;
    for (const Vector3f& bad : {Vector3f(NAN, 0, 0), Vector3f(0, INFINITY, 0), Vector3f(-INFINITY, 0, 0)})
    {
        EXPECT_EQ(nav.query->CollectPolygonsInBox(bad, {1, 1, 1}, nav.filter, found, &count, 64),
                  kResultFailed | kResultBadArgument);
        // The count is reset even when the arguments are refused, so a caller that ignores the
        // result loops over nothing.
        EXPECT_EQ(count, 0);
        dtPolyHandle nearest = 1;
        EXPECT_EQ(nav.query->FindNearestPolygon({1, 0, 1}, bad, nav.filter, &nearest, nullptr),
                  kResultFailed | kResultBadArgument);
        EXPECT_EQ(nearest, 0u);
    }
    // Columns across the whole float range: the walk covers the 2 x 2 tiles present, not 2^64 columns.
    ASSERT_EQ(nav.query->CollectPolygonsInBox({0, 0, 0}, {3e38f, 1, 3e38f}, nav.filter, found, &count, 64),
              kResultSucceeded);
    // The 4 by 4 floor of unit quads is split into tiles two quads wide, so four tiles give four
    // polygons each.
    EXPECT_EQ(count, 16);
    int x = 0, y = 0;
    // Converting a float beyond the int range to int is undefined in C++, so the coordinates are
    // clamped to the ends of the range first.
    nav.mesh->TileCoordsOf({3e38f, 0, -3e38f}, x, y);
    EXPECT_EQ(x, INT32_MAX);
    EXPECT_EQ(y, INT32_MIN);
}
TEST_F(PolygonPointQueries, TilesFarApartAreWalkedByTheirColumnsAlone)
{
    // Two one-square tiles 2^30 columns apart, and a box over both.
    NavMeshBaking::TileBlockContent far = SquareRowTile(1 << 30, 1, 1 << 30, 0, false);
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(1.0f), {NavMeshBaking::WriteTileBlock(SquareRowTile(0, 1, 0, 0, false)),
                                                         NavMeshBaking::WriteTileBlock(far)})),
              kResultSucceeded);
    dtPolyHandle found[4];
    int count = 0;
    // The box covers over a billion columns, of which two hold a tile. Trying every column in turn
    // would take about 2^30 steps, so the walk has to go by the tiles present and still return
    // them in column order.
    ASSERT_EQ(nav.query->CollectPolygonsInBox({0, 0, 0.5f}, {3e9f, 1, 1}, nav.filter, found, &count, 4), kResultSucceeded);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(nav.mesh->SlotIndexOf(found[0]), 0u) << "row by row, column by column";
    EXPECT_EQ(nav.mesh->SlotIndexOf(found[1]), 1u);
}

TEST_F(PolygonPointQueries, TilesAtOppositeEndsOfTheIntRangeAreCountedWithoutOverflow)
{
    // Column spans of about 2^32 each way: their product does not fit 64 bits.
    NavMeshBaking::TileBlockContent first = SquareRowTile(INT32_MIN + 1, 1, -3e9f, 0, false, -3e9f);
    // The tile's row is set apart from its column, which puts this tile at the low corner of the
    // grid and the other at the high corner. The column difference, INT32_MAX - (INT32_MIN + 1),
    // is already too large for an int.
    first.tileY = INT32_MIN + 1;
    NavMeshBaking::TileBlockContent last = SquareRowTile(INT32_MAX, 1, 3e9f, 0, false, 3e9f);
    last.tileY = INT32_MAX;
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(1.0f), {NavMeshBaking::WriteTileBlock(first),
                                                         NavMeshBaking::WriteTileBlock(last)})),
              kResultSucceeded);
    dtPolyHandle found[4];
    int count = 0;
    ASSERT_EQ(nav.query->CollectPolygonsInBox({0, 0, 0}, {3e38f, 1, 3e38f}, nav.filter, found, &count, 4),
              kResultSucceeded);
    EXPECT_EQ(count, 2);
}

TEST_F(PolygonPointQueries, ColumnAtTheEndOfTheIntRangeIsTheLastOneWalked)
{
    NavMeshBaking::TileBlockContent last = SquareRowTile(INT32_MAX, 1, 3e9f, 0, false);
    last.tileY = INT32_MAX;
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(1.0f), {NavMeshBaking::WriteTileBlock(last)})), kResultSucceeded);
    dtPolyHandle found[4];
    int count = 0;
    // The box spans x = 2e9 to 4e9, and its upper column is clamped to INT32_MAX. A loop that
    // counts an int up until it passes that column would overflow, so the walk has to stop on the
    // last column itself.
    ASSERT_EQ(nav.query->CollectPolygonsInBox({3e9f, 0, 0.5f}, {1e9f, 1, 3e38f}, nav.filter, found, &count, 4),
              kResultSucceeded);
    EXPECT_EQ(count, 1);
}

TEST_F(PolygonPointQueries, TilesAtOppositeCornersOfTheIntRangeAreBothFound)
{
    // 2^32 columns by 2^32 rows: their product passes the 64-bit range.
    NavMeshBaking::TileBlockContent first = SquareRowTile(INT32_MIN, 1, -3e9f, 0, false, -3e9f);
    // One column and row further than in the opposite-ends test above: both spans are now exactly
    // 2^32. Their product, 2^64, wraps to 0 in an unsigned 64-bit number, and a walk sized by it
    // would find nothing.
    first.tileY = INT32_MIN;
    NavMeshBaking::TileBlockContent last = SquareRowTile(INT32_MAX, 1, 3e9f, 0, false, 3e9f);
    last.tileY = INT32_MAX;
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(1.0f),
                                 {NavMeshBaking::WriteTileBlock(first), NavMeshBaking::WriteTileBlock(last)})),
              kResultSucceeded);
    dtPolyHandle found[4];
    int count = 0;
    ASSERT_EQ(nav.query->CollectPolygonsInBox({0, 0, 0}, {3e38f, 1, 3e38f}, nav.filter, found, &count, 4),
              kResultSucceeded);
    EXPECT_EQ(count, 2);
}
} // namespace
} // namespace Tarne
