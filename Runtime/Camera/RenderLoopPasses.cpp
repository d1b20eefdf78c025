/*
 * Decides which shader passes of a queue's objects are drawn and in what order. AppendObjectPasses
 * filters a subshader's passes through ShouldRenderPass and adds one entry per kept pass, an
 * object index with a packed word, and SortPasses orders those entries. QueuePassLoop keeps the
 * lists between phases; BeginPrepare must run first, as it empties them and sets the queue that
 * the indices refer to.
 */
#include "Runtime/Camera/RenderLoopPasses.h"

#include "External/quenbrill/Library/IntShader.h"
#include "External/quenbrill/Library/ShaderPass.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>

namespace Tarne
{
bool ShouldRenderPass(uint32_t availableOptions, uint32_t requiredOptions, int lightMode, bool lightmapped,
                      bool rgbmLightmaps, bool vertexLitMode, bool hasPixelLights)
{
    // Every required option must be available: required 1 with available 0 leaves 1 and rejects
    // the pass.
    if ((requiredOptions & ~availableOptions) != 0)
        return false;
    using namespace Quenbrill;
    if (vertexLitMode)
    {
        // For a given object just one of the three vertex modes matches: plain, lightmapped, or
        // lightmapped with RGBM.
        switch (lightMode)
        {
        case kLightModeAlways: return true;
        case kLightModeVertex: return !lightmapped;
        case kLightModeVertexLM: return lightmapped && !rgbmLightmaps;
        case kLightModeVertexLMRGBM: return lightmapped && rgbmLightmaps;
        default: return false;
        }
    }
    switch (lightMode)
    {
    case kLightModeAlways:
    case kLightModeForwardBase: return true;
    case kLightModeForwardAdd: return hasPixelLights;
    default: return false;
    }
}

uint32_t GetAvailablePassOptions()
{
    const QualitySettings* quality = GetQualitySettings();
    return quality != nullptr && quality->GetCurrentLevel().softVegetation ? kPassOptionSoftVegetation : 0u;
}

bool UseRGBMLightmaps()
{
    const DeviceCaps& caps = GetDeviceCaps();
    return caps.maxTexUnits >= 3 && caps.useRGBMLightmaps;
}

namespace
{
bool Accepts(const PassFilter& filter, uint32_t lightModeFlags)
{
    // The low 16 bits hold the required options and the next 8 the light mode, so 0x30001 means
    // option 1 and mode 3.
    return ShouldRenderPass(filter.availableOptions, lightModeFlags & 0xFFFFu, int((lightModeFlags >> 16) & 0xFFu),
                            filter.lightmapped, filter.rgbmLightmaps, filter.vertexLitMode, filter.hasPixelLights);
}
} // namespace

void AppendObjectPasses(std::vector<RenderPassEntry>& passes, const Quenbrill::SubShader& sub, int32_t objectIndex,
                        const PassFilter& filter, const PassWordBits& bits)
{
    // Two are enough to know whether the object draws several.
    int drawn = 0;
    for (const Quenbrill::Pass* pass : sub.passes)
        if (Accepts(filter, pass->GetLightModeFlags()) && ++drawn == 2)
            break;
    bool first = true;
    for (size_t j = 0; j < sub.passes.size(); ++j)
    {
        const uint32_t flags = sub.passes[j]->GetLightModeFlags();
        if (!Accepts(filter, flags))
            continue;
        uint32_t word = uint32_t(j);
        // The pass index sits in the low bits with the light mode from bit 8 up: index 2 and mode
        // 3 give 0x302.
        if (bits.withLightMode)
            word |= ((flags >> 16) & 0xFFu) << 8;
        // Marks the first pass that was accepted, which need not be pass 0 of the subshader.
        if (first)
            word |= bits.firstPass;
        if (drawn == 2)
            word |= bits.severalPasses;
        first = false;
        passes.push_back(RenderPassEntry{objectIndex, word});
    }
}

bool QueuePassLess(const RenderObjectQueue& queue, const RenderPassEntry& x, const RenderPassEntry& y, bool opaque,
                   PassStateCompare compareState)
{
    const RenderObjectData& a = queue[size_t(x.objectIndex)];
    const RenderObjectData& b = queue[size_t(y.objectIndex)];
    // The state comparison is passed as a callable, so it runs only if QueueOrderLess calls it.
    return QueueOrderLess(a.renderQueue, b.renderQueue, a.sortValue, b.sortValue, x.objectIndex, y.objectIndex, opaque,
                          [&] { return compareState(a, b, x, y); });
}

QueuePassLoop::QueuePassLoop(RenderLoop& owner) : m_RenderLoop(&owner)
{
    m_Lights.Grow(8192);
    m_Lights.Resize(0);
    m_GatherBuffer.Grow(8192);
    m_GatherBuffer.Resize(0);
}

void QueuePassLoop::BeginPrepare(RenderObjectQueue& queue)
{
    // Only the address is kept, so the queue has to outlive the sorting that reads through it.
    m_Queue = &queue;
    m_DrawData.clear();
    m_Passes.clear();
    m_Lights.Resize(0);
    m_GatherBuffer.Resize(0);
}

void QueuePassLoop::SortPasses(bool opaque, PassLess opaqueLess, PassLess transparentLess)
{
    const RenderObjectQueue& queue = *m_Queue;
    const PassLess less = opaque ? opaqueLess : transparentLess;
    std::sort(m_Passes.begin(), m_Passes.end(),
              [&](const RenderPassEntry& a, const RenderPassEntry& b) { return less(queue, a, b); });
}

bool QueuePassLoop::TargetWantsSRGBWrite(bool linearColorSpace) const
{
    const RenderTexture* target = m_RenderLoop->camera->GetCurrentTargetTexture();
    // In linear colour space, drawing without a target texture counts as wanting the conversion.
    return linearColorSpace && (target == nullptr || target->GetSRGB());
}
} // namespace Tarne
