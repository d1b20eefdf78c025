#pragma once
// Free functions on points (x, y up, z) shared by the tiles, the queries and the height query.
// The "2D" ones work in the horizontal xz plane and ignore y. They allocate nothing.

#include "Runtime/Utilities/Vector3f.h"

#include <cmath>

namespace Tarne
{
// The point of the triangle (with its interior) nearest to p, in 3D.
Vector3f ClosestPointOnTriangle(const Vector3f& p, const Vector3f& a, const Vector3f& b, const Vector3f& c);

// Clips segment p0-p1 by a convex polygon in xz. Entry and exit edges name an edge by its first
// vertex, -1 when the segment starts (ends) inside.
bool ClipSegmentByPolygon2D(const Vector3f& p0, const Vector3f& p1, const Vector3f* vertices, int count, float& tmin,
                            float& tmax, int& entryEdge, int& exitEdge);

// Squared xz distance from p to segment a-b; t is the nearest point's parameter on it.
float PointSegmentDistSq2D(const Vector3f& p, const Vector3f& a, const Vector3f& b, float& t);

// True when p lies over the triangle in xz (with a tolerance of 0.0001 in barycentric terms).
bool TriangleHeightAt(const Vector3f& p, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& height);

bool PointInConvexPoly(const Vector3f& p, const Vector3f* vertices, int count);

// Inside by the crossing rule; one squared distance and edge parameter per edge (edge j runs from
// vertex j to vertex j + 1).
bool PointInPolyEdgeDists(const Vector3f& p, const Vector3f* vertices, int count, float* edgeDistSq, float* edgeT);

// Convex polygons that only touch (within 0.0001) do not overlap.
bool ConvexPolysOverlap2D(const Vector3f* a, int countA, const Vector3f* b, int countB);

void ProjectPolyOnAxis(const Vector3f& axis, const Vector3f* vertices, int count, float& outMin, float& outMax);

float NavSqrt(float value);

inline float DistanceSq(const Vector3f& a, const Vector3f& b)
{
    const Vector3f d = b - a;
    return Dot(d, d);
}
inline float Distance(const Vector3f& a, const Vector3f& b) { return NavSqrt(DistanceSq(a, b)); }
inline float DistanceSq2D(const Vector3f& a, const Vector3f& b)
{
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    return dx * dx + dz * dz;
}
inline Vector3f Lerp(const Vector3f& a, const Vector3f& b, float t) { return a + (b - a) * t; }
inline bool IsFinite(const Vector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace Tarne
