/*
 * Reads a stream scattered over equally sized blocks: a lock hands out the block's own memory cut
 * to the stream length, and a direct read walks block by block through the same lock.
 */
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
void MemoryCacherReadBlocks::LockCacheBlock(int block, unsigned char** begin, unsigned char** end)
{
    const size_t start = static_cast<size_t>(m_BlockSize) * static_cast<size_t>(std::max(block, 0));
    if (start >= m_Length)
    {
        *begin = *end = nullptr;
        return;
    }
    *begin = m_Blocks[block];
    *end = *begin + std::min(static_cast<size_t>(m_BlockSize), m_Length - start);
}

void MemoryCacherReadBlocks::DirectRead(void* destination, size_t position, size_t size)
{
    unsigned char* out = static_cast<unsigned char*>(destination);
    while (size > 0 && position < m_Length)
    {
        const int block = static_cast<int>(position / m_BlockSize);
        unsigned char* begin;
        unsigned char* end;
        LockCacheBlock(block, &begin, &end);
        const size_t offset = position - static_cast<size_t>(block) * m_BlockSize;
        // With blocks of 256 and a length of 600, reading 100 at 500 takes 12 from block 1, then
        // 88 from block 2.
        const size_t piece = std::min(size, static_cast<size_t>(end - begin) - offset);
        std::memcpy(out, begin + offset, piece);
        UnlockCacheBlock(block);
        out += piece;
        position += piece;
        size -= piece;
    }
    // Whatever lies past the end reads as zero.
    std::memset(out, 0, size);
}
} // namespace Tarne
