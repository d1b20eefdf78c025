/*
 * Appends stores at a write position and serves reads from a separate read position that can't
 * pass it. A failed call moves neither position and only sets the failed flag, which later calls
 * don't test, so callers ask hasFailed after a run of them.
 */
#include "Runtime/Mesh/MemoryStream.h"

#include "Runtime/Utilities/MemoryManager.h"

#include <cstring>
#include <limits>

namespace Tarne
{
MemoryStream::MemoryStream(void* data, uint32_t capacity)
    : m_Owns(data == nullptr), m_Capacity(capacity), m_Buffer(static_cast<uint8_t*>(data))
{
    if (m_Owns && capacity > 0)
    {
        m_Buffer = static_cast<uint8_t*>(TARNE_MALLOC_NULL(kMemPhysics, capacity, 16));
        if (m_Buffer == nullptr)
        {
            m_Capacity = 0;
            m_Failed = true;
        }
    }
}

MemoryStream::~MemoryStream()
{
    if (m_Owns && m_Buffer != nullptr)
        TARNE_FREE(kMemPhysics, m_Buffer);
}

void MemoryStream::readBuffer(void* buffer, uint32_t size) const
{
    // Summed in 64 bits, since a 32-bit sum near 4 GiB would wrap and pass the check.
    if (uint64_t(m_ReadPosition) + size > m_WritePosition)
    {
        m_Failed = true;
        return;
    }
    if (size > 0)
        std::memcpy(buffer, m_Buffer + m_ReadPosition, size);
    m_ReadPosition += size;
}

PhysicsKit::NxStream& MemoryStream::storeBuffer(const void* buffer, uint32_t size)
{
    const uint64_t end = uint64_t(m_WritePosition) + size;
    // The growth step is at least size, so the store fits: at capacity 100 with 90 bytes written,
    // storing 20 gives end 110 and a new capacity of 4196.
    if (end >= m_Capacity)
    {
        // A store that exactly reaches the capacity grows too.
        const uint64_t grown = uint64_t(m_Capacity) + (size <= 4096 ? 4096 : 2 * uint64_t(size));
        if (grown > std::numeric_limits<uint32_t>::max())
        {
            m_Failed = true;
            return *this;
        }
        auto* block = static_cast<uint8_t*>(TARNE_MALLOC_NULL(kMemPhysics, size_t(grown), 16));
        if (block == nullptr)
        {
            m_Failed = true;
            return *this;
        }
        // Both failure returns lie above, so a refused growth leaves the old block and its bytes
        // intact.
        if (m_WritePosition > 0)
            std::memcpy(block, m_Buffer, m_WritePosition);
        if (m_Owns && m_Buffer != nullptr)
            TARNE_FREE(kMemPhysics, m_Buffer);
        m_Buffer = block;
        m_Capacity = uint32_t(grown);
        m_Owns = true;
    }
    if (size > 0)
        std::memcpy(m_Buffer + m_WritePosition, buffer, size);
    m_WritePosition = uint32_t(end);
    return *this;
}
} // namespace Tarne
