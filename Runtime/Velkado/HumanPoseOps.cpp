/*
 * Combines human poses element by element: small visitors walk the transforms and muscle values,
 * and each operation supplies what to do with a pair. Transforms compose, weight and blend as
 * rotations and scales require, while muscle values are plain sums and products. HumanPoseSub
 * yields the difference that HumanPoseAdd puts back, and the additive blend layers a weighted pose
 * in the same order. The masked blends leave deselected elements alone, whereas the masked copy
 * resets them.
 */
#include "Runtime/Velkado/HumanPoseOps.h"

#include "Runtime/Velkado/XformMath.h"

#include <cmath>
#include <utility>

namespace velkado::human
{
namespace
{
using math::float4;
using math::xform;

// Runs f on each transform pair of the poses, goals first and the root last.
template <class F>
void ForEachTransform(HumanPose& destination, const HumanPose& a, const HumanPose& b, F f)
{
    for (uint32_t k = 0; k < kGoalCount; ++k)
        f(destination.m_GoalArray[k].m_X, a.m_GoalArray[k].m_X, b.m_GoalArray[k].m_X);
    f(destination.m_RootX, a.m_RootX, b.m_RootX);
}

template <class F>
void ForEachDoF(HumanPose& destination, const HumanPose& a, const HumanPose& b, F f)
{
    for (uint32_t i = 0; i < kBodyDoFCount; ++i)
        f(destination.m_DoFArray[i], a.m_DoFArray[i], b.m_DoFArray[i]);
    for (uint32_t i = 0; i < kHandDoFCount; ++i)
    {
        f(destination.m_LeftHandPose.m_DoFArray[i], a.m_LeftHandPose.m_DoFArray[i], b.m_LeftHandPose.m_DoFArray[i]);
        f(destination.m_RightHandPose.m_DoFArray[i], a.m_RightHandPose.m_DoFArray[i],
          b.m_RightHandPose.m_DoFArray[i]);
    }
}

// The masked variants: f(dst, src) on every selected DoF and transform, goals before the root.
template <class FDoF, class FX>
void ForEachSelected(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask, FDoF fDoF, FX fX)
{
    for (uint32_t i = 0; i < kBodyDoFCount; ++i)
        if (mask.Test(kMaskDoFBit + i))
            fDoF(destination.m_DoFArray[i], source.m_DoFArray[i]);
    // A hand has a single bit for all its twenty values, while body values and goals are selected
    // one by one.
    if (mask.Test(kMaskLeftHandBit))
        for (uint32_t i = 0; i < kHandDoFCount; ++i)
            fDoF(destination.m_LeftHandPose.m_DoFArray[i], source.m_LeftHandPose.m_DoFArray[i]);
    if (mask.Test(kMaskRightHandBit))
        for (uint32_t i = 0; i < kHandDoFCount; ++i)
            fDoF(destination.m_RightHandPose.m_DoFArray[i], source.m_RightHandPose.m_DoFArray[i]);
    for (uint32_t k = 0; k < kGoalCount; ++k)
        if (mask.Test(kMaskGoalBit + k))
            fX(destination.m_GoalArray[k].m_X, source.m_GoalArray[k].m_X);
    if (mask.Test(kMaskRootBit))
        fX(destination.m_RootX, source.m_RootX);
}

// Mirrors across the left-right plane: t.x negated, the rotation's y and z negated.
xform Reflect(const xform& x)
{
    // A rotation axis mirrors the opposite way to a position: a turn about X stays, and one of 30
    // degrees about Y becomes -30. Scale is kept.
    xform r = x;
    r.t.x = -x.t.x;
    r.q = {x.q.x, -x.q.y, -x.q.z, x.q.w};
    return r;
}
} // namespace

bool IsFullMask(const HumanPoseMask& mask)
{
    // The mask has 59 bits in use, 0 to 58: all 32 of the first word and 27 of the second. The top
    // five bits are ignored.
    return mask.word0 == 0xFFFFFFFFu && (mask.word1 & 0x07FFFFFFu) == 0x07FFFFFFu;
}

void HumanPoseCopy(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    // Gives the same result as the loops below would with every bit set.
    if (IsFullMask(mask))
    {
        HumanPoseCopyAll(destination, source);
        return;
    }
    for (uint32_t i = 0; i < kBodyDoFCount; ++i)
        destination.m_DoFArray[i] = mask.Test(kMaskDoFBit + i) ? source.m_DoFArray[i] : 0.0f;
    const bool left = mask.Test(kMaskLeftHandBit), right = mask.Test(kMaskRightHandBit);
    for (uint32_t i = 0; i < kHandDoFCount; ++i)
    {
        destination.m_LeftHandPose.m_DoFArray[i] = left ? source.m_LeftHandPose.m_DoFArray[i] : 0.0f;
        destination.m_RightHandPose.m_DoFArray[i] = right ? source.m_RightHandPose.m_DoFArray[i] : 0.0f;
    }
    for (uint32_t k = 0; k < kGoalCount; ++k)
        destination.m_GoalArray[k].m_X = mask.Test(kMaskGoalBit + k) ? source.m_GoalArray[k].m_X : xform{};
    destination.m_RootX = mask.Test(kMaskRootBit) ? source.m_RootX : xform{};
}

void HumanPoseAdd(HumanPose& destination, const HumanPose& a, const HumanPose& b)
{
    ForEachTransform(destination, a, b, [](xform& d, const xform& x, const xform& y) { d = math::ComposeXform(x, y); });
    ForEachDoF(destination, a, b, [](float& d, float x, float y) { d = x + y; });
}

void HumanPoseSub(HumanPose& destination, const HumanPose& a, const HumanPose& b)
{
    // The base is inverted on the left, so taking a away from the sum of a and b gives b: a⁻¹ ∘ (a
    // ∘ b) for transforms, a + b − a for muscle values.
    ForEachTransform(destination, a, b,
                     [](xform& d, const xform& x, const xform& y) { d = math::InverseComposeXform(y, x); });
    ForEachDoF(destination, a, b, [](float& d, float x, float y) { d = x - y; });
}

void HumanPoseWeight(HumanPose& destination, const HumanPose& source, float weight)
{
    // The visitor wants two inputs, so the source is passed twice and the second is ignored. The
    // weight is not clamped.
    ForEachTransform(destination, source, source,
                     [weight](xform& d, const xform& x, const xform&) { d = math::WeightXform(x, weight); });
    ForEachDoF(destination, source, source, [weight](float& d, float x, float) { d = weight * x; });
}

// Mirroring twice restores the pose up to rounding, since the signs, swaps and half turns all
// cancel.
void HumanPoseMirror(HumanPose& pose)
{
    static const float kSpine[6] = {1, -1, -1, 1, -1, -1};
    static const float kHead[12] = {1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
    float* dof = pose.m_DoFArray.items;
    // Values on the body's midline have no partner to swap with, so the sideways ones change sign
    // instead. Spine and head together cover slots 0 to 17.
    for (int i = 0; i < 6; ++i)
        dof[i] *= kSpine[i];
    for (int i = 0; i < 12; ++i)
        dof[6 + i] *= kHead[i];
    // Legs and arms change places without a sign change: slots 18 to 25 with 26 to 33, and 34 to
    // 42 with 43 to 51.
    for (int i = 0; i < 8; ++i)
        std::swap(dof[18 + i], dof[26 + i]);
    for (int i = 0; i < 9; ++i)
        std::swap(dof[34 + i], dof[43 + i]);

    // Feet turn half about +Y, hands about +Z, after the reflection.
    auto mirrorGoal = [](xform& x, const float4& turn) {
        const xform r = Reflect(x);
        x.t = r.t;
        x.q = math::Normalize4(math::QuatMul(r.q, turn));
    };
    HumanGoal* goals = pose.m_GoalArray.items;
    // Just the transforms trade sides; goal weights stay with their slot.
    std::swap(goals[0].m_X, goals[1].m_X);
    std::swap(goals[2].m_X, goals[3].m_X);
    for (uint32_t k = 0; k < kGoalCount; ++k)
        mirrorGoal(goals[k].m_X, k < 2 ? float4{0, 1, 0, 0} : float4{0, 0, 1, 0});
    pose.m_RootX = Reflect(pose.m_RootX);
    for (uint32_t i = 0; i < kHandDoFCount; ++i)
        std::swap(pose.m_LeftHandPose.m_DoFArray[i], pose.m_RightHandPose.m_DoFArray[i]);
}

void HumanPoseBlend(HumanPose& destination, const HumanPose* const* poses, const float* weights, uint32_t count)
{
    // Rotations start at zero rather than the identity because weighted quaternions are summed
    // into them. Scales start at 1 because they are multiplied. As this wipes the destination
    // first, it must not be one of the poses.
    ForEachTransform(destination, destination, destination, [](xform& d, const xform&, const xform&) {
        d.t = {0, 0, 0, 0};
        d.q = {0, 0, 0, 0};
        d.s = {1, 1, 1, 1};
    });
    ForEachDoF(destination, destination, destination, [](float& d, float, float) { d = 0.0f; });
    float sum = 0.0f;
    for (uint32_t n = 0; n < count; ++n)
    {
        const float w = weights[n];
        const HumanPose& pose = *poses[n];
        ForEachTransform(destination, pose, pose, [w](xform& d, const xform& p, const xform&) {
            d.t = d.t + p.t * w;
            // A quaternion and its negative are the same rotation, so one that points away from
            // the sum is flipped; otherwise the two would cancel.
            d.q = d.q + p.q * (math::Dot4(d.q, p.q) < 0.0f ? -w : w);
            // Scales blend as a weighted geometric mean: 4 and 1 at half weight each give 2.
            d.s = d.s * math::Pow4(p.s, w);
        });
        ForEachDoF(destination, pose, pose, [w](float& d, float p, float) { d += w * p; });
        sum += w;
    }
    // Weights summing to 0.6 leave 0.4 for the identity rotation, while translations and muscle
    // values simply stay at their weighted sums. With no poses the rest is 1, which turns the zero
    // quaternion into the identity before it is normalized.
    float rest = 1.0f - sum;
    rest = rest < 0.0f ? 0.0f : (rest > 1.0f ? 1.0f : rest);
    ForEachTransform(destination, destination, destination, [rest](xform& d, const xform&, const xform&) {
        d.q = math::Normalize4(d.q + float4{0, 0, 0, rest});
    });
}

void HumanPoseBlendOverride(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask)
{
    // Written as a negation so that a NaN weight also leaves the destination alone.
    if (!(weight > 0.0f))
        return;
    const float w = weight;
    // Weights above 1 count as 1, so the blend does not overshoot the source.
    if (w >= 1.0f)
    {
        ForEachSelected(destination, source, mask, [](float& d, float s) { d = s; },
                        [](xform& d, const xform& s) { d = s; });
        return;
    }
    // At weight 0.25, a value of 0.2 moves toward 0.6 as far as 0.3. Rotations take the shorter
    // way round and are normalized after the linear step; scales blend by powers.
    ForEachSelected(
        destination, source, mask, [w](float& d, float s) { d = d * (1.0f - w) + s * w; },
        [w](xform& d, const xform& s) {
            d.t = d.t + (s.t - d.t) * w;
            const float4 aligned = math::Dot4(d.q, s.q) < 0.0f ? -s.q : s.q;
            d.q = math::Normalize4(d.q + (aligned - d.q) * w);
            d.s = math::Pow4(d.s, 1.0f - w) * math::Pow4(s.s, w);
        });
}

void HumanPoseBlendAdditive(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask)
{
    if (!(weight > 0.0f))
        return;
    const float w = weight;
    // The weight has no upper limit here. At 0.5, a source value of 0.2 lifts 0.5 to 0.6. The
    // weighted transform goes on the right, so it acts within the frame the destination already
    // has.
    ForEachSelected(
        destination, source, mask, [w](float& d, float s) { d += w * s; },
        [w](xform& d, const xform& s) { d = math::ComposeXform(d, math::WeightXform(s, w)); });
}
} // namespace velkado::human
