/*
 * Turns three per-axis force curves into velocity and position changes for particles. A stepped
 * update first tries a single velocity change for the whole range and otherwise evaluates the
 * curves for each particle, while the procedural path adds closed-form integrals over the
 * particle's age. Where a particle's random blend is fixed, both paths draw it from its seed with
 * the same offset and in x, y, z order, so they agree on its force. The axis helpers pick one
 * evaluation rule per call and also supply the bounding box of the displacement.
 */
#include "Runtime/ParticleSystem/ForceModule.h"

#include <cmath>

namespace Tarne
{
bool AxisCurves::AllScalar() const
{
    return curves[0]->minMaxState == kMinMaxScalar && curves[1]->minMaxState == kMinMaxScalar &&
           curves[2]->minMaxState == kMinMaxScalar;
}
bool AxisCurves::AllOptimized() const
{
    return curves[0]->isOptimized && curves[1]->isOptimized && curves[2]->isOptimized;
}
bool AxisCurves::AllRandom() const
{
    return curves[0]->UsesMinCurve() && curves[1]->UsesMinCurve() && curves[2]->UsesMinCurve();
}

// The rule is chosen once for all three axes, so a single key-framed axis sends the other two
// through EvaluateCurves as well. Rule 1 needs every axis to use its min curve; one axis without
// it moves all three to rule 2.
int AxisCurves::ChooseLoop() const
{
    if (AllScalar())
        return 0;
    if (AllOptimized())
        return AllRandom() ? 1 : 2;
    return 3;
}

// The array r holds one blend factor per axis, 0 for the min side and 1 for the max side. Rules 0
// and 2 never read it. The cached rules apply no scalar, because the caches already contain it.
Vector3f AxisCurves::Evaluate(int loop, float t, const float r[3]) const
{
    Vector3f v;
    for (int k = 0; k < 3; ++k)
    {
        const MinMaxCurve& c = *curves[k];
        switch (loop)
        {
        case 0:
            v[k] = c.scalar;
            break;
        case 1:
            v[k] = (1.0f - r[k]) * c.minCache.Evaluate(t) + r[k] * c.maxCache.Evaluate(t);
            break;
        case 2:
            v[k] = c.maxCache.Evaluate(t);
            break;
        default:
            v[k] = c.EvaluateCurves(t, r[k]);
            break;
        }
    }
    return v;
}

// Either output may be null when the caller needs only one integral. Results are per unit of
// normalised age, so the caller scales them by the lifetime.
void IntegrateAxisCurves(const AxisCurves& axes, float t, const float r[3], Vector3f* first, Vector3f* second)
{
    for (int k = 0; k < 3; ++k)
    {
        PolynomialCurve lo, hi;
        axes.curves[k]->BuildPolynomials(lo, hi);
        if (first != nullptr)
            (*first)[k] = (1.0f - r[k]) * lo.EvaluateIntegral(t) + r[k] * hi.EvaluateIntegral(t);
        if (second != nullptr)
            (*second)[k] = (1.0f - r[k]) * lo.EvaluateDoubleIntegral(t) + r[k] * hi.EvaluateDoubleIntegral(t);
    }
}

// Extents take absolute matrix entries, since a negative entry would otherwise shrink the box. A
// quarter turn about z carries (0,0,0)-(2,4,6) to centre (-2,1,3) with extents (2,1,3), which is
// (-4,0,0)-(0,2,6).
MinMaxAABB TransformBox(const MinMaxAABB& box, const Matrix4x4f& m)
{
    const Vector3f centre = m.MultiplyPoint3((box.m_Min + box.m_Max) * 0.5f);
    const Vector3f e = (box.m_Max - box.m_Min) * 0.5f;
    Vector3f extent;
    for (int row = 0; row < 3; ++row)
        extent[row] = std::fabs(m.Get(row, 0)) * e.x + std::fabs(m.Get(row, 1)) * e.y + std::fabs(m.Get(row, 2)) * e.z;
    return MinMaxAABB(centre - extent, centre + extent);
}

// On false dv is left untouched, and the caller has to evaluate particle by particle.
bool ForceModule::GetUniformVelocityChange(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                           float dt, Vector3f& dv) const
{
    if (randomizePerFrame || !AxisCurves{{&x, &y, &z}}.AllScalar())
        return false;
    Matrix4x4f frame;
    Vector3f f(x.scalar, y.scalar, z.scalar);
    if (GetModuleFrame(!settings.moveWithTransform, inWorldSpace, state.localToWorld, frame))
        f = frame.MultiplyVector3(f);
    dv = f * dt;
    return true;
}

void ForceModule::UpdateStep(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                             ParticleArrays& particles, int fromIndex, int toIndex, float dt)
{
    Vector3f dv;
    if (GetUniformVelocityChange(settings, state, dt, dv))
    {
        Vector3f* velocity = particles.velocity.data();
        for (int i = fromIndex; i < toIndex; ++i)
            velocity[i] += dv;
        return;
    }
    Matrix4x4f frame;
    const bool turned = GetModuleFrame(!settings.moveWithTransform, inWorldSpace, state.localToWorld, frame);
    const AxisCurves axes{{&x, &y, &z}};
    const int loop = axes.ChooseLoop();
    for (int i = fromIndex; i < toIndex; ++i)
    {
        const float t = NormalizedAge(particles, i);
        float r[3];
        Vector3f f;
        if (randomizePerFrame)
        {
            // These draws advance the module's own generator, so a particle's force depends on how
            // many particles and steps came before it.
            for (float& value : r)
                value = random.NextFloat();
            f = Vector3f(x.Evaluate(t, r[0]), y.Evaluate(t, r[1]), z.Evaluate(t, r[2]));
        }
        else
        {
            if (loop != 0)
            {
                // Rebuilding the stream from the seed gives the same three numbers at every step,
                // so nothing has to be stored per particle.
                ParticleRandom stream = ParticleRandom::ForParticle(particles.seed[i], kRandomOffset);
                for (float& value : r)
                    value = stream.NextFloat();
            }
            f = axes.Evaluate(loop, t, r);
        }
        if (turned)
            f = frame.MultiplyVector3(f);
        particles.velocity[i] += f * dt;
    }
}

// Adds the whole effect since birth, so position and velocity must not yet contain this force, and
// a second call would add it twice.
void ForceModule::UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                   ParticleArrays& particles) const
{
    Matrix4x4f frame;
    const bool turned = GetModuleFrame(!settings.moveWithTransform, inWorldSpace, state.localToWorld, frame);
    const AxisCurves axes{{&x, &y, &z}};
    const int count = particles.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const float T = particles.startLifetime[i];
        const float t = NormalizedAge(particles, i);
        ParticleRandom stream = ParticleRandom::ForParticle(particles.seed[i], kRandomOffset);
        float r[3];
        for (float& value : r)
            value = stream.NextFloat();
        Vector3f i1, i2;
        IntegrateAxisCurves(axes, t, r, &i1, &i2);
        // Integrals over normalised age need one factor of T for velocity and two for position. A
        // constant force of 2 with T = 4 at t = 0.5 gives i1 = 1 and i2 = 0.25, hence dv = 4 and
        // dp = 4, as two seconds of acceleration 2 should.
        Vector3f dv = i1 * T, dp = i2 * (T * T);
        if (turned)
        {
            dv = frame.MultiplyVector3(dv);
            dp = frame.MultiplyVector3(dp);
        }
        particles.position[i] += dp;
        particles.velocity[i] += dv;
    }
}

MinMaxAABB AxisDisplacementBox(const AxisCurves& axes, float lifetime, bool doubleIntegral, bool inWorldSpace,
                               const Matrix4x4f& localToWorld)
{
    MinMaxAABB box;
    // The integral ranges include 0, so a box scaled for the longest lifetime also holds the
    // displacements of shorter-lived particles.
    const float factor = doubleIntegral ? lifetime * lifetime : lifetime;
    for (int k = 0; k < 3; ++k)
    {
        const auto range =
            doubleIntegral ? axes.curves[k]->GetDoubleIntegralRange() : axes.curves[k]->GetIntegralRange();
        box.m_Min[k] = factor * range.first;
        box.m_Max[k] = factor * range.second;
    }
    if (!inWorldSpace)
        return box;
    Matrix4x4f inverse;
    Matrix4x4f::InvertAffine(localToWorld, inverse);
    return TransformBox(box, inverse);
}

// Replaces the box rather than widening it.
void ForceModule::GetProceduralBounds(MinMaxAABB& box, const Matrix4x4f& localToWorld, float maxLifetime) const
{
    box = AxisDisplacementBox(AxisCurves{{&x, &y, &z}}, maxLifetime, true, inWorldSpace, localToWorld);
}
} // namespace Tarne
