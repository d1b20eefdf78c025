#pragma once
// A view of a block of CPU pixels that someone else owns: format, size, row pitch, pointer.
// Rows are addressed at m_Image + y * m_RowBytes; texture images keep their bottom row first,
// which nothing here needs to know.

#include "Runtime/Utilities/ColorRGBAf.h"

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

    // Copies, converts and with kBlitPointScale or kBlitBilinearScale scales source into
    // destination (see Blitter). A format change always scales by point sampling.
    static void BlitImage(const ImageView& destination, const ImageView& source, BlitMode mode);

    // Writes one pixel of an Alpha8, RGB24, RGBA32 or ARGB32 view (any other format logs an
    // error). A coordinate outside the view brings both inside: clamped to the edge with clamp,
    // else wrapped (the texture repeats).
    static void SetPixel(const ImageView& view, int x, int y, bool clamp, const ColorRGBAf& color);
};

// Writes blockWidth x blockHeight colours (row-major) into that rectangle at (x, y) of an image
// of contiguous rows in Alpha8, RGB24, RGBA32 or ARGB32. False after logging what was wrong;
// also false, silently, for an image without pixels, which receives nothing.
bool SetImagePixels(uint8_t* pixels, int imageWidth, int imageHeight, uint32_t format, int x, int y, int blockWidth,
                    int blockHeight, int colorCount, const ColorRGBAf* colors);

// The view holds meaningful pixels only in its first usedWidth columns of its first usedHeight
// rows: fills the rest by replicating the last used column, then the completed last used row.
void PadImageEdges(const ImageView& view, int usedWidth, int usedHeight);

// Copies a block-compressed image (4x4 blocks, rows of blocks back to back) to the start of the
// block rows of a destination with a larger block grid; with clearRest the remainder of each
// destination block row and the block rows below the image are zeroed.
void CopyBlockRows(uint32_t format, const uint8_t* source, int width, int height, uint8_t* destination,
                   int destinationWidth, int destinationHeight, bool clearRest);
} // namespace Tarne
