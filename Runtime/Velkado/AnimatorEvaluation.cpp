#include "Runtime/Velkado/AnimatorEvaluation.h"

#include "Runtime/Velkado/StateMachine.h"
#include "Runtime/Velkado/XformMath.h"

#include <algorithm>

namespace velkado::animation
{
void UpdateStateMachines(const AvatarConstant&, const AvatarInput& input, AvatarOutput&, AvatarMemory& memory,
                         AvatarWorkspace& workspace, const ControllerConstant* controller)
{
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
        machineInput.m_Values = controllerMemory->m_Values.Get();
        StateMachineMemory& machineMemory = *controllerMemory->m_StateMachineMemory.Get()[i];
        machineMemory.m_ValuesConstant = controller->m_Values.Get();
        StateMachineOutput& machineOutput = *controllerWorkspace->m_StateMachineOutput[i];
        EvaluateStateMachine(*controller->m_StateMachineArray[i], machineInput, machineOutput, machineMemory,
                             *controllerWorkspace->m_StateMachineWorkspace[i]);
        workspace.m_IKOnFeet = workspace.m_IKOnFeet || machineOutput.m_CurrentState.m_IKOnFeet ||
                               machineOutput.m_NextState.m_IKOnFeet;
    }
}

namespace
{
float& Slot(math::xform& x, int32_t channel)
{
    math::float4& lane = channel < 4 ? x.t : channel < 8 ? x.q : x.s;
    float* lanes = &lane.x;
    return lanes[channel & 3];
}

float Pick(uint32_t flags, uint32_t bit, float written, float fallback)
{
    return (flags & (1u << bit)) != 0 ? written : fallback;
}

void Complete(math::xform& x, const math::xform& d, uint32_t flags)
{
    x.t = {Pick(flags, 0, x.t.x, d.t.x), Pick(flags, 1, x.t.y, d.t.y), Pick(flags, 2, x.t.z, d.t.z), d.t.w};
    x.q = math::Normalize4(
        {Pick(flags, 4, x.q.x, d.q.x), Pick(flags, 5, x.q.y, d.q.y), Pick(flags, 6, x.q.z, d.q.z), Pick(flags, 7, x.q.w, d.q.w)});
    x.s = {Pick(flags, 8, x.s.x, d.s.x), Pick(flags, 9, x.s.y, d.s.y), Pick(flags, 10, x.s.z, d.s.z), d.s.w};
}

// Node r keeps the global placement the clip gave it, now relative to motion; node 0 carries nothing.
void ReexpressRootMotionNode(const skeleton::Skeleton& skeleton, skeleton::SkeletonPose& pose,
                             skeleton::SkeletonPose& spare, int32_t r, const math::xform& motion)
{
    skeleton::SkeletonPoseComputeGlobalChain(skeleton, pose, spare, r, 0);
    const math::xform global = spare[uint32_t(r)];
    pose[0] = motion;
    skeleton::SkeletonPoseComputeGlobalChain(skeleton, pose, spare, r - 1, 0);
    const int32_t parent = skeleton.m_Node[uint32_t(r)].m_ParentId;
    pose[uint32_t(r)] = parent >= 0 ? math::InverseComposeXform(spare[uint32_t(parent)], global) : global;
    pose[0] = math::xform();
}
} // namespace

void WriteClipToSkeletonPose(const AvatarConstant& avatar, skeleton::SkeletonPose& pose, skeleton::SkeletonPose& spare,
                             uint32_t* nodeFlags, skeleton::SkeletonPose& loopStart, skeleton::SkeletonPose& loopStop,
                             const skeleton::SkeletonPose& defaultPose, const ClipMuscleConstant& clip,
                             const MuscleClipSampleOutput& output, const ClipCurveBinding* bindings)
{
    const Clip* curves = clip.m_Clip.Get();
    const uint32_t n = curves != nullptr ? curves->GetCurveCount() : 0;
    const ValueArray* values = output.m_Values != nullptr ? output.m_Values->m_Values : nullptr;
    const float* sampled = values != nullptr ? values->m_FloatValues.Get() : nullptr;
    const uint32_t sampledCount = values != nullptr ? values->m_FloatCount : 0;
    const bool loopBlend = clip.m_LoopBlend;
    for (uint32_t c = 0; c < n && c < sampledCount; ++c)
    {
        const int32_t m = bindings[c].targetIndex;
        const int32_t ch = bindings[c].component;
        if (m < 0 || uint32_t(m) >= pose.m_Count || ch < 0 || ch > 10)
            continue;
        nodeFlags[m] |= (1u << ch) | (1u << (ch + 12)) | (1u << 25);
        Slot(pose[uint32_t(m)], ch) = sampled[c];
        if (loopBlend && c < clip.m_ValueArrayDelta.count)
        {
            Slot(loopStart[uint32_t(m)], ch) = clip.m_ValueArrayDelta[c].m_Start;
            Slot(loopStop[uint32_t(m)], ch) = clip.m_ValueArrayDelta[c].m_Stop;
        }
    }
    const int32_t r = avatar.m_RootMotionBoneIndex;
    const uint32_t count = std::min(pose.m_Count, defaultPose.m_Count);
    for (uint32_t i = 0; i < count; ++i)
    {
        if (int32_t(i) < r)
            nodeFlags[i] &= ~0x7FFu;
        Complete(pose[i], defaultPose[i], nodeFlags[i]);
        if (loopBlend)
        {
            Complete(loopStart[i], defaultPose[i], nodeFlags[i]);
            Complete(loopStop[i], defaultPose[i], nodeFlags[i]);
        }
    }
    const skeleton::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (r >= 1 && skeleton != nullptr && uint32_t(r) < pose.m_Count)
    {
        ReexpressRootMotionNode(*skeleton, pose, spare, r, output.m_MotionX);
        ReexpressRootMotionNode(*skeleton, loopStart, spare, r, output.m_MotionStartX);
        ReexpressRootMotionNode(*skeleton, loopStop, spare, r, output.m_MotionStopX);
    }
    if (!loopBlend)
        return;
    const float nt = output.m_NormalizedTime;
    for (uint32_t i = 0; i < pose.m_Count && i < loopStart.m_Count && i < loopStop.m_Count; ++i)
    {
        const math::xform& start = loopStart[i];
        const math::xform& stop = loopStop[i];
        math::xform& x = pose[i];
        if ((nodeFlags[i] & 0x7u) != 0)
            x.t = x.t + (start.t - stop.t) * nt;
        if ((nodeFlags[i] & 0xF0u) != 0)
        {
            const math::float4 d = math::QuatMul(math::QuatConj(stop.q), start.q);
            const math::float4 w = math::Normalize4({nt * d.x, nt * d.y, nt * d.z, d.w});
            x.q = math::Normalize4(math::QuatMul(x.q, w));
        }
        if ((nodeFlags[i] & 0x700u) != 0)
            x.s = x.s * math::Pow4(start.s * math::Reciprocal(stop.s), nt);
    }
}

void IntegrateRootMotion(const AvatarConstant& avatar, const AvatarInput&, const AvatarOutput& output,
                         AvatarMemory& memory, const AvatarWorkspace& workspace)
{
    math::float4 d = output.m_DX.t;
    if (HumanSkeletonOf(avatar) != nullptr)
        d = d * avatar.m_Human->m_Scale;
    else if (avatar.m_RootMotionBoneIndex == -1)
    {
        // Without a root-motion node the root follows the skeleton's first node when a clip
        // animates it, and otherwise stays: the default pose's first node is in the avatar's own
        // space, and taking it on the first evaluation would put the object at that origin.
        const bool animated = workspace.m_NodeFlags != nullptr && (workspace.m_NodeFlags[0] & kNodeFrameChannelBits) != 0;
        if (animated && output.m_SkeletonPose != nullptr && output.m_SkeletonPose->m_Count > 0)
            memory.m_AvatarX = (*output.m_SkeletonPose)[0];
        return;
    }
    math::xform delta = output.m_DX;
    delta.t = d;
    memory.m_AvatarX = math::ComposeXform(memory.m_AvatarX, delta);
}
} // namespace velkado::animation
