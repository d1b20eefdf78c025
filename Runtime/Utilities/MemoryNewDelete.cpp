// The global operator new and delete: every plain object allocation of the process, the standard
// containers and the libraries the player hosts included, lands in the memory manager under the
// NewDelete label. The manager is built by the first call, whichever thread makes it, and is
// never torn down, so these work from the first static constructor to the last destructor.
//
// A request that cannot be served reports the out-of-memory text and throws std::bad_alloc:
// callers of a throwing operator new (containers among them) never check for null.
//
// Under AddressSanitizer the replacement is left out: the sanitizer's own operator new puts every
// container allocation of the engine between redzones and checks new/delete pairing, which pooled
// blocks would hide. The allocators themselves are exercised directly under the sanitizer.

#include "Runtime/Utilities/MemoryManager.h"

#include <cstdlib>
#include <new>

#if !defined(__SANITIZE_ADDRESS__)

namespace
{
using Tarne::MemoryManager;

void* NewWithLabel(size_t size, size_t align, const char* file)
{
    MemoryManager& manager = MemoryManager::Get();
    // Size 0 still yields a distinct block.
    const size_t bytes = size != 0 ? size : 4;
    void* block = manager.Allocate(bytes, align, Tarne::kMemNewDelete, Tarne::kAllocateOptionReturnNullIfOutOfMemory,
                                   file, 0);
    while (block == nullptr)
    {
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
        {
            manager.OutOfMemoryError(bytes, MemoryManager::RoundAlignment(align), Tarne::kMemNewDelete, 0, file);
            throw std::bad_alloc();
        }
        handler();
        block = manager.Allocate(bytes, align, Tarne::kMemNewDelete, Tarne::kAllocateOptionReturnNullIfOutOfMemory,
                                 file, 0);
    }
    return block;
}

void* NewNoThrow(size_t size, size_t align, const char* file) noexcept
{
    try
    {
        return NewWithLabel(size, align, file);
    }
    catch (...)
    {
        return nullptr;
    }
}

void DeleteWithLabel(void* block) noexcept
{
    MemoryManager::Get().Deallocate(block, Tarne::kMemNewDelete);
}

constexpr const char* kNew = "Overloaded New";
constexpr const char* kNewArray = "Overloaded New[]";
constexpr size_t kDefaultAlign = 16;
} // namespace

void* operator new(size_t size)
{
    return NewWithLabel(size, kDefaultAlign, kNew);
}
void* operator new[](size_t size)
{
    return NewWithLabel(size, kDefaultAlign, kNewArray);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, kDefaultAlign, kNew);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, kDefaultAlign, kNewArray);
}
void* operator new(size_t size, std::align_val_t align)
{
    return NewWithLabel(size, static_cast<size_t>(align), kNew);
}
void* operator new[](size_t size, std::align_val_t align)
{
    return NewWithLabel(size, static_cast<size_t>(align), kNewArray);
}
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, static_cast<size_t>(align), kNew);
}
void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, static_cast<size_t>(align), kNewArray);
}

void operator delete(void* block) noexcept
{
    DeleteWithLabel(block);
}
void operator delete[](void* block) noexcept
{
    DeleteWithLabel(block);
}
void operator delete(void* block, size_t) noexcept
{
    DeleteWithLabel(block);
}
void operator delete[](void* block, size_t) noexcept
{
    DeleteWithLabel(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    DeleteWithLabel(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    DeleteWithLabel(block);
}
void operator delete(void* block, std::align_val_t) noexcept
{
    DeleteWithLabel(block);
}
void operator delete[](void* block, std::align_val_t) noexcept
{
    DeleteWithLabel(block);
}
void operator delete(void* block, size_t, std::align_val_t) noexcept
{
    DeleteWithLabel(block);
}
void operator delete[](void* block, size_t, std::align_val_t) noexcept
{
    DeleteWithLabel(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    DeleteWithLabel(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    DeleteWithLabel(block);
}

#endif
