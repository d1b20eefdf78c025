#pragma once
// The bit-mask description of a texture format's pixel that the blitter converts between: a
// pixel is read as a little-endian integer of its byte size and each channel is one mask.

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

    uint32_t m_BitsAndFlags = 0; // bits per pixel (8, 16, 24, 32 or 128) | flags
    uint32_t m_RedMask = 0;
    uint32_t m_GreenMask = 0;
    uint32_t m_BlueMask = 0; // the luminance mask of a single-channel layout
    uint32_t m_AlphaMask = 0;

    int BytesPerPixel() const { return int(m_BitsAndFlags & kBitsMask) / 8; }
    bool IsInteger() const { return (m_BitsAndFlags & kInteger) != 0; }
    bool IsSingleChannel() const { return (m_BitsAndFlags & kSingleChannel) != 0; }
    bool operator==(const PixelLayout& other) const
    {
        return m_BitsAndFlags == other.m_BitsAndFlags && m_RedMask == other.m_RedMask &&
               m_GreenMask == other.m_GreenMask && m_BlueMask == other.m_BlueMask && m_AlphaMask == other.m_AlphaMask;
    }
};

// An empty layout (0 bits, no flags) for formats without one.
PixelLayout GetPixelLayout(uint32_t format);
} // namespace Tarne
