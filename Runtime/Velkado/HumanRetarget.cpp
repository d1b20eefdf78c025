/*
 * Turns a human pose into bone transforms, then bends that skeleton toward look-at and limb goals.
 * HumanRetargetTo rebuilds the local pose and writes scaled, avatar-space goals into its output
 * pose. HumanIK expects goals in the same space as its global pose and edits the local pose in
 * place. It works from spine to eyes, then solves limb positions and lastly end rotations, since
 * each stage moves the parents of the next. Its global pose goes stale after each edit, so chains
 * are refreshed before they are read again.
 */
#include "Runtime/Velkado/HumanRetarget.h"

#include "Runtime/Velkado/HumanBody.h"
#include "Runtime/Velkado/HumanTwist.h"
#include "Runtime/Velkado/SkeletonDoF.h"
#include "Runtime/Velkado/XformMath.h"

#include <cmath>

namespace velkado::human
{
namespace
{
using math::float4;
using math::xform;
using skeleton::Skeleton;
using skeleton::SkeletonPose;

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float4 Splat(float v)
{
    return {v, v, v, v};
}

// A foot with no node or no axes yields 0, which leaves its goal at the sole.
float FootLength(const Human& human, int32_t bone)
{
    const int32_t node = HumanBoneNode(human, bone);
    if (node < 0)
        return 0.0f;
    const int32_t axes = human.m_Skeleton->m_Node[uint32_t(node)].m_AxesId;
    return axes < 0 ? 0.0f : human.m_Skeleton->m_AxesArray[uint32_t(axes)].m_Length;
}

void ApplyMuscles(const Human& human, HumanPose& pose, SkeletonPose& local)
{
    // Folding edits the pose itself and must come first, so that the rotations are built from the
    // folded muscles.
    HumanFoldMissingBones(human.m_HumanBoneIndex.items, pose);
    HumanSetBoneRotations(human, pose, local);
}
} // namespace

void HumanRetargetTo(const Human& human, const HumanPose& in, const HumanPose* ref, const xform& avatarX,
                     HumanPose& out, SkeletonPose& local, SkeletonPose& global)
{
    const float scale = human.m_Scale;
    HumanPoseCopyAll(out, in);
    // Scaling comes before the avatar transform, so m_Scale affects the pose's own offset and not
    // the avatar's position. With scale 0.9, a root height of 1 becomes 0.9 and is then placed by
    // avatarX.
    out.m_RootX.t = out.m_RootX.t * scale;
    out.m_RootX = math::ComposeXform(avatarX, out.m_RootX);

    const HumanPose& goals = ref != nullptr ? *ref : in;
    for (uint32_t k = 0; k < kGoalCount; ++k)
    {
        xform goal = goals.m_GoalArray[k].m_X;
        goal.t = goal.t * scale;
        goal = math::ComposeXform(avatarX, goal);
        if (k < 2)
        {
            // The goal is given at the sole; the foot's node sits its length back along the foot.
            const float length = FootLength(human, k == 0 ? kLeftFoot : kRightFoot);
            // The step back uses the goal's rotation and scale after avatarX was applied. With
            // length 0.1, unit scale and no rotation, the goal moves by -0.1 in x.
            goal.t = goal.t + math::QuatRotate(goal.q, goal.s * float4{-length, 0.0f, 0.0f, 0.0f});
        }
        out.m_GoalArray[k].m_X = goal;
    }

    skeleton::SkeletonPoseCopy(*human.m_SkeletonPose, local);
    ApplyMuscles(human, out, local);
    const Skeleton& skeleton = *human.m_Skeleton;
    skeleton::SkeletonPoseComputeGlobal(skeleton, local, global);
    const xform body = HumanComputeBodyX(human, global);
    const uint32_t hips = uint32_t(HumanBoneNode(human, kHips));
    // Stores the hips as seen from the body centre. Once node 0 takes the root transform, hips
    // directly below it put the body centre on that root. The hips bone must be mapped, since its
    // node is used as an index here.
    local[hips] = math::InverseComposeXform(body, global[hips]);

    if (ref != nullptr)
    {
        HumanPoseCopyAll(out, *ref, true);
        ApplyMuscles(human, out, local);
    }
    // Written last because the body centre above is measured with node 0 still at its default.
    local[0] = out.m_RootX;
}

void HumanLookAtDelta(float4& out, const float4& pivot, const float4& eye, const float4& eyeFrame, const float4& axis,
                      const float4& target, const float4& weight)
{
    const float distance = math::Length3(target - eye);
    // The looked-at point is put at the target's distance, because pivot and eye may differ and
    // the arc is measured from the pivot.
    const float4 lookPoint = eye - math::QuatRotate(eyeFrame, axis) * distance;
    // Straight behind has no single arc: the shortest arc then takes a half turn.
    const float4 q = math::ShortestArc(lookPoint - pivot, target - pivot);
    // Scaling x, y and z but not w scales the tangent of the half angle, not the angle. A 90° arc
    // at weight 0.5 has half-angle tangent 0.5 after normalising, which is about 53° and not 45°.
    out = math::Normalize4({weight.x * q.x, weight.y * q.y, weight.z * q.z, q.w});
}

void HumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global, SkeletonPose& scratch)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    auto node = [&](int32_t bone) { return HumanBoneNode(human, bone); };
    auto frame = [&](int32_t n) { return HumanAxesFrame(human, n, global[uint32_t(n)].q); };
    // Changes one node's global rotation and derives its local one. Nodes below keep their old
    // globals until refresh runs.
    auto turn = [&](int32_t n, const float4& r) {
        global[uint32_t(n)].q = math::Normalize4(math::QuatMul(r, global[uint32_t(n)].q));
        skeleton::SkeletonPoseComputeLocalQChain(skeleton, global, local, n, n);
    };
    auto refresh = [&](int32_t from, int32_t to) {
        skeleton::SkeletonPoseComputeGlobalChain(skeleton, local, global, to, from);
    };
    const float4 up{0.0f, 1.0f, 0.0f, 0.0f};

    const int32_t hips = node(kHips), spine = node(kSpine), chest = node(kChest), neck = node(kNeck);
    const int32_t head = node(kHead), leftEye = node(kLeftEye), rightEye = node(kRightEye);
    const float4& weights = pose.m_LookAtWeight;
    const bool lookAt = spine >= 0 && HumanBoneHasAxes(human, kHead) &&
                        (weights.x > 0.0f || weights.y > 0.0f || weights.z > 0.0f || weights.w > 0.0f);
    if (lookAt)
    {
        const bool eyes = leftEye >= 0 && rightEye >= 0;
        // The midpoint of the eyes in the default pose, carried by the head's current transform in
        // origin. Unless both eyes are mapped, the head's own position serves as the viewpoint.
        const float4 eyeOffset =
            eyes ? ((*human.m_SkeletonPose)[uint32_t(leftEye)].t + (*human.m_SkeletonPose)[uint32_t(rightEye)].t) * 0.5f
                 : float4{};
        auto origin = [&] {
            const xform& h = global[uint32_t(head)];
            return eyes ? h.t + math::QuatRotate(h.q, h.s * eyeOffset) : h.t;
        };
        float4 O = origin();
        float4 T = pose.m_LookAtPosition;
        T.w = 0.0f;

        if (weights.x > 0.0f)
        {
            const float c0 = Clamp01(weights.x);
            const float4 f = math::QuatRotate(frame(head), {0.0f, -1.0f, 0.0f, 0.0f});
            const float4 d = T - O;
            const float dist = math::Length3(d);
            float4 q = math::ShortestArc(f, d);
            // The limit is the cosine of half the permitted angle. Weight 0.5 gives cos 45° =
            // 0.707, so targets up to 90° off the head's forward direction stay untouched; weight
            // 1 permits no deviation.
            const float limit = std::cos((1.0f - c0) * 180.0f * 0.0174532924f * 0.5f);
            if (q.w < limit)
            {
                // Past the limit the target swings back toward straight ahead, further the more it
                // exceeds. At weight 0.5 a target directly behind has q.w = 0, so k = 1, q becomes
                // the identity and T lands straight ahead at the same distance.
                const float k = (limit - q.w) / limit;
                q = {q.x * (1.0f - k), q.y * (1.0f - k), q.z * (1.0f - k), limit + k * (1.0f - limit)};
                const float4 u{q.x, q.y, q.z, 0.0f};
                const float4 v = f * dist;
                T = O + u * (2.0f * math::Dot3(u, v)) + v * (2.0f * q.w * q.w - 1.0f) + math::Cross3(u, v) * (2.0f * q.w);
                T.w = 0.0f;
            }
        }
        if (weights.y > 0.0f)
        {
            const float cb = Clamp01(weights.y);
            float4 r;
            // With a chest present the spine takes half weight, and the chest then works on what
            // is left at full weight.
            HumanLookAtDelta(r, global[uint32_t(spine)].t, global[uint32_t(head)].t, frame(head), up, T,
                             Splat(chest >= 0 ? 0.5f * cb : cb));
            turn(spine, r);
            if (chest >= 0)
            {
                // The chest step reads the positions and head frame that result from the spine's
                // turn.
                refresh(spine, head);
                HumanLookAtDelta(r, global[uint32_t(chest)].t, global[uint32_t(head)].t, frame(head), up, T, Splat(cb));
                turn(chest, r);
            }
        }
        if (weights.z > 0.0f)
        {
            const float ch = Clamp01(weights.z);
            refresh(spine, head);
            float4 r;
            if (neck >= 0)
            {
                HumanLookAtDelta(r, global[uint32_t(neck)].t, origin(), frame(head), up, T, Splat(0.5f * ch));
                turn(neck, r);
            }
            // The first head step still sees the head as it was before the neck turned.
            for (int i = 0; i < 3; ++i)
            {
                // Turning about the head's node also moves the viewpoint, so one pass can leave an
                // error and three are made. The squared weight keeps partial weights gentle: 0.5
                // gives 0.25 per pass.
                HumanLookAtDelta(r, global[uint32_t(head)].t, origin(), frame(head), up, T, Splat(ch * ch));
                turn(head, r);
                refresh(head, head);
            }
        }
        if (weights.w > 0.0f)
        {
            const float ce = Clamp01(weights.w);
            for (const int32_t eye : {leftEye, rightEye})
            {
                if (eye < 0 || skeleton.m_Node[uint32_t(eye)].m_AxesId < 0)
                    continue;
                // The eye's globals still predate the spine, neck and head turns.
                refresh(spine, eye);
                float4 r;
                HumanLookAtDelta(r, global[uint32_t(eye)].t, global[uint32_t(eye)].t, frame(eye),
                                 {-1.0f, 0.0f, 0.0f, 0.0f}, T, Splat(ce));
                turn(eye, r);
            }
        }
    }

    if (hips < 0)
        return;
    for (uint32_t k = 0; k < kGoalCount; ++k)
    {
        const HumanGoal& goal = pose.m_GoalArray[k];
        // Written as a negated comparison so that a NaN weight is skipped too; Clamp01 would pass
        // it through.
        if (!(goal.m_WeightT > 0.0f) || !HumanLimbReady(human, k))
            continue;
        const float c = Clamp01(goal.m_WeightT);
        const int32_t top = node(HumanLimbTable[k][1]), middle = node(HumanLimbTable[k][2]);
        const int32_t end = node(HumanLimbTable[k][3]);
        refresh(hips, end);
        float4 position = goal.m_X.t;
        position.w = 0.0f;
        const float4 endPosition = global[uint32_t(end)].t;
        // Stretching aims at a point already blended by weight, while the limb solve below gets
        // the full goal and the weight separately. At c = 0.25, a goal 0.4 away gives a stretch
        // target 0.1 away.
        const float4 target = endPosition + (position - endPosition) * c;
        const float stretch = c * (k < 2 ? human.m_LegStretch : human.m_ArmStretch);
        skeleton::SkeletonLimbStretch(skeleton, top, middle, end, target, Splat(stretch), local, global);
        refresh(top, end);
        skeleton::SkeletonLimbIK(skeleton, top, middle, end, position, c, local, global);
    }
    // Rotations wait for the position solves, because the end bone's local rotation is derived
    // from its parent's final global one.
    for (uint32_t k = 0; k < kGoalCount; ++k)
    {
        const HumanGoal& goal = pose.m_GoalArray[k];
        if (!(goal.m_WeightR > 0.0f) || !HumanLimbReady(human, k))
            continue;
        const float c = Clamp01(goal.m_WeightR);
        const int32_t end = node(HumanLimbTable[k][3]);
        refresh(hips, end);
        const float4 a = frame(end);
        // q and -q are the same rotation. Without the flip, blending a with -a at c = 0.5 would
        // sum to zero and leave nothing to normalise.
        const float4 g = math::Dot4(a, goal.m_X.q) < 0.0f ? -goal.m_X.q : goal.m_X.q;
        const float4 q = math::Normalize4(a + (g - a) * c);
        HumanSetGoalEndRotation(human, HumanAxesFrameInverse(human, end, q), k, local, global, scratch);
    }
}
} // namespace velkado::human
