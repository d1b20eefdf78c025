/*
 * Finds the ground height under a point by asking two sources, the mesh's detail triangles and the
 * terrains, and keeping the answer nearer to the point. GetHeight first lifts the point by the
 * raise that Setup derives from the agent's climb, and both searches work from that lifted point.
 * Setup must come first: until then both sources are null and GetHeight fails.
 */
#include "Runtime/NavMesh/HeightMeshQuery.h"

#include "Runtime/NavMesh/HeightmapData.h"
#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/Utilities/NavMeshInterfaces.h"

#include <cmath>

namespace Tarne
{
void HeightMeshQuery::Setup(const dtNavQuery* navQuery, const std::vector<HeightmapData>* heightmaps, float agentClimb)
{
    // The pointers are kept and the data behind them is not copied, so both must outlive the
    // queries made here.
    m_NavQuery = navQuery;
    m_Heightmaps = heightmaps;
    m_RaiseHeight = agentClimb * 1.05f;
}

dtResult HeightMeshQuery::GetHeight(dtPolyHandle polyHandle, const Vector3f& position, float* outHeight)
{
    const Vector3f p(position.x, position.y + m_RaiseHeight, position.z);
    float meshHeight, terrainHeight;
    const bool meshFound = HeightFromMesh(polyHandle, p, meshHeight);
    const bool terrainFound = HeightFromTerrain(p, terrainHeight);
    float height = position.y;
    // Distances are measured from the raised p, not from position. With p.y at 2.0, a mesh height
    // of 1.5 beats a terrain height of 1.2; on a tie the terrain wins.
    if (meshFound && terrainFound)
        height = std::fabs(p.y - meshHeight) < std::fabs(p.y - terrainHeight) ? meshHeight : terrainHeight;
    else if (meshFound)
        height = meshHeight;
    else if (terrainFound)
        height = terrainHeight;
    if (outHeight != nullptr)
        *outHeight = height;
    return meshFound || terrainFound ? kResultSucceeded : kResultFailed;
}

bool HeightMeshQuery::HeightFromMesh(dtPolyHandle polyHandle, const Vector3f& p, float& out) const
{
    out = p.y;
    if (m_NavQuery == nullptr || m_NavQuery->mesh == nullptr)
        return false;
    const dtTileSlot* tile;
    const dtPolygon* polygon;
    if (ResultFailed(m_NavQuery->mesh->ResolveHandle(polyHandle, &tile, &polygon)))
        return false;
    if (polygon->IsOffMesh())
    {
        // A link's height is blended by the 3D distances to its ends: da 1, db 3, a.y 0 and b.y 4
        // give 0 + 1/4 * 4 = 1.
        const Vector3f a = VertexOf(tile, polygon, 0);
        const Vector3f b = VertexOf(tile, polygon, 1);
        const float da = Distance(p, a);
        const float db = Distance(p, b);
        // A zero-length link: the start's height.
        out = da + db > 0.0f ? a.y + da / (da + db) * (b.y - a.y) : a.y;
        return true;
    }
    const dtDetailRange& range = tile->detailRanges[m_NavQuery->mesh->PolygonIndexOf(polyHandle)];
    bool found = false;
    // Starting at infinity lets the first finite height win.
    float best = __builtin_huge_valf();
    for (int i = 0; i < range.triangleCount; ++i)
    {
        Vector3f corners[3];
        DetailTriangleCorners(tile, polygon, range, tile->detailTriangles[range.triangleBase + i], corners);
        float h;
        if (TriangleHeightAt(p, corners[0], corners[1], corners[2], h) && std::fabs(p.y - h) < std::fabs(p.y - best))
        {
            best = h;
            out = h;
            found = true;
        }
    }
    return found;
}

bool HeightMeshQuery::HeightFromTerrain(const Vector3f& p, float& out) const
{
    out = p.y;
    NavMeshHeightInterface* service = GetNavMeshHeightInterface();
    if (m_Heightmaps == nullptr || service == nullptr || m_Heightmaps->empty())
        return false;
    bool found = false;
    float best = -__builtin_huge_valf();
    for (const HeightmapData& heightmap : *m_Heightmaps)
    {
        float h;
        Object* terrain = heightmap.terrainData.Deref();
        // Ground at or above the raised point is ignored, so a terrain overhead can't be chosen.
        if (service->GetTerrainHeight(terrain, heightmap.position, p, h) == 1 && h < p.y && h > best)
        {
            best = h;
            out = h;
            found = true;
        }
    }
    return found;
}
} // namespace Tarne
