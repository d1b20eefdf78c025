/*
 * Maps the engine's mesh descriptions onto the kit's descriptors, lets the kit cook them into a
 * stream, and creates or releases meshes through the SDK. The stream is the only link between the
 * two stages: cooking writes it, creation rewinds and reads it. The SDK pointer is fetched on
 * every call, not cached.
 */
#include "Runtime/Physics/PhysicsMeshCooker.h"

#include "External/PhysicsKit/NxCooking.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace Tarne
{
using namespace PhysicsKit;

bool PhysicsMeshCooker::CookTriangleMesh(const TriangleMeshDescription& description, MemoryStream& stream)
{
    // Fields are carried over one by one, so a field added to the description has no effect until
    // it is copied here.
    NxTriangleMeshDesc desc;
    desc.numVertices = description.vertexCount;
    desc.numTriangles = description.triangleCount;
    desc.pointStrideBytes = description.pointStrideBytes;
    desc.triangleStrideBytes = description.triangleStrideBytes;
    desc.points = description.points;
    desc.triangles = description.triangles;
    desc.flags = description.flags;
    desc.heightFieldVerticalAxis = description.heightFieldVerticalAxis;
    desc.heightFieldVerticalExtent = description.heightFieldVerticalExtent;
    desc.convexEdgeThreshold = description.convexEdgeThreshold;
    return NxCookTriangleMesh(desc, stream);
}

bool PhysicsMeshCooker::CookConvexMesh(const ConvexMeshDescription& description, MemoryStream& stream)
{
    NxConvexMeshDesc desc;
    desc.numVertices = description.vertexCount;
    desc.pointStrideBytes = description.pointStrideBytes;
    desc.points = description.points;
    desc.flags = description.flags;
    return NxCookConvexMesh(desc, stream);
}

void* PhysicsMeshCooker::CreateTriangleMesh(const MemoryStream& stream)
{
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    // Reading has to begin at the first cooked byte, wherever earlier use left the position.
    stream.Rewind();
    return sdk != nullptr ? sdk->createTriangleMesh(stream) : nullptr;
}

void* PhysicsMeshCooker::CreateConvexMesh(const MemoryStream& stream)
{
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    stream.Rewind();
    return sdk != nullptr ? sdk->createConvexMesh(stream) : nullptr;
}

void PhysicsMeshCooker::ReleaseTriangleMesh(void* mesh)
{
    if (NxPhysicsSDK* sdk = GetPhysicsSDK(); sdk != nullptr && mesh != nullptr)
        sdk->releaseTriangleMesh(*static_cast<NxTriangleMesh*>(mesh));
}

void PhysicsMeshCooker::ReleaseConvexMesh(void* mesh)
{
    // Does nothing for a null mesh or once the SDK is gone. The cast is unchecked, so the pointer
    // must come from CreateConvexMesh.
    if (NxPhysicsSDK* sdk = GetPhysicsSDK(); sdk != nullptr && mesh != nullptr)
        sdk->releaseConvexMesh(*static_cast<NxConvexMesh*>(mesh));
}
} // namespace Tarne
