/*
 * Applies the managed RenderSettings setters to the current render settings object. Each setter
 * looks that object up again and drops the value if there is none, so nothing is queued for a
 * scene loaded later. Colors arrive by pointer and are read only once the object is found.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/RenderSettingsBindings.h"

#include "Runtime/BaseClasses/EngineClassTable.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"

namespace Tarne
{
void RenderSettings_CUSTOM_set_fog(MonoBoolean value)
{
    // Any nonzero byte counts as true.
    if (RenderSettings* settings = GetRenderSettings())
        settings->SetFog(value != 0);
}

void RenderSettings_CUSTOM_INTERNAL_set_fogColor(const ColorRGBAf* value)
{
    if (RenderSettings* settings = GetRenderSettings())
        settings->SetFogColor(*value);
}

void RenderSettings_CUSTOM_set_fogDensity(float value)
{
    if (RenderSettings* settings = GetRenderSettings())
        settings->SetFogDensity(value);
}

void RenderSettings_CUSTOM_INTERNAL_set_ambientLight(const ColorRGBAf* value)
{
    if (RenderSettings* settings = GetRenderSettings())
        settings->SetAmbientLight(*value);
}

void RenderSettings_CUSTOM_set_haloStrength(float value)
{
    if (RenderSettings* settings = GetRenderSettings())
        settings->SetHaloStrength(value);
}

void RenderSettings_CUSTOM_set_flareStrength(float value)
{
    if (RenderSettings* settings = GetRenderSettings())
        settings->SetFlareStrength(value);
}

void RenderSettings_CUSTOM_set_skybox(ScriptingObjectPtr value)
{
    if (RenderSettings* settings = GetRenderSettings())
    {
        // The class check comes before the reference is built, because FromInstanceID receives
        // only a number and no type.
        const Object* material = Scripting::ToNativeObjectOfClass(value, EngineClassID("Material"));
        // The settings store a reference by instance ID; 0 clears the skybox.
        settings->SetSkyboxMaterial(PPtr<Material>::FromInstanceID(material != nullptr ? material->GetInstanceID() : 0));
    }
}
} // namespace Tarne
