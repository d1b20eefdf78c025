#pragma once
// The walkable surface of a scene as tiles filed in slots, with the links between polygons inside
// a tile, across tile borders and along off-mesh links. A mesh is initialised once and then only
// grows: tiles are never removed and links never freed. Tile blocks are untrusted bytes (scene
// files, bundles) and are checked whole before a slot is taken. Nothing here logs or throws.

#include "Runtime/NavMesh/NavMeshTypes.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>

namespace Tarne
{
struct dtTileSlot
{
    uint32_t salt; // starts at 1; a handle of another occupant carries another salt
    uint32_t freeLink;
    const dtTileHeader* header; // null while the slot is free
    dtPolygon* polygons;
    Vector3f* vertices;
    dtPolyLink* links;
    dtDetailRange* detailRanges;
    Vector3f* detailVertices;
    dtDetailTriangle* detailTriangles;
    dtBoundsNode* boundsTree; // null without bounds nodes
    dtOffMeshLink* offMeshLinks;
    uint8_t* data;
    int32_t dataSize;
    int32_t slotFlags; // kTileOwnsData: freed with the mesh
    dtTileSlot* next;  // lookup bucket chain, or the free chain
};

// Directions 0-7 to the neighbouring columns: 0 (x+1, y) counter-clockwise to 7 (x+1, y-1).
constexpr int kSideCount = 8;
constexpr int OppositeSide(int side) { return (side + 4) & 7; }

struct dtLoadFailure
{
    int tileIndex = -1;
    const char* reason = "";
};

struct dtTiledMesh
{
    Vector3f origin;
    float tileSizeX;
    float tileSizeZ;
    int32_t tileCapacity;
    int32_t lookupSize; // a power of two
    int32_t lookupMask;
    int32_t tileCount; // tiles added so far
    dtTileSlot** lookup;
    dtTileSlot* freeSlots;
    dtTileSlot* slots;
    int32_t saltBitCount;
    int32_t tileBitCount;
    int32_t polyBitCount;
    // 1 from creation on; path users compare their copy to tell a stale path.
    int32_t meshStamp;
    // The columns that hold tiles, so that box queries never walk beyond them.
    int32_t minTileX, minTileY, maxTileX, maxTileY;
    // Polygons of all tiles: the bound of walks that must not cycle on damaged links.
    int64_t polygonTotal;
    // Masks of the three bit counts, set with them by Init: handles are taken apart very often.
    uint32_t saltMask = 0;
    uint32_t tileMask = 0;
    uint32_t polyMask = 0;

    dtResult Init(const dtTiledMeshParams& params, int tileCapacity);
    // Builds the whole mesh from a tile set blob; keeps the tiles added before a failing one.
    // failure (may be null) names the entry that failed (-1 for the blob's header) and why.
    dtResult LoadTileSet(const uint8_t* blob, size_t blobSize, struct dtLoadFailure* failure = nullptr);
    // data stays the caller's unless slotFlags has kTileOwnsData. savedHandle 0 takes any free slot.
    // reason (may be null) receives a short text when the block is refused.
    dtResult AddTile(uint8_t* data, int dataSize, int slotFlags, dtPolyHandle savedHandle, dtPolyHandle* outHandle,
                     const char** reason = nullptr);

    dtTileSlot* TileAt(int x, int y, int layer) const;
    int CollectTilesAt(int x, int y, dtTileSlot** out, int max) const;
    int CollectNeighbourTiles(int x, int y, int side, dtTileSlot** out, int max) const;
    // Saturates to the int range; a non-finite coordinate gives column 0.
    void TileCoordsOf(const Vector3f& position, int& outX, int& outY) const;
    // No bounds check: index below tileCapacity.
    dtTileSlot* TileSlotAt(int index) const { return slots != nullptr ? &slots[index] : nullptr; }

    dtResult ResolveHandle(dtPolyHandle handle, const dtTileSlot** outSlot, const dtPolygon** outPolygon) const;
    void ResolveHandleUnchecked(dtPolyHandle handle, const dtTileSlot** outSlot, const dtPolygon** outPolygon) const;
    bool IsHandleValid(dtPolyHandle handle) const;
    dtPolyHandle HandleBaseOf(const dtTileSlot* slot) const;
    dtPolyHandle EncodeHandle(uint32_t salt, uint32_t slotIndex, uint32_t polygonIndex) const;
    uint32_t SaltOf(dtPolyHandle handle) const;
    uint32_t SlotIndexOf(dtPolyHandle handle) const;
    uint32_t PolygonIndexOf(dtPolyHandle handle) const;

    dtResult OffMeshLinkEnds(dtPolyHandle previousHandle, dtPolyHandle handle, Vector3f& outStart, Vector3f& outEnd) const;
    dtResult GetOffMeshLinkState(dtPolyHandle handle, uint16_t& out) const;
    dtResult SetOffMeshLinkOccupied(dtPolyHandle handle, bool occupied);
    dtResult PolyHeightAt(dtPolyHandle handle, const Vector3f& position, float* outHeight) const;

    // In-tile polygon queries.
    dtPolyHandle NearestPolyInTile(const dtTileSlot* slot, const Vector3f& center, const Vector3f& halfExtents,
                                   Vector3f* outNearest) const;
    // With a filter only the polygons it accepts are stored (the query's box collection).
    int PolysInBox(const dtTileSlot* slot, const Vector3f& boxMin, const Vector3f& boxMax, dtPolyHandle* out, int max,
                   const struct NavQueryFilter* filter = nullptr) const;
    void ClosestPointOnPolyFan(const dtTileSlot* slot, int polygonIndex, const Vector3f& position,
                               Vector3f& outPoint) const;

    // Linking, run by AddTile.
    void ConnectInternalEdges(dtTileSlot* slot);
    void AnchorOffMeshLinks(dtTileSlot* slot);
    void ConnectPortals(dtTileSlot* slot, dtTileSlot* target, int side);
    void ConnectOffMeshLinksAcross(dtTileSlot* slot, dtTileSlot* target, int side);
    int FindPortalPolys(const Vector3f& vertexA, const Vector3f& vertexB, const dtTileSlot* target, int side,
                        dtPolyHandle* outHandles, float* outRanges, int max) const;

    // A new link at the head of the polygon's chain; dropped silently when the tile has none left.
    void AddLink(dtTileSlot* slot, int polygonIndex, dtPolyHandle target, uint8_t edgeIndex, uint8_t side,
                 uint8_t portalMin, uint8_t portalMax);

    int SlotIndex(const dtTileSlot* slot) const { return static_cast<int>(slot - slots); }
    int BucketOf(int x, int y) const;
};

// A zeroed mesh with meshStamp 1, null when the allocation fails.
dtTiledMesh* CreateTiledMesh();
// Frees owned tile data, the lookup, the slots and the mesh; null is ignored.
void DestroyTiledMesh(dtTiledMesh* mesh);

// Checks a tile block against every bound the mesh relies on before it is filed: sizes summed in
// 64 bits from non-negative counts, every index inside its array, vertex counts, areas, sides,
// finite bounds, and a polygon count that fits polyBitCount. kResultSucceeded or
// kResultFailed | detail; reason (may be null) receives a short text for the log.
dtResult ValidateTileBlock(const uint8_t* data, size_t dataSize, int polyBitCount, const char** reason);

// Outside either slab the pair is (0, 0): the slab coordinate is z for sides 0 and 4, x for 2 and 6.
void EdgeSlab(const Vector3f& vertexA, const Vector3f& vertexB, int side, float* outMin, float* outMax);

inline Vector3f VertexOf(const dtTileSlot* slot, const dtPolygon* polygon, int k)
{
    return slot->vertices[polygon->vertexIndices[k]];
}

// The polygon's own vertices; their count.
inline int PolygonVertices(const dtTileSlot* slot, const dtPolygon* polygon, Vector3f* out)
{
    for (int k = 0; k < polygon->vertexCount; ++k)
        out[k] = VertexOf(slot, polygon, k);
    return polygon->vertexCount;
}

// The corners of one detail triangle of a ground polygon (indices checked when the tile was filed).
inline void DetailTriangleCorners(const dtTileSlot* slot, const dtPolygon* polygon, const dtDetailRange& range,
                                  const dtDetailTriangle& triangle, Vector3f* out)
{
    for (int k = 0; k < 3; ++k)
    {
        const int index = triangle.vertices[k];
        out[k] = index < polygon->vertexCount ? VertexOf(slot, polygon, index)
                                              : slot->detailVertices[range.vertexBase + index - polygon->vertexCount];
    }
}
} // namespace Tarne
