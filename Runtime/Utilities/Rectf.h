#pragma once
// Rectangle (x, y, width, height), shared with the managed side.

#include <type_traits>

namespace Tarne
{
struct Rectf
{
    float x, y, width, height;

    Rectf() = default;
    constexpr Rectf(float inX, float inY, float inWidth, float inHeight)
        : x(inX), y(inY), width(inWidth), height(inHeight)
    {
    }

    constexpr float GetXMax() const { return x + width; }
    constexpr float GetYMax() const { return y + height; }
    constexpr bool operator==(const Rectf& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }

    // r becomes the intersection of r and other; disjoint rectangles leave a zero width or
    // height, never a negative one.
    static void Clip(Rectf& r, const Rectf& other);
};

static_assert(sizeof(Rectf) == 16);
static_assert(std::is_standard_layout_v<Rectf> && std::is_trivially_copyable_v<Rectf>);
} // namespace Tarne
