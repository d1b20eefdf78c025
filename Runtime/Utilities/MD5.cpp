/*
 * Computes an MD5 digest in one call over a complete buffer. ComputeMD5 runs Block over the whole
 * 64-byte blocks in place, then over a padded copy of the tail, with four state words carrying the
 * result from block to block. MD5Hex only turns the digest into text.
 */
#include "Runtime/Utilities/MD5.h"

#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must be 1 to 31, as a shift by 32 is undefined; the kShift values run from 4 to 23.
uint32_t RotateLeft(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

void Block(uint32_t state[4], const uint8_t* block)
{
    uint32_t m[16];
    // Assembled byte by byte, so neither host byte order nor alignment matters: 01 02 03 04 gives
    // 0x04030201.
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 | uint32_t(block[i * 4 + 2]) << 16 |
               uint32_t(block[i * 4 + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i)
    {
        uint32_t f;
        int g;
        // Each group of 16 steps mixes with its own function and visits all 16 words in its own
        // order; steps 16, 17 and 18 read words 1, 6 and 11.
        if (i < 16)
            f = (b & c) | (~b & d), g = i;
        else if (i < 32)
            f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
        else if (i < 48)
            f = b ^ c ^ d, g = (3 * i + 5) % 16;
        else
            f = c ^ (b | ~d), g = (7 * i) % 16;
        // The old d must be saved before the shuffle, and a must be replaced last because the
        // update of b still reads it.
        const uint32_t next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
        a = next;
    }
    // Added to the incoming state, not assigned, so that each block depends on those before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}
} // namespace

std::array<uint8_t, 16> ComputeMD5(const void* data, size_t size)
{
    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    size_t whole = size - size % 64;
    for (size_t offset = 0; offset < whole; offset += 64)
        Block(state, bytes + offset);
    // The tail, a 0x80 byte, zeros, and the length in bits (little-endian) fill one or two blocks.
    uint8_t tail[128] = {};
    const size_t rest = size - whole;
    // data may be null when size is 0, and memcpy must not get a null pointer even for no bytes.
    if (rest != 0)
        std::memcpy(tail, bytes + whole, rest);
    tail[rest] = 0x80;
    // The tail needs one byte for 0x80 and eight for the length: 55 bytes fill exactly 64, while
    // 56 need a second block.
    const size_t tailSize = rest < 56 ? 64 : 128;
    const uint64_t bits = static_cast<uint64_t>(size) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
    for (size_t offset = 0; offset < tailSize; offset += 64)
        Block(state, tail + offset);
    std::array<uint8_t, 16> digest;
    // Low byte first: a state word 0x67452301 is output as 01 23 45 67.
    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<uint8_t>(state[i / 4] >> (8 * (i % 4)));
    return digest;
}

std::string MD5Hex(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    const std::array<uint8_t, 16> digest = ComputeMD5(text.data(), text.size());
    std::string hex;
    for (uint8_t byte : digest)
    {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return hex;
}
} // namespace Tarne
