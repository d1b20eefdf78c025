/*
 * Runs skinning requests through the CPU deformer and compares the output with the general routine
 * or with hand-worked values. A fixture owns random vertices, influences and bone matrices, and
 * its request points straight into them, so a test edits the data or the request, runs it and
 * reads the output. Output starts at a marker value, which exposes floats that were never written.
 * The last tests send a request through a device into a mapped buffer and check normals
 * accumulated from triangles.
 */
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Mesh/CpuSkinning.h"
#include "Runtime/Mesh/TriangleNormals.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace Tarne
{
namespace
{
// The skin records as the mesh hands them out for 2 and 4 bones a vertex.
struct Influence2
{
    // Weights come before indices, and weight i belongs to bone index i. The brace initialisers
    // below rely on this order.
    float weight[2];
    int32_t index[2];
};
struct Influence4
{
    float weight[4];
    int32_t index[4];
};

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetIdentity();
    // Elements 12 to 14 hold the translation, as the matrix is stored column by column.
    m.m_Data[12] = x;
    m.m_Data[13] = y;
    m.m_Data[14] = z;
    return m;
}

// Random vertices, bones and influences for one layout; the request reads them in place.
struct SkinFixture
{
    static constexpr int kBones = 7;
    int floatsPerVertex;
    // The request keeps raw pointers into these vectors, so a test that makes one reallocate must
    // set the matching pointer again.
    std::vector<float> in, out;
    std::vector<int32_t> influences1;
    std::vector<Influence2> influences2;
    std::vector<Influence4> influences4;
    Matrix4x4f* bones;
    SkinMeshInfo info{};

    SkinFixture(int vertexCount, int floats, int bonesPerVertex, unsigned seed) : floatsPerVertex(floats)
    {
        // Seeding explicitly makes a failing case repeatable.
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> value(-2.0f, 2.0f);
        std::uniform_int_distribution<int32_t> bone(0, kBones - 1);
        in.resize(size_t(vertexCount) * floats);
        for (float& f : in)
            f = value(random);
        // The marker lies far outside the input range of -2 to 2, so an untouched float is easy to
        // tell from a skinned one.
        out.assign(in.size(), -12345.0f);
        info.Clear();
        info.AllocateBoneMatrices(kBones);
        bones = info.boneMatrices;
        for (int b = 0; b < kBones; ++b)
            for (float& e : bones[b].m_Data)
                e = value(random);
        // All three influence arrays are filled whatever bonesPerVertex says; the request picks
        // one below. The weights of a vertex add up to 1, up to rounding.
        for (int v = 0; v < vertexCount; ++v)
        {
            influences1.push_back(bone(random));
            const float w = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
            influences2.push_back({{w, 1.0f - w}, {bone(random), bone(random)}});
            Influence4 four{{0.1f, 0.2f, 0.3f, 0.4f}, {bone(random), bone(random), bone(random), bone(random)}};
            influences4.push_back(four);
        }
        info.bonesPerVertex = bonesPerVertex;
        info.influences = bonesPerVertex == 1 ? static_cast<const void*>(influences1.data())
            : bonesPerVertex == 2            ? static_cast<const void*>(influences2.data())
                                             : static_cast<const void*>(influences4.data());
        info.boneCount = kBones;
        info.inVertices = in.data();
        info.outVertices = out.data();
        // Strides and offsets are in bytes: position takes 12, normal 12 and tangent 16, so ten
        // floats make a 40-byte vertex. With seven floats this sets hasNormals but not
        // hasTangents, and tests with another layout override the flags.
        info.inStride = info.outStride = floats * 4;
        info.normalOffset = 12;
        info.tangentOffset = 24;
        info.hasNormals = floats >= 6;
        info.hasTangents = floats >= 10;
        info.vertexCount = vertexCount;
    }
    // Frees whatever block the request still points to, so a test that hands the matrices over
    // must null the pointer first.
    ~SkinFixture() { info.ReleaseBoneMatrices(); }
};

struct RoutineCase
{
    int bonesPerVertex;
    int floatsPerVertex;
};

TEST(CpuSkinning, EveryPackedRoutineMatchesTheGeneralPath)
{
    const RoutineCase cases[] = {{1, 3}, {1, 6}, {1, 10}, {2, 3}, {2, 6}, {2, 10}, {4, 3}, {4, 6}, {4, 10}};
    for (const RoutineCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bonesPerVertex << " bones, " << c.floatsPerVertex << " floats");
        SkinFixture fast(37, c.floatsPerVertex, c.bonesPerVertex, 11u * c.bonesPerVertex + c.floatsPerVertex);
        DeformSkinnedMesh(fast.info);
        std::vector<float> expected(fast.in.size(), -12345.0f);
        // The copied request shares input, influences and matrices with the first; only the output
        // pointer changes, so both routines work on identical data.
        SkinMeshInfo general = fast.info;
        general.outVertices = expected.data();
        DeformSkinnedMeshGeneral(general);
        // The tolerance is 1e-5 for values up to 1 and grows with size beyond that: an expected 40
        // allows 4e-4.
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_NEAR(fast.out[i], expected[i], 1e-5f * std::max(1.0f, std::fabs(expected[i]))) << "float " << i;
    }
}

TEST(CpuSkinning, TwoWeightsBlendTheTwoBoneResults)
{
    SkinFixture f(1, 3, 2, 1);
    f.bones[0] = Translation(4, 0, 0);
    f.bones[1] = Translation(0, 8, 0);
    f.influences2[0] = {{0.25f, 0.75f}, {0, 1}};
    f.in = {1, 1, 1};
    // Assigning the vector may move its storage, so the pointer is taken again.
    f.info.inVertices = f.in.data();
    DeformSkinnedMesh(f.info);
    // Bone 0 moves (1, 1, 1) to (5, 1, 1) and bone 1 moves it to (1, 9, 1). Weighted by 0.25 and
    // 0.75 that gives x = 2, y = 7 and z = 1.
    EXPECT_FLOAT_EQ(f.out[0], 0.25f * 5 + 0.75f * 1);
    EXPECT_FLOAT_EQ(f.out[1], 0.25f * 1 + 0.75f * 9);
    EXPECT_FLOAT_EQ(f.out[2], 1.0f);
}

TEST(CpuSkinning, NoBonesCopiesTheStreamBytes)
{
    SkinFixture f(5, 10, 4, 2);
    f.info.boneCount = 0;
    // With no bones the influences must not be read, so a null pointer is acceptable. The byte
    // comparison below also catches differences that float equality would miss.
    f.info.influences = nullptr;
    DeformSkinnedMesh(f.info);
    EXPECT_EQ(0, std::memcmp(f.in.data(), f.out.data(), f.in.size() * sizeof(float)));
}

TEST(CpuSkinning, RequestsThatSkinNothingLeaveTheOutputAlone)
{
    {
        SCOPED_TRACE("three bones a vertex");
        SkinFixture f(4, 10, 4, 3);
        // Only the count changes; the other fields still describe a valid four-bone request, so
        // the count alone causes the refusal.
        f.info.bonesPerVertex = 3;
        DeformSkinnedMesh(f.info);
        for (float v : f.out)
            ASSERT_EQ(v, -12345.0f);
    }
    {
        SCOPED_TRACE("no vertices: nothing is read");
        SkinFixture f(1, 10, 4, 4);
        f.info.vertexCount = 0;
        f.info.inVertices = nullptr;
        f.info.outVertices = nullptr;
        DeformSkinnedMesh(f.info);
        // Repeats the empty request on the path that copies the stream when there are no bones.
        // Both calls pass by returning without touching the null pointers.
        f.info.boneCount = 0;
        DeformSkinnedMesh(f.info);
    }
}

TEST(CpuSkinning, TangentsWithoutNormalsSkinOnlyPositions)
{
    // Stream 0 of position and tangent: 28 bytes, tangent at 12.
    SkinFixture f(3, 7, 1, 5);
    // Seven floats made the fixture assume normals, so the flags and the tangent offset are set
    // for this layout.
    f.info.hasNormals = false;
    f.info.hasTangents = true;
    f.info.tangentOffset = 12;
    for (int i = 0; i < 3; ++i)
        f.influences1[i] = 0;
    f.bones[0] = Translation(1, 2, 3);
    DeformSkinnedMesh(f.info);
    for (int v = 0; v < 3; ++v)
    {
        EXPECT_FLOAT_EQ(f.out[v * 7 + 0], f.in[v * 7 + 0] + 1);
        EXPECT_FLOAT_EQ(f.out[v * 7 + 2], f.in[v * 7 + 2] + 3);
        // The tangent floats keep the marker: they are neither skinned nor copied from the input.
        for (int t = 3; t < 7; ++t)
            EXPECT_EQ(f.out[v * 7 + t], -12345.0f);
    }
}

TEST(CpuSkinning, AStreamWithOtherChannelsTakesTheGeneralPathAndKeepsThem)
{
    // Position, normal, then a 4-byte colour the skinning must not touch: 28 bytes.
    SkinFixture f(6, 7, 4, 6);
    f.info.hasTangents = false;
    SkinMeshInfo packedOnly = f.info;
    std::vector<float> expected(f.in.size(), -12345.0f);
    packedOnly.outVertices = expected.data();
    DeformSkinnedMeshGeneral(packedOnly);
    DeformSkinnedMesh(f.info);
    for (int v = 0; v < 6; ++v)
    {
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(f.out[v * 7 + i], expected[v * 7 + i]);
        // The seventh float is not even copied across, so whoever owns the output has to fill that
        // channel.
        EXPECT_EQ(f.out[v * 7 + 6], -12345.0f);
    }
}

// A buffer the device maps into plain memory.
class MemoryVBO : public VBO
{
public:
    explicit MemoryVBO(size_t bytes) : memory(bytes) {}
    void UpdateVertexData(const VertexBufferData&) override {}
    void UpdateIndexData(const IndexBufferData&) override {}
    void DrawVBO(const ChannelAssigns&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawCustomIndexed(const ChannelAssigns&, void*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
                           uint32_t) override
    {
    }
    // Sets only the buffer pointer and leaves the other fields of out as the caller had them. The
    // counters let a test check that maps and unmaps pair up.
    bool MapVertexStream(VertexStreamData& out, unsigned) override
    {
        out.buffer = memory.data();
        ++maps;
        return true;
    }
    void UnmapVertexStream(unsigned) override { ++unmaps; }
    bool IsVertexBufferLost() const override { return false; }
    int GetRuntimeMemorySize() const override { return 0; }
    void UnloadBuffers() override {}

    std::vector<uint8_t> memory;
    int maps = 0;
    int unmaps = 0;
};

TEST(CpuSkinning, TheDeviceRunsRequestsIntoTheMappedBufferAndFreesTheirMatrices)
{
    InstallSkinningJobs();
    NullGfxDevice device;
    SkinFixture f(9, 10, 2, 7);
    MemoryVBO vbo(f.in.size() * sizeof(float));
    std::vector<float> expected(f.in.size());
    SkinMeshInfo reference = f.info;
    reference.outVertices = expected.data();
    // The reference has to be computed before the device takes the request, because the two share
    // the bone matrices that the device will free.
    DeformSkinnedMeshGeneral(reference);

    device.BeginSkinning(1);
    ASSERT_TRUE(device.SkinMesh(f.info, &vbo));
    // The device owns the matrices now; the fixture must not free them again.
    f.info.boneMatrices = nullptr;
    // Results are read only after this call, once the request has run and the buffer is unmapped.
    device.EndSkinning();
    EXPECT_EQ(vbo.maps, 1);
    EXPECT_EQ(vbo.unmaps, 1);
    const float* skinned = reinterpret_cast<const float*>(vbo.memory.data());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_NEAR(skinned[i], expected[i], 1e-5f * std::max(1.0f, std::fabs(expected[i])));
}

TEST(CpuSkinning, TriangleNormalsIgnoreDegenerateTrianglesAndLeaveUnusedVerticesZero)
{
    // Triangle 0 in the z = 0 plane; triangle 1 degenerate (all on one line); vertex 5 unused.
    std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {3, 0, 0}, {9, 9, 9}};
    // Starting from 7 shows that the zeros expected below are written by the function and not left
    // over.
    std::vector<Vector3f> normals(positions.size(), Vector3f(7, 7, 7));
    const uint32_t triangles[] = {0, 1, 2, 1, 3, 4};
    AccumulateTriangleNormals({reinterpret_cast<uint8_t*>(positions.data()), sizeof(Vector3f)}, 6, triangles, 2,
        {reinterpret_cast<uint8_t*>(normals.data()), sizeof(Vector3f)});
    // Vertex 1 belongs to both triangles yet still gets (0, 0, 1), so the degenerate one, with
    // points at x = 1, 2 and 3 on one line, adds nothing. Vertices 3 and 4 appear only in that
    // triangle and end up zero.
    for (int v : {0, 1, 2})
    {
        EXPECT_FLOAT_EQ(normals[v].z, 1.0f) << v;
        EXPECT_FLOAT_EQ(normals[v].x, 0.0f) << v;
    }
    for (int v : {3, 4, 5})
        EXPECT_EQ(SqrMagnitude(normals[v]), 0.0f) << v;
}
} // namespace
} // namespace Tarne
