#pragma once
// The stable instance ids of stored objects: every (serialized file index, path id) pair gets a
// positive even id the first time it is named, so that a reference read from a file can name an
// object that is not loaded yet. A preallocated range gives one file's ids by arithmetic
// (start + 2 x path id) without storing them; a level's scene objects load that way.

#include "Runtime/Utilities/MemoryPool.h"

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <vector>

namespace Tarne
{
struct SerializedObjectIdentifier
{
    int32_t serializedFileIndex = -1;
    int32_t localIdentifierInFile = 0;
    friend auto operator<=>(const SerializedObjectIdentifier&, const SerializedObjectIdentifier&) = default;
};

// Container nodes from a "Remapper pool" of 16384-byte blocks, one pool per node type and
// container; anything but single nodes comes from the heap.
template <class T>
class RemapperPoolAllocator
{
public:
    using value_type = T;

    RemapperPoolAllocator() : m_Pool(MakePool()) {}
    RemapperPoolAllocator(const RemapperPoolAllocator&) = default;
    template <class U>
    RemapperPoolAllocator(const RemapperPoolAllocator<U>&) : m_Pool(MakePool())
    {
    }

    T* allocate(size_t count)
    {
        void* block = count == 1 ? m_Pool->Allocate() : ::operator new(count * sizeof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t count)
    {
        if (count == 1)
            m_Pool->Deallocate(block);
        else
            ::operator delete(block);
    }
    bool operator==(const RemapperPoolAllocator& other) const { return m_Pool == other.m_Pool; }

private:
    static std::shared_ptr<MemoryPool> MakePool()
    {
        return std::make_shared<MemoryPool>(false, "Remapper pool", static_cast<int>(sizeof(T)), 16384,
                                            kMemSerialization);
    }

    std::shared_ptr<MemoryPool> m_Pool;
};

class Remapper
{
public:
    // GetOrCreateInstanceID's answer when no id can be given (no file, ids exhausted).
    static constexpr int kNoInstanceID = 0;

    // File -1 gives 0. A new pair gets the highest id + 2; once ids run out, 0 (reported).
    int GetOrCreateInstanceID(SerializedObjectIdentifier identifier);
    // False (and {-1, 0}) for an unknown id.
    bool InstanceIDToSerializedObjectIdentifier(int instanceID, SerializedObjectIdentifier& out) const;
    // Appends the removed ids.
    void RemoveCompleteFile(int serializedFileIndex, std::vector<int>& removedIDs);
    void RemoveInstanceID(int instanceID);
    // The ids stored for one file, in path id order.
    void GetInstanceIDsOfFile(int serializedFileIndex, std::vector<int>& out) const;

    // Reserves start .. start + 2 x highestPathID for the file and makes it the active range;
    // false (reported) when the range would run past the largest id. One range at a time.
    bool PreallocateRange(int serializedFileIndex, int32_t highestPathID, int& start);
    void ClearPreallocatedRange();
    bool IsInPreallocatedRange(int instanceID) const
    {
        return m_RangeFile != -1 && instanceID >= m_RangeStart && instanceID <= m_RangeEnd;
    }

    int GetHighestInstanceID() const { return m_HighestInstanceID; }
    // After the global managers are loaded: stored objects start at 10000 at the lowest.
    void ReserveLowInstanceIDs();

private:
    using IdentifierToID = std::map<SerializedObjectIdentifier, int, std::less<SerializedObjectIdentifier>,
                                    RemapperPoolAllocator<std::pair<const SerializedObjectIdentifier, int>>>;
    using IDToIdentifier = std::map<int, SerializedObjectIdentifier, std::less<int>,
                                    RemapperPoolAllocator<std::pair<const int, SerializedObjectIdentifier>>>;

    IdentifierToID m_IdentifierToID;
    IDToIdentifier m_IDToIdentifier;
    int m_HighestInstanceID = 0;
    int m_RangeStart = 0;
    int m_RangeEnd = 0;
    int m_RangeFile = -1; // -1 while no range is active
};
} // namespace Tarne
