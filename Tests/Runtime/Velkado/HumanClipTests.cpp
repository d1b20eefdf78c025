/*
 * Checks what evaluating a humanoid clip yields between two times: the root's step, the pose
 * relative to the root's frame, and the feet and target transforms. The fixture stores a simple
 * walk as dense curves, ties them to root and goal slots, and creates the output and memory
 * objects. A test changes settings on the constant and then calls Evaluate, which passes that
 * constant in again and so picks up the change. Results land in one shared output object, so they
 * must be read before the next call. The step and yaw helpers are also tested directly.
 */
#include "Runtime/Velkado/ClipSampling.h"
#include "Runtime/Velkado/HumanClip.h"
#include "Runtime/Velkado/XformMath.h"
#include "Tests/Support/Float4Expect.h"
#include "Tests/Support/SampleHumanoid.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velkado::animation
{
namespace
{
using math::float4;
using math::xform;
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;
using TestSupport::ExpectNear;
using TestSupport::ExpectSameRotation;

// A walk over one second: the root at (0, 1, 2 × clip time), unturned; the feet at (∓0.1, -0.9, 0)
// from the root and the right hand at (0.3, 0.2, 0), all unturned. Dense, two frames.
struct WalkClip
{
    ConstantBuilder b;
    CountingAllocator allocator;
    ClipMuscleConstant* constant = b.New<ClipMuscleConstant>();
    MuscleClipSampleOutput* output = nullptr;
    ClipMuscleMemory* memory = nullptr;

    WalkClip()
    {
        // Per curve: its index slot, value at time 0 and at time 1.
        struct Curve
        {
            uint32_t slot;
            float at0, at1;
        };
        // A goal takes seven slots: +0 and +1 are x and y of the first foot, +7 and +8 those of
        // the second, +21 and +22 those of the fourth goal, the right hand. Channels that stay at
        // zero or unturned get no curve.
        const std::vector<Curve> curves = {
            {kRootSlot + 0, 0, 0},           {kRootSlot + 1, 1, 1},           {kRootSlot + 2, 0, 2},
            {kGoalSlot + 0, -0.1f, -0.1f},   {kGoalSlot + 1, -0.9f, -0.9f},   {kGoalSlot + 7, 0.1f, 0.1f},
            {kGoalSlot + 8, -0.9f, -0.9f},   {kGoalSlot + 21, 0.3f, 0.3f},    {kGoalSlot + 22, 0.2f, 0.2f},
        };
        Clip* clip = b.New<Clip>();
        DenseClip& dense = clip->m_DenseClip;
        const uint32_t n = uint32_t(curves.size());
        dense.m_FrameCount = 2;
        dense.m_CurveCount = n;
        dense.m_SampleRate = 1.0f;
        // Samples are stored frame by frame, so curve k of frame f sits at f * n + k. With nine
        // curves, the root's z is 0 at index 2 and 2 at index 11.
        std::vector<float> samples(2 * n);
        std::vector<ValueConstant> slots;
        for (uint32_t k = 0; k < n; ++k)
        {
            samples[k] = curves[k].at0;
            samples[n + k] = curves[k].at1;
            slots.push_back({3000 + k, 0, kFloatType, k});
            // This links a slot to its curve. The order of the list above therefore does not
            // matter, as long as samples, bindings and indices share the same k.
            constant->m_IndexArray[curves[k].slot] = int32_t(k);
        }
        b.Fill(dense.m_SampleArray, samples);
        clip->m_Binding = b.Values({});
        b.Fill(clip->m_Binding->m_ValueArray, slots);
        constant->m_Clip = clip;
        constant->m_StartX.t = {0, 1, 0, 0};
        // The delta pose is start minus end: z runs from 0 to 2, which gives -2.
        constant->m_DeltaPose.m_RootX.t = {0, 0, -2, 0};
        constant->m_LeftFootStartX.t = {-0.1f, -0.9f, 0, 0};
        constant->m_RightFootStartX.t = {0.1f, -0.9f, 0, 0};
        constant->m_KeepOriginalPositionY = false; // every flag clear unless a case names it
        // Both objects are made from the constant, so they come after its clip and curve indices
        // are in place.
        output = CreateMuscleClipSampleOutput(*constant, allocator);
        memory = CreateClipMuscleMemory(*constant, true, nullptr, allocator);
    }
    ~WalkClip()
    {
        // The allocator is still alive here, because members are destroyed only after this body
        // has run.
        DestroyClipMuscleMemory(memory, allocator);
        DestroyMuscleClipSampleOutput(output, allocator);
    }

    // Returns a reference to the fixture's single output, so a result held from an earlier call
    // changes with the next one. By default the target is index 0, the root, at the clip's end.
    MuscleClipSampleOutput& Evaluate(float previous, float time, int32_t targetIndex = 0, float targetTime = 1.0f,
                                     bool reverse = false, bool mirror = false)
    {
        MuscleClipSampleInput input;
        input.m_PreviousTime = previous;
        input.m_Time = time;
        input.m_TargetIndex = targetIndex;
        input.m_TargetTime = targetTime;
        input.m_Reverse = reverse;
        input.m_Mirror = mirror;
        EvaluateHumanClip(*constant, input, *output, *memory);
        return *output;
    }
};
} // namespace

TEST(HumanRootMotion, FramesOfTheWalkFollowTheSettings)
{
    struct Case
    {
        const char* name;
        std::function<void(ClipMuscleConstant&)> set;
        float previous, time;
        // delta is the root's step from previous to time. relR is the root's position within its
        // own frame, where whatever the settings keep out of the root motion remains: "loop xz"
        // has no step and shows z = 2 * 0.5 = 1 here instead.
        float4 delta, relR;
        float4 target; // target time 1, index 0
        // Past the end of a looping clip, further cycles add up: from 0.5 to 1.5 the root covers
        // 2, and to 2.5 it covers 4.
        float targetTime = 1.0f;
    } cases[] = {
        {"plain", [](ClipMuscleConstant&) {}, 0.2f, 0.5f, {0, 0, 0.6f, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}},
        {"level", [](ClipMuscleConstant& c) { c.m_Level = 0.5f; }, 0.2f, 0.5f, {0, 0, 0.6f, 0}, {0, -0.5f, 0, 0}, {0, 0, 1, 0}},
        {"keep y", [](ClipMuscleConstant& c) { c.m_KeepOriginalPositionY = true; }, 0.2f, 0.5f, {0, 0, 0.6f, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}},
        {"feet", [](ClipMuscleConstant& c) { c.m_HeightFromFeet = true; }, 0.2f, 0.5f, {0, 0, 0.6f, 0}, {0, 0.9f, 0, 0}, {0, 0, 1, 0}},
        {"feet, loop y", [](ClipMuscleConstant& c) { c.m_HeightFromFeet = c.m_LoopBlendPositionY = true; }, 0.2f, 0.5f, {0, 0, 0.6f, 0}, {0, 0.9f, 0, 0}, {0, 0, 1, 0}},
        {"loop xz", [](ClipMuscleConstant& c) { c.m_LoopBlendPositionXZ = true; }, 0.2f, 0.5f, {0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}},
        {"loop forward", [](ClipMuscleConstant& c) { c.m_LoopBlend = true; }, 0.9f, 0.1f, {0, 0, 0.4f, 0}, {0, 0, 0, 0}, {0, 0, 1.8f, 0}},
        {"loop backward", [](ClipMuscleConstant& c) { c.m_LoopBlend = true; }, 0.1f, 0.9f, {0, 0, -0.4f, 0}, {0, 0, 0, 0}, {0, 0, 0.2f, 0}},
        {"loop past 1", [](ClipMuscleConstant& c) { c.m_LoopBlend = true; }, 0.9f, 1.1f, {0, 0, 0.4f, 0}, {0, 0, 0, 0}, {0, 0, 1.8f, 0}},
        {"clamped past 1", [](ClipMuscleConstant&) {}, 0.9f, 1.1f, {0, 0, 0.2f, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"offset 90", [](ClipMuscleConstant& c) { c.m_OrientationOffsetY = 90; }, 0.2f, 0.5f, {-0.6f, 0, 0, 0}, {0, 0, 0, 0}, {-1, 0, 0, 0}},
        {"offset 200", [](ClipMuscleConstant& c) { c.m_OrientationOffsetY = 200; }, 0.2f, 0.5f, {0, 0, -0.6f, 0}, {0, 0, 0, 0}, {0, 0, -1, 0}},
        {"target 1.5", [](ClipMuscleConstant& c) { c.m_LoopBlend = true; }, 0.2f, 0.5f, {0, 0, 0.6f, 0}, {0, 0, 0, 0}, {0, 0, 2, 0}, 1.5f},
        {"target 2.5", [](ClipMuscleConstant& c) { c.m_LoopBlend = true; }, 0.2f, 0.5f, {0, 0, 0.6f, 0}, {0, 0, 0, 0}, {0, 0, 4, 0}, 2.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new walk for each case keeps one case's flags out of the next.
        WalkClip walk;
        c.set(*walk.constant);
        const MuscleClipSampleOutput& out = walk.Evaluate(c.previous, c.time, 0, c.targetTime);
        // Looping takes the shorter way round: 0.9 to 0.1 is a step of +0.2 and gives 0.4, while
        // 0.1 to 0.9 is -0.2 and gives -0.4. Without looping, 1.1 is held at 1, so only 0.1 of the
        // time counts and the step is 0.2.
        ExpectNear(c.delta, out.m_DeltaX.t);
        // An orientation offset changes the direction of the step but adds no turn to it. The 200
        // degree case moves straight back along z, as 180 degrees would.
        ExpectSameRotation(math::QuatIdentity(), out.m_DeltaX.q);
        // The height is measured from the start height of 1, which gives 0, or -0.5 with a level
        // of 0.5. Keeping the original y leaves the full 1, and measuring from the feet gives 0.9.
        ExpectNear(c.relR, out.m_Pose.m_RootX.t);
        // The target is counted from the current root, so at 0.5 the end lies 2 * (1 - 0.5) = 1
        // ahead, and at 0.1 it lies 1.8 ahead.
        ExpectNear(c.target, out.m_TargetX.t);
    }
}

TEST(HumanRootMotion, OrientationOffsetTurnsTheFrame)
{
    WalkClip walk;
    walk.constant->m_OrientationOffsetY = 90;
    const MuscleClipSampleOutput& out = walk.Evaluate(0.2f, 0.5f);
    // The root itself is unturned, so seen from a frame turned by +90 degrees about y it appears
    // turned by -90.
    ExpectSameRotation({0, -0.7071068f, 0, 0.7071068f}, out.m_Pose.m_RootX.q);
}

TEST(HumanRootMotion, CycleBelowZeroAppendsAWholeCycle)
{
    WalkClip walk;
    walk.constant->m_LoopBlend = true;
    // -1.3 keeps its sign: effective time -0.3, a root at z = -0.6, and one cycle of 2 appended.
    const MuscleClipSampleOutput& out = walk.Evaluate(-1.3f, -1.3f);
    // The clip ends at z = 2, the added cycle brings 2 more, and the root stands 0.6 behind the
    // start: 4.6 in all.
    ExpectNear({0, 0, 2.0f + 2.0f + 0.6f, 0}, out.m_TargetX.t);
    ExpectNear({0, 0, 0, 0}, out.m_DeltaX.t);
}

TEST(HumanRootMotion, HalfTurnDeltaKeepsAPositiveW)
{
    const ClipMuscleConstant constant;
    MotionFrames frames;
    // A half turn has w = 0, where q and -q describe the same rotation with opposite axes. The
    // delta must come out with w slightly above zero, which settles the direction of the turn.
    frames.current.q = {0, 1, 0, 0};
    const xform delta = HumanStepDelta(constant, frames, 0.0f, 0.5f, 0.0f, 0.5f);
    EXPECT_GT(delta.q.w, 0.0f);
    EXPECT_NEAR(1.0f, delta.q.y, 1e-6f);
}

// The turn about +Y lives in the y and w of a quaternion. In the first three inputs both are zero,
// so there is nothing to normalise and the result must be exactly the identity.
TEST(HumanRootMotion, UpsideDownRootHasTheIdentityYaw)
{
    for (const float4 q : {float4{1, 0, 0, 0}, float4{0, 0, 1, 0}, float4{0.6f, 0, 0.8f, 0}})
        ExpectNear(math::QuatIdentity(), YawRotation(q), 0.0f);
    // An ordinary root keeps its turn about +Y whatever it leans.
    const float4 yaw = TestSupport::AxisAngle(0, 1, 0, 0.7f);
    ExpectSameRotation(yaw, YawRotation(math::QuatMul(yaw, TestSupport::AxisAngle(1, 0, 0, 0.4f))));

    WalkClip walk;
    walk.constant->m_StartX.q = {1, 0, 0, 0};
    walk.constant->m_KeepOriginalOrientation = true;
    const MuscleClipSampleOutput& out = walk.Evaluate(0.2f, 0.5f);
    // Unit lengths show that the missing yaw did not turn into a zero quaternion or NaN further
    // down.
    EXPECT_NEAR(1.0f, math::Dot4(out.m_DeltaX.q, out.m_DeltaX.q), 1e-5f);
    EXPECT_NEAR(1.0f, math::Dot4(out.m_Pose.m_RootX.q, out.m_Pose.m_RootX.q), 1e-5f);
}

TEST(HumanClip, WalkSampledRelativeToItsFrames)
{
    WalkClip walk;
    MuscleClipSampleOutput& out = walk.Evaluate(0.2f, 0.5f, 0);
    ExpectNear({0, 0, 0, 0}, out.m_Pose.m_RootX.t);
    ExpectNear({0, 0, 0.6f, 0}, out.m_DeltaX.t);
    ExpectNear({-0.1f, -0.9f, 0, 0}, out.m_LeftFootPrevX.t);
    ExpectNear({0, 0, 1, 0}, out.m_TargetX.t);
    EXPECT_FLOAT_EQ(0.5f, out.m_NormalizedTime);
    // Index 1 gives the same target as index 0. Index 2 adds the left foot's offset (-0.1, -0.9,
    // 0) to the root's point 1 ahead.
    ExpectNear({0, 0, 1, 0}, walk.Evaluate(0.2f, 0.5f, 1).m_TargetX.t);
    ExpectNear({-0.1f, -0.9f, 1, 0}, walk.Evaluate(0.2f, 0.5f, 2).m_TargetX.t);
    // The walk has no motion curves, so this transform stays at its default.
    EXPECT_EQ(xform{}, out.m_MotionX);
}

TEST(HumanClip, ReverseRunsTheWalkBackwards)
{
    WalkClip walk;
    // Reversed, the times become 0.8 and 0.5, a step of -0.3 at 2 units per second. In the same
    // way, 0.3 is reported as 0.7.
    ExpectNear({0, 0, -0.6f, 0}, walk.Evaluate(0.2f, 0.5f, 0, 1.0f, true).m_DeltaX.t);
    EXPECT_FLOAT_EQ(0.7f, walk.Evaluate(0.2f, 0.3f, 0, 1.0f, true).m_NormalizedTime);
}

TEST(HumanClip, MirrorSwapsSidesAndTurnsTheFeet)
{
    WalkClip walk;
    MuscleClipSampleOutput& out = walk.Evaluate(0.2f, 0.5f, 0, 1.0f, false, true);
    ExpectNear({0, 0, 0.6f, 0}, out.m_DeltaX.t);
    // The left foot takes the right foot's (0.1, -0.9, 0) with x negated, which in this symmetric
    // walk is its own position again. Only the half turn about y shows that the sides were
    // swapped.
    ExpectNear({-0.1f, -0.9f, 0, 0}, out.m_LeftFootPrevX.t);
    ExpectSameRotation({0, 1, 0, 0}, out.m_LeftFootPrevX.q);
    ExpectNear({-0.1f, -0.9f, 0, 0}, out.m_Pose.m_GoalArray[0].m_X.t);
    ExpectSameRotation({0, 1, 0, 0}, out.m_Pose.m_GoalArray[0].m_X.q);

    // Target index 4 (left hand) mirrored samples the right hand.
    out = walk.Evaluate(0.2f, 0.5f, 4, 1.0f, false, true);
    // The right hand's x of 0.3 is negated and the root's remaining 1 is added in z. Hands get
    // their half turn about z, where feet get it about y.
    ExpectNear({-0.3f, 0.2f, 1, 0}, out.m_TargetX.t);
    ExpectSameRotation({0, 0, 1, 0}, out.m_TargetX.q);
    // Target index 5 (right hand) mirrored samples the left hand, which the walk leaves at the root.
    ExpectNear({0, 0, 1, 0}, walk.Evaluate(0.2f, 0.5f, 5, 1.0f, false, true).m_TargetX.t);
    // Without mirroring, the same index reads the right hand itself, with its x unchanged.
    ExpectNear({0.3f, 0.2f, 1, 0}, walk.Evaluate(0.2f, 0.5f, 5).m_TargetX.t);
    // Target index 2 mirrored samples the right foot.
    ExpectNear({-0.1f, -0.9f, 1, 0}, walk.Evaluate(0.2f, 0.5f, 2, 1.0f, false, true).m_TargetX.t);

    // The clip's own mirror and the input's cancel.
    walk.constant->m_Mirror = true;
    out = walk.Evaluate(0.2f, 0.5f, 0, 1.0f, false, true);
    // An unturned foot is the sign that no mirroring took place.
    ExpectSameRotation(math::QuatIdentity(), out.m_LeftFootPrevX.q);
}

TEST(HumanClip, LoopPoseCorrectionAndStillTimes)
{
    WalkClip walk;
    walk.constant->m_LoopBlend = true;
    // No curve drives this muscle, so the value read later comes from the loop correction alone:
    // time 1.25 wraps to 0.25, and 0.25 * 0.4 = 0.1.
    walk.constant->m_DeltaPose.m_DoFArray[4] = 0.4f;
    MuscleClipSampleOutput& out = walk.Evaluate(0.25f, 1.25f);
    // 0.25 and 1.25 are the same point of the cycle, so the whole cycle between them is not
    // counted as a step.
    EXPECT_EQ(xform{}, out.m_DeltaX);
    EXPECT_FLOAT_EQ(0.1f, out.m_Pose.m_DoFArray[4]); // a quarter of the delta pose
    // The binding's call: equal raw times give no delta; the target is the whole cycle.
    walk.constant->m_LoopBlend = false;
    out = walk.Evaluate(0.0f, 0.0f, 0, 1.0f);
    EXPECT_EQ(xform{}, out.m_DeltaX);
    ExpectNear({0, 0, 2, 0}, out.m_TargetX.t);
}
} // namespace velkado::animation
