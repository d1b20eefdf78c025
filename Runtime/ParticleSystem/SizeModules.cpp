/*
 * Scales a caller's size buffer by a curve, one factor per particle, without changing the
 * particles themselves. Both Evaluate methods supply only the curve parameter, normalised age or
 * remapped speed, and MultiplyByCurve does the rest. Since the factors multiply what is there, the
 * buffer must hold start sizes beforehand, and both modules can be applied in turn.
 */
#include "Runtime/ParticleSystem/SizeModules.h"

#include "Runtime/ParticleSystem/ParticleRandom.h"

#include <algorithm>

namespace Tarne
{
namespace
{
template <class Parameter>
void MultiplyByCurve(const MinMaxCurve& curve, uint32_t offset, const ParticleArrays& particles, float* sizes,
                     int first, int end, Parameter&& parameter)
{
    if (curve.minMaxState == kMinMaxScalar)
    {
        // Negative curve values count as zero, so a size never changes sign.
        const float factor = std::max(curve.scalar, 0.0f);
        for (int i = first; i < end; ++i)
            sizes[i] *= factor;
        return;
    }
    for (int i = first; i < end; ++i)
    {
        const float r = ParticleRandom::FirstFloat(particles.seed[i], offset);
        sizes[i] *= std::max(curve.EvaluateModule(parameter(i), r), 0.0f);
    }
}
} // namespace

void SizeModule::Evaluate(const ParticleArrays& particles, float* sizes, int first, int end) const
{
    MultiplyByCurve(curve, kRandomOffset, particles, sizes, first, end,
                    [&](int i) { return NormalizedAge(particles, i); });
}

void SizeBySpeedModule::Evaluate(const ParticleArrays& particles, float* sizes, int first, int end) const
{
    float scale, offset;
    GetSpeedRangeRemap(range, scale, offset);
    MultiplyByCurve(curve, kRandomOffset, particles, sizes, first, end, [&](int i) {
        return Clamp01(Magnitude(particles.velocity[i] + particles.extraVelocity[i]) * scale + offset);
    });
}
} // namespace Tarne
