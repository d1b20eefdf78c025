#pragma once
// A mesh's collision data: its positions and triangles extracted for the physics kit (duplicate
// positions welded) and the shared cooked triangle and convex objects that every collider of the
// unscaled mesh uses. Between the loading thread's pre-cook and the main thread's awake a slot
// holds the cooked stream instead of the kit object. Main thread, except PreCookThreaded.

#include "Runtime/Mesh/MeshCooking.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tarne
{
class Mesh;

// Positions and a 16-bit triangle list (three indices a triangle) with duplicates welded; remap
// names, for every input vertex, the welded vertex that replaced it. False for a mesh without
// vertices, whose data was released, or with a sub-mesh that is neither triangles nor a strip.
bool ExtractCollisionData(Mesh& mesh, std::vector<Vector3f>& positions, std::vector<uint16_t>& triangles,
                          std::vector<int32_t>& remap);
// Extraction, then the kit's cooking into stream. transformFlags 0 keeps the positions as they
// are; otherwise they are transformed, and bit 4 (a mirroring scale) cooks flipped normals.
bool CookCollisionMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int transformFlags, MemoryStream& stream);

// Cooks handed to the kit since start-up, by the thread that asked: a level whose meshes announce
// their collision forms loads with no main-thread cook.
struct CollisionCookCounts
{
    int mainThread = 0;
    int otherThreads = 0;
};
CollisionCookCounts GetCollisionCookCounts();

class CollisionMeshData
{
public:
    static constexpr int kOddNegativeScale = 4;
    // Mesh usage flag bits that announce the forms to pre-cook.
    static constexpr int kUsageConvex = 2;
    static constexpr int kUsageTriangles = 4;

    CollisionMeshData() = default;
    ~CollisionMeshData() { Release(); }
    CollisionMeshData(const CollisionMeshData&) = delete;
    CollisionMeshData& operator=(const CollisionMeshData&) = delete;

    // The shared objects, made from a pre-cooked stream when one is waiting (a collider awoken
    // before its mesh) or else cooked with the identity transform; a failed cook is tried again on
    // the next call.
    void* GetTriangleMesh(Mesh& mesh);
    void* GetConvexMesh(Mesh& mesh);
    // A private object for a collider whose transform scales or whose shared data is stale; null
    // on failure.
    static void* CookAndCreate(Mesh& mesh, bool convex, const Matrix4x4f& transform, int transformFlags);
    // The mesh changed after a form was cooked.
    void MarkDirty();
    bool IsDirty() const { return m_Dirty; }
    // On the loading thread: the forms the usage flags announce, cooked into streams.
    void PreCookThreaded(Mesh& mesh);
    // Load mode bit 1 absent: filled slots are stale; bit 2: pre-cooked streams become kit objects.
    void AwakeFromLoad(int awakeMode);
    // Triangle mesh first, then the convex one.
    void Release();

    bool HasPreCookedTriangleMesh() const { return m_TriangleStream != nullptr; }
    bool HasPreCookedConvexMesh() const { return m_ConvexStream != nullptr; }

private:
    void* GetSharedMesh(Mesh& mesh, bool convex);

    void* m_Convex = nullptr;       // kit object
    void* m_TriangleMesh = nullptr; // kit object
    std::unique_ptr<MemoryStream> m_ConvexStream;   // pre-cooked, not yet created
    std::unique_ptr<MemoryStream> m_TriangleStream;
    bool m_Dirty = false;
};
} // namespace Tarne
