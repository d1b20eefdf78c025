/*
 * Serves a request from a TLSF pool where it can and otherwise from a block of its own, and puts a
 * header in front of the user pointer that leads back to the raw block, the size and the
 * alignment. Allocation picks one of two pool lists by rounded raw size; freeing finds the owner
 * again by address range, then in the list of large allocations. Both kinds of list share one
 * recursive mutex, which list edits take even when the heap is set not to lock. The live count of
 * a pool decides when its memory goes back to LowLevelAllocator.
 */
#include "Runtime/Utilities/DynamicHeapAllocator.h"

#include "Runtime/Utilities/AllocatorBlockHeader.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Runtime/Utilities/MainThread.h"
#include "Runtime/Utilities/Tlsf.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
namespace Header = AllocatorBlockHeader;

namespace
{
// Locks only when asked to, so that one code path serves locking and non-locking heaps.
class OptionalLock
{
public:
    // The choice is kept as a null or non-null pointer, so the destructor unlocks exactly when the
    // constructor locked.
    OptionalLock(std::recursive_mutex& mutex, bool lock) : m_Mutex(lock ? &mutex : nullptr)
    {
        if (m_Mutex != nullptr)
            m_Mutex->lock();
    }
    ~OptionalLock()
    {
        if (m_Mutex != nullptr)
            m_Mutex->unlock();
    }
    OptionalLock(const OptionalLock&) = delete;
    OptionalLock& operator=(const OptionalLock&) = delete;

private:
    std::recursive_mutex* m_Mutex;
};

// Printing the large-allocation failure allocates; when that allocation lands here and fails too,
// the nested failure stays quiet instead of recursing.
thread_local bool t_ReportingLargeFailure = false;
} // namespace

// Takes no pool memory yet: the first request below a quarter of poolSize creates the first pool.
DynamicHeapAllocator::DynamicHeapAllocator(size_t poolSize, size_t smallBlockLimit, bool useLocking, const char* name)
    : BaseAllocator(name), m_SmallBlockLimit(smallBlockLimit), m_UseLocking(useLocking), m_PoolSize(poolSize)
{
}

DynamicHeapAllocator::~DynamicHeapAllocator()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    FindPoolWhere([](PoolRecord* pool) {
        tlsf_destroy(pool->tlsf);
        LowLevelAllocator::Free(pool->memory);
        return false;
    });
}

template <class Visit>
DynamicHeapAllocator::PoolRecord* DynamicHeapAllocator::FindPoolWhere(Visit&& visit) const
{
    for (PoolRecord* list : {m_SmallPools, m_LargePools})
    {
        PoolRecord* pool = list;
        // The lists are circular and have no null end, so an empty one must be skipped and a
        // filled one ends when the walk is back at its head.
        if (pool == nullptr)
            continue;
        do
        {
            PoolRecord* next = pool->next; // visit may free the pool
            if (visit(pool))
                return pool;
            pool = next;
        } while (pool != list);
    }
    return nullptr;
}

// Rounds up to a step of 1/32 of the highest power of two in the size, so the waste stays below
// about 3%. For 1000 the top bit is 9, shift is 4 and step is 16, which gives 1008. Sizes from 33
// to 63 get a step of 1 and stay as they are.
size_t DynamicHeapAllocator::RoundedRequestSize(size_t rawSize)
{
    if (rawSize <= 32)
        return rawSize;
    const int shift = (63 - __builtin_clzll(rawSize)) - 5;
    const size_t step = size_t(1) << shift;
    return (rawSize + step - 1) & ~(step - 1);
}

// Inserts the pool between the tail and the old head, then moves the head to it. The mutex is
// recursive, so this also works when the caller already holds it.
void DynamicHeapAllocator::LinkFront(PoolRecord*& list, PoolRecord* pool)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (list == nullptr)
    {
        pool->previous = pool->next = pool;
    }
    else
    {
        pool->next = list;
        pool->previous = list->previous;
        list->previous->next = pool;
        list->previous = pool;
    }
    list = pool;
}

void DynamicHeapAllocator::Unlink(PoolRecord*& list, PoolRecord* pool)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // A pool that is its own neighbour is the last one, so the list becomes empty. The links of
    // the removed pool are left stale; LinkFront overwrites them when the pool is put back.
    if (pool->next == pool)
    {
        list = nullptr;
        return;
    }
    pool->previous->next = pool->next;
    pool->next->previous = pool->previous;
    if (list == pool)
        list = pool->next;
}

DynamicHeapAllocator::PoolRecord* DynamicHeapAllocator::CreatePool(size_t size, bool small)
{
    size_t bytes = m_PoolSize;
    void* memory = LowLevelAllocator::Malloc(bytes);
    // Under memory pressure the pool shrinks by halves but never below the request. With a pool
    // size of 65536 and a request of 10000 it tries 65536, 32768 and 16384, then stops because
    // 16384 is not above 20000.
    while (memory == nullptr && bytes > 2 * size)
    {
        bytes /= 2;
        memory = LowLevelAllocator::Malloc(bytes);
    }
    if (memory == nullptr)
        return nullptr;
    // Halving can end below what TLSF can manage; that counts as failure and the memory goes back
    // below.
    void* tlsf = bytes >= kTlsfMinPoolBytes ? tlsf_create(memory, bytes) : nullptr;
    PoolRecord* pool = tlsf != nullptr ? static_cast<PoolRecord*>(LowLevelAllocator::Malloc(sizeof(PoolRecord))) : nullptr;
    if (pool == nullptr)
    {
        LowLevelAllocator::Free(memory);
        return nullptr;
    }
    *pool = PoolRecord{nullptr, nullptr, tlsf, static_cast<char*>(memory), bytes, 0, 0, small};
    // Counts the bytes really obtained, which may be less than m_PoolSize. ReleasePool subtracts
    // the same number through pool->size.
    AddReserved(bytes);
    return pool;
}

// Tries the front pool, then the others, then a new pool, and sets served to the pool that gave
// the block. Null means the caller has to make a large allocation.
void* DynamicHeapAllocator::AllocateFromPools(PoolRecord*& list, size_t rawSize, size_t size, PoolRecord*& served)
{
    if (list != nullptr)
    {
        if (void* raw = tlsf_allocate(list->tlsf, rawSize))
        {
            served = list;
            return raw;
        }
    }
    // The front pool has already been tried, so a big request may still land there, but it neither
    // searches the other pools nor creates one. With a pool size of 1048576 the limit is 262144,
    // compared with the user size and not the rounded one.
    if (size >= m_PoolSize / 4)
        return nullptr;
    if (list != nullptr)
    {
        // Walks backwards from the tail, the pool whose last success lies furthest back. The list
        // is changed only just before returning, so the end condition stays valid.
        PoolRecord* pool = list->previous;
        do
        {
            if (void* raw = tlsf_allocate(pool->tlsf, rawSize))
            {
                Unlink(list, pool);
                LinkFront(list, pool);
                served = pool;
                return raw;
            }
            pool = pool->previous;
        } while (pool != list->previous);
    }
    // The address of the reference tells which list this is, so callers must pass the member
    // itself, as ListFor does, and not a copy of the pointer.
    PoolRecord* pool = CreatePool(size, &list == &m_SmallPools);
    if (pool == nullptr)
        return nullptr;
    LinkFront(list, pool);
    served = pool;
    return tlsf_allocate(pool->tlsf, rawSize);
}

// The pool list is chosen by the rounded raw size, header included, while statistics and the
// header record the size the caller asked for. Without locking, the TLSF calls and the pool
// counters run unguarded, so callers must not allocate and free from several threads at once.
void* DynamicHeapAllocator::Allocate(size_t size, int align)
{
    if (!Header::Fits(size, align))
        return nullptr;
    OptionalLock lock(m_Mutex, m_UseLocking);
    const size_t rawSize = RoundedRequestSize(Header::RawSize(size, align));
    PoolRecord* served = nullptr;
    void* raw = AllocateFromPools(ListFor(rawSize), rawSize, size, served);
    LargeAllocation* large = nullptr;
    if (raw == nullptr)
    {
        // The list record comes from LowLevelAllocator and not from this heap, and both it and the
        // block must be obtained before anything is counted or linked.
        large = static_cast<LargeAllocation*>(LowLevelAllocator::Malloc(sizeof(LargeAllocation)));
        raw = large != nullptr ? LowLevelAllocator::Malloc(rawSize) : nullptr;
        if (raw == nullptr)
        {
            LowLevelAllocator::Free(large);
            if (!t_ReportingLargeFailure)
            {
                t_ReportingLargeFailure = true;
                ConsolePrintf("DynamicHeapAllocator out of memory - Could not get memory for large allocation");
                t_ReportingLargeFailure = false;
            }
            return nullptr;
        }
        // Counts the requested size, not rawSize; Deallocate subtracts the same value from the
        // record.
        AddReserved(size);
    }
    void* p = Header::Write(raw, size, align, GetAllocatorIdentifier());
    if (large != nullptr)
    {
        *large = LargeAllocation{nullptr, raw, p, size};
        std::lock_guard<std::recursive_mutex> listLock(m_Mutex);
        large->next = m_LargeAllocations;
        m_LargeAllocations = large;
    }
    else
    {
        served->liveCount++;
        served->liveBytes += size;
    }
    RegisterAllocation(size, Header::Overhead(align));
    return p;
}

// The range is half open, so the first byte behind a pool does not belong to it. Takes no lock of
// its own.
DynamicHeapAllocator::PoolRecord* DynamicHeapAllocator::FindPool(const void* raw) const
{
    const char* at = static_cast<const char*>(raw);
    return FindPoolWhere([at](PoolRecord* pool) { return at >= pool->memory && at < pool->memory + pool->size; });
}

// Unlinking comes first because it reads the record's links, and the record is freed last because
// its size is still needed.
void DynamicHeapAllocator::ReleasePool(PoolRecord* pool)
{
    Unlink(pool->small ? m_SmallPools : m_LargePools, pool);
    tlsf_destroy(pool->tlsf);
    LowLevelAllocator::Free(pool->memory);
    RemoveReserved(pool->size);
    LowLevelAllocator::Free(pool);
}

void DynamicHeapAllocator::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    OptionalLock lock(m_Mutex, m_UseLocking);
    // Size, alignment and raw start are all read from the header before the block is freed, since
    // freeing may overwrite it.
    const size_t size = Header::GetSize(p);
    RegisterDeallocation(size, Header::Overhead(Header::GetAlign(p)));
    void* raw = Header::GetRawStart(p);
    if (PoolRecord* pool = FindPool(raw))
    {
        pool->liveCount--;
        pool->liveBytes -= size;
        tlsf_free(pool->tlsf, raw);
        if (pool->liveCount == 0)
            ReleasePool(pool);
        return;
    }
    std::lock_guard<std::recursive_mutex> listLock(m_Mutex);
    // Walks the address of each link instead of the record, so that removing the head and removing
    // a later entry are the same assignment.
    LargeAllocation** link = &m_LargeAllocations;
    while (*link != nullptr && (*link)->raw != raw)
        link = &(*link)->next;
    if (*link == nullptr)
    {
        ErrorAtLine("Could not find reallocpointer in LargeAllocationlist", 286);
        return;
    }
    LargeAllocation* large = *link;
    *link = large->next;
    LowLevelAllocator::Free(large->raw);
    RemoveReserved(large->size);
    LowLevelAllocator::Free(large);
}

// Resizes inside the owning pool when the alignment is unchanged, and otherwise moves the block. A
// size that does not fit returns null and leaves the old block as it was.
void* DynamicHeapAllocator::Reallocate(void* p, size_t size, int align)
{
    if (p == nullptr)
        return Allocate(size, align);
    if (!Header::Fits(size, align))
        return nullptr;
    const size_t oldSize = Header::GetSize(p);
    const int oldAlign = Header::GetAlign(p);
    {
        OptionalLock lock(m_Mutex, m_UseLocking);
        void* raw = Header::GetRawStart(p);
        PoolRecord* pool = oldAlign == align ? FindPool(raw) : nullptr;
        if (pool != nullptr)
        {
            // Must be read before the resize, which may move the block. The padding in front of
            // the user data can differ at the new address, so Rewrite needs the old value to find
            // the data.
            const size_t oldPadding = Header::GetPadding(p);
            if (void* moved = tlsf_reallocate(pool->tlsf, raw, Header::RawSize(size, align)))
            {
                RegisterDeallocation(oldSize, Header::Overhead(oldAlign));
                // When shrinking, the unsigned difference wraps and the addition still comes out
                // right: from 100 to 60 it lowers liveBytes by 40. The live count stays, as it is
                // still one block.
                pool->liveBytes += size - oldSize;
                void* result =
                    Header::Rewrite(moved, oldPadding, std::min(oldSize, size), size, align, GetAllocatorIdentifier());
                RegisterAllocation(size, Header::Overhead(align));
                return result;
            }
        }
    }
    // Reached for large allocations, for a changed alignment and when the pool has no room; the
    // lock taken above has been released by then.
    return MoveToNewBlock(p, oldSize, size, align);
}

// Answers true for any address inside a pool, even one in a free block, but for a large allocation
// only for the exact user pointer.
bool DynamicHeapAllocator::Contains(const void* p) const
{
    std::unique_lock<std::recursive_mutex> lock(m_Mutex, std::defer_lock);
    if (m_UseLocking || !CurrentThreadIsMainThread())
        lock.lock();
    if (FindPool(p) != nullptr)
        return true;
    for (const LargeAllocation* large = m_LargeAllocations; large != nullptr; large = large->next)
    {
        if (large->user == p)
            return true;
    }
    return false;
}

size_t DynamicHeapAllocator::GetPtrSize(const void* p) const
{
    return Header::GetSize(p);
}

bool DynamicHeapAllocator::CheckIntegrity()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    FindPoolWhere([](PoolRecord* pool) {
        tlsf_check(pool->tlsf);
        return false;
    });
    return true;
}

// Adds the used or free pool blocks to a histogram by power of two, without clearing counts first.
// Large allocations are not included.
void DynamicHeapAllocator::CountBlocks(int* counts, int bucketCount, bool used)
{
    struct Histogram
    {
        int* counts;
        int bucketCount;
        int used;
    } histogram{counts, bucketCount, used ? 1 : 0};
    // Captures nothing, so that it converts to the plain function pointer tlsf_walk takes; its
    // state travels through the user pointer.
    const auto visit = [](void*, size_t size, int isUsed, void* user) {
        Histogram& h = *static_cast<Histogram*>(user);
        if (isUsed != h.used || size == 0)
            return;
        // The bucket is the index of the highest set bit, capped at the last one: size 100 goes to
        // bucket 6, or to bucket 4 when there are five. Size 0 was left out above because
        // __builtin_clzll is undefined for it.
        const int bucket = std::min(63 - __builtin_clzll(size), h.bucketCount - 1);
        h.counts[bucket]++;
    };
    FindPoolWhere([&](PoolRecord* pool) {
        tlsf_walk(pool->tlsf, visit, &histogram);
        return false;
    });
}

void DynamicHeapAllocator::GetFreeBlockCount(int* counts, int bucketCount)
{
    // With no buckets the cap in CountBlocks would give index -1.
    if (bucketCount <= 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    std::fill(counts, counts + bucketCount, 0);
    CountBlocks(counts, bucketCount, false);
}

void DynamicHeapAllocator::GetUsedBlockCount(int* counts, int bucketCount)
{
    if (bucketCount <= 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    CountBlocks(counts, bucketCount, true);
}

int DynamicHeapAllocator::GetPoolCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    int count = 0;
    FindPoolWhere([&count](PoolRecord*) {
        ++count;
        return false;
    });
    return count;
}

int DynamicHeapAllocator::GetLargeAllocationCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    int count = 0;
    for (const LargeAllocation* large = m_LargeAllocations; large != nullptr; large = large->next)
        ++count;
    return count;
}
} // namespace Tarne
