/*
 * Stores a scene's fog, ambient, halo and flare settings and passes them on to the shaders, the
 * device and the lights. Loading binds the light textures, pushes the fog and, depending on the
 * awake mode, refreshes the lights. Later changes follow the same routes: the fog setters go
 * through ApplyFogParams, the strength setters through UpdateAllLightEffects. Ambient light is
 * different, as it is converted and sent only when SetupAmbient is called. The stored colours stay
 * as they were authored and are converted to the active colour space on the way out.
 */
#include "Runtime/Camera/RenderSettings.h"

#include "External/quenbrill/Library/ShaderPass.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightConstants.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/MaterialReference.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Shaders/BuiltinTextures.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/ColorSpace.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tarne
{
namespace
{
// Fog start, end and density the device gets while fog is off: far enough to change nothing.
constexpr float kNoFogStart = 10000.0f;
constexpr float kNoFogEnd = 20000.0f;

void SetGlobalTexture(const FastPropertyName& name, Texture* texture)
{
    // Does nothing while there is no global property sheet.
    if (Quenbrill::PropertySheet* global = Quenbrill::GetGlobalPropertySheet())
        global->SetTexture(name, texture);
}
} // namespace

ColorRGBAf ColorToActiveColorSpace(const ColorRGBAf& color)
{
    if (GetActiveColorSpace() != kLinearColorSpace)
        return color;
    // Alpha is coverage, not light, so it is not converted. An sRGB channel of 0.5 becomes about
    // 0.21.
    return ColorRGBAf(SRGBToLinear(color.r), SRGBToLinear(color.g), SRGBToLinear(color.b), color.a);
}

int GetCurrentFogMode()
{
    return Quenbrill::GetCurrentFogMode();
}

void RenderSettings::InitializeClass()
{
    // Lets data saved with the old field name load into m_AmbientLight.
    if (TransferNameConversions* conversions = TransferNameConversions::Get())
        conversions->AddRenamedField("RenderSettings", "m_Ambient", "m_AmbientLight");
    CreateLightManager();
}

void RenderSettings::PostInitializeClass()
{
    // Awaking a scene's settings binds the attenuation and halo textures the lights take from the
    // built-in set, so the set exists first. Tools that start the classes without graphics have no
    // device to upload to and make none.
    if (IsGfxDevice())
        InitializeBuiltinTextures();
}

void RenderSettings::CleanupClass()
{
    DestroyLightManager();
    // A later start-up (a new device) makes the set anew.
    CleanupBuiltinTextures();
}

RenderSettings::RenderSettings(MemLabelId memLabel, ObjectCreationMode mode) : LevelGameManager(memLabel, mode) {}

void RenderSettings::Reset()
{
    // These defaults repeat the member initialisers in the header, so change both together.
    // Nothing is pushed from here.
    Super::Reset();
    m_AmbientLight = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_Fog = false;
    m_FogMode = 3;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_FogDensity = 0.01f;
    m_SpotCookie = PPtr<Texture2D>();
    m_HaloTexture = PPtr<Texture2D>();
    m_SkyboxMaterial = PPtr<Material>();
}

template <class TransferFunction>
void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order of these calls is the order of the fields in the stored data, so moving one
    // changes the layout. Align follows the one-byte bool so that the colour after it starts on an
    // aligned position.
    transfer.Transfer(m_Fog, "m_Fog", kMetaFlagPlainSetting);
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", kMetaFlagPlainSetting);
    transfer.Transfer(m_FogMode, "m_FogMode", kMetaFlagPlainSetting);
    transfer.Transfer(m_FogDensity, "m_FogDensity", kMetaFlagPlainSetting);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", kMetaFlagPlainSetting);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", kMetaFlagPlainSetting);
    transfer.Transfer(m_AmbientLight, "m_AmbientLight", kMetaFlagPlainSetting);
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", kMetaFlagPlainSetting);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
}

TARNE_IMPLEMENT_TRANSFERS(RenderSettings)

void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // A loaded density of 2.5 becomes 1. Flare strength, fog mode and the fog distances are not
    // limited here.
    m_FogDensity = std::clamp(m_FogDensity, 0.0f, 1.0f);
    m_HaloStrength = std::clamp(m_HaloStrength, 0.0f, 1.0f);
}

void RenderSettings::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    // Not built-in names: looked up per load, since the name table is rebuilt with the shader library.
    const FastPropertyName attenuationName("_LightTextureB0");
    const FastPropertyName haloFalloffName("_HaloFalloff");
    // Needs the built-in set made in PostInitializeClass.
    SetGlobalTexture(attenuationName, GetAttenuationTexture());
    ApplyFogParams();
    // A scene without its own halo texture, or whose reference does not resolve to a texture, gets
    // the built-in one.
    Texture* halo = dynamic_pptr_cast<Texture>(Object::FindObjectInIDMap(m_HaloTexture.GetInstanceID()));
    SetGlobalTexture(haloFalloffName, halo != nullptr ? halo : GetHaloTexture());
    if (IsGfxDevice())
        GetGfxDevice().DisableLights(0);
    // Only bit 0 of the mode counts: mode 2 refreshes the lights, mode 3 does not.
    if ((awakeMode & 1) == 0)
        UpdateAllLightEffects();
}

void RenderSettings::ApplyFogParams() const
{
    // With fog off the device gets neutral values while the members keep theirs, so switching fog
    // on again restores the scene's look.
    const int mode = m_Fog ? m_FogMode : 0;
    // Passes that take the scene's fog read it from the shader language's one store.
    Quenbrill::SetCurrentFogMode(mode);
    const float start = mode == 0 ? kNoFogStart : m_LinearFogStart;
    const float end = mode == 0 ? kNoFogEnd : m_LinearFogEnd;
    const float density = mode == 0 ? 0.0f : m_FogDensity;
    // Each scalar fills all four components, so a shader can read it from whichever one it likes.
    SetBuiltinVector(FastPropertyName("tarne_FogStart"), Vector4f(start, start, start, start));
    SetBuiltinVector(FastPropertyName("tarne_FogEnd"), Vector4f(end, end, end, end));
    SetBuiltinVector(FastPropertyName("tarne_FogDensity"), Vector4f(density, density, density, density));
    // Converted at push time, so after a switch of colour space this vector is out of date until
    // the next call.
    const ColorRGBAf color = ColorToActiveColorSpace(m_FogColor);
    SetBuiltinVector(FastPropertyName("tarne_FogColor"), Vector4f(color.r, color.g, color.b, color.a));
}

void RenderSettings::SetupAmbient() const
{
    // Conversion comes before halving because the sRGB curve is not linear; the other order would
    // give a different colour. In gamma space the default 0.2 is sent as 0.1, and alpha 1 as 0.5.
    const ColorRGBAf c = ColorToActiveColorSpace(m_AmbientLight);
    GetGfxDevice().SetAmbient(ColorRGBAf(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f));
}

float RenderSettings::GetFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    // With the default density 0.01, a distance of 100 gives x = 1 and a factor of about 0.63, and
    // 300 gives x = 3 and about 0.9999. The linear start and end play no part.
    const float x = distance * m_FogDensity;
    return 1.0f - std::exp(-(x * x));
}

Texture* RenderSettings::GetSpotCookie() const
{
    // Looked up as the texture base: the 2D class is only its id here.
    const auto texture2D = [](int instanceID) {
        // An id that resolves to some other kind of texture counts as no cookie.
        Texture* texture = dynamic_pptr_cast<Texture>(Object::FindObjectInIDMap(instanceID));
        return texture != nullptr && texture->IsDerivedFromClassID(Texture2D::kClassID) ? texture : nullptr;
    };
    if (Texture* cookie = texture2D(m_SpotCookie.GetInstanceID()))
        return cookie;
    // Looked up once: the built-in resources keep their instance ids for the process's life.
    static int softID = -1;
    if (softID == -1)
    {
        BuiltinResourceManager& builtins = GetBuiltinResourceManager();
        // Leaves softID at -1, so a call made before the built-in resources are ready does not
        // settle the answer and a later one tries again.
        if (!builtins.IsInitialized())
            return nullptr;
        Object* soft = builtins.GetResource(Texture2D::kClassID, "Soft.psd");
        softID = soft != nullptr ? soft->GetInstanceID() : 0;
    }
    return texture2D(softID);
}

void RenderSettings::UpdateAllLightEffects()
{
    std::vector<Object*> lights;
    Object::FindAllDerivedObjects(Light::kClassID, &lights, false);
    for (Object* object : lights)
    {
        // The cast relies on the search above returning only objects of the Light class or derived
        // from it.
        Light* light = static_cast<Light*>(object);
        light->UpdateHalo();
        light->UpdateFlare();
    }
}

void RenderSettings::SetFog(bool fog)
{
    // Only the switch changes; mode, colour, density and distances are kept for when fog comes
    // back on.
    m_Fog = fog;
    ApplyFogParams();
}

void RenderSettings::SetFogColor(const ColorRGBAf& color)
{
    m_FogColor = color;
    ApplyFogParams();
}

void RenderSettings::SetFogDensity(float density)
{
    // Stored as given, since the 0..1 limit is applied in CheckConsistency and not here.
    m_FogDensity = density;
    ApplyFogParams();
}

void RenderSettings::SetAmbientLight(const ColorRGBAf& color)
{
    // ApplyFogParams does not send the ambient colour; the new value reaches the device at the
    // next SetupAmbient.
    m_AmbientLight = color;
    ApplyFogParams();
}

void RenderSettings::SetFogMode(int mode)
{
    // While fog is off this is only remembered, and the active mode stays 0.
    m_FogMode = mode;
    ApplyFogParams();
}

void RenderSettings::SetLinearFogStart(float start)
{
    m_LinearFogStart = start;
    ApplyFogParams();
}

void RenderSettings::SetLinearFogEnd(float end)
{
    m_LinearFogEnd = end;
    ApplyFogParams();
}

void RenderSettings::SetHaloStrength(float strength)
{
    // Stored before the refresh, so a light that reads the strength while updating sees the new
    // value.
    m_HaloStrength = strength;
    UpdateAllLightEffects();
}

void RenderSettings::SetFlareStrength(float strength)
{
    m_FlareStrength = strength;
    UpdateAllLightEffects();
}

RenderSettings* GetRenderSettings()
{
    // Null also when the slot holds an object of another type, so callers must test the result.
    return dynamic_pptr_cast<RenderSettings>(GetManagerContext().FindManager(ManagerContext::kRenderSettings));
}
} // namespace Tarne
