#pragma once
// The size arithmetic every texture path shares, over the format numbers of TextureFormat
// (Runtime/GfxDevice/GfxDeviceTypes.h), as serialized in texture assets and passed to the device
// on upload. Pure functions over integers; a format is any 32-bit number read from a file, only
// 1 to 13 and 30 to 40 being valid.
//
// Sizes are computed in 128 bits and saturate at INT32_MAX: a format number, size or level read
// from a file can ask for more than any buffer holds, and a saturated size then fails the
// caller's check against the bytes it really has instead of wrapping to a small one.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

namespace Tarne
{
bool IsValidTextureFormat(int32_t format);
bool IsCompressedTextureFormat(int32_t format);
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
