/*
 * Declares the calls behind texture creation, size queries and pixel writes. A MonoBoolean counts
 * as true when it is not zero.
 */
#pragma once
// Internal calls of Texture, Texture2D and RenderTexture.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/ColorRGBAf.h"

namespace Tarne
{
int Texture_CUSTOM_Internal_GetWidth(ScriptingObjectPtr texture);
int Texture_CUSTOM_Internal_GetHeight(ScriptingObjectPtr texture);
void Texture2D_CUSTOM_Internal_Create(ScriptingObjectPtr self, int width, int height, int format, MonoBoolean mipmap,
                                      MonoBoolean linear);
// The colour is read through the pointer without a null test, so it must point to one.
void Texture2D_CUSTOM_INTERNAL_CALL_SetPixel(ScriptingObjectPtr self, int x, int y, const ColorRGBAf* color);
// Null colors count as an empty array. Raises, and writes nothing, when the texture is not
// readable.
void Texture2D_CUSTOM_SetPixels(ScriptingObjectPtr self, int x, int y, int blockWidth, int blockHeight,
                                ScriptingArrayPtr colors, int mipLevel);
void Texture2D_CUSTOM_Apply(ScriptingObjectPtr self, MonoBoolean updateMipmaps, MonoBoolean makeNoLongerReadable);
int RenderTexture_CUSTOM_Internal_GetWidth(ScriptingObjectPtr texture);
int RenderTexture_CUSTOM_Internal_GetHeight(ScriptingObjectPtr texture);
} // namespace Tarne
