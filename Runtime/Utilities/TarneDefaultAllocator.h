#pragma once
// The allocator behind most labels: C library blocks with the tagged header and guard of
// AllocatorBlockHeader, every live block marked in a presence table so that Contains answers for
// any pointer. Statistics and the table are lock-free; the C library does its own locking.

#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/MemoryPresenceTable.h"

namespace Tarne
{
class TarneDefaultAllocator : public BaseAllocator
{
public:
    explicit TarneDefaultAllocator(const char* name);

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* block, size_t size, int align) override;
    void Deallocate(void* block) override;
    bool Contains(const void* block) const override;
    bool TryDeallocate(void* block) override;
    size_t GetPtrSize(const void* block) const override;
    void* GetProfilerHeader(void* block) const override { return block; }

private:
    // Marks p and counts the block; false (nothing counted) when p cannot be tracked.
    bool Register(void* p, size_t size, int align);
    void Unregister(void* p, size_t size, int align);
    void Release(void* p);

    MemoryPresenceTable m_Presence;
};
} // namespace Tarne
