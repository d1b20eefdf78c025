/*
 * Wraps vertex and index vectors in a Bullet triangle mesh shape that points into them without
 * copying.
 */
#include "External/PhysicsKit/NxMeshes.h"

#include <btBulletCollisionCommon.h>

namespace PhysicsKit
{
// Bullet reads the vertices in place.
static_assert(sizeof(NxVec3) == 12);

NxTriangleMesh::NxTriangleMesh(std::vector<NxVec3> vertices, std::vector<uint32_t> indices)
    : m_Vertices(std::move(vertices)), m_Indices(std::move(indices))
{
    // Bullet copies this small record but not the arrays behind its pointers, so neither vector
    // may be resized or reallocated while the shape lives.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(m_Indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_Indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(m_Vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_Vertices.data());
    part.m_vertexStride = sizeof(NxVec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    m_Array = std::make_unique<btTriangleIndexVertexArray>();
    m_Array->addIndexedMesh(part, PHY_INTEGER);
    // Builds the quantized bounding volume tree at once, reading through m_Array, which must be
    // filled first and outlive the shape.
    m_Shape = std::make_unique<btBvhTriangleMeshShape>(m_Array.get(), true, true);
}

NxTriangleMesh::~NxTriangleMesh() = default;
} // namespace PhysicsKit
