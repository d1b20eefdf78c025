#pragma once
// Cooked meshes read back from a stream: a triangle mesh (with its bounding volume tree, built
// once and shared by every shape made from it) and a convex mesh (its hull's points). The SDK
// creates and releases them; shapes keep the data alive through shared ownership, so releasing a
// mesh that shapes still use takes it out of the SDK's list but leaves those shapes working.

#include "External/PhysicsKit/NxTypes.h"

#include <memory>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace PhysicsKit
{
class NxTriangleMesh
{
public:
    NxTriangleMesh(std::vector<NxVec3> vertices, std::vector<uint32_t> indices);
    ~NxTriangleMesh();
    NxTriangleMesh(const NxTriangleMesh&) = delete;
    NxTriangleMesh& operator=(const NxTriangleMesh&) = delete;

    uint32_t getNbVertices() const { return static_cast<uint32_t>(m_Vertices.size()); }
    uint32_t getNbTriangles() const { return static_cast<uint32_t>(m_Indices.size() / 3); }
    const std::vector<NxVec3>& GetVertices() const { return m_Vertices; }
    const std::vector<uint32_t>& GetIndices() const { return m_Indices; }
    // Shapes wrap it (each with its own user pointer); never changed after creation.
    btBvhTriangleMeshShape& GetBulletShape() const { return *m_Shape; }

private:
    std::vector<NxVec3> m_Vertices;
    std::vector<uint32_t> m_Indices;
    std::unique_ptr<btTriangleIndexVertexArray> m_Array;
    std::unique_ptr<btBvhTriangleMeshShape> m_Shape;
};

class NxConvexMesh
{
public:
    explicit NxConvexMesh(std::vector<NxVec3> points) : m_Points(std::move(points)) {}
    uint32_t getNbVertices() const { return static_cast<uint32_t>(m_Points.size()); }
    const std::vector<NxVec3>& GetPoints() const { return m_Points; }

private:
    std::vector<NxVec3> m_Points;
};
} // namespace PhysicsKit
