#pragma once
// MurmurHash64A: the 64-bit variant of MurmurHash2. Keys stored in data files or compared across
// runs depend on its exact output, so it is spelled out rather than taken from a library.

#include <cstddef>
#include <cstdint>

namespace Tarne
{
// Blocks are read as little-endian 64-bit words.
uint64_t MurmurHash64A(const void* key, size_t length, uint64_t seed);
} // namespace Tarne
