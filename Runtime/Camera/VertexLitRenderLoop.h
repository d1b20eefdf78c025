#pragma once
// The vertex-lit loop of both queues of a vertex-lit camera: only the "ALWAYS", "VERTEX",
// "VERTEXLM" and "VERTEXLMRGBM" passes of a shader's vertex-lit subshader, each object lit by up
// to eight fixed-function device lights; no pixel lights, no spherical harmonics, no shadows.
// Runs of equal draw state share one set-up and one batch, with texture-combiner reuse on while
// drawing. Main thread only.

#include "Runtime/Camera/ForwardRenderLoop.h"

namespace Tarne
{
// Pass word bits of this loop: 0-7 pass index.
inline constexpr uint32_t kVertexLitFirstPassBit = 0x10000u;
inline constexpr uint32_t kVertexLitSeveralPassesBit = 0x20000u;

bool VertexLitOpaqueLess(const RenderObjectQueue& queue, const RenderPassEntry& a, const RenderPassEntry& b);
bool VertexLitTransparentLess(const RenderObjectQueue& queue, const RenderPassEntry& a, const RenderPassEntry& b);

struct VertexLitBatchState
{
    int32_t rendererType;
    int32_t transformType;
    float inverseScale;
    float lodFade;
    const Material* material;
    const Shader* shader;
    int32_t subShaderIndex;
    int32_t passIndex;
    const int32_t* lightList; // count, then that many Light pointers
    int32_t lightmapIndex;
    Vector4f lightmapST;

    static VertexLitBatchState Initial();
};
bool operator==(const VertexLitBatchState& a, const VertexLitBatchState& b);

// Its light buffer holds one light list per drawn object: a count, then that many Light pointers.
class VertexLitRenderLoop : public QueuePassLoop
{
public:
    explicit VertexLitRenderLoop(RenderLoop& owner);

    void Prepare(RenderObjectQueue& queue, bool opaque, bool linearColorSpace);
    void PerformRendering(bool sRGBWrite);
};
} // namespace Tarne
