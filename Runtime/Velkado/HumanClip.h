#pragma once
// A humanoid clip for one frame: its root motion is derived from the body root at the start, stop,
// previous, current and target times, each reduced to a motion frame (position on the chosen axes,
// turn about +Y) by the clip's root-motion settings; the pose, feet and target are expressed
// relative to those frames, with the loop-pose correction and mirroring.

#include "Runtime/Velkado/ClipMuscle.h"
#include "Runtime/Velkado/MathTypes.h"
#include "Runtime/Velkado/MuscleClipEvaluation.h"

#include <cstdint>

namespace velkado::animation
{
// Only the turn of q about +Y; the identity for a root turned exactly upside down.
math::float4 YawRotation(const math::float4& q);
// The clip's orientation offset about +Y, less the start root's yaw when it keeps the original
// orientation.
math::float4 OffsetRotation(const ClipMuscleConstant& constant, const math::xform& start);
// The lowest of the root and its two feet when heights come from the feet, else the root's.
float FootHeight(const ClipMuscleConstant& constant, const math::xform& root, const math::xform& leftFoot,
                 const math::xform& rightFoot);
math::xform MirrorXform(const math::xform& x);

// What every frame of one evaluation is measured against: the start root, its height and the
// orientation offset.
struct MotionFrameBasis
{
    const ClipMuscleConstant& constant;
    math::xform start;
    float startHeight;
    math::float4 offset;

    MotionFrameBasis(const ClipMuscleConstant& c, float startY);
};

// The stop root: the start root with the clip's delta undone.
math::xform ClipStopRoot(const ClipMuscleConstant& constant);
math::xform MotionFrame(const MotionFrameBasis& basis, const math::xform& root, float height);
// The root in its own motion frame.
math::xform Rel(const MotionFrameBasis& basis, const math::xform& root, float height);
// What turns the stop root, seen from its frame, into the start root, seen from its frame.
math::xform RootLoopDelta(const MotionFrameBasis& basis, const math::xform& stop, float stopHeight);

// The frames of the five roots of an evaluation.
struct MotionFrames
{
    math::xform start, stop, previous, current, target;
};
// Root motion from the previous to the current frame, across the loop point when the clip loops;
// only the turn about +Y is kept.
math::xform HumanStepDelta(const ClipMuscleConstant& constant, const MotionFrames& frames, float e0, float e1,
                           float rawPrevious, float rawCurrent);
// The target frame seen from the current one, whole cycles appended when looping.
math::xform HumanTargetMotion(const ClipMuscleConstant& constant, const MotionFrames& frames, int32_t targetCycle,
                              int32_t currentCycle);

void EvaluateHumanClip(const ClipMuscleConstant& constant, const MuscleClipSampleInput& input,
                       MuscleClipSampleOutput& output, ClipMuscleMemory& memory);
} // namespace velkado::animation
