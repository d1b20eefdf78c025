#pragma once
// Registers the particle system class with the class registry.

namespace Tarne
{
void RegisterParticleSystemClasses();
} // namespace Tarne
