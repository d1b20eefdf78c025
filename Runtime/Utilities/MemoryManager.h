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
class TLSAllocator;
class StackAllocator;
struct DeferredFreeList;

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
    static MemoryManager& Get();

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
    void InitializeMainThreadAllocators();
    void RegisterAllocator(BaseAllocator* allocator);
    // The label's allocator after pending deferred frees ran; null (reported) for a bad label.
    BaseAllocator* PrepareAllocator(MemLabelId label);
    void FlushDeferredFreesIfPending(const BaseAllocator* target);
    // Everything but the inline temporary-stack cases of Allocate and Deallocate.
    [[gnu::noinline]] void* AllocateRouted(size_t size, size_t align, MemLabelId label, int options,
                                           const char* file, int line);
    [[gnu::noinline]] void DeallocateRouted(void* block, MemLabelId label);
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
    std::atomic<BaseAllocator*> m_LabelMap[kMemLabelCount] = {};
};

void* MallocWithLabel(size_t size, MemLabelId label, const char* file, int line);
void* MallocAlignedWithLabel(size_t size, size_t align, MemLabelId label, int options, const char* file, int line);
// Zeroes count * size bytes; null when the product overflows.
void* CallocWithLabel(size_t count, size_t size, size_t align, MemLabelId label, int options, const char* file,
                      int line);
void* ReallocWithLabel(void* block, size_t size, size_t align, MemLabelId label, int options, const char* file,
                       int line);
void FreeWithLabel(void* block, MemLabelId label);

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
