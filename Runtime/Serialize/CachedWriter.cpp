/*
 * Moves a write cursor through the blocks of a CacheWriterBase, keeping one block locked between
 * InitWrite and CompleteWriting. Writes that reach the end of the block go through
 * WriteAcrossBlocks, which locks the following block and carries on there.
 */
#include "Runtime/Serialize/CachedWriter.h"

#include <algorithm>

namespace Tarne
{
void CachedWriter::InitWrite(CacheWriterBase& writer)
{
    m_Writer = &writer;
    m_BlockSize = static_cast<size_t>(std::max(writer.GetCacheSize(), 4));
    LockBlock(0);
}

void CachedWriter::LockBlock(int block)
{
    if (m_Block >= 0)
        m_Writer->UnlockCacheBlock(m_Block);
    m_Block = block;
    m_Writer->LockCacheBlock(block, &m_Begin, &m_End);
    m_Position = m_Begin;
}

bool CachedWriter::CompleteWriting()
{
    // Taken first, because the position is computed from the pointers and block number cleared
    // below.
    const size_t position = GetPosition();
    if (m_Block >= 0)
        m_Writer->UnlockCacheBlock(m_Block);
    m_Block = -1;
    m_Position = m_Begin = m_End = nullptr;
    return m_Writer->CompleteWriting(position);
}

void CachedWriter::WriteAcrossBlocks(const void* source, size_t size)
{
    const unsigned char* in = static_cast<const unsigned char*>(source);
    size_t done = std::min(size, static_cast<size_t>(m_End - m_Position));
    std::memcpy(m_Position, in, done);
    m_Position += done;
    // The cursor never rests at a block end: a value that ends there moves on to the next block.
    while (m_Position == m_End)
    {
        LockBlock(m_Block + 1);
        if (m_Begin == m_End)
            break; // a writer that hands out no room; nothing sensible to do
        const size_t piece = std::min(size - done, static_cast<size_t>(m_End - m_Position));
        std::memcpy(m_Position, in + done, piece);
        m_Position += piece;
        done += piece;
        if (done == size && m_Position != m_End)
            break;
    }
}

void CachedWriter::Write(const void* source, size_t size)
{
    // Empty containers hand out null data.
    if (size == 0)
        return;
    // Strictly less, so that a write which exactly fills the block takes the slow path and moves
    // on.
    if (size < static_cast<size_t>(m_End - m_Position))
    {
        std::memcpy(m_Position, source, size);
        m_Position += size;
        return;
    }
    const unsigned char* in = static_cast<const unsigned char*>(source);
    while (size > 0)
    {
        // Pieces of at most one block meet the size limit of WriteAcrossBlocks.
        const size_t piece = std::min(size, m_BlockSize);
        WriteAcrossBlocks(in, piece);
        in += piece;
        size -= piece;
    }
}

void CachedWriter::Align()
{
    static const unsigned char kZeros[4] = {};
    // Position 6 needs 2 bytes; the outer % 4 turns the 4 computed for position 8 into 0.
    const size_t padding = (4 - GetPosition() % 4) % 4;
    if (padding != 0)
        Write(kZeros, padding);
}
} // namespace Tarne
