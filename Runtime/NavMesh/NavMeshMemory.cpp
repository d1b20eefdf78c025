/*
 * Routes navigation allocations through a replaceable pair of function pointers, which start out
 * as the engine's labelled allocator.
 */
#include "Runtime/NavMesh/NavMeshMemory.h"

#include "Runtime/Utilities/MemoryManager.h"

namespace Tarne
{
namespace
{
void* DefaultNavAllocate(size_t size)
{
    return MallocAlignedWithLabel(size, 4, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
}

void DefaultNavFree(void* block)
{
    FreeWithLabel(block, kMemNavigation);
}

NavAllocHooks gNavAllocHooks = {&DefaultNavAllocate, &DefaultNavFree};
} // namespace

// The reference is to the live table, so an edit takes effect from the next NavAlloc or NavFree.
// Blocks do not remember their allocator: one obtained before a swap is released through the new
// free hook.
NavAllocHooks& GetNavAllocHooks() { return gNavAllocHooks; }

void ResetNavAllocHooks() { gNavAllocHooks = {&DefaultNavAllocate, &DefaultNavFree}; }

NavAllocateFunction GetDefaultNavAllocate() { return &DefaultNavAllocate; }

void* NavAlloc(size_t size) { return gNavAllocHooks.allocate(size); }

void NavFree(void* block)
{
    if (block != nullptr)
        gNavAllocHooks.free(block);
}
} // namespace Tarne
