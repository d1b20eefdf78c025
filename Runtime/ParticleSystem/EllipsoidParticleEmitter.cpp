/*
 * Gives new legacy particles their starting state. SetupParticles walks the newly added tail of
 * the array, has InitParticle fill each entry and grows the emitter's bounds by the new position.
 * Positions and random velocities come from the same ellipsoid sampler, and the values are drawn
 * in sequence from one shared generator, so reordering or adding draws changes the particles that
 * follow.
 */
#include "Runtime/ParticleSystem/EllipsoidParticleEmitter.h"

#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"

#include <cmath>

namespace Tarne
{
namespace
{
constexpr float kTwoPi = 6.28318548f;

// A direction normalised, (0, 0, 0) when its length is at most 0.00001.
Vector3f Direction(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f(0, 0, 0);
}

// A point of the ellipsoid of semi-axes e: three draws (polar cosine, angle, radius from minRange).
Vector3f EllipsoidPoint(ParticleRandom& random, const Vector3f& e, float minRange)
{
    // An even draw of the polar cosine spreads directions evenly over the sphere; an even draw of
    // the angle would crowd them at the poles.
    const float cz = 1.0f - 2.0f * random.NextFloat();
    const float sz = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
    const float theta = LegacyRandomBetween(random, 0.0f, kTwoPi);
    // The cube root spreads points evenly by volume: a draw of 0.125 gives radius 0.5. minRange is
    // therefore a volume share, and 0.125 leaves the inner half of the radius empty.
    const float rho = std::pow(LegacyRandomBetween(random, minRange, 1.0f), 0.33333334f);
    return Vector3f(e.x * sz * std::cos(theta) * rho, e.y * sz * std::sin(theta) * rho, e.z * cz * rho);
}
} // namespace

EllipsoidParticleEmitter::EllipsoidParticleEmitter(MemLabelId memLabel, ObjectCreationMode mode)
    : ParticleEmitter(memLabel, mode)
{
}

EllipsoidParticleEmitter::~EllipsoidParticleEmitter() = default;

template <class TransferFunction>
void EllipsoidParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Ellipsoid, "m_Ellipsoid", kMetaFlagPlainSetting);
    transfer.Transfer(m_MinEmitterRange, "m_MinEmitterRange");
}

TARNE_IMPLEMENT_TRANSFERS(EllipsoidParticleEmitter)

void EllipsoidParticleEmitter::SetupParticles(LegacyParticleArray& particles, const Vector3f& baseVelocity,
                                              const Matrix3x3f& rotation, int first, float dt)
{
    ParticleEmitterInfo& info = GetInfo();
    for (size_t i = size_t(first); i < particles.size(); ++i)
    {
        InitParticle(particles[i], baseVelocity, rotation, dt);
        info.bounds.Encapsulate(particles[i].position);
    }
}

void EllipsoidParticleEmitter::InitParticle(Particle& p, const Vector3f& vb, const Matrix3x3f& m, float dt)
{
    ParticleRandom& random = GetLegacyShapeRandom();
    InitParticleEnergy(random, p, dt);
    const Vector3f from = GetPreviousEmitterPosition();
    const Vector3f to = GetEmitterPosition();
    p.position = from;
    // A random part of the step's motion and, with a separate draw, a random point on the
    // emitter's path keep a frame's particles from being born in one clump.
    p.position += vb * LegacyRandomBetween(random, 0.0f, dt);
    p.position += (to - from) * random.NextFloat();
    const Vector3f offset = EllipsoidPoint(random, m_Ellipsoid, m_MinEmitterRange);
    p.position += m.MultiplyVector3(offset);
    p.velocity = vb;
    // The random velocity fills a solid ellipsoid whose semi-axes are rndVelocity.
    p.velocity += m.MultiplyVector3(EllipsoidPoint(random, rndVelocity, 0.0f));
    // The tangent directions use the offset before rotation, so tangentVelocity is given in the
    // emitter's axes. At the centre they are zero and add nothing.
    const float x = offset.x, y = offset.y, z = offset.z;
    const Vector3f t1 = Direction(Vector3f(z, 0.0f, -x));
    const Vector3f t2 = Direction(Vector3f(x, 0.0f, -y));
    const Vector3f t3 = Direction(offset);
    p.velocity += m.MultiplyVector3(t1 * tangentVelocity.x) + m.MultiplyVector3(t2 * tangentVelocity.y)
                  + m.MultiplyVector3(t3 * tangentVelocity.z);
    p.rotation = rndRotation ? LegacyRandomBetween(random, 0.0f, kTwoPi) : 0.0f;
    const float spin = angularVelocity + LegacyRandomBetween(random, -rndAngularVelocity, rndAngularVelocity);
    // Degrees to radians: 180 becomes about 3.14.
    p.angularVelocity = spin / 360.0f * kTwoPi;
    p.color = ColorRGBA32(255, 255, 255, 255);
    p.size = LegacyRandomBetween(random, minSize, maxSize);
}
} // namespace Tarne
