#pragma once
// The per-frame scratch and results of a prepared Animator: the avatar input, the avatar
// workspace with the controller workspace inside it, the avatar output, the leaf buffers the
// layer evaluation blends through, and the two per-layer tables of bound clips. Shapes are fixed
// from Prepare to Clear bindings; only contents change per frame.

#include "Runtime/Velkado/AvatarConstant.h"
#include "Runtime/Velkado/ClipMuscle.h"
#include "Runtime/Velkado/ControllerConstant.h"
#include "Runtime/Velkado/HumanPose.h"
#include "Runtime/Velkado/Memory.h"
#include "Runtime/Velkado/MuscleClipEvaluation.h"
#include "Runtime/Velkado/Skeleton.h"
#include "Runtime/Velkado/StateMachine.h"
#include "Runtime/Velkado/ValueArray.h"

#include <cstdint>

namespace velkado::animation
{
struct AvatarInput
{
    float m_DeltaTime = 0.0f;    // delta time times speed
    int32_t m_TargetIndex = -1;  // 0 root, 1 body, 2 to 5 the goals, -1 none
    float m_TargetWeightT = 1.0f;  // the target time of target matching
    float m_FeetPivotWeight = 1.0f; // how much of the feet pivot's drift the root motion corrects
    bool m_StabilizeFeet = false;
    bool m_RequestedState = false; // the Animator's state request, first state machine only
    uint32_t m_RequestedStateValue = 0;
    uint32_t m_AllLayersBody = 0; // a flag in a word
};

// N slots of per-leaf scratch.
struct LeafBuffers
{
    void** m_Pointers = nullptr;
    skeleton::SkeletonPose** m_SkeletonPoses = nullptr; // avatar skeleton
    int32_t** m_NodeArrays = nullptr;                   // one entry per avatar node
    math::xform* m_X[4] = {};                           // identity
    float* m_Floats[2] = {};
    uint32_t* m_Words[3] = {};
    int32_t* m_Ints = nullptr;
    // Per slot what its values are: their constant, the values and which of them drive parameters.
    const ValueArrayConstant** m_ValueConstants = nullptr;
    const ValueSlotMap** m_ValueSlotMaps = nullptr; // null for a slot without one
    const ValueArray** m_Values = nullptr;
    const int32_t** m_AdditionalIndices = nullptr;
    uint32_t m_Count = 0;
};

// One slot of the clip constant table.
struct ClipConstantSlot
{
    const ClipMuscleConstant* m_Constant = nullptr; // the bound clip's, or null
    uint32_t m_Size = 0;                            // its muscle clip size
};

template <class Slot>
struct ClipLayerTable
{
    Slot** m_Layers = nullptr; // per layer an array of its leaf count slots, null for none
    uint32_t m_LayerCount = 0;
};
using ClipConstantTable = ClipLayerTable<ClipConstantSlot>;
using ClipBindingTable = ClipLayerTable<ClipMuscleMemory*>;

struct ControllerWorkspace
{
    StateMachineOutput** m_StateMachineOutput = nullptr;
    StateMachineWorkspace** m_StateMachineWorkspace = nullptr;
    ValueArray* m_Values = nullptr;
    float* m_ValueWeights = nullptr; // one per parameter
    uint32_t m_StateMachineCount = 0;
    uint32_t m_LayerCount = 0;
    MuscleClipSampleOutput*** m_ClipOutputs = nullptr; // per layer its leaf count outputs (binding fills)
    LeafBuffers* m_LeafBuffers = nullptr;
    bool m_IKPending = false;
    bool m_WritePass = false;
};

struct alignas(16) AvatarWorkspace
{
    skeleton::SkeletonPose* m_BodySkeletonPose[3] = {}; // avatar skeleton; [0] holds the layer result
    uint32_t* m_NodeFlags = nullptr;                    // one per avatar node
    skeleton::SkeletonPose* m_HumanSkeletonPose[3] = {}; // human skeleton, null without a human
    ControllerWorkspace* m_ControllerWorkspace = nullptr;
    math::xform m_PredictedAvatarX;
    math::float4 m_FeetSpeed;
    bool m_IKOnFeet = false;
    uint32_t m_Reserved = 0;
};

struct alignas(16) AvatarOutput
{
    human::HumanPose m_RootLayersPose;
    human::HumanPose m_AllLayersPose;
    skeleton::SkeletonPose* m_SkeletonPose = nullptr; // avatar skeleton
    math::xform m_DX;      // the frame's root delta
    math::xform m_TargetX; // the target chosen by the input's target index
    float m_GravityWeight = 0.0f;
};

AvatarInput* CreateAvatarInput(const AvatarConstant& avatar, memory::Allocator& allocator);
void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator);
AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& avatar, memory::Allocator& allocator);
void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator);
AvatarOutput* CreateAvatarOutput(const AvatarConstant& avatar, memory::Allocator& allocator);
void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator);

// The leaf slot count of a controller: twice the largest blend-tree leaf count, at least 2.
uint32_t ControllerLeafSlotCount(const ControllerConstant& controller);
LeafBuffers* CreateLeafBuffers(uint32_t count, const AvatarConstant& avatar, memory::Allocator& allocator);
void DestroyLeafBuffers(LeafBuffers* buffers, memory::Allocator& allocator);
// Null, after tearing down what was built, when an allocation fails.
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& controller, const AvatarConstant& avatar,
                                               memory::Allocator& allocator);
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator);

ClipConstantTable* CreateClipConstantTable(const ControllerConstant& controller, memory::Allocator& allocator);
void DestroyClipConstantTable(ClipConstantTable* table, memory::Allocator& allocator);
ClipBindingTable* CreateClipBindingTable(const ControllerConstant& controller, memory::Allocator& allocator);
void DestroyClipBindingTable(ClipBindingTable* table, memory::Allocator& allocator);
} // namespace velkado::animation
