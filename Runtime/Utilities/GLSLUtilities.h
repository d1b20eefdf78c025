#pragma once
// Text-level GLSL helpers of the OpenGL ES 2 device. Programs are written without fog; when a
// draw needs fixed-function-style fog the device copies the program's sources, patches fog into
// them here and compiles the copy as a separate program. The names inserted are fixed because the
// device looks their locations up afterwards: "_tarne_FogParams" (vec4: x for exp2, y for exp,
// z and w the linear scale and offset) and "_tarne_FogColor" (vec4).

#include <string>

namespace Tarne
{
// Fog modes the patch adds vertex code for; any other value patches declarations and the
// fragment output only.
constexpr int kFogPatchLinear = 1;
constexpr int kFogPatchExp = 2;
constexpr int kFogPatchExp2 = 3;

// Varying vectors the driver offers. The OpenGL ES 2 device overwrites it from the driver at
// start-up; 8 is the least any conforming driver offers.
extern int GLES2MaxVaryingVectors;

// Edits both sources in place. The premultiplied variant carries two vec4 varyings and does the
// fog arithmetic per vertex; the mix variant carries one float and mixes per fragment. False
// when a source lacks what the patch hooks onto; the sources are then partly edited and must be
// discarded.
bool PatchShaderForFog(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool premultiplied);

// Whether the premultiplied variant's two extra varyings still fit the driver's limit.
bool CanUsePremultipliedFog(const std::string& vertexSource);

// Whether an active uniform reported by the driver is an array: more than one element, or a name
// of at least 4 characters that ends in "[0]". The second fact also goes to endsWithIndex when
// it is given (the device then strips the suffix).
bool IsUniformArrayName(const char* name, int length, int elementCount, bool* endsWithIndex);
} // namespace Tarne
