/*
 * Grows a byte vector to cover each locked block and cuts it to the written length at the end.
 */
#include "Runtime/Serialize/MemoryCacheWriter.h"

#include <algorithm>

namespace Tarne
{
void MemoryCacheWriter::LockCacheBlock(int block, unsigned char** begin, unsigned char** end)
{
    const size_t needed = std::max(m_Data.size(), static_cast<size_t>(kBlockSize) * (block + 1));
    // At least doubling keeps sequential blocks from reallocating each time: 256, 512, 1024.
    if (m_Data.capacity() < needed)
        m_Data.reserve(std::max(2 * m_Data.capacity(), needed));
    m_Data.resize(needed);
    *begin = m_Data.data() + static_cast<size_t>(kBlockSize) * block;
    *end = *begin + kBlockSize;
    ++m_LockCount;
}

bool MemoryCacheWriter::CompleteWriting(size_t totalSize)
{
    m_Data.resize(totalSize);
    m_Data.shrink_to_fit();
    return true;
}
} // namespace Tarne
