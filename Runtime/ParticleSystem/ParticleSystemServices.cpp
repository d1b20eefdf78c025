/*
 * Each override only hands its call to a static function of ParticleSystem or ParticleEmitter and
 * keeps no state, so ordering and waiting are settled there.
 */
#include "Runtime/ParticleSystem/ParticleSystemServices.h"

#include "Runtime/ParticleSystem/ParticleEmitter.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"

namespace Tarne
{
void ParticleSystemServices::BeginUpdateAll()
{
    ParticleSystem::BeginUpdateAll();
}

void ParticleSystemServices::EndUpdateAll()
{
    ParticleSystem::EndUpdateAll();
}
} // namespace Tarne

namespace Tarne
{
void ParticleSystemServices::UpdateLegacyParticles()
{
    ParticleEmitter::UpdateAll();
}
} // namespace Tarne
