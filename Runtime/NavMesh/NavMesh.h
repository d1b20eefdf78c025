#pragma once
// The asset that carries a scene's baked navigation data: the tile set blob and the terrain
// heightmaps the height query may consult. Loading builds the runtime tiled mesh and a 2048-node
// query for it; the asset also casts straight rays over the mesh.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/NavMesh/HeightmapData.h"
#include "Runtime/NavMesh/NavQueryFilter.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
struct dtTiledMesh;
struct dtNavQuery;

// Filled by raycasts; the managed API's record, field for field.
struct NavMeshHit
{
    Vector3f position;
    Vector3f normal;
    float distance;
    uint32_t mask; // ability flags of the polygon that stopped the ray, 0 at a solid wall
    uint32_t hit;  // 1 or 0
};

class NavMesh : public NamedObject
{
public:
    static constexpr std::string_view kClassName = "NavMesh";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = NamedObject;
    static constexpr int kQueryNodeCount = 2048;

    NavMesh(MemLabelId memLabel, ObjectCreationMode mode);
    ~NavMesh() override;
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int awakeMode) override;
    // After the name: m_MeshData, then m_Heightmaps.
    TARNE_DECLARE_TRANSFERS();

    // Rebuilds the runtime mesh from m_MeshData; an empty blob builds nothing. A refused blob logs
    // "Creating NavMesh failed" with the reason and leaves no runtime mesh.
    void CreateRuntimeMesh();
    void DestroyRuntimeMesh();
    // True when the walk from the polygon nearest to source towards target stops before target.
    bool Raycast(const Vector3f& source, const Vector3f& target, NavMeshHit& outHit, const NavQueryFilter& filter) const;

    // The tile set blob; the runtime mesh copies its tiles, so the bytes are read only while it is built.
    const std::vector<uint8_t>& MeshData() const { return m_MeshData; }
    void SetMeshData(std::vector<uint8_t> data);
    std::vector<HeightmapData>& Heightmaps() { return m_Heightmaps; }

    dtTiledMesh* GetTiledMesh() const { return m_TiledMesh; }
    dtNavQuery* GetMeshQuery() const { return m_MeshQuery; }
    const Vector3f& GetQueryExtents() const { return m_QueryExtents; }

private:
    Vector3f m_QueryExtents = Vector3f::zero; // (0, 0, 0) until the mesh is built
    std::vector<uint8_t> m_MeshData;
    std::vector<HeightmapData> m_Heightmaps;
    dtTiledMesh* m_TiledMesh = nullptr;
    dtNavQuery* m_MeshQuery = nullptr;
};
} // namespace Tarne
