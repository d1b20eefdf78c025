#pragma once
// The read cursor over a CacheReaderBase: values inside the locked block are copied directly;
// only a value that straddles a block boundary, or reaches past the object's range, takes the
// slow path, which checks bounds. After the first out-of-bounds read (reported once) every slow
// read yields zeros and the cursor stops moving, so that a class routine runs to its end.
//
// Every block, not only the first, ends at the object's range end: a read past the object is
// always caught instead of silently taking the next object's bytes.

#include "Runtime/Serialize/CacheReaderBase.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace Tarne
{
class CachedReader
{
public:
    CachedReader() = default;
    CachedReader(const CachedReader&) = delete;
    CachedReader& operator=(const CachedReader&) = delete;
    ~CachedReader();

    // Reads [position, position + size) of the source.
    void InitRead(CacheReaderBase& reader, size_t position, size_t size);
    // The stream position; unlocks the block. Reports a position past the range.
    size_t End();

    template <class T>
    void Read(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (sizeof(T) <= static_cast<size_t>(m_End - m_Position))
        {
            std::memcpy(&value, m_Position, sizeof(T));
            m_Position += sizeof(T);
        }
        else
        {
            ReadAcrossBlocks(&value, sizeof(T));
        }
    }
    void Read(void* destination, size_t size);
    // For size up to one block.
    void ReadAcrossBlocks(void* destination, size_t size);
    void Skip(size_t size);
    // Block starts are multiples of 4 in the stream, so aligning the offset in the block aligns
    // the stream position.
    void Align()
    {
        const size_t padding = (size_t(0) - static_cast<size_t>(m_Position - m_Begin)) & 3;
        if (padding <= static_cast<size_t>(m_End - m_Position))
            m_Position += padding;
        else
            AlignAcrossBlocks();
    }
    void SetPosition(size_t position);

    size_t GetPosition() const { return m_BlockStart + static_cast<size_t>(m_Position - m_Begin); }
    size_t GetRangeStart() const { return m_RangeStart; }
    size_t GetRangeEnd() const { return m_RangeEnd; }
    // Bytes between the position and the end of the range (or of the source, when shorter);
    // 0 once a read went out of bounds.
    size_t GetRemainingBytes() const;
    bool IsOutOfBounds() const { return m_OutOfBounds; }
    CacheReaderBase* GetCacher() const { return m_Cacher; }

    // Reports and sets the flag when [position, position + size) leaves the source or the range.
    // True when the flag is (now or already) set.
    bool OutOfBoundsError(size_t position, size_t size);

private:
    void AlignAcrossBlocks();
    void LockBlock(int block);
    void UnlockBlock();
    size_t GetLimit() const;

    unsigned char* m_Position = nullptr;
    unsigned char* m_Begin = nullptr;
    unsigned char* m_End = nullptr; // clipped to the range end
    CacheReaderBase* m_Cacher = nullptr;
    int m_Block = -1; // -1 when none is locked
    size_t m_BlockSize = 0;
    // Stream position of m_Begin; without a locked block, the position itself.
    size_t m_BlockStart = 0;
    size_t m_RangeStart = 0;
    size_t m_RangeEnd = 0;
    bool m_OutOfBounds = false;
};
} // namespace Tarne
