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
    return s_NextAllocatorIdentifier.fetch_add(1, std::memory_order_relaxed);
}

BaseAllocator::BaseAllocator(const char* name) : m_Name(name), m_AllocatorIdentifier(NextAllocatorIdentifier())
{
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
    memcpy(moved, block, std::min(oldSize, size));
    Deallocate(block);
    return moved;
}

size_t BaseAllocator::GetAllocatorSizeTotalUsed() const
{
    return GetAllocatedMemorySize() + m_BookKeepingBytes.load(std::memory_order_relaxed);
}

void BaseAllocator::RegisterAllocation(size_t size, size_t overhead)
{
    const size_t allocated = m_AllocatedBytes.fetch_add(size, std::memory_order_relaxed) + size;
    m_BookKeepingBytes.fetch_add(overhead, std::memory_order_relaxed);
    m_NumAllocations.fetch_add(1, std::memory_order_relaxed);
    size_t peak = m_PeakAllocatedBytes.load(std::memory_order_relaxed);
    while (allocated > peak && !m_PeakAllocatedBytes.compare_exchange_weak(peak, allocated, std::memory_order_relaxed))
    {
    }
}

void BaseAllocator::RegisterDeallocation(size_t size, size_t overhead)
{
    m_AllocatedBytes.fetch_sub(size, std::memory_order_relaxed);
    m_BookKeepingBytes.fetch_sub(overhead, std::memory_order_relaxed);
    m_NumAllocations.fetch_sub(1, std::memory_order_relaxed);
}
} // namespace Tarne
