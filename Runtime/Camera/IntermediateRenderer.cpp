/*
 * Keeps one pool behind IntermediateRenderer's class-level new and delete, so short-lived
 * renderers reuse blocks, with a mutex around every allocation and release. Bounds arrive finished
 * through the constructor, and ClearIntermediateRenderers ends the lives of a list's tail.
 */
#include "Runtime/Camera/IntermediateRenderer.h"

#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/MemoryPool.h"
#include "Runtime/Utilities/RuntimeInitialize.h"

#include <mutex>

namespace Tarne
{
namespace
{
// Room for the largest intermediate renderer kind.
constexpr int kPoolElementSize = 512;
constexpr int kPoolBlockSize = 65536;

MemoryPool* s_Pool = nullptr;
// The pool takes no lock of its own; renderers may be requested from any thread.
std::mutex s_PoolMutex;

void CreatePool()
{
    s_Pool = TARNE_NEW(MemoryPool, kMemRenderer)(true, "IntermediateRenderer", kPoolElementSize, kPoolBlockSize,
                                                  kMemRenderer);
}

void DestroyPool()
{
    TARNE_DELETE(s_Pool, kMemRenderer);
    s_Pool = nullptr;
}

RuntimeInitializeRegistration s_PoolRegistration(&CreatePool, &DestroyPool);
} // namespace

// This covers the base class only; a larger derived kind is caught at run time in operator new.
static_assert(sizeof(IntermediateRenderer) <= kPoolElementSize);

IntermediateRenderer::IntermediateRenderer(RendererType type, int layer, const AABB& worldBounds)
    : BaseRenderer(type)
{
    m_Node.renderer = this;
    m_Node.layer = layer;
    m_TransformInfo.worldAABB = worldBounds;
    // UpdateTransformInfo is empty here, so nothing would ever recompute these; both start out
    // settled.
    m_TransformDirty = false;
    m_BoundsDirty = false;
}

void* IntermediateRenderer::operator new(size_t size) noexcept
{
    std::lock_guard<std::mutex> lock(s_PoolMutex);
    // Because operator new is noexcept, returning null makes the new-expression yield null without
    // running the constructor, so callers must check the result.
    if (s_Pool == nullptr || size > static_cast<size_t>(s_Pool->GetElementSize()))
        return nullptr;
    return s_Pool->Allocate(size);
}

void IntermediateRenderer::operator delete(void* pointer)
{
    std::lock_guard<std::mutex> lock(s_PoolMutex);
    if (s_Pool != nullptr)
        s_Pool->Deallocate(pointer);
}

void ClearIntermediateRenderers(IntermediateRenderers& list, size_t firstIndex)
{
    if (firstIndex >= list.size())
        return;
    // Null entries are harmless, since deleting null does nothing.
    for (size_t i = firstIndex; i < list.size(); ++i)
        delete list[i];
    list.resize(firstIndex);
}

MemoryPool* GetIntermediateRendererPool()
{
    return s_Pool;
}
} // namespace Tarne
