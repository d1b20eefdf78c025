/*
 * Tests Matrix4x4f, Matrix3x3f and Rectf against double references, hand-worked numbers and
 * algebraic identities. The inverse tests fix a contract: failure returns false and zeroes the
 * output, and a matrix may be inverted onto itself with the same bits as into a separate one.
 * Literal matrices pass through FromColumns in storage order, so four values in a row form a
 * column. Random matrices with a small determinant are skipped where the error would otherwise
 * swamp the tolerance.
 */
#include "Runtime/Utilities/Matrix3x3f.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Rectf.h"
#include "Tests/Runtime/Utilities/MathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace Tarne
{
namespace
{
// Expects exactly 16 values: more would write past the array, and fewer would leave the remaining
// elements as the constructor left them.
Matrix4x4f FromColumns(std::initializer_list<float> values)
{
    Matrix4x4f m;
    int i = 0;
    for (float v : values)
        m.m_Data[i++] = v;
    return m;
}

// Counts -0 as zero, since it compares equal to it, and reports false for a NaN.
bool IsAllZero(const Matrix4x4f& m)
{
    for (float e : m.m_Data)
        if (e != 0.0f)
            return false;
    return true;
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    return m.SetIdentity();
}
} // namespace

TEST(Matrix4x4f, InvertOfSingularMatricesFailsWithZeroOutput)
{
    Matrix4x4f zero;
    zero.SetZero();
    Matrix4x4f zeroColumn = MathTest::Random(1).Matrix();
    for (int r = 0; r < 4; ++r)
        zeroColumn.Get(r, 2) = 0.0f;
    // With the zeros in the last column, the first three columns offer usable pivots and the
    // failure appears only at the final step.
    Matrix4x4f zeroLastColumn = MathTest::Random(2).Matrix();
    for (int r = 0; r < 4; ++r)
        zeroLastColumn.Get(r, 3) = 0.0f;
    // Two equal rows: the last pivot cancels to exactly zero.
    Matrix4x4f equalRows = FromColumns({1, 2, 1, 0, 2, 3, 2, 0, 3, 5, 3, 0, 4, 7, 4, 1});

    for (const Matrix4x4f& singular : {zero, zeroColumn, zeroLastColumn, equalRows})
    {
        // Starting from the identity shows that the failing call itself wrote the zeros.
        Matrix4x4f out = Identity();
        EXPECT_FALSE(Matrix4x4f::Invert(singular, out));
        EXPECT_TRUE(IsAllZero(out));
        Matrix4x4f inPlace = singular;
        EXPECT_FALSE(Matrix4x4f::Invert(inPlace, inPlace));
        EXPECT_TRUE(IsAllZero(inPlace));
    }
}

TEST(Matrix4x4f, InvertMatchesDoubleReferenceAndWorksInPlace)
{
    MathTest::Random random(7);
    for (int trial = 0; trial < 200; ++trial)
    {
        const Matrix4x4f m = random.Matrix();
        if (std::fabs(m.GetDeterminant()) < 0.5)
            continue; // keep the conditioning reasonable so float error stays small
        Matrix4x4f inverse;
        ASSERT_TRUE(Matrix4x4f::Invert(m, inverse));
        const MathTest::Matrix4d product = MathTest::Multiply(MathTest::ToDouble(m), MathTest::ToDouble(inverse));
        // Indices 0, 5, 10 and 15 are the diagonal, the multiples of 5, so the expected product is
        // the identity.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(product[i], (i % 5 == 0) ? 1.0 : 0.0, 2e-4) << "trial " << trial << " element " << i;

        Matrix4x4f inPlace = m;
        ASSERT_TRUE(Matrix4x4f::Invert(inPlace, inPlace));
        EXPECT_EQ(0, std::memcmp(&inPlace, &inverse, sizeof inverse));
    }
}

TEST(Matrix4x4f, InvertPivotsPastZeroLeadingElements)
{
    // A permutation: every diagonal element is zero, so each column needs a row swap.
    const Matrix4x4f permutation = FromColumns({0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0});
    Matrix4x4f inverse;
    ASSERT_TRUE(Matrix4x4f::Invert(permutation, inverse));
    Matrix4x4f transposed = permutation;
    transposed.Transpose();
    // The inverse of a permutation is its transpose. With only zeros and ones the arithmetic is
    // exact, so the bytes can be compared, and even a -0 in the inverse would fail.
    EXPECT_EQ(0, std::memcmp(&inverse, &transposed, sizeof inverse));
}

TEST(Matrix4x4f, InvertAffineDeterminantThreshold)
{
    struct Case
    {
        float scaleZ; // 3x3 determinant = 1e-4 · 1e-4 · scaleZ
        bool inverts;
    };
    // The test is det² < 1e-25: 3e-13 squares to 9e-26 and fails, 1e-12 squares to 1e-24.
    for (const Case c : {Case{3e-5f, false}, Case{1e-4f, true}})
    {
        Matrix4x4f m;
        m.SetScale(Vector3f(1e-4f, 1e-4f, c.scaleZ));
        m.Get(0, 3) = 5.0f;
        Matrix4x4f out = Identity();
        EXPECT_EQ(Matrix4x4f::InvertAffine(m, out), c.inverts) << c.scaleZ;
        if (!c.inverts)
        {
            EXPECT_TRUE(IsAllZero(out));
        }
    }
}

TEST(Matrix4x4f, InvertAffineMatchesGeneralInverseOfTRS)
{
    MathTest::Random random(11);
    for (int trial = 0; trial < 100; ++trial)
    {
        Matrix4x4f m;
        m.SetTRS(Vector3f(random.Uniform(-50, 50), random.Uniform(-50, 50), random.Uniform(-50, 50)),
                 random.Rotation(),
                 Vector3f(random.Uniform(0.2f, 3), random.Uniform(0.2f, 3), random.Uniform(0.2f, 3)));
        Matrix4x4f affine, general;
        ASSERT_TRUE(Matrix4x4f::InvertAffine(m, affine));
        ASSERT_TRUE(Matrix4x4f::Invert(m, general));
        // The tolerance is loose because the inverse translation can grow large: an offset of up
        // to about 87 divided by a scale of 0.2 reaches roughly 433, where float steps are already
        // about 3e-5.
        EXPECT_TRUE(Matrix4x4f::CompareApproximately(affine, general, 1e-3f));
        EXPECT_EQ(affine.Get(3, 3), 1.0f);
        EXPECT_EQ(affine.Get(3, 0), 0.0f);
        Matrix4x4f inPlace = m;
        ASSERT_TRUE(Matrix4x4f::InvertAffine(inPlace, inPlace));
        EXPECT_EQ(0, std::memcmp(&inPlace, &affine, sizeof affine));
    }
}

TEST(Matrix4x4f, SetTRInverseUndoesSetTR)
{
    MathTest::Random random(3);
    for (int trial = 0; trial < 50; ++trial)
    {
        const Vector3f pos(random.Uniform(-10, 10), random.Uniform(-10, 10), random.Uniform(-10, 10));
        const Quaternionf rot = random.Rotation();
        Matrix4x4f tr, inverse;
        tr.SetTR(pos, rot);
        inverse.SetTRInverse(pos, rot);
        Matrix4x4f product = tr;
        // The order of the factors does not matter here, as a matrix and its inverse give the
        // identity either way round. The rotation has to be a unit quaternion, which
        // random.Rotation() supplies.
        product *= inverse;
        EXPECT_TRUE(Matrix4x4f::CompareApproximately(product, Identity(), 1e-5f));
    }
}

TEST(Matrix4x4f, SetTRSAppliesScaleThenRotationThenTranslation)
{
    // A quaternion holds the sine and cosine of half the angle, and both are √0.5 at 45°, so this
    // is a 90° turn about z.
    const Quaternionf quarterTurnZ(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f));
    Matrix4x4f m;
    m.SetTRS(Vector3f(10, 20, 30), quarterTurnZ, Vector3f(2, 3, 4));
    const Vector3f p = m.MultiplyPoint3(Vector3f(1, 0, 0)); // scaled to (2, 0, 0), turned to (0, 2, 0)
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    // 20 from the translation plus 2 from the turned point. Rotating first and scaling afterwards
    // would stretch y by 3 and give 23, so the unequal scales reveal a wrong order.
    EXPECT_NEAR(p.y, 22.0f, 1e-5f);
    EXPECT_NEAR(p.z, 30.0f, 1e-5f);
}

TEST(Matrix4x4f, QuaternionToMatrixMatchesDoubleRotation)
{
    MathTest::Random random(5);
    for (int trial = 0; trial < 100; ++trial)
    {
        const Quaternionf q = random.Rotation();
        Matrix3x3f m;
        QuaternionToMatrix3x3(q, m);
        // Rotating a vector by q·v·q* in double.
        const double x = q.x, y = q.y, z = q.z, w = q.w;
        // Rotating the unit vector along axis c yields column c of the matrix, so three vectors
        // check all nine elements.
        for (int c = 0; c < 3; ++c)
        {
            const double v[3] = {c == 0 ? 1.0 : 0.0, c == 1 ? 1.0 : 0.0, c == 2 ? 1.0 : 0.0};
            // t = 2·(q.xyz × v); v' = v + w·t + q.xyz × t
            const double t[3] = {2 * (y * v[2] - z * v[1]), 2 * (z * v[0] - x * v[2]), 2 * (x * v[1] - y * v[0])};
            const double r[3] = {v[0] + w * t[0] + (y * t[2] - z * t[1]), v[1] + w * t[1] + (z * t[0] - x * t[2]),
                                 v[2] + w * t[2] + (x * t[1] - y * t[0])};
            for (int row = 0; row < 3; ++row)
                EXPECT_NEAR(m.Get(row, c), r[row], 1e-6);
        }
        Matrix4x4f m4;
        QuaternionToMatrix4x4(q, m4);
        EXPECT_EQ(m4.Get(0, 1), m.Get(0, 1));
        EXPECT_EQ(m4.m_Data[15], 1.0f);
        EXPECT_EQ(m4.m_Data[12], 0.0f);
    }
}

TEST(Matrix4x4f, ClassifyMatrixScaleTable)
{
    struct Case
    {
        Vector3f columnLengths;
        MatrixScaleClass expected;
        float uniformScale;
    };
    // Scale factors become column lengths, because rotation keeps lengths. Differences of 1e-5
    // stay under the tolerance of 1e-4 passed below and count as equal; a zero length is classed
    // as non-uniform like any other mismatch.
    const Case cases[] = {
        {{1, 1, 1.00001f}, kNoScaleTransform, 1.0f},
        {{2, 2, 2}, kUniformScaleTransform, 2.0f},
        {{1, 0, 1}, kNonUniformScaleTransform, 1.0f},
        {{1, 2, 1}, kNonUniformScaleTransform, 1.0f},
        {{0.5f, 0.50001f, 0.5f}, kUniformScaleTransform, 0.5f},
    };
    const Quaternionf rot = MathTest::Random(9).Rotation();
    for (const Case& c : cases)
    {
        Matrix4x4f m;
        m.SetTRS(Vector3f(1, 2, 3), rot, c.columnLengths);
        // The starting value matches no expected result, so the call must write the output for
        // every class, including 1 for the non-uniform ones.
        float uniform = -1.0f;
        EXPECT_EQ(ClassifyMatrixScale(m, uniform, 0.0001f), c.expected)
            << c.columnLengths.x << " " << c.columnLengths.y << " " << c.columnLengths.z;
        EXPECT_NEAR(uniform, c.uniformScale, 1e-5f);
    }
}

TEST(Matrix4x4f, DeterminantMatchesProductOfScalesAndSwaps)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(2, 3, 4));
    EXPECT_DOUBLE_EQ(m.GetDeterminant(), 24.0);
    // Exchanging the x and y axes mirrors space, so the determinant is -1.
    const Matrix4x4f swap = FromColumns({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    EXPECT_DOUBLE_EQ(swap.GetDeterminant(), -1.0);
    // det(A·B) = det(A)·det(B) in double.
    MathTest::Random random(13);
    const Matrix4x4f a = random.Matrix(), b = random.Matrix();
    Matrix4x4f ab = a;
    ab *= b;
    // The allowance grows with the product, because ab was rounded to float; the constant 1e-3
    // keeps it from vanishing when the product is near zero.
    EXPECT_NEAR(ab.GetDeterminant(), a.GetDeterminant() * b.GetDeterminant(),
                1e-4 * std::fabs(a.GetDeterminant() * b.GetDeterminant()) + 1e-3);
}

TEST(Matrix4x4f, ProjectionsMapTheirVolumeToTheClipCube)
{
    Matrix4x4f ortho;
    ortho.SetOrtho(-2, 6, -1, 3, 0.5f, 10);
    // The view looks down negative z, so the near distance 0.5 is the plane z = -0.5 and lands at
    // depth -1.
    const Vector3f nearCorner = ortho.MultiplyPoint3(Vector3f(-2, -1, -0.5f));
    const Vector3f farCorner = ortho.MultiplyPoint3(Vector3f(6, 3, -10));
    MathTest::ExpectNear(nearCorner, Vector3f(-1, -1, -1), 1e-6f);
    MathTest::ExpectNear(farCorner, Vector3f(1, 1, 1), 1e-6f);

    Matrix4x4f perspective;
    perspective.SetPerspective(90.0f, 2.0f, 1.0f, 100.0f);
    EXPECT_NEAR(perspective.m_Data[5], 1.0f, 1e-6f);   // cot(45°)
    EXPECT_NEAR(perspective.m_Data[0], 0.5f, 1e-6f);   // divided by the aspect
    EXPECT_EQ(perspective.m_Data[11], -1.0f);
    EXPECT_EQ(perspective.m_Data[15], 0.0f);
    // A point on the near plane maps to depth -1, one on the far plane to +1.
    for (float depth : {1.0f, 100.0f})
    {
        const float z = -depth;
        // For near 1 and far 100, elements 10 and 14 are about -1.0202 and -2.0202. At z = -1 this
        // gives 1.0202 - 2.0202 = -1 over w = 1; at z = -100 it gives 102.02 - 2.02 = 100 over w =
        // 100, hence +1.
        const float clipZ = perspective.m_Data[10] * z + perspective.m_Data[14];
        const float clipW = -z;
        EXPECT_NEAR(clipZ / clipW, depth == 1.0f ? -1.0f : 1.0f, 1e-5f);
    }
}

TEST(Matrix4x4f, CompareApproximatelyIsStrict)
{
    const Matrix4x4f a = Identity();
    Matrix4x4f b = a;
    // 0.5 is exact in float, so the difference equals the first tolerance precisely and must be
    // rejected.
    b.m_Data[7] = 0.5f;
    EXPECT_FALSE(Matrix4x4f::CompareApproximately(a, b, 0.5f));
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(a, b, 0.50001f));
}

TEST(Matrix4x4f, StridedArraysTransformEachElement)
{
    struct Vertex
    {
        Vector3f position;
        float pad;
    };
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), Quaternionf::identity(), Vector3f(2, 2, 2));
    // The pad values 7, 8 and 9 would leak into the results if a call stepped by the size of a
    // vector instead of the stride.
    const Vertex in[3] = {{{1, 0, 0}, 7}, {{0, 1, 0}, 8}, {{0, 0, 1}, 9}};
    Vector3f points[3], vectors[3];
    Matrix4x4f::MultiplyPoint3ArrayStrided(m, in, sizeof(Vertex), points, sizeof(Vector3f), 3);
    Matrix4x4f::MultiplyVector3ArrayStrided(m, in, sizeof(Vertex), vectors, sizeof(Vector3f), 3);
    // (1, 0, 0) doubled is (2, 0, 0), and the translation (1, 2, 3) makes it (3, 2, 3). The vector
    // form below leaves the translation out, so (0, 0, 1) becomes just (0, 0, 2).
    EXPECT_EQ(points[0], Vector3f(3, 2, 3));
    EXPECT_EQ(vectors[2], Vector3f(0, 0, 2));
    Vector3f dense[3] = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
    Matrix4x4f::MultiplyVector3Array(m, points, dense, 0); // nothing for an empty count
    EXPECT_EQ(dense[0], Vector3f(9, 9, 9));
}

TEST(Matrix3x3f, InvertTransposeGivesNormalMatrixAndFailsWhenSingular)
{
    Matrix3x3f m;
    m.SetScale(Vector3f(2, 4, 8));
    // The off-diagonal entry makes the matrix asymmetric. With a pure scale the inverse and its
    // transpose would be equal, and a missing transpose would go unnoticed.
    m.Get(0, 1) = 1.0f;
    Matrix3x3f normal = m;
    ASSERT_TRUE(normal.InvertTranspose());
    // Nᵀ·M = I, i.e. the inverse transposed.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            float sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += normal.Get(k, r) * m.Get(k, c);
            EXPECT_NEAR(sum, r == c ? 1.0f : 0.0f, 1e-6f);
        }

    Matrix3x3f singular;
    // The zero y scale makes the determinant zero, and the failed in-place inverse must clear the
    // matrix.
    singular.SetScale(Vector3f(1, 0, 1));
    EXPECT_FALSE(singular.Invert());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(singular[i], 0.0f);
}

TEST(Rectf, ClipIntersectsAndNeverGoesNegative)
{
    struct Case
    {
        Rectf a, b, expected;
    };
    // Rectangles are x, y, width, height. In the first case x spans max(0, 5) = 5 to min(10, 15) =
    // 10, so the width is 5. In the second the span runs from 5 to 1, and the width becomes 0
    // instead of -4 while the corner stays at (5, 5).
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 2, 10, 4}, {5, 2, 5, 4}},
        {{0, 0, 1, 1}, {5, 5, 1, 1}, {5, 5, 0, 0}},
        {{0, 0, 10, 10}, {2, 2, 1, 1}, {2, 2, 1, 1}},
    };
    for (const Case& c : cases)
    {
        Rectf r = c.a;
        Rectf::Clip(r, c.b);
        EXPECT_EQ(r, c.expected);
    }
}
} // namespace Tarne
