#pragma once
// The navigation core's result words, polygon handles and the records of a baked tile block.
// The records are the block's bytes: the mesh points into a tile's private copy and reads and
// writes them in place, so each layout is fixed and checked here. Blocks are little-endian; the
// engine runs on little-endian hosts only.

#include <cstddef>
#include <cstdint>

namespace Tarne
{
// High bits give the outcome, low bits the detail. A word with the top bit set is a failure.
using dtResult = uint32_t;
constexpr dtResult kResultFailed = 0x80000000u;
constexpr dtResult kResultSucceeded = 0x40000000u;
constexpr dtResult kResultInProgress = 0x20000000u;
constexpr dtResult kResultDetailMask = 0x00FFFFFFu;
constexpr dtResult kResultBadMagic = 1;
constexpr dtResult kResultBadVersion = 2;
constexpr dtResult kResultNoMemory = 4;
constexpr dtResult kResultBadArgument = 8;
constexpr dtResult kResultBufferFull = 16;
constexpr dtResult kResultNodePoolFull = 32;
constexpr dtResult kResultPartial = 64;

constexpr bool ResultFailed(dtResult result) { return (result & kResultFailed) != 0; }
constexpr bool ResultSucceeded(dtResult result) { return (result & kResultSucceeded) != 0; }
constexpr bool ResultInProgress(dtResult result) { return (result & kResultInProgress) != 0; }

// Salt, slot index and polygon index from the most significant end; 0 names no polygon.
using dtPolyHandle = uint32_t;

constexpr uint32_t kNoLink = 0xFFFFFFFFu;
constexpr int kMaxPolygonVertices = 6;
constexpr uint16_t kPortalEdge = 0x8000;
constexpr uint8_t kInsideTileSide = 0xFF;
constexpr uint8_t kOffMeshEnterEdge = 0xFF;

constexpr uint32_t kTileMagic = 0x444E4156u;    // "DNAV" from the most significant byte
constexpr int32_t kTileVersion = 13;
constexpr uint32_t kTileSetMagic = 0x4D534554u; // "MSET"
constexpr int32_t kTileSetVersion = 1;
constexpr uint32_t kTileHasHeightMesh = 1;
constexpr int32_t kTileOwnsData = 1;

constexpr uint8_t kPolyTypeGround = 0;
constexpr uint8_t kPolyTypeOffMeshLink = 1;
// Filters and the layer table hold 32 area costs.
constexpr int kAreaCount = 32;

// The link-state word of an off-mesh polygon (its unused vertex slot 4).
constexpr uint16_t kOffMeshLinkEnabled = 1;
constexpr uint16_t kOffMeshLinkOccupied = 2;
constexpr uint16_t kOffMeshLinkUseOwnCost = 8;
constexpr int kOffMeshLinkStateSlot = 4;
constexpr uint8_t kOffMeshBidirectional = 1;

struct dtTileHeader
{
    uint32_t magic;
    int32_t version;
    int32_t tileX;
    int32_t tileY; // column index along z
    int32_t layer;
    int32_t reserved;
    int32_t polygonCount;
    int32_t vertexCount;
    int32_t linkCapacity;
    int32_t detailRangeCount;
    int32_t detailVertexCount;
    int32_t detailTriangleCount;
    int32_t boundsNodeCount; // 0 = no bounds tree
    int32_t offMeshLinkCount;
    int32_t firstOffMeshPolygon; // off-mesh polygons follow the ground polygons
    uint32_t tileFlags;
    float agentHeight;
    float agentRadius;
    float agentClimb; // vertical tolerance when joining tiles and landing off-mesh links
    float boundsMin[3];
    float boundsMax[3];
    float boundsQuantization; // world units to bounds-tree units
};
static_assert(sizeof(dtTileHeader) == 104 && offsetof(dtTileHeader, boundsMin) == 76);

struct dtPolygon
{
    uint32_t firstLinkIndex; // kNoLink when none; rebuilt at load
    uint16_t vertexIndices[kMaxPolygonVertices];
    // Per edge i (vertex i to i + 1): 0 solid, 1..0x7FFF neighbour index + 1 in the tile,
    // kPortalEdge | side on the tile border.
    uint16_t neighbours[kMaxPolygonVertices];
    uint32_t flags;
    uint8_t vertexCount;
    uint8_t areaType; // area in the low 6 bits, type in the top 2
    uint8_t padding[2];

    uint8_t Area() const { return areaType & 0x3F; }
    uint8_t Type() const { return areaType >> 6; }
    bool IsOffMesh() const { return (areaType & 0xC0) == 0x40; }
    uint16_t& LinkState() { return vertexIndices[kOffMeshLinkStateSlot]; }
    uint16_t LinkState() const { return vertexIndices[kOffMeshLinkStateSlot]; }
};
static_assert(sizeof(dtPolygon) == 36);

struct dtPolyLink
{
    dtPolyHandle target;
    uint32_t nextLink;
    uint8_t edgeIndex; // polygon edge, off-mesh end 0/1, or kOffMeshEnterEdge
    uint8_t side;      // border side 0-7, kInsideTileSide inside a tile
    uint8_t portalMin; // part of the edge the neighbour covers, 0..255
    uint8_t portalMax;
};
static_assert(sizeof(dtPolyLink) == 12);

struct dtDetailRange
{
    uint32_t vertexBase;
    uint32_t triangleBase;
    uint16_t vertexCount; // not read at run time
    uint16_t triangleCount;
};
static_assert(sizeof(dtDetailRange) == 12);

// An index below the polygon's vertex count names its own vertex, a larger one a detail vertex.
struct dtDetailTriangle
{
    uint16_t vertices[3];
    uint16_t unused;
};
static_assert(sizeof(dtDetailTriangle) == 8);

// Stored depth first; index >= 0 is a leaf polygon, < 0 an inner node spanning -index nodes.
struct dtBoundsNode
{
    uint16_t quantMin[3];
    uint16_t quantMax[3];
    int32_t index;
};
static_assert(sizeof(dtBoundsNode) == 16);

struct dtOffMeshLink
{
    float endpoints[6]; // start xyz, end xyz
    float radius;       // how far an end may lie from the ground it lands on, horizontally
    float cost;
    uint16_t polygonIndex;
    uint8_t linkFlags;
    uint8_t side; // kInsideTileSide when the end lies in this tile, else the neighbour column's side
    uint8_t padding[4];
};
static_assert(sizeof(dtOffMeshLink) == 40);

struct dtTiledMeshParams
{
    float origin[3];
    float tileSizeX;
    float tileSizeZ;
    int32_t maxTileCount;
    int32_t maxPolygonsPerTile;
};
static_assert(sizeof(dtTiledMeshParams) == 28);

struct dtTileSetHeader
{
    uint32_t magic;
    int32_t version;
    int32_t tileCount;
    dtTiledMeshParams params;
};
static_assert(sizeof(dtTileSetHeader) == 40);

// The bytes before each tile block in a tile set: the handle of the tile's polygon 0 when it was
// saved, and the block's size.
constexpr size_t kTileSetEntryHeaderSize = 8;
} // namespace Tarne
