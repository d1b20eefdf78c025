#pragma once
// GUI clipping without scissor rectangles: GUI shaders multiply by the alpha of a small clip
// texture whose coordinates are generated from the eye-space vertex position through
// "_GUIClipTextureMatrix". The matrix maps the clip rectangle onto the texture's opaque 14 × 14
// interior, so a clip change is one matrix store and splits no draw call. Main thread only.

#include "Runtime/Textures/GeneratedTextures.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Rectf.h"

#include <cstdint>

namespace Tarne
{
class Texture2D;

// A new hidden texture of that size and format with every pixel written by `fill`, row by row, and
// uploaded (mip maps rebuilt when asked for): the generated textures' builder under the GUI's name.
// Null when the texture cannot be made (logged).
Texture2D* CreateFilledTexture(int width, int height, int32_t format, const TexelFill2D& fill, bool mipMaps);

// Once: the 16 × 16 Alpha8 clip texture (opaque inside, one transparent texel round it, point
// sampled, clamped), bound globally to "_GUIClipTexture" with eye-linear coordinates taken through
// "_GUIClipTextureMatrix". Later calls return at once.
void InitializeGUIClipTexture();
// The clip texture, or null before InitializeGUIClipTexture.
Texture2D* GetGUIClipTexture();
// Forgets the texture (tests that tear down the device and the objects; the next initialize makes
// a new one).
void CleanupGUIClipTexture();

// The matrix for a clip rectangle in the coordinates GUI vertices are given in. The rectangle's
// corners map to 0.0625 and 0.9375; an empty side maps everything to -1, onto the transparent
// border, rather than an infinite scale that becomes NaN on the device for a zero coordinate.
Matrix4x4f GUIClipMatrix(const Rectf& rect);
// Stores GUIClipMatrix(rect) as the current device's built-in "_GUIClipTextureMatrix".
void SetGUIClipRect(const Rectf& rect);
} // namespace Tarne
