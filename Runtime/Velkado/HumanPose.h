#pragma once
// The humanoid pose carried through the runtime independently of any skeleton: root, look-at,
// four limb goals (left foot, right foot, left hand, right hand), two hands and 52 body muscles.

#include "Runtime/Velkado/BlobTransfer.h"
#include "Runtime/Velkado/MathTypes.h"
#include "Runtime/Velkado/OffsetPtr.h"

#include <cstdint>

namespace velkado::human
{
constexpr uint32_t kGoalCount = 4;
constexpr uint32_t kBodyDoFCount = 52;
constexpr uint32_t kHandDoFCount = 20; // four per finger, five fingers
constexpr int kHumanBoneCount = 21;   // bones FoldMissingBones looks at are below this

struct alignas(16) HumanGoal
{
    math::xform m_X;
    float m_WeightT = 0.0f;
    float m_WeightR = 0.0f;

    static constexpr const char* kTypeName = "HumanGoal";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_WeightT, "m_WeightT");
        transfer.Transfer(m_WeightR, "m_WeightR");
    }
};

struct alignas(16) HandPose
{
    math::xform m_GrabX;
    StaticArray<float, kHandDoFCount> m_DoFArray;
    float m_Override = 0.0f;
    float m_CloseOpen = 0.0f;
    float m_InOut = 0.0f;
    float m_Grab = 0.0f;

    static constexpr const char* kTypeName = "HandPose";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_GrabX, "m_GrabX");
        TransferStaticArray(transfer, m_DoFArray, "m_DoFArray");
        transfer.Transfer(m_Override, "m_Override");
        transfer.Transfer(m_CloseOpen, "m_CloseOpen");
        transfer.Transfer(m_InOut, "m_InOut");
        transfer.Transfer(m_Grab, "m_Grab");
    }
};

struct alignas(16) HumanPose
{
    math::xform m_RootX;
    math::float4 m_LookAtPosition;
    math::float4 m_LookAtWeight;
    StaticArray<HumanGoal, kGoalCount> m_GoalArray;
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    StaticArray<float, kBodyDoFCount> m_DoFArray;

    HumanPose();

    static constexpr const char* kTypeName = "HumanPose";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_RootX, "m_RootX");
        transfer.Transfer(m_LookAtPosition, "m_LookAtPosition");
        transfer.Transfer(m_LookAtWeight, "m_LookAtWeight");
        TransferStaticArray(transfer, m_GoalArray, "m_GoalArray");
        transfer.Transfer(m_LeftHandPose, "m_LeftHandPose");
        transfer.Transfer(m_RightHandPose, "m_RightHandPose");
        TransferStaticArray(transfer, m_DoFArray, "m_DoFArray");
    }
};

void InitHandPose(HandPose& pose);
void InitHumanPose(HumanPose& pose);
// The muscle values; unless musclesOnly also the root and the four goal transforms.
void HumanPoseCopyAll(HumanPose& destination, const HumanPose& source, bool musclesOnly = false);
void HandPoseCopyDoF(HandPose& destination, const HandPose& source);
void ClearHumanMuscles(HumanPose& pose);
// Moves the values of bones the avatar lacks (a negative entry of humanBoneIndices, which holds
// kHumanBoneCount entries) into their neighbours.
void HumanFoldMissingBones(const int32_t* humanBoneIndices, HumanPose& pose);
// The mask drives both legs: bits 19 to 34 are all set.
bool MaskHasLegs(uint64_t humanMask);
math::float4 GoalRotation(uint32_t goalIndex);
} // namespace velkado::human
