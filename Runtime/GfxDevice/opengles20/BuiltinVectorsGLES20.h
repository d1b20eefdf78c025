#pragma once
// Entries of the built-in vector table (BuiltinShaderParams.cpp) the ES 2.0 device writes.

namespace Tarne::BuiltinVectorsGLES20
{
constexpr int kLightColor = 0;
constexpr int kLightPosition = 8;
constexpr int kLightSpotDirection = 16;
constexpr int kLightAttenuation = 24;
constexpr int kAmbient = 32;
constexpr int kFFColor = 101;
constexpr int kTextureEnvColor = 102; // eight of them
constexpr int kMaterial = 110;        // emission, ambient, diffuse, specular, shininess
constexpr int kAlphaTestReference = 115;
constexpr int kFogColor = 116;
constexpr int kFogParams = 117;
} // namespace Tarne::BuiltinVectorsGLES20
