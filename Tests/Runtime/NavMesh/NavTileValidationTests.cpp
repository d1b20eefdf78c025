/*
 * Makes one valid tile and then damages it in a single place per case, to show that loading
 * refuses the damage and leaves the mesh as it was. SoundTile describes the tile, BlockView finds
 * the sections inside its written bytes, and the kBrokenBlocks table pairs a description with the
 * edit to make. The first test loads the undamaged tile; without it the refusals would prove
 * nothing, since a tile bad for another reason would pass them too. The last test does the same to
 * the header and entries of a whole tile set.
 */
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace Tarne
{
namespace
{
using namespace TestSupport;
using NavMeshBaking::TileBlockContent;

// Two squares, an off-mesh link from the first to the second, and a bounds tree.
TileBlockContent SoundTile()
{
    TileBlockContent c = SquareRowTile(0, 2, 0, 0, false);
    dtPolygon link{};
    // Taken before the two link vertices are appended, so size() and size() + 1 are the indices
    // they are about to get.
    link.vertexIndices[0] = static_cast<uint16_t>(c.vertices.size());
    link.vertexIndices[1] = static_cast<uint16_t>(c.vertices.size() + 1);
    link.vertexCount = 2;
    // The off-mesh type lies above the area bits, so 0x40 means an off-mesh polygon of area 0.
    link.areaType = 0x40;
    link.flags = 1;
    c.vertices.push_back({0.5f, 0, 0.5f});
    c.vertices.push_back({1.5f, 0, 0.5f});
    c.polygons.push_back(link);
    dtOffMeshLink record{};
    const float ends[6] = {0.5f, 0, 0.5f, 1.5f, 0, 0.5f};
    std::memcpy(record.endpoints, ends, sizeof(ends));
    record.radius = 0.5f;
    // The squares are polygons 0 and 1, so the link polygon pushed above is 2. Record and polygon
    // have to name the same link.
    record.polygonIndex = 2;
    record.side = kInsideTileSide;
    c.offMeshLinks.push_back(record);
    c.boundsQuantization = 100.0f;
    // Node bounds are coordinates times the quantisation: x 2 becomes 200. A leaf holds its
    // polygon's index; an inner node holds the negated size of its subtree, so the root's -3 skips
    // all three nodes.
    c.boundsNodes = {{{0, 0, 0}, {200, 0, 100}, -3}, {{0, 0, 0}, {100, 0, 100}, 0}, {{100, 0, 0}, {200, 0, 100}, 1}};
    return c;
}

// Typed views of a written block's sections, to break them in place.
struct BlockView
{
    // Held by reference, and offsets are worked out anew on each call, so an edit may resize the
    // block without leaving a stale pointer in the view.
    std::vector<uint8_t>& bytes;
    dtTileHeader* header() { return NavMeshBaking::HeaderOf(bytes); }
    template <class T>
    T* At(size_t offset)
    {
        return reinterpret_cast<T*>(bytes.data() + offset);
    }
    // Sections follow the header without gaps: vertices, polygons, links, detail ranges, detail
    // vertices, detail triangles, bounds nodes, off-mesh links. Each offset adds count times
    // element size for what comes before, so a wrong size here shifts every later accessor. An
    // edit that changes a header count also moves the sections behind it.
    size_t PolygonsAt() { return sizeof(dtTileHeader) + 12 * header()->vertexCount; }
    dtPolygon* polygons() { return At<dtPolygon>(PolygonsAt()); }
    size_t RangesAt() { return PolygonsAt() + 36 * header()->polygonCount + 12 * header()->linkCapacity; }
    dtDetailRange* ranges() { return At<dtDetailRange>(RangesAt()); }
    size_t TrianglesAt() { return RangesAt() + 12 * header()->detailRangeCount + 12 * header()->detailVertexCount; }
    dtDetailTriangle* triangles() { return At<dtDetailTriangle>(TrianglesAt()); }
    dtBoundsNode* nodes() { return At<dtBoundsNode>(TrianglesAt() + 8 * header()->detailTriangleCount); }
    dtOffMeshLink* links()
    {
        return At<dtOffMeshLink>(TrianglesAt() + 8 * header()->detailTriangleCount + 16 * header()->boundsNodeCount);
    }
};

struct BrokenBlock
{
    const char* what;
    std::function<void(BlockView&)> breakIt;
};

// Most values sit just past a limit. Neighbours are stored as index plus one, so with three
// polygons 3 is the last good value and 4 the first bad one. In 0x8008 the high bit marks a portal
// and the rest is the side, 0 to 7. 0x20000000 triangles of 8 bytes make 2^32, which is 0 in 32
// bits. INT32_MIN has no positive counterpart, so negating it to get the skip overflows. Setting
// firstOffMeshPolygon to 1 turns the second square into a link that has no record.
const BrokenBlock kBrokenBlocks[] = {
    {"shorter than its sections", [](BlockView& b) { b.bytes.pop_back(); }},
    {"shorter than its header", [](BlockView& b) { b.bytes.resize(100); }},
    {"negative vertex count", [](BlockView& b) { b.header()->vertexCount = -1; }},
    {"negative link capacity", [](BlockView& b) { b.header()->linkCapacity = -4; }},
    {"section sizes that wrap 32 bits", [](BlockView& b) { b.header()->detailTriangleCount = 0x20000000; }},
    {"section sizes that wrap 64-bit products of 32 bits", [](BlockView& b) { b.header()->polygonCount = 0x7FFFFFFF; }},
    {"vertex index past the vertices", [](BlockView& b) { b.polygons()[1].vertexIndices[3] = 10; }},
    {"neighbour index past the polygons", [](BlockView& b) { b.polygons()[0].neighbours[1] = 4; }},
    {"portal edge side 8", [](BlockView& b) { b.polygons()[0].neighbours[0] = 0x8008; }},
    {"ground polygon of 2 vertices", [](BlockView& b) { b.polygons()[0].vertexCount = 2; }},
    {"ground polygon of 7 vertices", [](BlockView& b) { b.polygons()[0].vertexCount = 7; }},
    {"off-mesh polygon of 3 vertices", [](BlockView& b) { b.polygons()[2].vertexCount = 3; }},
    {"off-mesh polygon with a neighbour past the polygons", [](BlockView& b) { b.polygons()[2].neighbours[1] = 0x7FFF; }},
    {"area 32", [](BlockView& b) { b.polygons()[1].areaType = 32; }},
    {"off-mesh type among the ground polygons", [](BlockView& b) { b.polygons()[0].areaType = 0x40; }},
    {"first off-mesh polygon past the polygons", [](BlockView& b) { b.header()->firstOffMeshPolygon = 4; }},
    {"off-mesh polygon without a link record", [](BlockView& b) { b.header()->firstOffMeshPolygon = 1; }},
    {"fewer detail ranges than ground polygons", [](BlockView& b) { b.header()->firstOffMeshPolygon = 3; }},
    {"detail triangles past the triangles", [](BlockView& b) { b.ranges()[1].triangleBase = 3; }},
    {"detail vertex past the detail vertices", [](BlockView& b) { b.triangles()[0].vertices[2] = 4; }},
    {"bounds leaf past the polygons", [](BlockView& b) { b.nodes()[2].index = 3; }},
    {"bounds subtree skip past the nodes", [](BlockView& b) { b.nodes()[0].index = -4; }},
    {"bounds subtree skip of the smallest int", [](BlockView& b) { b.nodes()[1].index = INT32_MIN; }},
    {"off-mesh link naming a ground polygon", [](BlockView& b) { b.links()[0].polygonIndex = 1; }},
    {"off-mesh link naming no polygon", [](BlockView& b) { b.links()[0].polygonIndex = 3; }},
    {"off-mesh link side 9", [](BlockView& b) { b.links()[0].side = 9; }},
    {"bounds not finite", [](BlockView& b) { b.header()->boundsMax[1] = NAN; }},
    {"quantisation not finite", [](BlockView& b) { b.header()->boundsQuantization = INFINITY; }},
};

TEST(NavTileValidation, SoundTileIsFiled)
{
    std::vector<uint8_t> bytes = NavMeshBaking::WriteTileBlock(SoundTile());
    LoadedNavMesh nav;
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(), {bytes})), kResultSucceeded);
    EXPECT_EQ(nav.mesh->tileCount, 1);
}

TEST(NavTileValidation, EachBrokenBoundIsRefusedWithNothingFiled)
{
    for (const BrokenBlock& broken : kBrokenBlocks)
    {
        // Written anew for each case, so that damage does not add up.
        std::vector<uint8_t> bytes = NavMeshBaking::WriteTileBlock(SoundTile());
        BlockView view{bytes};
        broken.breakIt(view);
        // An exact-size copy: a read past the block stops the sanitizer build.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        // Copied after the edit, because pop_back and resize leave the vector's allocation as
        // large as before, and a read of the dropped bytes would land in memory the vector still
        // owns.
        std::memcpy(exact.get(), bytes.data(), bytes.size());
        dtTiledMesh* mesh = CreateTiledMesh();
        ASSERT_EQ(mesh->Init(HandMadeParams(), 1), kResultSucceeded);
        const char* reason = nullptr;
        EXPECT_EQ(mesh->AddTile(exact.get(), static_cast<int>(bytes.size()), 0, 0, nullptr, &reason),
                  kResultFailed | kResultBadArgument)
            << broken.what;
        // The caller gets a text as well as a code; an empty one counts as missing.
        EXPECT_TRUE(reason != nullptr && reason[0] != '\0') << broken.what;
        EXPECT_EQ(mesh->tileCount, 0) << broken.what;
        // With a capacity of 1 the free list must again start at slot 0, so a refused tile uses up
        // no slot.
        EXPECT_EQ(mesh->freeSlots, mesh->TileSlotAt(0)) << broken.what;
        EXPECT_EQ(mesh->TileSlotAt(0)->header, nullptr) << broken.what;
        DestroyTiledMesh(mesh);
    }
}

TEST(NavTileValidation, PolygonCountMustFitTheHandleBits)
{
    dtTiledMeshParams params = HandMadeParams();
    // One bit tells indices 0 and 1 apart; index 2 would spill into the neighbouring handle bits.
    params.maxPolygonsPerTile = 2; // one polygon bit: the sound tile's three polygons alias
    const std::vector<uint8_t> blob = TileSetOf(params, {NavMeshBaking::WriteTileBlock(SoundTile())});
    LoadedNavMesh nav;
    EXPECT_EQ(nav.mesh->LoadTileSet(blob.data(), blob.size()), kResultFailed | kResultBadArgument);
    EXPECT_EQ(nav.mesh->tileCount, 0);
}

TEST(NavTileValidation, BrokenTileSetsAreRefused)
{
    const std::vector<uint8_t> sound = TileSetOf(HandMadeParams(), {NavMeshBaking::WriteTileBlock(SoundTile())});
    // Overwrites four bytes of a fresh copy. The set header takes 40 bytes, with the tile count at
    // 8 and the tile size from 24; the first entry follows with its handle at 40 and its byte size
    // at 44.
    const auto withInt = [&](size_t offset, int32_t value) {
        std::vector<uint8_t> blob = sound;
        std::memcpy(blob.data() + offset, &value, 4);
        return blob;
    };
    std::vector<uint8_t> truncated = sound;
    // The entry still states its full size, which now reaches one byte past the end.
    truncated.resize(truncated.size() - 1);
    std::vector<uint8_t> shortHeader = sound;
    // One byte less than the header needs.
    shortHeader.resize(39);
    struct Case
    {
        const char* what;
        std::vector<uint8_t> blob;
    } cases[] = {{"more tiles than bytes", withInt(8, 1 << 28)},
                 {"negative tile count", withInt(8, -1)},
                 {"entry size past the blob", truncated},
                 {"negative entry size", withInt(44, -8)},
                 {"header cut short", shortHeader},
                 {"tile size zero", withInt(24, 0)}};
    for (const Case& c : cases)
    {
        std::unique_ptr<uint8_t[]> exact(new uint8_t[c.blob.size()]);
        std::memcpy(exact.get(), c.blob.data(), c.blob.size());
        dtTiledMesh* mesh = CreateTiledMesh();
        // No Init beforehand: LoadTileSet sets the mesh up from the parameters stored in the blob.
        EXPECT_EQ(mesh->LoadTileSet(exact.get(), c.blob.size()), kResultFailed | kResultBadArgument) << c.what;
        EXPECT_EQ(mesh->tileCount, 0) << c.what;
        DestroyTiledMesh(mesh);
    }
}
} // namespace
} // namespace Tarne
