#pragma once
// A node's local rotation as three muscle values through its axes record (each axis's limits map
// to -1 and +1), the alignment of a bone axis with a reference, and the two-segment limb: stretch
// toward a far goal and the bend-and-turn that brings the end node onto it.

#include "Runtime/Velkado/MathTypes.h"
#include "Runtime/Velkado/Skeleton.h"

#include <cstdint>

namespace velkado::skeleton
{
// (x/w, y/w, z/w, 0), with 1e-6 standing in for a w of exactly 0: the half-angle tangents.
math::float4 QuatHalfAngleTangents(const math::float4& q);
// tan per lane by a rational form, the argument first clamped just inside ±π/2.
math::float4 TanApprox(const math::float4& halfAngles);

// The conversions of one rotation through a node's axes; a node without axes uses raw tangents.
math::float4 SkeletonRotationToDoF(const Skeleton& skeleton, const math::float4& q, int32_t node);
math::float4 SkeletonDoFToRotation(const Skeleton& skeleton, const math::float4& dof, int32_t node);

void SkeletonGetDoF(math::float4& out, const Skeleton& skeleton, const SkeletonPose& pose, int32_t node);
// Only the node's q is written.
void SkeletonSetDoF(const Skeleton& skeleton, SkeletonPose& pose, const math::float4& dof, int32_t node);
// Turns q by the shortest arc taking its bone axis onto the reference's; its twist stays.
void SkeletonAlignNodeAxis(const Skeleton& skeleton, const math::float4& reference, math::float4& q, int32_t node);

// The global pose holds the chain's current global xforms on entry. A limb with a segment of
// length 0 is left as it is.
void SkeletonLimbStretch(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const math::float4& goal,
                         const math::float4& stretch, SkeletonPose& local, const SkeletonPose& global);
// Nodes top and middle of local change; global below top is stale afterwards. A straight limb
// bends about the z axis of its middle node's axes frame.
void SkeletonLimbIK(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const math::float4& goal,
                    float weight, SkeletonPose& local, SkeletonPose& global);
} // namespace velkado::skeleton
