/*
 * Moves a read cursor through a byte range of a block source, holding at most one block locked at
 * a time. Small reads are served from the locked block; the others go through OutOfBoundsError and
 * then SetPosition, which locks the block a position falls in. The stream position is derived from
 * m_BlockStart and the cursor pointers, so these must change together. InitRead has to come before
 * any read, and End releases the block.
 */
#include "Runtime/Serialize/CachedReader.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>

namespace Tarne
{
namespace
{
constexpr int kCorruptedFileMode = 0x11;

void ReportOutOfBounds(const CacheReaderBase& cacher, size_t end, const char* relation, size_t bound)
{
    const std::string message = Format(
        "The file '%s' is corrupted! Remove it and launch tarne again!\n[Position out of bounds! %zu %s %zu]",
        cacher.GetPathName().c_str(), end, relation, bound);
    LogMessageEntry(message.c_str(), 0, __FILE__, 0, kCorruptedFileMode, 0, 0);
}
} // namespace

CachedReader::~CachedReader()
{
    UnlockBlock();
}

void CachedReader::InitRead(CacheReaderBase& reader, size_t position, size_t size)
{
    // The old block has to go back to the old source, so this precedes the change of m_Cacher.
    UnlockBlock();
    m_Cacher = &reader;
    m_BlockSize = static_cast<size_t>(std::max(reader.GetCacheSize(), 4));
    m_RangeStart = position;
    m_RangeEnd = position + size;
    m_OutOfBounds = false;
    m_Position = m_Begin = m_End = nullptr;
    // With null pointers GetPosition returns m_BlockStart, so the position is right even if
    // SetPosition fails its check.
    m_BlockStart = position;
    SetPosition(position);
}

size_t CachedReader::End()
{
    const size_t position = GetPosition();
    // A size of 0 tests just the position; ending exactly at the range end is accepted. A reader
    // that was never initialized has no source to check against.
    if (m_Cacher != nullptr)
        OutOfBoundsError(position, 0);
    UnlockBlock();
    m_Position = m_Begin = m_End = nullptr;
    m_BlockStart = position;
    return position;
}

size_t CachedReader::GetLimit() const
{
    return std::min(m_RangeEnd, m_Cacher->GetFileLength());
}

size_t CachedReader::GetRemainingBytes() const
{
    if (m_OutOfBounds || m_Cacher == nullptr)
        return 0;
    const size_t position = GetPosition();
    const size_t limit = GetLimit();
    return position < limit ? limit - position : 0;
}

// The flag is sticky until the next InitRead. For a range of 100 to 200 in a longer source, 4
// bytes at 196 pass, while 8 bytes end at 204 and fail.
bool CachedReader::OutOfBoundsError(size_t position, size_t size)
{
    if (m_OutOfBounds)
        return true;
    const size_t end = position + size;
    // end < position catches a sum that wrapped around, which would otherwise look like a small,
    // valid end.
    if (end < position || end > m_Cacher->GetFileLength())
    {
        ReportOutOfBounds(*m_Cacher, end, ">", m_Cacher->GetFileLength());
        m_OutOfBounds = true;
    }
    if (end < position || end > m_RangeEnd)
    {
        ReportOutOfBounds(*m_Cacher, end, ">", m_RangeEnd);
        m_OutOfBounds = true;
    }
    if (position < m_RangeStart)
    {
        ReportOutOfBounds(*m_Cacher, end, "<", m_RangeStart);
        m_OutOfBounds = true;
    }
    // From now on the fast path finds no bytes either: every read of a damaged object yields
    // zeros, instead of re-reading the bytes at the position where the stream broke off.
    if (m_OutOfBounds)
        m_End = m_Position;
    return m_OutOfBounds;
}

void CachedReader::UnlockBlock()
{
    if (m_Block >= 0 && m_Cacher != nullptr)
        m_Cacher->UnlockCacheBlock(m_Block);
    m_Block = -1;
}

void CachedReader::LockBlock(int block)
{
    UnlockBlock();
    m_Cacher->LockCacheBlock(block, &m_Begin, &m_End);
    m_Block = block;
    m_BlockStart = static_cast<size_t>(block) * m_BlockSize;
    if (m_Begin == nullptr || m_End < m_Begin)
        m_End = m_Begin;
    const size_t available = static_cast<size_t>(m_End - m_Begin);
    // Clips to the object's range: with 256-byte blocks and a range end of 300, block 1 starts at
    // 256 and keeps 44 bytes. A block wholly behind the range becomes empty.
    if (m_BlockStart + available > m_RangeEnd)
        m_End = m_Begin + (m_RangeEnd > m_BlockStart ? m_RangeEnd - m_BlockStart : 0);
}

void CachedReader::SetPosition(size_t position)
{
    if (OutOfBoundsError(position, 0))
        return;
    // A position exactly at the end of the data and on a block boundary stays at the end of the
    // previous block: the block it would name holds no bytes.
    size_t block = position / m_BlockSize;
    // For data ending at 512 with 256-byte blocks, position 512 selects block 1 with the cursor at
    // its end, not block 2.
    if (block > 0 && position % m_BlockSize == 0 && position == GetLimit())
        --block;
    // A move inside the locked block changes the cursor without a new lock.
    if (static_cast<int>(block) != m_Block || m_Begin == nullptr)
        LockBlock(static_cast<int>(block));
    const size_t offset = std::min(position - m_BlockStart, static_cast<size_t>(m_End - m_Begin));
    m_Position = m_Begin + offset;
}

void CachedReader::ReadAcrossBlocks(void* destination, size_t size)
{
    unsigned char* out = static_cast<unsigned char*>(destination);
    const size_t position = GetPosition();
    // The whole size is checked before anything is copied, so a failing read gives all zeros, not
    // a partly filled value.
    if (OutOfBoundsError(position, size))
    {
        std::memset(out, 0, size);
        return;
    }
    // The fast path may leave the cursor at the end of a block; this moves it into the next one. A
    // 12-byte read at 250 with 256-byte blocks then copies 6 bytes here and 6 in the loop.
    SetPosition(position);
    size_t done = std::min(size, static_cast<size_t>(m_End - m_Position));
    std::memcpy(out, m_Position, done);
    m_Position += done;
    while (done < size)
    {
        SetPosition(position + done);
        const size_t piece = std::min(size - done, static_cast<size_t>(m_End - m_Position));
        if (piece == 0)
        {
            // The source handed out a short block inside its own length: nothing more to copy.
            std::memset(out + done, 0, size - done);
            return;
        }
        std::memcpy(out + done, m_Position, piece);
        m_Position += piece;
        done += piece;
    }
}

// Splits a large read into head, whole blocks and tail. With 256-byte blocks, 600 bytes at
// position 250 become a head of 6, a direct read of 512 from 256, and a tail of 82 from 768.
void CachedReader::Read(void* destination, size_t size)
{
    // Empty containers hand out null data.
    if (size == 0)
        return;
    if (size <= static_cast<size_t>(m_End - m_Position))
    {
        std::memcpy(destination, m_Position, size);
        m_Position += size;
        return;
    }
    unsigned char* out = static_cast<unsigned char*>(destination);
    size_t position = GetPosition();
    if (OutOfBoundsError(position, size))
    {
        std::memset(out, 0, size);
        return;
    }
    const size_t end = position + size;
    if (position % m_BlockSize != 0)
    {
        const size_t head = std::min(size, m_BlockSize - position % m_BlockSize);
        ReadAcrossBlocks(out, head);
        out += head;
        position += head;
    }
    // Whole blocks go straight from the source, bypassing the cache.
    const size_t wholeBlocks = (std::min(m_Cacher->GetFileLength(), end) - position) / m_BlockSize;
    if (wholeBlocks > 0)
    {
        const size_t bytes = wholeBlocks * m_BlockSize;
        m_Cacher->DirectRead(out, position, bytes);
        out += bytes;
        position += bytes;
        // DirectRead does not move the cursor, and the tail below starts from the cursor's
        // position.
        SetPosition(position);
    }
    while (position < end)
    {
        const size_t piece = std::min(end - position, m_BlockSize);
        ReadAcrossBlocks(out, piece);
        out += piece;
        position += piece;
    }
}

// A skip out of bounds sets the flag and leaves the cursor where it was.
void CachedReader::Skip(size_t size)
{
    if (size <= static_cast<size_t>(m_End - m_Position))
        m_Position += size;
    else
        SetPosition(GetPosition() + size);
}

void CachedReader::AlignAcrossBlocks()
{
    // Rounds up to a multiple of 4, for example 254 to 256, which may lie in the next block.
    SetPosition((GetPosition() + 3) & ~size_t(3));
}
} // namespace Tarne
