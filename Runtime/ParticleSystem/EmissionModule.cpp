#include "Runtime/ParticleSystem/EmissionModule.h"

#include <algorithm>

namespace Tarne
{
namespace
{
// Spacing and fraction from the amount of particles of this step; returns the whole ones.
int TakeWholeParticles(EmissionState& state, float amount)
{
    // Stored curves may give NaN or absurd rates; no step starts more than the cap allows anyway.
    amount = !(amount >= 0.0f) ? 0.0f : std::min(amount, 1.0e7f);
    state.spacing = amount >= 0.0001f ? 1.0f / amount : 1.0f;
    state.fraction += amount;
    const int n = static_cast<int>(state.fraction);
    state.fraction -= static_cast<float>(n);
    return n;
}
} // namespace

int EmissionModule::CountBursts(const EmissionData& data, float fromTime, float toTime)
{
    int n = 0;
    const int slots = std::min<int>(data.burstSlots, 4);
    for (int k = 0; k < slots; ++k)
        if (fromTime <= data.burstTime[k] && data.burstTime[k] < toTime)
            n += data.burstCount[k];
    return n;
}

int EmissionModule::Emit(const EmissionData& data, EmissionState& state, int& spread, const Vector3f& emitterVelocity,
                         float fromTime, float toTime, float dt, float lengthInSec)
{
    const auto rate = [&](float t) { return std::max(data.rate.Evaluate(t / lengthInSec, 1.0f), 0.0f); };
    if (data.type != 0)
    {
        const float amount = rate(toTime) * dt * Magnitude(emitterVelocity);
        spread = TakeWholeParticles(state, amount);
        return spread;
    }
    const float a = std::max(fromTime, 0.0f);
    const float b = std::max(toTime, 0.0f);
    const bool wrapped = b < a;
    const float head = wrapped ? rate(b) * b : 0.0f;
    const float end = wrapped ? lengthInSec : b;
    const float amount = head + rate(end) * (end - a);
    int n = TakeWholeParticles(state, amount);
    spread = n;
    if (wrapped)
        n += CountBursts(data, 0.0f, b) + CountBursts(data, a, lengthInSec + 0.0001f);
    else
        n += CountBursts(data, a, b);
    return n;
}

void EmissionModule::CheckConsistency()
{
    data.rate.scalar = !(data.rate.scalar >= 0.0f) ? 0.0f : data.rate.scalar;
    data.rate.BuildCaches();
    // Four slots exist; a larger stored count would read past them.
    data.burstSlots = std::min<uint8_t>(data.burstSlots, 4);
    for (int k = 0; k < data.burstSlots; ++k)
        data.burstTime[k] = std::max(data.burstTime[k], 0.0f);
}
} // namespace Tarne
