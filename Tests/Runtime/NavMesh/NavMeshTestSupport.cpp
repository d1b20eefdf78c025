/*
 * Builds the small inputs of the navigation tests: floor descriptions for the baker, tiles written
 * by hand, and tile sets ready to load. A tile's content is turned into bytes by WriteTileBlock,
 * TileSetOf gives each block its handle, and LoadedNavMesh::Load reads the result; LoadTile runs
 * this chain for a single tile. Nothing here is baked, so vertex indices, neighbour numbers and
 * polygon numbers have to agree by hand.
 */
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <cstring>

namespace Tarne::TestSupport
{
dtPolyHandle LoadedNavMesh::LoadTile(const NavMeshBaking::TileBlockContent& content, int maxNodes)
{
    if (Load(TileSetOf(HandMadeParams(), {NavMeshBaking::WriteTileBlock(content)}), maxNodes) != kResultSucceeded)
        return 0;
    return mesh->HandleBaseOf(mesh->TileSlotAt(0));
}

NavMeshBaking::BakeDescription FloorDescription(float x0, float z0, float x1, float z1, float cellSize, int cellsPerTile)
{
    NavMeshBaking::BakeDescription d;
    // The box reaches half a metre down, so that its top, the walkable side, lies at y 0.
    d.walkable.push_back({Vector3f(x0, -0.5f, z0), Vector3f(x1, 0.0f, z1)});
    d.agentRadius = 0.0f;
    d.agentHeight = 2.0f;
    d.agentClimb = 0.4f;
    d.cellSize = cellSize;
    d.cellsPerTile = cellsPerTile;
    return d;
}

NavMeshBaking::TileBlockContent SquareRowTile(int tileX, int count, float x0, float y, bool borderPortals, float z0)
{
    NavMeshBaking::TileBlockContent c;
    c.tileX = tileX;
    for (int i = 0; i < count; ++i)
    {
        const float xa = x0 + static_cast<float>(i);
        const float xb = xa + 1.0f;
        // Taken before the four corners are added; squares share no vertices, so cell i starts at
        // vertex 4 * i.
        const uint16_t base = static_cast<uint16_t>(c.vertices.size());
        c.vertices.insert(c.vertices.end(), {Vector3f(xa, y, z0), Vector3f(xa, y, z0 + 1), Vector3f(xb, y, z0 + 1), Vector3f(xb, y, z0)});
        // Neighbours are stored as polygon index plus one, with 0 for none. In a row of three,
        // cell 1 has left 1 (polygon 0) and right 3 (polygon 2).
        const uint16_t left = i > 0 ? static_cast<uint16_t>(i) : (borderPortals ? uint16_t(kPortalEdge | 4) : uint16_t(0));
        const uint16_t right =
            i + 1 < count ? static_cast<uint16_t>(i + 2) : (borderPortals ? uint16_t(kPortalEdge | 0) : uint16_t(0));
        c.AddGroundPolygon({base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 3)}, {left, 0, right, 0});
    }
    c.AddFanDetail();
    c.FitBounds();
    c.linkCapacity = 8 * count + 8;
    return c;
}

NavMeshBaking::TileBlockContent TwoSquaresWithLink(const Vector3f& start, const Vector3f& end, bool bidirectional)
{
    NavMeshBaking::TileBlockContent c = SquareRowTile(0, 2, 0, 0, false);
    dtPolygon polygon{};
    // Read before the two ends are appended: two squares use vertices 0 to 7, so the link gets 8
    // and 9.
    polygon.vertexIndices[0] = static_cast<uint16_t>(c.vertices.size());
    polygon.vertexIndices[1] = static_cast<uint16_t>(c.vertices.size() + 1);
    polygon.LinkState() = kOffMeshLinkEnabled;
    polygon.vertexCount = 2;
    polygon.areaType = 0x40;
    polygon.flags = 1;
    c.vertices.push_back(start);
    c.vertices.push_back(end);
    c.polygons.push_back(polygon);
    dtOffMeshLink link{};
    const float ends[6] = {start.x, start.y, start.z, end.x, end.y, end.z};
    std::memcpy(link.endpoints, ends, sizeof(ends));
    link.radius = 0.5f;
    link.cost = 1.0f;
    // The link's polygon follows the two ground squares, polygons 0 and 1.
    link.polygonIndex = 2;
    link.linkFlags = bidirectional ? kOffMeshBidirectional : 0;
    link.side = kInsideTileSide;
    c.offMeshLinks.push_back(link);
    return c;
}

dtTiledMeshParams HandMadeParams(float tileSize)
{
    dtTiledMeshParams params{};
    params.tileSizeX = params.tileSizeZ = tileSize;
    params.maxTileCount = 16;
    params.maxPolygonsPerTile = 256;
    return params;
}

std::vector<uint8_t> TileSetOf(const dtTiledMeshParams& params, const std::vector<std::vector<uint8_t>>& blocks)
{
    // An empty mesh with the same params serves only to encode the handles, so that they fit the
    // mesh that later loads the set.
    dtTiledMesh* layout = CreateTiledMesh();
    layout->Init(params, static_cast<int>(blocks.size()));
    std::vector<NavMeshBaking::TileSetEntry> entries;
    for (size_t i = 0; i < blocks.size(); ++i)
        entries.push_back({layout->EncodeHandle(1, static_cast<uint32_t>(i), 0), blocks[i]});
    DestroyTiledMesh(layout);
    return NavMeshBaking::WriteTileSet(params, entries);
}
} // namespace Tarne::TestSupport
