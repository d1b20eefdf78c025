#pragma once
// The screen-space half of directional shadows, for devices that collect a light's shadow into a
// screen texture: the cascade values the collector passes read, and the blur of a soft light's
// collected texture. Neither OpenGL ES device collects in screen space. Main thread only.

#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Vector4f.h"

namespace Tarne
{
class RenderTexture;

// Matrices 1-3 (0 is the forward loop's), the split distances and the split spheres.
void SetCascadeShadowParams(const Matrix4x4f shadowMatrices[4], const float splitDistances[5],
                            const Vector4f splitSpheres[4]);
// A blurred copy of screenShadows, which goes back to the pool; screenShadows itself when no blur
// shader is found. The tap radius grows with the screen area up to twice that of 640 × 480.
RenderTexture* BlurScreenShadows(RenderTexture* screenShadows, int unused, float farClip, float softness,
                                 float softnessFade);
// The radius scale of the taps: 1 up to 640 × 480, at most 2.
float ScreenShadowBlurScale(float width, float height);
} // namespace Tarne
