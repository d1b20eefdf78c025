#pragma once
// Standard-library allocator that takes its memory from a memory label, for containers whose
// storage must be accounted to that label. A failed allocation has already been reported by the
// memory manager; it then throws std::bad_alloc, because containers never expect null.

#include "Runtime/Utilities/MemoryManager.h"

#include <cstddef>
#include <new>

namespace Tarne
{
template <class T, MemLabelId Label>
class StlAllocator
{
public:
    using value_type = T;
    // The older allocator vocabulary, for containers written before allocator_traits.
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;
    template <class U>
    struct rebind
    {
        using other = StlAllocator<U, Label>;
    };

    StlAllocator() noexcept = default;
    template <class U>
    StlAllocator(const StlAllocator<U, Label>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        if (count > SIZE_MAX / sizeof(T))
            throw std::bad_alloc();
        void* block = MallocAlignedWithLabel(count * sizeof(T), alignof(T), Label, kAllocateOptionNone, "", 64);
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t) noexcept { FreeWithLabel(block, Label); }
    size_t max_size() const noexcept { return SIZE_MAX / sizeof(T); }

    template <class U>
    bool operator==(const StlAllocator<U, Label>&) const noexcept
    {
        return true;
    }
};
} // namespace Tarne
