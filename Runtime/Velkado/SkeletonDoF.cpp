/*
 * Converts a joint's rotation to three values scaled by its limits and back, and uses that to aim
 * bones and solve two-segment limbs. A rotation is first moved into the joint's frame with m_PreQ
 * and m_PostQ, then split into angles by the axes' type, and the way back rebuilds it and undoes
 * the frame. SkeletonLimbIK reads and resets the middle joint through the same values, then
 * alternates between local and global with the chain routines of the skeleton code. A node without
 * axes falls back to plain half-angle tangents.
 */
#include "Runtime/Velkado/SkeletonDoF.h"

#include "Runtime/Velkado/XformMath.h"

#include <cmath>

namespace velkado::skeleton
{
namespace
{
using math::float4;

constexpr float kZeroW = 1e-6f;

// Null means the node has no axes, and callers must handle it. The upper bound is not checked
// here; ValidateSkeleton covers it.
const Axes* AxesOf(const Skeleton& skeleton, int32_t node)
{
    const int32_t id = skeleton.m_Node[node].m_AxesId;
    return id < 0 ? nullptr : &skeleton.m_AxesArray[uint32_t(id)];
}

float SignOf(float lane)
{
    return std::signbit(lane) ? -1.0f : 1.0f;
}

float Recip(float v)
{
    return math::Reciprocal({v, v, v, v}).x;
}

// Each side is scaled by its own limit: with limits -0.5 and 1, an angle of -0.25 gives -0.5 and
// 0.25 gives 0.25. A zero limit locks that side to 0, and a limit of the wrong sign leaves the
// angle unscaled. Nothing is clamped, so angles past a limit give values beyond 1 in size.
float AngleToValue(float angle, float minimum, float maximum)
{
    if (angle < 0.0f)
        return minimum < 0.0f ? angle * Recip(-minimum) : (minimum > 0.0f ? angle : 0.0f);
    return maximum > 0.0f ? angle * Recip(maximum) : (maximum < 0.0f ? angle : 0.0f);
}

float ValueToAngle(float value, float minimum, float maximum)
{
    if (value < 0.0f)
        return minimum < 0.0f ? value * -minimum : (minimum > 0.0f ? value : 0.0f);
    return maximum > 0.0f ? value * maximum : (maximum < 0.0f ? value : 0.0f);
}

float4 AxisRotation(int axis, float angle)
{
    const float s = std::sin(angle * 0.5f), c = std::cos(angle * 0.5f);
    return {axis == 0 ? s : 0.0f, axis == 1 ? s : 0.0f, axis == 2 ? s : 0.0f, c};
}

// Angles for a rotation built as Z * Y * X. Near a quarter turn about y, x and z turn about the
// same line, so z is set to 0 and x takes the whole turn; the same cutoff keeps the asin argument
// inside -1 to 1.
float4 EulerAngles(const float4& r)
{
    const float t = r.x * r.z - r.w * r.y;
    constexpr float kPole = 0.4999990f;
    constexpr float kHalfPi = 1.57079637f;
    if (t >= kPole)
        return {std::atan2(r.w * r.x - r.y * r.z, -(r.x * r.z + r.w * r.y)), -kHalfPi, 0.0f, 0.0f};
    if (t <= -kPole)
        return {std::atan2(r.x * r.y - r.w * r.z, r.y * r.y + r.w * r.w - 0.5f), kHalfPi, 0.0f, 0.0f};
    return {std::atan2(r.w * r.x + r.y * r.z, r.z * r.z + r.w * r.w - 0.5f), float(-std::asin(2.0 * double(t))),
            std::atan2(r.x * r.y + r.w * r.z, r.x * r.x + r.w * r.w - 0.5f), 0.0f};
}

float Length4(const float4& v)
{
    return std::sqrt(math::Dot4(v, v));
}

float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
} // namespace

// Dividing by w cancels the quaternion's overall sign, so q and -q give the same result.
float4 QuatHalfAngleTangents(const float4& q)
{
    // A half turn has w 0; with 1e-6 instead, an x of 1 becomes 1e6, which atan still turns into
    // almost a full half turn.
    const float w = q.w == 0.0f ? kZeroW : q.w;
    const float r = Recip(w);
    return {q.x * r, q.y * r, q.z * r, 0.0f};
}

float4 TanApprox(const float4& halfAngles)
{
    // Just inside -π/2 and just beyond +π/2, built once on first use.
    static const float4 kLow{-1.5707954f, -1.5707954f, -1.5707954f, -1.5707954f};
    static const float4 kHigh{1.5707973f, 1.5707973f, 1.5707973f, 1.5707973f};
    // A rational fit of the tangent: 0.5 gives about 0.5463. At the clamp ends the denominator is
    // still about 0.0003; slightly further out it would cross zero and flip the result's sign.
    auto lane = [](float x, float lo, float hi) {
        x = Clamp(x, lo, hi);
        const float x2 = x * x;
        return (x - 0.0957823023f * x2 * x) * Recip(1.0f - 0.429116189f * x2 + 0.00970993657f * x2 * x2);
    };
    return {lane(halfAngles.x, kLow.x, kHigh.x), lane(halfAngles.y, kLow.y, kHigh.y), lane(halfAngles.z, kLow.z, kHigh.z),
            lane(halfAngles.w, kLow.w, kHigh.w)};
}

float4 SkeletonRotationToDoF(const Skeleton& skeleton, const float4& q, int32_t node)
{
    const Axes* axes = AxesOf(skeleton, node);
    if (axes == nullptr)
        return QuatHalfAngleTangents(q);
    const float4 r = math::Normalize4(math::QuatMul(math::QuatMul(math::QuatConj(axes->m_PreQ), q), axes->m_PostQ));
    float4 angle;
    if (axes->m_Type == 3)
    {
        angle = EulerAngles(r);
    }
    else
    {
        const float4 t = QuatHalfAngleTangents(r);
        float ty = t.y, tz = t.z;
        // Types 1 and 2 mix the twist x into y and z, and this solves that pair of equations. For
        // type 1, tangents (1, 0.5, 0) are stored as (1, 0.5, -0.5); with k = 0.5, ty is (0.5 +
        // 0.5) * 0.5 = 0.5 and tz is 0 again.
        const float k = Recip(1.0f + t.x * t.x);
        if (axes->m_Type == 1)
        {
            ty = (t.y - t.x * t.z) * k;
            tz = (t.z + t.x * t.y) * k;
        }
        else if (axes->m_Type == 2)
        {
            ty = (t.y + t.x * t.z) * k;
            tz = (t.z - t.x * t.y) * k;
        }
        const float4& sg = axes->m_Sgn;
        angle = {2.0f * std::atan(SignOf(sg.x) * t.x), 2.0f * std::atan(SignOf(sg.y) * ty),
                 2.0f * std::atan(SignOf(sg.z) * tz), 0.0f};
    }
    const float4& lo = axes->m_LimitMin;
    const float4& hi = axes->m_LimitMax;
    return {AngleToValue(angle.x, lo.x, hi.x), AngleToValue(angle.y, lo.y, hi.y), AngleToValue(angle.z, lo.z, hi.z),
            0.0f};
}

float4 SkeletonDoFToRotation(const Skeleton& skeleton, const float4& v, int32_t node)
{
    const Axes* axes = AxesOf(skeleton, node);
    // The reverse of dividing by w: (0.6, 0, 0, 0.8) was read as 0.75, and (0.75, 0, 0, 1)
    // normalises back to it.
    if (axes == nullptr)
        return math::Normalize4({v.x, v.y, v.z, 1.0f});
    float4 r;
    if (axes->m_Type == 3)
    {
        r = math::QuatMul(math::QuatMul(AxisRotation(2, v.z), AxisRotation(1, v.y)), AxisRotation(0, v.x));
    }
    else
    {
        const float4& lo = axes->m_LimitMin;
        const float4& hi = axes->m_LimitMax;
        // Halved because a quaternion scaled to w = 1 has the tangents of the half angles as its
        // vector part.
        const float4 half{0.5f * ValueToAngle(v.x, lo.x, hi.x), 0.5f * ValueToAngle(v.y, lo.y, hi.y),
                          0.5f * ValueToAngle(v.z, lo.z, hi.z), 0.0f};
        const float4 tan = TanApprox(half);
        const float4& sg = axes->m_Sgn;
        const float tx = SignOf(sg.x) * tan.x, ty = SignOf(sg.y) * tan.y, tz = SignOf(sg.z) * tan.z;
        if (axes->m_Type == 1)
            r = {tx, ty + tx * tz, tz - tx * ty, 1.0f};
        else if (axes->m_Type == 2)
            r = {tx, ty - tx * tz, tz + tx * ty, 1.0f};
        else
            r = {tx, ty, tz, 1.0f};
        r = math::Normalize4(r);
    }
    // Undoes the frame change of SkeletonRotationToDoF, so the order of the factors must mirror
    // the one there.
    return math::Normalize4(math::QuatMul(math::QuatMul(axes->m_PreQ, r), math::QuatConj(axes->m_PostQ)));
}

void SkeletonGetDoF(float4& out, const Skeleton& skeleton, const SkeletonPose& pose, int32_t node)
{
    out = SkeletonRotationToDoF(skeleton, pose[uint32_t(node)].q, node);
}

void SkeletonSetDoF(const Skeleton& skeleton, SkeletonPose& pose, const float4& dof, int32_t node)
{
    pose[uint32_t(node)].q = SkeletonDoFToRotation(skeleton, dof, node);
}

// Swings q so that its bone axis, the x axis after m_PostQ, points where the reference's does. The
// shortest arc adds no turn about the bone, so the reference's own roll is not copied.
void SkeletonAlignNodeAxis(const Skeleton& skeleton, const float4& reference, float4& q, int32_t node)
{
    const Axes* axes = AxesOf(skeleton, node);
    if (axes == nullptr)
        return;
    const float4 x{1.0f, 0.0f, 0.0f, 0.0f};
    const float4 uA = math::QuatRotate(math::Normalize4(math::QuatMul(reference, axes->m_PostQ)), x);
    const float4 uB = math::QuatRotate(math::Normalize4(math::QuatMul(q, axes->m_PostQ)), x);
    q = math::Normalize4(math::QuatMul(math::ShortestArc(uB, uA), q));
}

// Lengthens both segments smoothly as the goal nears full reach. With stretch 0.1 and segments
// totalling 1, a goal at 0.95 gives u = 0.25 and a factor of 1.00625; from 1.1 on the factor stays
// 1.1. Only local changes, so the globals must be recomputed afterwards.
void SkeletonLimbStretch(const Skeleton&, int32_t top, int32_t middle, int32_t end, const float4& goal,
                         const float4& stretch, SkeletonPose& local, const SkeletonPose& global)
{
    const float4 pT = global[uint32_t(top)].t, pM = global[uint32_t(middle)].t, pE = global[uint32_t(end)].t;
    const float a = Length4(pM - pT), b = Length4(pE - pM), d = Length4(goal - pT);
    const float s = stretch.x;
    if (!(a > 0.0f) || !(b > 0.0f) || !(s > 0.0f))
        return;
    const float r = d * Recip(a + b);
    if (!(r > 1.0f - s))
        return;
    const float u = Clamp((r - (1.0f - s)) * Recip(2.0f * s), 0.0f, 1.0f);
    const float f = 1.0f + s * u * u;
    local[uint32_t(middle)].t = local[uint32_t(middle)].t * f;
    local[uint32_t(end)].t = local[uint32_t(end)].t * f;
}

// Bends the middle joint until the end is as far from top as the goal, then turns top to aim at
// it. On return local holds the result; the global of top has the unweighted aim and middle and
// end have not followed it, so recompute them before use.
void SkeletonLimbIK(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& goal,
                    float weight, SkeletonPose& local, SkeletonPose& global)
{
    const uint32_t T = uint32_t(top), M = uint32_t(middle), E = uint32_t(end);
    // Rotations keep segment lengths, so a degenerate limb can be told before anything moves.
    const float a0 = Length4(global[M].t - global[T].t), b0 = Length4(global[E].t - global[M].t);
    if (!(a0 > 1e-6f) || !(b0 > 1e-6f))
        return;
    const float4 qT0 = local[T].q, qM0 = local[M].q;
    // The joints only turn: their own translations and scales are kept exactly.
    const math::xform xT0 = local[T], xM0 = local[M];

    float4 v;
    SkeletonGetDoF(v, skeleton, local, middle);
    // Drops the sideways value and eases the z bend to nine tenths before solving; the bend that
    // remains normally supplies the hinge plane below.
    SkeletonSetDoF(skeleton, local, {v.x, 0.0f, 0.9f * v.z, 0.0f}, middle);
    SkeletonPoseComputeGlobalChain(skeleton, local, global, end, middle);

    const float4 top0 = global[T].t, upper = global[M].t - top0, lower = global[E].t - global[M].t;
    const float a = Length4(upper), b = Length4(lower);
    const float c = Length4(global[E].t - top0), d = Length4(goal - top0);
    // Law of cosines for the angle between the segments. With a = b = 1, c² = 3 and d = 1 the
    // angle must go from 120 to 60 degrees, so delta is 30, already halved for the quaternion. A
    // goal out of reach clamps kd to -1, which straightens the limb.
    const float k = Recip(2.0f * a * b);
    const float kc = Clamp((a * a + b * b - c * c) * k, -1.0f, 1.0f);
    const float kd = Clamp((a * a + b * b - d * d) * k, -1.0f, 1.0f);
    const float delta = 0.5f * (std::acos(kc) - std::acos(kd));
    float4 hinge = math::Cross3(upper, lower);
    if (math::Dot3(hinge, hinge) <= 1e-10f * a * a * b * b)
    {
        // Straight: no plane of its own, so the joint's own frame decides the bend.
        float4 frame = global[M].q;
        if (const int32_t axes = skeleton.m_Node[M].m_AxesId; axes >= 0)
            frame = math::QuatMul(frame, skeleton.m_AxesArray[uint32_t(axes)].m_PostQ);
        hinge = math::QuatRotate(math::Normalize4(frame), {0.0f, 0.0f, 1.0f, 0.0f});
    }
    hinge = math::Normalize3(hinge);
    const float sd = std::sin(delta);
    const float4 bend{hinge.x * sd, hinge.y * sd, hinge.z * sd, std::cos(delta)};
    global[M].q = math::Normalize4(math::QuatMul(bend, global[M].q));
    SkeletonPoseComputeLocalChain(skeleton, global, local, middle, middle);
    local[M].t = xM0.t;
    local[M].s = xM0.s;

    float4 qM = local[M].q;
    if (math::Dot4(qM0, qM) < 0.0f)
        qM = -qM;
    // Weighted before top is aimed, so that the aim below starts from where the end really lies
    // with the partial bend.
    local[M].q = math::Normalize4(qM0 + (qM - qM0) * weight);
    SkeletonPoseComputeGlobalChain(skeleton, local, global, end, middle);

    const float4 u = global[E].t - global[T].t, w = goal - global[T].t;
    // Turning about top keeps its distance to the end, so with a full bend and a reachable goal
    // the end lands on it.
    global[T].q = math::Normalize4(math::QuatMul(math::ShortestArc(u, w), global[T].q));
    SkeletonPoseComputeLocalChain(skeleton, global, local, top, top);
    local[T].t = xT0.t;
    local[T].s = xT0.s;
    float4 qT = local[T].q, start = qT0;
    if (math::Dot4(qT, start) < 0.0f)
        start = -start;
    // The starting rotation fades with the fourth power: at weight 0.5 only 0.0625 of it is left,
    // so the aim runs well ahead of the bend. Weights 0 and 1 still give the start and the full
    // aim.
    const float f = std::pow(1.0f - weight, 4.0f);
    local[T].q = math::Normalize4(qT + (start - qT) * f);
}
} // namespace velkado::skeleton
