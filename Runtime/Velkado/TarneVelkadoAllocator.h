#pragma once
// The animation runtime's allocator over the engine's memory manager: every block under one label.

#include "Runtime/Utilities/MemoryLabels.h"
#include "Runtime/Velkado/Memory.h"

namespace Tarne
{
class TarneVelkadoAllocator final : public velkado::memory::Allocator
{
public:
    explicit TarneVelkadoAllocator(MemLabelId label) : m_Label(label) {}

    // The memory manager's block lies before the result; its full address is kept in the
    // pointer-sized word just before the result, so Deallocate frees exactly that block.
    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* address) override;
    void Track(size_t, size_t, size_t, const char*, const char*, int) override {}

    MemLabelId GetLabel() const { return m_Label; }

private:
    MemLabelId m_Label;
};
} // namespace Tarne
