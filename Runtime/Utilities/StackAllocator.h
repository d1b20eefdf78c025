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
    size_t GetAllocatedMemorySize() const override { return static_cast<size_t>(m_Usage & kUsageBytesMask); }
    size_t GetPeakAllocatedMemorySize() const override { return m_Peak; }
    int GetNumberOfAllocations() const override { return static_cast<int>(m_Usage >> kUsageCountShift); }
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
        // Wraps to a huge offset when the top is an overflow block below the fixed block; a null
        // block has size 0, so nothing fits.
        char* const start = m_End;
        const uintptr_t offset = reinterpret_cast<uintptr_t>(start) - reinterpret_cast<uintptr_t>(m_Block);
        const size_t total = RoundUp16(size + kHeaderSize);
        if (align != 16 || size > kMaxSize || offset >= m_BlockSize || total >= m_BlockSize - offset)
            return nullptr;
        char* p = start + kHeaderSize;
        memcpy(p - 16, &m_Top, sizeof(m_Top));
        // The size word and the distance in one store: a carve and a pop are bound by their stores.
        // Built as one 64-bit value: merging two 32-bit halves through memory made the compiler keep
        // a register across carves, a dependency from each carve to the next.
        const uint64_t header = HeaderWords(static_cast<uint32_t>(size << 1), static_cast<uint32_t>(kHeaderSize));
        memcpy(p - 8, &header, sizeof(header));
        m_Top = p;
        m_End = start + total;
        Count(size);
        return p;
    }
    bool TryPopTop(void* block)
    {
        // The top is never marked freed: a block is marked only while another lies above it, and
        // popping goes on through marked blocks.
        char* p = static_cast<char*>(block);
        if (p != m_Top || !InBlock(p))
            return false;
        char* previous;
        memcpy(&previous, p - 16, sizeof(previous));
        char* end = m_Block;
        if (previous != nullptr)
        {
            const uint32_t word = SizeWord(previous);
            if ((word & 1) != 0)
                return false;
            end = RoundUp16(previous + (word >> 1));
        }
        Uncount(SizeOf(p));
        m_Top = previous;
        m_End = end;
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
    static uintptr_t RoundUp16(uintptr_t value) { return (value + 15) & ~uintptr_t(15); }
    static char* RoundUp16(char* at) { return reinterpret_cast<char*>(RoundUp16(reinterpret_cast<uintptr_t>(at))); }
    static uint32_t SizeWord(const char* p)
    {
        uint32_t word;
        memcpy(&word, p - 8, sizeof(word));
        return word;
    }
    static size_t SizeOf(const char* p) { return SizeWord(p) >> 1; }
    // top becomes the newest block; its header is written.
    void SetTop(char* top)
    {
        m_Top = top;
        m_End = top != nullptr ? RoundUp16(top + SizeOf(top)) : m_Block;
    }
    void Count(size_t size)
    {
        m_Usage += size + kUsageOneBlock;
        const size_t allocated = static_cast<size_t>(m_Usage & kUsageBytesMask);
        if (allocated > m_Peak)
            m_Peak = allocated;
    }
    void Uncount(size_t size) { m_Usage -= size + kUsageOneBlock; }

    // The live blocks and their requested bytes share one word, so that a carve or a pop updates
    // both with one store: the count in the top 24 bits, the bytes in the low 40 (16 million
    // blocks, a terabyte, far beyond what one thread's temporary memory holds).
    static constexpr int kUsageCountShift = 40;
    static constexpr uint64_t kUsageOneBlock = uint64_t(1) << kUsageCountShift;
    static constexpr uint64_t kUsageBytesMask = kUsageOneBlock - 1;

    char* m_Block;
    size_t m_BlockSize;
    char* m_Top = nullptr; // the newest live or marked block, null when empty
    // Between m_Top and m_End so that their stores are never merged into one wide store, which the
    // next carve or pop would have to read back in halves.
    uint64_t m_Usage = 0; // live blocks and their requested bytes (see kUsageCountShift)
    // m_Top + its size rounded up to 16, the block start when empty: where the next block may go.
    // Blocks and overflow regions are 16-aligned, so a carved block's end is start + its total.
    char* m_End;
    size_t m_Peak = 0;
};
} // namespace Tarne
