#pragma once
// Polygon clipping for the shadow set-up: one Sutherland-Hodgman step against a plane, the
// clipped receivers' bounds in light space, and the visible part of a frustum inside a box,
// extruded along the light direction. A plane is a Vector4f (n, d) with n·p + d >= 0 inside.

#include "Runtime/Utilities/MinMaxAABB.h"
#include "Runtime/Utilities/Vector3f.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
struct Matrix4x4f;

// Keeps the part of the convex polygon in[0 .. count) inside the plane, writing it to out and
// its point count to outCount; returns outCount != 0. Polygons of fewer than three points clip
// to nothing. The points where an edge crosses the plane are also appended to crossings from
// crossingCount on, and crossingCount grows. Both outputs are bounded by their capacities: a
// point that does not fit is dropped (a polygon can gain at most one point per edge, so an out
// capacity of 2·count is always enough; outCount is a byte, so at most 255).
bool ClipPolygonByPlane(int count, const Vector3f* in, const Vector4f& plane, std::uint8_t& outCount, Vector3f* out,
                        int outCapacity, int& crossingCount, Vector3f* crossings, int crossingCapacity);

// Clips each of polygonCount polygons (counts[i] points each, stored one after another) by the
// plane, projects the remaining points by projection (with the division by w; |w| <= 1e-7 gives
// the origin) and grows bounds, which the caller initialises, to contain them. Finally x and y
// of bounds are clamped to [-1, 1]. Each polygon is clipped into a 128-point scratch on its own,
// so the total point count is not limited.
void ClipPolygonsToProjectedBounds(const Vector3f* points, const std::uint8_t* counts, int polygonCount,
                                   const Vector4f& plane, const Matrix4x4f& projection, MinMaxAABB& bounds);

// Clips the six faces of the frustum (corner order of FrustumGeometry.h) to the box, closing
// every cut with a cap, then appends to out every remaining point followed by the point where
// the ray from it against direction leaves the box (the ray is dropped if it misses). out is
// appended to, never cleared; nothing is appended when the frustum misses the box.
void ClipFrustumToBoxAndExtrude(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& box,
                                std::vector<Vector3f>& out);
} // namespace Tarne
