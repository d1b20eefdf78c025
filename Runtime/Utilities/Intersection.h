#pragma once
// Overlap tests of boxes and spheres against boxes and plane sets. A plane is a Vector4f
// (n.x, n.y, n.z, d); a point p is inside or on it when n·p + d >= 0. A frustum is 6 planes.

#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/Vector3f.h"
#include "Runtime/Utilities/Vector4f.h"

namespace Tarne
{
inline constexpr int kFrustumPlaneCount = 6;

// n·p + d, with the dot product summed x, y, then z.
constexpr float PlaneDistance(const Vector4f& plane, const Vector3f& p)
{
    return ((plane.x * p.x + plane.y * p.y) + plane.z * p.z) + plane.w;
}

// Overlap on all three axes, strictly: boxes touching face to face do not intersect.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
// The same, counting touching boxes.
bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b);

// False as soon as the whole box lies outside one of the first count planes; a box straddling
// planes counts as inside (a conservative culling test).
bool IntersectAABBPlaneBounds(const AABB& box, const Vector4f* planes, int count);
bool IntersectAABBFrustum(const AABB& box, const Vector4f* planes);
// The same test for plane k only where bit k of mask is set (planes 0 to 31).
bool IntersectAABBPlaneBoundsMasked(const AABB& box, const Vector4f* planes, unsigned mask);

// Up to kPlaneLaneCapacity planes regrouped four at a time, for testing many boxes against one
// plane set: a box is tested against a group of planes at once. Each plane's sums are those of
// IntersectAABBPlaneBounds, so the answers agree with it bit for bit; the last group is padded
// with zero planes, which reject nothing.
inline constexpr int kPlaneLaneCapacity = 12;
struct PlaneLanes
{
    // Per group: n.x, n.y, n.z, d, |n.x|, |n.y|, |n.z|, four lanes each.
    alignas(16) float groups[kPlaneLaneCapacity / 4][7][4];
    int groupCount = 0;
};
// False, leaving out empty, for more than kPlaneLaneCapacity planes.
bool PackPlaneLanes(const Vector4f* planes, int count, PlaneLanes& out);
// IntersectAABBPlaneBounds over the packed planes.
bool IntersectAABBPlaneLanes(const AABB& box, const PlaneLanes& planes);

bool IntersectSpherePlaneBounds(const Vector3f& center, float radius, const Vector4f* planes, int count);
bool IntersectSphereFrustum(const Vector3f& center, float radius, const Vector4f* planes);

// Hit point of the segment p0-p1 with the plane (t in [0, 1], ends included); a segment
// parallel to the plane, or lying in it, does not hit.
bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Vector4f& plane, Vector3f& hit);

// 0.5 · |(c - a) × (b - a)|.
float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);
} // namespace Tarne
