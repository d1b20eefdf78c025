#pragma once
// Two-component float vector. Plain layout (x, y), shared with the managed side.

#include <type_traits>

namespace Tarne
{
struct Vector2f
{
    float x, y;

    Vector2f() = default;
    constexpr Vector2f(float inX, float inY) : x(inX), y(inY) {}

    constexpr Vector2f operator+(const Vector2f& o) const { return Vector2f(x + o.x, y + o.y); }
    constexpr Vector2f operator-(const Vector2f& o) const { return Vector2f(x - o.x, y - o.y); }
    constexpr Vector2f operator*(float s) const { return Vector2f(x * s, y * s); }
    constexpr bool operator==(const Vector2f& o) const { return x == o.x && y == o.y; }
};

static_assert(sizeof(Vector2f) == 8);
static_assert(std::is_standard_layout_v<Vector2f> && std::is_trivially_copyable_v<Vector2f>);
} // namespace Tarne
