#pragma once
// Cooking: a triangle or convex mesh description becomes bytes in a stream, in the kit's own
// versioned little-endian format, which NxPhysicsSDK::createTriangleMesh / createConvexMesh read
// back. Cooking reads only the caller's description and may run on any thread.
//
// Format: "TKCM", version (u32), kind (u32: 1 triangles, 2 convex), flags (u32), vertex count
// (u32), triangle count (u32), then the vertices (3 x f32 each) and the triangles (3 x u32 each,
// every index below the vertex count). A convex mesh stores its hull's vertices and no triangles.

#include "External/PhysicsKit/NxStream.h"

#include "External/PhysicsKit/NxTypes.h"

#include <cstdint>
#include <vector>

namespace PhysicsKit
{
enum NxMeshFlags : uint32_t
{
    NX_MF_FLIPNORMALS = 0x1,
    NX_MF_16_BIT_INDICES = 0x2,
};

enum NxConvexFlags : uint32_t
{
    NX_CF_COMPUTE_CONVEX = 0x4,
};

struct NxTriangleMeshDesc
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 12;
    uint32_t triangleStrideBytes = 12;
    const void* points = nullptr;
    const void* triangles = nullptr; // 32-bit indices unless NX_MF_16_BIT_INDICES
    uint32_t flags = 0;
    uint8_t heightFieldVerticalAxis = 255; // none
    float heightFieldVerticalExtent = 0;
    float convexEdgeThreshold = 0.001f;
};

struct NxConvexMeshDesc
{
    uint32_t numVertices = 0;
    uint32_t pointStrideBytes = 12;
    const void* points = nullptr;
    uint32_t flags = NX_CF_COMPUTE_CONVEX;
};

inline constexpr uint32_t kCookedMeshMagic = 0x4D434B54; // "TKCM" read little-endian
inline constexpr uint32_t kCookedMeshVersion = 1;
inline constexpr uint32_t kCookedTriangleMesh = 1;
inline constexpr uint32_t kCookedConvexMesh = 2;
// Largest counts a cooked stream may carry.
inline constexpr uint32_t kMaxCookedVertices = 1u << 20;
inline constexpr uint32_t kMaxCookedTriangles = 1u << 21;

// False (nothing useful in the stream) for an empty or inconsistent description, an index past
// the vertices, a non-finite point, or a hull that cannot be built.
bool NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream);
bool NxCookConvexMesh(const NxConvexMeshDesc& desc, NxStream& stream);
} // namespace PhysicsKit

namespace PhysicsKit::Detail
{
// Reads one cooked mesh of the given kind. False with a reason for a damaged, truncated or
// foreign stream; the outputs are then unspecified.
bool ReadCookedMesh(const NxStream& stream, uint32_t kind, std::vector<NxVec3>& vertices,
                    std::vector<uint32_t>& indices, const char*& error);
} // namespace PhysicsKit::Detail
