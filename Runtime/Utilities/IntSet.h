#pragma once
// Ordered sets of 32-bit integers whose tree nodes come from one shared fixed-size pool: one node
// per allocation from "mempoolalloc" (32768-byte blocks), larger requests from the general heap.

#include "Runtime/Utilities/MemoryPool.h"

#include <cstddef>
#include <functional>
#include <new>
#include <set>

namespace Tarne
{
template <class T>
class SharedPoolAllocator
{
public:
    using value_type = T;

    SharedPoolAllocator() = default;
    template <class U>
    SharedPoolAllocator(const SharedPoolAllocator<U>&)
    {
    }

    T* allocate(size_t n)
    {
        if (n == 1)
            if (MemoryPool* pool = GetSharedMemoryPool(sizeof(T)))
            {
                void* element = pool->Allocate();
                if (element == nullptr)
                    throw std::bad_alloc();
                return static_cast<T*>(element);
            }
        return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(16)));
    }
    void deallocate(T* p, size_t n)
    {
        // A single element's pool is found again by the element's size.
        if (n == 1)
            if (MemoryPool* pool = GetSharedMemoryPool(sizeof(T)))
            {
                pool->Deallocate(p);
                return;
            }
        ::operator delete(p, std::align_val_t(16));
    }

    template <class U>
    bool operator==(const SharedPoolAllocator<U>&) const
    {
        return true;
    }
};

using IntSet = std::set<int, std::less<int>, SharedPoolAllocator<int>>;

// The pool every IntSet's nodes come from.
MemoryPool* GetIntSetNodePool();
} // namespace Tarne
