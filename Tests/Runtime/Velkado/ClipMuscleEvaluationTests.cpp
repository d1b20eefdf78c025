/*
 * Checks how a muscle clip's curves become root motion, cycle-end frames and a human pose, along
 * with two quaternion helpers this depends on at awkward angles. MotionClip builds a one-second
 * clip moving along x, and a test then alters the constant to set up its case. Sample owns the
 * output and memory for one constant, and its Motion method runs the root motion for a pair of
 * times. The pose test calls the steps itself: values are evaluated first, because the pose is
 * made from what that leaves in the output.
 */
#include "Runtime/Velkado/MuscleClipEvaluation.h"
#include "Runtime/Velkado/XformMath.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkado::animation
{
namespace
{
using math::float4;
using math::xform;
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;

// Curve 0 is the motion translation x = 2 × clip time over one second, two frames; further curves
// hold constant values.
ClipMuscleConstant* MotionClip(ConstantBuilder& b, std::initializer_list<float> constants = {})
{
    ClipMuscleConstant* muscle = b.New<ClipMuscleConstant>();
    Clip* clip = b.New<Clip>();
    const uint32_t curves = 1 + uint32_t(constants.size());
    // Samples are stored frame by frame: with 4 curves, frame 0 takes entries 0 to 3 and frame 1
    // takes 4 to 7, so the motion curve has its 0 at entry 0 and its 2 at entry 4.
    std::vector<float> samples(2 * curves);
    samples[0] = 0.0f;
    samples[curves] = 2.0f;
    uint32_t k = 1;
    for (float value : constants)
    {
        // The same value in both frames keeps the curve constant at any time between them.
        samples[k] = samples[curves + k] = value;
        ++k;
    }
    clip->m_DenseClip.m_CurveCount = curves;
    clip->m_DenseClip.m_FrameCount = 2;
    clip->m_DenseClip.m_SampleRate = 1.0f;
    b.Fill(clip->m_DenseClip.m_SampleArray, samples);
    ValueArrayConstant* binding = b.New<ValueArrayConstant>();
    std::vector<ValueConstant> entries;
    // One binding entry per curve, numbered alike, so value i comes from curve i.
    for (uint32_t i = 0; i < curves; ++i)
        entries.push_back({i, 0, kFloatType, i});
    b.Fill(binding->m_ValueArray, entries);
    clip->m_Binding = binding;
    muscle->m_Clip = clip;
    muscle->m_IndexArray[kMotionSlot] = 0;
    // Matches the motion curve's value at the end of the clip, so one full cycle travels 2 along
    // x.
    muscle->m_MotionStopX.t = {2, 0, 0, 0};
    muscle->m_KeepOriginalPositionY = false;
    return muscle;
}

struct Sample
{
    // Must stay ahead of output and memory: their initialisers allocate from it, and they run in
    // declaration order.
    CountingAllocator allocator;
    const ClipMuscleConstant& constant;
    MuscleClipSampleOutput* output;
    ClipMuscleMemory* memory;
    explicit Sample(const ClipMuscleConstant& c)
        : constant(c), output(CreateMuscleClipSampleOutput(c, allocator)),
          memory(CreateClipMuscleMemory(c, true, nullptr, allocator))
    {
    }
    ~Sample()
    {
        DestroyMuscleClipSampleOutput(output, allocator);
        DestroyClipMuscleMemory(memory, allocator);
        EXPECT_EQ(0u, allocator.live);
    }
    // Returns a reference to the one shared output, which the next call overwrites.
    const MuscleClipSampleOutput& Motion(float previous, float current, bool reverse = false)
    {
        MuscleClipSampleInput input;
        input.m_PreviousTime = previous;
        input.m_Time = current;
        input.m_Reverse = reverse;
        ComputeClipRootMotion(constant, input, *output, *memory);
        return *output;
    }
};

// Compares component by component, so a quaternion and its negative count as different even though
// they are the same rotation.
void ExpectNear(const float4& expected, const float4& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
    EXPECT_NEAR(expected.w, actual.w, tolerance);
}
} // namespace

TEST(ClipMuscle, RootMotionBetweenTwoTimes)
{
    // With x = 2 × time, 0.2 to 0.5 moves from 0.4 to 1.0, a delta of 0.6. Without looping, 1.1 is
    // held at 1, leaving 2.0 - 1.8 = 0.2. With looping, 0.9 to 1.1 covers 0.2 up to the end and
    // 0.2 after the start, 0.4 in all. The looped step from 0.2 to 0.8 goes back across the start:
    // -0.4 to reach 0 and -0.4 from the end down to 1.6, so -0.8.
    struct Case
    {
        const char* name;
        float previous, current;
        bool loop, reverse;
        float deltaX, motionX;
    } cases[] = {
        {"forward", 0.2f, 0.5f, false, false, 0.6f, 1.0f},
        {"clamped at the end", 0.9f, 1.1f, false, false, 0.2f, 2.0f},
        {"wrapped forward", 0.9f, 1.1f, true, false, 0.4f, 0.2f},
        {"taken as a backward wrap", 0.2f, 0.8f, true, false, -0.8f, 1.6f},
        {"reversed", 0.2f, 0.5f, false, true, -0.6f, 1.0f},
        {"still", 0.5f, 0.5f, false, false, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        ConstantBuilder b;
        ClipMuscleConstant* constant = MotionClip(b);
        constant->m_LoopBlend = c.loop;
        Sample sample(*constant);
        const MuscleClipSampleOutput& out = sample.Motion(c.previous, c.current, c.reverse);
        EXPECT_NEAR(c.deltaX, out.m_DeltaX.t.x, 1e-5f) << c.name;
        EXPECT_NEAR(c.motionX, out.m_MotionX.t.x, 1e-5f) << c.name;
        // The start and stop frames describe the whole cycle, so they are the same in each case
        // whatever the two times are.
        EXPECT_NEAR(0.0f, out.m_MotionStartX.t.x, 1e-6f) << c.name;
        EXPECT_NEAR(2.0f, out.m_MotionStopX.t.x, 1e-6f) << c.name;
        ExpectNear({0, 0, 0, 1}, out.m_DeltaX.q);
    }
}

TEST(ClipMuscle, OrientationOffsetTurnsTheMotionFrames)
{
    const float root = std::sqrt(0.5f);
    // The delta is expressed in the turned frame: 0.6 along x, seen after a quarter turn about y,
    // lies along z, and after a half turn it points the other way. Unlimited, 200 degrees would
    // give a y of about 0.985 instead of 1.
    struct Case
    {
        float degrees;
        float4 rotation, delta;
    } cases[] = {
        {90.0f, {0, root, 0, root}, {0, 0, 0.6f, 0}},
        {200.0f, {0, 1, 0, 0}, {-0.6f, 0, 0, 0}}, // beyond half a turn acts as half a turn
    };
    for (const Case& c : cases)
    {
        ConstantBuilder b;
        ClipMuscleConstant* constant = MotionClip(b);
        constant->m_OrientationOffsetY = c.degrees;
        Sample sample(*constant);
        const MuscleClipSampleOutput& out = sample.Motion(0.2f, 0.5f);
        ExpectNear(c.rotation, out.m_MotionX.q);
        ExpectNear(c.rotation, out.m_MotionStartX.q);
        ExpectNear(c.rotation, out.m_MotionStopX.q);
        ExpectNear(c.delta, out.m_DeltaX.t);
    }
}

TEST(ClipMuscle, ScalesOfTheCycleEndsCarryAcrossAWrap)
{
    ConstantBuilder b;
    ClipMuscleConstant* constant = MotionClip(b);
    constant->m_LoopBlend = true;
    // The motion curves carry no scale, so the wrap is the only source of change: the stop scale
    // over the start scale, 3 / 2 = 1.5.
    constant->m_MotionStartX.s = {2, 2, 2, 1};
    constant->m_MotionStopX.s = {3, 3, 3, 1};
    Sample sample(*constant);
    EXPECT_NEAR(1.5f, sample.Motion(0.9f, 1.1f).m_DeltaX.s.x, 1e-5f);
}

TEST(ClipMuscle, WithoutMotionCurvesTheFramesStay)
{
    ConstantBuilder b;
    ClipMuscleConstant* constant = MotionClip(b);
    constant->m_IndexArray[kMotionSlot] = -1;
    Sample sample(*constant);
    // Marker values from before the call: the delta must be reset to identity, while the start
    // frame has to keep its 7.
    sample.output->m_MotionStartX.t = {7, 0, 0, 0};
    sample.output->m_DeltaX.t = {5, 0, 0, 0};
    const MuscleClipSampleOutput& out = sample.Motion(0.2f, 0.5f);
    EXPECT_EQ(xform{}, out.m_DeltaX);
    EXPECT_EQ(xform{}, out.m_MotionX);
    EXPECT_EQ(7.0f, out.m_MotionStartX.t.x);
}

TEST(ClipMuscle, ValuesBecomeThePoseAndTheNormalisedTimeIsKept)
{
    ConstantBuilder b;
    // Curves 1 to 3: a root rotation z of 2 without w (w reads 1), a body value, a hand value.
    ClipMuscleConstant* constant = MotionClip(b, {2.0f, 0.25f, -0.5f});
    // Root x shares curve 0 with the motion, so it reads 2 × time; the other slots used here read
    // the constant curves.
    constant->m_IndexArray[kRootSlot] = 0;
    constant->m_IndexArray[kRootSlot + 5] = 1;
    constant->m_IndexArray[kBodyDoFSlot + 3] = 2;
    constant->m_IndexArray[kRightHandSlot + 19] = 3;
    constant->m_LoopBlend = true;
    // The offset is added and the sum wrapped: 0.75 + 0.5 = 1.25 becomes 0.25, which puts root x
    // at 2 × 0.25 = 0.5.
    constant->m_CycleOffset = 0.5f;
    Sample sample(*constant);
    MuscleClipSampleInput input;
    input.m_Time = 0.75f;
    EvaluateClipMuscleValues(*constant, input, *sample.output, *sample.memory);
    EXPECT_FLOAT_EQ(0.25f, sample.output->m_NormalizedTime);
    ClipValuesToHumanPose(*constant, *sample.output);
    const human::HumanPose& pose = sample.output->m_Pose;
    EXPECT_FLOAT_EQ(0.5f, pose.m_RootX.t.x);
    ExpectNear(math::Normalize4({0, 0, 2, 1}), pose.m_RootX.q);
    EXPECT_EQ(0.25f, pose.m_DoFArray[3]);
    // A slot with no curve gives 0, and the goal rotation below falls back to identity instead of
    // an all-zero quaternion.
    EXPECT_EQ(0.0f, pose.m_DoFArray[4]);
    EXPECT_EQ(-0.5f, pose.m_RightHandPose.m_DoFArray[19]);
    ExpectNear({0, 0, 0, 1}, pose.m_GoalArray[2].m_X.q);
    xform root;
    // Reads the root at clip time 0.5 itself, giving 2 × 0.5 = 1. The cycle offset plays no part,
    // as it would move the time to an end of the clip.
    ComputeClipRootX(root, *constant, *sample.memory, 0.5f);
    EXPECT_FLOAT_EQ(1.0f, root.t.x);
}

TEST(ClipMuscle, ShortestArcOfOppositeDirectionsIsAHalfTurn)
{
    const float4 directions[] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0.6f, 0, 0.8f, 0}};
    for (const float4& a : directions)
    {
        // Opposite vectors have a zero cross product, so it supplies no axis and one perpendicular
        // to a has to be chosen. Any such axis will do, which is why the test checks unit length
        // and the turned vector but not the axis.
        const float4 arc = math::ShortestArc(a, -a);
        EXPECT_NEAR(1.0f, math::Dot4(arc, arc), 1e-5f);
        ExpectNear(-a, math::QuatRotate(arc, a));
    }
    // An upside-down motion rotation still has a yaw of unit length.
    const float4 yaw = math::QuatYaw({1, 0, 0, 0});
    // Both y and w are 0 in this rotation, so normalising those two alone would divide by zero.
    EXPECT_NEAR(1.0f, math::Dot4(yaw, yaw), 1e-5f);
}
} // namespace velkado::animation
