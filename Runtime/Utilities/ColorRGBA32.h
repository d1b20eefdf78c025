#pragma once
// 32-bit colour: four bytes r, g, b, a in this memory order. Read as one little-endian 32-bit
// word, r is bits 0-7 and a bits 24-31; that word is also its serialized form.

#include <cstdint>
#include <type_traits>

namespace Tarne
{
struct ColorRGBA32
{
    std::uint8_t r, g, b, a;

    ColorRGBA32() = default;
    constexpr ColorRGBA32(std::uint8_t inR, std::uint8_t inG, std::uint8_t inB, std::uint8_t inA)
        : r(inR), g(inG), b(inB), a(inA)
    {
    }
    static constexpr ColorRGBA32 FromUInt32(std::uint32_t word)
    {
        return ColorRGBA32(static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                           static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24));
    }

    constexpr std::uint32_t GetUInt32() const
    {
        return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16) | (std::uint32_t(a) << 24);
    }
    constexpr bool operator==(const ColorRGBA32& o) const { return GetUInt32() == o.GetUInt32(); }
};

static_assert(sizeof(ColorRGBA32) == 4);
static_assert(std::is_standard_layout_v<ColorRGBA32> && std::is_trivially_copyable_v<ColorRGBA32>);
} // namespace Tarne
