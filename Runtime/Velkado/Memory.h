#pragma once
// The animation runtime's allocator interface and the typed allocation routines every creation
// routine goes through. Pointers keep their native size everywhere in memory; only blobs, which
// must stay relocatable, hold offsets (OffsetPtr.h).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

namespace velkado::memory
{
class Allocator
{
public:
    virtual ~Allocator() = default;

    // address rounded up to the next multiple of alignment (a power of two).
    virtual uintptr_t Align(uintptr_t address, size_t alignment) const
    {
        return address + ((0 - address) & (alignment - 1));
    }
    // Null when no memory could be had.
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    // Null is accepted.
    virtual void Deallocate(void* address) = 0;
    // Bookkeeping made by the typed routines right before every Allocate; never fails.
    virtual void Track(size_t bytes, size_t count, size_t alignment, const char* typeName, const char* file,
                       int line) = 0;
};

// The type name every typed routine reports.
inline constexpr const char* kTrackedTypeName = "unknow";

// One object of T, default-initialised (plain words stay as they come; types with constructors
// start from them: xforms as the identity, offsets as null). Null when the allocator has none.
template <class T>
T* AllocateObject(Allocator& allocator, size_t alignment = alignof(T))
{
    allocator.Track(sizeof(T), 1, alignment, kTrackedTypeName, nullptr, 0);
    void* block = allocator.Allocate(sizeof(T), alignment);
    return block != nullptr ? new (block) T : nullptr;
}

// count contiguous objects of T; null without calling the allocator when count is 0 (or when
// the byte size would not fit a size_t).
template <class T>
T* AllocateArray(Allocator& allocator, size_t count, size_t alignment = alignof(T))
{
    if (count == 0 || count > std::numeric_limits<size_t>::max() / sizeof(T))
        return nullptr;
    allocator.Track(count * sizeof(T), count, alignment, kTrackedTypeName, nullptr, 0);
    void* block = allocator.Allocate(count * sizeof(T), alignment);
    if (block == nullptr)
        return nullptr;
    T* items = static_cast<T*>(block);
    for (size_t i = 0; i < count; ++i)
        new (items + i) T;
    return items;
}

template <class T>
void DeallocateObject(Allocator& allocator, T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    allocator.Deallocate(object);
}

template <class T>
void DeallocateArray(Allocator& allocator, T* items, size_t count)
{
    if (items == nullptr)
        return;
    for (size_t i = 0; i < count; ++i)
        items[i].~T();
    allocator.Deallocate(items);
}

// Two words, both 0.
struct WordPair
{
    uint32_t first = 0;
    uint32_t second = 0;
};
} // namespace velkado::memory
