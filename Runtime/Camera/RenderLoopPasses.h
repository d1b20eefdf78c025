#pragma once
// What the forward and the vertex-lit loops share: the per-entry draw data, the pass list of one
// queue (which passes of an object's subshader are drawn, and their order) and the state one
// loop run keeps. Main thread only.

#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/GfxDevice/BatchedDrawQueue.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
namespace Quenbrill
{
class SubShader;
}

// Per queue entry, same index.
struct RenderObjectDrawData
{
    float inverseScale;
    float lodFade;
    int32_t lightBlockOffset; // bytes into the loop's light buffer
    int32_t subShaderIndex; // -1: not drawn
};

// Bits 0-7 of a pass word are the pass index; each loop adds bits of its own.
struct RenderPassEntry
{
    int32_t objectIndex; // into the queue
    uint32_t passWord;
};

inline int PassIndexOf(uint32_t passWord)
{
    return int(passWord & 0xFFu);
}

// Options a pass may require (bits 0-15 of its light-mode flags): bit 0 soft vegetation.
inline constexpr uint32_t kPassOptionSoftVegetation = 1u;

bool ShouldRenderPass(uint32_t availableOptions, uint32_t requiredOptions, int lightMode, bool lightmapped,
                      bool rgbmLightmaps, bool vertexLitMode, bool hasPixelLights);
// The options the current quality level makes available.
uint32_t GetAvailablePassOptions();
// At least 3 texture units and the device's RGBM-lightmap flag.
bool UseRGBMLightmaps();

// What ShouldRenderPass is asked, but for the pass's own options and light mode.
struct PassFilter
{
    uint32_t availableOptions;
    bool lightmapped;
    bool rgbmLightmaps;
    bool vertexLitMode;
    bool hasPixelLights;
};

// How a loop marks its pass words.
struct PassWordBits
{
    uint32_t firstPass;
    uint32_t severalPasses; // on every pass of an object that draws two or more
    bool withLightMode; // the light mode in bits 8-15
};

// Appends the passes of an object's subshader that the filter lets through, in subshader order.
void AppendObjectPasses(std::vector<RenderPassEntry>& passes, const Quenbrill::SubShader& sub, int32_t objectIndex,
                        const PassFilter& filter, const PassWordBits& bits);

// A loop's own ordering of two passes of one state: <0, 0 or >0.
using PassStateCompare = int (*)(const RenderObjectData& a, const RenderObjectData& b, const RenderPassEntry& x,
                                 const RenderPassEntry& y);
// The queue order on its parts: render queue first; opaque then by state (compareState() < 0:
// a first) and front to back, transparent back to front and then by state; the object index last.
template <class CompareState>
bool QueueOrderLess(int renderQueueA, int renderQueueB, float sortValueA, float sortValueB, int32_t objectA,
                    int32_t objectB, bool opaque, CompareState&& compareState)
{
    if (renderQueueA != renderQueueB)
        return renderQueueA < renderQueueB;
    if (opaque)
    {
        if (const int order = compareState(); order != 0)
            return order < 0;
        if (sortValueA != sortValueB)
            return sortValueA > sortValueB;
    }
    else
    {
        if (sortValueA != sortValueB)
            return sortValueA < sortValueB;
        if (const int order = compareState(); order != 0)
            return order < 0;
    }
    return objectA < objectB;
}

// QueueOrderLess of two queue passes, so the order is total.
bool QueuePassLess(const RenderObjectQueue& queue, const RenderPassEntry& x, const RenderPassEntry& y, bool opaque,
                   PassStateCompare compareState);

// The state of one loop run, kept between runs so its buffers are reused.
class QueuePassLoop
{
public:
    // What the last Prepare built, in draw order.
    const std::vector<RenderPassEntry>& GetPasses() const { return m_Passes; }
    const std::vector<RenderObjectDrawData>& GetDrawData() const { return m_DrawData; }

protected:
    using PassLess = bool (*)(const RenderObjectQueue& queue, const RenderPassEntry& a, const RenderPassEntry& b);

    explicit QueuePassLoop(RenderLoop& owner);
    // Takes the queue and empties what the last run built.
    void BeginPrepare(RenderObjectQueue& queue);
    void SortPasses(bool opaque, PassLess opaqueLess, PassLess transparentLess);
    // sRGB writes in linear space, unless into a render texture that is not sRGB.
    bool TargetWantsSRGBWrite(bool linearColorSpace) const;

    RenderLoop* m_RenderLoop;
    RenderObjectQueue* m_Queue = nullptr;
    std::vector<RenderObjectDrawData> m_DrawData;
    LightByteBuffer m_Lights; // what each entry's lightBlockOffset points into
    LightByteBuffer m_GatherBuffer;
    std::vector<RenderPassEntry> m_Passes;
    BatchedDrawQueue m_Batch;
};
} // namespace Tarne
