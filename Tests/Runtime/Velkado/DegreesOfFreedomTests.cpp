/*
 * Checks the conversion between a joint's local rotation and three values scaled by its limits,
 * along with the alignment of a bone axis and a tangent approximation. A fixture builds a two-node
 * skeleton and a pose for it. Tests then go one of two ways: they put a rotation into the pose and
 * read values with SkeletonGetDoF, or write values with SkeletonSetDoF and look at the rotation.
 * Most expected rotations are composed by hand from the axes' pre and post rotations, so a mistake
 * shared by reading and writing cannot hide in a round trip.
 */
#include "Runtime/Velkado/SkeletonDoF.h"
#include "Runtime/Velkado/XformMath.h"
#include "Tests/Support/SampleHumanoid.h"

#include "Tests/Support/Float4Expect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkado::skeleton
{
namespace
{
using math::float4;
using TestSupport::ExpectNear;
using TestSupport::ExpectSameRotation;
using TestSupport::AxisAngle;
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;



// One node with an axes record, and one without.
struct OneJoint
{
    // The builder stays ahead of the skeleton, because member initialisers run in declaration
    // order and the skeleton is made from it.
    ConstantBuilder b;
    CountingAllocator allocator;
    Skeleton* skeleton = b.Skeleton({-1, 0});
    SkeletonPose* pose = nullptr;

    explicit OneJoint(const Axes& axes)
    {
        // Node 0 is tied to the single axes record by index before the pose is created; node 1
        // keeps the axes id it was built with.
        b.Fill(skeleton->m_AxesArray, {axes});
        skeleton->m_Node[0].m_AxesId = 0;
        pose = SkeletonPoseCreate(*skeleton, allocator);
    }
    ~OneJoint() { SkeletonPoseDestroy(pose, allocator); }
    float4 Get(int32_t node = 0)
    {
        float4 v;
        SkeletonGetDoF(v, *skeleton, *pose, node);
        return v;
    }
};

// The pre and post rotations differ, and the six limits all have different sizes. A swapped
// rotation, a wrong axis or the wrong side's limit therefore changes the result instead of
// cancelling out.
Axes MakeAxes(uint32_t type, float4 sign = {1, 1, 1, 1})
{
    Axes a;
    a.m_PreQ = AxisAngle(0.48f, 0.6f, 0.64f, 0.7f);
    a.m_PostQ = AxisAngle(0.0f, 0.8f, -0.6f, -1.1f);
    a.m_LimitMin = {-0.5f, -1.2f, -0.8f, 0};
    a.m_LimitMax = {1.5f, 0.7f, 0.9f, 0};
    a.m_Sgn = sign;
    a.m_Type = type;
    return a;
}

// The rotation about axis k of the axes frame by angle, as a local rotation of the node.
float4 AboutFrameAxis(const Axes& a, int k, float angle)
{
    // The result is pre * r * conj(post). At angle 0 this leaves pre * conj(post), the rotation at
    // which all three values are zero.
    const float4 r = AxisAngle(k == 0 ? 1.0f : 0.0f, k == 1 ? 1.0f : 0.0f, k == 2 ? 1.0f : 0.0f, angle);
    return math::Normalize4(math::QuatMul(math::QuatMul(a.m_PreQ, r), math::QuatConj(a.m_PostQ)));
}

// A k other than 0 or 1 reads z, so callers keep k within 0 to 2.
float Lane(const float4& v, int k)
{
    return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}
} // namespace

TEST(DegreesOfFreedom, SetThenGetReturnsTheValuesForTypesOneTwoAndOther)
{
    // The second row sits exactly on the limits. The -0.0 in the second sign vector covers a sign
    // lane that compares equal to zero yet has its sign bit set.
    const float4 values[] = {{0.3f, -0.6f, 0.9f, 0}, {-1.0f, 1.0f, -1.0f, 0}, {0.05f, 0.0f, -0.4f, 0}};
    for (uint32_t type : {1u, 2u, 0u, 7u})
        for (const float4 sign : {float4{1, 1, 1, 1}, float4{-1, 1, -0.0f, 1}})
        {
            OneJoint joint(MakeAxes(type, sign));
            for (const float4& v : values)
            {
                SkeletonSetDoF(*joint.skeleton, *joint.pose, v, 0);
                SCOPED_TRACE(testing::Message() << "type " << type << " sign.x " << sign.x);
                ExpectNear(v, joint.Get(), 2e-5f);
            }
        }
}

TEST(DegreesOfFreedom, SingleAxisAngleScalesByItsSideLimitForEveryType)
{
    for (uint32_t type : {1u, 2u, 3u, 0u})
    {
        const Axes a = MakeAxes(type);
        OneJoint joint(a);
        for (int k = 0; k < 3; ++k)
            for (float angle : {0.35f, -0.45f})
            {
                (*joint.pose)[0].q = AboutFrameAxis(a, k, angle);
                const float4 v = joint.Get();
                // Dividing by the negated lower limit keeps the angle's sign. On axis 0, 0.35 /
                // 1.5 gives about 0.233 and -0.45 / 0.5 gives -0.9.
                const float expected = angle > 0 ? angle / Lane(a.m_LimitMax, k) : angle / -Lane(a.m_LimitMin, k);
                SCOPED_TRACE(testing::Message() << "type " << type << " axis " << k << " angle " << angle);
                // A turn about one axis must not leak into the other two lanes.
                for (int lane = 0; lane < 3; ++lane)
                    EXPECT_NEAR(lane == k ? expected : 0.0f, Lane(v, lane), 1e-5f);
                EXPECT_EQ(0.0f, v.w);
            }
    }
}

TEST(DegreesOfFreedom, NegativeSignFlipsTheValueExceptForEulerAngles)
{
    for (uint32_t type : {1u, 2u, 0u, 3u})
    {
        // One rotation serves both joints, since AboutFrameAxis reads only the pre and post
        // rotations and not the sign. Unflipped, 0.3 would meet the upper limit and give 0.3 /
        // 0.7, about 0.43, instead of -0.25.
        const Axes plain = MakeAxes(type);
        const Axes flipped = MakeAxes(type, {1, -1, 1, 1});
        OneJoint a(plain), b(flipped);
        (*a.pose)[0].q = (*b.pose)[0].q = AboutFrameAxis(plain, 1, 0.3f);
        // The sign turns the angle before the limits: -0.3 meets the lower limit of -1.2.
        const float expected = type == 3 ? a.Get().y : -0.3f / 1.2f;
        EXPECT_NEAR(expected, b.Get().y, 1e-6f) << "type " << type;
    }
}

TEST(DegreesOfFreedom, ZeroLimitMapsThatSideToZeroBothWays)
{
    // A zero limit cannot be used as a divisor, so the reading is compared with exactly 0 to rule
    // out infinity and NaN.
    Axes a = MakeAxes(1);
    a.m_LimitMin.z = 0.0f;
    a.m_LimitMax.x = 0.0f;
    OneJoint joint(a);
    (*joint.pose)[0].q = AboutFrameAxis(a, 2, -0.4f);
    EXPECT_EQ(0.0f, joint.Get().z);
    (*joint.pose)[0].q = AboutFrameAxis(a, 0, 0.4f);
    EXPECT_EQ(0.0f, joint.Get().x);
    // Both non-zero values fall on the sides whose limit is zero, so the node ends at its zero
    // rotation.
    SkeletonSetDoF(*joint.skeleton, *joint.pose, {0.7f, 0, -0.9f, 0}, 0);
    ExpectSameRotation(AboutFrameAxis(a, 1, 0.0f), (*joint.pose)[0].q);
}

TEST(DegreesOfFreedom, EulerNearTheYPoleReadsExactlyHalfPi)
{
    Axes a;
    a.m_Type = 3;
    // With limits of one, the scaling on reading divides by 1, and the values read back are plain
    // radians.
    a.m_LimitMin = {-1, -1, -1, 0};
    a.m_LimitMax = {1, 1, 1, 0};
    OneJoint joint(a);
    for (float sign : {1.0f, -1.0f})
    {
        // 0.001 rad from the pole, with both an X and a Z turn.
        SkeletonSetDoF(*joint.skeleton, *joint.pose, {0.2f, sign * (1.5707963f - 0.001f), 0.3f, 0}, 0);
        const float4 v = joint.Get();
        // The value written was about 1.5698, yet half pi comes back: y snaps to the pole and z is
        // given up. The 0.001 rad lost this way is why x gets the wider tolerance below.
        EXPECT_FLOAT_EQ(sign * 1.5707964f, v.y);
        EXPECT_EQ(0.0f, v.z);
        // At the pole X and Z turn about the same line: their combination lands on X.
        EXPECT_NEAR(sign > 0 ? 0.2f - 0.3f : 0.2f + 0.3f, v.x, 3e-3f);
    }
    // Type 3 takes values as radians, without limits.
    SkeletonSetDoF(*joint.skeleton, *joint.pose, {0.0f, 0.0f, 0.5f, 0}, 0);
    ExpectSameRotation(AxisAngle(0, 0, 1, 0.5f), (*joint.pose)[0].q);
}

TEST(DegreesOfFreedom, NodeWithoutAxesUsesRawTangents)
{
    OneJoint joint(MakeAxes(1));
    // The w of 5 is ignored and replaced by 1 before normalising. The length here is 1.1, so w
    // becomes 1 / 1.1, and xyz over w gives back 0.2, -0.4, 0.1.
    SkeletonSetDoF(*joint.skeleton, *joint.pose, {0.2f, -0.4f, 0.1f, 5.0f}, 1);
    ExpectNear(math::Normalize4({0.2f, -0.4f, 0.1f, 1.0f}), (*joint.pose)[1].q);
    ExpectNear({0.2f, -0.4f, 0.1f, 0.0f}, joint.Get(1));
}

TEST(DegreesOfFreedom, AlignNodeAxisKeepsTwistAndTakesTheReferenceDirection)
{
    const Axes a = MakeAxes(1);
    OneJoint joint(a);
    const float4 ref = AboutFrameAxis(a, 1, 0.5f);
    float4 q = ref;
    SkeletonAlignNodeAxis(*joint.skeleton, ref, q, 0);
    ExpectSameRotation(ref, q);

    // Without axes nothing changes.
    float4 untouched = AxisAngle(1, 0, 0, 0.3f);
    SkeletonAlignNodeAxis(*joint.skeleton, ref, untouched, 1);
    ExpectNear(AxisAngle(1, 0, 0, 0.3f), untouched, 0.0f);

    // A swing away: the bone axis comes back onto the reference's, the twist stays.
    float4 swung = math::QuatMul(ref, math::QuatMul(a.m_PostQ, math::QuatMul(AxisAngle(0, 0, 1, 0.6f),
                                                                              math::QuatMul(AxisAngle(1, 0, 0, 0.4f),
                                                                                            math::QuatConj(a.m_PostQ)))));
    // In the post-rotated frame, swung differs from ref by a 0.4 twist about x followed by a 0.6
    // swing about z; the swing is what moves the bone axis.
    SkeletonAlignNodeAxis(*joint.skeleton, ref, swung, 0);
    const float4 x{1, 0, 0, 0};
    ExpectNear(math::QuatRotate(math::QuatMul(ref, a.m_PostQ), x), math::QuatRotate(math::QuatMul(swung, a.m_PostQ), x));
}

TEST(DegreesOfFreedom, AlignOfOppositeBoneAxesIsAHalfTurnNotZero)
{
    Axes a;
    OneJoint joint(a);
    float4 q = AxisAngle(0, 0, 1, 3.14159265f); // bone axis -x against the reference's +x
    SkeletonAlignNodeAxis(*joint.skeleton, math::QuatIdentity(), q, 0);
    // The shortest arc between opposite directions has no unique axis, and the usual formula
    // yields a zero quaternion there. Unit length shows that a real half turn was chosen.
    EXPECT_NEAR(1.0f, math::Dot4(q, q), 1e-5f);
    ExpectNear({1, 0, 0, 0}, math::QuatRotate(q, {1, 0, 0, 0}));
}

TEST(DegreesOfFreedom, RationalTangentIsCloseAndClampedBelowTheAsymptote)
{
    for (float x : {-1.2f, -0.5f, 0.0f, 0.3f, 0.785398f, 1.3f})
        EXPECT_NEAR(std::tan(x), TanApprox({x, x, x, x}).x, 2e-4f * std::fabs(std::tan(x)) + 1e-6f) << x;
    // The true tangent of 10 is about 0.65, so a large finite result shows that the input was
    // clamped short of half pi, with its sign kept.
    const float4 far = TanApprox({-10.0f, 10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(far.x) && far.x < -1e3f) << far.x;
    EXPECT_TRUE(std::isfinite(far.y) && far.y > 1e3f) << far.y;
}
} // namespace velkado::skeleton
