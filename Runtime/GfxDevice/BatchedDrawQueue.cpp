/*
 * Gathers consecutive draws that share pass channels and renderer type, then hands the run to a
 * batch routine. Add closes the current run when either changes, draws unbatchable objects
 * directly and appends the others. Flush draws the run and returns the queue to its neutral state,
 * so the caller must call it after the last Add. Matrices are copied into the items, but renderers
 * and channels are held by address and must live until that Flush.
 */
#include "Runtime/GfxDevice/BatchedDrawQueue.h"

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <type_traits>

namespace Tarne
{
static_assert(std::is_trivially_copyable_v<BatchedDrawItem>, "items are copied by value into a raw array");

namespace
{
constexpr int kInitialCapacity = 128;

BatchRoutine s_MeshBatchRoutine = nullptr;
BatchRoutine s_ParticleSystemBatchRoutine = nullptr;

void DrawOne(GfxDevice& device, BatchedDrawRenderer& renderer, int subMeshIndex, const ChannelAssigns& channels,
    const Matrix4x4f& matrix, int transformType)
{
    // The matrix has to be set first, because Render draws with whatever the device holds.
    device.SetWorldMatrixAndType(matrix, transformType);
    renderer.Render(subMeshIndex, channels);
}

void DrawEach(const BatchedDrawItem* items, int count, const ChannelAssigns& channels)
{
    GfxDevice& device = GetGfxDevice();
    for (int i = 0; i < count; ++i)
        DrawOne(device, *items[i].renderer, items[i].subMeshIndex, channels, items[i].worldMatrix,
            items[i].transformType);
}

bool IsBatchable(GfxDevice& device, const BatchedDrawRenderer& renderer, RendererType type,
    const ChannelAssigns& channels)
{
    // Texture-coordinate generation reads the per-object matrices that batching folds away.
    if (device.AnyTexGenNeedsPosition() || device.AnyTexGenNeedsNormal())
        return false;
    // The pass must take vertex positions for its objects to be batched.
    if ((channels.GetTargetMap() & (1u << kVertexCompVertex)) == 0)
        return false;
    return type == kRendererMesh
        || (type == kRendererParticleSystem && renderer.GetParticleRenderMode() != kUnbatchedParticleRenderMode);
}
} // namespace

// Types other than these two are ignored, matching IsBatchable, which admits no others to the
// queue.
void SetBatchRoutine(RendererType type, BatchRoutine routine)
{
    if (type == kRendererMesh)
        s_MeshBatchRoutine = routine;
    else if (type == kRendererParticleSystem)
        s_ParticleSystemBatchRoutine = routine;
}

// Items still waiting are dropped without being drawn.
BatchedDrawQueue::~BatchedDrawQueue()
{
    if (m_Items != nullptr)
        TARNE_FREE(kMemDynamicArray, m_Items);
}

void BatchedDrawQueue::Init()
{
    // An existing array is kept along with its grown capacity, so calling this again costs no
    // allocation.
    if (m_Items == nullptr)
    {
        m_Items = static_cast<BatchedDrawItem*>(
            TARNE_MALLOC(kMemDynamicArray, sizeof(BatchedDrawItem) * kInitialCapacity));
        m_Capacity = kInitialCapacity;
    }
    m_Count = 0;
    m_PassChannels = nullptr;
    m_RendererType = kRendererUnknown;
}

void BatchedDrawQueue::Append(const BatchedDrawItem& item)
{
    if (m_Count == m_Capacity)
    {
        // Doubling keeps the number of reallocations low: 128 grows to 256, then 512. The
        // reallocation may move the items as raw bytes, which is why they must be trivially
        // copyable.
        const int capacity = m_Capacity == 0 ? 1 : m_Capacity * 2;
        m_Items = static_cast<BatchedDrawItem*>(
            TARNE_REALLOC(kMemDynamicArray, m_Items, sizeof(BatchedDrawItem) * size_t(capacity)));
        m_Capacity = capacity;
    }
    m_Items[m_Count++] = item;
}

void BatchedDrawQueue::Add(BatchedDrawRenderer& renderer, int subMeshIndex, const ChannelAssigns& passChannels,
    const Matrix4x4f& worldMatrix, int transformType)
{
    const RendererType type = renderer.GetRendererType();
    if (&passChannels != m_PassChannels || type != m_RendererType)
        Flush();
    // These are set after the Flush, which clears both. The cleared channels pointer matches no
    // real pass, so the first Add of a run also flushes, at little cost, an empty queue.
    m_PassChannels = &passChannels;
    m_RendererType = type;

    GfxDevice& device = GetGfxDevice();
    if (!IsBatchable(device, renderer, type, passChannels))
    {
        DrawOne(device, renderer, subMeshIndex, passChannels, worldMatrix, transformType);
        return;
    }
    Append(BatchedDrawItem{worldMatrix, &renderer, subMeshIndex, transformType});
}

void BatchedDrawQueue::Flush()
{
    // A single item skips the routine, which may count on at least two. With nothing collected the
    // channels pointer can be null and is not read.
    if (m_Count == 1)
        DrawEach(m_Items, 1, *m_PassChannels);
    else if (m_Count > 1)
    {
        BatchRoutine routine = m_RendererType == kRendererParticleSystem ? s_ParticleSystemBatchRoutine
                                                                         : s_MeshBatchRoutine;
        (routine != nullptr ? routine : &DrawEach)(m_Items, m_Count, *m_PassChannels);
    }
    m_Count = 0;
    m_PassChannels = nullptr;
    m_RendererType = kRendererUnknown;
}
} // namespace Tarne
