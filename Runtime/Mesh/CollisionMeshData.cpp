/*
 * Turns a mesh into the positions and 16-bit triangle list that the installed cooker takes, and
 * keeps one shared triangle object and one shared convex object for it. Data runs through
 * extraction, welding and an optional transform into a cooked stream, and a second cooker call
 * makes the kit object from that stream. The two halves can run apart: the loading thread leaves
 * streams behind, and awake or the first request for a form turns them into objects. Threads share
 * the cooker pointer and the cook counters, so these are atomic.
 */
#include "Runtime/Mesh/CollisionMeshData.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/TriangleStrips.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MainThread.h"
#include "Runtime/Utilities/WeldVertices.h"

#include <atomic>

namespace Tarne
{
namespace
{
// In place until another cooker is set, and again after a null, so s_Cooker is never null and
// GetMeshCooker dereferences it unchecked.
MeshCooker s_NullCooker;
// Read by the loading thread's pre-cook while the main thread may install physics.
std::atomic<MeshCooker*> s_Cooker{&s_NullCooker};
// Raised just before the kit is called: a failed cook counts, a mesh that extraction refused does
// not.
std::atomic<int> s_MainThreadCooks{0};
std::atomic<int> s_OtherThreadCooks{0};
} // namespace

void SetMeshCooker(MeshCooker* cooker)
{
    s_Cooker.store(cooker != nullptr ? cooker : &s_NullCooker);
}

MeshCooker& GetMeshCooker()
{
    return *s_Cooker.load();
}

CollisionCookCounts GetCollisionCookCounts()
{
    // Two separate loads, so the pair is not one snapshot while another thread is cooking.
    return {s_MainThreadCooks.load(), s_OtherThreadCooks.load()};
}

bool ExtractCollisionData(Mesh& mesh, std::vector<Vector3f>& positions, std::vector<uint16_t>& triangles,
    std::vector<int32_t>& remap)
{
    // Tested before the data pointer, so an empty mesh fails without logging an error.
    if (mesh.GetVertexCount() == 0)
        return false;
    if (mesh.GetVertexData().GetDataPtr() == nullptr)
    {
        ErrorAtLine("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible",
            __LINE__, mesh.GetInstanceID());
        return false;
    }
    positions.resize(mesh.GetVertexCount());
    mesh.GetVertices(positions.data());
    triangles.clear();
    for (uint32_t s = 0; s < mesh.GetSubMeshCount(); ++s)
    {
        const SubMesh& subMesh = mesh.GetSubMesh(s);
        const uint16_t* indices = mesh.GetSubMeshBuffer16(s);
        // Skipped before the topology test, so an empty line sub-mesh does not fail the whole
        // mesh.
        if (subMesh.indexCount == 0 || indices == nullptr)
            continue;
        if (subMesh.topology == kPrimitiveTriangles)
        {
            triangles.insert(triangles.end(), indices, indices + subMesh.indexCount);
        }
        else if (subMesh.topology == kPrimitiveTriangleStrip)
        {
            // With 12 indices gathered and a strip of 2 triangles, the list grows to 18 and the
            // strip is written from 12. The pointer is taken after the resize, which may move the
            // storage.
            const size_t start = triangles.size();
            triangles.resize(start + size_t(CountStripTriangles(indices, subMesh.indexCount)) * 3);
            ConvertStripToTriangles(indices, subMesh.indexCount, triangles.data() + start);
        }
        else
        {
            ErrorAtLine("Failed to extract collision data: non-triangle mesh.", __LINE__, mesh.GetInstanceID());
            // The outputs keep what was gathered so far, so they mean nothing after false.
            return false;
        }
    }
    if (!WeldVertices(positions, triangles, remap))
    {
        // Nothing merged: every vertex stands for itself.
        remap.resize(positions.size());
        for (size_t v = 0; v < remap.size(); ++v)
            remap[v] = int32_t(v);
    }
    return true;
}

bool CookCollisionMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int transformFlags, MemoryStream& stream)
{
    std::vector<Vector3f> positions;
    std::vector<uint16_t> triangles;
    std::vector<int32_t> remap;
    if (!ExtractCollisionData(mesh, positions, triangles, remap))
        return false;
    // Runs after welding, so each merged position is transformed once.
    if (transformFlags != 0)
        for (Vector3f& p : positions)
            p = transform.MultiplyPoint3(p);
    // The kit does not take a single triangle: it gets the same one twice.
    if (triangles.size() == 3)
        triangles.insert(triangles.end(), {triangles[0], triangles[1], triangles[2]});
    (CurrentThreadIsMainThread() ? s_MainThreadCooks : s_OtherThreadCooks).fetch_add(1);
    // The convex form takes only the points, yet a mesh whose triangles cannot be extracted has
    // already failed above.
    if (convex)
    {
        ConvexMeshDescription description;
        description.vertexCount = uint32_t(positions.size());
        description.points = positions.data();
        return GetMeshCooker().CookConvexMesh(description, stream);
    }
    TriangleMeshDescription description;
    description.vertexCount = uint32_t(positions.size());
    description.triangleCount = uint32_t(triangles.size() / 3);
    description.points = positions.data();
    description.triangles = triangles.data();
    // Mirroring reverses the winding of every triangle, which the flag makes up for.
    if ((transformFlags & CollisionMeshData::kOddNegativeScale) != 0)
        description.flags |= TriangleMeshDescription::kFlipNormals;
    return GetMeshCooker().CookTriangleMesh(description, stream);
}

void* CollisionMeshData::CookAndCreate(Mesh& mesh, bool convex, const Matrix4x4f& transform, int transformFlags)
{
    MemoryStream stream;
    if (!CookCollisionMesh(mesh, convex, transform, transformFlags, stream))
        return nullptr;
    MeshCooker& cooker = GetMeshCooker();
    return convex ? cooker.CreateConvexMesh(stream) : cooker.CreateTriangleMesh(stream);
}

void* CollisionMeshData::GetSharedMesh(Mesh& mesh, bool convex)
{
    void*& slot = convex ? m_Convex : m_TriangleMesh;
    std::unique_ptr<MemoryStream>& stream = convex ? m_ConvexStream : m_TriangleStream;
    // A dirty mark does not empty the slot: the old object is still returned, and callers learn of
    // it through IsDirty.
    if (slot == nullptr && stream != nullptr)
    {
        MeshCooker& cooker = GetMeshCooker();
        slot = convex ? cooker.CreateConvexMesh(*stream) : cooker.CreateTriangleMesh(*stream);
        // Dropped even if creation failed; the slot is then still null and the mesh is cooked
        // afresh below.
        stream.reset();
    }
    if (slot == nullptr)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        slot = CookAndCreate(mesh, convex, identity, 0);
    }
    return slot;
}

void* CollisionMeshData::GetTriangleMesh(Mesh& mesh)
{
    return GetSharedMesh(mesh, false);
}

void* CollisionMeshData::GetConvexMesh(Mesh& mesh)
{
    return GetSharedMesh(mesh, true);
}

void CollisionMeshData::MarkDirty()
{
    // With nothing cooked there is nothing stale, as a later cook reads the changed mesh.
    if (m_Convex != nullptr || m_TriangleMesh != nullptr || m_ConvexStream != nullptr || m_TriangleStream != nullptr)
        m_Dirty = true;
}

void CollisionMeshData::PreCookThreaded(Mesh& mesh)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    const int usage = mesh.GetMeshUsageFlags();
    // Each stream reaches its member only after a successful cook; usage 6 cooks both forms.
    if ((usage & kUsageTriangles) != 0)
    {
        auto stream = std::make_unique<MemoryStream>();
        if (CookCollisionMesh(mesh, false, identity, 0, *stream))
            m_TriangleStream = std::move(stream);
    }
    if ((usage & kUsageConvex) != 0)
    {
        auto stream = std::make_unique<MemoryStream>();
        if (CookCollisionMesh(mesh, true, identity, 0, *stream))
            m_ConvexStream = std::move(stream);
    }
}

void CollisionMeshData::AwakeFromLoad(int awakeMode)
{
    // Mode 0 marks filled slots stale and keeps the streams; mode 3 creates the objects without
    // marking.
    const bool filled = m_Convex != nullptr || m_TriangleMesh != nullptr || m_ConvexStream != nullptr
        || m_TriangleStream != nullptr;
    if (filled && (awakeMode & 1) == 0)
        m_Dirty = true;
    if ((awakeMode & 2) == 0)
        return;
    MeshCooker& cooker = GetMeshCooker();
    if (m_TriangleStream != nullptr)
    {
        // An object already in the slot stays, because overwriting the pointer would leave Release
        // unable to free it.
        if (m_TriangleMesh == nullptr)
            m_TriangleMesh = cooker.CreateTriangleMesh(*m_TriangleStream);
        m_TriangleStream.reset();
    }
    if (m_ConvexStream != nullptr)
    {
        if (m_Convex == nullptr)
            m_Convex = cooker.CreateConvexMesh(*m_ConvexStream);
        m_ConvexStream.reset();
    }
}

void CollisionMeshData::Release()
{
    MeshCooker& cooker = GetMeshCooker();
    if (m_TriangleMesh != nullptr)
        cooker.ReleaseTriangleMesh(m_TriangleMesh);
    if (m_Convex != nullptr)
        cooker.ReleaseConvexMesh(m_Convex);
    // Cleared so that the destructor's call after an explicit Release frees nothing twice.
    m_TriangleMesh = nullptr;
    m_Convex = nullptr;
    m_TriangleStream.reset();
    m_ConvexStream.reset();
}
} // namespace Tarne
