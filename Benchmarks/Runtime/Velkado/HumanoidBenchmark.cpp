// One 50-node humanoid per iteration, as an Animator evaluates it each frame: HumanRetargetTo, then
// HumanIK with four position goals, two rotation goals and a look-at, then HumanDistributeTwist.
// Beside it a straightforward reference of the same steps: scalar std::tan and std::atan2 for the
// muscle conversions, plain quaternion products normalised by division, and each needed global
// recomputed from the root down its chain. Goal: the runtime within 1x of the reference, per
// character.

#include "Runtime/Velkado/HumanBody.h"
#include "Runtime/Velkado/HumanRetarget.h"
#include "Runtime/Velkado/HumanTwist.h"
#include "Tests/Support/SampleHumanoid.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace velkado;
using math::float4;
using math::xform;

namespace
{
// The reference's own algebra.
namespace ref
{
// Hamilton product: in Mul(a, b) the rotation b acts first, then a. The later products depend on
// this order.
float4 Mul(const float4& a, const float4& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
float4 Conj(const float4& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}
float4 Normalize(const float4& q)
{
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A zero quaternion gets the default float4 instead of a division by zero.
    return n > 0.0f ? float4{q.x / n, q.y / n, q.z / n, q.w / n} : float4{};
}
float4 Rotate(const float4& q, const float4& v)
{
    const float4 r = Mul(Mul(q, {v.x, v.y, v.z, 0.0f}), Conj(q));
    return {r.x, r.y, r.z, 0.0f};
}
float4 Add(const float4& a, const float4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
float4 Sub(const float4& a, const float4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
float4 Scale(const float4& a, float k)
{
    return {a.x * k, a.y * k, a.z * k, a.w * k};
}
float Dot(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Length(const float4& a)
{
    return std::sqrt(Dot(a, a));
}
float4 Cross(const float4& a, const float4& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
// Shortest rotation from a to b, without trigonometry. The cross product has length |a||b|sin and
// w is |a||b|(1 + cos), which normalises to the half-angle form. For perpendicular unit vectors
// both are 1, giving sin and cos of 0.707, a 90 degree turn. The inputs need not be unit length.
float4 Arc(const float4& a, const float4& b)
{
    const float4 c = Cross(a, b);
    return Normalize({c.x, c.y, c.z, Dot(a, b) + Length(a) * Length(b)});
}
xform Compose(const xform& a, const xform& b)
{
    xform r;
    // The parent's scale stretches the child's offset before the parent's rotation turns it;
    // Relative undoes these steps in reverse.
    const float4 st{a.s.x * b.t.x, a.s.y * b.t.y, a.s.z * b.t.z, 0.0f};
    r.t = Add(a.t, Rotate(a.q, st));
    r.q = Normalize(Mul(a.q, b.q));
    r.s = {a.s.x * b.s.x, a.s.y * b.s.y, a.s.z * b.s.z, 1.0f};
    return r;
}
// Solves Compose(a, r) = b for r. It needs a unit rotation and no zero scale component in a, since
// it divides by each.
xform Relative(const xform& a, const xform& b)
{
    xform r;
    const float4 d = Rotate(Conj(a.q), Sub(b.t, a.t));
    r.t = {d.x / a.s.x, d.y / a.s.y, d.z / a.s.z, 0.0f};
    r.q = Normalize(Mul(Conj(a.q), b.q));
    r.s = {b.s.x / a.s.x, b.s.y / a.s.y, b.s.z / a.s.z, 1.0f};
    return r;
}

// Working state shared by Retarget, IK and Twist. The locals are the source, and the globals are
// derived from them and go stale when a local changes, until Globals or Chain runs. It keeps
// references into the Human, which must outlive it.
struct Rig
{
    const human::Human& human;
    const skeleton::Skeleton& skeleton;
    std::vector<xform> local, global;
    skeleton::SkeletonPose globalView; // global seen as a pose, for the body centre

    explicit Rig(const human::Human& h)
        : human(h), skeleton(*h.m_Skeleton), local(h.m_Skeleton->NodeCount()), global(h.m_Skeleton->NodeCount())
    {
        // The view points into the vector's storage, so global must keep the size it was given in
        // the initialiser list.
        globalView.m_Count = uint32_t(global.size());
        globalView.m_X.Set(global.data());
    }
    int32_t Parent(int32_t n) const { return skeleton.m_Node[uint32_t(n)].m_ParentId; }
    const skeleton::Axes* AxesOf(int32_t n) const
    {
        const int32_t a = skeleton.m_Node[uint32_t(n)].m_AxesId;
        return a < 0 ? nullptr : &skeleton.m_AxesArray[uint32_t(a)];
    }
    void Globals()
    {
        // A single forward pass is enough only because parents come before their children in the
        // node array.
        for (size_t i = 0; i < local.size(); ++i)
        {
            const int32_t p = Parent(int32_t(i));
            global[i] = p < 0 ? local[i] : Compose(global[uint32_t(p)], local[i]);
        }
    }
    // The node's global from the root down its parents.
    void Chain(int32_t n)
    {
        // Recursion refreshes the ancestors first and touches no other branch. It rebuilds from
        // the locals, so a global rotation written by hand is lost unless LocalOf has stored it
        // first.
        const int32_t p = Parent(n);
        if (p >= 0)
            Chain(p);
        global[uint32_t(n)] = p < 0 ? local[uint32_t(n)] : Compose(global[uint32_t(p)], local[uint32_t(n)]);
    }
    // Carries a changed global rotation back into the local one; translation and scale stay. The
    // node must have a parent, and that parent's global must be current.
    void LocalOf(int32_t n)
    {
        const int32_t p = Parent(n);
        local[uint32_t(n)].q = Normalize(Mul(Conj(global[uint32_t(p)].q), global[uint32_t(n)].q));
    }

    // Turns an angle into a muscle value, with each side of zero divided by its own limit. With
    // limits -0.5 and 1.0, an angle of -0.25 gives -0.5 and 0.25 gives 0.25. A side without range
    // gives 0, and nothing is clamped to 1.
    static float Scaled(float angle, float lo, float hi)
    {
        return angle < 0.0f ? (lo < 0.0f ? angle / -lo : 0.0f) : (hi > 0.0f ? angle / hi : 0.0f);
    }
    static float Unscaled(float v, float lo, float hi)
    {
        return v < 0.0f ? (lo < 0.0f ? v * -lo : 0.0f) : (hi > 0.0f ? v * hi : 0.0f);
    }
    // Type 1 axes, as the fixture has them.
    float4 ToDoF(int32_t n, const float4& q) const
    {
        const skeleton::Axes& a = *AxesOf(n);
        // Undoes the pre and post rotations to express q in the axes' own frame, the reverse of
        // the last line of FromDoF.
        const float4 r = Normalize(Mul(Mul(Conj(a.m_PreQ), q), a.m_PostQ));
        // tx is half the twist angle about x. Multiplying by the inverse twist leaves a swing
        // whose x is zero, so y and z can be read separately; the factors of 2 below turn half
        // angles into full ones.
        const float tx = std::atan2(r.x, r.w);
        const float4 twist{std::sin(tx), 0.0f, 0.0f, std::cos(tx)};
        const float4 swing = Mul(r, Conj(twist));
        return {Scaled(2.0f * tx, a.m_LimitMin.x, a.m_LimitMax.x),
                Scaled(2.0f * std::atan2(swing.y, swing.w), a.m_LimitMin.y, a.m_LimitMax.y),
                Scaled(2.0f * std::atan2(swing.z, swing.w), a.m_LimitMin.z, a.m_LimitMax.z), 0.0f};
    }
    float4 FromDoF(int32_t n, const float4& v) const
    {
        const skeleton::Axes& a = *AxesOf(n);
        const float tx = std::tan(0.5f * Unscaled(v.x, a.m_LimitMin.x, a.m_LimitMax.x));
        const float ty = std::tan(0.5f * Unscaled(v.y, a.m_LimitMin.y, a.m_LimitMax.y));
        const float tz = std::tan(0.5f * Unscaled(v.z, a.m_LimitMin.z, a.m_LimitMax.z));
        const float4 r = Normalize(Mul({0.0f, ty, tz, 1.0f}, {tx, 0.0f, 0.0f, 1.0f}));
        return Normalize(Mul(Mul(a.m_PreQ, r), Conj(a.m_PostQ)));
    }
    // Global orientation of the node's axes frame, not of the node itself.
    float4 Frame(int32_t n) const { return Normalize(Mul(global[uint32_t(n)].q, AxesOf(n)->m_PostQ)); }
};

// Builds the locals from muscles, then places the body at the root. It works on a copy of the
// input pose, so the goal shifts below don't add up over iterations.
void Retarget(Rig& rig, const human::HumanPose& in, human::HumanPose& out)
{
    const human::Human& h = rig.human;
    out = in;
    for (uint32_t i = 0; i < rig.local.size(); ++i)
        rig.local[i] = (*h.m_SkeletonPose)[i];
    human::HumanFoldMissingBones(h.m_HumanBoneIndex.items, out);
    // Bone 0, the hips, is skipped because its local is derived from the body centre below. The
    // other bones are indexed without a test, so each must be mapped to a node.
    for (int32_t bone = 1; bone < int32_t(human::kHumanBoneTableCount); ++bone)
    {
        const int32_t n = h.m_HumanBoneIndex[uint32_t(bone)];
        const int32_t* d = human::HumanDoFTable[bone];
        // A negative table entry means that the bone lacks this muscle, which then counts as 0.
        auto value = [&](int i) { return d[i] < 0 ? 0.0f : out.m_DoFArray[uint32_t(d[i])]; };
        rig.local[uint32_t(n)].q = rig.FromDoF(n, {value(0), value(1), value(2), 0.0f});
    }
    // Finger f, joint j sits at 3 * f + j, so finger 2, joint 1 is entry 7. Unmapped finger joints
    // are allowed and skipped.
    for (const auto* hand : {&h.m_LeftHandBoneIndex, &h.m_RightHandBoneIndex})
        for (uint32_t f = 0; f < 5; ++f)
            for (uint32_t j = 0; j < 3; ++j)
                if (const int32_t n = (*hand)[3 * f + j]; n >= 0)
                    rig.local[uint32_t(n)].q = rig.FromDoF(n, {0.0f, 0.0f, 0.1f, 0.0f});
    // The first two goals move 0.1 along their own negative x axis, so the goal's rotation decides
    // the direction.
    for (uint32_t k = 0; k < human::kGoalCount; ++k)
    {
        xform& g = out.m_GoalArray[k].m_X;
        if (k < 2)
            g.t = Add(g.t, Rotate(g.q, {-0.1f, 0.0f, 0.0f, 0.0f}));
    }
    // The body centre needs globals of the finished muscle pose. The hips are then stored relative
    // to that centre and node 0 takes the root transform, so with the hips directly under node 0
    // the centre lands on m_RootX. That moves every node, hence the second Globals.
    rig.Globals();
    const xform body = human::HumanComputeBodyX(h, rig.globalView);
    const uint32_t hips = uint32_t(h.m_HumanBoneIndex[0]);
    rig.local[hips] = Relative(body, rig.global[hips]);
    rig.local[0] = out.m_RootX;
    rig.Globals();
}

// Applies r in global space about the node's own position and stores the result in its local.
// Globals below the node stay stale, so callers run Chain before reading them.
void Turn(Rig& rig, int32_t n, const float4& r)
{
    rig.global[uint32_t(n)].q = Normalize(Mul(r, rig.global[uint32_t(n)].q));
    rig.LocalOf(n);
}

float4 LookAt(const float4& pivot, const float4& eye, const float4& frame, const float4& axis, const float4& target,
              float w)
{
    // The current look point, as far from the eye as the target is. The axis is subtracted, so the
    // gaze runs along its negative: an axis of -x looks along +x.
    const float4 look = Sub(eye, Scale(Rotate(frame, axis), Length(Sub(target, eye))));
    const float4 q = Arc(Sub(look, pivot), Sub(target, pivot));
    // Scaling only the vector part weakens the turn: 1 keeps it whole and 0 removes it. The result
    // isn't proportional: a 90 degree arc at weight 0.5 becomes about 53 degrees.
    return Normalize({w * q.x, w * q.y, w * q.z, q.w});
}

// Two-bone solve: bend the middle joint until the end is as far from the top as the goal is, then
// swing the whole limb onto the goal.
void LimbIK(Rig& rig, int32_t t, int32_t m, int32_t e, const float4& goal)
{
    const float4 u0 = Sub(rig.global[uint32_t(m)].t, rig.global[uint32_t(t)].t);
    const float4 v0 = Sub(rig.global[uint32_t(e)].t, rig.global[uint32_t(m)].t);
    const float a = Length(u0), b = Length(v0);
    const float c = Length(Sub(rig.global[uint32_t(e)].t, rig.global[uint32_t(t)].t));
    const float d = Length(Sub(goal, rig.global[uint32_t(t)].t));
    auto clamp = [](float x) { return x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x); };
    // Law of cosines for the present and the wanted angle at the middle joint, halved for the
    // quaternion. With a = b = 1, c = 2 and d = 1.414 the angles are 180 and 90 degrees, so delta
    // is 45. An unreachable goal, such as d = 3, gives a cosine of -3.5, clamped to -1: a straight
    // limb.
    const float delta = 0.5f * (std::acos(clamp((a * a + b * b - c * c) / (2 * a * b))) -
                                std::acos(clamp((a * a + b * b - d * d) / (2 * a * b))));
    float4 n = Cross(u0, v0);
    // A straight limb has no bend plane, so the middle joint's own z axis serves as the hinge.
    if (Length(n) < 1e-6f)
        n = Rotate(rig.Frame(m), {0.0f, 0.0f, 1.0f, 0.0f});
    n = Scale(n, std::sin(delta) / Length(n));
    Turn(rig, m, {n.x, n.y, n.z, std::cos(delta)});
    // The swing needs the end position after the bend, so the chain is refreshed between the two
    // turns.
    rig.Chain(e);
    Turn(rig, t, Arc(Sub(rig.global[uint32_t(e)].t, rig.global[uint32_t(t)].t), Sub(goal, rig.global[uint32_t(t)].t)));
    rig.Chain(e);
}

// Look-at runs first because it moves the spine, and with it the arms' starting points. Limb
// positions follow, then end rotations, which need the solved middle bones.
void IK(Rig& rig, const human::HumanPose& pose)
{
    const human::Human& h = rig.human;
    auto node = [&](int32_t bone) { return h.m_HumanBoneIndex[uint32_t(bone)]; };
    const float4 up{0, 1, 0, 0};
    const float4 target = pose.m_LookAtPosition;
    const int32_t head = node(human::kHead);
    Turn(rig, node(human::kSpine), LookAt(rig.global[uint32_t(node(human::kSpine))].t, rig.global[uint32_t(head)].t,
                                          rig.Frame(head), up, target, 0.25f));
    // Each turn moves the head, so its position and frame are refreshed before the next bone
    // measures what is left.
    rig.Chain(head);
    Turn(rig, node(human::kChest), LookAt(rig.global[uint32_t(node(human::kChest))].t, rig.global[uint32_t(head)].t,
                                          rig.Frame(head), up, target, 0.5f));
    rig.Chain(head);
    Turn(rig, node(human::kNeck), LookAt(rig.global[uint32_t(node(human::kNeck))].t, rig.global[uint32_t(head)].t,
                                         rig.Frame(head), up, target, 0.25f));
    // Three partial turns, each closing part of the error left by the one before. Pivot and eye
    // coincide here, so only direction matters.
    for (int i = 0; i < 3; ++i)
    {
        Turn(rig, head, LookAt(rig.global[uint32_t(head)].t, rig.global[uint32_t(head)].t, rig.Frame(head), up, target, 0.25f));
        rig.Chain(head);
    }
    for (int32_t eye : {node(human::kLeftEye), node(human::kRightEye)})
    {
        rig.Chain(eye);
        Turn(rig, eye, LookAt(rig.global[uint32_t(eye)].t, rig.global[uint32_t(eye)].t, rig.Frame(eye),
                              {-1, 0, 0, 0}, target, 0.5f));
    }
    for (uint32_t k = 0; k < human::kGoalCount; ++k)
    {
        const int32_t end = node(human::HumanLimbTable[k][3]);
        rig.Chain(end);
        LimbIK(rig, node(human::HumanLimbTable[k][1]), node(human::HumanLimbTable[k][2]), end, pose.m_GoalArray[k].m_X.t);
    }
    // Only goals 2 and 3 carry a rotation, matching the weights set in Prepare.
    for (uint32_t k = 2; k < human::kGoalCount; ++k)
    {
        const int32_t end = node(human::HumanLimbTable[k][3]), mid = node(human::HumanLimbTable[k][2]);
        // Removes the post rotation to get from the goal's axes frame to the bone's global
        // rotation, the inverse of Frame. The next line takes the middle bone as the end's parent.
        const float4 q = Normalize(Mul(pose.m_GoalArray[k].m_X.q, Conj(rig.AxesOf(end)->m_PostQ)));
        rig.local[uint32_t(end)].q = Normalize(Mul(Conj(rig.global[uint32_t(mid)].q), q));
        // The end's twist about its bone axis moves up to the middle bone.
        const float4 twist = rig.ToDoF(end, rig.local[uint32_t(end)].q);
        const float4 moved = rig.ToDoF(mid, rig.local[uint32_t(mid)].q);
        rig.local[uint32_t(mid)].q = rig.FromDoF(mid, {moved.x + twist.x, moved.y, moved.z, 0.0f});
        rig.local[uint32_t(end)].q = rig.FromDoF(end, {0.0f, twist.y, twist.z, 0.0f});
    }
}

// Keeps a share of each upper bone's twist and hands the rest to the bone below, whose global
// rotation must not change.
void Twist(Rig& rig)
{
    const human::Human& h = rig.human;
    // Within a limb the lower pair comes first: {15, 17} before {13, 15}. Twist passed down to 15
    // by the second pair is thus not scaled again.
    const int32_t pairs[8][2] = {{15, 17}, {13, 15}, {16, 18}, {14, 16}, {3, 5}, {1, 3}, {4, 6}, {2, 4}};
    const float shares[8] = {h.m_ForeArmTwist, h.m_ArmTwist, h.m_ForeArmTwist, h.m_ArmTwist,
                             h.m_LegTwist, h.m_UpperLegTwist, h.m_LegTwist, h.m_UpperLegTwist};
    for (int p = 0; p < 8; ++p)
    {
        const int32_t i = h.m_HumanBoneIndex[uint32_t(pairs[p][0])], j = h.m_HumanBoneIndex[uint32_t(pairs[p][1])];
        rig.Chain(j);
        const float4 lower = rig.global[uint32_t(j)].q;
        float4 v = rig.ToDoF(i, rig.local[uint32_t(i)].q);
        // A twist of 0.4 with a share of 0.5 leaves 0.2 here; a share of 1 changes nothing.
        v.x *= shares[p];
        rig.local[uint32_t(i)].q = rig.FromDoF(i, v);
        // Refreshes j's parent with the reduced twist. Putting the saved rotation back and solving
        // for the local then makes j absorb the difference.
        rig.Chain(j);
        rig.global[uint32_t(j)].q = lower;
        rig.LocalOf(j);
    }
}
} // namespace ref

// Member order matters: the humanoid is built from b, and the poses need the allocator and the
// skeleton. Destruction runs in reverse, so the poses go before the allocator.
struct Character
{
    TestSupport::ConstantBuilder b;
    TestSupport::CountingAllocator allocator;
    TestSupport::SampleHumanoid h = TestSupport::BuildSampleHumanoid(b, true);
    TestSupport::ScopedPose local{allocator, h.Skeleton()};
    TestSupport::ScopedPose global{allocator, h.Skeleton()};
    TestSupport::ScopedPose scratch{allocator, h.Skeleton()};
    human::HumanPose in, out;

    Character()
    {
        for (uint32_t i = 0; i < human::kBodyDoFCount; ++i)
            in.m_DoFArray[i] = 0.3f * std::sin(float(i));
        for (uint32_t i = 0; i < human::kHandDoFCount; ++i)
            in.m_LeftHandPose.m_DoFArray[i] = in.m_RightHandPose.m_DoFArray[i] = 0.1f;
        in.m_RootX.t = {0.0f, 1.0f, 0.0f, 0.0f};
        const float4 goals[4] = {{-0.1f, 0.3f, 0.2f, 0}, {0.1f, 0.25f, -0.1f, 0}, {-0.5f, 1.2f, 0.3f, 0}, {0.5f, 1.1f, 0.3f, 0}};
        for (uint32_t k = 0; k < human::kGoalCount; ++k)
            in.m_GoalArray[k].m_X.t = goals[k];
        in.m_GoalArray[2].m_X.q = TestSupport::AxisAngle(0, 0.6f, 0.8f, 0.7f);
        in.m_GoalArray[3].m_X.q = TestSupport::AxisAngle(0.8f, 0.6f, 0, 0.4f);
    }
    // Repeated in each iteration because the reference Retarget overwrites the whole output pose
    // with the input, which has none of these values set.
    void Prepare(human::HumanPose& pose) const
    {
        pose.m_LookAtPosition = {0.6f, 1.7f, 2.0f, 0};
        pose.m_LookAtWeight = {0.5f, 0.5f, 0.5f, 0.5f};
        for (uint32_t k = 0; k < human::kGoalCount; ++k)
        {
            pose.m_GoalArray[k].m_WeightT = 1.0f;
            pose.m_GoalArray[k].m_WeightR = k >= 2 ? 1.0f : 0.0f;
        }
    }
};

void BM_HumanoidRuntime(benchmark::State& state)
{
    Character c;
    for (auto _ : state)
    {
        human::HumanRetargetTo(*c.h.human, c.in, nullptr, xform{}, c.out, *c.local, *c.global);
        c.Prepare(c.out);
        skeleton::SkeletonPoseComputeGlobal(c.h.Skeleton(), *c.local, *c.global);
        human::HumanIK(*c.h.human, c.out, *c.local, *c.global, *c.scratch);
        human::HumanDistributeTwist(*c.h.human, *c.local, *c.scratch);
        benchmark::DoNotOptimize(c.local[3].q);
    }
    state.counters["characters/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HumanoidRuntime);

void BM_HumanoidReference(benchmark::State& state)
{
    Character c;
    // Built outside the timed loop so that its allocations aren't measured. Retarget resets every
    // local, so no state carries over between iterations.
    ref::Rig rig(*c.h.human);
    for (auto _ : state)
    {
        ref::Retarget(rig, c.in, c.out);
        c.Prepare(c.out);
        ref::IK(rig, c.out);
        ref::Twist(rig);
        benchmark::DoNotOptimize(rig.local[3].q);
    }
    // One iteration is one character, so the count divided by elapsed time is characters per
    // second.
    state.counters["characters/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HumanoidReference);
} // namespace
