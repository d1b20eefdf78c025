#pragma once
// Texture format numbers, as serialized in texture assets and passed to the device on upload,
// and the size arithmetic every texture path shares. Pure functions over integers.
//
// Sizes are computed in 64 bits and saturate at INT32_MAX: a format number, size or level read
// from a file can ask for more than any buffer holds, and a saturated size then fails the
// caller's check against the bytes it really has instead of wrapping to a small one.

#include <cstdint>

namespace Tarne
{
namespace TextureFormat
{
// A format is any 32-bit number; only these are valid (1 to 13, 30 to 40).
enum Format : int32_t
{
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    ARGBFloat = 6,
    RGB565 = 7,
    Raw24 = 8,
    Raw16 = 9,
    DXT1 = 10,
    DXT3 = 11,
    DXT5 = 12,
    RGBA4444 = 13,
    PVRTC_RGB2 = 30,
    PVRTC_RGBA2 = 31,
    PVRTC_RGB4 = 32,
    PVRTC_RGBA4 = 33,
    ETC_RGB4 = 34,
    ATC_RGB4 = 35,
    ATC_RGBA8 = 36,
    BGRA32 = 37,
    CompressedReserved38 = 38,
    CompressedReserved39 = 39,
    CompressedReserved40 = 40,
};

bool IsValid(int32_t format);
bool IsCompressed(int32_t format);
// 0 for compressed and invalid numbers.
int GetBytesPerPixel(int32_t format);
// The largest pixel of any format, for scratch buffers that hold one pixel of any of them.
constexpr int GetMaxBytesPerPixel()
{
    return 16;
}
int GetRowBytes(int width, int32_t format);
// Side granularity on the device: 4 for the 4x4-block formats, 1 otherwise (PVRTC included).
int GetBlockSize(int32_t format);
} // namespace TextureFormat

// Bytes of one image of that size at mip level 0; 0 for a non-positive side.
int CalculateImageSize(int width, int height, int32_t format);
// The name the device's upload and readback paths use for the same rule.
inline int GetImageSize(int width, int height, int32_t format)
{
    return CalculateImageSize(width, height, format);
}
// 1 + floor(log2(largest side)), sides taken as at least 1.
int CalculateMipMapCount(int width, int height, int depth);
// Bytes in front of mip level `level` of one image (levels follow each other, largest first).
int CalculateMipMapOffset(int width, int height, int32_t format, int level);
// Bytes of one image with its whole mip chain.
int CalculateImageMipMapSize(int width, int height, int32_t format);
} // namespace Tarne
