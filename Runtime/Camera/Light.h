#pragma once
// The component that lights the scene: a spot, directional, point or area light with colour,
// intensity, range, spot angle, an optional cookie, shadow settings, a halo and a lens flare. It
// keeps what the light set-up reads precomputed (final colour, spot cotangent, light texture and
// keyword) and refreshes it after every change; while enabled on an active game object it is
// linked into the light manager's list. Main thread only.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Shaders/BuiltinTextures.h"
#include "Runtime/Utilities/ColorRGBA32.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/IntrusiveList.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <string_view>

namespace Tarne
{
class Texture;

enum LightType : int32_t
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightArea = 3,
};

enum LightRenderMode : int32_t
{
    kLightRenderAuto = 0,
    kLightRenderImportant = 1,
    kLightRenderNotImportant = 2,
};

enum LightmappingMode : int32_t
{
    kLightmappingRealtimeOnly = 0,
    kLightmappingAuto = 1,
    kLightmappingBakedOnly = 2,
};

// What GetLightMatrix maps the world into.
enum LightTextureKind : int32_t
{
    kLightTextureSpot = 0,
    kLightTexturePoint = 1,
    kLightTextureDirectionalCookie = 2,
    kLightTextureDirectional = 3,
};

// Indices of the light keywords: the first five ids of the keyword registry.
enum LightKeyword : int32_t
{
    kLightKeywordSpot = 0,
    kLightKeywordDirectional = 1,
    kLightKeywordDirectionalCookie = 2,
    kLightKeywordPoint = 3,
    kLightKeywordPointCookie = 4,
    kLightKeywordCount = 5,
};

struct ShadowSettings
{
    static constexpr std::string_view kTypeName = "ShadowSettings";

    int32_t m_Type = 0; // 0 no shadows
    int32_t m_Resolution = -1; // -1: the quality level's
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_Softness = 4.0f;
    float m_SoftnessFade = 1.0f;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Type, "m_Type", kMetaFlagPlainSetting);
        transfer.Transfer(m_Resolution, "m_Resolution");
        transfer.Transfer(m_Strength, "m_Strength");
        transfer.Transfer(m_Bias, "m_Bias");
        transfer.Transfer(m_Softness, "m_Softness");
        transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
    }
};

class Light : public Behaviour
{
public:
    static constexpr std::string_view kClassName = "Light";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Behaviour;

    // Registers "OnTransformChanged".
    static void InitializeClass();
    static void CleanupClass() {}

    Light(MemLabelId memLabel, ObjectCreationMode mode);
    ~Light() override;
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(int awakeMode) override;
    // Drops a cookie of the wrong kind (and a non-square spot cookie, with an error); clamps
    // range, spot angle, cookie size, bias, softness and softness fade.
    void CheckConsistency() override;
    void Reset() override;
    TARNE_DECLARE_TRANSFERS();
    void AddToManager() override;
    void RemoveFromManager() override;
    void TransformChanged();

    // --- Setters: each refreshes the precomputed values.
    void SetType(int type);
    void SetColor(const ColorRGBAf& color);
    // Into 0..8.
    void SetIntensity(float intensity);
    // max(0, range); NaN becomes 0.
    void SetRange(float range);
    // Into 1..179 through CheckConsistency.
    void SetSpotAngle(float angle);
    void SetShadowStrength(float strength) { m_Shadows.m_Strength = strength; }
    void SetCookie(PPtr<Texture> cookie);
    void SetFlare(PPtr<Flare> flare);
    void SetCookieSize(float size);
    void SetRenderMode(int mode);
    void SetLightmapping(int mode);
    void SetActuallyLightmapped(bool baked);
    void SetShadowType(int type);
    void SetCullingMask(uint32_t mask);
    void SetDrawHalo(bool drawHalo);

    int GetType() const { return m_Type; }
    const ColorRGBAf& GetColor() const { return m_Color; }
    // Colour × intensity, r, g, b linear in linear colour space.
    const ColorRGBAf& GetFinalColor() const { return m_FinalColor; }
    float GetIntensity() const { return m_Intensity; }
    float GetRange() const { return m_Range; }
    float GetSpotAngle() const { return m_SpotAngle; }
    float GetCookieSize() const { return m_CookieSize; }
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    float GetInvCosHalfSpotAngle() const { return m_InvCosHalfSpotAngle; }
    int GetRenderMode() const { return m_RenderMode; }
    int GetLightmapping() const { return m_Lightmapping; }
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    // Baked only and baked into the lightmaps: the realtime light does nothing.
    bool IsBakedOnly() const { return m_ActuallyLightmapped && m_Lightmapping == kLightmappingBakedOnly; }
    // Automatic and baked: lightmapped objects have it already.
    bool IsBakedAuto() const { return m_ActuallyLightmapped && m_Lightmapping == kLightmappingAuto; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    bool GetDrawHalo() const { return m_DrawHalo; }
    const ShadowSettings& GetShadowSettings() const { return m_Shadows; }
    ShadowSettings& GetShadowSettingsForLoading() { return m_Shadows; }
    bool CastsShadows() const { return m_Shadows.m_Type != 0; }
    int GetShadowResolution() const;
    PPtr<Texture> GetCookie() const { return m_Cookie; }
    bool HasCookie() const;
    PPtr<Flare> GetFlare() const { return m_Flare; }
    int GetLightTextureKind() const { return m_LightTextureKind; }
    int GetLightKeyword() const { return m_KeywordIndex; }
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }

    // Of the game object's transform without scale, refreshed when added, awakened or moved.
    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_WorldToLocal; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    // The transform's direction of (0, 0, -1): towards a directional light.
    Vector3f GetDirectionToLight() const;
    // The transform's (0, 0, 1).
    Vector3f GetForward() const;
    // Normalized screen rectangle, written by the light manager's visible-light pass.
    const Rectf& GetScreenRect() const { return m_ScreenRect; }
    void SetScreenRect(const Rectf& rect) { m_ScreenRect = rect; }

    // Spot: range and angle at least 0.001; point: range at least 1e-8; others always.
    bool IsValidToRender() const;
    // 1 / (squared distance × 25 / range² + 1).
    float AttenuateNormalized(float squaredDistance) const;

    void SetupVertexLight(GfxVertexLight& out) const;
    // Builds the cached record when invalid, then GfxDevice::SetLight.
    void SetLightToDevice(int index);
    // "_LightColor0" = final colour × multiplier; "_LightTexture0" the light texture when it resolves.
    void SetPropsToZaredeDar(float multiplier) const;
    // Clears the five light keywords of the enabled set and enables this light's.
    void SetLightKeyword() const;
    // out = K × worldToLight for the light texture kind; not written for a directional light
    // without a cookie.
    void GetLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const;

    // Recomputes light texture, keyword, final colour and the spot values, then halo and flare.
    void Precalc();
    void UpdateHalo();
    void UpdateFlare();

    ListNode<Light>& GetManagerLink() { return m_ManagerLink; }

private:
    void RefreshTransform();
    void Changed(); // invalidate, Precalc, and tell the manager when added
    bool IsEnabledAndActive() const;

    ListNode<Light> m_ManagerLink{this};
    Matrix4x4f m_WorldToLocal;
    Vector3f m_WorldPosition = Vector3f(0, 0, 0);
    ShadowSettings m_Shadows;
    ColorRGBAf m_Color = ColorRGBAf(1, 1, 1, 1);
    ColorRGBAf m_FinalColor = ColorRGBAf(1, 1, 1, 1);
    PPtr<Flare> m_Flare;
    PPtr<Texture> m_Cookie;
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    float m_CookieSize = 10.0f;
    float m_CotanHalfSpotAngle = 3.7320509f;
    float m_InvCosHalfSpotAngle = 1.0352762f;
    int32_t m_RenderMode = kLightRenderAuto;
    int32_t m_Lightmapping = kLightmappingAuto;
    int32_t m_Type = kLightPoint;
    bool m_DrawHalo = false;
    bool m_ActuallyLightmapped = false;
    int m_LightTextureID = 0; // instance id: cookie, attenuation or spot texture
    int32_t m_LightTextureKind = kLightTexturePoint;
    int32_t m_KeywordIndex = kLightKeywordDirectional;
    int m_HaloHandle = 0;
    int m_FlareHandle = -1;
    mutable GfxVertexLight m_DeviceLight;
    mutable bool m_DeviceLightValid = false;
    Rectf m_ScreenRect = Rectf(0, 0, 0, 0);
};

// 25 / range².
float LightAttenuationQuadratic(float range);
// x: a squared normalized distance. 1 / (25x + 1), fading to 0 between 0.64 and 1.
// The built-in attenuation texture samples it (one definition, the shader side's).
inline float LightAttenuationFalloff(float x)
{
    return LightAttenuation(x);
}
// Each channel clamped to 0..1, times 255, rounded.
ColorRGBA32 ToColorRGBA32(const ColorRGBAf& color);
// The render settings' ambient colour in the active colour space.
ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color);
} // namespace Tarne
