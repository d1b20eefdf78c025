// The math rows called as the runtime calls them, without the runtime.
#include "Runtime/ExportGenerated/iPhonePlayer/MathBindings.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarne
{
namespace
{
// Compares component by component, so q and -q count as different even though they are the same
// rotation. The tests below rely on that sign.
void ExpectNear(const Quaternionf& expected, const Quaternionf& actual, float tolerance = 1e-6f)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(expected[i], actual[i], tolerance) << "component " << i;
}

// A quarter turn about y in x, y, z, w order: the sine and cosine of 45 degrees are both
// 0.70710677. It carries +z onto +x and +x onto -z.
const Quaternionf kQuarterY(0.0f, 0.70710677f, 0.0f, 0.70710677f);

// Structures reach the math rows by pointer, as the runtime passes a managed ref.
template <class T>
const T* In(const T& value)
{
    // The argument is often a temporary, which lives until the end of the full expression. The
    // pointer therefore has to be used in the same call expression and not kept in a variable.
    return &value;
}

TEST(MathBindings, AngleAxisIgnoresTheAxisLengthAndKeepsTheSignOfAFullTurn)
{
    ExpectNear(kQuarterY, Quaternion_CUSTOM_INTERNAL_CALL_AngleAxis(90.0f, In(Vector3f(0.0f, 1.0f, 0.0f))));
    EXPECT_EQ(Quaternion_CUSTOM_INTERNAL_CALL_AngleAxis(90.0f, In(Vector3f(0.0f, 1.0f, 0.0f))),
              Quaternion_CUSTOM_INTERNAL_CALL_AngleAxis(90.0f, In(Vector3f(0.0f, 4.0f, 0.0f))));
    // A zero axis has no direction to normalise, so the result is identity whatever the angle.
    for (float angle : {0.0f, 45.0f, 1000.0f})
        EXPECT_EQ(Quaternionf::identity(), Quaternion_CUSTOM_INTERNAL_CALL_AngleAxis(angle, In(Vector3f(0.0f, 0.0f, 0.0f))));
    EXPECT_EQ(Quaternionf::identity(), Quaternion_CUSTOM_INTERNAL_CALL_AngleAxis(90.0f, In(Vector3f(0.0f, 1e-7f, 0.0f))))
        << "an axis of 0.000001 or less counts as zero";
    // Half of 360 degrees is 180, whose cosine is -1. Wrapping the angle to 0 first would give w =
    // 1, the same rotation with the other sign.
    EXPECT_NEAR(-1.0f, Quaternion_CUSTOM_INTERNAL_CALL_AngleAxis(360.0f, In(Vector3f(1.0f, 0.0f, 0.0f))).w, 1e-6f);
}

TEST(MathBindings, LookRotationFallsBackToTheTurnFromForwardAndReportsAZeroDirection)
{
    const Vector3f up(0.0f, 1.0f, 0.0f);
    ExpectNear(kQuarterY, Quaternion_CUSTOM_INTERNAL_CALL_LookRotation(In(Vector3f(3.0f, 0.0f, 0.0f)), In(up)));

    Matrix4x4f m;
    // Here the direction is parallel to up, so the two span no plane and the roll is open. The
    // test checks only where +z lands, not the quaternion's components.
    QuaternionToMatrix4x4(Quaternion_CUSTOM_INTERNAL_CALL_LookRotation(In(Vector3f(0.0f, 2.0f, 0.0f)), In(up)), m);
    const Vector3f turned = m.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(0.0f, turned.x, 1e-6f);
    EXPECT_NEAR(1.0f, turned.y, 1e-6f);
    EXPECT_NEAR(0.0f, turned.z, 1e-6f);

    // Created just before the zero-direction call, so the single entry expected below belongs to
    // that call.
    TestSupport::LogCapture capture;
    EXPECT_EQ(Quaternionf::identity(), Quaternion_CUSTOM_INTERNAL_CALL_LookRotation(In(Vector3f(0.0f, 0.0f, 0.0f)), In(up)));
    ASSERT_EQ(1u, capture.Entries().size());
    EXPECT_NE(std::string::npos, capture.Text().find("Look rotation viewing vector is zero"));
}

TEST(MathBindings, InterpolationsClampT)
{
    const Quaternionf a = Quaternionf::identity();
    // Perpendicular and of lengths 1 and 2, so t affects both the direction and the length of the
    // result.
    const Vector3f from(1.0f, 0.0f, 0.0f), to(0.0f, 0.0f, 2.0f);
    struct Case
    {
        float t, clamped;
    };
    for (Case c : {Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.25f, 0.25f}})
    {
        EXPECT_EQ(Quaternion_CUSTOM_INTERNAL_CALL_Slerp(In(a), In(kQuarterY), c.clamped),
                  Quaternion_CUSTOM_INTERNAL_CALL_Slerp(In(a), In(kQuarterY), c.t));
        EXPECT_EQ(Quaternion_CUSTOM_INTERNAL_CALL_Lerp(In(a), In(kQuarterY), c.clamped),
                  Quaternion_CUSTOM_INTERNAL_CALL_Lerp(In(a), In(kQuarterY), c.t));
        EXPECT_EQ(Vector3_CUSTOM_INTERNAL_CALL_Slerp(In(from), In(to), c.clamped), Vector3_CUSTOM_INTERNAL_CALL_Slerp(In(from), In(to), c.t));
    }
}

TEST(MathBindings, LerpTakesTheShorterArcAndNormalises)
{
    // The same rotation as kQuarterY, but its dot product with identity is -0.707. The lerp has to
    // flip one side first; without that, halfway would be 135 degrees about -y instead of 45 about
    // +y.
    const Quaternionf minusQuarter(-kQuarterY.x, -kQuarterY.y, -kQuarterY.z, -kQuarterY.w);
    const Quaternionf half = Quaternion_CUSTOM_INTERNAL_CALL_Lerp(In(Quaternionf::identity()), In(minusQuarter), 0.5f);
    ExpectNear(Quaternion_CUSTOM_INTERNAL_CALL_AngleAxis(45.0f, In(Vector3f(0.0f, 1.0f, 0.0f))), half);
    EXPECT_NEAR(1.0f, Dot(half, half), 1e-6f);
}

TEST(MathBindings, InverseIsTheConjugateEvenForNonUnitQuaternions)
{
    // The squared length is 30, and a true inverse would divide by it. Here only x, y and z change
    // sign.
    EXPECT_EQ(Quaternionf(-1.0f, -2.0f, -3.0f, 4.0f), Quaternion_CUSTOM_INTERNAL_CALL_Inverse(In(Quaternionf(1.0f, 2.0f, 3.0f, 4.0f))));
}

TEST(MathBindings, EulerConversionNormalisesFirstAndReadsAZeroQuaternionAsIdentity)
{
    // All three angles are below a quarter turn, so the round trip gives back these angles and not
    // an equivalent set.
    const Vector3f radians(0.5f, 1.0f, 0.25f);
    const Quaternionf q = Quaternion_CUSTOM_INTERNAL_CALL_Internal_FromEulerRad(In(radians));
    // Length 4 but the same rotation: without normalising, products of two components would come
    // out 16 times too large.
    const Quaternionf scaled(q.x * 4.0f, q.y * 4.0f, q.z * 4.0f, q.w * 4.0f);
    const Vector3f back = Quaternion_CUSTOM_INTERNAL_CALL_Internal_ToEulerRad(In(scaled));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(radians[i], back[i], 1e-5f);
    const Vector3f zero = Quaternion_CUSTOM_INTERNAL_CALL_Internal_ToEulerRad(In(Quaternionf(0.0f, 0.0f, 0.0f, 0.0f)));
    EXPECT_EQ(Quaternionf::ToEulerAngles(Quaternionf::identity()), zero);
}

TEST(MathBindings, MatrixInverseOfASingularMatrixIsZeroAndTRSPutsTranslationLast)
{
    Matrix4x4f zero;
    zero.SetZero();
    const Matrix4x4f inverse = Matrix4x4_CUSTOM_INTERNAL_CALL_Inverse(In(zero));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(0.0f, inverse[i]) << i;

    const Matrix4x4f trs =
        Matrix4x4_CUSTOM_INTERNAL_CALL_TRS(In(Vector3f(1.0f, 2.0f, 3.0f)), In(kQuarterY), In(Vector3f(2.0f, 3.0f, 4.0f)));
    // Translation applied before the scale and turn would read (12, 6, -2) here.
    EXPECT_EQ(Vector3f(1.0f, 2.0f, 3.0f), trs.GetPosition());
    EXPECT_EQ(0.0f, trs.Get(3, 0));
    EXPECT_EQ(1.0f, trs.Get(3, 3));
    // The turn takes +x to -z, times 2 gives -2 in row 2 of column 0. It takes +z to +x, times 4
    // gives 4 in row 0 of column 2.
    EXPECT_NEAR(-2.0f, trs.Get(2, 0), 1e-6f) << "column 0 is the turned x axis times its scale";
    EXPECT_NEAR(4.0f, trs.Get(0, 2), 1e-6f);

    Matrix4x4f product = Matrix4x4_CUSTOM_INTERNAL_CALL_Inverse(In(trs));
    product *= trs;
    Matrix4x4f identity;
    identity.SetIdentity();
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(identity, product, 1e-5f));
}

TEST(MathBindings, RotateTowardsPassesItsArgumentsThrough)
{
    const Vector3f current(1.0f, 0.0f, 0.0f), target(0.0f, 0.0f, 3.0f);
    // The angle limit and the length limit differ, so passing them on in the wrong order would
    // change the result.
    EXPECT_EQ(Vector3f::RotateTowards(current, target, 0.5f, 0.25f),
              Vector3_CUSTOM_INTERNAL_CALL_RotateTowards(In(current), In(target), 0.5f, 0.25f));
}
} // namespace
} // namespace Tarne
