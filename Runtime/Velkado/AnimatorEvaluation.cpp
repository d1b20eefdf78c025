/*
 * Runs an avatar's state machines, writes a sampled clip into a skeleton pose and moves the
 * avatar's root by the evaluated motion. The clip write is the centre: BuildClipPoseSlots and
 * CreateClipLoopTerms prepare tables for one clip, and WriteClipToSkeletonPose uses them when they
 * are given and fit, or else works from the bindings curve by curve. Flags per node link its
 * steps: the curve writes set them, and the default fill, the normalisation and the loop step read
 * them. The SSE2 and scalar branches do the same arithmetic, so a change to one needs the same
 * change in the other.
 */
#include "Runtime/Velkado/AnimatorEvaluation.h"

#include "Runtime/Velkado/StateMachine.h"
#include "Runtime/Velkado/XformMath.h"

#include <algorithm>
#include <cmath>

namespace velkado::animation
{
void UpdateStateMachines(const AvatarConstant&, const AvatarInput& input, AvatarOutput&, AvatarMemory& memory,
                         AvatarWorkspace& workspace, const ControllerConstant* controller)
{
    // Without a controller m_IKOnFeet keeps its previous value; past this point it is cleared
    // first and then gathered from the machines, even if the memory or workspace turns out to be
    // null.
    if (controller == nullptr)
        return;
    workspace.m_IKOnFeet = false;
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    ControllerWorkspace* controllerWorkspace = workspace.m_ControllerWorkspace;
    if (controllerMemory == nullptr || controllerWorkspace == nullptr)
        return;
    const uint32_t count = controller->m_StateMachineArray.count;
    for (uint32_t i = 0; i < count; ++i)
    {
        StateMachineInput machineInput;
        machineInput.m_DeltaTime = input.m_DeltaTime;
        // All machines of the controller read the same value memory; only their own memory, output
        // and workspace are separate.
        machineInput.m_Values = controllerMemory->m_Values.Get();
        StateMachineMemory& machineMemory = *controllerMemory->m_StateMachineMemory.Get()[i];
        machineMemory.m_ValuesConstant = controller->m_Values.Get();
        StateMachineOutput& machineOutput = *controllerWorkspace->m_StateMachineOutput[i];
        EvaluateStateMachine(*controller->m_StateMachineArray[i], machineInput, machineOutput, machineMemory,
                             *controllerWorkspace->m_StateMachineWorkspace[i]);
        // One state that asks for it is enough, and the next state counts as well as the current
        // one.
        workspace.m_IKOnFeet = workspace.m_IKOnFeet || machineOutput.m_CurrentState.m_IKOnFeet ||
                               machineOutput.m_NextState.m_IKOnFeet;
    }
}

namespace
{
float& Slot(math::xform& x, int32_t channel)
{
    // Channels 0 to 3 are the translation, 4 to 7 the rotation and 8 to 11 the scale; the low two
    // bits pick the lane, so channel 9 is s.y.
    math::float4& lane = channel < 4 ? x.t : channel < 8 ? x.q : x.s;
    float* lanes = &lane.x;
    return lanes[channel & 3];
}

// The unwritten lanes from d; the rotation is left for NormalizeRotations.
#if defined(__SSE2__)
// All-ones lanes for the set bits of a nibble, lane 0 for bit 0.
struct LaneMasks
{
    // _mm_load_ps needs 16-byte alignment. Row 5 (binary 0101), for example, has lanes 0 and 2 all
    // ones and the others zero.
    alignas(16) uint32_t lanes[16][4];
    constexpr LaneMasks() : lanes()
    {
        for (uint32_t n = 0; n < 16; ++n)
            for (uint32_t l = 0; l < 4; ++l)
                lanes[n][l] = (n & (1u << l)) != 0 ? 0xFFFFFFFFu : 0u;
    }
};
constexpr LaneMasks kLaneMasks;

__m128 SelectLanes(uint32_t nibble, __m128 written, __m128 fallback)
{
    const __m128 mask = _mm_load_ps(reinterpret_cast<const float*>(kLaneMasks.lanes[nibble]));
    // A bitwise choice does no arithmetic, so NaN and negative zero come through unchanged.
    return _mm_or_ps(_mm_and_ps(mask, written), _mm_andnot_ps(mask, fallback));
}

__m128 Select(uint32_t nibble, const float* written, const float* fallback)
{
    return SelectLanes(nibble, _mm_loadu_ps(written), _mm_loadu_ps(fallback));
}

// Flag bits 0 to 2 guard the translation, 4 to 7 the rotation and 8 to 10 the scale. The fourth
// lane of translation and scale is outside the masks and comes from d whatever the flags say.
inline __attribute__((always_inline)) void CompleteLanes(math::xform& x, const math::xform& d, uint32_t flags)
{
    // The same choice per lane as the scalar form below, as bit selects.
    _mm_storeu_ps(&x.t.x, Select(flags & 0x7u, &x.t.x, &d.t.x));
    _mm_storeu_ps(&x.q.x, Select((flags >> 4) & 0xFu, &x.q.x, &d.q.x));
    _mm_storeu_ps(&x.s.x, Select((flags >> 8) & 0x7u, &x.s.x, &d.s.x));
}
#else
float Pick(uint32_t flags, uint32_t bit, float written, float fallback)
{
    return (flags & (1u << bit)) != 0 ? written : fallback;
}

void CompleteLanes(math::xform& x, const math::xform& d, uint32_t flags)
{
    x.t = {Pick(flags, 0, x.t.x, d.t.x), Pick(flags, 1, x.t.y, d.t.y), Pick(flags, 2, x.t.z, d.t.z), d.t.w};
    x.q = {Pick(flags, 4, x.q.x, d.q.x), Pick(flags, 5, x.q.y, d.q.y), Pick(flags, 6, x.q.z, d.q.z), Pick(flags, 7, x.q.w, d.q.w)};
    x.s = {Pick(flags, 8, x.s.x, d.s.x), Pick(flags, 9, x.s.y, d.s.y), Pick(flags, 10, x.s.z, d.s.z), d.s.w};
}
#endif

// For the loop's start and stop poses, whose rotations must be unit length before they are
// conjugated and multiplied; the main pose uses CompleteLanes and is normalised in a later pass.
void Complete(math::xform& x, const math::xform& d, uint32_t flags)
{
    CompleteLanes(x, d, flags);
    x.q = math::Normalize4(x.q);
}

// Node r keeps the global placement the clip gave it, now relative to motion; node 0 carries nothing.
void ReexpressRootMotionNode(const skeleton::Skeleton& skeleton, skeleton::SkeletonPose& pose,
                             skeleton::SkeletonPose& spare, int32_t r, const math::xform& motion)
{
    skeleton::SkeletonPoseComputeGlobalChain(skeleton, pose, spare, r, 0);
    // Copied out because the next chain computation writes into spare again.
    const math::xform global = spare[uint32_t(r)];
    // With the motion at node 0, the chain up to r - 1 yields the parent's placement including the
    // motion. Node r's local transform is then solved against it, so composing the two gives back
    // the saved global one.
    pose[0] = motion;
    skeleton::SkeletonPoseComputeGlobalChain(skeleton, pose, spare, r - 1, 0);
    const int32_t parent = skeleton.m_Node[uint32_t(r)].m_ParentId;
    pose[uint32_t(r)] = parent >= 0 ? math::InverseComposeXform(spare[uint32_t(parent)], global) : global;
    pose[0] = math::xform();
}
} // namespace

namespace
{
// r must be at least 1, because ReexpressRootMotionNode puts the motion into node 0 and walks the
// chain from r - 1.
bool ReexpressesRootMotionNode(const AvatarConstant& avatar, uint32_t poseCount)
{
    const int32_t r = avatar.m_RootMotionBoneIndex;
    return r >= 1 && avatar.m_AvatarSkeleton.Get() != nullptr && uint32_t(r) < poseCount;
}

// Curve c's slot in the pose, or false when its binding reaches no channel of it.
bool BoundSlot(const ClipCurveBinding& binding, uint32_t poseCount, int32_t& node, int32_t& channel)
{
    node = binding.targetIndex;
    channel = binding.component;
    // Channel 11 (s.w) is refused. Channel 3 (t.w) passes, but CompleteLanes later puts the
    // default's value there.
    return node >= 0 && uint32_t(node) < poseCount && channel >= 0 && channel <= 10;
}

uint32_t SampledCount(const MuscleClipSampleOutput& output)
{
    // A missing value array counts as no samples, which keeps the callers' loops from reading a
    // null pointer.
    const ValueArray* values = output.m_Values != nullptr ? output.m_Values->m_Values : nullptr;
    return values != nullptr ? values->m_FloatCount : 0;
}

math::float4 RotationStep(const math::float4& d, float nt)
{
    // Scaling only the vector part blends from no turn at nt 0 to the whole of d at 1. For d =
    // (0.6, 0, 0, 0.8) and nt 0.5, (0.3, 0, 0, 0.8) normalises to about (0.351, 0, 0, 0.936).
    return math::Normalize4({nt * d.x, nt * d.y, nt * d.z, d.w});
}

// A rotation term without vector part (signed zeros) gives the same step at every normalised time
// that is finite and not negative (nor -0): nt times a zero lane is that very zero.
bool ConstantStep(const math::float4& d) { return d.x == 0.0f && d.y == 0.0f && d.z == 0.0f; }
// -0 passes the comparison, hence the sign test; NaN fails it; infinity is refused because
// infinity times zero is NaN.
bool PlainTime(float nt) { return nt >= 0.0f && !std::signbit(nt) && std::isfinite(nt); }

// The rotation is turned but left for NormalizeRotations over the nodes of kLoopRotationBits.
constexpr uint32_t kLoopRotationBits = 0xF0u;
// step is a callable so that the rotation step is computed only for nodes whose rotation is
// flagged.
template <class Step>
void LoopStep(math::xform& x, const math::float4& t, const math::float4& s, uint32_t flags, float nt, Step step)
{
    // t is start minus stop: a clip going from x = 0 to x = 2 is shifted by -1 at nt 0.5 and by -2
    // at nt 1, where its end meets its start.
    if ((flags & 0x7u) != 0)
        x.t = x.t + t * nt;
    if ((flags & kLoopRotationBits) != 0)
        x.q = math::QuatMul(x.q, step());
    if ((flags & 0x700u) != 0)
        x.s = x.s * math::Pow4(s, nt);
}
} // namespace

// The order is: curve writes, default values for unwritten channels, normalisation, re-expression
// of the root-motion node, loop step. nodeFlags is added to and not cleared first, so a channel
// flagged before the call keeps its pose value instead of taking the default. loopStart and
// loopStop are built from the clip only when it loops and no loopTerms are given; spare is scratch
// for the re-expression.
void WriteClipToSkeletonPose(const AvatarConstant& avatar, skeleton::SkeletonPose& pose, skeleton::SkeletonPose& spare,
                             uint32_t* nodeFlags, skeleton::SkeletonPose& loopStart, skeleton::SkeletonPose& loopStop,
                             const skeleton::SkeletonPose& defaultPose, const ClipMuscleConstant& clip,
                             const MuscleClipSampleOutput& output, const ClipCurveBinding* bindings,
                             const ClipLoopTerms* loopTerms, const ClipPoseSlots* slots)
{
    const Clip* curves = clip.m_Clip.Get();
    const uint32_t n = curves != nullptr ? curves->GetCurveCount() : 0;
    const ValueArray* values = output.m_Values != nullptr ? output.m_Values->m_Values : nullptr;
    const float* sampled = values != nullptr ? values->m_FloatValues.Get() : nullptr;
    const uint32_t sampledCount = SampledCount(output);
    const bool loopBlend = clip.m_LoopBlend;
    const bool buildLoop = loopBlend && loopTerms == nullptr;
    // Bounded by both counts, so sampled, which may be null, is not read when there are no
    // samples.
    const uint32_t curveCount = std::min(n, sampledCount);
    // Slots count only for the bindings, pose size and curve count they were built from; otherwise
    // the checked walk runs. The bindings are compared by address, so editing them in place
    // requires a rebuild. Building the loop poses also needs the walk, since slots hold no start
    // and stop values.
    const bool slotted = !buildLoop && slots != nullptr && slots->m_Bindings != nullptr &&
                         slots->m_Bindings == bindings && slots->m_PoseCount == pose.m_Count &&
                         slots->m_CurveCount == curveCount;
    const int32_t r = avatar.m_RootMotionBoneIndex;
    // Nodes beyond the default pose have nothing to be completed from.
    const uint32_t count = std::min(pose.m_Count, defaultPose.m_Count);
    bool completed = false;
#if defined(__SSE2__)
    // The combined walk writes and completes in one loop over count, so it needs a default for
    // every pose node.
    if (slotted && slots->m_HasNodeLanes && count == pose.m_Count)
    {
        // The writes and the completion below node by node, each node's lanes gathered in registers
        // (its floats no curve writes keep their value): the same lanes and flags. The low twelve
        // node bits are the lanes a curve writes, so a vector none writes is kept whole and the
        // others are read without a test per lane (an unwritten lane names curve 0, then dropped).
        math::xform* x = pose.m_X.Get();
        const math::xform* d = defaultPose.m_X.Get();
        const uint32_t* nodeBits = slots->NodeBits();
        const uint16_t* lanes = slots->NodeLanes();
        auto gather = [sampled](const uint16_t* curve, uint32_t written, const math::float4& old) {
            const __m128 kept = math::sse::Load(old);
            // Besides saving work, this avoids reading sampled for a node without curves, where
            // the pointer may be null.
            if (written == 0)
                return kept;
            // _mm_set_ps takes the highest lane first, so curve[0] lands in lane 0.
            return SelectLanes(written, _mm_set_ps(sampled[curve[3]], sampled[curve[2]], sampled[curve[1]], sampled[curve[0]]),
                               kept);
        };
        // With loop terms and no re-expressed root-motion node, each node's loop step follows in
        // the same walk, and one normalisation of every rotation ends it: a node's rotation is
        // normalised once either way, after its loop turn where it has one (the step leaves
        // other nodes' rotations alone), as the separate passes below do.
        const ClipLoopTerm* terms =
            loopBlend && loopTerms != nullptr && !ReexpressesRootMotionNode(avatar, pose.m_Count) ? loopTerms->m_Terms : nullptr;
        // Zero without terms, which turns the loop step off inside the walk.
        const uint32_t termCount = terms != nullptr ? std::min(count, loopTerms->m_Count) : 0;
        const float nt = output.m_NormalizedTime;
        const bool plain = PlainTime(nt);
        const __m128 times = math::sse::Splat(nt);
        // All ones in x, y and z and zero in w: selects the part of the quaternion that is
        // multiplied by the time.
        const __m128 vectorPart = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t written = nodeBits[i];
            uint32_t flags = nodeFlags[i] | written;
            // The cast keeps the comparison signed: with r = -1 no node is cleared, while an
            // unsigned comparison would clear them all.
            if (int32_t(i) < r)
                flags &= ~0x7FFu;
            nodeFlags[i] = flags;
            const uint16_t* curve = lanes + 12 * size_t(i);
            const __m128 t = gather(curve, written & 0xFu, x[i].t);
            const __m128 q = gather(curve + 4, (written >> 4) & 0xFu, x[i].q);
            const __m128 s = gather(curve + 8, (written >> 8) & 0xFu, x[i].s);
            // Selects by flags, not by written: a channel flagged earlier keeps its value, and a
            // node cleared above takes the default even where a curve wrote.
            __m128 nodeT = SelectLanes(flags & 0x7u, t, math::sse::Load(d[i].t));
            __m128 nodeQ = SelectLanes((flags >> 4) & 0xFu, q, math::sse::Load(d[i].q));
            __m128 nodeS = SelectLanes((flags >> 8) & 0x7u, s, math::sse::Load(d[i].s));
            if (i < termCount)
            {
                // The loop step below, lane-wise.
                const ClipLoopTerm& term = terms[i];
                if ((flags & 0x7u) != 0)
                    nodeT = _mm_add_ps(nodeT, _mm_mul_ps(math::sse::Load(term.t), times));
                if ((flags & kLoopRotationBits) != 0)
                {
                    __m128 step;
                    // term.step was computed at time 0, which equals the step at any plain time
                    // when d has no vector part; this skips a normalisation per node.
                    if (plain && ConstantStep(term.d))
                        step = math::sse::Load(term.step);
                    else
                    {
                        const __m128 dq = math::sse::Load(term.d);
                        step = math::sse::Normalize4(
                            _mm_or_ps(_mm_and_ps(vectorPart, _mm_mul_ps(times, dq)), _mm_andnot_ps(vectorPart, dq)));
                    }
                    nodeQ = math::sse::QuatMul(nodeQ, step);
                }
                if ((flags & 0x700u) != 0)
                    nodeS = _mm_mul_ps(nodeS, math::sse::Pow4(math::sse::Load(term.s), nt));
            }
            math::sse::Store(x[i].t, nodeT);
            math::sse::Store(x[i].q, nodeQ);
            math::sse::Store(x[i].s, nodeS);
        }
        if (terms != nullptr)
        {
            // Writes, defaults and loop step are all done here, so the passes below must not run
            // again and apply the loop twice.
            math::NormalizeRotations(x, count);
            return;
        }
        // Reached without a loop or with a re-expressed root-motion node: only the default fill is
        // skipped below, while normalisation, re-expression and any loop step still follow.
        completed = true;
    }
    else
#endif
    if (slotted)
    {
        // The same writes in the same order as the walk below, without its checks.
        float* lanes = reinterpret_cast<float*>(pose.m_X.Get());
        // Each pair is a curve index and a float index into the pose: (7, 29) copies sample 7 to
        // node 2, channel 5, because 29 = 2 * 12 + 5.
        const uint32_t* pairs = slots->m_Words;
        for (uint32_t j = 0; j < slots->m_SlotCount; ++j)
            lanes[pairs[2 * j + 1]] = sampled[pairs[2 * j]];
        const uint32_t* nodeBits = slots->NodeBits();
        for (uint32_t i = 0; i < pose.m_Count; ++i)
            nodeFlags[i] |= nodeBits[i];
    }
    for (uint32_t c = 0; !slotted && c < curveCount; ++c)
    {
        int32_t m, ch;
        if (!BoundSlot(bindings[c], pose.m_Count, m, ch))
            continue;
        // Three marks per write: bit ch says the channel holds a value, bit ch + 12 records the
        // curve's write, and bit 25 says that some curve reached the node. Channel 5 sets bits 5,
        // 17 and 25.
        nodeFlags[m] |= (1u << ch) | (1u << (ch + 12)) | (1u << 25);
        Slot(pose[uint32_t(m)], ch) = sampled[c];
        // The delta array may be shorter than the curve list, so it has its own bound.
        if (buildLoop && c < clip.m_ValueArrayDelta.count)
        {
            Slot(loopStart[uint32_t(m)], ch) = clip.m_ValueArrayDelta[c].m_Start;
            Slot(loopStop[uint32_t(m)], ch) = clip.m_ValueArrayDelta[c].m_Stop;
        }
    }
    for (uint32_t i = 0; !completed && i < count; ++i)
    {
        // Drops channel bits 0 to 10, so nodes before r take the default pose despite curve
        // writes; the bits from 12 up still record those writes.
        if (int32_t(i) < r)
            nodeFlags[i] &= ~0x7FFu;
        CompleteLanes(pose[i], defaultPose[i], nodeFlags[i]);
        if (buildLoop)
        {
            Complete(loopStart[i], defaultPose[i], nodeFlags[i]);
            Complete(loopStop[i], defaultPose[i], nodeFlags[i]);
        }
    }
    const bool reexpress = ReexpressesRootMotionNode(avatar, pose.m_Count);
    // A looped rotation is normalised after its loop turn, which is linear in it: normalised
    // before as well, it would only be rounded once more. The root-motion node's chain needs
    // them all normalised first.
    const uint32_t looped = !loopBlend || reexpress ? 0
                            : loopTerms != nullptr ? std::min(pose.m_Count, loopTerms->m_Count)
                                                   : std::min({pose.m_Count, loopStart.m_Count, loopStop.m_Count});
    // The loop may cover more nodes than the default pose; the two normalisation ranges must stay
    // within count.
    const uint32_t excepted = std::min(looped, count);
    // Nodes with a flagged rotation are left to the pass that ends the loop step; those without
    // one get no later normalisation and need it here.
    math::NormalizeRotationsExcept(pose.m_X.Get(), excepted, nodeFlags, kLoopRotationBits);
    math::NormalizeRotations(pose.m_X.Get() + excepted, count - excepted);
    if (reexpress)
    {
        const skeleton::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
        // Each pose is re-expressed against its own motion. All three calls share spare, which is
        // free again once a call returns.
        ReexpressRootMotionNode(skeleton, pose, spare, r, output.m_MotionX);
        ReexpressRootMotionNode(skeleton, loopStart, spare, r, output.m_MotionStartX);
        ReexpressRootMotionNode(skeleton, loopStop, spare, r, output.m_MotionStopX);
    }
    if (!loopBlend)
        return;
    const float nt = output.m_NormalizedTime;
    if (loopTerms != nullptr)
    {
        const bool plain = PlainTime(nt);
        const uint32_t nodes = std::min(pose.m_Count, loopTerms->m_Count);
#if defined(__SSE2__)
        // LoopStep lane-wise: the same operations per lane.
        namespace sse = math::sse;
        const __m128 times = sse::Splat(nt);
        const __m128 vectorPart = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
        for (uint32_t i = 0; i < nodes; ++i)
        {
            const ClipLoopTerm& term = loopTerms->m_Terms[i];
            const uint32_t flags = nodeFlags[i];
            math::xform& x = pose[i];
            if ((flags & 0x7u) != 0)
                sse::Store(x.t, _mm_add_ps(sse::Load(x.t), _mm_mul_ps(sse::Load(term.t), times)));
            if ((flags & kLoopRotationBits) != 0)
            {
                __m128 step;
                if (plain && ConstantStep(term.d))
                    step = sse::Load(term.step);
                else
                {
                    // RotationStep: the vector part times nt, the scalar kept.
                    const __m128 d = sse::Load(term.d);
                    step = sse::Normalize4(_mm_or_ps(_mm_and_ps(vectorPart, _mm_mul_ps(times, d)), _mm_andnot_ps(vectorPart, d)));
                }
                sse::Store(x.q, sse::QuatMul(sse::Load(x.q), step));
            }
            if ((flags & 0x700u) != 0)
                sse::Store(x.s, _mm_mul_ps(sse::Load(x.s), sse::Pow4(sse::Load(term.s), nt)));
        }
        // Restricted to flagged nodes, since the loop step turned only their rotations.
        math::NormalizeRotations(pose.m_X.Get(), nodes, nodeFlags, kLoopRotationBits);
        return;
#endif
        for (uint32_t i = 0; i < nodes; ++i)
        {
            const ClipLoopTerm& term = loopTerms->m_Terms[i];
            LoopStep(pose[i], term.t, term.s, nodeFlags[i], nt,
                     [&] { return plain && ConstantStep(term.d) ? term.step : RotationStep(term.d, nt); });
        }
        math::NormalizeRotations(pose.m_X.Get(), nodes, nodeFlags, kLoopRotationBits);
        return;
    }
    // Without prepared terms the same differences are derived here from the start and stop poses
    // completed above.
    const uint32_t nodes = std::min({pose.m_Count, loopStart.m_Count, loopStop.m_Count});
    for (uint32_t i = 0; i < nodes; ++i)
    {
        const math::xform& start = loopStart[i];
        const math::xform& stop = loopStop[i];
        // Multiplying the stop rotation by d gives stop * conj(stop) * start = start, so at nt 1
        // the turn closes the loop. This relies on both rotations being unit length.
        const math::float4 d = math::QuatMul(math::QuatConj(stop.q), start.q);
        // The scale term is a ratio, applied as a power: from start 1 to stop 4 it is 0.25, so at
        // nt 0.5 the scale is multiplied by 0.5.
        LoopStep(pose[i], start.t - stop.t, start.s * math::Reciprocal(stop.s), nodeFlags[i], nt,
                 [&] { return RotationStep(d, nt); });
    }
    math::NormalizeRotations(pose.m_X.Get(), nodes, nodeFlags, kLoopRotationBits);
}

// Counts the bound curves, allocates one block for all tables, then fills it in a second pass with
// the same BoundSlot test, so the pairs fit exactly. Returns false for null bindings or a failed
// allocation; the caller can still write the clip through the checked walk.
bool BuildClipPoseSlots(ClipPoseSlots& slots, const ClipMuscleConstant& clip, const MuscleClipSampleOutput& output,
                        const ClipCurveBinding* bindings, uint32_t poseCount, memory::Allocator& allocator)
{
    // Comes before the early returns, so a failed rebuild does not go on using the earlier table.
    ReleaseClipPoseSlots(slots, allocator);
    const Clip* curves = clip.m_Clip.Get();
    if (bindings == nullptr)
        return false;
    // Must be the same minimum as curveCount in WriteClipToSkeletonPose, which rejects the slots
    // when the two differ.
    const uint32_t n = std::min(curves != nullptr ? curves->GetCurveCount() : 0, SampledCount(output));
    uint32_t bound = 0;
    int32_t m, ch;
    for (uint32_t c = 0; c < n; ++c)
        bound += BoundSlot(bindings[c], poseCount, m, ch) ? 1 : 0;
    // Lane entries are 16 bits wide, so a clip with too many curves gets only the pairs and node
    // bits.
    const bool nodeLanes = n < ClipPoseSlots::kNoCurve;
    // Twelve 16-bit lanes per node take 6 words: 3 bound curves and 2 nodes need 6 + 2 + 12 = 20
    // words. Zero words is not a failure; the block is then null.
    const size_t words = 2 * size_t(bound) + poseCount + (nodeLanes ? 6 * size_t(poseCount) : 0);
    uint32_t* block = words > 0 ? memory::AllocateArray<uint32_t>(allocator, words, 64) : nullptr;
    if (words > 0 && block == nullptr)
        return false;
    uint32_t* pairs = block;
    uint32_t* nodeBits = block + 2 * size_t(bound);
    std::fill(nodeBits, nodeBits + poseCount, 0u);
    uint16_t* lanes = reinterpret_cast<uint16_t*>(nodeBits + poseCount);
    // Unwritten lanes name curve 0: read, never kept (see the node bits).
    if (nodeLanes)
        std::fill(lanes, lanes + 12 * size_t(poseCount), uint16_t(0));
    for (uint32_t c = 0; c < n; ++c)
    {
        if (!BoundSlot(bindings[c], poseCount, m, ch))
            continue;
        // The same bits as the checked walk sets, so later steps cannot tell which path wrote the
        // pose.
        nodeBits[m] |= (1u << ch) | (1u << (ch + 12)) | (1u << 25);
        // An xform is t, q, s of four floats each: channel ch of node m is float 12m + ch.
        *pairs++ = c;
        *pairs++ = uint32_t(m) * 12u + uint32_t(ch);
        // When two curves bind one channel the later index stays, matching the pairs, where the
        // last write wins.
        if (nodeLanes)
            lanes[uint32_t(m) * 12u + uint32_t(ch)] = uint16_t(c);
    }
    slots.m_Bindings = bindings;
    slots.m_WordCount = words;
    slots.m_HasNodeLanes = nodeLanes;
    slots.m_CurveCount = n;
    slots.m_PoseCount = poseCount;
    slots.m_SlotCount = bound;
    slots.m_Words = block;
    return true;
}

// Precomputes what the loop step would otherwise derive from the start and stop poses at each
// write. Null means no terms: the clip does not loop, an input is missing, there are no nodes or
// an allocation failed. The caller owns the result and frees it with DestroyClipLoopTerms.
ClipLoopTerms* CreateClipLoopTerms(const AvatarConstant& avatar, const ClipMuscleConstant& clip,
                                            const MuscleClipSampleOutput& output, const ClipCurveBinding* bindings,
                                            memory::Allocator& allocator)
{
    const skeleton::SkeletonPose* defaultPose = avatar.m_AvatarSkeletonPose.Get();
    const Clip* curves = clip.m_Clip.Get();
    // A re-expressed root-motion node makes the loop poses depend on the motion in the output
    // passed to each write, so they cannot be prepared here.
    if (!clip.m_LoopBlend || defaultPose == nullptr || bindings == nullptr ||
        ReexpressesRootMotionNode(avatar, AvatarNodeCount(avatar)))
        return nullptr;
    const uint32_t count = std::min(AvatarNodeCount(avatar), defaultPose->m_Count);
    ClipLoopTerms* terms = memory::AllocateObject<ClipLoopTerms>(allocator);
    // m_Count is set only once the array exists, so the check of made below also covers a failed
    // array.
    if (terms != nullptr && (terms->m_Terms = memory::AllocateArray<ClipLoopTerm>(allocator, count, 64)) != nullptr)
        terms->m_Count = count;
    skeleton::SkeletonPose* start = skeleton::SkeletonPoseCreate(count, allocator);
    skeleton::SkeletonPose* stop = skeleton::SkeletonPoseCreate(count, allocator);
    uint32_t* flags = memory::AllocateArray<uint32_t>(allocator, count);
    // All allocations are tried first and judged together, so one clean-up path serves success and
    // failure.
    const bool made = terms != nullptr && start != nullptr && stop != nullptr && flags != nullptr && count > 0 &&
                      terms->m_Count == count && start->m_Count == count && stop->m_Count == count;
    if (made)
    {
        std::fill(flags, flags + count, 0u);
        const uint32_t n = std::min(curves != nullptr ? curves->GetCurveCount() : 0, SampledCount(output));
        for (uint32_t c = 0; c < n; ++c)
        {
            int32_t m, ch;
            if (!BoundSlot(bindings[c], count, m, ch))
                continue;
            // Only the channel bits are needed, because these flags are local and merely steer
            // Complete.
            flags[uint32_t(m)] |= 1u << ch;
            if (c < clip.m_ValueArrayDelta.count)
            {
                Slot((*start)[uint32_t(m)], ch) = clip.m_ValueArrayDelta[c].m_Start;
                Slot((*stop)[uint32_t(m)], ch) = clip.m_ValueArrayDelta[c].m_Stop;
            }
        }
        for (uint32_t i = 0; i < count; ++i)
        {
            // Nodes above the root-motion node carry no channel of their own.
            if (int32_t(i) < avatar.m_RootMotionBoneIndex)
                flags[i] = 0;
            math::xform& a = (*start)[i];
            math::xform& b = (*stop)[i];
            Complete(a, (*defaultPose)[i], flags[i]);
            Complete(b, (*defaultPose)[i], flags[i]);
            ClipLoopTerm& term = terms->m_Terms[i];
            term.t = a.t - b.t;
            term.d = math::QuatMul(math::QuatConj(b.q), a.q);
            term.s = a.s * math::Reciprocal(b.s);
            // Time 0 is enough because WriteClipToSkeletonPose uses this step only when d has no
            // vector part.
            term.step = RotationStep(term.d, 0.0f);
        }
    }
    // The scratch memory goes in both cases; after a failed allocation any of these pointers may
    // be null.
    allocator.Deallocate(flags);
    skeleton::SkeletonPoseDestroy(start, allocator);
    skeleton::SkeletonPoseDestroy(stop, allocator);
    if (!made)
    {
        DestroyClipLoopTerms(terms, allocator);
        return nullptr;
    }
    return terms;
}

// Adds the frame's motion to the avatar's transform, or, without a human skeleton and a
// root-motion node, takes over the first node's transform instead.
void IntegrateRootMotion(const AvatarConstant& avatar, const AvatarInput&, const AvatarOutput& output,
                         AvatarMemory& memory, const AvatarWorkspace& workspace)
{
    math::float4 d = output.m_DX.t;
    // Only the translation is scaled: with m_Scale 0.5 a step of 2 moves the root by 1, while the
    // delta's rotation stays as it is.
    if (HumanSkeletonOf(avatar) != nullptr)
        d = d * avatar.m_Human->m_Scale;
    else if (avatar.m_RootMotionBoneIndex == -1)
    {
        // Without a root-motion node the root follows the skeleton's first node when a clip
        // animates it, and otherwise stays: the default pose's first node is in the avatar's own
        // space, and taking it on the first evaluation would put the object at that origin.
        const bool animated = workspace.m_NodeFlags != nullptr && (workspace.m_NodeFlags[0] & kNodeFrameChannelBits) != 0;
        // This replaces the transform instead of accumulating, and the return below leaves m_DX
        // unused.
        if (animated && output.m_SkeletonPose != nullptr && output.m_SkeletonPose->m_Count > 0)
            memory.m_AvatarX = (*output.m_SkeletonPose)[0];
        return;
    }
    math::xform delta = output.m_DX;
    delta.t = d;
    memory.m_AvatarX = math::ComposeXform(memory.m_AvatarX, delta);
}
} // namespace velkado::animation
