#pragma once
// The allocator behind most labels: C library blocks with the tagged header and guard of
// AllocatorBlockHeader, every live block marked in a presence table so that Contains answers for
// any pointer. Statistics and the table are lock-free; the C library does its own locking.
// AllocateBlock and TryReleaseBlock are the whole of Allocate and TryDeallocate, inline so that the
// memory manager's default labels reach the C library without a virtual call.

#include "Runtime/Utilities/AllocatorBlockHeader.h"
#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Runtime/Utilities/MemoryPresenceTable.h"

namespace Tarne
{
class TarneDefaultAllocator final : public BaseAllocator
{
public:
    explicit TarneDefaultAllocator(const char* name);

    void* Allocate(size_t size, int align) override { return AllocateBlock(size, align); }
    void* Reallocate(void* block, size_t size, int align) override;
    void Deallocate(void* block) override;
    bool Contains(const void* block) const override;
    bool TryDeallocate(void* block) override { return TryReleaseBlock(block); }
    size_t GetPtrSize(const void* block) const override;
    // Every block's overhead at the usual alignment comes from the block count; only the excess
    // of larger alignments is added up, so the common block updates no bookkeeping figure.
    size_t GetBookkeepingMemorySize() const override
    {
        const int count = GetNumberOfAllocations();
        return BaseAllocator::GetBookkeepingMemorySize() +
               (count > 0 ? static_cast<size_t>(count) * kUsualOverhead : 0);
    }
    // Every live block holds its raw size (requested bytes and header overhead) from the system,
    // so the reserved bytes follow from the other figures and cost no update of their own. Table
    // bytes reach the bookkeeping just after the table counts them: never answer below zero.
    size_t GetReservedSizeTotal() const override
    {
        const size_t blocks = GetAllocatedMemorySize() + GetBookkeepingMemorySize();
        const size_t table = m_Presence.GetNodeBytes();
        return blocks > table ? blocks - table : 0;
    }
    void* GetProfilerHeader(void* block) const override { return block; }

    [[gnu::always_inline]] void* AllocateBlock(size_t size, int align)
    {
        if (!AllocatorBlockHeader::Fits(size, align)) [[unlikely]]
            return nullptr;
        void* raw = LowLevelAllocator::Malloc(AllocatorBlockHeader::RawSize(size, align));
        if (raw == nullptr) [[unlikely]]
            return nullptr;
        void* p = AllocatorBlockHeader::Write(raw, size, align, GetAllocatorIdentifier());
        if (!m_Presence.TryMarkCommitted(p)) [[unlikely]]
            return RegisterGrowing(raw, p, size, align);
        Count(size, align);
        return p;
    }
    [[gnu::always_inline]] bool TryReleaseBlock(void* p)
    {
        if (!m_Presence.TestAndClear(p))
            return false;
        Release(p);
        return true;
    }

private:
    // Marks p where the table must grow first, and counts the block; null (raw freed, nothing
    // counted) when p cannot be tracked.
    void* RegisterGrowing(void* raw, void* p, size_t size, int align);
    // Marks p and counts the block; false (nothing counted) when p cannot be tracked.
    bool Register(void* p, size_t size, int align);
    void Unregister(void* p, size_t size, int align);
    static constexpr size_t kUsualOverhead = AllocatorBlockHeader::Overhead(16);
    // The part of a block's overhead that its count does not already stand for.
    static size_t ExcessOverhead(int align) { return AllocatorBlockHeader::Overhead(align) - kUsualOverhead; }
    void Count(size_t size, int align) { RegisterAllocation(size, ExcessOverhead(align)); }
    // A write past a block's end, told at the block's own free, where its size and allocator
    // still name the writer's block; past the block's slack the same write would have broken the
    // next C library block, which fails far from here. The block is freed all the same.
    [[gnu::noinline, gnu::cold]] void ReportOverrun(const void* p, size_t size) const;
    // p's presence bit is already cleared.
    void Release(void* p)
    {
        const size_t size = AllocatorBlockHeader::GetSize(p);
        if (!AllocatorBlockHeader::GuardIntact(p, size)) [[unlikely]]
            ReportOverrun(p, size);
        const int align = AllocatorBlockHeader::GetAlign(p);
        RegisterDeallocation(size, ExcessOverhead(align));
        LowLevelAllocator::Free(AllocatorBlockHeader::GetRawStart(p));
    }

    MemoryPresenceTable m_Presence;
};
} // namespace Tarne
