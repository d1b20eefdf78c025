/*
 * Holds the active colour space in a plain global and converts single channels between sRGB and
 * linear with piecewise curves.
 */
#include "Runtime/Utilities/ColorSpace.h"

#include <cmath>

namespace Tarne
{
namespace
{
int gActiveColorSpace = kUninitializedColorSpace;
}

int GetActiveColorSpace() { return gActiveColorSpace; }
void SetActiveColorSpace(int colorSpace) { gActiveColorSpace = colorSpace; }

float SRGBToLinear(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    // For example, 0.5 gives (0.555 / 1.055)^2.4, about 0.214.
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.4f);
}

float LinearToSrgb(float c)
{
    if (c <= 0.0f)
        return 0.0f;
    if (c <= 0.0031308f)
        return c * 12.92f;
    // 0.214 gives r of about 0.526, then 0.526 * 1.055 - 0.055, about 0.5.
    const float r = std::pow(c, 0.41666f);
    return c <= 1.0f ? r * 1.055f - 0.055f : r;
}
} // namespace Tarne
