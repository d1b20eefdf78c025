#pragma once
// Rotation quaternion (x, y, z, w), shared with the managed side. Expected to be unit length;
// operations never normalise it on use.

#include "Runtime/Utilities/Vector3f.h"

#include <cmath>
#include <type_traits>

namespace Tarne
{
struct Matrix3x3f;
struct Matrix4x4f;

struct Quaternionf
{
    float x, y, z, w;

    Quaternionf() = default;
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    static constexpr Quaternionf identity() { return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f); }

    constexpr float& operator[](int i) { return (&x)[i]; }
    constexpr const float& operator[](int i) const { return (&x)[i]; }
    constexpr bool operator==(const Quaternionf& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    // Spherical interpolation along the shorter arc; t is used as given. Close rotations
    // (dot >= 0.95) take the normalised linear path, where the spherical form loses precision.
    // Inline: animation blends call it per bone, and a caller's constant end points fold the
    // arc cosine and the sine of the full angle away.
    static Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t);
    // Euler angles (radians, order Y, X, Z) of the rotation, wrapped into [-0.0001, 2π - 0.0001].
    static Vector3f ToEulerAngles(const Quaternionf& q);
};

static_assert(sizeof(Quaternionf) == 16);
static_assert(std::is_standard_layout_v<Quaternionf> && std::is_trivially_copyable_v<Quaternionf>);

// Hamilton product: (a * b) rotates by b first, then by a.
constexpr Quaternionf operator*(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                       a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

constexpr Quaternionf Conjugate(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, q.w); }

constexpr float Dot(const Quaternionf& a, const Quaternionf& b)
{
    return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w;
}

inline Quaternionf Quaternionf::Slerp(const Quaternionf& a, const Quaternionf& inB, float t)
{
    Quaternionf b = inB;
    float d = Dot(a, b);
    if (d < 0.0f)
    {
        b = Quaternionf(-b.x, -b.y, -b.z, -b.w);
        d = -d;
    }

    if (d < 0.95f)
    {
        const float angle = std::acos(d);
        const float sa = std::sin((1.0f - t) * angle);
        const float sb = std::sin(t * angle);
        const float inv = 1.0f / std::sin(angle);
        return Quaternionf((a.x * sa + b.x * sb) * inv, (a.y * sa + b.y * sb) * inv, (a.z * sa + b.z * sb) * inv,
                           (a.w * sa + b.w * sb) * inv);
    }

    const Quaternionf r(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
    const float length = std::sqrt(Dot(r, r));
    return Quaternionf(r.x / length, r.y / length, r.z / length, r.w / length);
}

// Rotation matrix of q. The 4x4 form has zero translation and (3, 3) = 1.
void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out);
void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out);
} // namespace Tarne
