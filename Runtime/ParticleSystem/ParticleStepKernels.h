#pragma once
// Whole-array passes of a particle step: the common step in which every module adds the same
// vector to every particle, and the box around the positions. They work four particles at a
// time on the vector unit, each lane doing the float operations of the per-particle code in its
// order, so their results are bit for bit those of the module-by-module passes.

#include "Runtime/ParticleSystem/ParticleArrays.h"

namespace Tarne
{
// What the step's modules add to every particle alike.
struct UniformStepChanges
{
    Vector3f gravity = Vector3f(0, 0, 0); // velocity change, applied first
    Vector3f force = Vector3f(0, 0, 0);   // velocity change, applied second
    Vector3f extra = Vector3f(0, 0, 0);   // the step's extra velocity, added to the cleared one
    bool hasGravity = false;
    bool hasForce = false;
    bool hasExtra = false;
};

// Applies the changes to particles [from, to), clears their angular velocity, ages them by dt
// and moves the living by (velocity + extra velocity) * dt. The dying (lifetime below 0) keep
// their slot, position and rotation. Returns the first slot that died, or to.
int StepUniformParticles(const UniformStepChanges& changes, ParticleArrays& particles, int from, int to, float dt);

// Ages particles [from, to) by dt and moves the living by (velocity + extra velocity) * dt; the
// dying keep their position. Returns the first slot that died, or to.
int AgeAndMoveParticles(ParticleArrays& particles, int from, int to, float dt);
// Turns the living of [from, to) (already aged) by angular velocity * dt, when they have one.
void TurnLivingParticles(ParticleArrays& particles, int from, int to, float dt);

// The smallest and largest coordinates of count > 0 positions, compared as the first position
// against each later one (a NaN in the first stays; later NaNs are passed over).
void GetPositionBounds(const Vector3f* positions, int count, Vector3f& min, Vector3f& max);
} // namespace Tarne
