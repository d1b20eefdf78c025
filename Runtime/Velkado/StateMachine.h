#pragma once
// One layer's state machine at run time: the persistent memory (current state, running
// transition, per-state times; serialisable, so references are OffsetPtrs), the per-state scratch
// of the blend trees, and the per-frame output of weighted clip lists per motion set for the
// current and the next state. Every create answers null, after tearing down what it built, when
// any allocation fails.

#include "Runtime/Velkado/BlendTree.h"
#include "Runtime/Velkado/ControllerConstant.h"
#include "Runtime/Velkado/Memory.h"
#include "Runtime/Velkado/OffsetPtr.h"
#include "Runtime/Velkado/ValueArray.h"

#include <cstdint>

namespace velkado::animation
{
// Any-state transitions are identified by this base plus their index.
constexpr uint32_t kAnyStateTransitionBase = 20000;

struct StateMemory
{
    float m_PreviousTime = 0.0f; // normalised time after the last evaluation
    float m_Duration = 0.0f;     // seconds, at the last evaluation
};

struct StateMachineMemory
{
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    uint32_t m_StateMemoryCount = 0;
    OffsetPtr<OffsetPtr<StateMemory>> m_StateMemoryArray;
    OffsetPtr<ValueArrayConstant> m_ValuesConstant; // the controller's parameters; set before evaluation
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    uint32_t m_TransitionId = 0;
    float m_TransitionTime = 0.0f; // 0 to 1 over the transition
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
};

// The clips one state plays for one motion set; every array has m_Capacity entries.
struct BlendingState
{
    uint32_t m_ClipCount = 0;
    int32_t* m_ClipIndex = nullptr;
    float* m_Weight = nullptr;
    uint8_t* m_Reverse = nullptr;
    uint8_t* m_Mirror = nullptr;
    float* m_TimeOffset = nullptr;
    uint32_t m_Capacity = 0;
};

struct StateOutput
{
    BlendingState* m_BlendingStateArray = nullptr; // one per motion set
    float m_Time = 0.0f;
    float m_PreviousTime = 0.0f;
    bool m_IKOnFeet = false;
};

struct StateMachineOutput
{
    float m_TransitionWeight = 0.0f; // 0 outside transitions
    StateOutput m_CurrentState;
    StateOutput m_NextState;
    uint32_t m_MotionSetCount = 0;
};

// A one-word record per transition holds its condition count.
struct StateWorkspace
{
    uint32_t** m_TransitionRecords = nullptr;
    BlendTreeMemory** m_BlendTreeMemories = nullptr; // per motion set, null where none
    BlendTreeOutput** m_BlendTreeOutputs = nullptr;
    BlendTreeWorkspace** m_BlendTreeWorkspaces = nullptr;
    uint32_t m_TransitionCount = 0;
    uint32_t m_MotionSetCount = 0;
};

struct StateMachineWorkspace
{
    StateWorkspace** m_StateWorkspaceArray = nullptr;
    uint32_t m_StateCount = 0;
    uint32_t** m_AnyStateTransitionRecords = nullptr;
    uint32_t m_AnyStateTransitionCount = 0;
};

struct StateMachineInput
{
    float m_DeltaTime = 0.0f; // seconds
    const ValueArray* m_Values = nullptr;
    bool m_HasTime = false; // impose m_Time (normalised) on every state evaluated
    float m_Time = 0.0f;
};

struct TransitionInput
{
    const ValueArray* m_Values = nullptr;
    float m_CurrentTime = 0.0f;  // normalised
    float m_PreviousTime = 0.0f; // normalised
};

struct TransitionOutput
{
    bool m_DoTransition = false;
    float m_TransitionStartTime = 0.0f; // how far in the frame already is, in transition units
    float m_NextStateStartTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
};

struct StateResult
{
    float m_Duration = 0.0f;
    StateOutput* m_Output = nullptr;
};

StateMachineMemory* StateMachineMemoryCreate(const StateMachineConstant& constant, memory::Allocator& allocator);
void StateMachineMemoryDestroy(StateMachineMemory* memory, memory::Allocator& allocator);
StateWorkspace* StateWorkspaceCreate(const StateConstant& state, uint32_t capacity, memory::Allocator& allocator);
void StateWorkspaceDestroy(StateWorkspace* workspace, memory::Allocator& allocator);
StateMachineWorkspace* StateMachineWorkspaceCreate(const StateMachineConstant& constant, uint32_t capacity,
                                                   memory::Allocator& allocator);
void StateMachineWorkspaceDestroy(StateMachineWorkspace* workspace, memory::Allocator& allocator);
StateMachineOutput* StateMachineOutputCreate(const StateMachineConstant& constant, uint32_t capacity,
                                             memory::Allocator& allocator);
void StateMachineOutputDestroy(StateMachineOutput* output, memory::Allocator& allocator);

// ID below kAnyStateTransitionBase: the state's list; else the any-state list. Null out of range.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& constant, const StateConstant& state,
                                                uint32_t id);
bool IsCurrentTransitionAtomic(const StateMachineConstant& constant, const StateMachineMemory& memory);

// Whether the transition fires this frame and with which timing. A transition without conditions
// never fires; a zero duration completes it at once.
void EvaluateTransition(const TransitionConstant& transition, const TransitionInput& input,
                        TransitionOutput& output, const ValueArrayConstant* values);
// Fills the state's clip lists per motion set with weight times the leaf weights; returns the
// duration of motion set 0's tree (0 without one).
float EvaluateStateBlendTrees(const StateConstant& state, StateResult& result, StateWorkspace& workspace,
                              const ValueArrayConstant* values, const StateMachineInput& input, float weight);
void EvaluateState(const ValueArrayConstant* values, const StateConstant& state, const StateMachineInput& input,
                   StateResult& result, StateMemory& memory, StateWorkspace& workspace);
// One frame of the state machine. Allocates nothing.
void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace);
} // namespace velkado::animation
