/*
 * Frees and resizes tracked blocks, marks those for which the presence table must grow, and
 * reports damaged guards. A live block is both marked in the table and counted in the statistics;
 * both are undone before its memory goes back to the C library. A resize at the same alignment
 * therefore retires the old address first and registers the result like a new block.
 */
#include "Runtime/Utilities/TarneDefaultAllocator.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Tarne
{
namespace Header = AllocatorBlockHeader;

TarneDefaultAllocator::TarneDefaultAllocator(const char* name) : BaseAllocator(name, TarneDefaultKind{})
{
}

bool TarneDefaultAllocator::Register(void* p, size_t size, int align)
{
    size_t nodeBytes = 0;
    const bool marked = m_Presence.Mark(p, nodeBytes);
    // Booked before the result is looked at, so that growth of the table is counted even when the
    // mark fails.
    if (nodeBytes != 0)
        AddBookkeeping(nodeBytes);
    if (!marked)
        return false;
    Count(size, align);
    return true;
}

void* TarneDefaultAllocator::RegisterGrowing(void* raw, void* p, size_t size, int align)
{
    if (Register(p, size, align))
        return p;
    LowLevelAllocator::Free(raw);
    return nullptr;
}

void TarneDefaultAllocator::Unregister(void* p, size_t size, int align)
{
    m_Presence.Clear(p);
    RegisterDeallocation(size, ExcessOverhead(align));
}

void TarneDefaultAllocator::ReportOverrun(const void* p, size_t size) const
{
    // A fault that repeats every frame would flood the log: the first ones tell it.
    constexpr int kMaxReports = 8;
    static std::atomic<int> s_Reports{0};
    // fetch_add answers the value before the increment: calls seeing 0 to 7 report, later ones
    // return. All instances share the counter.
    if (s_Reports.fetch_add(1, std::memory_order_relaxed) >= kMaxReports)
        return;
    // The guard word and the four bytes after it lie inside the raw block at every alignment.
    const auto* end = static_cast<const unsigned char*>(p) + size;
    try
    {
        std::string bytes;
        for (int i = 0; i < 8; ++i)
            bytes += Format(i == 0 ? "%02x" : " %02x", end[i]);
        ErrorAtLine(Format("Memory overrun: the %zu-byte block %p of %s was written past its end (%s after it)",
                           size, p, GetName(), bytes.c_str()),
                    __LINE__);
    }
    catch (...)
    {
    }
}

void* TarneDefaultAllocator::Reallocate(void* p, size_t size, int align)
{
    if (p == nullptr)
        return Allocate(size, align);
    if (!Header::Fits(size, align))
        return nullptr;
    const size_t oldSize = Header::GetSize(p);
    const int oldAlign = Header::GetAlign(p);
    if (oldAlign != align)
    {
        // The contents sit behind the old alignment's padding, which a shrinking realloc of the raw
        // block could cut off: move through a fresh block instead.
        return MoveToNewBlock(p, oldSize, size, align);
    }
    const size_t oldPadding = Header::GetPadding(p);
    if (!Header::GuardIntact(p, oldSize)) [[unlikely]]
        ReportOverrun(p, oldSize);
    // Must precede Realloc: once the old address is released, another thread may receive and mark
    // it, and clearing the bit afterwards would erase that thread's mark.
    Unregister(p, oldSize, oldAlign);
    void* raw = LowLevelAllocator::Realloc(Header::GetRawStart(p), Header::RawSize(size, align));
    if (raw == nullptr)
    {
        // A failed realloc leaves the old block in place, so its mark and count are put back.
        Register(p, oldSize, oldAlign);
        return nullptr;
    }
    // The contents still start where the old padding put them. Only bytes valid in both sizes
    // count: 100 when growing from 100 to 300 or shrinking from 300 to 100.
    void* moved = Header::Rewrite(raw, oldPadding, std::min(oldSize, size), size, align, GetAllocatorIdentifier());
    if (!Register(moved, size, align))
    {
        LowLevelAllocator::Free(raw);
        return nullptr;
    }
    return moved;
}

void TarneDefaultAllocator::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    m_Presence.Clear(p);
    Release(p);
}

bool TarneDefaultAllocator::Contains(const void* p) const
{
    return m_Presence.Contains(p);
}

size_t TarneDefaultAllocator::GetPtrSize(const void* p) const
{
    return Header::GetSize(p);
}
} // namespace Tarne
