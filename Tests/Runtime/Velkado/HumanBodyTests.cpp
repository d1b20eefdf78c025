/*
 * Checks calculations over a whole humanoid: the body's orientation, its centre of mass, the
 * spread of muscle values onto bones and the conversion to a bone's axes frame. The fixture keeps
 * a local pose, copied from the human's own, and a global pose computed from it. A test either
 * edits local and calls Refresh, or moves joints straight in global, which the next Refresh
 * overwrites. Masses, bones and the reference rotation are changed on the sample human itself, so
 * such edits add up within a test.
 */
#include "Runtime/Velkado/HumanBody.h"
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
using TestSupport::AxisAngle;
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;
using TestSupport::ExpectNear;
using TestSupport::ExpectSameRotation;
using TestSupport::ScopedPose;

// Member order matters: the humanoid is built with the builder, and both poses need the allocator
// and the humanoid's skeleton. Destruction runs in reverse, so the poses go first.
struct Body
{
    ConstantBuilder b;
    CountingAllocator allocator;
    TestSupport::SampleHumanoid h = TestSupport::BuildSampleHumanoid(b);
    ScopedPose local{allocator, h.Skeleton()};
    ScopedPose global{allocator, h.Skeleton()};

    Body()
    {
        skeleton::SkeletonPoseCopy(*h.human->m_SkeletonPose, *local);
        Refresh();
    }
    void Refresh() { skeleton::SkeletonPoseComputeGlobal(h.Skeleton(), *local, *global); }
    float4 Position(int32_t bone) { return global[uint32_t(h.Node(bone))].t; }
    // Moves a single joint in the global pose. Its children do not follow, and local keeps the old
    // position.
    void Place(int32_t bone, const float4& p) { global[uint32_t(h.Node(bone))].t = p; }
    // With one weight at 1 and the rest at 0, the centre of mass is that segment's own centre,
    // which can then be checked alone.
    void OnlyMass(int32_t segment)
    {
        for (uint32_t k = 0; k < kHumanBoneTableCount; ++k)
            h.human->m_HumanBoneMass[k] = int32_t(k) == segment ? 1.0f : 0.0f;
    }
};
} // namespace

TEST(HumanBody, OrientationFollowsHipsAndShoulders)
{
    Body body;
    float4 q;
    ComputeBodyOrientation(q, *body.h.human, *body.global);
    ExpectSameRotation(math::QuatIdentity(), q);

    // The whole body turned turns the orientation with it.
    const float4 turn = math::Normalize4({0.3f, -0.5f, 0.2f, 0.8f});
    // Node 0 is the root, so the turn reaches hips and shoulders alike once Refresh has run.
    body.local[0].q = turn;
    body.Refresh();
    ComputeBodyOrientation(q, *body.h.human, *body.global);
    ExpectSameRotation(turn, q);

    // Upright, a tilt of the shoulder line keeps the up direction and so the orientation.
    body.local[0].q = math::QuatIdentity();
    body.Refresh();
    // Equal and opposite shifts leave the midpoint of the shoulders where it was.
    body.Place(kRightUpperArm, body.Position(kRightUpperArm) + float4{0, 0.2f, 0, 0});
    body.Place(kLeftUpperArm, body.Position(kLeftUpperArm) - float4{0, 0.2f, 0, 0});
    ComputeBodyOrientation(q, *body.h.human, *body.global);
    ExpectSameRotation(math::QuatIdentity(), q);

    // Shoulders 0.5 forward at height 1 over hips at the origin.
    body.Place(kLeftUpperLeg, {-1, 0, 0, 0});
    body.Place(kRightUpperLeg, {1, 0, 0, 0});
    body.Place(kLeftUpperArm, {-1, 1, 0.5f, 0});
    body.Place(kRightUpperArm, {1, 1, 0.5f, 0});
    // The hips' midpoint is (0, 0, 0) and the shoulders' is (0, 1, 0.5), so the up direction leans
    // forward by atan(0.5), about 0.46 rad, around x.
    ComputeBodyOrientation(q, *body.h.human, *body.global);
    ExpectSameRotation(AxisAngle(1, 0, 0, std::atan(0.5f)), q);

    // The reference rotation is taken off.
    body.h.human->m_RootX = AxisAngle(0, 1, 0, 0.4f);
    body.local[0].q = AxisAngle(0, 1, 0, 0.4f);
    body.Refresh();
    ComputeBodyOrientation(q, *body.h.human, *body.global);
    ExpectSameRotation(math::QuatIdentity(), q);
}

TEST(HumanBody, CentreOfMassWeighsThePresentSegments)
{
    Body body;
    body.OnlyMass(1);
    const math::xform x = HumanComputeBodyX(*body.h.human, *body.global);
    ExpectNear((body.Position(kLeftUpperLeg) + body.Position(kLeftLowerLeg)) * 0.5f, x.t);
    ExpectNear({1, 1, 1, 1}, x.s, 0.0f);

    // Chest mass only: its four-point centre, and without a neck the one through the upper arms.
    body.OnlyMass(kChest);
    // The four heights average 5.7 / 4 = 1.425. Once the neck is removed the average is 4.2 / 3 =
    // 1.4. The x parts of the two arms cancel.
    ExpectNear({0, (1.3f + 1.5f + 1.45f + 1.45f) / 4, 0, 0}, HumanComputeBodyX(*body.h.human, *body.global).t);
    body.h.Remove(kNeck);
    ExpectNear({0, (1.3f + 1.45f + 1.45f) / 3, 0, 0}, HumanComputeBodyX(*body.h.human, *body.global).t);

    // Spine mass without a chest: 0.1 of the spine and 0.45 of each upper arm.
    body.OnlyMass(kSpine);
    body.h.Remove(kChest);
    // The neck is still gone from the step before. The result is 0.11 + 1.305 = 1.415.
    ExpectNear({0, 0.1f * 1.1f + 0.9f * 1.45f, 0, 0}, HumanComputeBodyX(*body.h.human, *body.global).t);
}

TEST(HumanBody, AbsentBoneAddsNoMassAndNoRotation)
{
    Body body;
    body.OnlyMass(kHead);
    // The hand keeps its weight in the table after removal. If it still counted, the centre would
    // be drawn away from the head.
    body.h.human->m_HumanBoneMass[kLeftHand] = 1.0f;
    body.h.Remove(kLeftHand);
    ExpectNear(body.Position(kHead), HumanComputeBodyX(*body.h.human, *body.global).t);

    HumanPose pose;
    pose.m_DoFArray[41] = 0.5f; // the left hand's muscles
    pose.m_DoFArray[42] = 0.5f;
    HumanSetBoneRotations(*body.h.human, pose, *body.local);
    // The comparison is exact: the muscle values of a removed bone must leave this node's rotation
    // at identity.
    EXPECT_EQ(math::QuatIdentity(), body.local[uint32_t(body.h.Node(kLeftLowerArm) + 2)].q);

    // Without an upper arm there is no shoulder line: the hips' rotation stands in.
    body.local[uint32_t(body.h.Node(kHips))].q = AxisAngle(0, 1, 0, 0.5f);
    body.Refresh();
    body.h.Remove(kLeftUpperArm);
    float4 q;
    ComputeBodyOrientation(q, *body.h.human, *body.global);
    ExpectSameRotation(AxisAngle(0, 1, 0, 0.5f), q);
    EXPECT_TRUE(std::isfinite(HumanComputeBodyX(*body.h.human, *body.global).t.x));
}

TEST(HumanBody, WeightlessBodyCentresOnTheHips)
{
    Body body;
    // A total mass of zero cannot be divided by, so the hips' position is taken over unchanged.
    for (uint32_t k = 0; k < kHumanBoneTableCount; ++k)
        body.h.human->m_HumanBoneMass[k] = 0.0f;
    const math::xform x = HumanComputeBodyX(*body.h.human, *body.global);
    ExpectNear(body.Position(kHips), x.t, 0.0f);
}

TEST(HumanBody, MusclesReachTheirBonesAxesThroughTheTable)
{
    Body body;
    HumanPose pose;
    // Each muscle gets its own non-zero value, so a wrong table entry shows up, and so does a
    // muscle that was skipped.
    for (uint32_t i = 0; i < kBodyDoFCount; ++i)
        pose.m_DoFArray[i] = 0.01f * float(i + 1);
    // Bone 0 is left out of the loop below; this turn shows whether the call writes to the hips.
    body.local[uint32_t(body.h.Node(kHips))].q = AxisAngle(0, 1, 0, 0.3f);
    HumanSetBoneRotations(*body.h.human, pose, *body.local);
    ExpectSameRotation(AxisAngle(0, 1, 0, 0.3f), body.local[uint32_t(body.h.Node(kHips))].q); // hips untouched
    for (int32_t bone = 1; bone < int32_t(kHumanBoneTableCount); ++bone)
    {
        float4 v;
        skeleton::SkeletonGetDoF(v, body.h.Skeleton(), *body.local, body.h.Node(bone));
        const int32_t* dof = HumanDoFTable[bone];
        // A negative table entry means that no muscle drives this axis, and the axis must read 0.
        auto expected = [&](int i) { return dof[i] < 0 ? 0.0f : pose.m_DoFArray[uint32_t(dof[i])]; };
        ExpectNear({expected(0), expected(1), expected(2), 0}, v, 2e-5f);
    }
    // Fingers only with the hand flag: the first phalanx takes values 4f + 1 and 4f.
    body.h.human->m_LeftHandBoneIndex[3] = body.h.Node(kJaw);
    // The jaw's node doubles as a finger bone here. For f = 1, value 4 goes to z and value 5 to y.
    pose.m_LeftHandPose.m_DoFArray[4] = 0.2f;
    pose.m_LeftHandPose.m_DoFArray[5] = 0.3f;
    HumanSetBoneRotations(*body.h.human, pose, *body.local);
    float4 v;
    skeleton::SkeletonGetDoF(v, body.h.Skeleton(), *body.local, body.h.Node(kJaw));
    // With the flag clear, the jaw still shows its own body muscle, 0.01 * 17 = 0.17.
    EXPECT_NEAR(pose.m_DoFArray[16], v.z, 2e-5f);
    body.h.human->m_HasLeftHand = true;
    HumanSetBoneRotations(*body.h.human, pose, *body.local);
    skeleton::SkeletonGetDoF(v, body.h.Skeleton(), *body.local, body.h.Node(kJaw));
    // Once the flag is set, the finger's values replace the jaw's on the shared node, so fingers
    // must be written after the body muscles.
    ExpectNear({0, 0.3f, 0.2f, 0}, v, 2e-5f);
}

TEST(HumanBody, AxesFrameAndItsInverse)
{
    Body body;
    const int32_t node = body.h.Node(kLeftLowerLeg);
    const float4 q = AxisAngle(0.6f, 0.0f, 0.8f, 0.9f);
    // The frame is the rotation times the bone's post rotation; the inverse takes that factor off
    // again and must return q.
    const float4 frame = HumanAxesFrame(*body.h.human, node, q);
    ExpectSameRotation(math::QuatMul(q, body.h.AxesOf(kLeftLowerLeg).m_PostQ), frame);
    ExpectSameRotation(q, HumanAxesFrameInverse(*body.h.human, node, frame));
}
} // namespace velkado::human
