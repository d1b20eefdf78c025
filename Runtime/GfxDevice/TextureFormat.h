#pragma once
// A texture's pixel format: the 32-bit number stored in texture assets and handed to the device
// on upload, with the per-format facts every texture path shares. A number read from a file may
// be anything; only 1 to 13 and 30 to 40 are valid. Image and mip sizes are
// Runtime/Textures/TextureFormat.h.

#include <cstdint>

namespace Tarne
{
// The format numbers; bytes per pixel of the plain ones in comments.
enum TextureFormatNumber : int32_t
{
    kTexFormatAlpha8 = 1,     // 1
    kTexFormatARGB4444 = 2,   // 2
    kTexFormatRGB24 = 3,      // 3
    kTexFormatRGBA32 = 4,     // 4
    kTexFormatARGB32 = 5,     // 4
    kTexFormatARGBFloat = 6,  // 16
    kTexFormatRGB565 = 7,     // 2
    kTexFormatBGR24 = 8,      // 3
    kTexFormatAlphaLum16 = 9, // 2
    kTexFormatDXT1 = 10,      // 8-byte 4 x 4 blocks
    kTexFormatDXT3 = 11,      // 16-byte blocks
    kTexFormatDXT5 = 12,      // 16-byte blocks
    kTexFormatRGBA4444 = 13,  // 2
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC_RGB4 = 34,  // 8-byte blocks
    kTexFormatATC_RGB4 = 35,  // 8-byte blocks
    kTexFormatATC_RGBA8 = 36, // 16-byte blocks
    kTexFormatBGRA32 = 37,    // 4
    // Valid and compressed, with no size, layout or decoder anywhere.
    kTexFormatCompressedReserved38 = 38,
    kTexFormatCompressedReserved39 = 39,
    kTexFormatCompressedReserved40 = 40,
};

struct TextureFormat
{
    int32_t number = 0;

    constexpr TextureFormat() = default;
    constexpr TextureFormat(int32_t value) : number(value) {}
    constexpr operator int32_t() const { return number; }

    static bool IsValid(int32_t format);
    static bool IsCompressed(int32_t format);
    // 0 for compressed and invalid numbers.
    static int GetBytesPerPixel(int32_t format);
    // The largest pixel of any format, for scratch buffers that hold one pixel of any of them.
    static constexpr int GetMaxBytesPerPixel() { return 16; }
    // Saturates at INT32_MAX.
    static int GetRowBytes(int width, int32_t format);
    // Side granularity on the device: 4 for the 4x4-block formats, 1 otherwise (PVRTC included).
    static int GetBlockSize(int32_t format);
};
static_assert(sizeof(TextureFormat) == 4);
} // namespace Tarne
