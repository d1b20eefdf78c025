/*
 * Expands a quaternion into a column-major rotation matrix, one writer serving the 3x3 and 4x4
 * forms through the column stride. Euler angles are read from the 3x3 matrix, so they follow
 * MatrixToEuler's axis order.
 */
#include "Runtime/Utilities/Quaternionf.h"

#include "Runtime/Utilities/Matrix3x3f.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Rotations.h"

#include <cmath>

namespace Tarne
{
namespace
{
// Writes the rotation of q into a column-major matrix whose columns are `stride` floats apart.
void WriteRotation(const Quaternionf& q, float* m, int stride)
{
    // The 1 - (...) diagonal holds only for unit q. For (0, 0, 0.7071, 0.7071), zz and wz are
    // about 1, so column 0 becomes (0, 1, 0): a quarter turn about z.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;

    float* c0 = m;
    float* c1 = m + stride;
    float* c2 = m + 2 * stride;
    c0[0] = 1.0f - (yy + zz);
    c0[1] = xy + wz;
    c0[2] = xz - wy;
    c1[0] = xy - wz;
    c1[1] = 1.0f - (xx + zz);
    c1[2] = yz + wx;
    c2[0] = xz + wy;
    c2[1] = yz - wx;
    c2[2] = 1.0f - (xx + yy);
}
} // namespace

void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out)
{
    WriteRotation(q, out.m_Data, 3);
}

void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out)
{
    WriteRotation(q, out.m_Data, 4);
    // WriteRotation sets three floats per column, so the remaining seven elements are filled here.
    out.m_Data[3] = out.m_Data[7] = out.m_Data[11] = 0.0f;
    out.m_Data[12] = out.m_Data[13] = out.m_Data[14] = 0.0f;
    out.m_Data[15] = 1.0f;
}

Vector3f Quaternionf::ToEulerAngles(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    Vector3f euler(0.0f, 0.0f, 0.0f);
    MatrixToEuler(m, euler);
    return euler;
}
} // namespace Tarne
