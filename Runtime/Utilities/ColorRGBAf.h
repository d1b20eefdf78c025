#pragma once
// Float colour (r, g, b, a), shared with the managed side.

#include <type_traits>

namespace Tarne
{
struct ColorRGBAf
{
    float r, g, b, a;

    ColorRGBAf() = default;
    constexpr ColorRGBAf(float inR, float inG, float inB, float inA = 1.0f) : r(inR), g(inG), b(inB), a(inA) {}

    constexpr bool operator==(const ColorRGBAf& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

static_assert(sizeof(ColorRGBAf) == 16);
static_assert(std::is_standard_layout_v<ColorRGBAf> && std::is_trivially_copyable_v<ColorRGBAf>);
} // namespace Tarne
