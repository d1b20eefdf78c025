#pragma once
// Plain value types that cross the physics kit's boundary. Rotations are row-major 3x3 matrices
// or unit quaternions (x, y, z, w); poses are a rotation and a translation. Units are metres,
// seconds and kilograms.

#include <cmath>
#include <cstdint>

namespace PhysicsKit
{
struct NxVec3
{
    float x = 0, y = 0, z = 0;
    NxVec3() = default;
    NxVec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    NxVec3 operator+(const NxVec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    NxVec3 operator-(const NxVec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    NxVec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const NxVec3& o) const { return x == o.x && y == o.y && z == o.z; }
    float Dot(const NxVec3& o) const { return x * o.x + y * o.y + z * o.z; }
    float Magnitude() const { return std::sqrt(Dot(*this)); }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

struct NxQuat
{
    float x = 0, y = 0, z = 0, w = 1;
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }
};

// Row-major: m[row][column].
struct NxMat33
{
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    bool IsFinite() const
    {
        for (const auto& row : m)
            for (float v : row)
                if (!std::isfinite(v))
                    return false;
        return true;
    }
};

NxMat33 NxMat33FromQuat(const NxQuat& q);
NxQuat NxQuatFromMat33(const NxMat33& m);

struct NxMat34
{
    NxMat33 M;
    NxVec3 t;
    bool IsFinite() const { return M.IsFinite() && t.IsFinite(); }
};

struct NxRay
{
    NxVec3 orig;
    NxVec3 dir; // unit length
};

struct NxSphere
{
    NxVec3 center;
    float radius = 0;
};

struct NxBounds3
{
    NxVec3 min, max;
};

using NxMaterialIndex = uint16_t;
using NxCollisionGroup = uint16_t; // 0..31
using NxActorGroup = uint16_t;

// The largest float: an infinite query distance is passed as this.
inline constexpr float NX_MAX_F32 = 3.4028235e38f;
} // namespace PhysicsKit
