#include "Runtime/Textures/TextureFormat.h"

#include <algorithm>
#include <climits>

namespace Tarne
{
namespace
{
// Sides up to INT32_MAX multiply past 64 bits (2^62 pixels of 16 bytes), hence 128.
using Wide = __int128;

int Saturate(Wide bytes)
{
    return bytes > INT_MAX ? INT_MAX : int(bytes);
}

Wide ImageBytes(Wide width, Wide height, int32_t format)
{
    // Only ETC reaches here with a side of 0 or less: one block.
    const Wide blocks = ((std::max<Wide>(width, 1) + 3) / 4) * ((std::max<Wide>(height, 1) + 3) / 4);
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatATC_RGB4:
    case kTexFormatETC_RGB4: // 8-byte blocks: GL needs every block, also of sides not a multiple of 4
        return blocks * 8;
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8: return blocks * 16;
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2: return (std::max<Wide>(width, 16) * 2 * std::max<Wide>(height, 8) + 7) / 8;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4: return (std::max<Wide>(width, 8) * 4 * std::max<Wide>(height, 8) + 7) / 8;
    case kTexFormatCompressedReserved38:
    case kTexFormatCompressedReserved39:
    case kTexFormatCompressedReserved40: return 0;
    default: return height * width * GetBytesPerPixel(format);
    }
}
} // namespace

int CalculateImageSize(int width, int height, int32_t format)
{
    // PVRTC and ETC clamp each side to their smallest image.
    const bool clampsSides = (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatETC_RGB4);
    if ((width <= 0 || height <= 0) && !clampsSides)
        return 0;
    return Saturate(ImageBytes(width, height, format));
}

int CalculateMipMapCount(int width, int height, int depth)
{
    const int largest = std::max({width, height, depth, 1});
    int count = 1;
    while ((largest >> count) > 0)
        ++count;
    return count;
}

int CalculateMipMapOffset(int width, int height, int32_t format, int level)
{
    if (width <= 0 || height <= 0 || level <= 0)
        return 0;
    Wide total = 0;
    int i = 0;
    for (; i < level && i < 31; ++i)
    {
        total += ImageBytes(std::max(1, width >> i), std::max(1, height >> i), format);
        if (total > INT_MAX)
            return INT_MAX;
    }
    // Past a shift of 31 every level is the smallest one: add the rest at once, so that a level
    // number read from a file cannot make this loop long.
    if (i < level)
        total += Wide(level - i) * ImageBytes(std::max(1, width >> 31), std::max(1, height >> 31), format);
    return Saturate(total);
}

int CalculateImageMipMapSize(int width, int height, int32_t format)
{
    return CalculateMipMapOffset(width, height, format, CalculateMipMapCount(width, height, 1));
}
} // namespace Tarne
