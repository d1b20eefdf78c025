/*
 * Picks the software decoder for one compressed level, after checking the format, the sizes and
 * the pointers that the decoder will rely on.
 */
#include "Runtime/Textures/TextureDecompression.h"

#include "Runtime/Textures/TextureDecoders.h"
#include "Runtime/Textures/TextureFormat.h"

namespace Tarne
{
// Tests two ranges, so it depends on the order of the format values. A format added inside either
// range needs its own case in the switch below, or it would be decoded as PVRTC.
bool CanDecompressTextureFormat(int32_t format)
{
    return (format >= kTexFormatDXT1 && format <= kTexFormatDXT5) ||
           (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatATC_RGBA8);
}

bool DecompressNativeTextureFormat(int32_t format, int width, int height, const uint8_t* source, size_t sourceSize,
                                   int destinationWidth, int destinationHeight, uint8_t* destination)
{
    // Sizes are checked in whole blocks: a 5 x 5 DXT1 level takes 2 x 2 blocks of 8 bytes, so a
    // source of 31 bytes is refused and one of 32 is decoded.
    if (!CanDecompressTextureFormat(format) || width <= 0 || height <= 0 || source == nullptr ||
        destination == nullptr || destinationWidth < width || destinationHeight < height)
        return false;
    // A saturated size (INT32_MAX) is more than any source holds, so it fails here too.
    if (sourceSize < size_t(CalculateImageSize(width, height, format)))
        return false;
    switch (format)
    {
    case kTexFormatDXT1: DecodeDXT1(width, height, source, destinationWidth, destinationHeight, destination); break;
    case kTexFormatDXT3: DecodeDXT3(width, height, source, destinationWidth, destinationHeight, destination); break;
    case kTexFormatDXT5: DecodeDXT5(width, height, source, destinationWidth, destinationHeight, destination); break;
    case kTexFormatETC_RGB4: DecodeETC1(width, height, source, destinationWidth, destinationHeight, destination); break;
    case kTexFormatATC_RGB4:
        DecodeATCRGB(width, height, source, destinationWidth, destinationHeight, destination);
        break;
    case kTexFormatATC_RGBA8:
        DecodeATCRGBA(width, height, source, destinationWidth, destinationHeight, destination);
        break;
    // The PVRTC formats share one decoder and differ only in these two flags; PVRTC_RGBA2 sets
    // both.
    default: {
        const bool twoBitsPerPixel = format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2;
        const bool hasAlpha = format == kTexFormatPVRTC_RGBA2 || format == kTexFormatPVRTC_RGBA4;
        DecodePVRTC(width, height, source, sourceSize, twoBitsPerPixel, hasAlpha, destinationWidth, destinationHeight,
                    destination);
        break;
    }
    }
    return true;
}
} // namespace Tarne
