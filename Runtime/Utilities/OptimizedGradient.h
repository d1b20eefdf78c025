#pragma once
// The form of a Gradient the particle system evaluates per particle: the colour and alpha key
// times merged into one ascending list, the gradient's colour at each of them, and a fixed-point
// reciprocal of each segment's length. 49 32-bit words; a pair of gradients is two of these one
// after the other.

#include "Runtime/Utilities/ColorRGBA32.h"

#include <cstdint>
#include <type_traits>

namespace Tarne
{
struct Gradient;

struct OptimizedGradient
{
    static constexpr int kMaxTimes = 16;

    ColorRGBA32 colors[kMaxTimes];   // the gradient evaluated at times[k]
    std::uint32_t times[kMaxTimes];  // 0 … 65535, ascending, no duplicates
    std::uint32_t factors[kMaxTimes]; // factors[k] = 2^24 / (times[k] - times[k-1]) + 1; [0] unused
    std::uint32_t count;             // merged times in use

    static void Build(const Gradient& gradient, OptimizedGradient& out);
};

static_assert(sizeof(OptimizedGradient) == 49 * 4);
static_assert(std::is_standard_layout_v<OptimizedGradient> && std::is_trivially_copyable_v<OptimizedGradient>);
} // namespace Tarne
