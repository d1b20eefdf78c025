#pragma once
// The write cursor over a CacheWriterBase: values that fit in the locked block are stored
// directly; a value that reaches the block end continues in the next block.

#include "Runtime/Serialize/CacheWriterBase.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace Tarne
{
class CachedWriter
{
public:
    CachedWriter() = default;
    CachedWriter(const CachedWriter&) = delete;
    CachedWriter& operator=(const CachedWriter&) = delete;

    void InitWrite(CacheWriterBase& writer);
    // Unlocks the block and hands the stream length to the writer.
    bool CompleteWriting();

    template <class T>
    void Write(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (sizeof(T) < static_cast<size_t>(m_End - m_Position))
        {
            std::memcpy(m_Position, &value, sizeof(T));
            m_Position += sizeof(T);
        }
        else
        {
            WriteAcrossBlocks(&value, sizeof(T));
        }
    }
    void Write(const void* source, size_t size);
    // For size up to one block.
    void WriteAcrossBlocks(const void* source, size_t size);
    // Zero bytes up to the next multiple of 4.
    void Align();

    size_t GetPosition() const { return static_cast<size_t>(m_Position - m_Begin) + m_Block * m_BlockSize; }
    CacheWriterBase* GetCacheWriter() const { return m_Writer; }

private:
    void LockBlock(int block);

    unsigned char* m_Position = nullptr;
    unsigned char* m_Begin = nullptr;
    unsigned char* m_End = nullptr;
    int m_Block = -1;
    size_t m_BlockSize = 0;
    CacheWriterBase* m_Writer = nullptr;
};
} // namespace Tarne
