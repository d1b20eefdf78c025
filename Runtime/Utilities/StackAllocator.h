#pragma once
// A thread's temporary memory: blocks are carved from one fixed block by bumping a pointer and
// popped in reverse order. A block freed out of order stays marked until everything above it is
// gone. When the block is full, requests become overflow blocks from the TempOverflow label,
// chained on the same stack. Used by one thread only; never locks.
//
// Block header (p = the address given to the caller, H = 16 rounded up to the alignment):
//   p - 16  pointer  the previous top (the block allocated before this one), null for the first
//   p - 8   uint32   bit 0: freed but not yet popped; bits 1-31: the requested size
//   p - 4   uint32   distance from the start of the carved region (the raw overflow block) to p

#include "Runtime/Utilities/BaseAllocator.h"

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
    size_t GetPtrSize(const void* block) const override;

    static constexpr size_t kHeaderSize = 16;
    // The size field has 31 bits.
    static constexpr size_t kMaxSize = 0x7FFFFFFF;

    bool IsEmpty() const { return m_Top == nullptr; }
    // Whether block lies in the fixed block (and is not an overflow block).
    bool InBlock(const void* block) const;

private:
    char* CurrentEnd() const;

    char* m_Block;
    size_t m_BlockSize;
    char* m_Top = nullptr; // the newest live or marked block, null when empty
};
} // namespace Tarne
