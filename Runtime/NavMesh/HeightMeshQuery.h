#pragma once
// True ground heights under points on polygons: from a tile's height mesh (its detail triangles)
// and from terrains, whichever lies closest to the agent. The mesh query holds it through the
// dtHeightQuery interface.

#include "Runtime/NavMesh/HeightmapData.h"
#include "Runtime/NavMesh/NavMeshTypes.h"
#include "Runtime/Utilities/Vector3f.h"

#include <vector>

namespace Tarne
{
struct dtNavQuery;

class dtHeightQuery
{
public:
    virtual ~dtHeightQuery() = default;
    // kResultSucceeded with a height, or kResultFailed with outHeight = position.y.
    virtual dtResult GetHeight(dtPolyHandle polyHandle, const Vector3f& position, float* outHeight) = 0;
};

class HeightMeshQuery : public dtHeightQuery
{
public:
    HeightMeshQuery() = default;

    // raiseHeight = agentClimb * 1.05.
    void Setup(const dtNavQuery* navQuery, const std::vector<HeightmapData>* heightmaps, float agentClimb);
    dtResult GetHeight(dtPolyHandle polyHandle, const Vector3f& position, float* outHeight) override;

    // The detail triangle nearest in height to p (p already raised).
    bool HeightFromMesh(dtPolyHandle polyHandle, const Vector3f& p, float& out) const;
    // The highest terrain point below p.
    bool HeightFromTerrain(const Vector3f& p, float& out) const;

    float RaiseHeight() const { return m_RaiseHeight; }

private:
    const dtNavQuery* m_NavQuery = nullptr;                 // not owned
    const std::vector<HeightmapData>* m_Heightmaps = nullptr; // the NavMesh asset's; not owned
    float m_RaiseHeight = 0.0f;
};
} // namespace Tarne
