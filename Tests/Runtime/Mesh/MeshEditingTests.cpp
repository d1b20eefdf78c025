/*
 * Drives the Mesh calls that change geometry: vertex and channel setters, index lists, sub-mesh
 * counts, clearing, normals, transformed copies and per-owner instances. Vertices have to be set
 * first, because channels, indices and bone weights are all checked against the vertex count.
 * Refused edits are recognised by a false return, a logged message or a mesh that stayed as it
 * was. FillQuad provides the usual starting point, a four-vertex unit quad with normals and
 * triangles.
 */
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Mesh/Mesh.h"
#include "Tests/Runtime/Mesh/MeshTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
using namespace TestSupport;

constexpr uint32_t kNormalBit = ChannelBit(kShaderChannelNormal);

TEST(MeshEditing, VertexCountLimitAndShrinkingAgainstTheIndices)
{
    ScopedMesh mesh = MakeMesh();
    std::vector<Vector3f> many(65536, Vector3f(0, 0, 0));
    {
        LogCapture log;
        EXPECT_FALSE(mesh->SetVertices(many.data(), 65536));
        EXPECT_NE(log.Text().find("more than 65000 vertices"), std::string::npos);
    }
    // 65535 is the largest count accepted, one below the refused call above.
    EXPECT_TRUE(mesh->SetVertices(many.data(), 65535));
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);

    mesh = MakeMesh();
    FillQuad(*mesh);
    {
        LogCapture log;
        // The quad's triangles still use vertex 3, so cutting down to three vertices would leave
        // an index pointing past the end.
        EXPECT_FALSE(mesh->SetVertices(many.data(), 3));
        EXPECT_NE(log.Text().find("Mesh.vertices is too small"), std::string::npos);
        EXPECT_EQ(mesh->GetVertexCount(), 4u);
    }
    const uint32_t triangle[3] = {0, 1, 2};
    // With indices 0 to 2 alone in use, the same shrink is allowed. The order matters: indices
    // first, then vertices.
    ASSERT_TRUE(mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0));
    const Vector3f three[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    EXPECT_TRUE(mesh->SetVertices(three, 3));
    EXPECT_EQ(mesh->GetVertexCount(), 3u);
    EXPECT_TRUE(mesh->HasChannel(kShaderChannelNormal));
    // The count went from 4 to 3, so the bounds are computed again: 0..2 on x and y gives
    // half-sizes of 1.
    EXPECT_EQ(mesh->GetLocalAABB().m_Extent, Vector3f(1, 1, 0));
}

TEST(MeshEditing, BoundsChangeOnlyWithTheVertexCountAndNewVerticesGetDefaults)
{
    ScopedMesh mesh = MakeMesh();
    FillQuad(*mesh);
    const Vector3f moved[4] = {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 0}};
    mesh->SetVertices(moved, 4);
    EXPECT_EQ(mesh->GetLocalAABB().m_Extent, Vector3f(0.5f, 0.5f, 0)); // same count: kept
    const Vector3f five[5] = {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 0}, {0, 0, 3}};
    mesh->SetVertices(five, 5);
    // Five vertices instead of four trigger new bounds: 0..5 gives 2.5 on x and y, and the new
    // point at z = 3 gives 1.5.
    EXPECT_EQ(mesh->GetLocalAABB().m_Extent, Vector3f(2.5f, 2.5f, 1.5f));
    Vector3f normals[5];
    mesh->GetNormals(normals);
    // The added vertex has a zero normal, while the earlier ones keep theirs when the storage
    // grows.
    EXPECT_EQ(normals[4], Vector3f(0, 0, 0));
    EXPECT_EQ(normals[1], Vector3f(0, 0, 1));
}

TEST(MeshEditing, ChannelSettersCheckCountsRemoveOnNullAndRefuseCompressedStreams)
{
    ScopedMesh mesh = MakeMesh();
    FillQuad(*mesh);
    {
        LogCapture log;
        // Three tangents for four vertices: the setter logs and does not create the channel.
        const Vector4f tangents[3] = {};
        mesh->SetTangents(tangents, 3);
        EXPECT_NE(log.Text().find("Mesh.tangents is out of bounds"), std::string::npos);
        EXPECT_FALSE(mesh->HasChannel(kShaderChannelTangent));
    }
    mesh->SetNormals(nullptr, 0);
    EXPECT_FALSE(mesh->HasChannel(kShaderChannelNormal));

    // Covers the conversion edges: 1.2 is held at 255, -0.5 at 0, and 0.5 * 255 = 127.5 rounds up
    // to 128. NaN must become 0 explicitly, as converting it straight to an integer is undefined.
    const ColorRGBAf colors[4] = {{1.2f, -0.5f, 0.5f, std::numeric_limits<float>::quiet_NaN()}, {}, {}, {}};
    mesh->SetColorsConverting(colors, 4);
    ColorRGBA32 bytes[4];
    mesh->GetColors32(bytes);
    EXPECT_EQ(bytes[0].r, 255);
    EXPECT_EQ(bytes[0].g, 0);
    EXPECT_EQ(bytes[0].b, 128);
    EXPECT_EQ(bytes[0].a, 0);
    ColorRGBAf back[4];
    mesh->GetColors(back);
    EXPECT_FLOAT_EQ(back[0].b, 128.0f / 255.0f);

    // The normal channel was removed above, so its absence at the end shows that neither
    // SetNormals nor RecalculateNormals wrote anything to a compressed mesh.
    mesh->SetStreamCompression(1);
    const Vector3f normals[4] = {};
    mesh->SetNormals(normals, 4);
    mesh->RecalculateNormals();
    const Vector3f positions[4] = {};
    EXPECT_FALSE(mesh->SetVertices(positions, 4));
    EXPECT_FALSE(mesh->HasChannel(kShaderChannelNormal));
}

TEST(MeshEditing, SetIndicesChecksAndKeepsSubMeshesBackToBack)
{
    ScopedMesh mesh = MakeMesh();
    FillQuad(*mesh);
    // Seven is no multiple of 3, so it fails as triangles. The same array is accepted as lines
    // further down, though it is odd.
    const uint32_t seven[7] = {0, 1, 2, 0, 2, 3, 1};
    {
        LogCapture log;
        EXPECT_FALSE(mesh->SetIndices(seven, 7, 0, kPrimitiveTriangles, 0));
        EXPECT_NE(log.Text().find("multiple of 3"), std::string::npos);
        EXPECT_FALSE(mesh->SetIndices(seven, 3, 1, kPrimitiveTriangles, 0));
        EXPECT_NE(log.Text().find("Submesh index is out of bounds"), std::string::npos);
        // The value 0xFFFFFFFF has to be compared at full width; cut to 16 bits first, it would
        // look like 65535.
        const uint32_t negative[3] = {0, 1, uint32_t(-1)};
        EXPECT_FALSE(mesh->SetIndices(negative, 3, 0, kPrimitiveTriangles, 0));
        EXPECT_NE(log.Text().find("referencing out of bounds vertices"), std::string::npos);
        EXPECT_FALSE(mesh->SetIndices(nullptr, 3, 0, kPrimitiveTriangles, 0));
        EXPECT_NE(log.Text().find("triangles is NULL"), std::string::npos);
    }
    EXPECT_TRUE(mesh->SetIndices(seven, 7, 0, kPrimitiveLines, 0));

    mesh->SetSubMeshCount(2);
    const uint16_t second[3] = {3, 2, 1};
    // The flag tells SetIndices that the pointer leads to 16-bit values; the other calls pass
    // 32-bit ones.
    ASSERT_TRUE(mesh->SetIndices(second, 3, 1, kPrimitiveTriangles, Mesh::kIndices16Bit));
    // Offsets are in bytes: seven 16-bit indices in sub-mesh 0 end at 14.
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 14u);
    const uint32_t longer[9] = {0, 1, 2, 0, 2, 3, 0, 1, 3};
    // Sub-mesh 0 grows from 7 to 9 indices, so sub-mesh 1 has to move from byte 14 to 18 with its
    // contents unchanged.
    ASSERT_TRUE(mesh->SetIndices(longer, 9, 0, kPrimitiveTriangles, 0));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 18u);
    Mesh::TemporaryIndices indices;
    mesh->GetIndices(indices, 1);
    EXPECT_EQ(indices, (Mesh::TemporaryIndices{3, 2, 1}));
    // The vertex range is taken from the indices 3, 2, 1: the lowest is 1 and the span covers
    // three vertices.
    EXPECT_EQ(mesh->GetSubMesh(1).firstVertex, 1u);
    EXPECT_EQ(mesh->GetSubMesh(1).vertexCount, 3u);
    // 9 + 3 indices of two bytes each, with no gap left from the move.
    EXPECT_EQ(mesh->GetIndexBuffer().size(), 24u);
}

TEST(MeshEditing, TrianglesOfEveryTopologyAndPrimitiveCounts)
{
    ScopedMesh mesh = MakeMesh();
    FillQuad(*mesh);
    mesh->SetSubMeshCount(4);
    const uint32_t triangle[3] = {0, 1, 2};
    const uint32_t quad[4] = {0, 1, 2, 3};
    const uint32_t strip[2] = {0, 1}; // too short: no triangle, not a negative count
    mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0);
    mesh->SetIndices(quad, 4, 1, kPrimitiveQuads, 0);
    mesh->SetIndices(strip, 2, 2, kPrimitiveTriangleStrip, 0);
    mesh->SetIndices(quad, 4, 3, kPrimitiveLineStrip, 0);
    Mesh::TemporaryIndices all;
    mesh->GetTriangles(all);
    // The quad splits into (0 1 2)(0 2 3), the short strip adds nothing, and the line strip's
    // indices are passed on unconverted. The result is thus not purely triangles.
    EXPECT_EQ(all, (Mesh::TemporaryIndices{0, 1, 2, 0, 1, 2, 0, 2, 3, 0, 1, 2, 3}));
    // One triangle, two for the quad, none for the strip, and three segments for a line strip of
    // four points.
    EXPECT_EQ(mesh->GetPrimitiveCount(), 1 + 2 + 0 + 3);
    {
        LogCapture log;
        // Sub-meshes run from 0 to 3, so 4 fails. The output must be emptied, as it still holds
        // the 13 indices from above.
        mesh->GetTriangles(all, 4);
        EXPECT_TRUE(all.empty());
        EXPECT_NE(log.Text().find("Failed getting triangles"), std::string::npos);
    }
}

TEST(MeshEditing, SubMeshCountClearAndBoneWeights)
{
    ScopedMesh mesh = MakeMesh();
    mesh->SetSubMeshCount(3);
    EXPECT_EQ(mesh->GetSubMeshCount(), 3u);
    EXPECT_EQ(mesh->GetSubMesh(2).firstByte, 0u);

    FillQuad(*mesh);
    Matrix4x4f pose;
    pose.SetIdentity();
    mesh->SetBindposes(&pose, 1);
    const uint32_t channels = mesh->GetAvailableChannels();
    // Clear(true) drops the vertices and extra sub-meshes but keeps the channel layout and the
    // bind poses. Clear(false) below drops the channels too.
    mesh->Clear(true);
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    EXPECT_EQ(mesh->GetAvailableChannels(), channels);
    EXPECT_EQ(mesh->GetBindposes().size(), 1u);
    EXPECT_EQ(mesh->GetSubMeshCount(), 1u);
    FillQuad(*mesh);
    mesh->Clear(false);
    EXPECT_EQ(mesh->GetAvailableChannels(), 0u);

    FillQuad(*mesh);
    BoneInfluence skin[4] = {};
    {
        LogCapture log;
        EXPECT_FALSE(mesh->SetBoneWeights(skin, 3));
        EXPECT_NE(log.Text().find("Mesh.boneWeights is out of bounds"), std::string::npos);
        // A negative bone index is refused even though its weight is 0, and no part of the array
        // is stored.
        skin[2].boneIndex[1] = -3;
        EXPECT_FALSE(mesh->SetBoneWeights(skin, 4));
        EXPECT_TRUE(mesh->GetSkin().empty());
    }
}

TEST(MeshEditing, RecalculatedNormalsFollowTheWinding)
{
    ScopedMesh mesh = MakeMesh();
    const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}};
    mesh->SetVertices(positions, 4);
    const uint32_t triangle[3] = {0, 1, 2};
    mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0);
    mesh->RecalculateNormals();
    ASSERT_TRUE(mesh->HasChannel(kShaderChannelNormal));
    Vector3f normals[4];
    mesh->GetNormals(normals);
    // The winding 0, 1, 2 gives (1,0,0) x (0,1,0) = (0,0,1).
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(normals[v], Vector3f(0, 0, 1)) << v;
    // Its sum is a zero vector, which must stay zero and not turn into NaN when normalised.
    EXPECT_EQ(normals[3], Vector3f(0, 0, 0)); // in no triangle
}

TEST(MeshEditing, CopyTransformedScalesPositionsAndKeepsNormalsUnit)
{
    ScopedMesh source = MakeMesh();
    FillQuad(*source);
    const Vector3f tilted[4] = {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}, {1, 0, 1}};
    source->SetNormals(tilted, 4);
    Matrix4x4f scale;
    scale.SetIdentity();
    scale.Get(0, 0) = 2.0f;
    // The matrix doubles x and moves y by 3, so the corner (1, 1, 0) lands on (2, 4, 0). Normals
    // must ignore the translation.
    scale.Get(1, 3) = 3.0f;
    ScopedMesh copy = MakeMesh();
    copy->CopyTransformed(*source, scale);
    Vector3f positions[4], normals[4];
    copy->GetVertices(positions);
    copy->GetNormals(normals);
    EXPECT_EQ(positions[2], Vector3f(2, 4, 0));
    // Inverse transpose: x halves, then the normal is renormalised.
    EXPECT_NEAR(normals[0].x, 1.0f / std::sqrt(5.0f), 1e-6f);
    // (1, 0, 1) becomes (0.5, 0, 1) with length sqrt(5) / 2, which gives 1/sqrt(5) and 2/sqrt(5).
    EXPECT_NEAR(normals[0].z, 2.0f / std::sqrt(5.0f), 1e-6f);
    EXPECT_EQ(copy->GetIndexBuffer(), source->GetIndexBuffer());
}

TEST(MeshEditing, InstantiatedMeshIsMadeOnceForItsOwner)
{
    ScopedMesh shared = MakeMesh("Rock");
    FillQuad(*shared);
    auto owner = MakeObject<MeshUserRecorder>();
    LogCapture log;
    Mesh* instance = Mesh::GetInstantiatedMesh(shared.get(), *owner);
    ASSERT_NE(instance, shared.get());
    EXPECT_STREQ(instance->GetName(), "Rock Instance");
    EXPECT_EQ(instance->GetVertexCount(), 4u);
    EXPECT_EQ(instance->GetIndexBuffer(), shared->GetIndexBuffer());
    EXPECT_EQ(instance->GetOwner(), owner->GetInstanceID());
    // Passing the owner's own instance returns it unchanged, so repeated calls do not pile up
    // copies.
    EXPECT_EQ(Mesh::GetInstantiatedMesh(instance, *owner), instance);
    EXPECT_EQ(log.Text(), ""); // the world plays: no edit-mode warning
    // A null source still yields a usable, empty mesh that belongs to the owner.
    Mesh* fresh = Mesh::GetInstantiatedMesh(nullptr, *owner);
    EXPECT_EQ(fresh->GetVertexCount(), 0u);
    EXPECT_EQ(fresh->GetOwner(), owner->GetInstanceID());
    // No ScopedMesh holds these two, so the test has to destroy them itself.
    Object::DestroyAndUnregister(instance);
    Object::DestroyAndUnregister(fresh);
}
} // namespace
} // namespace Tarne
