#pragma once
// The visitor that reads a class's fields back from bytes. The bytes come from files and
// downloads, so every count and length is checked against the bytes left in the object's range
// before anything is allocated; a count that cannot fit is reported as damage and read as 0.
// Reads past the range yield zeros after one report (CachedReader).

#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/LocalIdentifiers.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tarne
{
class BinaryReadTransfer : public TransferBase<BinaryReadTransfer>
{
public:
    // images: kResourceImageCount pointers ("resG", "res", "resS"), any of them null, or null
    // for none.
    explicit BinaryReadTransfer(uint32_t options = 0, void* userData = nullptr, ResourceImage* const* images = nullptr);

    static constexpr bool IsReading() { return true; }
    CachedReader& GetCachedReader() { return m_Cache; }

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0);
    // A byte count that does not fit in the remaining bytes is reported and read as 0.
    void TransferTypeless(uint32_t* byteCount, const char* name, uint32_t metaFlags = 0);
    // Null data skips the bytes.
    void TransferTypelessData(uint32_t byteCount, void* data, uint32_t metaFlags = 0);
    void Align() { m_Cache.Align(); }

    void ReadInt32(int32_t& value) { m_Cache.Read(value); }
    void ReadFloat(float& value) { m_Cache.Read(value); }
    void ReadFlags32(uint32_t& value) { m_Cache.Read(value); }
    void ReadCount32(int32_t& value) { m_Cache.Read(value); }
    void ReadOffset32(uint32_t& value) { m_Cache.Read(value); }
    void ReadInt16(int16_t& value) { m_Cache.Read(value); }
    void ReadByte(uint8_t& value) { m_Cache.Read(value); }
    void ReadDirect(void* destination, size_t size) { m_Cache.Read(destination, size); }
    // A count for elements of at least minimumElementSize stored bytes each, checked against the
    // remaining bytes; false (reported) and count 0 when it cannot fit.
    bool ReadCheckedCount(int32_t& count, size_t minimumElementSize);

    // The class routine selects an image just before the field stored in it; the field's read
    // clears the selection.
    void SetActiveResourceImage(int index);
    void ClearActiveResourceImage();
    bool HasActiveResourceImage() const { return m_ResourceImageSelected; }
    ResourceImage* GetResourceImage(int index) const;
    // Active image data + offset; null (reported) without an image, for a streamed image, or for a
    // region outside the image.
    const uint8_t* GetResourceImageData(uint32_t offset, uint32_t size);
    // For data streamed later; false (reported) without an active image.
    bool GetResourceImageReference(uint32_t offset, uint32_t size, ResourceImageReference& out);

private:
    template <class Container>
    void ReadContainer(Container& data);
    // Reads the (count or size, offset) pair that stands for a field kept in the active image,
    // and clears the selection.
    void ReadFieldFromResourceImage(size_t elementSize);
    void ReportMissingResourceImage();

    CachedReader m_Cache;
    ResourceImage* m_ActiveResourceImage = nullptr;
    bool m_ResourceImageSelected = false;
    ResourceImage* m_ResourceImages[kResourceImageCount] = {};
};

template <class T>
void BinaryReadTransfer::Transfer(T& data, const char*, uint32_t)
{
    using Traits = SerializeTraits<T>;
    if constexpr (Traits::kKind == SerializeKind::Basic)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            uint8_t stored;
            m_Cache.Read(stored);
            data = stored != 0;
        }
        else
        {
            m_Cache.Read(data);
        }
    }
    else if constexpr (Traits::kKind == SerializeKind::String)
    {
        if (m_ResourceImageSelected)
        {
            ReadFieldFromResourceImage(1);
            return;
        }
        int32_t length;
        ReadCheckedCount(length, 1);
        data.resize(static_cast<size_t>(length));
        ReadDirect(data.data(), data.size());
        Align();
    }
    else if constexpr (Traits::kKind == SerializeKind::Container)
    {
        if (m_ResourceImageSelected)
        {
            ReadFieldFromResourceImage(sizeof(ContainerElementType<T>));
            return;
        }
        ReadContainer(data);
    }
    else if constexpr (Traits::kKind == SerializeKind::Reference)
    {
        int32_t first, second;
        ReadInt32(first);
        ReadInt32(second);
        if (HasOption(TransferOptionFileIDs))
            Traits::SetInstanceID(data, LocalIdentifierToInstanceID({first, second}));
        else
            Traits::SetInstanceID(data, first);
    }
    else if constexpr (Traits::kIsMemoryBlittable)
    {
        // Value types whose memory is their stored form move in one piece.
        m_Cache.Read(data);
    }
    else
    {
        Traits::Transfer(data, *this);
    }
}

template <class Container>
void BinaryReadTransfer::ReadContainer(Container& data)
{
    using Traits = SerializeTraits<Container>;
    using Element = ContainerElementType<Container>;
    int32_t count;
    ReadCheckedCount(count, SerializeTraits<Element>::kMinimumStoredSize);
    if constexpr (Traits::kIsResizable)
    {
        data.resize(static_cast<size_t>(count));
        if constexpr (SerializeTraits<Element>::kIsMemoryBlittable && requires { data.data(); })
        {
            ReadDirect(data.data(), data.size() * sizeof(Element));
        }
        else
        {
            for (auto& element : data)
                Transfer(element, "data");
        }
    }
    else
    {
        data.clear();
        for (int32_t i = 0; i < count; ++i)
        {
            Element element{};
            Transfer(element, "data");
            data.insert(data.end(), std::move(element));
        }
    }
    if constexpr (Traits::kAlignsAfter)
        Align();
}
} // namespace Tarne
