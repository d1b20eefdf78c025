#pragma once
// Integer rectangle (x, y, width, height) in pixels, origin at the bottom left of the target.

#include <cstdint>

namespace Tarne
{
struct RectInt
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    constexpr bool operator==(const RectInt& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};
} // namespace Tarne
