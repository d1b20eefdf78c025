#pragma once
// References and arrays inside relocatable blobs. An OffsetPtr is the distance from its own
// address to its target (0: null) and an unused word, 8 bytes wherever it is stored; the target's
// address is computed on every use and never kept, so a blob copied byte for byte stays valid.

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

    bool IsNull() const { return m_Offset == 0; }
    T* Get() const
    {
        if (m_Offset == 0)
            return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(this) + static_cast<intptr_t>(m_Offset));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    int32_t GetOffset() const { return m_Offset; }

    // A target further than a 32-bit distance (blocks of an arena far apart in the address space)
    // cannot be expressed: the reference becomes null and Set says so.
    bool Set(T* target)
    {
        m_Offset = 0;
        if (target == nullptr)
            return true;
        const intptr_t distance = reinterpret_cast<intptr_t>(target) - reinterpret_cast<intptr_t>(this);
        if (distance < INT32_MIN || distance > INT32_MAX || distance == 0)
            return false;
        m_Offset = static_cast<int32_t>(distance);
        return true;
    }

private:
    int32_t m_Offset = 0;
    uint32_t m_Unused = 0; // the slot older writers kept a 32-bit address in; always 0 here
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
