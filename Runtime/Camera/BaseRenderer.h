#pragma once
// The part of every renderer that culling, the render loops and the shadow code see: transform
// information, bounds, layer, materials, subsets, lightmap settings and the draw call. Abstract;
// `Renderer` (a component) and `IntermediateRenderer` (one frame only) implement it.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/BatchedDrawQueue.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <type_traits>

namespace Tarne
{
class ChannelAssigns;
class CustomPropertyList;
class Material;
class Shader;

// RendererType (BatchedDrawQueue.h) is set once by the concrete renderer's constructor; it is
// part of the batching key.

// Copied whole into visible nodes and render queues, so the members stay together in this order.
struct TransformInfo
{
    Matrix4x4f worldMatrix; // without its scale when the transform is scaled
    AABB worldAABB;
    AABB localAABB;
    float invScale; // 1 / uniform scale of the world matrix; not finite for scale 0
    int transformType; // bits 0-1 scale kind, bit 2 mirrored
};
static_assert(std::is_trivially_copyable_v<TransformInfo>);
static_assert(sizeof(TransformInfo) == 120);

// Stored lightmap index bytes.
inline constexpr uint8_t kNoLightmapIndex = 255;
// Has an index but is not drawn lightmapped.
inline constexpr uint8_t kLightmapIndexNotLightmapped = 254;

class BaseRenderer : public BatchedDrawRenderer
{
public:
    explicit BaseRenderer(RendererType type) : m_RendererType(type) {}
    virtual ~BaseRenderer() = default;
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // Draws one subset with the vertex channels the active pass expects.
    void Render(int subsetIndex, const ChannelAssigns& channels) override = 0;
    // Recomputes m_TransformInfo from the owner; does not clear the dirty flags.
    virtual void UpdateTransformInfo() = 0;
    virtual void RendererBecameVisible() { m_IsVisibleInScene = true; }
    virtual void RendererBecameInvisible() { m_IsVisibleInScene = false; }
    virtual int GetLayer() const = 0;
    // Subtracted from the sort value of every render object.
    virtual float GetSortBias() const { return 0.0f; }
    virtual int GetMaterialCount() const = 0;
    virtual PPtr<Material> GetMaterial(int index) const = 0;
    virtual int GetSubsetIndex(int materialIndex) const { return materialIndex; }
    // Instance id of the combined mesh of a statically batched renderer; 0 otherwise.
    virtual int GetStaticBatchMeshID() const { return 0; }
    // The renderer scene moved the renderer's node to this index (or dropped it: -1).
    virtual void SetSceneHandle(int /*handle*/) {}

    // Refreshes the transform information first when either dirty flag is set.
    const AABB& GetWorldAABB()
    {
        RefreshTransformInfo();
        return m_TransformInfo.worldAABB;
    }
    // Runs UpdateTransformInfo and clears both flags when either is set.
    void RefreshTransformInfo()
    {
        if (m_TransformDirty || m_BoundsDirty)
        {
            UpdateTransformInfo();
            m_TransformDirty = false;
            m_BoundsDirty = false;
        }
    }
    const TransformInfo& GetTransformInfo() const { return m_TransformInfo; }

    // -1 for none.
    int GetLightmapIndex() const { return m_LightmapIndex == kNoLightmapIndex ? -1 : m_LightmapIndex; }
    // -1 stores none; anything outside 0..255 stores none and logs an error.
    void SetLightmapIndex(int index);
    uint8_t GetLightmapIndexByte() const { return m_LightmapIndex; }
    bool IsLightmapped() const { return m_LightmapIndex < kLightmapIndexNotLightmapped; }
    bool HasLightmapIndex() const { return m_LightmapIndex != kNoLightmapIndex; }
    const Vector4f& GetLightmapTilingOffset() const { return m_LightmapTilingOffset; }
    void SetLightmapTilingOffset(const Vector4f& st) { m_LightmapTilingOffset = st; }

    RendererType GetRendererType() const override { return m_RendererType; }

    // Not owned; null when the renderer overrides no shader value.
    const CustomPropertyList* GetCustomProperties() const { return m_CustomProperties; }
    void SetCustomProperties(const CustomPropertyList* properties) { m_CustomProperties = properties; }
    // Writes the custom values the subshader's programs read into the (shared) material. True
    // whenever there is a list: the caller's batch and last material no longer hold.
    bool ApplyCustomProperties(Material& material, Shader& shader, int subShaderIndex) const;
    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool on) { m_CastShadows = on; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool on) { m_ReceiveShadows = on; }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }
    bool IsTransformDirty() const { return m_TransformDirty; }
    bool IsBoundsDirty() const { return m_BoundsDirty; }

protected:
    Vector4f m_LightmapTilingOffset = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    const CustomPropertyList* m_CustomProperties = nullptr;
    RendererType m_RendererType;
    uint8_t m_LightmapIndex = kNoLightmapIndex;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
    bool m_IsVisibleInScene = false;
    bool m_TransformDirty = true;
    bool m_BoundsDirty = true;
    TransformInfo m_TransformInfo = {{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}, AABB::zero, AABB::zero, 1.0f, 0};
};
} // namespace Tarne
