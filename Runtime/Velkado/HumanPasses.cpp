/*
 * Carries the human pose from muscle space into the avatar's skeleton, in steps that depend on
 * their order: EvaluateHumanBody, SolveHumanIK, then WriteHumanToSkeleton. The first slot of
 * m_HumanSkeletonPose hands the human skeleton's local pose from one pass to the next, while the
 * second is overwritten along the way. The body pass also takes a snapshot of the avatar pose,
 * from which the write pass starts again. Foot goals get their weights in PlaceFootGoal, and the
 * IK pass uses and then clears them. The foot transforms in the avatar memory link one frame to
 * the next.
 */
#include "Runtime/Velkado/HumanPasses.h"

#include "Runtime/Velkado/HumanRetarget.h"
#include "Runtime/Velkado/HumanTwist.h"
#include "Runtime/Velkado/SkeletonDoF.h"
#include "Runtime/Velkado/XformMath.h"

#include <cmath>

namespace velkado::animation
{
namespace
{
using math::float4;
using math::xform;

// Per-axis angles 2·atan(q_i / w) of a rotation.
float4 AxisAngles(const float4& q)
{
    const float4 t = skeleton::QuatHalfAngleTangents(q);
    return {2.0f * std::atan(t.x), 2.0f * std::atan(t.y), 2.0f * std::atan(t.z), 0.0f};
}

// Below the threshold the foot holds still; well above it it may catch up twice as fast.
float AllowedSpeed(float speed, float still, float fast)
{
    // The negated test also stops a NaN speed. With limits 0.1 and 1, a speed of 0.05 gives 0, 0.5
    // stays 0.5 and 1.5 becomes 3.
    if (!(speed > still))
        return 0.0f;
    return speed > fast ? 2.0f * speed : speed;
}

// Null when HumanSkeletonOf finds no skeleton, so the callers' one null test comes before every
// use of the human and its skeleton.
const human::Human* HumanOf(const AvatarConstant& avatar)
{
    return HumanSkeletonOf(avatar) != nullptr ? avatar.m_Human.Get() : nullptr;
}
} // namespace

void EvaluateHumanBody(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant* controller)
{
    const human::Human* human = HumanOf(avatar);
    if (controller == nullptr || human == nullptr)
        return;
    const xform avatarX = memory.m_AvatarX;
    human::HumanPose layered;
    const human::HumanPose* extra = nullptr;
    // One pose drives the whole body here: the root-layers pose is overwritten and no extra pose
    // is passed on. Otherwise, with two or more layers, the layered pose goes in as the extra one.
    // It is copied to a local first because the same call also receives m_AllLayersPose as a
    // separate argument.
    if (input.m_AllLayersBody != 0)
    {
        human::HumanPoseCopyAll(output.m_RootLayersPose, output.m_AllLayersPose);
    }
    else if (controller->m_LayerArray.count >= 2)
    {
        human::HumanPoseCopyAll(layered, output.m_AllLayersPose);
        extra = &layered;
    }
    human::HumanRetargetTo(*human, output.m_RootLayersPose, extra, avatarX, output.m_AllLayersPose,
                           *workspace.m_HumanSkeletonPose[0], *workspace.m_HumanSkeletonPose[1]);
    // The goals are adjusted after the retarget, which has been handed the pose that holds them.
    if (workspace.m_IKOnFeet)
    {
        PlaceFootGoal(1, avatar, input, memory, workspace, output);
        PlaceFootGoal(0, avatar, input, memory, workspace, output);
    }
    // WriteHumanToSkeleton restores this snapshot, so changes made to m_SkeletonPose between the
    // two passes do not survive. The source is the first argument, unlike in HumanPoseCopyAll.
    if (output.m_SkeletonPose != nullptr && workspace.m_BodySkeletonPose[0] != nullptr)
        skeleton::SkeletonPoseCopy(*output.m_SkeletonPose, *workspace.m_BodySkeletonPose[0]);
}

void PlaceFootGoal(int32_t side, const AvatarConstant& avatar, const AvatarInput& input, AvatarMemory& memory,
                   AvatarWorkspace& workspace, AvatarOutput& output)
{
    const human::Human* human = HumanOf(avatar);
    if (human == nullptr)
        return;
    const bool left = side == 1;
    human::HumanGoal& goal = output.m_AllLayersPose.m_GoalArray[left ? 0 : 1];
    // Full weights make SolveHumanIK run its solver for this foot even if nothing else asked for
    // it.
    goal.m_WeightT = 1.0f;
    goal.m_WeightR = 1.0f;

    const float dt = input.m_DeltaTime;
    // The first evaluation has no earlier foot to hold on to, so the goal is taken as it is.
    if (input.m_StabilizeFeet && !memory.m_FirstEval)
    {
        // A frame without time lets the foot move nowhere, so no root speed is divided out of it.
        const xform rel = math::InverseComposeXform(memory.m_AvatarX, workspace.m_PredictedAvatarX);
        const float rootT = dt > 0.0f ? math::Length3(rel.t) / dt : 0.0f;
        const float rootR = dt > 0.0f ? math::Length3(AxisAngles(rel.q)) / dt : 0.0f;
        const float4& feet = workspace.m_FeetSpeed;
        // m_FeetSpeed holds left translation, left rotation, right translation and right rotation
        // in x to w. The root's own speed is added so that a foot can keep up with a moving
        // avatar. The rotation limits are radians per second, about 10 and 100 degrees.
        const float vT = AllowedSpeed((left ? feet.x : feet.z) + rootT, 0.1f, 1.0f);
        const float vR = AllowedSpeed((left ? feet.y : feet.w) + rootR, 0.17453292f, 1.7453293f);

        xform& stored = left ? memory.m_LeftFootX : memory.m_RightFootX;
        xform foot = stored;
        const float4 d = goal.m_X.t - foot.t;
        const float distance = math::Length3(d);
        // Guards the division below. With 0.5 to go, a speed of 2 and a step of 0.1 s, the reach
        // is 0.2 and the foot covers 0.4 of the way; a longer reach stops at the goal.
        if (distance > 0.0f)
        {
            const float reach = dt > 0.0f ? vT * dt : 0.0f;
            const float step = reach < distance ? reach : distance;
            foot.t = foot.t + d * (step / distance);
        }
        // The turn still to make, seen from the stored foot, which is why the partial turn is
        // multiplied on the right below.
        const float4 b = AxisAngles(math::QuatMul(math::QuatConj(foot.q), goal.m_X.q));
        const float angle = math::Length3(b);
        if (angle > 0.0f)
        {
            const float reach = dt > 0.0f ? vR * dt : 0.0f;
            const float f = (reach < angle ? reach : angle) / angle;
            // Undoes AxisAngles: tangents of the half angles with w at 1, normalized, form a
            // quaternion again. The fraction f shortens all three axes alike.
            const float4 tangent = skeleton::TanApprox(b * (0.5f * f));
            const float4 e = math::Normalize4({tangent.x, tangent.y, tangent.z, 1.0f});
            foot.q = math::Normalize4(math::QuatMul(foot.q, e));
        }
        goal.m_X.t = foot.t;
        goal.m_X.q = foot.q;
        stored = goal.m_X;
    }

    // The sole sits beside the ankle line by the human's foot spacing, level with the ground.
    const float k = human->m_FeetSpacing * human->m_Scale * (left ? -1.0f : 1.0f);
    // The height is dropped after the rotation, so a tilted foot shifts sideways by less than the
    // full spacing and its goal keeps its height. This applies with or without stabilizing.
    float4 offset = math::QuatRotate(goal.m_X.q, {0.0f, 0.0f, k, 0.0f});
    offset.y = 0.0f;
    goal.m_X.t = goal.m_X.t + offset;
}

void SolveHumanIK(const AvatarConstant& avatar, const AvatarInput&, AvatarOutput& output, AvatarMemory& memory,
                  AvatarWorkspace& workspace, const ControllerConstant* controller)
{
    const human::Human* human = HumanOf(avatar);
    if (controller == nullptr || human == nullptr)
        return;
    human::HumanPose& pose = output.m_AllLayersPose;
    const float4& look = pose.m_LookAtWeight;
    // One positive weight is enough; with none, the global pose and the solver are skipped, but
    // the root is still stored and the feet are still remembered.
    bool needed = look.x > 0.0f || look.y > 0.0f || look.z > 0.0f || look.w > 0.0f;
    for (const human::HumanGoal& goal : pose.m_GoalArray.items)
        needed = needed || goal.m_WeightT > 0.0f || goal.m_WeightR > 0.0f;

    skeleton::SkeletonPose& local = *workspace.m_HumanSkeletonPose[0];
    local[0] = pose.m_RootX;
    if (needed)
    {
        skeleton::SkeletonPoseComputeGlobal(*human->m_Skeleton, local, *workspace.m_HumanSkeletonPose[1]);
        human::HumanIK(*human, pose, local, *workspace.m_HumanSkeletonPose[1], *workspace.m_HumanSkeletonPose[2]);
    }
    memory.m_LeftFootX = pose.m_GoalArray[0].m_X;
    memory.m_RightFootX = pose.m_GoalArray[1].m_X;
    // Weights last for one solve; left standing, they would pull the limbs again in the next
    // frame.
    pose.m_LookAtWeight = float4{};
    for (human::HumanGoal& goal : pose.m_GoalArray.items)
        goal.m_WeightT = goal.m_WeightR = 0.0f;
}

void WriteHumanToSkeleton(const AvatarConstant& avatar, const AvatarInput&, AvatarOutput& output,
                          AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant*)
{
    const human::Human* human = HumanOf(avatar);
    const skeleton::Skeleton* avatarSkeleton = avatar.m_AvatarSkeleton.Get();
    if (human == nullptr || avatarSkeleton == nullptr || output.m_SkeletonPose == nullptr)
        return;
    const skeleton::Skeleton& humanSkeleton = *human->m_Skeleton;
    skeleton::SkeletonPose& body = *workspace.m_HumanSkeletonPose[1];
    // Twist is spread in a copy, which leaves the solved pose in the first slot as it was.
    skeleton::SkeletonPoseCopy(*workspace.m_HumanSkeletonPose[0], body);
    human::HumanDistributeTwist(*human, body, *workspace.m_HumanSkeletonPose[2]);

    skeleton::SkeletonPose& out = *output.m_SkeletonPose;
    skeleton::SkeletonPoseCopy(*workspace.m_BodySkeletonPose[0], out);
    if (out.m_Count == 0)
        return;
    out[0] = math::ComposeXform(memory.m_AvatarX, out[0]);

    // The smaller count keeps the loop below inside both the map and the pose. Entries 0 and 1
    // must both exist, since they anchor the human skeleton in the avatar.
    const BlobArray<int32_t>& map = avatar.m_HumanSkeletonIndexArray;
    const uint32_t count = map.count < body.m_Count ? map.count : body.m_Count;
    if (count < 2 || map[0] < 0 || map[1] < 0)
        return;
    // The human root stands for avatar node h0: node 1 keeps its placement, now relative to h0.
    const int32_t h0 = map[0];
    skeleton::SkeletonPoseComputeGlobalChain(*avatarSkeleton, out, out, h0, 0);
    skeleton::SkeletonPoseComputeGlobalChain(humanSkeleton, body, body, 1, 1);
    // With both chains global, giving the human root the global placement of h0 makes the local
    // step below express node 1 relative to h0.
    body[0] = out[uint32_t(h0)];
    skeleton::SkeletonPoseComputeLocalChain(*avatarSkeleton, out, out, h0, 0);
    skeleton::SkeletonPoseComputeLocalChain(humanSkeleton, body, body, 1, 1);
    // The remapped copy writes body[0] to node h0, so it must hold that node's own local value by
    // then; the global one would displace h0.
    body[0] = out[uint32_t(h0)];
    skeleton::SkeletonPoseCopyRemapped(body, out, count, map.begin());

    if (uint32_t* flags = workspace.m_NodeFlags)
    {
        // The whole chain from node map[1] up to the root is marked, the remaining mapped nodes
        // one by one. Negative entries have no avatar node and are passed over.
        skeleton::SkeletonMarkChain(*avatarSkeleton, flags, map[1], 0, kHumanWrittenNodeBits);
        for (uint32_t k = 2; k < count; ++k)
            if (map[k] >= 0)
                flags[uint32_t(map[k])] |= kHumanWrittenNodeBits;
    }
}
} // namespace velkado::animation
