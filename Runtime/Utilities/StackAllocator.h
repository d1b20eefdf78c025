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
//   p - 4   uint32   distance from the start of the carved region (the raw overflow block) to p, a
//                    multiple of 16; its low bits are flags: 1 the block is an overflow block, 2 the
//                    block does not start at the end of the block beneath (that one shrank in place)

#include "Runtime/Utilities/BaseAllocator.h"

#include <bit>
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
    size_t GetAllocatedMemorySize() const override { return m_Bytes; }
    size_t GetPeakAllocatedMemorySize() const override { return m_Peak; }
    // Counted by walking the live blocks: the carve and the pop keep only the bytes, for the peak.
    int GetNumberOfAllocations() const override;
    size_t GetBookkeepingMemorySize() const override
    {
        return static_cast<size_t>(GetNumberOfAllocations()) * kHeaderSize;
    }

    static constexpr size_t kHeaderSize = 16;
    // The size field has 31 bits.
    static constexpr size_t kMaxSize = 0x7FFFFFFF;

    // The common cases inline, for the memory manager's temporary labels: a 16-aligned block that
    // fits in the fixed block, and freeing the top block when the one beneath it is live. Null /
    // false when the full operation is needed.
    void* TryCarve(size_t size, int align)
    {
        // m_End lies in [m_Block, m_Limit], at m_Limit while the top is an overflow block, so the
        // room is exact and nothing fits then; a null block has no room.
        char* const start = m_End;
        const size_t total = RoundUp16(size + kHeaderSize);
        if (align != 16 || size > kMaxSize || total >= static_cast<size_t>(m_Limit - start))
            return nullptr;
        char* p = start + kHeaderSize;
        memcpy(p - 16, &m_Top, sizeof(m_Top));
        // The size word and the distance in one store, built as one 64-bit value: merging two
        // 32-bit halves through memory made the compiler keep a register across carves.
        const uint64_t header = HeaderWords(static_cast<uint32_t>(size << 1), static_cast<uint32_t>(kHeaderSize));
        memcpy(p - 8, &header, sizeof(header));
        m_Top = p;
        m_End = start + total;
        Count(size);
        return p;
    }
    bool TryPopTop(void* block)
    {
        char* p = static_cast<char*>(block);
        if (p != m_Top)
            return false;
        // A distance of exactly 16 with no flags: a block in the fixed block that starts where the
        // block beneath ends, so the end goes back to its header without reading the size beneath.
        // The top is never marked freed: a block is marked only while another lies above it, and
        // popping goes on through marked blocks.
        uint64_t words;
        memcpy(&words, p - 8, sizeof(words));
        if (DistanceWord(words) != kHeaderSize)
            return false;
        char* previous;
        memcpy(&previous, p - 16, sizeof(previous));
        if (previous != nullptr && (SizeWord(previous) & 1) != 0)
            return false;
        Uncount(SizeWordOf(words) >> 1);
        m_Top = previous;
        m_End = p - kHeaderSize;
        return true;
    }

    bool IsEmpty() const { return m_Top == nullptr; }
    // Whether block lies in the fixed block (and is not an overflow block).
    bool InBlock(const void* block) const
    {
        // One unsigned compare; a missing block has size 0.
        return reinterpret_cast<uintptr_t>(block) - reinterpret_cast<uintptr_t>(m_Block) < m_BlockSize;
    }

private:
    // The two header words at p - 8 and p - 4 as one value in memory order.
    static uint64_t HeaderWords(uint32_t sizeWord, uint32_t distance)
    {
        if constexpr (std::endian::native == std::endian::little)
            return uint64_t(sizeWord) | (uint64_t(distance) << 32);
        else
            return (uint64_t(sizeWord) << 32) | uint64_t(distance);
    }
    // The halves of the 64-bit value at p - 8.
    static uint32_t SizeWordOf(uint64_t words)
    {
        return static_cast<uint32_t>(std::endian::native == std::endian::little ? words : words >> 32);
    }
    static uint32_t DistanceWord(uint64_t words)
    {
        return static_cast<uint32_t>(std::endian::native == std::endian::little ? words >> 32 : words);
    }
    static uintptr_t RoundUp16(uintptr_t value) { return (value + 15) & ~uintptr_t(15); }
    static char* RoundUp16(char* at) { return reinterpret_cast<char*>(RoundUp16(reinterpret_cast<uintptr_t>(at))); }
    static uint32_t SizeWord(const char* p)
    {
        uint32_t word;
        memcpy(&word, p - 8, sizeof(word));
        return word;
    }
    static size_t SizeOf(const char* p) { return SizeWord(p) >> 1; }
    // Marks the block directly above p (if any) as not starting at p's end.
    void DetachBlockAbove(const char* p);
    // top becomes the newest block; its header is written.
    void SetTop(char* top)
    {
        m_Top = top;
        m_End = top == nullptr ? m_Block : InBlock(top) ? RoundUp16(top + SizeOf(top)) : m_Limit;
    }
    void Count(size_t size)
    {
        m_Bytes += size;
        if (m_Bytes > m_Peak)
            m_Peak = m_Bytes;
    }
    void Uncount(size_t size) { m_Bytes -= size; }

    char* m_Block;
    size_t m_BlockSize;
    char* m_Limit; // m_Block + m_BlockSize
    char* m_Top = nullptr; // the newest live or marked block, null when empty
    // Between m_Top and m_End so that their stores are never merged into one wide store, which the
    // next carve or pop would have to read back in halves.
    size_t m_Bytes = 0; // requested bytes of the live blocks (marked blocks excluded)
    // m_Top + its size rounded up to 16, the block start when empty, m_Limit when the top is an
    // overflow block: where the next block may go. Blocks and overflow regions are 16-aligned, so
    // a carved block's end is start + its total.
    char* m_End;
    size_t m_Peak = 0;
};
} // namespace Tarne
