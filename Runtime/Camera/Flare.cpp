/*
 * Transfers a flare's settings and works out which part of its atlas an image number covers.
 * Elements are transferred field by field or, when a binary reader has a resource image pending,
 * decoded from a block of fixed-size records; both routes must agree on the fields. GetCell passes
 * the layout and a cached half-texel size to GetFlareCell, which is plain arithmetic. A load or a
 * new texture marks that cache stale with -1.
 */
#include "Runtime/Camera/Flare.h"

#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cstdint>
#include <cstring>

namespace Tarne
{
namespace
{
constexpr uint32_t kFlareFieldFlags = kMetaFlagPlainSetting;

template <class T>
T ReadStored(const uint8_t* bytes, size_t offset)
{
    T value;
    // Copied because the record may start at an unaligned address; the bytes keep their order, so
    // this relies on a little-endian machine.
    std::memcpy(&value, bytes + offset, sizeof(T));
    return value;
}

// The element's stored form in an image: its fields in stream order, little-endian.
FlareElement ElementFromStoredBytes(const uint8_t* bytes)
{
    FlareElement element;
    element.m_ImageIndex = ReadStored<uint32_t>(bytes, 0);
    element.m_Position = ReadStored<float>(bytes, 4);
    element.m_Size = ReadStored<float>(bytes, 8);
    element.m_Color = ColorRGBAf(ReadStored<float>(bytes, 12), ReadStored<float>(bytes, 16),
                                 ReadStored<float>(bytes, 20), ReadStored<float>(bytes, 24));
    // Any non-zero byte counts as true. The flags at 28 to 31 end the record at kStoredSize, so a
    // new field must change that size, these offsets and Transfer together.
    element.m_UseLightColor = bytes[28] != 0;
    element.m_Rotate = bytes[29] != 0;
    element.m_Zoom = bytes[30] != 0;
    element.m_Fade = bytes[31] != 0;
    return element;
}
} // namespace

template <class TransferFunction>
void FlareElement::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ImageIndex, "m_ImageIndex", kFlareFieldFlags);
    transfer.Transfer(m_Position, "m_Position", kFlareFieldFlags);
    transfer.Transfer(m_Size, "m_Size", kFlareFieldFlags);
    transfer.Transfer(m_Color, "m_Color", kFlareFieldFlags | kMetaFlagVectorValue);
    transfer.Transfer(m_UseLightColor, "m_UseLightColor");
    transfer.Transfer(m_Rotate, "m_Rotate");
    transfer.Transfer(m_Zoom, "m_Zoom");
    transfer.Transfer(m_Fade, "m_Fade");
}

Flare::Flare(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode) {}

void Flare::Reset()
{
    Super::Reset();
    m_Elements.assign(1, FlareElement());
    m_UseFog = true;
    m_TextureLayout = 0;
}

void Flare::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    m_HalfTexelSize = Vector2f(-1.0f, -1.0f);
}

template <class TransferFunction>
void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture", kFlareFieldFlags);
    transfer.Transfer(m_TextureLayout, "m_TextureLayout", kFlareFieldFlags);
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
    {
        // The result is not looked at: after a refused array the load goes on with m_UseFog.
        if (transfer.HasActiveResourceImage())
            ReadElementsFromResourceImage(transfer);
        else
            transfer.Transfer(m_Elements, "m_Elements", kFlareFieldFlags);
    }
    else
    {
        transfer.Transfer(m_Elements, "m_Elements", kFlareFieldFlags);
    }
    transfer.Transfer(m_UseFog, "m_UseFog");
}

TARNE_IMPLEMENT_TRANSFERS(Flare)

bool Flare::ReadElementsFromResourceImage(BinaryReadTransfer& transfer)
{
    uint32_t count = 0, offset = 0;
    transfer.ReadOffset32(count);
    transfer.ReadOffset32(offset);
    m_Elements.clear();
    // The product in 64 bits; the image checks offset + size in 64 bits against its size.
    const uint64_t bytes = uint64_t(count) * FlareElement::kStoredSize;
    // 134217728 elements make exactly 2^32 bytes, which would wrap to 0 in 32 bits; the limit
    // turns that into null and so into the refusal below.
    const uint8_t* data = bytes <= UINT32_MAX ? transfer.GetResourceImageData(offset, uint32_t(bytes)) : nullptr;
    transfer.ClearActiveResourceImage();
    if (data == nullptr)
    {
        ErrorAtLine(Format("Flare '%s': its %u elements at offset %u do not fit the resource image", GetName(), count,
                           offset),
                    __LINE__, GetInstanceID());
        return false;
    }
    // Reached only with a count that passed the check, so a corrupt one cannot ask for a huge
    // allocation.
    m_Elements.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        m_Elements.push_back(ElementFromStoredBytes(data + size_t(i) * FlareElement::kStoredSize));
    return true;
}

Vector2f Flare::GetHalfTexelSize()
{
    // Computed sizes are never negative, so -1 cannot be mistaken for one. A 256 x 128 texture
    // gives (0.001953125, 0.00390625); the (0, 0) of a missing one is cached too.
    if (m_HalfTexelSize.x == -1.0f)
    {
        const Texture* texture = dynamic_pptr_cast<Texture>(Object::FindObjectInIDMap(m_FlareTexture.GetInstanceID()));
        m_HalfTexelSize = texture != nullptr && texture->GetDataWidth() > 0 && texture->GetDataHeight() > 0
                              ? Vector2f(0.5f / float(texture->GetDataWidth()), 0.5f / float(texture->GetDataHeight()))
                              : Vector2f(0.0f, 0.0f);
    }
    return m_HalfTexelSize;
}

FlareCell Flare::GetCell(uint32_t imageIndex)
{
    return GetFlareCell(m_TextureLayout, imageIndex, GetHalfTexelSize());
}

FlareCell GetFlareCell(int layout, uint32_t imageIndex, const Vector2f& half)
{
    // Pulls each edge half a texel inwards, so that bilinear filtering at the border does not
    // blend in the neighbouring cell.
    const auto inset = [&](float left, float right, float top, float bottom) {
        return FlareCell{left + half.x, right - half.x, top + half.y, bottom - half.y};
    };
    if (layout == 0)
    {
        if (imageIndex == 0)
            return inset(0.0f, 1.0f, 0.0f, 0.5f);
        // Images 1 to 4 share the lower half: image 4 has c = 1 and r = 1, covering 0.5 to 1
        // across and 0.75 to 1 down.
        const float c = float((imageIndex - 1) % 2), r = float((imageIndex - 1) / 2);
        return inset(0.5f * c, 0.5f * c + 0.5f, 0.5f + 0.25f * r, 0.75f + 0.25f * r);
    }
    if (layout == 1)
    {
        switch (imageIndex)
        {
        case 0: return FlareCell{0.0f, 1.0f - half.x, 0.0f, 0.5f - half.y};
        case 1: return FlareCell{0.0f, 0.5f - half.x, 0.5f, 0.75f - half.y};
        case 2: return FlareCell{0.0f, 0.5f - half.x, 0.75f, 1.0f - half.y};
        default: break;
        }
        // The switch has taken 0 to 2, so the unsigned subtraction cannot wrap. Image 6 has c = 1
        // and r = 1, covering 0.75 to 1 across and 0.625 to 0.75 down.
        const float c = float((imageIndex - 3) % 2), r = float((imageIndex - 3) / 2);
        return inset(0.5f + 0.25f * c, 0.75f + 0.25f * c, 0.5f + 0.125f * r, 0.625f + 0.125f * r);
    }
    // layout n + 1: an n × n grid. A layout below 0 is treated as the single image.
    const int n = layout > 2 ? layout - 1 : 1;
    const float size = 1.0f / float(n);
    // Layout 4 has n = 3: image 5 is in column 2, row 1, from 2/3 to 1 across and 1/3 to 2/3 down.
    // The index is not clamped, so it must stay below n * n.
    const float c = float(imageIndex % uint32_t(n)), r = float(imageIndex / uint32_t(n));
    return inset(c * size, (c + 1.0f) * size, r * size, (r + 1.0f) * size);
}
} // namespace Tarne
