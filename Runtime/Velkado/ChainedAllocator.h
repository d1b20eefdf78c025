#pragma once
// An arena of blocks chained one after another: allocation bumps a cursor through the current
// block, single allocations are never freed, Release gives every block back at once. A clip's
// muscle blob and all of its arrays live in one.

#include "Runtime/Velkado/Memory.h"

#include <cstdint>

namespace velkado::memory
{
class ChainedAllocator final : public Allocator
{
public:
    explicit ChainedAllocator(uint32_t blockSize) : m_BlockSize(blockSize) {}
    ~ChainedAllocator() override { Release(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void*) override {}
    void Track(size_t, size_t, size_t, const char*, const char*, int) override {}

    // Adds a block that holds size bytes without another block; nothing for 0 or on failure.
    void Reserve(size_t size);
    void Release();

    // For tests and statistics.
    int GetBlockCount() const;
    size_t GetCurrentBlockCapacity() const { return m_Current != nullptr ? m_Current->capacity : 0; }
    uintptr_t GetCursor() const { return m_Cursor; }
    uintptr_t GetCurrentBlockStart() const { return m_Current != nullptr ? m_Current->start : 0; }

private:
    // Native pointers, so the header is 24 bytes on 64-bit machines; the usable bytes start at
    // the first 16-byte boundary behind it.
    struct Block
    {
        Block* next;
        uintptr_t start;
        size_t capacity;
    };
    static Block* CreateBlock(size_t capacity);
    void Append(Block* block);

    Block* m_First = nullptr;
    Block* m_Current = nullptr;
    uintptr_t m_Cursor = 0;
    uint32_t m_BlockSize;
};
} // namespace velkado::memory
