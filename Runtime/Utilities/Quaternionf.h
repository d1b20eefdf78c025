#pragma once
// Rotation quaternion (x, y, z, w), shared with the managed side. Expected to be unit length;
// operations never normalise it on use.

#include "Runtime/Utilities/Vector3f.h"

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

// Rotation matrix of q. The 4x4 form has zero translation and (3, 3) = 1.
void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out);
void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out);
} // namespace Tarne
