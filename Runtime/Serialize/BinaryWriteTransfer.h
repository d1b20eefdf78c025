/*
 * Turns fields into bytes by choosing, at compile time, one branch of Transfer from the
 * SerializeTraits of each type. Composite types go through their traits' own routine, which
 * receives this visitor and comes back with the members, while containers recurse through
 * WriteContainer. All the output goes to one CachedWriter in call order. Field names and flags are
 * not stored, so the branches have to keep the same sizes and order as those of
 * BinaryReadTransfer.
 */
#pragma once
// The visitor that writes a class's fields as bytes: little-endian values in field order, no
// framing, zero padding only where the routine aligns (and after strings and byte arrays).

#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/LocalIdentifiers.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tarne
{
class BinaryWriteTransfer : public TransferBase<BinaryWriteTransfer>
{
public:
    // The build target of the written data; -2 is the running platform.
    static constexpr int kRunningPlatform = -2;

    explicit BinaryWriteTransfer(uint32_t options = 0, void* userData = nullptr)
        : TransferBase(options, userData)
    {
    }

    // Constexpr, so a class routine can choose its writing path at compile time.
    static constexpr bool IsWriting() { return true; }
    CachedWriter& GetCachedWriter() { return m_Cache; }
    int GetTargetPlatform() const { return m_TargetPlatform; }

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0);
    // Writes only the length of a raw block; the bytes follow through TransferTypelessData, which
    // stores no length of its own.
    void TransferTypeless(uint32_t* byteCount, const char*, uint32_t = 0) { WriteCount32(*byteCount); }
    void TransferTypelessData(uint32_t byteCount, const void* data, uint32_t = 0)
    {
        m_Cache.Write(data, byteCount);
        Align();
    }
    // Padding depends on the position in the output, so a reader has to align at the same points.
    void Align() { m_Cache.Align(); }

    // The named writers fix the stored width through their parameter type: an int passed to
    // WriteInt16 takes 2 bytes, one passed to WriteInt32 takes 4.
    void WriteInt32(int32_t value) { m_Cache.Write(value); }
    void WriteFloat(float value) { m_Cache.Write(value); }
    void WriteFlags32(uint32_t value) { m_Cache.Write(value); }
    void WriteCount32(int32_t value) { m_Cache.Write(value); }
    void WriteUInt32(uint32_t value) { m_Cache.Write(value); }
    void WriteInt16(int16_t value) { m_Cache.Write(value); }
    void WriteByte(uint8_t value) { m_Cache.Write(value); }
    void WriteChar(char value) { m_Cache.Write(value); }
    void WriteDirect(const void* data, size_t size) { m_Cache.Write(data, size); }

private:
    template <class Container>
    void WriteContainer(Container& data);

    CachedWriter m_Cache;
    int m_TargetPlatform = kRunningPlatform;
};

template <class T>
void BinaryWriteTransfer::Transfer(T& data, const char*, uint32_t)
{
    using Traits = SerializeTraits<T>;
    // The order of the tests matters: the kind is settled first, and the blittable test applies
    // only to types that are none of the four named kinds.
    if constexpr (Traits::kKind == SerializeKind::Basic)
    {
        // A bool is stored as one byte holding exactly 0 or 1, whatever the compiler's own size
        // for bool.
        if constexpr (std::is_same_v<T, bool>)
            m_Cache.Write(static_cast<uint8_t>(data ? 1 : 0));
        else
            m_Cache.Write(data);
    }
    else if constexpr (Traits::kKind == SerializeKind::String)
    {
        // The size is counted in bytes, not characters, and no terminator is written: "abc" gives
        // the 4-byte count 3, then three bytes, then any padding.
        WriteCount32(static_cast<int32_t>(data.size()));
        m_Cache.Write(data.data(), data.size());
        Align();
    }
    else if constexpr (Traits::kKind == SerializeKind::Container)
    {
        WriteContainer(data);
    }
    else if constexpr (Traits::kKind == SerializeKind::Reference)
    {
        const int instanceID = Traits::GetInstanceID(data);
        // Both branches write two 32-bit values, so a reference takes 8 bytes with or without the
        // option, and the reader can always read a pair.
        if (HasOption(TransferOptionFileIDs))
        {
            const LocalIdentifier local = InstanceIDToLocalIdentifier(instanceID);
            WriteInt32(local.fileID);
            WriteInt32(local.pathID);
        }
        else
        {
            WriteInt32(instanceID);
            // Fills the second slot; without the file ID option the reader consumes this value and
            // ignores it.
            WriteInt32(0);
        }
    }
    else if constexpr (Traits::kIsMemoryBlittable)
    {
        // Value types whose memory is their stored form move in one piece.
        m_Cache.Write(data);
    }
    else
    {
        // The traits call Transfer again for the parts of the value, so nested types unfold in
        // place with nothing written around them.
        Traits::Transfer(data, *this);
    }
}

template <class Container>
void BinaryWriteTransfer::WriteContainer(Container& data)
{
    using Traits = SerializeTraits<Container>;
    using Element = ContainerElementType<Container>;
    // Written for an empty container too, as the reader always begins with a count.
    WriteCount32(static_cast<int32_t>(data.size()));
    // One block copy needs both conditions: elements whose memory equals their stored form, and a
    // data() pointer to contiguous storage. Three floats in a vector become the count 3 and 12
    // bytes in a single write.
    if constexpr (SerializeTraits<Element>::kIsMemoryBlittable && requires { data.data(); })
    {
        m_Cache.Write(data.data(), data.size() * sizeof(Element));
    }
    else
    {
        for (auto& element : data)
        {
            // Set and map elements are const; writing does not modify them.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(element)>, Element>)
            {
                // Transfer takes a non-const reference because reading and writing share its
                // signature.
                Transfer(const_cast<Element&>(element), "data");
            }
            else
            {
                // Taken when iteration yields another type than Element, such as a proxy object or
                // a pair whose key is const. Transfer has to be instantiated for Element itself,
                // so the value is converted into a local first.
                Element copy(element);
                Transfer(copy, "data");
            }
        }
    }
    // The reader tests the same trait after its elements; both sides must agree or the fields that
    // follow shift.
    if constexpr (Traits::kAlignsAfter)
        Align();
}
} // namespace Tarne
