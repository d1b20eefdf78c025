/*
 * Clips convex polygons against planes and builds two results on that single step: the projected
 * bounds of clipped polygons, and the points of a frustum cut to a box and extended along a
 * direction. The frustum is treated as a closed solid, passed through the six box planes one after
 * another between two buffers. The crossing points each plane reports become a cap that later
 * planes cut like any other face.
 */
#include "Runtime/Utilities/PolygonClipping.h"

#include "Runtime/Utilities/Intersection.h"
#include "Runtime/Utilities/Matrix4x4f.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
bool ClipPolygonByPlane(int count, const Vector3f* in, const Vector4f& plane, std::uint8_t& outCount, Vector3f* out,
                        int outCapacity, int& crossingCount, Vector3f* crossings, int crossingCapacity)
{
    outCount = 0;
    if (count <= 2)
        return false;

    // The count is returned in a byte, so no more than 255 points are kept even when out has more
    // room.
    const int capacity = std::min(outCapacity, 255);
    int appended = 0;
    auto append = [&](const Vector3f& p) {
        if (appended < capacity)
            out[appended++] = p;
    };
    auto appendCrossing = [&](const Vector3f& p0, const Vector3f& p1) {
        Vector3f hit;
        if (!IntersectSegmentPlane(p0, p1, plane, hit))
            return;
        // The hit goes to out even when crossings is full, so a caller that wants no crossings may
        // pass null with capacity 0.
        append(hit);
        if (crossingCount < crossingCapacity)
            crossings[crossingCount++] = hit;
    };

    for (int j = 0; j < count; ++j)
    {
        const int next = j + 1 == count ? 0 : j + 1;
        // The negated test counts a point exactly on the plane as inside, and a NaN distance too.
        const bool inside = !(PlaneDistance(plane, in[j]) < 0.0f);
        const bool nextInside = !(PlaneDistance(plane, in[next]) < 0.0f);
        if (inside && nextInside)
        {
            // Each edge writes its end point but not its start, which the previous edge has
            // handled, so no kept corner is written twice. A square with corner A outside gives a
            // crossing and B, then C, then D, then a crossing: five points.
            append(in[next]);
        }
        else if (inside)
        {
            appendCrossing(in[j], in[next]);
        }
        else if (nextInside)
        {
            // The entry point comes before the corner it leads to, which keeps the polygon's
            // winding.
            appendCrossing(in[j], in[next]);
            append(in[next]);
        }
    }
    outCount = static_cast<std::uint8_t>(appended);
    return appended != 0;
}

namespace
{
constexpr int kProjectedScratchPoints = 128;

Vector3f ProjectPoint(const Matrix4x4f& m, const Vector3f& p)
{
    const float w = ((m.Get(3, 0) * p.x + m.Get(3, 1) * p.y) + m.Get(3, 2) * p.z) + m.Get(3, 3);
    // Written as a negation so that a NaN w also gives the origin instead of spreading into the
    // bounds.
    if (!(std::fabs(w) > 1e-7f))
        return Vector3f::zero;
    return m.MultiplyPoint3(p) / w;
}
} // namespace

void ClipPolygonsToProjectedBounds(const Vector3f* points, const std::uint8_t* counts, int polygonCount,
                                   const Vector4f& plane, const Matrix4x4f& projection, MinMaxAABB& bounds)
{
    Vector3f clipped[kProjectedScratchPoints];
    const Vector3f* polygon = points;
    for (int i = 0; i < polygonCount; ++i)
    {
        std::uint8_t clippedCount = 0;
        int crossingCount = 0;
        ClipPolygonByPlane(counts[i], polygon, plane, clippedCount, clipped, kProjectedScratchPoints, crossingCount,
                           nullptr, 0);
        // Advances by the source count, not the clipped one, since the input polygons are packed
        // back to back.
        polygon += counts[i];
        for (int k = 0; k < clippedCount; ++k)
            bounds.Encapsulate(ProjectPoint(projection, clipped[k]));
    }
    // Depth is left unclamped. If no point survived and bounds came in empty, its infinities pass
    // through these lines and it stays empty.
    bounds.m_Min.x = std::max(bounds.m_Min.x, -1.0f);
    bounds.m_Min.y = std::max(bounds.m_Min.y, -1.0f);
    bounds.m_Max.x = std::min(bounds.m_Max.x, 1.0f);
    bounds.m_Max.y = std::min(bounds.m_Max.y, 1.0f);
}

namespace
{
constexpr int kMaxPolygons = 128;
constexpr int kMaxPoints = 256;

// A set of polygons stored one after another, with byte counts.
struct PolygonSet
{
    // Left uninitialised: the first polygonCount counts and pointCount points are the valid ones.
    std::uint8_t counts[kMaxPolygons];
    Vector3f points[kMaxPoints];
    int polygonCount = 0;
    int pointCount = 0;
};

// Exit point of the ray p - s·direction (s >= 0) from the box, by slabs in the order z, y, x.
// False when the ray misses.
bool ExitPointAgainstDirection(const Vector3f& p, const Vector3f& direction, const MinMaxAABB& box, Vector3f& exit)
{
    // tMin and tMax bracket the values of s still inside the slabs handled so far; starting at 0
    // leaves out whatever lies behind p.
    float tMin = 0.0f;
    float tMax = 1e30f;
    for (int axis = 2; axis >= 0; --axis)
    {
        const float delta = direction[axis];
        const float lo = box.m_Min[axis];
        const float hi = box.m_Max[axis];
        if (delta < -1e-10f)
        {
            // With a negative delta the ray runs towards hi, entering at lo and leaving at hi. For
            // p = 1, a slab from 0 to 4 and delta = -1, a is -1 and b is 3, and 1 + 3 reaches 4.
            const float a = (p[axis] - lo) / delta;
            if (a > tMax)
                return false;
            tMin = std::max(tMin, a);
            const float b = (hi - p[axis]) / -delta;
            if (b < tMin)
                return false;
            tMax = std::min(tMax, b);
        }
        else if (delta > 1e-10f)
        {
            // The roles swap for a positive delta: the ray runs towards lo, so a bounds the exit
            // and b the entry.
            const float a = (p[axis] - lo) / delta;
            if (a < tMin)
                return false;
            tMax = std::min(tMax, a);
            const float b = (hi - p[axis]) / -delta;
            if (b > tMax)
                return false;
            tMin = std::max(tMin, b);
        }
        else if (p[axis] - lo < 0.0f || hi - p[axis] < 0.0f)
        {
            // Nearly parallel to this slab, the ray cannot get into it from outside, and no
            // division by a tiny delta is attempted.
            return false;
        }
    }
    exit = p - direction * tMax;
    return true;
}
} // namespace

void ClipFrustumToBoxAndExtrude(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& box,
                                std::vector<Vector3f>& out)
{
    // Each corner belongs to three faces, so the set starts with 24 points, not 8.
    static constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4},
                                         {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};
    // Inward normals: a box whose min.y is 2 gives y - 2 >= 0 as the inside of its first plane.
    const Vector4f planes[6] = {Vector4f(0, 1, 0, -box.m_Min.y), Vector4f(0, -1, 0, box.m_Max.y),
                                Vector4f(1, 0, 0, -box.m_Min.x), Vector4f(-1, 0, 0, box.m_Max.x),
                                Vector4f(0, 0, 1, -box.m_Min.z), Vector4f(0, 0, -1, box.m_Max.z)};

    // About 10 KB of ping-pong buffers; the six quadrilateral faces stay far below their limits,
    // and every write is bounded anyway.
    PolygonSet buffers[2];
    Vector3f crossings[kMaxPoints];
    PolygonSet* current = &buffers[0];
    PolygonSet* next = &buffers[1];
    for (const auto& face : kFaces)
    {
        current->counts[current->polygonCount++] = 4;
        for (int corner : face)
            current->points[current->pointCount++] = corners[corner];
    }

    for (int planeIndex = 0; planeIndex < 6; ++planeIndex)
    {
        // next still holds the input of the previous plane, so it is emptied before it is written
        // again. Crossings also restart, because a cap belongs to a single plane.
        next->polygonCount = 0;
        next->pointCount = 0;
        int crossingCount = 0;
        const Vector3f* polygon = current->points;
        for (int i = 0; i < current->polygonCount && next->polygonCount < kMaxPolygons; ++i)
        {
            std::uint8_t clippedCount = 0;
            // Clips straight into the free end of next; a polygon that vanishes adds neither a
            // count nor points.
            if (ClipPolygonByPlane(current->counts[i], polygon, planes[planeIndex], clippedCount,
                                   next->points + next->pointCount, kMaxPoints - next->pointCount, crossingCount,
                                   crossings, kMaxPoints))
            {
                next->counts[next->polygonCount++] = clippedCount;
                next->pointCount += clippedCount;
            }
            polygon += current->counts[i];
        }
        // Nothing is left inside this plane, and out has not been touched yet.
        if (next->polygonCount == 0)
            return;

        // The cut through the frustum's solid is closed by a cap made of the crossing points.
        if (planeIndex < 5 && crossingCount != 0 && next->polygonCount < kMaxPolygons)
        {
            // The last plane gets no cap: no later plane could cut it, and its crossing points are
            // already in the clipped faces.
            const int capCount = std::min({crossingCount, 255, kMaxPoints - next->pointCount});
            std::copy(crossings, crossings + capCount, next->points + next->pointCount);
            next->counts[next->polygonCount++] = static_cast<std::uint8_t>(capCount);
            next->pointCount += capCount;
        }
        // After the last plane this leaves the final polygons in current.
        std::swap(current, next);
    }

    out.reserve(2 * static_cast<std::size_t>(current->pointCount));
    for (int i = 0; i < current->pointCount; ++i)
    {
        // Polygon borders no longer matter here, and a point shared by several faces is emitted
        // once for each of them.
        const Vector3f& p = current->points[i];
        out.push_back(p);
        Vector3f exit;
        if (ExitPointAgainstDirection(p, direction, box, exit))
            out.push_back(exit);
    }
}
} // namespace Tarne
