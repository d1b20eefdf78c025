/*
 * Makes the particle component types known to the class registry in one call, by running a
 * RegisterClassCallbacks instantiation for each type in turn.
 */
#include "Runtime/ParticleSystem/RegisterParticleSystemClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/ParticleSystem/EllipsoidParticleEmitter.h"
#include "Runtime/ParticleSystem/ParticleAnimator.h"
#include "Runtime/ParticleSystem/ParticleRenderer.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystem/WorldParticleCollider.h"

namespace Tarne
{
void RegisterParticleSystemClasses()
{
    // ParticleSystem names its own static functions as template arguments and leaves the middle
    // slot null. The types below take the template's defaults.
    RegisterClassCallbacks<ParticleSystem, &ParticleSystem::InitializeClass, nullptr, &ParticleSystem::CleanupClass>();
    RegisterClassCallbacks<ParticleSystemRenderer>();
    RegisterClassCallbacks<EllipsoidParticleEmitter>();
    RegisterClassCallbacks<ParticleAnimator>();
    RegisterClassCallbacks<ParticleRenderer>();
    RegisterClassCallbacks<WorldParticleCollider>();
}
} // namespace Tarne
