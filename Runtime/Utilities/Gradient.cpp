#include "Runtime/Utilities/Gradient.h"

#include <algorithm>

namespace Tarne
{
Gradient::Gradient()
{
    const ColorRGBA32 white(255, 255, 255, 255);
    for (int i = 0; i < kMaxKeys; ++i)
    {
        m_Keys[i] = i < 2 ? white : ColorRGBA32(0, 0, 0, 0);
        m_ColorTimes[i] = i == 1 ? 65535 : 0;
        m_AlphaTimes[i] = i == 1 ? 65535 : 0;
    }
    m_NumColorKeys = 2;
    m_NumAlphaKeys = 2;
}

void Gradient::RepairKeyCounts()
{
    m_NumColorKeys = std::min<std::uint8_t>(m_NumColorKeys, kMaxKeys);
    m_NumAlphaKeys = std::min<std::uint8_t>(m_NumAlphaKeys, kMaxKeys);
    if (m_NumColorKeys <= 1)
    {
        m_NumColorKeys = 2;
        m_Keys[1] = m_Keys[0];
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = 65535;
    }
    if (m_NumAlphaKeys <= 1)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = 65535;
    }
}

namespace
{
// a + (((b - a) · w) >> 8) on each byte, two bytes at a time: r with b, g with a. The packed
// products wrap in 32 bits, which works out to a floored per-byte blend for weights 0 … 256.
std::uint32_t LerpPacked(std::uint32_t a, std::uint32_t b, std::uint32_t w)
{
    const std::uint32_t aRB = a & 0x00FF00FFu, bRB = b & 0x00FF00FFu;
    const std::uint32_t aGA = (a >> 8) & 0x00FF00FFu, bGA = (b >> 8) & 0x00FF00FFu;
    const std::uint32_t rb = (aRB + (((bRB - aRB) * w) >> 8)) & 0x00FF00FFu;
    const std::uint32_t ga = (aGA + (((bGA - aGA) * w) >> 8)) & 0x00FF00FFu;
    return rb | (ga << 8);
}

// The blend of the keys around u over the first count key times, or false when no segment
// holds u (fewer than two keys).
bool EvaluateKeys(const ColorRGBA32* keys, const std::uint16_t* times, int count, std::uint32_t u,
                  std::uint32_t& blended)
{
    count = std::min(count, Gradient::kMaxKeys);
    if (count < 2)
        return false;
    u = std::clamp<std::uint32_t>(u, times[0], std::max<std::uint32_t>(times[0], times[count - 1]));
    for (int i = 1; i < count; ++i)
    {
        if (u <= times[i])
        {
            const std::uint32_t span = times[i] == times[i - 1] ? 1u : std::uint32_t(times[i]) - times[i - 1];
            const std::uint32_t w = (((u - times[i - 1]) * 65536u) / span) >> 8;
            blended = LerpPacked(keys[i - 1].GetUInt32(), keys[i].GetUInt32(), w);
            return true;
        }
    }
    return false;
}
} // namespace

ColorRGBA32 Gradient::Evaluate(float time) const
{
    // Written so that NaN takes the first branch: a float outside the unsigned range must never
    // reach the conversion.
    std::uint32_t u;
    if (!(time > 0.0f))
        u = 0;
    else if (time > 1.0f)
        u = 65535;
    else
        u = static_cast<std::uint32_t>(time * 65535.0f + 0.5f);

    ColorRGBA32 result(255, 255, 255, 255);
    std::uint32_t blended;
    if (EvaluateKeys(m_Keys, m_ColorTimes, m_NumColorKeys, u, blended))
        result = ColorRGBA32::FromUInt32(blended);
    if (EvaluateKeys(m_Keys, m_AlphaTimes, m_NumAlphaKeys, u, blended))
        result.a = ColorRGBA32::FromUInt32(blended).a;
    return result;
}
} // namespace Tarne
