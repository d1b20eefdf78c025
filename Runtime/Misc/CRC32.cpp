#include "Runtime/Misc/CRC32.h"

#include <zlib.h>

namespace Tarne
{
// zlib's crc32 is the same checksum, braided over several words at once and faster than any table
// walk of ours. It conditions the value itself (complements on entry and exit), so the running
// value is handed over complemented to keep CRC32Begin/CRC32End meaningful.
uint32_t CRC32Update(uint32_t crc, const void* data, size_t length)
{
    if (length == 0)
        return crc;
    return ~static_cast<uint32_t>(crc32_z(~crc & 0xFFFFFFFFu, static_cast<const Bytef*>(data), length));
}
} // namespace Tarne
