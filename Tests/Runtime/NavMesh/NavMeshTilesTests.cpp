/*
 * Checks how a tiled mesh loads tile sets, files tiles in slots and encodes polygon handles, by
 * building blobs in memory and comparing exact result codes. Blocks come from WriteTileBlock, are
 * wrapped into a set and go in through LoadTileSet, or are handed singly to AddTile after Init.
 * Handles pack a salt, a slot and a polygon index whose bit widths follow from the mesh
 * parameters, so Init has to run before a handle can be encoded. The last test swaps the
 * process-wide allocation hooks and has to put them back.
 */
#include "Runtime/NavMesh/NavMeshMemory.h"
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tarne
{
namespace
{
using namespace TestSupport;
using NavMeshBaking::TileBlockContent;
using NavMeshBaking::WriteTileBlock;

// Ties the mesh to a scope, so a failing ASSERT, which returns from the test at once, still
// destroys it.
struct ScopedMesh
{
    dtTiledMesh* mesh = CreateTiledMesh();
    ~ScopedMesh() { DestroyTiledMesh(mesh); }
    dtTiledMesh* operator->() const { return mesh; }
};

// Two blocks with the same tileX compete for one place unless their layer differs, which
// SecondTileAtTheSamePlaceFails relies on.
std::vector<uint8_t> OneSquareBlock(int tileX = 0, int layer = 0)
{
    TileBlockContent c = SquareRowTile(tileX, 1, 0, 0, false);
    c.layer = layer;
    return WriteTileBlock(c);
}

TEST(NavMeshTiles, RefusesOtherMagicsAndVersions)
{
    std::vector<uint8_t> blob = TileSetOf(HandMadeParams(), {OneSquareBlock()});
    {
        std::vector<uint8_t> wrongVersion = blob;
        const int32_t two = 2;
        // The set's version sits in bytes 4 to 7, behind the magic, so the magic still matches and
        // the version is what gets refused.
        std::memcpy(wrongVersion.data() + 4, &two, 4);
        ScopedMesh mesh;
        EXPECT_EQ(mesh->LoadTileSet(wrongVersion.data(), wrongVersion.size()), kResultFailed | kResultBadVersion);
    }
    {
        std::vector<uint8_t> block = OneSquareBlock();
        // This time the set header is current and the version inside the tile block is wrong;
        // LoadTileSet passes the tile's failure on.
        NavMeshBaking::HeaderOf(block)->version = 12;
        const std::vector<uint8_t> old = TileSetOf(HandMadeParams(), {block});
        ScopedMesh mesh;
        EXPECT_EQ(mesh->LoadTileSet(old.data(), old.size()), kResultFailed | kResultBadVersion);
    }
    {
        // The magic the other way round: the file's first bytes read "DNAV".
        std::vector<uint8_t> block = OneSquareBlock();
        std::memcpy(block.data(), "DNAV", 4);
        const std::vector<uint8_t> reversed = TileSetOf(HandMadeParams(), {block});
        ScopedMesh mesh;
        EXPECT_EQ(mesh->LoadTileSet(reversed.data(), reversed.size()), kResultFailed | kResultBadMagic);
    }
}

TEST(NavMeshTiles, EmptyTileSetLoadsWithoutSlots)
{
    const std::vector<uint8_t> blob = TileSetOf(HandMadeParams(), {});
    ScopedMesh mesh;
    ASSERT_EQ(mesh->LoadTileSet(blob.data(), blob.size()), kResultSucceeded);
    EXPECT_EQ(mesh->tileCount, 0);
    EXPECT_EQ(mesh->tileCapacity, 0);
    // With a capacity of 0 even index 0 is out of range, and the lookup answers null instead of an
    // address.
    EXPECT_EQ(mesh->TileSlotAt(0), nullptr);
}

TEST(NavMeshTiles, HandleBitLayouts)
{
    // Tile and polygon bits are the counts rounded up to a power of two: 300 tiles need 9 bits
    // (512) and 100 polygons need 7 (128). The salt gets the rest of 32 bits, 32 - 9 - 7 = 16, but
    // at most 31, as the 1/1 case shows. Too few salt bits are refused: 8 fails, 14 passes.
    struct Case
    {
        int maxTiles, maxPolygons, tileBits, polyBits, saltBits;
        dtResult result;
    } cases[] = {{4096, 4096, 12, 12, 8, kResultFailed | kResultBadArgument},
                 {256, 1024, 8, 10, 14, kResultSucceeded},
                 {1, 1, 0, 0, 31, kResultSucceeded},
                 {300, 100, 9, 7, 16, kResultSucceeded},
                 // More tile and polygon bits than a handle holds: no salt bits at all.
                 {1 << 20, 1 << 16, 20, 16, -4, kResultFailed | kResultBadArgument}};
    for (const Case& c : cases)
    {
        dtTiledMeshParams params = HandMadeParams();
        params.maxTileCount = c.maxTiles;
        params.maxPolygonsPerTile = c.maxPolygons;
        ScopedMesh mesh;
        EXPECT_EQ(mesh->Init(params, 1), c.result) << c.maxTiles << "/" << c.maxPolygons;
        // The widths are compared for refused parameters as well, so Init has to store them before
        // it returns the failure.
        EXPECT_EQ(mesh->tileBitCount, c.tileBits);
        EXPECT_EQ(mesh->polyBitCount, c.polyBits);
        EXPECT_EQ(mesh->saltBitCount, c.saltBits);
    }
}

TEST(NavMeshTiles, LookupSizeIsAQuarterOfTheSlotsRoundedUp)
{
    // Capacity is divided by 4 and then rounded up to a power of two, with 1 as the least: 100 / 4
    // = 25 becomes 32, and 3 / 4 = 0 becomes 1. The power of two is what lets lookupSize - 1 serve
    // as a bit mask.
    for (auto [capacity, lookup] : {std::pair{3, 1}, {100, 32}, {4, 1}, {16, 4}})
    {
        dtTiledMeshParams params = HandMadeParams();
        params.maxTileCount = 128;
        ScopedMesh mesh;
        ASSERT_EQ(mesh->Init(params, capacity), kResultSucceeded);
        EXPECT_EQ(mesh->lookupSize, lookup) << capacity;
        EXPECT_EQ(mesh->lookupMask, lookup - 1);
    }
}

TEST(NavMeshTiles, SecondTileAtTheSamePlaceFails)
{
    ScopedMesh mesh;
    ASSERT_EQ(mesh->Init(HandMadeParams(), 4), kResultSucceeded);
    std::vector<uint8_t> first = OneSquareBlock(), second = OneSquareBlock(), layer = OneSquareBlock(0, 1);
    ASSERT_EQ(mesh->AddTile(first.data(), static_cast<int>(first.size()), 0, 0, nullptr), kResultSucceeded);
    EXPECT_EQ(mesh->AddTile(second.data(), static_cast<int>(second.size()), 0, 0, nullptr), kResultFailed);
    // Same tile coordinate, but layer 1 instead of 0, so it counts as another place.
    EXPECT_EQ(mesh->AddTile(layer.data(), static_cast<int>(layer.size()), 0, 0, nullptr), kResultSucceeded);
    EXPECT_EQ(mesh->tileCount, 2);
}

TEST(NavMeshTiles, SaltsComeBackFromTheBlobAndStaleHandlesAreRefused)
{
    dtTiledMeshParams params = HandMadeParams();
    // A helper mesh with the same parameters has the same bit layout, so handles it encodes are
    // valid in the blob.
    ScopedMesh layout;
    ASSERT_EQ(layout->Init(params, 2), kResultSucceeded);
    // Saved with salt 5 in slot 1; slot 0 stays free.
    const dtPolyHandle saved = layout->EncodeHandle(5, 1, 0);
    // The empty second entry raises the stored tile count to two, which is what makes slot 1 exist
    // after loading.
    const std::vector<uint8_t> blob = NavMeshBaking::WriteTileSet(params, {{saved, OneSquareBlock()}, {0, {}}});
    ScopedMesh mesh;
    ASSERT_EQ(mesh->LoadTileSet(blob.data(), blob.size()), kResultSucceeded);
    const dtTileSlot* slot;
    const dtPolygon* polygon;
    ASSERT_EQ(mesh->ResolveHandle(saved, &slot, &polygon), kResultSucceeded);
    EXPECT_EQ(slot, mesh->TileSlotAt(1));
    EXPECT_EQ(polygon, &slot->polygons[0]);
    EXPECT_EQ(mesh->HandleBaseOf(slot), saved);

    // Three near misses of the saved handle: salt 4 where the slot has 5, polygon 1 in a tile with
    // one polygon, and slot 0, which holds no tile.
    const dtPolyHandle stale = mesh->EncodeHandle(4, 1, 0);
    const dtPolyHandle pastPolygons = mesh->EncodeHandle(5, 1, 1);
    const dtPolyHandle freeSlot = mesh->EncodeHandle(1, 0, 0);
    for (dtPolyHandle bad : {stale, pastPolygons, freeSlot})
        EXPECT_EQ(mesh->ResolveHandle(bad, &slot, &polygon), kResultFailed | kResultBadArgument) << bad;
    // The null handle gets the bare failure, without the bad argument bit of the others.
    EXPECT_EQ(mesh->ResolveHandle(0, &slot, &polygon), kResultFailed);
    EXPECT_FALSE(mesh->IsHandleValid(stale));
}

TEST(NavMeshTiles, SavedSlotOutsideTheStoredTilesFails)
{
    dtTiledMeshParams params = HandMadeParams();
    ScopedMesh layout;
    ASSERT_EQ(layout->Init(params, 16), kResultSucceeded);
    const std::vector<uint8_t> blob =
        NavMeshBaking::WriteTileSet(params, {{layout->EncodeHandle(1, 3, 0), OneSquareBlock()}});
    ScopedMesh mesh;
    // The set stores one tile while its handle names slot 3. That slot existed in the 16-slot
    // layout mesh but not in the mesh sized for this blob.
    EXPECT_EQ(mesh->LoadTileSet(blob.data(), blob.size()), kResultFailed | kResultNoMemory);
}

TEST(NavMeshTiles, PolyHeightAtTakesTheFirstOrTheHighestTriangle)
{
    // One square with two detail triangles over its whole area: at y 1 and at y 3.
    TileBlockContent c = SquareRowTile(0, 1, 0, 0, false);
    // Triangle indices count the square's own four corners first, so 4 is the first detail vertex
    // and 9 the last of the six.
    c.detailVertices = {{0, 1, 0}, {0, 1, 2}, {2, 1, 0}, {0, 3, 0}, {0, 3, 2}, {2, 3, 0}};
    c.detailTriangles = {{{4, 5, 6}, 0}, {{7, 8, 9}, 0}};
    c.detailRanges = {{0, 0, 6, 2}};
    for (bool heightMesh : {false, true})
    {
        // Both triangles cover the queried point. Without the flag the first in storage order
        // answers, y 1; with it the highest does, y 3.
        c.tileFlags = heightMesh ? kTileHasHeightMesh : 0;
        std::vector<uint8_t> block = WriteTileBlock(c);
        ScopedMesh mesh;
        ASSERT_EQ(mesh->Init(HandMadeParams(), 1), kResultSucceeded);
        dtPolyHandle base = 0;
        ASSERT_EQ(mesh->AddTile(block.data(), static_cast<int>(block.size()), 0, 0, &base), kResultSucceeded);
        float height = 0;
        // The handle AddTile gives back has polygon index 0, so it serves directly as the handle
        // of the tile's one polygon.
        ASSERT_EQ(mesh->PolyHeightAt(base, Vector3f(0.2f, 0, 0.2f), &height), kResultSucceeded);
        EXPECT_FLOAT_EQ(height, heightMesh ? 3.0f : 1.0f);
        EXPECT_EQ(mesh->PolyHeightAt(base, Vector3f(5, 0, 5), &height), kResultFailed | kResultBadArgument);
    }
}

TEST(NavMeshTiles, AllocationFailuresAreReported)
{
    NavAllocHooks& hooks = GetNavAllocHooks();
    hooks.allocate = [](size_t) -> void* { return nullptr; };
    EXPECT_EQ(CreateTiledMesh(), nullptr);
    EXPECT_EQ(CreateNavQuery(), nullptr);
    // The default hooks have to be back before ScopedMesh creates its mesh, or that would be null
    // as well.
    ResetNavAllocHooks();

    ScopedMesh mesh;
    // Static, so the lambda can reach it without a capture. At 0 the first allocation already
    // fails; a value of n would let n succeed first.
    static int allowed;
    allowed = 0;
    hooks.allocate = [](size_t size) -> void* { return allowed-- > 0 ? GetDefaultNavAllocate()(size) : nullptr; };
    EXPECT_EQ(mesh->Init(HandMadeParams(), 4), kResultFailed | kResultNoMemory);
    // No half-built slot array may remain, since the mesh is still destroyed at the end of the
    // scope.
    EXPECT_EQ(mesh->slots, nullptr);
    ResetNavAllocHooks();
}
} // namespace
} // namespace Tarne
