/*
 * Turns muscle values into local bone rotations and measures a posed human skeleton as a whole.
 * HumanSetBoneRotations writes a local pose while the segment and body functions read a
 * model-space one, so the pose has to be converted in between. HumanComputeBodyX averages the
 * centres from BodySegmentCentre by bone mass and takes its rotation from ComputeBodyOrientation.
 * Body bones reach their nodes through HumanBoneNode, whose -1 must be tested before it indexes a
 * node or pose array.
 */
#include "Runtime/Velkado/HumanBody.h"

#include "Runtime/Velkado/SkeletonDoF.h"
#include "Runtime/Velkado/XformMath.h"

#include <cmath>
#include <initializer_list>

namespace velkado::human
{
namespace
{
using math::float4;
using math::xform;

// Identity for a node without an axes record lets HumanAxesFrame and its inverse multiply
// unconditionally.
float4 PostRotation(const skeleton::Skeleton& skeleton, int32_t node)
{
    const int32_t axes = skeleton.m_Node[uint32_t(node)].m_AxesId;
    return axes < 0 ? math::QuatIdentity() : skeleton.m_AxesArray[uint32_t(axes)].m_PostQ;
}

float4 Mean(std::initializer_list<float4> points)
{
    float4 sum;
    for (const float4& p : points)
        sum = sum + p;
    return sum * (1.0f / float(points.size()));
}
} // namespace

// Each entry indexes HumanPose::m_DoFArray. Row 3 is {22, -1, 21}: x reads value 22, z reads value
// 21 and y is held at 0. The numbers are tied to the order of that array.
const int32_t HumanDoFTable[kHumanBoneTableCount][3] = {
    {-1, -1, -1}, {20, 19, 18}, {28, 27, 26}, {22, -1, 21}, {30, -1, 29}, {-1, 24, 23},
    {-1, 32, 31}, {2, 1, 0},    {5, 4, 3},    {8, 7, 6},    {11, 10, 9},  {-1, 35, 34},
    {-1, 44, 43}, {38, 37, 36}, {47, 46, 45}, {40, -1, 39}, {49, -1, 48}, {-1, 42, 41},
    {-1, 51, 50}, {-1, -1, 25}, {-1, -1, 33}, {-1, 13, 12}, {-1, 15, 14}, {-1, 17, 16},
};

// The range test comes first, so a number outside the table gives the same -1 as an absent bone
// and callers need one check.
int32_t HumanBoneNode(const Human& human, int32_t bone)
{
    return bone >= 0 && bone < int32_t(kHumanBoneTableCount) ? human.m_HumanBoneIndex[uint32_t(bone)] : -1;
}

bool HumanBoneHasAxes(const Human& human, int32_t bone)
{
    const int32_t node = HumanBoneNode(human, bone);
    return node >= 0 && human.m_Skeleton->m_Node[uint32_t(node)].m_AxesId >= 0;
}

float4 QuatFromAxes(const float4& x, const float4& y, const float4& z)
{
    // Columns x, y, z; the largest of the four candidates keeps the division well conditioned.
    const float trace = x.x + y.y + z.z;
    float4 q;
    // In each branch s is four times the component that becomes 0.25 * s. For perpendicular unit
    // axes the chosen s is at least 2, so no division comes near zero. A half turn about Y has
    // trace -1 and takes the y branch: s = 4 and q = (0, 1, 0, 0).
    if (trace > 0.0f)
    {
        const float s = 2.0f * std::sqrt(1.0f + trace);
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    }
    else if (x.x > y.y && x.x > z.z)
    {
        const float s = 2.0f * std::sqrt(1.0f + x.x - y.y - z.z);
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    }
    else if (y.y > z.z)
    {
        const float s = 2.0f * std::sqrt(1.0f + y.y - x.x - z.z);
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    }
    else
    {
        const float s = 2.0f * std::sqrt(1.0f + z.z - x.x - y.y);
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return math::Normalize4(q);
}

void HumanSetBoneRotations(const Human& human, const HumanPose& pose, skeleton::SkeletonPose& local)
{
    const skeleton::Skeleton& skeleton = *human.m_Skeleton;
    for (int32_t bone = 1; bone < int32_t(kHumanBoneTableCount); ++bone)
    {
        const int32_t node = HumanBoneNode(human, bone);
        if (node < 0)
            continue;
        const int32_t* dof = HumanDoFTable[bone];
        // A missing muscle reads as 0, so the -1 never reaches the array.
        auto value = [&](int i) { return dof[i] < 0 ? 0.0f : pose.m_DoFArray[uint32_t(dof[i])]; };
        skeleton::SkeletonSetDoF(skeleton, local, {value(0), value(1), value(2), 0.0f}, node);
    }
    auto fingers = [&](bool present, const StaticArray<int32_t, kHandBoneCount>& nodes, const HandPose& hand) {
        if (!present)
            return;
        const float* v = hand.m_DoFArray.items;
        for (uint32_t f = 0; f < 5; ++f)
        {
            // Four values drive three joints: the first joint takes two, as y and z, and the other
            // two take one each, as z. Finger 2 reads values 8 to 11 and writes node entries 6 to
            // 8.
            const float4 muscles[3] = {
                {0.0f, v[4 * f + 1], v[4 * f], 0.0f}, {0.0f, 0.0f, v[4 * f + 2], 0.0f}, {0.0f, 0.0f, v[4 * f + 3], 0.0f}};
            // An absent joint is skipped alone; the finger's other joints are still set.
            for (uint32_t j = 0; j < 3; ++j)
                if (const int32_t node = nodes[3 * f + j]; node >= 0)
                    skeleton::SkeletonSetDoF(skeleton, local, muscles[j], node);
        }
    };
    fingers(human.m_HasLeftHand, human.m_LeftHandBoneIndex, pose.m_LeftHandPose);
    fingers(human.m_HasRightHand, human.m_RightHandBoneIndex, pose.m_RightHandPose);
}

bool BodySegmentCentre(float4& result, const Human& human, const skeleton::SkeletonPose& global, int32_t segment)
{
    bool complete = true;
    // P notes an absent bone in complete and returns zero instead of indexing the pose with -1.
    // The switch can then read bones freely, and one missing bone voids the whole centre.
    auto P = [&](int32_t bone) {
        const int32_t node = HumanBoneNode(human, bone);
        complete = complete && node >= 0;
        return node >= 0 ? global[uint32_t(node)].t : float4{};
    };
    float4 centre;
    // Asks about a bone without clearing complete, so a case can choose a formula by what exists
    // before P is called.
    auto has = [&](int32_t bone) { return HumanBoneNode(human, bone) >= 0; };
    switch (segment)
    {
    case 0: centre = Mean({P(1), P(2), P(7)}); break;
    case 1: centre = Mean({P(1), P(3)}); break;
    case 2: centre = Mean({P(2), P(4)}); break;
    case 3: centre = Mean({P(3), P(5)}); break;
    case 4: centre = Mean({P(4), P(6)}); break;
    // Without bone 8 the centre leans on the upper arms, with weights that add up to 1: bone 7 at
    // height 1.0 and both arms at 1.5 give 0.1 + 1.35 = 1.45.
    case 7: centre = has(8) ? Mean({P(7), P(8)}) : P(7) * 0.1f + (P(13) + P(14)) * 0.45f; break;
    case 8:
        centre = has(9) && has(11) && has(12) ? Mean({P(8), P(9), P(11), P(12)}) : Mean({P(8), P(13), P(14)});
        break;
    case 9: centre = Mean({P(9), P(10)}); break;
    case 11: centre = Mean({P(11), P(13)}); break;
    case 12: centre = Mean({P(12), P(14)}); break;
    case 13: centre = Mean({P(13), P(15)}); break;
    case 14: centre = Mean({P(14), P(16)}); break;
    case 15: centre = Mean({P(13), P(17)}); break;
    case 16: centre = Mean({P(16), P(18)}); break;
    // The remaining bones are their own centre. A segment outside the table also lands here and
    // fails, because its node is -1.
    default: centre = P(segment); break;
    }
    if (complete)
        result = centre;
    return complete;
}

// The hips must exist: the fallback indexes the pose with their node unchecked. Both paths end by
// multiplying with the conjugate of m_RootX, so a measured frame equal to m_RootX gives identity.
void ComputeBodyOrientation(float4& result, const Human& human, const skeleton::SkeletonPose& global)
{
    for (int32_t bone : {kLeftUpperLeg, kRightUpperLeg, kLeftUpperArm, kRightUpperArm})
        if (HumanBoneNode(human, bone) < 0)
        {
            // No hip or shoulder line to measure: the hips' own rotation stands in.
            result = math::Normalize4(math::QuatMul(global[uint32_t(HumanBoneNode(human, kHips))].q,
                                                    math::QuatConj(human.m_RootX)));
            return;
        }
    auto P = [&](int32_t bone) { return global[uint32_t(HumanBoneNode(human, bone))].t; };
    // Left to right across the hips plus left to right across the shoulders, so a twisted torso
    // faces between the two.
    const float4 side = (P(2) - P(1)) + (P(14) - P(13));
    const float4 up = (P(13) + P(14)) * 0.5f - (P(1) + P(2)) * 0.5f;
    const float4 y = math::Normalize3(up);
    // side need not be perpendicular to y. The cross product drops its part along y, and x is
    // rebuilt from y and z, so the three axes form a proper rotation: side (1, 0.2, 0) with y (0,
    // 1, 0) gives z (0, 0, 1) and x (1, 0, 0).
    const float4 z = math::Normalize3(math::Cross3(side, y));
    const float4 x = math::Cross3(y, z);
    result = math::Normalize4(math::QuatMul(QuatFromAxes(x, y, z), math::QuatConj(human.m_RootX)));
}

xform HumanComputeBodyX(const Human& human, const skeleton::SkeletonPose& global)
{
    float4 sum;
    float mass = 0.0f;
    for (int32_t k = 0; k < int32_t(kHumanBoneTableCount); ++k)
    {
        if (HumanBoneNode(human, k) < 0)
            continue;
        float4 centre;
        // An unmeasurable segment adds neither position nor mass, so dividing by the collected
        // mass still gives a true average of the rest.
        if (!BodySegmentCentre(centre, human, global, k))
            continue;
        sum = sum + centre * human.m_HumanBoneMass[uint32_t(k)];
        mass += human.m_HumanBoneMass[uint32_t(k)];
    }
    xform body;
    // The mass test guards the division; the hips position replaces it when nothing was weighed.
    body.t = mass > 0.0f ? sum * (1.0f / mass) : global[uint32_t(HumanBoneNode(human, kHips))].t;
    body.t.w = 0.0f;
    ComputeBodyOrientation(body.q, human, global);
    return body;
}

float4 HumanAxesFrame(const Human& human, int32_t node, const float4& q)
{
    return math::Normalize4(math::QuatMul(q, PostRotation(*human.m_Skeleton, node)));
}

// Multiplies by the conjugate on the same side as HumanAxesFrame, so applying one after the other
// returns the normalized q.
float4 HumanAxesFrameInverse(const Human& human, int32_t node, const float4& q)
{
    return math::Normalize4(math::QuatMul(q, math::QuatConj(PostRotation(*human.m_Skeleton, node))));
}
} // namespace velkado::human
