#pragma once
// Transfers of blob parts. In the stream an OffsetPtr is replaced by its target's fields and a blob
// array by its count and elements; reading allocates both from the allocator that the owner hands
// the transfer for the duration of the blob (BlobAllocatorScope), with the stream's counts, which
// the reader has bounded by the bytes left.

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Velkado/Memory.h"
#include "Runtime/Velkado/OffsetPtr.h"

#include <cstddef>
#include <cstdint>

namespace velkado
{
// Puts the blob's allocator into the transfer's user slot and gives the slot back afterwards.
template <class TransferFunction>
class BlobAllocatorScope
{
public:
    BlobAllocatorScope(TransferFunction& transfer, memory::Allocator& allocator)
        : m_Transfer(transfer), m_Saved(transfer.GetUserData())
    {
        transfer.SetUserData(&allocator);
    }
    ~BlobAllocatorScope() { m_Transfer.SetUserData(m_Saved); }
    BlobAllocatorScope(const BlobAllocatorScope&) = delete;
    BlobAllocatorScope& operator=(const BlobAllocatorScope&) = delete;

private:
    TransferFunction& m_Transfer;
    void* m_Saved;
};

template <class TransferFunction>
memory::Allocator& BlobAllocatorOf(TransferFunction& transfer)
{
    return *static_cast<memory::Allocator*>(transfer.GetUserData());
}

// A blob array (or a count and an OffsetPtr kept as separate fields) seen as a resizable
// container: a new count takes a new block (the old one stays with its arena).
template <class T>
class BlobArrayField
{
public:
    using value_type = T;
    BlobArrayField(BlobArray<T>& array, memory::Allocator& allocator)
        : m_Count(array.count), m_Data(array.data), m_Allocator(allocator)
    {
    }
    BlobArrayField(uint32_t& count, OffsetPtr<T>& data, memory::Allocator& allocator)
        : m_Count(count), m_Data(data), m_Allocator(allocator)
    {
    }

    size_t size() const { return m_Count; }
    T* data() { return m_Data.Get(); }
    T* begin() { return m_Data.Get(); }
    T* end() { return m_Data.Get() + m_Count; }
    void resize(size_t count)
    {
        if (count == m_Count)
            return;
        T* items = memory::AllocateArray<T>(m_Allocator, count);
        const bool reachable = m_Data.Set(items);
        m_Count = items != nullptr && reachable ? static_cast<uint32_t>(count) : 0;
    }

private:
    uint32_t& m_Count;
    OffsetPtr<T>& m_Data;
    memory::Allocator& m_Allocator;
};

// A fixed-capacity inline array seen as a container for writing, type trees and remapping.
template <class T, uint32_t Capacity>
class StaticArrayField
{
public:
    using value_type = T;
    explicit StaticArrayField(StaticArray<T, Capacity>& array) : m_Array(array) {}
    size_t size() const { return m_Array.count < Capacity ? m_Array.count : Capacity; }
    T* data() { return m_Array.items; }
    T* begin() { return m_Array.items; }
    T* end() { return m_Array.items + size(); }
    void resize(size_t count) { m_Array.count = static_cast<uint32_t>(count < Capacity ? count : Capacity); }

private:
    StaticArray<T, Capacity>& m_Array;
};

template <class TransferFunction, class T>
void TransferBlobArray(TransferFunction& transfer, BlobArray<T>& array, const char* name)
{
    BlobArrayField<T> field(array, BlobAllocatorOf(transfer));
    transfer.Transfer(field, name);
}

// A count and its elements kept in two named fields of the structure; the stream holds them as
// one array.
template <class TransferFunction, class T>
void TransferCountedArray(TransferFunction& transfer, uint32_t& count, OffsetPtr<T>& data, const char* name)
{
    BlobArrayField<T> field(count, data, BlobAllocatorOf(transfer));
    transfer.Transfer(field, name);
}

// The stream holds the count and that many elements; only the capacity's worth is kept, the rest
// is read past.
template <class TransferFunction, class T, uint32_t Capacity>
void TransferStaticArray(TransferFunction& transfer, StaticArray<T, Capacity>& array, const char* name)
{
    if constexpr (TransferFunction::IsReading())
    {
        int32_t count = 0;
        transfer.ReadCheckedCount(count, Tarne::SerializeTraits<T>::kMinimumStoredSize);
        const uint32_t stored = static_cast<uint32_t>(count);
        array.count = stored < Capacity ? stored : Capacity;
        for (uint32_t i = 0; i < array.count; ++i)
            transfer.Transfer(array.items[i], "data");
        for (uint32_t i = array.count; i < stored; ++i)
        {
            T skipped{};
            transfer.Transfer(skipped, "data");
        }
    }
    else
    {
        StaticArrayField<T, Capacity> field(array);
        transfer.Transfer(field, name);
    }
}

// The target of an OffsetPtr, made (default-initialised) when the reference is null.
template <class T>
class OffsetPtrField
{
public:
    static constexpr std::string_view kTypeName = "OffsetPtr";
    OffsetPtrField(OffsetPtr<T>& pointer, memory::Allocator& allocator) : m_Pointer(pointer), m_Allocator(allocator) {}

    T* Resolve()
    {
        if (m_Pointer.IsNull())
            m_Pointer = memory::AllocateObject<T>(m_Allocator);
        return m_Pointer.Get();
    }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if (T* target = Resolve())
            transfer.Transfer(*target, "data");
    }

private:
    OffsetPtr<T>& m_Pointer;
    memory::Allocator& m_Allocator;
};

// The stream holds the target in place of the reference; type trees show an "OffsetPtr" node.
template <class TransferFunction, class T>
void TransferOffsetPtr(TransferFunction& transfer, OffsetPtr<T>& pointer, const char* name)
{
    OffsetPtrField<T> field(pointer, BlobAllocatorOf(transfer));
    if constexpr (TransferFunction::IsBuildingTypeTree())
        transfer.Transfer(field, name);
    else if (T* target = field.Resolve())
        transfer.Transfer(*target, name);
}
} // namespace velkado

namespace Tarne
{
template <class T>
struct SerializeTraits<velkado::BlobArrayField<T>> : ContainerSerializeTraits<velkado::BlobArrayField<T>, T, true>
{
    static std::string_view GetTypeString() { return "vector"; }
};
// An array of references: each element is its target's fields.
template <class T>
struct SerializeTraits<velkado::OffsetPtr<T>>
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    // Every target type stores at least one 32-bit word.
    static constexpr int kMinimumStoredSize = 4;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kIsMemoryBlittable = false;
    static std::string_view GetTypeString() { return "OffsetPtr"; }
    template <class TransferFunction>
    static void Transfer(velkado::OffsetPtr<T>& data, TransferFunction& transfer)
    {
        velkado::TransferOffsetPtr(transfer, data, "data");
    }
};
template <class T, uint32_t Capacity>
struct SerializeTraits<velkado::StaticArrayField<T, Capacity>>
    : ContainerSerializeTraits<velkado::StaticArrayField<T, Capacity>, T, true>
{
    static std::string_view GetTypeString() { return "staticvector"; }
};
} // namespace Tarne
