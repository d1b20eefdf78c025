/*
 * Provides the resizing, zeroing and size query of the prefixed heap, converting between caller
 * addresses and the raw blocks that start kPrefixSize bytes earlier.
 */
#include "Runtime/Utilities/LowLevelAllocator.h"

namespace Tarne::LowLevelAllocator
{
void SetFailureThreshold(size_t bytes)
{
    Detail::s_FailureThreshold.store(bytes, std::memory_order_relaxed);
}

void* Calloc(size_t count, size_t size)
{
    size_t bytes;
    size_t total;
    // A wrapped product would yield a block smaller than the caller asked for.
    if (__builtin_mul_overflow(count, size, &bytes) || !Detail::TotalSize(bytes, total))
        return nullptr;
    return Detail::Finish(calloc(1, total), bytes);
}

void* Realloc(void* block, size_t size)
{
    if (block == nullptr)
        return Malloc(size);
    size_t total;
    if (!Detail::TotalSize(size, total))
        return nullptr;
    // realloc carries the old prefix over, so Finish must store the new size.
    return Detail::Finish(realloc(static_cast<char*>(block) - kPrefixSize, total), size);
}

size_t GetSize(const void* block)
{
    return *reinterpret_cast<const size_t*>(static_cast<const char*>(block) - kPrefixSize);
}
} // namespace Tarne::LowLevelAllocator
