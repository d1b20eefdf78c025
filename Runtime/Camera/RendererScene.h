#pragma once
// The scene of cullable renderers: nodes, their world bounds and their visibility bits in parallel
// arrays, culled by cameras and shadow casting. Registered renderers hold their node index (scene
// handle); removal swaps the last node in, except for the static occlusion slots, which keep
// their index while occlusion data is bound. Script callbacks that run while culling results are
// delivered find the scene locked: additions are refused and removals deferred. Main thread only.

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/IntrusiveList.h"
#include "Runtime/Utilities/StlAllocator.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class BaseRenderer;

// Returns 1 to accept the node as visible.
using CullingCallback = int (*)(void* userData, const SceneNode& node, const AABB& bounds);

// The animation side of culling by an animation's own bounds.
class BoundsCulledAnimation
{
public:
    virtual ~BoundsCulledAnimation() = default;
    virtual int GetLayer() const = 0;
    virtual void GetWorldBounds(AABB& bounds) const = 0;
    virtual void SetVisibleInCamera(bool visible) = 0;
};

// Kept by the animation; listed by the scene while the animation is culled by its bounds.
struct AnimationCullingRecord
{
    ListNode<AnimationCullingRecord> link{this};
    BoundsCulledAnimation* animation = nullptr;
    bool visible = false; // some camera saw it this frame
};

// The occlusion data bound to the scene: a query over the tome's static objects, which occupy
// nodes 0 .. GetStaticObjectCount() - 1.
class SceneOcclusion
{
public:
    virtual ~SceneOcclusion() = default;
    virtual int GetStaticObjectCount() const = 0;
    // Writes the candidate node indices of one pass (static nodes from the query, dynamic ones by
    // box test) to indices (room for nodeCount) and returns their count; sets
    // parameters.occlusionBuffer when later box tests should use it.
    virtual int CollectCandidates(CullingParameters& parameters, const AABB* bounds, int nodeCount, int* indices) = 0;
    // The box test while parameters.occlusionBuffer is set.
    virtual bool IsBoxVisible(const CullingParameters& parameters, const AABB& bounds) = 0;
    // Frees the pass's work buffer.
    virtual void ReleaseBuffer(CullingParameters& parameters) = 0;
};

// The LOD group manager's current LOD mask byte per LOD group for one camera; null when no LOD
// group exists.
using LODMaskQuery = const uint8_t* (*)(const CullingParameters& parameters);

// Visibility byte bits.
enum : uint8_t
{
    kVisibleThisFrame = 1,
    kVisiblePreviousFrame = 2,
    kBecameVisibleSent = 4,
};

// Index arrays of a pass come from the stack below this many bytes (n * 4 + 15).
inline constexpr int kCullIndicesStackLimit = 2000;

class RendererScene
{
public:
    template <class T>
    using Array = std::vector<T, StlAllocator<T, kMemDynamicArray>>;

    RendererScene();
    ~RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // -1 while locked.
    int AddRenderer(BaseRenderer& renderer);
    // The removed (or deferred) renderer; null and "Invalid SceneHandle" for a bad handle.
    BaseRenderer* RemoveRenderer(int handle);
    void MarkNodeDirty(int index);
    void ProcessDirtyNodes();
    void CullScene(CullingParameters& parameters, CullingCallback callback, void* userData,
                   const IntermediateRenderers* extraIntermediate = nullptr);
    void SetLocked(bool locked) { m_LockCount += locked ? 1 : -1; }
    bool IsLocked() const { return m_LockCount > 0; }
    void ProcessPendingRemovals();
    void NotifyInvisibleRenderers();
    void ResetVisibility();
    void ClearIntermediateRenderers();
    void AddIntermediateRenderer(IntermediateRenderer* renderer) { m_IntermediateRenderers.push_back(renderer); }
    void AddBoundsCulledAnimation(AnimationCullingRecord& record);

    // Occlusion binding; the scene does not own the occlusion object.
    void SetOcclusion(SceneOcclusion* occlusion) { m_Occlusion = occlusion; }
    SceneOcclusion* GetOcclusion() const { return m_Occlusion; }
    int GetStaticObjectCount() const { return m_Occlusion != nullptr ? m_Occlusion->GetStaticObjectCount() : 0; }
    void RequestOcclusionRebuild() { m_RebuildRequested = true; }
    bool IsOcclusionRebuildRequested() const { return m_RebuildRequested; }
    void ClearOcclusionRebuildRequest() { m_RebuildRequested = false; }
    uint32_t GetQueryMode() const { return m_QueryMode; }
    void SetQueryMode(uint32_t mode) { m_QueryMode = mode; }
    static void SetLODMaskQuery(LODMaskQuery query);

    int GetNodeCount() const { return static_cast<int>(m_Nodes.size()); }
    const SceneNode& GetNode(int index) const { return m_Nodes[static_cast<size_t>(index)]; }
    SceneNode& GetNode(int index) { return m_Nodes[static_cast<size_t>(index)]; }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    AABB& GetBounds(int index) { return m_Bounds[static_cast<size_t>(index)]; }
    uint8_t GetVisibility(int index) const { return m_Visibility[static_cast<size_t>(index)]; }
    // The occlusion binding lays out the static slots through these three arrays together.
    Array<SceneNode>& GetNodeArray() { return m_Nodes; }
    Array<AABB>& GetBoundsArray() { return m_Bounds; }
    Array<uint8_t>& GetVisibilityArray() { return m_Visibility; }
    const Array<int>& GetPendingRemovals() const { return m_PendingRemovals; }
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    // Whether the last pass took its index array from the temporary allocator.
    bool LastCullUsedTempIndices() const { return m_LastCullUsedTempIndices; }

    // Arrays agree in length; dirty flags and the dirty list agree; pending flags and the pending
    // list agree. False on a broken invariant.
    bool Validate() const;

private:
    void CullRenderers(CullingParameters& parameters, CullingCallback callback, void* userData);
    void CullAnimations(const CullingParameters& parameters);
    void CullIntermediate(const CullingParameters& parameters, const IntermediateRenderers& list,
                          CullingCallback callback, void* userData);
    bool IsBoxVisible(const CullingParameters& parameters, const AABB& bounds) const;
    void DeliverBecameVisible();

    IntermediateRenderers m_IntermediateRenderers;
    Array<int> m_PendingRemovals;
    Array<SceneNode> m_Nodes;
    Array<AABB> m_Bounds;
    Array<uint8_t> m_Visibility;
    Array<int> m_DirtyList;
    List<AnimationCullingRecord> m_BoundsCulledAnimations;
    SceneOcclusion* m_Occlusion = nullptr;
    uint32_t m_QueryMode = 1;
    int m_LockCount = 0;
    bool m_RebuildRequested = false;
    bool m_LastCullUsedTempIndices = false;
};

// Null before CreateRendererScene and after DestroyRendererScene (the SceneSettings class
// initialisation and clean-up).
RendererScene* GetRendererScenePtr();
RendererScene& GetRendererScene();
void CreateRendererScene();
void DestroyRendererScene();

// Culling by the parameters' per-layer distances (LayerCullMode).
bool IsLayerDistanceCulled(const CullingParameters& parameters, int layer, const AABB& bounds);
} // namespace Tarne
