/*
 * Turns one camera's culled nodes into draw work and runs the phases of the render in order.
 * DoRenderLoop copies the camera state, culls lights, fills the opaque and transparent queues,
 * then handles opaque objects, the skybox, the after-opaque filters and transparent objects.
 * Before each queue is handled it sets the loop's queue range, from which a RenderQueueCallbacks
 * object takes the camera hooks it may run. The queues hold pointers to the caller's nodes, so
 * those must stay put until it returns.
 */
#include "Runtime/Camera/RenderLoop.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/VertexLitRenderLoop.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Runtime/Utilities/Logging.h"
#include "External/quenbrill/Library/ShaderTags.h"

#include <cmath>
#include <cstring>

namespace Tarne
{
void DoImageFilters(RenderLoop& loop, RenderTexture* target, bool afterOpaque)
{
    const Camera& camera = *loop.camera;
    const bool force = camera.ForcesIntoRenderTexture();
    loop.imageFilters.DoRender(target, force, afterOpaque, camera.UsesScreenForCompositing(force),
                               camera.GetUsingHDR());
}

void CleanupRenderLoop(RenderLoop& loop)
{
    loop.imageFilters.ReleaseTemporaryTextures();
}

RenderLoop::RenderLoop(Camera& owner)
    : camera(&owner), forwardLoop(std::make_unique<ForwardRenderLoop>(*this)),
      vertexLitLoop(std::make_unique<VertexLitRenderLoop>(*this))
{
    viewMatrix.SetIdentity();
}

// Defined here because destroying the two path loops needs their complete types, which the header
// only forward-declares.
RenderLoop::~RenderLoop() = default;

void RenderLoop::SetupForCamera(bool skipCallbacks, bool replacement)
{
    viewMatrix = camera->GetWorldToCameraMatrix();
    cameraPosition = camera->GetPosition();
    renderRect = camera->GetRenderRectangle();
    const int sortMode = camera->GetTransparentSortMode();
    // Mode 2 sorts by view depth for any camera and mode 0 does so for an orthographic one;
    // otherwise distance from the camera decides.
    sortByViewDepth = sortMode == 2 || (sortMode == 0 && camera->GetOrthographic());
    skipQueueCallbacks = skipCallbacks;
    hasReplacementShader = replacement;
    SetupShadowCullData(*camera, cameraPosition, shadowCullData);
    opaqueQueue.clear();
    transparentQueue.clear();
    // Forgets the recorded textures without releasing them, so Cleanup must have run after the
    // previous render.
    temporaryTextureCount = 0;
}

void RenderLoop::Cleanup()
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    for (int i = 0; i < temporaryTextureCount; ++i)
        if (pool != nullptr && temporaryTextures[i] != nullptr)
            pool->ReleaseTempBuffer(temporaryTextures[i]);
    temporaryTextureCount = 0;
}

namespace
{
// An exponent of all ones marks infinity or NaN: 1.0f has bits 0x3F800000 and passes, infinity has
// 0x7F800000 and fails.
bool IsFinite(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return (bits & 0x7F800000u) != 0x7F800000u;
}

// Appends the node's render objects, one per material slot that is drawn.
void AddRenderObjects(RenderLoop& loop, VisibleNode& node, Shader* replacement, int tagID, bool tagged)
{
    const Matrix4x4f& view = loop.viewMatrix;
    const Vector3f center = node.transformInfo.worldAABB.m_Center;
    // Third row of the column-major view matrix. The camera looks along negative z, so a centre 10
    // units ahead gives viewZ -10 and viewDepth 10.
    const float viewZ = view.m_Data[2] * center.x + view.m_Data[6] * center.y + view.m_Data[10] * center.z +
                        view.m_Data[14];
    BaseRenderer& renderer = *node.renderer;
    float sortValue = 0.0f;
    if (loop.sortByViewDepth)
        sortValue = viewZ;
    else
    {
        const Vector3f d = center - loop.cameraPosition;
        sortValue = -(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    // Both keys grow towards the camera, and a positive bias makes the object count as farther: at
    // distance 3 with bias 2 the key is -9 - 2 = -11. Under distance sorting the bias is thus in
    // squared units.
    sortValue -= renderer.GetSortBias();
    const int count = renderer.GetMaterialCount();
    if (count <= 0)
        return;
    for (int i = 0; i < count; ++i)
    {
        Material* material = renderer.GetMaterial(i);
        if (material == nullptr)
            material = Material::GetDefault();
        Shader* shader = material->GetShader();
        int subShader = -1;
        if (!tagged)
            subShader = replacement != nullptr ? 0 : -1;
        else
        {
            // A tagged replacement matches per material: the tag's value in the material's own
            // shader picks the replacement subshader with the same value, and a slot without a
            // value or a match is not drawn.
            const Quenbrill::IntShader* own = shader->GetQuenbrillShader();
            const int value = own != nullptr ? own->GetTag(tagID, true) : -1;
            if (value < 0)
                continue;
            subShader = replacement->GetSubShaderWithTagValue(tagID, value);
            if (subShader < 0)
                continue;
        }
        RenderObjectData data;
        data.material = material;
        data.renderQueue = static_cast<int16_t>(material->GetRenderQueue());
        data.subsetIndex = static_cast<uint16_t>(renderer.GetSubsetIndex(i));
        data.subShaderIndex = static_cast<int16_t>(subShader);
        data.materialSlot = static_cast<uint16_t>(i);
        data.lightmapIndex = renderer.GetLightmapIndexByte();
        data.staticBatchMeshID = renderer.GetStaticBatchMeshID();
        data.sortValue = sortValue;
        data.viewDepth = -viewZ;
        data.node = &node;
        // The replacement changes what draws the object, not its place: the material's queue still
        // picks the list, so 2500 goes to opaque and 2501 to transparent.
        data.shader = replacement != nullptr ? replacement : shader;
        (material->GetRenderQueue() <= kOpaqueQueueLast ? loop.opaqueQueue : loop.transparentQueue).push_back(data);
    }
}
} // namespace

void DoRenderLoop(RenderLoop& loop, int renderingPath, RenderLoopNodes& nodes, bool skipQueueCallbacks,
                  Shader* replacementShader, const std::string& replacementTag)
{
    GfxDevice& device = GetGfxDevice();
    const bool auxFlag = device.GetAuxRenderFlag();
    // Has to precede the light culling, which takes the shadowCullData filled here.
    loop.SetupForCamera(skipQueueCallbacks, replacementShader != nullptr);
    GetLightManager().CullLights(loop.shadowCullData, renderingPath == Camera::kRenderPathDeferredLighting);

    const bool tagged = replacementShader != nullptr && !replacementTag.empty();
    const int tagID = tagged ? Quenbrill::GetShaderTagID(replacementTag.c_str()) : -1;
    for (VisibleNode& node : nodes)
    {
        if (!IsFinite(node.transformInfo.invScale) || node.renderer == nullptr)
            continue;
        AddRenderObjects(loop, node, replacementShader, tagID, tagged);
    }

    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    loop.queueRangeStart = 0;
    // The end is exclusive, so hooks at 2500 still belong to the opaque phase.
    loop.queueRangeEnd = kOpaqueQueueLast + 1;
    if (renderingPath == Camera::kRenderPathDeferredLighting)
        ErrorAtLine("Pre-pass rendering loop should never happen on this platform!", __LINE__);
    else if (renderingPath == Camera::kRenderPathForward)
        loop.forwardLoop->Prepare(loop.opaqueQueue, true, linear);
    else
        loop.vertexLitLoop->Prepare(loop.opaqueQueue, true, linear);

    device.SetSRGBWrite(linear);
    loop.camera->RenderSkybox();
    device.SetSRGBWrite(false);

    DoImageFilters(loop, RenderTexture::GetCreated(loop.camera->GetTargetTexture()), true);

    loop.queueRangeStart = kOpaqueQueueLast + 1;
    loop.queueRangeEnd = kTransparentQueueRangeEnd;
    // Only the vertex-lit path has its own case here, so the deferred path still sends its
    // transparent objects through the forward loop.
    if (renderingPath == Camera::kRenderPathVertexLit)
        loop.vertexLitLoop->Prepare(loop.transparentQueue, false, linear);
    else
        loop.forwardLoop->Prepare(loop.transparentQueue, false, linear);

    GetLightManager().EndRender();
    device.SetAuxRenderFlag(auxFlag);
}

void SetupObjectScaleAndFade(GfxDevice& device, float fade, float inverseScale)
{
    static const ShaderKeyword lodFade = ShaderKeywords::Create("ENABLE_LOD_FADE");
    device.SetInverseScale(inverseScale);
    device.GetBuiltinParamValues().instanceScale = Vector4f(0.0f, 0.0f, fade, inverseScale);
    if (fade != 0.999f)
        g_ShaderKeywords.Enable(lodFade);
    else
        g_ShaderKeywords.Disable(lodFade);
}

// The range is copied, so the object has to be built after DoRenderLoop sets it for the current
// queue.
RenderQueueCallbacks::RenderQueueCallbacks(const RenderLoop& loop)
    : m_End(loop.queueRangeEnd), m_NextQueue(loop.queueRangeStart), m_Skip(loop.skipQueueCallbacks)
{
}

// With a range of 0 to 2501, a call for 2000 runs the hooks at 0 to 2000 and moves m_NextQueue to
// 2001; a second call for 2000 then returns at once, and a call for 3000 is cut to 2500.
void RenderQueueCallbacks::RunUpTo(int renderQueue)
{
    if (m_Skip || renderQueue < m_NextQueue)
        return;
    RenderManager* manager = GetRenderManagerPtr();
    const int last = std::min(renderQueue, m_End - 1);
    if (manager != nullptr && last >= m_NextQueue)
    {
        // The hooks are copied first: a hook may add or remove hooks while it runs.
        const RenderManager::RenderHooks& hooks = manager->GetRenderHooks();
        std::vector<std::pair<int, CameraRenderHook*>> due(hooks.lower_bound(m_NextQueue),
                                                            hooks.upper_bound(last));
        for (const auto& [queue, hook] : due)
            hook->RenderAtQueue(queue);
    }
    m_NextQueue = renderQueue + 1;
}

// The caller owns the result until it passes it to DeleteRenderLoop.
RenderLoop* CreateRenderLoop(Camera& camera)
{
    return new RenderLoop(camera);
}

void DeleteRenderLoop(RenderLoop* loop)
{
    delete loop;
}
} // namespace Tarne
