/*
 * Packs a rotation curve into bit-packed arrays and unpacks it again. Compression turns key times
 * into whole hundredths and stores the steps between them, which decompression adds up. Slopes lie
 * flat in one array, in slopes first, and out slopes follow when some key's two slopes differ, so
 * the item count alone tells the reader which layout it has.
 */
#include "Runtime/Animation/CompressedAnimationCurve.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kSlopeBits = 6;
}

void CompressedAnimationCurve::CompressQuatCurve(const QuaternionCurve& source)
{
    const auto& keys = source.curve.GetKeys();
    const uint32_t n = static_cast<uint32_t>(keys.size());

    // Starting at 0 means that only a negative key time moves the origin, so no time lies below
    // the origin when it is cast to unsigned.
    float t0 = 0.0f;
    for (const auto& key : keys)
        t0 = std::min(t0, key.time);
    std::vector<uint32_t> differences(n);
    std::vector<Quaternionf> values(n);
    std::vector<float> slopes(size_t(n) * 8);
    uint32_t previous = 0;
    bool sameSlopes = true;
    for (uint32_t i = 0; i < n; ++i)
    {
        // Keys at 0, 0.5 and 1.25 give 0, 50 and 125, stored as 0, 50 and 75. The keys must be in
        // ascending time order, or the subtraction wraps.
        const uint32_t hundredths = static_cast<uint32_t>((keys[i].time - t0) * 100.0f);
        differences[i] = hundredths - previous;
        previous = hundredths;
        values[i] = keys[i].value;
        for (int c = 0; c < 4; ++c)
        {
            slopes[size_t(i) * 4 + c] = keys[i].inSlope[c];
            slopes[size_t(n) * 4 + size_t(i) * 4 + c] = keys[i].outSlope[c];
        }
        sameSlopes = sameSlopes && keys[i].inSlope == keys[i].outSlope;
    }
    m_Times.PackInts(differences.data(), n);
    m_Values.PackQuats(values.data(), n);
    const int slopeCount = static_cast<int>(sameSlopes ? size_t(n) * 4 : size_t(n) * 8);
    m_Slopes.PackFloats(slopes.data(), 1, sizeof(float), slopeCount, kSlopeBits, false);
    m_PreInfinity = source.curve.GetInternalPreInfinity();
    m_PostInfinity = source.curve.GetInternalPostInfinity();
    m_Path = source.path;
}

bool CompressedAnimationCurve::DecompressQuatCurve(QuaternionCurve& destination) const
{
    destination.path = m_Path;
    auto& keys = destination.curve.GetKeysForEditing();
    // Cleared before the checks, so a rejected record leaves no old keys behind.
    keys.clear();
    destination.curve.InvalidateCache();

    const uint32_t n = m_Times.m_NumItems;
    const uint64_t slopeItems = m_Slopes.m_NumItems;
    // Three keys need 12 or 24 slopes. The products are 64-bit so that a huge key count cannot
    // wrap into a match.
    const bool slopesFit = slopeItems == uint64_t(n) * 4 || slopeItems == uint64_t(n) * 8;
    if (m_Values.m_NumItems != n || !slopesFit || !m_Times.Fits() || !m_Values.FitsQuats() || !m_Slopes.Fits())
    {
        ErrorAtLine("The compressed rotation curve of '" + m_Path +
                        "' holds item counts that do not match its keys; it is left empty.",
                    __LINE__);
        return false;
    }

    std::vector<uint32_t> differences(n);
    std::vector<Quaternionf> values(n);
    std::vector<float> slopes(slopeItems);
    m_Times.UnpackInts(differences.data());
    m_Values.UnpackQuats(values.data());
    m_Slopes.UnpackFloats(slopes.data(), 1, sizeof(float));
    const bool separateOut = slopeItems == uint64_t(n) * 8;

    keys.resize(n);
    uint64_t sum = 0;
    for (uint32_t i = 0; i < n; ++i)
    {
        sum += differences[i];
        auto& key = keys[i];
        key.time = static_cast<float>(double(sum) * 0.01);
        key.value = values[i];
        for (int c = 0; c < 4; ++c)
        {
            key.inSlope[c] = slopes[size_t(i) * 4 + c];
            // With three keys the out slopes start at index 12, and the second key's at 16.
            key.outSlope[c] = separateOut ? slopes[size_t(n) * 4 + size_t(i) * 4 + c] : key.inSlope[c];
        }
    }
    destination.curve.SetInternalWrapModes(m_PreInfinity, m_PostInfinity);
    return true;
}
} // namespace Tarne
