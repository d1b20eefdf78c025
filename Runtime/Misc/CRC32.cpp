#include "Runtime/Misc/CRC32.h"

#include <cstring>

namespace Tarne
{
namespace
{
// Eight tables: table 0 is the classic byte-at-a-time table; table k advances a byte that sits k
// positions before the end of an 8-byte step, so eight bytes fold in with one lookup each.
struct CRC32Tables
{
    uint32_t t[8][256];

    CRC32Tables()
    {
        for (uint32_t i = 0; i < 256; ++i)
        {
            uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
            t[0][i] = c;
        }
        for (uint32_t i = 0; i < 256; ++i)
            for (int k = 1; k < 8; ++k)
                t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    }
};

const CRC32Tables& Tables()
{
    static const CRC32Tables tables; // built once, on first use, thread-safe
    return tables;
}
} // namespace

uint32_t CRC32Update(uint32_t crc, const void* data, size_t length)
{
    const CRC32Tables& tables = Tables();
    const auto* p = static_cast<const uint8_t*>(data);
    while (length >= 8)
    {
        uint32_t low, high; // little-endian words: this code runs on x86-64 and ARM, both little-endian
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + 4, 4);
        low ^= crc;
        crc = tables.t[7][low & 0xFF] ^ tables.t[6][(low >> 8) & 0xFF] ^ tables.t[5][(low >> 16) & 0xFF] ^
              tables.t[4][low >> 24] ^ tables.t[3][high & 0xFF] ^ tables.t[2][(high >> 8) & 0xFF] ^
              tables.t[1][(high >> 16) & 0xFF] ^ tables.t[0][high >> 24];
        p += 8;
        length -= 8;
    }
    while (length-- > 0)
        crc = tables.t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc;
}
} // namespace Tarne
