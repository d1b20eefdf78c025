#include "Runtime/Utilities/LowLevelAllocator.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Tarne::LowLevelAllocator
{
namespace
{
constinit std::atomic<size_t> s_FailureThreshold{SIZE_MAX};

bool TotalSize(size_t size, size_t& total)
{
    if (RefusesSize(size) || size > SIZE_MAX - kPrefixSize)
        return false;
    total = size + kPrefixSize;
    return true;
}

void* Finish(void* raw, size_t size)
{
    if (raw == nullptr)
        return nullptr;
    *static_cast<size_t*>(raw) = size;
    return static_cast<char*>(raw) + kPrefixSize;
}
} // namespace

void SetFailureThreshold(size_t bytes)
{
    s_FailureThreshold.store(bytes, std::memory_order_relaxed);
}

bool RefusesSize(size_t size)
{
    return size >= s_FailureThreshold.load(std::memory_order_relaxed);
}

void* Malloc(size_t size)
{
    size_t total;
    if (!TotalSize(size, total))
        return nullptr;
    return Finish(malloc(total), size);
}

void* Calloc(size_t count, size_t size)
{
    size_t bytes;
    size_t total;
    if (__builtin_mul_overflow(count, size, &bytes) || !TotalSize(bytes, total))
        return nullptr;
    return Finish(calloc(1, total), bytes);
}

void* Realloc(void* block, size_t size)
{
    if (block == nullptr)
        return Malloc(size);
    size_t total;
    if (!TotalSize(size, total))
        return nullptr;
    return Finish(realloc(static_cast<char*>(block) - kPrefixSize, total), size);
}

void Free(void* block)
{
    if (block != nullptr)
        free(static_cast<char*>(block) - kPrefixSize);
}

size_t GetSize(const void* block)
{
    return *reinterpret_cast<const size_t*>(static_cast<const char*>(block) - kPrefixSize);
}
} // namespace Tarne::LowLevelAllocator
