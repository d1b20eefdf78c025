#pragma once
// Collects the objects a render loop draws with one pass so that runs of compatible objects are
// drawn as one batch. Consecutive objects with the same pass channels (by identity) and the same
// renderer type are collected; a change of either, or the loop's end, draws the run through the
// batch routine registered for that renderer type. Objects that cannot be batched are drawn at
// once. Main thread only.

#include "Runtime/Utilities/Matrix4x4f.h"

#include <cstdint>

namespace Tarne
{
class ChannelAssigns;

// The renderer-type byte of every renderer.
enum RendererType : uint8_t
{
    kRendererUnknown = 0,
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererLegacyParticle = 4,
    kRendererTrail = 5,
    kRendererParticleSystem = 7,
};

// A particle-system renderer in this render mode is never batched.
constexpr int kUnbatchedParticleRenderMode = 4;

// What the queue needs of a renderer; the renderers implement it.
class BatchedDrawRenderer
{
public:
    virtual RendererType GetRendererType() const = 0;
    // Only asked of particle-system renderers.
    virtual int GetParticleRenderMode() const { return 0; }
    // Draws one sub-mesh with the world matrix the device holds.
    virtual void Render(int subMeshIndex, const ChannelAssigns& passChannels) = 0;

protected:
    ~BatchedDrawRenderer() = default;
};

struct BatchedDrawItem
{
    Matrix4x4f worldMatrix;
    BatchedDrawRenderer* renderer;
    int32_t subMeshIndex;
    int32_t transformType; // as SetWorldMatrixAndType takes it
};

// Draws count (at least two) items of one renderer type with one pass.
using BatchRoutine = void (*)(const BatchedDrawItem* items, int count, const ChannelAssigns& passChannels);

// Installs the batch routine of mesh or particle-system renderers; null restores the default,
// which draws the items one by one.
void SetBatchRoutine(RendererType type, BatchRoutine routine);

class BatchedDrawQueue
{
public:
    BatchedDrawQueue() { Init(); }
    ~BatchedDrawQueue();
    BatchedDrawQueue(const BatchedDrawQueue&) = delete;
    BatchedDrawQueue& operator=(const BatchedDrawQueue&) = delete;

    // Empties the queue with room for 128 items.
    void Init();
    // passChannels is what the material's SetPass returned and must outlive the next Flush.
    void Add(BatchedDrawRenderer& renderer, int subMeshIndex, const ChannelAssigns& passChannels,
        const Matrix4x4f& worldMatrix, int transformType);
    // Draws what was collected and empties the queue.
    void Flush();

    int GetCount() const { return m_Count; }
    int GetCapacity() const { return m_Capacity; }

private:
    void Append(const BatchedDrawItem& item);

    BatchedDrawItem* m_Items = nullptr; // engine allocator; only grows
    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
    const ChannelAssigns* m_PassChannels = nullptr;
    int32_t m_RendererType = kRendererUnknown;
};
} // namespace Tarne
