#pragma once
// The C library heap as the header-writing allocators and their tables use it. Every block carries
// a 16-byte prefix whose first word is the size, so that the caller's address stays 16-byte aligned.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace Tarne
{
namespace LowLevelAllocator
{
constexpr size_t kPrefixSize = 16;

namespace Detail
{
inline constinit std::atomic<size_t> s_FailureThreshold{SIZE_MAX};
}

// Requests of at least this many bytes fail as if the system had no memory, here and in the plain
// malloc allocator. Lets the exhaustion paths be exercised without exhausting the machine; the
// default is no limit.
void SetFailureThreshold(size_t bytes);
inline bool RefusesSize(size_t size)
{
    return size >= Detail::s_FailureThreshold.load(std::memory_order_relaxed);
}

namespace Detail
{
inline bool TotalSize(size_t size, size_t& total)
{
    if (RefusesSize(size) || size > SIZE_MAX - kPrefixSize)
        return false;
    total = size + kPrefixSize;
    return true;
}

inline void* Finish(void* raw, size_t size)
{
    if (raw == nullptr)
        return nullptr;
    *static_cast<size_t*>(raw) = size;
    return static_cast<char*>(raw) + kPrefixSize;
}
} // namespace Detail

// Inline: Malloc and Free sit on the default label's path.
inline void* Malloc(size_t size)
{
    size_t total;
    if (!Detail::TotalSize(size, total))
        return nullptr;
    return Detail::Finish(malloc(total), size);
}
// Zeroes the whole block.
void* Calloc(size_t count, size_t size);
// On failure the old block stays valid and null is returned.
void* Realloc(void* block, size_t size);
inline void Free(void* block)
{
    if (block != nullptr)
        free(static_cast<char*>(block) - kPrefixSize);
}
// Size stored in the prefix of a block from Malloc, Calloc or Realloc.
size_t GetSize(const void* block);
} // namespace LowLevelAllocator
} // namespace Tarne
