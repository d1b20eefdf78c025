#pragma once
// LSD radix sort of 32-bit keys, 8 bits a pass, stable. It sorts ranks (element indices), not
// the keys, and starts each call from the order the previous call left, so that calls with a
// minor key first and the major key last sort by several keys. A pass whose byte is the same for
// every key is skipped; keys already in order return at once.

#include <cstdint>
#include <vector>

namespace Tarne
{
class RadixSorter
{
public:
    // Signed keys put negative values first.
    RadixSorter& Sort(const uint32_t* keys, uint32_t count, bool signedKeys = false);
    // The elements in sorted order; valid until the next call.
    const uint32_t* GetRanks() const { return m_Ranks.data(); }
    // The next Sort starts from index order again.
    void ResetRanks() { m_Ranks.clear(); }

private:
    std::vector<uint32_t> m_Ranks;
    std::vector<uint32_t> m_Scratch;
};
} // namespace Tarne
