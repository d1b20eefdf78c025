/*
 * Draws a queue of objects with fixed-function vertex lighting, in two stages. Prepare gathers one
 * draw record and one light list per object, appends the matching shader passes and sorts them;
 * PerformRendering then walks the sorted passes and merges neighbours of equal state into one
 * batch. Pass entries refer to objects by queue index, so the queue, the draw records and the
 * light buffer must stay unchanged between the two stages. Render-queue callbacks run between
 * batches as the queue number rises.
 */
#include "Runtime/Camera/VertexLitRenderLoop.h"

#include "External/quenbrill/Library/IntShader.h"
#include "External/quenbrill/Library/ShaderPass.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/LightConstants.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Assets/Material.h"

#include <cmath>
#include <cstring>

namespace Tarne
{
namespace
{
bool FirstPass(uint32_t word)
{
    return (word & kVertexLitFirstPassBit) != 0;
}

// First pass, lightmap, static batch or slot, material, pass; the shader is never compared.
int CompareStateKeys(const RenderObjectData& a, const RenderObjectData& b, const RenderPassEntry& x,
                     const RenderPassEntry& y)
{
    // Every first pass sorts ahead of the later passes it is compared with here, whatever their
    // lightmap or material.
    if (FirstPass(x.passWord) != FirstPass(y.passWord))
        return FirstPass(x.passWord) ? -1 : 1;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex ? -1 : 1;
    if (a.staticBatchMeshID != b.staticBatchMeshID)
        return a.staticBatchMeshID < b.staticBatchMeshID ? -1 : 1;
    // Both IDs are equal by now, so testing one is enough. Slots matter only outside static
    // batches; inside one they are ignored so that they cannot separate its parts.
    if (a.staticBatchMeshID == 0 && a.materialSlot != b.materialSlot)
        return a.materialSlot < b.materialSlot ? -1 : 1;
    const int materialA = a.material->GetInstanceID();
    const int materialB = b.material->GetInstanceID();
    if (materialA != materialB)
        return materialA < materialB ? -1 : 1;
    if (PassIndexOf(x.passWord) != PassIndexOf(y.passWord))
        return PassIndexOf(x.passWord) < PassIndexOf(y.passWord) ? -1 : 1;
    return 0;
}

// The count sits in a pointer-sized slot before the lights.
Light* const* ListLights(const int32_t* list)
{
    // With 8-byte pointers the count fills the first 4 bytes and the lights start at byte 8, which
    // keeps them aligned.
    return reinterpret_cast<Light* const*>(reinterpret_cast<const uint8_t*>(list) + sizeof(Light*));
}

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

// An index past the end of the list, or an entry with no lightmap assigned, counts as not
// lightmapped.
bool IsLightmappedHere(const LightmapSettings* settings, uint8_t index)
{
    if (settings == nullptr)
        return false;
    const std::vector<LightmapData>& lightmaps = settings->GetLightmaps();
    return index < lightmaps.size() && lightmaps[index].m_Lightmap.GetInstanceID() != 0;
}
} // namespace

// Shares its key comparison with the transparent order below; the flag alone tells QueuePassLess
// which of the two is wanted.
bool VertexLitOpaqueLess(const RenderObjectQueue& queue, const RenderPassEntry& x, const RenderPassEntry& y)
{
    return QueuePassLess(queue, x, y, true, CompareStateKeys);
}

bool VertexLitTransparentLess(const RenderObjectQueue& queue, const RenderPassEntry& x, const RenderPassEntry& y)
{
    return QueuePassLess(queue, x, y, false, CompareStateKeys);
}

// The null light list makes this state unequal to any other, so the first entry drawn always does
// a full set-up.
VertexLitBatchState VertexLitBatchState::Initial()
{
    return VertexLitBatchState{-1, -1, 0.0f, 0.0f, nullptr, nullptr, -1, -1, nullptr, -1, Vector4f(0, 0, 0, 0)};
}

bool operator==(const VertexLitBatchState& a, const VertexLitBatchState& b)
{
    if (&a == &b)
        return true;
    if (a.rendererType != b.rendererType || a.transformType != b.transformType || a.material != b.material ||
        a.shader != b.shader)
        return false;
    // A missing list never matches. Lists must agree in count and order, so the same lights in
    // another order start a new run.
    if (a.lightList == nullptr || b.lightList == nullptr || a.lightList[0] != b.lightList[0])
        return false;
    Light* const* lightsA = ListLights(a.lightList);
    Light* const* lightsB = ListLights(b.lightList);
    for (int i = 0; i < a.lightList[0]; ++i)
        if (lightsA[i] != lightsB[i])
            return false;
    if (a.subShaderIndex != b.subShaderIndex || a.passIndex != b.passIndex)
        return false;
    // The negated form makes a NaN count as a difference. The fade is compared with the entry that
    // began the run, so small steps cannot add up: after 0.5, a fade of 0.55 joins but 0.57 does
    // not.
    if (!(std::fabs(a.inverseScale - b.inverseScale) < 0.000001f) || !(std::fabs(a.lodFade - b.lodFade) < 0.0625f))
        return false;
    return a.lightmapIndex == b.lightmapIndex && SameBits(a.lightmapST.x, b.lightmapST.x) &&
           SameBits(a.lightmapST.y, b.lightmapST.y) && SameBits(a.lightmapST.z, b.lightmapST.z) &&
           SameBits(a.lightmapST.w, b.lightmapST.w);
}

VertexLitRenderLoop::VertexLitRenderLoop(RenderLoop& owner) : QueuePassLoop(owner)
{
    m_DrawData.reserve(256);
}

void VertexLitRenderLoop::Prepare(RenderObjectQueue& queue, bool opaque, bool linearColorSpace)
{
    GetGfxDevice().InvalidateTextureCombiners();
    BeginPrepare(queue);
    const uint32_t available = GetAvailablePassOptions();
    const LightmapSettings* settings = GetLightmapSettings();
    const bool rgbm = UseRGBMLightmaps();
    const LightManager& lights = GetLightManager();

    for (size_t k = 0; k < queue.size(); ++k)
    {
        const RenderObjectData& object = queue[k];
        VisibleNode& node = *object.node;
        // Pushed before any skip below so that record k belongs to object k. A skipped object
        // keeps this placeholder, which is not read because it has no pass entries.
        m_DrawData.push_back(RenderObjectDrawData{0.0f, 0.0f, 0, -1});
        const bool lightmapped = IsLightmappedHere(settings, node.renderer->GetLightmapIndexByte());
        const Quenbrill::IntShader* runtime = object.shader->GetQuenbrillShader();
        if (runtime == nullptr)
            continue;
        int subShader = object.subShaderIndex;
        // A negative index means that no subshader was fixed for the object, so the shader's own
        // choice for its lightmapped or plain path is used. That may be negative too, hence the
        // range check that follows.
        if (subShader < 0)
            subShader = runtime->pathSubShader[lightmapped ? Quenbrill::kPathVertexLitLightmapped
                                                           : Quenbrill::kPathVertexLit];
        if (subShader < 0 || size_t(subShader) >= runtime->subShaders.size())
            continue;
        RenderObjectDrawData& draw = m_DrawData.back();
        draw.subShaderIndex = subShader;
        // Taken before the list is appended, so it marks the list's start. An offset, unlike a
        // pointer, survives a reallocation of the buffer.
        draw.lightBlockOffset = int32_t(m_Lights.size());
        lights.FindVertexLitLights(node, lightmapped, m_Lights, m_GatherBuffer);
        draw.inverseScale = node.transformInfo.invScale;
        draw.lodFade = node.lodFade;

        const Quenbrill::SubShader& sub = *runtime->subShaders[size_t(subShader)];
        AppendObjectPasses(m_Passes, sub, int32_t(k), PassFilter{available, lightmapped, rgbm, true, false},
                           PassWordBits{kVertexLitFirstPassBit, kVertexLitSeveralPassesBit, false});
    }

    SortPasses(opaque, VertexLitOpaqueLess, VertexLitTransparentLess);
    PerformRendering(TargetWantsSRGBWrite(linearColorSpace));
}

void VertexLitRenderLoop::PerformRendering(bool sRGBWrite)
{
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(m_RenderLoop->viewMatrix);
    RenderQueueCallbacks callbacks(*m_RenderLoop);
    int lastQueue = m_RenderLoop->queueRangeStart;
    VertexLitBatchState last = VertexLitBatchState::Initial();
    int runLength = 0;
    device.SetSRGBWrite(sRGBWrite);
    EnableCombinerReuse();
    Matrix4x4f identity;
    identity.SetIdentity();
    const ChannelAssigns* channels = nullptr;
    const RenderObjectQueue& queue = *m_Queue;
    const RenderSettings* renderSettings = GetRenderSettings();

    for (const RenderPassEntry& entry : m_Passes)
    {
        const RenderObjectData& object = queue[size_t(entry.objectIndex)];
        const RenderObjectDrawData& draw = m_DrawData[size_t(entry.objectIndex)];
        const VisibleNode& node = *object.node;
        BaseRenderer& renderer = *node.renderer;
        // Geometry of the lower queues must be drawn before the callbacks run, hence the flush.
        // Combiner reuse is off meanwhile, since callbacks may change device state behind the
        // loop's back.
        if (object.renderQueue > lastQueue)
        {
            m_Batch.Flush();
            DisableCombinerReuse();
            callbacks.RunUpTo(object.renderQueue);
            EnableCombinerReuse();
            lastQueue = object.renderQueue;
        }
        const bool staticBatched = renderer.GetStaticBatchMeshID() != 0;
        const int32_t* lightList = m_Lights.At<int32_t>(size_t(draw.lightBlockOffset));
        // Static batched renderers all get scale 1 and offset 0, so their own lightmap offsets
        // cannot split a run.
        const VertexLitBatchState current{int32_t(renderer.GetRendererType()),
                                          node.transformInfo.transformType,
                                          draw.inverseScale,
                                          draw.lodFade,
                                          object.material,
                                          object.shader,
                                          draw.subShaderIndex,
                                          PassIndexOf(entry.passWord),
                                          lightList,
                                          int32_t(object.lightmapIndex),
                                          staticBatched ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset()};
        if (last.lightmapIndex != current.lightmapIndex)
            device.InvalidateTextureCombiners();
        // An object with several passes outside a static batch always starts a new run, even if
        // its state matches. Otherwise runLength counts on from the run's start: three equal
        // entries give 0, 1, 2, and only the first is set up.
        if ((!staticBatched && (entry.passWord & kVertexLitSeveralPassesBit) != 0) || !(current == last))
        {
            m_Batch.Flush();
            last = current;
            runLength = 0;
        }
        else
            ++runLength;

        // The object's own matrix goes to the batch with Add, so the device's stays at the
        // identity.
        device.SetWorldMatrix(identity);
        if (renderSettings != nullptr)
            renderSettings->SetupAmbient();
        SetupObjectScaleAndFade(device, draw.lodFade, draw.inverseScale);
        // Custom properties make this entry's state differ from what the batch state records.
        // Clearing the material keeps the next entry from matching it, and the zero run length
        // forces a set-up for this one.
        if (renderer.ApplyCustomProperties(*object.material, *object.shader, draw.subShaderIndex))
        {
            m_Batch.Flush();
            last.material = nullptr;
            runLength = 0;
        }
        if (runLength == 0)
        {
            SetupLightmaps(GetLightmapSettings(), object.lightmapIndex, current.lightmapST, true);
            SetupVertexLights(lightList[0], ListLights(lightList));
            // The result is kept for the whole run; when it is null, none of the run's entries are
            // drawn.
            channels = object.material->SetPassWithShader(PassIndexOf(entry.passWord), *object.shader,
                                                          draw.subShaderIndex);
        }
        if (channels != nullptr)
            m_Batch.Add(renderer, object.subsetIndex, *channels, node.transformInfo.worldMatrix,
                        node.transformInfo.transformType);
    }

    // The last run has no successor to flush it, and it must go out while combiner reuse and the
    // sRGB setting still hold.
    m_Batch.Flush();
    DisableCombinerReuse();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(m_RenderLoop->viewMatrix);
    // Runs even when no pass was drawn, so callbacks of queues beyond the last object are not
    // lost.
    callbacks.RunRemaining();
}
} // namespace Tarne
