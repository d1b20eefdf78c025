#pragma once
// A view of a block of CPU pixels that someone else owns: format, size, row pitch, pointer.
// Rows are addressed at m_Image + y * m_RowBytes; texture images keep their bottom row first,
// which nothing here needs to know.

#include <cstdint>

namespace Tarne
{
enum BlitMode
{
    kBlitNoScale = 0,       // the first min(height) rows and min(width) columns
    kBlitPointScale = 1,    // nearest sampling to the destination size
    kBlitBilinearScale = 2, // bilinear sampling to the destination size
};

struct ImageView
{
    uint32_t m_Format = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_RowBytes = 0;
    // Null unless the size is positive, a pointer was given and the format is pixel-addressable
    // (1 to 8, 13, 37: every uncompressed format but Raw16). Every operation treats a view
    // without pixels as a request to do nothing.
    uint8_t* m_Image = nullptr;

    static bool IsPixelAddressable(uint32_t format);

    void Init(int width, int height, int rowBytes, uint32_t format, void* pixels);
    bool HasPixels() const { return m_Image != nullptr; }

    // The sub-rectangle of source, clamped into it (same format and pitch).
    static ImageView ClipRect(const ImageView& source, int x, int y, int width, int height);

    // Copies or converts source into destination. Scaling is not built yet: the scaling modes
    // copy or convert the overlapping rows and columns as kBlitNoScale does.
    static void BlitImage(const ImageView& destination, const ImageView& source, BlitMode mode);
};
} // namespace Tarne
