#pragma once
// One bit per 16-byte granule of the 48-bit user address space, marking the block addresses an
// allocator handed out, so that "is this mine?" is four dependent loads for any pointer at all.
// Four levels of 11 address bits each (bits 37-47, 26-36, 15-25 select nodes, bits 4-14 the bit in
// a 256-byte leaf). Lookups and updates are lock-free; nodes are created on first use and kept until
// the table is destroyed, so a lookup never races with a node being freed.

#include <cstddef>
#include <cstdint>

namespace Tarne
{
class MemoryPresenceTable
{
public:
    constexpr MemoryPresenceTable() = default;
    ~MemoryPresenceTable();
    MemoryPresenceTable(const MemoryPresenceTable&) = delete;
    MemoryPresenceTable& operator=(const MemoryPresenceTable&) = delete;

    // False when the address lies above the covered space or a node could not be allocated; the
    // caller must not hand the block out then. newNodeBytes receives the bytes of nodes created.
    bool Mark(const void* address, size_t& newNodeBytes);
    void Clear(const void* address);
    // Clears the address's bit and answers whether it was set: of two threads racing to free one
    // block, exactly one sees true.
    bool TestAndClear(const void* address);
    bool Contains(const void* address) const;
    // Bytes of all nodes, for bookkeeping.
    size_t GetNodeBytes() const;

    static constexpr int kAddressBits = 48;
    static constexpr int kGranuleBits = 4;
    static constexpr int kLevelBits = 11;
    static constexpr size_t kFanOut = size_t(1) << kLevelBits;
    static constexpr size_t kNodeBytes = kFanOut * sizeof(void*);
    static constexpr size_t kLeafBytes = kFanOut / 8;

private:
    void* m_Root = nullptr; // accessed atomically
};
} // namespace Tarne
