#pragma once
// Colour gradient over the time range 0 to 1 with up to eight colour keys and up to eight alpha
// keys, 66 bytes. Key times are 16-bit fixed point (0 … 65535 stands for 0 … 1) and are expected
// in ascending order; nothing sorts them. Field order is the serialized order: key0 … key7,
// ctime0 … ctime7, atime0 … atime7, m_NumColorKeys, m_NumAlphaKeys.

#include "Runtime/Utilities/ColorRGBA32.h"

#include <cstdint>
#include <type_traits>

namespace Tarne
{
struct Gradient
{
    static constexpr int kMaxKeys = 8;

    // Key i holds colour key i in its r, g, b bytes and alpha key i in its a byte.
    ColorRGBA32 m_Keys[kMaxKeys];
    std::uint16_t m_ColorTimes[kMaxKeys];
    std::uint16_t m_AlphaTimes[kMaxKeys];
    std::uint8_t m_NumColorKeys; // 2 … 8 once repaired
    std::uint8_t m_NumAlphaKeys; // 2 … 8 once repaired

    // White and opaque from time 0 to 1: two keys of each kind.
    Gradient();

    // Applied after reading: counts above 8 are clamped to 8 (the stream cannot be trusted to
    // stay inside the key arrays), and a single colour or alpha key is extended into a constant
    // two-key range from 0 to 1.
    void RepairKeyCounts();

    // Fixed-point evaluation: the colour keys give r, g, b (and a provisional a), then the alpha
    // keys replace a. Times outside [0, 1] are clamped; with fewer than two keys of a kind that
    // kind leaves the result unchanged (white to start with).
    ColorRGBA32 Evaluate(float time) const;
};

static_assert(sizeof(Gradient) == 66);
static_assert(std::is_standard_layout_v<Gradient> && std::is_trivially_copyable_v<Gradient>);
} // namespace Tarne
