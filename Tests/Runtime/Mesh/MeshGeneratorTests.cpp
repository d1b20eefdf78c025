/*
 * Checks generated meshes twice over: first as plain arrays, then as the runtime Mesh that
 * FillMesh or FillSkinnedMesh builds from them. The shapes are judged by geometry, so each
 * triangle's winding is compared with the outward direction. The hero body is judged by its bone
 * order, its weights and a hand-made skinning pass in the bind pose. The box rig is judged by how
 * its index list is split into sub-meshes. Meshes live in ScopedMesh holders, which destroy them
 * at the end of their scope.
 */
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Utilities/MatrixKernels.h"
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
    // The extents are half sizes: the capsule's y of 1.0 means it is two units tall. A cube has 8
    // corners but needs 24 vertices, four for each of six faces, because a corner's three faces
    // have different normals.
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
        // These size checks assert because the loop below indexes the normals and tangents with a
        // position's index.
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        ASSERT_EQ(mesh.tangents.size(), mesh.positions.size());
        ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
        for (size_t v = 0; v < mesh.positions.size(); ++v)
        {
            const Vector3f& n = mesh.normals[v];
            const Vector4f& t = mesh.tangents[v];
            EXPECT_NEAR(Magnitude(n), 1.0f, 1e-5f);
            EXPECT_NEAR(n.x * t.x + n.y * t.y + n.z * t.z, 0.0f, 1e-4f);
            // The w of a tangent carries only a sign, the side on which the bitangent lies, so it
            // is compared exactly.
            EXPECT_EQ(std::fabs(t.w), 1.0f);
        }
        for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
        {
            const Vector3f& p0 = mesh.positions[mesh.triangles[i]];
            // The cross product of two edges follows the winding: edges (0, 0, 1) and (1, 0, 0)
            // give (0, 1, 0), which faces up. Its length is twice the triangle's area, so the
            // strict comparison below also rejects a triangle with no area.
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

namespace Tarne
{
namespace
{
using namespace TestSupport;

TEST(MeshGenerator, TheHeroBodyIsASkinnedFigureOfTheHumanBones)
{
    const GeneratedSkinnedMesh hero = GenerateHeroBody();
    const size_t vertexCount = hero.mesh.positions.size();
    EXPECT_GE(vertexCount, 1200u);
    EXPECT_LE(vertexCount, 1800u);
    ASSERT_EQ(hero.bones.size(), 24u);
    EXPECT_EQ(hero.bones.front().name, "Hips");
    EXPECT_EQ(hero.bones.back().name, "Toes.R");
    // With each parent stored before its children, one forward pass over the list can build the
    // whole hierarchy. The loop starts at 1 because bone 0 is the root.
    for (size_t b = 1; b < hero.bones.size(); ++b)
        EXPECT_LT(hero.bones[b].parent, int(b)) << hero.bones[b].name << ": parents come first";

    int twoBone = 0, fourBone = 0;
    for (size_t v = 0; v < vertexCount; ++v)
    {
        const auto& w = hero.weights[v];
        ASSERT_NEAR(w[0] + w[1] + w[2] + w[3], 1.0f, 1e-5f) << v;
        // Descending order is what lets the two counters below look at single weights: a positive
        // w[1] with a zero w[2] means exactly two bones, and a positive w[3] means four.
        ASSERT_TRUE(w[0] >= w[1] && w[1] >= w[2] && w[2] >= w[3]) << v;
        twoBone += w[1] > 0.0f && w[2] == 0.0f;
        fourBone += w[3] > 0.0f;
    }
    EXPECT_GT(twoBone, 100) << "blends across the joints";
    EXPECT_GT(fourBone, 0) << "the chest's top ring";
    EXPECT_EQ(hero.shape.name, "Smile");
    EXPECT_FALSE(hero.shape.vertices.empty());

    // In the bind pose every bone matrix is the identity: skinning leaves the vertices in place.
    ScopedMesh mesh = MakeMesh("HeroBody");
    FillSkinnedMesh(*mesh, hero);
    ASSERT_EQ(mesh->GetBindposes().size(), 24u);
    ASSERT_EQ(mesh->GetSkin().size(), vertexCount);
    ASSERT_EQ(mesh->GetShapes().size(), 1u);
    EXPECT_GT(mesh->GetShapes()[0].aabbMaxDelta.y, 0.0f);
    // A step of 97 samples the body instead of skinning all of it: 1200 vertices give 13 samples,
    // 1800 give 19.
    for (size_t v = 0; v < vertexCount; v += 97)
    {
        const BoneInfluence& influence = mesh->GetSkin()[v];
        Vector3f skinned(0, 0, 0);
        for (int k = 0; k < 4; ++k)
        {
            const GeneratedBone& bone = hero.bones[size_t(influence.boneIndex[k])];
            Matrix4x4f world;
            world.SetIdentity();
            // Elements 12 to 14 hold the translation of a column-major matrix. Only the position
            // is filled in, so the check relies on bones that have no rotation in the bind pose.
            world.m_Data[12] = bone.position.x;
            world.m_Data[13] = bone.position.y;
            world.m_Data[14] = bone.position.z;
            Matrix4x4f skin;
            // The bind pose undoes the bone's placement. For a bone at height 1 it moves the
            // vertex down by 1 and the world matrix moves it up again.
            MultiplyMatrices4x4(world, mesh->GetBindposes()[size_t(influence.boneIndex[k])], skin);
            skinned = skinned + skin.MultiplyPoint3(hero.mesh.positions[v]) * influence.weight[k];
        }
        EXPECT_NEAR(skinned.x, hero.mesh.positions[v].x, 1e-4f);
        EXPECT_NEAR(skinned.y, hero.mesh.positions[v].y, 1e-4f);
    }
    EXPECT_GT(mesh->GetLocalAABB().GetMax().y, 1.8f);
}

// A box rig's tones: each box's triangles in the sub-mesh of its material slot, in box order,
// every vertex still on its own bone; a slot no box names stays an empty sub-mesh.
TEST(MeshGenerator, BoxSkinGroupsBoxesByTheirMaterialSlot)
{
    const std::vector<GeneratedBone> bones{{"Root", -1, {0, 1, 0}}, {"Head", 0, {0, 1.6f, 0}}};
    const std::vector<GeneratedSkinBox> boxes{
        {0, {0, 1, 0}, {0.4f, 0.6f, 0.3f}, 0}, {1, {0, 1.7f, 0.12f}, {0.1f, 0.04f, 0.02f}, 3}, {1, {0, 1.7f, 0}, {0.2f, 0.2f, 0.2f}, 0}};
    const GeneratedSkinnedMesh skin = GenerateBoxSkin(bones, boxes);
    // A box has 12 triangles, or 36 indices. Slot 0 is named by two boxes and gets 72, slots 1 and
    // 2 get none, and slot 3 gets 36. The list is as long as the highest slot plus one.
    ASSERT_EQ(skin.mesh.subMeshSizes, (std::vector<uint32_t>{72, 0, 0, 36}));
    // The face box, the second of the boxes, is the last sub-mesh and only it.
    const size_t perBox = skin.mesh.positions.size() / 3;
    // Index 72 is where the last sub-mesh starts. Only the triangles are regrouped; the vertices
    // stay in box order, so the second box still owns the range from perBox up to 2 * perBox.
    for (size_t i = 72; i < skin.mesh.triangles.size(); ++i)
    {
        const uint32_t v = skin.mesh.triangles[i];
        EXPECT_TRUE(v >= perBox && v < 2 * perBox) << i;
        EXPECT_EQ(skin.boneIndices[v][0], 1);
    }
    ScopedMesh mesh = MakeMesh("Tones");
    FillSkinnedMesh(*mesh, skin);
    ASSERT_EQ(mesh->GetSubMeshCount(), 4u);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 72u);
    EXPECT_EQ(mesh->GetSubMesh(1).indexCount, 0u);
    EXPECT_EQ(mesh->GetSubMesh(3).indexCount, 36u);

    EXPECT_EQ(GenerateBoxSkin(bones, {{0, {0, 0, 0}, {1, 1, 1}, 0}}).mesh.subMeshSizes.size(), 0u) << "one tone: one sub-mesh";
    // Slots count from zero, so the limit itself is the first slot number to be refused.
    EXPECT_THROW(GenerateBoxSkin(bones, {{0, {0, 0, 0}, {1, 1, 1}, kMaxSkinSubMeshes}}), std::runtime_error);
}
} // namespace
} // namespace Tarne
