/*
 * Forwards memory calls to an allocator assigned to the calling thread. Each TLSAllocator takes an
 * index when constructed, and that index is its slot in a per-thread table of pointers.
 * ThreadInitialize must have filled the slot before a thread allocates or frees here, because the
 * block operations use it untested; the size totals give 0 for an empty slot.
 */
#include "Runtime/Utilities/TLSAllocator.h"

#include "Runtime/Utilities/MemoryManager.h"

#include <atomic>

namespace Tarne
{
namespace
{
// Atomic, so instances constructed on different threads get different indices. Indices are not
// given back.
constinit std::atomic<int> s_NextTableIndex{0};
// Constant-initialised, so reading it needs no guard and no allocation, even during static
// initialisation.
constinit thread_local BaseAllocator** t_Table = nullptr;
} // namespace

TLSAllocator::TLSAllocator(const char* name) : BaseAllocator(name), m_Index(s_NextTableIndex.fetch_add(1))
{
}

BaseAllocator* TLSAllocator::GetThreadAllocator() const
{
    return t_Table != nullptr && m_Index < kTableSize ? t_Table[m_Index] : nullptr;
}

bool TLSAllocator::IsAssigned() const
{
    return GetThreadAllocator() != nullptr;
}

void TLSAllocator::ThreadInitialize(BaseAllocator* allocator)
{
    // The first instance initialised on a thread creates the table for all of them; zero filling
    // makes every slot start unassigned.
    if (t_Table == nullptr)
        t_Table = static_cast<BaseAllocator**>(
            CallocWithLabel(kTableSize, sizeof(BaseAllocator*), 16, kMemThread, 0, "", 24));
    // An occupied slot keeps its allocator, so a repeated call changes nothing.
    if (t_Table != nullptr && m_Index < kTableSize && t_Table[m_Index] == nullptr)
        t_Table[m_Index] = allocator;
}

BaseAllocator* TLSAllocator::ReleaseThreadAllocator()
{
    BaseAllocator* allocator = GetThreadAllocator();
    // The slot is only emptied; the allocator itself lives on and is returned to the caller.
    if (allocator != nullptr)
        t_Table[m_Index] = nullptr;
    return allocator;
}

void TLSAllocator::FreeThreadTable()
{
    BaseAllocator** table = t_Table;
    // Cleared before the free, so nothing FreeWithLabel reaches on this thread can look up a slot
    // in the dying table.
    t_Table = nullptr;
    FreeWithLabel(table, kMemThread);
}

bool TLSAllocator::ThreadHasTable()
{
    return t_Table != nullptr;
}

void* TLSAllocator::Allocate(size_t size, int align)
{
    return GetThreadAllocator()->Allocate(size, align);
}

void* TLSAllocator::Reallocate(void* block, size_t size, int align)
{
    return GetThreadAllocator()->Reallocate(block, size, align);
}

void TLSAllocator::Deallocate(void* block)
{
    GetThreadAllocator()->Deallocate(block);
}

bool TLSAllocator::Contains(const void* block) const
{
    return GetThreadAllocator()->Contains(block);
}

size_t TLSAllocator::GetPtrSize(const void* block) const
{
    return GetThreadAllocator()->GetPtrSize(block);
}

void* TLSAllocator::GetProfilerHeader(void* block) const
{
    return GetThreadAllocator()->GetProfilerHeader(block);
}

size_t TLSAllocator::GetAllocatedMemorySize() const
{
    const BaseAllocator* allocator = GetThreadAllocator();
    return allocator != nullptr ? allocator->GetAllocatedMemorySize() : 0;
}

size_t TLSAllocator::GetAllocatorSizeTotalUsed() const
{
    const BaseAllocator* allocator = GetThreadAllocator();
    return allocator != nullptr ? allocator->GetAllocatorSizeTotalUsed() : 0;
}

size_t TLSAllocator::GetReservedSizeTotal() const
{
    const BaseAllocator* allocator = GetThreadAllocator();
    return allocator != nullptr ? allocator->GetReservedSizeTotal() : 0;
}
} // namespace Tarne
