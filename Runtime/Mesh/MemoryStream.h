#pragma once
// The in-memory kit stream that cooking writes into and mesh creation reads back from. Over the
// caller's memory it reads and writes that block without owning it; otherwise it owns a 16-byte
// aligned block under the physics label. Reads see only what was written. Growth moves the bytes
// into a new owned block and frees the old one only when it was owned. Any thread, one at a time.

#include "External/PhysicsKit/NxStream.h"

#include <cstdint>

namespace Tarne
{
class MemoryStream : public PhysicsKit::NxStream
{
public:
    // data null: an owned block of capacity bytes. Both positions start at 0.
    explicit MemoryStream(void* data = nullptr, uint32_t capacity = 0);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    // Past the written size: nothing is copied, the position stays and the stream is failed.
    void readBuffer(void* buffer, uint32_t size) const override;
    // Fails (and writes nothing) when the size would pass 4 GiB or memory runs out.
    PhysicsKit::NxStream& storeBuffer(const void* buffer, uint32_t size) override;
    bool hasFailed() const override { return m_Failed; }

    const uint8_t* GetData() const { return m_Buffer; }
    uint32_t GetSize() const { return m_WritePosition; }
    uint32_t GetCapacity() const { return m_Capacity; }
    uint32_t GetReadPosition() const { return m_ReadPosition; }
    bool OwnsBuffer() const { return m_Owns; }
    // Reading starts again at the first byte, and an earlier failed read is forgotten.
    void Rewind() const
    {
        m_ReadPosition = 0;
        m_Failed = false;
    }

private:
    bool m_Owns;
    mutable uint32_t m_ReadPosition = 0;
    uint32_t m_WritePosition = 0; // the data size
    uint32_t m_Capacity;
    uint8_t* m_Buffer;
    mutable bool m_Failed = false;
};
} // namespace Tarne
