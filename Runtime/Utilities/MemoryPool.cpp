/*
 * Hands out fixed-size elements by popping an intrusive free list and takes them back by pushing;
 * a new block is carved up only when the list runs empty. A separate registry owns the pools that
 * live until runtime cleanup, and a table of atomic slots publishes one shared pool per element
 * size. The pools themselves are not locked; the two mutexes guard only the registry and the
 * creation of shared pools. Where both are needed, the shared-pool mutex comes first.
 */
#include "Runtime/Utilities/MemoryPool.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Runtime/Utilities/StringUtility.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace Tarne
{
namespace
{
constexpr int kPointerSize = static_cast<int>(sizeof(void*));
constexpr int kSharedPoolBlockSize = 32768;
constexpr const char* kPoolSourceFile = "Runtime/Utilities/MemoryPool";

// Rounds up to whole pointers. With 8-byte pointers a request of 1 gives 8, and 20 gives (20 + 7)
// / 8 * 8 = 24.
int ElementSizeFor(int requested)
{
    const int raised = requested < kPointerSize ? kPointerSize : requested;
    return (raised + kPointerSize - 1) / kPointerSize * kPointerSize;
}

// The link is copied with memcpy because the element is raw storage that last held some caller's
// object, not a void*.
void* NextOf(void* element)
{
    void* next;
    memcpy(&next, element, sizeof(next));
    return next;
}

void SetNext(void* element, void* next)
{
    memcpy(element, &next, sizeof(next));
}

// Created and destroyed through the runtime initialise and cleanup callbacks; guarded because
// shared pools of different sizes may be created on different threads at once.
struct PoolRegistry
{
    MemoryPool** pools = nullptr;
    size_t count = 0;
    size_t capacity = 0;
};
constinit std::mutex s_RegistryMutex;
constinit PoolRegistry* s_Registry = nullptr;

// The player creates the registry at start-up and destroys every registered pool at shutdown.
RuntimeInitializeRegistration s_RegistryRegistration(&MemoryPool::StaticInitialize, &MemoryPool::StaticDestroy);

// Shared pools by element size in pointer steps; taken before the registry mutex.
constexpr size_t kSharedPoolSlots = kSharedPoolMaxElementSize / sizeof(void*);
constinit std::atomic<MemoryPool*> s_SharedPools[kSharedPoolSlots] = {};
constinit std::mutex s_SharedPoolMutex;

// The caller holds s_RegistryMutex. Since RegisterStatic comes through here too, a pool can be
// registered before StaticInitialize has run. After a failed allocation s_Registry stays null and
// the next call tries again.
PoolRegistry* CreateRegistryLocked()
{
    if (s_Registry == nullptr)
    {
        void* memory = MallocAlignedWithLabel(sizeof(PoolRegistry), alignof(PoolRegistry), kMemPoolAlloc,
                                              kAllocateOptionNone, kPoolSourceFile, 11);
        if (memory != nullptr)
            s_Registry = new (memory) PoolRegistry();
    }
    return s_Registry;
}
} // namespace

// m_ElementsPerBlock is computed from m_ElementSize, so the member must stay declared after it. An
// element size of 20 becomes 24, and a 32768-byte block then holds 1365 elements with 8 bytes left
// over.
MemoryPool::MemoryPool(bool threadCheck, const char* name, int elementSize, int blockSize, MemLabelId label)
    : m_ElementSize(ElementSizeFor(elementSize)),
      m_BlockSize(blockSize),
      m_ElementsPerBlock(static_cast<int>(static_cast<unsigned>(blockSize) / static_cast<unsigned>(m_ElementSize))),
      m_Label(label)
{
    (void)threadCheck, (void)name;
}

MemoryPool::~MemoryPool()
{
    DeleteBlocks();
}

void* MemoryPool::Allocate(size_t amount)
{
    if (amount > static_cast<size_t>(m_ElementSize))
    {
        ErrorAtLine(Format("requested larger amount than block size! requested: %d, blocksize: %d",
                           static_cast<int>(amount), m_ElementSize),
                    148);
        return nullptr;
    }
    if (m_FreeList == nullptr)
        AddBlock();
    // AddBlock reports no result; a list that is still empty is the sign that it failed or was not
    // allowed to grow.
    if (m_FreeList == nullptr)
        return nullptr;
    void* element = m_FreeList;
    m_FreeList = NextOf(element);
    return element;
}

// The element must come from this pool and be given back once, as nothing here checks either. Its
// first word is overwritten by the link, and it is the next element Allocate returns.
void MemoryPool::Deallocate(void* element)
{
    if (element == nullptr)
        return;
    SetNext(element, m_FreeList);
    m_FreeList = element;
}

void MemoryPool::AddBlock()
{
    if (!m_AllowGrowing || m_ElementsPerBlock <= 0)
        return;
    char* block = static_cast<char*>(MallocAlignedWithLabel(static_cast<size_t>(m_BlockSize), 16, m_Label,
                                                            kAllocateOptionNone, "", 106));
    if (block == nullptr)
    {
        ErrorAtLine("out of memory!", 129);
        return;
    }
    // Room in m_Blocks is secured before the block is threaded, so no element is ever handed out
    // from a block that DeleteBlocks would not find. If growing fails, the new block is returned
    // and the pool stays as it was.
    if (m_BlockCount == m_BlockCapacity)
    {
        const size_t capacity = m_BlockCapacity == 0 ? 1 : m_BlockCapacity * 2;
        void* grown = ReallocWithLabel(m_Blocks, capacity * sizeof(void*), 16, m_Label, kAllocateOptionNone, "", 312);
        if (grown == nullptr)
        {
            FreeWithLabel(block, m_Label);
            return;
        }
        m_Blocks = static_cast<void**>(grown);
        m_BlockCapacity = capacity;
    }
    m_Blocks[m_BlockCount++] = block;
    const size_t stride = static_cast<size_t>(m_ElementSize);
    // Links the elements in address order: with a stride of 24, offset 0 points to 24, 24 to 48,
    // and so on. The last one takes over the previous list head, which ends the chain when that is
    // null.
    for (int i = 0; i < m_ElementsPerBlock - 1; ++i)
        SetNext(block + i * stride, block + (i + 1) * stride);
    SetNext(block + (m_ElementsPerBlock - 1) * stride, m_FreeList);
    m_FreeList = block;
}

// The reset members leave an empty but usable pool: the next Allocate adds a block again. A second
// call, such as the destructor's, finds nothing left to free.
void MemoryPool::DeleteBlocks()
{
    for (size_t i = 0; i < m_BlockCount; ++i)
        FreeWithLabel(m_Blocks[i], m_Label);
    FreeWithLabel(m_Blocks, m_Label);
    m_Blocks = nullptr;
    m_BlockCount = 0;
    m_BlockCapacity = 0;
    m_FreeList = nullptr;
}

// Hands ownership to StaticDestroy, so the pool must have been allocated under kMemPoolAlloc and
// must not be deleted elsewhere. Duplicates are not filtered out.
void MemoryPool::RegisterStatic(MemoryPool* pool)
{
    std::lock_guard<std::mutex> lock(s_RegistryMutex);
    PoolRegistry* registry = CreateRegistryLocked();
    if (registry == nullptr)
        return;
    if (registry->count == registry->capacity)
    {
        const size_t capacity = registry->capacity == 0 ? 1 : registry->capacity * 2;
        void* grown = ReallocWithLabel(registry->pools, capacity * sizeof(MemoryPool*), 16, kMemPoolAlloc,
                                       kAllocateOptionNone, kPoolSourceFile, 0);
        if (grown == nullptr)
            return;
        registry->pools = static_cast<MemoryPool**>(grown);
        registry->capacity = capacity;
    }
    registry->pools[registry->count++] = pool;
}

void MemoryPool::StaticInitialize()
{
    std::lock_guard<std::mutex> lock(s_RegistryMutex);
    CreateRegistryLocked();
}

void MemoryPool::StaticDestroy()
{
    std::lock_guard<std::mutex> sharedLock(s_SharedPoolMutex);
    // The slots are emptied before the pools die, so a later lookup builds a new pool instead of
    // returning a destroyed one.
    for (std::atomic<MemoryPool*>& slot : s_SharedPools)
        slot.store(nullptr, std::memory_order_release);
    std::lock_guard<std::mutex> lock(s_RegistryMutex);
    PoolRegistry* registry = s_Registry;
    if (registry == nullptr)
        return;
    for (size_t i = 0; i < registry->count; ++i)
    {
        // Runs the pool's destructor, which frees its blocks, before the pool's own memory goes.
        DeleteWithLabel(registry->pools[i], kMemPoolAlloc);
        registry->pools[i] = nullptr;
    }
    FreeWithLabel(registry->pools, kMemPoolAlloc);
    DeleteWithLabel(registry, kMemPoolAlloc);
    s_Registry = nullptr;
}

size_t MemoryPool::GetRegisteredPoolCount()
{
    std::lock_guard<std::mutex> lock(s_RegistryMutex);
    return s_Registry != nullptr ? s_Registry->count : 0;
}

MemoryPool* GetSharedMemoryPool(size_t elementSize)
{
    if (elementSize > kSharedPoolMaxElementSize)
        return nullptr;
    // A size of 20 is raised to 24 and lands in slot 24 / 8 - 1 = 2, shared by sizes 17 to 24.
    // Size 0 is raised to one pointer, so the subtraction cannot wrap.
    const size_t slot = static_cast<size_t>(ElementSizeFor(static_cast<int>(elementSize)) / kPointerSize) - 1;
    if (MemoryPool* pool = s_SharedPools[slot].load(std::memory_order_acquire))
        return pool;
    std::lock_guard<std::mutex> lock(s_SharedPoolMutex);
    // Another thread may have created the pool while this one waited for the mutex. The mutex
    // already orders that store, so a relaxed load is enough.
    MemoryPool* pool = s_SharedPools[slot].load(std::memory_order_relaxed);
    if (pool != nullptr)
        return pool;
    pool = new (kMemPoolAlloc, alignof(MemoryPool), kPoolSourceFile, 141) MemoryPool(
        true, "mempoolalloc", static_cast<int>((slot + 1) * kPointerSize), kSharedPoolBlockSize, kMemPoolAlloc);
    if (pool == nullptr)
        return nullptr;
    MemoryPool::RegisterStatic(pool);
    // Published last, with release, so that a thread taking the lock-free path above sees a fully
    // constructed pool.
    s_SharedPools[slot].store(pool, std::memory_order_release);
    return pool;
}
} // namespace Tarne
