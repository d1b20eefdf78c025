/*
 * Reorders the scene so that tome object i sits at node i, then culls by asking the kit which of
 * those objects are visible. BindOcclusion matches objects to nodes, swaps them into place and
 * only then hands the scene a new binding. In a pass, CollectCandidates leaves its work buffer in
 * the culling parameters, where IsBoxVisible reads it until ReleaseBuffer frees it. The node,
 * bounds and visibility arrays run in parallel, so a swap or append touches all three.
 */
#include "Runtime/Camera/OcclusionCulling.h"

#include "Runtime/Utilities/Intersection.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <utility>

namespace Tarne
{
namespace
{
// Box corners and the camera position go to the kit as a pointer to their x, which needs x, y and
// z to lie packed as three floats.
static_assert(sizeof(Vector3f) == 3 * sizeof(float));

// The second index array of a pass: on the stack while it is small, else temporary memory.
class PassIndices
{
public:
    explicit PassIndices(int count)
    {
        const size_t bytes = size_t(count) * sizeof(int);
        if (bytes + 15 < size_t(kCullIndicesStackLimit))
            m_Data = m_Stack;
        else
            m_Data = m_Heap = static_cast<int*>(TARNE_MALLOC_ALIGNED(kMemRendererTemp, bytes, 16));
    }
    ~PassIndices()
    {
        if (m_Heap != nullptr)
            TARNE_FREE(kMemRendererTemp, m_Heap);
    }
    // A copy would share m_Heap and free it twice, or leave m_Data pointing into the other
    // object's stack array.
    PassIndices(const PassIndices&) = delete;
    PassIndices& operator=(const PassIndices&) = delete;
    int* Get() { return m_Data; }

private:
    alignas(16) int m_Stack[kCullIndicesStackLimit / sizeof(int)];
    int* m_Data = nullptr;
    int* m_Heap = nullptr;
};

void SwapNodes(RendererScene& scene, int a, int b)
{
    std::swap(scene.GetNodeArray()[size_t(a)], scene.GetNodeArray()[size_t(b)]);
    std::swap(scene.GetBoundsArray()[size_t(a)], scene.GetBoundsArray()[size_t(b)]);
    std::swap(scene.GetVisibilityArray()[size_t(a)], scene.GetVisibilityArray()[size_t(b)]);
    // The arrays are already swapped here, so node a holds the renderer that was at b, and its
    // handle must follow; a placeholder has no renderer to tell.
    if (BaseRenderer* renderer = scene.GetNode(a).renderer)
        renderer->SetSceneHandle(a);
    if (BaseRenderer* renderer = scene.GetNode(b).renderer)
        renderer->SetSceneHandle(b);
}

int AppendPlaceholder(RendererScene& scene)
{
    scene.GetNodeArray().push_back(SceneNode());
    scene.GetBoundsArray().push_back(AABB::zero);
    scene.GetVisibilityArray().push_back(0);
    return scene.GetNodeCount() - 1;
}
} // namespace

OcclusionBinding::OcclusionBinding(const OcclusionKit::Tome& tome, uint32_t queryMode)
    : m_Tome(tome), m_QueryMode(queryMode)
{
    m_Query.Init(&tome);
}

void OcclusionBinding::UseGateStates()
{
    m_GateStates.assign(m_Tome.GetBitSetBytes() / sizeof(uint32_t), 0);
    m_Query.SetObjectBits(m_GateStates.data());
}

int OcclusionBinding::CollectCandidates(CullingParameters& parameters, const AABB* bounds, int nodeCount,
                                        int* indices)
{
    const int staticCount = std::min(GetStaticObjectCount(), nodeCount);
    PassIndices listed(nodeCount);
    OcclusionKit::IndexList list(listed.Get(), staticCount);

    OcclusionKit::Plane extra[kMaxCullingPlanes];
    int extraCount = 0;
    // The matrix goes to the camera by itself, so just the planes from index 6 on are added: with
    // a count of 8, planes 6 and 7 are passed and extraCount ends at 2.
    for (int i = 6; i < parameters.cullingPlaneCount && i < kMaxCullingPlanes; ++i, ++extraCount)
    {
        const Vector4f& plane = parameters.cullingPlanes[i];
        extra[extraCount].normal[0] = plane.x;
        extra[extraCount].normal[1] = plane.y;
        extra[extraCount].normal[2] = plane.z;
        extra[extraCount].d = plane.w;
    }
    OcclusionKit::Camera camera;
    camera.Set(parameters.worldToClipMatrix.m_Data, &parameters.position.x, extra, extraCount);

    void* buffer = TARNE_MALLOC_ALIGNED(kMemRendererTemp, OcclusionKit::WorkBuffer::kWorkBufferBytes, 16);
    OcclusionKit::WorkBuffer::Clear(buffer);
    m_Query.SetWorkBuffer(buffer);
    // From here the buffer belongs to the parameters: the box tests of this pass read it, and it
    // stays allocated until ReleaseBuffer is called.
    parameters.occlusionBuffer = buffer;
    const bool hasResult = m_Query.QueryPortalVisibility(m_QueryMode, list, camera);
    m_Query.SetWorkBuffer(nullptr);

    int count = 0;
    for (int k = 0; k < list.GetSize(); ++k)
    {
        const int index = list[k];
        // A successful query is taken at its word, while after a failed one each listed index must
        // still pass the plane test.
        if (hasResult || IntersectAABBPlaneBounds(bounds[index], parameters.cullingPlanes, parameters.cullingPlaneCount))
            indices[count++] = index;
    }
    // The nodes past the static slots are unknown to the tome, so their boxes are tested against
    // the buffer the query has just used. Static nodes come first in the output, which needs room
    // for up to nodeCount indices.
    for (int index = staticCount; index < nodeCount; ++index)
        if (IsBoxVisible(parameters, bounds[index]))
            indices[count++] = index;
    return count;
}

bool OcclusionBinding::IsBoxVisible(const CullingParameters& parameters, const AABB& bounds)
{
    if (parameters.occlusionBuffer == nullptr)
        return IntersectAABBPlaneBounds(bounds, parameters.cullingPlanes, parameters.cullingPlaneCount);
    const Vector3f min = bounds.GetMin(), max = bounds.GetMax();
    return OcclusionKit::WorkBuffer::TestAABB(parameters.occlusionBuffer, &min.x, &max.x);
}

void OcclusionBinding::ReleaseBuffer(CullingParameters& parameters)
{
    if (parameters.occlusionBuffer != nullptr)
        TARNE_FREE(kMemRendererTemp, parameters.occlusionBuffer);
    parameters.occlusionBuffer = nullptr;
}

OcclusionBinding* GetOcclusionBinding(RendererScene& scene)
{
    // The binding is the only occlusion the scene is ever given.
    return static_cast<OcclusionBinding*>(scene.GetOcclusion());
}

void DropOcclusionBinding(RendererScene& scene)
{
    if (OcclusionBinding* binding = GetOcclusionBinding(scene))
    {
        scene.SetOcclusion(nullptr);
        TARNE_DELETE(binding, kMemRenderer);
    }
    scene.SetQueryMode(1);
    for (int i = 0; i < scene.GetNodeCount(); ++i)
        scene.GetNode(i).occlusionObjectIndex = -1;
    // From the top, so that each swap removal brings down a node already kept.
    for (int i = scene.GetNodeCount() - 1; i >= 0; --i)
        if (scene.GetNode(i).renderer == nullptr)
            scene.RemoveRenderer(i);
}

bool BindOcclusion(RendererScene& scene, const OcclusionBindingInput& input)
{
    if (scene.IsLocked())
        return false;
    // Pending changes are settled first because they could otherwise still move or remove nodes
    // after the slots are fixed.
    scene.ProcessDirtyNodes();
    scene.ProcessPendingRemovals();
    DropOcclusionBinding(scene);
    if (input.tome == nullptr)
        return true;
    const OcclusionKit::Tome& tome = *input.tome;
    scene.SetQueryMode(input.queryMode);

    // Every tome object gets a node of its own, so that the static slots are exactly the first
    // N nodes: a renderer named twice is bound once, and a missing or out-of-range one leaves a
    // placeholder.
    const int objectCount = tome.GetObjectCount();
    // Taken before placeholders are appended, so handles are checked against the nodes that
    // existed and a placeholder can't be bound a second time.
    const int registered = scene.GetNodeCount();
    std::vector<bool> bound(size_t(registered), false);
    for (int object = 0; object < objectCount; ++object)
    {
        const uint32_t entry = tome.GetObjectUserId(object);
        int handle = entry < input.rendererHandles.size() ? input.rendererHandles[entry] : -1;
        if (handle < 0 || handle >= registered || bound[size_t(handle)] || scene.GetNode(handle).renderer == nullptr)
            handle = AppendPlaceholder(scene);
        else
            bound[size_t(handle)] = true;
        scene.GetNode(handle).occlusionObjectIndex = object;
    }

    // Each swap puts one node at its final index, so a position is left after at most N swaps.
    const int nodeCount = scene.GetNodeCount();
    // With object indices [1, -1, 0], position 0 swaps with 1 giving [-1, 1, 0], position 1 is in
    // place, and position 2 swaps with 0 giving [0, 1, -1]. Nodes without an object end up behind
    // the static ones.
    for (int position = 0; position < nodeCount; ++position)
        for (int target = scene.GetNode(position).occlusionObjectIndex; target != -1 && target != position;
             target = scene.GetNode(position).occlusionObjectIndex)
            SwapNodes(scene, position, target);

    OcclusionBinding* binding = TARNE_NEW(OcclusionBinding, kMemRenderer)(tome, input.queryMode);
    // No portal class exists, so no gate resolves to a portal and every gate state stays clear.
    if (tome.GetBitSetElementCount() > 0 && input.portalCount > 0)
        binding->UseGateStates();
    scene.SetOcclusion(binding);
    return true;
}
} // namespace Tarne
