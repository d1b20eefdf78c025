#include "Runtime/Textures/Image.h"

#include "Runtime/Textures/TextureFormat.h"

namespace Tarne
{
void Image::Create(int width, int height, int32_t format)
{
    const int bytesPerPixel = GetBytesPerPixel(format);
    const int size = CalculateImageSize(width, height, format);
    // A saturated size is not an image this process can hold.
    if (bytesPerPixel == 0 || size <= 0 || size == INT32_MAX)
    {
        *this = Image();
        return;
    }
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = Tarne::GetRowBytes(width, format);
    m_Pixels.assign(size_t(size), 0);
}
} // namespace Tarne
