#pragma once
// A particle colour that is one colour, a gradient, or a random blend of two colours or two
// gradients. The blend takes the particle's random byte k: each channel moves from the lower end
// by (upper - lower) * k / 256, rounded down.

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/GradientTransfer.h"
#include "Runtime/Utilities/ColorRGBA32.h"
#include "Runtime/Utilities/Gradient.h"
#include "Runtime/Utilities/OptimizedGradient.h"

#include <cstdint>
#include <string_view>

namespace Tarne
{
enum MinMaxGradientState : int16_t
{
    kGradientColor = 0,
    kGradientGradient = 1,
    kGradientTwoColors = 2,
    kGradientTwoGradients = 3,
};

inline ColorRGBA32 LerpColorByte(ColorRGBA32 a, ColorRGBA32 b, uint32_t k)
{
    const auto lerp = [k](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(x + ((static_cast<int>(y) - static_cast<int>(x)) * static_cast<int>(k) >> 8));
    };
    return ColorRGBA32(lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a));
}

// Channel-wise (x * (factor + 1)) >> 8: a factor of 255 keeps x.
inline ColorRGBA32 MultiplyColor(ColorRGBA32 c, ColorRGBA32 factor)
{
    const auto mul = [](uint8_t x, uint8_t f) { return static_cast<uint8_t>((x * (f + 1)) >> 8); };
    return ColorRGBA32(mul(c.r, factor.r), mul(c.g, factor.g), mul(c.b, factor.b), mul(c.a, factor.a));
}

class MinMaxGradient
{
public:
    static constexpr std::string_view kTypeName = "MinMaxGradient";

    // The value at t with the random byte k (0..255).
    ColorRGBA32 Evaluate(float t, uint32_t k) const
    {
        switch (minMaxState)
        {
        case kGradientColor:
            return maxColor;
        case kGradientGradient:
            return maxGradient.Evaluate(t);
        case kGradientTwoColors:
            return LerpColorByte(minColor, maxColor, k);
        default:
            return LerpColorByte(minGradient.Evaluate(t), maxGradient.Evaluate(t), k);
        }
    }
    bool NeedsRandom() const { return minMaxState >= kGradientTwoColors; }

    // The max gradient always, the min gradient too when both are blended.
    void BakeGradients(OptimizedGradient out[2]) const
    {
        OptimizedGradient::Build(maxGradient, out[0]);
        if (minMaxState == kGradientTwoGradients)
            OptimizedGradient::Build(minGradient, out[1]);
    }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(maxGradient, "maxGradient");
        transfer.Transfer(minGradient, "minGradient");
        transfer.Transfer(minColor, "minColor");
        transfer.Transfer(maxColor, "maxColor");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
    }

    Gradient maxGradient;
    Gradient minGradient;
    ColorRGBA32 minColor = ColorRGBA32(255, 255, 255, 255);
    ColorRGBA32 maxColor = ColorRGBA32(255, 255, 255, 255);
    int16_t minMaxState = kGradientColor;
};
} // namespace Tarne
