/*
 * Loads small hand-made tiles into a navigation mesh and checks the links that join their
 * polygons: between squares of one tile, across the border of two tiles, and between squares and
 * off-mesh connections. Most tests write tile blocks, load them as a tile set, and address a
 * polygon by or-ing its index into the handle base of its tile. LinksOf then copies the polygon's
 * link chain and LinkTo picks one target out of it. The last test checks in what order a box query
 * returns polygons.
 */
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace Tarne
{
namespace
{
using namespace TestSupport;
using NavMeshBaking::TileBlockContent;

// The chain is a list of indices into the tile's links, where each entry names the next until
// kNoLink, and the copy keeps that order. A handle that does not resolve gives an empty list, the
// same as a polygon without links.
std::vector<dtPolyLink> LinksOf(const dtTiledMesh& mesh, dtPolyHandle handle)
{
    const dtTileSlot* slot;
    const dtPolygon* polygon;
    std::vector<dtPolyLink> links;
    if (ResultFailed(mesh.ResolveHandle(handle, &slot, &polygon)))
        return links;
    for (uint32_t k = polygon->firstLinkIndex; k != kNoLink; k = slot->links[k].nextLink)
        links.push_back(slot->links[k]);
    return links;
}

// The first link of the polygon to target, copied out (the chain lives in the mesh).
std::optional<dtPolyLink> LinkTo(const std::vector<dtPolyLink>& links, dtPolyHandle target)
{
    for (const dtPolyLink& link : links)
        if (link.target == target)
            return link;
    return std::nullopt;
}

// Of three squares in a row, the middle one has index 1, with square 0 behind its edge 0 and
// square 2 behind its edge 2. The checks go by position in the list, so they pin the order of the
// chain as well as its content.
TEST(TileLinking, InternalLinksRunInEdgeOrder)
{
    LoadedNavMesh nav;
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(), {NavMeshBaking::WriteTileBlock(SquareRowTile(0, 3, 0, 0, false))})),
              kResultSucceeded);
    const dtPolyHandle base = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(0));
    const std::vector<dtPolyLink> middle = LinksOf(*nav.mesh, base | 1);
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(middle[0].edgeIndex, 0);
    EXPECT_EQ(middle[0].target, base | 0);
    EXPECT_EQ(middle[1].edgeIndex, 2);
    EXPECT_EQ(middle[1].target, base | 2);
    EXPECT_EQ(middle[1].side, kInsideTileSide);
}

TEST(TileLinking, SideBySideTilesLinkBothWaysWithinTheClimb)
{
    // Climb 0.5: edges within 1.0 of each other vertically at an end of the overlap join.
    struct Case
    {
        float eastHeight;
        float eastZ;
        bool linked;
        // The portal range is the open part of the edge on a scale of 0 to 255. With the east tile
        // moved by z 0.5 the overlap is z 0.5 to 1, the first half of each edge as it runs, and
        // 0.5 × 255 = 127.5 is cut to 127. At 0.995 only 0.005 of border is shared, and no link is
        // made.
        int portalMin, portalMax;
    } cases[] = {{0.0f, 0.0f, true, 0, 255}, {0.9f, 0.0f, true, 0, 255}, {1.2f, 0.0f, false, 0, 0},
                 {0.0f, 0.5f, true, 0, 127}, {0.0f, 0.995f, false, 0, 0}};
    for (const Case& c : cases)
    {
        const dtTiledMeshParams params = HandMadeParams(2.0f);
        LoadedNavMesh nav;
        ASSERT_EQ(nav.Load(TileSetOf(params, {NavMeshBaking::WriteTileBlock(SquareRowTile(0, 2, 0, 0, true)),
                                              NavMeshBaking::WriteTileBlock(SquareRowTile(1, 2, 2, c.eastHeight, true, c.eastZ))})),
                  kResultSucceeded);
        // The squares that meet at x = 2 are the west tile's last, index 1, and the east tile's
        // first, index 0.
        const dtPolyHandle west = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(0)) | 1;
        const dtPolyHandle east = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(1)) | 0;
        const std::optional<dtPolyLink> eastward = LinkTo(LinksOf(*nav.mesh, west), east);
        const std::optional<dtPolyLink> westward = LinkTo(LinksOf(*nav.mesh, east), west);
        // Both directions are asserted before either optional is read, and the unlinked cases
        // leave at the continue because they hold no link to look into.
        ASSERT_EQ(eastward.has_value(), c.linked) << c.eastHeight << " " << c.eastZ;
        ASSERT_EQ(westward.has_value(), c.linked) << c.eastHeight << " " << c.eastZ;
        if (!c.linked)
            continue;
        // Side 0 faces +x and side 4 faces -x, so the two links of one border carry opposite
        // sides.
        EXPECT_EQ(eastward->side, 0);
        EXPECT_EQ(eastward->edgeIndex, 2);
        EXPECT_EQ(westward->side, 4);
        EXPECT_EQ(westward->edgeIndex, 0);
        // Each edge covers the overlap z0..1 from its own start: the west edge runs from z 1 down,
        // the east one from z0 up.
        EXPECT_EQ(eastward->portalMin, c.portalMin);
        EXPECT_EQ(eastward->portalMax, c.portalMax);
        EXPECT_EQ(westward->portalMin, c.portalMin);
        EXPECT_EQ(westward->portalMax, c.portalMax);
    }
}

// Asks for portals directly. Only the east tile is loaded, so the edge passed in stands for a
// neighbour that does not exist in the mesh.
TEST(TileLinking, DiagonalAndDegenerateBorderEdgesFindNoPortal)
{
    const dtTiledMeshParams params = HandMadeParams(2.0f);
    LoadedNavMesh nav;
    ASSERT_EQ(nav.Load(TileSetOf(params, {NavMeshBaking::WriteTileBlock(SquareRowTile(1, 2, 2, 0, true))})),
              kResultSucceeded);
    const dtTileSlot* target = nav.mesh->TileSlotAt(0);
    // Room for 4 results, each with one handle and two floats of range.
    dtPolyHandle found[4];
    float ranges[8];
    // The sound edge along x = 2 finds the east tile's first square.
    EXPECT_EQ(nav.mesh->FindPortalPolys({2, 0, 1}, {2, 0, 0}, target, 4, found, ranges, 4), 1);
    // The first two rows reuse the edge that was just found, so only the side can make them fail.
    // The third keeps the valid side 4, but its ends differ only in y, which leaves no stretch of
    // border to overlap.
    struct Case
    {
        const char* what;
        Vector3f a, b;
        int side;
    } cases[] = {{"diagonal side", {2, 0, 1}, {2, 0, 0}, 5},
                 {"side outside 0-7", {2, 0, 1}, {2, 0, 0}, 9},
                 {"edge of no length along the border", {2, 0, 0.5f}, {2, 3, 0.5f}, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(nav.mesh->FindPortalPolys(c.a, c.b, target, c.side, found, ranges, 4), 0) << c.what;
}

// Polygons 0 and 1 are the squares and 2 is the off-mesh connection. The connection links to both
// squares in either mode, by edge 0 at its start and edge 1 at its end. The flag decides only
// whether the end square links back to it.
TEST(TileLinking, OffMeshLinksEnterAtTheirStartAndAtBothEndsWhenBidirectional)
{
    for (bool bidirectional : {false, true})
    {
        LoadedNavMesh nav;
        ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(),
                                     {NavMeshBaking::WriteTileBlock(TwoSquaresWithLink({0.5f, 0.3f, 0.5f}, {1.5f, 0, 0.5f},
                                                                                       bidirectional))})),
                  kResultSucceeded);
        const dtTileSlot* slot = nav.mesh->TileSlotAt(0);
        const dtPolyHandle base = nav.mesh->HandleBaseOf(slot);
        const dtPolyHandle link = base | 2;
        const std::optional<dtPolyLink> fromStart = LinkTo(LinksOf(*nav.mesh, base | 0), link);
        const std::optional<dtPolyLink> fromEnd = LinkTo(LinksOf(*nav.mesh, base | 1), link);
        ASSERT_TRUE(fromStart.has_value());
        EXPECT_EQ(fromStart->edgeIndex, kOffMeshEnterEdge);
        EXPECT_EQ(fromEnd.has_value(), bidirectional);
        const std::vector<dtPolyLink> ends = LinksOf(*nav.mesh, link);
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_EQ(LinkTo(ends, base | 0)->edgeIndex, 0);
        EXPECT_EQ(LinkTo(ends, base | 1)->edgeIndex, 1);
        // The start snapped down onto the ground.
        EXPECT_FLOAT_EQ(slot->vertices[slot->polygons[2].vertexIndices[0]].y, 0.0f);
    }
}

// The first handle tells from which polygon the connection is entered, and the two ends come back
// in travel order: from square 0 the start is x 0.5, from square 1 it is x 1.5.
TEST(TileLinking, OffMeshLinkEndsAndStateFollowTheWayItIsEntered)
{
    LoadedNavMesh nav;
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(),
                                 {NavMeshBaking::WriteTileBlock(TwoSquaresWithLink({0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}, true))})),
              kResultSucceeded);
    const dtPolyHandle base = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(0));
    Vector3f start, end;
    ASSERT_EQ(nav.mesh->OffMeshLinkEnds(base | 0, base | 2, start, end), kResultSucceeded);
    EXPECT_EQ(start, Vector3f(0.5f, 0, 0.5f));
    EXPECT_EQ(end, Vector3f(1.5f, 0, 0.5f));
    ASSERT_EQ(nav.mesh->OffMeshLinkEnds(base | 1, base | 2, start, end), kResultSucceeded);
    EXPECT_EQ(start, Vector3f(1.5f, 0, 0.5f)) << "entered from its end";
    EXPECT_EQ(nav.mesh->OffMeshLinkEnds(base | 0, base | 1, start, end), kResultFailed) << "not an off-mesh polygon";

    // Occupied is a bit beside enabled. The connection is enabled once loaded, and taking or
    // freeing it must leave that bit set. A ground polygon has no such state, so asking for it
    // fails.
    uint16_t state = 0;
    ASSERT_EQ(nav.mesh->SetOffMeshLinkOccupied(base | 2, true), kResultSucceeded);
    ASSERT_EQ(nav.mesh->GetOffMeshLinkState(base | 2, state), kResultSucceeded);
    EXPECT_EQ(state, kOffMeshLinkEnabled | kOffMeshLinkOccupied);
    ASSERT_EQ(nav.mesh->SetOffMeshLinkOccupied(base | 2, false), kResultSucceeded);
    ASSERT_EQ(nav.mesh->GetOffMeshLinkState(base | 2, state), kResultSucceeded);
    EXPECT_EQ(state, kOffMeshLinkEnabled);
    EXPECT_EQ(nav.mesh->GetOffMeshLinkState(base | 0, state), kResultFailed);
}

// The end at x 2.6 lies 0.6 past the second square, which stops at x 2, so it finds no ground to
// link to. The start still links, which leaves one link on edge 0, and the second square gets no
// way in although the connection is bidirectional.
TEST(TileLinking, OffMeshEndBeyondItsRadiusStaysUnlinked)
{
    LoadedNavMesh nav;
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(),
                                 {NavMeshBaking::WriteTileBlock(TwoSquaresWithLink({0.5f, 0, 0.5f}, {2.6f, 0, 0.5f}, true))})),
              kResultSucceeded);
    const dtTileSlot* slot = nav.mesh->TileSlotAt(0);
    const dtPolyHandle base = nav.mesh->HandleBaseOf(slot);
    const std::vector<dtPolyLink> ends = LinksOf(*nav.mesh, base | 2);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].edgeIndex, 0);
    EXPECT_FLOAT_EQ(slot->vertices[slot->polygons[2].vertexIndices[1]].x, 2.6f) << "the end keeps its stored vertex";
    EXPECT_FALSE(LinkTo(LinksOf(*nav.mesh, base | 1), base | 2).has_value());
}

// The box covers both squares, so only the order can differ: leaf order with a bounds tree, index
// order without one. Polygon 2, the off-mesh connection, is in neither result although both its
// ends lie in the box.
TEST(TileLinking, PolysInBoxFollowsTheTreeOrTheIndexOrder)
{
    TileBlockContent c = TwoSquaresWithLink({0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}, true);
    // Must be written before the tree is added, since both blocks come from the same content.
    const std::vector<uint8_t> plain = NavMeshBaking::WriteTileBlock(c);
    // A tree that stores the second square first.
    c.boundsQuantization = 100.0f;
    // Bounds are in hundredths, so 100 to 200 means x 1 to 2, the second square. A negative index
    // marks an inner node, and its size is the number of nodes to skip when the box misses it: -3
    // spans the root and both leaves.
    c.boundsNodes = {{{0, 0, 0}, {200, 0, 100}, -3}, {{100, 0, 0}, {200, 0, 100}, 1}, {{0, 0, 0}, {100, 0, 100}, 0}};
    const std::vector<uint8_t> tree = NavMeshBaking::WriteTileBlock(c);
    struct Case
    {
        const std::vector<uint8_t>* block;
        std::vector<uint32_t> expected;
    } cases[] = {{&plain, {0, 1}}, {&tree, {1, 0}}};
    for (const Case& k : cases)
    {
        LoadedNavMesh nav;
        ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(), {*k.block})), kResultSucceeded);
        const dtTileSlot* slot = nav.mesh->TileSlotAt(0);
        dtPolyHandle found[8];
        const int count = nav.mesh->PolysInBox(slot, {-1, -1, -1}, {3, 1, 2}, found, 8);
        std::vector<uint32_t> indices;
        for (int i = 0; i < count; ++i)
            indices.push_back(nav.mesh->PolygonIndexOf(found[i]));
        EXPECT_EQ(indices, k.expected);
    }
}
} // namespace
} // namespace Tarne
