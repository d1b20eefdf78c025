/*
 * Supplies the fallbacks a concrete allocator inherits, built on its own virtual Allocate,
 * Deallocate and Contains. Construction draws an identifier from one process-wide atomic counter.
 */
#include "Runtime/Utilities/BaseAllocator.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
namespace
{
constinit std::atomic<int> s_NextAllocatorIdentifier{16};
}

int NextAllocatorIdentifier()
{
    // Relaxed order is enough: the atomic add alone keeps identifiers distinct, and no other data
    // is published through the counter.
    return s_NextAllocatorIdentifier.fetch_add(1, std::memory_order_relaxed);
}

BaseAllocator::BaseAllocator(const char* name) : m_Name(name), m_AllocatorIdentifier(NextAllocatorIdentifier())
{
}

BaseAllocator::BaseAllocator(const char* name, TarneDefaultKind) : BaseAllocator(name)
{
    m_IsTarneDefaultAllocator = true;
}

void* BaseAllocator::Reallocate(void* block, size_t size, int align)
{
    (void)block, (void)size, (void)align;
    return nullptr;
}

void* BaseAllocator::MoveToNewBlock(void* block, size_t oldSize, size_t size, int align)
{
    void* moved = Allocate(size, align);
    if (moved == nullptr)
        return nullptr;
    // The smaller size stays inside both blocks: shrinking 100 bytes to 40 copies 40, and growing
    // 40 to 100 copies 40 and leaves the other 60 unwritten.
    memcpy(moved, block, std::min(oldSize, size));
    Deallocate(block);
    return moved;
}

bool BaseAllocator::TryDeallocate(void* block)
{
    if (!Contains(block))
        return false;
    Deallocate(block);
    return true;
}

size_t BaseAllocator::GetAllocatorSizeTotalUsed() const
{
    return GetAllocatedMemorySize() + GetBookkeepingMemorySize();
}
} // namespace Tarne
