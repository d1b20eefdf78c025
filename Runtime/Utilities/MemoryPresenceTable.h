#pragma once
// Marks the block addresses an allocator handed out, at 16-byte granularity over the 48-bit user
// address space, so that "is this mine?" is two dependent loads for any pointer at all. A
// directory of one leaf pointer per GiB of address space (2^18 entries, 2 MiB) selects a leaf of
// one byte per 32-byte cell of that GiB (32 MiB). Both are reserved address space that the system
// commits a page at a time on first write, so the table costs 1/32 of the address span its blocks
// occupy, and only committed pages count as the table's bytes.
//
// A cell's byte names which of its two 16-byte granules holds a live block's address (1 or 2), or
// none (0). Callers keep live blocks at least 32 bytes apart (16-aligned blocks of at least 17
// bytes: the header allocators put a prefix and header ahead of the user bytes, the plain C
// library allocator asks for 17 bytes at least). So a cell belongs to one live block alone and
// marking it and taking the mark back are plain stores, where a bitmap word shared with
// neighbouring blocks would need a locked update on every allocation and free. A block is freed
// once by one thread; two threads freeing it at once is a double free that no mark makes safe (the
// address may already be handed out again), so the table pays no locked clear for it. Leaves are
// created on first use and kept until the table is destroyed, so a lookup never races with a leaf
// being released. The lookups are inline: they sit on every allocation and free of the default
// labels.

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
    // otherwise, and Mark must be used.
    bool TryMarkCommitted(const void* address)
    {
        const uintptr_t value = reinterpret_cast<uintptr_t>(address);
        Leaf* leaf = FindLeaf(value);
        if (leaf == nullptr) [[unlikely]]
            return false;
        const size_t index = CellIndex(value);
        const size_t page = index / kPageBytes;
        if ((PageMask(leaf->pages[page / 64]).load(std::memory_order_relaxed) & PageBit(page)) == 0) [[unlikely]]
            return false;
        Cell(leaf->cells[index]).store(CellValue(value), std::memory_order_release);
        return true;
    }
    void Clear(const void* address) { TestAndClear(address); }
    // Clears the address's mark and answers whether it was set, so that freeing a block twice on
    // one thread is caught. Only the block's owner clears its cell: no other thread writes it
    // before the block goes back to the C library.
    bool TestAndClear(const void* address)
    {
        const uintptr_t value = reinterpret_cast<uintptr_t>(address);
        Leaf* leaf = FindLeaf(value);
        if (leaf == nullptr)
            return false;
        Cell cell(leaf->cells[CellIndex(value)]);
        const uint8_t expected = CellValue(value);
        // Load first: a pointer that is not ours writes no page the table never committed.
        if (cell.load(std::memory_order_acquire) != expected)
            return false;
        cell.store(0, std::memory_order_release);
        return true;
    }
    bool Contains(const void* address) const
    {
        const uintptr_t value = reinterpret_cast<uintptr_t>(address);
        const Leaf* leaf = FindLeaf(value);
        return leaf != nullptr && Cell(const_cast<uint8_t&>(leaf->cells[CellIndex(value)]))
                                          .load(std::memory_order_acquire) == CellValue(value);
    }
    // Committed bytes of the directory and the leaves, for bookkeeping.
    size_t GetNodeBytes() const { return m_CommittedBytes.load(std::memory_order_relaxed); }

    static constexpr int kAddressBits = 48;
    static constexpr int kGranuleBits = 4;
    static constexpr int kCellBits = 5;
    // Address bits one leaf covers.
    static constexpr int kLeafSpanBits = 30;
    static constexpr size_t kDirectoryEntries = size_t(1) << (kAddressBits - kLeafSpanBits);
    static constexpr size_t kLeafCells = size_t(1) << (kLeafSpanBits - kCellBits);
    static constexpr size_t kPageBytes = 4096;

private:
    static constexpr size_t kLeafPages = kLeafCells / kPageBytes;
    using Cell = std::atomic_ref<uint8_t>;
    using PageMask = std::atomic_ref<uint64_t>;

    // Page 0 holds the commit mask of the cell pages, which start on page 1. Plain memory reached
    // through atomic_ref: it comes zeroed from the system and is never constructed.
    struct Leaf
    {
        uint64_t pages[kLeafPages / 64];
        alignas(kPageBytes) uint8_t cells[kLeafCells];
    };

    static uint64_t PageBit(size_t page) { return uint64_t(1) << (page & 63); }
    static size_t CellIndex(uintptr_t address) { return (address >> kCellBits) & (kLeafCells - 1); }
    // The mark of address's granule in its cell.
    static uint8_t CellValue(uintptr_t address) { return static_cast<uint8_t>(1 + ((address >> kGranuleBits) & 1)); }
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
