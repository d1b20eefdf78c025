#pragma once
// Fixed-size elements handed out from large blocks through an intrusive free list: allocation and
// deallocation are a pointer pop and push, elements carry no header. Elements go back to the
// system only when all blocks are deleted. Takes no lock: each pool is used by one thread at a time.
//
// An element on the free list holds the next pointer in its first word, so the element size is
// raised to at least a pointer and to a multiple of the pointer size (which also keeps every
// element pointer-aligned).

#include "Runtime/Utilities/MemoryLabels.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace Tarne
{
class MemoryPool
{
public:
    // threadCheck and name have no effect; they document the owner. No block is allocated yet.
    MemoryPool(bool threadCheck, const char* name, int elementSize, int blockSize, MemLabelId label);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    void* Allocate() { return Allocate(static_cast<size_t>(m_ElementSize)); }
    // Null (reported) when amount exceeds the element size or no block can be had.
    void* Allocate(size_t amount);
    // Null is ignored.
    void Deallocate(void* element);
    // Frees every block; every element handed out before becomes invalid.
    void DeleteBlocks();

    int GetElementSize() const { return m_ElementSize; }
    int GetBlockSize() const { return m_BlockSize; }
    int GetElementsPerBlock() const { return m_ElementsPerBlock; }
    size_t GetBlockCount() const { return m_BlockCount; }
    MemLabelId GetLabel() const { return m_Label; }

    // Shared pools are destroyed at runtime cleanup through the static registry.
    static void RegisterStatic(MemoryPool* pool);
    static void StaticInitialize();
    static void StaticDestroy();
    static size_t GetRegisteredPoolCount();

private:
    void AddBlock();

    int m_ElementSize;
    int m_BlockSize;
    int m_ElementsPerBlock;
    // Blocks in allocation order, storage under the pool's label.
    void** m_Blocks = nullptr;
    size_t m_BlockCount = 0;
    size_t m_BlockCapacity = 0;
    void* m_FreeList = nullptr;
    bool m_AllowGrowing = true;
    MemLabelId m_Label;
};

// The pool shared by every pooled container node of one size ("mempoolalloc", 32768-byte blocks,
// PoolAlloc), created once on first use from any thread and registered for cleanup. Null for
// elements above kSharedPoolMaxElementSize, which are not pooled.
constexpr size_t kSharedPoolMaxElementSize = 512;
MemoryPool* GetSharedMemoryPool(size_t elementSize);
} // namespace Tarne
