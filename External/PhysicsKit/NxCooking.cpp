/*
 * Turns a caller's triangle or convex description into a header, vertices and indices in a stream,
 * and reads such a stream back into vectors. Both cookers check their input before the first
 * store, so a refused description writes nothing. Every number passes through the same 32-bit
 * helpers in both directions, which keeps the byte order the same on any host. The writers and
 * ReadCookedMesh must agree on field order, so a change to the layout has to be made on both
 * sides.
 */
#include "External/PhysicsKit/NxCooking.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace PhysicsKit
{
namespace
{
// Swapping bytes twice restores the value, so this one function serves both storing and reading.
uint32_t ToLittle(uint32_t v)
{
    if constexpr (std::endian::native == std::endian::big)
        return __builtin_bswap32(v);
    return v;
}

void StoreU32(NxStream& stream, uint32_t v) { stream.storeDword(ToLittle(v)); }
void StoreF32(NxStream& stream, float v) { StoreU32(stream, std::bit_cast<uint32_t>(v)); }

uint32_t ReadU32(const NxStream& stream) { return ToLittle(stream.readDword()); }

// Copies the bytes because the caller's points may lie at any alignment inside larger vertex
// records. The offset is widened to size_t first: index 1048575 with a stride of 8192 would
// overflow 32 bits.
NxVec3 PointAt(const void* points, uint32_t stride, uint32_t i)
{
    float xyz[3];
    std::memcpy(xyz, static_cast<const uint8_t*>(points) + size_t(i) * stride, sizeof(xyz));
    return NxVec3(xyz[0], xyz[1], xyz[2]);
}

void StoreHeader(NxStream& stream, uint32_t kind, uint32_t flags, uint32_t vertices, uint32_t triangles)
{
    StoreU32(stream, kCookedMeshMagic);
    StoreU32(stream, kCookedMeshVersion);
    StoreU32(stream, kind);
    StoreU32(stream, flags);
    StoreU32(stream, vertices);
    StoreU32(stream, triangles);
}

void StorePoint(NxStream& stream, const NxVec3& p)
{
    StoreF32(stream, p.x);
    StoreF32(stream, p.y);
    StoreF32(stream, p.z);
}
} // namespace

// Flags are applied while the indices are copied, so the stream always holds 32-bit indices in
// their final winding and the header's flags stay 0.
bool NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream)
{
    const bool sixteen = (desc.flags & NX_MF_16_BIT_INDICES) != 0;
    const uint32_t indexSize = sixteen ? 2 : 4;
    // The triangle stride may exceed three indices but not fall short of them: at least 6 bytes
    // for 16-bit indices, 12 for 32-bit ones.
    if (desc.numVertices < 3 || desc.numTriangles == 0 || desc.numVertices > kMaxCookedVertices ||
        desc.numTriangles > kMaxCookedTriangles || desc.points == nullptr || desc.triangles == nullptr ||
        desc.pointStrideBytes < 12 || desc.triangleStrideBytes < 3 * indexSize)
        return false;
    std::vector<NxVec3> points(desc.numVertices);
    for (uint32_t i = 0; i < desc.numVertices; ++i)
        if (!(points[i] = PointAt(desc.points, desc.pointStrideBytes, i)).IsFinite())
            return false;
    std::vector<uint32_t> indices(size_t(desc.numTriangles) * 3);
    for (uint32_t t = 0; t < desc.numTriangles; ++t)
    {
        const uint8_t* triangle = static_cast<const uint8_t*>(desc.triangles) + size_t(t) * desc.triangleStrideBytes;
        for (int k = 0; k < 3; ++k)
        {
            uint32_t index;
            if (sixteen)
            {
                uint16_t narrow;
                std::memcpy(&narrow, triangle + k * 2, 2);
                index = narrow;
            }
            else
                std::memcpy(&index, triangle + k * 4, 4);
            if (index >= desc.numVertices)
                return false;
            indices[size_t(t) * 3 + k] = index;
        }
        // Exchanging the last two corners reverses the winding: (0, 1, 2) becomes (0, 2, 1), so
        // the normal points the other way.
        if (desc.flags & NX_MF_FLIPNORMALS)
            std::swap(indices[size_t(t) * 3 + 1], indices[size_t(t) * 3 + 2]);
    }
    StoreHeader(stream, kCookedTriangleMesh, 0, desc.numVertices, desc.numTriangles);
    for (const NxVec3& p : points)
        StorePoint(stream, p);
    for (uint32_t index : indices)
        StoreU32(stream, index);
    // Failed writes are noticed only here, after everything has been stored, so on false the
    // stream may hold part of a mesh.
    return !stream.hasFailed();
}

// The description's flags are not consulted; a hull is computed in every case.
bool NxCookConvexMesh(const NxConvexMeshDesc& desc, NxStream& stream)
{
    if (desc.numVertices < 3 || desc.numVertices > kMaxCookedVertices || desc.points == nullptr ||
        desc.pointStrideBytes < 12)
        return false;
    std::vector<float> points(size_t(desc.numVertices) * 3);
    for (uint32_t i = 0; i < desc.numVertices; ++i)
    {
        const NxVec3 p = PointAt(desc.points, desc.pointStrideBytes, i);
        if (!p.IsFinite())
            return false;
        points[size_t(i) * 3] = p.x;
        points[size_t(i) * 3 + 1] = p.y;
        points[size_t(i) * 3 + 2] = p.z;
    }
    btConvexHullComputer hull;
    // The points are packed, hence the stride of 12 bytes, and the two zeros ask for no shrinking.
    // A negative result means failure. Points inside the hull drop out, so a cube's 8 corners plus
    // its centre give 8 vertices, and the header must take its count from the hull.
    if (hull.compute(points.data(), 12, static_cast<int>(desc.numVertices), 0, 0) < 0 || hull.vertices.size() < 3)
        return false;
    StoreHeader(stream, kCookedConvexMesh, 0, static_cast<uint32_t>(hull.vertices.size()), 0);
    for (int i = 0; i < hull.vertices.size(); ++i)
        StorePoint(stream, NxVec3(hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z()));
    return !stream.hasFailed();
}

namespace Detail
{
namespace
{
// Sets the reason and returns false, so that each check can refuse in one statement.
bool Refuse(const char*& error, const char* why)
{
    error = why;
    return false;
}
} // namespace

// Checks the header before using its counts, then each element before keeping it. On success every
// index is below the vertex count and every coordinate is finite; for a convex mesh the indices
// stay empty.
bool ReadCookedMesh(const NxStream& stream, uint32_t kind, std::vector<NxVec3>& vertices,
                    std::vector<uint32_t>& indices, const char*& error)
{
    vertices.clear();
    indices.clear();
    // The declaration order is the read order and must match StoreHeader.
    const uint32_t magic = ReadU32(stream), version = ReadU32(stream), storedKind = ReadU32(stream);
    const uint32_t flags = ReadU32(stream), vertexCount = ReadU32(stream), triangleCount = ReadU32(stream);
    if (stream.hasFailed())
        return Refuse(error, "Cooked mesh stream is too short for its header");
    if (magic != kCookedMeshMagic || version != kCookedMeshVersion)
        return Refuse(error, "Cooked mesh stream is not of this kit or of another version");
    if (storedKind != kind)
        return Refuse(error, "Cooked mesh stream holds the other kind of mesh");
    if (flags != 0)
        return Refuse(error, "Cooked mesh stream has unknown flags");
    const bool triangles = kind == kCookedTriangleMesh;
    if (vertexCount < 3 || vertexCount > kMaxCookedVertices ||
        (triangles ? (triangleCount == 0 || triangleCount > kMaxCookedTriangles) : triangleCount != 0))
        return Refuse(error, "Cooked mesh stream has an invalid vertex or triangle count");
    // Storage grows with what the stream really holds, never with what the header claims.
    constexpr uint32_t kChunk = 4096;
    // A header claiming 1048576 vertices reserves room for 4096 at first; beyond that the vector
    // grows only as vertices arrive.
    vertices.reserve(std::min(vertexCount, kChunk));
    for (uint32_t i = 0; i < vertexCount; ++i)
    {
        NxVec3 p;
        p.x = std::bit_cast<float>(ReadU32(stream));
        p.y = std::bit_cast<float>(ReadU32(stream));
        p.z = std::bit_cast<float>(ReadU32(stream));
        if (stream.hasFailed())
            return Refuse(error, "Cooked mesh stream ends inside its vertices");
        // The bound leaves room for squaring: 1e18 squared is 1e36, still below the largest float,
        // about 3.4e38.
        if (!p.IsFinite() || std::fabs(p.x) > 1e18f || std::fabs(p.y) > 1e18f || std::fabs(p.z) > 1e18f)
            return Refuse(error, "Cooked mesh stream has a non-finite or huge vertex");
        vertices.push_back(p);
    }
    if (!triangles)
        return true;
    indices.reserve(std::min(size_t(triangleCount) * 3, size_t(kChunk)));
    for (size_t i = 0; i < size_t(triangleCount) * 3; ++i)
    {
        const uint32_t index = ReadU32(stream);
        if (stream.hasFailed())
            return Refuse(error, "Cooked mesh stream ends inside its triangles");
        if (index >= vertexCount)
            return Refuse(error, "Cooked mesh stream has a triangle index past its vertices");
        indices.push_back(index);
    }
    return true;
}
} // namespace Detail
} // namespace PhysicsKit
