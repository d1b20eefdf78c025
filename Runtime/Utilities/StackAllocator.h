#pragma once
// A thread's temporary memory: blocks are carved from one fixed block by bumping a pointer and
// popped in reverse order. A block freed out of order stays marked until everything above it is
// gone. When the block is full, requests become overflow blocks from the TempOverflow label,
// chained on the same stack. Used by one thread only; never locks. Its statistics are plain
// counters for the same reason, read by the owning thread (the memory overview reaches a thread's
// stack only from that thread).
//
// Block header (p = the address given to the caller, H = 16 rounded up to the alignment):
//   p - 16  pointer  the previous top (the block allocated before this one), null for the first
//   p - 8   uint32   bit 0: freed but not yet popped; bits 1-31: the requested size
//   p - 4   uint32   distance from the start of the carved region (the raw overflow block) to p

#include "Runtime/Utilities/BaseAllocator.h"

#include <cstdint>
#include <cstring>

namespace Tarne
{
class StackAllocator : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* block, size_t size, int align) override;
    void Deallocate(void* block) override;
    bool Contains(const void* block) const override;
    bool TryDeallocate(void* block) override;
    size_t GetPtrSize(const void* block) const override;
    size_t GetAllocatedMemorySize() const override { return m_Allocated; }
    size_t GetPeakAllocatedMemorySize() const override { return m_Peak; }
    int GetNumberOfAllocations() const override { return m_Count; }
    size_t GetBookkeepingMemorySize() const override { return static_cast<size_t>(m_Count) * kHeaderSize; }

    static constexpr size_t kHeaderSize = 16;
    // The size field has 31 bits.
    static constexpr size_t kMaxSize = 0x7FFFFFFF;

    // The common cases inline, for the memory manager's temporary labels: a 16-aligned block that
    // fits in the fixed block, and freeing the top block when the one beneath it is live. Null /
    // false when the full operation is needed.
    void* TryCarve(size_t size, int align)
    {
        if (align != 16 || size > kMaxSize)
            return nullptr;
        char* const end = m_Block + m_BlockSize;
        char* const start = m_Top != nullptr ? RoundUp16(m_Top + SizeOf(m_Top)) : m_Block;
        const size_t total = RoundUp16(size + kHeaderSize);
        if (m_Block == nullptr || start < m_Block || start >= end || total >= static_cast<size_t>(end - start))
            return nullptr;
        char* p = start + kHeaderSize;
        memcpy(p - 16, &m_Top, sizeof(m_Top));
        const uint32_t sizeWord = static_cast<uint32_t>(size << 1);
        memcpy(p - 8, &sizeWord, sizeof(sizeWord));
        const uint32_t distance = kHeaderSize;
        memcpy(p - 4, &distance, sizeof(distance));
        m_Top = p;
        Count(size);
        return p;
    }
    bool TryPopTop(void* block)
    {
        char* p = static_cast<char*>(block);
        if (p != m_Top || !InBlock(p) || (SizeWord(p) & 1) != 0)
            return false;
        char* previous;
        memcpy(&previous, p - 16, sizeof(previous));
        if (previous != nullptr && (SizeWord(previous) & 1) != 0)
            return false;
        Uncount(SizeOf(p));
        m_Top = previous;
        return true;
    }

    bool IsEmpty() const { return m_Top == nullptr; }
    // Whether block lies in the fixed block (and is not an overflow block).
    bool InBlock(const void* block) const
    {
        const char* at = static_cast<const char*>(block);
        return m_Block != nullptr && at >= m_Block && at < m_Block + m_BlockSize;
    }

private:
    static uintptr_t RoundUp16(uintptr_t value) { return (value + 15) & ~uintptr_t(15); }
    static char* RoundUp16(char* at) { return reinterpret_cast<char*>(RoundUp16(reinterpret_cast<uintptr_t>(at))); }
    static uint32_t SizeWord(const char* p)
    {
        uint32_t word;
        memcpy(&word, p - 8, sizeof(word));
        return word;
    }
    static size_t SizeOf(const char* p) { return SizeWord(p) >> 1; }
    char* CurrentEnd() const;
    void Count(size_t size)
    {
        m_Allocated += size;
        ++m_Count;
        if (m_Allocated > m_Peak)
            m_Peak = m_Allocated;
    }
    void Uncount(size_t size)
    {
        m_Allocated -= size;
        --m_Count;
    }

    char* m_Block;
    size_t m_BlockSize;
    char* m_Top = nullptr; // the newest live or marked block, null when empty
    size_t m_Allocated = 0; // requested bytes of live blocks
    size_t m_Peak = 0;
    int m_Count = 0; // live blocks
};
} // namespace Tarne
