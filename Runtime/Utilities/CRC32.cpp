#include "Runtime/Utilities/CRC32.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <emmintrin.h>
#include <wmmintrin.h>
#endif

namespace Tarne
{
namespace
{
// zlib's crc32 conditions the value itself (complements on entry and exit); the running value here
// is the bare register, so it is handed over complemented.
uint32_t UpdateWithZlib(uint32_t crc, const uint8_t* data, size_t length)
{
    if (length == 0)
        return crc; // zlib answers 0 for an empty update from a null buffer
    return ~static_cast<uint32_t>(crc32_z(~crc & 0xFFFFFFFFu, data, length));
}

#if defined(__x86_64__)
// Folding with carry-less multiplication: four 128-bit lanes each absorb the 64 bytes ahead of
// them, then fold into one lane, which absorbs the remaining 16-byte blocks. Each fold multiplies
// the lane's halves by x^(d+32) and x^(d-32) modulo the polynomial (bit-reflected, as the CRC
// is), d being the distance folded over in bits, so that the lane stays congruent to everything
// consumed. The final lane is reduced by running the register over its 16 bytes from 0.
constexpr long long kFold512Low = 0x154442bd4, kFold512High = 0x1c6e41596;
constexpr long long kFold128Low = 0x1751997d0, kFold128High = 0x0ccaa009e;

__attribute__((target("pclmul"))) __m128i Fold(__m128i lane, __m128i constants, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(lane, constants, 0x00),
                                       _mm_clmulepi64_si128(lane, constants, 0x11)),
                         next);
}

__m128i Load(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// length is a multiple of 16, at least 64.
__attribute__((target("pclmul"))) uint32_t UpdateByFolding(uint32_t crc, const uint8_t* p, size_t length)
{
    __m128i x0 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x1 = Load(p + 16), x2 = Load(p + 32), x3 = Load(p + 48);
    p += 64;
    length -= 64;
    const __m128i by512 = _mm_set_epi64x(kFold512High, kFold512Low);
    for (; length >= 64; p += 64, length -= 64)
    {
        x0 = Fold(x0, by512, Load(p));
        x1 = Fold(x1, by512, Load(p + 16));
        x2 = Fold(x2, by512, Load(p + 32));
        x3 = Fold(x3, by512, Load(p + 48));
    }
    const __m128i by128 = _mm_set_epi64x(kFold128High, kFold128Low);
    x1 = Fold(x0, by128, x1);
    x2 = Fold(x1, by128, x2);
    x3 = Fold(x2, by128, x3);
    for (; length >= 16; p += 16, length -= 16)
        x3 = Fold(x3, by128, Load(p));
    alignas(16) uint8_t rest[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(rest), x3);
    return UpdateWithZlib(0, rest, sizeof rest);
}

bool HasCarrylessMultiply()
{
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
    return has;
}
#endif
} // namespace

uint32_t CRC32Update(uint32_t crc, const void* data, size_t length)
{
    const auto* p = static_cast<const uint8_t*>(data);
#if defined(__x86_64__)
    if (length >= 64 && HasCarrylessMultiply())
    {
        const size_t bulk = length & ~size_t{15};
        crc = UpdateByFolding(crc, p, bulk);
        p += bulk;
        length -= bulk;
    }
#endif
    return UpdateWithZlib(crc, p, length);
}
} // namespace Tarne
