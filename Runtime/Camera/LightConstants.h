#pragma once
// Hands the lights the light manager chose for an object to the GPU: the built-in values of a
// "FORWARDBASE" pass (spherical harmonics, four per-vertex lights, the main light), those of one
// "FORWARDADD" light, and the fixed-function device lights of the "VERTEX" passes. Every value
// goes into the current device's built-in store by name. Main thread only.

#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Utilities/Vector4f.h"

namespace Tarne
{
class Light;
struct ForwardLightBlock;
struct BuiltinShaderParamValues;

// The current device's built-in vector of that name; nothing without a device or for a name that
// is not a built-in vector.
void SetBuiltinVector(FastPropertyName name, const Vector4f& value);

// 27 coefficients, coefficient-major (c0.r, c0.g, c0.b, c1.r, ...), into "tarne_SHAr" ... "tarne_SHC".
void SetSHConstants(const float sh[27], BuiltinShaderParamValues& params);
// SH, the four vertex lights with "VERTEXLIGHT_ON" (off, and the vectors untouched, without any)
// and the main light's position, matrix, keyword and colour ("_LightColor0" zero without one).
void SetupForwardBaseLights(const ForwardLightBlock& block);
void SetupForwardAddLight(const Light& light, float fade);
// Device lights 0 .. min(maximum, count) - 1, the slots from there upward off.
void SetupVertexLights(int count, Light* const* lights);
} // namespace Tarne
