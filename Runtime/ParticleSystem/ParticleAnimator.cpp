/*
 * Moves one emitter's particles through a single time step. The emitter calls Update with its
 * array and its info: an empty array leads only to the autodestruct test, a filled one goes on to
 * AnimateParticles, which ages, recolours and moves each particle and refits the bounds in one
 * pass. The info must already hold this step's size, energy, space and emission flags, because
 * both the autodestruct test and the size estimate read them.
 */
#include "Runtime/ParticleSystem/ParticleAnimator.h"

#include "Runtime/BaseClasses/CloneObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
// Due at the next processing of delayed calls.
constexpr float kDestroyAtOnce = -100.0f;

// c0 + w (c1 − c0) / 256 per byte, rounded down.
ColorRGBA32 LerpKeys(ColorRGBA32 c0, ColorRGBA32 c1, int w)
{
    // Going from 10 to 180 with w = 128 gives (2560 + 128 * 170) >> 8 = 95. The caller's w stops
    // at 255, so the upper key is approached but not quite reached: 179 here.
    const auto lerp = [w](uint8_t a, uint8_t b) { return uint8_t((256 * int(a) + w * (int(b) - int(a))) >> 8); };
    return ColorRGBA32(lerp(c0.r, c1.r), lerp(c0.g, c1.g), lerp(c0.b, c1.b), lerp(c0.a, c1.a));
}
} // namespace

ParticleAnimator::ParticleAnimator(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}

ParticleAnimator::~ParticleAnimator() = default;

template <class TransferFunction>
void ParticleAnimator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(doesAnimateColor, "Does Animate Color?");
    transfer.Align();
    transfer.Transfer(colorAnimation[0], "colorAnimation[0]", kMetaFlagPlainSetting);
    transfer.Transfer(colorAnimation[1], "colorAnimation[1]", kMetaFlagPlainSetting);
    transfer.Transfer(colorAnimation[2], "colorAnimation[2]", kMetaFlagPlainSetting);
    transfer.Transfer(colorAnimation[3], "colorAnimation[3]", kMetaFlagPlainSetting);
    transfer.Transfer(colorAnimation[4], "colorAnimation[4]", kMetaFlagPlainSetting);
    transfer.Transfer(worldRotationAxis, "worldRotationAxis");
    transfer.Transfer(localRotationAxis, "localRotationAxis");
    transfer.Transfer(sizeGrow, "sizeGrow", kMetaFlagPlainSetting);
    transfer.Transfer(rndForce, "rndForce", kMetaFlagPlainSetting);
    transfer.Transfer(force, "force", kMetaFlagPlainSetting);
    transfer.Transfer(damping, "damping", kMetaFlagPlainSetting);
    // Written as a negated test so that NaN lands on 0 together with negative values; pow(damping,
    // dt) then stays within 0..1.
    damping = !(damping > 0.0f) ? 0.0f : std::min(damping, 1.0f);
    transfer.Transfer(stopSimulation, "stopSimulation", kMetaFlagInternalField);
    bool autodestruct = m_Autodestruct != 0;
    transfer.Transfer(autodestruct, "autodestruct");
    if (transfer.IsReading())
        SetAutodestruct(autodestruct);
}

TARNE_IMPLEMENT_TRANSFERS(ParticleAnimator)

bool ParticleAnimator::IsAutodestructDue(const ParticleEmitterInfo& info) const
{
    if (m_Autodestruct == 0 || !IsWorldPlaying())
        return false;
    // Both callers ask only when the array is empty, so state 2 here means that particles existed
    // and all have died.
    if (m_Autodestruct == 2)
        return true;
    // In state 1 no particle has been seen yet, so the effect counts as over once emission was on
    // and has been switched off.
    return info.hasEmitted && !info.isEmitting;
}

void ParticleAnimator::Update(LegacyParticleArray& particles, ParticleEmitterInfo& info, float dt)
{
    if (particles.empty())
    {
        if (IsAutodestructDue(info))
            if (GameObject* go = GetGameObjectPtr())
                DestroyObjectDelayed(go, kDestroyAtOnce);
        return;
    }
    if (m_Autodestruct == 1)
        m_Autodestruct = 2;
    // Returning before the bounds are reset leaves particles and bounds frozen as they were.
    if (stopSimulation)
        return;
    info.bounds = MinMaxAABB();
    AnimateParticles(particles, info, dt);
    // Growth compounds per second, so the largest size comes at the end of the longest life:
    // maxSize 2, sizeGrow 1 and maxEnergy 3 give 2 * 2^3 = 16. Shrinking particles are largest at
    // birth.
    info.maxParticleSize = sizeGrow >= 0.0f ? info.maxSize * std::pow(1.0f + sizeGrow, info.maxEnergy) : info.maxSize;
}

void ParticleAnimator::AnimateParticles(LegacyParticleArray& particles, ParticleEmitterInfo& info, float dt)
{
    const Vector3f f = force * dt;
    const Vector3f r = rndForce * dt;
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    Vector3f axis = info.useWorldSpace ? worldRotationAxis : localRotationAxis;
    if (transform != nullptr)
        axis += info.useWorldSpace ? transform->TransformDirection(localRotationAxis)
                                   : transform->InverseTransformDirection(worldRotationAxis);
    else
        axis += info.useWorldSpace ? localRotationAxis : worldRotationAxis;
    axis = axis * dt;
    // Powers of dt make the result independent of the step length: damping 0.25 gives 0.5 for half
    // a second, and two such steps multiply to 0.25 again.
    const float kd = std::pow(damping, dt);
    const float ks = std::pow(1.0f + sizeGrow, dt);
    // Reversed because the lookup below runs on remaining energy: index 0 is the colour at death.
    const ColorRGBA32 keys[5] = {colorAnimation[4], colorAnimation[3], colorAnimation[2], colorAnimation[1],
                                 colorAnimation[0]};
    ParticleRandom& random = GetLegacyAnimatorRandom();
    size_t count = particles.size();
    for (size_t i = 0; i < count;)
    {
        Particle& p = particles[i];
        p.energy -= dt;
        if (!(p.energy > 0.0f))
        {
            // The index stays put, so the particle moved into the hole is aged in the next pass.
            p = particles[count - 1];
            --count;
            continue;
        }
        if (doesAnimateColor)
        {
            // Energy 1.25 of 2 gives t = 2.5, hence k = 2 and w = 128. The cap keeps k + 1 within
            // the five keys when energy exceeds startEnergy or startEnergy is 0.
            const float t = std::min(4.0f * p.energy / p.startEnergy, 3.99999f);
            const int k = std::max(int(t), 0);
            const int w = int((t - float(k)) * 255.0f + 0.5f);
            p.color = LerpKeys(keys[k], keys[k + 1], w);
        }
        Vector3f v = p.velocity * kd + f;
        v.x += LegacyRandomBetween(random, -r.x, r.x);
        v.y += LegacyRandomBetween(random, -r.y, r.y);
        v.z += LegacyRandomBetween(random, -r.z, r.z);
        // Adding the cross product turns the velocity about the axis, to first order in the angle;
        // it comes last so that this step's forces are turned too.
        v = v + Cross(axis, v);
        p.velocity = v;
        p.position += v * dt;
        p.size *= ks;
        info.bounds.Encapsulate(p.position);
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
    particles.resize(count);
}
} // namespace Tarne
