#pragma once
// The textures the engine makes in code when rendering first needs them: plain colours standing in
// for missing textures, a grey ramp, a flat normal map, the light attenuation lookup, a halo falloff,
// a volume dither mask and random 2D rotations. Most are bound to the device's built-in texture
// names ("white", "black", ...), so shaders find them without a material; the grey ones are the
// default textures of texture properties without a texture. Made once, after the graphics device
// and the shader system exist, and kept for the life of the process. Main thread only.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace Tarne
{
class Texture2D;
class Texture3D;

// Makes the whole set on the first call; later calls do nothing.
void InitializeBuiltinTextures();
// Destroys the set and forgets it, so that the next InitializeBuiltinTextures makes it anew with
// the random generator restarted. For engine shutdown and tests.
void CleanupBuiltinTextures();

// Null before InitializeBuiltinTextures.
Texture2D* GetWhiteTexture();
// 1024 x 1, clamped: LightAttenuation at x / 1024, as Raw16 where the device has 16-bit textures,
// else Alpha8.
Texture2D* GetAttenuationTexture();
// 64 x 64 Alpha8, clamped: 255 at the centre falling to 0 at distance 32.
Texture2D* GetHaloTexture();
// 4 x 4 x 16 Alpha8 alpha-to-coverage slices; null without volume-texture support.
Texture3D* GetDitherMaskTexture();
TextureID GetBlackTextureName();

// The light's attenuation at a normalised distance (0 at the light, 1 at its range): 1 / (25 x + 1),
// faded linearly to 0 from 0.64 to 1, and 0 beyond.
float LightAttenuation(float distance);
} // namespace Tarne
