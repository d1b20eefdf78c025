/*
 * Builds, steps and frees the runtime side of an animation state machine that a constant
 * describes. Three objects are created from the same constant: a memory that carries the current
 * state, the transition and the state clocks from call to call, a workspace for the blend trees,
 * and an output of weighted clips. EvaluateStateMachine evaluates the current state, searches the
 * transitions over the time window this gave, evaluates the next state while a transition runs,
 * and makes it the current one when the transition ends. A create function that fails partway
 * passes its partial object to the matching destroy function and answers null.
 */
#include "Runtime/Velkado/StateMachine.h"

#include "Runtime/Utilities/Logging.h"

#include <atomic>
#include <cmath>
#include <utility>

namespace velkado::animation
{
namespace
{
using memory::Allocator;

// Array routines answer null for a count of 0 without allocating; only a null for a positive
// count is a failure.
template <class T>
bool AllocateArrayOf(Allocator& allocator, T*& items, uint32_t count, size_t alignment = alignof(T))
{
    // The result is stored even when it is null, so after a failure the owner's field shows that
    // it holds no array.
    items = memory::AllocateArray<T>(allocator, count, alignment);
    return count == 0 || items != nullptr;
}

uint32_t* CreateWordRecord(Allocator& allocator, uint32_t value)
{
    uint32_t* record = memory::AllocateObject<uint32_t>(allocator);
    if (record != nullptr)
        *record = value;
    return record;
}

void DestroyRecords(Allocator& allocator, uint32_t** records, uint32_t count)
{
    if (records == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i)
        allocator.Deallocate(records[i]);
    allocator.Deallocate(records);
}

// count records, each holding the condition count of its transition; false when one is missing.
bool CreateTransitionRecords(Allocator& allocator, const BlobArray<OffsetPtr<TransitionConstant>>& transitions,
                             uint32_t**& records)
{
    const uint32_t count = transitions.count;
    if (!AllocateArrayOf(allocator, records, count))
        return false;
    // All slots are nulled before the first record is made: when a record fails, the function
    // returns without freeing anything, and the owner's DestroyRecords then walks the full count.
    for (uint32_t i = 0; i < count; ++i)
        records[i] = nullptr;
    for (uint32_t i = 0; i < count; ++i)
    {
        const TransitionConstant* transition = transitions[i].Get();
        // A null transition still gets a record, holding 0, so record i stays paired with
        // transition i.
        records[i] = CreateWordRecord(allocator, transition != nullptr ? transition->m_ConditionConstantArray.count : 0);
        if (records[i] == nullptr)
            return false;
    }
    return true;
}

void DestroyBlendingStates(Allocator& allocator, BlendingState* states, uint32_t count)
{
    if (states == nullptr)
        return;
    for (uint32_t j = 0; j < count; ++j)
    {
        allocator.Deallocate(states[j].m_Weight);
        allocator.Deallocate(states[j].m_ClipIndex);
        allocator.Deallocate(states[j].m_Reverse);
        allocator.Deallocate(states[j].m_Mirror);
        allocator.Deallocate(states[j].m_TimeOffset);
    }
    allocator.Deallocate(states);
}

const ValueConstant* FindParameter(const ValueArrayConstant* values, uint32_t id)
{
    const int32_t index = FindValueIndex(values, id);
    return index < 0 ? nullptr : &values->m_ValueArray[index];
}

// Slot `index` of the int or float pool as a number; false for a slot outside the pool.
bool ReadIntSlot(const ValueArray& values, uint32_t index, float& number)
{
    if (index >= values.m_IntCount)
        return false;
    number = float(values.m_IntValues.Get()[index]);
    return true;
}

bool ReadFloatSlot(const ValueArray& values, uint32_t index, float& number)
{
    // On false, number keeps what the caller put there; EvaluateStateBlendTrees depends on this
    // for its default of 0.
    if (index >= values.m_FloatCount)
        return false;
    number = values.m_FloatValues.Get()[index];
    return true;
}

// A damaged blend tree constant may name a slot past its own parameter pool; said once per run, as
// it would otherwise repeat every frame on every animator's job.
void ReportBlendParameterOutOfRange()
{
    static std::atomic<bool> reported{false};
    // The exchange returns the earlier value, so when several jobs arrive together just one of
    // them sees false and logs.
    if (!reported.exchange(true))
        Tarne::ErrorAtLine("A blend tree parameter's slot is outside the blend tree's parameters; it is left out.",
                           __LINE__);
}

// Tests one condition of a transition. Exit time asks whether the clock crossed a point during
// this step and also writes the start times; the other modes compare a controller parameter and
// leave output alone. Whatever cannot be resolved (a mode out of range, no values, no such
// parameter, a slot outside its pool) counts as not met, so even kConditionIfNot and
// kConditionNotEqual fail on a missing parameter.
bool TestCondition(const ConditionConstant& condition, const TransitionInput& input, const ValueArrayConstant* values,
                   float duration, float p, float c, float pWrapped, float cWrapped, TransitionOutput& output)
{
    const uint32_t mode = condition.m_ConditionMode;
    if (mode == kConditionExitTime)
    {
        const float e = condition.m_ExitTime;
        // x is how far the clock has run past the exit time, in cycles of the state. The window
        // excludes its start and includes its end, so an exit time on the border of two steps
        // belongs to just one of them. With p 0.9 and c 0.1 after a loop, pWrapped is -0.1 and
        // cWrapped 1.1: exit time 0.05 passes the first test with x 0.05, and exit time 0.95 the
        // second with x 0.15.
        float x;
        if (pWrapped < e && e <= c)
            x = c - e;
        else if (p < e && e <= cWrapped)
            x = cWrapped - e;
        else
            return false;
        // A transition of no length is over as soon as it starts.
        output.m_TransitionStartTime = duration > 0.0f ? x / duration : 1.0f;
        // Both starts are moved on by the overshoot: with x 0.15, a duration of 0.25 and an offset
        // of 0.1, the transition begins at 0.6 and the next state at 0.25. If a transition has
        // several exit times, the last one tested sets both values.
        output.m_NextStateStartTime = x + output.m_TransitionOffset;
        return true;
    }
    if (mode < kConditionIf || mode > kConditionNotEqual || input.m_Values == nullptr)
        return false;
    const ValueConstant* parameter = FindParameter(values, condition.m_EventID);
    if (parameter == nullptr)
        return false;
    const ValueArray& pools = *input.m_Values;
    switch (mode)
    {
    case kConditionIf:
    case kConditionIfNot:
    {
        if (parameter->m_Index >= pools.m_BoolCount)
            return false;
        // Only the lowest bit of the stored value counts: a slot holding 2 reads as false.
        const bool b = (pools.m_BoolValues.Get()[parameter->m_Index] & 1) != 0;
        return mode == kConditionIf ? b : !b;
    }
    case kConditionGreater:
    case kConditionLess:
    {
        // The parameter's type names its pool; other types compare with nothing.
        float value;
        const bool read = parameter->m_Type == kIntType     ? ReadIntSlot(pools, parameter->m_Index, value)
                          : parameter->m_Type == kFloatType ? ReadFloatSlot(pools, parameter->m_Index, value)
                                                            : false;
        // A value is assigned only by a successful read, so it must not be used ahead of this
        // check.
        if (!read)
            return false;
        return mode == kConditionGreater ? value > condition.m_EventThreshold : value < condition.m_EventThreshold;
    }
    default:
    {
        // Equality is on the int pool, at the parameter's slot whatever its type.
        float value;
        if (!ReadIntSlot(pools, parameter->m_Index, value))
            return false;
        return mode == kConditionEquals ? value == condition.m_EventThreshold : value != condition.m_EventThreshold;
    }
    }
}

// Emptying a record resets its count alone; old entries stay in the arrays, so readers must go by
// m_ClipCount. EvaluateStateBlendTrees appends at that count and would otherwise add to the clips
// of the previous call.
void ClearCounts(StateOutput& output, uint32_t motionSets)
{
    if (output.m_BlendingStateArray == nullptr)
        return;
    for (uint32_t k = 0; k < motionSets; ++k)
        output.m_BlendingStateArray[k].m_ClipCount = 0;
}

// The record is read without a null check, so motionSet must be below the output's motion set
// count.
bool HasClips(const StateOutput& output, uint32_t motionSet)
{
    return output.m_BlendingStateArray[motionSet].m_ClipCount != 0;
}

// The first transition of the list (below limit) that fires.
int32_t SearchTransitions(const BlobArray<OffsetPtr<TransitionConstant>>& transitions, uint32_t limit,
                          const TransitionInput& input, const ValueArrayConstant* values, TransitionOutput& result)
{
    // A limit of UINT32_MAX searches the whole list and 0 searches nothing. Null entries are
    // passed over but still counted, since the returned index goes into the transition id. After
    // -1, result holds leftovers of the last transition tried and must not be used.
    const uint32_t count = transitions.count < limit ? transitions.count : limit;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (transitions[i].IsNull())
            continue;
        EvaluateTransition(*transitions[i], input, result, values);
        if (result.m_DoTransition)
            return int32_t(i);
    }
    return -1;
}
} // namespace

StateMachineMemory* StateMachineMemoryCreate(const StateMachineConstant& constant, Allocator& allocator)
{
    StateMachineMemory* memory = memory::AllocateObject<StateMachineMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    memory->m_CurrentStateIndex = constant.m_DefaultState;
    const uint32_t states = constant.m_StateConstantArray.count;
    OffsetPtr<StateMemory>* stateMemories = nullptr;
    float* autoWeights = nullptr;
    bool complete = AllocateArrayOf(allocator, stateMemories, states) &&
                    AllocateArrayOf(allocator, autoWeights, constant.m_MotionSetCount);
    // Pointers and counts go in before success is checked, as StateMachineMemoryDestroy frees what
    // they describe. A count stays 0 when its array is null, even if the constant asks for more.
    memory->m_StateMemoryArray = stateMemories;
    memory->m_StateMemoryCount = stateMemories != nullptr ? states : 0;
    memory->m_MotionSetAutoWeightArray = autoWeights;
    memory->m_MotionSetCount = autoWeights != nullptr ? constant.m_MotionSetCount : 0;
    for (uint32_t i = 0; complete && i < states; ++i)
    {
        StateMemory* state = memory::AllocateObject<StateMemory>(allocator);
        complete = state != nullptr && stateMemories[i].Set(state);
        // Here state is either null or was refused by Set, so no slot leads to it and
        // StateMachineMemoryDestroy would miss it.
        if (!complete)
            allocator.Deallocate(state);
    }
    if (!complete)
    {
        StateMachineMemoryDestroy(memory, allocator);
        return nullptr;
    }
    return memory;
}

void StateMachineMemoryDestroy(StateMachineMemory* memory, Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // The pointers to the states live in this array, so the states have to be freed before it; the
    // memory object, which leads to both arrays, goes last.
    if (OffsetPtr<StateMemory>* states = memory->m_StateMemoryArray.Get())
    {
        for (uint32_t i = 0; i < memory->m_StateMemoryCount; ++i)
            allocator.Deallocate(states[i].Get());
        allocator.Deallocate(states);
    }
    allocator.Deallocate(memory->m_MotionSetAutoWeightArray.Get());
    memory::DeallocateObject(allocator, memory);
}

// A motion set without a blend tree is not a failure: its three entries stay null, and
// EvaluateStateBlendTrees skips it.
StateWorkspace* StateWorkspaceCreate(const StateConstant& state, uint32_t capacity, Allocator& allocator)
{
    StateWorkspace* workspace = memory::AllocateObject<StateWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    *workspace = StateWorkspace{};
    const uint32_t motionSets = state.MotionSetCount();
    bool complete = CreateTransitionRecords(allocator, state.m_TransitionConstantArray, workspace->m_TransitionRecords);
    // Set before completeness is known, because a list that was allocated but only partly filled
    // must still be freed to its full length.
    workspace->m_TransitionCount = workspace->m_TransitionRecords != nullptr ? state.m_TransitionConstantArray.count : 0;
    complete = complete && AllocateArrayOf(allocator, workspace->m_BlendTreeMemories, motionSets) &&
               AllocateArrayOf(allocator, workspace->m_BlendTreeOutputs, motionSets) &&
               AllocateArrayOf(allocator, workspace->m_BlendTreeWorkspaces, motionSets);
    if (complete)
    {
        // StateWorkspaceDestroy indexes the three arrays up to this count without checking them,
        // so it may be set only once all three exist. The entries are nulled before the first tree
        // is built for the same reason: if motion set 1 of 3 fails, entry 2 is still visited.
        workspace->m_MotionSetCount = motionSets;
        for (uint32_t i = 0; i < motionSets; ++i)
            workspace->m_BlendTreeMemories[i] = nullptr, workspace->m_BlendTreeOutputs[i] = nullptr,
            workspace->m_BlendTreeWorkspaces[i] = nullptr;
        for (uint32_t i = 0; complete && i < motionSets; ++i)
        {
            const BlendTreeConstant* tree = state.BlendTreeOf(i);
            if (tree == nullptr)
                continue;
            workspace->m_BlendTreeMemories[i] = BlendTreeMemoryCreate(*tree, allocator);
            workspace->m_BlendTreeOutputs[i] = BlendTreeOutputCreate(*tree, capacity, allocator);
            workspace->m_BlendTreeWorkspaces[i] = BlendTreeWorkspaceCreate(*tree, allocator);
            complete = workspace->m_BlendTreeMemories[i] != nullptr && workspace->m_BlendTreeOutputs[i] != nullptr &&
                       workspace->m_BlendTreeWorkspaces[i] != nullptr;
        }
    }
    if (!complete)
    {
        StateWorkspaceDestroy(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void StateWorkspaceDestroy(StateWorkspace* workspace, Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    DestroyRecords(allocator, workspace->m_TransitionRecords, workspace->m_TransitionCount);
    for (uint32_t i = 0; i < workspace->m_MotionSetCount; ++i)
    {
        BlendTreeMemoryDestroy(workspace->m_BlendTreeMemories[i], allocator);
        BlendTreeOutputDestroy(workspace->m_BlendTreeOutputs[i], allocator);
        BlendTreeWorkspaceDestroy(workspace->m_BlendTreeWorkspaces[i], allocator);
    }
    allocator.Deallocate(workspace->m_BlendTreeMemories);
    allocator.Deallocate(workspace->m_BlendTreeOutputs);
    allocator.Deallocate(workspace->m_BlendTreeWorkspaces);
    memory::DeallocateObject(allocator, workspace);
}

// Workspace i belongs to state i. A null state in the constant leaves a null slot and creation
// goes on; EvaluateStateMachine declines to evaluate a state that has no workspace.
StateMachineWorkspace* StateMachineWorkspaceCreate(const StateMachineConstant& constant, uint32_t capacity,
                                                   Allocator& allocator)
{
    StateMachineWorkspace* workspace = memory::AllocateObject<StateMachineWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    *workspace = StateMachineWorkspace{};
    const uint32_t states = constant.m_StateConstantArray.count;
    bool complete = AllocateArrayOf(allocator, workspace->m_StateWorkspaceArray, states);
    if (complete)
    {
        workspace->m_StateCount = states;
        for (uint32_t i = 0; i < states; ++i)
            workspace->m_StateWorkspaceArray[i] = nullptr;
        for (uint32_t i = 0; complete && i < states; ++i)
        {
            const StateConstant* state = constant.m_StateConstantArray[i].Get();
            if (state == nullptr)
                continue;
            workspace->m_StateWorkspaceArray[i] = StateWorkspaceCreate(*state, capacity, allocator);
            complete = workspace->m_StateWorkspaceArray[i] != nullptr;
        }
    }
    if (complete)
    {
        complete = CreateTransitionRecords(allocator, constant.m_AnyStateTransitionConstantArray,
                                           workspace->m_AnyStateTransitionRecords);
        workspace->m_AnyStateTransitionCount =
            workspace->m_AnyStateTransitionRecords != nullptr ? constant.m_AnyStateTransitionConstantArray.count : 0;
    }
    if (!complete)
    {
        StateMachineWorkspaceDestroy(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void StateMachineWorkspaceDestroy(StateMachineWorkspace* workspace, Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    if (workspace->m_StateWorkspaceArray != nullptr)
        for (uint32_t i = 0; i < workspace->m_StateCount; ++i)
            StateWorkspaceDestroy(workspace->m_StateWorkspaceArray[i], allocator);
    // The any-state records are built last, so after an earlier failure this list is still null
    // and DestroyRecords returns at once.
    DestroyRecords(allocator, workspace->m_AnyStateTransitionRecords, workspace->m_AnyStateTransitionCount);
    allocator.Deallocate(workspace->m_StateWorkspaceArray);
    memory::DeallocateObject(allocator, workspace);
}

// capacity is the number of clips that one motion set can hold in one state. Current and next get
// records of equal size because their arrays change places when a transition ends.
StateMachineOutput* StateMachineOutputCreate(const StateMachineConstant& constant, uint32_t capacity,
                                             Allocator& allocator)
{
    StateMachineOutput* output = memory::AllocateObject<StateMachineOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    *output = StateMachineOutput{};
    const uint32_t motionSets = constant.m_MotionSetCount;
    BlendingState* current = nullptr;
    BlendingState* next = nullptr;
    bool complete = AllocateArrayOf(allocator, current, motionSets) && AllocateArrayOf(allocator, next, motionSets);
    output->m_CurrentState.m_BlendingStateArray = current;
    output->m_NextState.m_BlendingStateArray = next;
    if (complete)
    {
        // Until both record arrays exist the count stays 0, and DestroyBlendingStates then frees
        // an array without looking into its records.
        output->m_MotionSetCount = motionSets;
        // Each motion set's record of the current, then of the next state.
        for (uint32_t j = 0; complete && j < motionSets; ++j)
        {
            for (BlendingState* states : {current, next})
            {
                BlendingState& state = states[j];
                complete = complete && AllocateArrayOf(allocator, state.m_Weight, capacity) &&
                           AllocateArrayOf(allocator, state.m_ClipIndex, capacity) &&
                           AllocateArrayOf(allocator, state.m_Reverse, capacity, 1) &&
                           AllocateArrayOf(allocator, state.m_Mirror, capacity, 1) &&
                           AllocateArrayOf(allocator, state.m_TimeOffset, capacity);
                // Clips are appended as long as m_Capacity allows, so it is raised only when all
                // five arrays are there.
                if (complete)
                    state.m_Capacity = capacity;
            }
        }
    }
    if (!complete)
    {
        StateMachineOutputDestroy(output, allocator);
        return nullptr;
    }
    return output;
}

void StateMachineOutputDestroy(StateMachineOutput* output, Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyBlendingStates(allocator, output->m_NextState.m_BlendingStateArray, output->m_MotionSetCount);
    DestroyBlendingStates(allocator, output->m_CurrentState.m_BlendingStateArray, output->m_MotionSetCount);
    memory::DeallocateObject(allocator, output);
}

// An id holds the list and the position in one number: below kAnyStateTransitionBase it is a
// position in the state's own list, while kAnyStateTransitionBase + 2 is entry 2 of the any-state
// list. EvaluateStateMachine forms its ids the same way, so the two must change together. A
// position past the end of its list gives null.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& constant, const StateConstant& state,
                                                uint32_t id)
{
    if (id < kAnyStateTransitionBase)
        return id < state.m_TransitionConstantArray.count ? state.m_TransitionConstantArray[id].Get() : nullptr;
    const uint32_t index = id - kAnyStateTransitionBase;
    return index < constant.m_AnyStateTransitionConstantArray.count
               ? constant.m_AnyStateTransitionConstantArray[index].Get()
               : nullptr;
}

// The id stays in memory after a transition ends, so the answer has meaning only while
// m_InTransition is set, which the caller checks first. The lookup goes through the current state,
// as that remains the source until the transition completes.
bool IsCurrentTransitionAtomic(const StateMachineConstant& constant, const StateMachineMemory& memory)
{
    if (memory.m_CurrentStateIndex >= constant.m_StateConstantArray.count)
        return false;
    const StateConstant* state = constant.m_StateConstantArray[memory.m_CurrentStateIndex].Get();
    const TransitionConstant* transition =
        state != nullptr ? GetTransitionConstant(constant, *state, memory.m_TransitionId) : nullptr;
    return transition != nullptr && transition->m_Atomic;
}

// Every condition must hold, and the loop stops at the first that does not; a transition without
// conditions never fires. The output is set afresh at the start, so a result reused along a list
// carries nothing over from the transition before. The start times given here stand unless an exit
// time condition replaces them.
void EvaluateTransition(const TransitionConstant& transition, const TransitionInput& input,
                        TransitionOutput& output, const ValueArrayConstant* values)
{
    output.m_DoTransition = transition.m_ConditionConstantArray.count != 0;
    output.m_TransitionStartTime = 0.0f;
    output.m_NextStateStartTime = transition.m_TransitionOffset;
    output.m_TransitionDuration = transition.m_TransitionDuration;
    output.m_TransitionOffset = transition.m_TransitionOffset;
    // State clocks count cycles and run on past 1, so only their fractions are compared with an
    // exit time: a step from 2.9 to 3.1 gives p 0.9 and c 0.1.
    const float p = std::fmod(input.m_PreviousTime, 1.0f);
    const float c = std::fmod(input.m_CurrentTime, 1.0f);
    // The state looped this frame: the window is seen from both sides of the wrap.
    const bool looped = p > c;
    const float pWrapped = looped ? p - 1.0f : p;
    const float cWrapped = looped ? c + 1.0f : c;
    for (uint32_t i = 0; i < transition.m_ConditionConstantArray.count && output.m_DoTransition; ++i)
    {
        const ConditionConstant* condition = transition.m_ConditionConstantArray[i].Get();
        output.m_DoTransition = condition != nullptr &&
                                TestCondition(*condition, input, values, transition.m_TransitionDuration, p, c,
                                              pWrapped, cWrapped, output);
    }
}

// For each motion set, copies the controller's parameters into the tree's own pool, evaluates the
// tree and appends its leaves to the state's output as clips. The duration returned is that of
// motion set 0 alone, or 0 when that set has no tree. Clip counts must have been cleared by the
// caller. Without an output the trees are still evaluated, for the duration.
float EvaluateStateBlendTrees(const StateConstant& state, StateResult& result, StateWorkspace& workspace,
                              const ValueArrayConstant* values, const StateMachineInput& input, float weight)
{
    float duration = 0.0f;
    const uint32_t motionSets = state.MotionSetCount() < workspace.m_MotionSetCount ? state.MotionSetCount()
                                                                                   : workspace.m_MotionSetCount;
    for (uint32_t i = 0; i < motionSets; ++i)
    {
        const BlendTreeConstant* tree = state.BlendTreeOf(i);
        BlendTreeMemory* treeMemory = workspace.m_BlendTreeMemories[i];
        BlendTreeOutput* treeOutput = workspace.m_BlendTreeOutputs[i];
        BlendTreeWorkspace* treeWorkspace = workspace.m_BlendTreeWorkspaces[i];
        if (tree == nullptr || treeMemory == nullptr || treeOutput == nullptr || treeWorkspace == nullptr)
            continue;
        // The tree's parameters from the controller's, by identifier.
        if (const ValueArrayConstant* parameters = tree->m_BlendEventArrayConstant.Get();
            parameters != nullptr && treeMemory->m_BlendValues != nullptr)
        {
            // Float pools by slot on both sides; an absent parameter or slot reads 0.
            ValueArray& treeValues = *treeMemory->m_BlendValues;
            for (const ValueConstant& entry : parameters->m_ValueArray)
            {
                if (entry.m_Index >= treeValues.m_FloatCount)
                {
                    ReportBlendParameterOutOfRange();
                    continue;
                }
                float value = 0.0f;
                const ValueConstant* found = FindParameter(values, entry.m_ID);
                if (found != nullptr && input.m_Values != nullptr)
                    ReadFloatSlot(*input.m_Values, found->m_Index, value);
                treeValues.m_FloatValues.Get()[entry.m_Index] = value;
            }
        }
        const uint32_t leafCount = BlendTreeEvaluate(*tree, *treeMemory, *treeOutput, *treeWorkspace);
        if (i == 0)
            duration = treeOutput->m_Duration;
        if (result.m_Output == nullptr || result.m_Output->m_BlendingStateArray == nullptr ||
            i >= state.m_LeafInfoArray.count)
            continue;
        BlendingState& blending = result.m_Output->m_BlendingStateArray[i];
        const LeafInfoConstant& table = state.m_LeafInfoArray[i];
        uint32_t position = 0;
        for (uint32_t l = 0; l < leafCount; ++l)
        {
            const BlendTreeLeaf& leaf = treeOutput->m_Leaves[l];
            if (leaf.m_ID == -1)
                break;
            const uint32_t n = blending.m_ClipCount;
            if (n >= blending.m_Capacity)
                break;
            // Slot n is provisional: m_ClipCount moves on only when the leaf's clip is found
            // below, and until then the slot lies outside the count.
            blending.m_Weight[n] = weight * leaf.m_Weight;
            // Two reversals cancel out: a reversed leaf in a state of negative speed plays
            // forward. Mirroring combines in the same way.
            blending.m_Reverse[n] = leaf.m_Reverse != (state.m_Speed < 0.0f);
            blending.m_Mirror[n] = leaf.m_Mirror != state.m_Mirror;
            blending.m_TimeOffset[n] = state.m_CycleOffset + leaf.m_CycleOffset;
            // One forward scan of the state's table serves every leaf of the motion set.
            while (position < table.m_IDArray.count && table.m_IDArray[position] != uint32_t(leaf.m_ID))
                ++position;
            // As position never goes back, leaves have to come in the table's order; one that is
            // not found uses up the table, and the leaves after it are dropped too. With table IDs
            // 7, 9, 12 and an offset of 4, leaves 7 and 12 get clip indices 4 and 6.
            if (position < table.m_IDArray.count)
            {
                blending.m_ClipIndex[n] = int32_t(position + table.m_IndexOffset);
                blending.m_ClipCount = n + 1;
                ++position;
            }
        }
    }
    return duration;
}

// The trees run before the clock is moved, since their duration is what turns the step into cycles
// of the state. The output's record array needs at least workspace.m_MotionSetCount entries. Clips
// go out at full state weight; the crossfade between two states is carried by m_TransitionWeight
// instead.
void EvaluateState(const ValueArrayConstant* values, const StateConstant& state, const StateMachineInput& input,
                   StateResult& result, StateMemory& memory, StateWorkspace& workspace)
{
    if (result.m_Output != nullptr)
    {
        ClearCounts(*result.m_Output, workspace.m_MotionSetCount);
        result.m_Output->m_IKOnFeet = state.m_IKOnFeet;
    }
    const float duration = EvaluateStateBlendTrees(state, result, workspace, values, input, 1.0f);
    result.m_Duration = duration;
    const float delta = duration != 0.0f ? input.m_DeltaTime / duration : input.m_DeltaTime;
    float time, previous;
    if (input.m_HasTime)
    {
        // A time from the input is taken as it is, without the state's speed, and the previous
        // time is worked back from it so that exit times still have a window to test.
        time = input.m_Time;
        previous = input.m_Time - delta;
    }
    else
    {
        // The sign of the speed is dropped because backward play is already in the clips'
        // m_Reverse. With a duration of 2, a step of 0.1 and a speed of -2, delta is 0.05 and the
        // clock moves on by 0.1. A state of duration 0 is timed as if its duration were 1.
        time = memory.m_PreviousTime + delta * std::fabs(state.m_Speed);
        previous = memory.m_PreviousTime;
    }
    if (result.m_Output != nullptr)
    {
        result.m_Output->m_Time = time;
        result.m_Output->m_PreviousTime = previous;
    }
    // Stored on both paths, so the clock carries on from a given time when a later call brings
    // none.
    memory.m_PreviousTime = time;
    memory.m_Duration = duration;
}

// Clip counts are cleared ahead of every return, so leaving early for a missing current state
// gives an empty output and not the clips of the previous call. At most one transition starts in a
// call, and one of no length starts and ends in the same call.
void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace)
{
    output.m_TransitionWeight = 0.0f;
    const uint32_t motionSets = output.m_MotionSetCount;
    ClearCounts(output.m_CurrentState, motionSets);
    ClearCounts(output.m_NextState, motionSets);
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    const uint32_t autoCount = memory.m_MotionSetCount < motionSets ? memory.m_MotionSetCount : motionSets;
    const uint32_t states = constant.m_StateConstantArray.count;
    if (states == 0)
    {
        for (uint32_t k = 0; k < memory.m_MotionSetCount; ++k)
            autoWeights[k] = 0.0f;
        return;
    }
    // Validated constants keep the indices inside; a memory from elsewhere cannot be trusted as far.
    auto stateAt = [&](uint32_t index, const StateConstant*& state, StateMemory*& stateMemory,
                       StateWorkspace*& stateWorkspace) {
        if (index >= states || index >= memory.m_StateMemoryCount || index >= workspace.m_StateCount)
            return false;
        state = constant.m_StateConstantArray[index].Get();
        stateMemory = memory.m_StateMemoryArray.Get()[index].Get();
        stateWorkspace = workspace.m_StateWorkspaceArray[index];
        return state != nullptr && stateMemory != nullptr && stateWorkspace != nullptr;
    };
    const ValueArrayConstant* values = memory.m_ValuesConstant.Get();
    const StateConstant* current = nullptr;
    StateMemory* currentMemory = nullptr;
    StateWorkspace* currentWorkspace = nullptr;
    if (!stateAt(memory.m_CurrentStateIndex, current, currentMemory, currentWorkspace))
        return;
    StateResult currentResult{0.0f, &output.m_CurrentState};
    EvaluateState(values, *current, input, currentResult, *currentMemory, *currentWorkspace);
    const float currentDuration = currentResult.m_Duration;
    // First weights: 1 where the current state has clips, 0 elsewhere. They are final unless a
    // transition runs, which changes the motion sets that have clips in just one of the two
    // states.
    for (uint32_t k = 0; k < autoCount; ++k)
        autoWeights[k] = HasClips(output.m_CurrentState, k) ? 1.0f : 0.0f;

    // Taken before the search, which may set m_InTransition: a transition started from rest keeps
    // its start time for this call and is first advanced in the next one.
    const bool wasInTransition = memory.m_InTransition;
    if (!(memory.m_InTransition && IsCurrentTransitionAtomic(constant, memory)))
    {
        const TransitionInput transitionInput{input.m_Values, output.m_CurrentState.m_Time,
                                              output.m_CurrentState.m_PreviousTime};
        const bool runningAnyState = memory.m_InTransition && memory.m_TransitionId >= kAnyStateTransitionBase;
        // A running transition gives way only to one that ranks above it: any-state transitions
        // before the state's own, lower positions before higher. While any-state entry 2 runs,
        // any-state entries 0 and 1 are searched and the state's list is closed; while the state's
        // entry 3 runs, the whole any-state list and the state's entries 0 to 2 are open. The
        // running transition lies outside its own limit and so cannot restart itself.
        const uint32_t anyLimit = runningAnyState ? memory.m_TransitionId - kAnyStateTransitionBase : UINT32_MAX;
        uint32_t stateLimit = UINT32_MAX;
        if (runningAnyState)
            stateLimit = 0;
        else if (memory.m_InTransition)
            stateLimit = memory.m_TransitionId;
        TransitionOutput result;
        uint32_t id = 0;
        const TransitionConstant* fired = nullptr;
        int32_t index = SearchTransitions(constant.m_AnyStateTransitionConstantArray, anyLimit, transitionInput,
                                          values, result);
        if (index >= 0)
        {
            id = kAnyStateTransitionBase + uint32_t(index);
            fired = constant.m_AnyStateTransitionConstantArray[uint32_t(index)].Get();
        }
        else if ((index = SearchTransitions(current->m_TransitionConstantArray, stateLimit, transitionInput, values,
                                            result)) >= 0)
        {
            id = uint32_t(index);
            fired = current->m_TransitionConstantArray[uint32_t(index)].Get();
        }
        // A destination outside the constant's states drops the fired transition and leaves the
        // memory as it was, including a transition already running.
        if (fired != nullptr && fired->m_DestinationState < states)
        {
            // This reads the old m_InTransition, so it has to come before the line that sets it.
            memory.m_InInterruptedTransition = memory.m_InTransition;
            memory.m_InTransition = true;
            memory.m_NextStateIndex = fired->m_DestinationState;
            memory.m_TransitionId = id;
            memory.m_TransitionDuration = result.m_TransitionDuration;
            memory.m_TransitionOffset = result.m_TransitionOffset;
            memory.m_TransitionTime = result.m_TransitionStartTime;
            // A transition of no length completes at once.
            if (!(memory.m_TransitionDuration > 0.0f))
                memory.m_TransitionTime = 1.0f;
            // The next state's clock is placed at its entry point; EvaluateState, later in this
            // call, moves on from there unless the input brings its own time.
            if (memory.m_NextStateIndex < memory.m_StateMemoryCount)
                if (StateMemory* next = memory.m_StateMemoryArray.Get()[memory.m_NextStateIndex].Get())
                    next->m_PreviousTime = result.m_NextStateStartTime;
        }
    }
    if (!memory.m_InTransition)
        return;
    if (wasInTransition)
    {
        // m_TransitionDuration is in cycles of the current state, so that state's duration scales
        // it: 0.25 of a state lasting 2 makes a length of 0.5, and a step of 0.1 then adds 0.2 to
        // the progress. A length that is not positive ends the transition in this call.
        const float length = memory.m_TransitionDuration * (currentDuration != 0.0f ? currentDuration : 1.0f);
        memory.m_TransitionTime = length > 0.0f ? memory.m_TransitionTime + input.m_DeltaTime / length : 1.0f;
    }
    // Only the weight handed out is clamped; the progress itself may pass 1, which the completion
    // test below accepts.
    const float w = memory.m_TransitionTime < 0.0f ? 0.0f : (memory.m_TransitionTime > 1.0f ? 1.0f : memory.m_TransitionTime);
    output.m_TransitionWeight = w;
    const StateConstant* next = nullptr;
    StateMemory* nextMemory = nullptr;
    StateWorkspace* nextWorkspace = nullptr;
    if (stateAt(memory.m_NextStateIndex, next, nextMemory, nextWorkspace))
    {
        StateResult nextResult{0.0f, &output.m_NextState};
        EvaluateState(values, *next, input, nextResult, *nextMemory, *nextWorkspace);
    }
    // At w 0.3, a motion set with clips only in the next state gets 0.3 and one with clips only in
    // the current state 0.7; with clips in both it keeps 1, with none 0. This has to come before
    // the exchange below, while the two outputs still stand for source and destination.
    for (uint32_t k = 0; k < autoCount; ++k)
    {
        const bool inCurrent = HasClips(output.m_CurrentState, k);
        const bool inNext = HasClips(output.m_NextState, k);
        if (inNext && !inCurrent)
            autoWeights[k] = w;
        else if (inCurrent && !inNext)
            autoWeights[k] = 1.0f - w;
    }
    // From here the next state is the current one at full weight, so its times and clips move into
    // the current output and the transition weight goes back to 0. The weights per motion set
    // already fit, as w is 1 at this point.
    if (memory.m_TransitionTime >= 1.0f)
    {
        memory.m_CurrentStateIndex = memory.m_NextStateIndex;
        memory.m_InTransition = false;
        memory.m_InInterruptedTransition = false;
        memory.m_TransitionTime = 0.0f;
        memory.m_TransitionDuration = 0.0f;
        memory.m_TransitionOffset = 0.0f;
        output.m_CurrentState.m_Time = output.m_NextState.m_Time;
        output.m_CurrentState.m_PreviousTime = output.m_NextState.m_PreviousTime;
        output.m_CurrentState.m_IKOnFeet = output.m_NextState.m_IKOnFeet;
        // Swapping the pointers moves the clips without copying them and leaves each array with
        // one owner, so StateMachineOutputDestroy still frees both once.
        std::swap(output.m_CurrentState.m_BlendingStateArray, output.m_NextState.m_BlendingStateArray);
        output.m_TransitionWeight = 0.0f;
        if (motionSets != 0)
            output.m_NextState.m_BlendingStateArray[0].m_ClipCount = 0;
    }
}
} // namespace velkado::animation
