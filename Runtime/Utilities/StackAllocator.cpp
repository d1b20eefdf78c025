/*
 * Places temporary blocks on a single chain, newest first, linked through the previous pointer in
 * each header. Allocate writes a header and hands the block to SetTop, which works out from that
 * header where the next carve may start. Deallocate only marks a block that has others above it;
 * freeing the top pops it together with the marked run beneath. A request that finds no room
 * becomes an overflow block on the same chain, and nothing is carved from the fixed block again
 * until the overflow blocks above it are popped.
 */
#include "Runtime/Utilities/StackAllocator.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
namespace
{
constexpr uint32_t kFreedBit = 1;
// Flags in the low bits of the distance word (distances are multiples of 16).
constexpr uint32_t kOverflowFlag = 1;
constexpr uint32_t kDetachedFlag = 2;
constexpr uint32_t kDistanceFlags = 15;

uintptr_t RoundUp(uintptr_t value, uintptr_t align)
{
    // The mask works only when align is a power of two: 40 rounded to 16 is 55 & ~15 = 48.
    return (value + align - 1) & ~(align - 1);
}

size_t HeaderSpace(int align)
{
    // Gives 16 for alignments up to 16 and the alignment itself above that, so p is aligned
    // whenever its region is.
    return RoundUp(StackAllocator::kHeaderSize, static_cast<uintptr_t>(align));
}

char* PreviousOf(const char* p)
{
    char* previous;
    memcpy(&previous, p - 16, sizeof(previous));
    return previous;
}

void SetPrevious(char* p, char* previous)
{
    memcpy(p - 16, &previous, sizeof(previous));
}

void SetSizeWord(char* p, uint32_t word)
{
    memcpy(p - 8, &word, sizeof(word));
}

bool IsFreed(const char* p)
{
    uint32_t word;
    memcpy(&word, p - 8, sizeof(word));
    return (word & kFreedBit) != 0;
}

uint32_t DistanceWordOf(const char* p)
{
    uint32_t word;
    memcpy(&word, p - 4, sizeof(word));
    return word;
}

char* RegionOf(char* p)
{
    // The flags must be masked off first: an overflow block with 64 bytes of header space stores
    // 65.
    return p - (DistanceWordOf(p) & ~kDistanceFlags);
}

char* WriteHeader(char* region, size_t headerSpace, size_t size, char* previous, bool overflow)
{
    char* p = region + headerSpace;
    SetPrevious(p, previous);
    // The shift leaves bit 0 clear, so a new block is live: size 100 is stored as 200 and becomes
    // 201 once freed. Sizes up to kMaxSize keep all their bits.
    SetSizeWord(p, static_cast<uint32_t>(size << 1));
    const uint32_t distance = static_cast<uint32_t>(headerSpace) | (overflow ? kOverflowFlag : 0);
    memcpy(p - 4, &distance, sizeof(distance));
    return p;
}
} // namespace

StackAllocator::StackAllocator(size_t blockSize, const char* name)
    : BaseAllocator(name), m_Block(static_cast<char*>(LowLevelAllocator::Malloc(blockSize))), m_BlockSize(blockSize),
      m_End(m_Block)
{
    if (m_Block == nullptr)
        m_BlockSize = 0; // every request then overflows
    // Computed after the size may have been zeroed, so a missing block has its start, end and
    // limit all equal.
    m_Limit = m_Block + m_BlockSize;
    AddReserved(m_BlockSize);
}

StackAllocator::~StackAllocator()
{
    // Must run before the fixed block is released, because the chain's headers lie in it. Each
    // pass pops at least the top, so the loop ends.
    while (m_Top != nullptr)
        Deallocate(m_Top);
    LowLevelAllocator::Free(m_Block);
}

void* StackAllocator::Allocate(size_t size, int align)
{
    if (size > kMaxSize)
        return nullptr;
    const size_t headerSpace = HeaderSpace(align);
    // Size 100 at alignment 16 needs 116 bytes with its header and takes 128.
    const size_t total = RoundUp(size + headerSpace, static_cast<uintptr_t>(align));
    char* region = nullptr;
    bool overflow = false;
    const uintptr_t start = RoundUp(reinterpret_cast<uintptr_t>(m_End), static_cast<uintptr_t>(align));
    const uintptr_t blockStart = reinterpret_cast<uintptr_t>(m_Block);
    const uintptr_t blockEnd = blockStart + m_BlockSize;
    // start < blockEnd is tested before the subtraction, which would otherwise wrap. A request
    // that would fill the room exactly also overflows.
    if (m_Block != nullptr && start >= blockStart && start < blockEnd && total < blockEnd - start)
        region = m_Block + (start - blockStart);
    else
    {
        region = static_cast<char*>(MallocAlignedWithLabel(total, align, kMemTempOverflow, 0, "", 64));
        overflow = true;
    }
    if (region == nullptr)
        return nullptr;
    // The header has to be complete before SetTop runs, since SetTop reads the size from it.
    SetTop(WriteHeader(region, headerSpace, size, m_Top, overflow));
    Count(size);
    return m_Top;
}

void StackAllocator::Deallocate(void* block)
{
    char* p = static_cast<char*>(block);
    if (p == nullptr)
        return;
    // A marked block left the byte count when it was marked and must not be subtracted twice.
    if (!IsFreed(p))
        Uncount(SizeOf(p));
    if (p != m_Top)
    {
        SetSizeWord(p, SizeWord(p) | kFreedBit);
        return;
    }
    // Pop the top and every already-freed block directly beneath it.
    while (true)
    {
        // The link is read before the region is freed, because the header lies inside that region.
        // With A, B and C allocated in order, freeing B marks it; freeing C then pops C and B and
        // stops at the live A.
        SetTop(PreviousOf(p));
        if (!InBlock(p))
            FreeWithLabel(RegionOf(p), kMemTempOverflow);
        if (m_Top == nullptr || !IsFreed(m_Top))
            return;
        p = m_Top;
    }
}

void* StackAllocator::Reallocate(void* block, size_t size, int align)
{
    char* p = static_cast<char*>(block);
    if (p == nullptr)
        return Allocate(size, align);
    if (size > kMaxSize)
        return nullptr;
    const size_t oldSize = SizeOf(p);
    const intptr_t start = static_cast<intptr_t>(RoundUp(reinterpret_cast<uintptr_t>(m_End), static_cast<uintptr_t>(align)));
    // Signed, because rounding m_End up can pass the end of the block. For a top block of 100
    // bytes at offset 16 of 1024, the end is at 128 and room is 1024 - 128 + 100 = 996.
    const intptr_t room = reinterpret_cast<intptr_t>(m_Block + m_BlockSize) - start + static_cast<intptr_t>(oldSize);
    const bool aligned = (reinterpret_cast<uintptr_t>(p) & static_cast<uintptr_t>(align - 1)) == 0;
    // Only the top may grow in place; any other block has its neighbour's header right behind it
    // and can only keep its size or shrink.
    if ((oldSize >= size || p == m_Top) && InBlock(p) && aligned && static_cast<intptr_t>(size) < room)
    {
        SetSizeWord(p, static_cast<uint32_t>(size << 1) | (SizeWord(p) & kFreedBit));
        // For the top, SetTop moves m_End to match the size word just written.
        if (p == m_Top)
            SetTop(p);
        else if (size != oldSize)
            DetachBlockAbove(p);
        Uncount(oldSize);
        Count(size);
        return p;
    }
    const size_t headerSpace = static_cast<size_t>(p - RegionOf(p));
    // Keeping the old header space at a larger alignment would misalign p: 16 bytes of header
    // cannot serve alignment 64.
    if (InBlock(p) || headerSpace % static_cast<size_t>(align) != 0)
    {
        return MoveToNewBlock(p, oldSize, size, align);
    }
    // An overflow block grows where it is, and the block above it (if any) learns the new address.
    char* region = static_cast<char*>(ReallocWithLabel(RegionOf(p), RoundUp(size + headerSpace, static_cast<uintptr_t>(align)),
                                                       align, kMemTempOverflow, 0, "", 108));
    // No link, size word or counter has been changed yet at this point.
    if (region == nullptr)
        return nullptr;
    char* moved = region + headerSpace;
    SetSizeWord(moved, static_cast<uint32_t>(size << 1));
    Uncount(oldSize);
    Count(size);
    if (p == m_Top)
    {
        SetTop(moved);
        return moved;
    }
    // Blocks above an overflow block are overflow blocks too, so the search can stop at the first
    // one in the fixed block.
    for (char* above = m_Top; above != nullptr && !InBlock(above); above = PreviousOf(above))
    {
        if (PreviousOf(above) == p)
        {
            SetPrevious(above, moved);
            return moved;
        }
    }
    LogMessageEntry("Allocation no found in temp allocation list", 0, __FILE__, 233, 0x8011, 0, 0);
    return moved;
}

void StackAllocator::DetachBlockAbove(const char* p)
{
    // The block above no longer starts at p's end: popping it must read p's size (the slow pop).
    for (char* above = m_Top; above != nullptr; above = PreviousOf(above))
    {
        if (PreviousOf(above) == p)
        {
            // A distance of 16 becomes 18, so TryPopTop declines and Deallocate finds the end from
            // the shrunken size.
            const uint32_t distance = DistanceWordOf(above) | kDetachedFlag;
            memcpy(above - 4, &distance, sizeof(distance));
            return;
        }
    }
}

bool StackAllocator::TryDeallocate(void* block)
{
    if (!StackAllocator::Contains(block))
        return false;
    Deallocate(block);
    return true;
}

bool StackAllocator::Contains(const void* block) const
{
    if (m_Top == nullptr)
        return false;
    if (InBlock(block))
        return true;
    // Overflow blocks form an unbroken run at the top, so none can lie beneath the first fixed
    // one.
    for (const char* p = m_Top; p != nullptr && !InBlock(p); p = PreviousOf(p))
    {
        if (p == block)
            return true;
    }
    return false;
}

int StackAllocator::GetNumberOfAllocations() const
{
    int count = 0;
    for (const char* p = m_Top; p != nullptr; p = PreviousOf(p))
        count += IsFreed(p) ? 0 : 1;
    return count;
}

size_t StackAllocator::GetPtrSize(const void* block) const
{
    return SizeOf(static_cast<const char*>(block));
}
} // namespace Tarne
