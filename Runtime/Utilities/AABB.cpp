/*
 * Transforms axis-aligned boxes and answers point and sphere queries on them. Transforms work on
 * centre and half-size, while growing by points goes through the min/max form. A turned box is
 * wrapped in a new axis-aligned one, so turning it back need not restore the first. The distance
 * queries share one clamp done relative to the box centre.
 */
#include "Runtime/Utilities/AABB.h"

#include "Runtime/Utilities/Matrix3x3f.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/MinMaxAABB.h"
#include "Runtime/Utilities/Quaternionf.h"

#include <cmath>

namespace Tarne
{
void AABB::Encapsulate(const Vector3f& p)
{
    // In min/max form a point moves only the sides it passes: x from -1 to 1 grown to 5 becomes -1
    // to 5, that is centre 2 and extent 3.
    MinMaxAABB box = MinMaxAABB::FromAABB(*this);
    box.Encapsulate(p);
    *this = box.ToAABB();
}

void AABB::GetVertices(Vector3f out[8]) const
{
    for (int i = 0; i < 8; ++i)
    {
        // Each bit of i picks the sign of one axis: i = 5 gives +x, -y, +z.
        out[i] = Vector3f(m_Center.x + ((i & 1) ? m_Extent.x : -m_Extent.x),
                          m_Center.y + ((i & 2) ? m_Extent.y : -m_Extent.y),
                          m_Center.z + ((i & 4) ? m_Extent.z : -m_Extent.z));
    }
}

namespace
{
// Extent of the axis-aligned bounds of a box with extent e after the linear map r (column-major
// 3x3 reached through Get).
template <class Matrix>
Vector3f TransformExtent(const Vector3f& e, const Matrix& r)
{
    // The farthest corner along an output axis is the one whose terms all have the same sign,
    // hence the sum of absolute values. Extent (1, 2, 3) turned 90 degrees about z gives (2, 1,
    // 3).
    Vector3f out;
    for (int row = 0; row < 3; ++row)
        out[row] = (std::fabs(e.x * r.Get(row, 0)) + std::fabs(e.y * r.Get(row, 1))) + std::fabs(e.z * r.Get(row, 2));
    return out;
}
} // namespace

void AABB::TransformAABB(const AABB& in, const Matrix4x4f& m, AABB& out)
{
    const Vector3f extent = TransformExtent(in.m_Extent, m);
    // Translation affects only the centre. The extent was computed beforehand, so in and out may
    // be the same box.
    out.m_Center = m.MultiplyPoint3(in.m_Center);
    out.m_Extent = extent;
}

void AABB::TransformAABBByCorners(const AABB& in, const Matrix4x4f& m, AABB& out)
{
    Vector3f corners[8];
    in.GetVertices(corners);
    // This has to start empty: a box at the origin would pull the origin into the result.
    MinMaxAABB bounds;
    for (const Vector3f& corner : corners)
        bounds.Encapsulate(m.MultiplyPoint3(corner));
    out = bounds.ToAABB();
}

void AABB::TransformByRotationTranslation(const AABB& in, const Vector3f& pos, const Quaternionf& rot, AABB& out)
{
    Matrix3x3f r;
    QuaternionToMatrix3x3(rot, r);
    const Vector3f extent = TransformExtent(in.m_Extent, r);
    out.m_Center = r.MultiplyVector3(in.m_Center) + pos;
    out.m_Extent = extent;
}

void AABB::InverseTransformByRotationTranslation(const AABB& in, const Vector3f& pos, const Quaternionf& rot,
                                                 AABB& out)
{
    Matrix3x3f r;
    // The conjugate is the inverse only for a unit quaternion, so rot must be normalised.
    QuaternionToMatrix3x3(Conjugate(rot), r);
    const Vector3f extent = TransformExtent(in.m_Extent, r);
    // The forward transform rotates and then translates, so the translation is undone first.
    // Extents do not round-trip: (1, 1) in x and y turned 45 degrees about z and back becomes (2,
    // 2).
    out.m_Center = r.MultiplyVector3(in.m_Center - pos);
    out.m_Extent = extent;
}

namespace
{
// Clamps v (relative to the box centre) onto the box; returns the squared distance removed.
float ClampToExtent(Vector3f& v, const Vector3f& e)
{
    // Axes add up independently: v = (4, 5, 0) with e = (1, 1, 1) gives 9 + 16 = 25 and leaves v =
    // (1, 1, 0).
    float s = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        if (v[i] < -e[i])
        {
            const float d = v[i] + e[i];
            s += d * d;
            v[i] = -e[i];
        }
        else if (v[i] > e[i])
        {
            const float d = v[i] - e[i];
            s += d * d;
            v[i] = e[i];
        }
    }
    return s;
}
} // namespace

void AABB::CalculateClosestPoint(const Vector3f& p, const AABB& box, Vector3f& closest, float& sqrDistance)
{
    Vector3f v = p - box.m_Center;
    const float s = ClampToExtent(v, box.m_Extent);
    // A point inside is returned as it came, because subtracting and adding the centre again could
    // round it.
    closest = s != 0.0f ? box.m_Center + v : p;
    sqrDistance = s;
}

float AABB::SqrDistance(const Vector3f& p, const AABB& box)
{
    Vector3f v = p - box.m_Center;
    return ClampToExtent(v, box.m_Extent);
}

bool AABB::IntersectsSphere(const AABB& box, const Vector4f& sphere)
{
    // Comparing squares avoids a square root. With radius 0 nothing intersects, not even a point
    // inside the box.
    return SqrDistance(sphere.xyz(), box) < sphere.w * sphere.w;
}

void MinMaxAABB::Union(MinMaxAABB& r, const MinMaxAABB& a, const MinMaxAABB& b)
{
    // Starting empty lets an invalid input add nothing, and two invalid ones give an empty box. r
    // must be a different object from a and b, as it is reset before they are read.
    r = MinMaxAABB();
    if (a.IsValid())
        r = a;
    if (b.IsValid())
    {
        r.m_Min = Min(Min(r.m_Min, b.m_Max), b.m_Min);
        r.m_Max = Max(Max(r.m_Max, b.m_Max), b.m_Min);
    }
}

void MinMaxAABB::GetVertices(const MinMaxAABB& box, Vector3f out[8])
{
    const Vector3f& lo = box.m_Min;
    const Vector3f& hi = box.m_Max;
    for (int face = 0; face < 2; ++face)
    {
        const float z = face == 0 ? lo.z : hi.z;
        // Corners run around each face, so 2 and 3, and likewise 6 and 7, are swapped compared
        // with AABB::GetVertices; index tables for one order do not fit the other.
        out[face * 4 + 0] = Vector3f(lo.x, lo.y, z);
        out[face * 4 + 1] = Vector3f(hi.x, lo.y, z);
        out[face * 4 + 2] = Vector3f(hi.x, hi.y, z);
        out[face * 4 + 3] = Vector3f(lo.x, hi.y, z);
    }
}
} // namespace Tarne
