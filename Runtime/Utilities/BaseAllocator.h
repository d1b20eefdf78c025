#pragma once
// The interface every allocator of the memory manager implements, with the statistics they share.
// Counters are atomic so that allocators which otherwise need no lock (the default allocator's
// hot path) can keep them; they are 64-bit because one allocator may hold more than 4 GB.

#include <atomic>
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
    // False when the allocator has nothing to serve the calling thread with.
    virtual bool IsAssigned() const { return true; }
    virtual bool CheckIntegrity() { return true; }

    virtual size_t GetAllocatedMemorySize() const { return m_AllocatedBytes.load(std::memory_order_relaxed); }
    virtual size_t GetAllocatorSizeTotalUsed() const;
    virtual size_t GetReservedSizeTotal() const { return m_ReservedBytes.load(std::memory_order_relaxed); }
    virtual size_t GetPeakAllocatedMemorySize() const { return m_PeakAllocatedBytes.load(std::memory_order_relaxed); }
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
    int GetNumberOfAllocations() const { return m_NumAllocations.load(std::memory_order_relaxed); }
    size_t GetBookkeepingMemorySize() const { return m_BookKeepingBytes.load(std::memory_order_relaxed); }

protected:
    // Reallocation by moving: a fresh block of this allocator receives min(oldSize, size) bytes and
    // the old block is freed. Null (the old block untouched) when no fresh block can be had.
    void* MoveToNewBlock(void* block, size_t oldSize, size_t size, int align);
    void RegisterAllocation(size_t size, size_t overhead);
    void RegisterDeallocation(size_t size, size_t overhead);
    void AddReserved(size_t bytes) { m_ReservedBytes.fetch_add(bytes, std::memory_order_relaxed); }
    void RemoveReserved(size_t bytes) { m_ReservedBytes.fetch_sub(bytes, std::memory_order_relaxed); }
    void AddBookkeeping(size_t bytes) { m_BookKeepingBytes.fetch_add(bytes, std::memory_order_relaxed); }
    void RemoveBookkeeping(size_t bytes) { m_BookKeepingBytes.fetch_sub(bytes, std::memory_order_relaxed); }

private:
    const char* m_Name;
    // Written into every block header of the header-writing allocators.
    int m_AllocatorIdentifier;
    std::atomic<size_t> m_AllocatedBytes{0};    // requested sizes of live blocks
    std::atomic<size_t> m_ReservedBytes{0};     // held from the system
    std::atomic<size_t> m_BookKeepingBytes{0};  // per-block overhead and tracking tables
    std::atomic<size_t> m_PeakAllocatedBytes{0};
    std::atomic<int> m_NumAllocations{0};
};

// Identifiers start at 16; every construction takes the next one.
int NextAllocatorIdentifier();
} // namespace Tarne
