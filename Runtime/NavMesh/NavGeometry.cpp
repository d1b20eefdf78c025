/*
 * Supplies stateless geometry tests: nearest points, segment clipping, height on a triangle, point
 * in polygon and polygon overlap. Apart from ClosestPointOnTriangle, the tests are made in xz.
 * ClipSegmentByPolygon2D and PointInConvexPoly expect the same winding, the one where e.z * w.x -
 * e.x * w.z is not negative inside, with e the edge and w the offset from its first vertex. The
 * crossing and overlap tests work with either winding.
 */
#include "Runtime/NavMesh/NavGeometry.h"

#include <cmath>

namespace Tarne
{
Vector3f ClosestPointOnTriangle(const Vector3f& p, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    const Vector3f ab = b - a;
    const Vector3f ac = c - a;
    const Vector3f ap = p - a;
    const float d1 = Dot(ab, ap);
    const float d2 = Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;
    const Vector3f bp = p - b;
    const float d3 = Dot(ab, bp);
    const float d4 = Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;
    const float vc = d1 * d4 - d3 * d2;
    // vc <= 0 puts p on the outer side of ab. d1 - d3 is ab's squared length, so for a length of
    // 2, d1 = 1 and d3 = -3 place the point 1/4 of the way along.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return a + ab * (d1 / (d1 - d3));
    const Vector3f cp = p - c;
    const float d5 = Dot(ab, cp);
    const float d6 = Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // The nearest point is now inside the triangle; va, vb and vc are the weights of a, b and c
    // before scaling to a sum of 1.
    const float s = 1.0f / (va + vb + vc);
    return a + ab * (vb * s) + ac * (vc * s);
}

bool ClipSegmentByPolygon2D(const Vector3f& p0, const Vector3f& p1, const Vector3f* vertices, int count, float& tmin,
                            float& tmax, int& entryEdge, int& exitEdge)
{
    tmin = 0.0f;
    tmax = 1.0f;
    entryEdge = -1;
    exitEdge = -1;
    const Vector3f d = p1 - p0;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const Vector3f e = vertices[i] - vertices[j];
        const Vector3f w = p0 - vertices[j];
        // n tells which side of the edge p0 is on, and n - t * den is that value at t, hence the
        // crossing at n / den. A negative den heads inwards. For a square 0..2 and a segment at z
        // = 1 from x = -1 to 3, edge x = 0 gives -2 / -8 = 0.25 and edge x = 2 gives 6 / 8 = 0.75.
        const float n = e.z * w.x - e.x * w.z;
        const float den = d.z * e.x - d.x * e.z;
        if (std::fabs(den) < 1e-8f)
        {
            // Parallel to the edge and outside it, so no t can bring the segment in.
            if (n < 0.0f)
                return false;
            continue;
        }
        const float t = n / den;
        if (den < 0.0f)
        {
            if (t > tmin)
            {
                tmin = t;
                entryEdge = j;
                if (tmin > tmax)
                    return false;
            }
        }
        else if (t < tmax)
        {
            tmax = t;
            exitEdge = j;
            if (tmax < tmin)
                return false;
        }
    }
    return true;
}

float PointSegmentDistSq2D(const Vector3f& p, const Vector3f& a, const Vector3f& b, float& t)
{
    const float abx = b.x - a.x;
    const float abz = b.z - a.z;
    const float dx = p.x - a.x;
    const float dz = p.z - a.z;
    const float lengthSq = abx * abx + abz * abz;
    t = abx * dx + abz * dz;
    // A zero-length segment leaves t at 0, which measures the distance to a.
    if (lengthSq > 0.0f)
        t /= lengthSq;
    if (t < 0.0f)
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;
    const float ex = a.x + abx * t - p.x;
    const float ez = a.z + abz * t - p.z;
    return ex * ex + ez * ez;
}

bool TriangleHeightAt(const Vector3f& p, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& height)
{
    const float e0x = c.x - a.x, e0z = c.z - a.z;
    const float e1x = b.x - a.x, e1z = b.z - a.z;
    const float e2x = p.x - a.x, e2z = p.z - a.z;
    const float dot00 = e0x * e0x + e0z * e0z;
    const float dot01 = e0x * e1x + e0z * e1z;
    const float dot02 = e0x * e2x + e0z * e2z;
    const float dot11 = e1x * e1x + e1z * e1z;
    const float dot12 = e1x * e2x + e1z * e2z;
    // A zero determinant, from a triangle with no xz area, makes this infinite; u and v then
    // become infinite or NaN and the test below fails.
    const float inv = 1.0f / (dot00 * dot11 - dot01 * dot01);
    const float u = (dot11 * dot02 - dot01 * dot12) * inv;
    const float v = (dot00 * dot12 - dot01 * dot02) * inv;
    constexpr float kTolerance = 0.0001f;
    if (u >= -kTolerance && v >= -kTolerance && (u + v) <= 1.0f + kTolerance)
    {
        height = a.y + u * (c.y - a.y) + v * (b.y - a.y);
        return true;
    }
    return false;
}

bool PointInConvexPoly(const Vector3f& p, const Vector3f* vertices, int count)
{
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const Vector3f& q = vertices[j];
        const Vector3f& r = vertices[i];
        // The strict comparison counts points on the boundary as inside.
        if ((r.z - q.z) * (p.x - q.x) < (r.x - q.x) * (p.z - q.z))
            return false;
    }
    return true;
}

bool PointInPolyEdgeDists(const Vector3f& p, const Vector3f* vertices, int count, float* edgeDistSq, float* edgeT)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const Vector3f& vi = vertices[i];
        const Vector3f& vj = vertices[j];
        // The z comparisons differ only when the edge's ends have different z, so the divisor
        // can't be zero. A vertex exactly at p's z counts as not above, so a boundary passing
        // through it toggles once, not twice.
        if (((vi.z > p.z) != (vj.z > p.z)) && (p.x < (vj.x - vi.x) * (p.z - vi.z) / (vj.z - vi.z) + vi.x))
            inside = !inside;
        edgeDistSq[j] = PointSegmentDistSq2D(p, vj, vi, edgeT[j]);
    }
    return inside;
}

void ProjectPolyOnAxis(const Vector3f& axis, const Vector3f* vertices, int count, float& outMin, float& outMax)
{
    outMin = outMax = axis.x * vertices[0].x + axis.z * vertices[0].z;
    for (int i = 1; i < count; ++i)
    {
        const float d = axis.x * vertices[i].x + axis.z * vertices[i].z;
        outMin = d < outMin ? d : outMin;
        outMax = d > outMax ? d : outMax;
    }
}

namespace
{
bool SeparatedByEdgesOf(const Vector3f* a, int countA, const Vector3f* b, int countB)
{
    constexpr float kMargin = 0.0001f;
    for (int i = 0, j = countA - 1; i < countA; j = i++)
    {
        const Vector3f axis(a[i].z - a[j].z, 0.0f, -(a[i].x - a[j].x));
        float amin, amax, bmin, bmax;
        ProjectPolyOnAxis(axis, a, countA, amin, amax);
        ProjectPolyOnAxis(axis, b, countB, bmin, bmax);
        // The axis isn't normalized, so the projections grow with the edge's length while the
        // margin stays fixed. Polygons sharing this edge have ranges that meet end to end, which
        // the margin turns into separation.
        if (amin + kMargin > bmax || bmin > amax - kMargin)
            return true;
    }
    return false;
}
} // namespace

bool ConvexPolysOverlap2D(const Vector3f* a, int countA, const Vector3f* b, int countB)
{
    // Edges of both must be tried: a triangle's slanted side may be the only one that parts it
    // from a square's corner.
    return !SeparatedByEdgesOf(a, countA, b, countB) && !SeparatedByEdgesOf(b, countB, a, countA);
}

float NavSqrt(float value) { return std::sqrt(value); }
} // namespace Tarne
