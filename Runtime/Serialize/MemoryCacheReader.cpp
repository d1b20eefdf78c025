/*
 * Serves a caller's byte array either block by block or by direct copy, and answers requests past
 * the end with null blocks or zeros.
 */
#include "Runtime/Serialize/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
void MemoryCacheReader::LockCacheBlock(int block, unsigned char** begin, unsigned char** end)
{
    ++m_LockCount;
    const size_t start = static_cast<size_t>(kBlockSize) * static_cast<size_t>(std::max(block, 0));
    if (start >= m_Data.size())
    {
        *begin = *end = nullptr;
        return;
    }
    // The cursor never writes through a reader's block.
    *begin = const_cast<unsigned char*>(m_Data.data()) + start;
    *end = *begin + std::min(m_Data.size() - start, static_cast<size_t>(kBlockSize));
}

void MemoryCacheReader::DirectRead(void* destination, size_t position, size_t size)
{
    // Reading 100 bytes at 280 of a 300-byte array copies 20 and zeroes 80; the position test also
    // keeps the subtraction from wrapping.
    const size_t available = position < m_Data.size() ? std::min(size, m_Data.size() - position) : 0;
    if (available > 0)
        std::memcpy(destination, m_Data.data() + position, available);
    std::memset(static_cast<unsigned char*>(destination) + available, 0, size - available);
}
} // namespace Tarne
