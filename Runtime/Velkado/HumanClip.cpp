/*
 * Samples a humanoid clip for one step and splits its root into a motion frame, whose change
 * becomes the root-motion delta, and a remainder that stays in the pose. EvaluateHumanClip samples
 * the previous, current and target times, builds a MotionFrame for each and for the clip's start
 * and stop, and expresses roots and feet relative to those frames. Loop correction is applied to
 * the relative transforms, after the frames are built from uncorrected samples. Mirroring comes
 * last, so everything before it works in the clip's own left and right.
 */
#include "Runtime/Velkado/HumanClip.h"

#include "Runtime/Velkado/HumanPoseOps.h"
#include "Runtime/Velkado/XformMath.h"

#include <cmath>

namespace velkado::animation
{
namespace
{
using math::float4;
using math::xform;

float4 HalfTurnY()
{
    return {0.0f, 1.0f, 0.0f, 0.0f};
}

// Truncates toward zero: 2.7 gives 2 and -0.3 gives 0, not -1.
int32_t WholeCycles(float time)
{
    float whole;
    std::modf(time, &whole);
    return int32_t(whole);
}
} // namespace

// Removes the tilt from q and keeps its turn about Y. u is where q sends the +Y axis, and arc is
// the shortest rotation bringing u back to +Y, left unnormalized. After arc the rotation can only
// be about Y, so x and z are dropped and normalizing restores the length.
float4 YawRotation(const float4& q)
{
    const float4 u{2.0f * (q.x * q.y - q.z * q.w), 2.0f * (q.w * q.w + q.y * q.y - 0.5f), 2.0f * (q.x * q.w + q.y * q.z),
                   0.0f};
    const float uu = math::Dot3(u, u);
    const float4 arc{-u.z, 0.0f, u.x, u.y + (uu == 0.0f ? 0.0f : std::sqrt(uu))};
    // Upside down the arc to +Y has no axis of its own; there is no yaw to speak of.
    if (uu > 0.0f && math::Dot4(arc, arc) == 0.0f)
        return math::QuatIdentity();
    const float4 r = math::QuatMul(arc, q);
    return math::Normalize4({0.0f, r.y, 0.0f, r.w});
}

// The yaw that MotionFrame appends to the root's yaw, from an offset in degrees. An offset of 90
// gives h = pi/4, tan h = 1 and the quaternion (0, 0.7071, 0, 0.7071).
float4 OffsetRotation(const ClipMuscleConstant& constant, const xform& start)
{
    constexpr float kHalfPi = 1.5707964f, kMaxHalf = 1.5707954f;
    const float theta = constant.m_OrientationOffsetY * 0.0174532924f;
    const float sign = theta > 0.0f ? 1.0f : (theta < 0.0f ? -1.0f : 0.0f);
    // Adding and subtracting half pi leaves half the angle but rounds it to the coarser float step
    // at that size, so simplifying it can change the last bits.
    float h = sign * ((0.5f * std::fabs(theta) + kHalfPi) - kHalfPi);
    // Holding h just short of half pi keeps the tangent finite and on the right side of its pole.
    h = h < -kMaxHalf ? -kMaxHalf : (h > kMaxHalf ? kMaxHalf : h);
    const float4 turn = math::Normalize4({0.0f, std::tan(h), 0.0f, 1.0f});
    if (!constant.m_KeepOriginalOrientation)
        return turn;
    // Cancels the start yaw that MotionFrame multiplies in: with a start yaw of 30 degrees and an
    // offset of 90, the frame at the start has yaw 90, and the 30 stays in the pose.
    return math::Normalize4(math::QuatMul(math::QuatConj(YawRotation(start.q)), turn));
}

// The lowest of the root and both feet, or the root alone when the clip does not measure from the
// feet. The feet must be relative to root, as they are composed with it here. A root at 1.0 with
// feet at 0.1 and 0.05 gives 0.05.
float FootHeight(const ClipMuscleConstant& constant, const xform& root, const xform& leftFoot, const xform& rightFoot)
{
    if (!constant.m_HeightFromFeet)
        return root.t.y;
    const float a = math::ComposeXform(root, leftFoot).t.y, b = math::ComposeXform(root, rightFoot).t.y;
    const float m = a > b ? b : a;
    return m > root.t.y ? root.t.y : m;
}

// Reflects across the plane x = 0: a position x of 2 becomes -2 and a yaw of 30 degrees becomes
// -30, while rotation about X is kept.
xform MirrorXform(const xform& x)
{
    xform r = x;
    r.t.x = -x.t.x;
    r.q = {x.q.x, -x.q.y, -x.q.z, x.q.w};
    return r;
}

// The offset depends on the clip alone, so it is worked out once here and shared by every frame
// built from this basis.
MotionFrameBasis::MotionFrameBasis(const ClipMuscleConstant& c, float startY)
    : constant(c), start(c.m_StartX), startHeight(startY), offset(OffsetRotation(c, c.m_StartX))
{
}

// The delta pose leads from stop back to start, stop * delta = start, so the stop root is found by
// undoing it.
xform ClipStopRoot(const ClipMuscleConstant& constant)
{
    return math::ComposeXform(constant.m_StartX, math::InvertXform(constant.m_DeltaPose.m_RootX));
}

// A set m_LoopBlend flag pins that part of the frame to the start value, so its movement yields no
// root motion and stays in the pose. A keep-original flag subtracts the start value instead: with
// a start height of 0.9, level 0 and Y not pinned, a height of 1.1 puts the frame at 0.2.
xform MotionFrame(const MotionFrameBasis& basis, const xform& root, float height)
{
    const ClipMuscleConstant& c = basis.constant;
    const xform& S = basis.start;
    const float offY = c.m_KeepOriginalPositionY ? c.m_Level - basis.startHeight : c.m_Level;
    const float offX = c.m_KeepOriginalPositionXZ ? -S.t.x : 0.0f;
    const float offZ = c.m_KeepOriginalPositionXZ ? -S.t.z : 0.0f;
    xform frame;
    frame.t = {(c.m_LoopBlendPositionXZ ? S.t.x : root.t.x) + offX, (c.m_LoopBlendPositionY ? basis.startHeight : height) + offY,
               (c.m_LoopBlendPositionXZ ? S.t.z : root.t.z) + offZ, root.t.w};
    frame.q = math::Normalize4(math::QuatMul(YawRotation(c.m_LoopBlendOrientation ? S.q : root.q), basis.offset));
    frame.s = root.s;
    return frame;
}

// The part of the root that its motion frame does not carry, and so what the pose has to show.
xform Rel(const MotionFrameBasis& basis, const xform& root, float height)
{
    return math::InverseComposeXform(MotionFrame(basis, root, height), root);
}

// What must follow the stop's relative root to reach the start's. It compares relative roots, not
// raw ones, so travel carried by the frames is not taken for a loop error.
xform RootLoopDelta(const MotionFrameBasis& basis, const xform& stop, float stopHeight)
{
    return math::InverseComposeXform(Rel(basis, stop, stopHeight), Rel(basis, basis.start, basis.startHeight));
}

// Works on motion frames, not roots, so movement left in the pose is not counted again as root
// motion.
xform HumanStepDelta(const ClipMuscleConstant& c, const MotionFrames& f, float e0, float e1, float rawPrevious,
                     float rawCurrent)
{
    return LoopedRootDelta(c, f.previous, f.current, f.start, f.stop, e0, e1, rawPrevious, rawCurrent);
}

xform HumanTargetMotion(const ClipMuscleConstant& c, const MotionFrames& f, int32_t targetCycle, int32_t currentCycle)
{
    xform target = f.target;
    if (c.m_LoopBlend)
    {
        const xform cycle = math::InverseComposeXform(f.start, f.stop);
        // One cycle is appended for each whole cycle the target lies ahead: target cycle 2 from
        // current cycle 0 composes it twice. A target in the same or an earlier cycle adds none.
        for (int32_t n = targetCycle - currentCycle; n > 0; --n)
            target = math::ComposeXform(target, cycle);
    }
    return math::InverseComposeXform(f.current, target);
}

void EvaluateHumanClip(const ClipMuscleConstant& c, const MuscleClipSampleInput& input, MuscleClipSampleOutput& output,
                       ClipMuscleMemory& memory)
{
    const float offset = c.m_CycleOffset + input.m_CycleOffset;
    const float e1 = EffectiveNormalizedTime(c, input.m_Time, input.m_Reverse, input.m_CycleOffset);
    const float e0 = EffectiveNormalizedTime(c, input.m_PreviousTime, input.m_Reverse, input.m_CycleOffset);
    const float c1 = ClipTimeOf(c, e1), c0 = ClipTimeOf(c, e0);
    output.m_NormalizedTime = e1;
    // Counted from the raw time plus both offsets, since the target's cycle is compared with this
    // one in HumanTargetMotion.
    const int32_t k1 = WholeCycles(input.m_Time + offset);
    // Two mirror requests cancel: a mirrored clip played with the mirror input set comes out
    // unmirrored.
    const bool mirror = c.m_Mirror != input.m_Mirror;

    xform P, LF, RF;
    ComputeClipRootX(P, c, memory, c0);
    ComputeClipGoalX(LF, c, memory, c0, 0);
    ComputeClipGoalX(RF, c, memory, c0, 1);

    const Clip* clip = c.m_Clip.Get();
    // Sampling is skipped when the clip, its memory or the value array is missing; the conversion
    // to a pose below runs either way.
    if (clip != nullptr && memory.m_ClipMemory != nullptr && output.m_Values != nullptr)
        EvaluateClip(*clip, c1, *memory.m_ClipMemory, *output.m_Values);
    ClipValuesToHumanPose(c, output);
    human::HumanPose& pose = output.m_Pose;
    // Copied because the pose's own root is overwritten below, while heights, frames and relR need
    // the uncorrected sample.
    const xform R = pose.m_RootX;
    const xform E = ClipStopRoot(c);

    // A target time of exactly 1 uses the stop root derived from the constants and cycle 0; other
    // times are sampled.
    float eT = 1.0f, cT = c.m_StopTime;
    int32_t kT = 0;
    xform T = E;
    if (input.m_TargetTime != 1.0f)
    {
        eT = EffectiveNormalizedTime(c, input.m_TargetTime, input.m_Reverse, input.m_CycleOffset);
        cT = ClipTimeOf(c, eT);
        kT = WholeCycles(input.m_TargetTime + offset);
        ComputeClipRootX(T, c, memory, cT);
    }
    uint32_t targetGoal = 0;
    xform TG;
    if (input.m_TargetIndex >= 2)
    {
        // Target indices 2 to 5 select goals 0 to 3. Under mirroring the low bit flips, because
        // the final reflection swaps sides: index 2 then samples goal 1.
        targetGoal = uint32_t(input.m_TargetIndex - 2) & 3u;
        if (mirror)
            targetGoal ^= 1u;
        ComputeClipGoalX(TG, c, memory, cT, targetGoal);
    }

    // Heights, from the feet as sampled before any loop correction.
    xform targetLeft, targetRight;
    // Otherwise the two stay at their defaults, which FootHeight does not read in that case.
    if (c.m_HeightFromFeet)
    {
        ComputeClipGoalX(targetLeft, c, memory, cT, 0);
        ComputeClipGoalX(targetRight, c, memory, cT, 1);
    }
    const human::HumanGoal* deltaGoals = c.m_DeltaPose.m_GoalArray.items;
    const float yS = FootHeight(c, c.m_StartX, c.m_LeftFootStartX, c.m_RightFootStartX);
    const float yE = FootHeight(c, E, math::ComposeXform(c.m_LeftFootStartX, math::InvertXform(deltaGoals[0].m_X)),
                                math::ComposeXform(c.m_RightFootStartX, math::InvertXform(deltaGoals[1].m_X)));
    // The pose's goals are still relative to the root here, as FootHeight needs; they are moved
    // into the motion frame further down.
    const float yR = FootHeight(c, R, pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
    const float yP = FootHeight(c, P, LF, RF);
    const float yT = FootHeight(c, T, targetLeft, targetRight);
    const MotionFrameBasis basis(c, yS);
    const MotionFrames frames{MotionFrame(basis, c.m_StartX, yS), MotionFrame(basis, E, yE), MotionFrame(basis, P, yP),
                              MotionFrame(basis, R, yR), MotionFrame(basis, T, yT)};

    xform relR = math::InverseComposeXform(frames.current, R);
    xform relP = math::InverseComposeXform(frames.previous, P);
    xform loopDelta;
    if (c.m_LoopBlend)
    {
        // The correction grows with normalized time, e1 for the current sample and e0 for the
        // previous one. Using one weight for both would make the feet appear to move between the
        // two steps.
        human::HumanPose weighted;
        human::HumanPoseWeight(weighted, c.m_DeltaPose, e1);
        human::HumanPoseAdd(pose, pose, weighted);
        LF = math::ComposeXform(LF, math::WeightXform(deltaGoals[0].m_X, e0));
        RF = math::ComposeXform(RF, math::WeightXform(deltaGoals[1].m_X, e0));
        loopDelta = RootLoopDelta(basis, E, yE);
        relR = math::ComposeXform(relR, math::WeightXform(loopDelta, e1));
        relP = math::ComposeXform(relP, math::WeightXform(loopDelta, e0));
    }

    // relR must be final by now. It replaces whatever root the pose held, and the goals are then
    // carried from root-relative into motion-frame space, like the previous feet below.
    pose.m_RootX = relR;
    for (human::HumanGoal& goal : pose.m_GoalArray.items)
        goal.m_X = math::ComposeXform(relR, goal.m_X);
    output.m_LeftFootPrevX = math::ComposeXform(relP, LF);
    output.m_RightFootPrevX = math::ComposeXform(relP, RF);
    output.m_MotionX = xform{};
    output.m_DeltaX = HumanStepDelta(c, frames, e0, e1, input.m_PreviousTime, input.m_Time);

    xform target = HumanTargetMotion(c, frames, kT, k1);
    // The target is built up as a chain: the motion frame for any index, then the root within it
    // from index 1, then the goal relative to that root from index 2. Each link carries the loop
    // correction at eT.
    if (input.m_TargetIndex >= 1)
    {
        xform relT = math::InverseComposeXform(frames.target, T);
        if (c.m_LoopBlend)
            relT = math::ComposeXform(relT, math::WeightXform(loopDelta, eT));
        target = math::ComposeXform(target, relT);
    }
    if (input.m_TargetIndex >= 2)
    {
        if (c.m_LoopBlend)
            TG = math::ComposeXform(TG, math::WeightXform(deltaGoals[targetGoal].m_X, eT));
        target = math::ComposeXform(target, TG);
    }
    output.m_TargetX = target;

    if (mirror)
    {
        human::HumanPoseMirror(pose);
        output.m_DeltaX = MirrorXform(output.m_DeltaX);
        // Both feet are copied first, since each result is made from the other side's value.
        const xform left = output.m_LeftFootPrevX, right = output.m_RightFootPrevX;
        output.m_LeftFootPrevX = MirrorXform(right);
        output.m_RightFootPrevX = MirrorXform(left);
        for (xform* foot : {&output.m_LeftFootPrevX, &output.m_RightFootPrevX})
            foot->q = math::Normalize4(math::QuatMul(foot->q, HalfTurnY()));
        output.m_TargetX = MirrorXform(output.m_TargetX);
        // The tests use the requested index, not the flipped goal. Flipping swaps only within a
        // pair, so indices 2 and 3 still share the half turn about Y, and 4 and 5 the one about Z.
        if (input.m_TargetIndex == 2 || input.m_TargetIndex == 3)
            output.m_TargetX.q = math::Normalize4(math::QuatMul(output.m_TargetX.q, HalfTurnY()));
        else if (input.m_TargetIndex == 4 || input.m_TargetIndex == 5)
            output.m_TargetX.q = math::Normalize4(math::QuatMul(output.m_TargetX.q, {0.0f, 0.0f, 1.0f, 0.0f}));
    }
}
} // namespace velkado::animation
