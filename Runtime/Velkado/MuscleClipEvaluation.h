#pragma once
// A muscle clip evaluated for one frame: the curves at the state's normalised time, the motion,
// root and goal transforms straight from their curves, the humanoid pose from the sampled values,
// and the root motion between the previous and the current time across the loop point.

#include "Runtime/Velkado/ClipMuscle.h"
#include "Runtime/Velkado/ClipSampling.h"
#include "Runtime/Velkado/HumanPose.h"
#include "Runtime/Velkado/MathTypes.h"
#include "Runtime/Velkado/Memory.h"
#include "Runtime/Velkado/Skeleton.h"

#include <cstddef>
#include <cstdint>

namespace velkado::animation
{
// Slots of ClipMuscleConstant::m_IndexArray.
constexpr uint32_t kMotionSlot = 0;     // translation x, y, z then rotation x, y, z, w
constexpr uint32_t kRootSlot = 7;
constexpr uint32_t kGoalSlot = 14;      // seven per goal, in goal order
constexpr uint32_t kBodyDoFSlot = 42;   // 52 body values
constexpr uint32_t kLeftHandSlot = 94;  // 20 values
constexpr uint32_t kRightHandSlot = 114; // 20 values

struct MuscleClipSampleInput
{
    float m_Time = 0.0f;         // normalised, one cycle = 1
    float m_PreviousTime = 0.0f; // normalised, of the previous evaluation
    int32_t m_TargetIndex = -1;  // read by the human clip evaluation
    float m_TargetTime = 0.0f;
    bool m_Reverse = false;
    bool m_Mirror = false; // read by the human clip evaluation
    float m_CycleOffset = 0.0f;
};

struct alignas(16) MuscleClipSampleOutput
{
    ClipOutput* m_Values = nullptr;
    human::HumanPose m_Pose;
    math::xform m_DeltaX;      // root motion from the previous to the current time
    math::xform m_MotionX;     // adjusted motion transform now
    math::xform m_MotionStartX; // adjusted, at the cycle's start
    math::xform m_MotionStopX;  // adjusted, at the cycle's stop
    math::xform m_LeftFootPrevX;
    math::xform m_RightFootPrevX;
    math::xform m_TargetX;
    float m_NormalizedTime = 0.0f; // of the last value sampling
};

// A looping clip's loop-blend terms on one avatar, per node: translation start - stop, rotation
// d = conj(stop) start, scale start / stop, and, when d has no vector part, the rotation step it
// gives at any plain normalised time, built once.
struct ClipLoopTerm
{
    math::float4 t;
    math::float4 d;
    math::float4 s;
    math::float4 step; // read only when d has no vector part
};
static_assert(sizeof(ClipLoopTerm) == 64, "a term per cache line");
struct ClipLoopTerms
{
    uint32_t m_Count = 0;
    ClipLoopTerm* m_Terms = nullptr;
};

// Where a clip's sampled curves land in a local pose, from its bindings: the float (of the pose's
// twelve per node) each bound curve writes, in curve order, and the channel bits each node gains.
// Built once per binding for poses of m_PoseCount nodes and m_CurveCount sampled curves; unbuilt
// while m_Bindings is null. One block: m_SlotCount pairs (curve, float), then m_PoseCount words,
// then (with fewer curves than kNoCurve) per node the curve each of its twelve floats takes, the
// last one bound to it, or 0 for a float no curve takes (the node's word tells which are taken),
// so that a node's lanes are read in registers.
struct ClipPoseSlots
{
    static constexpr uint16_t kNoCurve = 0xFFFF;
    const ClipCurveBinding* m_Bindings = nullptr;
    uint32_t m_PoseCount = 0;
    uint32_t m_CurveCount = 0;
    uint32_t m_SlotCount = 0;
    size_t m_WordCount = 0;
    uint32_t* m_Words = nullptr;
    bool m_HasNodeLanes = false;
    const uint32_t* NodeBits() const { return m_Words + 2 * size_t(m_SlotCount); }
    const uint16_t* NodeLanes() const { return reinterpret_cast<const uint16_t*>(NodeBits() + m_PoseCount); }
};

struct ClipMuscleMemory
{
    ClipMemory* m_ClipMemory = nullptr;
    human::HumanPose* m_Pose = nullptr;          // humanoid avatars only
    skeleton::SkeletonPose* m_SkeletonPose = nullptr; // when a skeleton is given
    // See CreateClipLoopTerms; null when the loop poses must be built each frame.
    ClipLoopTerms* m_LoopTerms = nullptr;
    // See BuildClipPoseSlots; held here, beside what every sample reads.
    ClipPoseSlots m_PoseSlots;
    // The controller's values in the clip's binding, for the blend of the leaves' values.
    ValueSlotMap m_ControllerValueSlots;
    // The index of the clip's "GravityWeight" curve in its binding (-1 none), once looked up.
    static constexpr int32_t kGravityCurveUnknown = -2;
    int32_t m_GravityCurve = kGravityCurveUnknown;
};

MuscleClipSampleOutput* CreateMuscleClipSampleOutput(const ClipMuscleConstant& constant, memory::Allocator& allocator);
void DestroyMuscleClipSampleOutput(MuscleClipSampleOutput* output, memory::Allocator& allocator);
ClipMuscleMemory* CreateClipMuscleMemory(const ClipMuscleConstant& constant, bool humanoid,
                                         const skeleton::Skeleton* skeleton, memory::Allocator& allocator);
void DestroyClipMuscleMemory(ClipMuscleMemory* memory, memory::Allocator& allocator);
void DestroyClipLoopTerms(ClipLoopTerms* terms, memory::Allocator& allocator);
void ReleaseClipPoseSlots(ClipPoseSlots& slots, memory::Allocator& allocator);

// The normalised time that is sampled for u: its loop fraction (with the cycle offsets) for a
// looping clip, else u clamped to [0, 1]; mirrored by reverse.
float EffectiveNormalizedTime(const ClipMuscleConstant& constant, float u, bool reverse, float cycleOffset);
// The root motion from previous to current, through the loop point (by way of start and stop) when
// the clip loops and the effective times lie more than half a cycle apart; only the turn about +Y
// is kept and the axes the clip blends at its loop are cleared.
math::xform LoopedRootDelta(const ClipMuscleConstant& constant, const math::xform& previous,
                            const math::xform& current, const math::xform& start, const math::xform& stop, float e0,
                            float e1, float rawPrevious, float rawCurrent);
// Seconds of the clip for an effective normalised time.
float ClipTimeOf(const ClipMuscleConstant& constant, float normalized);

void EvaluateClipMuscleValues(const ClipMuscleConstant& constant, const MuscleClipSampleInput& input,
                              MuscleClipSampleOutput& output, ClipMuscleMemory& memory);
void ComputeClipMotionX(math::xform& result, const ClipMuscleConstant& constant, ClipMuscleMemory& memory,
                        float clipTime);
void ComputeClipRootX(math::xform& result, const ClipMuscleConstant& constant, ClipMuscleMemory& memory,
                      float clipTime);
void ComputeClipGoalX(math::xform& result, const ClipMuscleConstant& constant, ClipMuscleMemory& memory,
                      float clipTime, uint32_t goal);
// The output's pose (root, goals, body and hand values) from its sampled values.
void ClipValuesToHumanPose(const ClipMuscleConstant& constant, MuscleClipSampleOutput& output);
// DeltaX, motion, motion start and motion stop; a clip without motion curves gets identities and
// keeps its start and stop.
void ComputeClipRootMotion(const ClipMuscleConstant& constant, const MuscleClipSampleInput& input,
                           MuscleClipSampleOutput& output, ClipMuscleMemory& memory);
} // namespace velkado::animation
