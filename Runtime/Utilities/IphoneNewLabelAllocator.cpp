/*
 * Passes requests to the C library and records each live block's address in m_Presence, the table
 * that Contains consults. A block is marked after it is obtained and cleared before it is given
 * back, and an allocation that cannot be marked is freed and reported as null. Memory the table
 * reports using goes to AddBookkeeping.
 */
#include "Runtime/Utilities/IphoneNewLabelAllocator.h"

#include "Runtime/Utilities/LowLevelAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace Tarne
{
namespace
{
constexpr int kSystemAlignment = 16;
// Two live blocks of at least this size, 16-aligned, start at least 32 bytes apart: the presence
// table keeps one mark per 32-byte cell. The C library's smallest chunk is larger anyway.
constexpr size_t kMinimumBlock = 17;

void* SystemAllocate(size_t size, int align)
{
    if (LowLevelAllocator::RefusesSize(size))
        return nullptr;
    // Raised only after the refusal check, which therefore sees the caller's size. A 1-byte
    // request becomes 17 bytes, spanning two 16-byte steps.
    size = std::max(size, kMinimumBlock);
    if (align <= kSystemAlignment)
        return malloc(size);
    void* block = nullptr;
    return posix_memalign(&block, static_cast<size_t>(align), size) == 0 ? block : nullptr;
}
} // namespace

IphoneNewLabelAllocator::IphoneNewLabelAllocator() : BaseAllocator("IOS new_delete")
{
}

void* IphoneNewLabelAllocator::Allocate(size_t size, int align)
{
    void* block = SystemAllocate(size, align);
    if (block == nullptr)
        return nullptr;
    size_t nodeBytes = 0;
    const bool marked = m_Presence.Mark(block, nodeBytes);
    // Counted before the result is looked at, so bytes reported by a failed Mark are included.
    AddBookkeeping(nodeBytes);
    if (!marked)
    {
        free(block);
        return nullptr;
    }
    return block;
}

void* IphoneNewLabelAllocator::Reallocate(void* block, size_t size, int align)
{
    if (block == nullptr)
        return Allocate(size, align);
    if (align > kSystemAlignment)
    {
        // realloc keeps only the C library's alignment.
        return MoveToNewBlock(block, GetPtrSize(block), size, align);
    }
    if (LowLevelAllocator::RefusesSize(size))
        return nullptr;
    // Cleared before realloc can release the address: afterwards another thread could receive and
    // mark it, and a late Clear would erase that mark.
    m_Presence.Clear(block);
    void* moved = realloc(block, std::max(size, kMinimumBlock));
    size_t nodeBytes = 0;
    if (moved == nullptr)
    {
        // A failed realloc leaves the old block valid, so its mark is put back.
        m_Presence.Mark(block, nodeBytes);
        AddBookkeeping(nodeBytes);
        return nullptr;
    }
    const bool marked = m_Presence.Mark(moved, nodeBytes);
    AddBookkeeping(nodeBytes);
    if (!marked)
    {
        free(moved);
        return nullptr;
    }
    return moved;
}

void IphoneNewLabelAllocator::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    // Must precede free, for the same reason as in Reallocate.
    m_Presence.Clear(block);
    free(block);
}

bool IphoneNewLabelAllocator::Contains(const void* block) const
{
    return m_Presence.Contains(block);
}

size_t IphoneNewLabelAllocator::GetPtrSize(const void* block) const
{
    return malloc_usable_size(const_cast<void*>(block));
}
} // namespace Tarne
