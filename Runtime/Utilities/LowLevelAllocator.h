#pragma once
// The C library heap as the header-writing allocators and their tables use it. Every block carries
// a 16-byte prefix whose first word is the size, so that the caller's address stays 16-byte aligned.

#include <cstddef>

namespace Tarne
{
namespace LowLevelAllocator
{
constexpr size_t kPrefixSize = 16;

void* Malloc(size_t size);
// Zeroes the whole block.
void* Calloc(size_t count, size_t size);
// On failure the old block stays valid and null is returned.
void* Realloc(void* block, size_t size);
void Free(void* block);
// Size stored in the prefix of a block from Malloc, Calloc or Realloc.
size_t GetSize(const void* block);

// Requests of at least this many bytes fail as if the system had no memory, here and in the plain
// malloc allocator. Lets the exhaustion paths be exercised without exhausting the machine; the
// default is no limit.
void SetFailureThreshold(size_t bytes);
bool RefusesSize(size_t size);
} // namespace LowLevelAllocator
} // namespace Tarne
