/*
 * Draws one mesh per renderer and merges neighbouring queue entries into batches. SetSharedMesh
 * and loading both end in UpdateCachedMesh, which binds the raw mesh pointer that the rest of the
 * class works with, while messages about a changed scale or changed mesh data set dirty flags.
 * GetMeshUsedForRendering settles those flags at draw time and picks the shared mesh or the scaled
 * copy. Render uses it for a single draw; RenderMultiple reaches it through ResolvedItem, first to
 * measure a run and then to draw it.
 */
#include "Runtime/Filters/Mesh/MeshRenderer.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/MeshDrawing.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Serialize/ObjectSerialization.h"

#include <bit>
#include <limits>

namespace Tarne
{
namespace
{
// This bit is tested in the change mask of OnTransformChanged, the two below in a transform type.
// The two kinds of mask must not be mixed.
constexpr int kScaleChangedBit = 8;
constexpr int kNonUniformScaleBit = 2;
constexpr int kUniformScaleBit = 1;
// The scaled copy is not saved, not shown and not editable.
constexpr uint32_t kScaledMeshHideFlags = 13;
constexpr float kScaleMatrixTolerance = 1e-5f;

MeshRenderer& RendererOf(const MeshRenderItem& item)
{
    // The cast is unchecked. It holds because RenderMultiple is registered as the batch routine
    // for kRendererMesh.
    return *static_cast<MeshRenderer*>(item.renderer);
}

bool IsStrip(const SubMesh& subMesh)
{
    return subMesh.topology == kPrimitiveTriangleStrip;
}

// An item as the batched drawing sees it: the mesh to draw, its buffer for the wanted channels
// and the sub-mesh its clamped index names. Not drawable without any of them.
struct ResolvedItem
{
    Mesh* mesh = nullptr;
    VBO* vbo = nullptr;
    const SubMesh* subMesh = nullptr;
    uint32_t channelsInVBO = 0;

    ResolvedItem(const MeshRenderItem& item, uint32_t channelMask)
    {
        // The first call may rebuild the scaled copy. Later calls for the same item return the
        // same mesh without new work, so an item can be resolved once to measure a run and again
        // to draw it.
        mesh = RendererOf(item).GetMeshUsedForRendering();
        if (mesh == nullptr)
            return;
        const int index = ClampSubMeshIndex(*mesh, item.subMeshIndex);
        // A negative index means that the mesh has no sub-mesh to name, so no buffer is requested.
        vbo = index >= 0 ? mesh->GetSharedVBO(channelMask) : nullptr;
        if (vbo == nullptr)
            return;
        // Set last, after the mesh and the buffer are known to exist, which is why IsDrawable
        // needs to test this pointer alone.
        subMesh = &mesh->GetSubMesh(static_cast<uint32_t>(index));
        channelsInVBO = mesh->GetChannelsInVBO() & channelMask;
    }
    bool IsDrawable() const { return subMesh != nullptr; }
};

bool DynamicBatchingEnabled()
{
    // Without build settings dynamic batching counts as off.
    const BuildSettings* settings = FindBuildSettings();
    return settings != nullptr && settings->enableDynamicBatching;
}

// Items [first, end) of one static batch: the same pre-combined mesh and buffer, drawn with their
// own sub-mesh ranges. Returns false when the batch cannot be drawn (index data missing).
bool DrawStaticBatch(const MeshRenderItem* items, int first, int end, const ResolvedItem& head,
    const ChannelAssigns& channels, uint32_t channelMask)
{
    IndexBufferData indices;
    head.mesh->GetIndexBufferData(indices);
    // Checked before BeginStaticBatching, so a false return leaves no batch open and the caller
    // can still draw the items one by one.
    if (indices.indices == nullptr)
        return false;
    GfxDevice& device = GetGfxDevice();
    device.BeginStaticBatching(channels, static_cast<GfxPrimitiveType>(head.subMesh->topology));
    for (int i = first; i < end; ++i)
    {
        const ResolvedItem item(items[i], channelMask);
        // One set of index data serves all items because they share the head's mesh; the items
        // differ only in their vertex and index ranges.
        device.StaticBatchMesh(item.subMesh->firstVertex, item.subMesh->vertexCount, indices, item.subMesh->firstByte,
            item.subMesh->indexCount);
    }
    // The first item's matrix places the whole batch, so the combined vertices have to share one
    // space already.
    device.EndStaticBatching(*head.vbo, items[first].worldMatrix, static_cast<uint32_t>(items[first].transformType));
    head.mesh->SetCurrentFence(static_cast<uint32_t>(device.InsertFence()));
    return true;
}

void DrawDynamicBatch(const MeshRenderItem* items, int first, int end, const ResolvedItem& head,
    const ChannelAssigns& channels, uint32_t vertexTotal, uint32_t indexTotal, uint32_t channelMask)
{
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = static_cast<uint32_t>(device.GetNextFence());
    device.BeginDynamicBatching(channels, head.channelsInVBO, vertexTotal, indexTotal,
        static_cast<GfxPrimitiveType>(head.subMesh->topology));
    for (int i = first; i < end; ++i)
    {
        const ResolvedItem item(items[i], channelMask);
        VertexBufferData vertices;
        IndexBufferData indices;
        // The head's channels are requested for each mesh. RenderMultiple admits only items with
        // the same channel set, so the vertex layout stays the same across the batch.
        item.mesh->GetVertexBufferData(vertices, head.channelsInVBO);
        item.mesh->GetIndexBufferData(indices);
        item.mesh->SetCurrentFence(fence);
        device.DynamicBatchMesh(items[i].worldMatrix, vertices, item.subMesh->firstVertex, item.subMesh->vertexCount,
            indices, item.subMesh->firstByte, item.subMesh->indexCount);
    }
    // The matrices are applied to the vertices while batching, so no object scale is left for the
    // device to undo.
    device.SetInverseScale(1.0f);
    // The batch's vertices are already scaled: a uniform scale reaches the device as non-uniform so
    // that it renormalises.
    uint32_t type = static_cast<uint32_t>(items[end - 1].transformType);
    if ((type & kUniformScaleBit) != 0)
        type = (type & ~uint32_t(kUniformScaleBit)) | kNonUniformScaleBit;
    device.EndDynamicBatching(type);
}
} // namespace

MeshRenderer::MeshRenderer(MemLabelId memLabel, ObjectCreationMode mode)
    : Renderer(kRendererMesh, memLabel, mode), m_MeshUserNode(this)
{
}

MeshRenderer::~MeshRenderer()
{
    // The copy is an engine object behind a raw pointer, so the unique_ptr alone would not destroy
    // it.
    DestroyScaledMeshCache();
    m_MeshUserNode.Clear();
}

void MeshRenderer::InitializeClass()
{
    MessageHandler& handler = GetMessageHandler();
    // Each handler casts the receiver without a check, which relies on the registration being for
    // this class ID.
    handler.RegisterMessageCallback(kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<MeshRenderer*>(receiver)->OnTransformChanged(data.GetInt()); },
        kMessageInt);
    handler.RegisterMessageCallback(kClassID, kOnDidModifyMeshBounds,
        [](Object* receiver, int, MessageData&) { static_cast<MeshRenderer*>(receiver)->OnMeshBoundsChanged(); }, 0);
    handler.RegisterMessageCallback(kClassID, kOnDidModifyMeshDelete,
        [](Object* receiver, int, MessageData&) { static_cast<MeshRenderer*>(receiver)->OnMeshDeleted(); }, 0);
    handler.RegisterMessageCallback(kClassID, kOnDidModifyMesh,
        [](Object* receiver, int, MessageData&) { static_cast<MeshRenderer*>(receiver)->OnMeshModified(); }, 0);
    // The render loops' batch queues hand runs of mesh renderers to the static and dynamic batching.
    SetBatchRoutine(kRendererMesh, &MeshRenderer::RenderMultiple);
}

void MeshRenderer::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    UpdateCachedMesh();
}

template <class TransferFunction>
void MeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

TARNE_IMPLEMENT_TRANSFERS(MeshRenderer)

void MeshRenderer::Deactivate(int deactivateMode)
{
    Super::Deactivate(deactivateMode);
    DestroyScaledMeshCache();
}

void MeshRenderer::OnTransformChanged(int changeMask)
{
    // Moving or rotating leaves the baked scale valid. A mask of 12 contains bit 8 and marks the
    // copy dirty, a mask of 4 does not.
    if ((changeMask & kScaleChangedBit) != 0)
        m_ScaledMeshDirty = true;
    MarkTransformDirty();
}

void MeshRenderer::OnMeshBoundsChanged()
{
    MarkTransformDirty();
}

void MeshRenderer::OnMeshModified()
{
    // Two flags are needed: the dirty flag makes the next draw look again, and this one stops it
    // from keeping the copy just because the scale matrix still matches.
    m_MeshWasModified = true;
    m_ScaledMeshDirty = true;
    MarkTransformDirty();
}

void MeshRenderer::SetSharedMesh(int meshInstanceID)
{
    m_Mesh.SetInstanceID(meshInstanceID);
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Deref();
    // A change inside the same mesh does not pass this point; it arrives through OnMeshModified
    // instead.
    if (mesh == m_CachedMesh)
        return;
    // A statically batched renderer leaves its batch when its mesh changes.
    if (m_CachedMesh != nullptr)
        ClearSubsetIndices();
    m_ScaledMeshDirty = true;
    // Forces an existing scaled copy to be filled from the new mesh even when the scale is
    // unchanged. The first binding after construction starts from a null pointer and so keeps the
    // subset indices already there.
    m_MeshWasModified = true;
    m_CachedMesh = mesh;
    MarkTransformDirty();
    // The node leaves the old mesh's user list before it joins the new one, so the renderer is
    // registered with one mesh at most.
    m_MeshUserNode.Clear();
    if (mesh != nullptr)
        mesh->GetObjectUsers().AddUser(m_MeshUserNode);
}

int MeshRenderer::GetStaticBatchMeshID() const
{
    // Zero means that the renderer is not part of a static batch.
    return m_CachedMesh != nullptr && !GetSubsetIndices().empty() ? m_CachedMesh->GetInstanceID() : 0;
}

void MeshRenderer::UpdateLocalAABB()
{
    AABB& bounds = m_TransformInfo.localAABB;
    if (m_CachedMesh == nullptr)
    {
        bounds = AABB::zero;
        return;
    }
    if (GetSubsetIndices().empty())
    {
        bounds = m_CachedMesh->GetLocalAABB();
        return;
    }
    // Statically batched: only the sub-meshes this renderer's materials draw.
    const uint32_t subMeshCount = m_CachedMesh->GetSubMeshCount();
    // Starting from an inverted infinite box lets the first sub-mesh replace both corners without
    // a special case.
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f lo(inf, inf, inf), hi(-inf, -inf, -inf);
    bool any = false;
    // A renderer without materials still counts its first subset entry, so its box does not
    // collapse to zero.
    const int materials = std::max(GetMaterialCount(), 1);
    for (int i = 0; i < materials && static_cast<size_t>(i) < GetSubsetIndices().size(); ++i)
    {
        const uint32_t index = static_cast<uint32_t>(GetSubsetIndex(i));
        // A negative index turns into a very large unsigned number and is skipped here as well.
        if (index >= subMeshCount)
            continue;
        const AABB& sub = m_CachedMesh->GetSubMesh(index).localAABB;
        lo = Min(lo, sub.GetMin());
        hi = Max(hi, sub.GetMax());
        any = true;
    }
    // Corners become centre and half size. Sub-meshes spanning x 0 to 2 and x 4 to 6 give lo 0 and
    // hi 6, so centre 3 and extent 3. If no index was valid the infinite corners must not be used,
    // hence the zero box.
    bounds = any ? AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f) : AABB::zero;
}

Mesh* MeshRenderer::GetScaledMesh() const
{
    return m_ScaledMeshCache != nullptr ? m_ScaledMeshCache->mesh : nullptr;
}

void MeshRenderer::DestroyScaledMeshCache()
{
    if (m_ScaledMeshCache == nullptr)
        return;
    if (m_ScaledMeshCache->mesh != nullptr)
        Object::DestroyAndUnregister(m_ScaledMeshCache->mesh);
    m_ScaledMeshCache.reset();
}

Mesh* MeshRenderer::GetMeshUsedForRendering()
{
    if (m_CachedMesh == nullptr)
        return nullptr;
    // A statically batched renderer does not start a new scaled copy, since its mesh is shared by
    // the whole batch. The dirty flag stays set in that case and is looked at again once the
    // subset indices are gone.
    if (!m_ScaledMeshDirty || !GetSubsetIndices().empty())
        return m_ScaledMeshCache != nullptr ? m_ScaledMeshCache->mesh : m_CachedMesh;
    // Cleared before the work, so the branches below need not do it and repeated calls in one
    // frame return at the test above.
    m_ScaledMeshDirty = false;

    Transform* transform = GetRenderTransform();
    Matrix4x4f world, scale;
    float uniformScale = 1.0f;
    const int type = transform != nullptr ? transform->GetLocalToWorldWithScaleSplit(world, scale, uniformScale) : 0;
    // Without a transform the type is 0 and ends here too. A uniform scale needs no baked copy,
    // because the world matrix can carry it, and an empty mesh has nothing to bake.
    if ((type & kNonUniformScaleBit) == 0 || m_CachedMesh->GetVertexCount() == 0)
    {
        DestroyScaledMeshCache();
        m_MeshWasModified = false;
        return m_CachedMesh;
    }
    // The scale matrix is compared with a tolerance, so rounding noise in the split does not cause
    // the vertices to be baked again. Modified mesh data skips the shortcut.
    if (m_ScaledMeshCache != nullptr && !m_MeshWasModified &&
        Matrix4x4f::CompareApproximately(m_ScaledMeshCache->scaleMatrix, scale, kScaleMatrixTolerance))
        return m_ScaledMeshCache->mesh;
    if (m_ScaledMeshCache == nullptr)
    {
        Mesh* copy = CreateObject<Mesh>();
        // If no copy can be created, the unscaled shared mesh is drawn instead.
        if (copy == nullptr)
            return m_CachedMesh;
        copy->Reset();
        copy->AwakeFromLoad(kAwakeFromInstantiate);
        copy->SetHideFlags(kScaledMeshHideFlags);
        m_ScaledMeshCache = std::make_unique<ScaledMeshCache>();
        m_ScaledMeshCache->mesh = copy;
    }
    // Stored together with the copy, because the next dirty call compares against the scale that
    // these vertices were baked with.
    m_ScaledMeshCache->scaleMatrix = scale;
    m_MeshWasModified = false;
    m_ScaledMeshCache->mesh->CopyTransformed(*m_CachedMesh, scale);
    return m_ScaledMeshCache->mesh;
}

void MeshRenderer::Render(int subMeshIndex, const ChannelAssigns& channels)
{
    Mesh* mesh = GetMeshUsedForRendering();
    if (mesh != nullptr)
        DrawMeshSubset(channels, *mesh, subMeshIndex);
}

bool MeshRenderer::CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount)
{
    // The second limit weighs vertices by the number of channels: with 3 channels 300 vertices
    // reach 900 exactly, with 4 channels only 225 fit. A mesh has to pass both limits, so fewer
    // channels never allow more than 300.
    return mesh.GetMeshCompression() == kMeshCompressionOff && !mesh.GetIndexBuffer().empty() &&
        vertexCount <= kMaxDynamicMeshVertices &&
        vertexCount * static_cast<uint32_t>(std::popcount(channelMask)) <= kMaxDynamicMeshChannelUnits;
}

void MeshRenderer::RenderMultiple(const MeshRenderItem* items, int count, const ChannelAssigns& channels)
{
    if (count <= 0)
        return;
    const uint32_t channelMask = channels.GetSourceMap();
    GfxDevice& device = GetGfxDevice();
    // Batches and single draws change the device's inverse scale, so the value at entry is kept
    // and set again before each single draw.
    const float startInverseScale = device.GetBuiltinParamValues().instanceScale.w;
    const bool dynamicBatching = DynamicBatchingEnabled();

    int first = 0;
    while (first < count)
    {
        const MeshRenderItem& head = items[first];
        const ResolvedItem resolved(head, channelMask);
        // An item that cannot be drawn is stepped over, so it does not become the head of a run.
        if (!resolved.IsDrawable())
        {
            ++first;
            continue;
        }
        const SubMesh& subMesh = *resolved.subMesh;
        const uint32_t topology = static_cast<uint32_t>(subMesh.topology);
        const int key = head.transformType;
        // A non-zero ID selects static batching for the whole run, zero leaves the dynamic path.
        const int staticID = RendererOf(head).GetSubsetIndices().empty() ? 0 : resolved.mesh->GetInstanceID();
        // Joining strips costs extra indices: 1 for the head and 3 for each later strip. Strips of
        // 10 and 20 indices count as 11 + 23 = 34; triangle lists add nothing.
        uint32_t indexTotal = subMesh.indexCount + (IsStrip(subMesh) ? 1 : 0);
        int end = first + 1;

        if (staticID != 0)
        {
            for (; end < count; ++end)
            {
                const MeshRenderItem& next = items[end];
                // Only neighbours are compared, and the run ends at the first mismatch. Searching
                // further would change the order of the queue.
                if (next.transformType != key || RendererOf(next).GetSubsetIndices().empty())
                    break;
                const ResolvedItem item(next, channelMask);
                if (!item.IsDrawable() || item.mesh->GetInstanceID() != staticID ||
                    static_cast<uint32_t>(item.subMesh->topology) != topology || item.vbo != resolved.vbo ||
                    item.channelsInVBO != resolved.channelsInVBO)
                    break;
                const uint32_t added = item.subMesh->indexCount + (IsStrip(*item.subMesh) ? 3 : 0);
                // The limit itself is allowed: 48000 + 1152 = 49152 fits, while 1155 more indices
                // would end the run before this item.
                if (indexTotal + added > kMaxStaticBatchIndices)
                    break;
                indexTotal += added;
            }
            // A run of one gains nothing from batching. If the batch cannot be drawn, control
            // falls to the loop at the bottom, which draws the same items singly.
            if (end - first >= 2 && DrawStaticBatch(items, first, end, resolved, channels, channelMask))
            {
                first = end;
                continue;
            }
        }
        else if (dynamicBatching && CanDynamicBatch(*resolved.mesh, channelMask, subMesh.vertexCount) &&
            indexTotal < kMaxDynamicBatchIndices &&
            (topology == kPrimitiveTriangles || topology == kPrimitiveTriangleStrip))
        {
            uint32_t vertexTotal = subMesh.vertexCount;
            for (; end < count; ++end)
            {
                const MeshRenderItem& next = items[end];
                if (next.transformType != key || !RendererOf(next).GetSubsetIndices().empty())
                    break;
                const ResolvedItem item(next, channelMask);
                // Unlike static batching, the meshes and buffers may differ here, since the
                // vertices of each item are copied. The topology and the channel set must still
                // match the head's.
                if (!item.IsDrawable() || static_cast<uint32_t>(item.subMesh->topology) != topology ||
                    !CanDynamicBatch(*item.mesh, channelMask, item.subMesh->vertexCount) ||
                    item.channelsInVBO != resolved.channelsInVBO)
                    break;
                const uint32_t addedIndices = item.subMesh->indexCount + (IsStrip(*item.subMesh) ? 3 : 0);
                // The vertex limit is exclusive and the index limit inclusive: a total of 65535
                // vertices is accepted and 65536 is not, while 32000 indices still fit.
                if (vertexTotal + item.subMesh->vertexCount >= kMaxDynamicBatchVertices ||
                    indexTotal + addedIndices > kMaxDynamicBatchIndices)
                    break;
                vertexTotal += item.subMesh->vertexCount;
                indexTotal += addedIndices;
            }
            if (end - first >= 2)
            {
                // A run without vertices or indices draws nothing but is still consumed, otherwise
                // the outer loop would meet it again.
                if (vertexTotal != 0 && indexTotal != 0)
                    DrawDynamicBatch(items, first, end, resolved, channels, vertexTotal, indexTotal, channelMask);
                first = end;
                continue;
            }
        }

        // Reached by single items and by static runs that could not be batched. The end is at
        // least one past the first item, so the outer loop always advances.
        for (int i = first; i < end; ++i)
        {
            const ResolvedItem item(items[i], channelMask);
            if (!item.IsDrawable())
                continue;
            device.SetInverseScale(startInverseScale);
            // All items of the run were admitted with the head's transform type, so its key is
            // valid for each of them.
            ApplyObjectMatrix(items[i].worldMatrix, static_cast<uint32_t>(key));
            DrawVBOSubset(*item.vbo, *item.mesh, channels, items[i].subMeshIndex);
        }
        first = end;
    }
}
} // namespace Tarne
