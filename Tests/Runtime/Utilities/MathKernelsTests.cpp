/*
 * Runs the matrix, skinning, vertex-transform and angle kernels and holds them to two standards:
 * the same bits where two forms or an aliased call must agree, and a tolerance where a result is
 * compared with double-precision or hand-worked values. Random inputs come from MathTest::Random
 * with a fixed seed per use, so a failure repeats in the same build. The skinning forms are driven
 * from one table that pairs a vector function with its scalar twin, and the vertex transforms are
 * picked from two tables indexed by group and extra word count. Buffers are often filled with
 * marker values first, so that a missing or surplus write shows up in the comparison.
 */
#include "Runtime/Utilities/AngleKernels.h"
#include "Runtime/Utilities/MatrixKernels.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/SkinningKernels.h"
#include "Runtime/Utilities/VertexTransformKernels.h"
#include "Tests/Runtime/Utilities/MathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace Tarne
{
namespace
{
// Stricter than comparing floats with ==: 0 and -0 count as different, while two NaNs with the
// same payload count as equal. The types passed in must have no padding, since its bytes would be
// compared too.
bool SameBits(const void* a, const void* b, std::size_t bytes) { return std::memcmp(a, b, bytes) == 0; }

Matrix4x4f Identity()
{
    Matrix4x4f m;
    return m.SetIdentity();
}

// Describes one vertex layout and bone count. The layouts take 3 floats for a position, 6 with a
// normal and 10 with a four-float tangent; bones selects which influence record RandomInfluences
// writes.
struct SkinMember
{
    const char* name;
    SkinVerticesFunction vector;
    SkinVerticesFunction scalar;
    int bones;
    int floatsPerVertex;
};

// A new row is picked up by the bit comparison test without other changes, but its bone count must
// be 1, 2 or 4, because RandomInfluences writes the four-bone record for anything other than 1 or
// 2.
const SkinMember kSkinMembers[] = {
    {"P1", SkinFast1P, Scalar::SkinFast1P, 1, 3},
    {"PN1", SkinFast1PN, Scalar::SkinFast1PN, 1, 6},
    {"PNT1", SkinFast1PNT, Scalar::SkinFast1PNT, 1, 10},
    {"P2", SkinFast2P, Scalar::SkinFast2P, 2, 3},
    {"PN2", SkinFast2PN, Scalar::SkinFast2PN, 2, 6},
    {"PNT2", SkinFast2PNT, Scalar::SkinFast2PNT, 2, 10},
    {"P4", SkinFast4P, Scalar::SkinFast4P, 4, 3},
    {"PN4", SkinFast4PN, Scalar::SkinFast4PN, 4, 6},
    {"PNT4", SkinFast4PNT, Scalar::SkinFast4PNT, 4, 10},
};

// Influence records for the bone count, as raw bytes so one buffer serves every member.
std::vector<std::uint8_t> RandomInfluences(MathTest::Random& random, int bones, int vertices, int boneCount)
{
    std::vector<std::uint8_t> bytes;
    for (int v = 0; v < vertices; ++v)
    {
        if (bones == 1)
        {
            // The one-bone record is a bare 32-bit index without a weight.
            const std::int32_t index = random.Index(boneCount);
            bytes.insert(bytes.end(), reinterpret_cast<const std::uint8_t*>(&index),
                         reinterpret_cast<const std::uint8_t*>(&index) + 4);
        }
        else if (bones == 2)
        {
            // Braces evaluate their arguments left to right, so the two weights are drawn before
            // the two indices. The weights are independent and need not sum to 1, which is fine
            // for comparing two forms with each other.
            const BoneInfluence2 inf{random.Uniform(0, 1), random.Uniform(0, 1), random.Index(boneCount),
                                     random.Index(boneCount)};
            bytes.insert(bytes.end(), reinterpret_cast<const std::uint8_t*>(&inf),
                         reinterpret_cast<const std::uint8_t*>(&inf) + sizeof inf);
        }
        else
        {
            BoneInfluence inf;
            for (int k = 0; k < 4; ++k)
            {
                inf.weight[k] = random.Uniform(0, 1);
                inf.boneIndex[k] = random.Index(boneCount);
            }
            bytes.insert(bytes.end(), reinterpret_cast<const std::uint8_t*>(&inf),
                         reinterpret_cast<const std::uint8_t*>(&inf) + sizeof inf);
        }
    }
    return bytes;
}

// Copies into storage aligned for the largest record.
struct AlignedBytes
{
    // Rounds the size up to whole blocks: 101 one-bone records take 404 bytes, and (404 + 15) / 16
    // gives 26 blocks, or 416 bytes. The vector zeroes the blocks first, so the 12 bytes left over
    // are defined.
    explicit AlignedBytes(const std::vector<std::uint8_t>& bytes) : storage((bytes.size() + 15) / 16)
    {
        std::memcpy(storage.data(), bytes.data(), bytes.size());
    }
    const void* data() const { return storage.data(); }
    // The alignment of the element type carries over to the vector's storage, which a vector of
    // plain bytes would not promise.
    struct alignas(16) Block
    {
        std::uint8_t b[16];
    };
    std::vector<Block> storage;
};
} // namespace

// Multiplying by 1 and adding zeros is exact for finite values, so the bits can be demanded here.
// An entry of -0 could still come back as +0, which SameBits would report.
TEST(MatrixKernels, MultiplyByIdentityIsExact)
{
    const Matrix4x4f m = MathTest::Random(1).Matrix();
    Matrix4x4f out;
    MultiplyMatrices4x4(Identity(), m, out);
    EXPECT_TRUE(SameBits(&out, &m, sizeof m));
    MultiplyMatrices4x4(m, Identity(), out);
    EXPECT_TRUE(SameBits(&out, &m, sizeof m));
}

// Element i starts with the value i, so the result spells out where each element came from: slot 1
// must receive 4, slot 4 must receive 1. Source and destination are the same object, so the kernel
// has to read a value before it overwrites it.
TEST(MatrixKernels, TransposeOfIndexMatrixInPlace)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m.m_Data[i] = static_cast<float>(i);
    TransposeMatrix4x4(m, m);
    const float expected[16] = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};
    EXPECT_TRUE(SameBits(m.m_Data, expected, sizeof expected));
}

TEST(MatrixKernels, MultiplyMatchesDoubleReferenceAndAllowsAliasing)
{
    MathTest::Random random(2);
    for (int trial = 0; trial < 100; ++trial)
    {
        const Matrix4x4f a = random.Matrix(), b = random.Matrix();
        Matrix4x4f out;
        MultiplyMatrices4x4(a, b, out);
        const MathTest::Matrix4d reference = MathTest::Multiply(MathTest::ToDouble(a), MathTest::ToDouble(b));
        // Entries lie within 4 in magnitude, so an element is a sum of four products and stays
        // within 64. Float rounding at that size is a few millionths, well inside the tolerance.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(out.m_Data[i], reference[i], 1e-4);

        Matrix4x4f aliasA = a, aliasB = b;
        // The output overwrites the left operand here and the right one in the next call. A kernel
        // that stored a column before it had read all it needs would differ from the separate
        // output.
        MultiplyMatrices4x4(aliasA, b, aliasA);
        MultiplyMatrices4x4(a, aliasB, aliasB);
        EXPECT_TRUE(SameBits(&aliasA, &out, sizeof out));
        EXPECT_TRUE(SameBits(&aliasB, &out, sizeof out));
    }
}

TEST(MatrixKernels, VectorAndScalarFormsGiveTheSameBits)
{
    MathTest::Random random(3);
    // 37 is 9 × 4 + 1, so a loop that takes two or four matrices at a time is left with a
    // remainder to handle.
    constexpr int kCount = 37;
    std::vector<Matrix4x4f> a(kCount), b(kCount), c(kCount);
    for (int i = 0; i < kCount; ++i)
    {
        a[i] = random.Matrix();
        b[i] = random.Matrix();
        c[i] = random.Matrix();
    }
    // Denormal and huge inputs as well: neither form flushes or reorders.
    a[0].m_Data[3] = 1e-40f;
    // This entry multiplies column 1 of a[0], where a value above about 1.13 in magnitude takes
    // the product past the float range to infinity. Both planted values sit in element 0, so the
    // array calls below meet them as well.
    b[0].m_Data[1] = 3e38f;

    Matrix4x4f v, s;
    MultiplyMatrices4x4(a[0], b[0], v);
    Scalar::MultiplyMatrices4x4(a[0], b[0], s);
    EXPECT_TRUE(SameBits(&v, &s, sizeof v));
    TransposeMatrix4x4(a[1], v);
    Scalar::TransposeMatrix4x4(a[1], s);
    EXPECT_TRUE(SameBits(&v, &s, sizeof v));

    std::vector<Matrix4x4f> vectorOut(kCount), scalarOut(kCount);
    MultiplyMatrixArray4x4(a.data(), b.data(), vectorOut.data(), kCount);
    Scalar::MultiplyMatrixArray4x4(a.data(), b.data(), scalarOut.data(), kCount);
    EXPECT_TRUE(SameBits(vectorOut.data(), scalarOut.data(), kCount * sizeof(Matrix4x4f)));

    MultiplyMatrixArrayWithBase4x4(c[0], a.data(), b.data(), vectorOut.data(), kCount);
    Scalar::MultiplyMatrixArrayWithBase4x4(c[0], a.data(), b.data(), scalarOut.data(), kCount);
    EXPECT_TRUE(SameBits(vectorOut.data(), scalarOut.data(), kCount * sizeof(Matrix4x4f)));
    // base · (x · y), in that grouping.
    Matrix4x4f xy, expected;
    // Float products are not associative, so (base · x) · y can differ in its last bits and the
    // exact comparison pins the grouping. Element 5 holds ordinary values, clear of the extremes
    // planted in element 0.
    MultiplyMatrices4x4(a[5], b[5], xy);
    MultiplyMatrices4x4(c[0], xy, expected);
    EXPECT_TRUE(SameBits(&vectorOut[5], &expected, sizeof expected));

    // The inverses, general and affine, over the random matrices and over TRS ones.
    for (int i = 0; i < kCount; ++i)
    {
        Matrix4x4f trs;
        const Vector3f scale(random.Uniform(0.1f, 3), random.Uniform(0.1f, 3), random.Uniform(0.1f, 3));
        trs.SetTRS(Vector3f(random.Uniform(-900, 900), random.Uniform(-9, 9), random.Uniform(-9, 9)),
                   random.Rotation(), scale);
        for (const Matrix4x4f& m : {a[i], trs})
        {
            // InvertMatrix4x4 leaves its output alone when it declines a matrix. Starting both
            // outputs from the identity keeps the bit comparison meaningful in that case too.
            v = Identity();
            s = Identity();
            const bool inverted = InvertMatrix4x4(m, v);
            EXPECT_EQ(inverted, Scalar::InvertMatrix4x4(m, s)) << i;
            EXPECT_TRUE(SameBits(&v, &s, sizeof v)) << i;
            // The member form may run another instruction set; where the kernel decides, its bits.
            Matrix4x4f member;
            if (inverted)
            {
                EXPECT_TRUE(Matrix4x4f::Invert(m, member)) << i;
                EXPECT_TRUE(SameBits(&member, &s, sizeof s)) << i;
            }
            EXPECT_EQ(InvertAffineMatrix4x4(m, v), Scalar::InvertAffineMatrix4x4(m, s)) << i;
            EXPECT_TRUE(SameBits(&v, &s, sizeof v)) << i;
        }
    }
}

// The affine inverse as one scalar expression per element: the determinant from its six products
// summed apart by sign in their order, the adjugate times 1/det, the translation per row.
bool ReferenceInvertAffine(const Matrix4x4f& in, Matrix4x4f& out)
{
    const float* m = in.m_Data;
    const float products[6] = {m[0] * m[5] * m[10],    m[1] * m[6] * m[8],      m[2] * m[4] * m[9],
                               -(m[2] * m[5]) * m[8], -(m[1] * m[4]) * m[10], -(m[0] * m[6]) * m[9]};
    // A product joins a sum by its own sign, not by its place in the formula. Products 6, -2 and
    // -1 give positive 6 and negative -3, hence a determinant of 3. Adding them in another order
    // could round differently.
    float positive = 0.0f, negative = 0.0f;
    for (float p : products)
        (p >= 0.0f ? positive : negative) += p;
    const float det = positive + negative;
    // The square is taken in float and only then widened for the comparison, so the limit falls at
    // a determinant of about 3.2e-13 in magnitude. Squaring in double could decide a borderline
    // matrix the other way.
    if (static_cast<double>(det * det) < 1e-25)
        return false;
    const float i = 1.0f / det;
    auto a = [&in](int r, int c) { return in.Get(r, c); };
    // The result is built apart from the output so that in and out may be the same matrix: the
    // lambda keeps reading the input until the last element is done.
    Matrix4x4f o;
    o.SetZero();
    o.Get(0, 0) = (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) * i;
    o.Get(0, 1) = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * i;
    o.Get(0, 2) = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * i;
    o.Get(1, 0) = (a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2)) * i;
    o.Get(1, 1) = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * i;
    o.Get(1, 2) = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * i;
    o.Get(2, 0) = (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)) * i;
    o.Get(2, 1) = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * i;
    o.Get(2, 2) = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * i;
    // The new translation is the negated inverse 3x3 part times the old translation, so it has to
    // follow the nine elements above. The parentheses matter: x and y terms are added first and z
    // joins last, and another grouping could change the last bit.
    for (int r = 0; r < 3; ++r)
        o.Get(r, 3) = -(o.Get(r, 2) * a(2, 3) + (o.Get(r, 0) * a(0, 3) + o.Get(r, 1) * a(1, 3)));
    // Together with SetZero this makes row 3 exactly 0, 0, 0, 1, whatever the input holds there.
    o.Get(3, 3) = 1.0f;
    out = o;
    return true;
}

TEST(MatrixKernels, AffineInverseGivesTheBitsOfItsFormula)
{
    MathTest::Random random(5);
    for (int trial = 0; trial < 300; ++trial)
    {
        Matrix4x4f m;
        // Scales from 0.01 keep the determinant at or above about 1e-6, whose square of 1e-12 is
        // far over the 1e-25 limit, so the TRS trials do invert.
        const Vector3f scale(random.Uniform(0.01f, 5), random.Uniform(0.01f, 5), random.Uniform(0.01f, 5));
        m.SetTRS(Vector3f(random.Uniform(-500, 500), random.Uniform(-500, 500), random.Uniform(-500, 500)),
                 random.Rotation(), scale);
        if (trial % 3 == 0)
            m = random.Matrix(); // not affine: row 3 is ignored, the products still mix signs freely
        Matrix4x4f expected, actual, inPlace = m;
        ASSERT_EQ(ReferenceInvertAffine(m, expected), Matrix4x4f::InvertAffine(m, actual)) << trial;
        EXPECT_TRUE(SameBits(&expected, &actual, sizeof actual)) << trial;
        Matrix4x4f::InvertAffine(inPlace, inPlace);
        EXPECT_TRUE(SameBits(&inPlace, &actual, sizeof actual)) << trial;
    }
}

TEST(MatrixKernels, InverseLeavesSingularAndNearSingularMatricesToElimination)
{
    MathTest::Random random(9);
    for (int trial = 0; trial < 50; ++trial)
    {
        // Two equal rows of non-integer values: the cofactor sums cancel to rounding noise, not
        // always to zero, and the matrix goes to elimination.
        Matrix4x4f m = random.Matrix();
        // The offset runs over 1, 2 and 3, so the two rows are never the same one. Trial 0 copies
        // row 1 into row 0 and trial 5 copies row 3 into row 1; twelve trials in a row cover every
        // ordered pair.
        const int copy = trial % 4, of = (copy + 1 + trial / 4 % 3) % 4;
        for (int c = 0; c < 4; ++c)
            m.Get(copy, c) = m.Get(of, c);
        const Matrix4x4f identity = Identity();
        Matrix4x4f out = identity;
        EXPECT_FALSE(InvertMatrix4x4(m, out)) << trial;
        EXPECT_TRUE(SameBits(&out, &identity, sizeof out)) << "left untouched, trial " << trial;
    }
    // Well-conditioned matrices stay on the cofactor path.
    for (int trial = 0; trial < 50; ++trial)
    {
        const Matrix4x4f m = random.Matrix();
        Matrix4x4f out;
        // Matrices with a smaller determinant are passed over, because the kernel may rightly
        // decline those and this loop only claims something about the well-conditioned ones.
        if (std::fabs(m.GetDeterminant()) > 0.5)
        {
            EXPECT_TRUE(InvertMatrix4x4(m, out)) << trial;
        }
    }
}

// Every result is computed before a vertex is stored, so the output may also be the input itself.
TEST(SkinningKernels, VectorScalarAndInPlaceFormsGiveTheSameBits)
{
    MathTest::Random random(4);
    constexpr int kBones = 12;
    constexpr int kVertices = 101;
    std::vector<Matrix4x4f> bones(kBones);
    for (Matrix4x4f& bone : bones)
        bone = random.Matrix(-2, 2);
    for (const SkinMember& member : kSkinMembers)
    {
        std::vector<float> in(kVertices * member.floatsPerVertex);
        for (float& f : in)
            f = random.Uniform(-100, 100);
        const AlignedBytes influences(RandomInfluences(random, member.bones, kVertices, kBones));
        // The two outputs start from different values, so a float that neither form writes shows
        // up as a mismatch instead of passing unnoticed.
        std::vector<float> vectorOut(in.size(), -1.0f), scalarOut(in.size(), -2.0f);
        // The functions take no vertex count: the end pointer of the input sets it, so that
        // pointer must lie a whole number of vertices after the start.
        member.vector(bones.data(), in.data(), in.data() + in.size(), influences.data(), vectorOut.data());
        member.scalar(bones.data(), in.data(), in.data() + in.size(), influences.data(), scalarOut.data());
        EXPECT_TRUE(SameBits(vectorOut.data(), scalarOut.data(), in.size() * sizeof(float))) << member.name;
        std::vector<float> inPlace = in;
        member.vector(bones.data(), inPlace.data(), inPlace.data() + inPlace.size(), influences.data(), inPlace.data());
        EXPECT_TRUE(SameBits(inPlace.data(), vectorOut.data(), in.size() * sizeof(float)))
            << member.name << " in place";
    }
}

TEST(SkinningKernels, WeightsAreUsedAsStored)
{
    Matrix4x4f bones[2];
    bones[0].SetTRS(Vector3f(1, 2, 3), MathTest::Random(5).Rotation(), Vector3f(1, 1, 1));
    // Neither influence index names this bone. It is filled with unrelated values so that reading
    // it by mistake would spoil the result.
    bones[1] = MathTest::Random(6).Matrix();
    // One PNT vertex, skinned two ways by bone 0.
    const float vertex[10] = {0.5f, -1, 2, 0, 0, 1, 1, 0, 0, -1};
    struct Case
    {
        float weight;
        float expectedScale;
    };
    // Both weights go to bone 0, so they add up to 1.0 in the first case and 1.2 in the second. A
    // kernel that normalised its weights would pass the first and fail the second.
    for (const Case c : {Case{0.5f, 1.0f}, Case{0.6f, 1.2f}})
    {
        const BoneInfluence2 influence{c.weight, c.weight, 0, 0};
        float out[10];
        SkinFast2PNT(bones, vertex, vertex + 10, &influence, out);
        // The weights scale the whole bone matrix, translation included, so the expected position
        // is the fully transformed point times the sum, not just its rotated part.
        const Vector3f p = bones[0].MultiplyPoint3(Vector3f(vertex[0], vertex[1], vertex[2])) * c.expectedScale;
        MathTest::ExpectNear(Vector3f(out[0], out[1], out[2]), p, 1e-5f);
        const Vector3f n = bones[0].MultiplyVector3(Vector3f(0, 0, 1)) * c.expectedScale;
        MathTest::ExpectNear(Vector3f(out[3], out[4], out[5]), n, 1e-6f);
        EXPECT_EQ(out[9], -1.0f) << "tangent w is copied";
    }
}

TEST(SkinningKernels, RotationKeepsUnitNormalsAndScaleIsNotRenormalised)
{
    Matrix4x4f bone;
    bone.SetTRS(Vector3f(0, 0, 0), MathTest::Random(8).Rotation(), Vector3f(1, 1, 1));
    const std::int32_t index = 0;
    const float vertex[6] = {1, 2, 3, 0, 1, 0};
    float out[6];
    SkinFast1PN(&bone, vertex, vertex + 6, &index, out);
    EXPECT_NEAR(Magnitude(Vector3f(out[3], out[4], out[5])), 1.0f, 1e-6f);

    // SetScale replaces the rotation, which leaves a pure scale by 3. The normal (0, 1, 0) must
    // come out as (0, 3, 0) and not be brought back to length 1; these products are exact, hence
    // the zero tolerance.
    bone.SetScale(Vector3f(3, 3, 3));
    SkinFast1PN(&bone, vertex, vertex + 6, &index, out);
    MathTest::ExpectNear(Vector3f(out[3], out[4], out[5]), Vector3f(0, 3, 0), 0);
}

TEST(SkinningKernels, FourBonesBlendInOrderAndWriteOnlyTheirVertices)
{
    Matrix4x4f bones[4];
    for (int i = 0; i < 4; ++i)
        bones[i].SetTranslate(Vector3f(float(i), 0, 0));
    // Bone i moves the origin to x = i, so the blend is 0.1 · 0 + 0.2 · 1 + 0.3 · 2 + 0.4 · 3 =
    // 2.0. Pairing the weights with the bones in reverse would give 1.0 instead.
    const BoneInfluence influence{{0.1f, 0.2f, 0.3f, 0.4f}, {0, 1, 2, 3}};
    const float vertex[3] = {0, 0, 0};
    float out[4] = {0, 0, 0, 99};
    SkinFast4P(bones, vertex, vertex + 3, &influence, out);
    EXPECT_NEAR(out[0], 0.2f + 0.6f + 1.2f, 1e-6f);
    EXPECT_EQ(out[3], 99.0f) << "a one-vertex P layout writes 12 bytes";
}

TEST(VertexTransformKernels, OutputSizesAndChannelOrder)
{
    // Interleaved input: position, normal, 5 extra words, tangent; 48 bytes per vertex.
    struct Vertex
    {
        float position[3], normal[3];
        std::uint32_t extra[5];
        float tangent[4];
        float pad;
    };
    // The fields add up to 12 + 12 + 20 + 16 + 4 = 64 bytes without padding, and this size is the
    // stride passed to the kernels.
    static_assert(sizeof(Vertex) == 64);
    Vertex in[2];
    for (int v = 0; v < 2; ++v)
    {
        in[v] = Vertex{{1.0f + v, 2, 3}, {0, 1, 0}, {0xA0u + v, 0xB0, 0xC0, 0xD0, 0xE0}, {1, 0, 0, -1}, 0};
    }
    Matrix4x4f m;
    m.SetTranslate(Vector3f(10, 20, 30));

    struct Case
    {
        int group, extraWords, bytesPerVertex;
    };
    // Group 0 writes the position (12 bytes), group 1 adds the normal (12) and group 2 also the
    // tangent (16), with 4 bytes more per extra word. Group 2 with five words thus takes 12 + 12 +
    // 20 + 16 = 60.
    for (const Case c : {Case{0, 0, 12}, Case{1, 3, 36}, Case{2, 5, 60}, Case{2, 0, 40}})
    {
        // Two output vertices plus one guard float: 36 bytes per vertex give 2 · 36 / 4 + 1 = 19
        // floats, the last of which must keep its marker.
        std::vector<float> out(2 * c.bytesPerVertex / 4 + 1, 0.0f);
        out.back() = 123.0f;
        // The extra words and the tangent have their own pointers into the first vertex, and the
        // one stride moves them along with the position.
        VertexTransformKernels[c.group][c.extraWords](in, reinterpret_cast<const char*>(in) + 2 * sizeof(Vertex),
                                                      in[0].extra, m, out.data(), sizeof(Vertex), in[0].tangent);
        EXPECT_EQ(out.back(), 123.0f) << "group " << c.group << " k " << c.extraWords << " overran";
        const float* second = out.data() + c.bytesPerVertex / 4;
        // The second vertex has x = 1 + 1 = 2, and the translation adds 10. Looking at the second
        // vertex also proves that the input and output steps are right.
        EXPECT_EQ(second[0], 12.0f);
        int at = 3;
        if (c.group >= 1)
        {
            EXPECT_EQ(second[at + 1], 1.0f) << "normal not translated";
            at += 3;
        }
        if (c.extraWords > 0)
        {
            std::uint32_t word;
            // The extra words are raw bits, not numbers, so they are read back through memcpy. The
            // second vertex carries 0xA0 + 1, which as a float would be a denormal and would not
            // survive arithmetic that flushes those to zero.
            std::memcpy(&word, second + at, 4);
            EXPECT_EQ(word, 0xA1u);
            at += c.extraWords;
        }
        if (c.group == 2)
        {
            EXPECT_EQ(second[at], 1.0f);
            EXPECT_EQ(second[at + 3], -1.0f) << "tangent last, w copied";
        }
    }
}

TEST(VertexTransformKernels, VectorAndScalarTablesGiveTheSameBits)
{
    MathTest::Random random(9);
    constexpr int kVertices = 57;
    constexpr int kStrideFloats = 17; // position, normal, 5 extra, tangent, one spare
    std::vector<float> in(kVertices * kStrideFloats);
    for (float& f : in)
        f = random.Uniform(-50, 50);
    const Matrix4x4f m = random.Matrix();
    for (int group = 0; group < kVertexTransformGroups; ++group)
        for (int k = 0; k <= kVertexTransformMaxExtraWords; ++k)
        {
            // Sixteen floats per vertex leave room beyond the 15 that group 2 writes with five
            // extra words. The unused tail stays zero and is compared too, so a stray write by
            // just one form is noticed.
            std::vector<float> vectorOut(kVertices * 16, 0.0f), scalarOut(kVertices * 16, 0.0f);
            // The tables share one type, so the loop calls both with identical arguments and only
            // the destination differs. Offset 6 is the first extra word and offset 11 the tangent,
            // five words later.
            for (const auto* table : {&VertexTransformKernels, &Scalar::VertexTransformKernels})
            {
                std::vector<float>& out = table == &VertexTransformKernels ? vectorOut : scalarOut;
                (*table)[group][k](in.data(), in.data() + in.size(), in.data() + 6, m, out.data(),
                                   kStrideFloats * 4, in.data() + 11);
            }
            EXPECT_TRUE(SameBits(vectorOut.data(), scalarOut.data(), vectorOut.size() * 4))
                << "group " << group << " k " << k;
        }
}
TEST(AngleKernels, SinesAndCosinesWithinTheirBoundAndFarAnglesAsTheLibrary)
{
    const float kInf = std::numeric_limits<float>::infinity();
    const float kQuarter = 0.785398163f;
    // Quarter-turn edges (where the reduction picks its turn), both signs, tiny and large angles,
    // and an odd count so the last lanes are a partial vector.
    std::vector<float> angles = {0.0f, -0.0f, 1e-30f, kQuarter, -kQuarter, 2 * kQuarter, 3 * kQuarter,
                                 4 * kQuarter, 5 * kQuarter, -7 * kQuarter, 1.0f, -2.5f, 100.0f,
                                 -1000.5f, 8191.9f, -8192.0f};
    MathTest::Random random(3);
    for (int i = 0; i < 997; ++i)
        angles.push_back(random.Uniform(-60, 60));
    // The first value lies just past 8192, while -8192 itself is in the list above and still
    // counts as near. Being appended last, these values share the final lanes with ordinary
    // angles.
    const float far[] = {8192.5f, -1e6f, 3e38f, kInf, -kInf, std::numeric_limits<float>::quiet_NaN()};
    angles.insert(angles.end(), std::begin(far), std::end(far));
    // 16 + 997 + 6 = 1019 angles, which leaves three over after groups of four or of eight.
    const int count = int(angles.size());
    std::vector<float> sines(angles.size(), 9.0f), cosines(angles.size(), 9.0f);
    AngleKernels::SinCos(angles.data(), count, sines.data(), cosines.data());
    for (int i = 0; i < count; ++i)
    {
        const float a = angles[size_t(i)];
        // Written as a negated comparison so that NaN, which fails every ordered comparison, takes
        // the library branch along with the far and infinite angles.
        if (!(std::fabs(a) <= 8192.0f))
        {
            const float librarySin = std::sin(a), libraryCos = std::cos(a);
            EXPECT_TRUE(SameBits(&sines[size_t(i)], &librarySin, 4)) << a;
            EXPECT_TRUE(SameBits(&cosines[size_t(i)], &libraryCos, 4)) << a;
            continue;
        }
        EXPECT_NEAR(sines[size_t(i)], std::sin(double(a)), 2e-7 + 1e-12 * std::fabs(a)) << a;
        EXPECT_NEAR(cosines[size_t(i)], std::cos(double(a)), 2e-7 + 1e-12 * std::fabs(a)) << a;
    }
    // Indices 1 and 2 refer to the -0.0 and 1e-30f entries at the head of the list, so new angles
    // must not be inserted before them.
    EXPECT_TRUE(std::signbit(sines[1])) << "sin(-0) is -0";
    EXPECT_EQ(sines[2], 1e-30f);
}

} // namespace Tarne
