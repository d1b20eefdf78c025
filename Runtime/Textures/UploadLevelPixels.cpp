/*
 * Turns one mip level at a time into bytes ready for upload. Prepare tries three ways in order:
 * software decoding, handing back the source pointer, then a blit between formats. Decoding and
 * blitting share one scratch buffer, so a result must be used up before the next call.
 */
#include "Runtime/Textures/UploadLevelPixels.h"

#include "Runtime/Textures/ImageView.h"
#include "Runtime/Textures/TextureDecompression.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
UploadLevelPixels::UploadLevelPixels(int32_t sourceFormat, int32_t uploadFormat, bool decompress)
    : m_SourceFormat(sourceFormat), m_UploadFormat(decompress ? kTexFormatRGBA32 : uploadFormat),
      m_Decompress(decompress)
{
}

uint8_t* UploadLevelPixels::Scratch(size_t bytes)
{
    // Growing may move the buffer, which invalidates pointers returned earlier.
    if (m_Scratch.size() < bytes)
        m_Scratch.resize(bytes);
    return m_Scratch.data();
}

const uint8_t* UploadLevelPixels::Prepare(const TextureLevel& level)
{
    if (level.data == nullptr || level.width <= 0 || level.height <= 0)
        return nullptr;
    const size_t width = size_t(level.width);
    const size_t height = size_t(level.height);

    if (m_Decompress)
    {
        // Formats without a decoder have levels of no bytes whatever their sides: their sides
        // must not size the buffer. For the others the level's bytes bound it.
        if (!CanDecompressTextureFormat(m_SourceFormat) ||
            level.size < size_t(CalculateImageSize(level.width, level.height, m_SourceFormat)))
            return nullptr;
        // Decoders write whole 4 x 4 blocks.
        const size_t paddedWidth = std::max<size_t>(width, 4);
        // A 2 x 1 level gets a 4 x 4 buffer of 64 bytes, of which the first 8 end up as its
        // pixels.
        const size_t paddedHeight = std::max<size_t>(height, 4);
        uint8_t* pixels = Scratch(paddedWidth * paddedHeight * 4);
        if (!DecompressNativeTextureFormat(m_SourceFormat, level.width, level.height, level.data, level.size,
                                           int(paddedWidth), int(paddedHeight), pixels))
            return nullptr;
        // Tight rows in place: each row moves to a lower address, the first does not move.
        if (paddedWidth != width)
            for (size_t row = 1; row < height; ++row)
                std::memmove(pixels + row * width * 4, pixels + row * paddedWidth * 4, width * 4);
        // For a 2 x 2 level, row 1 has moved from byte 16 to byte 8. Surplus rows at the bottom
        // need no move, as they lie behind the pixels.
        return pixels;
    }

    // Matching formats return before the addressability test, so a format the blitter cannot
    // address still passes through.
    if (m_UploadFormat == m_SourceFormat)
        return level.data;

    const int sourceRowBytes = GetRowBytes(level.width, m_SourceFormat);
    const int uploadBytesPerPixel = GetBytesPerPixel(m_UploadFormat);
    // The views below take a bare pointer without a byte count, so the source length has to be
    // checked here.
    if (!ImageView::IsPixelAddressable(uint32_t(m_SourceFormat)) ||
        !ImageView::IsPixelAddressable(uint32_t(m_UploadFormat)) ||
        size_t(sourceRowBytes) * height > level.size)
        return nullptr;
    uint8_t* pixels = Scratch(width * height * size_t(uploadBytesPerPixel));
    ImageView source;
    // The cast only satisfies Init's parameter type; this view serves solely as the blit's source.
    source.Init(level.width, level.height, sourceRowBytes, uint32_t(m_SourceFormat), const_cast<uint8_t*>(level.data));
    ImageView destination;
    destination.Init(level.width, level.height, GetRowBytes(level.width, m_UploadFormat), uint32_t(m_UploadFormat),
                     pixels);
    ImageView::BlitImage(destination, source, kBlitNoScale);
    return pixels;
}
} // namespace Tarne
