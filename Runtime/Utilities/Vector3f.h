#pragma once
// Three-component float vector (x, y, z), shared with the managed side, and the direction
// helpers built on it. Lengths are always sqrt((x² + y²) + z²) in that order, so results are
// reproducible across the scalar and vector code paths.

#include <cmath>
#include <type_traits>

namespace Tarne
{
struct Vector3f
{
    float x, y, z;

    Vector3f() = default;
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}

    constexpr float& operator[](int i) { return (&x)[i]; }
    constexpr const float& operator[](int i) const { return (&x)[i]; }

    constexpr Vector3f operator+(const Vector3f& o) const { return Vector3f(x + o.x, y + o.y, z + o.z); }
    constexpr Vector3f operator-(const Vector3f& o) const { return Vector3f(x - o.x, y - o.y, z - o.z); }
    constexpr Vector3f operator-() const { return Vector3f(-x, -y, -z); }
    constexpr Vector3f operator*(float s) const { return Vector3f(x * s, y * s, z * s); }
    constexpr Vector3f operator/(float s) const { return Vector3f(x / s, y / s, z / s); }
    constexpr Vector3f& operator+=(const Vector3f& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3f& operator-=(const Vector3f& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3f& o) const { return x == o.x && y == o.y && z == o.z; }

    // A vector shorter than this cannot be normalised; every length test uses it.
    static constexpr float epsilon = 1e-5f;
    static const Vector3f zero;
    static const Vector3f one;
    static const Vector3f infinityVec; // (+inf, +inf, +inf): the empty box is built from it

    // Steps from current towards target by at most maxDelta; lands on target exactly when it is
    // within reach.
    static Vector3f MoveTowards(const Vector3f& current, const Vector3f& target, float maxDelta);
    // Turns the direction by at most maxRadiansDelta and changes the length by at most
    // maxMagnitudeDelta. Opposite directions turn about OrthoNormalVector(current).
    static Vector3f RotateTowards(const Vector3f& current, const Vector3f& target, float maxRadiansDelta,
                                  float maxMagnitudeDelta);
    // Spherical interpolation of the directions, linear interpolation of the lengths; t unclamped.
    static Vector3f Slerp(const Vector3f& a, const Vector3f& b, float t);
};

inline constexpr Vector3f Vector3f::zero = Vector3f(0.0f, 0.0f, 0.0f);
inline constexpr Vector3f Vector3f::one = Vector3f(1.0f, 1.0f, 1.0f);
inline constexpr Vector3f Vector3f::infinityVec =
    Vector3f(__builtin_huge_valf(), __builtin_huge_valf(), __builtin_huge_valf());

static_assert(sizeof(Vector3f) == 12);
static_assert(std::is_standard_layout_v<Vector3f> && std::is_trivially_copyable_v<Vector3f>);

constexpr Vector3f operator*(float s, const Vector3f& v) { return v * s; }

constexpr float Dot(const Vector3f& a, const Vector3f& b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }

constexpr Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

constexpr Vector3f Scale(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z); }

constexpr float SqrMagnitude(const Vector3f& v) { return Dot(v, v); }
inline float Magnitude(const Vector3f& v) { return std::sqrt(SqrMagnitude(v)); }
inline Vector3f Normalize(const Vector3f& v) { return v / Magnitude(v); }

inline Vector3f Min(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
}
inline Vector3f Max(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
}
inline Vector3f Abs(const Vector3f& v) { return Vector3f(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

// A unit vector perpendicular to n (n need not be unit length but must not be zero).
Vector3f OrthoNormalVector(const Vector3f& n);

// Unit vector by scaling with the dominant component first, so that tiny and huge inputs do not
// underflow or overflow. Components below the vector epsilon count as 0. The true length is
// m / k; a vector with every component tiny gives (0, 1, 0), k = 0, m = 1.
Vector3f NormalizeRobustParts(const Vector3f& v, float& k, float& m);
// The same; inverseLength = k / m (0 for a tiny vector).
Vector3f NormalizeRobust(const Vector3f& v, float& inverseLength);
} // namespace Tarne
