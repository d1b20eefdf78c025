#pragma once
// A CPU image that owns its pixels: one level of an uncompressed format, rows back to back,
// bottom row first as textures keep them. Readback writes into one.

#include "Runtime/Textures/ImageView.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tarne
{
class Image
{
public:
    Image() = default;
    Image(int width, int height, int32_t format) { Create(width, height, format); }

    // Sizes the image (pixels zeroed). A non-positive side or a format without a pixel size
    // makes an empty image.
    void Create(int width, int height, int32_t format);

    int32_t GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    bool IsEmpty() const { return m_Pixels.empty(); }
    uint8_t* GetImageData() { return m_Pixels.data(); }
    const uint8_t* GetImageData() const { return m_Pixels.data(); }
    size_t GetImageDataSize() const { return m_Pixels.size(); }

private:
    int32_t m_Format = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    std::vector<uint8_t> m_Pixels;
};
} // namespace Tarne
