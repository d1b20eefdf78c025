/*
 * Carries out vector, quaternion and matrix operations for scripts. Most calls unpack their
 * pointers and forward to the math library; this code adds the handling of unusual input, such as
 * interpolation factors outside 0 to 1, axes of no length and view directions parallel to up. The
 * calls keep no state, and inputs are left unmodified.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/MathBindings.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/Matrix3x3f.h"
#include "Runtime/Utilities/Rotations.h"

#include <cmath>

// Structures cross by pointer in and by value out; the managed types share these layouts.
namespace Tarne
{
namespace
{
// NaN fails both comparisons and is returned unchanged.
float Clamp01(float t)
{
    if (t < 0.0f)
        return 0.0f;
    if (t > 1.0f)
        return 1.0f;
    return t;
}

float Length(const Quaternionf& q)
{
    return std::sqrt(Dot(q, q));
}

Quaternionf Negated(const Quaternionf& q)
{
    return Quaternionf(-q.x, -q.y, -q.z, -q.w);
}

Quaternionf DividedByLength(const Quaternionf& q)
{
    const float length = Length(q);
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}
} // namespace

Vector3f Vector3_CUSTOM_INTERNAL_CALL_Slerp(const Vector3f* from, const Vector3f* to, float t)
{
    return Vector3f::Slerp(*from, *to, Clamp01(t));
}

Vector3f Vector3_CUSTOM_INTERNAL_CALL_RotateTowards(const Vector3f* current, const Vector3f* target,
                                                    float maxRadiansDelta, float maxMagnitudeDelta)
{
    return Vector3f::RotateTowards(*current, *target, maxRadiansDelta, maxMagnitudeDelta);
}

// Takes degrees and an axis of any usable length, since dividing by the length normalises it. For
// 90 degrees about (0, 2, 0), half is 0.7854, s is 0.7071 / 2 = 0.3536, and the result is (0,
// 0.7071, 0, 0.7071).
Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_AngleAxis(float angle, const Vector3f* axisIn)
{
    const Vector3f& axis = *axisIn;
    const float length = Magnitude(axis);
    // An axis this short has no dependable direction, and dividing by its length could produce
    // infinities or NaN.
    if (length <= 0.000001f)
        return Quaternionf::identity();
    // Half the angle in radians, each step rounded to single precision in this order.
    float half = angle / 360.0f;
    half = half * 2.0f;
    half = half * 3.1415927f;
    half = half * 0.5f;
    const float s = std::sin(half) / length;
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
}

Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_FromToRotation(const Vector3f* from, const Vector3f* to)
{
    return FromToRotationQuaternion(*from, *to);
}

Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_LookRotation(const Vector3f* forwardIn, const Vector3f* upIn)
{
    const Vector3f& forward = *forwardIn;
    const Vector3f& up = *upIn;
    Quaternionf result = Quaternionf::identity();
    if (LookRotationToQuaternion(forward, up, result))
        return result;
    const float length = Magnitude(forward);
    // Tells apart the reasons for the failure above: a forward vector with length still gives a
    // rotation, while one without is logged and gives the identity.
    if (length > Vector3f::epsilon)
    {
        // Forward parallel to up: the shortest turn from the forward axis still points the right way.
        Matrix3x3f m;
        m.SetFromToRotation(Vector3f(0.0f, 0.0f, 1.0f), forward / length);
        MatrixToQuaternion(m, result);
        return result;
    }
    LogAtLine("Look rotation viewing vector is zero", __LINE__);
    return Quaternionf::identity();
}

Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t)
{
    return Quaternionf::Slerp(*from, *to, Clamp01(t));
}

Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_Lerp(const Quaternionf* fromIn, const Quaternionf* toIn, float t)
{
    const Quaternionf& from = *fromIn;
    const Quaternionf& to = *toIn;
    t = Clamp01(t);
    // A quaternion and its negative describe the same rotation. Flipping the target when the dot
    // product is negative makes the mix take the shorter way round.
    const Quaternionf b = Dot(from, to) < 0.0f ? Negated(to) : to;
    const Quaternionf mixed(from.x + t * (b.x - from.x), from.y + t * (b.y - from.y), from.z + t * (b.z - from.z),
                            from.w + t * (b.w - from.w));
    // A straight mix of unit quaternions is usually shorter than 1: halfway between no turn and a
    // 90 degree turn its length is about 0.924. Dividing by the length makes it a unit rotation
    // again.
    return DividedByLength(mixed);
}

Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_Inverse(const Quaternionf* rotation)
{
    // The conjugate: scripts hand in unit rotations, for which it is the inverse.
    return Conjugate(*rotation);
}

Vector3f Quaternion_CUSTOM_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* rotation)
{
    // A quaternion of almost no length is read as no rotation, which avoids dividing by zero;
    // others are normalised before conversion.
    const Quaternionf unit = Length(*rotation) < Vector3f::epsilon ? Quaternionf::identity() : DividedByLength(*rotation);
    return Quaternionf::ToEulerAngles(unit);
}

Quaternionf Quaternion_CUSTOM_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler)
{
    return EulerToQuaternion(*euler);
}

Matrix4x4f Matrix4x4_CUSTOM_INTERNAL_CALL_Inverse(const Matrix4x4f* m)
{
    // A singular matrix comes back all zeros.
    Matrix4x4f inverse = *m;
    // The local copy serves as both input and output, so the caller's matrix is not changed.
    Matrix4x4f::Invert(inverse, inverse);
    return inverse;
}

Matrix4x4f Matrix4x4_CUSTOM_INTERNAL_CALL_TRS(const Vector3f* position, const Quaternionf* rotation,
                                              const Vector3f* scale)
{
    Matrix4x4f m;
    m.SetTRS(*position, *rotation, *scale);
    return m;
}
} // namespace Tarne
