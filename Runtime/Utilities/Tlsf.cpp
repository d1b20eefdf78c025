#include "Runtime/Utilities/Tlsf.h"

#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Tarne
{
namespace
{
constexpr uint32_t kAlignLog2 = 2;
constexpr uint32_t kAlign = 1u << kAlignLog2;
constexpr uint32_t kSlLog2 = 5;
constexpr uint32_t kSlCount = 1u << kSlLog2;
constexpr uint32_t kFlShift = kSlLog2 + kAlignLog2;
constexpr uint32_t kFlMax = 30;
constexpr uint32_t kFlCount = kFlMax - kFlShift + 1;
constexpr uint32_t kSmallBlockSize = 1u << kFlShift;
constexpr uint32_t kBlockSizeMax = 1u << kFlMax;

// A block at offset B:
//   B + 0   offset of the previous physical block; valid only when that block is free (it lives
//           in the last word of the previous block's payload)
//   B + 4   payload size | kFreeBit | kPrevFreeBit
//   B + 8   payload; while free: next free block of the list, then previous free block
// The next physical block starts at B + 4 + size. Offset 0 is the empty lists' sentinel, whose
// link words are the first 16 bytes of the control structure.
constexpr uint32_t kFreeBit = 1;
constexpr uint32_t kPrevFreeBit = 2;
constexpr uint32_t kSizeMask = ~(kFreeBit | kPrevFreeBit);
constexpr uint32_t kPayloadOffset = 8;
constexpr uint32_t kUsedOverhead = 4;
constexpr uint32_t kBlockSizeMin = 12;
// A block can be split when the rest holds a size word and a minimum block.
constexpr uint32_t kSplitMin = kBlockSizeMin + kUsedOverhead;
constexpr uint32_t kPoolOverhead = 8;

// Control structure: sentinel block (16), first-level bitmap (4), second-level bitmaps (24 x 4),
// list heads (24 x 32 x 4).
constexpr uint32_t kSentinelBytes = 16;
constexpr uint32_t kFlBitmapAt = kSentinelBytes;
constexpr uint32_t kSlBitmapAt = kFlBitmapAt + 4;
constexpr uint32_t kHeadsAt = kSlBitmapAt + 4 * kFlCount;
static_assert(kHeadsAt + 4 * kFlCount * kSlCount == kTlsfControlSize, "control structure layout");
constexpr uint32_t kFirstBlock = kTlsfControlSize - 4;
static_assert(kTlsfMinPoolBytes == kTlsfControlSize + kPoolOverhead + kBlockSizeMin, "pool size limits");
static_assert(kTlsfMaxPoolBytes == kTlsfControlSize + kPoolOverhead + kBlockSizeMax, "pool size limits");

uint32_t HighestBit(uint32_t value)
{
    return 31 - static_cast<uint32_t>(__builtin_clz(value));
}

uint32_t LowestBit(uint32_t value)
{
    return static_cast<uint32_t>(__builtin_ctz(value));
}

class Pool
{
public:
    explicit Pool(void* handle) : m_Base(static_cast<char*>(handle)) {}

    uint32_t Word(uint32_t at) const
    {
        uint32_t value;
        memcpy(&value, m_Base + at, sizeof(value));
        return value;
    }
    void SetWord(uint32_t at, uint32_t value) { memcpy(m_Base + at, &value, sizeof(value)); }

    uint32_t Size(uint32_t b) const { return Word(b + 4) & kSizeMask; }
    void SetSize(uint32_t b, uint32_t size) { SetWord(b + 4, size | (Word(b + 4) & ~kSizeMask)); }
    bool IsFree(uint32_t b) const { return (Word(b + 4) & kFreeBit) != 0; }
    bool IsPrevFree(uint32_t b) const { return (Word(b + 4) & kPrevFreeBit) != 0; }
    void SetFlag(uint32_t b, uint32_t flag, bool on) { SetWord(b + 4, on ? Word(b + 4) | flag : Word(b + 4) & ~flag); }
    uint32_t Next(uint32_t b) const { return b + kUsedOverhead + Size(b); }
    uint32_t PrevPhysical(uint32_t b) const { return Word(b); }
    uint32_t NextFree(uint32_t b) const { return Word(b + 8); }
    uint32_t PrevFree(uint32_t b) const { return Word(b + 12); }
    void SetNextFree(uint32_t b, uint32_t to) { SetWord(b + 8, to); }
    void SetPrevFree(uint32_t b, uint32_t to) { SetWord(b + 12, to); }

    void* Payload(uint32_t b) const { return m_Base + b + kPayloadOffset; }
    uint32_t FromPayload(const void* p) const
    {
        return static_cast<uint32_t>(static_cast<const char*>(p) - m_Base) - kPayloadOffset;
    }

    uint32_t FlBitmap() const { return Word(kFlBitmapAt); }
    uint32_t SlBitmap(uint32_t fl) const { return Word(kSlBitmapAt + 4 * fl); }
    uint32_t Head(uint32_t fl, uint32_t sl) const { return Word(HeadAt(fl, sl)); }
    static uint32_t HeadAt(uint32_t fl, uint32_t sl) { return kHeadsAt + 4 * (fl * kSlCount + sl); }

    // Marks b free and tells its physical successor.
    void MarkFree(uint32_t b)
    {
        SetFlag(b, kFreeBit, true);
        const uint32_t next = Next(b);
        SetWord(next, b);
        SetFlag(next, kPrevFreeBit, true);
    }
    void MarkUsed(uint32_t b)
    {
        SetFlag(b, kFreeBit, false);
        SetFlag(Next(b), kPrevFreeBit, false);
    }

    static void MapInsert(uint32_t size, uint32_t& fl, uint32_t& sl)
    {
        if (size < kSmallBlockSize)
        {
            fl = 0;
            sl = size / (kSmallBlockSize / kSlCount);
            return;
        }
        const uint32_t high = HighestBit(size);
        sl = (size >> (high - kSlLog2)) ^ kSlCount;
        fl = high - (kFlShift - 1);
    }

    // Rounds size up to the next list boundary so that any block of the found list fits.
    static void MapSearch(uint32_t size, uint32_t& fl, uint32_t& sl)
    {
        if (size >= kSmallBlockSize)
            size += (1u << (HighestBit(size) - kSlLog2)) - 1;
        MapInsert(size, fl, sl);
    }

    void Insert(uint32_t b)
    {
        uint32_t fl, sl;
        MapInsert(Size(b), fl, sl);
        const uint32_t head = Head(fl, sl);
        SetNextFree(b, head);
        SetPrevFree(b, 0);
        SetPrevFree(head, b);
        SetWord(HeadAt(fl, sl), b);
        SetWord(kFlBitmapAt, FlBitmap() | (1u << fl));
        SetWord(kSlBitmapAt + 4 * fl, SlBitmap(fl) | (1u << sl));
    }

    void Remove(uint32_t b)
    {
        uint32_t fl, sl;
        MapInsert(Size(b), fl, sl);
        const uint32_t next = NextFree(b);
        const uint32_t prev = PrevFree(b);
        SetPrevFree(next, prev);
        SetNextFree(prev, next);
        if (Head(fl, sl) != b)
            return;
        SetWord(HeadAt(fl, sl), next);
        if (next != 0)
            return;
        const uint32_t slMap = SlBitmap(fl) & ~(1u << sl);
        SetWord(kSlBitmapAt + 4 * fl, slMap);
        if (slMap == 0)
            SetWord(kFlBitmapAt, FlBitmap() & ~(1u << fl));
    }

    // First free block of a list that holds blocks of at least size bytes; 0 when none.
    uint32_t FindSuitable(uint32_t size)
    {
        uint32_t fl, sl;
        MapSearch(size, fl, sl);
        if (fl >= kFlCount)
            return 0;
        uint32_t slMap = SlBitmap(fl) & (~0u << sl);
        if (slMap == 0)
        {
            const uint32_t flMap = fl + 1 < 32 ? FlBitmap() & (~0u << (fl + 1)) : 0;
            if (flMap == 0)
                return 0;
            fl = LowestBit(flMap);
            slMap = SlBitmap(fl);
        }
        return Head(fl, LowestBit(slMap));
    }

    // Frees a used block: merges it with free neighbours and lists the result.
    void Release(uint32_t b)
    {
        MarkFree(b);
        if (IsPrevFree(b))
        {
            const uint32_t prev = PrevPhysical(b);
            Remove(prev);
            SetSize(prev, Size(prev) + kUsedOverhead + Size(b));
            b = prev;
            MarkFree(b);
        }
        const uint32_t next = Next(b);
        if (IsFree(next))
        {
            Remove(next);
            SetSize(b, Size(b) + kUsedOverhead + Size(next));
            MarkFree(b);
        }
        Insert(b);
    }

    // Cuts a used block down to size and frees the rest, when the rest makes a block.
    void Trim(uint32_t b, uint32_t size)
    {
        if (Size(b) < size + kSplitMin)
            return;
        const uint32_t restSize = Size(b) - size - kUsedOverhead;
        SetSize(b, size);
        const uint32_t rest = Next(b);
        SetWord(rest + 4, restSize);
        Release(rest);
    }

    char* m_Base;
};

// 0 when the request cannot be served by any pool.
uint32_t AdjustRequest(size_t size)
{
    if (size >= kBlockSizeMax)
        return 0;
    const uint32_t aligned = (static_cast<uint32_t>(size) + (kAlign - 1)) & ~(kAlign - 1);
    return std::max(aligned, kBlockSizeMin);
}
} // namespace

TlsfHandle tlsf_create(void* memory, size_t bytes)
{
    if (bytes < kTlsfMinPoolBytes || bytes > kTlsfMaxPoolBytes)
    {
        ConsolePrintf("tlsf_create: Pool size must be between %u and %u bytes.\n",
                      static_cast<unsigned>(kTlsfMinPoolBytes), static_cast<unsigned>(kTlsfMaxPoolBytes));
        return nullptr;
    }
    memset(memory, 0, kTlsfControlSize);
    Pool pool(memory);
    // The largest pool would map one class past the table; it gives up one granule instead.
    const uint32_t size = std::min(static_cast<uint32_t>(bytes - kTlsfControlSize - kPoolOverhead) & ~(kAlign - 1),
                                   kBlockSizeMax - kAlign);
    pool.SetWord(kFirstBlock + 4, size);
    // The end sentinel: a used block of size 0 that nothing merges with.
    pool.SetWord(pool.Next(kFirstBlock) + 4, 0);
    pool.Release(kFirstBlock);
    return memory;
}

void tlsf_destroy(TlsfHandle handle)
{
    (void)handle;
}

void* tlsf_allocate(TlsfHandle handle, size_t size)
{
    const uint32_t adjusted = AdjustRequest(size);
    if (adjusted == 0)
        return nullptr;
    Pool pool(handle);
    const uint32_t b = pool.FindSuitable(adjusted);
    if (b == 0)
        return nullptr;
    pool.Remove(b);
    pool.MarkUsed(b);
    pool.Trim(b, adjusted);
    return pool.Payload(b);
}

void tlsf_free(TlsfHandle handle, void* block)
{
    if (block == nullptr)
        return;
    Pool pool(handle);
    pool.Release(pool.FromPayload(block));
}

void* tlsf_reallocate(TlsfHandle handle, void* block, size_t size)
{
    if (block == nullptr)
        return tlsf_allocate(handle, size);
    const uint32_t adjusted = AdjustRequest(size);
    if (adjusted == 0)
        return nullptr;
    Pool pool(handle);
    const uint32_t b = pool.FromPayload(block);
    const uint32_t current = pool.Size(b);
    const uint32_t next = pool.Next(b);
    if (adjusted > current)
    {
        const bool canGrow = pool.IsFree(next) && adjusted <= current + kUsedOverhead + pool.Size(next);
        if (!canGrow)
        {
            void* moved = tlsf_allocate(handle, size);
            if (moved == nullptr)
                return nullptr;
            memcpy(moved, block, std::min<size_t>(current, size));
            tlsf_free(handle, block);
            return moved;
        }
        pool.Remove(next);
        pool.SetSize(b, current + kUsedOverhead + pool.Size(next));
        pool.MarkUsed(b);
    }
    pool.Trim(b, adjusted);
    return block;
}

size_t tlsf_block_size(const void* block)
{
    uint32_t word;
    memcpy(&word, static_cast<const char*>(block) - 4, sizeof(word));
    return word & kSizeMask;
}

void tlsf_walk(TlsfHandle handle, TlsfWalker walker, void* user)
{
    Pool pool(handle);
    for (uint32_t b = kFirstBlock; pool.Size(b) != 0; b = pool.Next(b))
        walker(pool.Payload(b), pool.Size(b), pool.IsFree(b) ? 0 : 1, user);
}

int tlsf_check(TlsfHandle handle)
{
    Pool pool(handle);
    int faults = 0;
    bool previousFree = false;
    for (uint32_t b = kFirstBlock; pool.Size(b) != 0; b = pool.Next(b))
    {
        const bool isFree = pool.IsFree(b);
        faults += pool.IsPrevFree(b) != previousFree;
        faults += isFree && previousFree; // two free neighbours were not merged
        faults += isFree && pool.Size(b) < kBlockSizeMin;
        if (isFree)
            faults += pool.PrevPhysical(pool.Next(b)) != b;
        previousFree = isFree;
    }
    for (uint32_t fl = 0; fl < kFlCount; ++fl)
    {
        faults += ((pool.FlBitmap() >> fl) & 1) != (pool.SlBitmap(fl) != 0);
        for (uint32_t sl = 0; sl < kSlCount; ++sl)
        {
            const uint32_t head = pool.Head(fl, sl);
            faults += ((pool.SlBitmap(fl) >> sl) & 1) != (head != 0);
            for (uint32_t b = head; b != 0; b = pool.NextFree(b))
            {
                uint32_t blockFl, blockSl;
                Pool::MapInsert(pool.Size(b), blockFl, blockSl);
                faults += !pool.IsFree(b) || blockFl != fl || blockSl != sl;
            }
        }
    }
    return faults;
}
} // namespace Tarne
