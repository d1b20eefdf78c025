/*
 * Stores the scene's renderers in three parallel arrays, nodes, bounds and visibility bytes,
 * indexed by handle, and culls them for a camera. CullScene refreshes dirty bounds, finds
 * candidate boxes, filters them by layer, LOD and distance, and hands the survivors to a callback
 * whose answer marks them visible. DeliverBecameVisible then reports renderers that have come into
 * view, and NotifyInvisibleRenderers ages the bytes and reports those no longer seen. While the
 * scene is locked, adding is refused and removal is postponed, so the arrays keep their size.
 */
#include "Runtime/Camera/RendererScene.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Utilities/Assertion.h"
#include "Runtime/Utilities/Intersection.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>

namespace Tarne
{
namespace
{
RendererScene* s_RendererScene = nullptr;
LODMaskQuery s_LODMaskQuery = nullptr;

// n * 4 + 15 < kCullIndicesStackLimit.
constexpr int kStackIndexCount = (kCullIndicesStackLimit - 16) / 4;
// The two asserts pin the count as the largest that fits. Were the limit 1024, the count would be
// 252: 252 * 4 + 15 is 1023 and fits, while 253 gives 1027 and does not.
static_assert(kStackIndexCount * 4 + 15 < kCullIndicesStackLimit);
static_assert((kStackIndexCount + 1) * 4 + 15 >= kCullIndicesStackLimit);

bool IsLODSelected(const CullingParameters& parameters, const SceneNode& node)
{
    if (node.lodMask == 0 || parameters.lodMasks == nullptr)
        return true;
    // One shared level is enough: a node for levels 1 and 2 (mask 6) passes when its group has
    // level 1 selected (mask 2) and fails on level 0 (mask 1).
    return (parameters.lodMasks[node.lodGroupIndex] & node.lodMask) != 0;
}

bool PassesNodeFilter(const CullingParameters& parameters, const SceneNode& node, const AABB& bounds)
{
    // The & 31 keeps the shift within the 32 bits of the mask.
    if ((parameters.cullingMask & (1u << (node.layer & 31))) == 0)
        return false;
    // A removed static object leaves a slot with a null renderer, and a node waiting for removal
    // must not be drawn any more.
    if (node.renderer == nullptr || node.pendingRemoval)
        return false;
    if (!IsLODSelected(parameters, node))
        return false;
    return !IsLayerDistanceCulled(parameters, node.layer, bounds);
}

template <class Array>
void Replace(Array& list, int from, int to)
{
    std::replace(list.begin(), list.end(), from, to);
}
} // namespace

bool IsLayerDistanceCulled(const CullingParameters& parameters, int layer, const AABB& bounds)
{
    const float distance = parameters.layerFarCullDistances[layer & 31];
    switch (parameters.layerCull)
    {
    case kLayerCullSpherical:
    {
        if (distance == 0.0f)
            return false;
        const Vector3f d = bounds.m_Center - parameters.position;
        // Squares are compared to save the root: with a limit of 50, a centre 60 away gives 3600 >
        // 2500 and is culled. Only the centre counts, so a large box can go while its near side is
        // still in range.
        return Dot(d, d) > distance * distance;
    }
    case kLayerCullPlanar:
    {
        const Vector4f& farPlane = parameters.cullingPlanes[5];
        // Takes the far plane's normal but puts the layer's value in as the plane's w, so here it
        // is a plane offset and not a distance from the camera.
        const Vector4f plane(farPlane.x, farPlane.y, farPlane.z, distance);
        return !IntersectAABBPlaneBounds(bounds, &plane, 1);
    }
    default:
        return false;
    }
}

RendererScene::RendererScene() = default;

RendererScene::~RendererScene()
{
    Tarne::ClearIntermediateRenderers(m_IntermediateRenderers, 0);
    m_BoundsCulledAnimations.clear();
}

// Returns the new handle, or -1 while the scene is locked. The renderer is not told its handle
// here, so the caller has to store it.
int RendererScene::AddRenderer(BaseRenderer& renderer)
{
    if (m_LockCount > 0)
        return -1;
    SceneNode node;
    node.renderer = &renderer;
    node.layer = renderer.GetLayer();
    const AABB bounds = renderer.GetWorldAABB();
    m_Nodes.push_back(node);
    m_Bounds.push_back(bounds);
    m_Visibility.push_back(0);
    return static_cast<int>(m_Nodes.size()) - 1;
}

// Removes a node in one of three ways: marked for later while locked, emptied in place for a
// static object, or filled with the last node otherwise. Returns the renderer that was there, or
// null for a bad handle.
BaseRenderer* RendererScene::RemoveRenderer(int handle)
{
    const int count = GetNodeCount();
    if (handle < 0 || handle >= count)
    {
        ErrorAtLine("Invalid SceneHandle", __LINE__);
        return nullptr;
    }
    SceneNode& node = m_Nodes[static_cast<size_t>(handle)];
    BaseRenderer* renderer = node.renderer;
    if (m_LockCount > 0)
    {
        // The flag keeps a handle from being queued twice, since Validate expects exactly one
        // entry per waiting node.
        if (!node.pendingRemoval)
            m_PendingRemovals.push_back(handle);
        node.pendingRemoval = true;
        return renderer;
    }

    // A node removed now no longer waits for its deferred removal; one moved below keeps its own.
    if (node.pendingRemoval)
        m_PendingRemovals.erase(std::remove(m_PendingRemovals.begin(), m_PendingRemovals.end(), handle),
                                m_PendingRemovals.end());

    // Static objects keep their slots, so the handles of the others stay as they are.
    if (handle < GetStaticObjectCount())
    {
        m_Visibility[static_cast<size_t>(handle)] = 0;
        node.renderer = nullptr;
        node.dirty = false;
        node.pendingRemoval = false;
        return renderer;
    }

    const int last = count - 1;
    if (handle != last)
    {
        // With five nodes, removing handle 2 moves node 4 into slot 2. Everything that knew the
        // node as 4 has to learn the new number: the dirty list, the pending removals and the
        // renderer itself.
        node = m_Nodes[static_cast<size_t>(last)];
        m_Bounds[static_cast<size_t>(handle)] = m_Bounds[static_cast<size_t>(last)];
        m_Visibility[static_cast<size_t>(handle)] = m_Visibility[static_cast<size_t>(last)];
        // The old entry for the last index may stay in the list; ProcessDirtyNodes skips it as out
        // of range or no longer dirty.
        if (node.dirty)
            m_DirtyList.push_back(handle);
        if (node.pendingRemoval)
            Replace(m_PendingRemovals, last, handle);
        if (node.renderer != nullptr)
            node.renderer->SetSceneHandle(handle);
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
    return renderer;
}

void RendererScene::MarkNodeDirty(int index)
{
    SceneNode& node = m_Nodes[static_cast<size_t>(index)];
    // An index is queued only when the flag turns on, so a renderer that moves many times between
    // culls costs one bounds update.
    if (node.dirty)
        return;
    node.dirty = true;
    m_DirtyList.push_back(index);
}

void RendererScene::ProcessDirtyNodes()
{
    const int count = GetNodeCount();
    for (int index : m_DirtyList)
    {
        if (index < 0 || index >= count)
            continue;
        SceneNode& node = m_Nodes[static_cast<size_t>(index)];
        if (!node.dirty)
            continue;
        if (node.renderer != nullptr)
            m_Bounds[static_cast<size_t>(index)] = node.renderer->GetWorldAABB();
        node.dirty = false;
    }
    m_DirtyList.clear();
}

void RendererScene::ProcessPendingRemovals()
{
    if (m_PendingRemovals.empty())
        return;
    Array<int> pending;
    // Swapped out because RemoveRenderer edits m_PendingRemovals itself and would disturb the list
    // being walked.
    pending.swap(m_PendingRemovals);
    std::sort(pending.begin(), pending.end());
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    // Highest first, so that swap-removal never moves a node that is still to be removed.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
    {
        // With the flag cleared, RemoveRenderer has no need to search the pending list. For
        // handles 1 and 4 of five nodes, going lowest first would move node 4 into slot 1 and
        // leave handle 4 pointing past the end.
        if (*it < GetNodeCount())
            m_Nodes[static_cast<size_t>(*it)].pendingRemoval = false;
        RemoveRenderer(*it);
    }
    TARNE_ASSERT(Validate());
}

void RendererScene::SetLODMaskQuery(LODMaskQuery query)
{
    s_LODMaskQuery = query;
}

bool RendererScene::IsBoxVisible(const CullingParameters& parameters, const AABB& bounds) const
{
    if (parameters.occlusionBuffer != nullptr && m_Occlusion != nullptr)
        return m_Occlusion->IsBoxVisible(parameters, bounds);
    return IntersectAABBPlaneBounds(bounds, parameters.cullingPlanes, parameters.cullingPlaneCount);
}

void RendererScene::CullScene(CullingParameters& parameters, CullingCallback callback, void* userData,
                              const IntermediateRenderers* extraIntermediate)
{
    // The masks are valid for this camera's cull only, so the pointer is cleared again once the
    // last list has been tested.
    parameters.lodMasks = s_LODMaskQuery != nullptr ? s_LODMaskQuery(parameters) : nullptr;
    CullRenderers(parameters, callback, userData);
    CullAnimations(parameters);
    CullIntermediate(parameters, m_IntermediateRenderers, callback, userData);
    if (extraIntermediate != nullptr)
        CullIntermediate(parameters, *extraIntermediate, callback, userData);
    parameters.lodMasks = nullptr;
    // Released only after the animations and both intermediate lists, because IsBoxVisible reads
    // the buffer for them.
    if (parameters.occlusionBuffer != nullptr && m_Occlusion != nullptr)
        m_Occlusion->ReleaseBuffer(parameters);
    parameters.occlusionBuffer = nullptr;
    DeliverBecameVisible();
}

void RendererScene::CullRenderers(CullingParameters& parameters, CullingCallback callback, void* userData)
{
    // The count is read once and sizes the index buffer, so the callback must not add or remove
    // renderers during the loops below.
    const int count = GetNodeCount();
    alignas(16) int stackIndices[kStackIndexCount];
    int* indices = stackIndices;
    m_LastCullUsedTempIndices = count > kStackIndexCount;
    if (m_LastCullUsedTempIndices)
    {
        indices = static_cast<int*>(TARNE_MALLOC_ALIGNED(kMemRendererTemp, static_cast<size_t>(count) * sizeof(int), 16));
        if (indices == nullptr)
            return;
    }

    // Has to run before the box tests, which read m_Bounds directly and would otherwise cull by
    // old positions.
    ProcessDirtyNodes();

    int candidates = 0;
    if (m_Occlusion != nullptr && parameters.useOcclusionCulling)
    {
        candidates = m_Occlusion->CollectCandidates(parameters, m_Bounds.data(), count, indices);
        candidates = std::clamp(candidates, 0, count);
    }
    else
    {
        const AABB* bounds = m_Bounds.data();
        // Every node meets the same planes: tested four at a time.
        static_assert(kMaxCullingPlanes <= kPlaneLaneCapacity);
        PlaneLanes planes;
        PackPlaneLanes(parameters.cullingPlanes, std::clamp(parameters.cullingPlaneCount, 0, kMaxCullingPlanes), planes);
        for (int i = 0; i < count; ++i)
        {
            // The index is written every time, but the count advances only on a hit, so a miss is
            // overwritten. If nodes 0 and 2 of three pass, the buffer ends as 0, 2. The write
            // stays in range because candidates never exceeds i.
            indices[candidates] = i;
            candidates += IntersectAABBPlaneLanes(bounds[i], planes) ? 1 : 0;
        }
    }

    for (int k = 0; k < candidates; ++k)
    {
        const int i = indices[k];
        if (i < 0 || i >= count)
            continue;
        const SceneNode& node = m_Nodes[static_cast<size_t>(i)];
        const AABB& bounds = m_Bounds[static_cast<size_t>(i)];
        if (!PassesNodeFilter(parameters, node, bounds))
            continue;
        // The bit is added, not assigned, so marks from an earlier camera remain. A callback that
        // returns 0 leaves the node unseen.
        if (callback(userData, node, bounds) != 0)
            m_Visibility[static_cast<size_t>(i)] |= kVisibleThisFrame;
    }

    if (indices != stackIndices)
        TARNE_FREE(kMemRendererTemp, indices);
}

void RendererScene::CullAnimations(const CullingParameters& parameters)
{
    for (ListNode<AnimationCullingRecord>* link = m_BoundsCulledAnimations.front();
         link != nullptr && link != m_BoundsCulledAnimations.end(); link = link->GetNext())
    {
        AnimationCullingRecord& record = *link->GetOwner();
        // One camera that sees the animation is enough; later cameras skip it until
        // NotifyInvisibleRenderers clears the flag.
        if (record.visible || record.animation == nullptr)
            continue;
        const int layer = record.animation->GetLayer();
        if ((parameters.cullingMask & (1u << (layer & 31))) == 0)
            continue;
        AABB bounds;
        record.animation->GetWorldBounds(bounds);
        if (!IsBoxVisible(parameters, bounds) || IsLayerDistanceCulled(parameters, layer, bounds))
            continue;
        record.animation->SetVisibleInCamera(true);
        record.visible = true;
    }
}

void RendererScene::CullIntermediate(const CullingParameters& parameters, const IntermediateRenderers& list,
                                     CullingCallback callback, void* userData)
{
    for (const IntermediateRenderer* renderer : list)
    {
        if (renderer == nullptr)
            continue;
        const AABB& bounds = renderer->GetBounds();
        if (!IsBoxVisible(parameters, bounds) || !PassesNodeFilter(parameters, renderer->GetNode(), bounds))
            continue;
        // The result is ignored: intermediate renderers have no visibility byte and get no
        // visibility callbacks.
        callback(userData, renderer->GetNode(), bounds);
    }
}

void RendererScene::DeliverBecameVisible()
{
    SetLocked(true);
    // Index loop: callbacks may not add or remove (locked), but they may read the scene.
    for (size_t i = 0; i < m_Visibility.size(); ++i)
    {
        // Exact equality picks renderers seen now, not in the previous frame and not yet told. The
        // sent bit set below stops a second camera from telling them again.
        if (m_Visibility[i] != kVisibleThisFrame)
            continue;
        m_Visibility[i] |= kBecameVisibleSent;
        const SceneNode& node = m_Nodes[i];
        if (node.renderer != nullptr && !node.pendingRemoval)
            node.renderer->RendererBecameVisible();
    }
    SetLocked(false);
}

void RendererScene::NotifyInvisibleRenderers()
{
    // Lowest first; a callback that removes its renderer while unlocked swaps the last node into
    // this slot, which is then looked at again.
    for (size_t i = 0; i < m_Visibility.size();)
    {
        const uint8_t byte = m_Visibility[i];
        // The shift turns this frame's bit into the previous frame's and drops the sent mark. A
        // byte that held only the previous-frame bit belongs to a renderer that was seen then but
        // not since.
        m_Visibility[i] = static_cast<uint8_t>((byte << 1) & kVisiblePreviousFrame);
        const SceneNode& node = m_Nodes[i];
        if (byte == kVisiblePreviousFrame && node.renderer != nullptr && !node.pendingRemoval)
        {
            BaseRenderer* renderer = node.renderer;
            const size_t before = m_Nodes.size();
            renderer->RendererBecameInvisible();
            // The node swapped in comes from the end and has not been aged yet, so it must not be
            // skipped. The old renderer pointer is only compared, as the callback may have
            // destroyed it.
            if (m_Nodes.size() < before && i < m_Nodes.size() && m_Nodes[i].renderer != renderer)
                continue;
        }
        ++i;
    }

    List<AnimationCullingRecord> detached;
    detached.swap(m_BoundsCulledAnimations);
    while (ListNode<AnimationCullingRecord>* link = detached.front())
    {
        AnimationCullingRecord& record = *link->GetOwner();
        // Linked back before the callback, so each record is in the scene's list again by the time
        // its animation hears of the change.
        m_BoundsCulledAnimations.push_back(*link);
        if (!record.visible && record.animation != nullptr)
            record.animation->SetVisibleInCamera(false);
        record.visible = false;
    }
}

void RendererScene::ResetVisibility()
{
    // Nobody is notified. A renderer still in view counts as newly seen at the next cull and gets
    // RendererBecameVisible again.
    std::fill(m_Visibility.begin(), m_Visibility.end(), uint8_t(0));
}

void RendererScene::ClearIntermediateRenderers()
{
    Tarne::ClearIntermediateRenderers(m_IntermediateRenderers, 0);
}

void RendererScene::AddBoundsCulledAnimation(AnimationCullingRecord& record)
{
    record.visible = false;
    m_BoundsCulledAnimations.push_back(record.link);
}

bool RendererScene::Validate() const
{
    const size_t count = m_Nodes.size();
    if (m_Bounds.size() != count || m_Visibility.size() != count)
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        const SceneNode& node = m_Nodes[i];
        const int index = static_cast<int>(i);
        // Checked one way only: a dirty node must be listed, but leftover list entries for clean
        // nodes are allowed. Pending removals, below, must match their flags exactly.
        if (node.dirty && std::find(m_DirtyList.begin(), m_DirtyList.end(), index) == m_DirtyList.end())
            return false;
        const auto pendingEntries = std::count(m_PendingRemovals.begin(), m_PendingRemovals.end(), index);
        if (pendingEntries != (node.pendingRemoval ? 1 : 0))
            return false;
    }
    for (int index : m_PendingRemovals)
        if (index < 0 || static_cast<size_t>(index) >= count)
            return false;
    return true;
}

RendererScene* GetRendererScenePtr()
{
    return s_RendererScene;
}

RendererScene& GetRendererScene()
{
    // No null check: callers must know that the scene exists or test GetRendererScenePtr first.
    return *s_RendererScene;
}

void CreateRendererScene()
{
    if (s_RendererScene == nullptr)
        s_RendererScene = TARNE_NEW(RendererScene, kMemRenderer)();
}

void DestroyRendererScene()
{
    TARNE_DELETE(s_RendererScene, kMemRenderer);
    // Renderers destroyed after this find null and skip their own removal.
    s_RendererScene = nullptr;
}
} // namespace Tarne
