#pragma once
// Forwards to an allocator of the calling thread: each thread has a table of kTableSize allocator
// pointers and each TLSAllocator owns one index of it. The temporary labels use the one
// "ALLOC_TEMP_THREAD" forwarder (index 0) to reach the calling thread's StackAllocator. Forwarding
// operations may only be used while IsAssigned answers true.

#include "Runtime/Utilities/BaseAllocator.h"

namespace Tarne
{
class TLSAllocator : public BaseAllocator
{
public:
    static constexpr int kTableSize = 10;

    explicit TLSAllocator(const char* name);

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* block, size_t size, int align) override;
    void Deallocate(void* block) override;
    bool Contains(const void* block) const override;
    bool IsAssigned() const override;
    size_t GetAllocatedMemorySize() const override;
    size_t GetAllocatorSizeTotalUsed() const override;
    size_t GetReservedSizeTotal() const override;
    size_t GetPtrSize(const void* block) const override;
    void* GetProfilerHeader(void* block) const override;
    // Creates the calling thread's table when it has none and stores allocator in this index unless
    // an allocator is there already. A null allocator only creates the table.
    void ThreadInitialize(BaseAllocator* allocator) override;

    // The calling thread's allocator at this index, or null.
    BaseAllocator* GetThreadAllocator() const;
    // Empties this index for the calling thread and answers what it held.
    BaseAllocator* ReleaseThreadAllocator();
    // Frees the calling thread's table; the thread then holds no table.
    static void FreeThreadTable();
    static bool ThreadHasTable();

private:
    int m_Index;
};
} // namespace Tarne
