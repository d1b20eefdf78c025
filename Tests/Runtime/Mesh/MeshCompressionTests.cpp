/*
 * Pins down the packed vector formats for floats, integers and quaternions, and then the
 * CompressedMesh that Mesh::Compress fills and Mesh::Decompress expands. The lower tests check
 * exact bit sizes and stored bytes as well as the unpacked values, so a change to the stored
 * layout fails here even if packing and unpacking still agree with each other. Decompress returns
 * null on success; the last test feeds it damaged copies of a good mesh and expects a non-null
 * result for each.
 */
#include "Runtime/Mesh/CompressedMesh.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/PackedBitVector.h"
#include "Tests/Runtime/Mesh/MeshTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Packs one float per item at a stride of 4 bytes and unpacks into a buffer prefilled with -99, so
// an item that was not written stands out. The packed vector is left to the caller for inspection.
std::vector<float> RoundTrip(const std::vector<float>& values, int bits, bool grow, PackedBitVector& packed)
{
    packed.PackFloats(values.data(), 1, 4, int(values.size()), bits, grow);
    std::vector<float> out(values.size(), -99.0f);
    packed.UnpackFloats(out.data(), 1, 4);
    return out;
}

TEST(MeshCompression, FloatPackingQuantisesOverTheDataRange)
{
    PackedBitVector packed;
    std::vector<float> out = RoundTrip({0.0f, 1.0f, 0.5f}, 8, false, packed);
    EXPECT_EQ(packed.m_BitSize, 8);
    // The range 0..1 maps to 0..255 and the fraction is cut off: 0.5 * 255 = 127.5 is stored as
    // 127, which is why it comes back as 127/255 and not 0.5.
    EXPECT_EQ(packed.m_Data, (std::vector<uint8_t>{0, 255, 127}));
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 1.0f);
    EXPECT_FLOAT_EQ(out[2], 127.0f / 255.0f);

    // Identical values: range 0, every item packs to 0 and unpacks to the start.
    out = RoundTrip({2.5f, 2.5f}, 16, false, packed);
    EXPECT_EQ(out, (std::vector<float>{2.5f, 2.5f}));

    // Growth by range: 0..4 adds 2 bits; a range below 1 takes bits away but never below 0.
    RoundTrip({0.0f, 4.0f}, 10, true, packed);
    EXPECT_EQ(packed.m_BitSize, 12);
    RoundTrip({0.0f, 0.001f}, 3, true, packed);
    // log2(0.001) is about -10, so 3 bits would drop below zero and stop at 0.
    EXPECT_EQ(packed.m_BitSize, 0);
    RoundTrip({0.0f, 1e30f}, 20, true, packed);
    // log2(1e30) is close to 100, so the sum goes far past 32 and is held there.
    EXPECT_EQ(packed.m_BitSize, 32);
}

TEST(MeshCompression, AZeroBitVectorUnpacksToItsStartNotNaN)
{
    PackedBitVector packed;
    // At 0 bits the largest storable value is 0, and scaling by it would be 0/0. Unpacking has to
    // give the range start instead, so 3.0001 also returns as 3.
    const std::vector<float> out = RoundTrip({3.0f, 3.0001f}, 0, false, packed);
    for (float v : out)
        EXPECT_EQ(v, 3.0f);
    // Positions at 0 bits (a level above 3) likewise.
    packed.PackFloats(std::vector<float>{1, 2, 3}.data(), 3, 12, 1, 0, false);
    float position[3];
    packed.UnpackFloats(position, 3, 12);
    EXPECT_FALSE(std::isnan(position[0]));
}

TEST(MeshCompression, IntegerPackingUsesTheBitWidthOfTheLargestValue)
{
    PackedBitVector packed;
    const uint32_t values[4] = {0, 1, 2, 3};
    packed.PackInts(values, 4);
    EXPECT_EQ(packed.m_BitSize, 2);
    // Items fill a byte from its low bits: 3, 2, 1, 0 at two bits each read 11 10 01 00 from the
    // top, which is 0xE4.
    EXPECT_EQ(packed.m_Data, (std::vector<uint8_t>{0xE4}));
    const uint32_t zeros[3] = {0, 0, 0};
    packed.PackInts(zeros, 3);
    EXPECT_EQ(packed.m_BitSize, 0);
    EXPECT_TRUE(packed.m_Data.empty());
    uint16_t out[3] = {9, 9, 9};
    // With no data bytes, the item count alone tells how much to write; the 9s must still be
    // overwritten with zeros.
    packed.UnpackInts(out);
    EXPECT_EQ(out[2], 0);
    // Full-width items are an edge case because shifting a 32-bit value by 32 is undefined in C++,
    // so a mask cannot simply be built that way.
    const uint32_t wide[3] = {0xFFFFFFFFu, 5, 0x12345678u};
    packed.PackInts(wide, 3);
    EXPECT_EQ(packed.m_BitSize, 32);
    uint32_t back[3];
    packed.UnpackInts(back);
    EXPECT_EQ(back[0], 0xFFFFFFFFu);
    EXPECT_EQ(back[2], 0x12345678u);
}

TEST(MeshCompression, QuaternionsPackTheLargestComponentAsFlags)
{
    PackedBitVector packed;
    const Quaternionf quats[3] = {{0, 0, 0, 1}, {0, 0, 0, -1}, {0.5f, -0.5f, 0.5f, 0.5f}};
    packed.PackQuats(quats, 3);
    // Each quaternion takes 32 bits, so three take 12 bytes.
    ASSERT_EQ(packed.m_Data.size(), 12u);
    uint32_t first;
    std::memcpy(&first, packed.m_Data.data(), 4);
    // The low two flag bits number the largest component, here 3 for w, and the third bit is its
    // sign. The negated quaternion below therefore gives 3 + 4 = 7.
    EXPECT_EQ(first & 7, 3u);
    // Zero lies in the middle of the range: 511 / 2 = 255.5 is cut to 255 and, for y, 1023 / 2 =
    // 511.5 to 511.
    EXPECT_EQ((first >> 3) & 0x1FF, 255u);  // x in 9 bits
    EXPECT_EQ((first >> 12) & 0x3FF, 511u); // y in 10 bits
    uint32_t second;
    std::memcpy(&second, packed.m_Data.data() + 4, 4);
    EXPECT_EQ(second & 7, 7u);
    Quaternionf out[3];
    packed.UnpackQuats(out);
    // Because 255 is just below the middle, a zero x returns as a tiny negative number. The exact
    // value 0 is not reproduced.
    EXPECT_LT(out[0].x, 0.0f);
    EXPECT_GT(out[0].x, -0.01f);
    EXPECT_NEAR(out[0].w, 1.0f, 1e-4f);
    EXPECT_NEAR(out[1].w, -1.0f, 1e-4f);
    EXPECT_NEAR(out[2].y, -0.5f, 0.01f);
    // Every quantised component at its maximum: the implied one must not be the root of < 0.
    packed.m_Data.assign(4, 0xFF);
    packed.m_Data[0] = 0xF8; // flags 0: x largest
    // The four bytes assigned above hold one quaternion, so the count must be brought down from 3
    // to match.
    packed.m_NumItems = 1;
    packed.UnpackQuats(out);
    EXPECT_FALSE(std::isnan(out[0].x));
}

TEST(MeshCompression, BoneWeightsEncodeIn31sts)
{
    struct Case
    {
        float weights[4];
        std::vector<uint32_t> encoded;
        size_t boneCount;
        float decodedLast;
    };
    // Weights are stored in 31sts until they total 31. A full weight needs one entry; two halves
    // become 15 + 16. Four quarters store 7 three times, and the fourth is implied as 31 - 21 =
    // 10, yet its bone index is still stored.
    const Case cases[] = {
        {{1, 0, 0, 0}, {31}, 1, 1.0f},
        {{0.5f, 0.5f, 0, 0}, {15, 16}, 2, 16.0f / 31.0f},
        {{0.25f, 0.25f, 0.25f, 0.25f}, {7, 7, 7}, 4, 10.0f / 31.0f},
    };
    for (const Case& c : cases)
    {
        ScopedMesh mesh = MakeMesh();
        const Vector3f position(0, 0, 0);
        mesh->SetVertices(&position, 1);
        BoneInfluence skin;
        for (int k = 0; k < 4; ++k)
        {
            skin.weight[k] = c.weights[k];
            // Indices start at 1, so the last bone in use has an index equal to boneCount, which
            // the final check uses.
            skin.boneIndex[k] = k + 1;
        }
        ASSERT_TRUE(mesh->SetBoneWeights(&skin, 1));
        CompressedMesh compressed;
        Mesh::Compress(compressed, *mesh, kMeshCompressionMed);
        std::vector<uint32_t> weights(compressed.m_Weights.m_NumItems);
        compressed.m_Weights.UnpackInts(weights.data());
        EXPECT_EQ(weights, c.encoded);
        EXPECT_EQ(compressed.m_BoneIndices.m_NumItems, c.boneCount);

        ScopedMesh back = MakeMesh();
        ASSERT_EQ(Mesh::Decompress(compressed, *back), nullptr);
        ASSERT_EQ(back->GetSkin().size(), 1u);
        const BoneInfluence& decoded = back->GetSkin()[0];
        EXPECT_FLOAT_EQ(decoded.weight[c.boneCount - 1], c.decodedLast);
        EXPECT_EQ(decoded.boneIndex[c.boneCount - 1], int(c.boneCount));
    }
}

TEST(MeshCompression, LevelsSetTheBitCountsAndUvSetsShareOneVector)
{
    ScopedMesh mesh = MakeMesh();
    FillQuad(*mesh);
    const Vector2f uv1[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    mesh->SetUv(1, uv1, 4);
    struct Level
    {
        int level, positions, normals;
    };
    // Level 7 stands for levels above 3, where positions and normals get 0 bits.
    for (const Level& l : {Level{1, 20, 8}, Level{2, 16, 8}, Level{3, 10, 6}, Level{7, 0, 0}})
    {
        CompressedMesh compressed;
        Mesh::Compress(compressed, *mesh, l.level);
        EXPECT_EQ(compressed.m_Vertices.m_BitSize, l.positions) << l.level;
        EXPECT_EQ(compressed.m_Normals.m_BitSize, l.normals) << l.level;
        // Two UV sets of 4 vertices with 2 floats each make 16 items.
        EXPECT_EQ(compressed.m_UV.m_NumItems, 16u) << l.level; // 4n: uv0 then uv1
    }
    CompressedMesh compressed;
    Mesh::Compress(compressed, *mesh, kMeshCompressionMed);
    EXPECT_EQ(compressed.m_UV.m_BitSize, 12); // 10 + ceil(log2(4))
    EXPECT_EQ(compressed.m_NormalSigns.m_NumItems, 4u);
    EXPECT_TRUE(compressed.m_BindPoses.m_Data.empty());

    ScopedMesh back = MakeMesh();
    ASSERT_EQ(Mesh::Decompress(compressed, *back), nullptr);
    EXPECT_TRUE(back->HasChannel(kShaderChannelTexCoord1));
    Vector2f uvs[4];
    back->GetUv(1, uvs);
    // One step of 12 bits over 0..4 is 4/4095, just under the tolerance.
    EXPECT_NEAR(uvs[2].x, 4.0f, 1e-3f);
    Vector3f normals[4];
    back->GetNormals(normals);
    EXPECT_NEAR(normals[1].z, 1.0f, 1e-2f);

    // A second UV set alone is dropped with a warning.
    mesh->SetUv(0, nullptr, 0);
    LogCapture log;
    Mesh::Compress(compressed, *mesh, kMeshCompressionMed);
    // The same object held 16 UV items before, so Compress must also reset what it does not fill.
    EXPECT_EQ(compressed.m_UV.m_NumItems, 0u);
    EXPECT_NE(log.Text().find("only have a UV1 channel"), std::string::npos);
}

TEST(MeshCompression, DecompressionRefusesCountsItsDataCannotHold)
{
    ScopedMesh mesh = MakeMesh();
    FillQuad(*mesh);
    CompressedMesh good;
    Mesh::Compress(good, *mesh, kMeshCompressionMed);
    struct Case
    {
        const char* name;
        void (*damage)(CompressedMesh&);
    };
    // The first case raises 12 position floats to 42, still a multiple of 3, so the data size has
    // to be what refuses it. The UV case turns 8 items into 6, while 4 vertices need 8 or 16.
    const Case cases[] = {
        {"items past the data", [](CompressedMesh& c) { c.m_Vertices.m_NumItems += 30; }},
        {"bit size above 32", [](CompressedMesh& c) { c.m_Triangles.m_BitSize = 40; }},
        {"UV count of neither 2n nor 4n", [](CompressedMesh& c) { c.m_UV.m_NumItems -= 2; }},
        {"normal signs missing", [](CompressedMesh& c) { c.m_NormalSigns.m_NumItems = 1; }},
        {"colours for other vertices", [](CompressedMesh& c) {
             const uint32_t colors[2] = {1, 2};
             c.m_Colors.PackInts(colors, 2);
         }},
        {"bind poses not 16 a matrix", [](CompressedMesh& c) {
             const float values[5] = {1, 2, 3, 4, 5};
             c.m_BindPoses.PackFloats(values, 1, 4, 5, 8, false);
         }},
        {"index past the vertices", [](CompressedMesh& c) {
             // The quad has vertices 0 to 3, so 9 points past them.
             const uint16_t indices[3] = {0, 1, 9};
             c.m_Triangles.PackInts(indices, 3);
         }},
        {"weights for more vertices", [](CompressedMesh& c) {
             // A weight of 31 completes a vertex by itself, so five of them describe five vertices
             // where the mesh has four.
             const uint32_t weights[5] = {31, 31, 31, 31, 31};
             const uint32_t bones[5] = {0, 0, 0, 0, 0};
             c.m_Weights.PackInts(weights, 5);
             c.m_BoneIndices.PackInts(bones, 5);
         }},
        {"bone indices missing", [](CompressedMesh& c) {
             const uint32_t weights[1] = {31};
             c.m_Weights.PackInts(weights, 1);
             c.m_BoneIndices = PackedIntVector();
         }},
        {"negative bone index", [](CompressedMesh& c) {
             const uint32_t weights[1] = {31};
             // All 32 bits set read as -1 once the index is signed.
             const uint32_t bones[1] = {0xFFFFFFFFu};
             c.m_Weights.PackInts(weights, 1);
             c.m_BoneIndices.PackInts(bones, 1);
         }},
        {"zero-bit bind poses of any count", [](CompressedMesh& c) {
             // 16 << 26 items are a whole number of matrices and need no data bytes at 0 bits.
             // Neither the divisibility nor the data size rules them out, so the count itself must
             // be limited.
             c.m_BindPoses.m_NumItems = 16u << 26;
             c.m_BindPoses.m_BitSize = 0;
         }},
        {"65536 vertices", [](CompressedMesh& c) {
             std::vector<float> positions(65536 * 3, 0.0f);
             c.m_Vertices.PackFloats(positions.data(), 3, 12, 65536, 0, false);
             // The other streams are emptied so that their four-vertex counts cannot be the reason
             // for the refusal.
             c.m_UV = PackedFloatVector();
             c.m_Normals = PackedFloatVector();
             c.m_NormalSigns = PackedIntVector();
         }},
    };
    for (const Case& c : cases)
    {
        // Each case damages a new copy, so faults do not add up.
        CompressedMesh damaged = good;
        c.damage(damaged);
        ScopedMesh back = MakeMesh();
        EXPECT_NE(Mesh::Decompress(damaged, *back), nullptr) << c.name;
    }
}
} // namespace
} // namespace Tarne
