#pragma once
// The forward (pixel-lit) loop of one queue: per object its subshader, its lights (one
// ForwardLightBlock each, back to back in one buffer) and the passes it draws; the pass list is
// sorted (front to back with state grouping when opaque, back to front when transparent) and
// drawn, runs of equal draw state going through one batch queue. Additional lights are drawn one
// "FORWARDADD" pass each under the light's scissor rectangle. On the opaque queue it first draws
// the shadow maps of the main light and of the additional lights that shadow some object, and
// sets each receiver's shadow parameters and keywords around its pass. Main thread only.

#include "Runtime/Camera/RenderLoopPasses.h"
#include "Runtime/Utilities/MinMaxAABB.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class Camera;
class Light;
class Material;
class RenderTexture;
class Shader;

// Pass word bits of the forward loop: 0-7 pass index, 8-15 light mode.
inline constexpr uint32_t kForwardFirstPassBit = 0x1000000u;
inline constexpr uint32_t kForwardSeveralPassesBit = 0x2000000u;

bool ForwardOpaqueLess(const RenderObjectQueue& queue, const RenderPassEntry& a, const RenderPassEntry& b);
bool ForwardTransparentLess(const RenderObjectQueue& queue, const RenderPassEntry& a, const RenderPassEntry& b);

// What the forward order compares of one pass, read once from its object. The state rules
// (first pass, lightmap, static batch, slot, shader, material, pass index) are packed into
// unsigned words whose order is the rules' order.
struct ForwardSortKey
{
    uint64_t state[3];
    float sortValue;
    int32_t objectIndex;
    uint32_t passWord;
    int16_t renderQueue;
};

// Sorts passes into the order of ForwardOpaqueLess (or ForwardTransparentLess), comparing keys
// gathered once instead of the objects; keys is scratch storage.
void SortForwardPasses(const RenderObjectQueue& queue, std::vector<RenderPassEntry>& passes, bool opaque,
                       std::vector<ForwardSortKey>& keys);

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

// An additional pixel light that shadows some object of the queue.
struct ShadowedLightEntry
{
    Matrix4x4f shadowMatrix; // written with the map
    MinMaxAABB receiverBounds;
    Light* light;
    RenderTexture* shadowMap; // null until drawn, or when none could be
};

// Publishes the shadow map, its matrix, fade and texel offsets for the receivers of a light.
void SetupShadowReceiverParams(const Camera& camera, const Light& light, RenderTexture* shadowMap,
                               const Matrix4x4f& shadowMatrix, bool dualLightmaps);

// Its light buffer holds one ForwardLightBlock per drawn object.
class ForwardRenderLoop : public QueuePassLoop
{
public:
    explicit ForwardRenderLoop(RenderLoop& owner) : QueuePassLoop(owner) {}

    void Prepare(RenderObjectQueue& queue, bool opaque, bool linearColorSpace);
    void PerformRendering(Light* mainShadowLight, bool sRGBWrite);
    // Keywords for the casters, the map, then no shadow keywords; null when none was drawn.
    RenderTexture* RenderLightShadowMap(ShadowCullData& data, Light& light, Matrix4x4f& shadowMatrix,
                                        const MinMaxAABB& receiverBounds, bool softShadows, bool dualLightmaps);
    // The screen texture of the main directional light's shadow, for devices that collect it.
    RenderTexture* CollectShadows(RenderTexture* shadowMap, Light& light, const Matrix4x4f shadowMatrices[4],
                                  const ShadowCullData& data, bool softShadows, bool dualLightmaps);

    const ForwardLightBlock& GetLightBlock(int objectIndex) const;
    const std::vector<ShadowedLightEntry>& GetShadowedLights() const { return m_ShadowedLights; }
    const MinMaxAABB& GetMainReceiverBounds() const { return m_MainReceiverBounds; }
    Light* GetMainShadowLight() const { return m_MainShadowLight; }

private:
    // An object inside the shadow range: the main light's receiver bounds and the additional
    // lights that shadow it.
    void NoteShadowReceiver(int32_t objectIndex, const VisibleNode& node, const ForwardLightBlock& block,
                            bool forwardAddTakesShadows);

    std::vector<ShadowedLightEntry> m_ShadowedLights;
    MinMaxAABB m_MainReceiverBounds;
    std::vector<int32_t> m_ShadowRangeObjects; // drawn into the collected screen shadows
    Light* m_MainShadowLight = nullptr;
    std::vector<ForwardSortKey> m_SortKeys;
};
} // namespace Tarne
