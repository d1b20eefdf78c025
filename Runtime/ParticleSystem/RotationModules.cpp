/*
 * Adds spin to particles, either to the angular velocity during a simulation step or straight to
 * the rotation in closed form. Both UpdateStep methods pass AddAngularSpeed a function giving each
 * particle's curve parameter, which is normalised age or remapped speed. The stepped and
 * procedural paths of RotationModule share one random offset, so a seed gives the same random
 * factor in both.
 */
#include "Runtime/ParticleSystem/RotationModules.h"

#include "Runtime/ParticleSystem/ParticleRandom.h"

namespace Tarne
{
namespace
{
template <class Parameter>
void AddAngularSpeed(const MinMaxCurve& curve, uint32_t offset, ParticleArrays& particles, int fromIndex, int toIndex,
                     Parameter&& parameter)
{
    if (!particles.hasAngularVelocity)
        return;
    float* angular = particles.angularVelocity.data();
    // A plain scalar is the same for every particle, so neither the parameter nor the random
    // factor is computed.
    if (curve.minMaxState == kMinMaxScalar)
    {
        for (int i = fromIndex; i < toIndex; ++i)
            angular[i] += curve.scalar;
        return;
    }
    for (int i = fromIndex; i < toIndex; ++i)
        angular[i] += curve.EvaluateModule(parameter(i), ParticleRandom::FirstFloat(particles.seed[i], offset));
}
} // namespace

void RotationModule::UpdateStep(ParticleArrays& particles, int fromIndex, int toIndex) const
{
    AddAngularSpeed(curve, kRandomOffset, particles, fromIndex, toIndex,
                    [&](int i) { return NormalizedAge(particles, i); });
}

void RotationModule::UpdateProcedural(ParticleArrays& particles) const
{
    PolynomialCurve lo, hi;
    curve.BuildPolynomials(lo, hi);
    const int count = particles.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const float t = NormalizedAge(particles, i);
        const float r = ParticleRandom::FirstFloat(particles.seed[i], kRandomOffset);
        // The integral runs over normalised age, so the start lifetime converts it to seconds: a
        // constant 2 rad/s at t = 0.5 of a 4 second life gives 1 * 4 = 4 radians, added to the
        // rotation already stored.
        particles.rotation[i] +=
            particles.startLifetime[i] * ((1.0f - r) * lo.EvaluateIntegral(t) + r * hi.EvaluateIntegral(t));
    }
}

void RotationBySpeedModule::UpdateStep(ParticleArrays& particles, int fromIndex, int toIndex) const
{
    float scale, offset;
    GetSpeedRangeRemap(range, scale, offset);
    AddAngularSpeed(curve, kRandomOffset, particles, fromIndex, toIndex, [&](int i) {
        return Clamp01(offset + scale * Magnitude(particles.velocity[i] + particles.extraVelocity[i]));
    });
}
} // namespace Tarne
