/*
 * Drives animation state machines step by step and checks which transitions fire, how they run and
 * what clip weights come out. The memory carries the current state and any running transition from
 * one step to the next, while the output holds the weights and times of the latest step. Condition
 * tests bypass the machine and evaluate a single transition between a previous and a current time.
 * The remaining tests build and destroy the structures through a counting allocator, to check the
 * number of allocations, null members and recovery from refused allocations.
 */
#include "Runtime/Velkado/StateMachine.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <gtest/gtest.h>

#include <string>

namespace velkado::animation
{
namespace
{
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;

// These are parameter ids, which are looked up in the parameter table. The slot in a value pool is
// a separate number stored in that table.
constexpr uint32_t kFlag = 1;
constexpr uint32_t kCount = 2;

// A state machine with its memory, workspace and output, parameters and their values.
struct Machine
{
    // Has to stay ahead of the pointers below, because their initialisers allocate from it in
    // declaration order.
    CountingAllocator allocator;
    // Held by reference, as are the parameters, so the builder that made them must outlive the
    // machine.
    const StateMachineConstant& constant;
    const ValueArrayConstant& parameters;
    StateMachineMemory* memory;
    StateMachineWorkspace* workspace;
    StateMachineOutput* output;
    ValueArray* values;
    Machine(const StateMachineConstant& c, const ValueArrayConstant& p, uint32_t capacity = 4)
        : constant(c), parameters(p), memory(StateMachineMemoryCreate(c, allocator)),
          workspace(StateMachineWorkspaceCreate(c, capacity, allocator)),
          output(StateMachineOutputCreate(c, capacity, allocator)), values(CreateValueArray(&p, allocator))
    {
        // Creating the memory takes only the machine's constant, so the parameter table is
        // attached here, before the first step. The cast is needed because the field is not a
        // pointer to const.
        memory->m_ValuesConstant = const_cast<ValueArrayConstant*>(&p);
    }
    ~Machine()
    {
        StateMachineMemoryDestroy(memory, allocator);
        StateMachineWorkspaceDestroy(workspace, allocator);
        StateMachineOutputDestroy(output, allocator);
        DestroyValueArray(values, allocator);
        // Every test that uses a machine thereby also checks that its four structures give back
        // all they allocated.
        EXPECT_EQ(0u, allocator.live);
    }
    void Step(float deltaTime)
    {
        StateMachineInput input;
        input.m_DeltaTime = deltaTime;
        input.m_Values = values;
        EvaluateStateMachine(constant, input, *output, *memory, *workspace);
    }
    // Writes slot 0 of the bool pool, so it suits tables such as the one FlagAndCount builds,
    // where the flag sits in that slot.
    void SetFlag(bool on) { values->m_BoolValues.Get()[0] = on ? 1 : 0; }
    StateMemory& State(uint32_t i) { return *memory->m_StateMemoryArray.Get()[i]; }
};

ValueArrayConstant* FlagAndCount(ConstantBuilder& b)
{
    // An entry starts with the id and ends with the type and the slot within that type's pool.
    // Both parameters can have slot 0 because they live in different pools.
    return b.Values({{kFlag, 0, kBoolType, 0}, {kCount, 0, kIntType, 0}});
}

TransitionOutput Fire(const TransitionConstant& transition, float previous, float current,
                      const ValueArrayConstant* parameters = nullptr, const ValueArray* values = nullptr)
{
    TransitionOutput out;
    // The input lists the current time before the previous one, the reverse of this helper's own
    // parameters.
    EvaluateTransition(transition, {values, current, previous}, out, parameters);
    return out;
}
} // namespace

TEST(StateMachines, ExitTimesFireAcrossTheLoopPoint)
{
    ConstantBuilder b;
    // The step runs from 0.9 to 1.1. Exit time 0.95 was passed 0.15 ago, so the transition starts
    // at 0.15 / 0.5 = 0.3 of its length and the next state at 0.15 + 0.25 = 0.4. Exit time 0.05 is
    // met at 1.05 in the second loop, 0.05 ago. When nothing fires, the next start is just the
    // offset.
    struct Case
    {
        float exitTime;
        bool fires;
        float start, nextStart;
    } cases[] = {
        {0.95f, true, 0.15f / 0.5f, 0.15f + 0.25f},
        {0.05f, true, 0.05f / 0.5f, 0.05f + 0.25f},
        {0.5f, false, 0, 0.25f},
    };
    for (const Case& c : cases)
    {
        const TransitionConstant* transition =
            b.Transition(0, 0.5f, {b.Condition(kConditionExitTime, 0, 0, c.exitTime)}, 0.25f);
        const TransitionOutput out = Fire(*transition, 0.9f, 1.1f);
        EXPECT_EQ(c.fires, out.m_DoTransition) << c.exitTime;
        EXPECT_NEAR(c.start, out.m_TransitionStartTime, 1e-5f) << c.exitTime;
        EXPECT_NEAR(c.nextStart, out.m_NextStateStartTime, 1e-5f) << c.exitTime;
    }
    const TransitionConstant* atHalf = b.Transition(0, 0.5f, {b.Condition(kConditionExitTime, 0, 0, 0.5f)});
    // The end of a step counts and its beginning does not, so an exit time on the boundary of two
    // steps fires once and not twice.
    EXPECT_TRUE(Fire(*atHalf, 0.25f, 0.5f).m_DoTransition);
    EXPECT_FALSE(Fire(*atHalf, 0.5f, 0.75f).m_DoTransition);
}

TEST(StateMachines, ParameterConditions)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    ValueArrayConstant* parameters = b.Values({{kFlag, 0, kBoolType, 0}, {kCount, 0, kIntType, 0}, {3, 0, kFloatType, 0}});
    ValueArray* values = CreateValueArray(parameters, allocator);
    values->m_BoolValues.Get()[0] = 1;
    values->m_IntValues.Get()[0] = 2;
    values->m_FloatValues.Get()[0] = 0.5f;
    // The equality case on parameter 3 compares int slot 0, which holds 2, with 0.5, and so fails
    // although the float is 0.5. Modes 0 and 8 match no comparison and do not fire.
    struct Case
    {
        uint32_t mode, id;
        float threshold;
        bool fires;
    } cases[] = {
        {kConditionIf, kFlag, 0, true},       {kConditionIfNot, kFlag, 0, false},
        {kConditionEquals, kCount, 2.0f, true}, {kConditionNotEqual, kCount, 2.0f, false},
        {kConditionGreater, 3, 0.25f, true},   {kConditionLess, kCount, 1.0f, false},
        {kConditionEquals, 3, 0.5f, false},    // equality reads ints only
        {kConditionIf, 99, 0, false},          // no such parameter
        {0, kFlag, 0, false},                  {8, kFlag, 0, false},
    };
    // Each transition has a single condition, so whether it fires is that condition's answer.
    for (const Case& c : cases)
        EXPECT_EQ(c.fires, Fire(*b.Transition(0, 1, {b.Condition(c.mode, c.id, c.threshold)}), 0, 0.1f, parameters,
                                values)
                               .m_DoTransition)
            << c.mode << " " << c.id;
    // A transition without conditions does not fire by itself.
    EXPECT_FALSE(Fire(*b.Transition(0, 1, {}), 0, 0.1f, parameters, values).m_DoTransition);
    DestroyValueArray(values, allocator);
}

// Greater and less read the pool the parameter's type names; equality reads the int pool at the
// parameter's slot whatever its type; a slot outside its pool compares with nothing.
TEST(ConditionModes, ComparisonsReadTheirPoolBySlot)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    constexpr uint32_t kRatio = 3, kDrop = 4, kAim = 5, kLost = 6;
    ValueArrayConstant* parameters = b.Values({{kFlag, 0, kBoolType, 0}, {kCount, 0, kIntType, 0},
                                               {kRatio, 0, kFloatType, 0}, {kDrop, 0, kFloatType, 1},
                                               {kAim, 0, kVectorType, 0}, {kLost, 0, kIntType, 7}});
    ValueArray* values = CreateValueArray(parameters, allocator);
    values->m_IntValues.Get()[0] = 2;
    // No int parameter names slot 1. The value is there for the equality on kDrop, a float
    // parameter at slot 1, which reads this 9 and not its own -3.
    values->m_IntValues.Get()[1] = 9;
    values->m_FloatValues.Get()[0] = 0.5f;
    values->m_FloatValues.Get()[1] = -3.0f;
    // A threshold of -1 would be passed by a zero, so the false results for the vector and bool
    // parameters show that greater has no pool to read for those types. For the slot outside the
    // pool, equal and not equal both fail.
    const struct
    {
        uint32_t mode, id;
        float threshold;
        bool fires;
    } cases[] = {
        {kConditionGreater, kRatio, 0.25f, true},  {kConditionGreater, kCount, 1.5f, true},
        {kConditionLess, kDrop, 0.0f, true},       {kConditionLess, kCount, 2.0f, false},
        {kConditionGreater, kAim, -1.0f, false},   {kConditionGreater, kFlag, -1.0f, false},
        {kConditionEquals, kRatio, 2.0f, true},    {kConditionNotEqual, kRatio, 2.0f, false},
        {kConditionEquals, kDrop, 9.0f, true},     {kConditionEquals, kLost, 0.0f, false},
        {kConditionNotEqual, kLost, 0.0f, false}, {kConditionGreater, kLost, -1.0f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fires, Fire(*b.Transition(0, 1, {b.Condition(c.mode, c.id, c.threshold)}), 0, 0.1f, parameters,
                                values)
                               .m_DoTransition)
            << "mode " << c.mode << ", parameter " << c.id;
    DestroyValueArray(values, allocator);
}

// A blend tree takes each parameter from the controller's float pool at that parameter's slot; a
// parameter slot past the tree's own pool is left out and reported once.
TEST(ConditionModes, BlendTreeParametersComeByFloatSlotAndABadSlotIsReportedOnce)
{
    ConstantBuilder b;
    constexpr uint32_t kSpeed = 5, kStray = 6;
    // The controller keeps kSpeed in float slot 1, with another parameter in slot 0. Reading slot
    // 0 by mistake would give speed 0 and put the weight on the first leaf.
    ValueArrayConstant* parameters = b.Values({{9, 0, kFloatType, 0}, {kSpeed, 0, kFloatType, 1}});
    BlendTreeConstant* tree = b.Tree1d(kSpeed, {0, 1});
    // In the tree's own pool kSpeed has slot 0, so the value moves from slot 1 to slot 0. Slot 5
    // is past the end of a pool for two floats.
    tree->m_BlendEventArrayConstant = b.Values({{kSpeed, 0, kFloatType, 0}, {kStray, 0, kFloatType, 5}});
    // Clip indices of this state start at 100, so the second leaf is clip 101.
    StateMachineConstant* constant = b.StateMachine({b.State(tree, {0, 1}, 100, {})});
    Machine m(*constant, *parameters);
    m.values->m_FloatValues.Get()[0] = 0.0f;
    m.values->m_FloatValues.Get()[1] = 1.0f;
    Tarne::TestSupport::LogCapture log;
    m.Step(0.1f);
    // The second step meets the same bad slot again, so a report on each step would be counted
    // twice.
    m.Step(0.1f);
    const BlendingState& blending = m.output->m_CurrentState.m_BlendingStateArray[0];
    // Stays at zero if the clip is not listed at all, so a missing leaf fails the check below too.
    float weightOfSecond = 0.0f;
    for (uint32_t i = 0; i < blending.m_ClipCount; ++i)
        if (blending.m_ClipIndex[i] == 101)
            weightOfSecond = blending.m_Weight[i];
    EXPECT_FLOAT_EQ(1.0f, weightOfSecond) << "speed 1 from slot 1 puts all weight on the second leaf";
    int reports = 0;
    for (const Tarne::TestSupport::LogCapture::Entry& entry : log.Entries())
        reports += entry.text.find("A blend tree parameter's slot is outside") != std::string::npos ? 1 : 0;
    EXPECT_EQ(1, reports);
}

TEST(StateMachines, ATransitionRunsAndCompletesIntoItsDestination)
{
    ConstantBuilder b;
    ValueArrayConstant* parameters = FlagAndCount(b);
    // The first state lasts 2 s and the second 4 s. The transition takes 0.5 of the first state's
    // duration, which is 1 s, and enters the second state at 0.25 of its length.
    StateMachineConstant* constant = b.StateMachine(
        {b.State(b.SingleClip(0, 2.0f), {0}, 0, {b.Transition(1, 0.5f, {b.Condition(kConditionIf, kFlag, 0)}, 0.25f)}),
         b.State(b.SingleClip(1, 4.0f), {1}, 1, {})});
    Machine m(*constant, *parameters);
    m.Step(0.5f);
    EXPECT_FALSE(m.memory->m_InTransition);
    EXPECT_FLOAT_EQ(0.25f, m.State(0).m_PreviousTime); // 0.5 s of a 2 s clip
    EXPECT_EQ(2.0f, m.State(0).m_Duration);
    EXPECT_EQ(1.0f, m.memory->m_MotionSetAutoWeightArray.Get()[0]);
    m.SetFlag(true);
    m.Step(0.5f);
    ASSERT_TRUE(m.memory->m_InTransition);
    EXPECT_EQ(1u, m.memory->m_NextStateIndex);
    EXPECT_EQ(0u, m.memory->m_TransitionId);
    // The step that starts the transition already fills in the next state but still gives it no
    // weight.
    EXPECT_EQ(0.0f, m.output->m_TransitionWeight);
    EXPECT_EQ(1u, m.output->m_NextState.m_BlendingStateArray[0].m_ClipCount);
    // The destination starts from the offset and runs in its own time.
    EXPECT_FLOAT_EQ(0.25f + 0.5f / 4.0f, m.output->m_NextState.m_Time);
    // A running transition no longer needs the condition that started it, so clearing the flag
    // must not stop it.
    m.SetFlag(false);
    m.Step(0.5f); // half a second of a 0.5 × 2 s transition
    EXPECT_FLOAT_EQ(0.5f, m.output->m_TransitionWeight);
    // Brings the transition to its full 1 s, whereupon the next state becomes the current one and
    // the weight falls back to zero.
    m.Step(0.5f);
    EXPECT_FALSE(m.memory->m_InTransition);
    EXPECT_EQ(1u, m.memory->m_CurrentStateIndex);
    EXPECT_EQ(0.0f, m.output->m_TransitionWeight);
    EXPECT_EQ(1, m.output->m_CurrentState.m_BlendingStateArray[0].m_ClipIndex[0]);
}

TEST(StateMachines, ATransitionOfNoLengthCompletesAtOnce)
{
    ConstantBuilder b;
    ValueArrayConstant* parameters = FlagAndCount(b);
    StateMachineConstant* constant = b.StateMachine(
        {b.State(b.SingleClip(0), {0}, 0, {b.Transition(1, 0.0f, {b.Condition(kConditionExitTime, 0, 0, 0.5f)})}),
         b.State(b.SingleClip(1), {1}, 1, {b.Transition(0, 0.0f, {b.Condition(kConditionIf, kFlag, 0)})})});
    Machine m(*constant, *parameters);
    m.Step(0.75f); // passes the exit time
    // The start and the completion fall in the same step, so the machine is never seen in
    // transition from outside.
    EXPECT_FALSE(m.memory->m_InTransition);
    EXPECT_EQ(1u, m.memory->m_CurrentStateIndex);
    m.SetFlag(true);
    m.Step(0.1f);
    EXPECT_EQ(0u, m.memory->m_CurrentStateIndex);
    // A transition's start is a share of its duration, which is 0 here, so the division must not
    // leave an infinity or NaN in the memory.
    EXPECT_TRUE(std::isfinite(m.memory->m_TransitionTime));
}

TEST(StateMachines, ARunningTransitionLimitsWhatMayInterruptIt)
{
    ConstantBuilder b;
    ValueArrayConstant* parameters = b.Values({{1, 0, kBoolType, 0}, {2, 0, kBoolType, 1}, {3, 0, kBoolType, 2}});
    auto when = [&](uint32_t id, uint32_t destination, bool atomic = false) {
        return b.Transition(destination, 1.0f, {b.Condition(kConditionIf, id, 0)}, 0, atomic);
    };
    // State transitions 0 to 4 on parameters 1, 1, 1, 3 (atomic), 2; any-state transition on 3.
    StateMachineConstant* constant = b.StateMachine(
        {b.State(b.SingleClip(0), {0}, 0, {when(1, 1), when(1, 1), when(1, 1), when(3, 1, true), when(2, 1)}),
         b.State(b.SingleClip(1), {1}, 1, {})},
        {when(3, 1)});
    Machine m(*constant, *parameters);
    // Writes a running transition straight into the memory. The duration of 100 keeps the steps of
    // 0.01 s from completing it before an interruption can be observed.
    auto running = [&](uint32_t id) {
        m.memory->m_InTransition = true;
        m.memory->m_TransitionId = id;
        m.memory->m_NextStateIndex = 1;
        m.memory->m_TransitionTime = 0.0f;
        m.memory->m_TransitionDuration = 100.0f;
    };
    uint8_t* flags = m.values->m_BoolValues.Get();
    running(4);
    flags[1] = 1; // only transition 4 and later could fire: none is tried
    m.Step(0.01f);
    EXPECT_EQ(4u, m.memory->m_TransitionId);
    // Parameter 1 allows transitions 0 to 2. They come before the running 4, so they may
    // interrupt, and the first of them wins.
    flags[0] = 1;
    m.Step(0.01f);
    EXPECT_EQ(0u, m.memory->m_TransitionId);
    EXPECT_TRUE(m.memory->m_InInterruptedTransition);
    running(3); // atomic: nothing interrupts it, not even an any-state transition
    flags[2] = 1;
    m.Step(0.01f);
    EXPECT_EQ(3u, m.memory->m_TransitionId);
    // No state transition comes before number 0, so only the any-state transition can interrupt,
    // and it is recorded with an id counted from its own base.
    running(0);
    m.Step(0.01f);
    EXPECT_EQ(kAnyStateTransitionBase, m.memory->m_TransitionId);
    EXPECT_TRUE(IsCurrentTransitionAtomic(*constant, *m.memory) == false);
}

TEST(StateMachines, WithoutStatesOnlyTheAutoWeightsClear)
{
    ConstantBuilder b;
    StateMachineConstant* constant = b.StateMachine({});
    Machine m(*constant, *FlagAndCount(b));
    m.memory->m_MotionSetAutoWeightArray.Get()[0] = 5.0f;
    // An index that no state answers to: finding it unchanged after the step shows that evaluation
    // stopped before touching the current state.
    m.memory->m_CurrentStateIndex = 7;
    m.Step(0.1f);
    EXPECT_EQ(0.0f, m.memory->m_MotionSetAutoWeightArray.Get()[0]);
    EXPECT_EQ(7u, m.memory->m_CurrentStateIndex);
}

TEST(StateMachines, LeavesCountOnlyInTheOrderOfTheStateTable)
{
    ConstantBuilder b;
    ValueArrayConstant* parameters = b.Values({{5, 0, kFloatType, 0}});
    // The table is {10, 20, 30} with clips from 100, so id 20 is clip 101 and id 30 is clip 102.
    // The scan only moves forward: once 30 is matched, 20 lies behind it and is not found, and
    // searching for 40 uses up the table.
    struct Case
    {
        int32_t first, second;
        std::vector<int32_t> clips;
    } cases[] = {
        {20, 30, {101, 102}},
        {30, 20, {102}},
        {40, 20, {}}, // an id outside the table stops the scan
    };
    for (const Case& c : cases)
    {
        BlendTreeConstant* tree = b.Tree1d(5, {0, 1});
        tree->m_NodeArray[1]->m_ClipID = c.first;
        tree->m_NodeArray[2]->m_ClipID = c.second;
        StateConstant* state = b.State(tree, {10, 20, 30}, 100, {});
        state->m_Speed = -1.0f;
        StateMachineConstant* constant = b.StateMachine({state});
        Machine m(*constant, *parameters);
        m.values->m_FloatValues.Get()[0] = 0.5f;
        m.Step(0.1f);
        const BlendingState& blending = m.output->m_CurrentState.m_BlendingStateArray[0];
        ASSERT_EQ(c.clips.size(), blending.m_ClipCount) << c.first;
        for (size_t i = 0; i < c.clips.size(); ++i)
        {
            EXPECT_EQ(c.clips[i], blending.m_ClipIndex[i]);
            // The parameter lies halfway between the two leaves. A leaf that is not found takes
            // its 0.5 with it; the other is not raised to 1.
            EXPECT_FLOAT_EQ(0.5f, blending.m_Weight[i]);
            EXPECT_TRUE(blending.m_Reverse[i]); // a negative state speed reverses
        }
    }
}

TEST(StateMachineStructures, EmptyStateMachinesAndMissingTrees)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    StateMachineConstant* none = b.StateMachine({});
    StateMachineMemory* memory = StateMachineMemoryCreate(*none, allocator);
    StateMachineWorkspace* workspace = StateMachineWorkspaceCreate(*none, 2, allocator);
    StateMachineOutput* output = StateMachineOutputCreate(*none, 2, allocator);
    EXPECT_TRUE(memory->m_StateMemoryArray.IsNull());
    EXPECT_EQ(nullptr, workspace->m_StateWorkspaceArray);
    // The blending states exist even without any states, as they depend on motion sets and
    // capacity.
    ASSERT_NE(nullptr, output->m_CurrentState.m_BlendingStateArray);
    EXPECT_NE(nullptr, output->m_NextState.m_BlendingStateArray[0].m_Weight);
    StateMachineMemoryDestroy(memory, allocator);
    StateMachineWorkspaceDestroy(workspace, allocator);
    StateMachineOutputDestroy(output, allocator);
    // A motion set without a tree gets nulls; destroying accepts them.
    StateWorkspace* state = StateWorkspaceCreate(*b.State(nullptr, {}, 0, {}), 2, allocator);
    EXPECT_EQ(nullptr, state->m_BlendTreeMemories[0]);
    EXPECT_EQ(nullptr, state->m_BlendTreeOutputs[0]);
    EXPECT_EQ(nullptr, state->m_BlendTreeWorkspaces[0]);
    StateWorkspaceDestroy(state, allocator);
    // Zero motion sets: no per-motion-set allocation at all.
    StateConstant* bare = b.New<StateConstant>();
    const size_t before = allocator.allocations;
    state = StateWorkspaceCreate(*bare, 2, allocator);
    EXPECT_EQ(before + 1, allocator.allocations);
    EXPECT_EQ(nullptr, state->m_BlendTreeMemories);
    StateWorkspaceDestroy(state, allocator);
    EXPECT_EQ(0u, allocator.live);
}

TEST(StateMachineStructures, TheAccountingHookSeesEveryAllocationWithItsCount)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    StateMachineConstant* constant = b.StateMachine({});
    // Raising the count after construction suffices here, because creating the output allocates by
    // this number and the clip capacity.
    constant->m_MotionSetCount = 3;
    StateMachineOutput* output = StateMachineOutputCreate(*constant, 2, allocator);
    // The output, two arrays of three blending states, five arrays of two for each of the six.
    ASSERT_EQ(1u + 2u + 30u, allocator.reports.size());
    EXPECT_EQ(allocator.allocations, allocator.reports.size());
    // The first report is the output itself, so index 1 is the first array of blending states.
    EXPECT_EQ(3u, allocator.reports[1].count);
    EXPECT_EQ(3u * sizeof(BlendingState), allocator.reports[1].bytes);
    // The type name is compared as literal text, so this exact spelling is part of what the test
    // holds fixed.
    for (const auto& report : allocator.reports)
        EXPECT_EQ("unknow", report.typeName);
    StateMachineOutputDestroy(output, allocator);
    // A capacity of 0 reports nothing for the clip arrays.
    allocator.reports.clear();
    // Only the output and its two arrays of blending states remain: 1 + 2 = 3 reports.
    output = StateMachineOutputCreate(*constant, 0, allocator);
    EXPECT_EQ(3u, allocator.reports.size());
    StateMachineOutputDestroy(output, allocator);
    EXPECT_EQ(0u, allocator.live);
}

TEST(StateMachineStructures, AFailedAllocationTearsDownAndAnswersNull)
{
    ConstantBuilder b;
    const ControllerConstant* controller = TestSupport::SampleController(b);
    const StateMachineConstant& constant = *controller->m_StateMachineArray[0];
    // The three builders one after another, so that each meets every refusal.
    struct Built
    {
        StateMachineMemory* memory;
        StateMachineWorkspace* workspace;
        StateMachineOutput* output;
    };
    // Lives outside both lambdas so that the cleanup can reach whatever the builders returned,
    // including an incomplete set.
    Built built{};
    const std::vector<size_t> left = TestSupport::LeftOverAfterRefusals(
        [&](CountingAllocator& allocator) -> Built* {
            // The three calls run from left to right, and a null from one does not keep the next
            // from being tried.
            built = {StateMachineMemoryCreate(constant, allocator), StateMachineWorkspaceCreate(constant, 4, allocator),
                     StateMachineOutputCreate(constant, 4, allocator)};
            // One missing part makes the whole attempt count as failed.
            return built.memory && built.workspace && built.output ? &built : nullptr;
        },
        [&](Built*, CountingAllocator& allocator) {
            // Works from the shared structure and not from the pointer argument, which is left
            // unnamed. The parts may be null here.
            StateMachineMemoryDestroy(built.memory, allocator);
            StateMachineWorkspaceDestroy(built.workspace, allocator);
            StateMachineOutputDestroy(built.output, allocator);
        });
    // Compares with a list of zeros of the same length, so not a single refusal may leave an
    // allocation behind.
    EXPECT_EQ(std::vector<size_t>(left.size(), 0), left);
}
} // namespace velkado::animation
