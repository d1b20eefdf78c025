/*
 * Orders ranks in up to four byte passes, each a histogram, running start offsets and a scatter
 * from m_Ranks into m_Scratch, then a swap that makes the result the next pass's input.
 */
#include "Runtime/Mesh/RadixSorter.h"

#include <array>

namespace Tarne
{
RadixSorter& RadixSorter::Sort(const uint32_t* keys, uint32_t count, bool signedKeys)
{
    // A changed count drops the earlier order; an equal count keeps it, even when the keys are
    // different.
    if (m_Ranks.size() != count)
    {
        m_Ranks.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            m_Ranks[i] = i;
    }
    // Flipping the top bit maps -1 to 0x7FFFFFFF, just below 0 at 0x80000000.
    const uint32_t flip = signedKeys ? 0x80000000u : 0u;
    bool sorted = true;
    for (uint32_t i = 1; i < count && sorted; ++i)
        sorted = (keys[m_Ranks[i - 1]] ^ flip) <= (keys[m_Ranks[i]] ^ flip);
    if (sorted)
        return *this;

    m_Scratch.resize(count);
    for (uint32_t pass = 0; pass < 4; ++pass)
    {
        const uint32_t shift = pass * 8;
        std::array<uint32_t, 256> histogram{};
        for (uint32_t i = 0; i < count; ++i)
            ++histogram[((keys[i] ^ flip) >> shift) & 0xFF];
        if (histogram[((keys[0] ^ flip) >> shift) & 0xFF] == count)
            continue;
        std::array<uint32_t, 256> start{};
        for (uint32_t b = 1; b < 256; ++b)
            start[b] = start[b - 1] + histogram[b - 1];
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t rank = m_Ranks[i];
            m_Scratch[start[((keys[rank] ^ flip) >> shift) & 0xFF]++] = rank;
        }
        m_Ranks.swap(m_Scratch);
    }
    return *this;
}
} // namespace Tarne
