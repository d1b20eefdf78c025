#pragma once
// The size arithmetic every texture path shares, over the format numbers of TextureFormat
// (Runtime/GfxDevice/TextureFormat.h), as serialized in texture assets and passed to the device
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
// The per-format facts under the names the texture code has long used.
inline bool IsValidTextureFormat(int32_t format)
{
    return TextureFormat::IsValid(format);
}
inline bool IsCompressedTextureFormat(int32_t format)
{
    return TextureFormat::IsCompressed(format);
}
inline int GetBytesPerPixel(int32_t format)
{
    return TextureFormat::GetBytesPerPixel(format);
}
constexpr int GetMaxBytesPerPixel()
{
    return TextureFormat::GetMaxBytesPerPixel();
}
inline int GetRowBytes(int width, int32_t format)
{
    return TextureFormat::GetRowBytes(width, format);
}
inline int GetBlockSize(int32_t format)
{
    return TextureFormat::GetBlockSize(format);
}

// Bytes of one image of that size at mip level 0. A non-positive side gives 0, except for PVRTC
// and ETC, whose smallest image (32 and 8 bytes) stands for any smaller size.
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
