#pragma once
// Fixtures of the navigation tests: meshes baked from small descriptions or built from hand-made
// tile blocks, with a query over them.

#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledMesh.h"
#include "Tools/NavMeshBaker/NavMeshBaker.h"
#include "Tools/NavMeshBaker/TileBlockWriter.h"

#include <vector>

namespace Tarne::TestSupport
{
// A mesh and a query that live and die together.
class LoadedNavMesh
{
public:
    LoadedNavMesh() : mesh(CreateTiledMesh()), query(CreateNavQuery()) {}
    ~LoadedNavMesh()
    {
        DestroyNavQuery(query);
        DestroyTiledMesh(mesh);
    }
    LoadedNavMesh(const LoadedNavMesh&) = delete;
    LoadedNavMesh& operator=(const LoadedNavMesh&) = delete;

    dtResult Load(const std::vector<uint8_t>& blob, int maxNodes = 2048)
    {
        const dtResult result = mesh->LoadTileSet(blob.data(), blob.size());
        if (ResultFailed(result))
            return result;
        return dtNavQuery::Init(query, mesh, maxNodes);
    }
    // One hand-made tile in slot 0 (HandMadeParams); the handle of its polygon 0, 0 when refused.
    dtPolyHandle LoadTile(const NavMeshBaking::TileBlockContent& content, int maxNodes = 2048);

    // The polygon nearest to point within a small box (0 when none).
    dtPolyHandle PolygonAt(const Vector3f& point, Vector3f* nearest = nullptr,
                           const Vector3f& halfExtents = Vector3f(0.1f, 1.0f, 0.1f)) const
    {
        dtPolyHandle handle = 0;
        query->FindNearestPolygon(point, halfExtents, filter, &handle, nearest);
        return handle;
    }
    // A complete search; the path's polygons.
    std::vector<dtPolyHandle> FindPath(const Vector3f& start, const Vector3f& end, dtResult* outResult = nullptr)
    {
        std::vector<dtPolyHandle> path(4096);
        int count = 0;
        dtResult result = query->BeginPathSearch(PolygonAt(start), PolygonAt(end), start, end, filter);
        while (ResultInProgress(result))
            result = query->ContinuePathSearch(1 << 20, nullptr);
        result = query->FinishPathSearch(path.data(), &count, static_cast<int>(path.size()));
        path.resize(static_cast<size_t>(count));
        if (outResult != nullptr)
            *outResult = result;
        return path;
    }

    dtTiledMesh* mesh;
    dtNavQuery* query;
    NavQueryFilter filter;
};

// A flat walkable floor from (x0, 0, z0) to (x1, 0, z1), agent radius 0 so that nothing erodes.
NavMeshBaking::BakeDescription FloorDescription(float x0, float z0, float x1, float z1, float cellSize = 1.0f,
                                                int cellsPerTile = 8);

// A tile of unit squares in a row along +x from (x0, y, 0): cell i spans x0 + i .. x0 + i + 1
// and z z0..z0 + 1, wound as the baker winds them; neighbours joined; border edges along x are portal
// edges to sides 4 (first cell) and 0 (last cell) when borderPortals is set.
NavMeshBaking::TileBlockContent SquareRowTile(int tileX, int count, float x0, float y, bool borderPortals,
                                              float z0 = 0.0f);

// SquareRowTile(0, 2, 0, 0, false) with an enabled off-mesh link (polygon 2) inside the tile.
NavMeshBaking::TileBlockContent TwoSquaresWithLink(const Vector3f& start, const Vector3f& end, bool bidirectional);

// A one-tile mesh params for hand-made blocks (tile size 1000, up to 16 tiles of 256 polygons).
dtTiledMeshParams HandMadeParams(float tileSize = 1000.0f);

// A tile set of blocks saved with handles of salt 1 in slots 0, 1, ...
std::vector<uint8_t> TileSetOf(const dtTiledMeshParams& params, const std::vector<std::vector<uint8_t>>& blocks);

// Folds the bytes of a value into a 64-bit FNV-1a digest; a recorded digest pins results bit for bit.
template <typename T>
void MixIntoDigest(uint64_t& digest, const T& value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i)
        digest = (digest ^ bytes[i]) * 0x100000001b3ull;
}
constexpr uint64_t kDigestSeed = 0xcbf29ce484222325ull;
} // namespace Tarne::TestSupport
