#pragma once
// Four-component float vector (x, y, z, w). Also the layout of a plane (normal x, y, z, then the
// distance d, so that n·p + d >= 0 is the inside) and of a sphere (centre x, y, z, radius).

#include "Runtime/Utilities/Vector3f.h"

#include <cstring>
#include <type_traits>

namespace Tarne
{
struct Vector4f
{
    float x, y, z, w;

    Vector4f() = default;
    constexpr Vector4f(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    constexpr Vector4f(const Vector3f& v, float inW) : x(v.x), y(v.y), z(v.z), w(inW) {}

    constexpr Vector3f xyz() const { return Vector3f(x, y, z); }
    constexpr bool operator==(const Vector4f& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    // Clears 16 bytes: used for every 16-byte value type of this layout (Vector4f, Quaternionf,
    // ColorRGBAf).
    static void Zero(void* sixteenBytes) { std::memset(sixteenBytes, 0, 16); }
};

static_assert(sizeof(Vector4f) == 16);
static_assert(std::is_standard_layout_v<Vector4f> && std::is_trivially_copyable_v<Vector4f>);
} // namespace Tarne
