#pragma once
// Routes every native allocation to the allocator of its memory label. The manager and its
// start-up allocators live in a static arena, so the memory system exists before the first
// static initialiser allocates. Every engine thread calls MemoryManagerThreadInitialize at its
// start (it receives its temporary stack) and MemoryManagerThreadCleanup at its end.
//
// Allocation macros carry the label and the source position, which only the out-of-memory report
// shows:
//   void* p = TARNE_MALLOC(kMemFile, 256);      TARNE_FREE(kMemFile, p);
//   Foo* f = TARNE_NEW(Foo, kMemManager)(args); TARNE_DELETE(f, kMemManager);

#include "Runtime/Utilities/MemoryLabels.h"
#include "Runtime/Utilities/StackAllocator.h"
#include "Runtime/Utilities/TLSAllocator.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

namespace Tarne
{
class BaseAllocator;
class MemoryManager;
struct DeferredFreeList;

namespace Detail
{
// 0 not built, 1 being built, 2 ready.
inline constinit std::atomic<int> s_MemoryManagerState{0};
// Set once the manager is built.
inline constinit std::atomic<MemoryManager*> s_MemoryManager{nullptr};
// The calling thread's temporary stack, the allocator the frame temp forwarder holds for it, kept
// here so that temporary labels reach it inline. Set and cleared only by the manager's thread
// initialisation and cleanup; used only while the label map points at the forwarder.
inline constinit thread_local StackAllocator* t_TempStack = nullptr;
// True exactly while the label map sends the temporary labels to the forwarder: from the end of
// the main thread's initialisation to the start of its cleanup.
inline constinit std::atomic<bool> s_TempLabelsOnStacks{false};

// The calling thread's stack while temporary labels go to stacks, else null. Two loads: the inline
// allocation functions need neither the manager nor the label map for temporary labels.
inline StackAllocator* CurrentTempStack()
{
    StackAllocator* stack = t_TempStack;
    return stack != nullptr && s_TempLabelsOnStacks.load(std::memory_order_acquire) ? stack : nullptr;
}
} // namespace Detail

// Allocation options.
enum AllocateOptions
{
    kAllocateOptionNone = 0,
    // The caller accepts null: failure returns null without a report.
    kAllocateOptionReturnNullIfOutOfMemory = 1,
};

class MemoryManager
{
public:
    static constexpr int kMaxAllocators = 16;
    static constexpr int kMaxThreadTempAllocators = 128;
    static constexpr size_t kThreadTempAllocatorSize = 65536;

    // Built on first use; safe to call from any thread at any time, static initialisation included.
    static MemoryManager& Get()
    {
        if (MemoryManager* manager = Detail::s_MemoryManager.load(std::memory_order_acquire)) [[likely]]
            return *manager;
        return Build();
    }

    void* Allocate(size_t size, size_t align, MemLabelId label, int options, const char* file, int line);
    void* Reallocate(void* block, size_t size, size_t align, MemLabelId label, int options, const char* file, int line);
    // A null block is ignored.
    void Deallocate(void* block, MemLabelId label);

    // The allocator serving label for the calling thread; null for a label outside the table.
    BaseAllocator* GetAllocator(MemLabelId label) const;
    BaseAllocator* FindOwningAllocator(const void* block) const;

    void ThreadInitialize();
    void ThreadCleanup();

    void OutOfMemoryError(size_t size, int align, MemLabelId label, int line, const char* file);
    void GetMemoryOverview(std::string& text) const;
    // Performs every queued free and releases the deferred list's storage.
    void ReleaseDeferredFrees();

    bool IsInitialized() const { return m_Initialized.load(std::memory_order_acquire); }
    bool IsShutDown() const { return m_ShutDown.load(std::memory_order_acquire); }
    BaseAllocator* GetFallbackAllocator() const { return m_FallbackAllocator; }
    int GetAllocatorCount() const { return m_AllocatorCount.load(std::memory_order_acquire); }
    BaseAllocator* GetAllocatorAt(int index) const { return m_Allocators[index]; }
    // Blocks queued by other threads and not yet freed.
    size_t GetDeferredFreeCount() const;

    // Alignment below 16 becomes 16; the result is a power of two.
    static int RoundAlignment(size_t align)
    {
        if (align <= 16) [[likely]]
            return 16;
        constexpr size_t kLargest = size_t(1) << 30;
        return static_cast<int>(std::bit_ceil(std::min(((align - 1) | 15) + 1, kLargest)));
    }

    // Public for the arena only: use Get.
    MemoryManager();
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

private:
    [[gnu::noinline]] static MemoryManager& Build();
    void InitializeMainThreadAllocators();
    void RegisterAllocator(BaseAllocator* allocator);
    // The label's allocator after pending deferred frees ran; null (reported) for a bad label.
    BaseAllocator* PrepareAllocator(MemLabelId label);
    void FlushDeferredFreesIfPending(const BaseAllocator* target);
    // Everything but the inline temporary-stack cases of Allocate and Deallocate.
    [[gnu::noinline]] void* AllocateRouted(size_t size, size_t align, MemLabelId label, int options,
                                           const char* file, int line);
    [[gnu::noinline]] void DeallocateRouted(void* block, MemLabelId label);
    [[gnu::noinline, gnu::cold]] void* AllocationFailed(size_t size, int align, MemLabelId label, int options,
                                                       const char* file, int line);
    void FlushDeferredFrees();
    void DeallocateAnywhere(void* block);
    // Frees a block the label's allocator does not own.
    void DeallocateElsewhere(void* block, MemLabelId label);
    // Frees block from another thread: directly when the fallback heap holds it, else queued.
    void DeallocateFromOtherThread(void* block, MemLabelId label);
    void ReportUnownedPointer(const void* block);
    void SetAllLabels(BaseAllocator* allocator);

    TLSAllocator* m_FrameTempAllocator = nullptr;
    BaseAllocator* m_FallbackAllocator = nullptr;
    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    std::atomic<StackAllocator*> m_ThreadTempAllocators[kMaxThreadTempAllocators] = {};
    std::atomic<int> m_AllocatorCount{0};
    std::atomic<bool> m_Initialized{false};
    // From the main thread's cleanup on, pointers that no allocator owns are ignored.
    std::atomic<bool> m_ShutDown{false};
    std::atomic<DeferredFreeList*> m_DeferredFreeList{nullptr};
    // Set while the deferred list holds entries; the fast paths of Allocate and Deallocate look
    // only at this.
    std::atomic<bool> m_DeferredPending{false};
    std::atomic<BaseAllocator*> m_LabelMap[kMemLabelCount] = {};
};

// Inline: with a constant temporary label the stack's pointer bump (a 16-aligned block that fits)
// happens at the call site.
inline void* MallocAlignedWithLabel(size_t size, size_t align, MemLabelId label, int options, const char* file,
                                    int line)
{
    if (IsTempMemLabel(label))
    {
        if (StackAllocator* stack = Detail::CurrentTempStack())
        {
            if (void* block = stack->TryCarve(size, MemoryManager::RoundAlignment(align)))
                return block;
        }
    }
    return MemoryManager::Get().Allocate(size, align, label, options, file, line);
}
inline void* MallocWithLabel(size_t size, MemLabelId label, const char* file, int line)
{
    return MallocAlignedWithLabel(size, 16, label, kAllocateOptionNone, file, line);
}
// Zeroes count * size bytes; null when the product overflows.
void* CallocWithLabel(size_t count, size_t size, size_t align, MemLabelId label, int options, const char* file,
                      int line);
void* ReallocWithLabel(void* block, size_t size, size_t align, MemLabelId label, int options, const char* file,
                       int line);
// Inline like MallocAlignedWithLabel: popping the top block of the stack.
inline void FreeWithLabel(void* block, MemLabelId label)
{
    if (IsTempMemLabel(label))
    {
        StackAllocator* stack = Detail::CurrentTempStack();
        if (stack != nullptr && stack->TryPopTop(block))
            return;
    }
    MemoryManager::Get().Deallocate(block, label);
}

// Memory that another library holds on the engine's behalf (graphics objects), keyed by a 32-bit
// name. A null owner records the key itself as the owner.
void RegisterExternalAllocation(uint32_t key, size_t size, const void* owner);
void UnregisterExternalAllocation(uint32_t key, const char* file, int line);
size_t GetRegisteredExternalAllocationBytes();

void MemoryManagerThreadInitialize();
void MemoryManagerThreadCleanup();

template <class T>
void DeleteWithLabel(T* object, MemLabelId label)
{
    if (object == nullptr)
        return;
    object->~T();
    FreeWithLabel(const_cast<void*>(static_cast<const void*>(object)), label);
}
} // namespace Tarne

// Placement form behind TARNE_NEW. noexcept, so that a failed allocation yields null and no
// constructor runs.
void* operator new(size_t size, Tarne::MemLabelId label, size_t align, const char* file, int line) noexcept;
// Only called when a constructor of TARNE_NEW throws.
void operator delete(void* block, Tarne::MemLabelId label, size_t align, const char* file, int line) noexcept;

#define TARNE_MALLOC(label, size) ::Tarne::MallocWithLabel((size), (label), __FILE__, __LINE__)
#define TARNE_MALLOC_ALIGNED(label, size, align) \
    ::Tarne::MallocAlignedWithLabel((size), (align), (label), ::Tarne::kAllocateOptionNone, __FILE__, __LINE__)
#define TARNE_MALLOC_NULL(label, size, align)                                                                 \
    ::Tarne::MallocAlignedWithLabel((size), (align), (label), ::Tarne::kAllocateOptionReturnNullIfOutOfMemory, \
                                    __FILE__, __LINE__)
#define TARNE_CALLOC(label, count, size) \
    ::Tarne::CallocWithLabel((count), (size), 16, (label), ::Tarne::kAllocateOptionNone, __FILE__, __LINE__)
#define TARNE_REALLOC(label, block, size) \
    ::Tarne::ReallocWithLabel((block), (size), 16, (label), ::Tarne::kAllocateOptionNone, __FILE__, __LINE__)
#define TARNE_FREE(label, block) ::Tarne::FreeWithLabel((block), (label))
#define TARNE_NEW(type, label) new ((label), alignof(type), __FILE__, __LINE__) type
#define TARNE_DELETE(object, label) ::Tarne::DeleteWithLabel((object), (label))
