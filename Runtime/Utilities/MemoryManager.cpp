/*
 * Routes labelled allocations, reallocations and frees to an allocator through a table indexed by
 * label, and searches the allocators by address when the label's own one does not hold the block.
 * Until the main thread first calls ThreadInitialize, the whole table points at the fallback heap;
 * its ThreadCleanup points it back there before the other allocators are destroyed. Temporary
 * labels use the calling thread's stack, or the default label's allocator when the thread has
 * none. Frees that another thread cannot resolve wait in a list that the main thread empties
 * during its later calls.
 */
#include "Runtime/Utilities/MemoryManager.h"

#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/DynamicHeapAllocator.h"
#include "Runtime/Utilities/IphoneNewLabelAllocator.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MainThread.h"
#include "Runtime/Utilities/StackAllocator.h"
#include "Runtime/Utilities/StringUtility.h"
#include "Runtime/Utilities/TLSAllocator.h"
#include "Runtime/Utilities/TarneDefaultAllocator.h"

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sched.h>

#include <dlfcn.h>
#include <execinfo.h>

namespace Tarne
{
// Frees that a thread other than the main thread could not resolve, performed by the main thread.
struct DeferredFreeList
{
    // The label is the one the free was made with; the block may sit in a different allocator.
    struct Entry
    {
        void* block;
        MemLabelId label;
    };
    Entry* entries = nullptr; // grows by doubling under GfxThread
    size_t count = 0;
    size_t capacity = 0;
    // Recursive because code holding it calls Reallocate or Deallocate, which can lead back to a
    // function that locks it on the same thread.
    std::recursive_mutex mutex;
};

namespace
{
constexpr size_t kPoolSizeFallback = 1048576;
constexpr size_t kReportCapacity = 30720;

// The manager and its start-up allocators are carved from this zero-initialised arena, in this
// order, and never freed: they must exist before the first static initialiser allocates and
// outlive the last static destructor. Objects start on cache lines: allocator statistics are
// per-thread shards of one line each.
constexpr size_t kArenaAlign = 64;
// Rounds up to whole cache lines: 1 and 64 both give 64, while 65 gives 65 + 63 = 128 with the low
// six bits cleared, which stays 128.
constexpr size_t Carved(size_t bytes)
{
    return (bytes + kArenaAlign - 1) & ~(kArenaAlign - 1);
}
// One term for each object carved; the four TarneDefaultAllocator terms are the default, game
// object, graphics and profiler heaps. A further carved object needs its own term, or the arena
// runs out and Carve returns null.
constexpr size_t kArenaSize = Carved(sizeof(MemoryManager)) + Carved(sizeof(DynamicHeapAllocator)) +
                              Carved(sizeof(TLSAllocator)) + 4 * Carved(sizeof(TarneDefaultAllocator)) +
                              Carved(sizeof(IphoneNewLabelAllocator)) + Carved(sizeof(DeferredFreeList));
// Carved sizes are multiples of 64, so aligning the start of the array aligns each object in it.
alignas(kArenaAlign) unsigned char s_Arena[kArenaSize];
// Carving happens only while the manager is built and on the main thread's first initialisation.
size_t s_ArenaUsed = 0;

template <class T, class... Args>
T* Carve(Args&&... args)
{
    static_assert(alignof(T) <= kArenaAlign, "the arena aligns to cache lines");
    if (s_ArenaUsed + Carved(sizeof(T)) > kArenaSize)
        return nullptr;
    void* at = s_Arena + s_ArenaUsed;
    // Advanced before the constructor runs: MemoryManager's constructor carves the fallback
    // allocator itself, and would otherwise be handed the manager's own bytes.
    s_ArenaUsed += Carved(sizeof(T));
    return new (at) T(static_cast<Args&&>(args)...);
}

using Detail::t_TempStack;

// Set while this thread prints an out-of-memory report: the report allocates, and a failure there
// must not report again.
thread_local bool t_ReportingOutOfMemory = false;

// A bounded text built in caller-provided memory, so that reports can be made when the heaps are
// exhausted. Lines that do not fit are cut.
class ReportText
{
public:
    ReportText(char* data, size_t capacity) : m_Data(data), m_Capacity(capacity) { m_Data[0] = '\0'; }

    void Append(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        // Full once only the terminator's place is left.
        if (m_Length + 1 >= m_Capacity)
            return;
        va_list args;
        va_start(args, format);
        const int written = vsnprintf(m_Data + m_Length, m_Capacity - m_Length, format, args);
        va_end(args);
        // vsnprintf returns the length the whole text would have had, so a cut line must be
        // clamped. With capacity 1024 and length 1000, a 50-character line gives 1050, held at
        // 1023, which is the terminator's index; later appends then return early.
        if (written > 0)
            m_Length = std::min(m_Length + static_cast<size_t>(written), m_Capacity - 1);
    }
    const char* c_str() const { return m_Data; }

private:
    char* m_Data;
    size_t m_Capacity;
    size_t m_Length = 0;
};

void WriteMemoryOverview(const MemoryManager& manager, ReportText& text)
{
    text.Append("Memory overview\n\n");
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
    {
        const BaseAllocator* allocator = manager.GetAllocatorAt(i);
        text.Append("\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(),
                    allocator->GetAllocatedMemorySize(), allocator->GetPeakAllocatedMemorySize(),
                    allocator->GetReservedSizeTotal());
    }
}

// Report texts are built in temporary memory, or in a small stack buffer when even that fails.
class ReportBuffer
{
public:
    // Asks for null on failure, so that running out here selects m_Local instead of starting
    // another out-of-memory report. m_Text is initialised from m_Heap and must stay declared after
    // it.
    explicit ReportBuffer(MemoryManager& manager)
        : m_Manager(manager),
          m_Heap(static_cast<char*>(manager.Allocate(kReportCapacity, 16, kMemMemoryProfilerStringTemp,
                                                     kAllocateOptionReturnNullIfOutOfMemory, "", 0))),
          m_Text(m_Heap != nullptr ? m_Heap : m_Local, m_Heap != nullptr ? kReportCapacity : sizeof(m_Local))
    {
    }
    ~ReportBuffer() { m_Manager.Deallocate(m_Heap, kMemMemoryProfilerStringTemp); }
    // A copy would free m_Heap a second time, and its text would still write into the source's
    // buffer.
    ReportBuffer(const ReportBuffer&) = delete;
    ReportBuffer& operator=(const ReportBuffer&) = delete;

    ReportText& Text() { return m_Text; }

private:
    MemoryManager& m_Manager;
    char* m_Heap;
    char m_Local[1024];
    ReportText m_Text;
};

// Swallows exceptions because it is reached from the noexcept operator new and operator delete
// below, where one that escaped would end the program.
[[gnu::cold, gnu::noinline]] void ReportInvalidLabel(MemLabelId label)
{
    try
    {
        ErrorAtLine(Format("Memory label %d is not in the label table; the request is refused",
                           static_cast<int>(label)),
                    0);
    }
    catch (...)
    {
    }
}
} // namespace

// The thread that moves the state from 0 to 1 builds the manager; others yield until it reads 2.
// The pointer is stored before the 2, so whoever sees the 2 also sees a finished manager.
MemoryManager& MemoryManager::Build()
{
    int expected = 0;
    if (Detail::s_MemoryManagerState.compare_exchange_strong(expected, 1, std::memory_order_acq_rel))
    {
        Detail::s_MemoryManager.store(Carve<MemoryManager>(), std::memory_order_release);
        Detail::s_MemoryManagerState.store(2, std::memory_order_release);
    }
    else
    {
        while (Detail::s_MemoryManagerState.load(std::memory_order_acquire) != 2)
            sched_yield();
    }
    return *Detail::s_MemoryManager.load(std::memory_order_acquire);
}

MemoryManager::MemoryManager()
{
    // Serves all labels until the main thread initialises, and again after it shuts down. It is
    // not passed to RegisterAllocator, so ThreadCleanup does not destroy it and address searches
    // must test it separately.
    m_FallbackAllocator = Carve<DynamicHeapAllocator>(kPoolSizeFallback, size_t(0), true, "ALLOC_FALLBACK");
    SetAllLabels(m_FallbackAllocator);
}

void MemoryManager::SetAllLabels(BaseAllocator* allocator)
{
    for (std::atomic<BaseAllocator*>& entry : m_LabelMap)
        entry.store(allocator, std::memory_order_release);
}

// Null and anything beyond kMaxAllocators are dropped without a report.
void MemoryManager::RegisterAllocator(BaseAllocator* allocator)
{
    const int count = m_AllocatorCount.load(std::memory_order_relaxed);
    if (allocator == nullptr || count >= kMaxAllocators)
        return;
    // The entry is written before the raised count is released, so a thread that acquires the
    // count never reads an empty slot.
    m_Allocators[count] = allocator;
    m_AllocatorCount.store(count + 1, std::memory_order_release);
}

// Runs once, on the main thread, from ThreadInitialize. Blocks handed out by the fallback heap
// before this point stay there; frees find them by address, since their labels now lead elsewhere.
void MemoryManager::InitializeMainThreadAllocators()
{
    m_FrameTempAllocator = Carve<TLSAllocator>("ALLOC_TEMP_THREAD");
    RegisterAllocator(m_FrameTempAllocator);
    BaseAllocator* defaultAllocator = Carve<TarneDefaultAllocator>("ALLOC_DEFAULT");
    RegisterAllocator(defaultAllocator);
    BaseAllocator* newDelete = Carve<IphoneNewLabelAllocator>();
    RegisterAllocator(newDelete);
    BaseAllocator* gameObject = Carve<TarneDefaultAllocator>("ALLOC_GAMEOBJECT");
    RegisterAllocator(gameObject);
    BaseAllocator* gfx = Carve<TarneDefaultAllocator>("ALLOC_GFX");
    RegisterAllocator(gfx);
    BaseAllocator* profiler = Carve<TarneDefaultAllocator>("ALLOC_PROFILER");
    RegisterAllocator(profiler);

    for (int label = 0; label < kMemLabelCount; ++label)
    {
        // The switch names base labels only, so temporary twins keep this choice: kMemTexture is
        // 13 and moves to the graphics heap, while kMemTextureTemp, 100, stays on the thread's
        // stack.
        BaseAllocator* allocator = IsTempMemLabel(label) ? m_FrameTempAllocator : defaultAllocator;
        switch (label)
        {
        case kMemNewDelete: allocator = newDelete; break;
        // The fallback heap outlives ThreadCleanup, so static strings released by static
        // destructors still have a live allocator.
        case kMemStaticString: allocator = m_FallbackAllocator; break;
        case kMemDynamicGeometry:
        case kMemVertexData:
        case kMemImmediateGeometry:
        case kMemGeometry:
        case kMemBatchedGeometry:
        case kMemTexture: allocator = gfx; break;
        case kMemBaseObject: allocator = gameObject; break;
        case kMemProfiler:
        case kMemMemoryProfiler:
        case kMemMemoryProfilerString: allocator = profiler; break;
        default: break;
        }
        m_LabelMap[label].store(allocator, std::memory_order_release);
    }
    m_DeferredFreeList.store(Carve<DeferredFreeList>(), std::memory_order_release);
    Detail::s_TempLabelsOnStacks.store(true, std::memory_order_release);
    // Stored last, after the label table and the deferred list are in place, because other threads
    // use it to decide whether they may set up their own stacks.
    m_Initialized.store(true, std::memory_order_release);
}

// Gives the calling thread its temporary stack. The main thread has to come first: a thread that
// calls earlier returns without a stack and has to call again to get one.
void MemoryManager::ThreadInitialize()
{
    if (!IsInitialized() && CurrentThreadIsMainThread())
        InitializeMainThreadAllocators();
    if (!IsInitialized() || IsShutDown())
        return;
    m_FrameTempAllocator->ThreadInitialize(nullptr);
    // The thread already has a stack, so a repeated call does not create a second.
    if (m_FrameTempAllocator->IsAssigned())
        return;
    // The label must match the one ThreadCleanup frees this memory with. On failure the thread
    // simply goes on without a stack, and its temporary requests go to the default label's
    // allocator.
    void* memory = Allocate(sizeof(StackAllocator), 16, kMemNewDelete, 0, "Overloaded New", 0);
    if (memory == nullptr)
        return;
    StackAllocator* stack = new (memory) StackAllocator(kThreadTempAllocatorSize, "ALLOC_TEMP_THREAD");
    m_FrameTempAllocator->ThreadInitialize(stack);
    // The inline paths of Allocate and Deallocate look only at this pointer, not at the
    // forwarder's own record of the stack.
    t_TempStack = stack;
    for (std::atomic<StackAllocator*>& slot : m_ThreadTempAllocators)
    {
        StackAllocator* expected = nullptr;
        // Claims the first empty slot atomically, as several threads may start together. When all
        // slots are taken the stack still works but is not listed.
        if (slot.compare_exchange_strong(expected, stack))
            break;
    }
}

// On other threads this tears down only the thread's own stack and table. On the main thread it
// shuts the whole manager down, leaving the fallback heap to serve whatever still allocates or
// frees.
void MemoryManager::ThreadCleanup()
{
    if (!CurrentThreadIsMainThread())
    {
        if (m_FrameTempAllocator != nullptr)
        {
            // Cleared first, so that nothing allocates from the stack while it is being destroyed.
            t_TempStack = nullptr;
            if (StackAllocator* stack = static_cast<StackAllocator*>(m_FrameTempAllocator->ReleaseThreadAllocator()))
            {
                for (std::atomic<StackAllocator*>& slot : m_ThreadTempAllocators)
                {
                    StackAllocator* expected = stack;
                    // The slot is emptied before the destructor runs, so the list does not name a
                    // dead stack.
                    if (slot.compare_exchange_strong(expected, nullptr))
                        break;
                }
                // The stack was built by placement new, so destroying it and returning its memory
                // are separate steps.
                stack->~StackAllocator();
                Deallocate(stack, kMemNewDelete);
            }
        }
        if (TLSAllocator::ThreadHasTable())
            TLSAllocator::FreeThreadTable();
        return;
    }

    // Has to come while the allocators holding the waiting blocks still exist.
    ReleaseDeferredFrees();
    // Taking the list out of the field makes later frees from other threads skip deferral and go
    // to DeallocateAnywhere.
    if (DeferredFreeList* list = m_DeferredFreeList.exchange(nullptr))
        list->~DeferredFreeList();
    // Labels go to the fallback heap before any allocator is destroyed: destructors may allocate.
    Detail::s_TempLabelsOnStacks.store(false, std::memory_order_release);
    SetAllLabels(m_FallbackAllocator);
    m_ShutDown.store(true, std::memory_order_release);
    // With the count at zero, FindOwningAllocator no longer visits the allocators about to be
    // destroyed.
    const int count = m_AllocatorCount.exchange(0, std::memory_order_acq_rel);
    for (int i = 0; i < count; ++i)
    {
        // Only the destructor is called; the objects live in the static arena, which is not freed.
        m_Allocators[i]->~BaseAllocator();
        m_Allocators[i] = nullptr;
    }
    m_FrameTempAllocator = nullptr;
}

// Null means an invalid label, such as 86 + 87 = 173, one past the last.
BaseAllocator* MemoryManager::GetAllocator(MemLabelId label) const
{
    if (!IsValidMemLabel(label))
        return nullptr;
    BaseAllocator* allocator = m_LabelMap[label].load(std::memory_order_acquire);
    // Only the temporary forwarder can be unassigned: a thread without a temporary stack gets the
    // default label's allocator.
    if (IsTempMemLabel(label) && !allocator->IsAssigned())
        return m_LabelMap[kMemDefault].load(std::memory_order_acquire);
    return allocator;
}

// Asks the registered allocators in order and returns the first that holds the block, or null for
// an address none of them knows. The cost grows with the number of allocators, so callers try the
// label's own one first.
BaseAllocator* MemoryManager::FindOwningAllocator(const void* block) const
{
    const int count = m_AllocatorCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i)
    {
        BaseAllocator* allocator = m_Allocators[i];
        if (allocator->IsAssigned() && allocator->Contains(block))
            return allocator;
    }
    // Also the only one left to ask before initialisation and after shutdown, when the registered
    // count is zero.
    if (m_FallbackAllocator->Contains(block))
        return m_FallbackAllocator;
    return nullptr;
}

// Other threads leave the flag set for the main thread. Requests that go to the temporary stack do
// not trigger the work either.
inline void MemoryManager::FlushDeferredFreesIfPending(const BaseAllocator* target)
{
    if (m_DeferredPending.load(std::memory_order_acquire)) [[unlikely]]
    {
        if (CurrentThreadIsMainThread() && target != m_FrameTempAllocator)
            FlushDeferredFrees();
    }
}

[[gnu::noinline]] void MemoryManager::FlushDeferredFrees()
{
    DeferredFreeList* list = m_DeferredFreeList.load(std::memory_order_acquire);
    if (list == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> lock(list->mutex);
    // Cleared before the loop, because reporting an unowned block allocates: with the flag still
    // set, that allocation would start this function again on the same entries. Other threads set
    // it only under the mutex, so no new entry is missed.
    m_DeferredPending.store(false, std::memory_order_release);
    for (size_t i = 0; i < list->count; ++i)
    {
        const DeferredFreeList::Entry& entry = list->entries[i];
        BaseAllocator* allocator = GetAllocator(entry.label);
        // The label is only a first guess. Reallocate, for one, defers the old block under the
        // label it is moving to, so the address decides.
        if (allocator->Contains(entry.block))
            allocator->Deallocate(entry.block);
        else
            DeallocateAnywhere(entry.block);
    }
    list->count = 0;
}

void MemoryManager::ReleaseDeferredFrees()
{
    DeferredFreeList* list = m_DeferredFreeList.load(std::memory_order_acquire);
    if (list == nullptr)
        return;
    FlushDeferredFrees();
    std::lock_guard<std::recursive_mutex> lock(list->mutex);
    DeferredFreeList::Entry* entries = list->entries;
    // The list forgets the array before it is freed, so a nested call that takes the lock finds no
    // capacity and cannot write into released memory.
    list->entries = nullptr;
    list->capacity = 0;
    Deallocate(entries, kMemGfxThread);
}

size_t MemoryManager::GetDeferredFreeCount() const
{
    DeferredFreeList* list = m_DeferredFreeList.load(std::memory_order_acquire);
    if (list == nullptr)
        return 0;
    // Other threads append under this lock.
    std::lock_guard<std::recursive_mutex> lock(list->mutex);
    return list->count;
}

void MemoryManager::ReportUnownedPointer(const void* block)
{
    try
    {
        // A block freed twice, or one that never came from here: the freeing frames name the code,
        // which has most likely used the block after its first free as well. Module offsets, for
        // addr2line (scripts/lib/crash-symbols.py names them after a test run).
        constexpr int kMaxFrames = 24;
        void* frames[kMaxFrames];
        const int count = backtrace(frames, kMaxFrames);
        std::string where;
        // Starts at 1 because frame 0 is this function.
        for (int i = 1; i < count; ++i)
        {
            Dl_info found;
            if (dladdr(frames[i], &found) != 0 && found.dli_fname != nullptr)
                where += Format("\n  freed from %s+0x%zx", found.dli_fname,
                                static_cast<size_t>(reinterpret_cast<uintptr_t>(frames[i]) -
                                                    reinterpret_cast<uintptr_t>(found.dli_fbase)));
        }
        ErrorAtLine(Format("Could not free %p: no allocator owns it, the block is left alone%s", block, where.c_str()),
                    0);
    }
    catch (...)
    {
    }
}

// Frees by address alone, for blocks the label did not lead to. An unknown pointer is never passed
// on to an allocator.
void MemoryManager::DeallocateAnywhere(void* block)
{
    if (BaseAllocator* owner = FindOwningAllocator(block))
    {
        owner->Deallocate(block);
        return;
    }
    // Handing an unknown pointer to the C library would corrupt its heap; after shutdown the
    // pointer belongs to a destroyed allocator and is expected.
    if (!IsShutDown())
        ReportUnownedPointer(block);
}

// Called off the main thread once the label's own allocator has not taken the block. Blocks in
// this thread's stack or the fallback heap are freed at once; others are queued with their label.
void MemoryManager::DeallocateFromOtherThread(void* block, MemLabelId label)
{
    // The thread's own temporary stack is freed here: the main thread cannot reach it, and the
    // stack may be gone by the time the main thread would look.
    DeferredFreeList* list = m_DeferredFreeList.load(std::memory_order_acquire);
    BaseAllocator* ownStack = m_FrameTempAllocator != nullptr && m_FrameTempAllocator->IsAssigned()
                                  ? m_FrameTempAllocator->GetThreadAllocator()
                                  : nullptr;
    if (ownStack != nullptr && ownStack->Contains(block))
    {
        ownStack->Deallocate(block);
        return;
    }
    // No list exists before initialisation or after shutdown, so the free has to be settled here.
    if (list == nullptr || m_FallbackAllocator->Contains(block))
    {
        DeallocateAnywhere(block);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(list->mutex);
    if (list->count == list->capacity)
    {
        // Capacities run 1, 2, 4, 8: adding a fifth entry to a full array of four asks for eight.
        // The first call passes null entries, which Reallocate treats as a new allocation.
        const size_t capacity = list->capacity == 0 ? 1 : list->capacity * 2;
        void* grown = Reallocate(list->entries, capacity * sizeof(DeferredFreeList::Entry), 16, kMemGfxThread,
                                 kAllocateOptionNone, "", 0);
        if (grown == nullptr)
            return; // reported; the block stays allocated
        list->entries = static_cast<DeferredFreeList::Entry*>(grown);
        list->capacity = capacity;
    }
    list->entries[list->count++] = {block, label};
    // Set after the entry is stored and while the lock is held, so a flush that sees the flag and
    // takes the lock finds the entry.
    m_DeferredPending.store(true, std::memory_order_release);
}

BaseAllocator* MemoryManager::PrepareAllocator(MemLabelId label)
{
    BaseAllocator* allocator = GetAllocator(label);
    if (allocator == nullptr)
    {
        ReportInvalidLabel(label);
        return nullptr;
    }
    FlushDeferredFreesIfPending(allocator);
    return allocator;
}

// Tries the inline paths, then leaves the rest to AllocateRouted: invalid labels, threads without
// a stack, stacks where the bump failed, other allocator types and waiting deferred frees.
void* MemoryManager::Allocate(size_t size, size_t align, MemLabelId label, int options, const char* file, int line)
{
    // The two common cases inline: a pointer bump on the calling thread's stack, and a default
    // allocator while no deferred free waits.
    if (IsValidMemLabel(label)) [[likely]]
    {
        BaseAllocator* allocator = m_LabelMap[label].load(std::memory_order_acquire);
        const int rounded = RoundAlignment(align);
        if (allocator == m_FrameTempAllocator)
        {
            if (StackAllocator* stack = t_TempStack)
            {
                if (void* block = stack->TryCarve(size, rounded))
                    return block;
            }
        }
        else if (allocator->IsTarneDefaultAllocator() && !m_DeferredPending.load(std::memory_order_acquire))
        {
            if (void* block = static_cast<TarneDefaultAllocator*>(allocator)->AllocateBlock(size, rounded)) [[likely]]
                return block;
            // A default allocator that has failed is not asked again through AllocateRouted.
            return AllocationFailed(size, rounded, label, options, file, line);
        }
    }
    return AllocateRouted(size, align, label, options, file, line);
}

// Returns null whether or not it reports, so callers have to check the result even without the
// return-null option.
void* MemoryManager::AllocationFailed(size_t size, int align, MemLabelId label, int options, const char* file,
                                      int line)
{
    if ((options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
        OutOfMemoryError(size, align, label, line, file);
    return nullptr;
}

void* MemoryManager::AllocateRouted(size_t size, size_t align, MemLabelId label, int options, const char* file,
                                    int line)
{
    if (!IsValidMemLabel(label)) [[unlikely]]
    {
        ReportInvalidLabel(label);
        return nullptr;
    }
    const int rounded = RoundAlignment(align);
    BaseAllocator* allocator = m_LabelMap[label].load(std::memory_order_acquire);
    void* block;
    if (allocator == m_FrameTempAllocator && t_TempStack != nullptr)
    {
        // The qualified name calls StackAllocator's own function directly, with no virtual
        // dispatch.
        block = t_TempStack->StackAllocator::Allocate(size, rounded);
    }
    else
    {
        if (allocator == m_FrameTempAllocator)
            allocator = m_LabelMap[kMemDefault].load(std::memory_order_acquire);
        // Runs before the allocation so that memory waiting in the list can be used for this
        // request.
        FlushDeferredFreesIfPending(allocator);
        block = allocator->Allocate(size, rounded);
    }
    if (block == nullptr) [[unlikely]]
        return AllocationFailed(size, rounded, label, options, file, line);
    return block;
}

// Resizes within the label's allocator when it holds the block, or when the block is null.
// Otherwise the contents move to a new block under this label and the old one is freed.
void* MemoryManager::Reallocate(void* block, size_t size, size_t align, MemLabelId label, int options,
                                const char* file, int line)
{
    BaseAllocator* allocator = PrepareAllocator(label);
    if (allocator == nullptr)
        return nullptr;
    const int rounded = RoundAlignment(align);
    if (block == nullptr || allocator->Contains(block))
    {
        void* result = allocator->Reallocate(block, size, rounded);
        if (result == nullptr && (options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
            OutOfMemoryError(size, rounded, label, line, file);
        return result;
    }
    // The block belongs to another allocator: move it to this label's.
    BaseAllocator* owner = FindOwningAllocator(block);
    if (owner == nullptr)
    {
        // The size of an unknown block cannot be learned, so nothing is copied and the pointer is
        // left as it was.
        ReportUnownedPointer(block);
        return nullptr;
    }
    void* moved = Allocate(size, align, label, options, file, line);
    // The old block has not been touched yet and still belongs to the caller.
    if (moved == nullptr)
        return nullptr;
    if (size > 0)
        memcpy(moved, block, std::min(size, owner->GetPtrSize(block)));
    // Skips the label's allocator, already known not to hold the block. Off the main thread this
    // may only queue the free.
    DeallocateElsewhere(block, label);
    return moved;
}

// Handles the top block of the thread's stack and blocks a default allocator accepts. Whatever
// those attempts decline, null included, goes on to DeallocateRouted.
void MemoryManager::Deallocate(void* block, MemLabelId label)
{
    if (IsValidMemLabel(label)) [[likely]]
    {
        BaseAllocator* allocator = m_LabelMap[label].load(std::memory_order_acquire);
        if (allocator == m_FrameTempAllocator)
        {
            StackAllocator* stack = t_TempStack;
            if (stack != nullptr && stack->TryPopTop(block))
                return;
        }
        else if (allocator->IsTarneDefaultAllocator() && !m_DeferredPending.load(std::memory_order_acquire))
        {
            if (static_cast<TarneDefaultAllocator*>(allocator)->TryReleaseBlock(block)) [[likely]]
                return;
        }
    }
    DeallocateRouted(block, label);
}

void MemoryManager::DeallocateRouted(void* block, MemLabelId label)
{
    if (block == nullptr)
        return;
    if (!IsValidMemLabel(label)) [[unlikely]]
    {
        ReportInvalidLabel(label);
        // The block is still freed when an allocator owns it, since the search needs no label.
        DeallocateAnywhere(block);
        return;
    }
    BaseAllocator* allocator = m_LabelMap[label].load(std::memory_order_acquire);
    if (allocator == m_FrameTempAllocator && t_TempStack != nullptr)
    {
        // Unlike the inline attempt, this is not limited to the top block.
        if (t_TempStack->StackAllocator::TryDeallocate(block))
            return;
    }
    else
    {
        if (allocator == m_FrameTempAllocator)
            allocator = m_LabelMap[kMemDefault].load(std::memory_order_acquire);
        FlushDeferredFreesIfPending(allocator);
        // A refusal means the block came from somewhere else, for example from the fallback heap
        // before initialisation.
        if (allocator->TryDeallocate(block))
            return;
    }
    DeallocateElsewhere(block, label);
}

void MemoryManager::DeallocateElsewhere(void* block, MemLabelId label)
{
    if (CurrentThreadIsMainThread())
        DeallocateAnywhere(block);
    else
        DeallocateFromOtherThread(block, label);
}

void MemoryManager::OutOfMemoryError(size_t size, int align, MemLabelId label, int line, const char* file)
{
    // A failure inside the report returns here instead of reporting again without end.
    if (t_ReportingOutOfMemory)
        return;
    t_ReportingOutOfMemory = true;
    {
        // The inner scope destroys this buffer before the flag is cleared, so freeing it still
        // counts as part of the report.
        ReportBuffer buffer(*this);
        ReportText& text = buffer.Text();
        text.Append("Could not allocate memory: System out of memory!\n");
        text.Append("Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size, align,
                    GetMemLabelName(label));
        text.Append("Allocation happend at: Line:%d in %s\n", line, file != nullptr ? file : "");
        WriteMemoryOverview(*this, text);
        try
        {
            ConsolePrintf("%s", text.c_str());
            LogMessageEntry(text.c_str(), 0, __FILE__, 885, 0x8011, 0, 0);
        }
        catch (...)
        {
            // Logging needs the heap that just ran out; the report is as far as it got.
        }
    }
    t_ReportingOutOfMemory = false;
}

// Appends to text and keeps what it already holds. The cast is needed because the report buffer is
// allocated from this manager.
void MemoryManager::GetMemoryOverview(std::string& text) const
{
    ReportBuffer buffer(const_cast<MemoryManager&>(*this));
    WriteMemoryOverview(*this, buffer.Text());
    text += buffer.Text().c_str();
}

// Refuses a product that does not fit: on a 64-bit platform, 2^33 elements of 2^32 bytes would
// wrap to 0 and yield a block far too small.
void* CallocWithLabel(size_t count, size_t size, size_t align, MemLabelId label, int options, const char* file,
                      int line)
{
    size_t bytes;
    if (__builtin_mul_overflow(count, size, &bytes))
    {
        // The true size cannot be expressed, so SIZE_MAX stands for it in the report.
        if ((options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
            MemoryManager::Get().OutOfMemoryError(SIZE_MAX, MemoryManager::RoundAlignment(align), label, line, file);
        return nullptr;
    }
    void* block = MemoryManager::Get().Allocate(bytes, align, label, options, file, line);
    if (block != nullptr)
        memset(block, 0, bytes);
    return block;
}

void* ReallocWithLabel(void* block, size_t size, size_t align, MemLabelId label, int options, const char* file,
                       int line)
{
    return MemoryManager::Get().Reallocate(block, size, align, label, options, file, line);
}

// For each thread that wants its own temporary stack, after the main thread has called it once.
void MemoryManagerThreadInitialize()
{
    MemoryManager::Get().ThreadInitialize();
}

void MemoryManagerThreadCleanup()
{
    MemoryManager::Get().ThreadCleanup();
}
} // namespace Tarne

// Being noexcept, it may return null: the new-expression then skips the constructor and yields
// null, which the caller has to test.
void* operator new(size_t size, Tarne::MemLabelId label, size_t align, const char* file, int line) noexcept
{
    return Tarne::MemoryManager::Get().Allocate(size, align, label, Tarne::kAllocateOptionNone, file, line);
}

// Matches the operator new above parameter for parameter, so the language calls it to release the
// memory when a constructor throws.
void operator delete(void* block, Tarne::MemLabelId label, size_t, const char*, int) noexcept
{
    Tarne::MemoryManager::Get().Deallocate(block, label);
}
