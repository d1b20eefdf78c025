/*
 * Answers questions about a raw format number by range tests, a table and a switch, so numbers
 * that name no format get a defined result instead of an out-of-range read.
 */
#include "Runtime/GfxDevice/TextureFormat.h"

#include <climits>

namespace Tarne
{
namespace
{
// Indexed by format number; compressed and invalid numbers hold 0, and so does 37, which
// GetBytesPerPixel answers in front of the table.
constexpr int32_t kBytesPerPixel[41] = {
    0, 1, 2, 3, 4, 4, 16, 2, 3, 2,                   // 0-9
    0, 0, 0, 2,                                      // 10-13
    0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, // 14-29
    0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,                // 30-40
};
} // namespace

bool TextureFormat::IsValid(int32_t format)
{
    return (format >= kTexFormatAlpha8 && format <= kTexFormatRGBA4444) ||
           (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatCompressedReserved40);
}

bool TextureFormat::IsCompressed(int32_t format)
{
    // The middle range stops at 36 and the last starts at 38 because 37, BGRA32, is uncompressed.
    return (format >= kTexFormatDXT1 && format <= kTexFormatDXT5) ||
           (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatATC_RGBA8) ||
           (format >= kTexFormatCompressedReserved38 && format <= kTexFormatCompressedReserved40);
}

int TextureFormat::GetBytesPerPixel(int32_t format)
{
    if (format == kTexFormatBGRA32)
        return 4;
    return format >= 0 && format <= kTexFormatCompressedReserved40 ? kBytesPerPixel[format] : 0;
}

int TextureFormat::GetRowBytes(int width, int32_t format)
{
    // The product is formed in 64 bits: a width of 600000000 at 4 bytes gives 2400000000, which is
    // above INT_MAX and is returned as 2147483647.
    const int64_t bytes = int64_t(width) * GetBytesPerPixel(format);
    return bytes > INT_MAX ? INT_MAX : int(bytes);
}

int TextureFormat::GetBlockSize(int32_t format)
{
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatETC_RGB4:
    case kTexFormatATC_RGB4:
    case kTexFormatATC_RGBA8: return 4;
    // The reserved formats 38 to 40 also land here although IsCompressed accepts them.
    default: return 1;
    }
}
} // namespace Tarne
