/*
 * Hands out memory by moving a cursor through a chain of blocks, so single allocations are never
 * freed and their addresses stay valid until Release frees the whole chain. Only the newest block
 * serves requests; when it lacks room, or Reserve adds another, the rest of the old block stays
 * unused.
 */
#include "Runtime/Velkado/ChainedAllocator.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>

namespace velkado::memory
{
namespace
{
constexpr size_t kStartAlignment = 16;
}

ChainedAllocator::Block* ChainedAllocator::CreateBlock(size_t capacity)
{
    // Covers the header plus the worst padding to a 16-byte boundary, so the full capacity remains
    // after alignment.
    constexpr size_t kOverhead = sizeof(Block) + kStartAlignment - 1;
    if (capacity > SIZE_MAX - kOverhead)
        return nullptr;
    void* memory = Tarne::MallocAlignedWithLabel(capacity + kOverhead, kStartAlignment, Tarne::kMemAnimation,
                                                 Tarne::kAllocateOptionNone, nullptr, 0);
    if (memory == nullptr)
        return nullptr;
    Block* block = static_cast<Block*>(memory);
    const uintptr_t afterHeader = reinterpret_cast<uintptr_t>(memory) + sizeof(Block);
    block->next = nullptr;
    // Adds the distance to the next multiple of 16: an address ending in hex 8 moves up by 8, an
    // aligned one by 0.
    block->start = afterHeader + ((0 - afterHeader) & (kStartAlignment - 1));
    block->capacity = capacity;
    return block;
}

void ChainedAllocator::Append(Block* block)
{
    if (m_Current != nullptr)
        m_Current->next = block;
    else
        m_First = block;
    m_Current = block;
    m_Cursor = block->start;
}

void* ChainedAllocator::Allocate(size_t size, size_t alignment)
{
    // Zero would wrap around in the alignment - 1 terms below.
    if (alignment == 0)
        alignment = 1;
    if (m_Current == nullptr)
    {
        Block* block = CreateBlock(m_BlockSize);
        if (block == nullptr)
            return nullptr;
        Append(block);
    }
    const uintptr_t end = m_Current->start + m_Current->capacity;
    // Compared as room left, so a huge size cannot wrap the address arithmetic.
    const size_t room = end - m_Cursor;
    // The size test comes first so that room - size cannot wrap. The worst padding is always
    // counted: 16 bytes at alignment 16 with 20 left take a new block, since 15 exceeds 4.
    if (size > room || alignment - 1 > room - size)
    {
        // Block starts are 16-aligned; only a wider alignment needs room to move the result.
        const size_t slack = alignment > kStartAlignment ? alignment - 1 : 0;
        if (size > SIZE_MAX - slack)
            return nullptr;
        Block* block = CreateBlock(std::max<size_t>(m_BlockSize, size + slack));
        if (block == nullptr)
            return nullptr;
        Append(block);
    }
    const uintptr_t result = Align(m_Cursor, alignment);
    m_Cursor = result + size;
    return reinterpret_cast<void*>(result);
}

void ChainedAllocator::Reserve(size_t size)
{
    if (size == 0)
        return;
    // The first block gets exactly the requested size, later ones at least m_BlockSize. A failure
    // is not reported; Allocate then tries again by itself.
    Block* block = CreateBlock(m_Current == nullptr ? size : std::max<size_t>(m_BlockSize, size));
    if (block != nullptr)
        Append(block);
}

void ChainedAllocator::Release()
{
    for (Block* block = m_First; block != nullptr;)
    {
        // The link lives inside the block, so it must be read before the block is freed.
        Block* next = block->next;
        Tarne::FreeWithLabel(block, Tarne::kMemAnimation);
        block = next;
    }
    m_First = nullptr;
    m_Current = nullptr;
    m_Cursor = 0;
}

int ChainedAllocator::GetBlockCount() const
{
    int count = 0;
    for (const Block* block = m_First; block != nullptr; block = block->next)
        ++count;
    return count;
}
} // namespace velkado::memory
