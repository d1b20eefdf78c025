#pragma once
// A camera's render loop: the culled nodes of one render become render objects (one per node and
// material slot), split at queue 2500 into an opaque and a transparent queue, which the loop of
// the camera's rendering path draws; the skybox and the after-opaque filters go between the two.
// Also what both loops share: the render-queue callbacks and the per-object scale and fade.
// Main thread only.

#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/StlAllocator.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
class Camera;
class ForwardRenderLoop;
class GfxDevice;
class Material;
class RenderTexture;
class Shader;
class VertexLitRenderLoop;

// Queues at or below this are opaque.
inline constexpr int kOpaqueQueueLast = 2500;
inline constexpr int kTransparentQueueRangeEnd = 5000;

// One visible node's material slot.
struct RenderObjectData
{
    Material* material; // the slot's, or the default material
    int16_t renderQueue; // the material's, also under a replacement shader
    uint16_t subsetIndex;
    int16_t subShaderIndex; // -1: the shader's own choice; else the replacement subshader
    uint16_t materialSlot;
    uint16_t lightmapIndex; // the renderer's byte; 255 none
    int32_t staticBatchMeshID;
    float sortValue; // larger is nearer
    float viewDepth; // positive in front of the camera
    VisibleNode* node;
    Shader* shader; // the replacement shader, else the material's
};

using RenderObjectQueue = std::vector<RenderObjectData>;

struct RenderLoop
{
    static constexpr int kMaxTemporaryTextures = 8;

    explicit RenderLoop(Camera& owner);
    ~RenderLoop();
    RenderLoop(const RenderLoop&) = delete;
    RenderLoop& operator=(const RenderLoop&) = delete;

    ImageFilters& GetImageFilters() { return imageFilters; }
    // Copies what the loops read of the camera and empties the queues.
    void SetupForCamera(bool skipCallbacks, bool replacement);
    // Returns the recorded temporary textures to the pool.
    void Cleanup();

    Camera* camera;
    Matrix4x4f viewMatrix;
    Rectf renderRect;
    Vector3f cameraPosition;
    bool sortByViewDepth = false;
    bool skipQueueCallbacks = false;
    bool hasReplacementShader = false;
    int32_t queueRangeStart = 0;
    int32_t queueRangeEnd = 0;
    ShadowCullData shadowCullData;
    // Emptied (not freed) by each set-up.
    RenderObjectQueue opaqueQueue;
    RenderObjectQueue transparentQueue;
    ImageFilters imageFilters;
    std::unique_ptr<ForwardRenderLoop> forwardLoop;
    std::unique_ptr<VertexLitRenderLoop> vertexLitLoop;
    RenderTexture* temporaryTextures[kMaxTemporaryTextures] = {};
    int temporaryTextureCount = 0;
};

// Draws the camera's visible nodes through the loop of the rendering path (0 vertex-lit,
// 1 forward, 2 deferred, which this platform lacks: its opaque queue is not drawn).
using RenderLoopNodes = std::vector<VisibleNode, StlAllocator<VisibleNode, kMemDynamicArray>>;
void DoRenderLoop(RenderLoop& loop, int renderingPath, RenderLoopNodes& nodes, bool skipQueueCallbacks, Shader* replacementShader, const std::string& replacementTag);

// "tarne_Scale" = (0, 0, fade, inverse scale); "ENABLE_LOD_FADE" on unless fade is exactly 0.999,
// the culler's value for a renderer that is not fading.
void SetupObjectScaleAndFade(GfxDevice& device, float fade, float inverseScale);

// Runs the render manager's camera render hooks whose queue lies in the loop's range, each at
// most once per loop run, in queue order.
class RenderQueueCallbacks
{
public:
    explicit RenderQueueCallbacks(const RenderLoop& loop);
    // The hooks at queues up to (and including) renderQueue not yet run.
    void RunUpTo(int renderQueue);
    // Every hook of the range not yet run.
    void RunRemaining() { RunUpTo(m_End - 1); }

private:
    int m_End;
    int m_NextQueue; // hooks below it have run or lie before the range
    bool m_Skip;
};

// One filter pass of a camera render: after the opaque queue, or after the whole scene.
void DoImageFilters(RenderLoop& loop, RenderTexture* target, bool afterOpaque);
// Ends one camera render: filter textures still held go back to the pool.
void CleanupRenderLoop(RenderLoop& loop);

// Clears a camera's rectangle, scissored, by its clear flags (1 skybox, 2 colour, 3 depth, 4
// nothing); a skybox camera without a skybox also clears colour. The time spent goes to the
// device's clear-time statistic.
void ClearCameraTarget(uint32_t clearFlags, const Rectf& rect, const ColorRGBAf& color, bool skyboxAvailable);
} // namespace Tarne
