#pragma once
// Internal calls of RenderSettings, all static, each on the scene's render settings (nothing
// without a scene). A skybox that is null, destroyed or not a material stores none.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/ColorRGBAf.h"

namespace Tarne
{
void RenderSettings_CUSTOM_set_fog(MonoBoolean value);
void RenderSettings_CUSTOM_INTERNAL_set_fogColor(const ColorRGBAf* value);
void RenderSettings_CUSTOM_set_fogDensity(float value);
void RenderSettings_CUSTOM_INTERNAL_set_ambientLight(const ColorRGBAf* value);
void RenderSettings_CUSTOM_set_haloStrength(float value);
void RenderSettings_CUSTOM_set_flareStrength(float value);
void RenderSettings_CUSTOM_set_skybox(ScriptingObjectPtr value);
} // namespace Tarne
