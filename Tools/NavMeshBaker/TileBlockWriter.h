#pragma once
// Writes navigation tile blocks and tile set blobs from plain lists. The baker uses it, and tests
// and fuzz seeds build stacked layers and deliberately broken blocks with it by hand: the counts
// come from the lists, and the returned bytes may be patched before they are loaded.

#include "Runtime/NavMesh/NavMeshTypes.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <vector>

namespace Tarne::NavMeshBaking
{
struct TileBlockContent
{
    int32_t tileX = 0;
    int32_t tileY = 0;
    int32_t layer = 0;
    uint32_t tileFlags = 0;
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentClimb = 0.5f;
    Vector3f boundsMin = Vector3f::zero;
    Vector3f boundsMax = Vector3f::zero;
    float boundsQuantization = 1.0f;
    int32_t linkCapacity = 0;
    // Ground polygons first, then off-mesh polygons (firstOffMeshPolygon = ground count).
    std::vector<Vector3f> vertices;
    std::vector<dtPolygon> polygons;
    int32_t firstOffMeshPolygon = 0;
    std::vector<dtDetailRange> detailRanges;
    std::vector<Vector3f> detailVertices;
    std::vector<dtDetailTriangle> detailTriangles;
    std::vector<dtBoundsNode> boundsNodes;
    std::vector<dtOffMeshLink> offMeshLinks;

    // A ground polygon over existing vertices; neighbours as stored (0 solid, index + 1, portal).
    int AddGroundPolygon(std::initializer_list<uint16_t> vertexIndices, std::initializer_list<uint16_t> neighbours,
                         uint32_t flags = 1, uint8_t area = 0);
    // Detail ranges of every ground polygon as a fan over its own vertices.
    void AddFanDetail();
    // Bounds from the vertices.
    void FitBounds();
};

std::vector<uint8_t> WriteTileBlock(const TileBlockContent& content);

struct TileSetEntry
{
    dtPolyHandle savedHandle;
    std::vector<uint8_t> block;
};
std::vector<uint8_t> WriteTileSet(const dtTiledMeshParams& params, const std::vector<TileSetEntry>& tiles);

// The header fields of a written block, to patch them in place.
inline dtTileHeader* HeaderOf(std::vector<uint8_t>& block) { return reinterpret_cast<dtTileHeader*>(block.data()); }
} // namespace Tarne::NavMeshBaking
