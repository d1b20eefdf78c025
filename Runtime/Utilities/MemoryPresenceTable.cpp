/*
 * Records addresses in a two-level table: a directory of leaf pointers, and leaves whose cells
 * hold a value derived from the address. Both levels are reserved as address space and filled in
 * without locks, with compare-and-swap deciding which thread's reservation is kept. Page masks
 * note which pages have been written, so that the memory really used can be counted and teardown
 * can skip untouched parts.
 */
#include "Runtime/Utilities/MemoryPresenceTable.h"

#include <sys/mman.h>

namespace Tarne
{
namespace
{
constexpr size_t kDirectoryBytes = MemoryPresenceTable::kDirectoryEntries * sizeof(void*);
constexpr size_t kEntriesPerPage = MemoryPresenceTable::kPageBytes / sizeof(void*);

// Address space the system backs with zeroed pages on first touch; not counted against the
// commit limit.
void* Reserve(size_t bytes)
{
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

void Unreserve(void* memory, size_t bytes)
{
    if (memory != nullptr)
        munmap(memory, bytes);
}
} // namespace

// Must not overlap with marking: a new leaf becomes visible before its directory page's bit is
// set, and the walk below relies on those bits.
MemoryPresenceTable::~MemoryPresenceTable()
{
    Leaf** directory = m_Directory.load(std::memory_order_acquire);
    if (directory == nullptr)
        return;
    for (size_t page = 0; page < kDirectoryBytes / kPageBytes; ++page)
    {
        // Untouched directory pages hold no leaf; reading them would only fault in zero pages.
        if ((m_DirectoryPages[page / 64] & PageBit(page)) == 0)
            continue;
        for (size_t entry = page * kEntriesPerPage; entry < (page + 1) * kEntriesPerPage; ++entry)
            Unreserve(directory[entry], sizeof(Leaf));
    }
    Unreserve(directory, kDirectoryBytes);
}

// Returns kPageBytes to the one caller that sets the bit first and 0 to every other, so racing
// threads count a page once. Page 70 is kept in mask word 70 / 64 = 1.
size_t MemoryPresenceTable::CommitPage(uint64_t* pageMask, size_t page)
{
    const uint64_t bit = PageBit(page);
    return (PageMask(pageMask[page / 64]).fetch_or(bit, std::memory_order_relaxed) & bit) != 0 ? 0 : kPageBytes;
}

// Concurrent creators race with a CAS; the loser gives its reservation back.
MemoryPresenceTable::Leaf* MemoryPresenceTable::GetOrCreateLeaf(uintptr_t address, size_t& newNodeBytes)
{
    if ((address >> kAddressBits) != 0)
        return nullptr;
    Leaf** directory = m_Directory.load(std::memory_order_acquire);
    if (directory == nullptr)
    {
        Leaf** fresh = static_cast<Leaf**>(Reserve(kDirectoryBytes));
        if (fresh == nullptr)
            return nullptr;
        // On failure the exchange loads the winner's pointer into directory, so the loser carries
        // on with that one.
        if (m_Directory.compare_exchange_strong(directory, fresh, std::memory_order_acq_rel))
            directory = fresh;
        else
            Unreserve(fresh, kDirectoryBytes);
    }
    const size_t entry = address >> kLeafSpanBits;
    // The directory is plain zero-filled memory, hence atomic_ref; an untouched entry reads as
    // null, meaning no leaf yet.
    std::atomic_ref<Leaf*> slot(directory[entry]);
    Leaf* leaf = slot.load(std::memory_order_acquire);
    if (leaf != nullptr)
        return leaf;
    Leaf* fresh = static_cast<Leaf*>(Reserve(sizeof(Leaf)));
    if (fresh == nullptr)
        return nullptr;
    if (!slot.compare_exchange_strong(leaf, fresh, std::memory_order_acq_rel))
    {
        Unreserve(fresh, sizeof(Leaf));
        return leaf;
    }
    // The leaf's mask page is written from now on, the directory page perhaps for the first time.
    const size_t bytes = kPageBytes + CommitPage(m_DirectoryPages, entry / kEntriesPerPage);
    // The first leaf entered on a directory page adds two pages, later ones on the same page add
    // one.
    m_CommittedBytes.fetch_add(bytes, std::memory_order_relaxed);
    newNodeBytes += bytes;
    return fresh;
}

// Adds to newNodeBytes rather than setting it. When it returns false, no cell was written and the
// count is unchanged; marking into a page already in use adds 0.
bool MemoryPresenceTable::MarkGrowing(const void* address, size_t& newNodeBytes)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(address);
    Leaf* leaf = FindLeaf(value);
    if (leaf == nullptr)
    {
        leaf = GetOrCreateLeaf(value, newNodeBytes);
        if (leaf == nullptr)
            return false;
    }
    const size_t index = CellIndex(value);
    const size_t bytes = CommitPage(leaf->pages, index / kPageBytes);
    m_CommittedBytes.fetch_add(bytes, std::memory_order_relaxed);
    newNodeBytes += bytes;
    Cell(leaf->cells[index]).store(CellValue(value), std::memory_order_release);
    return true;
}
} // namespace Tarne
