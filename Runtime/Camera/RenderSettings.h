#pragma once
// The scene-wide lighting look: fog, ambient light, skybox material, halo and flare strength, the
// halo falloff texture and the default spot cookie. One per scene, in manager slot 18. It pushes
// fog into the device's built-in values whenever fog changes and answers the render loops'
// questions (ambient for the device, fog factor at a distance, the spot cookie). Its class phases
// own the light manager. Main thread only.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/ColorRGBAf.h"

#include <string_view>

namespace Tarne
{
class Material;
class Texture;
class Texture2D;

class RenderSettings : public LevelGameManager
{
public:
    static constexpr std::string_view kClassName = "RenderSettings";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = LevelGameManager;

    // Registers the old field name "m_Ambient" and creates the light manager.
    static void InitializeClass();
    // Makes the built-in textures that AwakeFromLoad binds.
    static void PostInitializeClass();
    static void CleanupClass();

    RenderSettings(MemLabelId memLabel, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int awakeMode) override;
    // Fog density and halo strength into 0..1.
    void CheckConsistency() override;
    void Reset() override;
    TARNE_DECLARE_TRANSFERS();

    // Each stores, then ApplyFogParams.
    void SetFog(bool fog);
    void SetFogColor(const ColorRGBAf& color);
    void SetFogDensity(float density);
    void SetAmbientLight(const ColorRGBAf& color);
    void SetFogMode(int mode);
    void SetLinearFogStart(float start);
    void SetLinearFogEnd(float end);
    // Each stores, then UpdateAllLightEffects.
    void SetHaloStrength(float strength);
    void SetFlareStrength(float strength);
    void SetSkyboxMaterial(PPtr<Material> material) { m_SkyboxMaterial = material; }
    void SetSpotCookie(PPtr<Texture2D> cookie) { m_SpotCookie = cookie; }
    void SetHaloTexture(PPtr<Texture2D> texture) { m_HaloTexture = texture; }

    bool GetFog() const { return m_Fog; }
    int GetFogMode() const { return m_FogMode; }
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    float GetFogDensity() const { return m_FogDensity; }
    float GetLinearFogStart() const { return m_LinearFogStart; }
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    PPtr<Material> GetSkyboxMaterial() const { return m_SkyboxMaterial; }
    PPtr<Texture2D> GetSpotCookieReference() const { return m_SpotCookie; }
    PPtr<Texture2D> GetHaloTextureReference() const { return m_HaloTexture; }

    // The fog mode (0 when fog is off), the device's fog start, end, density and colour.
    void ApplyFogParams() const;
    // The ambient colour in the active colour space, halved, to the device.
    void SetupAmbient() const;
    // 0 without fog, else 1 - exp(-(distance × density)²) whatever the mode.
    float GetFogFactor(float distance) const;
    // m_SpotCookie, else the built-in "Soft.psd"; null when neither exists.
    Texture* GetSpotCookie() const;
    // Every light refreshes its halo and flare.
    static void UpdateAllLightEffects();

private:
    ColorRGBAf m_AmbientLight = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    float m_HaloStrength = 0.5f;
    float m_FlareStrength = 1.0f;
    bool m_Fog = false;
    int m_FogMode = 3;
    ColorRGBAf m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    float m_LinearFogStart = 0.0f;
    float m_LinearFogEnd = 300.0f;
    float m_FogDensity = 0.01f;
    PPtr<Texture2D> m_SpotCookie;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Material> m_SkyboxMaterial;
};

// Context slot 18; null when no scene is loaded.
RenderSettings* GetRenderSettings();
// The fog mode ApplyFogParams stored last: passes that take the scene's fog read it.
int GetCurrentFogMode();
// The colour with r, g, b from sRGB to linear when the active colour space is linear.
ColorRGBAf ColorToActiveColorSpace(const ColorRGBAf& color);
} // namespace Tarne
