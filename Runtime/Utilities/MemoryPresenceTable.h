#pragma once
// One byte per 16-byte granule of the 48-bit user address space, marking the block addresses an
// allocator handed out, so that "is this mine?" is two dependent loads for any pointer at all.
// A directory of one leaf pointer per GiB of address space (2^18 entries, 2 MiB) selects a leaf
// whose 2^26 bytes (64 MiB) cover that GiB. Both are reserved address space that the system
// commits a page at a time on first write, so the table costs 1/16 of the address span its blocks
// occupy, and only committed pages count as the table's bytes.
//
// A byte rather than a bit: blocks are at least 16-aligned, so a granule's byte belongs to one
// live block alone and marking it is a plain store, where a bitmap word shared with neighbouring
// blocks would need a locked update on every allocation. Only taking a mark back is a locked
// exchange, so that of two threads freeing one block exactly one wins. Leaves are created on
// first use and kept until the table is destroyed, so a lookup never races with a leaf being
// released. The lookups are inline: they sit on every allocation and free of the default labels.

#include <atomic>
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

    // False when the address lies above the covered space or the table could not grow; the caller
    // must not hand the block out then. newNodeBytes receives the bytes the table committed for it.
    bool Mark(const void* address, size_t& newNodeBytes)
    {
        newNodeBytes = 0;
        return TryMarkCommitted(address) || MarkGrowing(address, newNodeBytes);
    }
    // Mark for an address whose leaf and page are already counted; false (nothing done)
    // otherwise, and Mark must be used. address is at least 16-aligned.
    bool TryMarkCommitted(const void* address)
    {
        const uintptr_t value = reinterpret_cast<uintptr_t>(address);
        Leaf* leaf = FindLeaf(value);
        if (leaf == nullptr) [[unlikely]]
            return false;
        const size_t index = GranuleIndex(value);
        const size_t page = index / kPageBytes;
        if ((PageMask(leaf->pages[page / 64]).load(std::memory_order_relaxed) & PageBit(page)) == 0) [[unlikely]]
            return false;
        Granule(leaf->granules[index]).store(1, std::memory_order_release);
        return true;
    }
    void Clear(const void* address) { TestAndClear(address); }
    // Clears the address's bit and answers whether it was set: of two threads racing to free one
    // block, exactly one sees true.
    bool TestAndClear(const void* address)
    {
        const uintptr_t value = reinterpret_cast<uintptr_t>(address);
        Leaf* leaf = FindLeaf(value);
        if (leaf == nullptr)
            return false;
        Granule granule(leaf->granules[GranuleIndex(value)]);
        // A plain load first: a pointer that is not ours costs no locked operation, and no write to
        // a page the table never committed.
        return granule.load(std::memory_order_acquire) != 0 && granule.exchange(0, std::memory_order_acq_rel) != 0;
    }
    bool Contains(const void* address) const
    {
        const uintptr_t value = reinterpret_cast<uintptr_t>(address);
        const Leaf* leaf = FindLeaf(value);
        return leaf != nullptr &&
               Granule(const_cast<uint8_t&>(leaf->granules[GranuleIndex(value)])).load(std::memory_order_acquire) != 0;
    }
    // Committed bytes of the directory and the leaves, for bookkeeping.
    size_t GetNodeBytes() const { return m_CommittedBytes.load(std::memory_order_relaxed); }

    static constexpr int kAddressBits = 48;
    static constexpr int kGranuleBits = 4;
    // Address bits one leaf covers.
    static constexpr int kLeafSpanBits = 30;
    static constexpr size_t kDirectoryEntries = size_t(1) << (kAddressBits - kLeafSpanBits);
    static constexpr size_t kLeafGranules = size_t(1) << (kLeafSpanBits - kGranuleBits);
    static constexpr size_t kPageBytes = 4096;

private:
    static constexpr size_t kLeafPages = kLeafGranules / kPageBytes;
    using Granule = std::atomic_ref<uint8_t>;
    using PageMask = std::atomic_ref<uint64_t>;

    // Page 0 holds the commit mask of the granule pages, which start on page 1. Plain memory
    // reached through atomic_ref: it comes zeroed from the system and is never constructed.
    struct Leaf
    {
        uint64_t pages[kLeafPages / 64];
        alignas(kPageBytes) uint8_t granules[kLeafGranules];
    };

    static uint64_t PageBit(size_t page) { return uint64_t(1) << (page & 63); }
    static size_t GranuleIndex(uintptr_t address) { return (address >> kGranuleBits) & (kLeafGranules - 1); }
    // Null when the address is outside the space or its leaf does not exist.
    Leaf* FindLeaf(uintptr_t address) const
    {
        Leaf** directory = m_Directory.load(std::memory_order_acquire);
        if ((address >> kAddressBits) != 0 || directory == nullptr)
            return nullptr;
        return std::atomic_ref<Leaf*>(directory[address >> kLeafSpanBits]).load(std::memory_order_acquire);
    }
    // Mark, creating the leaf and counting the page as needed.
    bool MarkGrowing(const void* address, size_t& newNodeBytes);
    Leaf* GetOrCreateLeaf(uintptr_t address, size_t& newNodeBytes);
    // Counts page as committed the first time any caller asks; answers the bytes counted.
    static size_t CommitPage(uint64_t* pageMask, size_t page);

    // Leaf pointers, accessed atomically; null until the first mark.
    std::atomic<Leaf**> m_Directory{nullptr};
    std::atomic<size_t> m_CommittedBytes{0};
    // Bit i: page i of the directory holds a leaf pointer. Accessed atomically.
    uint64_t m_DirectoryPages[kDirectoryEntries * sizeof(void*) / kPageBytes / 64] = {};
};
} // namespace Tarne
