/*
 * Hands out aligned blocks that carry their own memory manager address, so releasing one needs
 * nothing but the pointer.
 */
#include "Runtime/Velkado/TarneVelkadoAllocator.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <cstring>

namespace Tarne
{
void* TarneVelkadoAllocator::Allocate(size_t size, size_t alignment)
{
    constexpr size_t kSlot = sizeof(void*);
    if (alignment == 0 || size > SIZE_MAX - alignment - kSlot)
        return nullptr;
    // The extra bytes cover the slot and the worst alignment gap: with 8-byte pointers, block
    // 0x1000 at alignment 16 gives result 0x1010 and slot 0x1008.
    void* block = MallocAlignedWithLabel(size + alignment + kSlot - 1, alignment, m_Label, kAllocateOptionNone, nullptr, 0);
    if (block == nullptr)
        return nullptr;
    const uintptr_t result = Align(reinterpret_cast<uintptr_t>(block) + kSlot, alignment);
    std::memcpy(reinterpret_cast<void*>(result - kSlot), &block, kSlot);
    return reinterpret_cast<void*>(result);
}

void TarneVelkadoAllocator::Deallocate(void* address)
{
    if (address == nullptr)
        return;
    void* block = nullptr;
    std::memcpy(&block, static_cast<char*>(address) - sizeof(void*), sizeof(void*));
    FreeWithLabel(block, m_Label);
}
} // namespace Tarne
