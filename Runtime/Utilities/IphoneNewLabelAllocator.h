#pragma once
// The NewDelete label's allocator: plain C library blocks with no header, so that memory handed to
// and from other libraries' operator new keeps the C library's own layout. The C library cannot
// say safely whether an arbitrary pointer is one of its blocks, so live blocks are kept in a
// presence table; Contains answers from it and never touches the pointer. Keeps no statistics.

#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/MemoryPresenceTable.h"

namespace Tarne
{
class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    IphoneNewLabelAllocator();

    // Alignments above the C library's 16 are honoured with an aligned allocation.
    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* block, size_t size, int align) override;
    void Deallocate(void* block) override;
    bool Contains(const void* block) const override;
    // The usable size the C library reports, at least the requested size.
    size_t GetPtrSize(const void* block) const override;

private:
    MemoryPresenceTable m_Presence;
};
} // namespace Tarne
