#pragma once
// A heap of large pools, each managed by a TLSF pool allocator, with blocks carrying the tagged
// header of AllocatorBlockHeader. Requests of a quarter of the pool size or more, and requests no
// pool can serve, become individual large allocations. Pools appear on demand and are released
// as soon as their last block is freed. Sizes are rounded to five significant bits to limit
// fragmentation; the pool that last succeeded stays at the front of its list.

#include "Runtime/Utilities/BaseAllocator.h"

#include <mutex>

namespace Tarne
{
class DynamicHeapAllocator : public BaseAllocator
{
public:
    // Blocks whose rounded size is below smallBlockLimit use their own pools. With locking every
    // operation is serialised; without it only list changes and off-main-thread Contains are.
    DynamicHeapAllocator(size_t poolSize, size_t smallBlockLimit, bool useLocking, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* block, size_t size, int align) override;
    void Deallocate(void* block) override;
    bool Contains(const void* block) const override;
    bool CheckIntegrity() override;
    void GetFreeBlockCount(int* counts, int bucketCount) override;
    void GetUsedBlockCount(int* counts, int bucketCount) override;
    size_t GetPtrSize(const void* block) const override;
    void* GetProfilerHeader(void* block) const override { return block; }

    // size + align + 11 (the raw block a request needs) rounded to five significant bits.
    static size_t RoundedRequestSize(size_t rawSize);
    int GetPoolCount() const;
    int GetLargeAllocationCount() const;

private:
    struct PoolRecord
    {
        PoolRecord* previous; // circular, most recently successful first
        PoolRecord* next;
        void* tlsf;
        char* memory;
        size_t size;
        int liveCount;
        size_t liveBytes;
        bool small; // which list holds it
    };
    struct LargeAllocation
    {
        LargeAllocation* next; // newest first
        void* raw;
        void* user;
        size_t size;
    };

    PoolRecord*& ListFor(size_t roundedSize) { return roundedSize < m_SmallBlockLimit ? m_SmallPools : m_LargePools; }
    // Calls visit(pool) for every pool of both lists until it returns true; answers that pool.
    template <class Visit>
    PoolRecord* FindPoolWhere(Visit&& visit) const;
    PoolRecord* FindPool(const void* raw) const;
    void* AllocateFromPools(PoolRecord*& list, size_t rawSize, size_t size, PoolRecord*& served);
    PoolRecord* CreatePool(size_t size, bool small);
    void LinkFront(PoolRecord*& list, PoolRecord* pool);
    void Unlink(PoolRecord*& list, PoolRecord* pool);
    void ReleasePool(PoolRecord* pool);
    void CountBlocks(int* counts, int bucketCount, bool used);

    size_t m_SmallBlockLimit;
    PoolRecord* m_SmallPools = nullptr;
    PoolRecord* m_LargePools = nullptr;
    // Recursive: a report made while the lock is held may allocate from this very allocator.
    mutable std::recursive_mutex m_Mutex;
    bool m_UseLocking;
    size_t m_PoolSize;
    LargeAllocation* m_LargeAllocations = nullptr;
};
} // namespace Tarne
