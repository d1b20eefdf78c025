#pragma once
// The meshes module's cooker when physics runs: the kit cooks the descriptions into the stream
// and the SDK creates and releases the meshes. Installed at the kit's start-up, removed at its
// shutdown. Cooking touches no SDK state, so the loading thread may cook; creating and releasing
// run on the main thread.

#include "Runtime/Mesh/MeshCooking.h"

namespace Tarne
{
class PhysicsMeshCooker : public MeshCooker
{
public:
    bool CookTriangleMesh(const TriangleMeshDescription& description, MemoryStream& stream) override;
    bool CookConvexMesh(const ConvexMeshDescription& description, MemoryStream& stream) override;
    void* CreateTriangleMesh(const MemoryStream& stream) override;
    void* CreateConvexMesh(const MemoryStream& stream) override;
    void ReleaseTriangleMesh(void* mesh) override;
    void ReleaseConvexMesh(void* mesh) override;
};
} // namespace Tarne
