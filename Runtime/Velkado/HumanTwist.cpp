/*
 * Moves twist between neighbouring limb bones while the lower bone keeps its rotation as seen from
 * the upper bone's parent. Both twist routines share one pattern: record the lower bone's chain
 * rotation, change the upper bone, then solve the lower bone's local rotation to match the record.
 * The chain is measured in scratch from an identity parent, so no global pose is needed. Setting a
 * goal rotation writes the end bone first and then passes its twist to the middle bone.
 */
#include "Runtime/Velkado/HumanTwist.h"

#include "Runtime/Velkado/HumanBody.h"
#include "Runtime/Velkado/SkeletonDoF.h"
#include "Runtime/Velkado/XformMath.h"

namespace velkado::human
{
namespace
{
using math::float4;
using skeleton::Skeleton;
using skeleton::SkeletonPose;

// The share is a pointer to a member, so one table serves any Human and the value is read at the
// time of use.
struct TwistPair
{
    int32_t upper, lower;
    float Human::*share;
};

// Lower bones first, so the twist an upper bone hands down stays on the lower bone.
const TwistPair kTwistSteps[8] = {
    {kLeftLowerArm, kLeftHand, &Human::m_ForeArmTwist},   {kLeftUpperArm, kLeftLowerArm, &Human::m_ArmTwist},
    {kRightLowerArm, kRightHand, &Human::m_ForeArmTwist}, {kRightUpperArm, kRightLowerArm, &Human::m_ArmTwist},
    {kLeftLowerLeg, kLeftFoot, &Human::m_LegTwist},       {kLeftUpperLeg, kLeftLowerLeg, &Human::m_UpperLegTwist},
    {kRightLowerLeg, kRightFoot, &Human::m_LegTwist},     {kRightUpperLeg, kRightLowerLeg, &Human::m_UpperLegTwist},
};

// Both bones present with axes, and the upper one below a parent whose frame the chain is seen in.
bool PairReady(const Human& human, int32_t i, int32_t j)
{
    return HumanBoneHasAxes(human, i) && HumanBoneHasAxes(human, j) &&
           human.m_Skeleton->m_Node[uint32_t(HumanBoneNode(human, i))].m_ParentId >= 0;
}

// The local rotation left when nothing stands between the axes' pre- and post-rotation. The node
// must carry axes, which PairReady has checked for the callers here.
float4 Neutral(const Skeleton& skeleton, int32_t node)
{
    const skeleton::Axes& axes = skeleton.m_AxesArray[uint32_t(skeleton.m_Node[uint32_t(node)].m_AxesId)];
    return math::Normalize4(math::QuatMul(axes.m_PreQ, math::QuatConj(axes.m_PostQ)));
}

// The chain's rotations from ni down to nj, seen from ni's parent.
float4 ChainRotation(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& scratch, int32_t ni,
                     int32_t nj)
{
    // An identity parent takes everything above ni out of the result. This overwrites the parent's
    // entry, so scratch must not be a pose the caller still needs.
    scratch[uint32_t(skeleton.m_Node[uint32_t(ni)].m_ParentId)].q = math::QuatIdentity();
    skeleton::SkeletonPoseComputeGlobalQChain(skeleton, local, scratch, nj, ni);
    return scratch[uint32_t(nj)].q;
}

// Puts the lower node back to the global rotation gj it had before the upper node changed.
void RestoreLower(const Skeleton& skeleton, SkeletonPose& local, SkeletonPose& scratch, int32_t ni, int32_t nj,
                  const float4& gj)
{
    // Run for its effect on scratch: the nodes above nj need their new rotations before nj's local
    // one can be derived. Writing gj earlier would be undone by this pass.
    ChainRotation(skeleton, local, scratch, ni, nj);
    scratch[uint32_t(nj)].q = gj;
    skeleton::SkeletonPoseComputeLocalQChain(skeleton, scratch, local, nj, nj);
}
} // namespace

// Rows follow the goal index, feet at 0 and 1 and hands at 2 and 3. HumanRetarget.cpp relies on
// that order when it tests k < 2 for legs.
const int32_t HumanLimbTable[4][4] = {
    {kLeftFoot, kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
    {kRightFoot, kRightUpperLeg, kRightLowerLeg, kRightFoot},
    {kLeftHand, kLeftUpperArm, kLeftLowerArm, kLeftHand},
    {kRightHand, kRightUpperArm, kRightLowerArm, kRightHand},
};

bool HumanLimbReady(const Human& human, uint32_t goal)
{
    // The range check must precede the table lookup.
    if (goal >= 4)
        return false;
    const int32_t* row = HumanLimbTable[goal];
    return HumanBoneHasAxes(human, row[1]) && HumanBoneHasAxes(human, row[2]) &&
           HumanBoneHasAxes(human, row[3]) && human.m_Skeleton->m_Node[uint32_t(HumanBoneNode(human, row[1]))].m_ParentId >= 0;
}

void HumanDistributeTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch)
{
    // The order matters along each limb. The forearm first hands twist to the hand; when the upper
    // arm then hands twist to the forearm, the forearm's rotation is restored, so the hand is not
    // disturbed.
    for (const TwistPair& step : kTwistSteps)
    {
        const float share = human.*step.share;
        HumanSplitBoneTwist(human, local, scratch, step.upper, step.lower, {share, share, share, share});
    }
}

void HumanSplitBoneTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t upperBone,
                         int32_t lowerBone, const float4& share)
{
    if (!PairReady(human, upperBone, lowerBone))
        return;
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t ni = HumanBoneNode(human, upperBone), nj = HumanBoneNode(human, lowerBone);
    // Must be taken before the upper bone's local rotation is written.
    const float4 gj = ChainRotation(skeleton, local, scratch, ni, nj);
    const float4 q0 = local[uint32_t(ni)].q;
    float4 dof = skeleton::SkeletonRotationToDoF(skeleton, q0, ni);
    // Just the x part of share is used, as x is the twist. A twist of 0.8 with share 0.5 leaves
    // 0.4 here, and the remainder reaches the lower bone through RestoreLower; a share of 1 hands
    // nothing down.
    dof.x *= share.x;
    float4 q = math::Normalize4(skeleton::SkeletonDoFToRotation(skeleton, dof, ni));
    skeleton::SkeletonAlignNodeAxis(skeleton, q0, q, ni);
    local[uint32_t(ni)].q = q;
    RestoreLower(skeleton, local, scratch, ni, nj, gj);
}

void HumanMoveEndTwistToMid(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t middleBone,
                            int32_t endBone)
{
    if (!PairReady(human, middleBone, endBone))
        return;
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t ni = HumanBoneNode(human, middleBone), nj = HumanBoneNode(human, endBone);
    const float4 gj = ChainRotation(skeleton, local, scratch, ni, nj);
    const float4 q0 = local[uint32_t(ni)].q;
    const float4 neutralI = Neutral(skeleton, ni);
    // Both bones go to neutral temporarily, to measure the chain without their rotations. Both are
    // overwritten again below.
    local[uint32_t(ni)].q = neutralI;
    local[uint32_t(nj)].q = Neutral(skeleton, nj);
    const float4 gjNeutral = ChainRotation(skeleton, local, scratch, ni, nj);
    // Solves for the middle rotation that would give the recorded gj with the end bone left
    // neutral. It carries the end's swing as well as its twist, so it is aligned against the old
    // rotation q0 before being stored.
    float4 q = math::Normalize4(math::QuatMul(math::QuatMul(gj, math::QuatConj(gjNeutral)), neutralI));
    skeleton::SkeletonAlignNodeAxis(skeleton, q0, q, ni);
    local[uint32_t(ni)].q = q;
    RestoreLower(skeleton, local, scratch, ni, nj, gj);
}

void HumanSetGoalEndRotation(const Human& human, const float4& goalQ, uint32_t goal, SkeletonPose& local,
                             const SkeletonPose& global, SkeletonPose& scratch)
{
    if (goal >= 4 || !HumanLimbReady(human, goal))
        return;
    const int32_t end = HumanLimbTable[goal][0], middle = HumanLimbTable[goal][2];
    const int32_t ne = HumanBoneNode(human, end);
    const int32_t parent = human.m_Skeleton->m_Node[uint32_t(ne)].m_ParentId;
    // Makes the global goal local to the end's parent, so that parent's entry in global must be
    // current. global is not updated here, and the middle bone turns next, so refresh it before
    // reading this limb again.
    local[uint32_t(ne)].q = math::Normalize4(math::QuatMul(math::QuatConj(global[uint32_t(parent)].q), goalQ));
    HumanMoveEndTwistToMid(human, local, scratch, middle, end);
}
} // namespace velkado::human
