#pragma once
// The reflected CRC-32 of ISO-HDLC (polynomial 0x04C11DB7, the checksum zlib's crc32 computes)
// that web streams carry. A running value starts at CRC32Begin, takes any number of updates and
// is complemented by CRC32End.

#include <cstddef>
#include <cstdint>

namespace Tarne
{
constexpr uint32_t CRC32Begin()
{
    return 0xFFFFFFFFu;
}
uint32_t CRC32Update(uint32_t crc, const void* data, size_t length);
constexpr uint32_t CRC32End(uint32_t crc)
{
    return ~crc;
}

inline uint32_t ComputeCRC32(const void* data, size_t length)
{
    return CRC32End(CRC32Update(CRC32Begin(), data, length));
}
} // namespace Tarne
