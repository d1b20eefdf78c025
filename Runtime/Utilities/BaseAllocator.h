#pragma once
// The interface every allocator of the memory manager implements, with the statistics they share.
// The statistics are per-thread shards (AllocatorStatistics), so that allocators which otherwise
// need no lock (the default allocator's hot path) keep them without threads contending; they are
// 64-bit because one allocator may hold more than 4 GB.

#include "Runtime/Utilities/AllocatorStatistics.h"

#include <cstddef>
#include <cstdint>

namespace Tarne
{
class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator() = default;
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    // align is a power of two of at least 16 (the memory manager raises smaller ones).
    virtual void* Allocate(size_t size, int align) = 0;
    virtual void* Reallocate(void* block, size_t size, int align);
    virtual void Deallocate(void* block) = 0;
    virtual bool Contains(const void* block) const = 0;
    // Deallocate when Contains, in one step; false (nothing done) when the block is not this
    // allocator's.
    virtual bool TryDeallocate(void* block);
    // False when the allocator has nothing to serve the calling thread with.
    virtual bool IsAssigned() const { return true; }
    virtual bool CheckIntegrity() { return true; }

    virtual size_t GetAllocatedMemorySize() const { return m_Statistics.GetAllocated(); }
    virtual size_t GetAllocatorSizeTotalUsed() const;
    virtual size_t GetReservedSizeTotal() const { return m_Statistics.GetReserved(); }
    virtual size_t GetPeakAllocatedMemorySize() const { return m_Statistics.GetPeak(); }
    // Histograms by floor(log2(block size)), the last bucket taking everything larger.
    virtual void GetFreeBlockCount(int* counts, int bucketCount) { (void)counts, (void)bucketCount; }
    virtual void GetUsedBlockCount(int* counts, int bucketCount) { (void)counts, (void)bucketCount; }
    // Requested size of a block this allocator owns.
    virtual size_t GetPtrSize(const void* block) const { (void)block; return 0; }
    virtual void* GetProfilerHeader(void* block) const { (void)block; return nullptr; }
    virtual bool ValidatePointer(const void* block) const { (void)block; return true; }
    const char* GetName() const { return m_Name; }
    // Gives the calling thread its own allocator; only the thread-local forwarder uses it.
    virtual void ThreadInitialize(BaseAllocator* allocator) { (void)allocator; }

    int GetAllocatorIdentifier() const { return m_AllocatorIdentifier; }
    // True for a TarneDefaultAllocator: lets the memory manager take its inline paths without a
    // virtual call.
    bool IsTarneDefaultAllocator() const { return m_IsTarneDefaultAllocator; }
    virtual int GetNumberOfAllocations() const { return m_Statistics.GetCount(); }
    virtual size_t GetBookkeepingMemorySize() const { return m_Statistics.GetBookkeeping(); }

protected:
    struct TarneDefaultKind
    {
    };
    BaseAllocator(const char* name, TarneDefaultKind);

    // Reallocation by moving: a fresh block of this allocator receives min(oldSize, size) bytes and
    // the old block is freed. Null (the old block untouched) when no fresh block can be had.
    void* MoveToNewBlock(void* block, size_t oldSize, size_t size, int align);
    // reserved: bytes the block holds from the system, for allocators that reserve per block.
    void RegisterAllocation(size_t size, size_t overhead, size_t reserved = 0)
    {
        m_Statistics.RegisterAllocation(size, overhead, reserved);
    }
    void RegisterDeallocation(size_t size, size_t overhead, size_t reserved = 0)
    {
        m_Statistics.RegisterDeallocation(size, overhead, reserved);
    }
    void AddReserved(size_t bytes) { m_Statistics.AddReserved(static_cast<int64_t>(bytes)); }
    void RemoveReserved(size_t bytes) { m_Statistics.AddReserved(-static_cast<int64_t>(bytes)); }
    void AddBookkeeping(size_t bytes) { m_Statistics.AddBookkeeping(static_cast<int64_t>(bytes)); }
    void RemoveBookkeeping(size_t bytes) { m_Statistics.AddBookkeeping(-static_cast<int64_t>(bytes)); }

private:
    const char* m_Name;
    // Written into every block header of the header-writing allocators.
    int m_AllocatorIdentifier;
    bool m_IsTarneDefaultAllocator = false;
    // Requested sizes of live blocks, bytes held from the system, per-block overhead and tracking
    // tables, live blocks, peak of the requested sizes.
    AllocatorStatistics m_Statistics;
};

// Identifiers start at 16; every construction takes the next one.
int NextAllocatorIdentifier();
} // namespace Tarne
