#pragma once
// The avatar's immutable description: its skeleton and default pose, and for a humanoid the
// human rig (its own skeleton, bone tables, twist and stretch settings) with the map from human
// to avatar nodes. Read from a stream into a chained allocator and checked once with
// ValidateAvatarConstant, after which evaluation trusts every index in it.

#include "Runtime/Velkado/BlobTransfer.h"
#include "Runtime/Velkado/MathTypes.h"
#include "Runtime/Velkado/OffsetPtr.h"
#include "Runtime/Velkado/Skeleton.h"

#include <cstdint>

namespace velkado::human
{
constexpr uint32_t kHumanBoneTableCount = 24; // 0 hips ... 23 jaw, left before right
constexpr uint32_t kHandBoneCount = 15;       // five fingers of three phalanges

struct Human
{
    OffsetPtr<skeleton::Skeleton> m_Skeleton; // a humanoid only when it has nodes
    OffsetPtr<skeleton::SkeletonPose> m_SkeletonPose; // the rig's local pose at rest
    math::float4 m_RootX{0.0f, 0.0f, 0.0f, 1.0f};     // reference rotation
    StaticArray<int32_t, kHandBoneCount> m_LeftHandBoneIndex;  // human nodes, -1 where absent
    StaticArray<int32_t, kHandBoneCount> m_RightHandBoneIndex;
    StaticArray<int32_t, kHumanBoneTableCount> m_HumanBoneIndex;
    StaticArray<float, kHumanBoneTableCount> m_HumanBoneMass;
    float m_Scale = 1.0f;
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0.0f; // foot-goal offset along the goal's z, in human scale
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;

    Human();

    static constexpr const char* kTypeName = "Human";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtr(transfer, m_Skeleton, "m_Skeleton");
        TransferOffsetPtr(transfer, m_SkeletonPose, "m_SkeletonPose");
        transfer.Transfer(m_RootX, "m_RootX");
        TransferStaticArray(transfer, m_LeftHandBoneIndex, "m_LeftHandBoneIndex");
        TransferStaticArray(transfer, m_RightHandBoneIndex, "m_RightHandBoneIndex");
        TransferStaticArray(transfer, m_HumanBoneIndex, "m_HumanBoneIndex");
        TransferStaticArray(transfer, m_HumanBoneMass, "m_HumanBoneMass");
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_ArmTwist, "m_ArmTwist");
        transfer.Transfer(m_ForeArmTwist, "m_ForeArmTwist");
        transfer.Transfer(m_UpperLegTwist, "m_UpperLegTwist");
        transfer.Transfer(m_LegTwist, "m_LegTwist");
        transfer.Transfer(m_ArmStretch, "m_ArmStretch");
        transfer.Transfer(m_LegStretch, "m_LegStretch");
        transfer.Transfer(m_FeetSpacing, "m_FeetSpacing");
        transfer.Transfer(m_HasLeftHand, "m_HasLeftHand");
        transfer.Transfer(m_HasRightHand, "m_HasRightHand");
        transfer.Align();
    }
};
} // namespace velkado::human

namespace velkado::animation
{
struct AvatarConstant
{
    OffsetPtr<skeleton::Skeleton> m_AvatarSkeleton;
    OffsetPtr<skeleton::SkeletonPose> m_AvatarSkeletonPose; // default pose
    OffsetPtr<human::Human> m_Human;
    // Avatar node of each human node; entry 0 the human root, entry 1 the first body node.
    BlobArray<int32_t> m_HumanSkeletonIndexArray;
    BlobArray<int32_t> m_HumanRigNodeIndexArray; // avatar nodes the rig uses
    int32_t m_RootMotionBoneIndex = -1;

    static constexpr const char* kTypeName = "AvatarConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtr(transfer, m_AvatarSkeleton, "m_AvatarSkeleton");
        TransferOffsetPtr(transfer, m_AvatarSkeletonPose, "m_AvatarSkeletonPose");
        TransferOffsetPtr(transfer, m_Human, "m_Human");
        TransferBlobArray(transfer, m_HumanSkeletonIndexArray, "m_HumanSkeletonIndexArray");
        TransferBlobArray(transfer, m_HumanRigNodeIndexArray, "m_HumanRigNodeIndexArray");
        transfer.Transfer(m_RootMotionBoneIndex, "m_RootMotionBoneIndex");
    }
};

// Node count of the avatar skeleton (0 without one).
uint32_t AvatarNodeCount(const AvatarConstant& avatar);
// The human has the hips, spine and head every human computation starts from.
bool HumanHasCoreBones(const human::Human& human);
// The human skeleton when the avatar is a humanoid (its human skeleton has nodes and the human its
// core bones), else null.
const skeleton::Skeleton* HumanSkeletonOf(const AvatarConstant& avatar);
} // namespace velkado::animation
