/*
 * Turns a light's stored settings and its transform into the values that rendering reads, and
 * keeps its entries with the light, halo and flare managers in step. Loading and changed settings
 * lead to Precalc, which picks the light texture and keyword, derives the final colour and the
 * spot terms, and then refreshes halo and flare from them. The record for the graphics device is
 * cached apart from this: changes to its inputs clear m_DeviceLightValid, and SetLightToDevice
 * rebuilds it on the next use. A halo handle of 0 and a flare handle of -1 mean that none is held.
 */
#include "Runtime/Camera/Light.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CullingMaskBits.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LightConstants.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Shaders/BuiltinTextures.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MathConstants.h"
#include "Runtime/Utilities/MatrixKernels.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
constexpr int kLightSerializedVersion = 3;
constexpr float kMaxIntensity = 8.0f;
constexpr float kMinSpotAngle = 1.0f;
constexpr float kMaxSpotAngle = 179.0f;
// Layer bits whose colliders never hide a light's flare.
constexpr uint32_t kFlareIgnoredLayers = 6;
// The light matrix divides by the cookie size, which may be stored as 0.
constexpr float kMinCookieSizeInMatrix = 1e-4f;

Texture* ResolveTexture(int instanceID)
{
    // Textures are held by instance id and looked up at each use, so one that has been destroyed
    // gives null here instead of a dangling pointer.
    return dynamic_pptr_cast<Texture>(Object::FindObjectInIDMap(instanceID));
}

const FastPropertyName& LightColorName()
{
    // Can be kept for good because it is a built-in name, handed to SetBuiltinVector; the light
    // texture's name below cannot.
    static const FastPropertyName name("_LightColor0");
    return name;
}

// Looked up per use: the name table is rebuilt when the shader library restarts, and an ordinary
// (not built-in) name kept from before matches nothing afterwards.
FastPropertyName LightTextureName()
{
    return FastPropertyName("_LightTexture0");
}
} // namespace

float LightAttenuationQuadratic(float range)
{
    // Range 10 gives 25 / 100 = 0.25. The range must not be 0, or the result is infinite;
    // IsValidToRender turns such spot and point lights down.
    return 25.0f / (range * range);
}

ColorRGBA32 ToColorRGBA32(const ColorRGBAf& color)
{
    // The clamp comes before the cast, since a float outside 0..255 would not fit the byte: 1.5
    // gives 255, and 0.5 gives 127.5, which lround takes to 128.
    const auto byte = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    return ColorRGBA32(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color)
{
    return ColorToActiveColorSpace(color);
}

void Light::InitializeClass()
{
    // The receiver is cast without a check, which holds because the callback is registered under
    // this class's own id.
    GetMessageHandler().RegisterMessageCallback(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData&) { static_cast<Light*>(receiver)->TransformChanged(); }, kMessageInt);
}

Light::Light(MemLabelId memLabel, ObjectCreationMode mode) : Behaviour(memLabel, mode)
{
    // Stands until RefreshTransform first finds a transform to read.
    m_WorldToLocal.SetIdentity();
}

Light::~Light()
{
    if (m_ManagerLink.IsInList())
        if (LightManager* manager = GetLightManagerPtr())
            manager->RemoveLight(*this);
    // Also run when the manager is already gone, so that the list never keeps a node inside a
    // destroyed light.
    m_ManagerLink.RemoveFromList();
}

template <class TransferFunction>
void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order, names and version below are the stored layout. Derived values are not stored;
    // AwakeFromLoad rebuilds them through Precalc.
    transfer.SetVersion(kLightSerializedVersion);
    transfer.Transfer(m_Type, "m_Type", kMetaFlagPlainSetting);
    transfer.Transfer(m_Color, "m_Color", kMetaFlagPlainSetting);
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range", kMetaFlagPlainSetting);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", kMetaFlagPlainSetting);
    transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", kMetaFlagPlainSetting);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped");
    // The two bools before this take a byte each; aligning puts the flare reference back on a
    // boundary, and readers and writers must agree on it.
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    // The mask travels through a temporary wrapper: it carries the current bits in for a write,
    // and the copy back afterwards takes over what a read has put there.
    CullingMaskBits mask{m_CullingMask};
    transfer.Transfer(mask, "m_CullingMask");
    m_CullingMask = mask.m_Bits;
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
}

TARNE_IMPLEMENT_TRANSFERS(Light)

void Light::Reset()
{
    Super::Reset();
    m_Shadows = ShadowSettings();
    m_Color = ColorRGBAf(1, 1, 1, 1);
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    m_Lightmapping = kLightmappingAuto;
    // These two are the values for the 30 degree angle set above: cot 15° = 3.732 and 1 / cos 15°
    // = 1.035. Changing the default angle means changing them and the member initialisers as well.
    m_CotanHalfSpotAngle = 3.7320509f;
    m_InvCosHalfSpotAngle = 1.0352762f;
    m_RenderMode = kLightRenderAuto;
    m_DrawHalo = false;
    m_Type = kLightPoint;
    m_CullingMask = 0xFFFFFFFFu;
    m_DeviceLightValid = false;
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    // A cookie that does not resolve is left assigned, as its kind cannot be judged. One that
    // resolves must be a cube map for a point light and anything but a cube map for the other
    // types; a 256 × 128 texture on a spot light is dropped with the error.
    if (const Texture* cookie = ResolveTexture(m_Cookie.GetInstanceID()))
    {
        const bool cube = cookie->GetDimension() == kTexDimCUBE;
        bool keep = m_Type == kLightPoint ? cube : !cube;
        if (keep && m_Type == kLightSpot && cookie->GetDataWidth() != cookie->GetDataHeight())
        {
            ErrorAtLine("Spotlight cookies must be square (width and height must be equal)", __LINE__,
                        GetInstanceID());
            keep = false;
        }
        if (!keep)
            m_Cookie = PPtr<Texture>();
    }
    // With 0 as the first argument, std::max returns 0 for NaN too, because the comparison with
    // NaN is false.
    m_Range = std::max(0.0f, m_Range);
    m_SpotAngle = std::clamp(m_SpotAngle, kMinSpotAngle, kMaxSpotAngle);
    m_CookieSize = std::max(0.0f, m_CookieSize);
    ShadowSettings& s = m_Shadows;
    s.m_Bias = s.m_Bias < 0.0f ? 0.0f : std::min(s.m_Bias, 10.0f);
    s.m_Softness = s.m_Softness < 1.0f ? 1.0f : std::min(s.m_Softness, 8.0f);
    s.m_SoftnessFade = s.m_SoftnessFade < 0.1f ? 0.1f : std::min(s.m_SoftnessFade, 5.0f);
}

bool Light::IsEnabledAndActive() const
{
    return GetEnabled() && IsActive();
}

void Light::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    if ((awakeMode & 1) == 0 && IsEnabledAndActive())
    {
        // The position has to be read first: the manager, the halo and the flare are brought up to
        // date from it.
        RefreshTransform();
        if (LightManager* manager = GetLightManagerPtr())
        {
            manager->LightMoved(*this);
            if (m_ManagerLink.IsInList())
                manager->LightChanged(*this);
        }
        UpdateHalo();
        UpdateFlare();
    }
    // Done for a disabled light as well, so its derived values already match the loaded settings
    // when it is enabled later.
    m_DeviceLightValid = false;
    Precalc();
}

void Light::AddToManager()
{
    // Moves made while the light was not added did not refresh the cached position, so it is read
    // again before the halo and flare are placed with it.
    RefreshTransform();
    if (LightManager* manager = GetLightManagerPtr())
        manager->AddLight(*this);
    UpdateHalo();
    UpdateFlare();
}

void Light::RemoveFromManager()
{
    if (m_ManagerLink.IsInList())
        if (LightManager* manager = GetLightManagerPtr())
            manager->RemoveLight(*this);
    m_ManagerLink.RemoveFromList();
    if (m_HaloHandle != 0)
    {
        if (HaloManager* halos = GetHaloManager())
            halos->DeleteHalo(m_HaloHandle);
        // Forgotten even when the halo manager is gone, so that enabling the light again asks for
        // a new halo instead of using a dead handle.
        m_HaloHandle = 0;
    }
    if (m_FlareHandle != -1)
    {
        FlareManager::Get().DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

void Light::TransformChanged()
{
    // A light that is not added only drops its device record; AddToManager reads the transform
    // later. For an added one, Precalc is what carries the halo and flare to the new position.
    if (IsAddedToManager())
    {
        RefreshTransform();
        if (LightManager* manager = GetLightManagerPtr())
            manager->LightMoved(*this);
        Precalc();
    }
    m_DeviceLightValid = false;
}

void Light::RefreshTransform()
{
    GameObject* go = GetGameObjectPtr();
    const Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    // Without a game object or transform the last known matrix and position stay in use.
    if (transform == nullptr)
        return;
    m_WorldToLocal = transform->GetWorldToLocalMatrixNoScale();
    m_WorldPosition = transform->GetPosition();
}

Vector3f Light::GetDirectionToLight() const
{
    // Asks the transform directly rather than the cached matrix, so the answer is current even for
    // a light that is not added.
    GameObject* go = GetGameObjectPtr();
    const Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    return transform != nullptr ? transform->TransformDirection(Vector3f(0, 0, -1)) : Vector3f(0, 0, -1);
}

Vector3f Light::GetForward() const
{
    GameObject* go = GetGameObjectPtr();
    const Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    return transform != nullptr ? transform->TransformDirection(Vector3f(0, 0, 1)) : Vector3f(0, 0, 1);
}

void Light::Changed()
{
    m_DeviceLightValid = false;
    // Runs before the manager is told, so the derived values are already the new ones at that
    // point.
    Precalc();
    if (m_ManagerLink.IsInList())
        if (LightManager* manager = GetLightManagerPtr())
            manager->LightChanged(*this);
}

void Light::SetType(int type)
{
    m_Type = type;
    Changed();
}

void Light::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    Changed();
}

void Light::SetIntensity(float intensity)
{
    m_Intensity = std::clamp(intensity, 0.0f, kMaxIntensity);
    Changed();
}

void Light::SetRange(float range)
{
    // NaN fails the comparison and stores 0.
    m_Range = range > 0.0f ? range : 0.0f;
    m_DeviceLightValid = false;
    Precalc();
}

void Light::SetSpotAngle(float angle)
{
    m_SpotAngle = angle;
    // This is the whole check, not just the angle clamp: 200 becomes 179, and a cookie that no
    // longer suits the light's type is dropped too.
    CheckConsistency();
    m_DeviceLightValid = false;
    Precalc();
}

void Light::SetCookie(PPtr<Texture> cookie)
{
    if (cookie == m_Cookie)
        return;
    m_Cookie = cookie;
    // May clear the cookie just assigned, such as a flat texture on a point light; Precalc then
    // falls back to the default texture. The device record holds nothing of the cookie and stays
    // valid.
    CheckConsistency();
    Precalc();
}

void Light::SetFlare(PPtr<Flare> flare)
{
    if (flare == m_Flare)
        return;
    m_Flare = flare;
    // A disabled light holds no flare, so the new one is only remembered here and is created by
    // AddToManager.
    if (IsEnabledAndActive())
        UpdateFlare();
}

void Light::SetCookieSize(float size)
{
    m_CookieSize = std::max(0.0f, size);
    // GetLightMatrix reads the size itself, so the device record need not be rebuilt.
    Precalc();
}

void Light::SetRenderMode(int mode)
{
    m_RenderMode = mode;
    Changed();
}

void Light::SetLightmapping(int mode)
{
    m_Lightmapping = mode;
    Changed();
}

void Light::SetActuallyLightmapped(bool baked)
{
    m_ActuallyLightmapped = baked;
    Changed();
}

void Light::SetShadowType(int type)
{
    m_Shadows.m_Type = type;
    Changed();
}

void Light::SetCullingMask(uint32_t mask)
{
    m_CullingMask = mask;
    Changed();
}

void Light::SetDrawHalo(bool drawHalo)
{
    m_DrawHalo = drawHalo;
    UpdateHalo();
}

int Light::GetShadowResolution() const
{
    if (m_Shadows.m_Resolution != -1)
        return m_Shadows.m_Resolution;
    const QualitySettings* quality = GetQualitySettings();
    // Falls back to 0 when there are no quality settings to ask.
    return quality != nullptr ? quality->GetCurrentLevel().shadowResolution : 0;
}

bool Light::HasCookie() const
{
    // A reference whose texture is not loaded counts as no cookie, the same test Precalc uses to
    // choose the keyword.
    return ResolveTexture(m_Cookie.GetInstanceID()) != nullptr;
}

bool Light::IsValidToRender() const
{
    switch (m_Type)
    {
    case kLightSpot: return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
    case kLightPoint: return m_Range >= 1e-8f;
    default: return true;
    }
}

float Light::AttenuateNormalized(float squaredDistance) const
{
    // Gives 1 at the light and does not reach 0 at the range: for range 10 and distance 10 it is 1
    // / (100 × 0.25 + 1) = 1/26, about 0.04.
    return 1.0f / (squaredDistance * LightAttenuationQuadratic(m_Range) + 1.0f);
}

void Light::SetupVertexLight(GfxVertexLight& out) const
{
    out.color = m_FinalColor;
    out.range = m_Range;
    out.type = m_Type;
    switch (m_Type)
    {
    case kLightSpot:
    case kLightPoint:
    {
        // A w of 1 marks a position; the directional case below stores a direction with w 0. A
        // spot angle of -1 tells that the light has no cone.
        out.position = Vector4f(m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1.0f);
        out.quadAtten = LightAttenuationQuadratic(m_Range);
        if (m_Type == kLightSpot)
        {
            const Vector3f forward = GetForward();
            out.spotDirection = Vector4f(forward.x, forward.y, forward.z, 0.0f);
            out.spotAngle = m_SpotAngle;
        }
        else
        {
            out.spotDirection = Vector4f(1, 0, 0, 0);
            out.spotAngle = -1.0f;
        }
        break;
    }
    case kLightDirectional:
    {
        const Vector3f forward = GetForward();
        // This is the way the light travels, the opposite of GetDirectionToLight.
        out.position = Vector4f(forward.x, forward.y, forward.z, 0.0f);
        out.spotDirection = Vector4f(1, 0, 0, 0);
        out.quadAtten = 0.0f;
        out.spotAngle = -1.0f;
        break;
    }
    // Only colour, range and type are filled in for an area light; the other fields keep what the
    // caller's record held.
    case kLightArea: break;
    default: ErrorAtLine("Unsupported light type", __LINE__, GetInstanceID()); break;
    }
}

void Light::SetLightToDevice(int index)
{
    // The record is shared by all device slots, since the index is not part of it. A new setter
    // that changes anything SetupVertexLight reads must clear the flag, or the old light goes on
    // being sent.
    if (!m_DeviceLightValid)
    {
        SetupVertexLight(m_DeviceLight);
        m_DeviceLightValid = true;
    }
    GetGfxDevice().SetLight(index, m_DeviceLight);
}

void Light::SetPropsToZaredeDar(float multiplier) const
{
    const ColorRGBAf& c = m_FinalColor;
    const Vector4f color(c.r * multiplier, c.g * multiplier, c.b * multiplier, c.a * multiplier);
    SetBuiltinVector(LightColorName(), color);
    // Without a texture, as for a directional light with no cookie, the global property is left as
    // it was.
    if (Texture* texture = ResolveTexture(m_LightTextureID))
        if (Quenbrill::PropertySheet* global = Quenbrill::GetGlobalPropertySheet())
            global->SetTexture(LightTextureName(), texture);
}

void Light::SetLightKeyword() const
{
    // The keywords exclude one another, so the one a previous light enabled has to go before this
    // light's is set.
    for (int k = 0; k < kLightKeywordCount; ++k)
        g_ShaderKeywords.Disable(k);
    g_ShaderKeywords.Enable(m_KeywordIndex);
}

void Light::GetLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const
{
    Matrix4x4f k;
    switch (m_LightTextureKind)
    {
    case kLightTextureSpot:
    {
        Matrix4x4f projection;
        projection.SetIdentity();
        // Makes w = 2 × tan(half angle) × z / range, so that dividing by w cancels the range and
        // puts the cone's edge at 0.5. With a 90 degree angle and x = z, that is x / (2z) = 0.5;
        // the centre is at 0.
        projection.Get(3, 2) = 2.0f / m_CotanHalfSpotAngle;
        projection.Get(3, 3) = 0.0f;
        Matrix4x4f scale;
        scale.SetScale(Vector3f(1.0f / m_Range, 1.0f / m_Range, 1.0f / m_Range));
        MultiplyMatrices4x4(projection, scale, k);
        break;
    }
    // Distances become fractions of the range: with range 10, a point 5 away ends up at length
    // 0.5.
    case kLightTexturePoint: k.SetScale(Vector3f(1.0f / m_Range, 1.0f / m_Range, 1.0f / m_Range)); break;
    case kLightTextureDirectionalCookie:
    {
        // The floor keeps the division finite: a size of 0 gives 10000 instead of infinity.
        const float inverse = 1.0f / std::max(m_CookieSize, kMinCookieSizeInMatrix);
        k.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        // The z factor of 0 drops the depth along the light, so the cookie looks the same at any
        // distance.
        k.Scale(Vector3f(inverse, inverse, 0.0f));
        break;
    }
    default: return;
    }
    MultiplyMatrices4x4(k, worldToLight, out);
}

void Light::Precalc()
{
    Texture* cookie = ResolveTexture(m_Cookie.GetInstanceID());
    switch (m_Type)
    {
    case kLightSpot:
    {
        Texture* texture = cookie;
        // A spot light always samples a texture for its cone, so the render settings' one stands
        // in for a missing cookie. That is why one keyword serves both cases, while directional
        // and point lights have a separate cookie keyword.
        if (texture == nullptr)
            if (const RenderSettings* settings = GetRenderSettings())
                texture = settings->GetSpotCookie();
        m_LightTextureID = texture != nullptr ? texture->GetInstanceID() : 0;
        m_LightTextureKind = kLightTextureSpot;
        m_KeywordIndex = kLightKeywordSpot;
        break;
    }
    case kLightDirectional:
        m_LightTextureID = cookie != nullptr ? cookie->GetInstanceID() : 0;
        m_LightTextureKind = cookie != nullptr ? kLightTextureDirectionalCookie : kLightTextureDirectional;
        m_KeywordIndex = cookie != nullptr ? kLightKeywordDirectionalCookie : kLightKeywordDirectional;
        break;
    case kLightPoint:
    {
        Texture* texture = cookie != nullptr ? cookie : GetAttenuationTexture();
        m_LightTextureID = texture != nullptr ? texture->GetInstanceID() : 0;
        m_LightTextureKind = kLightTexturePoint;
        m_KeywordIndex = cookie != nullptr ? kLightKeywordPointCookie : kLightKeywordPoint;
        break;
    }
    default: break;
    }

    ColorRGBAf color = ColorToActiveColorSpace(m_Color);
    m_FinalColor = ColorRGBAf(color.r * m_Intensity, color.g * m_Intensity, color.b * m_Intensity,
                              color.a * m_Intensity);

    // Half the cone angle in radians: 30 degrees gives 0.2618, a cotangent of 3.732. The 1..179
    // clamp keeps the half angle within 0.5..89.5 degrees, where neither the sine nor the cosine
    // is 0.
    const float half = m_SpotAngle * 0.5f / 360.0f * 2.0f * kPI;
    m_CotanHalfSpotAngle = std::cos(half) / std::sin(half);
    m_InvCosHalfSpotAngle = 1.0f / std::cos(half);

    // Last, because the flare is given the final colour computed above.
    UpdateHalo();
    UpdateFlare();
}

void Light::UpdateHalo()
{
    HaloManager* halos = GetHaloManager();
    if (m_DrawHalo && IsEnabledAndActive() && halos != nullptr)
    {
        const RenderSettings* settings = GetRenderSettings();
        const float s = settings != nullptr ? settings->GetHaloStrength() : 0.0f;
        if (m_HaloHandle == 0)
            m_HaloHandle = halos->AddHalo();
        // No halo could be had; the handle stays 0, so the next update tries again.
        if (m_HaloHandle == 0)
            return;
        // Uses the colour as set, not the converted final one. With strength 0.5, intensity 1 and
        // white, k is 0.5, each channel becomes 128, and a range of 10 gives a halo size of 5.
        const float k = s * m_Intensity * m_Color.a;
        const ColorRGBA32 color = ToColorRGBA32(ColorRGBAf(m_Color.r * k, m_Color.g * k, m_Color.b * k, m_Color.a * k));
        halos->UpdateHalo(m_HaloHandle, m_WorldPosition, color, s * m_Range, 1u << GetGameObject().GetLayer());
    }
    else if (m_HaloHandle != 0)
    {
        if (halos != nullptr)
            halos->DeleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
}

void Light::UpdateFlare()
{
    FlareManager& flares = FlareManager::Get();
    if (m_Flare.Deref() != nullptr && IsEnabledAndActive())
    {
        const bool infinite = m_Type == kLightDirectional;
        // A directional light has no place in the scene, so its direction goes in the position
        // argument and the infinite flag says how to read it.
        const Vector3f position = infinite ? GetForward() : m_WorldPosition;
        if (m_FlareHandle == -1)
            m_FlareHandle = flares.AddFlare();
        const RenderSettings* settings = GetRenderSettings();
        // Without render settings the strength is 1, whereas the halo above falls back to 0. The
        // layer is passed as a bit: layer 8 becomes 256.
        flares.UpdateFlare(m_FlareHandle, m_Flare.GetInstanceID(), position, infinite,
                           settings != nullptr ? settings->GetFlareStrength() : 1.0f, m_FinalColor,
                           1u << GetGameObject().GetLayer(), kFlareIgnoredLayers);
    }
    else if (m_FlareHandle != -1)
    {
        flares.DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}
} // namespace Tarne
