/*
 * Turns and blends vectors by treating direction and length apart: the direction is rotated about
 * an axis through Matrix3x3f, the length is stepped or interpolated, and the two are multiplied at
 * the end. Very short or nearly parallel inputs give no usable axis and take a straight-line path
 * instead; opposite ones get their axis from OrthoNormalVector. The robust normalisation is
 * separate and scales by the largest component.
 */
#include "Runtime/Utilities/Vector3f.h"

#include "Runtime/Utilities/MathConstants.h"
#include "Runtime/Utilities/Matrix3x3f.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
Vector3f OrthoNormalVector(const Vector3f& n)
{
    if (std::fabs(n.z) > 0.70710677f)
    {
        const float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0f, -n.z * k, n.y * k);
    }
    const float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y * k, n.x * k, 0.0f);
}

Vector3f Vector3f::MoveTowards(const Vector3f& current, const Vector3f& target, float maxDelta)
{
    const Vector3f delta = target - current;
    const float sqrDistance = SqrMagnitude(delta);
    if (sqrDistance > maxDelta * maxDelta)
    {
        const float distance = std::sqrt(sqrDistance);
        if (distance > epsilon)
            return current + (delta / distance) * maxDelta;
        // A gap no longer than epsilon but still beyond maxDelta is not stepped, which avoids
        // dividing by a tiny distance.
        return current;
    }
    return target;
}

Vector3f Vector3f::RotateTowards(const Vector3f& current, const Vector3f& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta)
{
    const float currentLength = Magnitude(current);
    const float targetLength = Magnitude(target);
    if (currentLength <= epsilon || targetLength <= epsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);

    const Vector3f a = current / currentLength;
    const Vector3f b = target / targetLength;
    const float d = Dot(a, b);
    // Within about 0.26 degrees the cross product is too close to zero to give an axis, so the
    // remaining gap is closed in a straight line.
    if (d > 0.99999f)
        return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3f axis;
    float angle;
    if (d < -0.99999f)
    {
        axis = OrthoNormalVector(a);
        angle = maxRadiansDelta;
    }
    else
    {
        axis = Normalize(Cross(a, b));
        // The smaller angle wins, so the turn cannot pass target: at 90 degrees apart with a limit
        // of 0.5 it turns 0.5 radians.
        angle = std::min(std::acos(d), maxRadiansDelta);
    }
    Matrix3x3f rotation;
    rotation.SetAxisAngle(axis, angle);
    const Vector3f rotated = rotation.MultiplyVector3(a);

    const float lengthDelta = targetLength - currentLength;
    // Length 2 towards 5 with a limit of 1 gives 3; length 5 towards 2 gives 4.
    const float length = lengthDelta > 0.0f ? currentLength + std::min(lengthDelta, maxMagnitudeDelta)
                                            : currentLength - std::min(-lengthDelta, maxMagnitudeDelta);
    return rotated * length;
}

Vector3f Vector3f::Slerp(const Vector3f& a, const Vector3f& b, float t)
{
    const float la = Magnitude(a);
    const float lb = Magnitude(b);
    const auto linear = [&]() { return b * t + a * (1.0f - t); };
    if (la < epsilon || lb < epsilon)
        return linear();

    const float d = Dot(a, b) / (la * lb);
    if (d > 0.99999f)
        return linear();

    const float length = lb * t + la * (1.0f - t);
    const Vector3f u = a / la;
    Vector3f axis;
    float angle;
    if (d < -0.99999f)
    {
        axis = OrthoNormalVector(u);
        // Opposite directions are half a turn apart, so t = 0.5 turns a quarter.
        angle = t * kPI;
    }
    else
    {
        axis = Normalize(Cross(a, b));
        angle = t * std::acos(d);
    }
    Matrix3x3f rotation;
    rotation.SetAxisAngle(axis, angle);
    return rotation.MultiplyVector3(u) * length;
}

Vector3f NormalizeRobustParts(const Vector3f& v, float& k, float& m)
{
    float c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = std::fabs(v[i]) < Vector3f::epsilon ? 0.0f : v[i];
    const float ax = std::fabs(c[0]), ay = std::fabs(c[1]), az = std::fabs(c[2]);

    int dominant;
    if (ay > ax)
        dominant = az > ay ? 2 : 1;
    else
        dominant = az > ax ? 2 : 0;

    m = std::fabs(c[dominant]);
    if (m == 0.0f)
    {
        // With k = 0 and m = 1 the caller's k / m is 0 instead of a division by zero.
        k = 0.0f;
        m = 1.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }

    const int i1 = (dominant + 1) % 3;
    const int i2 = (dominant + 2) % 3;
    // Both ratios lie within -1..1, so their squares cannot overflow. For (3, 0, 4), m is 4, a is
    // 0.75, b is 0 and k is 0.8, giving (0.6, 0, 0.8) and a true length of 4 / 0.8 = 5.
    const float a = c[i1] / m;
    const float b = c[i2] / m;
    k = 1.0f / std::sqrt(a * a + b * b + 1.0f);

    Vector3f result;
    // The dominant ratio is 1 in magnitude, so k alone with the original sign is its normalised
    // value.
    result[dominant] = c[dominant] < 0.0f ? -k : k;
    result[i1] = a * k;
    result[i2] = b * k;
    return result;
}

Vector3f NormalizeRobust(const Vector3f& v, float& inverseLength)
{
    float k, m;
    const Vector3f result = NormalizeRobustParts(v, k, m);
    inverseLength = k / m;
    return result;
}
} // namespace Tarne
