/*
 * Keeps one zeroed pixel buffer behind an ImageView and replaces it as a whole. Allocate only
 * returns a new view and leaves the members alone, so its callers decide when the old buffer goes:
 * Create frees it first, ReformatImage after converting from it. The label moves along with the
 * buffer, because Free has to name the one it was allocated under.
 */
#include "Runtime/Textures/Image.h"

#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <climits>
#include <cstring>
#include <utility>

namespace Tarne
{
Image::Image(int width, int height, int32_t format, MemLabelId label) : m_Label(label)
{
    Create(width, height, format);
}

Image::Image(const Image& other) : m_Label(other.m_Label)
{
    m_View = Allocate(other.GetWidth(), other.GetHeight(), other.GetFormat());
    // Both buffers come from Allocate with the same width and format, hence the same pitch, so one
    // copy covers all rows.
    if (!IsEmpty())
        std::memcpy(m_View.m_Image, other.m_View.m_Image, GetImageDataSize());
}

Image::Image(Image&& other) noexcept : m_View(std::exchange(other.m_View, ImageView{})), m_Label(other.m_Label)
{
}

// The parameter already holds the copied or moved pixels. After the swaps it carries the old
// buffer and label, and its destructor frees them; self-assignment needs no special case.
Image& Image::operator=(Image other) noexcept
{
    std::swap(m_View, other.m_View);
    std::swap(m_Label, other.m_Label);
    return *this;
}

Image::~Image()
{
    Free();
}

ImageView Image::Allocate(int width, int height, int32_t format) const
{
    ImageView view;
    const int size = CalculateImageSize(width, height, format);
    // A saturated size is not an image this process can hold.
    if (!ImageView::IsPixelAddressable(uint32_t(format)) || size <= 0 || size == INT_MAX)
    {
        view.Init(width, height, 0, uint32_t(format), nullptr);
        return view;
    }
    // The spare pixel lets loops that read a whole word at a row's last pixel stay in the buffer.
    const size_t bytes = size_t(size) + size_t(GetMaxBytesPerPixel());
    void* pixels = TARNE_MALLOC_ALIGNED(m_Label, bytes, 16);
    std::memset(pixels, 0, bytes);
    view.Init(width, height, Tarne::GetRowBytes(width, format), uint32_t(format), pixels);
    return view;
}

void Image::Free()
{
    if (m_View.m_Image != nullptr)
        TARNE_FREE(m_Label, m_View.m_Image);
    m_View = ImageView{};
}

void Image::Create(int width, int height, int32_t format)
{
    Free();
    m_View = Allocate(width, height, format);
}

void Image::ReformatImage(int width, int height, int32_t format, BlitMode mode)
{
    // The old buffer must outlive the blit, which reads from it. If the new size or format is not
    // valid, the blit does nothing and the old pixels are still dropped.
    ImageView converted = Allocate(width, height, format);
    ImageView::BlitImage(converted, m_View, mode);
    Free();
    m_View = converted;
}

void Image::ReformatIfNeeded(int width, int height, int32_t format, BlitMode mode)
{
    if (width != GetWidth() || height != GetHeight() || format != GetFormat())
        ReformatImage(width, height, format, mode);
}
} // namespace Tarne
