/*
 * Hashes a byte range by folding eight bytes at a time into a 64-bit state started from the seed
 * and the length, then the one to seven left-over bytes, then a final mix.
 */
#include "Runtime/Utilities/MurmurHash.h"

#include <cstring>

namespace Tarne
{
uint64_t MurmurHash64A(const void* key, size_t length, uint64_t seed)
{
    constexpr uint64_t m = 0xc6a4a7935bd1e995ULL;
    constexpr int r = 47;

    const unsigned char* bytes = static_cast<const unsigned char*>(key);
    uint64_t h = seed ^ (static_cast<uint64_t>(length) * m);

    const size_t blocks = length / 8;
    for (size_t i = 0; i < blocks; ++i)
    {
        uint64_t k;
        std::memcpy(&k, bytes + i * 8, sizeof(k)); // x86-64: little-endian, unaligned is fine
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }

    const unsigned char* tail = bytes + blocks * 8;
    const size_t rest = length & 7;
    if (rest != 0)
    {
        // Three left-over bytes land in bits 0 to 23, first byte lowest, matching the
        // little-endian block reads.
        for (size_t i = 0; i < rest; ++i)
            h ^= static_cast<uint64_t>(tail[i]) << (8 * i);
        h *= m;
    }

    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}
} // namespace Tarne
