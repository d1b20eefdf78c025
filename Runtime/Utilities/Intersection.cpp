/*
 * Tests boxes and spheres against planes by comparing a centre's signed distance with how far the
 * shape reaches along the normal. The plain, frustum and masked box tests all go through
 * BoxOutsidePlane, while PackPlaneLanes prepares the layout that IntersectAABBPlaneLanes reads
 * four planes at a time. Nothing here keeps state between calls.
 */
#include "Runtime/Utilities/Intersection.h"

#include "Runtime/Utilities/FloatLanes.h"

#include <cmath>

namespace Tarne
{
bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    // The negated comparison makes a NaN on any axis answer false. Centres 0 and 2 with extents 1
    // and 1 give 2 < 2, so these boxes do not intersect.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a.m_Center[i] - b.m_Center[i]) < a.m_Extent[i] + b.m_Extent[i]))
            return false;
    return true;
}

bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a.m_Center[i] - b.m_Center[i]) <= a.m_Extent[i] + b.m_Extent[i]))
            return false;
    return true;
}

namespace
{
bool BoxOutsidePlane(const AABB& box, const Vector4f& p)
{
    const float centerDistance = p.w + ((p.x * box.m_Center.x + p.y * box.m_Center.y) + p.z * box.m_Center.z);
    // The extents projected on the normal: how far the corner furthest along it lies from the
    // centre. Plane (1, 0, 0, 0) with centre x -3 and extent 1 gives -3 + 1 = -2, outside; extent
    // 3 gives 0 and is kept.
    const float reach = (std::fabs(p.x) * box.m_Extent.x + std::fabs(p.y) * box.m_Extent.y) +
                        std::fabs(p.z) * box.m_Extent.z;
    return centerDistance + reach < 0.0f;
}
} // namespace

bool IntersectAABBPlaneBounds(const AABB& box, const Vector4f* planes, int count)
{
    for (int i = 0; i < count; ++i)
        if (BoxOutsidePlane(box, planes[i]))
            return false;
    return true;
}

bool IntersectAABBFrustum(const AABB& box, const Vector4f* planes)
{
    return IntersectAABBPlaneBounds(box, planes, kFrustumPlaneCount);
}

// A zero mask returns true without reading planes; otherwise the array must reach the highest set
// bit. Mask 5 tests planes 0 and 2 and ends at k = 3.
bool IntersectAABBPlaneBoundsMasked(const AABB& box, const Vector4f* planes, unsigned mask)
{
    // Stops at the highest set bit; counting bit positions (not doubling a bit value) keeps a
    // mask with bit 31 set from looping forever.
    for (int k = 0; k < 32 && (mask >> k) != 0; ++k)
        if (((mask >> k) & 1u) && BoxOutsidePlane(box, planes[k]))
            return false;
    return true;
}

bool PackPlaneLanes(const Vector4f* planes, int count, PlaneLanes& out)
{
    out.groupCount = 0;
    if (count < 0 || count > kPlaneLaneCapacity)
        return false;
    // Rounds up to whole groups: 6 planes make 2 groups, with lanes 2 and 3 of the second padded.
    out.groupCount = (count + 3) / 4;
    for (int g = 0; g < out.groupCount; ++g)
        for (int lane = 0; lane < 4; ++lane)
        {
            const int i = g * 4 + lane;
            const Vector4f p = i < count ? planes[i] : Vector4f(0, 0, 0, 0);
            const float values[7] = {p.x, p.y, p.z, p.w, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)};
            for (int k = 0; k < 7; ++k)
                out.groups[g][k][lane] = values[k];
        }
    return true;
}

bool IntersectAABBPlaneLanes(const AABB& box, const PlaneLanes& planes)
{
    using L = FloatLanes::Sse;
    const L::V cx = L::Splat(box.m_Center.x), cy = L::Splat(box.m_Center.y), cz = L::Splat(box.m_Center.z);
    const L::V ex = L::Splat(box.m_Extent.x), ey = L::Splat(box.m_Extent.y), ez = L::Splat(box.m_Extent.z);
    for (int g = 0; g < planes.groupCount; ++g)
    {
        const float(*p)[4] = planes.groups[g];
        // The operations and their order are BoxOutsidePlane's.
        const L::V centerDistance =
            L::Add(L::Load(p[3]), L::Add(L::Add(L::Mul(L::Load(p[0]), cx), L::Mul(L::Load(p[1]), cy)),
                                         L::Mul(L::Load(p[2]), cz)));
        const L::V reach =
            L::Add(L::Add(L::Mul(L::Load(p[4]), ex), L::Mul(L::Load(p[5]), ey)), L::Mul(L::Load(p[6]), ez));
        // One negative lane is enough, since being outside a single plane rejects the box.
        if (L::AnyNegative(L::Add(centerDistance, reach)))
            return false;
    }
    return true;
}

// Normals must have unit length here, because radius is added to the distance unscaled; in the box
// test both terms scale with the normal.
bool IntersectSpherePlaneBounds(const Vector3f& center, float radius, const Vector4f* planes, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const Vector4f& p = planes[i];
        if (radius + (p.w + ((p.x * center.x + p.y * center.y) + p.z * center.z)) < 0.0f)
            return false;
    }
    return true;
}

bool IntersectSphereFrustum(const Vector3f& center, float radius, const Vector4f* planes)
{
    return IntersectSpherePlaneBounds(center, radius, planes, kFrustumPlaneCount);
}

bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Vector4f& plane, Vector3f& hit)
{
    const Vector3f delta = p1 - p0;
    const float denominator = (delta.x * plane.x + delta.y * plane.y) + plane.z * delta.z;
    if (std::fabs(denominator) < 1e-6f)
        return false;
    // Solves n·(p0 + t·delta) + d = 0 for t. Plane (0, 1, 0, -1) with y running from 0 to 4 gives
    // 1 / 4 = 0.25, a hit at y = 1. On a false return hit is left unwritten.
    const float t = (-Dot(plane.xyz(), p0) - plane.w) / denominator;
    if (t < 0.0f || t > 1.0f)
        return false;
    hit = p0 + delta * t;
    return true;
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return 0.5f * Magnitude(Cross(c - a, b - a));
}
} // namespace Tarne
