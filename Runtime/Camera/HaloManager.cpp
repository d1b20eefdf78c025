#include "Runtime/Camera/HaloManager.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
constexpr uint32_t kHaloChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

// Every channel times (k + 1) / 256, integer arithmetic.
ColorRGBA32 Fade(ColorRGBA32 c, int k)
{
    const auto scale = [k](uint8_t v) { return uint8_t((int(v) * (k + 1)) / 256); };
    return ColorRGBA32(scale(c.r), scale(c.g), scale(c.b), scale(c.a));
}
} // namespace

HaloManager::HaloManager(MemLabelId memLabel, ObjectCreationMode mode) : LevelGameManager(memLabel, mode) {}

HaloManager::~HaloManager()
{
    // One material per scene's manager: it goes with it.
    m_Material.Release();
    if (m_Registered)
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->RemoveCameraRenderHook(this);
}

void HaloManager::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    RenderManager* manager = GetRenderManagerPtr();
    if (m_Registered || manager == nullptr)
        return;
    manager->AddCameraRenderHook(this, kRenderQueue);
    m_Registered = true;
}

template <class TransferFunction>
void HaloManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

TARNE_IMPLEMENT_TRANSFERS(HaloManager)

int HaloManager::AddHalo()
{
    const int handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back({Vector3f(0, 0, 0), ColorRGBA32(0, 0, 0, 255), 1.0f, handle, 1u});
    return handle;
}

void HaloManager::UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layers)
{
    const auto found = std::find_if(m_Halos.begin(), m_Halos.end(), [handle](const HaloEntry& h) { return h.handle == handle; });
    if (found != m_Halos.end())
        *found = {position, color, size, handle, layers};
}

void HaloManager::DeleteHalo(int handle)
{
    const auto found = std::find_if(m_Halos.begin(), m_Halos.end(), [handle](const HaloEntry& h) { return h.handle == handle; });
    if (found != m_Halos.end())
        m_Halos.erase(found);
}

int HaloManager::BuildVertices(const Matrix4x4f& worldToCamera, uint32_t cullingMask, HaloVertex* out,
                               int maxHalos) const
{
    int written = 0;
    const int count = std::min<int>(int(m_Halos.size()), maxHalos);
    for (int i = 0; i < count; ++i)
    {
        const HaloEntry& halo = m_Halos[size_t(i)];
        const float s = halo.size;
        const Vector3f v = worldToCamera.MultiplyPoint3(halo.position);
        if (v.z > -s || (halo.layers & cullingMask) == 0)
            continue;
        // Between one and two radii from the eye the halo fades in.
        const ColorRGBA32 color =
            v.z > -2.0f * s ? Fade(halo.color, int(std::floor(255.0f * (-v.z / s - 1.0f) + 0.5f))) : halo.color;
        const HaloVertex c{Vector3f(v.x, v.y, v.z + 0.333f * s), color, Vector2f(0.5f, 0.5f)};
        const auto rim = [&](float dx, float dy, float u, float w) {
            return HaloVertex{Vector3f(v.x + dx * s, v.y + dy * s, v.z), color, Vector2f(u, w)};
        };
        const HaloVertex l = rim(-1, 0, 0, 0.5f), lb = rim(-1, -1, 0, 0), b = rim(0, -1, 0.5f, 0),
                         rb = rim(1, -1, 1, 0), r = rim(1, 0, 1, 0.5f), rt = rim(1, 1, 1, 1), t = rim(0, 1, 0.5f, 1),
                         lt = rim(-1, 1, 0, 1);
        const HaloVertex strip[kVerticesPerHalo] = {c, c, l, c, lb, c, b, c, rb, c, r, c, rt, c, t, c, lt, c, l, c, c};
        std::copy(std::begin(strip), std::end(strip), out + size_t(written) * kVerticesPerHalo);
        ++written;
    }
    return written;
}

void HaloManager::RenderHalos(bool replacementShader)
{
    if (m_Halos.empty() || replacementShader)
        return;
    Shader* shader = nullptr;
    Material* material = m_Material.Get(shader);
    if (material == nullptr)
        return;
    const RenderManager* renderManager = GetRenderManagerPtr();
    const Camera* camera = renderManager != nullptr ? renderManager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const int capacity = std::min<int>(int(m_Halos.size()), kMaxHalos);
    void* vertices = nullptr;
    if (!vbo.GetChunk(kHaloChannels, uint32_t(capacity * kVerticesPerHalo), 0, kDrawTriangleStrip, &vertices, nullptr))
        return;
    const int written = BuildVertices(camera->GetWorldToCameraMatrix(), camera->GetCullingMask(),
                                      static_cast<HaloVertex*>(vertices), capacity);
    vbo.ReleaseChunk(uint32_t(written * kVerticesPerHalo), 0);

    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
    if (const ChannelAssigns* channels = material->SetPassWithShader(0, *shader, shader->GetActiveSubShaderIndex());
        channels != nullptr && written > 0)
        vbo.DrawChunk(*channels);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}

void HaloManager::RenderAtQueue(int)
{
    RenderHalos(false);
}

HaloManager* GetHaloManager()
{
    return dynamic_pptr_cast<HaloManager>(GetManagerContext().FindManager(ManagerContext::kHaloManager));
}
} // namespace Tarne
