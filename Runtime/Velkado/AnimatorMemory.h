#pragma once
// What an Animator carries from one evaluation to the next: the avatar memory (root and foot
// transforms, pivot, first-evaluation flag) and the controller memory it refers to (per state
// machine its memory, per layer the weight, skeleton mask and the snapshot kept for interrupted
// transitions, and the parameter values). Both are blobs: every reference is an OffsetPtr, so
// WriteAvatarMemoryBlob can lay an avatar memory with everything it reaches out as one
// relocatable block.

#include "Runtime/Velkado/AvatarConstant.h"
#include "Runtime/Velkado/ControllerConstant.h"
#include "Runtime/Velkado/HumanPose.h"
#include "Runtime/Velkado/MathTypes.h"
#include "Runtime/Velkado/Memory.h"
#include "Runtime/Velkado/OffsetPtr.h"
#include "Runtime/Velkado/Skeleton.h"
#include "Runtime/Velkado/StateMachine.h"
#include "Runtime/Velkado/ValueArray.h"

#include <cstdint>
#include <vector>

namespace velkado::animation
{
// One layer's snapshot of an interrupted transition.
struct alignas(16) LayerBlendingState
{
    OffsetPtr<human::HumanPose> m_Pose;
    OffsetPtr<skeleton::SkeletonPose> m_SkeletonPose; // avatar skeleton
    OffsetPtr<int32_t> m_SkeletonPoseMask;            // one per avatar node, as m_SkeletonPose counts
    math::xform m_DX;
    math::xform m_TargetX;
    math::xform m_PrevLeftFootX;
    math::xform m_PrevRightFootX;
    float m_GravityWeight = 0.0f;
    float m_BlendFactor = 0.0f;
    OffsetPtr<ValueArrayConstant> m_AdditionalValueConstant;
    OffsetPtr<ValueArray> m_AdditionalValue;
    OffsetPtr<int32_t> m_AdditionalValueIndexArray; // m_AdditionalValueCount entries
    uint32_t m_AdditionalValueCount = 0;
};

struct ControllerMemory
{
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_HumanLayerCount = 0; // every layer, human or not
    OffsetPtr<LayerBlendingState> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<OffsetPtr<skeleton::SkeletonMask>> m_LayerSkeletonMask; // filled by binding
    uint32_t m_AdditionalCount = 0; // values of the controller's parameter constant
    OffsetPtr<uint8_t> m_IsAdditionalArray;
    OffsetPtr<ValueArray> m_Values;
};

struct alignas(16) AvatarMemory
{
    OffsetPtr<ControllerMemory> m_ControllerMemory; // set by the Animator
    math::xform m_AvatarX; // the character's root in world space
    math::xform m_LeftFootX;
    math::xform m_RightFootX;
    math::float4 m_Pivot;
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
};

AvatarMemory* CreateAvatarMemory(const AvatarConstant& avatar, memory::Allocator& allocator);
void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator);
// Parameters start from the controller's defaults; each state machine memory refers to the
// controller's parameter constant. Null, after tearing down what was built, when an allocation
// fails.
ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         memory::Allocator& allocator);
// The layers' skeleton masks are not released here: binding owns them.
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);

// The avatar memory and everything it reaches, depth first in field order, each target aligned
// and referred to by its offset from the referring field; output is replaced. Copied to any
// 16-byte aligned address the bytes are a valid avatar memory.
void WriteAvatarMemoryBlob(const AvatarMemory& memory, std::vector<uint8_t>& output);
} // namespace velkado::animation
