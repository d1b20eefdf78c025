#pragma once
// The forward (pixel-lit) loop of one queue: per object its subshader, its lights (one
// ForwardLightBlock each, back to back in one buffer) and the passes it draws; the pass list is
// sorted (front to back with state grouping when opaque, back to front when transparent) and
// drawn, runs of equal draw state going through one batch queue. Additional lights are drawn one
// "FORWARDADD" pass each under the light's scissor rectangle. This loop draws no shadows. Main
// thread only.

#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/GfxDevice/BatchedDrawQueue.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class Light;
class Material;
class Shader;

// Per queue entry, same index; also the vertex-lit loop's.
struct RenderObjectDrawData
{
    float inverseScale;
    float lodFade;
    int32_t lightBlockOffset; // bytes into the loop's light buffer
    int32_t subShaderIndex; // -1: not drawn
};

// Pass word bits of the forward loop: 0-7 pass index, 8-15 light mode.
inline constexpr uint32_t kForwardFirstPassBit = 0x1000000u;
inline constexpr uint32_t kForwardSeveralPassesBit = 0x2000000u;

struct RenderPassEntry
{
    int32_t objectIndex; // into the queue
    uint32_t passWord;
};

// Options a pass may require (bits 0-15 of its light-mode flags): bit 0 soft vegetation.
inline constexpr uint32_t kPassOptionSoftVegetation = 1u;

bool ShouldRenderPass(uint32_t availableOptions, uint32_t requiredOptions, int lightMode, bool lightmapped,
                      bool rgbmLightmaps, bool vertexLitMode, bool hasPixelLights);
// The options the current quality level makes available.
uint32_t GetAvailablePassOptions();
// At least 3 texture units and the device's RGBM-lightmap flag.
bool UseRGBMLightmaps();

bool ForwardOpaqueLess(const RenderObjectQueue& queue, const RenderPassEntry& a, const RenderPassEntry& b);
bool ForwardTransparentLess(const RenderObjectQueue& queue, const RenderPassEntry& a, const RenderPassEntry& b);

// The draw state of one pass: equal states share one set-up and one batch.
struct ForwardBatchState
{
    int32_t rendererType;
    int32_t transformType;
    float inverseScale;
    float lodFade;
    const Material* material;
    const Shader* shader;
    int32_t subShaderIndex;
    int32_t lightMode;
    int32_t passIndex;
    const ForwardLightBlock* lightBlock;
    int32_t receivesShadows;
    int32_t lightmapIndex;
    Vector4f lightmapST;

    // No real state equals it.
    static ForwardBatchState Initial();
};
bool operator==(const ForwardBatchState& a, const ForwardBatchState& b);

class ForwardRenderLoop
{
public:
    explicit ForwardRenderLoop(RenderLoop& owner);

    void Prepare(RenderObjectQueue& queue, bool opaque, bool linearColorSpace);
    void PerformRendering(bool sRGBWrite);

    // What the last Prepare built, in draw order.
    const std::vector<RenderPassEntry>& GetPasses() const { return m_Passes; }
    const std::vector<RenderObjectDrawData>& GetDrawData() const { return m_DrawData; }
    const ForwardLightBlock& GetLightBlock(int objectIndex) const;

private:
    RenderLoop* m_RenderLoop;
    RenderObjectQueue* m_Queue = nullptr;
    std::vector<RenderObjectDrawData> m_DrawData;
    LightByteBuffer m_LightBlocks;
    LightByteBuffer m_GatherBuffer;
    std::vector<RenderPassEntry> m_Passes;
    BatchedDrawQueue m_Batch;
};
} // namespace Tarne
