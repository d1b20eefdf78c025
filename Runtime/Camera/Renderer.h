#pragma once
// The abstract component every drawable component derives from. It keeps its node in the renderer
// scene in step with its state: registered while enabled, visible and on an active game object;
// transform, bounds and layer changes refresh the node; culling turns its visible flag on and off
// and scripts hear of it through "OnBecameVisible" and "OnBecameInvisible". Registration waits in
// the pending-update list until the next Renderer::UpdatePendingRenderers. Main thread only.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Utilities/IntrusiveList.h"
#include "Runtime/Utilities/StlAllocator.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class LODGroup;
class Material;
class Transform;

class Renderer : public Component, public BaseRenderer
{
public:
    static constexpr std::string_view kClassName = "Renderer";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;
    using MaterialArray = std::vector<PPtr<Material>, StlAllocator<PPtr<Material>, kMemRenderer>>;
    using IndexArray = std::vector<uint32_t, StlAllocator<uint32_t, kMemRenderer>>;

    Renderer(RendererType type, MemLabelId memLabel, ObjectCreationMode mode);
    ~Renderer() override;
    int GetClassIDVirtual() const override { return kClassID; }

    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(int awakeMode) override;
    void CheckConsistency() override;
    void ResetFromContext() override;
    void SupportedMessagesChanged(uint32_t mask) override;
    void Deactivate(int deactivateMode) override;
    TARNE_DECLARE_TRANSFERS();

    // BaseRenderer
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    int GetLayer() const override;
    void UpdateTransformInfo() override;
    int GetMaterialCount() const override { return static_cast<int>(m_Materials.size()); }
    // No bounds check: callers keep index below the count.
    PPtr<Material> GetMaterial(int index) const override { return m_Materials[static_cast<size_t>(index)]; }
    int GetSubsetIndex(int index) const override
    {
        return m_SubsetIndices.empty() ? index : static_cast<int>(m_SubsetIndices[static_cast<size_t>(index)]);
    }
    void SetSceneHandle(int handle) override { m_SceneHandle = handle; }

    // Local bounds into m_TransformInfo.localAABB; nothing here.
    virtual void UpdateLocalAABB() {}
    // Registers, refreshes or removes the scene node as the state asks.
    virtual void UpdateRenderer();

    void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled; }
    // The run-time visibility switch (not serialized).
    void SetVisible(bool visible);
    bool GetVisible() const { return m_Visible; }
    // Seen by some camera's culling.
    bool IsVisible() const { return IsVisibleInScene(); }
    bool ShouldBeInScene() const;
    int GetSceneHandle() const { return m_SceneHandle; }
    bool IsPendingUpdate() const { return m_PendingLink.IsInList(); }
    void SetPendingUpdate(bool pending);
    static void UpdatePendingRenderers();

    void RemoveFromRendererScene();
    void MarkTransformDirty();
    void MarkSceneNodeDirty();
    void UpdateSceneNode();
    void UpdateSceneNodeLayer();
    void UpdateSceneNodeLOD();

    // The game object's transform; for a statically batched renderer its batch root, or the
    // hidden identity transform when that does not resolve.
    Transform* GetRenderTransform() const;
    static Transform* GetIdentityTransform();

    void SetMaterialCount(int count);
    void SetMaterial(int index, PPtr<Material> material) { m_Materials[static_cast<size_t>(index)] = material; }
    // This renderer's own copy of the material at the index (the built-in default diffuse material
    // for an empty slot or an index past the list), made on first use and stored there, the list
    // grown as needed. Never null.
    Material* GetMaterialInstance(int index);
    const MaterialArray& GetMaterials() const { return m_Materials; }
    void SetSubsetIndices(const IndexArray& indices) { m_SubsetIndices = indices; }
    const IndexArray& GetSubsetIndices() const { return m_SubsetIndices; }
    void ClearSubsetIndices();
    void SetStaticBatchRoot(PPtr<Transform> root) { m_StaticBatchRoot = root; }
    PPtr<Transform> GetStaticBatchRoot() const { return m_StaticBatchRoot; }

    bool GetUseLightProbes() const { return m_UseLightProbes; }
    void SetUseLightProbes(bool use) { m_UseLightProbes = use; }
    PPtr<Transform> GetLightProbeAnchor() const { return m_LightProbeAnchor; }
    void SetLightProbeAnchor(PPtr<Transform> anchor) { m_LightProbeAnchor = anchor; }
    // The cell the last light-probe look-up found; its next search starts there.
    int GetLastLightProbeTetrahedron() const { return m_LastLightProbeTetrahedron; }
    void SetLastLightProbeTetrahedron(int index) { m_LastLightProbeTetrahedron = index; }
    // The anchor's position, else the centre of info's (or the renderer's) world bounds;
    // (0, 0, 0) for bounds that are not finite.
    Vector3f GetLightProbeInterpolationPosition(const TransformInfo* info = nullptr);

    // Set and cleared only by the LOD group that lists the renderer, with the group's manager
    // index and the renderer's level mask (bit i: level i), which the scene node takes.
    void SetLODGroup(LODGroup* group, int groupIndex, uint32_t lodMask);
    LODGroup* GetLODGroup() const { return m_LODGroup; }
    // Takes a destroyed renderer out of its LOD group's list; installed by the LOD groups.
    using LODGroupReleaseHook = void (*)(LODGroup& group, Renderer& renderer);
    static void SetLODGroupReleaseHook(LODGroupReleaseHook hook);

private:
    void FixSubsetIndices();

    int m_SceneHandle = -1;
    ListNode<Renderer> m_PendingLink{this};
    MaterialArray m_Materials;
    // Non-empty only for statically batched renderers: material slot to sub-mesh of the combined mesh.
    IndexArray m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    LODGroup* m_LODGroup = nullptr; // not owned
    int m_LODGroupIndex = 0;
    uint32_t m_LODMask = 0;
    bool m_Enabled = true;
    bool m_Visible = true;
    bool m_UseLightProbes = false;
    PPtr<Transform> m_LightProbeAnchor;
    int m_LastLightProbeTetrahedron = -1;
};

// The renderers of root and of every transform below it, each object's first one, parents before
// their children and siblings in order (what culling by renderers watches).
std::vector<Renderer*> CollectRenderersInHierarchy(Transform& root);
} // namespace Tarne
