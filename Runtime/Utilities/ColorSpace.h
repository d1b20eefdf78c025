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
} // namespace Tarne
