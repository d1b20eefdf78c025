/*
 * Samples a muscle clip at a normalised time and turns the curves into a human pose and root
 * motion. A slot table maps each pose component to a curve index, with a negative index for a
 * component that has no curve. EvaluateClipMuscleValues fills the output's value array, which
 * ClipValuesToHumanPose then reads, so they run in that order. ComputeClipRootMotion instead
 * samples the motion curves directly at the previous and current times. The output and memory
 * objects own their nested allocations and are released by the matching destroy routines.
 */
#include "Runtime/Velkado/MuscleClipEvaluation.h"

#include "Runtime/Velkado/XformMath.h"

#include <cmath>

namespace velkado::animation
{
namespace
{
using math::float4;
using math::xform;

constexpr float kMaxHalfOffset = 1.5707954f; // just below π/2: offsets beyond ±180° act as ±180°

// Slots past the end of the table count as having no curve, so a short table is valid.
int32_t CurveOf(const ClipMuscleConstant& constant, uint32_t slot)
{
    return slot < constant.m_IndexArray.count ? constant.m_IndexArray[slot] : -1;
}

// Seven slots from first: translation from its curves (0 where none), rotation normalised with a
// missing w reading 1, scale 1.
template <class ReadCurve>
xform TransformFromSlots(const ClipMuscleConstant& constant, uint32_t first, ReadCurve read)
{
    // The fallback applies to an absent curve; a curve that exists is used even when it reads 0.
    auto value = [&](uint32_t slot, float missing) {
        const int32_t curve = CurveOf(constant, first + slot);
        return curve < 0 ? missing : read(uint32_t(curve));
    };
    xform x;
    x.t = {value(0, 0.0f), value(1, 0.0f), value(2, 0.0f), 0.0f};
    x.q = math::Normalize4({value(3, 0.0f), value(4, 0.0f), value(5, 0.0f), value(6, 1.0f)});
    return x;
}

xform TransformFromCurves(const ClipMuscleConstant& constant, ClipMuscleMemory& memory, float clipTime,
                          uint32_t first)
{
    const Clip* clip = constant.m_Clip.Get();
    // Without a clip or its memory the result is the identity, not a failure.
    if (clip == nullptr || memory.m_ClipMemory == nullptr)
        return xform{};
    return TransformFromSlots(constant, first, [&](uint32_t curve) {
        return EvaluateClipCurve(*clip, clipTime, *memory.m_ClipMemory, curve);
    });
}

float4 OffsetRotation(float degrees)
{
    // tan(h) beside w = 1 normalises to the sine and cosine of the half angle. For 90°, h is 0.785
    // and the tangent 1, giving y = w = 0.707. The clamp keeps h off the tangent's pole, so 270°
    // acts as 180°.
    float h = degrees * 3.14159265358979f / 180.0f * 0.5f;
    h = h < -kMaxHalfOffset ? -kMaxHalfOffset : (h > kMaxHalfOffset ? kMaxHalfOffset : h);
    return math::Normalize4({0.0f, std::tan(h), 0.0f, 1.0f});
}
} // namespace

MuscleClipSampleOutput* CreateMuscleClipSampleOutput(const ClipMuscleConstant& constant, memory::Allocator& allocator)
{
    MuscleClipSampleOutput* output = memory::AllocateObject<MuscleClipSampleOutput>(allocator, 16);
    // The output is returned even if it holds no values; the evaluation routines test m_Values
    // before use.
    if (output != nullptr && constant.m_Clip.Get() != nullptr)
        output->m_Values = CreateClipOutput(*constant.m_Clip, allocator);
    return output;
}

void DestroyMuscleClipSampleOutput(MuscleClipSampleOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyClipOutput(output->m_Values, allocator);
    memory::DeallocateObject(allocator, output);
}

ClipMuscleMemory* CreateClipMuscleMemory(const ClipMuscleConstant& constant, bool humanoid,
                                         const skeleton::Skeleton* skeleton, memory::Allocator& allocator)
{
    ClipMuscleMemory* memory = memory::AllocateObject<ClipMuscleMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    *memory = ClipMuscleMemory{};
    if (constant.m_Clip.Get() != nullptr)
        memory->m_ClipMemory = CreateClipMemory(*constant.m_Clip, allocator);
    // m_Pose is present just for humanoid clips and may still be null if its allocation failed, so
    // test it before use.
    if (humanoid)
        memory->m_Pose = memory::AllocateObject<human::HumanPose>(allocator, 16);
    if (skeleton != nullptr)
        memory->m_SkeletonPose = skeleton::SkeletonPoseCreate(*skeleton, allocator);
    return memory;
}

void DestroyClipMuscleMemory(ClipMuscleMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // Loop terms, pose slots and the value slot map are not built by CreateClipMuscleMemory, yet
    // this object owns them once they are attached. The memory object goes last because the
    // pointers live in it.
    skeleton::SkeletonPoseDestroy(memory->m_SkeletonPose, allocator);
    DestroyClipLoopTerms(memory->m_LoopTerms, allocator);
    ReleaseClipPoseSlots(memory->m_PoseSlots, allocator);
    ReleaseValueSlotMap(memory->m_ControllerValueSlots, allocator);
    memory::DeallocateObject(allocator, memory->m_Pose);
    DestroyClipMemory(memory->m_ClipMemory, allocator);
    memory::DeallocateObject(allocator, memory);
}

void DestroyClipLoopTerms(ClipLoopTerms* terms, memory::Allocator& allocator)
{
    if (terms == nullptr)
        return;
    // The array goes first, since its pointer and count are stored in terms.
    memory::DeallocateArray(allocator, terms->m_Terms, terms->m_Count);
    memory::DeallocateObject(allocator, terms);
}

void ReleaseClipPoseSlots(ClipPoseSlots& slots, memory::Allocator& allocator)
{
    memory::DeallocateArray(allocator, slots.m_Words, slots.m_WordCount);
    // The slots object belongs to the caller, so it is reset and keeps no pointer to the freed
    // words.
    slots = ClipPoseSlots();
}

xform LoopedRootDelta(const ClipMuscleConstant& constant, const xform& previous, const xform& current,
                      const xform& start, const xform& stop, float e0, float e1, float rawPrevious, float rawCurrent)
{
    xform delta;
    // In a looping clip a jump of more than half a cycle is taken as a wrap, so steps must stay
    // below half a cycle to be read correctly. Clips without loop blending never wrap.
    if (!constant.m_LoopBlend || std::fabs(e1 - e0) <= 0.5f)
    {
        // Equal times give an exact identity instead of one with rounding error.
        const bool still = constant.m_LoopBlend ? e1 == e0 : rawPrevious == rawCurrent;
        if (!still)
            delta = math::InverseComposeXform(previous, current);
    }
    else if (e1 < e0)
    {
        // Wrapped past the end: the motion since start is appended to stop. With start 0, stop 10,
        // previous 9 and current 1, the current position counts as 11 and the delta is 2.
        delta = math::InverseComposeXform(previous, math::ComposeXform(stop, math::InverseComposeXform(start, current)));
    }
    else
    {
        // Wrapped backwards, the mirror case. From 1 to 9 the current position counts as -1, so
        // the delta is -2.
        delta = math::InverseComposeXform(previous, math::ComposeXform(start, math::InverseComposeXform(stop, current)));
    }
    const float w = delta.q.w != 0.0f ? delta.q.w : 1e-6f;
    delta.q = math::Normalize4({0.0f, delta.q.y / w, 0.0f, 1.0f});
    if (constant.m_LoopBlendPositionY)
        delta.t.y = 0.0f;
    if (constant.m_LoopBlendPositionXZ)
    {
        delta.t.x = 0.0f;
        delta.t.z = 0.0f;
    }
    if (constant.m_LoopBlendOrientation)
        delta.q = math::QuatIdentity();
    return delta;
}

float EffectiveNormalizedTime(const ClipMuscleConstant& constant, float u, bool reverse, float cycleOffset)
{
    float e;
    if (constant.m_LoopBlend)
    {
        float whole;
        // Keeps the fractional part, so 1.3 becomes 0.3, or 0.7 when reversed. A time of exactly 1
        // becomes 0, or 1 in reverse. The cycle offsets apply to looping clips alone.
        e = std::modf(u + constant.m_CycleOffset + cycleOffset, &whole);
    }
    else
    {
        e = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
    }
    return reverse ? 1.0f - e : e;
}

float ClipTimeOf(const ClipMuscleConstant& constant, float normalized)
{
    return constant.m_StartTime + normalized * (constant.m_StopTime - constant.m_StartTime);
}

void EvaluateClipMuscleValues(const ClipMuscleConstant& constant, const MuscleClipSampleInput& input,
                              MuscleClipSampleOutput& output, ClipMuscleMemory& memory)
{
    const float e = EffectiveNormalizedTime(constant, input.m_Time, input.m_Reverse, input.m_CycleOffset);
    // Stored even when there is no clip to evaluate; the values then stay as they were.
    output.m_NormalizedTime = e;
    const Clip* clip = constant.m_Clip.Get();
    if (clip != nullptr && memory.m_ClipMemory != nullptr && output.m_Values != nullptr)
        EvaluateClip(*clip, ClipTimeOf(constant, e), *memory.m_ClipMemory, *output.m_Values);
}

void ComputeClipMotionX(xform& result, const ClipMuscleConstant& constant, ClipMuscleMemory& memory, float clipTime)
{
    result = TransformFromCurves(constant, memory, clipTime, kMotionSlot);
}

void ComputeClipRootX(xform& result, const ClipMuscleConstant& constant, ClipMuscleMemory& memory, float clipTime)
{
    result = TransformFromCurves(constant, memory, clipTime, kRootSlot);
}

void ComputeClipGoalX(xform& result, const ClipMuscleConstant& constant, ClipMuscleMemory& memory, float clipTime,
                      uint32_t goal)
{
    // Each goal takes seven consecutive slots, so goal 2 starts at kGoalSlot + 14. An index out of
    // range gives the identity.
    result = goal < human::kGoalCount ? TransformFromCurves(constant, memory, clipTime, kGoalSlot + 7 * goal) : xform{};
}

void ClipValuesToHumanPose(const ClipMuscleConstant& constant, MuscleClipSampleOutput& output)
{
    const ValueArray* values = output.m_Values != nullptr ? output.m_Values->m_Values : nullptr;
    const float* floats = values != nullptr ? values->m_FloatValues.Get() : nullptr;
    const uint32_t count = values != nullptr ? values->m_FloatCount : 0;
    // The bounds test also covers missing values: count is then 0 and the null pointer is never
    // read.
    auto read = [&](uint32_t curve) { return curve < count ? floats[curve] : 0.0f; };
    auto readSlot = [&](uint32_t slot) {
        const int32_t curve = CurveOf(constant, slot);
        return curve < 0 ? 0.0f : read(uint32_t(curve));
    };
    human::HumanPose& pose = output.m_Pose;
    // TransformFromSlots returns scale 1, so the scale already in the pose is saved and put back.
    // The goals below get the same treatment.
    const math::float4 rootScale = pose.m_RootX.s;
    pose.m_RootX = TransformFromSlots(constant, kRootSlot, read);
    pose.m_RootX.s = rootScale;
    for (uint32_t g = 0; g < human::kGoalCount; ++g)
    {
        math::xform& goal = pose.m_GoalArray[g].m_X;
        const math::float4 scale = goal.s;
        goal = TransformFromSlots(constant, kGoalSlot + 7 * g, read);
        goal.s = scale;
    }
    for (uint32_t i = 0; i < human::kBodyDoFCount; ++i)
        pose.m_DoFArray[i] = readSlot(kBodyDoFSlot + i);
    for (uint32_t i = 0; i < human::kHandDoFCount; ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = readSlot(kLeftHandSlot + i);
        pose.m_RightHandPose.m_DoFArray[i] = readSlot(kRightHandSlot + i);
    }
}

void ComputeClipRootMotion(const ClipMuscleConstant& constant, const MuscleClipSampleInput& input,
                           MuscleClipSampleOutput& output, ClipMuscleMemory& memory)
{
    output.m_DeltaX = xform{};
    output.m_MotionX = xform{};
    // The first motion slot stands for the whole group. Without it both results stay the identity,
    // and the output's start and stop transforms are left untouched.
    if (CurveOf(constant, kMotionSlot) == -1)
        return;
    const float e0 = EffectiveNormalizedTime(constant, input.m_PreviousTime, input.m_Reverse, input.m_CycleOffset);
    const float e1 = EffectiveNormalizedTime(constant, input.m_Time, input.m_Reverse, input.m_CycleOffset);
    xform x0, x1;
    ComputeClipMotionX(x0, constant, memory, ClipTimeOf(constant, e0));
    ComputeClipMotionX(x1, constant, memory, ClipTimeOf(constant, e1));
    xform start = constant.m_MotionStartX;
    xform stop = constant.m_MotionStopX;
    // A copy is needed because start is itself adjusted below, while later adjustments must still
    // subtract its unadjusted position.
    const xform original = start;

    const float4 offset = OffsetRotation(constant.m_OrientationOffsetY);
    const float4 startYawInverse = math::QuatConj(math::QuatYaw(original.q));
    auto adjustRotation = [&](xform& x) {
        // Tilt is dropped before the offset is applied, leaving the turn about y.
        float4 r = math::QuatYaw(x.q);
        if (constant.m_KeepOriginalOrientation)
            r = math::QuatMul(r, startYawInverse);
        x.q = math::QuatMul(offset, r);
    };
    auto adjustTranslation = [&](xform& x) {
        if (constant.m_KeepOriginalPositionY)
            x.t.y -= original.t.y;
        if (constant.m_KeepOriginalPositionXZ)
        {
            x.t.x -= original.t.x;
            x.t.z -= original.t.z;
        }
        // The same shift goes to all four transforms, so it cancels in the delta and shows up in
        // the motion, start and stop outputs. With an original height of 1, a sample at 1.2 and
        // level 0.1, the result is 0.3.
        x.t.y += constant.m_Level;
    };
    for (xform* x : {&x0, &x1, &start, &stop})
    {
        adjustRotation(*x);
        adjustTranslation(*x);
    }
    // Pins the chosen parts to the start, which must already be adjusted; hence a second loop
    // after the first. start is left out because it is the reference.
    for (xform* x : {&x0, &x1, &stop})
    {
        if (constant.m_LoopBlendOrientation)
            x->q = start.q;
        if (constant.m_LoopBlendPositionY)
            x->t.y = start.t.y;
        if (constant.m_LoopBlendPositionXZ)
        {
            x->t.x = start.t.x;
            x->t.z = start.t.z;
        }
    }
    output.m_MotionX = x1;
    output.m_MotionStartX = start;
    output.m_MotionStopX = stop;

    // Uses the pinned transforms together with the effective times for wrap detection and the raw
    // times for the non-looping standstill test.
    const xform delta = LoopedRootDelta(constant, x0, x1, start, stop, e0, e1, input.m_PreviousTime, input.m_Time);
    output.m_DeltaX = delta;
}
} // namespace velkado::animation
