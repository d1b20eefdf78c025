/*
 * Sets up, copies and adjusts human poses without needing a skeleton. The loops run over the fixed
 * array sizes, and the init functions set the stored counts to match. Folding and the leg mask
 * rely on the order of the body values: two triples from 0, two more from 6, legs of eight values
 * from 18 and arms of nine from 34.
 */
#include "Runtime/Velkado/HumanPose.h"

namespace velkado::human
{
namespace
{
void ClearValues(float* values, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        values[i] = 0.0f;
}
} // namespace

HumanPose::HumanPose() { InitHumanPose(*this); }

void InitHandPose(HandPose& pose)
{
    pose.m_GrabX = math::xform{};
    pose.m_DoFArray.count = kHandDoFCount;
    ClearValues(pose.m_DoFArray.items, kHandDoFCount);
    pose.m_Override = pose.m_CloseOpen = pose.m_InOut = pose.m_Grab = 0.0f;
}

void InitHumanPose(HumanPose& pose)
{
    pose.m_RootX = math::xform{};
    pose.m_LookAtPosition = math::float4{};
    pose.m_LookAtWeight = math::float4{};
    pose.m_GoalArray.count = kGoalCount;
    // A fresh goal clears the weights along with the transform.
    for (HumanGoal& goal : pose.m_GoalArray.items)
        goal = HumanGoal{};
    InitHandPose(pose.m_LeftHandPose);
    InitHandPose(pose.m_RightHandPose);
    pose.m_DoFArray.count = kBodyDoFCount;
    ClearValues(pose.m_DoFArray.items, kBodyDoFCount);
}

void HandPoseCopyDoF(HandPose& destination, const HandPose& source)
{
    for (uint32_t i = 0; i < kHandDoFCount; ++i)
        destination.m_DoFArray[i] = source.m_DoFArray[i];
}

void HumanPoseCopyAll(HumanPose& destination, const HumanPose& source, bool musclesOnly)
{
    // Goal weights, look-at and the grab fields stay as the destination had them, even in a full
    // copy.
    if (!musclesOnly)
    {
        destination.m_RootX = source.m_RootX;
        for (uint32_t i = 0; i < kGoalCount; ++i)
            destination.m_GoalArray[i].m_X = source.m_GoalArray[i].m_X;
    }
    for (uint32_t i = 0; i < kBodyDoFCount; ++i)
        destination.m_DoFArray[i] = source.m_DoFArray[i];
    HandPoseCopyDoF(destination.m_LeftHandPose, source.m_LeftHandPose);
    HandPoseCopyDoF(destination.m_RightHandPose, source.m_RightHandPose);
}

void ClearHumanMuscles(HumanPose& pose)
{
    ClearValues(pose.m_DoFArray.items, kBodyDoFCount);
    ClearValues(pose.m_LeftHandPose.m_DoFArray.items, kHandDoFCount);
    ClearValues(pose.m_RightHandPose.m_DoFArray.items, kHandDoFCount);
}

void HumanFoldMissingBones(const int32_t* humanBoneIndices, HumanPose& pose)
{
    float* dof = pose.m_DoFArray.items;
    auto missing = [&](int bone) { return humanBoneIndices[bone] < 0; };
    // Whole bones fold into the next one along the chain (bone 9 into 10, 8 into 7).
    auto fold = [&](int from, int into) {
        // The sum is kept: with 0.2 in slot 6 and 0.1 in slot 9, slot 9 ends at 0.3 and slot 6 at
        // 0.
        for (int i = 0; i < 3; ++i)
        {
            dof[into + i] += dof[from + i];
            dof[from + i] = 0.0f;
        }
    };
    if (missing(9))
        fold(6, 9);
    if (missing(8))
        fold(3, 0);
    // A missing shoulder passes part of its swing to the upper arm.
    auto foldShoulder = [&](int from, int into) {
        // A first value of 0.4 adds 0.06 to the upper arm, and a second of 0.32 adds 0.09; the
        // rest is dropped when the shoulder's values are cleared.
        dof[into] += 0.15f * dof[from];
        dof[into + 1] += 0.28125f * dof[from + 1];
        dof[from] = 0.0f;
        dof[from + 1] = 0.0f;
    };
    if (missing(11))
        foldShoulder(34, 36);
    if (missing(12))
        foldShoulder(43, 45);
}

bool MaskHasLegs(uint64_t humanMask)
{
    // Body value i has mask bit i + 1, so these sixteen bits are values 18 to 33, both legs. A
    // mask with just part of them fails the test.
    constexpr uint64_t kLegBits = ((uint64_t(1) << 16) - 1) << 19;
    return (humanMask & kLegBits) == kLegBits;
}

math::float4 GoalRotation(uint32_t goalIndex)
{
    // Unit quaternions in x, y, z, w order: the feet share one, the hands differ.
    static const math::float4 kRotations[kGoalCount] = {
        {0.5f, -0.5f, 0.5f, 0.5f},
        {0.5f, -0.5f, 0.5f, 0.5f},
        {0.707107f, 0.0f, 0.707107f, 0.0f},
        {0.0f, 0.707107f, 0.0f, 0.707107f},
    };
    // An index out of range gets the first foot's rotation instead of reading past the table.
    return kRotations[goalIndex < kGoalCount ? goalIndex : 0];
}
} // namespace velkado::human
