/*
 * Describes pixel memory without owning it, and does the plain work on it: clipping, single
 * pixels, rectangles of colours, edge padding and copies of compressed blocks. Init is where a
 * view gets its pointer, and it stores null for anything unusable, so the other operations test
 * HasPixels alone and need not check size or format again. SetImagePixels and CopyBlockRows take
 * raw pointers instead and therefore check their own arguments. Format conversion and scaling are
 * passed on to Blitter.
 */
#include "Runtime/Textures/ImageView.h"

#include "Runtime/Textures/Blitter.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

namespace Tarne
{
namespace
{
constexpr const char* kUnsupportedFormat = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";

// 0 below 0 and for NaN (no comparison holds for it), 255 above 1.
constexpr uint8_t ColorToByte(float value)
{
    if (!(value >= 0.0f))
        return 0;
    if (value > 1.0f)
        return 255;
    // Adding 0.5 before the cut rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes
    // 255.5, cut to 255.
    return uint8_t(int(value * 255.0f + 0.5f));
}
// Converting NaN to an integer is undefined, which constant evaluation refuses to compile.
static_assert(ColorToByte(std::numeric_limits<float>::quiet_NaN()) == 0);
static_assert(ColorToByte(0.5f) == 128 && ColorToByte(1.5f) == 255 && ColorToByte(-0.1f) == 0);

bool IsColorWritable(uint32_t format)
{
    return format == kTexFormatAlpha8 || format == kTexFormatRGB24 || format == kTexFormatRGBA32 ||
           format == kTexFormatARGB32;
}

// Writes the pixel at p of a colour-writable format.
void WriteColor(uint8_t* p, uint32_t format, const ColorRGBAf& color)
{
    // The channels are written byte by byte in memory order, so ARGB32 has alpha at the lowest
    // address on any machine.
    switch (format)
    {
    case kTexFormatAlpha8: p[0] = ColorToByte(color.a); break;
    case kTexFormatRGB24:
    case kTexFormatRGBA32:
        p[0] = ColorToByte(color.r);
        p[1] = ColorToByte(color.g);
        p[2] = ColorToByte(color.b);
        if (format == kTexFormatRGBA32)
            p[3] = ColorToByte(color.a);
        break;
    case kTexFormatARGB32:
        p[0] = ColorToByte(color.a);
        p[1] = ColorToByte(color.r);
        p[2] = ColorToByte(color.g);
        p[3] = ColorToByte(color.b);
        break;
    default: break;
    }
}

// The coordinate modulo extent, non-negative for any int: no sum or product can overflow.
int Wrap(int coordinate, int extent)
{
    // The remainder takes the sign of the coordinate: with extent 4, -1 gives -1 and becomes 3,
    // while -8 gives 0 and stays. The extent must be positive, which SetPixel ensures by testing
    // HasPixels first.
    const int remainder = coordinate % extent;
    return remainder < 0 ? remainder + extent : remainder;
}

int BlockBytes(uint32_t format)
{
    // Bytes per 4x4 block. Any format not named here counts as 16, so callers must pass a
    // block-compressed one.
    return format == kTexFormatDXT1 || format == kTexFormatETC_RGB4 || format == kTexFormatATC_RGB4 ? 8 : 16;
}
} // namespace

bool ImageView::IsPixelAddressable(uint32_t format)
{
    // The first test is a range over the enum values: a format numbered between Alpha8 and BGR24
    // is accepted without being named here.
    return (format >= kTexFormatAlpha8 && format <= kTexFormatBGR24) || format == kTexFormatRGBA4444 ||
           format == kTexFormatBGRA32;
}

void ImageView::Init(int width, int height, int rowBytes, uint32_t format, void* pixels)
{
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = rowBytes;
    // Size, pitch and format are stored even if the pixels are refused. Image relies on this to
    // report the requested size of an image that has no buffer.
    const bool usable = width > 0 && height > 0 && pixels != nullptr && IsPixelAddressable(format);
    m_Image = usable ? static_cast<uint8_t*>(pixels) : nullptr;
}

ImageView ImageView::ClipRect(const ImageView& source, int x, int y, int width, int height)
{
    ImageView clipped;
    if (!source.HasPixels())
    {
        clipped.m_Format = source.m_Format;
        return clipped;
    }
    // The start is clamped first and the width then counts from the clamped start. In a view 8
    // wide, x 6 with width 5 leaves 2 columns, and x -3 with width 5 gives columns 0 to 4. A start
    // at the far edge leaves width 0, and Init then stores no pixels.
    x = std::clamp(x, 0, source.m_Width);
    y = std::clamp(y, 0, source.m_Height);
    // In 64 bits: x + width must not wrap for a huge width.
    const int clippedWidth = int(std::max<int64_t>(std::min<int64_t>(int64_t(x) + width, source.m_Width) - x, 0));
    const int clippedHeight = int(std::max<int64_t>(std::min<int64_t>(int64_t(y) + height, source.m_Height) - y, 0));
    uint8_t* pixels = source.m_Image + std::ptrdiff_t(x) * GetBytesPerPixel(int32_t(source.m_Format)) +
                      std::ptrdiff_t(y) * source.m_RowBytes;
    clipped.Init(clippedWidth, clippedHeight, source.m_RowBytes, source.m_Format, pixels);
    return clipped;
}

void ImageView::BlitImage(const ImageView& destination, const ImageView& source, BlitMode mode)
{
    if (!destination.HasPixels() || !source.HasPixels())
        return;
    Blitter blitter;
    blitter.Blit({destination, GetPixelLayout(destination.m_Format)}, {source, GetPixelLayout(source.m_Format)}, mode);
}

void ImageView::SetPixel(const ImageView& view, int x, int y, bool clamp, const ColorRGBAf& color)
{
    if (!view.HasPixels())
        return;
    if (!IsColorWritable(view.m_Format))
    {
        ErrorAtLine(kUnsupportedFormat, __LINE__);
        return;
    }
    if (x < 0 || x >= view.m_Width || y < 0 || y >= view.m_Height)
    {
        // In a view 4 wide, x = 5 becomes 3 when clamped and 1 when wrapped; x = -1 becomes 0 or
        // 3. A coordinate that was already inside is unchanged by either.
        if (clamp)
        {
            x = std::clamp(x, 0, view.m_Width - 1);
            y = std::clamp(y, 0, view.m_Height - 1);
        }
        else
        {
            x = Wrap(x, view.m_Width);
            y = Wrap(y, view.m_Height);
        }
    }
    WriteColor(view.m_Image + std::ptrdiff_t(x) * GetBytesPerPixel(int32_t(view.m_Format)) +
                   std::ptrdiff_t(y) * view.m_RowBytes,
               view.m_Format, color);
}

// All checks come before the first write, so a false result leaves the image untouched. Their
// order decides which error is logged: an uncompressed but unwritable format is reported only once
// the rectangle has passed.
bool SetImagePixels(uint8_t* pixels, int imageWidth, int imageHeight, uint32_t format, int x, int y, int blockWidth,
                    int blockHeight, int colorCount, const ColorRGBAf* colors)
{
    if (IsCompressedTextureFormat(int32_t(format)))
    {
        ErrorAtLine(kUnsupportedFormat, __LINE__);
        return false;
    }
    if (blockWidth < 1 || blockHeight < 1)
    {
        ErrorAtLine("Width and height must be positive", __LINE__);
        return false;
    }
    // Multiplied in 64 bits, since 65536 x 65536 does not fit in an int and could otherwise slip
    // past the test. A larger array is accepted and its surplus ignored.
    if (int64_t(blockWidth) * blockHeight > colorCount)
    {
        ErrorAtLine("Array size must be at least width*height", __LINE__);
        return false;
    }
    if (x < 0 || y < 0 || int64_t(x) + blockWidth > imageWidth || int64_t(y) + blockHeight > imageHeight)
    {
        ErrorAtLine("Texture rectangle is out of bounds", __LINE__);
        return false;
    }
    if (!IsColorWritable(format))
    {
        ErrorAtLine(kUnsupportedFormat, __LINE__);
        return false;
    }
    if (pixels == nullptr || colors == nullptr)
        return false;
    const int bytesPerPixel = GetBytesPerPixel(int32_t(format));
    // The pitch follows from the image width, as the rows have no padding. For RGB24, 8 wide, a
    // row is 24 bytes and pixel (2, 1) starts at byte 24 + 6 = 30.
    const std::ptrdiff_t rowBytes = std::ptrdiff_t(imageWidth) * bytesPerPixel;
    for (int i = 0; i < blockHeight; ++i)
    {
        uint8_t* row = pixels + std::ptrdiff_t(y + i) * rowBytes + std::ptrdiff_t(x) * bytesPerPixel;
        const ColorRGBAf* source = colors + std::ptrdiff_t(i) * blockWidth;
        for (int k = 0; k < blockWidth; ++k)
            WriteColor(row + std::ptrdiff_t(k) * bytesPerPixel, format, source[k]);
    }
    return true;
}

void PadImageEdges(const ImageView& view, int usedWidth, int usedHeight)
{
    if (!view.HasPixels() || usedWidth < 1 || usedHeight < 1)
        return;
    usedWidth = std::min(usedWidth, view.m_Width);
    usedHeight = std::min(usedHeight, view.m_Height);
    const std::ptrdiff_t bytesPerPixel = GetBytesPerPixel(int32_t(view.m_Format));
    // Whole rows are copied by the view's width and not by its pitch, so a view clipped from a
    // larger image does not overwrite the pixels beside it.
    const size_t fullRowBytes = size_t(view.m_Width) * size_t(bytesPerPixel);
    // Columns come before rows, so the last used row is complete when it is copied down and fills
    // the corner too. With 5 x 3 used of 8 x 4, columns 5 to 7 repeat column 4, then row 3 repeats
    // row 2.
    for (int y = 0; y < usedHeight; ++y)
    {
        uint8_t* row = view.m_Image + std::ptrdiff_t(y) * view.m_RowBytes;
        const uint8_t* last = row + (usedWidth - 1) * bytesPerPixel;
        for (int x = usedWidth; x < view.m_Width; ++x)
            std::memcpy(row + x * bytesPerPixel, last, size_t(bytesPerPixel));
    }
    const uint8_t* lastRow = view.m_Image + std::ptrdiff_t(usedHeight - 1) * view.m_RowBytes;
    for (int y = usedHeight; y < view.m_Height; ++y)
        std::memcpy(view.m_Image + std::ptrdiff_t(y) * view.m_RowBytes, lastRow, fullRowBytes);
}

void CopyBlockRows(uint32_t format, const uint8_t* source, int width, int height, uint8_t* destination,
                   int destinationWidth, int destinationHeight, bool clearRest)
{
    if (source == nullptr || destination == nullptr || width <= 0 || height <= 0)
        return;
    const size_t blockBytes = size_t(BlockBytes(format));
    // Sizes round up to whole blocks: a width of 5 takes 2 blocks, which is 16 bytes per block row
    // in DXT1.
    const size_t sourceRowBytes = blockBytes * size_t((width + 3) / 4);
    const size_t destinationRowBytes = blockBytes * size_t((std::max(destinationWidth, 0) + 3) / 4);
    const int destinationRows = (std::max(destinationHeight, 0) + 3) / 4;
    // A destination smaller than the source gets only what fits in it.
    const size_t copyBytes = std::min(sourceRowBytes, destinationRowBytes);
    const int copyRows = std::min((height + 3) / 4, destinationRows);
    // An 8 x 8 DXT1 image going into 16 x 16 copies 16 of the 32 bytes in each of the first 2
    // block rows. With clearRest the other 16 bytes of each are zeroed here and the 64 bytes of
    // the last 2 block rows below; without it they keep their old contents.
    for (int row = 0; row < copyRows; ++row)
    {
        uint8_t* target = destination + size_t(row) * destinationRowBytes;
        std::memcpy(target, source + size_t(row) * sourceRowBytes, copyBytes);
        if (clearRest)
            std::memset(target + copyBytes, 0, destinationRowBytes - copyBytes);
    }
    if (clearRest && copyRows < destinationRows)
        std::memset(destination + size_t(copyRows) * destinationRowBytes, 0,
                    size_t(destinationRows - copyRows) * destinationRowBytes);
}
} // namespace Tarne
