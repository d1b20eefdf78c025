/*
 * Checks the arithmetic on whole human poses: mirroring, blending, adding, subtracting, weighting,
 * masked copying and layering. Most tests start from one sample pose with distinct values and
 * compare root, goals, muscles and hands together. Across the operations, translations and muscles
 * scale linearly, scale is raised to the weight as a power, and a weighted rotation has its vector
 * part multiplied and is then normalised. Masks select parts by bit, and what happens to an
 * unselected part differs: a copy resets it, a layer blend leaves it alone.
 */
#include "Runtime/Velkado/HumanPoseOps.h"
#include "Runtime/Velkado/XformMath.h"

#include "Tests/Support/Float4Expect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkado::human
{
namespace
{
using math::float4;
using TestSupport::ExpectNear;
using math::xform;

// The axis must have unit length and the angle is in radians. A quarter turn about y, for example,
// gives (0, 0.7071, 0, 0.7071).
float4 AxisAngle(float x, float y, float z, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return {x * s, y * s, z * s, std::cos(angle * 0.5f)};
}


// Scale, goal weights and the hands' m_Grab are not compared, so a test that cares about them has
// to check them itself.
void ExpectPosesNear(const HumanPose& expected, const HumanPose& actual, float tolerance = 1e-5f)
{
    ExpectNear(expected.m_RootX.t, actual.m_RootX.t, tolerance);
    ExpectNear(expected.m_RootX.q, actual.m_RootX.q, tolerance);
    for (uint32_t k = 0; k < kGoalCount; ++k)
    {
        ExpectNear(expected.m_GoalArray[k].m_X.t, actual.m_GoalArray[k].m_X.t, tolerance);
        ExpectNear(expected.m_GoalArray[k].m_X.q, actual.m_GoalArray[k].m_X.q, tolerance);
    }
    for (uint32_t i = 0; i < kBodyDoFCount; ++i)
        EXPECT_NEAR(expected.m_DoFArray[i], actual.m_DoFArray[i], tolerance) << i;
    for (uint32_t i = 0; i < kHandDoFCount; ++i)
    {
        EXPECT_NEAR(expected.m_LeftHandPose.m_DoFArray[i], actual.m_LeftHandPose.m_DoFArray[i], tolerance);
        EXPECT_NEAR(expected.m_RightHandPose.m_DoFArray[i], actual.m_RightHandPose.m_DoFArray[i], tolerance);
    }
}

// Every transform and muscle distinct, so that a swap or a lost sign shows.
HumanPose SamplePose()
{
    HumanPose pose;
    pose.m_RootX.t = {0.5f, 1.0f, -2.0f, 0.0f};
    pose.m_RootX.q = AxisAngle(0.6f, 0.8f, 0.0f, 0.7f);
    for (uint32_t k = 0; k < kGoalCount; ++k)
    {
        pose.m_GoalArray[k].m_X.t = {0.1f * float(k + 1), -0.3f, 0.2f * float(k), 0.0f};
        pose.m_GoalArray[k].m_X.q = AxisAngle(0.0f, 0.6f, 0.8f, 0.3f + 0.2f * float(k));
        // Goal 0 gets weight 0 and goal 1 gets 0.25, so a mirror that wrongly swapped the weights
        // would be noticed.
        pose.m_GoalArray[k].m_WeightT = 0.25f * float(k);
    }
    for (uint32_t i = 0; i < kBodyDoFCount; ++i)
        pose.m_DoFArray[i] = 0.01f * float(i) - 0.2f;
    for (uint32_t i = 0; i < kHandDoFCount; ++i)
    {
        // The hands differ in sign and size: entry 5 is 0.15 on the left and -0.10 on the right.
        pose.m_LeftHandPose.m_DoFArray[i] = 0.03f * float(i);
        pose.m_RightHandPose.m_DoFArray[i] = -0.02f * float(i);
    }
    return pose;
}

// A default mask selects everything, and the listed bits are taken out of it. Bits 0 to 31 live in
// word0 and 32 to 63 in word1, so bit 40 clears bit 8 of word1.
HumanPoseMask MaskWithout(std::initializer_list<uint32_t> bits)
{
    HumanPoseMask mask;
    for (uint32_t bit : bits)
        (bit < 32 ? mask.word0 : mask.word1) &= ~(1u << (bit % 32));
    return mask;
}
} // namespace

// Paired muscles change places: 18 with 26, eight apart, and 34 with 43, nine apart. Muscle 1 has
// no partner and changes sign instead, as does the root's x.
TEST(HumanPoseOps, MirrorTwiceRestoresAndSwapsSidesOnce)
{
    const HumanPose original = SamplePose();
    HumanPose pose = original;
    HumanPoseMirror(pose);
    EXPECT_FLOAT_EQ(original.m_DoFArray[18], pose.m_DoFArray[26]);
    EXPECT_FLOAT_EQ(original.m_DoFArray[43], pose.m_DoFArray[34]);
    EXPECT_FLOAT_EQ(-original.m_DoFArray[1], pose.m_DoFArray[1]);
    EXPECT_FLOAT_EQ(original.m_LeftHandPose.m_DoFArray[5], pose.m_RightHandPose.m_DoFArray[5]);
    EXPECT_FLOAT_EQ(-original.m_RootX.t.x, pose.m_RootX.t.x);
    // A mirrored foot is (z, w, x, y) of the other foot's rotation, a hand (-y, -x, w, z).
    const float4 foot = original.m_GoalArray[1].m_X.q, hand = original.m_GoalArray[3].m_X.q;
    ExpectNear({foot.z, foot.w, foot.x, foot.y}, pose.m_GoalArray[0].m_X.q);
    ExpectNear({-hand.y, -hand.x, hand.w, hand.z}, pose.m_GoalArray[2].m_X.q);
    EXPECT_EQ(original.m_GoalArray[0].m_WeightT, pose.m_GoalArray[0].m_WeightT); // weights stay put

    HumanPoseMirror(pose);
    ExpectPosesNear(original, pose);
}

// The target starts out filled, which shows that a blend of zero poses overwrites it. The arrays
// may be null because the count is zero.
TEST(HumanPoseOps, BlendOfNoPosesIsTheIdentity)
{
    HumanPose pose = SamplePose();
    HumanPoseBlend(pose, nullptr, nullptr, 0);
    ExpectPosesNear(HumanPose{}, pose);
}

TEST(HumanPoseOps, BlendAlignsOppositeQuaternionsAndFillsUnusedWeightWithIdentity)
{
    HumanPose a, b;
    a.m_RootX.q = AxisAngle(0, 1, 0, 1.2f);
    // Added with equal weights, q and -q would cancel to zero and leave nothing to normalise, so
    // the blend has to flip one of them first.
    b.m_RootX.q = -a.m_RootX.q; // the same rotation
    a.m_DoFArray[3] = 1.0f;
    b.m_DoFArray[3] = 3.0f;
    const HumanPose* poses[] = {&a, &b};
    const float halves[] = {0.5f, 0.5f};
    HumanPose result;
    HumanPoseBlend(result, poses, halves, 2);
    ExpectNear(a.m_RootX.q, result.m_RootX.q);
    EXPECT_FLOAT_EQ(2.0f, result.m_DoFArray[3]);

    // Half a weight left over: a quarter turn blends halfway toward the identity.
    a.m_RootX.q = AxisAngle(0, 1, 0, 1.5707963f);
    const float half[] = {0.5f};
    HumanPoseBlend(result, poses, half, 1);
    // The missing 0.5 goes to the identity: half of (0, 0.7071, 0, 0.7071) plus half of (0, 0, 0,
    // 1) is (0, 0.3536, 0, 0.8536), which normalises to (0, 0.3827, 0, 0.9239), an eighth of a
    // turn.
    ExpectNear(AxisAngle(0, 1, 0, 0.7853982f), result.m_RootX.q);
}

TEST(HumanPoseOps, SubtractingAPoseFromItselfInPlaceGivesIdentityAndZeros)
{
    HumanPose pose = SamplePose();
    // The result is the same object as both operands, so each value must be read before it is
    // overwritten.
    HumanPoseSub(pose, pose, pose);
    ExpectPosesNear(HumanPose{}, pose);
}

TEST(HumanPoseOps, SubUndoesAdd)
{
    const HumanPose a = SamplePose();
    HumanPose b;
    b.m_RootX.t = {1, 2, 3, 0};
    // This turn is about a different axis from the root turn in a, so the two do not commute and
    // composing them in the wrong order would not give b back.
    b.m_RootX.q = AxisAngle(1, 0, 0, 0.4f);
    b.m_GoalArray[2].m_X.t = {0, 0, 1, 0};
    b.m_DoFArray[10] = 0.5f;
    HumanPose sum;
    HumanPoseAdd(sum, a, b);
    EXPECT_FLOAT_EQ(a.m_DoFArray[10] + 0.5f, sum.m_DoFArray[10]);
    HumanPoseSub(sum, sum, a); // a⁻¹ ∘ (a ∘ b)
    ExpectPosesNear(b, sum);
}

// Goal 1 traces the rule at weight 0.5. Translation 2 becomes 1, and scale 4 becomes its square
// root, 2. The quaternion's vector part drops from 0.6 to 0.3 while w stays 0.8, and the result is
// normalised to about (0.351, 0, 0, 0.936).
TEST(HumanPoseOps, WeightScalesTranslationRotationVectorAndMuscles)
{
    HumanPose source;
    source.m_GoalArray[1].m_X.t = {2, 0, 0, 0};
    source.m_GoalArray[1].m_X.q = {0.6f, 0, 0, 0.8f};
    source.m_GoalArray[1].m_X.s = {4, 1, 1, 1};
    source.m_DoFArray[0] = 0.8f;
    HumanPose result;
    HumanPoseWeight(result, source, 0.5f);
    ExpectNear({1, 0, 0, 0}, result.m_GoalArray[1].m_X.t);
    ExpectNear(math::Normalize4({0.3f, 0, 0, 0.8f}), result.m_GoalArray[1].m_X.q);
    ExpectNear({2, 1, 1, 1}, result.m_GoalArray[1].m_X.s);
    EXPECT_FLOAT_EQ(0.4f, result.m_DoFArray[0]);
}

TEST(HumanPoseOps, MaskedCopyClearsWhatTheMaskLeavesOut)
{
    HumanPose source = SamplePose();
    source.m_LeftHandPose.m_Grab = 0.75f;
    HumanPose destination = SamplePose();
    destination.m_LeftHandPose.m_Grab = 0.5f;
    // The destination is a filled pose, so the zeros and identities below prove that parts outside
    // the mask are reset and do not keep their old values.
    HumanPoseCopy(destination, source, MaskWithout({kMaskLeftHandBit, kMaskGoalBit + 2, kMaskDoFBit + 7, kMaskRootBit}));
    EXPECT_EQ(0.0f, destination.m_LeftHandPose.m_DoFArray[4]);
    EXPECT_EQ(0.5f, destination.m_LeftHandPose.m_Grab); // only the DoFs are a copy's business
    EXPECT_EQ(source.m_RightHandPose.m_DoFArray[4], destination.m_RightHandPose.m_DoFArray[4]);
    EXPECT_EQ(xform{}, destination.m_GoalArray[2].m_X);
    EXPECT_EQ(source.m_GoalArray[1].m_X, destination.m_GoalArray[1].m_X);
    EXPECT_EQ(0.0f, destination.m_DoFArray[7]);
    EXPECT_EQ(source.m_DoFArray[8], destination.m_DoFArray[8]);
    EXPECT_EQ(xform{}, destination.m_RootX);

    HumanPose full;
    HumanPoseCopy(full, source, HumanPoseMask{});
    ExpectPosesNear(source, full, 0.0f);
}

TEST(HumanPoseOps, LayerBlendsByWeightAndMask)
{
    const HumanPose source = SamplePose();
    const HumanPose start;
    // A weight of zero or less must leave the destination exactly as it was, hence the zero
    // tolerance. A negative weight does not subtract.
    for (float w : {0.0f, -1.0f})
    {
        HumanPose destination;
        HumanPoseBlendOverride(destination, source, w, HumanPoseMask{});
        HumanPoseBlendAdditive(destination, source, w, HumanPoseMask{});
        ExpectPosesNear(start, destination, 0.0f);
    }
    HumanPose copied;
    HumanPoseBlendOverride(copied, source, 1.0f, HumanPoseMask{});
    ExpectPosesNear(source, copied, 0.0f);

    HumanPose half;
    // Muscle 3 moves halfway from 0 to -0.17, giving -0.085. Muscle 4 is masked out and keeps the
    // destination's 0.
    HumanPoseBlendOverride(half, source, 0.5f, MaskWithout({kMaskDoFBit + 4}));
    EXPECT_FLOAT_EQ(0.5f * source.m_DoFArray[3], half.m_DoFArray[3]);
    EXPECT_EQ(0.0f, half.m_DoFArray[4]);

    // Additive with weight 2: t doubled, the rotation's vector part doubled, scale squared.
    HumanPose add, delta;
    delta.m_RootX.t = {1, 0, 0, 0};
    delta.m_RootX.q = {0.1f, 0, 0, 0.995f};
    delta.m_RootX.s = {2, 2, 2, 1};
    delta.m_DoFArray[0] = 0.25f;
    // An additive weight above 1 is used as it is, not cut down to 1.
    HumanPoseBlendAdditive(add, delta, 2.0f, HumanPoseMask{});
    ExpectNear({2, 0, 0, 0}, add.m_RootX.t);
    ExpectNear(math::Normalize4({0.2f, 0, 0, 0.995f}), add.m_RootX.q);
    ExpectNear({4, 4, 4, 1}, add.m_RootX.s);
    EXPECT_FLOAT_EQ(0.5f, add.m_DoFArray[0]);
}

// Normalising a zero quaternion would divide by a zero length and spread NaN through the pose.
// Weighting, adding and mirroring must each pass the zero through unchanged.
TEST(HumanPoseOps, ZeroGoalQuaternionStaysZero)
{
    HumanPose pose;
    pose.m_GoalArray[0].m_X.q = {0, 0, 0, 0};
    HumanPose result;
    HumanPoseWeight(result, pose, 0.5f);
    ExpectNear({0, 0, 0, 0}, result.m_GoalArray[0].m_X.q, 0.0f);
    HumanPoseAdd(result, pose, HumanPose{});
    ExpectNear({0, 0, 0, 0}, result.m_GoalArray[0].m_X.q, 0.0f);
    HumanPoseMirror(pose);
    // Mirroring exchanges the feet, so the zero from goal 0 turns up in goal 1.
    ExpectNear({0, 0, 0, 0}, pose.m_GoalArray[1].m_X.q, 0.0f);
}
} // namespace velkado::human
