#pragma once
// Internal calls of Material and the material calls of Renderer. Property names arrive as managed
// strings and are turned into property ids once per call.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Vector2f.h"

namespace Tarne
{
// -1 for null (a name no property has); equal names give equal ids. Names under 256 UTF-16 units
// that fit 255 UTF-8 bytes are converted on the stack, others through a heap copy.
int ScriptingStringToPropertyID(ScriptingStringPtr name);

ScriptingObjectPtr Material_CUSTOM_get_shader(ScriptingObjectPtr self);
void Material_CUSTOM_set_shader(ScriptingObjectPtr self, ScriptingObjectPtr shader);
void Material_CUSTOM_INTERNAL_CALL_SetColor(ScriptingObjectPtr self, ScriptingStringPtr name, const ColorRGBAf* color);
ColorRGBAf Material_CUSTOM_GetColor(ScriptingObjectPtr self, ScriptingStringPtr name);
void Material_CUSTOM_SetTexture(ScriptingObjectPtr self, ScriptingStringPtr name, ScriptingObjectPtr texture);
ScriptingObjectPtr Material_CUSTOM_GetTexture(ScriptingObjectPtr self, ScriptingStringPtr name);
void Material_CUSTOM_INTERNAL_CALL_SetTextureOffset(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                    const Vector2f* offset);
void Material_CUSTOM_INTERNAL_CALL_SetTextureScale(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                   const Vector2f* scale);
void Material_CUSTOM_SetFloat(ScriptingObjectPtr self, ScriptingStringPtr name, float value);
float Material_CUSTOM_GetFloat(ScriptingObjectPtr self, ScriptingStringPtr name);
MonoBoolean Material_CUSTOM_HasProperty(ScriptingObjectPtr self, ScriptingStringPtr name);
void Material_CUSTOM_set_renderQueue(ScriptingObjectPtr self, int queue);
void Material_CUSTOM_Internal_CreateWithShader(ScriptingObjectPtr self, ScriptingObjectPtr shader);
void Material_CUSTOM_Internal_CreateWithMaterial(ScriptingObjectPtr self, ScriptingObjectPtr source);
void Material_CUSTOM_CopyPropertiesFromMaterial(ScriptingObjectPtr self, ScriptingObjectPtr source);

ScriptingObjectPtr Renderer_CUSTOM_get_material(ScriptingObjectPtr self);
void Renderer_CUSTOM_set_material(ScriptingObjectPtr self, ScriptingObjectPtr material);
ScriptingObjectPtr Renderer_CUSTOM_get_sharedMaterial(ScriptingObjectPtr self);
ScriptingArrayPtr Renderer_CUSTOM_get_sharedMaterials(ScriptingObjectPtr self);
void Renderer_CUSTOM_set_sharedMaterials(ScriptingObjectPtr self, ScriptingArrayPtr materials);
ScriptingArrayPtr Renderer_CUSTOM_get_materials(ScriptingObjectPtr self);
void Renderer_CUSTOM_set_materials(ScriptingObjectPtr self, ScriptingArrayPtr materials);
} // namespace Tarne
