#pragma once
// References and arrays inside relocatable blobs. An OffsetPtr is the distance from its own
// address to its target (0: null), 8 bytes wherever it is stored; the target's address is computed
// on every use and never kept, so a blob copied byte for byte stays valid. The first word is the
// distance as a signed 32-bit value; the second word, the slot older writers kept an address in,
// is 0 for every distance that fits and otherwise carries the distance's upper part, so run-time
// structures whose blocks lie far apart (separate heaps, sanitizer size classes) stay linked.
// Written blobs keep their targets close: their second words are always 0.

#include <cstddef>
#include <cstdint>

namespace velkado
{
template <class T>
class OffsetPtr
{
public:
    OffsetPtr() = default;
    // Copies refer to the same target from their own address.
    OffsetPtr(const OffsetPtr& other) { Set(other.Get()); }
    OffsetPtr& operator=(const OffsetPtr& other)
    {
        Set(other.Get());
        return *this;
    }
    OffsetPtr& operator=(T* target)
    {
        Set(target);
        return *this;
    }

    bool IsNull() const { return m_Offset == 0 && m_High == 0; }
    T* Get() const
    {
        if (IsNull())
            return nullptr;
        const int64_t distance = int64_t(m_Offset) + int64_t(uint64_t(uint32_t(m_High)) << 32);
        return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(this) + static_cast<intptr_t>(distance));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    int32_t GetOffset() const { return m_Offset; }

    // False only for a target at the reference's own address, which no structure has.
    bool Set(T* target)
    {
        m_Offset = 0;
        m_High = 0;
        if (target == nullptr)
            return true;
        const int64_t distance = int64_t(reinterpret_cast<intptr_t>(target) - reinterpret_cast<intptr_t>(this));
        if (distance == 0)
            return false;
        m_Offset = static_cast<int32_t>(static_cast<uint32_t>(uint64_t(distance)));
        m_High = static_cast<int32_t>((distance - int64_t(m_Offset)) >> 32);
        return true;
    }

private:
    int32_t m_Offset = 0;
    int32_t m_High = 0;
};

static_assert(sizeof(OffsetPtr<int>) == 8 && alignof(OffsetPtr<int>) == 4);

// A count and the first of that many contiguous elements (null when the count is 0).
template <class T>
struct BlobArray
{
    uint32_t count = 0;
    OffsetPtr<T> data;

    T* begin() const { return data.Get(); }
    T* end() const { return data.Get() + count; }
    T& operator[](size_t i) const { return data.Get()[i]; }
};

static_assert(sizeof(BlobArray<int>) == 12 && alignof(BlobArray<int>) == 4);

// A fixed-capacity array stored inline: the count and Capacity slots.
template <class T, uint32_t Capacity>
struct StaticArray
{
    static constexpr uint32_t kCapacity = Capacity;
    uint32_t count = 0;
    T items[Capacity];

    T& operator[](size_t i) { return items[i]; }
    const T& operator[](size_t i) const { return items[i]; }
};
} // namespace velkado
