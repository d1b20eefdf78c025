#pragma once
// The bit-mask description of a texture format's pixel that the blitter converts between: a
// pixel is read as a little-endian integer of its byte size and each channel is one mask.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

namespace Tarne
{
struct PixelLayout
{
    enum Flags : uint32_t
    {
        kInteger = 0x80000000u,
        kFloat = 0x20000000u,
        kMasked = 0x10000000u,
        kSingleChannel = 0x8000000u,
        kBitsMask = 0xFFu,
    };
    // Index of a channel in m_Widths and m_TopBits.
    enum Channel
    {
        kBlue = 0,
        kGreen = 1,
        kRed = 2,
        kAlpha = 3,
    };
    static constexpr uint8_t kNoTopBit = 255;

    uint32_t m_BitsAndFlags = 0; // bits per pixel (8, 16, 24, 32 or 128) | flags
    uint32_t m_RedMask = 0;
    uint32_t m_GreenMask = 0;
    uint32_t m_BlueMask = 0; // the luminance mask of a single-channel layout
    uint32_t m_AlphaMask = 0;
    // Derived from the masks by Make: bit counts (0 for an empty mask) and highest set bit
    // (kNoTopBit for an empty mask), indexed by Channel.
    uint8_t m_Widths[4] = {};
    uint8_t m_TopBits[4] = {kNoTopBit, kNoTopBit, kNoTopBit, kNoTopBit};

    static constexpr PixelLayout Make(uint32_t bitsAndFlags, uint32_t red, uint32_t green, uint32_t blue,
                                      uint32_t alpha)
    {
        PixelLayout layout;
        layout.m_BitsAndFlags = bitsAndFlags;
        layout.m_RedMask = red;
        layout.m_GreenMask = green;
        layout.m_BlueMask = blue;
        layout.m_AlphaMask = alpha;
        const uint32_t masks[4] = {blue, green, red, alpha};
        for (int c = 0; c < 4; ++c)
        {
            layout.m_Widths[c] = uint8_t(__builtin_popcount(masks[c]));
            layout.m_TopBits[c] = masks[c] == 0 ? kNoTopBit : uint8_t(31 - __builtin_clz(masks[c]));
        }
        return layout;
    }

    constexpr int BytesPerPixel() const { return int(m_BitsAndFlags & kBitsMask) / 8; }
    constexpr bool IsInteger() const { return (m_BitsAndFlags & kInteger) != 0; }
    constexpr bool IsSingleChannel() const { return (m_BitsAndFlags & kSingleChannel) != 0; }
    // The derived fields follow from the masks, so the first five decide.
    constexpr bool operator==(const PixelLayout& other) const
    {
        return m_BitsAndFlags == other.m_BitsAndFlags && m_RedMask == other.m_RedMask &&
               m_GreenMask == other.m_GreenMask && m_BlueMask == other.m_BlueMask && m_AlphaMask == other.m_AlphaMask;
    }
};

// An empty layout (0 bits, no flags) for formats without one. Constant-evaluated where the
// blitter's dedicated loops fold a layout pair into their code.
constexpr PixelLayout GetPixelLayout(uint32_t format)
{
    constexpr uint32_t kIntegerMasked = PixelLayout::kInteger | PixelLayout::kMasked;
    switch (format)
    {
    case kTexFormatAlpha8:
        return PixelLayout::Make(8 | PixelLayout::kInteger | PixelLayout::kSingleChannel, 0, 0, 0, 0xFF);
    case kTexFormatARGB4444: return PixelLayout::Make(16 | kIntegerMasked, 0x0F00, 0x00F0, 0x000F, 0xF000);
    case kTexFormatRGB24:
    case kTexFormatBGR24: return PixelLayout::Make(24 | kIntegerMasked, 0xFF, 0xFF00, 0xFF0000, 0);
    case kTexFormatRGBA32: return PixelLayout::Make(32 | kIntegerMasked, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u);
    case kTexFormatARGB32: return PixelLayout::Make(32 | kIntegerMasked, 0xFF00, 0xFF0000, 0xFF000000u, 0xFF);
    // Only same-layout copies accept the float layout, so its lane bits only tell it apart.
    case kTexFormatARGBFloat: return PixelLayout::Make(128 | PixelLayout::kFloat | PixelLayout::kMasked, 2, 4, 8, 1);
    case kTexFormatRGB565: return PixelLayout::Make(16 | kIntegerMasked, 0xF800, 0x07E0, 0x001F, 0);
    case kTexFormatRGBA4444: return PixelLayout::Make(16 | kIntegerMasked, 0xF000, 0x0F00, 0x00F0, 0x000F);
    case kTexFormatBGRA32: return PixelLayout::Make(32 | kIntegerMasked, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u);
    default: return {};
    }
}
} // namespace Tarne
