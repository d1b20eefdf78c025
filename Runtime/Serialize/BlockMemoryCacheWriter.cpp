/*
 * Adds blocks as they are locked and frees the surplus when writing completes; existing blocks
 * keep their addresses while the pointer vector grows.
 */
#include "Runtime/Serialize/BlockMemoryCacheWriter.h"

#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>

namespace Tarne
{
BlockMemoryCacheWriter::~BlockMemoryCacheWriter() { ResizeBlocks(0); }

bool BlockMemoryCacheWriter::CompleteWriting(size_t size)
{
    m_Size = size;
    // A size of 600 keeps 3 blocks, 256 keeps 2, and 0 still keeps 1.
    ResizeBlocks(size / kBlockSize + 1);
    return true;
}

void BlockMemoryCacheWriter::LockCacheBlock(int block, unsigned char** begin, unsigned char** end)
{
    // Taking the maximum keeps a lock of an early block from freeing later ones.
    ResizeBlocks(std::max(m_Blocks.size(), static_cast<size_t>(block) + 1));
    *begin = m_Blocks[static_cast<size_t>(block)];
    *end = *begin + kBlockSize;
    ++m_LockCount;
}

void BlockMemoryCacheWriter::ResizeBlocks(size_t count)
{
    while (m_Blocks.size() > count)
    {
        TARNE_FREE(m_BlockLabel, m_Blocks.back());
        m_Blocks.pop_back();
    }
    if (m_Blocks.capacity() < count)
        m_Blocks.reserve(std::max(count, m_Blocks.capacity() * 2));
    while (m_Blocks.size() < count)
        m_Blocks.push_back(static_cast<uint8_t*>(TARNE_MALLOC_ALIGNED(m_BlockLabel, kBlockSize, 16)));
}
} // namespace Tarne
