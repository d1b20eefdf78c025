#include "Runtime/Textures/ImageView.h"

#include "Runtime/Textures/PixelLayout.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Tarne
{
PixelLayout GetPixelLayout(uint32_t format)
{
    constexpr uint32_t kIntegerMasked = PixelLayout::kInteger | PixelLayout::kMasked;
    switch (format)
    {
    case kTexFormatAlpha8: return {8 | PixelLayout::kInteger | PixelLayout::kSingleChannel, 0, 0, 0, 0xFF};
    case kTexFormatARGB4444: return {16 | kIntegerMasked, 0x0F00, 0x00F0, 0x000F, 0xF000};
    case kTexFormatRGB24:
    case kTexFormatBGR24: return {24 | kIntegerMasked, 0xFF, 0xFF00, 0xFF0000, 0};
    case kTexFormatRGBA32: return {32 | kIntegerMasked, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u};
    case kTexFormatARGB32: return {32 | kIntegerMasked, 0xFF00, 0xFF0000, 0xFF000000u, 0xFF};
    case kTexFormatARGBFloat: return {128 | PixelLayout::kFloat | PixelLayout::kMasked, 2, 4, 8, 1};
    case kTexFormatRGB565: return {16 | kIntegerMasked, 0xF800, 0x07E0, 0x001F, 0};
    case kTexFormatRGBA4444: return {16 | kIntegerMasked, 0xF000, 0x0F00, 0x00F0, 0x000F};
    case kTexFormatBGRA32: return {32 | kIntegerMasked, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u};
    default: return {};
    }
}

bool ImageView::IsPixelAddressable(uint32_t format)
{
    return (format >= kTexFormatAlpha8 && format <= kTexFormatBGR24) || format == kTexFormatRGBA4444 ||
           format == kTexFormatBGRA32;
}

void ImageView::Init(int width, int height, int rowBytes, uint32_t format, void* pixels)
{
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = rowBytes;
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

namespace
{
// One channel of a conversion: destination bits = ((source >> rshift) << lshift) & mask.
struct ChannelMove
{
    int rshift = 0;
    int lshift = 0;
    uint32_t mask = 0;
};

struct Conversion
{
    ChannelMove channels[4];
    int channelCount = 0;
    uint32_t alphaFill = 0;
    // ARGB4444 to BGRA32 widens alpha by repeating its nibble, so that opaque stays 0xFF.
    bool repeatAlphaNibble = false;
};

// One above the highest set bit; 0 for an empty mask.
int TopPosition(uint32_t mask)
{
    return mask == 0 ? 0 : 32 - __builtin_clz(mask);
}

// Shifts of 32 or more give 0, as the rule for channels far apart asks.
uint32_t MoveBits(uint32_t pixel, const ChannelMove& move)
{
    return uint32_t(((uint64_t(pixel) >> move.rshift) << move.lshift) & move.mask);
}

Conversion PrepareConversion(const PixelLayout& destination, const PixelLayout& source, uint32_t destinationFormat,
                             uint32_t sourceFormat)
{
    Conversion conversion;
    const uint32_t luminance = source.IsSingleChannel() ? source.m_BlueMask : 0;
    const uint32_t sourceMasks[4] = {source.IsSingleChannel() ? luminance : source.m_RedMask,
                                     source.IsSingleChannel() ? luminance : source.m_GreenMask,
                                     source.IsSingleChannel() ? luminance : source.m_BlueMask, source.m_AlphaMask};
    // Texture formats have no luminance destination (Alpha8's luminance mask is empty), so a
    // single-channel destination keeps only its alpha by the same rule.
    const uint32_t destinationMasks[4] = {destination.m_RedMask, destination.m_GreenMask, destination.m_BlueMask,
                                          destination.m_AlphaMask};
    for (int c = 0; c < 4; ++c)
    {
        if (sourceMasks[c] == 0 || destinationMasks[c] == 0)
            continue;
        const int top = TopPosition(destinationMasks[c]) - TopPosition(sourceMasks[c]);
        ChannelMove move;
        move.lshift = std::max(top, 0);
        move.rshift = std::max(-top, 0);
        move.mask = destinationMasks[c] & MoveBits(sourceMasks[c], {move.rshift, move.lshift, ~0u});
        conversion.channels[conversion.channelCount++] = move;
    }
    conversion.alphaFill = source.m_AlphaMask == 0 ? destination.m_AlphaMask : 0;
    conversion.repeatAlphaNibble = sourceFormat == kTexFormatARGB4444 && destinationFormat == kTexFormatBGRA32;
    return conversion;
}

template <int Bytes> uint32_t LoadPixel(const uint8_t* p)
{
    uint32_t value = 0;
    for (int i = 0; i < Bytes; ++i)
        value |= uint32_t(p[i]) << (8 * i);
    return value;
}

template <int Bytes> void StorePixel(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < Bytes; ++i)
        p[i] = uint8_t(value >> (8 * i));
}

using ConvertRowFunction = void (*)(uint8_t* destination, const uint8_t* source, int count, const Conversion&);

template <int SourceBytes, int DestinationBytes>
void ConvertRow(uint8_t* destination, const uint8_t* source, int count, const Conversion& conversion)
{
    for (int x = 0; x < count; ++x, source += SourceBytes, destination += DestinationBytes)
    {
        const uint32_t pixel = LoadPixel<SourceBytes>(source);
        uint32_t out = conversion.alphaFill;
        for (int c = 0; c < conversion.channelCount; ++c)
            out |= MoveBits(pixel, conversion.channels[c]);
        if (conversion.repeatAlphaNibble)
            out = (out & 0x00FFFFFFu) | (((pixel >> 12) & 0xFu) * 0x11u) << 24;
        StorePixel<DestinationBytes>(destination, out);
    }
}

template <int SourceBytes> ConvertRowFunction SelectConvertRow(int destinationBytes)
{
    switch (destinationBytes)
    {
    case 1: return &ConvertRow<SourceBytes, 1>;
    case 2: return &ConvertRow<SourceBytes, 2>;
    case 3: return &ConvertRow<SourceBytes, 3>;
    case 4: return &ConvertRow<SourceBytes, 4>;
    default: return nullptr;
    }
}

ConvertRowFunction SelectConvertRow(int sourceBytes, int destinationBytes)
{
    switch (sourceBytes)
    {
    case 1: return SelectConvertRow<1>(destinationBytes);
    case 2: return SelectConvertRow<2>(destinationBytes);
    case 3: return SelectConvertRow<3>(destinationBytes);
    case 4: return SelectConvertRow<4>(destinationBytes);
    default: return nullptr;
    }
}
} // namespace

void ImageView::BlitImage(const ImageView& destination, const ImageView& source, BlitMode)
{
    if (!destination.HasPixels() || !source.HasPixels())
        return;
    const PixelLayout destinationLayout = GetPixelLayout(destination.m_Format);
    const PixelLayout sourceLayout = GetPixelLayout(source.m_Format);
    const int rows = std::min(destination.m_Height, source.m_Height);
    const int columns = std::min(destination.m_Width, source.m_Width);
    uint8_t* destinationRow = destination.m_Image;
    const uint8_t* sourceRow = source.m_Image;

    if (destinationLayout == sourceLayout)
    {
        // Any layout, the float one included, copies row by row.
        const size_t rowBytes = size_t(columns) * size_t(sourceLayout.BytesPerPixel());
        for (int y = 0; y < rows; ++y, destinationRow += destination.m_RowBytes, sourceRow += source.m_RowBytes)
            std::memmove(destinationRow, sourceRow, rowBytes);
        return;
    }
    if (!destinationLayout.IsInteger() || !sourceLayout.IsInteger())
    {
        ErrorAtLine("Float blitting is not supported in the standalone player", __LINE__);
        return;
    }
    const Conversion conversion =
        PrepareConversion(destinationLayout, sourceLayout, destination.m_Format, source.m_Format);
    const ConvertRowFunction convertRow =
        SelectConvertRow(sourceLayout.BytesPerPixel(), destinationLayout.BytesPerPixel());
    if (convertRow == nullptr)
        return;
    for (int y = 0; y < rows; ++y, destinationRow += destination.m_RowBytes, sourceRow += source.m_RowBytes)
        convertRow(destinationRow, sourceRow, columns, conversion);
}
} // namespace Tarne
