/*
 * Checks the conversions between Euler angles, matrices and quaternions, and the vector and
 * quaternion functions that turn one direction into another. Many expectations sit on special
 * cases: poles, opposite vectors, tiny lengths and the switch between linear and spherical
 * blending. Conversions are tested as round trips, and the Euler one also against a
 * double-precision matrix, so that two matching errors cannot cancel out. Random inputs use fixed
 * seeds and repeat from run to run.
 */
#include "Runtime/Utilities/MathConstants.h"
#include "Runtime/Utilities/Matrix3x3f.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Rotations.h"
#include "Runtime/Utilities/Vector3f.h"
#include "Tests/Runtime/Utilities/MathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarne
{
namespace
{
Matrix3x3f AxisAngle(const Vector3f& axis, float radians)
{
    Matrix3x3f m;
    return m.SetAxisAngle(axis, radians);
}

// Same rotation: q and -q are equal as rotations.
void ExpectSameRotation(const Quaternionf& a, const Quaternionf& b, float tolerance)
{
    // A negative dot product means that b is the other of the two representations. For a = (0, 0,
    // 0, 1) and b = (0, 0, 0, -1) the dot is -1, so b is negated and the components match.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(a.x, sign * b.x, tolerance);
    EXPECT_NEAR(a.y, sign * b.y, tolerance);
    EXPECT_NEAR(a.z, sign * b.z, tolerance);
    EXPECT_NEAR(a.w, sign * b.w, tolerance);
}
} // namespace

TEST(Rotations, MatrixToEulerPolesAndWrap)
{
    struct Case
    {
        const char* name;
        Matrix3x3f m;
        Vector3f expected;
        bool notPole;
    };
    Matrix3x3f identity;
    identity.SetIdentity();
    // Angles below about -0.0001 are moved up by a full turn: -0.001 becomes 6.282185, while
    // -0.00005 is left alone. So -90 degrees about X is expected as 3π/2 = 4.712389. The function
    // returns false at a pole, yet still delivers angles.
    const Case cases[] = {
        {"identity", identity, {0, 0, 0}, true},
        {"-90 about X", AxisAngle(Vector3f(1, 0, 0), -kHalfPI), {4.712389f, 0, 0}, false},
        {"+90 about X", AxisAngle(Vector3f(1, 0, 0), kHalfPI), {kHalfPI, 0, 0}, false},
        {"tiny negative stays", AxisAngle(Vector3f(0, 1, 0), -0.00005f), {0, -0.00005f, 0}, true},
        {"small negative wraps", AxisAngle(Vector3f(0, 1, 0), -0.001f), {0, kTwoPI - 0.001f, 0}, true},
    };
    for (const Case& c : cases)
    {
        // Starts with values no case expects, so a component left unwritten would fail the
        // comparison.
        Vector3f euler(9, 9, 9);
        EXPECT_EQ(MatrixToEuler(c.m, euler), c.notPole) << c.name;
        MathTest::ExpectNear(euler, c.expected, 1e-6f);
    }
}

TEST(Rotations, EulerRoundTripOverAGridAgainstDoubleReference)
{
    // Inputs with x in (-π/2, π/2) and y, z in (-π, π) come back unchanged except for the wrap.
    for (float x = -1.5f; x <= 1.5f; x += 0.25f)
        for (float y = -3.0f; y <= 3.0f; y += 0.5f)
            for (float z = -3.0f; z <= 3.0f; z += 0.5f)
            {
                // The steps of 0.25 and 0.5 are exact in binary, so the loops reach their upper
                // ends and cover 13 * 13 * 13 = 2197 combinations.
                const Quaternionf q = EulerToQuaternion(Vector3f(x, y, z));
                Matrix3x3f m;
                QuaternionToMatrix3x3(q, m);
                const MathTest::Matrix3d reference = MathTest::EulerMatrix(x, y, z);
                for (int i = 0; i < 9; ++i)
                    ASSERT_NEAR(m[i], reference[i], 2e-6) << x << " " << y << " " << z;

                const Vector3f back = Quaternionf::ToEulerAngles(q);
                // Applies to the input the same wrap that ToEulerAngles applies to its result:
                // -1.5 is expected back as 4.783185.
                const auto wrapped = [](float a) { return a < -0.0001f ? a + kTwoPI : a; };
                // Near the poles (|x| = 1.5) the angles are less well conditioned.
                const float tolerance = std::fabs(x) > 1.4f ? 2e-3f : 2e-4f;
                EXPECT_NEAR(back.x, wrapped(x), tolerance) << x << " " << y << " " << z;
                EXPECT_NEAR(back.y, wrapped(y), tolerance) << x << " " << y << " " << z;
                EXPECT_NEAR(back.z, wrapped(z), tolerance) << x << " " << y << " " << z;
            }
}

TEST(Rotations, EulerRoundTripOfDocumentedValue)
{
    const Vector3f back = Quaternionf::ToEulerAngles(EulerToQuaternion(Vector3f(-0.5f, 0.3f, 0.2f)));
    MathTest::ExpectNear(back, Vector3f(kTwoPI - 0.5f, 0.3f, 0.2f), 1e-5f);
}

TEST(Rotations, MatrixToQuaternionInvertsQuaternionToMatrixOnEveryBranch)
{
    MathTest::Random random(21);
    // Random rotations plus half turns about each axis, which take the three non-trace branches.
    std::vector<Quaternionf> rotations = {Quaternionf(1, 0, 0, 0), Quaternionf(0, 1, 0, 0), Quaternionf(0, 0, 1, 0),
                                          Quaternionf::identity()};
    for (int i = 0; i < 200; ++i)
        rotations.push_back(random.Rotation());
    for (const Quaternionf& q : rotations)
    {
        Matrix3x3f m;
        QuaternionToMatrix3x3(q, m);
        Quaternionf back;
        MatrixToQuaternion(m, back);
        // The matrix is the same for q and -q, so the sign of the result is free and only the
        // rotation can be compared.
        ExpectSameRotation(back, q, 1e-5f);
        EXPECT_NEAR(Dot(back, back), 1.0f, 1e-6f);
    }
}

TEST(Rotations, SetFromToRotationTakesFromOntoTo)
{
    MathTest::Random random(17);
    for (int i = 0; i < 100; ++i)
    {
        const Vector3f from = Normalize(Vector3f(random.Uniform(-1, 1), random.Uniform(-1, 1), random.Uniform(-1, 1)));
        const Vector3f to = Normalize(Vector3f(random.Uniform(-1, 1), random.Uniform(-1, 1), random.Uniform(-1, 1)));
        // The second target is exactly opposite to from, where the cross product vanishes and
        // gives no rotation axis, so another axis has to be chosen.
        for (const Vector3f& target : {to, -from})
        {
            Matrix3x3f m;
            m.SetFromToRotation(from, target);
            MathTest::ExpectNear(m.MultiplyVector3(from), target, 1e-5f);
        }
    }
}

TEST(Rotations, FromToRotationQuaternionHalfTurnAndShortInputs)
{
    // A half turn has w = cos(90°) = 0, and its axis is the vector part. For opposite vectors
    // along x the axis used is y.
    ExpectSameRotation(FromToRotationQuaternion(Vector3f(1, 0, 0), Vector3f(-1, 0, 0)), Quaternionf(0, 1, 0, 0), 1e-6f);
    // Opposite along y: u = from × (1, 0, 0) = (0, 0, -1), and the half turn is about u × from = x.
    ExpectSameRotation(FromToRotationQuaternion(Vector3f(0, 2, 0), Vector3f(0, -3, 0)), Quaternionf(1, 0, 0, 0), 1e-6f);
    // An input this short has no reliable direction, so the result is exactly the identity rather
    // than a rotation built from rounding noise.
    EXPECT_EQ(FromToRotationQuaternion(Vector3f(1e-6f, 0, 0), Vector3f(1, 0, 0)), Quaternionf::identity());
    EXPECT_EQ(FromToRotationQuaternion(Vector3f(1, 0, 0), Vector3f(1, 0, 0)), Quaternionf::identity());
}

TEST(Rotations, LookRotationBuildsBasisOrFailsForDegenerateInput)
{
    Quaternionf q;
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(1, 0, 0), Vector3f(0, 1, 0), q));
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    // Forward is the rotation's local z axis and up its local y axis, so z must land on the
    // requested x direction while y stays where it is.
    MathTest::ExpectNear(m.MultiplyVector3(Vector3f(0, 0, 1)), Vector3f(1, 0, 0), 1e-6f);
    MathTest::ExpectNear(m.MultiplyVector3(Vector3f(0, 1, 0)), Vector3f(0, 1, 0), 1e-6f);

    const Quaternionf untouched(0.1f, 0.2f, 0.3f, 0.4f);
    // The first forward is parallel to up and the second has no length, so neither determines a
    // sideways axis.
    for (const Vector3f forward : {Vector3f(0, 5, 0), Vector3f(0, 0, 0)})
    {
        // The two functions fail differently: the quaternion output is left as it was, while the
        // matrix output is overwritten with the identity. Callers that ignore the return value
        // depend on which one they use.
        q = untouched;
        EXPECT_FALSE(LookRotationToQuaternion(forward, Vector3f(0, 1, 0), q));
        EXPECT_EQ(q, untouched);
        Matrix3x3f basis;
        // A scale of 7 puts 7 on the diagonal, so reading 1 afterwards proves that the matrix was
        // written.
        basis.SetScale(Vector3f(7, 7, 7));
        EXPECT_FALSE(LookRotationToMatrix(forward, Vector3f(0, 1, 0), basis));
        EXPECT_EQ(basis.Get(0, 0), 1.0f) << "identity written";
    }
}

TEST(Rotations, QuaternionSlerpSignFlipLinearPathAndMidpoint)
{
    const Quaternionf q = MathTest::Random(2).Rotation();
    const Quaternionf minusQ(-q.x, -q.y, -q.z, -q.w);
    ExpectSameRotation(Quaternionf::Slerp(q, minusQ, 0.5f), q, 1e-6f);
    // ExpectSameRotation accepts either sign, so this separate check is needed to tell q from -q.
    // Without the flip, equal shares of q and -q would cancel to zero.
    const Quaternionf same = Quaternionf::Slerp(q, minusQ, 0.5f);
    EXPECT_GT(Dot(same, q), 0.0f) << "the flipped b is used, so the result is q itself";

    // Dot exactly 0.95: the normalised linear path, which at t = 0.5 gives the normalised sum.
    const Quaternionf a(0, 0, 0, 1);
    const Quaternionf b(0, std::sqrt(1.0f - 0.95f * 0.95f), 0, 0.95f);
    // The comparison is exact on purpose: the case is meant to sit right on the limit, and a
    // rounded dot could fall on the other side.
    ASSERT_EQ(Dot(a, b), 0.95f);
    const Quaternionf mid = Quaternionf::Slerp(a, b, 0.5f);
    // The averaged components are about 0.1561 and 0.975, giving a length of sqrt(0.975) = 0.9874
    // and an expected mid.y of about 0.1581.
    const float length = std::sqrt(b.y * b.y * 0.25f + (1.95f * 0.5f) * (1.95f * 0.5f));
    EXPECT_NEAR(mid.y, b.y * 0.5f / length, 1e-6f);

    // Quarter turn to half turn about z: the midpoint is the three-eighths turn.
    const Quaternionf quarter(0, 0, std::sin(kPI / 4), std::cos(kPI / 4));
    const Quaternionf half(0, 0, 1, 0);
    // Quaternions hold half angles, here π/4 and π/2, whose middle is 3π/8. Their dot is about
    // 0.707, well under 0.95, so this takes the spherical path.
    const Quaternionf threeEighths = Quaternionf::Slerp(quarter, half, 0.5f);
    ExpectSameRotation(threeEighths, Quaternionf(0, 0, std::sin(3 * kPI / 8), std::cos(3 * kPI / 8)), 1e-6f);
}

TEST(Rotations, RotateTowardsThroughOppositeVectors)
{
    const Vector3f r = Vector3f::RotateTowards(Vector3f(1, 0, 0), Vector3f(-1, 0, 0), 0.5f, 0.0f);
    // OrthoNormalVector((1, 0, 0)) is (0, 1, 0): the turn is about y.
    MathTest::ExpectNear(OrthoNormalVector(Vector3f(1, 0, 0)), Vector3f(0, 1, 0), 0.0f);
    // A positive turn about y carries x towards -z, hence the minus sign. Both lengths are 1, so
    // the length limit of 0 changes nothing.
    MathTest::ExpectNear(r, Vector3f(std::cos(0.5f), 0, -std::sin(0.5f)), 1e-6f);

    // Ordinary case: capped angle and capped length change.
    const Vector3f s = Vector3f::RotateTowards(Vector3f(2, 0, 0), Vector3f(0, 5, 0), 0.25f, 1.0f);
    // The full angle is π/2 but only 0.25 is allowed, and the length goes from 2 towards 5 by at
    // most 1, giving 3.
    MathTest::ExpectNear(s, Vector3f(std::cos(0.25f), std::sin(0.25f), 0) * 3.0f, 1e-5f);
    // A zero vector falls back to MoveTowards.
    MathTest::ExpectNear(Vector3f::RotateTowards(Vector3f(0, 0, 0), Vector3f(0, 5, 0), 1, 2), Vector3f(0, 2, 0), 0);
}

TEST(Rotations, MoveTowardsReachesTargetExactly)
{
    const Vector3f current(1, 2, 3), target(1.1f, 2.3f, 2.9f);
    // The distance is about 0.33, less than the step, so the target itself must be returned,
    // without rounding from an interpolation.
    EXPECT_EQ(Vector3f::MoveTowards(current, target, 10.0f), target);
    MathTest::ExpectNear(Vector3f::MoveTowards(Vector3f(0, 0, 0), Vector3f(0, 0, 10), 4.0f), Vector3f(0, 0, 4), 0);
    // A negative step whose square is below the squared distance, with a distance below the
    // epsilon: stays at current instead of dividing by the tiny length.
    const Vector3f near(1.000001f, 2, 3);
    EXPECT_EQ(Vector3f::MoveTowards(current, near, -1e-7f), current);
}

TEST(Rotations, VectorSlerpInterpolatesDirectionAndLength)
{
    // Direction and length are blended separately: halfway between x and y is 45 degrees, and
    // halfway between 2 and 4 is 3. A linear blend would give (1, 2, 0).
    MathTest::ExpectNear(Vector3f::Slerp(Vector3f(2, 0, 0), Vector3f(0, 4, 0), 0.5f),
                         Vector3f(std::sqrt(0.5f), std::sqrt(0.5f), 0) * 3.0f, 1e-5f);
    // Opposite: turns about OrthoNormalVector by t·π.
    MathTest::ExpectNear(Vector3f::Slerp(Vector3f(1, 0, 0), Vector3f(-1, 0, 0), 0.5f), Vector3f(0, 0, -1), 1e-6f);
    // Parallel and tiny inputs blend linearly.
    MathTest::ExpectNear(Vector3f::Slerp(Vector3f(1, 0, 0), Vector3f(3, 0, 0), 0.5f), Vector3f(2, 0, 0), 0);
    MathTest::ExpectNear(Vector3f::Slerp(Vector3f(0, 0, 0), Vector3f(0, 4, 0), 0.25f), Vector3f(0, 1, 0), 0);
}

TEST(Rotations, NormalizeRobustTable)
{
    struct Case
    {
        Vector3f in, expected;
        float inverseLength;
    };
    // Vectors too short to normalise yield the up vector with an inverse length of 0, which lets a
    // caller recognise the fallback. At the other end, squaring 1e30 gives 1e60, beyond the float
    // range, so a plain sum of squares would overflow.
    const Case cases[] = {
        {{0, 0, 0}, {0, 1, 0}, 0.0f},
        {{0.000001f, 3, 4}, {0, 0.6f, 0.8f}, 0.2f},
        {{-1e-30f, 0, 0}, {0, 1, 0}, 0.0f},
        {{-8, 0, 0}, {-1, 0, 0}, 0.125f},
        {{1e30f, 1e30f, 0}, {std::sqrt(0.5f), std::sqrt(0.5f), 0}, std::sqrt(0.5f) * 1e-30f},
    };
    for (const Case& c : cases)
    {
        float inverseLength = -1.0f;
        MathTest::ExpectNear(NormalizeRobust(c.in, inverseLength), c.expected, 1e-6f);
        // The tolerance scales with the expected value, because a fixed 1e-6 would accept even 0
        // for an inverse length near 7e-31. The small constant keeps it above zero when 0 is
        // expected.
        EXPECT_NEAR(inverseLength, c.inverseLength, 1e-6f * c.inverseLength + 1e-37f);
    }
}

TEST(Rotations, OrthoNormalVectorIsPerpendicularUnit)
{
    // Inputs along single axes matter here: crossing n with one fixed axis would give zero for an
    // n along that axis.
    for (const Vector3f n : {Vector3f(0, 0, 1), Vector3f(1, 2, 3), Vector3f(-3, 0.5f, 0.1f), Vector3f(0, -1, 0)})
    {
        const Vector3f o = OrthoNormalVector(n);
        EXPECT_NEAR(Dot(o, n), 0.0f, 1e-6f);
        EXPECT_NEAR(Magnitude(o), 1.0f, 1e-6f);
    }
}
} // namespace Tarne
