#include "Runtime/Utilities/MemoryPresenceTable.h"

#include "Runtime/Utilities/LowLevelAllocator.h"

#include <atomic>

namespace Tarne
{
namespace
{
constexpr int kLevels = 4;
static_assert(MemoryPresenceTable::kGranuleBits + kLevels * MemoryPresenceTable::kLevelBits ==
                  MemoryPresenceTable::kAddressBits,
              "the levels cover the address space exactly");

using Slot = std::atomic_ref<void*>;
using Word = std::atomic_ref<uint64_t>;

size_t IndexAt(uintptr_t granule, int level)
{
    const int shift = (kLevels - 1 - level) * MemoryPresenceTable::kLevelBits;
    return (granule >> shift) & (MemoryPresenceTable::kFanOut - 1);
}

// Loads the child in slot, creating it when absent. Concurrent creators race with a CAS; the loser
// frees its node.
void* GetOrCreate(void*& slotStorage, size_t bytes, size_t& newNodeBytes)
{
    Slot slot(slotStorage);
    void* child = slot.load(std::memory_order_acquire);
    if (child != nullptr)
        return child;
    void* fresh = LowLevelAllocator::Calloc(1, bytes);
    if (fresh == nullptr)
        return nullptr;
    if (slot.compare_exchange_strong(child, fresh, std::memory_order_acq_rel, std::memory_order_acquire))
    {
        newNodeBytes += bytes;
        return fresh;
    }
    LowLevelAllocator::Free(fresh);
    return child;
}

// Walks to the leaf word of address; null when a node on the way is missing.
uint64_t* FindWord(void* const& root, uintptr_t address, uint64_t& mask)
{
    if ((address >> MemoryPresenceTable::kAddressBits) != 0)
        return nullptr;
    const uintptr_t granule = address >> MemoryPresenceTable::kGranuleBits;
    void* node = Slot(const_cast<void*&>(root)).load(std::memory_order_acquire);
    for (int level = 0; level < kLevels - 1 && node != nullptr; ++level)
        node = Slot(static_cast<void**>(node)[IndexAt(granule, level)]).load(std::memory_order_acquire);
    if (node == nullptr)
        return nullptr;
    const size_t bit = IndexAt(granule, kLevels - 1);
    mask = uint64_t(1) << (bit & 63);
    return &static_cast<uint64_t*>(node)[bit >> 6];
}

void FreeNode(void* node, int level)
{
    if (node == nullptr)
        return;
    if (level < kLevels - 1)
    {
        void** children = static_cast<void**>(node);
        for (size_t i = 0; i < MemoryPresenceTable::kFanOut; ++i)
            FreeNode(children[i], level + 1);
    }
    LowLevelAllocator::Free(node);
}

size_t NodeBytes(const void* node, int level)
{
    if (node == nullptr)
        return 0;
    if (level == kLevels - 1)
        return MemoryPresenceTable::kLeafBytes;
    size_t bytes = MemoryPresenceTable::kNodeBytes;
    void* const* children = static_cast<void* const*>(node);
    for (size_t i = 0; i < MemoryPresenceTable::kFanOut; ++i)
        bytes += NodeBytes(Slot(const_cast<void*&>(children[i])).load(std::memory_order_acquire), level + 1);
    return bytes;
}
} // namespace

MemoryPresenceTable::~MemoryPresenceTable()
{
    FreeNode(m_Root, 0);
}

bool MemoryPresenceTable::Mark(const void* address, size_t& newNodeBytes)
{
    newNodeBytes = 0;
    const uintptr_t value = reinterpret_cast<uintptr_t>(address);
    if ((value >> kAddressBits) != 0)
        return false;
    const uintptr_t granule = value >> kGranuleBits;
    void** slot = &m_Root;
    for (int level = 0; level < kLevels; ++level)
    {
        const size_t bytes = level == kLevels - 1 ? kLeafBytes : kNodeBytes;
        void* node = GetOrCreate(*slot, bytes, newNodeBytes);
        if (node == nullptr)
            return false;
        if (level == kLevels - 1)
        {
            const size_t bit = IndexAt(granule, level);
            Word(static_cast<uint64_t*>(node)[bit >> 6]).fetch_or(uint64_t(1) << (bit & 63), std::memory_order_release);
            return true;
        }
        slot = &static_cast<void**>(node)[IndexAt(granule, level)];
    }
    return false;
}

void MemoryPresenceTable::Clear(const void* address)
{
    uint64_t mask = 0;
    if (uint64_t* word = FindWord(m_Root, reinterpret_cast<uintptr_t>(address), mask))
        Word(*word).fetch_and(~mask, std::memory_order_release);
}

bool MemoryPresenceTable::TestAndClear(const void* address)
{
    uint64_t mask = 0;
    uint64_t* word = FindWord(m_Root, reinterpret_cast<uintptr_t>(address), mask);
    return word != nullptr && (Word(*word).fetch_and(~mask, std::memory_order_acq_rel) & mask) != 0;
}

bool MemoryPresenceTable::Contains(const void* address) const
{
    uint64_t mask = 0;
    const uint64_t* word = FindWord(m_Root, reinterpret_cast<uintptr_t>(address), mask);
    return word != nullptr && (Word(*const_cast<uint64_t*>(word)).load(std::memory_order_acquire) & mask) != 0;
}

size_t MemoryPresenceTable::GetNodeBytes() const
{
    return NodeBytes(Slot(const_cast<void*&>(m_Root)).load(std::memory_order_acquire), 0);
}
} // namespace Tarne
