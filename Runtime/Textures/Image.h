#pragma once
// A CPU image that owns its pixels: one level of an uncompressed format, rows back to back,
// bottom row first as textures keep them. Readback, screenshots and PNG encoding write into one.

#include "Runtime/Textures/ImageView.h"
#include "Runtime/Utilities/MemoryLabels.h"

#include <cstddef>
#include <cstdint>

namespace Tarne
{
class Image
{
public:
    Image() = default;
    Image(int width, int height, int32_t format, MemLabelId label = kMemTexture);
    Image(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image other) noexcept;
    ~Image();

    // Sizes the image, pixels zeroed. A size or format that fails the ImageView invariant (a side
    // not positive, a format without pixel access) or a size no buffer holds allocates nothing:
    // the image keeps the size and format but has no pixels.
    void Create(int width, int height, int32_t format);
    // Re-creates the image at the new size and format, converting (and with kBlitPointScale or
    // kBlitBilinearScale scaling) the old pixels into it.
    void ReformatImage(int width, int height, int32_t format, BlitMode mode);
    // ReformatImage unless size and format already match; then the buffer stays as it is.
    void ReformatIfNeeded(int width, int height, int32_t format, BlitMode mode);

    int32_t GetFormat() const { return int32_t(m_View.m_Format); }
    int GetWidth() const { return m_View.m_Width; }
    int GetHeight() const { return m_View.m_Height; }
    int GetRowBytes() const { return m_View.m_RowBytes; }
    bool IsEmpty() const { return m_View.m_Image == nullptr; }
    uint8_t* GetImageData() { return m_View.m_Image; }
    const uint8_t* GetImageData() const { return m_View.m_Image; }
    // Row pitch x height; the buffer holds GetMaxBytesPerPixel spare bytes beyond.
    size_t GetImageDataSize() const { return IsEmpty() ? 0 : size_t(m_View.m_RowBytes) * size_t(m_View.m_Height); }
    const ImageView& GetView() const { return m_View; }

private:
    // The view of a new zeroed buffer for that size and format, without pixels (and allocating
    // nothing) when they are not valid.
    ImageView Allocate(int width, int height, int32_t format) const;
    void Free();

    ImageView m_View; // owns m_View.m_Image, 16-byte aligned, under m_Label
    MemLabelId m_Label = kMemTexture;
};
} // namespace Tarne
