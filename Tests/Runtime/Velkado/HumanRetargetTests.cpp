/*
 * Tests the two steps that turn a human pose into bone rotations: retargeting, which applies
 * muscles and places the body's centre on the root, and IK, which then bends spine, head and limbs
 * toward weighted targets. A small solver fixture holds the input and output poses together with
 * local, global and scratch skeleton poses. Retargeting fills the output pose's transforms and
 * muscles; a test then sets goals and weights there and runs IK. Local rotations are the result,
 * and globals are derived from them, so globals must be recomputed after each change before
 * positions are read.
 */
#include "Runtime/Velkado/HumanBody.h"
#include "Runtime/Velkado/HumanRetarget.h"
#include "Runtime/Velkado/SkeletonDoF.h"
#include "Runtime/Velkado/XformMath.h"
#include "Tests/Support/Float4Expect.h"
#include "Tests/Support/SampleHumanoid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkado::human
{
namespace
{
using math::float4;
using math::xform;
using TestSupport::AxisAngle;
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;
using TestSupport::ExpectNear;
using TestSupport::ExpectSameRotation;
using TestSupport::ScopedPose;

// The rest pose's centre of mass with the fixture's masses.
constexpr float kRestCentreY = 1.065f;

// The skeleton poses need both the allocator and the humanoid, so they are declared after them
// and, being destroyed in reverse order, are released first.
struct Solver
{
    ConstantBuilder b;
    CountingAllocator allocator;
    TestSupport::SampleHumanoid h = TestSupport::BuildSampleHumanoid(b);
    ScopedPose local{allocator, h.Skeleton()};
    ScopedPose global{allocator, h.Skeleton()};
    ScopedPose scratch{allocator, h.Skeleton()};
    HumanPose in, out;

    void Retarget(const HumanPose* ref = nullptr, const xform& avatarX = xform{})
    {
        HumanRetargetTo(*h.human, in, ref, avatarX, out, *local, *global);
        Refresh();
    }
    void Refresh() { skeleton::SkeletonPoseComputeGlobal(h.Skeleton(), *local, *global); }
    void IK()
    {
        // IK reads bone positions from the global pose, and a test may have edited local rotations
        // since the last update. The second refresh brings the globals in line with what IK
        // changed.
        Refresh();
        HumanIK(*h.human, out, *local, *global, *scratch);
        Refresh();
    }
    float4 Position(int32_t bone) { return global[uint32_t(h.Node(bone))].t; }
    float4 GlobalQ(int32_t bone) { return global[uint32_t(h.Node(bone))].q; }
    // The bone's rotation in its muscle axes, as opposed to its plain node rotation. Goal
    // rotations are measured in this frame, and the head looks along its negative y axis.
    float4 Frame(int32_t bone) { return HumanAxesFrame(*h.human, h.Node(bone), GlobalQ(bone)); }
    float4 DoF(int32_t bone)
    {
        float4 v;
        skeleton::SkeletonGetDoF(v, h.Skeleton(), *local, h.Node(bone));
        return v;
    }
};

void SetSomeMuscles(HumanPose& pose)
{
    // The sine keeps all values within 0.2 of zero while making neighbouring muscles differ.
    for (uint32_t i = 0; i < kBodyDoFCount; ++i)
        pose.m_DoFArray[i] = 0.2f * std::sin(float(i) * 1.7f);
}
} // namespace

// The body transform is measured again from the finished bones and must match the requested root.
// With bent muscles the centre of mass is not where it is at rest, so this holds only if the hips
// were shifted to make up for it.
TEST(HumanRetarget, BodyCentreLandsOnTheRoot)
{
    Solver s;
    SetSomeMuscles(s.in);
    s.in.m_RootX.t = {0.3f, 0.9f, -0.2f, 0};
    s.in.m_RootX.q = AxisAngle(0, 1, 0, 0.6f);
    const xform avatarX = {{1, 0, 2, 0}, AxisAngle(0, 1, 0, -0.3f), {1, 1, 1, 1}};
    s.Retarget(nullptr, avatarX);
    const xform root = math::ComposeXform(avatarX, s.in.m_RootX);
    ExpectNear(root.t, s.out.m_RootX.t);
    const xform body = HumanComputeBodyX(*s.h.human, *s.global);
    ExpectNear(s.out.m_RootX.t, body.t, 1e-5f);
    ExpectSameRotation(s.out.m_RootX.q, body.q, 1e-5f);
}

TEST(HumanRetarget, ScaleDoublesTranslationsBeforeTheAvatarTransform)
{
    Solver s;
    s.h.human->m_Scale = 2.0f;
    s.in.m_RootX.t = {0.1f, 0.5f, 0.2f, 0};
    s.in.m_RootX.q = AxisAngle(1, 0, 0, 0.2f);
    s.in.m_GoalArray[3].m_X.t = {0.4f, 1.0f, 0.0f, 0};
    s.in.m_GoalArray[3].m_X.q = AxisAngle(0, 0, 1, 0.5f);
    const xform avatarX = {{1, 0, 0, 0}, math::QuatIdentity(), {1, 1, 1, 1}};
    s.Retarget(nullptr, avatarX);
    // Scale first, then offset: 2 * (0.1, 0.5, 0.2) + (1, 0, 0) = (1.2, 1.0, 0.4). The other order
    // would give an x of 2.2.
    ExpectNear({1.2f, 1.0f, 0.4f, 0}, s.out.m_RootX.t);
    ExpectSameRotation(s.in.m_RootX.q, s.out.m_RootX.q);
    ExpectNear({1.8f, 2.0f, 0.0f, 0}, s.out.m_GoalArray[3].m_X.t);
    ExpectSameRotation(s.in.m_GoalArray[3].m_X.q, s.out.m_GoalArray[3].m_X.q);
}

TEST(HumanRetarget, FootGoalsMoveBackByTheFootLengthAndTheRestStays)
{
    Solver s;
    s.h.AxesOf(kLeftFoot).m_Length = 0.12f;
    for (uint32_t k = 0; k < kGoalCount; ++k)
        s.in.m_GoalArray[k].m_X.t = {0.5f, 0.2f, 0.3f, 0};
    s.out.m_GoalArray[0].m_WeightT = 0.7f;
    s.out.m_LookAtWeight = {0.1f, 0.2f, 0.3f, 0.4f};
    s.Retarget();
    // A foot goal moves back along its own x axis by the length of that foot: 0.5 - 0.12 = 0.38 on
    // the left. The rotation is the identity here, so this is also world x. Hand goals are not
    // shifted.
    ExpectNear({0.38f, 0.2f, 0.3f, 0}, s.out.m_GoalArray[0].m_X.t);
    ExpectNear({0.4f, 0.2f, 0.3f, 0}, s.out.m_GoalArray[1].m_X.t); // the fixture's length 0.1
    ExpectNear({0.5f, 0.2f, 0.3f, 0}, s.out.m_GoalArray[2].m_X.t);
    // Weights and look-at settings already in the output must survive, since retargeting fills in
    // just transforms and muscles.
    EXPECT_EQ(0.7f, s.out.m_GoalArray[0].m_WeightT);
    ExpectNear({0.1f, 0.2f, 0.3f, 0.4f}, s.out.m_LookAtWeight, 0.0f);
}

TEST(HumanRetarget, ReferencePoseGivesMusclesAndGoalsWhileHipsFollowTheInput)
{
    Solver s;
    SetSomeMuscles(s.in);
    HumanPose ref;
    ref.m_DoFArray[10] = 0.4f;
    ref.m_GoalArray[2].m_X.t = {0.3f, 0.3f, 0.3f, 0};
    s.Retarget(&ref);
    const xform hips = s.local[uint32_t(s.h.Node(kHips))];
    EXPECT_EQ(0.4f, s.out.m_DoFArray[10]);
    // The input has a nonzero muscle 11, so a zero here shows that the reference replaces all of
    // the input's muscles, not just those it sets.
    EXPECT_EQ(0.0f, s.out.m_DoFArray[11]);
    ExpectNear(ref.m_GoalArray[2].m_X.t, s.out.m_GoalArray[2].m_X.t);
    EXPECT_NEAR(0.4f, s.DoF(kHead).y, 2e-5f);

    // A second solver with the same input and no reference supplies the expected hips. They match
    // because the hips are placed from the input's own muscles before the reference pose is
    // applied.
    Solver plain;
    SetSomeMuscles(plain.in);
    plain.Retarget();
    const xform expected = plain.local[uint32_t(plain.h.Node(kHips))];
    ExpectNear(expected.t, hips.t);
    ExpectSameRotation(expected.q, hips.q);
}

// Targets are set but all weights are zero. The comparison is exact, so even a rebuild of the
// rotations that changed the last digits would fail.
TEST(HumanIK, NoWeightsLeaveThePoseAlone)
{
    Solver s;
    SetSomeMuscles(s.in);
    s.in.m_RootX.t = {0, kRestCentreY, 0, 0};
    s.Retarget();
    s.out.m_LookAtPosition = {1, 1, 1, 0};
    s.out.m_GoalArray[0].m_X.t = {0, 0.5f, 0.5f, 0};
    std::vector<xform> before(s.local.pose->m_X.Get(), s.local.pose->m_X.Get() + s.local.pose->m_Count);
    s.IK();
    for (uint32_t i = 0; i < s.local.pose->m_Count; ++i)
        EXPECT_EQ(before[i], s.local[i]) << i;
}

TEST(HumanIK, BodyLookAtSplitsBetweenSpineAndChest)
{
    for (bool chest : {true, false})
    {
        Solver s;
        if (!chest)
            s.h.Remove(kChest);
        s.in.m_RootX.t = {0, kRestCentreY, 0, 0};
        s.Retarget();
        s.Refresh();
        s.out.m_LookAtPosition = {1.0f, 1.6f, 1.0f, 0};
        // The y component is the body's share of the look-at.
        s.out.m_LookAtWeight = {0, 0.8f, 0, 0};
        float4 expected;
        // With a chest the spine takes half the body weight, 0.4 of 0.8. Without one it takes the
        // full 0.8.
        HumanLookAtDelta(expected, s.Position(kSpine), s.Position(kHead), s.Frame(kHead), {0, 1, 0, 0},
                         s.out.m_LookAtPosition, {chest ? 0.4f : 0.8f, chest ? 0.4f : 0.8f, chest ? 0.4f : 0.8f, 0});
        const float4 spineBefore = s.GlobalQ(kSpine);
        s.IK();
        SCOPED_TRACE(chest ? "with chest" : "without chest");
        // The look-at turn is a rotation in world space, so it multiplies the bone's global
        // rotation from the left.
        ExpectSameRotation(math::QuatMul(expected, spineBefore), s.GlobalQ(kSpine));
        if (chest)
        {
            // The chest then turns with the whole weight from where the spine left it.
            Solver t;
            t.in.m_RootX.t = {0, kRestCentreY, 0, 0};
            t.Retarget();
            // Copying the spine's solved rotation into an otherwise fresh pose recreates the state
            // the chest step starts from: spine turned, chest and head not yet turned themselves.
            t.local[uint32_t(t.h.Node(kSpine))].q = s.local[uint32_t(s.h.Node(kSpine))].q;
            t.Refresh();
            float4 chestTurn;
            HumanLookAtDelta(chestTurn, t.Position(kChest), t.Position(kHead), t.Frame(kHead), {0, 1, 0, 0},
                             s.out.m_LookAtPosition, {0.8f, 0.8f, 0.8f, 0});
            ExpectSameRotation(math::QuatMul(chestTurn, t.GlobalQ(kChest)), s.GlobalQ(kChest), 1e-4f);
        }
        // The head now looks closer to the target than before.
        const float4 toTarget = math::Normalize3(s.out.m_LookAtPosition - s.Position(kHead));
        const float4 look = math::QuatRotate(s.Frame(kHead), {0, -1, 0, 0});
        // The bound is a cosine of about 0.577, so the head ends within roughly 55 degrees of the
        // target.
        EXPECT_GT(math::Dot3(look, toTarget), 1.0f / std::sqrt(3.0f));
    }
}

TEST(HumanIK, HeadWeightHalfTurnsTheNeckByAQuarter)
{
    Solver s;
    s.in.m_RootX.t = {0, kRestCentreY, 0, 0};
    s.Retarget();
    s.Refresh();
    s.out.m_LookAtPosition = {-2.0f, 2.5f, 1.0f, 0};
    s.out.m_LookAtWeight = {0, 0, 0.5f, 0};
    const float4 eyes = (s.h.human->m_SkeletonPose.Get()->m_X.Get()[s.h.Node(kLeftEye)].t +
                         s.h.human->m_SkeletonPose.Get()->m_X.Get()[s.h.Node(kRightEye)].t) *
                        0.5f;
    // With both eyes present, the line of sight starts midway between them and not at the head
    // joint. Their offsets come from the skeleton's rest pose.
    const float4 origin = s.Position(kHead) + eyes;
    float4 neckTurn;
    // The neck takes half of the head weight, 0.5 * 0.5 = 0.25, and the head turns after it.
    HumanLookAtDelta(neckTurn, s.Position(kNeck), origin, s.Frame(kHead), {0, 1, 0, 0}, s.out.m_LookAtPosition,
                     {0.25f, 0.25f, 0.25f, 0.25f});
    const float4 neckBefore = s.GlobalQ(kNeck);
    const float4 look0 = math::QuatRotate(s.Frame(kHead), {0, -1, 0, 0});
    s.IK();
    ExpectSameRotation(math::QuatMul(neckTurn, neckBefore), s.GlobalQ(kNeck));
    const float4 toTarget = math::Normalize3(s.out.m_LookAtPosition - s.Position(kHead));
    // Both looks are compared with the same final target direction, so the gain of more than 0.1
    // comes from the turn alone.
    EXPECT_GT(math::Dot3(math::QuatRotate(s.Frame(kHead), {0, -1, 0, 0}), toTarget), math::Dot3(look0, toTarget) + 0.1f);
}

TEST(HumanIK, LookAtStraightBehindStillGivesRotations)
{
    // Looking along -y at a target on +y: the arc has no unique axis; a half turn is taken.
    float4 r;
    HumanLookAtDelta(r, {0, 0, 0, 0}, {0, 0, 0, 0}, math::QuatIdentity(), {0, 1, 0, 0}, {0, 5, 0, 0}, {1, 1, 1, 1});
    EXPECT_NEAR(1.0f, math::Dot4(r, r), 1e-6f);
    ExpectNear({0, 1, 0, 0}, math::QuatRotate(r, {0, -1, 0, 0}));

    Solver s;
    s.in.m_RootX.t = {0, kRestCentreY, 0, 0};
    s.Retarget();
    s.Refresh();
    // Behind the head on the line it looks along, and behind each eye.
    s.out.m_LookAtPosition = s.Position(kHead) + float4{0, 0.05f, -3.0f, 0};
    s.out.m_LookAtWeight = {0, 1, 1, 1};
    s.IK();
    for (int32_t bone : {kSpine, kChest, kNeck, kHead, kLeftEye, kRightEye})
    {
        const float4 q = s.local[uint32_t(s.h.Node(bone))].q;
        // A length check is enough to catch a failed turn, because EXPECT_NEAR also fails on NaN.
        EXPECT_NEAR(1.0f, math::Dot4(q, q), 1e-4f) << bone;
    }
    // Removing the eyes leaves the look-at working from the head.
    s.h.Remove(kLeftEye);
    s.h.Remove(kNeck);
    s.out.m_LookAtPosition = {0.5f, 1.5f, 2.0f, 0};
    // This solves on top of the pose left by the previous call, now with neither the neck nor a
    // full pair of eyes to rely on.
    s.IK();
    EXPECT_NEAR(1.0f, math::Dot4(s.GlobalQ(kHead), s.GlobalQ(kHead)), 1e-4f);
}

TEST(HumanIK, ClampPullsTargetsIntoTheCone)
{
    // Heads looking at a target 120 degrees off to the side without a clamp, with clamp 0.5 (the
    // turn's half angle limited to 45 degrees), with clamp 1 (no cone: every target is pulled), and
    // at a target 30 degrees off with clamp 0.5, inside the cone and used unchanged.
    auto turned = [](float clamp, float degrees) {
        Solver x;
        x.in.m_RootX.t = {0, kRestCentreY, 0, 0};
        x.Retarget();
        x.Refresh();
        const float a = degrees * 0.0174532924f;
        // The target lies 3 units from a point slightly above and in front of the head joint, and
        // level with it, so the cases differ in sideways angle alone.
        x.out.m_LookAtPosition = x.Position(kHead) + float4{0.0f, 0.05f, 0.08f, 0} + float4{std::sin(a), 0, std::cos(a), 0} * 3.0f;
        x.out.m_LookAtWeight = {clamp, 0, 1, 0};
        x.IK();
        const float4 look = math::QuatRotate(x.Frame(kHead), {0, -1, 0, 0});
        // The yaw of the look direction in degrees: 0 faces +z and 90 faces +x.
        return std::atan2(look.x, look.z) / 0.0174532924f;
    };
    const float free = turned(0.0f, 120.0f), half = turned(0.5f, 120.0f), full = turned(1.0f, 120.0f);
    EXPECT_GT(free, half + 5.0f);
    EXPECT_GT(half, full + 5.0f);
    // Even at full clamp the target is pulled in and not dropped, so the head still turns a little
    // toward it.
    EXPECT_GT(full, 0.0f);
    EXPECT_NEAR(turned(0.0f, 30.0f), turned(0.5f, 30.0f), 1e-4f);
}

TEST(HumanIK, PositionsBeforeRotationsWithWeightsClampedToOne)
{
    Solver s;
    s.in.m_RootX.t = {0, kRestCentreY, 0, 0};
    s.Retarget();
    HumanGoal& hand = s.out.m_GoalArray[2];
    hand.m_X.t = {-0.5f, 1.2f, 0.3f, 0};
    hand.m_X.q = AxisAngle(0.0f, 0.6f, 0.8f, 1.0f);
    // Weights above 1 count as 1. If 1.5 were used directly, the hand would be carried past its
    // goal.
    hand.m_WeightT = 1.5f;
    hand.m_WeightR = 2.0f;
    HumanGoal& foot = s.out.m_GoalArray[1];
    foot.m_X.t = {0.2f, 0.3f, 0.2f, 0};
    foot.m_WeightT = 1.0f;
    s.IK();
    ExpectNear(hand.m_X.t, s.Position(kLeftHand), 1e-4f);
    // Bending the arm also turns the hand, so the goal rotation has to be applied after the
    // position is solved for both checks to hold.
    ExpectSameRotation(hand.m_X.q, s.Frame(kLeftHand), 1e-5f);
    ExpectNear(foot.m_X.t, s.Position(kRightFoot), 1e-4f);
}

TEST(HumanIK, LimbWithAMissingBoneIsSkipped)
{
    Solver s;
    s.in.m_RootX.t = {0, kRestCentreY, 0, 0};
    s.Retarget();
    // The knee is removed after retargeting, so a valid pose already exists. Position and rotation
    // goals both have full weight, yet without the middle bone the thigh must stay exactly as it
    // was.
    s.h.Remove(kLeftLowerLeg);
    s.out.m_GoalArray[0].m_X.t = {0.0f, 0.5f, 0.4f, 0};
    s.out.m_GoalArray[0].m_WeightT = 1.0f;
    s.out.m_GoalArray[0].m_WeightR = 1.0f;
    const xform upper = s.local[uint32_t(s.h.Node(kLeftUpperLeg))];
    s.IK();
    EXPECT_EQ(upper, s.local[uint32_t(s.h.Node(kLeftUpperLeg))]);
}

TEST(HumanIK, WholeChainPutsTheFootOnItsGoalAndKeepsTheSpine)
{
    Solver s;
    SetSomeMuscles(s.in);
    s.in.m_RootX.t = {0.05f, kRestCentreY, 0.1f, 0};
    s.in.m_RootX.q = AxisAngle(0, 1, 0, 0.3f);
    s.in.m_GoalArray[0].m_X.t = {0.0f, 0.35f, 0.35f, 0};
    s.in.m_GoalArray[0].m_X.q = AxisAngle(0, 1, 0, 0.3f);
    // Retargeting has already moved the foot goal back by the foot's length, so the check below
    // uses the goal from the output, not the one set on the input.
    s.Retarget();
    s.out.m_GoalArray[0].m_WeightT = 1.0f;
    s.IK();
    ExpectNear(s.out.m_GoalArray[0].m_X.t, s.Position(kLeftFoot), 1e-4f);
    for (int32_t bone : {kSpine, kNeck, kHead})
    {
        // Each row gives the muscle indices for a bone's x, y and z angles; for the head, y is
        // muscle 10. The muscles read back from the bones must equal the input, which shows that
        // solving the leg left spine, neck and head alone.
        const int32_t* dof = HumanDoFTable[bone];
        const float4 expected{s.in.m_DoFArray[uint32_t(dof[0])], s.in.m_DoFArray[uint32_t(dof[1])],
                              s.in.m_DoFArray[uint32_t(dof[2])], 0};
        ExpectNear(expected, s.DoF(bone), 1e-5f);
    }
}
} // namespace velkado::human
