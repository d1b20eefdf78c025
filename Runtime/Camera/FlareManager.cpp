/*
 * Keeps a list of lens-flare sources and, for each registered camera, a fade value per source,
 * then draws the lit ones as textured quads. A source is named by its index in m_Sources, which is
 * also its index in each camera's fade vector, so AddFlare and AddCamera keep the two equally
 * long. FlareLayer registers and removes the camera found on its game object. For a frame,
 * RenderFlares lets Update step the fades from the on-screen and ray tests in Visibility, and
 * BuildFlareVertices then lays out the quads in camera space.
 */
#include "Runtime/Camera/FlareManager.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/Ray.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
constexpr float kFadeInPerSecond = 3.0f;
constexpr float kDirectionalRayLength = 10000.0f;
// These channels match FlareVertex member for member. BuildFlareVertices writes that struct
// straight into the chunk requested with this mask, so the two have to change together.
constexpr uint32_t kFlareChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

bool InsideViewport(const Vector3f& v)
{
    return v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
}

// 0 or 1: whether the source shows on the camera now.
float Visibility(const Camera& camera, const FlareSource& source)
{
    const Vector3f eye = camera.GetPosition();
    Ray ray;
    ray.origin = eye;
    float distance = kDirectionalRayLength;
    if (source.directional)
    {
        if (!InsideViewport(camera.WorldToViewportPoint(eye + source.position)))
            return 0.0f;
        ray.direction = -source.position;
    }
    else
    {
        const Vector3f v = camera.WorldToViewportPoint(source.position);
        // The negated less-than also rejects a NaN depth, besides one at or past the far plane.
        if (!(v.z < camera.GetFar()) || !InsideViewport(v))
            return 0.0f;
        const Vector3f toSource = source.position - eye;
        distance = Magnitude(toSource);
        // A source exactly at the eye would divide zero by zero, so a fixed unit vector stands in
        // for its direction.
        ray.direction = distance > 0.0f ? toSource / distance : Vector3f(0, 0, 1);
    }
    // The physics manager answers through its game-manager query; without one nothing hides.
    GameManager* physics = dynamic_pptr_cast<GameManager>(GetManagerContext().FindManager(ManagerContext::kPhysicsManager));
    if (physics == nullptr)
        return 1.0f;
    // The ray ends at the source, so colliders beyond it don't count. The mask is the complement:
    // ignoreLayers 0x4 tests every layer except bit 2.
    return physics->ManagerQuery(ray, distance, int(~source.ignoreLayers)) ? 0.0f : 1.0f;
}
} // namespace

FlareManager& FlareManager::Get()
{
    static FlareManager manager;
    return manager;
}

int FlareManager::AddFlare()
{
    // Handles are plain indices, so slots are reused but never removed. The fade left by the
    // slot's last owner is cleared for each camera, or the new flare would start partly lit.
    for (size_t i = 0; i < m_Sources.size(); ++i)
        if (!m_Sources[i].used)
        {
            m_Sources[i].used = true;
            for (auto& [camera, fades] : m_Fades)
                fades[i] = 0.0f;
            return int(i);
        }
    // A fresh source ignores all layers by default, so Update skips it and its fade stays 0 until
    // UpdateFlare supplies real masks.
    FlareSource source;
    source.used = true;
    m_Sources.push_back(source);
    for (auto& [camera, fades] : m_Fades)
        fades.push_back(0.0f);
    return int(m_Sources.size() - 1);
}

void FlareManager::UpdateFlare(int handle, int flareInstanceID, const Vector3f& position, bool directional,
                               float brightness, const ColorRGBAf& color, uint32_t layers, uint32_t ignoreLayers)
{
    if (handle < 0 || size_t(handle) >= m_Sources.size())
        return;
    FlareSource& source = m_Sources[size_t(handle)];
    source.flareInstanceID = flareInstanceID;
    source.position = position;
    source.directional = directional;
    source.brightness = brightness;
    source.color = color;
    source.layers = layers;
    source.ignoreLayers = ignoreLayers;
}

void FlareManager::DeleteFlare(int handle)
{
    // Erasing the slot would shift the later ones, and handles already given out would name other
    // sources.
    if (handle >= 0 && size_t(handle) < m_Sources.size())
        m_Sources[size_t(handle)].used = false;
}

void FlareManager::AddCamera(const Camera& camera)
{
    m_Fades[&camera].assign(m_Sources.size(), 0.0f);
}

void FlareManager::RemoveCamera(const Camera& camera)
{
    m_Fades.erase(&camera);
}

const std::vector<float>* FlareManager::GetFades(const Camera& camera) const
{
    const auto found = m_Fades.find(&camera);
    return found != m_Fades.end() ? &found->second : nullptr;
}

void FlareManager::Update(const Camera& camera, bool playing, float deltaTime)
{
    const auto found = m_Fades.find(&camera);
    if (found == m_Fades.end())
        return;
    std::vector<float>& fades = found->second;
    // Playing with a delta of 0.1, a step is 0.3 in and 0.15 out: four steps to full, seven back
    // to zero. When not playing, one step covers the whole range either way.
    const float fadeIn = playing ? kFadeInPerSecond * deltaTime : kFadeInPerSecond;
    const float fadeOut = fadeIn * 0.5f;
    for (size_t i = 0; i < m_Sources.size() && i < fades.size(); ++i)
    {
        const FlareSource& source = m_Sources[i];
        // A source whose own layer is in its ignore mask is passed over, for example layers 0x4
        // with ignoreLayers 0x4. Its fade then keeps its last value.
        if (!source.used || (source.layers & ~source.ignoreLayers) == 0)
            continue;
        const float target = Visibility(camera, source);
        float& f = fades[i];
        if (f < target)
            f = std::min(f + fadeIn, 1.0f);
        else if (f > target)
            f = std::max(f - fadeOut, 0.0f);
    }
}

void FlareManager::RenderFlares()
{
    Shader* shader = nullptr;
    Material* material = m_Material.Get(shader);
    if (material == nullptr)
        return;
    const RenderManager* renderManager = GetRenderManagerPtr();
    const Camera* camera = renderManager != nullptr ? renderManager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return;
    const TimeManager* time = GetTimeManager();
    // Each call advances the fades by one step, so the fade speed holds when this runs once per
    // camera and frame.
    Update(*camera, IsWorldPlaying(), time != nullptr ? time->GetDeltaTime() : 0.0f);
    const std::vector<float>* fades = GetFades(*camera);

    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    // The vertices are already in camera space, so the view matrix must not transform them again.
    // Both saved matrices go back after the loop.
    device.SetViewMatrix(identity);
    const Matrix4x4f& m = camera->GetWorldToCameraMatrix();
    const float nearClip = camera->GetNear();
    int lastTexture = 0;
    const ChannelAssigns* channels = nullptr;
    for (size_t i = 0; fades != nullptr && i < m_Sources.size() && i < fades->size(); ++i)
    {
        const FlareSource& source = m_Sources[i];
        Flare* flare = dynamic_pptr_cast<Flare>(Object::FindObjectInIDMap(source.flareInstanceID));
        if ((*fades)[i] <= 0.0f || !source.used || flare == nullptr)
            continue;
        // A directional source has no position, so its direction is turned without translation,
        // negated to point at the light and scaled to twice the near distance: near 0.3 puts it
        // 0.6 from the eye.
        const Vector3f p = source.directional ? m.MultiplyVector3(source.position * (-2.0f * nearClip))
                                              : m.MultiplyPoint3(source.position);
        const int textureID = flare->GetTexture().GetInstanceID();
        auto* texture = dynamic_pptr_cast<Texture>(Object::FindObjectInIDMap(textureID));
        if (texture == nullptr)
            continue;
        // Consecutive flares sharing a texture share one pass setup. The null test forces the
        // setup for the first flare and tries again after a failed one.
        if (textureID != lastTexture || channels == nullptr)
        {
            // Not a built-in name: looked up per use, since the name table is rebuilt with the shader library.
            const FastPropertyName flareTextureName("_FlareTexture");
            if (Quenbrill::PropertySheet* global = Quenbrill::GetGlobalPropertySheet())
                global->SetTexture(flareTextureName, texture);
            channels = material->SetPassWithShader(0, *shader, shader->GetActiveSubShaderIndex());
            lastTexture = textureID;
        }
        if (channels == nullptr)
            continue;
        DynamicVBO& vbo = device.GetDynamicVBO();
        const uint32_t elements = uint32_t(flare->GetElements().size());
        void* vertices = nullptr;
        if (elements == 0 || !vbo.GetChunk(kFlareChannels, elements * 4, 0, kDrawQuads, &vertices, nullptr))
            continue;
        const int written =
            BuildFlareVertices(*flare, p, source.brightness * (*fades)[i], source, static_cast<FlareVertex*>(vertices));
        vbo.ReleaseChunk(uint32_t(written), 0);
        vbo.DrawChunk(*channels);
    }
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}

int BuildFlareVertices(Flare& flare, const Vector3f& p, float brightness, const FlareSource& source,
                       FlareVertex* out)
{
    const float axisLength2 = p.x * p.x + p.y * p.y;
    // Unit direction from the view axis to the flare. For a flare almost on the axis the length is
    // near zero, so it stays at (1, 0) instead of being divided.
    Vector2f d(1.0f, 0.0f);
    if (axisLength2 > 0.00001f)
    {
        const float length = std::sqrt(axisLength2);
        d = Vector2f(p.x / length, p.y / length);
    }
    float b = brightness;
    if (flare.GetUseFog())
        if (const RenderSettings* settings = GetRenderSettings())
            b *= 1.0f - settings->GetFogFactor(p.z);

    int written = 0;
    for (const FlareElement& element : flare.GetElements())
    {
        const FlareCell cell = flare.GetCell(element.m_ImageIndex);
        // Camera-space z is negative ahead of the eye, which makes h negative and puts x - c on
        // the right. With size 10, z -5 and no zoom, h is -0.5 and the first corner is (+0.5,
        // +0.5), hence right and top come first.
        const float u1 = cell.right, u2 = cell.left, v1 = 1.0f - cell.top, v2 = 1.0f - cell.bottom;
        const float h = element.m_Size * p.z * (element.m_Zoom ? b * 0.01f : 0.01f);
        // Rotation turns the corners with the axis direction. The factor 1.4 keeps the half
        // diagonal close to the unrotated one, which is h times the square root of 2.
        const float a = element.m_Rotate ? d.y * 1.4f * h : h;
        const float c = element.m_Rotate ? d.x * 1.4f * h : h;
        // Position 0 lies on the source, 1 on the view axis and 2 mirrored beyond it: p.x of 4
        // gives 4, 0 and -4.
        const float x = p.x * (1.0f - element.m_Position), y = p.y * (1.0f - element.m_Position);
        ColorRGBAf color = element.m_Color;
        // Brightness carries the visibility fade. An element tinted by the light takes it into its
        // colour only with m_Fade set; otherwise its colour holds until RenderFlares drops the
        // flare at fade 0.
        if (!element.m_UseLightColor)
        {
            color = ColorRGBAf(color.r * b, color.g * b, color.b * b, color.a * b);
        }
        else
        {
            color = ColorRGBAf(color.r * source.color.r, color.g * source.color.g, color.b * source.color.b,
                               color.a * source.color.a);
            if (element.m_Fade)
                color = ColorRGBAf(color.r * b, color.g * b, color.b * b, color.a * b);
        }
        const ColorRGBA32 c32 = ToColorRGBA32(color);
        out[written++] = {Vector3f(x - c, y - a, p.z), c32, Vector2f(u1, v1)};
        out[written++] = {Vector3f(x + a, y - c, p.z), c32, Vector2f(u2, v1)};
        out[written++] = {Vector3f(x + c, y + a, p.z), c32, Vector2f(u2, v2)};
        out[written++] = {Vector3f(x - a, y + c, p.z), c32, Vector2f(u1, v2)};
    }
    return written;
}

template <class TransferFunction>
void FlareLayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

TARNE_IMPLEMENT_TRANSFERS(FlareLayer)

void FlareLayer::AddToManager()
{
    // Registering resets the camera's fades, so flares fade in anew each time the layer is added.
    // Without a camera on the same game object nothing happens.
    GameObject* go = GetGameObjectPtr();
    if (const Camera* camera = go != nullptr ? dynamic_pptr_cast<Camera>(go->QueryComponentByClassID(Camera::kClassID))
                                             : nullptr)
        FlareManager::Get().AddCamera(*camera);
}

void FlareLayer::RemoveFromManager()
{
    GameObject* go = GetGameObjectPtr();
    if (const Camera* camera = go != nullptr ? dynamic_pptr_cast<Camera>(go->QueryComponentByClassID(Camera::kClassID))
                                             : nullptr)
        FlareManager::Get().RemoveCamera(*camera);
}
} // namespace Tarne
