/*
 * Turns three curves over normalised age into a velocity per particle and adds it to
 * extraVelocity. The stepped update leaves positions alone, while the procedural update also adds
 * the integral of the curves to the position, with no steps in between. Three constants take a
 * shortcut in the stepped update: one vector, turned once, serves the whole range. Both updates
 * seed the random stream alike, so a particle draws the same numbers in either.
 */
#include "Runtime/ParticleSystem/VelocityModule.h"

namespace Tarne
{
bool VelocityModule::GetUniformVelocity(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                        Vector3f& v) const
{
    if (!AxisCurves{{&x, &y, &z}}.AllScalar())
        return false;
    Matrix4x4f frame;
    v = Vector3f(x.scalar, y.scalar, z.scalar);
    // A false return means the vector needs no turn, and frame is then not read.
    if (GetModuleFrame(!settings.moveWithTransform, inWorldSpace, state.localToWorld, frame))
        v = frame.MultiplyVector3(v);
    return true;
}

void VelocityModule::UpdateStep(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                ParticleArrays& particles, int fromIndex, int toIndex) const
{
    Vector3f v;
    if (GetUniformVelocity(settings, state, v))
    {
        Vector3f* extra = particles.extraVelocity.data();
        for (int i = fromIndex; i < toIndex; ++i)
            extra[i] += v;
        return;
    }
    Matrix4x4f frame;
    const bool turned = GetModuleFrame(!settings.moveWithTransform, inWorldSpace, state.localToWorld, frame);
    const AxisCurves axes{{&x, &y, &z}};
    const int loop = axes.ChooseLoop();
    for (int i = fromIndex; i < toIndex; ++i)
    {
        // The stream starts afresh from the seed at each step, so a particle keeps the same three
        // numbers while its seed stays and a random curve does not flicker.
        ParticleRandom stream = ParticleRandom::ForParticle(particles.seed[i], kRandomOffset);
        float r[3];
        for (float& value : r)
            value = stream.NextFloat();
        Vector3f v = axes.Evaluate(loop, NormalizedAge(particles, i), r);
        if (turned)
            v = frame.MultiplyVector3(v);
        particles.extraVelocity[i] += v;
    }
}

void VelocityModule::UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                      ParticleArrays& particles) const
{
    Matrix4x4f frame;
    const bool turned = GetModuleFrame(!settings.moveWithTransform, inWorldSpace, state.localToWorld, frame);
    const AxisCurves axes{{&x, &y, &z}};
    const int count = particles.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const float a = NormalizedAge(particles, i);
        ParticleRandom stream = ParticleRandom::ForParticle(particles.seed[i], kRandomOffset);
        float r[3];
        for (float& value : r)
            value = stream.NextFloat();
        Vector3f value(x.Evaluate(a, r[0]), y.Evaluate(a, r[1]), z.Evaluate(a, r[2]));
        Vector3f displacement;
        IntegrateAxisCurves(axes, a, r, &displacement, nullptr);
        // The integral runs over normalised age, so the lifetime turns it into a distance: a
        // constant 2 at age 0.5 integrates to 1, and a lifetime of 4 makes that 4 units.
        displacement = displacement * particles.startLifetime[i];
        if (turned)
        {
            value = frame.MultiplyVector3(value);
            displacement = frame.MultiplyVector3(displacement);
        }
        particles.position[i] += displacement;
        particles.extraVelocity[i] += value;
    }
}

void VelocityModule::GetProceduralBounds(MinMaxAABB& box, const Matrix4x4f& emitterMatrix, float maxLifetime) const
{
    box = AxisDisplacementBox(AxisCurves{{&x, &y, &z}}, maxLifetime, false, inWorldSpace, emitterMatrix);
}
} // namespace Tarne
