#pragma once
// The process-wide colour space the renderer works in. Chosen once, at graphics start-up or on
// the player settings' first query, and never changed afterwards; main thread only.

namespace Tarne
{
enum ColorSpace
{
    kUninitializedColorSpace = -1,
    kGammaColorSpace = 0,
    kLinearColorSpace = 1,
};

// kUninitializedColorSpace until chosen.
int GetActiveColorSpace();
void SetActiveColorSpace(int colorSpace);

// The linear value of an sRGB-encoded channel; values of 1 and above follow the power curve.
float SRGBToLinear(float c);
inline float SrgbToLinear(float c) { return SRGBToLinear(c); }
// The sRGB encoding of a linear channel: 0 at and below 0, the power curve without the linear
// tail above 1. Not an exact inverse of SrgbToLinear in float arithmetic.
float LinearToSrgb(float c);
} // namespace Tarne
