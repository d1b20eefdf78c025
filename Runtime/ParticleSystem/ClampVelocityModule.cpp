/*
 * Limits how fast particles move by pulling the sum of stored and extra velocity down towards a
 * curve value. UpdateStep either shortens the whole vector or handles three components in the
 * frame GetModuleFrames supplies. CheckConsistency prepares the curve caches and the range of
 * dampen that the step relies on.
 */
#include "Runtime/ParticleSystem/ClampVelocityModule.h"

#include "Runtime/ParticleSystem/ParticleRandom.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
// Removes the share dampen of the excess over limit. With s = 10, limit = 4 and dampen = 0.25 the
// result is 0.25 * 4 + 0.75 * 10 = 8.5; at or below the limit s is returned unchanged.
float Damp(float s, float limit, float dampen)
{
    return s > limit ? dampen * limit + (1.0f - dampen) * s : s;
}
} // namespace

void ClampVelocityModule::UpdateStep(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                     ParticleArrays& particles, int fromIndex, int toIndex) const
{
    if (!separateAxis)
    {
        for (int i = fromIndex; i < toIndex; ++i)
        {
            const float t = NormalizedAge(particles, i);
            const float r = ParticleRandom::FirstFloat(particles.seed[i], kRandomOffset);
            const float limit = magnitude.EvaluateModule(t, r);
            const Vector3f v = particles.velocity[i] + particles.extraVelocity[i];
            const float s = Magnitude(v);
            const Vector3f dir = s > 0.00001f ? v / s : Vector3f(0, 0, 0);
            // The extra velocity is subtracted again so that stored plus extra gives the damped
            // total.
            particles.velocity[i] = dir * Damp(s, limit, dampen) - particles.extraVelocity[i];
        }
        return;
    }
    Matrix4x4f toLimits, back;
    const bool turned = GetModuleFrames(!settings.moveWithTransform, inWorldSpace, state.localToWorld, toLimits, back);
    for (int i = fromIndex; i < toIndex; ++i)
    {
        const float t = NormalizedAge(particles, i);
        ParticleRandom stream = ParticleRandom::ForParticle(particles.seed[i], kRandomOffset);
        const float r1 = stream.NextFloat(), r2 = stream.NextFloat(), r3 = stream.NextFloat();
        const float limit[3] = {x.Evaluate(t, r1), y.Evaluate(t, r2), z.Evaluate(t, r3)};
        Vector3f v = particles.velocity[i] + particles.extraVelocity[i];
        if (turned)
            v = toLimits.MultiplyVector3(v);
        // Damp works on the absolute value and copysign restores the direction, so negative
        // components are limited like positive ones.
        for (int k = 0; k < 3; ++k)
            v[k] = std::copysign(Damp(std::fabs(v[k]), limit[k], dampen), v[k]);
        if (turned)
            v = back.MultiplyVector3(v);
        particles.velocity[i] = v - particles.extraVelocity[i];
    }
}

void ClampVelocityModule::CheckConsistency()
{
    // The negated comparison is also true for NaN, which becomes 0.
    dampen = !(dampen >= 0.0f) ? 0.0f : std::min(dampen, 1.0f);
    x.BuildCaches();
    y.BuildCaches();
    z.BuildCaches();
    magnitude.BuildCaches();
}
} // namespace Tarne
