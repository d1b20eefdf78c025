/*
 * Exercises a two-segment limb solver and the routines that hand twist from one limb bone to the
 * next, on a sample human skeleton. A test edits local transforms through a rig, refreshes the
 * global pose where it is needed, runs a routine and compares the outcome. The local pose is the
 * source of truth: positions and global rotations are read after being recomputed from it. The
 * routines that split, move or distribute twist take a scratch pose and no global one, so an edit
 * of the local pose can go straight into them.
 */
#include "Runtime/Velkado/HumanTwist.h"
#include "Runtime/Velkado/SkeletonDoF.h"
#include "Runtime/Velkado/XformMath.h"
#include "Tests/Support/SampleHumanoid.h"

#include "Tests/Support/Float4Expect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkado::human
{
namespace
{
using math::float4;
using TestSupport::ExpectNear;
using TestSupport::ExpectSameRotation;
using skeleton::SkeletonPose;
using TestSupport::AxisAngle;
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;
using TestSupport::ScopedPose;



// Member order matters: the builder and the allocator come first because the sample human and the
// three poses are made from them, and so they also outlive those during destruction.
struct Rig
{
    ConstantBuilder b;
    CountingAllocator allocator;
    TestSupport::SampleHumanoid h = TestSupport::BuildSampleHumanoid(b);
    ScopedPose local{allocator, h.Skeleton()};
    ScopedPose global{allocator, h.Skeleton()};
    ScopedPose scratch{allocator, h.Skeleton()};

    Rig()
    {
        skeleton::SkeletonPoseCopy(*h.human->m_SkeletonPose, *local);
        Refresh();
    }
    // Writing through Local() leaves the global pose stale until this runs, so call it before
    // Position(), GlobalQ() or a solver that reads the global pose.
    void Refresh() { skeleton::SkeletonPoseComputeGlobal(h.Skeleton(), *local, *global); }
    float4 Position(int32_t bone) { return global[uint32_t(h.Node(bone))].t; }
    float4 GlobalQ(int32_t bone) { return global[uint32_t(h.Node(bone))].q; }
    math::xform& Local(int32_t bone) { return local[uint32_t(h.Node(bone))]; }
    // Recomputes the global pose after solving, so the positions a test reads follow from the
    // local rotations that the solver left behind.
    void LegIK(const float4& goal, float weight)
    {
        skeleton::SkeletonLimbIK(h.Skeleton(), h.Node(kLeftUpperLeg), h.Node(kLeftLowerLeg), h.Node(kLeftFoot), goal,
                                 weight, *local, *global);
        Refresh();
    }
};

float Distance(const float4& a, const float4& b)
{
    return math::Length3(a - b);
}
} // namespace

TEST(LimbIK, ReachableGoalIsReachedFromAStraightLeg)
{
    // The leg hangs straight at rest, so the bend has no plane of its own: it takes the knee's
    // axes frame z axis, and the foot still lands on the goal.
    for (const float4 goal : {float4{-0.1f, 0.4f, 0.3f, 0}, float4{0.1f, 0.5f, -0.2f, 0}, float4{-0.1f, 0.8f, 0.0f, 0}})
    {
        // A new rig for each goal, since the case under test is a leg that is still straight when
        // the solver starts.
        Rig rig;
        const float4 hip = rig.Local(kLeftUpperLeg).t;
        rig.LegIK(goal, 1.0f);
        ExpectNear(goal, rig.Position(kLeftFoot), 1e-4f);
        ExpectNear(hip, rig.Local(kLeftUpperLeg).t, 0.0f); // the top node only turns
        // The upper segment keeps its 0.45 length, so the foot got to the goal by turning the
        // bones and not by stretching them.
        EXPECT_NEAR(0.45f, Distance(rig.Position(kLeftUpperLeg), rig.Position(kLeftLowerLeg)), 1e-5f);
    }
}

TEST(LimbIK, BentLegReachesAndFarGoalStraightensTowardIt)
{
    Rig rig;
    // Bending the knee by 0.8 radians gives the limb a bend plane of its own, unlike the straight
    // leg of the test above.
    rig.Local(kLeftLowerLeg).q = AxisAngle(1, 0, 0, 0.8f);
    rig.Refresh();
    const float4 goal{-0.2f, 0.3f, 0.25f, 0};
    rig.LegIK(goal, 1.0f);
    ExpectNear(goal, rig.Position(kLeftFoot), 1e-4f);

    // Two segments of 0.45 span at most 0.9, and this goal is farther away, so the foot is
    // expected 0.9 from the hip on the line towards it.
    const float4 far{-0.1f, 1.0f - 2.0f, 1.0f, 0};
    rig.LegIK(far, 1.0f);
    const float4 hip = rig.Position(kLeftUpperLeg);
    const float4 toGoal = math::Normalize3(far - hip);
    ExpectNear(hip + toGoal * 0.9f, rig.Position(kLeftFoot), 1e-4f);
}

TEST(LimbIK, WeightZeroRestoresTheLimb)
{
    Rig rig;
    rig.Local(kLeftLowerLeg).q = AxisAngle(1, 0, 0, 0.8f);
    rig.Local(kLeftUpperLeg).q = AxisAngle(0, 0, 1, 0.2f);
    rig.Refresh();
    const float4 top = rig.Local(kLeftUpperLeg).q, middle = rig.Local(kLeftLowerLeg).q;
    // The goal differs from the foot's present place, so a weight that was ignored would show up
    // as changed rotations.
    rig.LegIK({0.3f, 0.2f, 0.4f, 0}, 0.0f);
    ExpectSameRotation(top, rig.Local(kLeftUpperLeg).q);
    ExpectSameRotation(middle, rig.Local(kLeftLowerLeg).q);
}

TEST(LimbIK, ZeroLengthSegmentLeavesTheLimbAsItIs)
{
    Rig rig;
    // With the foot on top of the knee the lower segment has no length and so no direction to
    // turn. The exact comparisons below ask for untouched transforms, not merely close ones.
    rig.Local(kLeftFoot).t = {0, 0, 0, 0};
    rig.Refresh();
    const math::xform top = rig.Local(kLeftUpperLeg), middle = rig.Local(kLeftLowerLeg);
    const float4 goal{-0.1f, 0.6f, 0.2f, 0};
    rig.LegIK(goal, 1.0f);
    EXPECT_EQ(top, rig.Local(kLeftUpperLeg));
    EXPECT_EQ(middle, rig.Local(kLeftLowerLeg));
    skeleton::SkeletonLimbStretch(rig.h.Skeleton(), rig.h.Node(kLeftUpperLeg), rig.h.Node(kLeftLowerLeg),
                                  rig.h.Node(kLeftFoot), goal, {0.1f, 0.1f, 0.1f, 0.1f}, *rig.local, *rig.global);
    EXPECT_EQ(middle, rig.Local(kLeftLowerLeg));
}

TEST(LimbIK, StretchStartsAtOneMinusSAndFullAtOnePlusS)
{
    const float s = 0.2f;
    // The ratio is goal distance over the limb length of 0.9, and the ramp runs from 0.8 to 1.2
    // for s = 0.2. Halfway, at 1.0, the factor is 1.05, a quarter of the full 0.2 and not half, so
    // the ramp is not linear. Past 1.2 it stays at 1.2.
    struct Case
    {
        float ratio, factor;
    } cases[] = {{0.7f, 1.0f}, {0.8f, 1.0f}, {1.0f, 1.0f + s / 4.0f}, {1.2f, 1.0f + s}, {3.0f, 1.0f + s}};
    for (const Case& c : cases)
    {
        Rig rig;
        const float4 goal = rig.Position(kLeftUpperLeg) + float4{0, -0.9f * c.ratio, 0, 0};
        skeleton::SkeletonLimbStretch(rig.h.Skeleton(), rig.h.Node(kLeftUpperLeg), rig.h.Node(kLeftLowerLeg),
                                      rig.h.Node(kLeftFoot), goal, {s, s, s, s}, *rig.local, *rig.global);
        // Both segments take the same factor: at ratio 1.0 each offset goes from -0.45 to -0.4725.
        EXPECT_NEAR(-0.45f * c.factor, rig.Local(kLeftLowerLeg).t.y, 1e-5f) << c.ratio;
        EXPECT_NEAR(-0.45f * c.factor, rig.Local(kLeftFoot).t.y, 1e-5f) << c.ratio;
    }
}

TEST(LimbTwist, SplitKeepsTheShareAndTheLowerBoneGlobalRotation)
{
    // The right arm's axes are the identity, so twist is a turn about x.
    Rig rig;
    rig.Local(kRightUpperArm).q = AxisAngle(1, 0, 0, 0.5f);
    rig.Local(kRightLowerArm).q = AxisAngle(0, 0, 1, 0.3f);
    rig.Refresh();
    // Taken before the split, because the twist handed down has to cancel out in the lower bone's
    // global rotation.
    const float4 lowerGlobal = rig.GlobalQ(kRightLowerArm);
    HumanSplitBoneTwist(*rig.h.human, *rig.local, *rig.scratch, kRightUpperArm, kRightLowerArm, {0.2f, 0.2f, 0.2f, 0.2f});
    // A share of 0.2 keeps 0.2 × 0.5 = 0.1 on the upper arm and leaves 0.4 to hand down.
    ExpectSameRotation(AxisAngle(1, 0, 0, 0.1f), rig.Local(kRightUpperArm).q);
    rig.Refresh();
    ExpectSameRotation(lowerGlobal, rig.GlobalQ(kRightLowerArm));
    // The 0.4 handed down sits on the lower bone ahead of its own swing.
    ExpectSameRotation(math::QuatMul(AxisAngle(1, 0, 0, 0.4f), AxisAngle(0, 0, 1, 0.3f)), rig.Local(kRightLowerArm).q);

    // Share 1 changes nothing; a twist beyond the ±1 limits is still scaled linearly.
    rig.Local(kRightUpperArm).q = AxisAngle(1, 0, 0, 1.6f);
    HumanSplitBoneTwist(*rig.h.human, *rig.local, *rig.scratch, kRightUpperArm, kRightLowerArm, {1, 1, 1, 1});
    ExpectSameRotation(AxisAngle(1, 0, 0, 1.6f), rig.Local(kRightUpperArm).q);
    HumanSplitBoneTwist(*rig.h.human, *rig.local, *rig.scratch, kRightUpperArm, kRightLowerArm, {0.5f, 0.5f, 0.5f, 0.5f});
    ExpectSameRotation(AxisAngle(1, 0, 0, 0.8f), rig.Local(kRightUpperArm).q);
}

TEST(LimbTwist, EndTwistMovesOntoTheMiddleBone)
{
    Rig rig;
    rig.Local(kRightLowerArm).q = AxisAngle(1, 0, 0, 0.3f);
    rig.Local(kRightHand).q = AxisAngle(1, 0, 0, 0.5f);
    HumanMoveEndTwistToMid(*rig.h.human, *rig.local, *rig.scratch, kRightLowerArm, kRightHand);
    // The hand's 0.5 joins the 0.3 already there. The hand held nothing but twist, so the identity
    // remains on it.
    ExpectSameRotation(AxisAngle(1, 0, 0, 0.8f), rig.Local(kRightLowerArm).q);
    ExpectSameRotation(math::QuatIdentity(), rig.Local(kRightHand).q);

    // Neutral bones stay neutral.
    Rig still;
    HumanMoveEndTwistToMid(*still.h.human, *still.local, *still.scratch, kLeftLowerLeg, kLeftFoot);
    ExpectSameRotation(math::QuatIdentity(), still.Local(kLeftLowerLeg).q);
    ExpectSameRotation(math::QuatIdentity(), still.Local(kLeftFoot).q);
}

TEST(LimbTwist, DistributeUsesTheSharesLowerBonesFirst)
{
    Rig rig;
    rig.h.human->m_ArmTwist = 0.5f;
    rig.h.human->m_ForeArmTwist = 0.2f;
    rig.Local(kRightUpperArm).q = AxisAngle(1, 0, 0, 0.6f);
    rig.Local(kRightLowerArm).q = AxisAngle(1, 0, 0, 0.5f);
    // Order decides the numbers: the lower arm's 0.5 splits into 0.1 kept and 0.4 for the hand
    // before the upper arm passes 0.3 down. Upper arm first would make the lower arm 0.8, leaving
    // 0.16 there and 0.64 on the hand.
    HumanDistributeTwist(*rig.h.human, *rig.local, *rig.scratch);
    // Lower arm: keeps 0.2 × 0.5 and then takes half of the upper arm's 0.6.
    ExpectSameRotation(AxisAngle(1, 0, 0, 0.3f), rig.Local(kRightUpperArm).q);
    ExpectSameRotation(AxisAngle(1, 0, 0, 0.1f + 0.3f), rig.Local(kRightLowerArm).q);
    ExpectSameRotation(AxisAngle(1, 0, 0, 0.4f), rig.Local(kRightHand).q);
}

TEST(LimbTwist, AbsentBoneOrMissingAxesSkipsTheLimb)
{
    Rig rig;
    rig.Local(kRightUpperArm).q = AxisAngle(1, 0, 0, 0.6f);
    rig.Local(kLeftUpperLeg).q = AxisAngle(0, 1, 0, 0.6f);
    const math::xform arm = rig.Local(kRightUpperArm), leg = rig.Local(kLeftUpperLeg);
    // Breaks two limbs in different ways: the left leg loses the axes of its middle bone, and the
    // right arm loses its middle bone altogether.
    rig.h.Skeleton().m_Node[uint32_t(rig.h.Node(kLeftLowerLeg))].m_AxesId = -1;
    rig.h.Remove(kRightLowerArm);
    HumanDistributeTwist(*rig.h.human, *rig.local, *rig.scratch);
    EXPECT_EQ(arm, rig.Local(kRightUpperArm));
    EXPECT_EQ(leg, rig.Local(kLeftUpperLeg));
    EXPECT_FALSE(HumanLimbReady(*rig.h.human, 0));
    EXPECT_FALSE(HumanLimbReady(*rig.h.human, 3));
    EXPECT_TRUE(HumanLimbReady(*rig.h.human, 2));
    // Limb 3 is the arm without its lower bone, so the goal rotation is not applied and the hand
    // keeps its identity exactly.
    HumanSetGoalEndRotation(*rig.h.human, AxisAngle(0, 1, 0, 1.0f), 3, *rig.local, *rig.global, *rig.scratch);
    EXPECT_EQ(math::xform{}.q, rig.Local(kRightHand).q);
}
} // namespace velkado::human
