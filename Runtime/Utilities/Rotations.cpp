/*
 * Converts rotations between matrices, quaternions and Euler angles, and builds them from
 * directions. The direction builders first form an orthonormal matrix and then pass it to
 * MatrixToQuaternion, which expects a pure rotation without scale. MatrixToEuler reads back the
 * angles that EulerToQuaternion composes, in the same Y, X, Z product order.
 */
#include "Runtime/Utilities/Rotations.h"

#include "Runtime/Utilities/MathConstants.h"
#include "Runtime/Utilities/Matrix3x3f.h"

#include <cmath>

namespace Tarne
{
void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q)
{
    const float trace = (m.Get(0, 0) + m.Get(1, 1)) + m.Get(2, 2);
    // For a rotation, trace + 1 equals 4w², so a positive trace means s = 2w is above 1 and the
    // division below is well conditioned.
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f);
        q.w = s * 0.5f;
        s = 0.5f / s;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * s;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * s;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * s;
    }
    else
    {
        // With w small, the largest diagonal element picks the component to solve first, which
        // keeps the divisor away from zero. A half turn about y has diagonal (-1, 1, -1): i = 1, s
        // = 2, q.y = 1, and the rest come out 0.
        static constexpr int kNext[3] = {1, 2, 0};
        int i = 0;
        if (m.Get(1, 1) > m.Get(0, 0))
            i = 1;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        const int j = kNext[i];
        const int k = kNext[j];

        float s = std::sqrt(((m.Get(i, i) - m.Get(j, j)) - m.Get(k, k)) + 1.0f);
        q[i] = s * 0.5f;
        s = 0.5f / s;
        q.w = (m.Get(k, j) - m.Get(j, k)) * s;
        q[j] = (m.Get(j, i) + m.Get(i, j)) * s;
        q[k] = (m.Get(k, i) + m.Get(i, k)) * s;
    }

    const float length = std::sqrt(Dot(q, q));
    q = Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}

Quaternionf EulerToQuaternion(const Vector3f& e)
{
    const float sx = std::sin(e.x * 0.5f), cx = std::cos(e.x * 0.5f);
    const float sy = std::sin(e.y * 0.5f), cy = std::cos(e.y * 0.5f);
    const float sz = std::sin(e.z * 0.5f), cz = std::cos(e.z * 0.5f);
    const Quaternionf qX(sx, 0.0f, 0.0f, cx);
    const Quaternionf qY(0.0f, sy, 0.0f, cy);
    const Quaternionf qZ(0.0f, 0.0f, sz, cz);
    return (qY * qX) * qZ;
}

namespace
{
// Into [-0.0001, 2π - 0.0001]: the small tolerance keeps angles that are zero up to rounding
// from flipping to a full turn.
float WrapAngle(float a)
{
    // One turn is enough because asin and atan2 stay within [-π, π]; -π/2 becomes about 4.712.
    if (a < -0.0001f)
        return a + kTwoPI;
    if (a > 6.2830853f)
        return a - kTwoPI;
    return a;
}
} // namespace

bool MatrixToEuler(const Matrix3x3f& m, Vector3f& v)
{
    // In Ry·Rx·Rz this element is -sin(x), hence the negation in asin.
    const float s = m.Get(1, 2);
    if (s < 0.999f && s > -0.999f)
    {
        v.x = std::asin(-s);
        v.y = std::atan2(m.Get(0, 2), m.Get(2, 2));
        v.z = std::atan2(m.Get(1, 0), m.Get(1, 1));
        v.x = WrapAngle(v.x);
        v.y = WrapAngle(v.y);
        v.z = WrapAngle(v.z);
        return true;
    }
    if (s <= -0.999f)
    {
        // At this pole x is a quarter turn and the matrix determines only y - z, so fixing z at 0
        // lets y carry the difference.
        v.x = kHalfPI;
        v.y = WrapAngle(std::atan2(m.Get(0, 1), m.Get(0, 0)));
        v.z = 0.0f;
        return false;
    }
    // This is -π/2 already wrapped. Here only y + z is determined, and the sign of m(0,1) is
    // reversed.
    v.x = 4.712389f;
    v.y = WrapAngle(std::atan2(-m.Get(0, 1), m.Get(0, 0)));
    v.z = 0.0f;
    return false;
}

bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out)
{
    const float forwardLength = Magnitude(forward);
    if (forwardLength < Vector3f::epsilon)
    {
        out.SetIdentity();
        return false;
    }
    const Vector3f z = forward / forwardLength;
    Vector3f x = Cross(up, z);
    const float xLength = Magnitude(x);
    // Besides a parallel up, a zero up also ends here, before the division by xLength.
    if (xLength < Vector3f::epsilon)
    {
        out.SetIdentity();
        return false;
    }
    x = x / xLength;
    const Vector3f y = Cross(z, x);
    // The negated comparison also rejects NaN, which passes both length tests above because
    // comparisons with it are false.
    if (!(std::fabs(SqrMagnitude(y) - 1.0f) < 1e-6f))
        return false;
    for (int r = 0; r < 3; ++r)
    {
        out.Get(r, 0) = x[r];
        out.Get(r, 1) = y[r];
        out.Get(r, 2) = z[r];
    }
    return true;
}

bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& q)
{
    Matrix3x3f m;
    if (!LookRotationToMatrix(forward, up, m))
        return false;
    MatrixToQuaternion(m, q);
    return true;
}

Quaternionf FromToRotationQuaternion(const Vector3f& from, const Vector3f& to)
{
    const float fromLength = Magnitude(from);
    const float toLength = Magnitude(to);
    // Returning early avoids dividing by a near-zero length below.
    if (fromLength < Vector3f::epsilon || toLength < Vector3f::epsilon)
        return Quaternionf::identity();
    Matrix3x3f m;
    m.SetFromToRotation(from / fromLength, to / toLength);
    Quaternionf q;
    MatrixToQuaternion(m, q);
    return q;
}
} // namespace Tarne
