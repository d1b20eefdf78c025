#pragma once
// The animator controller's immutable description: layers, the state machines they play (states,
// transitions, conditions, blend trees) and the parameters with their defaults. Read from a stream
// into a chained allocator and checked once with ValidateControllerConstant, after which
// evaluation trusts every index in it.

#include "Runtime/Velkado/BlendTree.h"
#include "Runtime/Velkado/BlobTransfer.h"
#include "Runtime/Velkado/OffsetPtr.h"
#include "Runtime/Velkado/Skeleton.h"
#include "Runtime/Velkado/ValueArray.h"

#include <cstdint>

namespace velkado::animation
{
enum ConditionMode : uint32_t
{
    kConditionIf = 1,    // bool parameter true
    kConditionIfNot = 2, // bool parameter false
    kConditionGreater = 3,
    kConditionLess = 4,
    kConditionExitTime = 5,
    kConditionEquals = 6,
    kConditionNotEqual = 7,
};

struct ConditionConstant
{
    uint32_t m_ConditionMode = 0;
    uint32_t m_EventID = 0; // parameter id
    float m_EventThreshold = 0.0f;
    float m_ExitTime = 0.0f; // normalised

    static constexpr const char* kTypeName = "ConditionConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ConditionMode, "m_ConditionMode");
        transfer.Transfer(m_EventID, "m_EventID");
        transfer.Transfer(m_EventThreshold, "m_EventThreshold");
        transfer.Transfer(m_ExitTime, "m_ExitTime");
    }
};

struct TransitionConstant
{
    BlobArray<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;
    uint32_t m_DestinationState = 0;
    float m_TransitionDuration = 0.0f; // in lengths of the source state
    float m_TransitionOffset = 0.0f;   // normalised start time in the destination
    bool m_Atomic = false;             // cannot be interrupted while it runs

    static constexpr const char* kTypeName = "TransitionConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ConditionConstantArray, "m_ConditionConstantArray");
        transfer.Transfer(m_DestinationState, "m_DestinationState");
        transfer.Transfer(m_TransitionDuration, "m_TransitionDuration");
        transfer.Transfer(m_TransitionOffset, "m_TransitionOffset");
        transfer.Transfer(m_Atomic, "m_Atomic");
        transfer.Align();
    }
};

// The clips one state plays for one motion set: clip index = position of the leaf's id + base.
struct LeafInfoConstant
{
    BlobArray<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;

    static constexpr const char* kTypeName = "LeafInfoConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_IDArray, "m_IDArray");
        transfer.Transfer(m_IndexOffset, "m_IndexOffset");
    }
};

// One entry per motion set in m_BlendTreeConstantIndexArray and m_LeafInfoArray.
struct StateConstant
{
    BlobArray<OffsetPtr<TransitionConstant>> m_TransitionConstantArray;
    BlobArray<int32_t> m_BlendTreeConstantIndexArray; // -1: the motion set plays nothing here
    BlobArray<LeafInfoConstant> m_LeafInfoArray;
    BlobArray<OffsetPtr<BlendTreeConstant>> m_BlendTreeConstantArray;
    float m_Speed = 1.0f; // its magnitude scales time, its sign plays backward
    float m_CycleOffset = 0.0f;
    bool m_IKOnFeet = false; // carried to the output
    bool m_Mirror = false;

    uint32_t MotionSetCount() const { return m_BlendTreeConstantIndexArray.count; }
    // The blend tree of a motion set, null for none.
    const BlendTreeConstant* BlendTreeOf(uint32_t motionSet) const;

    static constexpr const char* kTypeName = "StateConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_TransitionConstantArray, "m_TransitionConstantArray");
        TransferBlobArray(transfer, m_BlendTreeConstantIndexArray, "m_BlendTreeConstantIndexArray");
        TransferBlobArray(transfer, m_LeafInfoArray, "m_LeafInfoArray");
        TransferBlobArray(transfer, m_BlendTreeConstantArray, "m_BlendTreeConstantArray");
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_IKOnFeet, "m_IKOnFeet");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
    }
};

struct StateMachineConstant
{
    BlobArray<OffsetPtr<StateConstant>> m_StateConstantArray;
    BlobArray<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray;
    uint32_t m_DefaultState = 0;
    uint32_t m_MotionSetCount = 0;

    static constexpr const char* kTypeName = "StateMachineConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_StateConstantArray, "m_StateConstantArray");
        TransferBlobArray(transfer, m_AnyStateTransitionConstantArray, "m_AnyStateTransitionConstantArray");
        transfer.Transfer(m_DefaultState, "m_DefaultState");
        transfer.Transfer(m_MotionSetCount, "m_MotionSetCount");
    }
};

// Bits: 0 root, 1 to 52 muscles, 53 to 56 goals, 57 left hand, 58 right hand; low word first.
struct HumanPoseMask
{
    uint32_t word0 = 0xFFFFFFFFu;
    uint32_t word1 = 0x07FFFFFFu;

    bool Test(uint32_t bit) const { return ((bit < 32 ? word0 >> bit : word1 >> (bit - 32)) & 1) != 0; }

    static constexpr const char* kTypeName = "HumanPoseMask";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(word0, "word0");
        transfer.Transfer(word1, "word1");
    }
};

constexpr uint32_t kLayerOverride = 0;
constexpr uint32_t kLayerAdditive = 1;

struct LayerConstant
{
    uint32_t m_StateMachineIndex = 0;
    uint32_t m_StateMachineMotionSetIndex = 0;
    HumanPoseMask m_BodyMask;
    OffsetPtr<skeleton::SkeletonMask> m_SkeletonMask; // {path hash, weight}; empty for none
    uint32_t m_LayerBlendingMode = kLayerOverride;
    bool m_IKPass = false;

    static constexpr const char* kTypeName = "LayerConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StateMachineIndex, "m_StateMachineIndex");
        transfer.Transfer(m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
        transfer.Transfer(m_BodyMask, "m_BodyMask");
        TransferOffsetPtr(transfer, m_SkeletonMask, "m_SkeletonMask");
        transfer.Transfer(m_LayerBlendingMode, "m_LayerBlendingMode");
        transfer.Transfer(m_IKPass, "m_IKPass");
        transfer.Align();
    }
};

struct ControllerConstant
{
    BlobArray<OffsetPtr<LayerConstant>> m_LayerArray;
    BlobArray<OffsetPtr<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;  // the parameters
    OffsetPtr<ValueArray> m_DefaultValues;   // laid out for m_Values

    static constexpr const char* kTypeName = "ControllerConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_LayerArray, "m_LayerArray");
        TransferBlobArray(transfer, m_StateMachineArray, "m_StateMachineArray");
        TransferOffsetPtr(transfer, m_Values, "m_Values");
        TransferOffsetPtr(transfer, m_DefaultValues, "m_DefaultValues");
    }
};

// The number of clips a layer plays: the leaf ids of its motion set over every state of its state
// machine; 0 when the controller has no state machines.
uint32_t LayerLeafCount(const ControllerConstant& controller, uint32_t layer);
// The largest BlendTreeMaxLeafCount over the state machine's trees.
uint32_t StateMachineMaxLeafCount(const StateMachineConstant& stateMachine);
} // namespace velkado::animation
