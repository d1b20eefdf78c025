#pragma once
// The narrow seam to the physics kit's mesh cooking: a triangle or convex description is cooked
// into a memory stream, a kit object is created from the stream, and released again. The meshes
// module sits below physics, so physics installs its cooker here; until it does, the null cooker
// cooks nothing and every collision shape stays absent. Main thread, except that cooking into a
// stream may run on the loading thread.

#include "Runtime/Mesh/MemoryStream.h"

#include <cstddef>
#include <cstdint>

namespace Tarne
{
struct ConvexMeshDescription
{
    static constexpr uint32_t kComputeConvex = 4;
    uint32_t vertexCount = 0;
    uint32_t pointStrideBytes = 12;
    const void* points = nullptr;
    uint32_t flags = kComputeConvex; // the hull is computed from the points; no triangles
};

struct TriangleMeshDescription
{
    static constexpr uint32_t kFlipNormals = 1;
    static constexpr uint32_t k16BitIndices = 2;
    static constexpr uint8_t kNoHeightFieldAxis = 255;
    uint32_t vertexCount = 0;
    uint32_t triangleCount = 0;
    uint32_t pointStrideBytes = 12;
    uint32_t triangleStrideBytes = 6;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = k16BitIndices;
    uint8_t heightFieldVerticalAxis = kNoHeightFieldAxis;
    float heightFieldVerticalExtent = 0.0f;
    float convexEdgeThreshold = 0.001f;
};

// Kit objects are opaque here.
class MeshCooker
{
public:
    virtual ~MeshCooker() = default;
    virtual bool CookTriangleMesh(const TriangleMeshDescription&, MemoryStream&) { return false; }
    virtual bool CookConvexMesh(const ConvexMeshDescription&, MemoryStream&) { return false; }
    // Null when the stream holds no object the kit can make.
    virtual void* CreateTriangleMesh(const MemoryStream&) { return nullptr; }
    virtual void* CreateConvexMesh(const MemoryStream&) { return nullptr; }
    virtual void ReleaseTriangleMesh(void*) {}
    virtual void ReleaseConvexMesh(void*) {}
};

// Null restores the null cooker. The cooker stays owned by the caller.
void SetMeshCooker(MeshCooker* cooker);
MeshCooker& GetMeshCooker();
} // namespace Tarne
