#include "Runtime/Textures/TextureDecompression.h"

#include "Runtime/Textures/TextureDecoders.h"
#include "Runtime/Textures/TextureFormat.h"

namespace Tarne
{
bool CanDecompressTextureFormat(int32_t format)
{
    using namespace TextureFormat;
    return (format >= DXT1 && format <= DXT5) || (format >= PVRTC_RGB2 && format <= ATC_RGBA8);
}

bool DecompressNativeTextureFormat(int32_t format, int width, int height, const uint8_t* source, size_t sourceSize,
                                   int destinationWidth, int destinationHeight, uint8_t* destination)
{
    if (!CanDecompressTextureFormat(format) || width <= 0 || height <= 0 || source == nullptr ||
        destination == nullptr || destinationWidth < width || destinationHeight < height)
        return false;
    // A saturated size (INT32_MAX) is more than any source holds, so it fails here too.
    if (sourceSize < size_t(CalculateImageSize(width, height, format)))
        return false;
    using namespace TextureFormat;
    switch (format)
    {
    case DXT1: DecodeDXT1(width, height, source, destinationWidth, destinationHeight, destination); break;
    case DXT3: DecodeDXT3(width, height, source, destinationWidth, destinationHeight, destination); break;
    case DXT5: DecodeDXT5(width, height, source, destinationWidth, destinationHeight, destination); break;
    case ETC_RGB4: DecodeETC1(width, height, source, destinationWidth, destinationHeight, destination); break;
    case ATC_RGB4: DecodeATCRGB(width, height, source, destinationWidth, destinationHeight, destination); break;
    case ATC_RGBA8: DecodeATCRGBA(width, height, source, destinationWidth, destinationHeight, destination); break;
    default:
    {
        const bool twoBitsPerPixel = format == PVRTC_RGB2 || format == PVRTC_RGBA2;
        const bool hasAlpha = format == PVRTC_RGBA2 || format == PVRTC_RGBA4;
        DecodePVRTC(width, height, source, sourceSize, twoBitsPerPixel, hasAlpha, destinationWidth,
                    destinationHeight, destination);
        break;
    }
    }
    return true;
}
} // namespace Tarne
