#pragma once
// The forward (pixel-lit) loop of one queue: per object its subshader, its lights (one
// ForwardLightBlock each, back to back in one buffer) and the passes it draws; the pass list is
// sorted (front to back with state grouping when opaque, back to front when transparent) and
// drawn, runs of equal draw state going through one batch queue. Additional lights are drawn one
// "FORWARDADD" pass each under the light's scissor rectangle. This loop draws no shadows. Main
// thread only.

#include "Runtime/Camera/RenderLoopPasses.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class Light;
class Material;
class Shader;

// Pass word bits of the forward loop: 0-7 pass index, 8-15 light mode.
inline constexpr uint32_t kForwardFirstPassBit = 0x1000000u;
inline constexpr uint32_t kForwardSeveralPassesBit = 0x2000000u;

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

// Its light buffer holds one ForwardLightBlock per drawn object.
class ForwardRenderLoop : public QueuePassLoop
{
public:
    explicit ForwardRenderLoop(RenderLoop& owner) : QueuePassLoop(owner) {}

    void Prepare(RenderObjectQueue& queue, bool opaque, bool linearColorSpace);
    void PerformRendering(bool sRGBWrite);

    const ForwardLightBlock& GetLightBlock(int objectIndex) const;
};
} // namespace Tarne
