/*
 * Builds small meshes, runs CombineMeshes over a list of CombineInstance entries and reads the
 * target back through the Mesh getters. The helpers make the source cube, wrap a mesh with its
 * matrix, and copy indices and vertices into vectors so that whole buffers compare at once. The
 * last two arguments of CombineMeshes matter throughout: the first bool merges all sources into
 * one sub-mesh, the second applies the instance matrices. Refused combines are checked through the
 * false return, the captured log text and the target's old contents.
 */
#include "Runtime/Mesh/MeshCombiner.h"
#include "Tests/Runtime/Mesh/MeshTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tools/MeshGenerator/MeshGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// The default MeshShape yields a cube of 24 vertices and 36 indices. The tests hard-code both
// numbers, so a change to that default shows up here as wrong counts and offsets.
ScopedMesh MakeCube(const char* name = "Cube")
{
    ScopedMesh mesh = MakeMesh(name);
    FillMesh(*mesh, GenerateMesh(MeshShape{}));
    return mesh;
}

CombineInstance Instance(Mesh* mesh, const Matrix4x4f& transform = CombineInstance::IdentityTransform())
{
    CombineInstance instance;
    instance.mesh = mesh;
    instance.transform = transform;
    return instance;
}

// One negative factor makes a mirror: Scale(-1, 1, 1) has determinant -1, which is what the
// winding tests rely on.
Matrix4x4f Scale(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = x;
    m.Get(1, 1) = y;
    m.Get(2, 2) = z;
    return m;
}

// The result is an independent 32-bit copy, so expected values such as one[i] + 24 can be computed
// and compared without narrowing.
std::vector<uint32_t> Indices(const Mesh& mesh, uint32_t subMesh)
{
    Mesh::TemporaryIndices indices;
    mesh.GetIndices(indices, subMesh);
    return std::vector<uint32_t>(indices.begin(), indices.end());
}

// GetVertices writes one entry per vertex through the raw pointer, so the vector has to be sized
// first.
std::vector<Vector3f> Vertices(const Mesh& mesh)
{
    std::vector<Vector3f> vertices(mesh.GetVertexCount());
    mesh.GetVertices(vertices.data());
    return vertices;
}

// A target that is also a source (twice, once mirrored, around another mesh) gives what combining
// the same sources into a fresh mesh gives: its triangles are read before it is rewritten and each
// source is offset by the vertices written before it.
TEST(CombineIntoSource, ResultEqualsCombiningIntoAFreshMesh)
{
    // Row 0, column 3 holds the x translation. Moving the middle mesh by 3 makes its positions
    // differ from the cubes around it, so a mixed-up source order would be noticed.
    Matrix4x4f moved = CombineInstance::IdentityTransform();
    moved.Get(0, 3) = 3.0f;
    for (const bool merge : {true, false})
    {
        SCOPED_TRACE(merge ? "merged" : "one sub-mesh each");
        // The reference result comes from a separate but identical cube, which stays untouched
        // while it is combined. The self-target run must then match it value for value.
        ScopedMesh original = MakeCube("Original"), other = MakeCube("Other");
        ScopedMesh fresh = MakeMesh("Fresh");
        ASSERT_TRUE(CombineMeshes({Instance(original.get()), Instance(other.get(), moved),
                                   Instance(original.get(), Scale(-1, 1, 1))},
                                  *fresh, merge, true));
        ScopedMesh self = MakeCube("Self");
        ASSERT_TRUE(CombineMeshes({Instance(self.get()), Instance(other.get(), moved),
                                   Instance(self.get(), Scale(-1, 1, 1))},
                                  *self, merge, true));
        // Three sources of 24 vertices each: 3 * 24 = 72.
        ASSERT_EQ(self->GetVertexCount(), 72u);
        EXPECT_EQ(Vertices(*self), Vertices(*fresh));
        ASSERT_EQ(self->GetSubMeshCount(), fresh->GetSubMeshCount());
        for (uint32_t subMesh = 0; subMesh < fresh->GetSubMeshCount(); ++subMesh)
        {
            EXPECT_EQ(Indices(*self, subMesh), Indices(*fresh, subMesh)) << "sub-mesh " << subMesh;
            // Two empty index lists would also compare equal, so the lists must be shown to hold
            // something.
            EXPECT_FALSE(Indices(*self, subMesh).empty()) << "sub-mesh " << subMesh;
        }
    }
}

TEST(MeshCombiner, TwoCubesMergeIntoOneSubMeshWithTheSecondOffset)
{
    ScopedMesh cube = MakeCube();
    ScopedMesh target = MakeMesh("Target");
    ASSERT_TRUE(CombineMeshes({Instance(cube.get()), Instance(cube.get())}, *target, true, true));
    ASSERT_EQ(target->GetVertexCount(), 48u);
    ASSERT_EQ(target->GetSubMeshCount(), 1u);
    const std::vector<uint32_t> combined = Indices(*target, 0);
    const std::vector<uint32_t> one = Indices(*cube, 0);
    ASSERT_EQ(combined.size(), 72u);
    for (size_t i = 0; i < one.size(); ++i)
    {
        // The first cube's indices stay as they were. The second cube's copy starts at position 36
        // and each value moves by the 24 vertices written before it, so an index of 5 becomes 29.
        EXPECT_EQ(combined[i], one[i]);
        EXPECT_EQ(combined[36 + i], one[i] + 24);
    }
    // The target started without channels, so its tangents can only have come from the combine.
    EXPECT_TRUE(target->HasChannel(kShaderChannelTangent));
}

TEST(MeshCombiner, SeparateSubMeshesLeaveANullInstanceEmptyWithAWarning)
{
    ScopedMesh cube = MakeCube();
    ScopedMesh target = MakeMesh("Target");
    LogCapture log;
    // With merging off, the null entry still takes a sub-mesh of its own, which keeps sub-mesh
    // numbers equal to instance numbers. The call succeeds and merely warns.
    ASSERT_TRUE(CombineMeshes({Instance(cube.get()), Instance(nullptr), Instance(cube.get())}, *target, false, true));
    EXPECT_TRUE(log.Contains("Combine mesh instance 1 is null."));
    ASSERT_EQ(target->GetSubMeshCount(), 3u);
    EXPECT_EQ(Indices(*target, 0).size(), 36u);
    EXPECT_TRUE(Indices(*target, 1).empty());
    // The null instance adds no vertices, so the third entry is offset by 24, not 48.
    EXPECT_EQ(Indices(*target, 2).front(), Indices(*cube, 0).front() + 24);
}

TEST(MeshCombiner, AMirroringTransformReversesTrianglesWhetherOrNotMatricesAreUsed)
{
    ScopedMesh cube = MakeCube();
    std::vector<Vector3f> source(cube->GetVertexCount());
    cube->GetVertices(source.data());
    const std::vector<uint32_t> forward = Indices(*cube, 0);
    for (bool useMatrices : {true, false})
    {
        SCOPED_TRACE(useMatrices);
        ScopedMesh target = MakeMesh("Target");
        // The winding follows the sign of the instance matrix even when useMatrices is false and
        // the positions are left alone.
        ASSERT_TRUE(CombineMeshes({Instance(cube.get(), Scale(-1, 1, 1))}, *target, true, useMatrices));
        std::vector<Vector3f> positions(target->GetVertexCount());
        target->GetVertices(positions.data());
        EXPECT_EQ(positions[0].x, useMatrices ? -source[0].x : source[0].x);
        // The whole index list is reversed, not each triangle in place: (a b c)(d e f) becomes (f
        // e d)(c b a). Triangle order therefore changes along with the winding.
        EXPECT_EQ(Indices(*target, 0), std::vector<uint32_t>(forward.rbegin(), forward.rend()));
    }
}

TEST(MeshCombiner, ChannelsASourceLacksGetTheirDefaults)
{
    ScopedMesh coloured = MakeMesh("Coloured");
    FillQuad(*coloured);
    const std::vector<ColorRGBA32> red(4, ColorRGBA32(255, 0, 0, 255));
    coloured->SetColors(red.data(), 4);
    ScopedMesh plain = MakeMesh("Plain");
    const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const uint32_t triangle[3] = {0, 1, 2};
    plain->SetVertices(positions, 3);
    plain->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0);

    ScopedMesh target = MakeMesh("Target");
    ASSERT_TRUE(CombineMeshes({Instance(coloured.get()), Instance(plain.get())}, *target, true, true));
    // The quad's 4 vertices come first and the triangle's 3 follow, so there are 7 in all and
    // entry 6 belongs to the mesh without colours or normals. It must read opaque white and an
    // upward normal.
    std::vector<ColorRGBA32> colours(7);
    target->GetColors32(colours.data());
    EXPECT_EQ(colours[0], ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(colours[6], ColorRGBA32(255, 255, 255, 255));
    std::vector<Vector3f> normals(7);
    target->GetNormals(normals.data());
    EXPECT_EQ(normals[6], Vector3f(0, 1, 0));
}

TEST(MeshCombiner, SkinRecordsAreOffsetByTheBindPosesBeforeThem)
{
    // Binds each of the quad's four vertices fully to the last bind pose. With skin requested,
    // bindPoses must be at least 1, since 0 - 1 would become bone index -1.
    const auto skinned = [](const char* name, uint32_t bindPoses, bool withSkin) {
        ScopedMesh mesh = MakeMesh(name);
        FillQuad(*mesh);
        std::vector<Matrix4x4f> poses(bindPoses, CombineInstance::IdentityTransform());
        mesh->SetBindposes(poses.data(), bindPoses);
        if (withSkin)
        {
            std::vector<BoneInfluence> skin(4);
            for (BoneInfluence& influence : skin)
            {
                influence.weight[0] = 1.0f;
                influence.boneIndex[0] = int32_t(bindPoses - 1);
            }
            mesh->SetBoneWeights(skin.data(), 4);
        }
        return mesh;
    };
    ScopedMesh first = skinned("First", 2, true), second = skinned("Second", 3, false),
               third = skinned("Third", 1, true);
    ScopedMesh target = MakeMesh("Target");
    ASSERT_TRUE(CombineMeshes({Instance(first.get()), Instance(second.get()), Instance(third.get())}, *target,
        true, true));
    // Once one source has skin, the target needs a record for each vertex: 3 quads * 4 = 12. Bind
    // poses add up as 2 + 3 + 1 = 6.
    ASSERT_EQ(target->GetSkin().size(), 12u);
    EXPECT_EQ(target->GetBindposes().size(), 6u);
    EXPECT_EQ(target->GetSkin()[0].boneIndex[0], 1);
    EXPECT_EQ(target->GetSkin()[4].weight[0], 0.0f) << "the unskinned source gets zero records";
    // The third source uses its own bone 0, which lands after the 2 and 3 poses before it, at 5.
    // The second source's poses count even though it has no weights.
    EXPECT_EQ(target->GetSkin()[8].boneIndex[0], 0 + 2 + 3);
}

TEST(MeshCombiner, MoreVerticesThanSixteenBitIndicesReachAreRefusedAndTheTargetKept)
{
    ScopedMesh big = MakeMesh("Big");
    // Each source of 40000 vertices fits 16-bit indices by itself; two of them make 80000, so the
    // check has to look at the sum.
    std::vector<Vector3f> positions(40000, Vector3f(0, 0, 0));
    big->SetVertices(positions.data(), uint32_t(positions.size()));
    const uint32_t triangle[3] = {0, 1, 39999};
    big->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0);
    ScopedMesh target = MakeCube("Target");
    LogCapture log;
    EXPECT_FALSE(CombineMeshes({Instance(big.get()), Instance(big.get())}, *target, true, true));
    EXPECT_TRUE(log.Contains("80000 vertices do not fit 16-bit indices"));
    // 24 vertices and 36 indices are the cube the target held before the call, so the refusal came
    // before it was cleared.
    EXPECT_EQ(target->GetVertexCount(), 24u);
    EXPECT_EQ(Indices(*target, 0).size(), 36u);
}

TEST(MeshCombiner, UnreadableMeshesStopBeforeAnythingChanges)
{
    ScopedMesh cube = MakeCube();
    ScopedMesh target = MakeCube("Target");
    {
        target->SetIsReadable(false);
        LogCapture log;
        EXPECT_FALSE(CombineMeshes({Instance(cube.get())}, *target, true, true));
        EXPECT_TRUE(log.Contains("Cannot combine into mesh that does not allow access: Target"));
        // Access is restored so that the refusal in the next block can come from the source alone.
        target->SetIsReadable(true);
    }
    {
        cube->SetIsReadable(false);
        LogCapture log;
        EXPECT_FALSE(CombineMeshes({Instance(cube.get())}, *target, true, true));
        EXPECT_TRUE(log.Contains("Cannot combine mesh that does not allow access: Cube"));
    }
    EXPECT_EQ(target->GetVertexCount(), 24u);
}
} // namespace
} // namespace Tarne
