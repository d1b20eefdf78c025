/*
 * Builds and combines 3x3 matrices in place, mostly returning the matrix itself so that calls can
 * be chained. Inversion is borrowed from Matrix4x4f, and the rotation setters write all nine
 * elements, so they need no prior initialisation.
 */
#include "Runtime/Utilities/Matrix3x3f.h"

#include "Runtime/Utilities/Matrix4x4f.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tarne
{
Matrix3x3f& Matrix3x3f::SetIdentity()
{
    SetZero();
    m_Data[0] = m_Data[4] = m_Data[8] = 1.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    std::fill(m_Data, m_Data + 9, 0.0f);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& scale)
{
    SetZero();
    m_Data[0] = scale.x;
    m_Data[4] = scale.y;
    m_Data[8] = scale.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::operator*=(const Matrix3x3f& o)
{
    // Row by row: each row of this is read completely before it is overwritten, which is all a
    // right multiplication needs as long as o is another matrix.
    for (int r = 0; r < 3; ++r)
    {
        const float row[3] = {Get(r, 0), Get(r, 1), Get(r, 2)};
        for (int c = 0; c < 3; ++c)
            Get(r, c) = (row[0] * o.Get(0, c) + row[1] * o.Get(1, c)) + row[2] * o.Get(2, c);
    }
    return *this;
}

bool Matrix3x3f::Invert()
{
    Matrix4x4f wide;
    wide.FromMatrix3x3(*this);
    // Inverts in place, and the result is copied back even on failure, so the original values are
    // lost either way.
    const bool inverted = Matrix4x4f::Invert(wide, wide);
    Matrix4x4f::ToMatrix3x3(wide, *this);
    return inverted;
}

bool Matrix3x3f::InvertTranspose()
{
    const bool inverted = Invert();
    Transpose();
    return inverted;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    // Swaps the pairs mirrored across the diagonal: index 1 is row 1, column 0 and index 3 is row
    // 0, column 1.
    std::swap(m_Data[1], m_Data[3]);
    std::swap(m_Data[2], m_Data[6]);
    std::swap(m_Data[5], m_Data[7]);
    return *this;
}

// Rodrigues' formula. A quarter turn about (0, 0, 1) puts 1 at (1, 0) and -1 at (0, 1), which
// takes x to y. An axis that is not of unit length does not give a pure rotation.
Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float radians)
{
    const float co = std::cos(radians);
    const float si = std::sin(radians);
    const float t = 1.0f - co;
    const float ax = axis.x, ay = axis.y, az = axis.z;

    Get(0, 0) = co + t * ax * ax;
    Get(1, 1) = co + t * ay * ay;
    Get(2, 2) = co + t * az * az;

    const float xy = t * ax * ay, xz = t * ax * az, yz = t * ay * az;
    Get(1, 0) = xy + az * si;
    Get(0, 1) = xy - az * si;
    Get(2, 0) = xz - ay * si;
    Get(0, 2) = xz + ay * si;
    Get(2, 1) = yz + ax * si;
    Get(1, 2) = yz - ax * si;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetFromToRotation(const Vector3f& from, const Vector3f& to)
{
    const float e = Dot(from, to);
    // For nearly equal vectors the cross product is close to zero, and h below would divide by its
    // square.
    if (static_cast<double>(e) > 0.999999)
        return SetIdentity();

    if (static_cast<double>(e) < -0.999999)
    {
        // Opposite directions: a half turn about w, an axis perpendicular to from.
        Vector3f u(0.0f, from.z, -from.y); // from × (1, 0, 0)
        // from lies almost along x, so its cross product with x is too short to normalise; y
        // serves instead.
        if (static_cast<double>(from.z * from.z + from.y * from.y) < 1e-6)
            u = Vector3f(-from.z, 0.0f, from.x); // from × (0, 1, 0)
        u = Normalize(u);
        const Vector3f w = Cross(u, from);
        // Keeps w and negates from and u. For from = (0, 0, 1), u is (0, 1, 0) and w is (1, 0, 0),
        // giving the diagonal 1, -1, -1.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                Get(r, c) = (w[r] * w[c] - from[r] * from[c]) - u[r] * u[c];
        return *this;
    }

    const Vector3f v = Cross(from, to);
    // For unit vectors this equals 1 / (1 + e). From x to y, e is 0, v is (0, 0, 1) and h is 1,
    // which gives the quarter turn about z.
    const float h = (1.0f - e) / SqrMagnitude(v);
    const float hvx = h * v.x, hvz = h * v.z;
    const float hvxy = hvx * v.y, hvxz = hvx * v.z, hvyz = hvz * v.y;
    Get(0, 0) = e + hvx * v.x;
    Get(1, 1) = e + h * v.y * v.y;
    Get(2, 2) = e + hvz * v.z;
    Get(0, 1) = hvxy - v.z;
    Get(1, 0) = hvxy + v.z;
    Get(0, 2) = hvxz + v.y;
    Get(2, 0) = hvxz - v.y;
    Get(1, 2) = hvyz - v.x;
    Get(2, 1) = hvyz + v.x;
    return *this;
}
} // namespace Tarne
