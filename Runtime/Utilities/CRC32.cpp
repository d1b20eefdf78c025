#include "Runtime/Utilities/CRC32.h"

#include <cstring>

namespace Tarne
{
namespace
{
// Sixteen tables: table 0 is the classic byte-at-a-time table; table k advances a byte that sits
// k positions before the end of a 16-byte step, so sixteen bytes fold in with one lookup each.
struct CRC32Tables
{
    uint32_t t[16][256];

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
            for (int k = 1; k < 16; ++k)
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
    const auto& t = tables.t;
    while (length >= 16)
    {
        uint32_t w[4]; // little-endian words: this code runs on x86-64 and ARM, both little-endian
        std::memcpy(w, p, 16);
        w[0] ^= crc;
        crc = t[15][w[0] & 0xFF] ^ t[14][(w[0] >> 8) & 0xFF] ^ t[13][(w[0] >> 16) & 0xFF] ^ t[12][w[0] >> 24] ^
              t[11][w[1] & 0xFF] ^ t[10][(w[1] >> 8) & 0xFF] ^ t[9][(w[1] >> 16) & 0xFF] ^ t[8][w[1] >> 24] ^
              t[7][w[2] & 0xFF] ^ t[6][(w[2] >> 8) & 0xFF] ^ t[5][(w[2] >> 16) & 0xFF] ^ t[4][w[2] >> 24] ^
              t[3][w[3] & 0xFF] ^ t[2][(w[3] >> 8) & 0xFF] ^ t[1][(w[3] >> 16) & 0xFF] ^ t[0][w[3] >> 24];
        p += 16;
        length -= 16;
    }
    while (length-- > 0)
        crc = tables.t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc;
}
} // namespace Tarne
