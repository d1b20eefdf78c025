/*
 * Gives new particles their starting state and applies gravity at each step. Normal emission fills
 * slots the caller has already added, while replay appends slots itself, and only for particles
 * still alive; both end in the same fill routine. All random choices come from one module
 * generator, so the order and number of draws decide every later particle. The step also clears
 * the per-step velocity channels, so other contributions to them must be added after it.
 */
#include "Runtime/ParticleSystem/InitialModule.h"

#include "Runtime/Physics/PhysicsManager.h"

#include <algorithm>
#include <atomic>

namespace Tarne
{
namespace
{
std::atomic<uint32_t> s_SeedCounter{4919};
} // namespace

// The atomic increment returns the new value, so threads asking at the same time get different
// seeds until the 32-bit counter wraps.
uint32_t NextAutomaticParticleSeed()
{
    return ++s_SeedCounter;
}

InitialModule::InitialModule() : ParticleSystemModule(true)
{
}

// Takes one number from the generator for the particle's own seed. The optional channels are
// written only when their flag or count says they are in use. The start velocity is the matrix's z
// axis as it stands, so any scale in the matrix changes its length.
void InitialModule::FillParticle(const ParticleSystemRunState&, ParticleArrays& particles, const Matrix4x4f& matrix,
                                 int i, float life, float startLife, float size, float rotation, ColorRGBA32 color)
{
    particles.position[i] = matrix.GetPosition();
    particles.velocity[i] = matrix.MultiplyVector3(Vector3f(0, 0, 1));
    particles.extraVelocity[i] = Vector3f(0, 0, 0);
    particles.lifetime[i] = life;
    particles.startLifetime[i] = startLife;
    particles.size[i] = std::max(size, 0.0f);
    particles.rotation[i] = rotation;
    if (particles.hasAngularVelocity)
        particles.angularVelocity[i] = 0.0f;
    particles.color[i] = color;
    particles.seed[i] = random.NextUInt();
    if (particles.hasRotationAxis)
        particles.rotationAxis[i] = Vector3f(0, 0, 1);
    for (int a = 0; a < particles.accumulatorCount; ++a)
        particles.subEmitAccumulators[a][i] = 0.0f;
}

// The slots from fromIndex on must exist already, and lengthInSec must not be zero.
void InitialModule::StartParticles(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                   ParticleArrays& particles, const Matrix4x4f& emissionMatrix, int fromIndex,
                                   float time)
{
    const float t = time / settings.lengthInSec;
    const int count = particles.GetCount();
    for (int i = fromIndex; i < count; ++i)
    {
        // One draw drives colour, size, lifetime and rotation together, so these values are
        // correlated within a particle. FillParticle then takes a second draw for the seed.
        const uint32_t u = random.NextUInt();
        const ColorRGBA32 color = startColor.Evaluate(t, ParticleRandom::ToByte(u));
        const float r = ParticleRandom::ToFloat(u);
        const float size = startSize.Evaluate(t, r);
        const float life = std::max(startLifetime.Evaluate(t, r), 0.0f);
        const float rotation = startRotation.Evaluate(t, r);
        FillParticle(state, particles, emissionMatrix, i, life, life, size, rotation, color);
    }
}

void InitialModule::StartReplayedParticles(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                           ParticleArrays& particles, const EmitReplayRecord& record)
{
    // When particles move with the transform they are stored in its local space, so the birth
    // matrix is the identity.
    const Matrix4x4f matrix = settings.moveWithTransform ? IdentityMatrix4x4() : state.localToWorld;
    const float t = record.time / settings.lengthInSec;
    for (int w = 0; w < record.count; ++w)
    {
        const uint32_t u = random.NextUInt();
        const ColorRGBA32 color = startColor.Evaluate(t, ParticleRandom::ToByte(u));
        const float r = ParticleRandom::ToFloat(u);
        const float size = startSize.Evaluate(t, r);
        const float startLife = std::max(startLifetime.Evaluate(t, r), 0.0f);
        const float rotation = startRotation.Evaluate(t, r);
        // The first record.spread particles are staggered by fractions of the interval. With
        // startLife 5, age 1, interval 0.5, phase 0.2 and w = 2, the offset is 0.5 * 2.2 = 1.1 and
        // 2.9 remains.
        const float remaining =
            startLife - record.age - (w < record.spread ? record.interval * (record.phase + static_cast<float>(w)) : 0.0f);
        // A particle that has already died has used one draw but takes no seed draw and no slot.
        // One with exactly 0 left is still added.
        if (remaining < 0.0f)
            continue;
        const int i = particles.GetCount();
        particles.Resize(i + 1);
        FillParticle(state, particles, matrix, i, remaining, startLife, size, rotation, color);
    }
}

// Without a physics manager, 9.81 downwards along y is used. For particles in local space the
// world vector goes through the inverse transform as a direction, so translation has no effect.
Vector3f InitialModule::GetGravity(const ParticleSystemSettings& settings, const ParticleSystemRunState& state) const
{
    const PhysicsManager* physics = GetPhysicsManager();
    const Vector3f world = (physics != nullptr ? physics->GetGravity() : Vector3f(0, -9.81f, 0)) * gravityModifier;
    if (!settings.moveWithTransform)
        return world;
    Matrix4x4f inverse;
    Matrix4x4f::InvertAffine(state.localToWorld, inverse);
    return inverse.MultiplyVector3(world);
}

bool InitialModule::GetGravityChange(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                     float dt, Vector3f& dv) const
{
    dv = GetGravity(settings, state) * dt;
    return SqrMagnitude(dv) >= 1.0e-8f;
}

void InitialModule::UpdateStep(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                               ParticleArrays& particles, int fromIndex, int toIndex, float dt) const
{
    Vector3f dv;
    Vector3f* velocity = particles.velocity.data();
    Vector3f* extra = particles.extraVelocity.data();
    if (GetGravityChange(settings, state, dt, dv))
        for (int i = fromIndex; i < toIndex; ++i)
            velocity[i] += dv;
    // Cleared even when gravity is too small to apply, so last step's contributions never carry
    // over.
    std::fill(extra + fromIndex, extra + toIndex, Vector3f(0, 0, 0));
    if (particles.hasAngularVelocity)
        std::fill(particles.angularVelocity.data() + fromIndex, particles.angularVelocity.data() + toIndex, 0.0f);
}

void InitialModule::CheckConsistency()
{
    // Written so that a stored NaN also lands inside the range.
    startLifetime.scalar = !(startLifetime.scalar >= 0.05f) ? 0.05f : std::min(startLifetime.scalar, 1.0e8f);
    // The caches have the scalar multiplied in, so they must be rebuilt after it is clamped.
    startLifetime.BuildCaches();
    startSize.scalar = !(startSize.scalar >= 0.0f) ? 0.0f : startSize.scalar;
    startSize.BuildCaches();
    maxNumParticles = std::max(maxNumParticles, 0);
}

// A non-zero setting restarts the same sequence each time; zero takes a fresh automatic seed.
void InitialModule::ResetSeed(const ParticleSystemSettings& settings)
{
    random.Seed(settings.randomSeed != 0 ? settings.randomSeed : NextAutomaticParticleSeed());
}
} // namespace Tarne
