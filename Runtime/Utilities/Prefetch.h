#pragma once
// Cache prefetch hint for streaming kernels. The address is formed as an integer so that a
// hint beyond the end of a buffer is never a pointer past its object; the processor ignores
// hints to unmapped memory.

#include <cstddef>
#include <cstdint>
#include <xmmintrin.h>

namespace Tarne
{
inline void PrefetchAhead(const void* p, std::size_t bytesAhead)
{
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(p) + bytesAhead), _MM_HINT_T0);
}
} // namespace Tarne
