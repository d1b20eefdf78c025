#include "Runtime/Mesh/Mesh.h"
#include "Tests/Runtime/Mesh/MeshTestSupport.h"
#include "Tools/MeshGenerator/MeshGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarne
{
namespace
{
using namespace TestSupport;

TEST(MeshGenerator, EveryShapeWindsOutwardWithUnitNormalsAndOrthogonalTangents)
{
    struct Case
    {
        const char* name;
        MeshShape::Kind kind;
        size_t vertices;
        Vector3f extent;
    };
    const Case cases[] = {
        {"cube", MeshShape::kCube, 24, {0.5f, 0.5f, 0.5f}},
        {"sphere", MeshShape::kSphere, 17 * 25, {0.5f, 0.5f, 0.5f}},
        {"capsule", MeshShape::kCapsule, 18 * 25, {0.5f, 1.0f, 0.5f}},
        {"cylinder", MeshShape::kCylinder, 2 * 25 + 2 * 26, {0.5f, 1.0f, 0.5f}},
        {"plane", MeshShape::kPlane, 121, {0.5f, 0.0f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MeshShape shape;
        shape.kind = c.kind;
        const GeneratedMesh mesh = GenerateMesh(shape);
        EXPECT_EQ(mesh.positions.size(), c.vertices);
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        ASSERT_EQ(mesh.tangents.size(), mesh.positions.size());
        ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
        for (size_t v = 0; v < mesh.positions.size(); ++v)
        {
            const Vector3f& n = mesh.normals[v];
            const Vector4f& t = mesh.tangents[v];
            EXPECT_NEAR(Magnitude(n), 1.0f, 1e-5f);
            EXPECT_NEAR(n.x * t.x + n.y * t.y + n.z * t.z, 0.0f, 1e-4f);
            EXPECT_EQ(std::fabs(t.w), 1.0f);
        }
        for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
        {
            const Vector3f& p0 = mesh.positions[mesh.triangles[i]];
            const Vector3f face = Cross(mesh.positions[mesh.triangles[i + 1]] - p0,
                                        mesh.positions[mesh.triangles[i + 2]] - p0);
            // Convex shapes centred on the origin: outward is away from it; the plane faces +Y.
            const Vector3f outward = c.kind == MeshShape::kPlane ? Vector3f(0, 1, 0) : p0 + mesh.normals[mesh.triangles[i]];
            ASSERT_GT(Dot(face, outward), 0.0f) << "triangle " << i / 3;
        }
        ScopedMesh filled = MakeMesh();
        FillMesh(*filled, mesh);
        EXPECT_NEAR(filled->GetLocalAABB().m_Extent.x, c.extent.x, 1e-5f);
        EXPECT_NEAR(filled->GetLocalAABB().m_Extent.y, c.extent.y, 1e-5f);
        EXPECT_EQ(filled->GetPrimitiveCount(), int(mesh.triangles.size() / 3));
    }
}
} // namespace
} // namespace Tarne
